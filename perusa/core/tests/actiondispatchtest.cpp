/*
 * Feeds actions and source references to a Document and compares what comes out: page moves,
 * Document signals, files handed to the desktop opener, mail, message boxes, started editors and
 * calls to the audio back-end. init() and cleanup() give each test function, and each data row, a
 * new Document, while the temporary folder, the observer and the settings object last for the
 * whole run. open() loads a small document and empties the observer's log, so a test sees just
 * what its action did. Handlers installed in VRun and VToolInvocation are process-wide and have to
 * be handed back.
 */
#include "action.h"
#include "audioplayer.h"
#include "coretestaccess.h"
#include "document.h"
#include "fakebackend.h"
#include "fixturehost.h"
#include "generator.h"
#include "messagecapture.h"
#include "scripter.h"
#include "settingscore.h"
#include "sound.h"
#include "sourcereference.h"
#include "vexatest.h"
#include "vrun.h"
#include "vscripteddialogresponder.h"
#include "vtoolinvocation.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;

class ActionDispatchTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void gotoInside();
    void brokenGoto();
    void gotoOtherFile_data();
    void gotoOtherFile();
    void gotoWithoutDocumentUrl();
    void documentActions_data();
    void documentActions();
    void moviesRenditionsAndScripts();
    void executeActions_data();
    void executeActions();
    void browseActions_data();
    void browseActions();
    void nullAction();
    void dynamicSourceReference();
    void sourceReferenceNotOpened();
    void sourceReferenceHandled();
    void sourceReferenceEditors_data();
    void sourceReferenceEditors();
    void sourceReferenceCommandRefused();
    void sourceReferenceEditorMissing();
    void browseSourceLinks_data();
    void browseSourceLinks();
    void soundActions();

private:
    bool open(const QString &name = QStringLiteral("doc.pfixture"));
    // Opens the document, carries out the action and compares what it did
    // (see Effects; DIR for the document's folder).
    void compareEffects(const Action &action, bool opens, QStringList effects);

    // Shared by the whole run, so files written by one test are still there for the next. A test
    // that needs a file to be absent must use a name that is written nowhere else, as
    // sourceReferenceNotOpened() does with missing.tex.
    QTemporaryDir m_dir;
    Document *m_document = nullptr;
    // Registered with each new document by init(). It outlives them all, and its log carries over
    // from test to test until open() or takeLog() is called.
    RecordingObserver m_observer;
};

void ActionDispatchTest::initTestCase()
{
    // The setters of SettingsCore work on the process-wide object, so it is made before any test
    // runs, on a configuration name of this test's own.
    SettingsCore::instance(QStringLiteral("actiondispatchtestrc"));
    // QSignalSpy keeps signal arguments as QVariants, so VUrl must be a known metatype for
    // gotoOtherFile() to read the URL back.
    qRegisterMetaType<VUrl>("VUrl");
}

void ActionDispatchTest::init()
{
    m_document = new Document(nullptr);
    m_document->addObserver(&m_observer);
}

void ActionDispatchTest::cleanup()
{
    delete m_document;
    m_document = nullptr;
    // A failing QVERIFY or QCOMPARE returns from the test function at once, but Qt Test still
    // calls cleanup(), so the rules are reset here rather than at the end of the tests that set
    // them.
    QLoggingCategory::setFilterRules(QString());
}

