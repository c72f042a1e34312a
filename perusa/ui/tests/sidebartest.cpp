/*
 * Exercises a Sidebar from outside: through its calls, through synthetic mouse and drag events,
 * and through the context menu, then compares the panel shown, the collapsed state, the geometry
 * and the stored settings. Qt Test runs init before every test function and data row, so a test
 * starts with a new, empty side bar and known settings, and cleanup destroys it afterwards. Tests
 * fill the side bar with addPanels, which also records the widgets that panel() returns for
 * comparison with shownPanel(). Because Settings is shared by the whole process, main names its
 * configuration file before the first test runs, and configText reads that same file back.
 */
#include "sidebar.h"
#include "sidebardelegate.h"
#include "sidebaritem.h"
#include "sidebarlistwidget.h"

#include "settings.h"

#include "vcolorscheme.h"
#include "vmenu.h"
#include "vscripteddialogresponder.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QtTest>

using Perusa::Settings;

// Lets a list item pointer travel in a QVariant, which is how QSignalSpy keeps the argument of
// itemClicked that keyboard() takes out again.
Q_DECLARE_METATYPE(QListWidgetItem *)

namespace
{

// Used both to set up Settings and to find the file on disk; the two must agree or the checks of
// written values read the wrong file.
const char configName[] = "perusasidebartestrc";

// Opens the file anew on each call, so a match proves that a value reached the disk and not just
// the Settings object. A file that cannot be opened gives an empty string, which makes the
// caller's contains() check fail.
QString configText()
{
    QFile file(QFile::decodeName(qgetenv("XDG_CONFIG_HOME")) + QLatin1Char('/') + QLatin1String(configName));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The view's cursor actions are protected; a subclass names them.
struct Cursor : QListWidget {
    // Plain ints, so that the values fit the int column of keyboard_data(); move() casts them
    // back.
    static constexpr int Up = MoveUp, Previous = MovePrevious, Down = MoveDown, Next = MoveNext, Home = MoveHome,
                         PageUp = MovePageUp, End = MoveEnd, PageDown = MovePageDown, Left = MoveLeft,
                         Right = MoveRight;
    // Calls the list's moveCursor directly instead of sending key events, so the returned index
    // can be checked as well as the click it causes.
    static QModelIndex move(SidebarListWidget *list, int action)
    {
        return list->moveCursor(CursorAction(action), Qt::NoModifier);
    }
};

// At 64 pixels the pixmap is larger than the icon sizes used here, so it is scaled down to fill
// them; QIcon does not enlarge a smaller pixmap. The single colour lets painting() find the icon
// by its pixels.
QIcon solidIcon(const QColor &color)
{
    QPixmap pixmap(64, 64);
    pixmap.fill(color);
    return QIcon(pixmap);
}

}

class SidebarTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void addItem();
    void splitterSizes_data();
    void splitterSizes();
    void disablingPanels();
    void setCurrentIndexIgnoresBadIndexes();
    void clicks();
    void keepCollapsed();
    void dragAlongIcons();
    void keyboard_data();
    void keyboard();
    void entrySizes();
    void painting();
    void contextMenu_data();
    void contextMenu();
    void iconSizeWithoutData();
    void splitterMoveIsSaved();
    void drops();
    void visibilityKeepsCollapsed_data();
    void visibilityKeepsCollapsed();
    void visibilityPerSidebar();

private:
    // Four panels, the third disabled by the test where it needs that.
    void addPanels(Sidebar *sidebar);
    // Clicks the middle of the row with real press and release events, so the list's own mouse
    // handling runs.
    void clickRow(int row);
    QWidget *panel(int index) const { return m_panels.at(index); }
    QWidget *shownPanel() const { return m_sidebar->findChild<QStackedWidget *>()->currentWidget(); }

