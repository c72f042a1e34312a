// The question about a file changed on disk: its form, its buttons and
// results, and the difference view made by diff(1).

#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikmodonhdprompt.h"

#include "documentfixture.h"
#include "fakeopener.h"

#include <messagecapture.h>
#include <vexatest.h>
#include <vmessagebox.h>
#include <vrun.h>
#include <vscripteddialogresponder.h>
#include <vstandardguiitem.h>
#include <vurl.h>
#include <watchedfifo.h>

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Reason = Penna::ModificationInterface::ModifiedOnDiskReason;

namespace
{
// The prompt shows this text followed by a blank line and a question, so the "text" row in
// form_data() builds its expected label from the same constant.
const QString reasonText = QStringLiteral("The file 'x' was modified by another program.");

// What the desktop was asked to open.
struct Opened {
    QString path;
    QString mimeType;
    // Read while the opener runs, so a check made later does not depend on the file still being
    // there.
    QByteArray content;
};

// The document's settings for encoding, line ends and the byte-order mark,
// set on the document and, as long as the line buffer saves with the global
// settings, there too; put back when the test ends.
class SaveSettings
{
public:
    // The old global values are read in the initialiser list, before the body overwrites them. For
    // eol, 0 stands for LF, 1 for CR LF and 2 for CR, as the rows of difference_data() show.
    SaveSettings(ZazodDocument &doc, const QString &encoding, int eol, bool newLineAtEof)
        : m_global(ZazodDocumentConfig::global())
        , m_encoding(m_global->encoding())
        , m_eol(m_global->eol())
        , m_newLine(m_global->newLineAtEof())
    {
        for (ZazodDocumentConfig *config : {m_global, doc.config()}) {
            config->setEncoding(encoding);
            config->setEol(eol);
            config->setNewLineAtEof(newLineAtEof);
            config->setBom(false);
        }
    }
    ~SaveSettings()
    {
        // Only the global settings are written back, because they outlive the test and would
        // change how later tests save. The document passed to the constructor is not touched here.
        m_global->setEncoding(m_encoding);
        m_global->setEol(m_eol);
        m_global->setNewLineAtEof(m_newLine);
    }

private:
    // Must stay the first member: members are initialised in the order of their declaration, and
    // the ones below are read through this pointer.
    ZazodDocumentConfig *m_global;
    QString m_encoding;
    int m_eol;
    bool m_newLine;
};

// A document for the file at path whose editor text is lines.
void openWithText(ZazodDocument &doc, const QString &path, const QStringList &lines)
{
    // The file is opened first, so the document has its URL, and only then is the text replaced.
    // In the other order, loading would put the disk content over the lines. An empty last line
    // stands for a final newline: {"a", "b", ""} is "a\nb\n", while {"a", "b"} is "a\nb".
    doc.openUrl(VUrl::fromPath(path));
    DocumentFixture::fill(doc, lines);
}

// Splits at LF only, so the CR of a CR LF line end stays in the line and takes part in a
// comparison. Latin-1 turns each byte into one character, so no byte is lost or merged, whatever
// the encoding of the text.
QStringList lines(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes).split(QLatin1Char('\n'));
}
}

// Qt Test runs init() before and cleanup() after each row of each test, and calls a slot ending in
// _data first to supply the rows. The difference tests click btnDiff without running the prompt's
// own exec(), wait until the button is enabled again, and then look at two records: m_opened for
// what was shown and the scripted responder for the messages asked.
class ModOnHdPromptTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void form_data();
    void form();
    void buttons_data();
    void buttons();
    void results_data();
    void results();
    void difference_data();
    void difference();
    void differenceIsAPatchOfTheSave();
    void differenceNobodyShows();
    void differenceDesktopOpener_data();
    void differenceDesktopOpener();
    void differenceWithSpecialFile_data();
    void differenceWithSpecialFile();
    void diffProgramMissing();
    void diffInTrouble();
    void noTemporaryFileNoDifference();

private:
    // Filled by the opener that init() installs. It stays empty in tests that put another opener
    // in its place.
    QList<Opened> m_opened;
};