// Writes and opens a document of five pages, counted from 0 to 4, with the destination "intro" on
// page 3. The result is returned instead of checked here because a failing QVERIFY would leave
// only this helper and let the test go on.
bool ActionDispatchTest::open(const QString &name)
{
    const QString path = FixtureHost::writeDocument(m_dir.path(), name, "pages 5 100 100\ndest intro 3\n");
    const bool opened = m_document->openDocument(path, VUrl(path),
                                                 FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture")))
                        == Document::OpenSuccess;
    // Opening notifies the observer too; those entries would otherwise mix with the ones of the
    // action under test.
    m_observer.log.clear();
    return opened;
}

// An empty file name stands for the open document. The jump is done at once, so neither a viewport
// nor a destination may stay pending, which is how a jump into another file is kept (see
// gotoWithoutDocumentUrl()).
void ActionDispatchTest::gotoInside()
{
    QVERIFY(open());
    const GotoAction byViewport(QString(), DocumentViewport(2));
    m_document->processAction(&byViewport);
    QCOMPARE(m_document->currentPage(), 2);
    // The second entry gives the old and the new page: opening left the document on page 0.
    QCOMPARE(m_observer.takeLog(), (QStringList{"viewport 1", "current 0 2"}));
    QVERIFY(!CoreTestAccess::pendingViewport(m_document).isValid());
    QCOMPARE(CoreTestAccess::pendingDestination(m_document), QString());

    // A named destination, resolved by the back-end.
    const GotoAction byName(QString(), QStringLiteral("intro"));
    m_document->processAction(&byName);
    QCOMPARE(m_document->currentPage(), 3);
    QCOMPARE(CoreTestAccess::pendingDestination(m_document), QString());
}

// A viewport without a valid page and a name the document does not define must both leave the page
// alone and send nothing to observers.
void ActionDispatchTest::brokenGoto()
{
    QVERIFY(open());
    const GotoAction broken(QString(), DocumentViewport(-1));
    m_document->processAction(&broken);
    const GotoAction unknown(QString(), QStringLiteral("nowhere"));
    m_document->processAction(&unknown);
    QCOMPARE(m_document->currentPage(), 0);
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
}

// The names are plain file names, not URLs, so both columns agree in each row. Read as a URL,
// "report#2.pdf" would lose "#2.pdf" as a fragment, and "%41" would turn into "A".
void ActionDispatchTest::gotoOtherFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("localName");

    QTest::newRow("plain") << "other.pdf" << "other.pdf";
    QTest::newRow("a hash is part of the name") << "report#2.pdf" << "report#2.pdf";
    QTest::newRow("question mark, percent and space") << "a b?c%41.pdf" << "a b?c%41.pdf";
    QTest::newRow("a folder below") << "sub/x.pdf" << "sub/x.pdf";
}

void ActionDispatchTest::gotoOtherFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, localName);

    QVERIFY(open());
    QSignalSpy opened(m_document, &Document::openUrl);
    // The "openDocument" line counted below is a debug message, so debug output of this category
    // is switched on before the action runs.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    VexaTest::MessageCapture capture;
    const GotoAction action(fileName, DocumentViewport(1));
    m_document->processAction(&action);
    QCOMPARE(opened.count(), 1);
    // The first index picks the emission, the second the argument of that emission.
    const VUrl target = opened.at(0).at(0).value<VUrl>();
    QCOMPARE(target.toLocalFile(), m_dir.path() + QLatin1Char('/') + localName);
    QCOMPARE(capture.texts(QtDebugMsg).filter(QStringLiteral("openDocument: '")).size(), 1);
    // The host did not open it here: the destination is still to come, and
    // this document is moved to it as the Parts have it.
    QCOMPARE(m_document->currentPage(), 1);
}

// With no document open there is no folder to resolve "other.pdf" against, so the action ends in a
// warning and openUrl is not emitted.
void ActionDispatchTest::gotoWithoutDocumentUrl()
{
    QSignalSpy opened(m_document, &Document::openUrl);
    VexaTest::MessageCapture capture;
    const GotoAction action(QStringLiteral("other.pdf"), DocumentViewport(4));
    m_document->processAction(&action);
    QCOMPARE(opened.count(), 0);
    QCOMPARE(capture.texts(QtWarningMsg, QStringLiteral("vexa.area.4700")),
             QStringList{QStringLiteral("Action: Error opening 'other.pdf'.")});
    // The viewport is noted even though the file name could not be resolved.
    QCOMPARE(CoreTestAccess::pendingViewport(m_document).pageNumber, 4);

    // An absolute name needs no document.
    const GotoAction absolute(QStringLiteral("/tmp/abs.pdf"), DocumentViewport(1));
    m_document->processAction(&absolute);
    QCOMPARE(opened.count(), 1);
}

// The type column holds DocumentActionType values as numbers, and 13 serves as one without a
// meaning. Pages count from 0, so with five pages "previous" on 0 and "next" on 4 must stay where
// they are. Rows that name a signal expect the page to remain at startPage. Forward has no row of
// its own because it needs a step back first; documentActions() tries it after the "back" row.
void ActionDispatchTest::documentActions_data()
{
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("signal");

    QTest::newRow("first") << 3 << 1 << 0 << QString();
    QTest::newRow("previous") << 3 << 2 << 2 << QString();
    QTest::newRow("previous on the first") << 0 << 2 << 0 << QString();
    QTest::newRow("next") << 3 << 3 << 4 << QString();
    QTest::newRow("next on the last") << 4 << 3 << 4 << QString();
    QTest::newRow("last") << 1 << 4 << 4 << QString();
    QTest::newRow("back") << 3 << 5 << 0 << QString();
    QTest::newRow("quit") << 2 << 7 << 2 << "quit()";
    QTest::newRow("presentation") << 2 << 8 << 2 << "linkPresentation()";
    QTest::newRow("end presentation") << 2 << 9 << 2 << "linkEndPresentation()";
    QTest::newRow("find") << 2 << 10 << 2 << "linkFind()";
    QTest::newRow("go to page") << 2 << 11 << 2 << "linkGoToPage()";
    QTest::newRow("close") << 2 << 12 << 2 << "close()";
    QTest::newRow("unknown") << 2 << 13 << 2 << QString();
}