    Sidebar *m_sidebar = nullptr;
    SidebarListWidget *m_list = nullptr;
    // Not owned: the panels belong to the side bar's stacked widget and go when m_sidebar is
    // deleted. The position in the list equals the panel's index in m_sidebar.
    QList<QWidget *> m_panels;
};

void SidebarTest::init()
{
    // Settings outlive a single test, and some tests change them, so they are put back before the
    // side bar is created. An empty splitter list stands for nothing stored.
    Settings::setSidebarShowText(true);
    Settings::setSidebarIconSize(48);
    Settings::setSplitterSizes(QList<int>());
    m_sidebar = new Sidebar;
    m_list = m_sidebar->findChild<SidebarListWidget *>();
    // A failure in init makes Qt Test skip the test function, so the tests can use m_list without
    // checking it.
    QVERIFY(m_list);
    // The pointers of the previous test dangle by now, as their widgets died with the previous
    // side bar.
    m_panels.clear();
}

void SidebarTest::cleanup()
{
    delete m_sidebar;
}

// Expects an empty side bar, since it checks that the indexes returned run from 0 to 3. A failed
// QCOMPARE leaves just this helper, not the test that called it.
void SidebarTest::addPanels(Sidebar *sidebar)
{
    const QStringList names{QStringLiteral("Contents"), QStringLiteral("Thumbnails"), QStringLiteral("Reviews"),
                            QStringLiteral("Bookmarks")};
    for (int i = 0; i < names.size(); ++i) {
        QWidget *widget = new QWidget;
        // Panels of a second side bar are left out, otherwise panel(i) would no longer match index
        // i of m_sidebar.
        if (sidebar == m_sidebar)
            m_panels.append(widget);
        QCOMPARE(sidebar->addItem(widget, solidIcon(Qt::darkGreen), names.at(i)), i);
    }
}

void SidebarTest::clickRow(int row)
{
    // visualItemRect is in viewport coordinates, so the click has to go to the viewport and not to
    // the list itself.
    const QRect rect = m_list->visualItemRect(m_list->item(row));
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

void SidebarTest::addItem()
{
    // A null widget is refused with -1 and must leave no entry behind.
    QCOMPARE(m_sidebar->addItem(nullptr, QIcon(), QStringLiteral("None")), -1);
    QCOMPARE(m_list->count(), 0);
    QCOMPARE(m_sidebar->currentIndex(), -1);
    addPanels(m_sidebar);
    QCOMPARE(m_list->count(), 4);
    QCOMPARE(m_list->item(1)->type(), int(SidebarItem::ItemType));
    QCOMPARE(m_list->item(1)->text(), QStringLiteral("Thumbnails"));
    QCOMPARE(m_list->item(1)->toolTip(), QStringLiteral("Thumbnails"));
    QCOMPARE(static_cast<SidebarItem *>(m_list->item(1))->widget(), panel(1));
    QCOMPARE(panel(1)->parentWidget(), m_sidebar->findChild<QStackedWidget *>());
    // Adding panels does not open the panel area; choosing one below does.
    QVERIFY(m_sidebar->isCollapsed());
    QCOMPARE(m_list->iconSize(), QSize(48, 48));
    QCOMPARE(m_sidebar->focusProxy(), m_list);
    QVERIFY(m_sidebar->acceptDrops());

    m_sidebar->setCurrentIndex(1);
    QVERIFY(!m_sidebar->isCollapsed());
    QCOMPARE(m_sidebar->currentIndex(), 1);
    QCOMPARE(shownPanel(), panel(1));
    QLabel *title = m_sidebar->findChild<QLabel *>();
    QCOMPARE(title->text(), QStringLiteral("Thumbnails"));
    QVERIFY(title->font().bold());
}

void SidebarTest::splitterSizes_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QList<int>>("applied");

    // Applied sizes are proportions, not pixels. If the two parts share 700 pixels, 50:500 gives
    // the panel 50 * 700 / 550 = 63, which the minimum raises to 90, while 120:400 gives 120 * 700
    // / 520 = 161.
    QTest::newRow("nothing stored") << QList<int>() << (QList<int>{50, 500});
    QTest::newRow("stored sizes") << (QList<int>{120, 400}) << (QList<int>{120, 400});
}

