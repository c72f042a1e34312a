// Saving a document: the file-operation states, the encoding question,
// backup copies and their failures, trailing white space, write failures,
// the digest after a save and of compressed files, and the save-as and
// overwrite questions.

#include "documentfixture.h"
#include "orvikconfig.h"
#include "orvikglobal.h"

#include <conduit/job.h>
#include <penna/message.h>
#include <testhttpserver.h>
#include <vexatest.h>
#include <vmessagebox.h>
#include <vscripteddialogresponder.h>
#include <vurl.h>

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace DocumentFixture;

namespace
{
// Gives the raw 16 bytes, not hex text, which is the form that digest() is compared in below.
QByteArray md5(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

// Scripts an accepted save dialog. The path travels as the text of a file URL inside a one-entry
// list, and the encoding stays a null string unless the caller picks one.
VDialogResponder::Answer saveAnswer(const QString &path, const QString &encoding = QString())
{
    VDialogResponder::Answer answer;
    answer.result = QDialog::Accepted;
    answer.value = QStringList{QUrl::fromLocalFile(path).toString()};
    answer.encoding = encoding;
    return answer;
}
}

// QtTest calls the private slots as tests, and a slot named with _data supplies the rows for the
// slot of the same name. Dialogs are answered by a VScriptedDialogResponder: the answer is queued
// with expect() before the action that asks, pendingAnswers() being 0 afterwards proves that the
// question came up, and requests() holds its wording for the checks.
class ZazodDocumentSaveTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void states();
    void encodingQuestion_data();
    void encodingQuestion();
    void backups_data();
    void backups();
    void remoteBackupAndUpload();
    void failedUpload();
    void failedBackupKeepsTheOldOne_data();
    void failedBackupKeepsTheOldOne();
    void backupIsMadeInAFileOfItsOwn();
    void backupFailures_data();
    void backupFailures();
    void removeSpaces_data();
    void removeSpaces();
    void removeSpacesKeepsWordWrapSetting();
    void writeFailure_data();
    void writeFailure();
    void replacedBySpecialFile_data();
    void replacedBySpecialFile();
    void digest();
    void digestOfACompressedSave();
    void saveChangedOnDisk_data();
    void saveChangedOnDisk();
    void nulBytesSurvive();
    void dirConfigOnlyForAnotherFolder();
    void saveAsCommands();
    void checkOverwrite();

private:
    // A document loaded from a new file with the given bytes.
    void open(ZazodDocument &doc, const QString &name, const QByteArray &bytes);
    // Replaced by init(), which also removes the previous folder with all that the last run left
    // in it. A test that takes rights away from a subfolder has to give them back, or that removal
    // fails.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QtTest runs this before each test function and again before each data row, so no row sees files
// of another. It does not run before a _data function, so those must not use m_dir. Messages are
// enabled again because the backup question carries a don't-ask-again name, and a suppressed
// question would leave its scripted answer unused.
void ZazodDocumentSaveTest::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    VMessageBox::enableAllMessages();
}

// A QVERIFY that fails in here leaves this helper but not its caller: the test is recorded as
// failed and still goes on with its next line. Settings that must apply while the file is loaded
// have to be made before this call.
void ZazodDocumentSaveTest::open(ZazodDocument &doc, const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QVERIFY(VexaTest::writeFile(path, bytes));
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
}

// Follows the state through a save in place and a save-as. The state is back at Idle when either
// call returns, so the value in between is caught from a signal.
void ZazodDocumentSaveTest::states()
{
    MessageDocument doc;
    open(doc, QStringLiteral("states.txt"), "a\n");
    QVERIFY(doc.editInsertText(0, 0, QStringLiteral("b")));

    QList<int> seen;
    // Runs in the middle of the save. The list compared below therefore proves two things: which
    // state was set at that moment, and that started came once for the save.
    connect(&doc, &Plexa::ReadOnlyPart::started, &doc, [&]() { seen << int(doc.fileOperationState()); });
    QSignalSpy saved(&doc, &Penna::Document::documentSavedOrUploaded);

    QVERIFY(doc.save());
    QCOMPARE(seen, QList<int>{int(ZazodDocument::FileOperation::Saving)});
    QCOMPARE(doc.fileOperationState(), ZazodDocument::FileOperation::Idle);
    QCOMPARE(saved.count(), 1);
    // The second signal argument tells the two kinds of save apart: false here for a save in
    // place, true further down for the save-as.
    QCOMPARE(saved.first().at(1).toBool(), false);
    QVERIFY(!doc.isModified());
    QCOMPARE(VexaTest::readFile(doc.localFilePath()), QByteArray("ba\n"));

    // The state list starts afresh, while the signal spy keeps counting, which is why its count is
    // 2 after the save-as.
    seen.clear();
    const QString other = m_dir->filePath(QStringLiteral("other.txt"));
    QVERIFY(doc.saveAs(VUrl::fromPath(other)));
    QCOMPARE(seen, QList<int>{int(ZazodDocument::FileOperation::SavingAs)});
    QCOMPARE(doc.fileOperationState(), ZazodDocument::FileOperation::Idle);
    QCOMPARE(saved.count(), 2);
    QCOMPARE(saved.last().at(1).toBool(), true);
    QCOMPARE(doc.url(), VUrl::fromPath(other));
    // The file watch has to move along with the URL. If it stayed on states.txt, changes to the
    // new file would go unnoticed.
    QCOMPARE(doc.dirWatchPath(), other);

    // An invalid URL is refused and nothing changes.
    QVERIFY(!doc.saveAs(VUrl()));
    QCOMPARE(doc.fileOperationState(), ZazodDocument::FileOperation::Idle);
}

