// What hosts reach of the component besides the part interface: the
// document-viewer and viewer interfaces, the D-Bus methods, the browser and
// live-connect extensions. Runs on a private session bus.

#include "part.h"

#include "document.h"
#include "fixturehost.h"
#include "pageview.h"
#include "settings.h"
#include "uitestaccess.h"

#include <plexa/browserextension.h>
#include <plexa/liveconnectextension.h>
#include <vcomponentdata.h>
#include <vdialogresponder.h>
#include <plexa/vdocumentviewer.h>
#include <vscripteddialogresponder.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDialog>
#include <QDomDocument>
#include <QProcess>
#include <QScriptEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;
using Responder = VDialogResponder;

namespace
{

// Goes through openUrl() first, as a host would, and counts that as done only when the document
// also reports itself open. Otherwise the file is opened directly in the document, with the type
// found from its path.
bool openInPart(Part *part, const QString &path)
{
    const VUrl url = VUrl::fromPath(path);
    if (part->openUrl(url) && part->document()->isOpened())
        return true;
    return part->document()->openDocument(path, url, VMimeType::findByPath(path)) == Document::OpenSuccess;
}

// Runs gdbus with the arguments while the event loop serves the call;
// its output, or the error it printed.
QString gdbus(const QStringList &arguments, bool *ok = nullptr)
{
    QProcess process;
    // Started without waitForFinished(), which would block this thread: gdbus would wait for an
    // answer that the blocked event loop could not give.
    process.start(QStringLiteral("gdbus"), arguments);
    QElapsedTimer clock;
    clock.start();
    // The component answers from this thread's event loop.
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 60000)
        QTest::qWait(20);
    if (ok)
        *ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    // Standard output comes first, then the error text, so a failed comparison shows what gdbus
    // complained about. Trimming drops the final line break, which lets callers compare with exact
    // texts such as "(uint32 4,)".
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
}

// Where the newest component is on the bus: "/perusa" for the first of
// the process, "/perusa<n>" for the n-th.
QString objectPath()
{
    // Worked out anew for each call, because the counter goes on rising over the whole run: init()
    // makes a part for every test row, and a deleted part does not give its number back.
    return Part::numberOfParts == 1 ? QStringLiteral("/perusa") : QStringLiteral("/perusa%1").arg(Part::numberOfParts);
}

// Addresses this process by its unique connection name, so no well-known service name is needed.
// For the fifth part, callArgs("goToPage", {"3"}) gives: call --session --dest <unique name>
// --object-path /perusa5 --method org.vexa.perusa.goToPage 3.
QStringList callArgs(const QString &method, const QStringList &args = QStringList())
{
    return QStringList{QStringLiteral("call"),          QStringLiteral("--session"),
                       QStringLiteral("--dest"),        QDBusConnection::sessionBus().baseService(),
                       QStringLiteral("--object-path"), objectPath(),
                       QStringLiteral("--method"),      QStringLiteral("org.vexa.perusa.") + method}
           + args;
}

}

// Every test row gets a window, a folder and a part of its own from init(), as Qt Test calls
// init() and cleanup() around each row. What does carry over from one test to the next is
// process-wide: the part counter and the values in Settings.
class PartInterfacesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void metaCastNames_data();
    void metaCastNames();
    void openDocumentAtPage();
    void goToPage_data();
    void goToPage();
    void showSourceLocation();
    void watchFileMode();
    void sourceReference_data();
    void sourceReference();

    void dbusInterface();
    void dbusCalls();
    void currentDocumentOfRemoteFile();
    void dbusNoDocument();

    void browserExtension();
    void liveConnectFields();
    void liveConnectPut();
    void postMessage_data();
    void postMessage();
    void postMessageWithoutHandler();

private:
    QScopedPointer<QWidget> m_window;
    QScopedPointer<QTemporaryDir> m_dir;
    // Owned by the test, as the part is made without a parent object. A test may delete it and put
    // another in its place, which cleanup() then deletes.
    Part *m_part = nullptr;
};

