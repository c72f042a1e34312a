// Changes of a document's file on disk: the watcher notices with their
// content filter, the reasons, the question on focus and what each answer
// does, and reloading with what it keeps.

#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikswapfile.h"
#include "orviktextbuffer.h"
#include "orvikview.h"

#include "documentfixture.h"

#include <penna/message.h>

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vdirwatch.h>
#include <vencodingfiledialog.h>
#include <vexatest.h>
#include <vmessagebox.h>
#include <vscripteddialogresponder.h>
#include <vurl.h>
#include <watchedfifo.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Reason = Penna::ModificationInterface::ModifiedOnDiskReason;

namespace
{
// Works on the raw bytes of a file, so the result can be compared both with doc.digest() and with
// the 16 digest bytes stored in a journal.
QByteArray md5(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5);
}

// False when the file cannot be opened or the write is short. The local QFile is closed, and so
// flushed, on return; the notice a test sends next therefore finds the new bytes on disk.
bool appendTo(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

// True only for a result of 0, so a tool that fails stops the test at its QVERIFY instead of
// leaving the file unprepared.
bool run(const QString &program, const QStringList &arguments)
{
    return VexaTest::runProgram(program, arguments) == 0;
}

// The notices seen so far, each as "true 1" (modified on disk, reason).
QStringList noticesOf(const QSignalSpy &spy)
{
    // Argument 0 of the signal is the document and is left out here; notices() checks it
    // separately. A deletion reads "true 3", and a state that was cleared reads "false 0".
    QStringList out;
    for (const QList<QVariant> &args : spy)
        out << QStringLiteral("%1 %2").arg(args.at(1).toBool() ? "true" : "false").arg(args.at(2).toInt());
    return out;
}

// Answers the prompt with a result, or by running a function on it.
VDialogResponder::Answer promptAnswer(int result, std::function<void()> during = nullptr)
{
    VDialogResponder::Answer answer;
    // Both values are captured by copy, because the answer is used long after this function has
    // returned. The function runs while the prompt counts as open, which lets a test change the
    // document in the middle of slotModifiedOnDisk().
    answer.interact = [result, during](QWidget *) {
        if (during)
            during();
        return result;
    };
    return answer;
}

// The watcher's notices come only from what the test calls, unless a test
// switches it on.
struct QuietWatcher {
    // The directory watch is one object shared by the whole process, so the destructor has to
    // switch it on again for the tests that follow. A failed QVERIFY or QCOMPARE returns from the
    // test early, and the destructor covers that path too. The tests declare this before their
    // document, so scanning resumes only after the document is gone.
    QuietWatcher() { ZazodGlobal::self()->dirWatch()->stopScan(); }
    ~QuietWatcher() { ZazodGlobal::self()->dirWatch()->startScan(false); }
};
}

// QTest calls the private slots in the order they are declared, once for each row of the matching
// _data slot. The rows share one temporary directory and the global watch and settings, so a new
// test should take its paths from file() and hold a QuietWatcher unless it wants real notices.
class DocumentModOnHdTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void notices_data();
    void notices();
    void watcherReportsChanges();
    void journalKeepsTheDigestOfItsText();
    void reasonSentence_data();
    void reasonSentence();
    void setModifiedOnDisk_data();
    void setModifiedOnDisk();

    void checkOnFocus_data();
    void checkOnFocus();
    void noSecondPromptWhileOneIsOpen();
    void viewsBeforeTheQuestionsNeverCheck();
    void choices_data();
    void choices();
    void failedSaveAsKeepsTheChange();

    void reloadWithoutUrl();
    void reloadQuestion_data();
    void reloadQuestion();
    void reloadKeepsViewsAndMarks();
    void reloadKeepsUserChosenMode_data();
    void reloadKeepsUserChosenMode();
    void failedReloadStillRestores();

    void foundJournalKeepsDocumentReadOnly();
    void journalThroughSaveAndClose();

private:
    // Lives as long as the test object and is deleted with its contents at the end, including the
    // folders, links and journals that tests leave behind.
    QTemporaryDir m_dir;
    QString file(const QString &name, const QByteArray &content);
};

void DocumentModOnHdTest::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant and can only do so for registered types. This
    // has to happen before the first spy on modifiedOnDisk is made, or the reason could not be
    // read back in noticesOf().
    qRegisterMetaType<Reason>();
    QVERIFY(m_dir.isValid());

    // One file type besides the built-in one, for the user to choose.
    VConfig config(QStringLiteral("orvikmoderc"), VConfig::NoGlobals);
    // The group's name is the mode name: reloadKeepsUserChosenMode() opens "mode.chosen", which
    // matches the wildcard, and expects mode() to be "Chosen Type".
    VConfigGroup group(&config, QStringLiteral("Chosen Type"));
    group.writeEntry("Section", QStringLiteral("Other"));
    group.writeEntry("Wildcards", QStringLiteral("*.chosen"));
    config.sync();
}

// Runs after each row, also a failed one, so that a message box turned off during one row does not
// stay off for the next.
void DocumentModOnHdTest::cleanup()
{
    VMessageBox::enableAllMessages();
}