void ZazodDocumentSaveTest::encodingQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");

    QTest::newRow("continue writes") << int(VMessageBox::Continue) << true;
    QTest::newRow("cancel writes nothing") << int(VMessageBox::Cancel) << false;
}

// One test body serves both answers: written is at once the expected result of save(), the reverse
// of the modified flag afterwards, and whether the bytes on disk have changed.
void ZazodDocumentSaveTest::encodingQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, written);

    MessageDocument doc;
    open(doc, QStringLiteral("latin.txt"), "plain\n");
    QVERIFY(doc.setEncoding(QStringLiteral("ISO-8859-1")));
    // These three UTF-8 bytes are U+20AC, the euro sign, which ISO-8859-1 has no code for. The
    // rest of the text would fit, so this one character is what brings up the question. The
    // encoding is set after loading, so the load itself is not affected.
    QVERIFY(doc.editInsertText(0, 0, QString::fromUtf8("\xE2\x82\xAC")));

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, answer, QStringLiteral("warningContinueCancel"));
    QCOMPARE(doc.save(), written);
    QCOMPARE(responder.pendingAnswers(), 0);
    const VDialogResponder::Request asked = responder.requests().first();
    QCOMPARE(asked.caption, QStringLiteral("Possible Data Loss"));
    QCOMPARE(asked.text, QStringLiteral("The selected encoding cannot encode every unicode character in this "
                                        "document. Do you really want to save it? There could be some data lost."));
    QCOMPARE(asked.buttons.first(), QStringLiteral("Save Nevertheless"));
    QCOMPARE(doc.isModified(), !written);
    QCOMPARE(doc.fileOperationState(), ZazodDocument::FileOperation::Idle);
    // Asks just whether the old bytes are still there. What the file holds in place of the euro
    // sign is left open.
    QCOMPARE(VexaTest::readFile(doc.localFilePath()) == QByteArray("plain\n"), !written);
}

void ZazodDocumentSaveTest::backups_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("backupName");

    QTest::newRow("defaults: beside the file") << QString() << QStringLiteral("~") << QStringLiteral("notes.txt~");
    QTest::newRow("prefix and suffix") << QStringLiteral("old-") << QStringLiteral(".bak")
                                       << QStringLiteral("old-notes.txt.bak");
    // @DIR@ stands for the temporary folder. The rows are built before init() has made the folder
    // for them, so backups() fills in the real path when the row runs.
    QTest::newRow("prefix with a separator: a whole path")
        << QStringLiteral("@DIR@/backups/") << QStringLiteral("~") << QStringLiteral("backups/notes.txt~");
}

// Three saves in a row show that a backup holds the file as it was before the latest save: none
// after the first, "first" after the second, "first second" after the third.
void ZazodDocumentSaveTest::backups()
{
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(QString, backupName);
    prefix.replace(QLatin1String("@DIR@"), m_dir->path());
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("backups"))));

    const QString path = m_dir->filePath(QStringLiteral("notes.txt"));
    const QString backup = m_dir->filePath(backupName);
    MessageDocument doc;
    // Flag 1 turns on backups for local files; remoteBackupAndUpload() uses 2 for remote ones.
    doc.config()->setBackupFlags(1);
    doc.config()->setBackupPrefix(prefix);
    doc.config()->setBackupSuffix(suffix);
    // Nothing has been written to this path yet. Opening it still succeeds and gives an empty
    // document that knows its URL, so the first save has no old file to copy.
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    QVERIFY(doc.editInsertText(0, 0, QStringLiteral("first")));

    // A first save of a new file makes no backup and asks nothing.
    VScriptedDialogResponder responder;
    QVERIFY(doc.save());
    QVERIFY(!QFile::exists(backup));

    // Column 5 is the end of "first", so the file becomes "first second" while the backup receives
    // the "first" that was on disk.
    QVERIFY(doc.editInsertText(0, 5, QStringLiteral(" second")));
    QVERIFY(doc.save());
    QCOMPARE(VexaTest::readFile(backup), QByteArray("first"));

    // The next save replaces the older backup.
    QVERIFY(doc.editInsertText(0, 0, QStringLiteral(">")));
    QVERIFY(doc.save());
    QCOMPARE(VexaTest::readFile(backup), QByteArray("first second"));
    QCOMPARE(VexaTest::readFile(path), QByteArray(">first second"));
    // No answer was queued, and an empty request list covers all three saves: making or replacing
    // a backup raises no question.
    QCOMPARE(responder.requests().size(), 0);
}

// Loading and uploading over HTTP both go on after the call that starts them, so the test waits
// twice: for completed before it edits, and in waitSaveComplete() before it looks at the server.
void ZazodDocumentSaveTest::remoteBackupAndUpload()
{
    VexaTest::HttpServer server;
    QVERIFY(server.listen());
    server.setResource("/remote.txt", "remote\n");

    MessageDocument doc;
    doc.config()->setBackupFlags(2);
    // Set up before openUrl(), so that the signal cannot be missed however soon the load ends.
    QSignalSpy completed(&doc, &Plexa::ReadOnlyPart::completed);
    QVERIFY(doc.openUrl(VUrl(server.url(QStringLiteral("/remote.txt")))));
    QTRY_COMPARE(completed.count(), 1);
    QVERIFY(doc.editInsertText(0, 0, QStringLiteral("edited ")));

    QSignalSpy saved(&doc, &Penna::Document::documentSavedOrUploaded);
    QVERIFY(doc.save());
    QVERIFY(doc.waitSaveComplete());
    QCOMPARE(saved.count(), 1);
    QVERIFY(!doc.isModified());
    // The backup lies on the server beside the original and holds the old body, so it was made
    // before the upload replaced that body.
    QCOMPARE(server.resource("/remote.txt~").body, QByteArray("remote\n"));
    QCOMPARE(server.resource("/remote.txt").body, QByteArray("edited remote\n"));
    // A remote document has no digest and is never watched.
    QVERIFY2(doc.digest().isEmpty(), doc.digest().toHex().constData());
    QVERIFY2(doc.dirWatchPath().isEmpty(), qPrintable(doc.dirWatchPath()));
}

