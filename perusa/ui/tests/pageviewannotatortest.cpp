/*
 * Drives the annotator of a page view with made-up mouse, tablet and key events and checks the
 * tools read from the settings, the tool bar, the tip message, the repaint areas and the
 * annotations stored in the document. init() builds a window, document and view for each test;
 * open() loads a fixture and start() creates an annotator from tool XML and switches it on.
 * select() then clicks a tool button, mouse() passes events at points from at(), and the test
 * reads the document's pages. Settings and the dialog responder are shared by the whole process,
 * so init() resets both.
 */
#include "pageview.h"
#include "uitestaccess.h"

#include "annotations.h"
#include "annotwindow.h"
#include "document.h"
#include "fixturehost.h"
#include "page.h"
#include "pageviewannotator.h"
#include "pageviewitem.h"
#include "pageviewmessage.h"
#include "pageviewtoolbar.h"
#include "settings.h"
#include "textselectorengine.h"

#include <hostilexml.h>

#include <vactioncollection.h>
#include <vdialogresponder.h>
#include <vscripteddialogresponder.h>

#include <QApplication>
#include <QDateTime>
#include <QDomDocument>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabletEvent>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace Perusa;

namespace
{

// Qt's message handler is a plain function without user data, so it finds the living collector's
// list through this pointer. Null means nobody collects, and the text is dropped.
QStringList *messages = nullptr;

void collect(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (messages)
        messages->append(text);
}

// Collects the debug and warning lines written while it lives.
class MessageCollector
{
public:
    MessageCollector()
    {
        // Set before the handler is installed, so collect() has its list from the first message
        // on. The pointer is shared, so two collectors must not live at once: the second would
        // take over the lines of the first.
        messages = &lines;
        m_old = qInstallMessageHandler(collect);
    }
    ~MessageCollector()
    {
        // The old handler returns before the pointer is cleared and the list ends, so no message
        // is added to a list that is going away.
        qInstallMessageHandler(m_old);
        messages = nullptr;
    }
    // Message texts in order of arrival, without their type: a debug line and a warning of equal
    // text look the same here.
    QStringList lines;

private:
    QtMessageHandler m_old;
};

// The id attribute is the number select() looks for, here 3. The engine colour is used for the
// drawing in progress, the annotation element's width for the stored result.
const char inkTool[] = "<tool id='3' type='ink'><engine type='SmoothLine' color='#00ff00'>"
                       "<annotation type='Ink' color='#00ff00' width='2'/></engine><shortcut>3</shortcut></tool>";
const char noteTool[] =
    "<tool id='1' type='note-linked'><engine type='PickPoint' color='#ffff00' hoverIcon='tool-note'>"
    "<annotation type='Text' color='#ffff00' icon='Note'/></engine></tool>";
const char inlineTool[] = "<tool id='2' type='note-inline'><engine type='PickPoint' color='#ffff00' block='true'>"
                          "<annotation type='FreeText' color='#ffff00'/></engine></tool>";
// With points='2' the second click completes the line, so tests get a finished annotation from two
// press and release pairs.
const char lineTool[] = "<tool id='5' type='straight-line'><engine type='PolyLine' color='#ffe000' points='2'>"
                        "<annotation type='Line' color='#ffe000' width='1'/></engine></tool>";
// points='-1' sets no fixed number: two clicks leave this shape open, where lineTool would already
// be done.
const char polygonTool[] = "<tool id='6' type='polygon'><engine type='PolyLine' color='#007eee' points='-1'>"
                           "<annotation type='Line' color='#007eee' width='1'/></engine></tool>";
// Engine yellow and annotation red differ, so textMarkup() can tell the preview, painted in the
// first, from the stored highlight, which has the second.
const char highlightTool[] = "<tool id='4' type='highlight'><engine type='TextSelector' color='#ffff00'>"
                             "<annotation type='Highlight' color='#ff0000'/></engine></tool>";

// Answers every request. Input dialogs are recorded, and their answer runs
// something first, as if the user took time while the program went on.
class ActingResponder : public VDialogResponder
{
public:
    Answer respond(const Request &request) override
    {
        // Other kinds of dialog get a default answer and are not recorded, so the length of
        // requests is the number of input dialogs alone.
        if (request.kind != InputDialog)
            return Answer();
        requests.append(request);
        // Runs while the caller still waits for its answer, so act can close the document or
        // delete the annotator in the middle of the request.
        if (act)
            act();
        Answer answer;
        // The text is sent along even with result 0. A caller that looked at the value alone would
        // still make a note, which inlineNoteCancelled() would catch.
        answer.result = accept ? 1 : 0;
        answer.value = text;
        return answer;
    }

    // Empty unless a test sets it, and respond() then skips it. What it captures has to live until
    // the dialog has been answered.
    std::function<void()> act;
    bool accept = true;
    QString text = QStringLiteral("inline text");
    QList<Request> requests;
};

}

// A slot ending in _data supplies the rows for the slot of the same name. init() and cleanup() run
// around every row, so rows share no view or document.
class PageViewAnnotatorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void reparseConfig_data();
    void reparseConfig();
    void defaultToolList();
    void toolIconProbes_data();
    void toolIconProbes();
    void enabling();
    void emptyDefinition();
    void sideChangeSaved();
    void toolFlagsOrder();

    void chooseTool_data();
    void chooseTool();
    void tips_data();
    void tips();
    void unknownToolId();

    void freehandAnnotation();
    void pressOutsideItems();
    void dragClampsToLockedPage();
    void repaintAreas();
    void drawingDroppedWithItems();
    void rightButton();
    void escape();
    void continuousMode();
    void popupNoteOpensWindow();
    void polygonEscapeDropsIt();
    void textMarkup();
    void textMarkupWithoutText();
    void tabletEvents();
    void routePaint();

    void inlineNote();
    void inlineNoteCancelled();
    void inlineNoteDocumentClosed();
    void inlineNoteAnnotatorDeleted();

private:
    // The page items, the tip message and the open note windows are read from the view's private
    // state.
    PageViewPrivate *d() const { return UiTestAccess::pageViewState(m_view); }
    void open(const QByteArray &body);
    void settle();
    // Tools from entries, annotation mode on.
    PageViewAnnotator *start(const QStringList &tools);
    // Needs an open document with that page. Opening another document replaces the items, so a
    // pointer from here must not be kept across open().
    PageViewItem *item(int page) const { return d()->pageItems.at(page); }
    // A viewport point at normalized page coordinates of an item.
    QPointF at(int page, double x, double y) const;
    // Returns the area the annotator wants repainted, null when the event drew nothing. Without an
    // item in the last argument the event counts as being over page 0.
    QRect mouse(PageViewAnnotator *annotator, QEvent::Type type, const QPointF &pos,
                Qt::MouseButton button = Qt::LeftButton, PageViewItem *over = nullptr);
    void select(PageViewAnnotator *annotator, int id);
    QImage messageImage() const;

    QTemporaryDir *m_dir = nullptr;
    QWidget *m_window = nullptr;
    Document *m_document = nullptr;
    PageView *m_view = nullptr;
    VActionCollection *m_actions = nullptr;
    // A member, so that the address handed to install() stays valid from init() until cleanup()
    // takes it out again.
    ActingResponder m_responder;
};