void SidebarTest::splitterSizes()
{
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, applied);

    Settings::setSplitterSizes(stored);
    addPanels(m_sidebar);
    m_sidebar->setCurrentIndex(0);
    m_sidebar->resize(800, 400);
    // The window is shown at its full size first, so that the splitter has a real width to share
    // out when the main widget arrives.
    m_sidebar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_sidebar));
    // A null main widget must neither add a splitter entry nor use up the stored sizes, which are
    // still due to the first real widget.
    m_sidebar->setMainWidget(nullptr);
    QSplitter *splitter = m_sidebar->findChild<QSplitter *>();
    QWidget *main = new QWidget;
    m_sidebar->setMainWidget(main);
    QCOMPARE(main->parentWidget(), splitter);
    QCOMPARE(splitter->count(), 2);
    // The splitter shares its width out in the proportion given; the panel
    // area is never narrower than 90.
    const QList<int> sizes = splitter->sizes();
    const int total = sizes.at(0) + sizes.at(1);
    const int expectedPanel = qMax(90, applied.at(0) * total / (applied.at(0) + applied.at(1)));
    // Two pixels of tolerance absorb the rounding in the splitter's own division.
    QVERIFY2(qAbs(sizes.at(0) - expectedPanel) <= 2,
             qPrintable(QStringLiteral("%1 %2").arg(sizes.at(0)).arg(sizes.at(1))));

    // Only the first main widget takes the stored sizes.
    Settings::setSplitterSizes(QList<int>{300, 300});
    QPointer<QWidget> old(main);
    m_sidebar->setMainWidget(new QWidget);
    // The QPointer is null at once, without an event loop having run, so setMainWidget deletes the
    // widget it replaces immediately.
    QVERIFY(!old);
    QVERIFY2(splitter->sizes().at(0) < total / 3, qPrintable(QString::number(splitter->sizes().at(0))));
}

void SidebarTest::disablingPanels()
{
    addPanels(m_sidebar);
    m_sidebar->show();
    m_sidebar->setCurrentIndex(1);
    // Collapsed on purpose, to tell apart the calls that leave the panel area alone from the one
    // that opens it.
    m_sidebar->setCollapsed(true);

    // Another panel: only its flags.
    m_sidebar->setItemEnabled(3, false);
    QVERIFY(!m_sidebar->isItemEnabled(3));
    QVERIFY(!(m_list->item(3)->flags() & Qt::ItemIsSelectable));
    QCOMPARE(m_sidebar->currentIndex(), 1);
    QVERIFY(m_sidebar->isCollapsed());

    // The current one of a hidden side bar: only its flags.
    m_sidebar->setSidebarVisibility(false);
    m_sidebar->setItemEnabled(1, false);
    QCOMPARE(m_sidebar->currentIndex(), 1);
    QCOMPARE(shownPanel(), panel(1));
    m_sidebar->setItemEnabled(1, true);
    m_sidebar->setSidebarVisibility(true);

    // The current one of a visible side bar: the first enabled one, shown.
    m_sidebar->setItemEnabled(0, false);
    m_sidebar->setItemEnabled(1, false);
    QCOMPARE(m_sidebar->currentIndex(), 2);
    QCOMPARE(shownPanel(), panel(2));
    QVERIFY(!m_sidebar->isCollapsed());

    // None left: nothing more happens.
    m_sidebar->setItemEnabled(2, false);
    QCOMPARE(m_sidebar->currentIndex(), 2);
    QCOMPARE(shownPanel(), panel(2));
    for (int i = 0; i < 4; ++i)
        QVERIFY(!m_sidebar->isItemEnabled(i));
    // Index 0 is valid but disabled here, so the request is ignored.
    m_sidebar->setCurrentIndex(0);
    QCOMPARE(m_sidebar->currentIndex(), 2);

    m_sidebar->setItemEnabled(0, true);
    QVERIFY(m_sidebar->isItemEnabled(0));
    QVERIFY(m_list->item(0)->flags() & Qt::ItemIsSelectable);
    // Indexes just outside 0 to 3 are accepted without effect, and asking about them answers
    // false.
    m_sidebar->setItemEnabled(-1, true);
    m_sidebar->setItemEnabled(4, true);
    QVERIFY(!m_sidebar->isItemEnabled(-1));
    QVERIFY(!m_sidebar->isItemEnabled(4));
}

