/*
 * Exercises the annotation tool bar shown at the edge of a page view, and the tool bar action that
 * offers selection modes, using real widgets. init() builds window, document and view afresh for
 * each test function and data row, and cleanup() takes them down. makeBar() fixes the viewport
 * size before it creates a bar, because the bar's grid, size and position follow from it; some
 * tests build the bar by hand to see it unshown. The toolAction tests use actions and windows of
 * their own. Sides travel through the data tables as integers: 0 left, 1 top, 2 right, 3 bottom.
 */
#include "document.h"
#include "pageview.h"
#include "pageviewtoolbar.h"
#include "settings.h"
#include "toolaction.h"

#include <vacceleratormanager.h>
#include <vactioncollection.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace Perusa;

namespace
{

// Ids start at 1 while list positions start at 0, so the button at position 1 reports id 2; the
// tests that compare emitted values depend on this offset. With textTools set, the odd positions
// become text tools: of four items, ids 2 and 4.
QLinkedList<AnnotationToolItem> makeItems(int count, bool textTools = false)
{
    QLinkedList<AnnotationToolItem> items;
    for (int i = 0; i < count; ++i) {
        AnnotationToolItem item;
        item.id = i + 1;
        item.text = QStringLiteral("Tool %1").arg(i + 1);
        item.pixmap = QPixmap(32, 32);
        item.pixmap.fill(Qt::red);
        item.isText = textTools && i % 2 == 1;
        // Ids 1 to 9 get their digit as shortcut and later ones get none. buttons() makes ten
        // items to have one tool without a key.
        if (i < 9)
            item.shortcut = QString::number(i + 1);
        items.append(item);
    }
    return items;
}

}

// Qt Test runs the private slots in the order of declaration and takes a slot ending in _data as
// the row source of the slot it is named after. Declaring a slot here is all it takes to have it
// run.
class PageViewToolBarTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void smallViewports_data();
    void smallViewports();
    void positions_data();
    void positions();
    void buttons();
    void selecting();
    void doubleClick();
    void textToolsDisabled();
    void dragToSide_data();
    void dragToSide();
    void followsViewport();
    void contextMenu();
    void hideAndDestroy();

    void toolActionText();
    void toolActionNotToolBar();
    void toolActionButtons();
    void toolActionCheckedDefault();
    void toolActionDeletedToolBar();

private:
    PageViewToolBar *makeBar(int tools, int side, const QSize &viewport);

    QWidget *m_window = nullptr;
    Document *m_document = nullptr;
    PageView *m_view = nullptr;
};

