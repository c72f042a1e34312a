// The view object: its widget stack with and without a host container, the
// framed style, registration over its life, the starting-up phase, the
// settings application and the text areas' shared accessibility factory.

#include "orvikbuffer.h"
#include "orvikhighlight.h"
#include "orvikhlmanager.h"
#include "orvikiconborder.h"
#include "orvikmessagewidget.h"
#include "orvikcommandlinebar.h"
#include "orvikcompletionwidget.h"
#include "orvikkeywordcompletion.h"
#include "orvikwordcompletion.h"
#include "orviksnippetglobal.h"
#include "snippetcompletionmodel.h"
#include "orvikconfig.h"
#include "orvikdictionarybar.h"
#include "orvikgotobar.h"
#include "orvikrendererconfig.h"
#include "orvikscrollbar.h"
#include "orviksearchbar.h"
#include "orviktextfolding.h"
#include "orvikviemulatedcommandbar.h"
#include "orvikviewaccessible.h"
#include "orvikviewbar.h"
#include "syntaxtestdata.h"
#include "viewfixture.h"

#include <penna/message.h>
#include <vcomponentdata.h>
#include <vglobalsettings.h>
#include <vxmlguifactory.h>

#include <QAccessible>
#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QLayout>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>

using namespace ViewFixture;

namespace
{
// A host that records its calls; it may answer no parent, and it may
// change a view's settings while the view is being built.
class BarHost : public QObject, public Penna::ViewBarContainer
{
    Q_OBJECT
    Q_INTERFACES(Penna::ViewBarContainer)

public:
    // The view's constructor calls this, so the view is only partly built here. Returning null
    // turns the offer down, and the bar then stays inside the view, as
    // barsInsideWithoutAUsableHost() checks.
    QWidget *getViewBarParent(Penna::View *view, Position position) override
    {
        // The position is written as its number: 1 is the top bar and 3 the bottom bar, as
        // hostContainerKeepsTheBars() shows by matching the "add" entries to the widgets.
        calls << QStringLiteral("parent %1").arg(position);
        if (changeSettingsWhileBuilding) {
            // The downcast and the call to config() work only because the constructor has its
            // config object ready before it asks the host for a parent.
            auto *zazodView = static_cast<ZazodView *>(view);
            zazodView->config()->setDynWordWrap(true);
            // Read straight after the change: true here would mean the setting took effect in the
            // middle of construction.
            wrapSeenWhileBuilding = zazodView->dynWordWrap();
        }
        return answerParent ? &strip : nullptr;
    }
    // Records the widget as well as the call, so a test can tell which bar came first. The widget
    // is not placed in a layout here.
    void addViewBarToLayout(Penna::View *, QWidget *bar, Position position) override
    {
        calls << QStringLiteral("add %1").arg(position);
        bars << bar;
    }
    void showViewBarForView(Penna::View *, Position position) override
    {
        calls << QStringLiteral("show %1").arg(position);
    }
    void hideViewBarForView(Penna::View *, Position position) override
    {
        calls << QStringLiteral("hide %1").arg(position);
    }
    void deleteViewBarForView(Penna::View *, Position position) override
    {
        calls << QStringLiteral("delete %1").arg(position);
    }

    // Both switches must be set before the view is made, since the constructor is what calls
    // getViewBarParent().
    bool answerParent = true;
    bool changeSettingsWhileBuilding = false;
    bool wrapSeenWhileBuilding = false;
    // Parent of the bars when answerParent is true. It is a member, so a host has to outlive the
    // views built with it; the tests declare the host before the fixture or view for that reason.
    QWidget strip;
    QStringList calls;
    QList<QWidget *> bars;
};

// A container that offers no view bar interface.
class PlainHost : public QObject
{
    Q_OBJECT
};

// Makes the view take its framed layout: a frame around the contents only, with the scroll bars
// set apart from it. What is not overridden goes to the proxied base style.
class FramedStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ScrollView_FrameOnlyAroundContents)
            return true;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // The 7 comes back in framedStyle(), both as the width of the spacer beside the frame and
        // as the height of the one below the text row.
        if (metric == PM_ScrollView_ScrollBarSpacing)
            return 7;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// The widgets of a layout, nested layouts flattened, spacers as null.
void collect(QLayout *layout, QList<QWidget *> &widgets)
{
    // Walks depth first, so the list has the widgets in layout order. A spacer has neither a
    // widget nor a layout, matches neither branch and adds no entry.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget())
            widgets << item->widget();
        else if (item->layout())
            collect(item->layout(), widgets);
    }
}