// Installs an opener that starts no program, but notes the path, type and bytes it was given.
// Returning true reports the file as shown, so the prompt has no reason to show its "Error Showing
// Diff" message.
void ModOnHdPromptTest::init()
{
    m_opened.clear();
    VRun::setOpener([this](const VUrl &url, const QString &mimeType) {
        m_opened.append({url.toLocalFile(), mimeType, VexaTest::readFile(url.toLocalFile())});
        return true;
    });
}

// Runs after a failed test too, which matters because a failing QVERIFY or QCOMPARE leaves the
// test function at once. The opener has to go because it holds a pointer to this object or, in
// differenceNobodyShows(), a reference to a local variable of a finished test.
void ModOnHdPromptTest::cleanup()
{
    VRun::setOpener(VRun::Opener());
    // The ignore question has a "don't ask again" name. Bringing all messages back keeps a
    // remembered answer from silencing it in a later test.
    VMessageBox::enableAllMessages();
}

void ModOnHdPromptTest::form_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("rowSpan");
    QTest::addColumn<int>("columnSpan");
    QTest::addColumn<QString>("text");

    // The icon spans both rows of column 0. The text then spans columns 1 and 2 of row 0, above
    // the check box at (1, 1) and the button at (1, 2). The icon's text is left empty because
    // form() looks for a pixmap instead.
    QTest::newRow("icon") << "lblIcon" << 0 << 0 << 2 << 1 << QString();
    QTest::newRow("text") << "lblText" << 0 << 1 << 1 << 2 << (reasonText + "\n\nWhat do you want to do?");
    QTest::newRow("white space") << "chkIgnoreWhiteSpaces" << 1 << 1 << 1 << 1 << "Ignore white space changes";
    QTest::newRow("difference") << "btnDiff" << 1 << 2 << 1 << 1 << "&View Difference";
}