void SidebarTest::setCurrentIndexIgnoresBadIndexes()
{
    addPanels(m_sidebar);
    m_sidebar->setCurrentIndex(2);
    m_sidebar->setItemEnabled(3, false);
    // Below the range, far above it, exactly the count, and a valid but disabled panel. The
    // collapsed check matters because a rejected index must not toggle the panel area either.
    for (int index : {-1, 99, 4, 3}) {
        m_sidebar->setCurrentIndex(index);
        QCOMPARE(m_sidebar->currentIndex(), 2);
        QCOMPARE(shownPanel(), panel(2));
        QVERIFY(!m_sidebar->isCollapsed());
    }
    // The current panel again collapses the panel area, and selects it.
    m_sidebar->setCurrentIndex(2);
    QVERIFY(m_sidebar->isCollapsed());
    QCOMPARE(m_sidebar->currentIndex(), 2);
    QVERIFY(m_list->item(2)->isSelected());
}

void SidebarTest::clicks()
{
    addPanels(m_sidebar);
    m_sidebar->setItemEnabled(2, false);
    m_sidebar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_sidebar));
    m_sidebar->setCurrentIndex(0);

    // A click on a disabled row changes neither the panel nor the current index.
    clickRow(2);
    QCOMPARE(shownPanel(), panel(0));
    QCOMPARE(m_sidebar->currentIndex(), 0);

    clickRow(1);
    QCOMPARE(shownPanel(), panel(1));
    QVERIFY(!m_sidebar->isCollapsed());

    clickRow(1);
    QVERIFY(m_sidebar->isCollapsed());
    // Collapsing by click clears the selection, unlike setCurrentIndex on the current panel, which
    // leaves the row selected. The panel itself stays in the stack, so a further click can reopen
    // it.
    QVERIFY(m_list->selectedItems().isEmpty());
    QCOMPARE(shownPanel(), panel(1));

    clickRow(1);
    QVERIFY(!m_sidebar->isCollapsed());

    // Another panel's icon opens a collapsed panel area too.
    clickRow(1);
    QVERIFY(m_sidebar->isCollapsed());
    clickRow(3);
    QVERIFY(!m_sidebar->isCollapsed());
    QCOMPARE(shownPanel(), panel(3));
}

// KeepCollapsed switches the panel without opening the area. The last step repeats the index
// without the flag: on a collapsed side bar, choosing the current panel opens it instead of
// toggling it shut.
void SidebarTest::keepCollapsed()
{
    addPanels(m_sidebar);
    m_sidebar->setCurrentIndex(0, Sidebar::KeepCollapsed);
    QVERIFY(m_sidebar->isCollapsed());
    QCOMPARE(shownPanel(), panel(0));
    QCOMPARE(m_sidebar->currentIndex(), 0);
    m_sidebar->setCurrentIndex(2, Sidebar::KeepCollapsed);
    QVERIFY(m_sidebar->isCollapsed());
    QCOMPARE(shownPanel(), panel(2));
    m_sidebar->setCurrentIndex(2);
    QVERIFY(!m_sidebar->isCollapsed());
}