QString DocumentModOnHdTest::file(const QString &name, const QByteArray &content)
{
    // The row's tag goes in as a hash because tags hold spaces and even slashes, as in "replaced
    // by a link to /dev/zero", which would otherwise name folders that do not exist. The given
    // name stays at the end, so its suffix still decides the file type. A test without rows has a
    // null tag, which hashes like an empty string.
    const QString path = m_dir.path() + QLatin1Char('/') + QString::fromLatin1(QTest::currentTestFunction())
                         + QLatin1Char('-') + QString::number(qHash(QString::fromLatin1(QTest::currentDataTag())))
                         + name;
    QFile::remove(path);
    // An empty path tells the caller that the file could not be written.
    return VexaTest::writeFile(path, content) ? path : QString();
}

// ---------------------------------------------------------------- notices

void DocumentModOnHdTest::notices_data()
{
    QTest::addColumn<bool>("compressed");
    // Each step is a word that notices() carries out in order; a word it does not know fails the
    // row. Words such as "append" and "rm" only touch the disk, while "dirty", "created" and
    // "deleted" are the watcher's calls.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("another document's path")
        << false << QStringList{"append", "dirty other", "deleted other"} << QStringList();
    // Only the time stamp changes, so a notice has to depend on the content and not on the file's
    // date.
    QTest::newRow("touch") << false << QStringList{"touch", "dirty"} << QStringList();
    // The bytes on disk now differ from those loaded, but they are the ones the document wrote
    // itself. The save has to renew what the watcher's call compares with, or each save would be
    // taken for a foreign change.
    QTest::newRow("our own save") << false << QStringList{"type", "save", "dirty"} << QStringList();
    QTest::newRow("our own save after a notice")
        << false << QStringList{"append", "dirty", "type", "save", "dirty"} << QStringList{"true 1", "false 0"};
    // The word sed looks for is not in the text, so it writes identical bytes to a new file and
    // renames that over the old one. The file is a different one, yet its content is not.
    QTest::newRow("same bytes by rename") << false << QStringList{"sed same", "dirty"} << QStringList();
    QTest::newRow("change") << false << QStringList{"append", "dirty"} << QStringList{"true 1"};
    QTest::newRow("change by rename") << false << QStringList{"sed change", "dirty"} << QStringList{"true 1"};
    // A notice is sent when the state or the reason changes, not for each write: the second
    // "dirty" finds reason 1 already set and stays silent. In the next row the reason goes from 1
    // to 3, and that is announced.
    QTest::newRow("second change") << false << QStringList{"append", "dirty", "append", "dirty"}
                                   << QStringList{"true 1"};
    QTest::newRow("deleted after a change")
        << false << QStringList{"append", "dirty", "rm", "deleted"} << QStringList{"true 1", "true 3"};
    QTest::newRow("deleted twice") << false << QStringList{"rm", "deleted", "deleted"} << QStringList{"true 3"};
    QTest::newRow("created again") << false << QStringList{"rm", "deleted", "create", "created"}
                                   << QStringList{"true 3", "true 2"};
    // Bytes equal to the loaded ones do not take a notice back. The document still counts as
    // modified on disk, since the last expected entry begins with "true".
    QTest::newRow("changed back after the notice")
        << false << QStringList{"append", "dirty", "restore", "dirty"} << QStringList{"true 1"};
    // A folder cannot be read as a file, so there is no digest to compare; the failure is treated
    // as a change and not as "nothing happened".
    QTest::newRow("unreadable counts as modified") << false << QStringList{"folder", "dirty"} << QStringList{"true 1"};
    // Nothing to read there: never opened, never read to an end.
    QTest::newRow("replaced by a FIFO") << false << QStringList{"fifo", "dirty"} << QStringList{"true 1"};
    QTest::newRow("replaced by a link to /dev/zero") << false << QStringList{"zero", "dirty"} << QStringList{"true 1"};
    QTest::newRow("compressed, touch") << true << QStringList{"touch", "dirty"} << QStringList();
    // The whole file is replaced with a valid archive of other text, so the comparison fails
    // because of the content and not because of a broken file.
    QTest::newRow("compressed, change") << true << QStringList{"gzip other", "dirty"} << QStringList{"true 1"};
}