void PartInterfacesTest::init()
{
    m_window.reset(new QWidget);
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_part = new Part(m_window.data(), nullptr, QVariantList(), VComponentData("perusa"));
}

void PartInterfacesTest::cleanup()
{
    // The part goes before the window that was handed to it as its parent widget.
    delete m_part;
    // init() can return at its QVERIFY before it assigns a new part, so the pointer must not be
    // left on the deleted one.
    m_part = nullptr;
    m_window.reset();
}

void PartInterfacesTest::metaCastNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("gives");
    // Both C++ class names and interface identifiers are tried. The "gives" column names the base
    // class whose address the cast must return.
    QTest::newRow("observer") << QByteArray("Perusa::DocumentObserver") << QStringLiteral("observer");
    QTest::newRow("viewer class") << QByteArray("VDocumentViewer") << QStringLiteral("viewer");
    QTest::newRow("viewer id") << QByteArray("org.vexa.vdocumentviewer/0.1") << QStringLiteral("viewer");
    QTest::newRow("interface class") << QByteArray("Perusa::ViewerInterface") << QStringLiteral("interface");
    QTest::newRow("interface id") << QByteArray("org.vexa.perusa.ViewerInterface/0.1") << QStringLiteral("interface");
}

void PartInterfacesTest::metaCastNames()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, gives);
    // qt_metacast() returns a bare void pointer. Under multiple inheritance each base can sit at
    // an address of its own within the part, so the expected value is cast to the base first and
    // to void only then; casting the part straight to void would give the wrong address for a base
    // that is not at the start.
    void *cast = m_part->qt_metacast(name.constData());
    QVERIFY(cast);
    if (gives == QLatin1String("observer"))
        QCOMPARE(cast, static_cast<void *>(static_cast<DocumentObserver *>(m_part)));
    else if (gives == QLatin1String("viewer"))
        QCOMPARE(cast, static_cast<void *>(static_cast<VDocumentViewer *>(m_part)));
    else
        QCOMPARE(cast, static_cast<void *>(static_cast<ViewerInterface *>(m_part)));
    // The way of a host that holds just a QObject: qobject_cast asks for the interface by its
    // identifier and has to reach the same base as the compiler's own cast.
    QObject *plain = m_part;
    QCOMPARE(qobject_cast<VDocumentViewer *>(plain), static_cast<VDocumentViewer *>(m_part));
    QCOMPARE(qobject_cast<ViewerInterface *>(plain), static_cast<ViewerInterface *>(m_part));
}

void PartInterfacesTest::openDocumentAtPage()
{
    const QString path = FixtureHost::writeDocument(m_dir->path(), QStringLiteral("doc.pfixture"), "pages 8 100 100\n");
    VDocumentViewer *viewer = m_part;
    // The interface counts pages from 1 and the viewport from 0, so 5 here becomes page number 4
    // below.
    viewer->openDocument(VUrl::fromPath(path), 5);
    // Whichever way the document gets opened, the page asked for must still apply, as the checks
    // that follow are the same for both.
    if (!m_part->document()->isOpened())
        QVERIFY(openInPart(m_part, path));
    const DocumentViewport &vp = m_part->document()->viewport();
    QCOMPARE(vp.pageNumber, 4);
    // An enabled position of 0, 0 anchored top left means the view was sent to the corner of the
    // page, not merely to the page.
    QVERIFY(vp.position.enabled);
    QCOMPARE(vp.position.x, 0.0);
    QCOMPARE(vp.position.y, 0.0);
    QCOMPARE(vp.position.anchor, DocumentViewport::AnchorTopLeft);

    // Page 0 presets nothing: the document starts where it chooses.
    const QString other = FixtureHost::writeDocument(m_dir->path(), QStringLiteral("other.pfixture"),
                                                     "pages 8 100 100\n");
    viewer->openDocument(VUrl::fromPath(other), 0);
    // isOpened() would not do here, since it could still be speaking of the first document; the
    // URL tells which one is shown.
    if (m_part->document()->currentDocument() != VUrl::fromPath(other))
        QVERIFY(openInPart(m_part, other));
    // The page preset for the first document must not leak into this one: page 4 exists here too,
    // so a leftover would show.
    QCOMPARE(m_part->document()->viewport().pageNumber, 0);
    QVERIFY(!m_part->document()->viewport().position.enabled);
    QVERIFY2(viewer->supportedMimeTypes().contains(QStringLiteral("application/x-perusa-fixture")),
             qPrintable(viewer->supportedMimeTypes().join(QLatin1String(", "))));
}