void SidebarTest::dragAlongIcons()
{
    addPanels(m_sidebar);
    m_sidebar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_sidebar));
    m_sidebar->setCurrentIndex(0);

    QWidget *viewport = m_list->viewport();
    const auto centre = [this](int row) { return m_list->visualItemRect(m_list->item(row)).center(); };
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centre(0));
    // Row 0 comes first although it was just pressed: moving within the current row must not count
    // as a click that collapses it.
    for (int row : {0, 1, 2}) {
        // A move during a drag has no button of its own but reports the left one as held.
        // sendEvent delivers it synchronously, so the result can be checked on the next line.
        QMouseEvent move(QEvent::MouseMove, centre(row), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        QCOMPARE(shownPanel(), panel(row));
        QVERIFY(!m_sidebar->isCollapsed());
    }
    // Released on the row the drag activated: no second click to collapse.
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre(2));
    QCOMPARE(shownPanel(), panel(2));
    QVERIFY(!m_sidebar->isCollapsed());

    // Released on another row: that one is clicked.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centre(2));
    QMouseEvent move(QEvent::MouseMove, centre(3), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QCOMPARE(shownPanel(), panel(3));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre(1));
    QCOMPARE(shownPanel(), panel(1));
}

void SidebarTest::keyboard_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("to");

    // Rows 0 to 4; 1 and 3 disabled.
    QTest::newRow("up skips disabled") << 2 << Cursor::Up << 0;
    QTest::newRow("previous skips disabled") << 4 << Cursor::Previous << 2;
    // Where from equals to, keyboard() also expects that no click is emitted. The same holds for
    // the bottom row, for home at the first row and for left and right.
    QTest::newRow("up at the top") << 0 << Cursor::Up << 0;
    QTest::newRow("down skips disabled") << 0 << Cursor::Down << 2;
    QTest::newRow("next skips disabled") << 2 << Cursor::Next << 4;
    QTest::newRow("down at the bottom") << 4 << Cursor::Down << 4;
    QTest::newRow("home") << 4 << Cursor::Home << 0;
    QTest::newRow("page up") << 2 << Cursor::PageUp << 0;
    QTest::newRow("home at the first") << 0 << Cursor::Home << 0;
    QTest::newRow("end") << 0 << Cursor::End << 4;
    QTest::newRow("page down") << 2 << Cursor::PageDown << 4;
    QTest::newRow("left") << 2 << Cursor::Left << 2;
    QTest::newRow("right") << 2 << Cursor::Right << 2;
}

void SidebarTest::keyboard()
{
    QFETCH(int, from);
    QFETCH(int, action);
    QFETCH(int, to);

    addPanels(m_sidebar);
    // A fifth row gives an enabled row on both sides of each disabled one. It is not in m_panels,
    // so panel(4) must not be used.
    QCOMPARE(m_sidebar->addItem(new QWidget, QIcon(), QStringLiteral("Fifth")), 4);
    m_sidebar->setItemEnabled(1, false);
    m_sidebar->setItemEnabled(3, false);
    m_list->setCurrentRow(from);
    // Created after the starting row is set, so the count covers the cursor move alone.
    QSignalSpy clicked(m_list, &QListWidget::itemClicked);
    // moveCursor both returns the target index and emits itemClicked for it, which is how the
    // keyboard activates a panel.
    const QModelIndex result = Cursor::move(m_list, action);
    QCOMPARE(result.row(), to);
    QCOMPARE(result.column(), 0);
    QCOMPARE(clicked.count(), from == to ? 0 : 1);
    // Without a click the spy is empty and first() would have nothing to return.
    if (from != to)
        QCOMPARE(clicked.first().first().value<QListWidgetItem *>(), m_list->item(to));
}