void DocumentModOnHdTest::notices()
{
    QFETCH(bool, compressed);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    QuietWatcher quiet;
    const QByteArray content = "first line\nsecond line\n";
    QString path = file(QStringLiteral("notes.txt"), content);
    QVERIFY2(!path.isEmpty(), "notes.txt could not be written");
    if (compressed) {
        // gzip replaces notes.txt with notes.txt.gz, hence the longer path from here on. With -n
        // it stores neither name nor time, so the archive's bytes depend on the content alone.
        QVERIFY(run(QStringLiteral("gzip"), {QStringLiteral("-n"), path}));
        path += QStringLiteral(".gz");
    }

    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    // For the compressed row this also shows that the file was unpacked on loading, while the
    // steps below work on the packed bytes.
    QCOMPARE(doc.line(0), QStringLiteral("first line"));
    // Made after the load, so that only what the steps cause is counted.
    QSignalSpy spy(&doc, &ZazodDocument::modifiedOnDisk);
    // Declared outside the loop so that the FIFO lives until the check after it; in the other rows
    // it stays null.
    std::unique_ptr<VexaTest::WatchedFifo> fifo;

    for (const QString &step : qAsConst(steps)) {
        if (step == QLatin1String("append"))
            QVERIFY(appendTo(path, "more\n"));
        else if (step == QLatin1String("touch"))
            QVERIFY(run(QStringLiteral("touch"), {path}));
        else if (step == QLatin1String("sed same"))
            QVERIFY(run(QStringLiteral("sed"), {QStringLiteral("-i"), QStringLiteral("s/nowhere/never/"), path}));
        else if (step == QLatin1String("sed change"))
            QVERIFY(run(QStringLiteral("sed"), {QStringLiteral("-i"), QStringLiteral("s/first/1st/"), path}));
        else if (step == QLatin1String("restore"))
            QVERIFY(VexaTest::writeFile(path, content));
        else if (step == QLatin1String("rm"))
            QVERIFY(QFile::remove(path));
        else if (step == QLatin1String("create"))
            QVERIFY(VexaTest::writeFile(path, "new\n"));
        else if (step == QLatin1String("folder"))
            QVERIFY(QFile::remove(path) && QDir().mkdir(path));
        else if (step == QLatin1String("fifo")) {
            // A FIFO cannot be created at a path that is still taken, so the regular file goes
            // first.
            QVERIFY(QFile::remove(path));
            fifo.reset(new VexaTest::WatchedFifo(path));
            QVERIFY(fifo->isValid());
        } else if (step == QLatin1String("zero"))
            QVERIFY(QFile::remove(path) && QFile::link(QStringLiteral("/dev/zero"), path));
        else if (step == QLatin1String("gzip other"))
            QCOMPARE(VexaTest::runProgram(
                         QStringLiteral("sh"),
                         {QStringLiteral("-c"), QStringLiteral("printf 'other\\n' | gzip -n > \"$0\""), path}),
                     0);
        else if (step == QLatin1String("type"))
            QVERIFY(doc.insertText(Penna::Cursor(0, 0), QStringLiteral("typed ")));
        else if (step == QLatin1String("save"))
            QVERIFY(doc.save());
        else if (step == QLatin1String("dirty"))
            doc.slotModOnHdDirty(path);
        else if (step == QLatin1String("created"))
            doc.slotModOnHdCreated(path);
        else if (step == QLatin1String("deleted"))
            doc.slotModOnHdDeleted(path);
        else if (step == QLatin1String("dirty other"))
            doc.slotModOnHdDirty(path + QStringLiteral(".other"));
        else if (step == QLatin1String("deleted other"))
            doc.slotModOnHdDeleted(m_dir.path() + QStringLiteral("/elsewhere.txt"));
        else
            QFAIL(qPrintable(step));
    }

    QCOMPARE(noticesOf(spy), expected);
    QVERIFY2(!fifo || !fifo->wasOpened(), "the FIFO must not be opened for reading");
    // The state has to agree with the last notice. "Created again" ends with "true 2" and gives
    // true; "our own save after a notice" ends with "false 0" and gives false; a row without
    // notices gives false as well.
    QCOMPARE(doc.isModifiedOnDisk(), !expected.isEmpty() && expected.last().startsWith(QLatin1String("true")));
    for (const QList<QVariant> &args : qAsConst(spy))
        QCOMPARE(args.at(0).value<Penna::Document *>(), static_cast<Penna::Document *>(&doc));
}

void DocumentModOnHdTest::watcherReportsChanges()
{
    // There is no QuietWatcher here on purpose: this test covers the way from a real change on
    // disk through the global watch to the signal.
    const QString path = file(QStringLiteral("watched.txt"), "watched\n");
    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    QSignalSpy spy(&doc, &ZazodDocument::modifiedOnDisk);

    QVERIFY(appendTo(path, "changed\n"));
    // The notice arrives through the event loop, so the check repeats until it matches or 20
    // seconds have passed. The file is removed only after this first notice; done at once, the two
    // changes could arrive as a single deletion.
    QTRY_COMPARE_WITH_TIMEOUT(noticesOf(spy), QStringList{"true 1"}, 20000);
    QVERIFY(QFile::remove(path));
    QTRY_COMPARE_WITH_TIMEOUT(noticesOf(spy), (QStringList{"true 1", "true 3"}), 20000);
}

void DocumentModOnHdTest::journalKeepsTheDigestOfItsText()
{
    QuietWatcher quiet;
    const QByteArray content = "journal text\n";
    const QString path = file(QStringLiteral("journal.txt"), content);
    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));

    // The notice follows the file on disk; the document keeps its text.
    QVERIFY(appendTo(path, "changed elsewhere\n"));
    // This call renews digest() to that of the changed file while the text in memory stays as it
    // was. From here on the two digests differ, which is what the journal check below depends on.
    doc.slotModOnHdDirty(path);
    QVERIFY(doc.isModifiedOnDisk());
    QCOMPARE(doc.digest(), md5(content + "changed elsewhere\n"));

    doc.editStart();
    doc.editInsertText(0, 0, QStringLiteral("X"));
    doc.editEnd();
    const QByteArray journal = VexaTest::readFile(doc.swapFile()->fileName());
    // The header takes 43 bytes: a 4-byte length and 19 bytes of title make 23, a 4-byte length
    // and 16 bytes of digest make 20. Anything longer holds at least the beginning of an edit
    // record.
    QVERIFY2(journal.size() > 23 + 20, "the edit started a journal");
    // The digest's length, 16, with the most significant byte first. The digest itself follows at
    // offset 23 + 4 = 27.
    QCOMPARE(journal.mid(23, 4), QByteArray::fromHex("00000010"));
    // A recovery loads the file and replays the edits on it, so they fit only the text they were
    // made on. With the digest of the changed file, the edits would be matched to a text they do
    // not belong to.
    QVERIFY2(journal.mid(27, 16) == md5(content),
             "the journal names the digest of the text its edits apply to, not that of the changed file");
}