void ActionDispatchTest::documentActions()
{
    QFETCH(int, startPage);
    QFETCH(int, type);
    QFETCH(int, page);
    QFETCH(QString, signal);

    QVERIFY(open());
    // For the "back" row this also makes the history: opening left page 0 behind, so going back
    // from 3 leads to 0.
    m_document->setViewportPage(startPage);
    const QStringList signalNames{"quit()",     "linkPresentation()", "linkEndPresentation()",
                                  "linkFind()", "linkGoToPage()",     "close()"};
    QList<QSignalSpy *> spies;
    // "2" in front of a signature is what the SIGNAL() macro produces, as in "2quit()", which lets
    // the spies be made from a list of names. QSignalSpy cannot be copied, hence the pointers.
    for (const QString &name : signalNames)
        spies.append(new QSignalSpy(m_document, QByteArray("2" + name.toLatin1()).constData()));

    const DocumentAction action{DocumentAction::DocumentActionType(type)};
    m_document->processAction(&action);
    QCOMPARE(m_document->currentPage(), page);
    // All the spies are checked, not just the expected one, so an action that emits a second
    // signal fails as well. For rows with an empty signal each count must be 0.
    for (int i = 0; i < signalNames.size(); ++i)
        QCOMPARE(spies.at(i)->count(), signalNames.at(i) == signal ? 1 : 0);
    qDeleteAll(spies);

    // Only after a step back is there something to go forward to: the page runs 3, 0 and then 3
    // again.
    if (type == 5) {
        const DocumentAction forward(DocumentAction::DocForward);
        m_document->processAction(&forward);
        QCOMPARE(m_document->currentPage(), startPage);
    }
}

// Movie and rendition actions are passed on by signal, and the comparisons are of addresses: the
// receiver must get the very action that was processed. Scripts go to a Scripter instead, which
// must not exist until the first script comes.
void ActionDispatchTest::moviesRenditionsAndScripts()
{
    QVERIFY(open());
    QList<const MovieAction *> movies;
    QList<const RenditionAction *> renditions;
    connect(m_document, &Document::processMovieAction, this, [&](const MovieAction *a) { movies.append(a); });
    connect(m_document, &Document::processRenditionAction, this,
            [&](const RenditionAction *a) { renditions.append(a); });

    const MovieAction movie(MovieAction::MoviePlay);
    m_document->processAction(&movie);
    QCOMPARE(movies, QList<const MovieAction *>{&movie});

    const RenditionAction bare(RenditionAction::RenditionPlay, nullptr, ScriptJavaScript, QString());
    m_document->processAction(&bare);
    QCOMPARE(renditions, QList<const RenditionAction *>{&bare});
    QVERIFY(!CoreTestAccess::scripter(m_document));

    // A script makes the script runner, once.
    const RenditionAction scripted(RenditionAction::RenditionNone, nullptr, ScriptJavaScript, QStringLiteral("1"));
    m_document->processAction(&scripted);
    // Still 1 from the bare action: a rendition action with a script runs the script and is not
    // passed on by signal.
    QCOMPARE(renditions.count(), 1);
    Scripter *scripter = CoreTestAccess::scripter(m_document);
    QVERIFY(scripter);
    const ScriptAction script(ScriptJavaScript, QStringLiteral("2"));
    m_document->processAction(&script);
    // The same pointer as before shows that the runner is kept between scripts and not made anew.
    QCOMPARE(CoreTestAccess::scripter(m_document), scripter);
}