void PartInterfacesTest::goToPage_data()
{
    QTest::addColumn<uint>("page");
    QTest::addColumn<int>("expected");
    // The argument counts from 1 and the expected page from 0. The test starts on index 1, so an
    // expected 1 means that the view did not move.
    QTest::newRow("page 3") << 3u << 2;
    QTest::newRow("the last page") << 6u << 5;
    QTest::newRow("beyond the end is ignored") << 7u << 1;
    // The largest 32-bit unsigned value. Turned into a signed int it would be -1, so a range check
    // done after such a conversion could let it through.
    QTest::newRow("the largest number is ignored") << 4294967295u << 1;
    QTest::newRow("0 is the first page") << 0u << 0;
}

void PartInterfacesTest::goToPage()
{
    QFETCH(uint, page);
    QFETCH(int, expected);
    QVERIFY(openInPart(m_part,
                       FixtureHost::writeDocument(m_dir->path(), QStringLiteral("doc.pfixture"), "pages 6 100 100\n")));
    // A start page other than 0 keeps two outcomes apart: an ignored call stays on 1, while a
    // request for page 0 goes to index 0.
    m_part->document()->setViewportPage(1);
    m_part->goToPage(page);
    QCOMPARE(m_part->document()->currentPage(), expected);
}

void PartInterfacesTest::showSourceLocation()
{
    QVERIFY(openInPart(m_part, FixtureHost::writeDocument(m_dir->path(), QStringLiteral("doc.pfixture"),
                                                          "pages 5 100 100\ndest src:10 main.tex 3;C2:0.25:0.75:1\n")));
    PageView *view = m_part->widget()->findChild<PageView *>();
    QVERIFY(view);
    m_part->showSourceLocation(QStringLiteral("main.tex"), 9, 3, true);
    QCOMPARE(m_part->document()->currentPage(), 3);
    // The page view keeps the page that carries the mark, and -1 stands for no mark.
    QCOMPARE(UiTestAccess::pageViewState(view)->sourceLocationPage, 3);
    m_part->clearLastShownSourceLocation();
    QCOMPARE(UiTestAccess::pageViewState(view)->sourceLocationPage, -1);

    // Without the flag the view moves but nothing is marked; another
    // line is no destination of the document.
    m_part->document()->setViewportPage(0);
    // The view was put back on page 0 just before, so ending on page 3 proves that this call moved
    // it.
    m_part->showSourceLocation(QStringLiteral("main.tex"), 9, 0, false);
    QCOMPARE(m_part->document()->currentPage(), 3);
    QCOMPARE(UiTestAccess::pageViewState(view)->sourceLocationPage, -1);
    m_part->showSourceLocation(QStringLiteral("main.tex"), 10, 0, true);
    QCOMPARE(m_part->document()->currentPage(), 3);

    m_part->setShowSourceLocationsGraphically(false);
    QVERIFY(!m_part->areSourceLocationsShownGraphically());
    // The choice is written to the shared settings as well as to the part. It is switched on again
    // below, so that later tests do not inherit the changed value.
    QVERIFY(!Settings::showSourceLocationsGraphically());
    m_part->setShowSourceLocationsGraphically(true);
    QVERIFY(m_part->areSourceLocationsShownGraphically());
}