void PageViewAnnotatorTest::initTestCase()
{
    FixtureHost::setPlentyOfMemory();
}

void PageViewAnnotatorTest::init()
{
    // Tests change these process-wide values, so the defaults come back first and the overrides
    // below are laid on top; the other way round they would be lost.
    Settings::self()->setDefaults();
    Settings::setShowScrollBars(false);
    // With a fixed zoom and no scroll bars the page size does not follow the view's size, which
    // the tests that count in pixels rely on.
    Settings::setZoomMode(PageView::ZoomFixed);
    // The annotator puts this name into new annotations, and the tests compare their author with
    // it.
    Settings::setIdentityAuthor(QStringLiteral("Tester"));
    m_dir = new QTemporaryDir;
    m_window = new QWidget;
    m_window->resize(620, 520);
    m_document = new Document(m_window);
    m_view = new PageView(m_window, m_document);
    m_view->setGeometry(0, 0, 600, 500);
    m_view->reparseConfig();
    m_document->addObserver(m_view);
    m_document->registerView(m_view);
    // A new object resets the answer, the recorded requests and act together. That matters for
    // act, which may hold a reference to a local of the test before.
    m_responder = ActingResponder();
    VDialogResponder::install(&m_responder);
    m_actions = new VActionCollection(m_window);
    m_view->setupBaseActions(m_actions);
    m_view->setupViewerActions(m_actions);
    m_view->setupActions(m_actions);
    // In Qt a child counts as visible only if its window is shown, so the checks on the tool bar
    // and the message need this.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void PageViewAnnotatorTest::cleanup()
{
    VDialogResponder::install(nullptr);
    // The view was registered with the document as observer and view, so it is deleted while the
    // document still exists.
    delete m_view;
    m_view = nullptr;
    delete m_document;
    delete m_window;
    delete m_dir;
}

void PageViewAnnotatorTest::open(const QByteArray &body)
{
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), body));
    settle();
}

void PageViewAnnotatorTest::settle()
{
    // Several passes, because handling one event can queue further work, such as the input dialog
    // that follows a mouse release.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

PageViewAnnotator *PageViewAnnotatorTest::start(const QStringList &tools)
{
    // The annotator reads the tool list while it is constructed, so the setting has to be written
    // before.
    Settings::setAnnotationTools(tools);
    auto *annotator = new PageViewAnnotator(m_view, m_document);
    // Both flags may be set before there is a tool bar: setEnabled(true) creates the bar and its
    // buttons take the flags over.
    annotator->setToolsEnabled(true);
    annotator->setTextToolsEnabled(true);
    annotator->setEnabled(true);
    // The message the opening of the document showed.
    m_view->displayMessage(QString());
    return annotator;
}

QPointF PageViewAnnotatorTest::at(int page, double x, double y) const
{
    // The item's geometry is in content coordinates, and taking off the content area position
    // turns it into viewport coordinates. For a 300 by 400 item at (10, 20) with the content
    // position at (0, 5), the point (0.5, 0.5) becomes (10 + 150, 20 + 200 - 5) = (160, 215).
    const QRect r = item(page)->uncroppedGeometry();
    return QPointF(r.left() + x * r.width(), r.top() + y * r.height()) - m_view->contentAreaPosition();
}

QRect PageViewAnnotatorTest::mouse(PageViewAnnotator *annotator, QEvent::Type type, const QPointF &pos,
                                   Qt::MouseButton button, PageViewItem *over)
{
    // Follows Qt's convention for mouse events: a release names its button but no longer lists it
    // as held, while a move names no button but lists the one held. A left drag thus has button()
    // NoButton and buttons() LeftButton.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
    // The event goes straight to the annotator, not through the view, so the view's own mouse
    // handling has no part in the result.
    return annotator->routeMouseEvent(&event, over ? over : item(0));
}

void PageViewAnnotatorTest::select(PageViewAnnotator *annotator, int id)
{
    // Clicking the real button runs the whole way from the tool bar to the annotator and also
    // changes the checked state. If several buttons share an id, the first one is clicked.
    for (ToolBarButton *button : annotator->toolBar()->buttons()) {
        if (button->buttonID() == id) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    // Reached only when no button has the id; the failure is recorded and control goes back to the
    // calling test.
    QFAIL("no button of that id");
}

QImage PageViewAnnotatorTest::messageImage() const
{
    // A null image stands for a hidden message, so tips() can tell "no tip" from a tip with the
    // wrong picture.
    if (!d()->message->isVisible())
        return QImage();
    return d()->message->grab().toImage();
}

void PageViewAnnotatorTest::reparseConfig_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("definitions");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("shortcuts");
    QTest::addColumn<QList<bool>>("text");
    QTest::addColumn<int>("warnings");

    // The second entry is never closed. It costs one warning and is left out, while its neighbours
    // keep their order.
    QTest::newRow("broken second of three")
        << QStringList{QLatin1String(inkTool), QStringLiteral("<tool id='2'"), QLatin1String(highlightTool)} << 2
        << QList<int>{3, 4} << QStringList{"Freehand Line", "Highlighter"} << QStringList{"3", ""}
        << QList<bool>{false, true} << 1;
    // Nesting 100000 levels deep and two kinds of entity expansion: each must be refused with one
    // warning, and the good entry behind them must still be read.
    QTest::newRow("hostile entries skipped")
        << QStringList{QString::fromLatin1("<tool id='1' type='ink'>" + HostileXml::deepNesting(100000) + "</tool>"),
                       QString::fromLatin1(HostileXml::quadraticBlowup("tool")),
                       QString::fromLatin1(HostileXml::billionLaughs("tool")), QLatin1String(highlightTool)}
        << 1 << QList<int>{4} << QStringList{"Highlighter"} << QStringList{""} << QList<bool>{true} << 3;
    // A root with another tag name is well-formed XML, so it causes no warning, but it does not
    // become an item or a button.
    QTest::newRow("other roots kept, not items")
        << QStringList{QStringLiteral("<notatool id='1'/>"), QLatin1String(noteTool)} << 2 << QList<int>{1}
        << QStringList{"Pop-up Note"} << QStringList{""} << QList<bool>{false} << 0;
    // '010' is read as ten, not as octal eight. A missing id and '0x1f', which is no decimal
    // number, both give 0, and tools sharing that id are all kept.
    QTest::newRow("id base 10, absent 0")
        << QStringList{QStringLiteral("<tool id='010' type='ink'/>"), QStringLiteral("<tool type='ink'/>"),
                       QStringLiteral("<tool id='0x1f' type='ink'/>")}
        << 3 << QList<int>{10, 0, 0} << QStringList{"Freehand Line", "Freehand Line", "Freehand Line"}
        << QStringList{"", "", ""} << QList<bool>{false, false, false} << 0;
    // An empty name attribute is still a name and replaces the caption of the type. Without a
    // name, an unknown type has an empty caption.
    QTest::newRow("name present even empty") << QStringList{QStringLiteral("<tool id='1' type='ink' name=''/>"),
                                                            QStringLiteral("<tool id='2' type='ink' name='Pen'/>"),
                                                            QStringLiteral("<tool id='3' type='bogus'/>")}
                                             << 3 << QList<int>{1, 2, 3} << QStringList{"", "Pen", ""}
                                             << QStringList{"", "", ""} << QList<bool>{false, false, false} << 0;
    // The first shortcut element at any depth counts, so the nested 7 wins over the direct child
    // 8. For the text flag only the first engine matters: in the second entry it has no type, so
    // the TextSelector after it changes nothing.
    QTest::newRow("shortcut anywhere, first engine decides")
        << QStringList{QStringLiteral("<tool id='1'><x><shortcut>7</shortcut></x><shortcut>8</shortcut>"
                                      "<engine type='TextSelector'/><engine type='SmoothLine'/></tool>"),
                       QStringLiteral("<tool id='2'><engine/><engine type='TextSelector'/></tool>")}
        << 2 << QList<int>{1, 2} << QStringList{"", ""} << QStringList{"7", ""} << QList<bool>{true, false} << 0;
}

void PageViewAnnotatorTest::reparseConfig()
{
    QFETCH(QStringList, entries);
    QFETCH(int, definitions);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, shortcuts);
    QFETCH(QList<bool>, text);
    QFETCH(int, warnings);

    Settings::setAnnotationTools(entries);
    // Has to live before the annotator is made, because the warnings are written during its
    // construction.
    MessageCollector collector;
    PageViewAnnotator annotator(m_view, m_document);
    QCOMPARE(collector.lines.count(QStringLiteral("Skipping malformed tool XML in AnnotationTools setting")), warnings);
    QCOMPARE(annotator.toolCount(), ids.count());
    int i = 0;
    for (const AnnotationToolItem &item : annotator.items()) {
        QCOMPARE(item.id, ids.at(i));
        QCOMPARE(item.text, captions.at(i));
        QCOMPARE(item.shortcut, shortcuts.at(i));
        QCOMPARE(item.isText, text.at(i));
        // The icon has this size even for a type that is not known.
        QCOMPARE(item.pixmap.size(), QSize(32, 32));
        ++i;
    }
    // Every root is in the definition: the tool bar shows once any is.
    Q_UNUSED(definitions);
    // For the row with the other root this also shows that the extra definition adds no button.
    annotator.setEnabled(true);
    QVERIFY(annotator.toolBar());
    QCOMPARE(annotator.toolBar()->buttons().count(), ids.count());
    annotator.setEnabled(false);
}