void PageViewToolBarTest::init()
{
    // The defaults come first, as they would overwrite the scroll bar setting if they came after
    // it. The settings object is shared by all tests, so each one starts by undoing what an
    // earlier one changed.
    Settings::self()->setDefaults();
    Settings::setShowScrollBars(false);
    m_window = new QWidget;
    m_window->resize(420, 320);
    m_document = new Document(m_window);
    m_view = new PageView(m_window, m_document);
    // With neither frame nor scroll bars the viewport fills the view, so a view of 400 by 300 has
    // a viewport of 400 by 300. positions() and followsViewport() resize the view directly and
    // count on this.
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setGeometry(0, 0, 400, 300);
    auto *actions = new VActionCollection(m_window);
    m_view->setupBaseActions(actions);
    // contextMenu() expects this very action on the bar and finds it under its collection name. It
    // is registered before any bar exists.
    auto *configure = new QAction(QStringLiteral("Configure Annotations..."), m_view);
    actions->addAction(QStringLiteral("options_configure_annotations"), configure);
    m_window->show();
    // Qt holds back resize events for widgets that are not shown yet. The tests read geometry
    // straight after a resize, so the window has to be up first.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void PageViewToolBarTest::cleanup()
{
    // The view leaves the document as it goes; the document belongs to no
    // widget.
    delete m_window;
    m_window = nullptr;
    m_view = nullptr;
    delete m_document;
    m_document = nullptr;
}

PageViewToolBar *PageViewToolBarTest::makeBar(int tools, int side, const QSize &viewport)
{
    // The view gets the wanted viewport size plus whatever it needs around its viewport. When view
    // and viewport are the same size, the addition is 0 by 0.
    m_view->resize(viewport + (m_view->size() - m_view->viewport()->size()));
    auto *bar = new PageViewToolBar(m_view, m_view->viewport());
    bar->setSide(PageViewToolBar::Side(side));
    bar->setItems(makeItems(tools));
    bar->showAndAnimate();
    return bar;
}

// The expected sizes follow one rule: 40 pixels a button, 16 more along the edge, 4 more across
// it, and 1 on both. Along the edge the buttons start at 12. Across it they start at 0 on the left
// and top but at 4 on the right and bottom, so the spare pixels face the middle of the page. The
// last of twelve on the left, in the second column and sixth row, is at 40, 12 + 5 * 40 = 212.
void PageViewToolBarTest::layout_data()
{
    QTest::addColumn<int>("tools");
    QTest::addColumn<int>("side");
    QTest::addColumn<QSize>("viewport");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("firstButton");
    QTest::addColumn<QPoint>("lastButton");

    // cols = 480 / 260 + 1 = 2, rows 6: 84 by 256, plus one.
    QTest::newRow("twelve on the left") << 12 << 0 << QSize(400, 300) << QSize(85, 257) << QPoint(0, 12)
                                        << QPoint(40, 212);
    QTest::newRow("one on top") << 1 << 1 << QSize(400, 300) << QSize(57, 45) << QPoint(12, 0) << QPoint(12, 0);
    QTest::newRow("twelve on the right") << 12 << 2 << QSize(400, 300) << QSize(85, 257) << QPoint(4, 12)
                                         << QPoint(44, 212);
    // rows = 480 / 360 + 1 = 2, cols 6.
    QTest::newRow("twelve at the bottom")
        << 12 << 3 << QSize(400, 300) << QSize(257, 85) << QPoint(12, 4) << QPoint(212, 44);
    // The layout keeps 40 pixels of the viewport back, which leaves 80 - 40 = 40 here. Three
    // buttons need 120, so cols = 120 / 40 + 1 = 4 with one row. The width is 4 * 40 + 5 = 165
    // although the fourth column stays empty; the last button is in the third, at 80.
    QTest::newRow("eighty pixels high") << 3 << 0 << QSize(400, 80) << QSize(165, 57) << QPoint(0, 12)
                                        << QPoint(80, 12);
}

void PageViewToolBarTest::layout()
{
    QFETCH(int, tools);
    QFETCH(int, side);
    QFETCH(QSize, viewport);
    QFETCH(QSize, size);
    QFETCH(QPoint, firstButton);
    QFETCH(QPoint, lastButton);
    PageViewToolBar *bar = makeBar(tools, side, viewport);
    // Checked before the rest because the expected numbers were worked out for exactly this
    // viewport.
    QCOMPARE(m_view->viewport()->size(), viewport);
    QCOMPARE(bar->size(), size);
    const QList<ToolBarButton *> buttons = bar->buttons();
    QCOMPARE(buttons.count(), tools);
    QCOMPARE(buttons.first()->pos(), firstButton);
    QCOMPARE(buttons.last()->pos(), lastButton);
    QVERIFY(buttons.last()->isVisible());
    QVERIFY(!bar->mask().isEmpty());
}

void PageViewToolBarTest::smallViewports_data()
{
    // Each row has a length along the bar of 40 or less. After the 40 pixels kept back, 40 leaves
    // 0 and the others leave a negative number, so both cases of an unusable divisor are covered.
    QTest::addColumn<int>("side");
    QTest::addColumn<QSize>("viewport");
    QTest::newRow("40 high") << 0 << QSize(400, 40);
    QTest::newRow("40 wide") << 1 << QSize(40, 300);
    QTest::newRow("20 high") << 2 << QSize(400, 20);
    QTest::newRow("10 wide") << 3 << QSize(10, 300);
    QTest::newRow("1 by 1") << 0 << QSize(1, 1);
}

// A viewport no larger than a button still lays the bar out: at least one
// row and one column, no division by zero.
void PageViewToolBarTest::smallViewports()
{
    QFETCH(int, side);
    QFETCH(QSize, viewport);
    PageViewToolBar *bar = makeBar(5, side, viewport);
    const QString barSize = QStringLiteral("%1x%2").arg(bar->width()).arg(bar->height());
    // More than 40 both ways means that at least one whole button and some border fit. The size
    // string serves the failure messages only.
    QVERIFY2(bar->width() > 40, qPrintable(barSize));
    QVERIFY2(bar->height() > 40, qPrintable(barSize));
    for (ToolBarButton *button : bar->buttons()) {
        const QRect g = button->geometry();
        QVERIFY2(bar->rect().contains(g), qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5")
                                                         .arg(g.x())
                                                         .arg(g.y())
                                                         .arg(g.width())
                                                         .arg(g.height())
                                                         .arg(barSize)));
    }
}