void DocumentModOnHdTest::reasonSentence_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("unmodified") << "/tmp/a.txt" << 0 << QString();
    QTest::newRow("modified") << "/tmp/a.txt" << 1 << "The file '/tmp/a.txt' was modified by another program.";
    QTest::newRow("created") << "/tmp/a.txt" << 2 << "The file '/tmp/a.txt' was created by another program.";
    QTest::newRow("deleted") << "/tmp/a.txt" << 3 << "The file '/tmp/a.txt' was deleted by another program.";
    // 5 characters for "/tmp/", 26 letters, a slash and 8 for "0123.txt" make exactly 40, the
    // longest name shown here in full.
    QTest::newRow("forty characters stay") << "/tmp/abcdefghijklmnopqrstuvwxyz/0123.txt" << 1
                                           << "The file '/tmp/abcdefghijklmnopqrstuvwxyz/0123.txt' was modified by "
                                              "another program.";
    // This path has 51 characters. The first 18 and the last 18 are kept around three dots, 39 in
    // all, and the 15 in between are dropped.
    QTest::newRow("longer names lose their middle")
        << "/tmp/abcdefghijklmnopqrstuvwxyz/0123456789/name.txt" << 1
        << "The file '/tmp/abcdefghijklm...123456789/name.txt' was modified by another program.";
}

void DocumentModOnHdTest::reasonSentence()
{
    QFETCH(QString, path);
    QFETCH(int, reason);
    QFETCH(QString, sentence);

    QuietWatcher quiet;
    ZazodDocument doc;
    // The result is not checked, because these paths need not exist. Only the URL matters for the
    // sentence, and the next line makes sure that it was taken over.
    doc.openUrl(VUrl::fromPath(path));
    QCOMPARE(doc.url().toLocalFile(), path);
    doc.setModifiedOnDisk(Reason(reason));
    QCOMPARE(doc.reasonedMOHString(), sentence);
}

void DocumentModOnHdTest::setModifiedOnDisk_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("modified");
    // The numbers are the values of the reason: 0 unmodified, 1 modified, 2 created, 3 deleted.
    for (int reason = 0; reason <= 3; ++reason)
        QTest::newRow(qPrintable(QString::number(reason))) << reason << (reason != 0);
}

void DocumentModOnHdTest::setModifiedOnDisk()
{
    QFETCH(int, reason);
    QFETCH(bool, modified);
    ZazodDocument doc;
    QSignalSpy spy(&doc, &ZazodDocument::modifiedOnDisk);
    // Unlike the watcher's calls, which stay silent when the reason repeats, setting the reason by
    // hand is expected to send a notice in row 0 as well.
    doc.setModifiedOnDisk(Reason(reason));
    QCOMPARE(doc.isModifiedOnDisk(), modified);
    QCOMPARE(int(doc.modifiedOnDiskReason()), reason);
    QCOMPARE(noticesOf(spy), QStringList{QStringLiteral("%1 %2").arg(modified ? "true" : "false").arg(reason)});
}

// ---------------------------------------------------------------- the question

void DocumentModOnHdTest::checkOnFocus_data()
{
    QTest::addColumn<bool>("questions");
    QTest::addColumn<bool>("withUrl");
    QTest::addColumn<bool>("changed");
    // "once" skips the next check; "check" expects no prompt; "check N"
    // expects the prompt and answers it with N.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("modifiedAfter");

    // Answer 4 ignores the change and clears the state, so the second check has nothing left to
    // ask about.
    QTest::newRow("changed: the prompt") << true << true << true << QStringList{"check 4", "check"} << false;
    QTest::newRow("questions off") << false << true << true << QStringList{"check", "check"} << true;
    QTest::newRow("file unchanged") << true << true << false << QStringList{"check"} << false;
    // The reason is set, but without a URL there is no file to reload or overwrite, so no prompt
    // appears and the state stays.
    QTest::newRow("no file") << true << false << true << QStringList{"check"} << true;
    // The request to skip is used up by the first check; the second one asks as usual.
    QTest::newRow("skipped once") << true << true << true << QStringList{"once", "check", "check 4"} << false;
    // Cancelling leaves the change standing and skips one check, or the focus coming back from the
    // closed prompt would open it again. Check 1 asks and is cancelled, 2 is skipped, 3 asks and
    // is cancelled, 4 is skipped, 5 asks, and answer 4 clears the state.
    QTest::newRow("cancel: the next focus is skipped, the one after asks")
        << true << true << true << QStringList{"check 0", "check", "check 0", "check", "check 4"} << false;
}