// A definition with block comments that start a folding region.
const QByteArray commented =
    "<highlighting><contexts>"
    "<context name=\"Normal\" attribute=\"Text\" lineEndContext=\"#stay\">"
    "<Detect2Chars attribute=\"Comment\" context=\"Comment\" char=\"/\" char1=\"*\" beginRegion=\"c\"/>"
    "</context>"
    "<context name=\"Comment\" attribute=\"Comment\" lineEndContext=\"#stay\">"
    "<Detect2Chars attribute=\"Comment\" context=\"#pop\" char=\"*\" char1=\"/\" endRegion=\"c\"/>"
    "</context>"
    "</contexts><itemDatas>"
    "<itemData name=\"Text\" defStyleNum=\"dsNormal\"/>"
    "<itemData name=\"Comment\" defStyleNum=\"dsComment\"/>"
    "</itemDatas></highlighting>";
}

// Qt Test runs the private slots in declaration order. A slot named like a test plus "_data" fills
// the table first, and the test then runs once per row, so the two names must stay paired and the
// column names must match the QFETCH calls. The tests share the one ZazodGlobal object, so a test
// that changes something there has to put it back.
class ZazodViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Runs after every test function and every data row, also when a check failed.
    void cleanup();

    void widgetStackWithoutHost();
    void barsInsideWithoutAUsableHost_data();
    void barsInsideWithoutAUsableHost();
    void hostContainerKeepsTheBars();
    void framedStyle();
    void registrationFollowsTheViewsLife();
    void guiDescriptionFile_data();
    void guiDescriptionFile();
    void settingsWaitForTheEndOfConstruction();
    void foldFirstLine_data();
    void foldFirstLine();
    void mouseTrackingStaysOn();
    void batchedSettingsApplyOnce();
    void destroyingOneViewKeepsTheOtherAccessible();
    void queuedDelayedUpdateOutlivesTheView();
    void rendererSettingsReachTheView();
    void documentSettingsReachTheRenderer();
    void barWidgetsMadeOnFirstUse();
    void messageAreasKeepTheirPlace_data();
    void messageAreasKeepTheirPlace();
    void completionModelsFollowTheSettings_data();
    void completionModelsFollowTheSettings();
    void completionModelsOfANewView_data();
    void completionModelsOfANewView();

private:
    // Declared outside the slots section, so Qt Test does not run it as a test.
    ZazodHighlighting *commentedHighlighting();
};

// Runs once, before the first test. The definition has to be written before
// commentedHighlighting() looks it up by name; a failed check here makes Qt Test skip the
// remaining functions.
void ZazodViewTest::initTestCase()
{
    SyntaxTest::clean();
    // An empty result from write() means failure.
    QVERIFY2(!SyntaxTest::write(QStringLiteral("commented.xml"),
                                SyntaxTest::language("name=\"Commented\" section=\"Test\"", commented))
                  .isEmpty(),
             "commented.xml could not be written");
}

void ZazodViewTest::cleanup()
{
    // The editor object may already be gone with its last document and view, hence the question
    // first. A test's host is a local variable that has ended by now, so the container has to be
    // cleared before the next view is built.
    if (ZazodGlobal::exists())
        ZazodGlobal::self()->setContainer(nullptr);
}

// Looks the definition up by its name attribute, not its file name. The result is not checked
// here; foldFirstLine() tests both the pointer and the name, so a lookup that gave some other
// definition would show.
ZazodHighlighting *ZazodViewTest::commentedHighlighting()
{
    ZazodHlManager *registry = ZazodGlobal::self()->hlManager();
    return registry->getHl(registry->nameFind(QStringLiteral("Commented")));
}

void ZazodViewTest::widgetStackWithoutHost()
{
    Fixture f(numberedLines(3));
    ZazodView *view = f.view;
    QVBoxLayout *layout = view->mainLayout();
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(layout->spacing(), 0);

    // The two bars frame the stack: whatever else is added to the main layout has to go between
    // the first and the last item.
    QCOMPARE(layout->itemAt(0)->widget(), static_cast<QWidget *>(view->topViewBar()));
    QCOMPARE(layout->itemAt(layout->count() - 1)->widget(), static_cast<QWidget *>(view->bottomViewBar()));

    // The text row (border, text area, vertical bar) with stretch 100, then
    // the scroll bar row.
    int textRow = -1;
    // Finds the text row by its content rather than by a fixed index. Items that are plain widgets
    // have no layout and are passed over; the scroll bar row has one but does not contain the text
    // area.
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout *row = layout->itemAt(i)->layout()) {
            QList<QWidget *> widgets;
            collect(row, widgets);
            if (widgets.contains(view->viewInternal())) {
                textRow = i;
                QCOMPARE(widgets, (QList<QWidget *>{view->viewInternal()->leftBorder(), view->viewInternal(),
                                                    view->viewInternal()->verticalScrollBar()}));
                QCOMPARE(row->contentsMargins(), QMargins(0, 0, 0, 0));
                QCOMPARE(row->spacing(), 0);
            }
        }
    }
    // This catches two cases at once: -1 when no row holds the text area, and 0 when the row took
    // the place of the top bar.
    QVERIFY2(textRow > 0, "the text row follows the top bar");
    QCOMPARE(layout->stretch(textRow), 100);
    // With no frame the scroll bar row comes directly after the text row. In the framed style a
    // spacer sits at this index instead, see framedStyle().
    QLayout *scrollRow = layout->itemAt(textRow + 1)->layout();
    QVERIFY(scrollRow);
    QList<QWidget *> scrollWidgets;
    collect(scrollRow, scrollWidgets);
    QCOMPARE(scrollWidgets,
             (QList<QWidget *>{view->viewInternal()->horizontalScrollBar(), view->viewInternal()->cornerWidget()}));
    // Stretch 100 against 0 gives the spare height to the text row, while the scroll bar row keeps
    // the height it needs.
    QCOMPARE(layout->stretch(textRow + 1), 0);

    QVERIFY(!view->topViewBar()->isExternal());
    QVERIFY(!view->topViewBar()->isVisible());
    QCOMPARE(view->topViewBar()->position(), Penna::ViewBarContainer::TopBar);
    QCOMPARE(view->bottomViewBar()->position(), Penna::ViewBarContainer::BottomBar);
    // The view passes keyboard focus on to the text area, so setting focus on the view is enough
    // to start typing.
    QCOMPARE(view->focusProxy(), static_cast<QWidget *>(view->viewInternal()));
    QCOMPARE(view->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(view->xmlFile(), QStringLiteral("orvikpartui.rc"));
}