void PageViewToolBarTest::positions_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QPoint>("inner");
    QTest::addColumn<QPoint>("outer");
    // One tool: 57 by 45 on top or bottom, 45 by 57 on the sides.
    QTest::newRow("left") << 0 << QPoint(0, (300 - 57) / 2) << QPoint(-45, (300 - 57) / 2);
    // The hidden position on the left and top is one bar thickness, 45, before the edge; on the
    // right and bottom it is the edge itself. Centring uses integer division, so (400 - 57) / 2 is
    // 171.
    QTest::newRow("top") << 1 << QPoint((400 - 57) / 2, 0) << QPoint((400 - 57) / 2, -45);
    QTest::newRow("right") << 2 << QPoint(400 - 45, (300 - 57) / 2) << QPoint(400, (300 - 57) / 2);
    QTest::newRow("bottom") << 3 << QPoint((400 - 57) / 2, 300 - 45) << QPoint((400 - 57) / 2, 300);
}

void PageViewToolBarTest::positions()
{
    QFETCH(int, side);
    QFETCH(QPoint, inner);
    QFETCH(QPoint, outer);
    m_view->resize(400, 300);
    // Built without makeBar(), since the position before showing is part of the test.
    auto *bar = new PageViewToolBar(m_view, m_view->viewport());
    bar->setSide(PageViewToolBar::Side(side));
    bar->setItems(makeItems(1));
    // The bar's position is in the view's coordinates and the table's in the viewport's, hence the
    // added offset.
    const QPoint origin = m_view->viewport()->pos();
    QCOMPARE(bar->pos(), outer + origin);
    bar->showAndAnimate();
    // Read straight after the call, so the bar must have reached its end position by the time
    // showAndAnimate() returns. The same goes for hideAndDestroy() below.
    QCOMPARE(bar->pos(), inner + origin);
    QVERIFY(bar->isVisible());
    bar->hideAndDestroy();
    QCOMPARE(bar->pos(), outer + origin);
}

void PageViewToolBarTest::buttons()
{
    PageViewToolBar *bar = makeBar(10, 0, QSize(400, 300));
    const QList<ToolBarButton *> buttons = bar->buttons();
    ToolBarButton *first = buttons.first();
    QVERIFY(first->isCheckable());
    QVERIFY(first->autoRaise());
    QCOMPARE(first->size(), QSize(40, 40));
    QCOMPARE(first->iconSize(), QSize(32, 32));
    QCOMPARE(first->buttonID(), 1);
    QCOMPARE(first->shortcut(), QKeySequence(QStringLiteral("1")));
    QCOMPARE(first->toolTip(),
             QStringLiteral("Tool 1 [%1]").arg(QKeySequence(QStringLiteral("1")).toString(QKeySequence::NativeText)));
    QVERIFY(!VAcceleratorManager::hasNoAccel(first));
    // The tenth tool has no shortcut: caption alone, no automatic accelerator.
    ToolBarButton *tenth = buttons.last();
    QVERIFY(tenth->shortcut().isEmpty());
    QCOMPARE(tenth->toolTip(), QStringLiteral("Tool 10"));
    QVERIFY(VAcceleratorManager::hasNoAccel(tenth));

    // New items replace the old buttons.
    bar->setItems(makeItems(2));
    QCOMPARE(bar->buttons().count(), 2);
    // The children are counted without returning to the event loop. Old buttons merely scheduled
    // for deletion would still be found, 10 + 2 = 12. The button pointers taken earlier must not
    // be used from here on.
    QCOMPARE(bar->findChildren<ToolBarButton *>().count(), 2);
}