void PartInterfacesTest::watchFileMode()
{
    QVERIFY(openInPart(m_part,
                       FixtureHost::writeDocument(m_dir->path(), QStringLiteral("doc.pfixture"), "pages 1 100 100\n")));
    m_part->setWatchFileModeEnabled(true);
    QVERIFY(m_part->isWatchFileModeEnabled());
    m_part->setWatchFileModeEnabled(false);
    QVERIFY(!m_part->isWatchFileModeEnabled());
    // Switching off twice must do no harm, and the mode must still come on again afterwards.
    m_part->setWatchFileModeEnabled(false);
    QVERIFY(!m_part->isWatchFileModeEnabled());
    m_part->setWatchFileModeEnabled(true);
    QVERIFY(m_part->isWatchFileModeEnabled());

    // The part looks the setting up when it is asked, so a change made behind its back shows at
    // once.
    Settings::setShellOpenFileInTabs(true);
    QVERIFY(m_part->openNewFilesInTabs());
    Settings::setShellOpenFileInTabs(false);
    QVERIFY(!m_part->openNewFilesInTabs());
}

void PartInterfacesTest::sourceReference_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("handled");
    QTest::newRow("viewer widget") << QStringLiteral("ViewerWidget") << true;
    QTest::newRow("other modes") << QString() << false;
}

void PartInterfacesTest::sourceReference()
{
    QFETCH(QString, argument);
    QFETCH(bool, handled);
    // The mode comes from the constructor's arguments, so the part made by init() cannot be
    // switched over and is replaced. The new one goes into the same member, where cleanup() finds
    // it.
    delete m_part;
    m_part = new Part(m_window.data(), nullptr, QVariantList() << argument, VComponentData("perusa"));
    QSignalSpy spy(m_part, &Part::openSourceReference);
    bool isHandled = false;
    // Emitted on the document's behalf. The receiver reports back through the pointer to a local
    // variable, which works because the slots run directly, before emit returns.
    emit m_part->document()->sourceReferenceActivated(QStringLiteral("/src/main.tex"), 12, 4, &isHandled);
    QCOMPARE(spy.count(), 1);
    // The signal is passed on in both modes; what differs is whether the part claims the reference
    // as handled. The outer parentheses keep the macro from splitting the braced list at its
    // commas.
    QCOMPARE(spy.first(), (QVariantList{QStringLiteral("/src/main.tex"), 12, 4}));
    QCOMPARE(isHandled, handled);
}