void ZazodDocumentSaveTest::failedUpload()
{
    VexaTest::HttpServer server;
    QVERIFY(server.listen());
    server.setResource("/refused.txt", "remote\n");

    MessageDocument doc;
    QSignalSpy completed(&doc, &Plexa::ReadOnlyPart::completed);
    const VUrl url(server.url(QStringLiteral("/refused.txt")));
    QVERIFY(doc.openUrl(url));
    QTRY_COMPARE(completed.count(), 1);
    QVERIFY(doc.editInsertText(0, 0, QStringLiteral("lost? ")));

    // Refuses uploads only after the document has been loaded, so the failure belongs to the save
    // alone.
    server.setPutStatus(500);
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("error"));
    QSignalSpy saved(&doc, &Penna::Document::documentSavedOrUploaded);
    // The result is not checked, because for a remote file it does not tell how the upload ended.
    // That comes from waitSaveComplete(), which is false here.
    doc.save();
    QVERIFY(!doc.waitSaveComplete());
    QCOMPARE(responder.pendingAnswers(), 0);
    // Only the beginning is compared; the message goes on after this sentence.
    QVERIFY2(responder.requests().first().text.startsWith(
                 QStringLiteral("The document could not be saved, as it was not possible to write to %1.")
                     .arg(url.pathOrUrl())),
             qPrintable(responder.requests().first().text));
    QCOMPARE(saved.count(), 0);
    // The text has not reached the server, so the document must still count as modified, or
    // closing it could lose the edit without a word.
    QVERIFY(doc.isModified());
    QCOMPARE(doc.fileOperationState(), ZazodDocument::FileOperation::Idle);
    QCOMPARE(server.resource("/refused.txt").body, QByteArray("remote\n"));
}

void ZazodDocumentSaveTest::failedBackupKeepsTheOldOne_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");

    QTest::newRow("try to save nevertheless") << int(VMessageBox::Continue) << true;
    QTest::newRow("cancel") << int(VMessageBox::Cancel) << false;
}