void PageViewToolBarTest::selecting()
{
    PageViewToolBar *bar = makeBar(3, 0, QSize(400, 300));
    // takeFirst() removes each signal as it is checked, so the final count of 0 also shows that no
    // earlier step emitted more than once.
    QSignalSpy selected(bar, &PageViewToolBar::toolSelected);
    const QList<ToolBarButton *> buttons = bar->buttons();

    // With nothing checked, deselecting emits nothing.
    bar->selectButton(-1);
    QCOMPARE(selected.count(), 0);

    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    QCOMPARE(selected.count(), 1);
    // The signal carries the tool's id and not its position: position 1 is id 2.
    QCOMPARE(selected.takeFirst().at(0).toInt(), 2);
    QVERIFY(buttons.at(1)->isChecked());

    // Another button unchecks the first.
    QTest::mouseClick(buttons.at(2), Qt::LeftButton);
    QCOMPARE(selected.takeFirst().at(0).toInt(), 3);
    QVERIFY(!buttons.at(1)->isChecked());

    // Clicking the checked button again deselects.
    QTest::mouseClick(buttons.at(2), Qt::LeftButton);
    QCOMPARE(selected.takeFirst().at(0).toInt(), -1);
    QVERIFY(!buttons.at(2)->isChecked());

    // selectButton by position: its own check state decides.
    buttons.at(0)->setChecked(true);
    // setChecked() is no click, so the signal taken next comes from selectButton(), which finds
    // the button checked and reports id 1.
    bar->selectButton(0);
    QCOMPARE(selected.takeFirst().at(0).toInt(), 1);
    bar->selectButton(-1);
    QCOMPARE(selected.takeFirst().at(0).toInt(), -1);
    QVERIFY(!buttons.at(0)->isChecked());
    // Position 7 is past the three buttons and nothing is checked by now, so there is neither a
    // tool to select nor one to deselect.
    bar->selectButton(7);
    QCOMPARE(selected.count(), 0);
}

void PageViewToolBarTest::doubleClick()
{
    PageViewToolBar *bar = makeBar(2, 0, QSize(400, 300));
    QSignalSpy selected(bar, &PageViewToolBar::toolSelected);
    QSignalSpy doubled(bar, &PageViewToolBar::buttonDoubleClicked);
    ToolBarButton *button = bar->buttons().at(1);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(selected.count(), 1);
    QTest::mouseDClick(button, Qt::LeftButton);
    QCOMPARE(doubled.count(), 1);
    QCOMPARE(doubled.first().at(0).toInt(), 2);
    // Neither toggled nor selected again.
    QCOMPARE(selected.count(), 1);
    QVERIFY(button->isChecked());
}

void PageViewToolBarTest::textToolsDisabled()
{
    m_view->resize(400, 300);
    auto *bar = new PageViewToolBar(m_view, m_view->viewport());
    bar->setItems(makeItems(4, true));
    // A text tool needs both flags. With text tools off, ids 1 and 3 stay enabled while 2 and 4 do
    // not; with tools off, the other flag no longer matters.
    bar->setToolsEnabled(true);
    bar->setTextToolsEnabled(false);
    const QList<ToolBarButton *> buttons = bar->buttons();
    for (ToolBarButton *button : buttons)
        QCOMPARE(button->isEnabled(), !button->isText());
    bar->setToolsEnabled(false);
    for (ToolBarButton *button : buttons)
        QVERIFY(!button->isEnabled());
}

void PageViewToolBarTest::dragToSide_data()
{
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<int>("side");
    // In viewport pixels of a 400 by 300 viewport.
    QTest::newRow("top") << QPoint(200, 10) << 1;
    QTest::newRow("right") << QPoint(390, 150) << 2;
    QTest::newRow("bottom") << QPoint(200, 290) << 3;
    QTest::newRow("left") << QPoint(10, 150) << 0;
    QTest::newRow("central zone") << QPoint(200, 150) << -1;
}