void ZazodViewTest::barsInsideWithoutAUsableHost_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("no container") << QStringLiteral("none");
    QTest::newRow("container without the interface") << QStringLiteral("plain");
    QTest::newRow("no parent answered") << QStringLiteral("null");
}

// Three ways for a host to be of no use, with one result: both bars are children of the view and
// sit in its own layout.
void ZazodViewTest::barsInsideWithoutAUsableHost()
{
    QFETCH(QString, host);
    // Both hosts are made in each row but at most one is set. They are declared before the
    // fixture, so they still exist while the view is torn down.
    PlainHost plain;
    BarHost bars;
    bars.answerParent = false;
    if (host == QLatin1String("plain"))
        ZazodGlobal::self()->setContainer(&plain);
    else if (host == QLatin1String("null"))
        ZazodGlobal::self()->setContainer(&bars);

    Fixture f(numberedLines(3));
    QVERIFY(!f.view->topViewBar()->isExternal());
    QVERIFY(!f.view->bottomViewBar()->isExternal());
    QCOMPARE(f.view->topViewBar()->parentWidget(), static_cast<QWidget *>(f.view));
    QCOMPARE(f.view->mainLayout()->indexOf(f.view->bottomViewBar()), f.view->mainLayout()->count() - 1);
    // Says most in the "null" row: a host that gave no parent must not be handed a bar afterwards
    // either.
    QCOMPARE(bars.bars.size(), 0);
}

void ZazodViewTest::hostContainerKeepsTheBars()
{
    BarHost host;
    ZazodGlobal::self()->setContainer(&host);
    // Held by pointer so that the view can be destroyed in the middle of the test, while the host
    // is still there to record it.
    auto f = std::make_unique<Fixture>(numberedLines(3));
    ZazodView *view = f->view;
    // The order is part of the check. The bottom bar's parent is asked for first (3, then 1), but
    // the bars are added top first (1, then 3).
    QCOMPARE(host.calls, (QStringList{QStringLiteral("parent 3"), QStringLiteral("parent 1"), QStringLiteral("add 1"),
                                      QStringLiteral("add 3")}));
    QCOMPARE(host.bars, (QList<QWidget *>{view->topViewBar(), view->bottomViewBar()}));
    // An index of -1 means that the layout does not hold the widget.
    QCOMPARE(view->mainLayout()->indexOf(view->topViewBar()), -1);
    QCOMPARE(view->mainLayout()->indexOf(view->bottomViewBar()), -1);
    QVERIFY(view->bottomViewBar()->isExternal());
    QCOMPARE(view->bottomViewBar()->parentWidget(), &host.strip);

    // Drops the calls made during construction, so that the list compared below holds only those
    // of the teardown.
    host.calls.clear();
    f.reset();
    // The view has to give both bars back when it goes, the bottom one first.
    QCOMPARE(host.calls, (QStringList{QStringLiteral("delete 3"), QStringLiteral("delete 1")}));
}