// The backup is attempted before the document's file is touched. That is why Cancel leaves "on
// disk" in place, while Continue writes the new text without any backup.
void ZazodDocumentSaveTest::failedBackupKeepsTheOldOne()
{
    QFETCH(int, answer);
    QFETCH(bool, saved);

    // The backup cannot be written: its name is taken by a folder.
    const QString path = m_dir->filePath(QStringLiteral("data.txt"));
    const QString backup = path + QLatin1Char('~');
    // The folder gets a file inside, so it cannot be replaced by a rename or removed as an empty
    // folder, and any attempt to clear it away would show in the check at the end.
    QVERIFY(QDir().mkpath(backup));
    QVERIFY(VexaTest::writeFile(backup + QLatin1String("/old"), "older backup"));

    MessageDocument doc;
    doc.config()->setBackupFlags(1);
    open(doc, QStringLiteral("data.txt"), "on disk\n");
    QVERIFY(doc.editInsertText(0, 0, QStringLiteral("new ")));

    VScriptedDialogResponder responder;
    // Queued before the save, since the question is put while save() is still running and its
    // answer decides what save() returns.
    responder.expect(VDialogResponder::MessageBox, answer, QStringLiteral("warningContinueCancel"));
    QCOMPARE(doc.save(), saved);
    const VDialogResponder::Request asked = responder.requests().first();
    QCOMPARE(asked.caption, QStringLiteral("Failed to create backup copy."));
    QCOMPARE(asked.dontAskAgainName, QStringLiteral("Backup Failed Warning"));
    QCOMPARE(asked.buttons.first(), QStringLiteral("Try to Save Nevertheless"));
    QVERIFY2(
        asked.text.startsWith(QStringLiteral("For file %1 no backup copy could be created before saving.").arg(path)),
        qPrintable(asked.text));
    QCOMPARE(VexaTest::readFile(path), saved ? QByteArray("new on disk\n") : QByteArray("on disk\n"));
    // What stood under the backup name is untouched, and no half copy lies about.
    QCOMPARE(VexaTest::readFile(backup + QLatin1String("/old")), QByteArray("older backup"));
    // Hidden files are listed too, in case an unfinished copy has a name that starts with a dot.
    // Folders are left out, so the one that blocks the backup name does not appear. The names made
    // by this test do not contain "backup", so a match would be a leftover.
    const QStringList left = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
    QVERIFY2(left.filter(QStringLiteral("backup")).isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

// What happens in the document's folder during a save: the backup's copy is
// made in a file that is created once and never given up on the way, so
// that nothing another program puts under that name meanwhile is used.
void ZazodDocumentSaveTest::backupIsMadeInAFileOfItsOwn()
{
    const QString path = m_dir->filePath(QStringLiteral("watched.txt"));
    const QString backup = path + QLatin1Char('~');
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere.txt"));
    QVERIFY(VexaTest::writeFile(elsewhere, "not the backup"));
    // The backup's name is a link: the link is replaced, not what it names.
    QVERIFY(QFile::link(elsewhere, backup));
    MessageDocument doc;
    doc.config()->setBackupFlags(1);
    open(doc, QStringLiteral("watched.txt"), "on disk\n");
    // Gives the document's file mode 0640, which differs from what a new file commonly gets, so
    // the check at the end can tell that the backup took over the permissions of the original.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(doc.editInsertText(0, 0, QStringLiteral("new ")));

    // Opened without blocking, so that the read loop below ends with an error result once the
    // queue is empty instead of waiting for further events. The watch starts after the test has
    // made its own files, and so records just what the save does.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY2(watch >= 0, qPrintable(qt_error_string(errno)));
    // Closes the descriptor on every way out, including the return that a failed check makes.
    const auto closeWatch = qScopeGuard([watch]() { ::close(watch); });
    // A rename is reported through other events than these two. A copy that is created under one
    // name and then moved to its final one therefore counts as a single creation and no deletion.
    QVERIFY2(inotify_add_watch(watch, QFile::encodeName(m_dir->path()).constData(), IN_CREATE | IN_DELETE) >= 0,
             qPrintable(qt_error_string(errno)));
    // The kernel queues the events while the save runs, so they can be read in one go afterwards.
    QVERIFY(doc.save());

    QStringList created;
    QStringList deleted;
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(watch, buffer, sizeof buffer)) > 0) {
        for (char *p = buffer; p < buffer + got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(p);
            // The name field exists only when len is not 0. It is padded with null bytes, and
            // reading it as a C string stops at the first of them.
            const QString name = QFile::decodeName(event->len ? event->name : "");
            if (event->mask & IN_CREATE)
                created.append(name);
            if (event->mask & IN_DELETE)
                deleted.append(name);
            // Events differ in length: a fixed header, then len bytes of name with the padding
            // included. Stepping by the header alone would land inside a name.
            p += sizeof(inotify_event) + event->len;
        }
    }
    // Exactly one file with "backup" in its name may appear, and it may be created once. The size
    // is tested first, so first() is not called on an empty list.
    const QStringList copies = created.filter(QStringLiteral("backup"));
    QVERIFY2(copies.size() == 1 && created.count(copies.first()) == 1,
             qPrintable(QStringLiteral("created: %1").arg(created.join(QLatin1Char(' ')))));
    QVERIFY2(deleted.filter(QStringLiteral("backup")).isEmpty(),
             qPrintable(QStringLiteral("removed: %1").arg(deleted.join(QLatin1Char(' ')))));

    // Reading the backup would also succeed through the old link. Together with the next two
    // checks it shows that the link gave way to a file of its own and that the link's target kept
    // its bytes.
    QCOMPARE(VexaTest::readFile(backup), QByteArray("on disk\n"));
    QVERIFY(!QFileInfo(backup).isSymLink());
    QCOMPARE(VexaTest::readFile(elsewhere), QByteArray("not the backup"));
    // The mask keeps the owner, group and other bits and drops the ones Qt reports for the current
    // user (0x0700). Those depend on who runs the test and would upset the comparison.
    QCOMPARE(QFile::permissions(backup) & QFileDevice::Permissions(0x7077),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

// The two rows fail at different points: "cut" after part of the copy has been written, "locked"
// before a new file can be made at all.
void ZazodDocumentSaveTest::backupFailures_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("the copy is cut short") << "cut";
    QTest::newRow("the backup folder takes no new file") << "locked";
}

// The limits that force the failure apply to the whole process, so they are lifted straight after
// the save and before any check can leave the function.
void ZazodDocumentSaveTest::backupFailures()
{
    QFETCH(QString, failure);
    const bool locked = failure == QLatin1String("locked");
    // A document larger than the disk's room, and an older backup.
    QByteArray text;
    // Builds 688,890 bytes: 20,000 lines of 30 fixed bytes plus 88,890 digits. Half of that,
    // 344,445, becomes the size limit in the "cut" row, so the copy breaks off midway.
    for (int i = 0; i < 20000; ++i)
        text += "line " + QByteArray::number(i) + " of the document on disk\n";
    const QString folder = m_dir->filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    const QString backup = folder + QStringLiteral("/big.txt~");
    QVERIFY(VexaTest::writeFile(backup, "older backup"));

    MessageDocument doc;
    doc.config()->setBackupFlags(1);
    // A prefix with a separator sends the backup to a folder of its own. Locking that folder stops
    // the backup while the document's folder stays writable, so the failure can come from nowhere
    // else.
    doc.config()->setBackupPrefix(folder + QLatin1Char('/'));
    open(doc, QStringLiteral("big.txt"), text);
    QVERIFY(doc.editInsertText(0, 0, QStringLiteral("new ")));

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, VMessageBox::Cancel, QStringLiteral("warningContinueCancel"));
    if (locked) {
        // Without the write bit no entry can be added to the folder or renamed in it, though the
        // files inside can still be read.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // A privileged process ignores permission bits, so that power has to be given up for the
        // save. Where this fails the folder is unlocked again before the skip, since QSKIP returns
        // at once and the temporary folder must remain removable.
        if (!VexaTest::suspendPermissionOverrides()) {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("file permissions cannot be made to apply here");
        }
    } else {
        // Lowered after open() has written the full document, which would not fit under this
        // limit.
        QVERIFY(VexaTest::lowerFileSizeLimit(text.size() / 2));
    }
    // The result is kept and checked later. A QVERIFY around this call would return on failure
    // with the limit or the locked folder still in place.
    const bool saved = doc.save();
    if (locked) {
        VexaTest::restorePermissionOverrides();
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    } else {
        VexaTest::restoreFileSizeLimit();
    }
    QVERIFY(!saved);
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(responder.requests().first().caption, QStringLiteral("Failed to create backup copy."));
    // Nothing was lost: the document, the older backup, and no half copy.
    QCOMPARE(VexaTest::readFile(doc.localFilePath()), text);
    QCOMPARE(VexaTest::readFile(backup), QByteArray("older backup"));
    // The whole folder is compared, hidden files included, so a partial copy under any name would
    // be found.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("big.txt~")});
    QVERIFY(doc.isModified());
}