void PartInterfacesTest::dbusInterface()
{
    bool ok = false;
    const QString xml = gdbus({QStringLiteral("introspect"), QStringLiteral("--session"), QStringLiteral("--dest"),
                               QDBusConnection::sessionBus().baseService(), QStringLiteral("--object-path"),
                               objectPath(), QStringLiteral("--xml")},
                              &ok);
    QVERIFY2(ok, qPrintable(xml));
    QDomDocument dom;
    QVERIFY2(dom.setContent(xml), qPrintable(xml));

    // Each method with its arguments ("in"/"out" and type) and whether a
    // reply is sent.
    QMap<QString, QString> methods;
    const QDomNodeList interfaces = dom.documentElement().elementsByTagName(QStringLiteral("interface"));
    for (int i = 0; i < interfaces.count(); ++i) {
        const QDomElement iface = interfaces.at(i).toElement();
        // The introspection data also describes the standard D-Bus interfaces of the object, whose
        // methods are not compared.
        if (iface.attribute(QStringLiteral("name")) != QLatin1String("org.vexa.perusa"))
            continue;
        const QDomNodeList list = iface.elementsByTagName(QStringLiteral("method"));
        for (int m = 0; m < list.count(); ++m) {
            const QDomElement method = list.at(m).toElement();
            QStringList signature;
            for (QDomElement child = method.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
                // An argument of a method without a direction counts as "in", as D-Bus defines it,
                // hence the default.
                if (child.tagName() == QLatin1String("arg"))
                    signature << child.attribute(QStringLiteral("direction"), QStringLiteral("in")) + QLatin1Char(' ')
                                     + child.attribute(QStringLiteral("type"));
                else if (child.attribute(QStringLiteral("name")) == QLatin1String("org.freedesktop.DBus.Method.NoReply")
                         && child.attribute(QStringLiteral("value")) == QLatin1String("true"))
                    signature << QStringLiteral("noreply");
            }
            // The parts keep the order of the XML. A method that takes a uint and sends no reply
            // becomes "in u,noreply", one that returns a string for a string "out s,in s", with
            // the return value first.
            methods.insert(method.attribute(QStringLiteral("name")), signature.join(QLatin1Char(',')));
        }
    }

    QMap<QString, QString> expected;
    expected.insert(QStringLiteral("goToPage"), QStringLiteral("in u,noreply"));
    expected.insert(QStringLiteral("openDocument"), QStringLiteral("in s,noreply"));
    expected.insert(QStringLiteral("pages"), QStringLiteral("out u"));
    expected.insert(QStringLiteral("currentPage"), QStringLiteral("out u"));
    expected.insert(QStringLiteral("currentDocument"), QStringLiteral("out s"));
    expected.insert(QStringLiteral("documentMetaData"), QStringLiteral("out s,in s"));
    // These neither take nor return anything, yet they lack the no-reply mark, so a caller gets an
    // empty reply once the slot has run.
    for (const char *slot : {"slotPreferences", "slotFind", "slotPrintPreview", "slotPreviousPage", "slotNextPage",
                             "slotGotoFirst", "slotGotoLast", "slotTogglePresentation"})
        expected.insert(QLatin1String(slot), QString());
    expected.insert(QStringLiteral("reload"), QStringLiteral("noreply"));
    expected.insert(QStringLiteral("enableStartWithPrint"), QStringLiteral("noreply"));
    // Writes a map as "name(signature)" entries. QMap goes through its keys in sorted order, so
    // the two lists in the failure message line up.
    auto describe = [](const QMap<QString, QString> &map) {
        QStringList lines;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            lines << it.key() + QLatin1Char('(') + it.value() + QLatin1Char(')');
        return lines.join(QLatin1Char(' '));
    };
    // The maps must be equal, not just overlap: a method newly put on the bus fails the test until
    // it is entered above, and so does a changed signature.
    QVERIFY2(methods == expected, qPrintable(QStringLiteral("got: ") + describe(methods)
                                             + QStringLiteral("\nexpected: ") + describe(expected)));
}

void PartInterfacesTest::dbusCalls()
{
    const QString path = FixtureHost::writeDocument(m_dir->path(), QStringLiteral("doc.pfixture"),
                                                    "pages 4 100 100\ninfo author Ann Author\n");
    QVERIFY(openInPart(m_part, path));
    m_part->document()->setViewportPage(0);
    bool ok = false;
    // gdbus prints the reply as a tuple, and a tuple of one value keeps its trailing comma.
    // Strings stand in single quotes within it.
    QCOMPARE(gdbus(callArgs(QStringLiteral("pages")), &ok), QStringLiteral("(uint32 4,)"));
    // On the bus pages count from 1: the document was set to index 0 and answers 1.
    QCOMPARE(gdbus(callArgs(QStringLiteral("currentPage"))), QStringLiteral("(uint32 1,)"));
    QCOMPARE(gdbus(callArgs(QStringLiteral("currentDocument"))), QStringLiteral("('%1',)").arg(path));
    QCOMPARE(gdbus(callArgs(QStringLiteral("documentMetaData"), {QStringLiteral("author")})),
             QStringLiteral("('Ann Author',)"));
    // The tag must match exactly; an unknown key answers nothing.
    QCOMPARE(gdbus(callArgs(QStringLiteral("documentMetaData"), {QStringLiteral("Author")})), QStringLiteral("('',)"));
    QCOMPARE(gdbus(callArgs(QStringLiteral("documentMetaData"), {QStringLiteral("nothing")})), QStringLiteral("('',)"));

    // No reply comes, but the page is turned.
    gdbus(callArgs(QStringLiteral("goToPage"), {QStringLiteral("3")}), &ok);
    // Without a reply gdbus may end before the slot has run, so the comparison is retried while
    // events are processed.
    QTRY_COMPARE(m_part->document()->currentPage(), 2);
    gdbus(callArgs(QStringLiteral("goToPage"), {QStringLiteral("4294967295")}), &ok);
    // A number beyond the end leaves the page alone: index 2 from the call before is still
    // reported as 3.
    QCOMPARE(gdbus(callArgs(QStringLiteral("currentPage"))), QStringLiteral("(uint32 3,)"));
    gdbus(callArgs(QStringLiteral("slotNextPage")));
    // From index 2 to 3, the last of the four pages.
    QTRY_COMPARE(m_part->document()->currentPage(), 3);
}