void ZazodViewTest::framedStyle()
{
    // Only the name is kept, because setStyle() deletes the old style object the application
    // owned. The style is built anew from this name at the end.
    const QString previous = QApplication::style()->objectName();
    auto *framed = new FramedStyle;
    framed->setParent(this);
    QApplication::setStyle(framed);
    {
        // The style has to be set before this, since the view picks its layout while it is built.
        // The enclosing block ends the fixture before the style is changed back.
        Fixture f(numberedLines(3));
        ZazodViewInternal *area = f.area();
        auto *frame = qobject_cast<QFrame *>(area->parentWidget());
        // The parent must be a frame other than the view itself; comparing with the view rules out
        // a text area that is its direct child.
        QVERIFY2(frame && static_cast<QWidget *>(frame) != f.view, "the text area sits in a frame of its own");
        QCOMPARE(area->leftBorder()->parentWidget(), static_cast<QWidget *>(frame));
        QCOMPARE(frame->frameShadow(), QFrame::Sunken);
        QCOMPARE(frame->frameShape(), QFrame::StyledPanel);

        // Spacing between the frame and the vertical bar, and below the row.
        QVBoxLayout *layout = f.view->mainLayout();
        int textRow = -1;
        for (int i = 0; i < layout->count(); ++i) {
            // The frame is a direct item of the row here, so indexOf() is enough and the nested
            // walk of collect() is not needed.
            if (layout->itemAt(i)->layout() && layout->itemAt(i)->layout()->indexOf(frame) != -1)
                textRow = i;
        }
        QVERIFY2(textRow >= 0, "no row holds the text area");
        QLayout *row = layout->itemAt(textRow)->layout();
        // The row is frame, spacer, vertical bar. If item 1 is no spacer, the expression gives -1
        // and the comparison fails instead of measuring a widget.
        QCOMPARE(row->itemAt(1)->spacerItem() ? row->itemAt(1)->sizeHint().width() : -1, 7);
        QCOMPARE(row->itemAt(2)->widget(), static_cast<QWidget *>(area->verticalScrollBar()));
        // The same 7 pixels in the other direction: the item after the text row is a spacer, and
        // the scroll bar row comes later.
        QSpacerItem *below = layout->itemAt(textRow + 1)->spacerItem();
        QVERIFY2(below, "spacing below the text row");
        QCOMPARE(below->sizeHint().height(), 7);
    }
    QApplication::setStyle(QStyleFactory::create(previous));
}

void ZazodViewTest::registrationFollowsTheViewsLife()
{
    // Document and view are held separately so that each can be destroyed on its own, the view
    // first.
    auto doc = std::make_unique<ZazodDocument>();
    auto *view = new ZazodView(doc.get(), nullptr);
    QVERIFY2(ZazodGlobal::self()->views().contains(view), "the new view is not registered");
    QVERIFY2(doc->zazodViews().contains(view), "the document does not know its new view");
    VXMLGUIFactory factory;
    // The view is left in the factory on purpose of the check: its destructor has to take it out,
    // or the factory would keep a dead client.
    factory.addClient(view);
    QCOMPARE(view->factory(), &factory);
    delete view;
    // From here on the pointer is compared by value only and must not be followed.
    QVERIFY2(!factory.clients().contains(view), "the view leaves its GUI factory");
    QVERIFY2(!ZazodGlobal::self()->views().contains(view), "the deleted view is still registered");
    QVERIFY2(!doc->zazodViews().contains(view), "the document still knows the deleted view");
    doc.reset();
    // Holds only if no other document or view is alive, so one left behind by an earlier test
    // would make this fail.
    QVERIFY2(!ZazodGlobal::exists(), "the editor object goes with its last document and view");
}

void ZazodViewTest::guiDescriptionFile_data()
{
    QTest::addColumn<bool>("simpleMode");
    QTest::addColumn<QString>("file");
    QTest::newRow("full") << false << QStringLiteral("orvikpartui.rc");
    QTest::newRow("simple") << true << QStringLiteral("orvikpartsimpleui.rc");
}

void ZazodViewTest::guiDescriptionFile()
{
    QFETCH(bool, simpleMode);
    QFETCH(QString, file);
    // The document comes first and keeps the editor object alive, so the mode set on it is still
    // there when the view is built.
    ZazodDocument doc;
    ZazodGlobal::self()->setSimpleMode(simpleMode);
    auto *view = new ZazodView(&doc, nullptr);
    // The view reads the mode while it is built, so it can be reset at once. This has to come
    // before the comparisons: a failing QCOMPARE returns from the function and would leave simple
    // mode on for later tests.
    ZazodGlobal::self()->setSimpleMode(false);
    QCOMPARE(view->xmlFile(), file);
    QCOMPARE(view->componentName(), QString::fromLatin1(ZazodGlobal::self()->componentData().componentName()));
}

void ZazodViewTest::settingsWaitForTheEndOfConstruction()
{
    // The host serves as a hook into the constructor: its getViewBarParent() changes the wrap
    // setting from inside it. It gives no parent, so the bars end up inside the view as usual.
    BarHost host;
    host.answerParent = false;
    host.changeSettingsWhileBuilding = true;
    ZazodGlobal::self()->setContainer(&host);
    Fixture f(numberedLines(3));
    // The flag starts as false, so this check says little alone; the next one, that wrapping is on
    // after construction, completes it.
    QVERIFY2(!host.wrapSeenWhileBuilding, "a change while building is not applied at once");
    QVERIFY2(f.view->dynWordWrap(), "the first settings application takes it");
    QVERIFY(!f.area()->horizontalScrollBar()->isVisible());
}