void DocumentModOnHdTest::checkOnFocus()
{
    QFETCH(bool, questions);
    QFETCH(bool, withUrl);
    QFETCH(bool, changed);
    QFETCH(QStringList, steps);
    QFETCH(bool, modifiedAfter);

    QuietWatcher quiet;
    const QString path = file(QStringLiteral("focus.txt"), "focus\n");
    ZazodDocument doc;
    if (withUrl)
        QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    doc.setModifiedOnDiskWarning(questions);
    if (changed)
        doc.setModifiedOnDisk(Penna::ModificationInterface::OnDiskModified);

    VScriptedDialogResponder responder;
    for (const QString &step : qAsConst(steps)) {
        if (step == QLatin1String("once")) {
            doc.ignoreModifiedOnDiskOnce();
            continue;
        }
        const QStringList parts = step.split(QLatin1Char(' '));
        // "check 4" splits into two parts and queues an answer for the prompt; a bare "check" is
        // one part and queues nothing.
        if (parts.size() > 1) {
            responder.expect(VDialogResponder::Dialog, parts.at(1).toInt(), QStringLiteral("ZazodModOnHdPrompt"));
        }
        doc.slotModifiedOnDisk();
        // An answer still waiting means that the prompt expected at this step did not open.
        // Checking after each step names the step that went wrong.
        QVERIFY2(responder.pendingAnswers() == 0, qPrintable(QStringLiteral("the prompt at \"%1\"").arg(step)));
    }
    QCOMPARE(doc.isModifiedOnDisk(), modifiedAfter);
}

void DocumentModOnHdTest::noSecondPromptWhileOneIsOpen()
{
    QuietWatcher quiet;
    const QString path = file(QStringLiteral("nested.txt"), "nested\n");
    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    doc.setModifiedOnDiskWarning(true);
    doc.setModifiedOnDisk(Penna::ModificationInterface::OnDiskModified);

    VScriptedDialogResponder responder;
    // While the prompt is open, the watcher still updates the state and a
    // further check asks nothing (the script holds one answer only).
    responder.expect(VDialogResponder::Dialog, promptAnswer(0, [&doc, path]() {
                         // Runs inside the outer slotModifiedOnDisk() below. The file itself is
                         // still there; the call alone moves the reason from modified to deleted.
                         doc.slotModOnHdDeleted(path);
                         doc.slotModifiedOnDisk();
                     }));
    doc.slotModifiedOnDisk();
    QCOMPARE(responder.requests().size(), 1);
    // Cancelling keeps the newer reason 3 that came in while the prompt was open and does not
    // bring back the 1 the prompt was opened for.
    QCOMPARE(int(doc.modifiedOnDiskReason()), 3);
}

void DocumentModOnHdTest::viewsBeforeTheQuestionsNeverCheck()
{
    QuietWatcher quiet;
    const QString path = file(QStringLiteral("views.txt"), "views\n");
    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    // A view picks up the check on focus when it is created, and only if the questions are on at
    // that moment. The order of these three lines is therefore the test itself.
    Penna::View *early = doc.createView(nullptr);
    doc.setModifiedOnDiskWarning(true);
    Penna::View *late = doc.createView(nullptr);
    doc.setModifiedOnDisk(Penna::ModificationInterface::OnDiskModified);

    VScriptedDialogResponder responder;
    // The signal is sent by hand, so the test needs neither a visible window nor real keyboard
    // focus.
    emit early->focusIn(early);
    QCOMPARE(responder.requests().size(), 0);
    responder.expect(VDialogResponder::Dialog, 4);
    emit late->focusIn(late);
    QCOMPARE(responder.requests().size(), 1);
    QVERIFY(!doc.isModifiedOnDisk());
    // The views were created without a parent, so the test owns them; they go while the document
    // they show still exists.
    delete early;
    delete late;
}

void DocumentModOnHdTest::choices_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("choice");
    // Empty with choice 2 means that the save dialog is cancelled.
    QTest::addColumn<QString>("saveAsName"); // the save dialog's answer, when asked
    QTest::addColumn<QString>("text"); // the document's first line afterwards
    // Empty means the file is not compared, as in the rows where it was deleted.
    QTest::addColumn<QByteArray>("disk"); // the file afterwards
    QTest::addColumn<bool>("modifiedAfter");

    QTest::newRow("reload") << 1 << 1 << QString() << "on disk" << QByteArray("on disk\n") << false;
    QTest::newRow("overwrite") << 1 << 3 << QString() << "in the editor" << QByteArray("in the editor\n") << false;
    // Ignoring clears the state although text and file still differ; neither of them is touched.
    QTest::newRow("ignore") << 1 << 4 << QString() << "in the editor" << QByteArray("on disk\n") << false;
    QTest::newRow("cancel") << 1 << 0 << QString() << "in the editor" << QByteArray("on disk\n") << true;
    QTest::newRow("save as") << 3 << 2 << "copy.txt" << "in the editor" << QByteArray() << false;
    QTest::newRow("save as, no file chosen") << 3 << 2 << "" << "in the editor" << QByteArray() << true;
}