namespace
{

// Compared in full with the message box text, so it has to match the program's wording to the
// letter.
const QString refusal = QStringLiteral(
    "The document is trying to execute an external application and, for your safety, Perusa does not allow that.");

// Files next to the document: a text file, a script with its execute bit and
// a desktop entry without one.
void writeNeighbours(const QString &dir)
{
    VexaTest::writeFile(dir + QStringLiteral("/notes.txt"), "notes\n");
    VexaTest::writeFile(dir + QStringLiteral("/tool.sh"), "#!/bin/sh\necho run\n");
    // The execute bit is what makes tool.sh a program here. The desktop entry gets none, because
    // it has to be refused even so.
    QFile::setPermissions(dir + QStringLiteral("/tool.sh"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    VexaTest::writeFile(dir + QStringLiteral("/launcher.desktop"),
                        "[Desktop Entry]\nType=Application\nName=Launcher\nExec=/bin/sh -c true\n");
}

// What an action did: "open <file>" (openUrl), "run <file>" (the desktop
// opener), "mail <url>", "box <text>".
struct Effects {
    // Replaces the process-wide opener and mailer with ones that only write to the log, so nothing
    // is really launched. The handlers hold a pointer to this object, which therefore has to stay
    // in place until its destructor removes them.
    explicit Effects(Document *document)
    {
        QObject::connect(document, &Document::openUrl, &context,
                         [this](const VUrl &url) { log.append(QStringLiteral("open ") + url.toLocalFile()); });
        VRun::setOpener([this](const VUrl &url, const QString &) {
            log.append(QStringLiteral("run ") + (url.isLocalFile() ? url.toLocalFile() : url.toString()));
            // Read when the opener is called, not when it is installed, so compareEffects() can
            // still set it after construction. False plays a desktop that has no application for
            // the file.
            return opens;
        });
        VToolInvocation::setMailer([this](const QUrl &url) { log.append(QStringLiteral("mail ") + url.toString()); });
    }
    // Empty handlers take the logging ones out again. Being in the destructor, this also happens
    // when a failed check returns early.
    ~Effects()
    {
        VRun::setOpener(VRun::Opener());
        VToolInvocation::setMailer(VToolInvocation::Mailer());
    }
    QStringList take(const VScriptedDialogResponder &responder)
    {
        QStringList all = log;
        // Boxes are listed after all other effects whatever the real order was, so the expected
        // lists must put their "box" entry last.
        for (const VDialogResponder::Request &request : responder.requests())
            all.append(QStringLiteral("box ") + request.text);
        return all;
    }

    // Receiver of the openUrl connection: when it is destroyed, Qt drops the connection, and the
    // lambda cannot run with a dead this.
    QObject context;
    QStringList log;
    bool opens = true;
};

}

// The list of effects must not be empty, since its last entry decides whether a message box is
// expected. Callers make this their last step: a failed check inside returns from this function
// only, not from the test.
void ActionDispatchTest::compareEffects(const Action &action, bool opens, QStringList effects)
{
    QVERIFY(open());
    writeNeighbours(m_dir.path());
    Effects seen(m_document);
    seen.opens = opens;
    VScriptedDialogResponder responder;
    // A box would wait for a user, so the responder is told beforehand to answer one. Rows without
    // a "box" entry at the end prepare no answer.
    if (effects.last().startsWith(QLatin1String("box ")))
        responder.expect(VDialogResponder::MessageBox, 0);
    m_document->processAction(&action);
    // The folder is known only at run time, so the tables write DIR; the list is taken by value to
    // allow this change.
    effects.replaceInStrings(QStringLiteral("DIR"), m_dir.path());
    QCOMPARE(seen.take(responder), effects);
}

// Just the spellings ".pdf" and ".PDF" are expected to go to openUrl; other files go to the
// desktop opener, and programs and desktop entries are refused before the opener is asked. The
// opens column matters only in rows with a "run" entry, where false must lead to the box about a
// missing application.
void ActionDispatchTest::executeActions_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("effects");

    // DIR stands for the document's folder.
    QTest::newRow(".pdf opens next to the document") << "other.pdf" << "" << true << QStringList{"open DIR/other.pdf"};
    QTest::newRow(".PDF too") << "OTHER.PDF" << "" << true << QStringList{"open DIR/OTHER.PDF"};
    QTest::newRow(".Pdf is launched") << "other.Pdf" << "" << true << QStringList{"run DIR/other.Pdf"};
    QTest::newRow("a file with its application") << "notes.txt" << "" << true << QStringList{"run DIR/notes.txt"};
    QTest::newRow("no application") << "notes.txt" << "" << false
                                    << QStringList{"run DIR/notes.txt",
                                                   "box No application found for opening file of mimetype text/plain."};
    QTest::newRow("a script") << "tool.sh" << "" << true << QStringList{"box " + refusal};
    QTest::newRow("/bin/sh") << "/bin/sh" << "" << true << QStringList{"box " + refusal};
    QTest::newRow("a desktop entry") << "launcher.desktop" << "" << true << QStringList{"box " + refusal};
    // The parameter takes the place of the program: notes.txt is opened and /bin/sh is never run.
    // When the parameter is itself a program, as in the next row, the whole action is refused.
    QTest::newRow("a program with a file: the file opens")
        << "/bin/sh" << "notes.txt" << true << QStringList{"run DIR/notes.txt"};
    QTest::newRow("a program with a program") << "/bin/sh" << "tool.sh" << true << QStringList{"box " + refusal};
}

void ActionDispatchTest::executeActions()
{
    QFETCH(QString, fileName);
    QFETCH(QString, parameters);
    QFETCH(bool, opens);
    QFETCH(QStringList, effects);

    const ExecuteAction action(fileName, parameters);
    compareEffects(action, opens, effects);
}

// Links are sorted by what they lead to. "http:other.pdf" has no host and counts as a file next to
// the document, while a link with a host goes to the desktop opener even if it ends in ".pdf".
// Local programs are refused in the same words as for execute actions, whether named relatively or
// by a file: URL.
void ActionDispatchTest::browseActions_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("effects");