// Finds the widgets by object name, so renaming one in the form breaks this test and also the
// others here that look up btnDiff or chkIgnoreWhiteSpaces.
void ModOnHdPromptTest::form()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, rowSpan);
    QFETCH(int, columnSpan);
    QFETCH(QString, text);

    ZazodDocument doc;
    ZazodModOnHdPrompt prompt(&doc, Penna::ModificationInterface::OnDiskModified, reasonText, nullptr);
    QWidget *form = prompt.findChild<QWidget *>(QStringLiteral("ModOnHdWidget"));
    QVERIFY2(form, "the form widget is named ModOnHdWidget");
    auto *grid = form->findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    QVERIFY(grid);
    QCOMPARE(grid->contentsMargins(), QMargins(0, 0, 0, 0));

    QWidget *widget = form->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    // indexOf() gives -1 for a widget outside this layout, which is why the index is checked
    // before it is used to ask for a position.
    const int index = grid->indexOf(widget);
    QVERIFY2(index >= 0, "the widget sits in the grid");
    int r, c, rs, cs;
    grid->getItemPosition(index, &r, &c, &rs, &cs);
    QCOMPARE(QList<int>({r, c, rs, cs}), QList<int>({row, column, rowSpan, columnSpan}));

    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (name == QLatin1String("lblIcon"))
            QVERIFY2(label->pixmap() != nullptr, "the icon label shows a pixmap");
        else
            QCOMPARE(label->text(), text);
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        // QAbstractButton is the common base of the check box and the push button, so both rows
        // end up here. The ampersand of the shortcut is part of text().
        QCOMPARE(button->text(), text);
    }
    if (name == QLatin1String("btnDiff"))
        QCOMPARE(
            widget->whatsThis(),
            QStringLiteral("Calculates the difference between the editor contents and the disk file using diff(1)."));
    // The check box takes the spare width of its row, which keeps the difference button at the
    // right edge.
    if (name == QLatin1String("chkIgnoreWhiteSpaces"))
        QCOMPARE(widget->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

void ModOnHdPromptTest::buttons_data()
{
    QTest::addColumn<Reason>("reason");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("okText");
    QTest::addColumn<QString>("okToolTip");
    QTest::addColumn<bool>("canCompare");

    const QString reload = QStringLiteral("Reload the file from disk. If you have unsaved changes, they will be lost.");
    QTest::newRow("modified") << Penna::ModificationInterface::OnDiskModified << "File Changed on Disk"
                              << "&Reload File" << reload << true;
    QTest::newRow("created") << Penna::ModificationInterface::OnDiskCreated << "File Changed on Disk"
                             << "&Reload File" << reload << true;
    // With the file gone there is nothing to compare with or to overwrite, so canCompare is false
    // and the first button offers to save elsewhere instead of reloading.
    QTest::newRow("deleted") << Penna::ModificationInterface::OnDiskDeleted << "File Was Deleted on Disk"
                             << "&Save File As..."
                             << "Lets you select a location and save the file again." << false;
}

void ModOnHdPromptTest::buttons()
{
    QFETCH(Reason, reason);
    QFETCH(QString, caption);
    QFETCH(QString, okText);
    QFETCH(QString, okToolTip);
    QFETCH(bool, canCompare);

    ZazodDocument doc;
    ZazodModOnHdPrompt prompt(&doc, reason, reasonText, nullptr);
    QCOMPARE(prompt.caption(), caption);
    // The set of buttons is the same for every reason. For a deleted file the overwrite button,
    // User1, still exists and is only hidden, so button() can be called on it below.
    QCOMPARE(prompt.buttons(), VDialog::ButtonCodes(VDialog::Ok | VDialog::Apply | VDialog::Cancel | VDialog::User1));

    QCOMPARE(prompt.button(VDialog::Ok)->text(), okText);
    QCOMPARE(prompt.button(VDialog::Ok)->toolTip(), okToolTip);
    QCOMPARE(prompt.button(VDialog::Apply)->text(), QStringLiteral("&Ignore Changes"));
    QCOMPARE(prompt.button(VDialog::Apply)->toolTip(),
             QStringLiteral("Ignore the changes. You will not be prompted again."));
    QCOMPARE(prompt.button(VDialog::Cancel)->toolTip(),
             QStringLiteral("Do nothing. Next time you focus the file, or try to save it or close it, you will be "
                            "prompted again."));

    // isHidden() is used and not isVisible(), because the prompt is never shown here: isVisible()
    // would be false for every widget, while isHidden() tells only of those hidden explicitly.
    QCOMPARE(!prompt.button(VDialog::User1)->isHidden(), canCompare);
    QCOMPARE(!prompt.findChild<QWidget *>(QStringLiteral("btnDiff"))->isHidden(), canCompare);
    QCOMPARE(!prompt.findChild<QWidget *>(QStringLiteral("chkIgnoreWhiteSpaces"))->isHidden(), canCompare);
    if (canCompare) {
        QCOMPARE(prompt.button(VDialog::User1)->text(), VStandardGuiItem::overwrite().text());
        QCOMPARE(prompt.button(VDialog::User1)->toolTip(),
                 QStringLiteral("Overwrite the disk file with the editor content."));
    }
}

// The results are written as plain numbers: 1 reload, 2 save as, 3 overwrite, 4 ignore, 0 cancel.
// Ok gives 1 or 2 depending on the reason, so both cases have a row.
void ModOnHdPromptTest::results_data()
{
    QTest::addColumn<Reason>("reason");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("confirm"); // the answer to the ignore question, 0 when none is asked
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("ended");

    const Reason modified = Penna::ModificationInterface::OnDiskModified;
    const Reason deleted = Penna::ModificationInterface::OnDiskDeleted;
    QTest::newRow("reload") << modified << int(VDialog::Ok) << 0 << 1 << true;
    QTest::newRow("save as a deleted file") << deleted << int(VDialog::Ok) << 0 << 2 << true;
    QTest::newRow("overwrite") << modified << int(VDialog::User1) << 0 << 3 << true;
    QTest::newRow("ignore, confirmed") << modified << int(VDialog::Apply) << int(VMessageBox::Continue) << 4 << true;
    QTest::newRow("ignore a deleted file") << deleted << int(VDialog::Apply) << int(VMessageBox::Continue) << 4 << true;
    // The result is 0 here as it is for "cancel", so the result alone cannot tell a prompt that
    // stays open from one that was cancelled. The ended column does.
    QTest::newRow("ignore, cancelled: the prompt stays")
        << modified << int(VDialog::Apply) << int(VMessageBox::Cancel) << 0 << false;
    QTest::newRow("cancel") << modified << int(VDialog::Cancel) << 0 << 0 << true;
}

void ModOnHdPromptTest::results()
{
    QFETCH(Reason, reason);
    QFETCH(int, button);
    QFETCH(int, confirm);
    QFETCH(int, result);
    QFETCH(bool, ended);

    ZazodDocument doc;
    ZazodModOnHdPrompt prompt(&doc, reason, reasonText, nullptr);
    // Counts the end of the dialog itself. A button click that leaves the prompt open must not
    // emit finished().
    QSignalSpy finished(&prompt, &QDialog::finished);

    VScriptedDialogResponder responder;
    VDialogResponder::Answer press;
    // Clicks from within the running dialog and hands back the dialog's own result, so the number
    // compared below comes from the prompt and not from the script. It is 0 if the click did not
    // end the prompt.
    press.interact = [button](QWidget *dialog) {
        auto *d = static_cast<VDialog *>(dialog);
        d->slotButtonClicked(button);
        return d->result();
    };
    // Both answers are queued before exec(), since the ignore question comes up while the click on
    // Apply is still being handled. The order is that of the requests: the prompt is number 0, the
    // question number 1.
    responder.expect(VDialogResponder::Dialog, press);
    if (confirm)
        responder.expect(VDialogResponder::MessageBox, confirm, QStringLiteral("warningContinueCancel"));

    QCOMPARE(prompt.exec(), result);
    QCOMPARE(finished.count() > 0, ended);
    // No scripted answer may be left over: a question that was expected but never asked would show
    // up here.
    QCOMPARE(responder.pendingAnswers(), 0);
    if (confirm) {
        const VDialogResponder::Request question = responder.requests().at(1);
        QCOMPARE(question.caption, QStringLiteral("You Are on Your Own"));
        QCOMPARE(question.text,
                 QStringLiteral("Ignoring means that you will not be warned again (unless the disk file changes once "
                                "more): if you save the document, you will overwrite the file on disk; if you do not "
                                "save then the disk file (if present) is what you have."));
        QCOMPARE(question.dontAskAgainName, QStringLiteral("zazod_ignore_modonhd"));
    }
}

// The editor lines carry no line ends or bytes of their own. What is compared with the disk is the
// text as it would be saved with the row's encoding and eol, so "identical" means that a save
// would write the same bytes, or the same but for white space if the box is checked.
void ModOnHdPromptTest::difference_data()
{
    QTest::addColumn<QByteArray>("disk");
    QTest::addColumn<QStringList>("editor");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("eol");
    QTest::addColumn<bool>("ignoreWhiteSpace");
    QTest::addColumn<QString>("identical"); // the message, or empty when a patch is shown

    const QString same = QStringLiteral("The files are identical.");
    const QString sameIgnoring = QStringLiteral("Ignoring amount of white space changed, the files are identical.");
    const QStringList abc{"a", "b", "c", ""};
    QTest::newRow("identical") << QByteArray("a\nb\nc\n") << abc << "UTF-8" << 0 << false << same;
    QTest::newRow("changed line") << QByteArray("a\nb\nc\n") << QStringList{"a", "B", "c", ""} << "UTF-8" << 0 << false
                                  << QString();
    // Two spaces on disk against four in the editor: only the amount of white space differs. The
    // same pair gives a patch in the next row, where the box is not checked.
    QTest::newRow("indentation only, box checked")
        << QByteArray("a\n  b\nc\n") << QStringList{"a", "    b", "c", ""} << "UTF-8" << 0 << true << sameIgnoring;
    QTest::newRow("indentation only, box not checked")
        << QByteArray("a\n  b\nc\n") << QStringList{"a", "    b", "c", ""} << "UTF-8" << 0 << false << QString();
    // With eol 1 the editor's side gets CR LF as well. If it were compared with bare LF, each of
    // the three lines would count as changed.
    QTest::newRow("CR LF line ends") << QByteArray("a\r\nb\r\nc\r\n") << abc << "UTF-8" << 1 << false << same;
    QTest::newRow("CR line ends") << QByteArray("a\rb\rc\r") << abc << "UTF-8" << 2 << false << same;
    // The last letter is the single byte E9 in ISO-8859-1 but the two bytes C3 A9 in UTF-8, so the
    // line matches only if the document's encoding is used for the editor's side.
    QTest::newRow("Latin-1 text") << QByteArray("caf\xe9\n") << QStringList{QString::fromUtf8("caf\xc3\xa9"), ""}
                                  << "ISO-8859-1" << 0 << false << same;
    // Holds because difference() switches newLineAtEof off. With it on, the saved side would end
    // in a newline that the file on disk lacks.
    QTest::newRow("no newline at the end")
        << QByteArray("a\nb") << QStringList{"a", "b"} << "UTF-8" << 0 << false << same;
}

// Each row ends in exactly one of two ways: a patch is opened and no message is shown, or a
// message is shown and nothing is opened. Both sides are checked in each case.
void ModOnHdPromptTest::difference()
{
    QFETCH(QByteArray, disk);
    QFETCH(QStringList, editor);
    QFETCH(QString, encoding);
    QFETCH(int, eol);
    QFETCH(bool, ignoreWhiteSpace);
    QFETCH(QString, identical);

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/file.txt");
    QVERIFY(VexaTest::writeFile(path, disk));
    ZazodDocument doc;
    openWithText(doc, path, editor);
    SaveSettings settings(doc, encoding, eol, false);

    VScriptedDialogResponder responder;
    if (!identical.isEmpty())
        responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("information"));

    ZazodModOnHdPrompt prompt(&doc, Penna::ModificationInterface::OnDiskModified, reasonText, nullptr);
    // Set before the click, because the click is what starts diff.
    prompt.findChild<QCheckBox *>(QStringLiteral("chkIgnoreWhiteSpaces"))->setChecked(ignoreWhiteSpace);
    auto *diffButton = prompt.findChild<QPushButton *>(QStringLiteral("btnDiff"));
    diffButton->click();
    // Checked straight after click(), before events are processed again: diff runs in the
    // background, and the disabled button keeps a second run from starting.
    QVERIFY2(!diffButton->isEnabled(), "the difference button waits for diff");
    // The wait processes events until diff has ended. The checks below do not wait again, so the
    // patch must have been opened, or the message shown, by the time the button is enabled.
    QTRY_VERIFY_WITH_TIMEOUT(diffButton->isEnabled(), 20000);

    if (identical.isEmpty()) {
        QCOMPARE(responder.requests().size(), 0);
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.at(0).mimeType, QStringLiteral("text/x-patch"));
        // The desktop knows a patch by its name.
        QVERIFY2(m_opened.at(0).path.endsWith(QLatin1String(".diff")), qPrintable(m_opened.at(0).path));
        // A unified diff starts with the "--- " line naming its first file.
        QVERIFY2(m_opened.at(0).content.startsWith("--- "), m_opened.at(0).content.constData());
    } else {
        QCOMPARE(m_opened.size(), 0);
        QCOMPARE(responder.requests().size(), 1);
        QCOMPARE(responder.requests().at(0).text, identical);
        QCOMPARE(responder.requests().at(0).caption, QStringLiteral("Diff Output"));
    }
}