void DocumentModOnHdTest::choices()
{
    QFETCH(int, reason);
    QFETCH(int, choice);
    QFETCH(QString, saveAsName);
    QFETCH(QString, text);
    QFETCH(QByteArray, disk);
    QFETCH(bool, modifiedAfter);

    QuietWatcher quiet;
    const QString path = file(QStringLiteral("choice.txt"), "in the editor\n");
    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    doc.setModifiedOnDiskWarning(true);
    // The disk is brought in line with the reason first, because reload and overwrite then work on
    // the real file.
    if (reason == 3)
        QVERIFY(QFile::remove(path));
    else
        QVERIFY(VexaTest::writeFile(path, "on disk\n"));
    doc.setModifiedOnDisk(Reason(reason));
    // Starts after the reason is set, so a "false 0" found later can only come from the answer.
    QSignalSpy spy(&doc, &ZazodDocument::modifiedOnDisk);

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::Dialog, choice, QStringLiteral("ZazodModOnHdPrompt"));
    const QString target = m_dir.path() + QStringLiteral("/") + saveAsName;
    // Only "save as" opens a second dialog. Its answer is queued after the prompt's, in the order
    // in which the dialogs appear; result 1 accepts the target, and 0 without a value stands for
    // cancelling.
    if (choice == 2) {
        VDialogResponder::Answer chosen;
        if (!saveAsName.isEmpty())
            chosen.value = target;
        chosen.encoding = QStringLiteral("UTF-8");
        chosen.result = saveAsName.isEmpty() ? 0 : 1;
        responder.expect(VDialogResponder::EncodingFileDialog, chosen);
    }
    doc.slotModifiedOnDisk();
    QCOMPARE(responder.pendingAnswers(), 0);

    QCOMPARE(doc.line(0), text);
    QCOMPARE(doc.isModifiedOnDisk(), modifiedAfter);
    if (!disk.isEmpty())
        QCOMPARE(VexaTest::readFile(path), disk);
    if (choice == 2 && !saveAsName.isEmpty()) {
        QCOMPARE(VexaTest::readFile(target), QByteArray("in the editor\n"));
        // After a successful "save as" the document belongs to the new file; the deleted path is
        // given up.
        QCOMPARE(doc.url().toLocalFile(), target);
    }
    // Looks for the notice anywhere in the list, since a reload or save may send others around it.
    if (!modifiedAfter)
        QVERIFY2(noticesOf(spy).contains(QStringLiteral("false 0")), qPrintable(noticesOf(spy).join(", ")));
}

void DocumentModOnHdTest::failedSaveAsKeepsTheChange()
{
    QuietWatcher quiet;
    const QString path = file(QStringLiteral("failing.txt"), "text\n");
    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    doc.setModifiedOnDiskWarning(true);
    QVERIFY(QFile::remove(path));
    doc.setModifiedOnDisk(Penna::ModificationInterface::OnDiskDeleted);

    // A folder that does not exist: the save cannot write there.
    const QString target = m_dir.path() + QStringLiteral("/no/such/folder/file.txt");
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::Dialog, 2, QStringLiteral("ZazodModOnHdPrompt"));
    VDialogResponder::Answer chosen;
    chosen.value = target;
    chosen.encoding = QStringLiteral("UTF-8");
    chosen.result = 1;
    responder.expect(VDialogResponder::EncodingFileDialog, chosen);
    // The save's own report of the failure may come first.
    for (int i = 0; i < 2; ++i)
        responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("error"));
    doc.slotModifiedOnDisk();

    // The answers left over are not counted here, because the number of error boxes may vary; the
    // texts are searched for the one that has to be among them.
    QStringList texts;
    for (const VDialogResponder::Request &request : responder.requests())
        texts << request.text;
    QVERIFY2(texts.contains(QStringLiteral("Save failed")), qPrintable(texts.join(" | ")));
    // The state may be cleared only once the text has reached a file. Otherwise the user would get
    // no further warning that the file is gone.
    QVERIFY(doc.isModifiedOnDisk());
    QVERIFY(!QFile::exists(target));
}

// ---------------------------------------------------------------- reloading

void DocumentModOnHdTest::reloadWithoutUrl()
{
    ZazodDocument doc;
    QSignalSpy reloaded(&doc, &ZazodDocument::reloaded);
    // With nothing to load from, the reload gives up before it announces anything.
    QVERIFY(!doc.documentReload());
    QCOMPARE(reloaded.count(), 0);
}

void DocumentModOnHdTest::reloadQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("modifiedAfter");

    QTest::newRow("reload") << int(VMessageBox::Yes) << true << "on disk" << false;
    // Both No and Cancel leave the text alone and return false; they differ in the state, which No
    // clears and Cancel keeps for a later question.
    QTest::newRow("ignore") << int(VMessageBox::No) << false << "in the editor" << false;
    QTest::newRow("cancel") << int(VMessageBox::Cancel) << false << "in the editor" << true;
}