// The shipped list: one tool of each kind, each entry on one line.
void PageViewAnnotatorTest::defaultToolList()
{
    // init() has just restored the defaults and no test tool list was set, so this is the list a
    // new user gets.
    const QStringList tools = Settings::annotationTools();
    QVERIFY2(tools.count() >= 8, qPrintable(QString::number(tools.count())));
    QStringList kinds;
    for (const QString &tool : tools) {
        QVERIFY2(!tool.contains(QLatin1Char('\n')), qPrintable(tool));
        QVERIFY2(!tool.contains(QLatin1String("> <")), qPrintable(tool));
        QDomDocument doc;
        QVERIFY(doc.setContent(tool));
        QCOMPARE(doc.documentElement().tagName(), QStringLiteral("tool"));
        kinds.append(doc.documentElement().attribute(QStringLiteral("type")));
    }
    for (const char *kind : {"note-linked", "note-inline", "ink", "straight-line", "polygon", "highlight", "stamp"})
        QVERIFY2(kinds.contains(QLatin1String(kind)), kind);
    // One of the two shapes is enough here, unlike the kinds above, which must all be present.
    QVERIFY2(kinds.contains(QLatin1String("rectangle")) || kinds.contains(QLatin1String("ellipse")),
             qPrintable(kinds.join(QLatin1Char('|'))));
    PageViewAnnotator annotator(m_view, m_document);
    // Equal counts mean that no shipped entry was dropped as malformed or for its root element.
    QCOMPARE(annotator.toolCount(), tools.count());
}

void PageViewAnnotatorTest::toolIconProbes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QPoint>("drawn");
    QTest::addColumn<QPoint>("notDrawn");
    // A pixel of the drawing in the engine colour, and one it leaves alone.
    QTest::newRow("underline") << "underline" << QPoint(5, 13) << QPoint(5, 10);
    // Uses the two points of the underline row the other way round, so an icon with its line at
    // the wrong height fails one of the two probes.
    QTest::newRow("strikeout") << "strikeout" << QPoint(5, 10) << QPoint(5, 13);
    // Two neighbouring pixels of one row, the first drawn and the second not: the gap between
    // dashes is what is tested.
    QTest::newRow("squiggly dashes") << "squiggly" << QPoint(1, 13) << QPoint(2, 13);
    QTest::newRow("polygon") << "polygon" << QPoint(10, 7) << QPoint(10, 24);
    QTest::newRow("straight line") << "straight-line" << QPoint(10, 8) << QPoint(10, 12);
    QTest::newRow("rectangle") << "rectangle" << QPoint(12, 7) << QPoint(12, 3);
    QTest::newRow("ellipse") << "ellipse" << QPoint(12, 7) << QPoint(3, 8);
}

void PageViewAnnotatorTest::toolIconProbes()
{
    QFETCH(QString, type);
    QFETCH(QPoint, drawn);
    QFETCH(QPoint, notDrawn);
    QDomDocument doc;
    // Only the engine has a colour, so red in the icon can have come from nowhere else.
    QVERIFY(doc.setContent(
        QStringLiteral("<tool type='%1'><engine color='#ff0000'><annotation/></engine></tool>").arg(type)));
    const QImage icon = PageViewAnnotator::makeToolPixmap(doc.documentElement()).toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    const QColor on = icon.pixelColor(drawn);
    // The limits leave room for smoothed edges: a pixel need not be pure red, but must be clearly
    // red and not covered by another colour.
    QVERIFY2(on.red() > 150 && on.green() < 100 && on.blue() < 100, qPrintable(on.name(QColor::HexArgb)));
    const QColor off = icon.pixelColor(notDrawn);
    // The second pixel may be transparent or belong to the rest of the icon; it just must not be
    // the engine's red.
    QVERIFY2(!(off.red() > 150 && off.green() < 100 && off.blue() < 100), qPrintable(off.name(QColor::HexArgb)));
}

void PageViewAnnotatorTest::enabling()
{
    open("pages 2 300 400\n");
    PageViewAnnotator *annotator = start({QLatin1String(inkTool), QLatin1String(highlightTool)});
    // A QPointer turns null when the bar is destroyed, so the test can follow it after the
    // annotator has let go of it.
    QPointer<PageViewToolBar> bar = annotator->toolBar();
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->side(), PageViewToolBar::Left);
    QCOMPARE(bar->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!annotator->active());
    select(annotator, 3);
    QVERIFY(annotator->active());
    // A chosen tool makes the annotator active; annotating() becomes true only with a press that
    // starts a drawing.
    QVERIFY(!annotator->annotating());
    QCOMPARE(annotator->cursor().shape(), Qt::CrossCursor);

    // Enabling again keeps the bar.
    annotator->setEnabled(true);
    QCOMPARE(annotator->toolBar(), bar.data());

    // Disabling hides and deletes the bar and drops the tool.
    annotator->setEnabled(false);
    QVERIFY(!annotator->toolBar());
    QVERIFY(!annotator->active());
    QVERIFY(!annotator->engine());
    QVERIFY(bar);
    // The bar object still exists at this point. It may be hidden already or merely moved out of
    // the view's rectangle, and either is accepted.
    QVERIFY(!bar->isVisible() || !m_view->rect().intersects(bar->geometry()));
    // Objects given to deleteLater() wait for the event loop, which does not run inside this
    // function, so their deletion is triggered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!bar);
}