// Shows that the patch describes the bytes a save would write, not just the text on screen. The
// editor changes "two" to "2" and adds "five", so the patch, which leads from the editor to the
// disk, has -2, +two and -five.
void ModOnHdPromptTest::differenceIsAPatchOfTheSave()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/notes.txt");
    QVERIFY(VexaTest::writeFile(path, "one\r\ntwo\r\nthree\r\nfour\r\n"));
    ZazodDocument doc;
    openWithText(doc, path, {"one", "2", "three", "four", "five", ""});
    // Matches the CR LF of the file on disk. Only the two edited places then differ, and not every
    // line.
    SaveSettings settings(doc, QStringLiteral("UTF-8"), 1, false);

    ZazodModOnHdPrompt prompt(&doc, Penna::ModificationInterface::OnDiskModified, reasonText, nullptr);
    auto *diffButton = prompt.findChild<QPushButton *>(QStringLiteral("btnDiff"));
    diffButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(diffButton->isEnabled(), 20000);
    QCOMPARE(m_opened.size(), 1);
    const QByteArray patch = m_opened.at(0).content;

    // The bytes a save writes, and diff -u run directly on them and the
    // file on disk (the editor's side first, as the prompt has it).
    const QString saved = dir.path() + QStringLiteral("/saved.txt");
    QVERIFY(doc.buffer().saveFile(saved));
    QByteArray direct;
    // diff exits with 0 for equal files, 1 for different ones and 2 for trouble, so 1 is the
    // success expected here.
    QCOMPARE(VexaTest::runProgram(QStringLiteral("diff"), {QStringLiteral("-u"), saved, path}, QByteArray(), &direct),
             1);
    // The first two lines name the files and their times, which differ between the two runs.
    // Everything from the first hunk on must agree.
    QCOMPARE(lines(patch).mid(2), lines(direct).mid(2));

    const QString copy = dir.path() + QStringLiteral("/copy.txt");
    QVERIFY(QFile::copy(path, copy));
    QByteArray patchOutput;
    // The copy holds the disk's content, which is the patch's target, so the patch is applied in
    // reverse (-R) to get back to the editor's side. It is passed on standard input.
    QCOMPARE(VexaTest::runProgram(QStringLiteral("patch"), {QStringLiteral("-R"), QStringLiteral("-s"), copy}, patch,
                                  &patchOutput),
             0);
    // cmp exits with 0 only if the files are equal byte for byte, line ends included.
    QCOMPARE(VexaTest::runProgram(QStringLiteral("cmp"), {copy, saved}), 0);
}