void DocumentModOnHdTest::reloadQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(QString, text);
    QFETCH(bool, modifiedAfter);

    QuietWatcher quiet;
    const QString path = file(QStringLiteral("question.txt"), "in the editor\n");
    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    doc.setModifiedOnDiskWarning(true);
    QVERIFY(VexaTest::writeFile(path, "on disk\n"));
    doc.slotModOnHdDirty(path);
    QVERIFY(doc.isModifiedOnDisk());

    // Taken before the reload, because Yes and No clear the reason, and the sentence for reason 0
    // is empty.
    const QString sentence = doc.reasonedMOHString();
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, answer, QStringLiteral("warningYesNoCancel"));
    QCOMPARE(doc.documentReload(), result);
    QCOMPARE(doc.line(0), text);
    QCOMPARE(doc.isModifiedOnDisk(), modifiedAfter);

    const VDialogResponder::Request question = responder.requests().at(0);
    QCOMPARE(question.caption, QStringLiteral("File Was Changed on Disk"));
    QCOMPARE(question.text, sentence + QStringLiteral("\n\nWhat do you want to do?"));
    // The comparison above would also hold if both sentences were empty, so the beginning is
    // checked by itself.
    QVERIFY2(question.text.startsWith(QStringLiteral("The file '")), qPrintable(question.text));
    QCOMPARE(question.buttons.mid(0, 2), (QStringList{"&Reload File", "&Ignore Changes"}));

    // With the questions off, a reload asks nothing.
    QVERIFY(VexaTest::writeFile(path, "third\n"));
    doc.slotModOnHdDirty(path);
    // The change was noticed just before, so it is this switch alone that keeps the question away.
    // The script holds no answer for a second one.
    doc.setModifiedOnDiskWarning(false);
    QVERIFY(doc.documentReload());
    QCOMPARE(doc.line(0), QStringLiteral("third"));
}

void DocumentModOnHdTest::reloadKeepsViewsAndMarks()
{
    QuietWatcher quiet;
    const QString path = file(QStringLiteral("marks.txt"), "zero\n\t\tone\ntwo\nthree\nfour\n");
    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    auto *first = static_cast<ZazodView *>(doc.createView(nullptr));
    auto *second = static_cast<ZazodView *>(doc.createView(nullptr));
    // Column 2 counts characters, while two tabs are wider than that on screen. A reload that
    // mixed up the two kinds of column would put this cursor elsewhere.
    first->setCursorPosition(Penna::Cursor(1, 2));
    second->setCursorPosition(Penna::Cursor(3, 4));
    doc.setActiveView(first);
    doc.setMark(1, Penna::MarkInterface::markType01);
    doc.setMark(2, Penna::MarkInterface::markType01 | Penna::MarkInterface::markType02);
    doc.setMark(4, Penna::MarkInterface::markType01);
    doc.setVariable(QStringLiteral("my-variable"), QStringLiteral("value"));

    // Line two changes, line four goes; the first cursor stands behind two tabs.
    QVERIFY(VexaTest::writeFile(path, "zero\n\t\tone\nTWO\nthree\n"));
    QStringList order;
    connect(&doc, &Penna::Document::aboutToReload, this, [&order]() { order << "aboutToReload"; });
    connect(&doc, &Penna::Document::reloaded, this, [&order]() { order << "reloaded"; });

    QVERIFY(doc.documentReload());
    QCOMPARE(order, (QStringList{"aboutToReload", "reloaded"}));
    QCOMPARE(doc.line(2), QStringLiteral("TWO"));
    QCOMPARE(first->cursorPosition(), Penna::Cursor(1, 2));
    QCOMPARE(second->cursorPosition(), Penna::Cursor(3, 4));
    // Two views exist, so this shows that the active one is remembered over the reload and not
    // just the last one created.
    QCOMPARE(doc.activeZazodView(), first);
    QCOMPARE(doc.mark(1), uint(Penna::MarkInterface::markType01));
    QCOMPARE(doc.mark(2), 0u);
    QCOMPARE(doc.mark(4), 0u);
    QCOMPARE(doc.marks().size(), 1);
    QVERIFY2(doc.variable(QStringLiteral("my-variable")).isEmpty(), "stored variables are emptied");
    delete first;
    delete second;
}

void DocumentModOnHdTest::reloadKeepsUserChosenMode_data()
{
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<QString>("modeAfter");
    QTest::newRow("chosen by the user: kept, also by the next reload") << true << "Normal";
    QTest::newRow("set otherwise: detected again") << false << "Chosen Type";
}

void DocumentModOnHdTest::reloadKeepsUserChosenMode()
{
    QFETCH(bool, byUser);
    QFETCH(QString, modeAfter);

    QuietWatcher quiet;
    const QString path = file(QStringLiteral("mode.chosen"), "mode\n");
    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    QCOMPARE(doc.mode(), QStringLiteral("Chosen Type"));

    // Both ways lead to the mode "Normal"; only the first one records that the user chose it, and
    // the reload goes by that record.
    if (byUser)
        doc.updateFileType(QStringLiteral("Normal"), true);
    else
        doc.setMode(QStringLiteral("Normal"));
    QCOMPARE(doc.mode(), QStringLiteral("Normal"));
    const QString hl = doc.highlightingMode();

    // The second round shows that the first reload has not lost the record of the user's choice; a
    // single reload could not tell.
    for (int reload = 1; reload <= 2; ++reload) {
        QVERIFY(doc.documentReload());
        QVERIFY2(doc.mode() == modeAfter, qPrintable(QStringLiteral("reload %1: %2").arg(reload).arg(doc.mode())));
        QCOMPARE(doc.highlightingMode(), hl);
    }
}