void ZazodViewTest::foldFirstLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("preFolded");
    QTest::addColumn<bool>("foldFirstLine");
    QTest::addColumn<bool>("line1Visible");

    const QStringList comment{QStringLiteral("/* licence"), QStringLiteral("   text */"), QStringLiteral("code")};
    const QStringList code{QStringLiteral("int a;"), QStringLiteral("/* b"), QStringLiteral("*/")};
    QTest::newRow("comment, on: folded") << comment << false << true << false;
    QTest::newRow("comment, off: unfolded") << comment << true << false << true;
    QTest::newRow("no comment, on: left alone") << code << false << true << true;
    QTest::newRow("no comment, off: left alone") << code << true << false << false;
}

void ZazodViewTest::foldFirstLine()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, preFolded);
    QFETCH(bool, foldFirstLine);
    QFETCH(bool, line1Visible);

    ZazodHighlighting *highlighting = commentedHighlighting();
    QVERIFY2(highlighting && highlighting->name() == QLatin1String("Commented"), "the test definition is found");
    Fixture f(lines);
    f.doc->buffer().setHighlighting(highlighting);
    // The folding regions come from highlighting, so all lines, here up to index 2, have to be
    // done before the setting is applied.
    f.doc->buffer().ensureHighlighted(f.doc->lines() - 1);
    if (preFolded)
        QVERIFY2(f.view->textFolding().newFoldingRange(Penna::Range(0, 4, 1, 3), Zazod::TextFolding::IsFolded) >= 0,
                 "the fold was refused");

    // Setting the key calls the view's own updateConfig.
    f.view->config()->setFoldFirstLine(!foldFirstLine);
    // The opposite value was set just before, so this call is a real change whatever the default
    // is. For the row "comment, off" the setting goes on and then off, and the fold made above
    // must be open at the end.
    f.view->config()->setFoldFirstLine(foldFirstLine);
    QCOMPARE(f.view->textFolding().isLineVisible(1), line1Visible);
}

void ZazodViewTest::mouseTrackingStaysOn()
{
    Fixture f(numberedLines(2));
    // The request to switch tracking off is answered with true, yet tracking stays on, both as the
    // view reports it and on the text area itself.
    QVERIFY(f.view->setMouseTrackingEnabled(false));
    QVERIFY(f.view->mouseTrackingEnabled());
    QVERIFY(f.area()->hasMouseTracking());
}

void ZazodViewTest::batchedSettingsApplyOnce()
{
    Fixture f(numberedLines(2));
    // Made after the fixture, so signals sent while the view was built are not counted.
    QSignalSpy applied(f.view, &ZazodView::configChanged);
    ZazodViewConfig *config = f.view->config();
    // Between configStart() and configEnd() changes are gathered. The three below would otherwise
    // be applied one by one; with the pair, configChanged comes once, at the end.
    config->configStart();
    // Negating the current value makes this a real change whatever the default is; the next line
    // does the same.
    config->setLineNumbers(!config->lineNumbers());
    config->setIconBar(!config->iconBar());
    config->setAutoCenterLines(2);
    config->configEnd();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(f.area()->autoCenterLines(), 2);
    QCOMPARE(f.view->lineNumbersOn(), config->lineNumbers());
    QCOMPARE(f.view->iconBorder(), config->iconBar());
}

void ZazodViewTest::destroyingOneViewKeepsTheOtherAccessible()
{
    ZazodDocument doc;
    auto *first = new ZazodView(&doc, nullptr);
    auto *second = new ZazodView(&doc, nullptr);
    // The accessibility factory is shared by the text areas, so the end of one view must not
    // remove it while another view still needs it.
    delete first;
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(second->viewInternal());
    // The cast gives null both for a missing object and for one of another class, such as a
    // generic widget interface, so one check covers both.
    QVERIFY2(dynamic_cast<ZazodViewAccessible *>(accessible), "the text area still has its accessible object");
    delete second;
}

void ZazodViewTest::queuedDelayedUpdateOutlivesTheView()
{
    ZazodDocument doc;
    auto *view = new ZazodView(&doc, nullptr);
    view->notifyAboutRangeChange(0, 1, true);
    // Proves that an update is pending; without it the test would pass even if nothing had been
    // queued.
    QVERIFY(view->delayedUpdateTriggered());
    // No events are processed between the request and this line, so the update is still waiting
    // when the view goes.
    delete view;
    // The queued update finds no view and no text area to touch.
    QCoreApplication::processEvents();
    QCOMPARE(doc.zazodViews().size(), 0);
}