void PageViewToolBarTest::dragToSide()
{
    QFETCH(QPoint, target);
    QFETCH(int, side);
    PageViewToolBar *bar = makeBar(2, 0, QSize(400, 300));
    // Dragging to the side the bar is already on would report nothing, so the row for the left
    // starts on the right. This happens before the spy exists and is therefore not counted.
    if (side == 0)
        bar->setSide(PageViewToolBar::Right);
    const int before = bar->side();
    QSignalSpy changed(bar, &PageViewToolBar::orientationChanged);
    // This point lies in the 12 pixel strip before the first button, so the press is on the bar
    // itself.
    const QPoint grip(20, 5);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grip);
    QCOMPARE(bar->cursor().shape(), Qt::SizeAllCursor);
    // Mouse positions are local to the bar. Two tools on the left make it 45 by 97 at 0, 101, so
    // the target 200, 10 becomes 200, -91. Positions outside the bar are normal in a drag.
    const QPoint inBar = bar->mapFromParent(target + m_view->viewport()->pos());
    QMouseEvent move(QEvent::MouseMove, inBar, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    // Moving again on the same side emits nothing more.
    QMouseEvent again(QEvent::MouseMove, bar->mapFromParent(target + m_view->viewport()->pos()), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The position was mapped anew because the bar may have moved. At the top it is 97 by 45 at
    // 151, 0, which turns the target 200, 10 into 49, 10. The earlier local position would mean
    // another place in the viewport.
    QApplication::sendEvent(bar, &again);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, grip);
    QCOMPARE(bar->cursor().shape(), Qt::ArrowCursor);
    if (side < 0) {
        QCOMPARE(changed.count(), 0);
        QCOMPARE(int(bar->side()), before);
    } else {
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toInt(), side);
        QCOMPARE(int(bar->side()), side);
    }
}

void PageViewToolBarTest::followsViewport()
{
    PageViewToolBar *bar = makeBar(12, 0, QSize(400, 300));
    QCOMPARE(bar->size(), QSize(85, 257));
    // Nothing is called on the bar: it has to notice the new viewport size by itself and both lay
    // out and centre again. At 497 high its y is (600 - 497) / 2 = 51.
    m_view->resize(400, 600);
    QCOMPARE(m_view->viewport()->height(), 600);
    // cols = 480 / 560 + 1 = 1, rows 12.
    QCOMPARE(bar->size(), QSize(45, 12 * 40 + 17));
    QCOMPARE(bar->pos().y(), m_view->viewport()->y() + (600 - bar->height()) / 2);
}