void PageViewAnnotatorTest::emptyDefinition()
{
    // No entries means no definition at all, and enabling then creates no bar.
    PageViewAnnotator *annotator = start({});
    QVERIFY(!annotator->toolBar());
    // A definition with only a non-tool root still shows an (empty) bar.
    PageViewAnnotator *other = start({QStringLiteral("<other/>")});
    QVERIFY(other->toolBar());
    QVERIFY(other->toolBar()->buttons().isEmpty());
}

void PageViewAnnotatorTest::sideChangeSaved()
{
    // The saved number 2 stands for the right side and 1, used below, for the top.
    Settings::setEditToolBarPlacement(2);
    PageViewAnnotator *annotator = start({QLatin1String(inkTool)});
    QCOMPARE(annotator->toolBar()->side(), PageViewToolBar::Right);
    annotator->toolBar()->setSide(PageViewToolBar::Top);
    // Emitted by hand, as if the user had moved the bar; the annotator has to store the number the
    // signal carries.
    Q_EMIT annotator->toolBar()->orientationChanged(1);
    QCOMPARE(Settings::editToolBarPlacement(), 1);
    // Saved at once: a fresh read of the settings file finds it.
    Settings::setEditToolBarPlacement(3);
    // The 3 was set in memory only. Reading the file must bring back the 1, which would not return
    // if the annotator had set the value without writing it.
    Settings::self()->readConfig();
    QCOMPARE(Settings::editToolBarPlacement(), 1);
}

// The text flag comes last and wins for the text tools.
void PageViewAnnotatorTest::toolFlagsOrder()
{
    Settings::setAnnotationTools({QLatin1String(inkTool), QLatin1String(highlightTool)});
    PageViewAnnotator annotator(m_view, m_document);
    // The flags are set while no bar exists, so this half checks that buttons created later pick
    // them up. Ink follows the general flag, the highlighter the text flag.
    annotator.setToolsEnabled(false);
    annotator.setTextToolsEnabled(true);
    annotator.setEnabled(true);
    QList<ToolBarButton *> buttons = annotator.toolBar()->buttons();
    QVERIFY(!buttons.at(0)->isEnabled());
    QVERIFY(buttons.at(1)->isEnabled());
    // The same button pointers are used again: on a living bar the flags reach the existing
    // buttons.
    annotator.setToolsEnabled(true);
    annotator.setTextToolsEnabled(false);
    QVERIFY(buttons.at(0)->isEnabled());
    QVERIFY(!buttons.at(1)->isEnabled());
    annotator.setEnabled(false);
}

void PageViewAnnotatorTest::chooseTool_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<bool>("engine");
    QTest::addColumn<QStringList>("warnings");

    // The first child must be the engine element. A comment in front of it is enough for the
    // description to be refused.
    QTest::newRow("comment before engine")
        << "<tool id='1' type='ink'><!-- c --><engine type='SmoothLine'/></tool>" << false
        << QStringList{"tools.xml: couldn't find good engine description. check xml."};
    // The message has double quotes inside its single ones, because Qt's debug stream quotes
    // strings. The unknown type gives its own line, then the general one.
    QTest::newRow("unknown engine") << "<tool id='1' type='ink'><engine type='Foo'/></tool>" << false
                                    << QStringList{"tools.xml: engine type:'\"Foo\"' is not defined!",
                                                   "tools.xml: couldn't find good engine description. check xml."};
    // Every engine element makes an engine and the last one stays, here the text selector. This
    // differs from the text flag of an item, which goes by the first engine.
    QTest::newRow("later engine replaces")
        << "<tool id='1' type='ink'><engine type='SmoothLine'/><engine type='TextSelector'/></tool>" << true
        << QStringList();
    QTest::newRow("no children") << "<tool id='1' type='ink'/>" << false
                                 << QStringList{"tools.xml: couldn't find good engine description. check xml."};
}

void PageViewAnnotatorTest::chooseTool()
{
    QFETCH(QString, tool);
    QFETCH(bool, engine);
    QFETCH(QStringList, warnings);
    open("pages 1 300 400\n");
    PageViewAnnotator *annotator = start({tool});
    MessageCollector collector;
    // Called directly, so no button click is involved and the collector sees what the choice
    // itself writes.
    annotator->slotToolSelected(1);
    QCOMPARE(bool(annotator->engine()), engine);
    QCOMPARE(annotator->active(), engine);
    // Each expected line has to be there; other lines may come as well.
    for (const QString &warning : warnings)
        QVERIFY2(collector.lines.contains(warning), qPrintable(collector.lines.join(QLatin1Char('|'))));
    if (engine && tool.contains(QLatin1String("TextSelector"))) {
        QVERIFY(dynamic_cast<TextSelectorEngine *>(annotator->engine()));
        QCOMPARE(annotator->cursor().shape(), Qt::IBeamCursor);
    }
    // The tip needs a child element, whether or not an engine came of it.
    QCOMPARE(d()->message->isVisible(), tool.contains(QLatin1String("<engine")));
}

void PageViewAnnotatorTest::tips_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("tip");
    QTest::newRow("ellipse") << "ellipse" << "Draw an ellipse (drag to select a zone)";
    QTest::newRow("highlight") << "highlight" << "Highlight text";
    QTest::newRow("ink") << "ink" << "Draw a freehand line";
    QTest::newRow("note-inline") << "note-inline" << "Inline Text Annotation (drag to select a zone)";
    QTest::newRow("note-linked") << "note-linked" << "Put a pop-up note";
    QTest::newRow("polygon") << "polygon" << "Draw a polygon (click on the first point to close it)";
    QTest::newRow("rectangle") << "rectangle" << "Draw a rectangle";
    QTest::newRow("squiggly") << "squiggly" << "Squiggle text";
    QTest::newRow("stamp") << "stamp" << "Put a stamp symbol";
    QTest::newRow("straight-line") << "straight-line" << "Draw a straight line";
    QTest::newRow("strikeout") << "strikeout" << "Strike out text";
    QTest::newRow("underline") << "underline" << "Underline text";
    // The type is compared with its case, so "Ink" is not "ink" and has no tip.
    QTest::newRow("unknown") << "Ink" << "";
}