void ZazodViewTest::rendererSettingsReachTheView()
{
    Fixture f(numberedLines(100));
    f.setRows(20);
    const int rowsBefore = f.area()->linesDisplayed();
    const int heightBefore = f.lineHeight();
    // Made after the rows were set, so only the font change below can be counted.
    QSignalSpy applied(f.view, &ZazodView::configChanged);

    QFont font = f.view->renderer()->config()->font();
    font.setPointSizeF(font.pointSizeF() * 2);
    f.view->renderer()->config()->setFont(font);

    // One font change has to lead to exactly one application of the settings, not one for each
    // part of the view that depends on the font.
    QCOMPARE(applied.count(), 1);
    QVERIFY2(f.lineHeight() > heightBefore,
             qPrintable(QStringLiteral("line height %1, before %2").arg(f.lineHeight()).arg(heightBefore)));
    QVERIFY2(f.area()->linesDisplayed() < rowsBefore, "fewer rows of the larger font fit");
    // The top line can scroll only until the last line reaches the bottom: with 10 rows shown, the
    // maximum would be 100 - 10 = 90. A range still based on the old row count would be too small.
    QCOMPARE(f.area()->verticalScrollBar()->maximum(), 100 - f.area()->linesDisplayed());
}

void ZazodViewTest::documentSettingsReachTheRenderer()
{
    Fixture f(numberedLines(3));
    // The two values differ from each other, so the checks also notice if one were passed on in
    // place of the other.
    f.doc->config()->setTabWidth(3);
    f.doc->config()->setIndentationWidth(5);
    QCOMPARE(f.view->renderer()->tabWidth(), 3);
    QCOMPARE(f.view->renderer()->indentWidth(), 5);
}

void ZazodViewTest::messageAreasKeepTheirPlace_data()
{
    QTest::addColumn<bool>("framed");
    QTest::addColumn<bool>("hosted");
    QTest::addColumn<QStringList>("posts");
    QTest::addColumn<QStringList>("chain");

    // The visible widgets of the window in focus chain order, each with its
    // focus policy and the message area it lies in; "later" is a line edit
    // the window made after the view, the action buttons come last.
    const QStringList text{QStringLiteral("ZazodView 11"),     QStringLiteral("ZazodViewInternal 11"),
                           QStringLiteral("ZazodScrollBar 0"), QStringLiteral("QScrollBar 0"),
                           QStringLiteral("QWidget 0"),        QStringLiteral("ZazodIconBorder 0")};
    // One message area gives three entries in the chain: the area, the message widget inside it
    // and its label. The numbers are Qt::FocusPolicy values: 11 is StrongFocus, 1 TabFocus and 0
    // NoFocus.
    const auto area = [](const QString &where) {
        return QStringList{QStringLiteral("ZazodMessageWidget 0 ") + where, QStringLiteral("VMessageWidget 0 ") + where,
                           QStringLiteral("QLabel 11 ") + where};
    };
    const QString later = QStringLiteral("QLineEdit 11");
    const QString button = QStringLiteral("QToolButton 1 ");
    const QString frame = QStringLiteral("QFrame 0");
    const QStringList none;
    const QStringList above{QStringLiteral("above")};
    const QStringList below{QStringLiteral("below")};
    const QStringList belowAbove{QStringLiteral("below"), QStringLiteral("above")};
    const QStringList aboveBelow{QStringLiteral("above"), QStringLiteral("below")};
    const QStringList withAction{QStringLiteral("below action"), QStringLiteral("above action")};

    QTest::newRow("no message") << false << false << none << text + QStringList{later};
    QTest::newRow("above") << false << false << above << text + area(QStringLiteral("above")) + QStringList{later};
    QTest::newRow("below") << false << false << below << text + area(QStringLiteral("below")) + QStringList{later};
    QTest::newRow("below, then above") << false << false << belowAbove
                                       << text + area(QStringLiteral("above")) + area(QStringLiteral("below"))
                                              + QStringList{later};
    // Expects the same chain as the row before, although the areas are made in the opposite order:
    // above always precedes below.
    QTest::newRow("above, then below") << false << false << aboveBelow
                                       << text + area(QStringLiteral("above")) + area(QStringLiteral("below"))
                                              + QStringList{later};
    // Unlike the areas, the action buttons follow "later", and they keep the order of posting:
    // below first, then above.
    QTest::newRow("with actions") << false << false << withAction
                                  << text + area(QStringLiteral("above")) + area(QStringLiteral("below"))
                                         + QStringList{later, button + QStringLiteral("below"),
                                                       button + QStringLiteral("above")};
    QTest::newRow("hosted bars, below, then above")
        << false << true << belowAbove
        << text + area(QStringLiteral("above")) + area(QStringLiteral("below")) + QStringList{later};
    QTest::newRow("framed, no message") << true << false << none << text + QStringList{frame, later};
    // The frame is a link of the chain of its own and ends up between the two areas.
    QTest::newRow("framed, below, then above") << true << false << belowAbove
                                               << text + area(QStringLiteral("above")) + QStringList{frame}
                                                      + area(QStringLiteral("below")) + QStringList{later};
}