void PartInterfacesTest::currentDocumentOfRemoteFile()
{
    // A downloaded document is known by its URL, not by the local copy.
    const QString path = FixtureHost::writeDocument(m_dir->path(), QStringLiteral("copy.pfixture"),
                                                    "pages 1 100 100\n");
    const VUrl remote(QStringLiteral("https://example.org/papers/doc.pfixture"));
    // The document takes the file to read and the URL to be known by as separate arguments, so a
    // remote document can be played without any download.
    QCOMPARE(m_part->document()->openDocument(path, remote, VMimeType::findByPath(path)), Document::OpenSuccess);
    QCOMPARE(gdbus(callArgs(QStringLiteral("currentDocument"))),
             QStringLiteral("('https://example.org/papers/doc.pfixture',)"));
}

void PartInterfacesTest::dbusNoDocument()
{
    QCOMPARE(gdbus(callArgs(QStringLiteral("pages"))), QStringLiteral("(uint32 0,)"));
    // As page numbers on the bus start at 1, 0 is free to mean that there is no page.
    QCOMPARE(gdbus(callArgs(QStringLiteral("currentPage"))), QStringLiteral("(uint32 0,)"));
    QCOMPARE(gdbus(callArgs(QStringLiteral("currentDocument"))), QStringLiteral("('',)"));
    QCOMPARE(gdbus(callArgs(QStringLiteral("documentMetaData"), {QStringLiteral("title")})), QStringLiteral("('',)"));
    // Opening nothing or garbage leaves the component empty and answering.
    bool ok = false;
    gdbus(callArgs(QStringLiteral("openDocument"), {QStringLiteral("")}), &ok);
    gdbus(callArgs(QStringLiteral("goToPage"), {QStringLiteral("0")}), &ok);
    // How the two calls ended is not looked at. What counts is that the part still answers and
    // still reports no pages.
    QCOMPARE(gdbus(callArgs(QStringLiteral("pages"))), QStringLiteral("(uint32 0,)"));
}

void PartInterfacesTest::browserExtension()
{
    auto *extension = Plexa::BrowserExtension::childObject(m_part);
    QVERIFY(extension);
    QCOMPARE(m_part->browserExtension(), extension);
    QVERIFY(extension->isActionEnabled("print"));
    QVERIFY(extension->isURLDropHandlingEnabled());

    QVERIFY(openInPart(m_part, FixtureHost::writeDocument(m_dir->path(), QStringLiteral("doc.pfixture"),
                                                          "pages 2 100 100\nfeature print\n")));
    // The browser's print command asks for a printer.
    VScriptedDialogResponder responder;
    // The print dialog is answered with a rejection, so the test ends at the dialog and prints
    // nothing.
    responder.expect(Responder::PrintDialog, QDialog::Rejected);
    // Called by name, the way a browser reaches the commands of an extension it does not know by
    // type.
    QVERIFY(QMetaObject::invokeMethod(extension, "print"));
    QCOMPARE(responder.requests().size(), 1);
}