// No application shows the patch: the user is told where it is.
void ModOnHdPromptTest::differenceNobodyShows()
{
    QStringList asked;
    // Returns false to say that nothing could show the file. The lambda refers to asked, which is
    // declared before the prompt and so outlives it; cleanup() then replaces the opener.
    VRun::setOpener([&asked](const VUrl &url, const QString &) {
        asked << url.toLocalFile();
        return false;
    });
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/file.txt");
    QVERIFY(VexaTest::writeFile(path, "a\n"));
    ZazodDocument doc;
    openWithText(doc, path, {"b", ""});

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));
    ZazodModOnHdPrompt prompt(&doc, Penna::ModificationInterface::OnDiskModified, reasonText, nullptr);
    auto *diffButton = prompt.findChild<QPushButton *>(QStringLiteral("btnDiff"));
    diffButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(diffButton->isEnabled(), 20000);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(responder.requests().at(0).caption, QStringLiteral("Error Showing Diff"));
    // The message has to name the very file that the opener was offered, since that path is all
    // the user has left to find the patch.
    QCOMPARE(responder.requests().at(0).text,
             QStringLiteral("The difference was written to %1, but no application could be started to show it.")
                 .arg(asked.at(0)));
}

void ModOnHdPromptTest::differenceDesktopOpener_data()
{
    // The rows, with the columns behaviour and fails, come from the fake opener, which knows the
    // ways it can act.
    FakeOpener::addRows();
}