void SidebarTest::entrySizes()
{
    SidebarDelegate *delegate = qobject_cast<SidebarDelegate *>(m_list->itemDelegate());
    QVERIFY(delegate);
    QVERIFY(delegate->isTextShown());
    QCOMPARE(delegate->parent(), m_list);
    addPanels(m_sidebar);
    // A separate model holds a caption wider than the icon, so that the text decides the width.
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("A caption wider than the icon")));
    QStyleOptionViewItem option;
    option.decorationSize = QSize(32, 32);
    option.font = QApplication::font();

    delegate->setShowText(false);
    // Icon plus 10 pixels in both directions: 32 + 10 = 42.
    QCOMPARE(delegate->sizeHint(option, model.index(0, 0)), QSize(42, 42));
    delegate->setShowText(true);
    const QRect text = QFontMetrics(option.font).boundingRect(QStringLiteral("A caption wider than the icon"));
    // The width is the larger of icon and text plus 10; the height is icon plus text plus 15. A
    // text 17 pixels high gives 32 + 17 + 15 = 64.
    QCOMPARE(delegate->sizeHint(option, model.index(0, 0)),
             QSize(qMax(32, text.width()) + 10, 32 + text.height() + 15));

    // Captions off: never wider.
    m_sidebar->show();
    const int withText = m_list->width();
    VScriptedDialogResponder responder;
    VDialogResponder::Answer answer;
    answer.value = QStringLiteral("Show Text");
    // The answer has to be queued before the signal is emitted, because the menu is opened and
    // answered within that emit.
    responder.expect(VDialogResponder::PopupMenu, answer);
    emit m_list->customContextMenuRequested(QPoint(2, 2));
    QVERIFY(!delegate->isTextShown());
    QVERIFY2(m_list->width() <= withText,
             qPrintable(QStringLiteral("%1 against %2").arg(m_list->width()).arg(withText)));
    // Four entries without captions, each 48 + 10 = 58 high, make 232, plus the frame at top and
    // bottom.
    QCOMPARE(m_list->minimumHeight(), 4 * 58 + 2 * m_list->frameWidth());
}

// Paints one entry into an image and measures the pixels, without a side bar or a window.
void SidebarTest::painting()
{
    SidebarDelegate delegate;
    QStandardItemModel model;
    QStandardItem *item = new QStandardItem(solidIcon(QColor(250, 0, 250)), QStringLiteral("Caption"));
    model.appendRow(item);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 80);
    option.decorationSize = QSize(22, 22);
    option.font = QApplication::font();
    option.palette = QApplication::palette();
    // Hovered but not selected, so the background must be the hover colour.
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;

    QImage image(100, 80, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
    // The painter has to be finished before the pixels are read.
    painter.end();

    // Under the pointer: the selection colour lightened to 115.
    const QColor hover = VColorScheme(QPalette::Active, VColorScheme::Selection).background().color().lighter(115);
    // Row 75 lies far below the icon, which ends at row 26, so the background shows there.
    QCOMPARE(QColor(image.pixel(50, 75)).rgb(), hover.rgb());
    // The icon centred, 5 pixels from the top.
    QRect icon;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (QColor(image.pixel(x, y)) == QColor(250, 0, 250))
                icon |= QRect(x, y, 1, 1);
        }
    }
    QCOMPARE(icon, QRect(39, 5, 22, 22));
    // The caption below it, starting at top + icon height + 10.
    int firstTextRow = -1;
    // Starts right below the icon, 5 + 22 = 27, so a caption placed too high is caught too. The
    // first pixel that differs from the background counts as text, and it must not come before 22
    // + 10 = 32. If no text is painted, the value stays -1 and the check fails.
    for (int y = 27; y < 80 && firstTextRow < 0; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (image.pixel(x, y) != hover.rgb()) {
                firstTextRow = y;
                break;
            }
        }
    }
    QVERIFY2(firstTextRow >= 32, qPrintable(QString::number(firstTextRow)));
}