    QTest::newRow("mailto in capitals") << "MAILTO:someone@example.org"
                                        << QStringList{"mail mailto:someone@example.org"};
    QTest::newRow("http: and a relative .pdf") << "http:other.pdf" << QStringList{"open DIR/other.pdf"};
    QTest::newRow("a web link") << "http://example.org/a.pdf" << QStringList{"run http://example.org/a.pdf"};
    QTest::newRow("a relative file") << "notes.txt" << QStringList{"run DIR/notes.txt"};
    QTest::newRow("a relative script") << "tool.sh" << QStringList{"box " + refusal};
    QTest::newRow("a file: program") << "file:///bin/sh" << QStringList{"box " + refusal};
    QTest::newRow("a desktop entry") << "launcher.desktop" << QStringList{"box " + refusal};
}

void ActionDispatchTest::browseActions()
{
    QFETCH(QString, link);
    QFETCH(QStringList, effects);

    const BrowseAction action(link);
    // The opener succeeds in each row; the failing case is covered by executeActions_data().
    compareEffects(action, true, effects);
}

// A null action must do nothing, with or without a document. The first call can show only that it
// returns, since open() empties the log before the second one.
void ActionDispatchTest::nullAction()
{
    m_document->processAction(nullptr);
    QVERIFY(open());
    m_document->processAction(nullptr);
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
}

void ActionDispatchTest::dynamicSourceReference()
{
    QVERIFY(!m_document->dynamicSourceReference(0, 1.0, 1.0));
    QVERIFY(open());
    // The base back-end has none.
    QVERIFY(!m_document->dynamicSourceReference(0, 1.0, 1.0));
}