// The desktop's own opener, judged by its exit status, while the prompt
// stays usable.
void ModOnHdPromptTest::differenceDesktopOpener()
{
    QFETCH(int, behaviour);
    QFETCH(bool, fails);
    // Takes out the recording opener from init(), so that VRun goes its normal way and meets the
    // fake program. m_opened therefore stays empty in this test.
    VRun::setOpener(VRun::Opener());
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/file.txt");
    QVERIFY(VexaTest::writeFile(path, "a\n"));
    ZazodDocument doc;
    openWithText(doc, path, {"b", ""});
    FakeOpener opener{FakeOpener::Behaviour(behaviour)};

    VScriptedDialogResponder responder;
    if (fails)
        responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));
    ZazodModOnHdPrompt prompt(&doc, Penna::ModificationInterface::OnDiskModified, reasonText, nullptr);
    auto *diffButton = prompt.findChild<QPushButton *>(QStringLiteral("btnDiff"));
    diffButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(diffButton->isEnabled(), 20000);
    if (behaviour != FakeOpener::NoneInstalled) {
        // A wait of its own is needed: the button is enabled once diff has ended, and the program
        // that shows the patch may not have started by then.
        QTRY_VERIFY_WITH_TIMEOUT(opener.started(), 20000);
        QVERIFY2(opener.opened().endsWith(QLatin1String(".diff")), qPrintable(opener.opened()));
        QVERIFY2(VexaTest::readFile(opener.opened()).startsWith("--- "), qPrintable(opener.opened()));
    }
    if (fails) {
        // The failure is known only after the opener has exited, which may be later than the
        // button's return, so the message is waited for too.
        QTRY_COMPARE_WITH_TIMEOUT(responder.requests().size(), 1, 20000);
        QCOMPARE(responder.requests().at(0).caption, QStringLiteral("Error Showing Diff"));
        // The test does not know the name of the temporary file here, so it checks the text around
        // it: an absolute path before and the .diff ending after.
        QVERIFY2(responder.requests().at(0).text.startsWith(QLatin1String("The difference was written to /")),
                 qPrintable(responder.requests().at(0).text));
        QVERIFY2(responder.requests().at(0).text.contains(QLatin1String(".diff, but no application")),
                 qPrintable(responder.requests().at(0).text));
        return;
    }
    QCOMPARE(responder.requests().size(), 0);
    if (behaviour != FakeOpener::NeverExits)
        return;
    // Nobody waits for it: the prompt is usable while it runs.
    QVERIFY(diffButton->isEnabled());
    QVERIFY(prompt.isEnabled());
    // Ended by force, it failed.
    responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));
    // The answer is queued before the program is stopped, because the message can come as soon as
    // events are processed.
    opener.stop();
    QTRY_COMPARE_WITH_TIMEOUT(responder.requests().size(), 1, 20000);
    QCOMPARE(responder.requests().at(0).caption, QStringLiteral("Error Showing Diff"));
}