void ZazodDocumentSaveTest::removeSpaces_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<QByteArray>("expected");

    // Line 1 is edited (the "!" typed at its start); the others are not.
    QTest::newRow("0 keeps everything") << 0 << Penna::Cursor(0, 0) << QByteArray("a  \n!b \t\n  \nc\n");
    QTest::newRow("1 strips edited lines only") << 1 << Penna::Cursor(0, 0) << QByteArray("a  \n!b\n  \nc\n");
    QTest::newRow("1 keeps blanks before the cursor inside them")
        << 1 << Penna::Cursor(1, 3) << QByteArray("a  \n!b \n  \nc\n");
    QTest::newRow("2 strips every line") << 2 << Penna::Cursor(3, 1) << QByteArray("a\n!b\n\nc\n");
    QTest::newRow("2 cursor inside a blank line") << 2 << Penna::Cursor(2, 1) << QByteArray("a\n!b\n \nc\n");
}

void ZazodDocumentSaveTest::removeSpaces()
{
    QFETCH(int, mode);
    QFETCH(Penna::Cursor, cursor);
    QFETCH(QByteArray, expected);

    MessageDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    open(doc, QStringLiteral("spaces.txt"), "a  \nb \t\n  \nc\n");
    doc.config()->setRemoveSpaces(mode);
    view->setCursorPosition(Penna::Cursor(1, 0));
    type(view, QStringLiteral("!"));
    // Set after typing, because typing moves the cursor. The save takes the position it finds here
    // into account.
    view->setCursorPosition(cursor);

    QVERIFY(doc.save());
    QCOMPARE(VexaTest::readFile(doc.localFilePath()), expected);
}

// The line has 19 characters and 3 trailing blanks, well over the wrap column of 10. If the edits
// that strip it were subject to word wrap, the saved text would come out in several lines.
void ZazodDocumentSaveTest::removeSpacesKeepsWordWrapSetting()
{
    MessageDocument doc;
    open(doc, QStringLiteral("wrap.txt"), "word word word word   \n");
    // Set on the global configuration, not on the document's own, so that the document takes the
    // value over by inheritance.
    ZazodDocumentConfig::global()->setWordWrap(true);
    ZazodDocumentConfig::global()->setWordWrapAt(10);
    doc.config()->setRemoveSpaces(2);
    QVERIFY(doc.editInsertText(0, 0, QString()));
    QVERIFY(doc.save());

    // The stripping did not wrap, and the document still follows the global setting.
    QCOMPARE(VexaTest::readFile(doc.localFilePath()), QByteArray("word word word word\n"));
    // Turns the global setting off to see whether the document follows. Had the save stored a
    // value of its own in the document, even the same one, wordWrap() would stay true here.
    ZazodDocumentConfig::global()->setWordWrap(false);
    QVERIFY(!doc.config()->wordWrap());
}

void ZazodDocumentSaveTest::writeFailure_data()
{
    QTest::addColumn<QString>("target");

    QTest::newRow("a folder that does not exist") << "missing folder";
    QTest::newRow("a full file system") << "full";
}

// Both rows must end alike: one error message that names the path of the attempt, a modified
// document, and the first file still watched with its old bytes.
void ZazodDocumentSaveTest::writeFailure()
{
    QFETCH(QString, target);

    MessageDocument doc;
    open(doc, QStringLiteral("kept.txt"), "old\n");
    // Taken before the failure, to compare with later: a save-as that fails must not leave the
    // watch on the new path or switched off.
    const QString watched = doc.dirWatchPath();
    QVERIFY(doc.editInsertText(0, 0, QStringLiteral("new ")));

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("error"));
    QString path;
    bool saved = false;
    if (target == QLatin1String("missing folder")) {
        // Nothing can be written there.
        path = m_dir->filePath(QStringLiteral("no/such/folder/x.txt"));
        saved = doc.saveAs(VUrl::fromPath(path));
    } else {
        // Onto the file itself, with more text than the file system takes.
        path = watched;
        // With 8,000 more characters the text is nearly twice the limit of 4,096 bytes set below,
        // so the write starts and then fails. The old content must survive that, not just a
        // refusal to open the file.
        QVERIFY(doc.editInsertText(0, 0, QString(8000, QLatin1Char('z'))));
        const bool limited = VexaTest::lowerFileSizeLimit(4096);
        // Declared inside this branch, so the limit is lifted as the branch ends, before the
        // checks. It also covers the return that QSKIP makes.
        const auto restore = qScopeGuard([]() { VexaTest::restoreFileSizeLimit(); });
        if (!limited)
            QSKIP("the file size limit cannot be lowered here");
        saved = doc.save();
    }
    QVERIFY(!saved);
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(responder.requests().first().text,
             QStringLiteral("The document could not be saved, as it was not possible to write to %1.\n\n"
                            "Check that you have write access to this file or that enough disk space is available.")
                 .arg(path));
    QVERIFY(doc.isModified());
    QCOMPARE(doc.fileOperationState(), ZazodDocument::FileOperation::Idle);
    // The old file is watched again and still as it was.
    QCOMPARE(doc.dirWatchPath(), watched);
    QCOMPARE(VexaTest::readFile(watched), QByteArray("old\n"));
}