// Three references that must not reach sourceReferenceActivated: a null one, one whose document
// came from the web, and one whose file does not exist. The spy is set up first so that its count
// at the end covers all three.
void ActionDispatchTest::sourceReferenceNotOpened()
{
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    VexaTest::MessageCapture capture;
    QSignalSpy activated(m_document, &Document::sourceReferenceActivated);
    m_document->processSourceReference(nullptr);

    // A document read from the web: its sources are not here.
    const QString path = FixtureHost::writeDocument(m_dir.path(), QStringLiteral("remote.pfixture"), "pages 1 10 10\n");
    QCOMPARE(m_document->openDocument(path, VUrl(QStringLiteral("http://example.org/remote.pfixture")),
                                      FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture"))),
             Document::OpenSuccess);
    const SourceReference remote(QStringLiteral("main.tex"), 3);
    m_document->processSourceReference(&remote);
    QCOMPARE(capture.texts(QtDebugMsg).filter(QStringLiteral("is not a local file.")),
             QStringList{QStringLiteral("\"http://example.org/main.tex\" is not a local file.")});
    m_document->closeDocument();

    QVERIFY(open());
    const SourceReference missing(QStringLiteral("missing.tex"), 3);
    m_document->processSourceReference(&missing);
    QCOMPARE(capture.texts(QtDebugMsg).filter(QStringLiteral("No such file:")),
             QStringList{QStringLiteral("No such file: \"%1/missing.tex\"").arg(m_dir.path())});
    QCOMPARE(activated.count(), 0);
}

void ActionDispatchTest::sourceReferenceHandled()
{
    QVERIFY(open());
    VexaTest::writeFile(m_dir.path() + QStringLiteral("/handled.tex"), "x");
    QString seen;
    // A slot that sets *handled to true takes over the reference, and no editor is started. The
    // signal is delivered directly, so seen is filled by the time processSourceReference()
    // returns.
    connect(m_document, &Document::sourceReferenceActivated, this,
            [&](const QString &file, int line, int column, bool *handled) {
                seen = QStringLiteral("%1:%2:%3").arg(file).arg(line).arg(column);
                *handled = true;
            });
    // No editor is started: the command would fail loudly if it were.
    SettingsCore::setExternalEditor(SettingsCore::EnumExternalEditor::Custom);
    SettingsCore::setExternalEditorCommand(QStringLiteral("/nonexistent/editor"));
    const SourceReference reference(QStringLiteral("handled.tex"), 7, 4);
    m_document->processSourceReference(&reference);
    QCOMPARE(seen, QStringLiteral("%1/handled.tex:7:4").arg(m_dir.path()));
}

// The editor column holds EnumExternalEditor values, 0 being Custom and 9 lying outside the enum.
// In a user command %f, %l and %c stand for file, line and column, and %% for a percent sign. The
// source path has a space in it on purpose: it must stay one argument even where %f is not quoted.
// Empty arguments mean that nothing may be started.
void ActionDispatchTest::sourceReferenceEditors_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");

    // The source is "<dir>/my src.tex" (written as %f), line 10, column 2.
    QTest::newRow("zazod") << 1 << QString() << "zazod" << QStringList{"--use", "--line", "10", "--column", "2", "%f"};
    QTest::newRow("scriba") << 2 << QString() << "scriba" << QStringList{"--line", "10", "%f"};
    QTest::newRow("scite: the path and one goto word") << 3 << QString() << "scite" << QStringList{"%f", "-goto:10,2"};
    QTest::newRow("emacsclient") << 4 << QString() << "emacsclient"
                                 << QStringList{"-a", "emacs", "--no-wait", "+10", "%f"};
    QTest::newRow("lyxclient") << 5 << QString() << "lyxclient" << QStringList{"-g", "%f", "10"};
    // Without %f in the command the file goes to the end, so "--at %l:%c" becomes "--at", "10:2"
    // and the path.
    QTest::newRow("user command, file appended")
        << 0 << "myeditor --at %l:%c" << "myeditor" << QStringList{"--at", "10:2", "%f"};
    QTest::newRow("another value: the user command")
        << 9 << "myeditor %f -l %l" << "myeditor" << QStringList{"%f", "-l", "10"};
    QTest::newRow("empty user command") << 0 << "" << "myeditor" << QStringList();
    QTest::newRow("unbalanced quote") << 0 << "myeditor \"%l" << "myeditor" << QStringList();
    // Quotes group words as in a shell.
    QTest::newRow("single quotes around the file")
        << 0 << "myeditor '%f' -l %l" << "myeditor" << QStringList{"%f", "-l", "10"};
    QTest::newRow("single quotes inside a word")
        << 0 << "'myeditor' --file='%f' +%l" << "myeditor" << QStringList{"--file=%f", "+10"};
    // The quotes make one argument of three words, and the placeholders inside are still filled
    // in: "-goto 10 2".
    QTest::newRow("a quoted phrase") << 0 << "myeditor \"-goto %l %c\" %f" << "myeditor"
                                     << QStringList{"-goto 10 2", "%f"};
    QTest::newRow("the escape twice") << 0 << "myeditor 100%% %f" << "myeditor" << QStringList{"100%", "%f"};
}