void ModOnHdPromptTest::differenceWithSpecialFile_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("replaced by a FIFO") << true;
    // Reading /dev/zero never comes to an end, and opening a FIFO for reading blocks until
    // somebody writes. A prompt that simply passed either path on to be read could hang.
    QTest::newRow("replaced by a link to /dev/zero") << false;
}

void ModOnHdPromptTest::differenceWithSpecialFile()
{
    QFETCH(bool, fifo);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/file.txt");
    QVERIFY(VexaTest::writeFile(path, "a\nb\n"));
    ZazodDocument doc;
    openWithText(doc, path, {"a", "b", ""});
    // The document is opened while the path is still a regular file. The file must then be
    // removed, since neither a FIFO nor a link can be made over an existing name.
    QVERIFY(QFile::remove(path));
    // Stays null in the /dev/zero row, hence the test of the pointer before wasOpened() at the
    // end.
    std::unique_ptr<VexaTest::WatchedFifo> pipe;
    if (fifo) {
        pipe.reset(new VexaTest::WatchedFifo(path));
        QVERIFY(pipe->isValid());
    } else {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    }

    // No content on disk: the difference removes the whole text.
    ZazodModOnHdPrompt prompt(&doc, Penna::ModificationInterface::OnDiskModified, reasonText, nullptr);
    auto *diffButton = prompt.findChild<QPushButton *>(QStringLiteral("btnDiff"));
    diffButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(diffButton->isEnabled(), 20000);
    QCOMPARE(m_opened.size(), 1);
    const QByteArray patch = m_opened.at(0).content;
    QVERIFY2(patch.contains("+++ " + QFile::encodeName(path)), patch.constData());
    // The newline in front ties the match to the start of a line, and "-a" directly followed by
    // "-b" shows that both lines go, with no context line between them.
    QVERIFY2(patch.contains("\n-a\n-b\n"), patch.constData());
    QVERIFY2(!pipe || !pipe->wasOpened(), "the FIFO must not be opened for reading");
}