void PartInterfacesTest::liveConnectFields()
{
    auto *extension = Plexa::LiveConnectExtension::childObject(m_part);
    QVERIFY(extension);
    // The starting values differ from what is expected, so that each output shows whether it was
    // written: the type must change, the object must take the number passed in, and the text must
    // stay as it is.
    Plexa::LiveConnectExtension::Type type = Plexa::LiveConnectExtension::TypeObject;
    unsigned long object = 0;
    QString value = QStringLiteral("untouched");
    QVERIFY(extension->get(17, QStringLiteral("postMessage"), type, object, value));
    QCOMPARE(type, Plexa::LiveConnectExtension::TypeFunction);
    QCOMPARE(object, 17ul);
    QCOMPARE(value, QStringLiteral("untouched"));
    QVERIFY(!extension->get(18, QStringLiteral("print"), type, object, value));
    // Even a refused field hands the object number back, and so does the refused call below.
    QCOMPARE(object, 18ul);

    QVERIFY(!extension->call(5, QStringLiteral("eval"), QStringList(), type, object, value));
    QCOMPARE(object, 5ul);
    QSignalSpy events(extension, &Plexa::LiveConnectExtension::partEvent);
    QVERIFY(extension->call(6, QStringLiteral("postMessage"), {QStringLiteral("hi")}, type, object, value));
    QCOMPARE(type, Plexa::LiveConnectExtension::TypeVoid);
    QCOMPARE(object, 6ul);
    // Unlike get(), a successful call() empties the value, as the function returns nothing.
    QCOMPARE(value, QString());
    QCOMPARE(events.count(), 1);
}