void SidebarTest::contextMenu_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("written");

    // Size is the icon size expected after the choice; switching the captions off leaves it at 48.
    // The last column is the text expected in the configuration file.
    QTest::newRow("small") << "Small Icons" << 22 << "SidebarIconSize=22";
    QTest::newRow("normal") << "Normal Icons" << 32 << "SidebarIconSize=32";
    QTest::newRow("show text off") << "Show Text" << 48 << "SidebarShowText=false";
}

void SidebarTest::contextMenu()
{
    QFETCH(QString, entry);
    QFETCH(int, size);
    QFETCH(QString, written);

    addPanels(m_sidebar);
    m_sidebar->show();
    VScriptedDialogResponder responder;
    VDialogResponder::Answer answer;
    answer.value = entry;
    QStringList seen;
    // Records the menu before the chosen entry takes effect, which is why the list expected below
    // shows the initial check marks in all three data rows.
    answer.interact = [&seen](QWidget *dialog) {
        for (QAction *action : static_cast<QMenu *>(dialog)->actions()) {
            // A separator that has a text is listed by it; a plain one becomes a dash.
            QString text = action->isSeparator() && action->text().isEmpty() ? QStringLiteral("-") : action->text();
            if (action->isChecked())
                text += QStringLiteral(" [x]");
            if (action->data().isValid())
                text += QStringLiteral(" ") + action->data().toString();
            seen.append(text);
        }
        return 0;
    };
    responder.expect(VDialogResponder::PopupMenu, answer);
    emit m_list->customContextMenuRequested(QPoint(2, 2));
    QCOMPARE(seen, (QStringList{QStringLiteral("Perusa"), QStringLiteral("Show Text [x]"), QStringLiteral("-"),
                                QStringLiteral("Small Icons 22"), QStringLiteral("Normal Icons 32"),
                                QStringLiteral("Large Icons [x] 48")}));
    QCOMPARE(m_list->iconSize(), QSize(size, size));
    QCOMPARE(int(Settings::sidebarIconSize()), size);
    QVERIFY2(configText().contains(written), qPrintable(configText()));
    // Smaller icons: the list shrinks to its widest entry.
    if (size < 48) {
        int widest = 0;
        for (int row = 0; row < m_list->count(); ++row)
            widest = qMax(widest, m_list->sizeHintForIndex(m_list->model()->index(row, 0)).width());
        QCOMPARE(m_list->width(), widest + 2 * m_list->frameWidth());
    }
}

// Calls the slot by name with an action that has no data, then with one whose data is not a
// number. Both must leave the icon size and the setting at 48 instead of turning into a size of 0.
void SidebarTest::iconSizeWithoutData()
{
    addPanels(m_sidebar);
    QAction action(QStringLiteral("Odd"), nullptr);
    QMetaObject::invokeMethod(m_sidebar, "iconSizeChanged", Q_ARG(QAction *, &action));
    action.setData(QStringLiteral("big"));
    QMetaObject::invokeMethod(m_sidebar, "iconSizeChanged", Q_ARG(QAction *, &action));
    QCOMPARE(m_list->iconSize(), QSize(48, 48));
    QCOMPARE(int(Settings::sidebarIconSize()), 48);
}

void SidebarTest::splitterMoveIsSaved()
{
    addPanels(m_sidebar);
    m_sidebar->setMainWidget(new QWidget);
    m_sidebar->setCurrentIndex(0);
    m_sidebar->resize(800, 400);
    m_sidebar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_sidebar));
    QSplitter *splitter = m_sidebar->findChild<QSplitter *>();
    splitter->setSizes({150, 500});
    // Read back because the splitter scales 150:500 to its actual width; these are the values that
    // must be stored.
    const QList<int> sizes = splitter->sizes();
    // setSizes does not emit splitterMoved, so the signal is raised by hand. Its arguments are a
    // position and a handle index, whereas the stored value must be the full list of sizes.
    QMetaObject::invokeMethod(splitter, "splitterMoved", Q_ARG(int, 150), Q_ARG(int, 1));
    QCOMPARE(Settings::splitterSizes(), sizes);
    QVERIFY2(configText().contains(QStringLiteral("SplitterSizes=%1,%2").arg(sizes.at(0)).arg(sizes.at(1))),
             qPrintable(configText()));
}