// The tip is the shown message: its picture equals that of the expected
// text shown the same way.
void PageViewAnnotatorTest::tips()
{
    QFETCH(QString, type);
    QFETCH(QString, tip);
    open("pages 1 300 400\n");
    PageViewAnnotator *annotator = start(
        {QStringLiteral("<tool id='1' type='%1'><engine type='SmoothLine'/></tool>").arg(type)});
    annotator->slotToolSelected(1);
    // Taken before the message is shown again below, as both pictures are grabbed from the same
    // widget.
    const QImage shown = messageImage();
    if (tip.isEmpty()) {
        QVERIFY(shown.isNull());
        return;
    }
    QVERIFY(!shown.isNull());
    // Hidden in between, so the second picture can only come from the call that follows.
    m_view->displayMessage(QString());
    m_view->displayMessage(tip, QString(), PageViewMessage::Annotation, -1);
    QCOMPARE(shown, messageImage());

    // -1 hides the message.
    annotator->slotToolSelected(-1);
    QVERIFY(!d()->message->isVisible());
    QVERIFY(!annotator->engine());
}

void PageViewAnnotatorTest::unknownToolId()
{
    open("pages 1 300 400\n");
    PageViewAnnotator *annotator = start({QLatin1String(inkTool)});
    MessageCollector collector;
    // An id without a tool leaves nothing chosen and does so silently, with neither a log line nor
    // a tip.
    annotator->slotToolSelected(42);
    QVERIFY(!annotator->engine());
    QVERIFY(collector.lines.isEmpty());
    QVERIFY(!d()->message->isVisible());
}

void PageViewAnnotatorTest::freehandAnnotation()
{
    open("pages 2 300 400\n");
    PageViewAnnotator *annotator = start({QLatin1String(inkTool)});
    select(annotator, 3);
    QVERIFY(annotator->toolBar()->buttons().first()->isChecked());
    const QDateTime before = QDateTime::currentDateTime();
    // An empty undo history at the start lets a single undo() that empties it again prove that the
    // stroke is one step.
    QVERIFY(!m_document->canUndo());

    mouse(annotator, QEvent::MouseButtonPress, at(0, 0.2, 0.2));
    QVERIFY(annotator->annotating());
    mouse(annotator, QEvent::MouseMove, at(0, 0.3, 0.25));
    mouse(annotator, QEvent::MouseMove, at(0, 0.4, 0.3));
    mouse(annotator, QEvent::MouseButtonRelease, at(0, 0.4, 0.3));

    const QLinkedList<Annotation *> annotations = m_document->page(0)->annotations();
    QCOMPARE(annotations.count(), 1);
    auto *ink = dynamic_cast<InkAnnotation *>(annotations.first());
    QVERIFY(ink);
    QCOMPARE(ink->author(), QStringLiteral("Tester"));
    const QString dates = ink->creationDate().toString(Qt::ISODateWithMs) + QStringLiteral(" to ")
                          + ink->modificationDate().toString(Qt::ISODateWithMs) + QStringLiteral(" after ")
                          + before.toString(Qt::ISODateWithMs);
    QVERIFY2(ink->creationDate() >= before, qPrintable(dates));
    QVERIFY2(ink->modificationDate() >= ink->creationDate(), qPrintable(dates));
    QCOMPARE(ink->style().width(), 2.0);
    // The press and the two moves make three points. The release, at the place of the last move,
    // adds none.
    QCOMPARE(ink->inkPaths().first().count(), 3);
    // Event positions end up on pixels, so the result is compared with a tolerance: 0.01 is 3
    // pixels on a page 300 wide.
    QVERIFY2(qAbs(ink->inkPaths().first().last().x - 0.4) < 0.01,
             qPrintable(QString::number(ink->inkPaths().first().last().x, 'g', 17)));
    QVERIFY(!m_document->page(1)->hasAnnotations());
    // One undo step; the button is unchecked and the tool deselected.
    QVERIFY(m_document->canUndo());
    m_document->undo();
    QVERIFY(!m_document->page(0)->hasAnnotations());
    QVERIFY(!m_document->canUndo());
    QVERIFY(!annotator->engine());
    QVERIFY(!annotator->annotating());
    QVERIFY(!annotator->toolBar()->buttons().first()->isChecked());
}

void PageViewAnnotatorTest::pressOutsideItems()
{
    open("pages 1 300 400\n");
    PageViewAnnotator *annotator = start({QLatin1String(inkTool)});
    select(annotator, 3);
    // Built by hand because mouse() would replace a null item by the one of page 0.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(annotator->routeMouseEvent(&press, nullptr).isNull());
    QVERIFY(!annotator->annotating());
    // Later moves and releases over a page do not start a drawing.
    QVERIFY(mouse(annotator, QEvent::MouseMove, at(0, 0.5, 0.5)).isNull());
    QVERIFY(mouse(annotator, QEvent::MouseButtonRelease, at(0, 0.5, 0.5)).isNull());
    QVERIFY(!annotator->annotating());
    QVERIFY(!m_document->page(0)->hasAnnotations());
}

void PageViewAnnotatorTest::dragClampsToLockedPage()
{
    open("pages 2 300 400\n");
    PageViewAnnotator *annotator = start({QLatin1String(lineTool)});
    select(annotator, 5);
    // The first click ties the drawing to page 0; points that follow are measured on that page,
    // whatever item comes with the event.
    mouse(annotator, QEvent::MouseButtonPress, at(0, 0.5, 0.5));
    mouse(annotator, QEvent::MouseButtonRelease, at(0, 0.5, 0.5));
    // The second point lies on the next page, past the first one's edge.
    const QPointF beyond = at(1, 0.5, 0.5);
    mouse(annotator, QEvent::MouseButtonPress, beyond, Qt::LeftButton, item(1));
    mouse(annotator, QEvent::MouseButtonRelease, beyond, Qt::LeftButton, item(1));
    QVERIFY(!m_document->page(1)->hasAnnotations());
    QCOMPARE(m_document->page(0)->annotations().count(), 1);
    auto *line = static_cast<LineAnnotation *>(m_document->page(0)->annotations().first());
    const NormalizedPoint last = line->linePoints().last();
    const QString lastPoint = QString::number(last.x, 'g', 17) + QLatin1Char(',') + QString::number(last.y, 'g', 17);
    QVERIFY2(last.x >= 0.0 && last.x <= 1.0, qPrintable(lastPoint));
    // The point lies outside page 0, so it is moved to that page's edge. With the pages one below
    // the other y becomes 1.0, side by side x does. The clamp assigns the limit itself, so an
    // exact comparison works.
    QVERIFY2(last.y == 1.0 || last.x == 1.0, qPrintable(lastPoint));
}