void ModOnHdPromptTest::diffProgramMissing()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/file.txt");
    QVERIFY(VexaTest::writeFile(path, "a\n"));
    ZazodDocument doc;
    openWithText(doc, path, {"b", ""});

    const QByteArray oldPath = qgetenv("PATH");
    // The folder holds nothing but file.txt, so the search for diff finds no program. PATH is put
    // back only after the button is enabled, when the attempt to start diff is over.
    qputenv("PATH", QFile::encodeName(dir.path()));

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));
    ZazodModOnHdPrompt prompt(&doc, Penna::ModificationInterface::OnDiskModified, reasonText, nullptr);
    QSignalSpy finished(&prompt, &QDialog::finished);
    auto *diffButton = prompt.findChild<QPushButton *>(QStringLiteral("btnDiff"));
    diffButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(diffButton->isEnabled(), 20000);
    qputenv("PATH", oldPath);

    QCOMPARE(responder.requests().size(), 1);
    QCOMPARE(responder.requests().at(0).text,
             QStringLiteral("The diff command failed. Please make sure that diff(1) is installed and in your PATH."));
    QCOMPARE(responder.requests().at(0).caption, QStringLiteral("Error Creating Diff"));
    QCOMPARE(m_opened.size(), 0);
    // A failed comparison must leave the prompt open, so that the user can still choose what to do
    // with the file.
    QCOMPARE(finished.count(), 0);
}

void ModOnHdPromptTest::diffInTrouble()
{
    // The file went away after the notice: diff can only complain.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/file.txt");
    QVERIFY(VexaTest::writeFile(path, "a\n"));
    ZazodDocument doc;
    openWithText(doc, path, {"b", ""});
    // The path is missing altogether here, unlike in differenceWithSpecialFile(), where something
    // still stands at it. A missing file is an error and not an empty side, so a message is
    // expected instead of a patch.
    QVERIFY(QFile::remove(path));

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));
    ZazodModOnHdPrompt prompt(&doc, Penna::ModificationInterface::OnDiskModified, reasonText, nullptr);
    auto *diffButton = prompt.findChild<QPushButton *>(QStringLiteral("btnDiff"));
    diffButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(diffButton->isEnabled(), 20000);
    QCOMPARE(responder.requests().size(), 1);
    QCOMPARE(responder.requests().at(0).caption, QStringLiteral("Error Creating Diff"));
    QVERIFY2(m_opened.isEmpty(), "diff's complaint is not shown as a difference");
}

void ModOnHdPromptTest::noTemporaryFileNoDifference()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/file.txt");
    QVERIFY(VexaTest::writeFile(path, "a\n"));
    ZazodDocument doc;
    openWithText(doc, path, {"b", ""});

    const QByteArray oldTemp = qgetenv("TMPDIR");
    // A file where the temporary folder should be: nothing can be made in it.
    qputenv("TMPDIR", QFile::encodeName(path));
    // In place before the click, because the warning is logged while the click is handled.
    VexaTest::MessageCapture capture;
    VScriptedDialogResponder responder;
    ZazodModOnHdPrompt prompt(&doc, Penna::ModificationInterface::OnDiskModified, reasonText, nullptr);
    auto *diffButton = prompt.findChild<QPushButton *>(QStringLiteral("btnDiff"));
    diffButton->click();
    // Put back right after click(): the temporary files are asked for during the click, so the
    // failure has already happened.
    qputenv("TMPDIR", oldTemp);

    // No waiting here. If diff had been started, the button would still be disabled at this point,
    // as difference() checks.
    QVERIFY2(diffButton->isEnabled(), "no diff runs without a file for its output");
    QVERIFY2(capture.texts(QtWarningMsg)
                 .join(QLatin1Char('\n'))
                 .contains(QStringLiteral("Can't open temporary files needed for diffing")),
             qPrintable(capture.texts(QtWarningMsg).join(QLatin1Char('\n'))));
    // The failure is only logged; the user gets no message box, and no answer was queued for one.
    QCOMPARE(responder.requests().size(), 0);
    QCOMPARE(m_opened.size(), 0);

    // Once files can be made again, the difference works.
    diffButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(diffButton->isEnabled(), 20000);
    QCOMPARE(m_opened.size(), 1);
}

// Creates the application object that the widgets need and then runs the slots. Qt Test finds them
// through the meta-object, whose code comes from the .moc include below because the class is
// declared in this source file.
QTEST_MAIN(ModOnHdPromptTest)

#include "orvikmodonhdprompttest.moc"