// However the areas come to be, they sit where they always were: above the
// text row below the top bar, below the scroll bar row above the bottom bar,
// and in the window's focus chain after the view's other widgets, before
// what the window made after the view.
void ZazodViewTest::messageAreasKeepTheirPlace()
{
    QFETCH(bool, framed);
    QFETCH(bool, hosted);
    QFETCH(QStringList, posts);
    QFETCH(QStringList, chain);

    // With the effects off no animation has to finish, so the state can be read after a single
    // processEvents().
    VGlobalSettings::setGraphicEffectsLevel(VGlobalSettings::NoEffects);
    const QString previous = QApplication::style()->objectName();
    if (framed) {
        auto *style = new FramedStyle;
        style->setParent(this);
        QApplication::setStyle(style);
    }
    // Declared outside the block so that it outlives the view, whose bars have the host's strip as
    // parent when hosted.
    BarHost host;
    if (hosted)
        ZazodGlobal::self()->setContainer(&host);
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        ZazodDocument doc;
        doc.setText(numberedLines(3).join(QLatin1Char('\n')));
        auto *view = static_cast<ZazodView *>(doc.createView(&window));
        layout->addWidget(view);
        // Made after the view, so it follows the view's widgets in the focus chain. An area made
        // later still has to be linked in before it.
        layout->addWidget(new QLineEdit(&window));
        window.resize(500, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QList<QSharedPointer<Penna::Message>> messages;
        for (const QString &post : qAsConst(posts)) {
            // The text of a post steers the test: its beginning picks the position, and the ending
            // "action" adds an action.
            const bool top = post.startsWith(QLatin1String("above"));
            QSharedPointer<Penna::Message> message(new Penna::Message(post));
            message->setPosition(top ? Penna::Message::AboveView : Penna::Message::BelowView);
            // As the document does, whoever posts the message holds its
            // actions through shared handles.
            QList<QSharedPointer<QAction>> handles;
            if (post.endsWith(QLatin1String("action"))) {
                auto *action = new QAction(post, nullptr);
                message->addAction(action);
                handles << QSharedPointer<QAction>(action);
            }
            view->postMessage(message.data(), handles);
            // postMessage() gets a plain pointer, so this list keeps the messages alive until the
            // checks are done.
            messages << message;
        }
        QCoreApplication::processEvents();

        QVBoxLayout *main = view->mainLayout();
        // Null when no message was posted there, so rows without one skip the check.
        if (ZazodMessageWidget *top = view->messageWidget(Penna::Message::AboveView)) {
            const int bar = main->indexOf(view->topViewBar());
            // With the bar inside at index 0 the area is at 1. With a hosted bar indexOf() gives
            // -1, and the area has to be the first item, at 0.
            QCOMPARE(main->indexOf(top), bar + 1);
        }
        if (ZazodMessageWidget *bottom = view->messageWidget(Penna::Message::BelowView)) {
            const int bar = main->indexOf(view->bottomViewBar());
            // Just before the bottom bar, or the last item of the layout when the host has the bar
            // and its index is -1.
            QCOMPARE(main->indexOf(bottom), bar < 0 ? main->count() - 1 : bar - 1);
            QVERIFY2(main->itemAt(main->indexOf(bottom) - 1)->layout(), "the scroll bar row comes before the area");
        }

        QStringList walked;
        // The focus chain is a ring, so the walk ends when it is back at the window.
        for (QWidget *w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain()) {
            // Leaves out hidden widgets such as closed bars, which are in the chain but not in the
            // expected lists.
            if (!w->isVisibleTo(&window))
                continue;
            QString line = QLatin1String(w->metaObject()->className()) + QLatin1Char(' ')
                           + QString::number(int(w->focusPolicy()));
            for (auto where : {Penna::Message::AboveView, Penna::Message::BelowView}) {
                ZazodMessageWidget *area = view->messageWidget(where);
                // isAncestorOf() does not count the widget itself, hence the separate comparison
                // for the area.
                if (area && (area == w || area->isAncestorOf(w)))
                    line += where == Penna::Message::AboveView ? QStringLiteral(" above") : QStringLiteral(" below");
            }
            walked << line;
        }
        QCOMPARE(walked, chain);
    }
    if (framed)
        QApplication::setStyle(QStyleFactory::create(previous));
}