void PageViewAnnotatorTest::repaintAreas()
{
    open("pages 1 300 400\n");
    PageViewAnnotator *annotator = start({QLatin1String(inkTool)});
    select(annotator, 3);
    const QRect itemRect = item(0)->uncroppedGeometry();
    mouse(annotator, QEvent::MouseButtonPress, at(0, 0.2, 0.2));
    const QRect first = mouse(annotator, QEvent::MouseMove, at(0, 0.3, 0.2));
    // The newest segment with two pixels around, in content pixels.
    QVERIFY(first.isValid());
    auto text = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // The segment runs from 0.2 to 0.3 of a page 300 pixels wide, which is 30 pixels. With two
    // pixels on either side that makes about 34, so 40 would already be too much.
    QVERIFY2(first.width() < 40, qPrintable(text(first)));
    // 75 and 80 pixels from the page corner are 0.25 of the width and 0.2 of the height, the
    // middle of the segment.
    QVERIFY2(first.contains(itemRect.topLeft() + QPoint(75, 80)),
             qPrintable(text(first) + QStringLiteral(" in ") + text(itemRect)));
    // Tells whether a region touches the current drawing; moved by 200 pixels both ways it no
    // longer does.
    QVERIFY(annotator->routePaints(first));
    QVERIFY(!annotator->routePaints(first.translated(200, 200)));
    // The next returns the union of the previous area and the new one.
    const QRect second = mouse(annotator, QEvent::MouseMove, at(0, 0.3, 0.3));
    QVERIFY2(second.contains(first), qPrintable(text(second) + QStringLiteral(" against ") + text(first)));
    // The new segment goes down from 0.2 to 0.3 of 400 pixels, so 40 pixels plus the margins. Much
    // more than that would mean repainting a good part of the page on every move.
    QVERIFY2(second.height() < 60, qPrintable(text(second)));
    QVERIFY2(second.width() < 40, qPrintable(text(second)));
}

void PageViewAnnotatorTest::drawingDroppedWithItems()
{
    open("pages 1 300 400\n");
    PageViewAnnotator *annotator = start({QLatin1String(inkTool)});
    // The view's own annotator, as the review toggle makes it.
    UiTestAccess::pageViewState(m_view)->annotator = annotator;
    // The view reaches its annotator through its private state, so the assignment above must be in
    // place before the document is replaced.
    select(annotator, 3);
    mouse(annotator, QEvent::MouseButtonPress, at(0, 0.2, 0.2));
    mouse(annotator, QEvent::MouseMove, at(0, 0.3, 0.2));
    QVERIFY(annotator->annotating());
    // Another document replaces the page items under the stroke: the stroke
    // goes with them, the tool stays chosen and draws on the new pages.
    open("pages 1 300 400\n");
    QVERIFY(!annotator->annotating());
    QVERIFY(annotator->engine());
    // No press has come since the pages changed, so the move has no page to draw on and gives no
    // area. A stroke still held here would refer to an item that is gone.
    QVERIFY(!mouse(annotator, QEvent::MouseMove, at(0, 0.4, 0.4)).isValid());
    mouse(annotator, QEvent::MouseButtonPress, at(0, 0.2, 0.2));
    QVERIFY(annotator->annotating());
}

void PageViewAnnotatorTest::rightButton()
{
    open("pages 1 300 400\n");
    PageViewAnnotator *annotator = start({QLatin1String(inkTool)});
    select(annotator, 3);
    mouse(annotator, QEvent::MouseButtonPress, at(0, 0.2, 0.2));
    mouse(annotator, QEvent::MouseMove, at(0, 0.3, 0.2));
    // A right press is swallowed: the stroke goes on.
    QVERIFY(mouse(annotator, QEvent::MouseButtonPress, at(0, 0.3, 0.2), Qt::RightButton).isNull());
    QVERIFY(annotator->annotating());
    // Its release deselects and drops the stroke.
    QVERIFY(mouse(annotator, QEvent::MouseButtonRelease, at(0, 0.3, 0.2), Qt::RightButton).isNull());
    QVERIFY(!annotator->engine());
    QVERIFY(!annotator->annotating());
    QVERIFY(!annotator->toolBar()->buttons().first()->isChecked());
    // Deselecting does not complete a stroke: the points drawn so far are thrown away, not stored.
    QVERIFY(!m_document->page(0)->hasAnnotations());
}

void PageViewAnnotatorTest::escape()
{
    open("pages 1 300 400\n");
    PageViewAnnotator *annotator = start({QLatin1String(inkTool)});
    select(annotator, 3);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // The result tells the caller whether the key was used. Any key but the one the annotator
    // wants has to stay available and leave the tool alone.
    QVERIFY(!annotator->routeKeyEvent(&other));
    QVERIFY(annotator->engine());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QVERIFY(annotator->routeKeyEvent(&escape));
    QVERIFY(!annotator->engine());
    QVERIFY(!annotator->toolBar()->buttons().first()->isChecked());
}

void PageViewAnnotatorTest::continuousMode()
{
    open("pages 1 300 400\n");
    PageViewAnnotator *annotator = start({QLatin1String(lineTool), QLatin1String(inkTool)});
    ToolBarButton *button = annotator->toolBar()->buttons().first();
    QTest::mouseClick(button, Qt::LeftButton);
    // The first click chooses the tool, and the double click then makes it stay chosen after each
    // annotation.
    QTest::mouseDClick(button, Qt::LeftButton);
    QVERIFY(annotator->continuousMode());
    QVERIFY(button->isChecked());

    for (int round = 0; round < 2; ++round) {
        // Clears the tip, so that a message visible at the end of the round would come from the
        // tool being made ready again.
        m_view->displayMessage(QString());
        // Two clicks make one line. The second round moves down from 0.3 to 0.4, so the lines do
        // not lie on each other.
        for (double x : {0.2, 0.6}) {
            mouse(annotator, QEvent::MouseButtonPress, at(0, x, 0.3 + round * 0.1));
            mouse(annotator, QEvent::MouseButtonRelease, at(0, x, 0.3 + round * 0.1));
        }
        QCOMPARE(m_document->page(0)->annotations().count(), round + 1);
        // The same tool is ready again, without its tip.
        QVERIFY(annotator->engine());
        QVERIFY(button->isChecked());
        QVERIFY(!d()->message->isVisible());
    }

    // Another tool ends continuous mode; the first one again shows its tip.
    select(annotator, 3);
    QVERIFY(!annotator->continuousMode());
    // Id 5 is the line tool again. Continuous mode is over, so this counts as a fresh choice and
    // shows its tip.
    select(annotator, 5);
    QVERIFY(d()->message->isVisible());
}

void PageViewAnnotatorTest::popupNoteOpensWindow()
{
    open("pages 1 300 400\n");
    PageViewAnnotator *annotator = start({QLatin1String(noteTool)});
    select(annotator, 1);
    mouse(annotator, QEvent::MouseButtonPress, at(0, 0.5, 0.5));
    mouse(annotator, QEvent::MouseButtonRelease, at(0, 0.5, 0.5));
    QCOMPARE(m_document->page(0)->annotations().count(), 1);
    Annotation *note = m_document->page(0)->annotations().first();
    QVERIFY(note->openDialogAfterCreation());
    // The windows are kept by annotation, and value() gives null for one without a window, so this
    // fails if none was opened.
    QVERIFY(d()->noteWindows.value(note));
}

