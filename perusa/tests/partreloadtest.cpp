// Watching, reloading, closing, saving and the session keys of the viewer
// component, against files the tests change on disk themselves.

#include "part.h"

#include "annotations.h"
#include "document.h"
#include "documentviewport.h"
#include "fixturehost.h"
#include "parttestsupport.h"
#include "presentationwidget.h"
#include "settings.h"
#include "sidebar.h"
#include "testhttpserver.h"
#include "vexatest.h"

#include <vcomponentdata.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vmessagebox.h>
#include <vscripteddialogresponder.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace Perusa;
using Responder = VDialogResponder;

namespace
{
// Republishes the listed members of Part so the tests can call them directly, whatever their
// access there, and inherits its constructors so makePart can build one. It adds no behaviour of
// its own.
class TestPart : public Part
{
public:
    using Part::cannotQuit;
    using Part::close;
    using Part::Part;
    using Part::saveFile;
    using Part::slotReload;
    using Part::slotSaveCopyAs;
    using Part::slotSaveFileAs;
    using Part::slotShowPresentation;
};

// Builds the text of a fixture document; more is appended as it stands, so it must bring its own
// line ends. For example, fixture(3, "fail\n") gives the header line, "pages 3 100 100" and
// "fail".
QByteArray fixture(int pages, const QByteArray &more = QByteArray())
{
    return "PERUSA-FIXTURE\npages " + QByteArray::number(pages) + " 100 100\n" + more;
}

// Replaces the file the way editors do it: a new file renamed over the old.
bool renameOver(const QString &path, const QByteArray &bytes)
{
    // The temporary name sits next to the target, so the rename stays on one file system and swaps
    // the file in a single step. If the write fails, the rename is skipped and the old file stays
    // as it was.
    const QString temp = path + QStringLiteral(".new");
    return VexaTest::writeFile(temp, bytes)
           && ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) == 0;
}
}

// QtTest runs init and cleanup around each test function and each data row, so every row gets its
// own folder, window and part. The part is built by makePart and can be replaced in the middle of
// a test.
class PartReloadTest : public QObject
{
    Q_OBJECT

private:
    QWidget *m_window = nullptr;
    QObject *m_parent = nullptr;
    // Owned by the test and deleted by hand in makePart and cleanup.
    TestPart *m_part = nullptr;
    QScopedPointer<QTemporaryDir> m_dir;
    // Opens (true) seen since the part was made.
    int m_opens = 0;

    // Replaces the current part with a new one and restarts the open counter; the window is kept.
    // With shell set, the part gets a parent object named "perusa::Shell", for which closeRequests
    // expects the embed mode EmbedNativeShell.
    void makePart(bool shell = false)
    {
        // The part goes before the parent it was given: if it is a QObject child of that parent,
        // deleting the parent first would destroy it too and leave m_part dangling.
        delete m_part;
        delete m_parent;
        m_parent = nullptr;
        if (shell) {
            m_parent = new QObject;
            m_parent->setObjectName(QStringLiteral("perusa::Shell"));
        }
        m_part = new TestPart(m_window, m_parent, QVariantList(), VComponentData("perusa"));
        m_opens = 0;
        // Counts only signals carrying true, so the false ones do not disturb the number. The
        // connection is made after construction and ends with the part, so each new part starts
        // from zero.
        connect(m_part, &Part::enableCloseAction, this, [this](bool opened) { m_opens += opened ? 1 : 0; });
    }

    // Writes a file into the test folder and returns its full path. The result of the write is not
    // checked here, so a failure shows up only when the caller uses the file.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir->filePath(name);
        VexaTest::writeFile(path, bytes);
        return path;
    }

    bool open(const QString &path)
    {
        // No answers are scripted, as opening is expected to ask nothing. The responder lives only
        // for this call, and the tests create their own after opening, so two are never alive at
        // once.
        VScriptedDialogResponder none;
        return m_part->openUrl(VUrl::fromPath(path));
    }