void PartInterfacesTest::liveConnectPut()
{
    auto *extension = Plexa::LiveConnectExtension::childObject(m_part);
    QVERIFY(extension);
    // Outside an evaluation nothing is taken.
    QVERIFY(!extension->put(0, QStringLiteral("__perusa_object"), QStringLiteral("early")));

    // During the evaluation the browser's answer is taken; the flag is
    // down again once the emission is over.
    QStringList puts;
    // Starts at 99 so that the 0 expected later can only have come from the event.
    unsigned long eventObject = 99;
    QString eventName;
    Plexa::LiveConnectExtension::ArgList eventArgs;
    // The lambda runs inside call(), while the emission is under way, which is the one time put()
    // accepts anything. It holds references to local variables, which are in scope for the single
    // call() made below.
    connect(extension, &Plexa::LiveConnectExtension::partEvent, this,
            [&](const unsigned long objid, const QString &event, const Plexa::LiveConnectExtension::ArgList &args) {
                eventObject = objid;
                eventName = event;
                eventArgs = args;
                // While the flag is up, a name other than the extension's own is accepted as well,
                // so both answers are noted as "1".
                puts << QString::number(extension->put(0, QStringLiteral("other"), QStringLiteral("x")));
                puts << QString::number(extension->put(0, QStringLiteral("__perusa_object"), QStringLiteral("42")));
            });
    Plexa::LiveConnectExtension::Type type;
    unsigned long object = 0;
    QString value;
    QVERIFY(extension->call(0, QStringLiteral("postMessage"), {QStringLiteral("a")}, type, object, value));
    QCOMPARE(puts, (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    QCOMPARE(eventObject, 0ul);
    // The message travels as a script: the event asks the browser to evaluate its one string
    // argument, which looks for the page's messageHandler.
    QCOMPARE(eventName, QStringLiteral("eval"));
    QCOMPARE(eventArgs.size(), 1);
    QCOMPARE(eventArgs.first().first, Plexa::LiveConnectExtension::TypeString);
    QVERIFY2(eventArgs.first().second.contains(QLatin1String("messageHandler")), qPrintable(eventArgs.first().second));
    QVERIFY(!extension->put(0, QStringLiteral("__perusa_object"), QStringLiteral("late")));
}

void PartInterfacesTest::postMessage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("plain words") << QStringList{QStringLiteral("one"), QStringLiteral("two words")};
    // These would break a script that pasted them in unescaped: quotes end a literal early, a
    // closing backslash swallows the quote after it, and the last text would end the literal and
    // run alert(1) as code. All have to arrive as plain text.
    QTest::newRow("quotes and backslash")
        << QStringList{QStringLiteral("it's"), QStringLiteral("say \"hi\""), QStringLiteral("C:\\dir\\"),
                       QStringLiteral("\\'); alert(1); ('")};
    // Besides line feed and carriage return, U+2028 and U+2029 counted as line ends in JavaScript
    // before ES2019 and were not allowed inside a string literal.
    QTest::newRow("line breaks") << QStringList{QStringLiteral("a\nb"), QStringLiteral("c\rd"),
                                                QString(QChar(0x2028)) + QChar(0x2029), QStringLiteral("tab\there")};
    // The smiley, U+1F600, takes two UTF-16 units, which must stay together. The null character is
    // followed by a digit on purpose: written as a short escape, the pair would read as the octal
    // escape \01 and lose the 1.
    QTest::newRow("outside the basic plane and control characters")
        << QStringList{QString::fromUtf8("smile \xF0\x9F\x98\x80"), QString(QChar(0)) + QStringLiteral("1"),
                       QString(QChar(0x1b)) + QChar(0x7f)};
    // Without arguments the handler is still called, with an array of length 0.
    QTest::newRow("empty list") << QStringList();
    QTest::newRow("empty argument") << QStringList{QString()};
}

void PartInterfacesTest::postMessage()
{
    QFETCH(QStringList, args);
    auto *extension = Plexa::LiveConnectExtension::childObject(m_part);
    QVERIFY(extension);

    // The browser's part: run the script on a page with a handler.
    QScriptEngine engine;
    // Plays the web page: the handler keeps the last message and counts its calls, so a message
    // delivered twice is noticed.
    engine.evaluate(QStringLiteral("var received = null; var calls = 0;"
                                   "var messageHandler = { onMessage: function(a) { received = a; ++calls; } };"));
    connect(extension, &Plexa::LiveConnectExtension::partEvent, this,
            [&engine](const unsigned long, const QString &, const Plexa::LiveConnectExtension::ArgList &eventArgs) {
                engine.evaluate(eventArgs.first().second);
            });
    Plexa::LiveConnectExtension::Type type;
    unsigned long object = 0;
    QString value;
    QVERIFY(extension->call(0, QStringLiteral("postMessage"), args, type, object, value));
    QVERIFY2(!engine.hasUncaughtException(), qPrintable(engine.uncaughtException().toString()));
    QCOMPARE(engine.globalObject().property(QStringLiteral("calls")).toInt32(), 1);
    const QScriptValue received = engine.globalObject().property(QStringLiteral("received"));
    // All the arguments reach the handler as a single array, not as separate parameters.
    QVERIFY(received.isArray());
    QStringList got;
    const int length = received.property(QStringLiteral("length")).toInt32();
    for (int i = 0; i < length; ++i) {
        // Checked before the conversion, since toString() would turn a number or null into text
        // and hide the wrong type.
        QVERIFY(received.property(quint32(i)).isString());
        got << received.property(quint32(i)).toString();
    }
    QCOMPARE(got, args);
}

void PartInterfacesTest::postMessageWithoutHandler()
{
    auto *extension = Plexa::LiveConnectExtension::childObject(m_part);
    QVERIFY(extension);
    // Three pages that cannot take a message: one without a handler, one whose onMessage is no
    // function, and one whose handler is null. The script has to notice each case itself and not
    // throw.
    QStringList pages{QString(), QStringLiteral("var messageHandler = { onMessage: 5 };"),
                      QStringLiteral("var messageHandler = null;")};
    for (const QString &page : pages) {
        // A new engine for each page, so that the globals of one do not show up in the next.
        QScriptEngine engine;
        engine.evaluate(page);
        auto connection = connect(
            extension, &Plexa::LiveConnectExtension::partEvent, this,
            [&engine](const unsigned long, const QString &, const Plexa::LiveConnectExtension::ArgList &eventArgs) {
                engine.evaluate(eventArgs.first().second);
            });
        Plexa::LiveConnectExtension::Type type;
        unsigned long object = 0;
        QString value;
        // The call succeeds even though nobody takes the message; the sender is not told.
        QVERIFY(extension->call(0, QStringLiteral("postMessage"), {QStringLiteral("x")}, type, object, value));
        // The extension outlives this round, but the engine that the lambda refers to does not.
        // Left connected, the next call() would evaluate in a destroyed engine. It comes before
        // the check, which may return early.
        disconnect(connection);
        QVERIFY2(!engine.hasUncaughtException(),
                 qPrintable(page + QLatin1String(": ") + engine.uncaughtException().toString()));
    }
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    PartInterfacesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "partinterfacestest.moc"