void DocumentModOnHdTest::failedReloadStillRestores()
{
    QuietWatcher quiet;
    const QString path = file(QStringLiteral("gone.txt"), "zero\none\n");
    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    QSignalSpy reloaded(&doc, &ZazodDocument::reloaded);

    // A folder where the file was: the reopen cannot read it.
    QVERIFY(QFile::remove(path) && QDir().mkdir(path));
    QVERIFY2(!doc.documentReload(), "a reload whose reopen failed reports the failure");
    // The views and other listeners were told that a reload began, so its end is announced even
    // when the reopen fails. Returning false without any signal is left to a document that has no
    // URL.
    QCOMPARE(reloaded.count(), 1);
    QCOMPARE(doc.activeZazodView(), view);
    delete view;
}

// ---------------------------------------------------------------- journal

void DocumentModOnHdTest::foundJournalKeepsDocumentReadOnly()
{
    QuietWatcher quiet;
    const QByteArray content = "abc\n";
    const QString path = file(QStringLiteral("found.txt"), content);
    const QFileInfo info(path);
    // The journal lies beside the file: a dot, the full file name and the suffix, so "a.txt" gets
    // ".a.txt.zazod-swp".
    const QString journal = info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".zazod-swp");
    QByteArray bytes;
    // Numbers in the journal are 4 bytes with the most significant first, whatever the machine's
    // own order; 19 becomes 00 00 00 13.
    auto be32 = [](quint32 v) {
        QByteArray b(4, '\0');
        b[0] = char(v >> 24), b[1] = char(v >> 16), b[2] = char(v >> 8), b[3] = char(v);
        return b;
    };
    // The digest has to be that of the file about to be opened, since the journal counts as its
    // own only for the text its edits were made on.
    bytes += be32(19) + "Zazod Swap File 2.0" + be32(16) + md5(content);
    bytes += "S" + QByteArray("I") + be32(0) + be32(0) + be32(1) + "Z" + "E";
    QVERIFY(VexaTest::writeFile(journal, bytes));

    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    // Typing before the choice is made would change the text the journal's edits refer to, so
    // editing waits until the user recovers, discards or closes.
    QVERIFY2(!doc.isReadWrite(), "a document with a journal to recover stays read-only after the load");
    QVERIFY(doc.isDataRecoveryAvailable());
    Penna::Message *message = doc.swapFile()->message();
    QVERIFY(message);
    QCOMPARE(message->document(), static_cast<Penna::Document *>(&doc));

    // Closing without a choice keeps the journal and makes the document
    // editable again.
    QVERIFY(doc.closeUrl());
    QVERIFY(doc.isReadWrite());
    QVERIFY(QFile::exists(journal));
    QVERIFY(!doc.swapFile()->message());
    delete view;

    // The next opening offers it again; recovering replays it.
    ZazodDocument again;
    QVERIFY(again.openUrl(VUrl::fromPath(path)));
    QVERIFY(again.isDataRecoveryAvailable());
    again.recoverData();
    // The "Z" put in at the start of "abc" gives "Zabc". With the journal replayed, the document
    // can be edited again.
    QCOMPARE(again.line(0), QStringLiteral("Zabc"));
    QVERIFY(again.isReadWrite());
}

void DocumentModOnHdTest::journalThroughSaveAndClose()
{
    QuietWatcher quiet;
    const QString path = file(QStringLiteral("cycle.txt"), "cycle\n");
    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    const QString journal = doc.swapFile()->fileName();
    QVERIFY2(!journal.isEmpty(), "the document has no journal");

    QVERIFY(doc.insertText(Penna::Cursor(0, 0), QStringLiteral("a")));
    QVERIFY2(QFile::exists(journal), "an edit starts the journal");
    QVERIFY(doc.save());
    QVERIFY2(!QFile::exists(journal), "a save removes the journal");

    QVERIFY(doc.insertText(Penna::Cursor(0, 0), QStringLiteral("b")));
    const QByteArray bytes = VexaTest::readFile(journal);
    // The journal was started afresh after the save, so its digest is that of "acycle\n" on disk.
    // The "b" typed since then is in its edits and not in the digest.
    QVERIFY2(bytes.mid(27, 16) == md5("acycle\n"), "the new journal applies to the saved text");

    // Closing without saving: the question is answered with discard, and
    // the journal of this session's own edits goes.
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, VMessageBox::No, QStringLiteral("warningYesNoCancel"));
    QVERIFY(doc.closeUrl());
    QVERIFY2(!QFile::exists(journal), "a normal close removes the journal");
    // The discarded "b" has not reached the file; the saved "a" has.
    QCOMPARE(VexaTest::readFile(path), QByteArray("acycle\n"));
}

// Creates the application object before the test object, as the views and dialogs are widgets and
// cannot exist without it.
QTEST_MAIN(DocumentModOnHdTest)

#include "orvikdocumentmodonhdtest.moc"