// Another program put something else where the document's file was: a
// link to a regular file is written through and stays; one that leads
// nowhere gets its target made. A folder, a FIFO or a device (or a link to
// one) is neither replaced nor written into: the save says why and the
// document stays modified, and a reload is refused as an open would be.
void ZazodDocumentSaveTest::replacedBySpecialFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("throughLink");
    // The words the error message uses for what stands there. An empty string means that the save
    // is expected to succeed.
    QTest::addColumn<QString>("kind");

    QTest::newRow("link to a regular file") << "file" << true << "";
    QTest::newRow("link that leads nowhere") << "nothing" << true << "";
    QTest::newRow("FIFO") << "fifo" << false << "a named pipe";
    QTest::newRow("link to a FIFO") << "fifo" << true << "a named pipe";
    QTest::newRow("folder") << "folder" << false << "a folder";
    QTest::newRow("link to a folder") << "folder" << true << "a folder";
    QTest::newRow("link to a character device") << "device" << true << "a device";
}

// The node is what another program is taken to have put there. It lies at the document's path
// itself, or at "elsewhere" with a link to it at that path; the checks follow the node, while the
// messages name the path.
void ZazodDocumentSaveTest::replacedBySpecialFile()
{
    QFETCH(QString, target);
    QFETCH(bool, throughLink);
    QFETCH(QString, kind);

    MessageDocument doc;
    open(doc, QStringLiteral("doc.txt"), "old\n");
    const QString path = doc.localFilePath();
    QVERIFY(doc.editInsertText(0, 0, QStringLiteral("mine ")));

    const QString node = throughLink ? m_dir->filePath(QStringLiteral("elsewhere")) : path;
    const QByteArray nodeName = QFile::encodeName(node);
    // The old file has to go first, since in the rows without a link the node is made under this
    // very name.
    QVERIFY(QFile::remove(path));
    // The target "nothing" matches no branch, so no node is made and the link below points to a
    // missing file. A device node needs a privilege the test may not have, in which case its row
    // is skipped.
    if (target == QLatin1String("file"))
        QVERIFY(VexaTest::writeFile(node, "theirs\n"));
    else if (target == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(nodeName.constData(), 0600), 0);
    else if (target == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(node));
    else if (target == QLatin1String("device") && ::mknod(nodeName.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        QSKIP("no device node can be made here");
    if (throughLink)
        QVERIFY(QFile::link(node, path));
    struct stat before;
    // Uses lstat() so that the node itself is described and no link is followed. The result is
    // false for the missing target, which is why it is checked only in the rows where the save is
    // refused.
    const bool existed = ::lstat(nodeName.constData(), &before) == 0;

    VScriptedDialogResponder responder;
    if (!kind.isEmpty())
        responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("error"));
    // A plain open of a FIFO for writing waits until somebody reads from it, so a save that tried
    // this would hang here instead of failing a check.
    const bool saved = doc.save();
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(doc.fileOperationState(), ZazodDocument::FileOperation::Idle);
    if (throughLink)
        QVERIFY2(QFileInfo(path).isSymLink(), "the link was replaced");

    if (kind.isEmpty()) {
        QVERIFY(saved);
        QCOMPARE(responder.requests().size(), 0);
        QVERIFY(!doc.isModified());
        // Holds for both links that may be saved through: the other program's "theirs" has been
        // overwritten, and the missing target has been created with the same text.
        QCOMPARE(VexaTest::readFile(node), QByteArray("mine old\n"));
        return;
    }
    QVERIFY(!saved);
    QCOMPARE(responder.requests().first().text,
             QStringLiteral("The document could not be saved, as %1 is not a regular file but %2, which a save must "
                            "not replace.\n\nSave the document under another name.")
                 .arg(path, kind));
    QVERIFY(doc.isModified());
    QCOMPARE(doc.line(0), QStringLiteral("mine old"));
    struct stat after;
    QVERIFY(existed);
    QVERIFY2(::lstat(nodeName.constData(), &after) == 0, "the node is gone");
    // The same type and inode number show that the node was not exchanged for a new file.
    QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_rdev, before.st_rdev);

    // Nothing is read from it either; the document says it cannot.
    responder.expect(VDialogResponder::MessageBox, VMessageBox::No, QStringLiteral("warningYesNoCancel"));
    // The document is still modified, so the reload asks first. Answering No lets it go on to the
    // load, which is then refused; this is why openingError() is set and not just the result
    // false.
    QVERIFY(!doc.documentReload());
    QVERIFY(doc.openingError());
    QVERIFY2(doc.openingErrorMessage().startsWith(QStringLiteral("The file %1 could not be loaded").arg(path)),
             qPrintable(doc.openingErrorMessage()));
    QVERIFY(::lstat(nodeName.constData(), &after) == 0);
    QCOMPARE(after.st_ino, before.st_ino);
}

// A save takes the digest of what it writes: for a compressed file, of the
// content before compression, as a load takes it.
void ZazodDocumentSaveTest::digestOfACompressedSave()
{
    const QString gz = m_dir->filePath(QStringLiteral("saved.txt.gz"));
    QByteArray packed;
    QCOMPARE(VexaTest::runProgram(QStringLiteral("gzip"), {QStringLiteral("-c")}, "first\nsecond\n", &packed), 0);
    QVERIFY(VexaTest::writeFile(gz, packed));
    MessageDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(gz)));
    QVERIFY(doc.editInsertText(1, 0, QStringLiteral("the ")));
    QVERIFY(doc.save());

    QByteArray unpacked;
    QCOMPARE(VexaTest::runProgram(QStringLiteral("gzip"), {QStringLiteral("-dc")}, VexaTest::readFile(gz), &unpacked),
             0);
    QCOMPARE(unpacked, QByteArray("first\nthe second\n"));
    // Taken over the 17 bytes after unpacking, not over the .gz file, whose bytes can differ for
    // the same content.
    QCOMPARE(doc.digest(), md5(unpacked));
    const QByteArray saved = doc.digest();
    // Works the digest out again from the saved file. If this differed from what the save stored,
    // an unchanged file would look changed.
    QVERIFY(doc.createDigest());
    QCOMPARE(doc.digest(), saved);
}