void PageViewAnnotatorTest::polygonEscapeDropsIt()
{
    open("pages 1 300 400\n");
    PageViewAnnotator *annotator = start({QLatin1String(polygonTool)});
    select(annotator, 6);
    // Two corners without a click on the first one leave the polygon open, so it exists only in
    // the engine.
    for (double x : {0.2, 0.5}) {
        mouse(annotator, QEvent::MouseButtonPress, at(0, x, 0.3));
        mouse(annotator, QEvent::MouseButtonRelease, at(0, x, 0.3));
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape is used up by the annotator and drops the open shape together with the tool, rather
    // than closing it from its two corners.
    QVERIFY(annotator->routeKeyEvent(&escape));
    QVERIFY(!m_document->page(0)->hasAnnotations());
    QVERIFY(!annotator->engine());
}

void PageViewAnnotatorTest::textMarkup()
{
    // A grey page: its content (and so the text's room) fills it.
    open("feature text\n"
         "text 0 0.1 0.1 0.3 0.15 alpha\n"
         "text 0 0.35 0.1 0.6 0.15 beta\n"
         "text 0 0.1 0.2 0.4 0.25 gamma\n"
         "page 300 400 #808080\n");
    PageViewAnnotator *annotator = start({QLatin1String(highlightTool)});
    select(annotator, 4);
    // The drag starts left of alpha at that word's height and ends inside gamma on the next line.
    // Alpha and beta form the first line, so the selection needs at least two rectangles.
    mouse(annotator, QEvent::MouseButtonPress, at(0, 0.05, 0.12));
    mouse(annotator, QEvent::MouseMove, at(0, 0.35, 0.22));
    auto *engine = dynamic_cast<TextSelectorEngine *>(annotator->engine());
    QVERIFY(engine);
    QVERIFY(engine->selection());
    QVERIFY2(engine->selection()->count() >= 2, qPrintable(QString::number(engine->selection()->count())));

    // The preview: half-transparent boxes in the engine colour.
    const QRect itemRect = item(0)->uncroppedGeometry();
    // The preview is painted in content coordinates without any shift, so the image has to reach
    // from the origin past the page's far corner.
    QImage image(itemRect.right() + 10, itemRect.bottom() + 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        annotator->routePaint(&painter, image.rect());
    }
    // (0.2, 0.125) lies in the middle of alpha, which spans 0.1 to 0.3 across and 0.1 to 0.15
    // down.
    const QColor preview = image.pixelColor(itemRect.left() + int(0.2 * itemRect.width()),
                                            itemRect.top() + int(0.125 * itemRect.height()));
    // Yellow at half strength over white keeps red and green at 255 and halves blue to about 128;
    // the tolerance takes up rounding.
    QVERIFY2(preview.red() == 255 && preview.green() == 255 && qAbs(preview.blue() - 128) < 3,
             qPrintable(preview.name()));

    // Back to the first word alone: one quad, but the boundary keeps the
    // larger preview of this drag.
    mouse(annotator, QEvent::MouseMove, at(0, 0.2, 0.12));
    QVERIFY(engine->selection());
    // Counted just before the release, since the tool is deselected once the annotation exists.
    // The highlight must have one quad for each of these rectangles.
    const int quads = engine->selection()->count();
    mouse(annotator, QEvent::MouseButtonRelease, at(0, 0.2, 0.12));

    QCOMPARE(m_document->page(0)->annotations().count(), 1);
    auto *highlight = dynamic_cast<HighlightAnnotation *>(m_document->page(0)->annotations().first());
    QVERIFY(highlight);
    QCOMPARE(highlight->highlightType(), HighlightAnnotation::Highlight);
    QCOMPARE(highlight->highlightQuads().count(), quads);
    QCOMPARE(highlight->style().color(), QColor(Qt::red));
    const HighlightAnnotation::Quad &quad = highlight->highlightQuads().first();
    QVERIFY(!quad.capStart());
    QVERIFY(!quad.capEnd());
    QCOMPARE(quad.feather(), 1.0);
    // Points 0 and 3 share one side of the quad and 1 and 2 the other. Page coordinates grow
    // downwards, so the larger y of point 0 puts it below point 3.
    QVERIFY2(quad.point(0).y > quad.point(3).y,
             qPrintable(QString::number(quad.point(0).y, 'g', 17) + QStringLiteral(" against ")
                        + QString::number(quad.point(3).y, 'g', 17)));
    QCOMPARE(quad.point(0).x, quad.point(3).x);
    QCOMPARE(quad.point(1).x, quad.point(2).x);
    const NormalizedRect box = highlight->boundingRectangle();
    QVERIFY2(box.left <= 0.1 + 0.01, qPrintable(QString::number(box.left, 'g', 17)));
    // Alpha, the only word left selected, ends at 0.15. A bottom of about 0.25 is that of gamma,
    // so the box still covers the widest extent of the drag.
    QVERIFY2(box.bottom >= 0.25 - 0.01, qPrintable(QString::number(box.bottom, 'g', 17)));
}

void PageViewAnnotatorTest::textMarkupWithoutText()
{
    open("feature text\npage 300 400 #808080\n");
    PageViewAnnotator *annotator = start({QLatin1String(highlightTool)});
    select(annotator, 4);
    mouse(annotator, QEvent::MouseButtonPress, at(0, 0.05, 0.12));
    // The fixture has the text feature but no words, so the drag finds nothing to select and there
    // is nothing to repaint.
    QVERIFY(mouse(annotator, QEvent::MouseMove, at(0, 0.6, 0.6)).isNull());
    auto *engine = dynamic_cast<TextSelectorEngine *>(annotator->engine());
    QVERIFY(engine && !engine->selection());
    mouse(annotator, QEvent::MouseButtonRelease, at(0, 0.6, 0.6));
    QVERIFY(!m_document->page(0)->hasAnnotations());
    // The tool stays chosen.
    QVERIFY(annotator->engine());
}

void PageViewAnnotatorTest::tabletEvents()
{
    open("pages 1 300 400\n");
    PageViewAnnotator *annotator = start({QLatin1String(inkTool)});
    select(annotator, 3);
    // Tablet events are matched by their global position, so the viewport's corner on the screen
    // is added here and handed over for the way back.
    const QPoint origin = m_view->viewport()->mapToGlobal(QPoint(0, 0));
    auto tablet = [&](QEvent::Type type, const QPointF &viewportPos) {
        const QPointF global = viewportPos + QPointF(origin);
        return QTabletEvent(type, viewportPos, global, QTabletEvent::Stylus, QTabletEvent::Pen, 0.5, 0, 0, 0, 0, 0,
                            Qt::NoModifier, 1, Qt::LeftButton, Qt::LeftButton);
    };

    // Without an item: not accepted.
    QTabletEvent none = tablet(QEvent::TabletPress, at(0, 0.5, 0.5));
    // Accepted beforehand, so that the check after the call shows what the annotator did with the
    // event and not the state it was created in.
    none.accept();
    QVERIFY(annotator->routeTabletEvent(&none, nullptr, origin).isNull());
    QVERIFY(!none.isAccepted());

    // A press over the tool bar is ignored.
    const QPointF overBar = QPointF(annotator->toolBar()->geometry().center() - m_view->viewport()->pos());
    QTabletEvent barPress = tablet(QEvent::TabletPress, overBar);
    barPress.accept();
    QVERIFY(annotator->routeTabletEvent(&barPress, item(0), origin).isNull());
    QVERIFY(!barPress.isAccepted());
    QVERIFY(!annotator->annotating());

    // A stroke; a move over the tool bar is still routed.
    QTabletEvent press = tablet(QEvent::TabletPress, at(0, 0.5, 0.5));
    annotator->routeTabletEvent(&press, item(0), origin);
    QVERIFY(annotator->annotating());
    QTabletEvent move = tablet(QEvent::TabletMove, at(0, 0.6, 0.5));
    QVERIFY(annotator->routeTabletEvent(&move, item(0), origin).isValid());
    QTabletEvent barMove = tablet(QEvent::TabletMove, overBar);
    // Only a press is held back over the bar. A stroke that has begun goes on there, or drawing
    // past the bar would leave a gap.
    QVERIFY(annotator->routeTabletEvent(&barMove, item(0), origin).isValid());
    QTabletEvent release = tablet(QEvent::TabletRelease, at(0, 0.6, 0.5));
    annotator->routeTabletEvent(&release, item(0), origin);
    QCOMPARE(m_document->page(0)->annotations().count(), 1);
    auto *ink = static_cast<InkAnnotation *>(m_document->page(0)->annotations().first());
    // The press, the move and the move over the bar are three points; the release adds none.
    QCOMPARE(ink->inkPaths().first().count(), 3);
    QVERIFY2(qAbs(ink->inkPaths().first().first().x - 0.5) < 0.01,
             qPrintable(QString::number(ink->inkPaths().first().first().x, 'g', 17)));
}

void PageViewAnnotatorTest::routePaint()
{
    open("pages 1 300 400\n");
    PageViewAnnotator *annotator = start({QLatin1String(inkTool)});
    select(annotator, 3);
    // Nothing locked: nothing painted.
    QImage image(m_view->contentAreaPosition().x() + 1000, 1000, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // QImage shares its data until one copy is written to, so this one keeps the white picture
    // when the other is painted on.
    const QImage blank = image;
    {
        QPainter painter(&image);
        annotator->routePaint(&painter, image.rect());
    }
    QCOMPARE(image, blank);
    // The stroke crosses the page at half its height from 0.1 to 0.9 of the width, so it passes
    // through the centre probed below.
    mouse(annotator, QEvent::MouseButtonPress, at(0, 0.1, 0.5));
    mouse(annotator, QEvent::MouseMove, at(0, 0.9, 0.5));
    {
        QPainter painter(&image);
        annotator->routePaint(&painter, image.rect());
    }
    const QRect r = item(0)->uncroppedGeometry();
    // Qt::green is #00ff00, the engine colour of inkTool. An exact match means the stroke covers
    // this pixel fully.
    QCOMPARE(image.pixelColor(r.left() + r.width() / 2, r.top() + r.height() / 2), QColor(Qt::green));
}

void PageViewAnnotatorTest::inlineNote()
{
    open("pages 1 300 400\n");
    PageViewAnnotator *annotator = start({QLatin1String(inlineTool)});
    ActingResponder &responder = m_responder;
    select(annotator, 2);
    mouse(annotator, QEvent::MouseButtonPress, at(0, 0.2, 0.2));
    mouse(annotator, QEvent::MouseMove, at(0, 0.4, 0.3));
    mouse(annotator, QEvent::MouseButtonRelease, at(0, 0.4, 0.3));
    // The release is finished first; the text is asked afterwards.
    QVERIFY(responder.requests.isEmpty());
    // The tool is already deselected although the note does not exist yet, so the request that
    // follows cannot count on the engine.
    QVERIFY(!annotator->engine());
    // Runs the event loop until the queued request has come. The answer is handled in the same go,
    // so the note can be checked right after.
    QTRY_COMPARE(responder.requests.count(), 1);
    const VDialogResponder::Request request = responder.requests.first();
    QCOMPARE(request.kind, VDialogResponder::InputDialog);
    QCOMPARE(request.variant, QStringLiteral("getMultiLineText"));
    QCOMPARE(request.caption, QStringLiteral("New Text Note"));
    QCOMPARE(request.text, QStringLiteral("Text of the new note:"));
    // Without a parent, the dialog's life is not tied to that of the view.
    QVERIFY(!request.parent);
    QCOMPARE(m_document->page(0)->annotations().count(), 1);
    auto *note = dynamic_cast<TextAnnotation *>(m_document->page(0)->annotations().first());
    QVERIFY(note);
    QCOMPARE(note->contents(), QStringLiteral("inline text"));
    QCOMPARE(note->textType(), TextAnnotation::InPlace);
    QCOMPARE(note->author(), QStringLiteral("Tester"));
    QVERIFY(m_document->canUndo());
}

void PageViewAnnotatorTest::inlineNoteCancelled()
{
    open("pages 1 300 400\n");
    PageViewAnnotator *annotator = start({QLatin1String(inlineTool)});
    ActingResponder &responder = m_responder;
    responder.accept = false;
    select(annotator, 2);
    mouse(annotator, QEvent::MouseButtonPress, at(0, 0.2, 0.2));
    mouse(annotator, QEvent::MouseButtonRelease, at(0, 0.2, 0.2));
    QTRY_COMPARE(responder.requests.count(), 1);
    // Gives a note added by mistake the time to appear before the test looks for it.
    settle();
    QVERIFY(!m_document->page(0)->hasAnnotations());
    QVERIFY(!m_document->canUndo());
}

void PageViewAnnotatorTest::inlineNoteDocumentClosed()
{
    open("pages 2 300 400\n");
    PageViewAnnotator *annotator = start({QLatin1String(inlineTool)});
    ActingResponder &responder = m_responder;
    // The document is closed and opened again while the dialog is shown.
    responder.act = [this]() {
        // The old pages end here, and the new document has a page 1 as well. A check of the page
        // number alone would pass, and the note would land in a document the user did not click
        // on.
        m_document->closeDocument();
        QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), "pages 2 300 400\n"));
    };
    select(annotator, 2);
    mouse(annotator, QEvent::MouseButtonPress, at(1, 0.2, 0.2), Qt::LeftButton, item(1));
    mouse(annotator, QEvent::MouseButtonRelease, at(1, 0.2, 0.2), Qt::LeftButton, item(1));
    QTRY_COMPARE(responder.requests.count(), 1);
    settle();
    QVERIFY(!m_document->page(0)->hasAnnotations());
    QVERIFY(!m_document->page(1)->hasAnnotations());
    QVERIFY(!m_document->canUndo());
}

void PageViewAnnotatorTest::inlineNoteAnnotatorDeleted()
{
    open("pages 1 300 400\n");
    QPointer<PageViewAnnotator> annotator = start({QLatin1String(inlineTool)});
    ActingResponder &responder = m_responder;
    // Deletes the annotator while its own request is still waiting for the answer, so the code
    // after the dialog must not touch its members without checking. The capture by reference lets
    // the QPointer outside turn null.
    responder.act = [&annotator]() { delete annotator.data(); };
    select(annotator, 2);
    mouse(annotator, QEvent::MouseButtonPress, at(0, 0.2, 0.2));
    mouse(annotator, QEvent::MouseButtonRelease, at(0, 0.2, 0.2));
    QTRY_COMPARE(responder.requests.count(), 1);
    settle();
    QVERIFY(!annotator);
    QVERIFY(!m_document->page(0)->hasAnnotations());
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    // Names a settings file of this test's own before init() calls Settings::self(), since
    // sideChangeSaved() writes to the file.
    Settings::instance(QStringLiteral("perusapageviewannotatortestrc"));
    PageViewAnnotatorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pageviewannotatortest.moc"