private Q_SLOTS:
    void initTestCase()
    {
        Settings::instance(QStringLiteral("perusareloadtestrc"));
        // The watching tests change files and then just wait for the part to react, without
        // calling slotReload, so they depend on this being on.
        Settings::setWatchFile(true);
    }

    void init()
    {
        // Resetting the pointer deletes the previous folder with its files, so no test sees what
        // an earlier one left behind.
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        m_window = new QWidget;
        makePart();
    }

    void cleanup()
    {
        // Part first, then its parent, then the window it was built with. The first two pointers
        // are zeroed because the next init calls makePart, which deletes both again; a stale
        // pointer would be deleted twice.
        delete m_part;
        m_part = nullptr;
        delete m_parent;
        m_parent = nullptr;
        delete m_window;
    }

    // The values are matched by name in changesReloadOnce, and its last branch takes whatever is
    // not matched, so a new kind of change needs a branch of its own there. Each row must end with
    // a six-page document at the opened path.
    void changesReloadOnce_data()
    {
        QTest::addColumn<QString>("change");

        QTest::newRow("three saves in place") << "write";
        QTest::newRow("replaced by a rename") << "rename";
        QTest::newRow("deleted, then created again") << "recreate";
        QTest::newRow("link retargeted") << "relink";
    }

    // Opens a three-page file, changes it on disk and expects exactly one more open, no matter how
    // many file events the change causes. The page count going from 3 to 6 proves that the new
    // content was read.
    void changesReloadOnce()
    {
        QFETCH(QString, change);

        QString path = write(QStringLiteral("doc.pfixture"), fixture(3));
        // The part opens the link instead of the file, so the later change touches only the link
        // while doc.pfixture itself stays the same.
        if (change == QLatin1String("relink")) {
            write(QStringLiteral("other.pfixture"), fixture(6));
            const QString link = m_dir->filePath(QStringLiteral("link.pfixture"));
            QVERIFY(QFile::link(path, link));
            path = link;
        }
        QVERIFY(open(path));
        QCOMPARE(m_opens, 1);

        VScriptedDialogResponder none;
        QElapsedTimer sinceLastChange;
        if (change == QLatin1String("write")) {
            // Three different contents are written back to back and must end in one reload: the
            // counter has to go from 1 to 2, not to 4.
            for (int i = 0; i < 3; ++i)
                QVERIFY(VexaTest::writeFile(path, fixture(6, "# save " + QByteArray::number(i) + "\n")));
        } else if (change == QLatin1String("rename")) {
            QVERIFY(renameOver(path, fixture(6)));
        } else if (change == QLatin1String("recreate")) {
            QVERIFY(QFile::remove(path));
            // The folder notice for the missing file comes first.
            QTest::qWait(300);
            QVERIFY(VexaTest::writeFile(path, fixture(6)));
        } else {
            const QString link2 = m_dir->filePath(QStringLiteral("link2"));
            // rename acts on a link itself and not on what it points to. Moving link2 over the
            // opened link therefore makes that path lead to the six-page file in one step, with no
            // moment at which it is missing.
            QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("other.pfixture")), link2));
            QVERIFY2(::rename(QFile::encodeName(link2).constData(), QFile::encodeName(path).constData()) == 0,
                     strerror(errno));
        }
        // Started after the last change, so the 300 ms pause of the recreate case does not count
        // towards the lower limit checked below.
        sinceLastChange.start();

        // Keeps the event loop running until the reload arrives; the 20 seconds are only an upper
        // limit. The next check is the lower one: a reload seen 500 ms after the last change came
        // too early and fails.
        QTRY_VERIFY_WITH_TIMEOUT(m_opens == 2, 20000);
        QVERIFY2(sinceLastChange.elapsed() >= 700, qPrintable(QString::number(sinceLastChange.elapsed())));
        QCOMPARE(m_part->document()->pages(), 6u);
        QCOMPARE(m_part->url(), VUrl::fromPath(path));
        // No second reload for the same burst.
        QTest::qWait(1500);
        QCOMPARE(m_opens, 2);
    }

    // A file that disappears and stays away must not cost the user the open document: after the
    // wait it is still open with its four pages, and no further open was counted.
    void deletedForGoodNeverReloads()
    {
        const QString path = write(QStringLiteral("doc.pfixture"), fixture(4));
        QVERIFY(open(path));
        VScriptedDialogResponder none;
        QVERIFY(QFile::remove(path));
        QTest::qWait(1500);
        QCOMPARE(m_opens, 1);
        QVERIFY(m_part->document()->isOpened());
        QCOMPARE(m_part->document()->pages(), 4u);
    }

    // Like the deleted file, but the folder around it vanishes as well. The inner folder is
    // separate so that it can be removed while m_dir stays usable.
    void folderRemoved()
    {
        QTemporaryDir inner(m_dir->filePath(QStringLiteral("inner-XXXXXX")));
        const QString path = FixtureHost::writeDocument(inner.path(), QStringLiteral("doc.pfixture"),
                                                        "pages 2 100 100\n");
        QVERIFY(open(path));
        VScriptedDialogResponder none;
        QVERIFY(inner.remove());
        QTest::qWait(1500);
        QCOMPARE(m_opens, 1);
        QVERIFY(m_part->document()->isOpened());
    }

    // A reload has to bring back the page, rotation, sidebar tab and running presentation. The new
    // file is shorter on purpose: page index 8 of ten pages no longer exists among five, so the
    // last one, index 4, is expected.
    void reloadRestoresThePlace()
    {
        const QString path = write(QStringLiteral("doc.pfixture"), fixture(10));
        QVERIFY(open(path));
        m_part->document()->setViewport(DocumentViewport(8));
        m_part->document()->setRotation(1);
        Sidebar *sidebar = m_window->findChild<Sidebar *>();
        QVERIFY(sidebar);
        sidebar->setCurrentIndex(3);
        m_part->slotShowPresentation();
        PresentationWidget *before = PartTestSupport::openPresentation();
        QVERIFY(before);
        // A QPointer turns null when its object is destroyed. That lets the end of the test tell a
        // newly made presentation from the old one having merely stayed open.
        QPointer<PresentationWidget> oldPresentation(before);

        QVERIFY(VexaTest::writeFile(path, fixture(5)));
        VScriptedDialogResponder none;
        m_part->slotReload();
        QCOMPARE(m_opens, 2);
        QCOMPARE(m_part->document()->pages(), 5u);
        QCOMPARE(m_part->document()->viewport().pageNumber, 4);
        QCOMPARE(m_part->document()->rotation(), 1);
        QCOMPARE(sidebar->currentIndex(), 3);
        QVERIFY(!oldPresentation);
        QVERIFY(PartTestSupport::openPresentation());
    }

    // A reload that fails leaves the part without a document, but it must still pick up the next
    // good version of the file by itself. The "fail" line stands for the broken version; the
    // seven-page file written later must open with no further call.
    void failedReloadRetries()
    {
        const QString path = write(QStringLiteral("doc.pfixture"), fixture(3));
        QVERIFY(open(path));
        QVERIFY(VexaTest::writeFile(path, fixture(3, "fail\n")));
        // No box while the reload is pending.
        VScriptedDialogResponder none;
        m_part->slotReload();
        QVERIFY(!m_part->document()->isOpened());
        QTest::qWait(1000);
        QVERIFY(!m_part->document()->isOpened());
        QVERIFY(VexaTest::writeFile(path, fixture(7)));
        QTRY_VERIFY_WITH_TIMEOUT(m_part->document()->isOpened(), 20000);
        QCOMPARE(m_part->document()->pages(), 7u);
        QCOMPARE(m_part->url(), VUrl::fromPath(path));
    }

    // With nothing open, reload has no effect: no open is counted and no dialog is expected.
    void reloadWithoutDocument()
    {
        VScriptedDialogResponder none;
        m_part->reload();
        QCOMPARE(m_opens, 0);
        QVERIFY(!m_part->document()->isOpened());
    }

    // The answer is what the save question gets, and closes is both the expected result of
    // closeUrl and whether the document ends up closed.
    void queryClose_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");

        QTest::newRow("discard") << int(VMessageBox::No) << true;
        QTest::newRow("cancel") << int(VMessageBox::Cancel) << false;
        QTest::newRow("save as, dialog cancelled") << int(VMessageBox::Yes) << false;
    }

    void queryClose()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);

        const QString path = write(QStringLiteral("doc.pfixture"), fixture(3));
        QVERIFY(open(path));
        m_part->setReadWrite(true);
        m_part->setModified(true);
        VScriptedDialogResponder responder;
        responder.expect(Responder::MessageBox, answer, QStringLiteral("warningYesNoCancel"));
        // Only Yes leads on to a file dialog. Rejecting it means nothing was saved, so the close
        // is given up just as with Cancel.
        if (answer == VMessageBox::Yes)
            responder.expect(Responder::FileDialog, int(QDialog::Rejected), QStringLiteral("getSaveUrl"));
        QCOMPARE(m_part->closeUrl(), closes);
        QCOMPARE(responder.requests().value(0).text,
                 QStringLiteral("Do you want to save your annotation changes or discard them?"));
        QCOMPARE(responder.requests().value(0).caption, QStringLiteral("Close Document"));
        QCOMPARE(m_part->document()->isOpened(), !closes);
        if (!closes) {
            // A reload stopped at the question keeps the old document too.
            responder.expect(Responder::MessageBox, int(VMessageBox::Cancel), QStringLiteral("warningYesNoCancel"));
            m_part->slotReload();
            QVERIFY(m_part->document()->isOpened());
            QCOMPARE(m_part->url(), VUrl::fromPath(path));
            // The responder is gone by the time cleanup deletes the part, so the part is handed
            // over unmodified and has no changes left to ask about.
            m_part->setModified(false);
        }
    }

    // Without the shell parent, close and cannotQuit only show an information box each and the
    // document stays open. With it, close really closes the document and shows no box.
    void closeRequests()
    {
        const QString path = write(QStringLiteral("doc.pfixture"), fixture(3));
        QVERIFY(open(path));
        {
            VScriptedDialogResponder responder;
            responder.expect(Responder::MessageBox, VMessageBox::Ok, QStringLiteral("information"));
            responder.expect(Responder::MessageBox, VMessageBox::Ok, QStringLiteral("information"));
            m_part->close();
            m_part->cannotQuit();
            QCOMPARE(responder.requests().value(0).dontAskAgainName, QStringLiteral("warnNoCloseIfNotInPerusa"));
            QCOMPARE(responder.requests().value(1).dontAskAgainName, QStringLiteral("warnNoQuitIfNotInPerusa"));
            QVERIFY(m_part->document()->isOpened());
        }
        // The block above has ended its responder, so the new part and the one inside open start
        // without leftover answers.
        makePart(true);
        QCOMPARE(m_part->embedMode(), EmbedNativeShell);
        QVERIFY(open(path));
        VScriptedDialogResponder none;
        m_part->close();
        QVERIFY(!m_part->document()->isOpened());
    }

    void saveFileNeverSaves()
    {
        QVERIFY(open(write(QStringLiteral("doc.pfixture"), fixture(1))));
        QVERIFY(!m_part->saveFile());
    }

    // An empty target is replaced in saveAs by a path in the test folder. The boxStart column
    // holds only the start of the message, because the first failure names a temporary file whose
    // name is not known beforehand.
    void saveAs_data()
    {
        QTest::addColumn<QByteArray>("more");
        QTest::addColumn<QString>("target"); // "" for a good one in the test folder
        QTest::addColumn<bool>("saves");
        QTest::addColumn<QString>("boxStart");

        QTest::newRow("back-end saves") << QByteArray("feature proxy\n") << "" << true << "";
        QTest::newRow("back-end fails") << QByteArray("feature savefails\n") << "" << false
                                        << "File could not be saved in '";
        // Files cannot be created under /proc, not even by root, so this target fails whoever runs
        // the test.
        QTest::newRow("target cannot be written")
            << QByteArray() << "/proc/no-such-dir/out.pfixsave" << false
            << "File could not be saved in 'file:///proc/no-such-dir/out.pfixsave'";
    }

    void saveAs()
    {
        QFETCH(QByteArray, more);
        QFETCH(QString, target);
        QFETCH(bool, saves);
        QFETCH(QString, boxStart);

        const QString path = write(QStringLiteral("doc.pfixsave"), fixture(2, more));
        QVERIFY(open(path));
        m_part->setReadWrite(true);
        m_part->setModified(true);
        if (target.isEmpty())
            target = m_dir->filePath(QStringLiteral("saved.pfixsave"));
        VScriptedDialogResponder responder;
        if (!saves)
            responder.expect(Responder::MessageBox, VMessageBox::Ok, QStringLiteral("information"));
        QCOMPARE(m_part->saveAs(VUrl::fromPath(target)), saves);
        // The modified flag goes away only when the save worked, so a failed one loses no changes.
        // The URL stays at the original in both cases: saving elsewhere does not move the part to
        // the new file.
        QCOMPARE(m_part->isModified(), !saves);
        QCOMPARE(m_part->url(), VUrl::fromPath(path));
        if (saves) {
            const QByteArray saved = VexaTest::readFile(target);
            // The source ends with its feature line, so this last line shows that the back-end
            // wrote the target and that it is no plain copy of the opened file.
            QVERIFY2(saved.endsWith("# saved with changes\n"), saved.constData());
        } else {
            const QString text = responder.requests().value(0).text;
            QVERIFY2(text.startsWith(boxStart), qPrintable(text));
            // A back-end failure names the temporary file, not the target.
            QVERIFY2(!text.contains(QStringLiteral("saved.pfixsave")), qPrintable(text));
        }
        m_part->setModified(false);
    }

    void saveAsRemoteTarget_data()
    {
        QTest::addColumn<int>("putStatus");
        QTest::addColumn<bool>("saves");

        QTest::newRow("stored") << 201 << true;
        QTest::newRow("refused") << 500 << false;
    }

    // The save goes to an HTTP server inside the test. Its answer must already be reflected in the
    // return value of saveAs, so the upload has to be finished when the call returns.
    void saveAsRemoteTarget()
    {
        QFETCH(int, putStatus);
        QFETCH(bool, saves);

        VexaTest::HttpServer server;
        QVERIFY(server.listen());
        server.setPutStatus(putStatus);
        QVERIFY(open(write(QStringLiteral("doc.pfixsave"), fixture(2, "feature proxy\n"))));
        m_part->setReadWrite(true);
        m_part->setModified(true);
        const VUrl target(server.url(QStringLiteral("/saved.pfixsave")));
        VScriptedDialogResponder responder;
        if (!saves)
            responder.expect(Responder::MessageBox, VMessageBox::Ok, QStringLiteral("information"));
        QCOMPARE(m_part->saveAs(target), saves);
        QCOMPARE(m_part->isModified(), !saves);
        if (saves) {
            QVERIFY2(server.resource("/saved.pfixsave").body.endsWith("# saved with changes\n"),
                     server.resource("/saved.pfixsave").body.constData());
        } else {
            // Unlike the local back-end failure in saveAs, a refused upload names the target that
            // was asked for.
            QCOMPARE(responder.requests().value(0).text,
                     QStringLiteral("File could not be saved in '%1'. Try to save it to another location.")
                         .arg(target.prettyUrl()));
        }
        m_part->setModified(false);
    }

    void saveAsAsksAboutViewerAnnotations()
    {
        // The plain fixture back-end cannot write annotations.
        QVERIFY(open(write(QStringLiteral("doc.pfixture"), fixture(2))));
        auto *note = new TextAnnotation;
        note->setBoundingRectangle(NormalizedRect(0.1, 0.1, 0.2, 0.2));
        VScriptedDialogResponder responder;
        // The document's own note that the annotations stay in the viewer.
        responder.expect(Responder::MessageBox, VMessageBox::Ok, QStringLiteral("information"));
        m_part->document()->addPageAnnotation(1, note);
        // Drops the record of the box shown while adding the note. Otherwise the count below would
        // be 2 and request 0 would be the wrong box.
        responder.clear();
        responder.expect(Responder::MessageBox, VMessageBox::Cancel, QStringLiteral("warningContinueCancel"));
        m_part->slotSaveFileAs();
        QCOMPARE(responder.requests().size(), 1); // no file dialog after Cancel
        QCOMPARE(responder.requests().value(0).text,
                 QStringLiteral("Your annotations will not be exported.\nYou can export the annotated document "
                                "using File -> Export As -> Document Archive"));
    }

    void saveCopyAs()
    {
        const QString path = write(QStringLiteral("doc.pfixture"), fixture(2));
        QVERIFY(open(path));
        const QString target = m_dir->filePath(QStringLiteral("copy.pfixture"));
        {
            VScriptedDialogResponder responder;
            Responder::Answer a;
            a.result = QDialog::Accepted;
            // The scripted dialog answer carries the chosen target as a URL string, not as a plain
            // path.
            a.value = VUrl::fromPath(target).url();
            responder.expect(Responder::FileDialog, a, QStringLiteral("getSaveUrl"));
            m_part->slotSaveCopyAs();
            QCOMPARE(responder.requests().value(0).initialValue.toString(),
                     QStringLiteral("vfiledialog:///perusa/doc.pfixture"));
            QCOMPARE(VexaTest::readFile(target), VexaTest::readFile(path));
        }
        // The shown file is gone: nothing to copy.
        QVERIFY(QFile::remove(path));
        // The first copy is removed so that the last check can show that the failed attempt
        // created nothing.
        QVERIFY(QFile::remove(target));
        VScriptedDialogResponder responder;
        Responder::Answer a;
        a.result = QDialog::Accepted;
        a.value = VUrl::fromPath(target).url();
        responder.expect(Responder::FileDialog, a, QStringLiteral("getSaveUrl"));
        // The dialog is answered first and the missing source is reported after it, which is why
        // the text is read from request 1.
        responder.expect(Responder::MessageBox, VMessageBox::Ok, QStringLiteral("sorry"));
        m_part->slotSaveCopyAs();
        QCOMPARE(responder.requests().value(1).text,
                 QStringLiteral("Perusa cannot copy %1 to the specified location.\n\nThe document does not exist "
                                "anymore.")
                     .arg(path));
        QVERIFY(!QFile::exists(target));
    }

    // The page is compared only where the document opens, so -1 is a filler. A viewport that is
    // unreadable or past the end, such as 42 for six pages, falls back to page 0 and not to the
    // last page as a reload does.
    void session_data()
    {
        QTest::addColumn<QString>("url"); // "%1" is the document
        QTest::addColumn<QString>("viewport");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("page");

        QTest::newRow("round trip") << "%1" << "" << true << 3;
        QTest::newRow("empty URL") << "" << "3" << false << -1;
        QTest::newRow("URL without a scheme") << "garbage" << "3" << false << -1;
        QTest::newRow("garbage viewport") << "%1" << "garbage;;C9:x" << true << 0;
        QTest::newRow("viewport past the end") << "%1" << "42" << true << 0;
    }

    void session()
    {
        QFETCH(QString, url);
        QFETCH(QString, viewport);
        QFETCH(bool, opens);
        QFETCH(int, page);

        const QString path = write(QStringLiteral("doc.pfixture"), fixture(6));
        VConfig config(m_dir->filePath(QStringLiteral("sessionrc")), VConfig::SimpleConfig);
        VConfigGroup group(&config, QStringLiteral("Session"));
        // The comparison is by content, so renaming the row would send it down the other branch.
        // Only this row lets the part write the group itself; the others write the entries by
        // hand.
        if (QTest::currentDataTag() == QByteArray("round trip")) {
            QVERIFY(open(path));
            m_part->document()->setViewport(DocumentViewport(3));
            m_part->saveDocumentRestoreInfo(group);
            QCOMPARE(group.readPathEntry("URL", QString()), VUrl::fromPath(path).url());
            QCOMPARE(group.readEntry("Viewport", QString()), QStringLiteral("3"));
            // Starts over with an empty part, so that the document and page 3 can come only from
            // the saved group.
            makePart();
        } else {
            // An empty string is stored as an empty entry, "%1" becomes the URL of the document
            // just written, and anything else goes in unchanged.
            group.writePathEntry("URL", url.isEmpty()                ? QString()
                                        : url == QLatin1String("%1") ? VUrl::fromPath(path).url()
                                                                     : url);
            group.writeEntry("Viewport", viewport);
        }
        // No answers are scripted: bad session entries are expected to be passed over without a
        // dialog.
        VScriptedDialogResponder none;
        m_part->restoreDocument(group);
        QCOMPARE(m_part->document()->isOpened(), opens);
        if (opens)
            QCOMPARE(m_part->document()->viewport().pageNumber, page);
    }
};

// The application object must exist before the tests create widgets, and it outlives the test
// object because locals are destroyed in reverse order. The return value is nonzero when a test
// fails.
int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    PartReloadTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "partreloadtest.moc"