// Covers the three cases side by side: a plain file, where content and bytes on disk are the same,
// a compressed one, and a document without a file.
void ZazodDocumentSaveTest::digest()
{
    MessageDocument doc;
    open(doc, QStringLiteral("digest.txt"), "x\n");
    QVERIFY(doc.editInsertText(0, 0, QStringLiteral("y")));
    QVERIFY(doc.save());
    QCOMPARE(doc.digest(), md5(VexaTest::readFile(doc.localFilePath())));

    // A compressed file: the digest of its content, as the loader takes it.
    const QString gz = m_dir->filePath(QStringLiteral("packed.txt.gz"));
    QByteArray packed;
    QCOMPARE(VexaTest::runProgram(QStringLiteral("gzip"), {QStringLiteral("-c")}, "packed content\n", &packed), 0);
    QVERIFY(VexaTest::writeFile(gz, packed));
    MessageDocument compressed;
    QVERIFY(compressed.openUrl(VUrl::fromPath(gz)));
    const QByteArray loaded = compressed.digest();
    QCOMPARE(loaded, md5("packed content\n"));
    QVERIFY(compressed.createDigest());
    QCOMPARE(compressed.digest(), loaded);

    // No file, no digest.
    MessageDocument untitled;
    QVERIFY(!untitled.createDigest());
    QVERIFY2(untitled.digest().isEmpty(), untitled.digest().toHex().constData());
}

void ZazodDocumentSaveTest::saveChangedOnDisk_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("question");

    const QString both = QStringLiteral("Do you really want to save this file? Both your open file and the file on "
                                        "disk were changed. There could be some data lost.");
    const QString unmodified = QStringLiteral("Do you really want to save this unmodified file? You could overwrite "
                                              "changed data in the file on disk.");
    // Caption and question follow from the modified flag, while the answer decides whether the
    // file is written.
    QTest::newRow("modified, save nevertheless") << true << int(VMessageBox::Continue) << "Possible Data Loss" << both;
    QTest::newRow("modified, cancel") << true << int(VMessageBox::Cancel) << "Possible Data Loss" << both;
    QTest::newRow("unmodified, save nevertheless")
        << false << int(VMessageBox::Continue) << "Trying to Save Unmodified File" << unmodified;
}

void ZazodDocumentSaveTest::saveChangedOnDisk()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(QString, caption);
    QFETCH(QString, question);

    MessageDocument doc;
    doc.setModifiedOnDiskWarning(true);
    open(doc, QStringLiteral("changed.txt"), "mine\n");
    if (modified)
        QVERIFY(doc.editInsertText(0, 0, QStringLiteral("more ")));
    QVERIFY(VexaTest::writeFile(doc.localFilePath(), "theirs\n"));
    // The state is set by hand right after the file has been rewritten, so the test does not
    // depend on when a file watcher would notice the change.
    doc.setModifiedOnDisk(Penna::ModificationInterface::OnDiskModified);
    // Fetched before the save, while the document still counts as changed on disk; a successful
    // save ends that state. The question must begin with this sentence.
    const QString sentence = doc.reasonedMOHString();
    // Created after the state was set above, so the one signal counted later is that of the save
    // clearing it.
    QSignalSpy onDisk(&doc, &ZazodDocument::modifiedOnDisk);

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, answer, QStringLiteral("warningContinueCancel"));
    const bool saved = doc.save();
    QCOMPARE(saved, answer == VMessageBox::Continue);
    const VDialogResponder::Request asked = responder.requests().first();
    QCOMPARE(asked.caption, caption);
    QCOMPARE(asked.text, sentence + QStringLiteral("\n\n") + question);
    QCOMPARE(asked.buttons.first(), QStringLiteral("Save Nevertheless"));
    // Without a don't-ask-again name the question cannot be switched off for good, which matters
    // as it guards another program's changes.
    QVERIFY2(asked.dontAskAgainName.isEmpty(), qPrintable(asked.dontAskAgainName));
    if (saved) {
        QVERIFY(!doc.isModifiedOnDisk());
        QCOMPARE(onDisk.count(), 1);
        // The unmodified document is written out too: "mine" replaces "theirs" although nothing
        // was edited.
        QCOMPARE(VexaTest::readFile(doc.localFilePath()), modified ? QByteArray("more mine\n") : QByteArray("mine\n"));
    } else {
        QVERIFY(doc.isModifiedOnDisk());
        QCOMPARE(VexaTest::readFile(doc.localFilePath()), QByteArray("theirs\n"));
        // Holds because the one row with Cancel is also a modified one. A row that cancels with an
        // unmodified document would need a different check here.
        QVERIFY(doc.isModified());
    }
}