void ActionDispatchTest::sourceReferenceEditors()
{
    QFETCH(int, editor);
    QFETCH(QString, command);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);

    QVERIFY(open());
    const QString source = m_dir.path() + QStringLiteral("/my src.tex");
    VexaTest::writeFile(source, "\\documentclass{article}\n");

    // Stub editors on PATH write their arguments, one a line, after their
    // count.
    QTemporaryDir bin;
    const QString out = bin.path() + QStringLiteral("/arguments");
    for (const QString &name :
         {QStringLiteral("zazod"), QStringLiteral("scriba"), QStringLiteral("scite"), QStringLiteral("emacsclient"),
          QStringLiteral("lyxclient"), QStringLiteral("myeditor")}) {
        const QString stub = bin.path() + QLatin1Char('/') + name;
        // The stub writes to a temporary name and renames it when done, so once the file appears
        // under its final name it is complete. For scriba it holds "3", "--line", "10" and the
        // path, each on its own line.
        VexaTest::writeFile(stub, QByteArray("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"") + out.toUtf8()
                                      + ".tmp\"\nmv \"" + out.toUtf8() + ".tmp\" \"" + out.toUtf8() + "\"\n");
        QFile::setPermissions(stub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QByteArray oldPath = qgetenv("PATH");
    // The stub folder comes first, so it wins over an installed editor of the same name. The old
    // path stays behind it because the stubs themselves call mv.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath);

    SettingsCore::setExternalEditor(editor);
    SettingsCore::setExternalEditorCommand(command);
    const SourceReference reference(QStringLiteral("my src.tex"), 10, 2);
    QStringList started;
    // Rows that must start nothing replace the starter with one that records calls. The other rows
    // keep the real starter, so that the arguments go through an actual process.
    if (arguments.isEmpty()) {
        VToolInvocation::setDetachedStarter([&](const QString &program, const QStringList &) {
            started.append(program);
            return true;
        });
    }
    m_document->processSourceReference(&reference);

    if (arguments.isEmpty()) {
        // Taken out before the check, which returns on failure and would leave behind a handler
        // that refers to the local list.
        VToolInvocation::setDetachedStarter(VToolInvocation::DetachedStarter());
        QVERIFY2(started.isEmpty(), qPrintable(started.join(QLatin1Char(' '))));
    } else {
        // The editor runs detached from this process, so its output may come later; the test polls
        // for it for up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 20000);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList written = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // The last line ends in a newline, which split() turns into an empty piece at the end.
        written.removeLast();
        arguments.replaceInStrings(QStringLiteral("%f"), source);
        // The count comes first, so an argument split in two or joined with another shows up there
        // too.
        QCOMPARE(written, QStringList{QString::number(arguments.size())} + arguments);
    }
    qputenv("PATH", oldPath);
    Q_UNUSED(program);
}

// A command that cannot be split starts nothing and says why.
void ActionDispatchTest::sourceReferenceCommandRefused()
{
    QVERIFY(open());
    const QString source = m_dir.path() + QStringLiteral("/src.tex");
    VexaTest::writeFile(source, "x\n");
    SettingsCore::setExternalEditor(SettingsCore::EnumExternalEditor::Custom);
    // The single quote is never closed, so the command cannot be divided into words.
    SettingsCore::setExternalEditorCommand(QStringLiteral("myeditor '%f"));
    QStringList started;
    VToolInvocation::setDetachedStarter([&](const QString &program, const QStringList &) {
        started.append(program);
        return true;
    });
    QSignalSpy errors(m_document, &Document::error);
    const SourceReference reference(QStringLiteral("src.tex"), 3, 1);
    m_document->processSourceReference(&reference);
    // The starter refers to the local list and is removed before the first check that could
    // return.
    VToolInvocation::setDetachedStarter(VToolInvocation::DetachedStarter());
    QVERIFY2(started.isEmpty(), qPrintable(started.join(QLatin1Char('|'))));
    QCOMPARE(errors.count(), 1);
    const QString text = errors.first().first().toString();
    // The message has to quote the command as the user typed it, with %f not yet replaced, and
    // name the quote as the cause.
    QVERIFY2(text.contains(QStringLiteral("myeditor '%f")) && text.contains(QStringLiteral("quote")), qPrintable(text));
}

// An editor program that is not there: nothing runs, and the user is told.
void ActionDispatchTest::sourceReferenceEditorMissing()
{
    QVERIFY(open());
    VexaTest::writeFile(m_dir.path() + QStringLiteral("/src.tex"), "x\n");
    QTemporaryDir bin;
    const QByteArray oldPath = qgetenv("PATH");
    // PATH is only the empty folder here, without the old value behind it, so "noeditor" cannot be
    // found anywhere.
    qputenv("PATH", QFile::encodeName(bin.path()));
    SettingsCore::setExternalEditor(SettingsCore::EnumExternalEditor::Custom);
    SettingsCore::setExternalEditorCommand(QStringLiteral("noeditor '%f'"));
    QSignalSpy errors(m_document, &Document::error);
    const SourceReference reference(QStringLiteral("src.tex"), 3, 1);
    m_document->processSourceReference(&reference);
    // Restored before the checks, since a failing one returns and later tests need the real PATH.
    qputenv("PATH", oldPath);
    QCOMPARE(errors.count(), 1);
    const QString text = errors.first().first().toString();
    QVERIFY2(text.contains(QStringLiteral("noeditor")) && text.contains(QStringLiteral("could not be started")),
             qPrintable(text));
}

void ActionDispatchTest::browseSourceLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    // DIR is the document's folder, as a path; EDIR percent-encoded.
    QTest::newRow("absolute") << "textedit://EDIR/score%20a.ly:12:3:7" << "DIR/score a.ly" << 12 << 7;
    QTest::newRow("relative to the document") << "textedit://score%20a.ly:4:0:1" << "DIR/score a.ly" << 4 << 1;
}

void ActionDispatchTest::browseSourceLinks()
{
    QFETCH(QString, link);
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(int, column);

    QVERIFY(open());
    // The file has to exist, because a reference to a missing one is dropped before the signal.
    VexaTest::writeFile(m_dir.path() + QStringLiteral("/score a.ly"), "\\relative c");
    // Slashes are exempt from the encoding so that the folder still reads as a path; other special
    // characters in it get escaped and must be decoded again.
    link.replace(QLatin1String("EDIR"), QString::fromLatin1(QUrl::toPercentEncoding(m_dir.path(), "/")));
    file.replace(QLatin1String("DIR"), m_dir.path());

    QStringList seen;
    connect(m_document, &Document::sourceReferenceActivated, this,
            [&](const QString &path, int l, int c, bool *handled) {
                seen << QStringLiteral("%1:%2:%3").arg(path).arg(l).arg(c);
                *handled = true;
            });
    int launched = 0;
    // Counts calls to the desktop opener: a source link comes in as a browse action but must not
    // be launched like an ordinary URL.
    VRun::setOpener([&](const VUrl &, const QString &) {
        ++launched;
        return true;
    });
    const BrowseAction action(link);
    m_document->processAction(&action);
    VRun::setOpener(VRun::Opener());
    QCOMPARE(seen, QStringList{QStringLiteral("%1:%2:%3").arg(file).arg(line).arg(column)});
    QCOMPARE(launched, 0);
}

// Plays sounds through a fake audio back-end whose log shows what was requested. A relative sound
// URL is resolved against the document's folder, so the same action that plays while the document
// is open must load nothing once it is closed.
void ActionDispatchTest::soundActions()
{
    SonivoFake::Backend *backend = SonivoFake::Backend::install();
    QVERIFY(open());
    // No chime.wav is written: the check is on the URL handed to the back-end, not on playback of
    // a real file.
    const SoundAction nextToDocument(0.7, false, false, false, new Sound(QStringLiteral("chime.wav")));
    m_document->processAction(&nextToDocument);
    QCOMPARE(backend->log.filter(QStringLiteral("source")),
             QStringList{QStringLiteral("source file://%1/chime.wav").arg(m_dir.path())});
    QVERIFY2(backend->log.contains(QStringLiteral("volume 0.7")), qPrintable(backend->log.join(QLatin1Char('|'))));
    QCOMPARE(AudioPlayer::instance()->state(), AudioPlayer::PlaybackPlaying);

    // Closing stops it and forgets the document's folder.
    m_document->closeDocument();
    QVERIFY(backend->mediaObjects().isEmpty());
    QCOMPARE(AudioPlayer::instance()->state(), AudioPlayer::PlaybackStopped);
    // Emptied so that the next check sees only the second attempt.
    backend->log.clear();
    m_document->processAction(&nextToDocument);
    QVERIFY2(backend->log.filter(QStringLiteral("source")).isEmpty(),
             qPrintable(backend->log.filter(QStringLiteral("source")).join(QLatin1Char('|'))));

    // Embedded bytes need no folder, so this plays although the document is closed, and it reaches
    // the back-end as a stream instead of a URL.
    const SoundAction embedded(0.5, false, false, false, new Sound(QByteArray("RIFF")));
    m_document->processAction(&embedded);
    QCOMPARE(backend->log.filter(QStringLiteral("source")), QStringList{"source stream"});
    // The player is reached through instance() and is not part of the document, so this sound is
    // stopped by hand; cleanup() does not do it.
    AudioPlayer::instance()->stopPlaybacks();
}

// Written out instead of using QTEST_MAIN so that the fixture set-up runs before the QApplication
// is constructed.
int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    ActionDispatchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "actiondispatchtest.moc"