void PageViewToolBarTest::contextMenu()
{
    PageViewToolBar *bar = makeBar(1, 0, QSize(400, 300));
    QCOMPARE(bar->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(bar->actions().count(), 1);
    QCOMPARE(bar->actions().first(),
             m_view->actionCollection()->action(QStringLiteral("options_configure_annotations")));
}

void PageViewToolBarTest::hideAndDestroy()
{
    // QPointer turns null when the bar is deleted, which makes the moment of deletion visible.
    QPointer<PageViewToolBar> bar = makeBar(1, 0, QSize(400, 300));
    bar->hideAndDestroy();
    // A resize while hiding only schedules the deletion again.
    m_view->resize(300, 200);
    QVERIFY(bar);
    // Deferred deletions otherwise wait for the event loop; asking for this event type by name
    // carries them out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!bar);
}

void PageViewToolBarTest::toolActionText()
{
    ToolAction action(nullptr);
    QCOMPARE(action.text(), QStringLiteral("Selection Tools"));
}

void PageViewToolBarTest::toolActionNotToolBar()
{
    ToolAction action(nullptr);
    action.addAction(new QAction(QStringLiteral("Area"), &action));
    QMenu menu;
    menu.addAction(&action);
    // A null widget is what makes a menu show a widget action as an ordinary entry.
    QVERIFY(!action.requestWidget(&menu));
    QWidget plain;
    QVERIFY(!action.requestWidget(&plain));
}

void PageViewToolBarTest::toolActionButtons()
{
    QMainWindow window;
    auto *bar1 = window.addToolBar(QStringLiteral("one"));
    auto *bar2 = window.addToolBar(QStringLiteral("two"));
    // The action sits on the stack and has the window as parent. Declared after the window, it is
    // destroyed first and leaves the window's children; in the other order the window would delete
    // a stack object.
    ToolAction action(&window);
    auto *area = new QAction(QStringLiteral("Area"), &action);
    auto *text = new QAction(QStringLiteral("Text"), &action);
    auto *table = new QAction(QStringLiteral("Table"), &action);
    for (QAction *mode : {area, text, table}) {
        mode->setCheckable(true);
        action.addAction(mode);
    }
    bar1->addAction(&action);
    bar2->addAction(&action);
    auto *button1 = qobject_cast<QToolButton *>(bar1->widgetForAction(&action));
    auto *button2 = qobject_cast<QToolButton *>(bar2->widgetForAction(&action));
    QVERIFY(button1);
    QVERIFY(button2);
    QVERIFY(button1 != button2);
    const QString tip = QStringLiteral(
        "Click to use the current selection tool\nClick and hold to choose another selection tool");
    for (QToolButton *button : {button1, button2}) {
        QCOMPARE(button->popupMode(), QToolButton::DelayedPopup);
        QVERIFY(button->autoRaise());
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(button->isCheckable());
        // None of the modes is checked, so the first one added is the default.
        QCOMPARE(button->defaultAction(), area);
        QCOMPARE(button->menu()->actions(), (QList<QAction *>() << area << text << table));
        QCOMPARE(button->toolTip(), tip);
        QCOMPARE(button->iconSize(), bar1->iconSize());
    }
    // A mode chosen from one button's menu becomes the default of both.
    button1->menu()->triggered(text);
    // Emitting the menu's signal by hand neither triggers nor checks the mode, so the new default
    // comes from that signal alone.
    QCOMPARE(button1->defaultAction(), text);
    QCOMPARE(button2->defaultAction(), text);
    // QToolButton takes over the tool tip of a new default action, so the fixed text has to be put
    // back after each change.
    QCOMPARE(button1->toolTip(), tip);
    QCOMPARE(button2->toolTip(), tip);

    // The tool bar's icon size reaches the buttons.
    bar2->setIconSize(QSize(48, 48));
    QCOMPARE(button2->iconSize(), QSize(48, 48));
}

void PageViewToolBarTest::toolActionCheckedDefault()
{
    QMainWindow window;
    auto *bar = window.addToolBar(QStringLiteral("one"));
    ToolAction action(&window);
    auto *area = new QAction(QStringLiteral("Area"), &action);
    auto *text = new QAction(QStringLiteral("Text"), &action);
    // Being checked counts for more than order: this mode is added second and still becomes the
    // default.
    text->setCheckable(true);
    text->setChecked(true);
    action.addAction(area);
    action.addAction(text);
    bar->addAction(&action);
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(&action));
    QVERIFY(button);
    QCOMPARE(button->defaultAction(), text);

    // Without modes: no default action and no tool tip.
    ToolAction empty(&window);
    bar->addAction(&empty);
    auto *bare = qobject_cast<QToolButton *>(bar->widgetForAction(&empty));
    QVERIFY(bare);
    QVERIFY(!bare->defaultAction());
    QVERIFY(bare->toolTip().isEmpty());
}

void PageViewToolBarTest::toolActionDeletedToolBar()
{
    QMainWindow window;
    auto *bar1 = window.addToolBar(QStringLiteral("one"));
    auto *bar2 = window.addToolBar(QStringLiteral("two"));
    ToolAction action(&window);
    auto *area = new QAction(QStringLiteral("Area"), &action);
    auto *text = new QAction(QStringLiteral("Text"), &action);
    action.addAction(area);
    action.addAction(text);
    bar1->addAction(&action);
    bar2->addAction(&action);
    auto *button2 = qobject_cast<QToolButton *>(bar2->widgetForAction(&action));
    QMenu *menu2 = button2->menu();
    // The button goes with its tool bar while the action lives on for the second bar, so the
    // action must no longer touch the first button when a mode is chosen or added.
    delete bar1;
    // The deleted tool bar's button is skipped.
    menu2->triggered(text);
    QCOMPARE(button2->defaultAction(), text);
    auto *later = new QAction(QStringLiteral("Later"), &action);
    action.addAction(later);
    QVERIFY2(menu2->actions().contains(later), qPrintable(QStringLiteral("%1 actions").arg(menu2->actions().size())));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // This has to come before init() first calls Settings::self(), and it gives the tests a
    // configuration name of their own.
    Settings::instance(QStringLiteral("perusapageviewtoolbartestrc"));
    PageViewToolBarTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pageviewtoolbartest.moc"