void ZazodDocumentSaveTest::nulBytesSurvive()
{
    MessageDocument doc;
    // The length is passed explicitly, since the constructor would otherwise stop at the null byte
    // and keep only "a". The six bytes are a, null, b, newline, c, newline.
    open(doc, QStringLiteral("nul.txt"), QByteArray("a\0b\nc\n", 6));
    QCOMPARE(doc.line(0), QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
    // Taken for a character the encoding cannot hold: read-only, with the
    // warning; switched back to read-write, nothing of the file is lost.
    QVERIFY(!doc.isReadWrite());
    QCOMPARE(doc.posted.size(), 1);
    doc.setReadWrite(true);
    QVERIFY(doc.editInsertText(1, 1, QStringLiteral("d")));
    QVERIFY(doc.save());
    // Inserting "d" after "c" makes seven bytes; the null byte in the untouched line has to come
    // through unchanged.
    QCOMPARE(VexaTest::readFile(doc.localFilePath()), QByteArray("a\0b\ncd\n", 7));
}

void ZazodDocumentSaveTest::dirConfigOnlyForAnotherFolder()
{
    // The folders a and b are not made separately, so writeFile() has to create them along with
    // the file.
    QVERIFY(VexaTest::writeFile(m_dir->filePath(QStringLiteral("a/.orvikconfig")), "zazod: probe a;\n"));
    QVERIFY(VexaTest::writeFile(m_dir->filePath(QStringLiteral("b/.orvikconfig")), "zazod: probe b;\n"));
    const QString path = m_dir->filePath(QStringLiteral("a/file.txt"));
    QVERIFY(VexaTest::writeFile(path, "text\n"));
    MessageDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    QCOMPARE(doc.variable(QStringLiteral("probe")), QStringLiteral("a"));

    // Saved in place: the directory file is not read again.
    QVERIFY(VexaTest::writeFile(m_dir->filePath(QStringLiteral("a/.orvikconfig")), "zazod: probe changed;\n"));
    QVERIFY(doc.save());
    QCOMPARE(doc.variable(QStringLiteral("probe")), QStringLiteral("a"));

    // Into another folder: read there before the save; the document's own
    // lines are read every time.
    QVERIFY(doc.editInsertLine(1, QStringLiteral("zazod: own yes;")));
    QVERIFY(doc.saveAs(VUrl::fromPath(m_dir->filePath(QStringLiteral("b/file.txt")))));
    QCOMPARE(doc.variable(QStringLiteral("probe")), QStringLiteral("b"));
    QCOMPARE(doc.variable(QStringLiteral("own")), QStringLiteral("yes"));
}

void ZazodDocumentSaveTest::saveAsCommands()
{
    MessageDocument doc;
    open(doc, QStringLiteral("readonly.txt"), "content\n");
    doc.setReadWrite(false);

    // A read-only document with a URL saves through the save-as dialog.
    const QString target = m_dir->filePath(QStringLiteral("copy.txt"));
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::EncodingFileDialog, saveAnswer(target, QStringLiteral("ISO-8859-15")),
                     QStringLiteral("getSaveUrlAndEncoding"));
    // Takes the save-as way because the document is read-only, and so also takes over the encoding
    // and the URL chosen in the dialog. The text is plain ASCII, so its bytes are the same in the
    // new encoding.
    QVERIFY(doc.documentSave());
    QCOMPARE(responder.requests().first().caption, QStringLiteral("Save File"));
    QCOMPARE(doc.encoding(), QStringLiteral("ISO-8859-15"));
    QCOMPARE(doc.url(), VUrl::fromPath(target));
    QCOMPARE(VexaTest::readFile(target), QByteArray("content\n"));

    // Cancelling the dialog saves nothing.
    responder.expect(VDialogResponder::EncodingFileDialog, 0, QStringLiteral("getSaveUrlAndEncoding"));
    // The answer 0 is QDialog::Rejected, so the dialog ends without a file name and the command
    // reports false.
    QVERIFY(!doc.documentSaveAs());
    QCOMPARE(responder.pendingAnswers(), 0);
}

// A result of true means that the save may go ahead, either because there was nothing to ask or
// because the user agreed.
void ZazodDocumentSaveTest::checkOverwrite()
{
    MessageDocument doc;
    const QString existing = m_dir->filePath(QStringLiteral("exists.txt"));
    QVERIFY(VexaTest::writeFile(existing, "x"));

    VScriptedDialogResponder responder;
    QVERIFY(doc.checkOverwrite(VUrl::fromPath(m_dir->filePath(QStringLiteral("new.txt"))), nullptr));
    // A remote URL passes without a question, just like the new local name before it. Only a local
    // file that exists leads to the message below.
    QVERIFY(doc.checkOverwrite(VUrl(QStringLiteral("http://127.0.0.1:1/remote.txt")), nullptr));
    QCOMPARE(responder.requests().size(), 0);

    responder.expect(VDialogResponder::MessageBox, VMessageBox::Cancel, QStringLiteral("warningContinueCancel"));
    QVERIFY(!doc.checkOverwrite(VUrl::fromPath(existing), nullptr));
    const VDialogResponder::Request asked = responder.requests().first();
    QCOMPARE(asked.caption, QStringLiteral("Overwrite File?"));
    QCOMPARE(asked.text,
             QStringLiteral("A file named \"exists.txt\" already exists. Are you sure you want to overwrite it?"));
    QCOMPARE(asked.buttons.first(), QStringLiteral("&Overwrite"));
    // The safe button is the default.
    QVERIFY(asked.options & VMessageBox::Dangerous);

    responder.expect(VDialogResponder::MessageBox, VMessageBox::Continue, QStringLiteral("warningContinueCancel"));
    QVERIFY(doc.checkOverwrite(VUrl::fromPath(existing), nullptr));
}

// Supplies main() with an application object, which the views and message boxes need. The moc
// output is included after it because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(ZazodDocumentSaveTest)

#include "orvikdocumentsavetest.moc"