void SidebarTest::drops()
{
    QSignalSpy dropped(m_sidebar, &Sidebar::urlsDropped);
    QMimeData urls;
    urls.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf")), QUrl(QStringLiteral("http://example.org/b.ps"))});
    QMimeData text;
    // Looks like a path but is plain text, so the drag must be refused.
    text.setText(QStringLiteral("/tmp/a.pdf"));

    QDragEnterEvent enterText(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_sidebar, &enterText);
    QVERIFY(!enterText.isAccepted());

    // The enter event has to come before the drop, since Qt delivers a drop to the widget that
    // accepted the drag.
    QDragEnterEvent enterUrls(QPoint(5, 5), Qt::CopyAction, &urls, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_sidebar, &enterUrls);
    QVERIFY(enterUrls.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &urls, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_sidebar, &drop);
    // Both URLs, local and remote, arrive together in one signal.
    QCOMPARE(dropped.count(), 1);
    const VUrl::List list = dropped.first().first().value<VUrl::List>();
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).toLocalFile(), QStringLiteral("/tmp/a.pdf"));
}

void SidebarTest::visibilityKeepsCollapsed_data()
{
    QTest::addColumn<bool>("collapsed");
    QTest::newRow("collapsed") << true;
    QTest::newRow("open") << false;
}

void SidebarTest::visibilityKeepsCollapsed()
{
    QFETCH(bool, collapsed);

    addPanels(m_sidebar);
    m_sidebar->setCurrentIndex(0);
    m_sidebar->setCollapsed(collapsed);
    QVERIFY(m_sidebar->isSidebarVisible());
    // Showing a side bar that is already visible must not touch the collapsed state.
    m_sidebar->setSidebarVisibility(true);
    QCOMPARE(m_sidebar->isCollapsed(), collapsed);

    m_sidebar->setSidebarVisibility(false);
    QVERIFY(!m_sidebar->isSidebarVisible());
    // A hidden side bar reports itself collapsed in both data rows, so the earlier state has to be
    // remembered separately.
    QVERIFY(m_sidebar->isCollapsed());
    // Hiding twice must not remember again. In the open row the first hide keeps false; a second
    // save would store the hidden bar's true, and the bar would come back collapsed.
    m_sidebar->setSidebarVisibility(false);
    m_sidebar->setSidebarVisibility(true);
    QVERIFY(m_sidebar->isSidebarVisible());
    QCOMPARE(m_sidebar->isCollapsed(), collapsed);
    // Twice round gives the same.
    m_sidebar->setSidebarVisibility(false);
    m_sidebar->setSidebarVisibility(true);
    QCOMPARE(m_sidebar->isCollapsed(), collapsed);
}

void SidebarTest::visibilityPerSidebar()
{
    // Two components in one process: each side bar remembers its own state.
    Sidebar other;
    addPanels(m_sidebar);
    addPanels(&other);
    m_sidebar->setCurrentIndex(0);
    other.setCurrentIndex(0);
    // Opposite states expose a shared memory: the second hide would overwrite true with false, and
    // m_sidebar would come back open.
    m_sidebar->setCollapsed(true);
    other.setCollapsed(false);

    m_sidebar->setSidebarVisibility(false);
    other.setSidebarVisibility(false);
    m_sidebar->setSidebarVisibility(true);
    other.setSidebarVisibility(true);
    QVERIFY(m_sidebar->isCollapsed());
    QVERIFY(!other.isCollapsed());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // QSignalSpy needs the type registered at run time to record the argument of itemClicked.
    qRegisterMetaType<QListWidgetItem *>();
    // Must come before qExec, because init already writes settings.
    Settings::instance(QLatin1String(configName));
    SidebarTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sidebartest.moc"