void ZazodViewTest::barWidgetsMadeOnFirstUse()
{
    Fixture f(numberedLines(3));
    ZazodView *view = f.view;
    ZazodViewBar *bottom = view->bottomViewBar();

    QVERIFY(!view->hasSearchBar());
    ZazodSearchBar *search = view->searchBar(false);
    // Asks for the other form but must get the same object: the argument counts only for the call
    // that makes the bar.
    QCOMPARE(view->searchBar(true), search);
    QVERIFY2(!search->isPower(), "the bar keeps the form it was made in");
    // Making the search bar does not yet hand it to the bottom bar, unlike the three bars below.
    QVERIFY(!bottom->hasBarWidget(search));

    // The casts to the common base give the list one element type. Calling the getters makes the
    // bars, and each must be registered with the bottom bar by then.
    for (ZazodViewBarWidget *widget :
         {static_cast<ZazodViewBarWidget *>(view->gotoBar()), static_cast<ZazodViewBarWidget *>(view->dictionaryBar()),
          static_cast<ZazodViewBarWidget *>(view->cmdLineBar())})
        QVERIFY(bottom->hasBarWidget(widget));
    QCOMPARE(view->gotoBar(), view->gotoBar());

    // This bar belongs to the view but starts hidden and outside the bottom bar.
    ZazodViEmulatedCommandBar *vi = view->viModeEmulatedCommandBar();
    QCOMPARE(vi->parentWidget(), static_cast<QWidget *>(view));
    QVERIFY(!vi->isVisible());
    QVERIFY(!bottom->hasBarWidget(vi));
}

void ZazodViewTest::completionModelsFollowTheSettings_data()
{
    QTest::addColumn<bool>("words");
    QTest::addColumn<bool>("keywords");
    QTest::newRow("both") << true << true;
    QTest::newRow("words only") << true << false;
    QTest::newRow("keywords only") << false << true;
    QTest::newRow("none") << false << false;
}

void ZazodViewTest::completionModelsFollowTheSettings()
{
    QFETCH(bool, words);
    QFETCH(bool, keywords);
    Fixture f(numberedLines(3));
    ZazodViewConfig *config = f.view->config();
    // Grouped so that both settings are applied together.
    config->configStart();
    config->setWordCompletion(words);
    config->setKeywordCompletion(keywords);
    config->configEnd();
    // Applying the settings again registers nothing twice.
    f.view->updateConfig();

    ZazodCompletionWidget *popup = f.view->completionWidget();
    // The cast to the base class gives the pointer type that the popup's registration check takes.
    auto *wordModel = static_cast<Penna::CodeCompletionModel *>(ZazodGlobal::self()->wordCompletionModel());
    auto *keywordModel = static_cast<Penna::CodeCompletionModel *>(ZazodGlobal::self()->keywordCompletionModel());
    QCOMPARE(popup->isCompletionModelRegistered(wordModel), words);
    QCOMPARE(popup->isCompletionModelRegistered(keywordModel), keywords);
    // The snippet model is there whatever the settings say.
    Penna::CodeCompletionModel *snippetModel = ZazodGlobal::self()->snippetGlobal()->completionModel();
    QVERIFY(popup->isCompletionModelRegistered(snippetModel));
    // isCompletionModelRegistered() cannot tell one registration from two, but the count can:
    // "words only" gives 1 + 0 + 1 = 2, and a doubled model would make it 3.
    QCOMPARE(popup->registeredCompletionModels().size(), int(words) + int(keywords) + 1);
}

void ZazodViewTest::completionModelsOfANewView_data()
{
    // Uses the same four combinations; here they are set as defaults before the view exists
    // instead of on a finished view.
    completionModelsFollowTheSettings_data();
}

void ZazodViewTest::completionModelsOfANewView()
{
    QFETCH(bool, words);
    QFETCH(bool, keywords);
    ZazodDocument doc;
    // These defaults are shared by all views, so the old values are kept here and put back below.
    ZazodViewConfig *defaults = ZazodViewConfig::global();
    const bool oldWords = defaults->wordCompletion();
    const bool oldKeywords = defaults->keywordCompletion();
    defaults->configStart();
    defaults->setWordCompletion(words);
    defaults->setKeywordCompletion(keywords);
    defaults->configEnd();

    // Built after the defaults are set, since the view takes its models from them. Declared after
    // the document, it is also destroyed before it.
    std::unique_ptr<ZazodView> view(static_cast<ZazodView *>(doc.createView(nullptr)));
    // The models, in the order the popup merges them, are those the
    // settings name and the snippets', each once.
    QList<Penna::CodeCompletionModel *> expected;
    // The order matters, as the lists are compared item by item: words, keywords, then snippets.
    // With both settings off only the snippet model is left.
    if (words)
        expected << ZazodGlobal::self()->wordCompletionModel();
    if (keywords)
        expected << ZazodGlobal::self()->keywordCompletionModel();
    expected << ZazodGlobal::self()->snippetGlobal()->completionModel();
    // Taken before the defaults are put back, since that change could reach this view and alter
    // its models.
    const QList<Penna::CodeCompletionModel *> registered = view->completionWidget()->registeredCompletionModels();

    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the changed defaults to later tests.
    defaults->configStart();
    defaults->setWordCompletion(oldWords);
    defaults->setKeywordCompletion(oldKeywords);
    defaults->configEnd();
    QCOMPARE(registered, expected);
}

// Supplies main() with an application object. The Q_OBJECT classes are defined in this .cpp file,
// so their moc output has to be included after them.
QTEST_MAIN(ZazodViewTest)
#include "orvikviewtest.moc"
