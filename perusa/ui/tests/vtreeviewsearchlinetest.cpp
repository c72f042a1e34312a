/*
 * Tests a search line that hides the tree view rows not matching its pattern. Before each test
 * function and each data row, init() builds a fresh window with a view, a filled model and a
 * counting line, and cleanup() destroys them, so options and counters start from their defaults.
 * The tests drive the line by direct calls, key presses or a scripted context menu, then read the
 * outcome from the view's hidden rows or the line's getters. The tests for column choice and
 * destroyed views build their own views and lines instead.
 */
#include "vtreeviewsearchline.h"
#include "vtreeviewsearchlinewidget.h"

#include "vscripteddialogresponder.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

namespace
{

// Counts the passes and remembers what each ran with.
class CountingSearchLine : public VTreeViewSearchLine
{
public:
    using VTreeViewSearchLine::updateSearch;
    using VTreeViewSearchLine::VTreeViewSearchLine;

    // This overload takes a single view, so with the fixture's one view each search adds one to
    // passes. The using declaration above is needed because this override would otherwise hide the
    // base's updateSearch() overloads that the tests call with a pattern or with nothing.
    void updateSearch(QTreeView *treeView) override
    {
        ++passes;
        VTreeViewSearchLine::updateSearch(treeView);
    }

    bool itemMatches(const QModelIndex &parent, int row, const QString &pattern) const override
    {
        // The flag can only drop from true to false, so a single row tested while the view accepts
        // updates is enough to fail patterns().
        if (treeView())
            updatesDuringPass = updatesDuringPass && !treeView()->updatesEnabled();
        patterns.insert(pattern);
        return VTreeViewSearchLine::itemMatches(parent, row, pattern);
    }

    int passes = 0;
    // True means that updates were off at every row test so far; it is mutable because
    // itemMatches() is const.
    mutable bool updatesDuringPass = true;
    // A set keeps one entry however many rows are tested, so a pass with an intermediate pattern
    // shows up as an extra element.
    mutable QSet<QString> patterns;
};

// Returns the new item, which its parent now owns, so calls can be nested to build deeper levels,
// as fill() does for "deeper".
QStandardItem *row(QStandardItem *parent, const QString &text)
{
    auto *item = new QStandardItem(text);
    parent->appendRow(item);
    return item;
}

// Alpha { a.c, abc, Needle }, Beta { Other, deeper { NEEDLE child } },
// needle top.
void fill(QStandardItemModel *model)
{
    QStandardItem *root = model->invisibleRootItem();
    QStandardItem *alpha = row(root, QStringLiteral("Alpha"));
    row(alpha, QStringLiteral("a.c"));
    row(alpha, QStringLiteral("abc"));
    row(alpha, QStringLiteral("Needle"));
    QStandardItem *beta = row(root, QStringLiteral("Beta"));
    row(beta, QStringLiteral("Other"));
    row(row(beta, QStringLiteral("deeper")), QStringLiteral("NEEDLE child"));
    row(root, QStringLiteral("needle top"));
}

// The texts of the rows shown, in tree order; a hidden row hides its
// descendants.
QStringList shownRows(const QTreeView *view, const QModelIndex &parent = QModelIndex())
{
    QStringList list;
    const QAbstractItemModel *model = view->model();
    for (int r = 0; r < model->rowCount(parent); ++r) {
        // Skipping the recursion matters: a matching child of a hidden row must not be listed,
        // since the view does not show it. Collapsed rows are still listed, because isRowHidden()
        // does not depend on expansion.
        if (view->isRowHidden(r, parent))
            continue;
        const QModelIndex index = model->index(r, 0, parent);
        list.append(index.data().toString());
        list += shownRows(view, index);
    }
    return list;
}

// Builds two rows whose cells name their row and column: headers A and B give "one 0", "one 1" and
// "two 0", "two 1". The parent owns the model, so passing the view ties both lifetimes together.
QStandardItemModel *columnsModel(QObject *parent, const QStringList &headers)
{
    auto *model = new QStandardItemModel(0, headers.count(), parent);
    model->setHorizontalHeaderLabels(headers);
    QList<QStandardItem *> first;
    QList<QStandardItem *> second;
    for (int c = 0; c < headers.count(); ++c) {
        first.append(new QStandardItem(QStringLiteral("one %1").arg(c)));
        second.append(new QStandardItem(QStringLiteral("two %1").arg(c)));
    }
    model->appendRow(first);
    model->appendRow(second);
    return model;
}

// Opens the line's context menu; the responder picks the entry.
QStringList openMenu(VTreeViewSearchLine *line, const QString &choice)
{
    // The answer has to be queued before the event is sent, because sendEvent() returns only after
    // the line has handled it. The returned entries are paths such as "Search Options/Case
    // Sensitive"; the list is empty if no menu was requested.
    VScriptedDialogResponder responder;
    VDialogResponder::Answer answer;
    answer.value = choice;
    responder.expect(VDialogResponder::PopupMenu, answer);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), line->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(line, &event);
    return responder.requests().isEmpty() ? QStringList() : responder.requests().first().buttons;
}

}

class VTreeViewSearchLineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void patterns_data();
    void patterns();
    void emptyPatternShowsAll();
    void typingRunsOnePass();
    void optionsChangeOnlyOnChange();
    void insertedRowsFollowPattern();
    void withoutKeptParents();
    void currentRowStaysInView();
    void optionsMenu();
    void columnsMenu_data();
    void columnsMenu();
    void noColumnChoice_data();
    void noColumnChoice();
    void destroyedViews();
    void companionWidget();

private:
    QWidget *m_window = nullptr;
    QTreeView *m_view = nullptr;
    QStandardItemModel *m_model = nullptr;
    CountingSearchLine *m_line = nullptr;
};

void VTreeViewSearchLineTest::init()
{
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    m_view = new QTreeView(m_window);
    // The model is a child of the view and the view a child of the window, so deleting the window
    // in cleanup() frees the whole fixture.
    m_model = new QStandardItemModel(m_view);
    fill(m_model);
    m_view->setModel(m_model);
    m_line = new CountingSearchLine(m_window, m_view);
    layout->addWidget(m_line);
    layout->addWidget(m_view);
}

void VTreeViewSearchLineTest::cleanup()
{
    delete m_window;
}

void VTreeViewSearchLineTest::patterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("regularExpression");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("other case matches by default")
        << "needle" << false << false << QStringList{"Alpha", "Needle", "Beta", "deeper", "NEEDLE child", "needle top"};
    // "Needle" differs in its first letter and "NEEDLE child" in all of them, so Alpha and Beta
    // lose their matching descendants and are hidden too.
    QTest::newRow("case sensitive") << "needle" << true << false << QStringList{"needle top"};
    QTest::newRow("a.c as a fixed string") << "a.c" << false << false << QStringList{"Alpha", "a.c"};
    // The dot stands for any character here, so "abc" matches as well as "a.c"; as a fixed string
    // in the row before, only "a.c" does.
    QTest::newRow("a.c as an expression") << "a.c" << false << true << QStringList{"Alpha", "a.c", "abc"};
    // A broken expression matches nothing, rather than showing every row or falling back to a
    // fixed string.
    QTest::newRow("an expression that does not compile") << "[a" << false << true << QStringList();
    // Beta stays as the parent of "Other", while "deeper" goes, since neither it nor its child
    // contains the pattern.
    QTest::newRow("a parent without matching descendants is hidden")
        << "Other" << false << false << QStringList{"Beta", "Other"};
    // A matching parent does not bring its children along: Beta is shown but "Other" and "deeper"
    // are hidden.
    QTest::newRow("top-level rows are tested on their own cells") << "Beta" << false << false << QStringList{"Beta"};
}

void VTreeViewSearchLineTest::patterns()
{
    QFETCH(QString, pattern);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, regularExpression);
    QFETCH(QStringList, shown);

    // The options are set before the pattern, so the last pass runs with all three values. A
    // setter that changes its option runs a pass of its own, which the updatesDuringPass check
    // below covers too.
    m_line->setCaseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    m_line->setRegularExpression(regularExpression);
    m_line->updateSearch(pattern);
    QCOMPARE(shownRows(m_view), shown);
    QVERIFY2(m_line->updatesDuringPass, "the view repainted during a pass");
    // The pass must also switch updates on again, or the view would stay frozen after a search.
    QVERIFY(m_view->updatesEnabled());
}

void VTreeViewSearchLineTest::emptyPatternShowsAll()
{
    // Hiding everything first proves that the empty pattern brings rows back, instead of finding
    // them never hidden.
    m_line->updateSearch(QStringLiteral("zzz"));
    QCOMPARE(shownRows(m_view), QStringList());
    m_line->updateSearch(QStringLiteral(""));
    // Nine is the whole of fill(): three top-level rows, three under Alpha, two under Beta and one
    // under "deeper".
    QCOMPARE(shownRows(m_view).count(), 9);
}

void VTreeViewSearchLineTest::typingRunsOnePass()
{
    QElapsedTimer clock;
    QTest::keyClick(m_line, Qt::Key_N);
    // The pauses are shorter than the line's delay, so each key must restart the wait. The keys
    // fall at about 0, 50 and 100 ms.
    QTest::qWait(50);
    QTest::keyClick(m_line, Qt::Key_E);
    QTest::qWait(50);
    QTest::keyClick(m_line, Qt::Key_E);
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(m_line->passes, 1, 10000);
    // The clock starts at the last key, so a delay counted from the first key would end about 100
    // ms too early and fail here.
    QVERIFY2(clock.elapsed() >= 190, qPrintable(QStringLiteral("the pass ran after %1 ms").arg(clock.elapsed())));
    // Only the finished text was searched for; a pass for "n" or "ne" would have left its own
    // entry.
    QCOMPARE(m_line->patterns, QSet<QString>{QStringLiteral("nee")});
    // No further pass follows.
    QTest::qWait(300);
    QCOMPARE(m_line->passes, 1);
}

void VTreeViewSearchLineTest::optionsChangeOnlyOnChange()
{
    QSignalSpy changed(m_line, &VTreeViewSearchLine::searchOptionsChanged);
    QCOMPARE(m_line->caseSensitivity(), Qt::CaseInsensitive);
    QVERIFY(!m_line->regularExpression());
    // Setting the value an option already has must cause neither a signal nor a pass.
    m_line->setCaseSensitivity(Qt::CaseInsensitive);
    m_line->setRegularExpression(false);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_line->passes, 0);

    m_line->setCaseSensitivity(Qt::CaseSensitive);
    QCOMPARE(changed.count(), 1);
    // The counter is read without returning to the event loop, so an option change has to run its
    // pass at once, unlike typing.
    QCOMPARE(m_line->passes, 1);
    m_line->setRegularExpression(true);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(m_line->passes, 2);
}

void VTreeViewSearchLineTest::insertedRowsFollowPattern()
{
    m_line->setText(QStringLiteral("needle"));
    // Runs the pass right away instead of waiting for the typing delay. The rows added below get
    // no explicit search, so the line has to filter them on insertion.
    m_line->updateSearch();
    QStandardItem *alpha = m_model->item(0);
    row(alpha, QStringLiteral("xyz"));
    row(alpha, QStringLiteral("another needle"));
    // Alpha already has rows 0 to 2, so "xyz" lands at row 3 and "another needle" at row 4.
    QVERIFY(m_view->isRowHidden(3, alpha->index()));
    QVERIFY(!m_view->isRowHidden(4, alpha->index()));
}

void VTreeViewSearchLineTest::withoutKeptParents()
{
    // With parents not kept, Alpha is hidden although its child "Needle" contains an "e", and that
    // child disappears with it.
    m_line->setKeepParentsVisible(false);
    m_line->updateSearch(QStringLiteral("e"));
    // Each row by its own cells: "Alpha" and "abc" hold no "e".
    QCOMPARE(shownRows(m_view), (QStringList{"Beta", "Other", "deeper", "NEEDLE child", "needle top"}));
}

void VTreeViewSearchLineTest::currentRowStaysInView()
{
    QStandardItem *alpha = m_model->item(0);
    for (int i = 0; i < 200; ++i)
        row(alpha, QStringLiteral("filler %1").arg(i));
    // No filler text contains a "t", so the search below hides all 200 rows above the target and
    // moves it far up from row 203.
    QStandardItem *target = row(alpha, QStringLiteral("target"));
    m_view->expandAll();
    m_window->resize(300, 200);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_view->setCurrentIndex(target->index());
    // Scrolls away from the current row, so that the view does not already show it when the search
    // starts.
    m_view->scrollToTop();
    m_line->updateSearch(QStringLiteral("t"));
    // Lets pending layout and scroll events run before the geometry is read.
    QCoreApplication::processEvents();
    const QRect shown = m_view->viewport()->rect();
    // visualRect() is in viewport coordinates, which is why it is compared with the viewport's
    // rectangle and not the window's.
    const QRect place = m_view->visualRect(target->index());
    QVERIFY2(shown.intersects(place), qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5x%6")
                                                     .arg(place.x())
                                                     .arg(place.y())
                                                     .arg(place.width())
                                                     .arg(place.height())
                                                     .arg(shown.width())
                                                     .arg(shown.height())));
}

void VTreeViewSearchLineTest::optionsMenu()
{
    const QStringList entries = openMenu(m_line, QStringLiteral("Search Options/Case Sensitive"));
    QVERIFY2(entries.contains(QStringLiteral("Search Options/Case Sensitive")),
             qPrintable(entries.join(QLatin1Char('|'))));
    QVERIFY2(entries.contains(QStringLiteral("Search Options/Regular Expression")),
             qPrintable(entries.join(QLatin1Char('|'))));
    QVERIFY2(!entries.join(QLatin1Char('|')).contains(QStringLiteral("Search Columns")), "one column offers no choice");
    QCOMPARE(m_line->caseSensitivity(), Qt::CaseSensitive);
    openMenu(m_line, QStringLiteral("Search Options/Regular Expression"));
    QVERIFY(m_line->regularExpression());
    // Choosing the same entry a second time switches the option back, so the menu entries act as
    // toggles.
    openMenu(m_line, QStringLiteral("Search Options/Case Sensitive"));
    QCOMPARE(m_line->caseSensitivity(), Qt::CaseInsensitive);
}

void VTreeViewSearchLineTest::columnsMenu_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QList<int>>("after");

    // An empty list means all columns. Unchecking C therefore has to spell out the remaining ones,
    // 0 and 1.
    QTest::newRow("unchecking column 2 of all") << QList<int>() << "Search Columns/C" << QList<int>{0, 1};
    // Adding 2 to 0 and 1 completes the set, which is stored as the empty list again and not as
    // three numbers.
    QTest::newRow("checking the last one again") << QList<int>{0, 1} << "Search Columns/C" << QList<int>();
    // Switching off "all" leaves just the first column, since an empty list would mean all again.
    QTest::newRow("all visible while checked") << QList<int>() << "Search Columns/All Visible Columns" << QList<int>{0};
    QTest::newRow("all visible while not checked")
        << QList<int>{1} << "Search Columns/All Visible Columns" << QList<int>();
    // The new column is appended, not sorted in: 1 followed by 0. The list comparison is sensitive
    // to order.
    QTest::newRow("checking one more") << QList<int>{1} << "Search Columns/A" << QList<int>{1, 0};
}

void VTreeViewSearchLineTest::columnsMenu()
{
    QFETCH(QList<int>, before);
    QFETCH(QString, choice);
    QFETCH(QList<int>, after);

    QTreeView view;
    view.setModel(columnsModel(&view, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    VTreeViewSearchLine line(nullptr, &view);
    line.setSearchColumns(before);
    QCOMPARE(line.searchColumns(), before);
    const QStringList entries = openMenu(&line, choice);
    QVERIFY2(entries.contains(QStringLiteral("Search Columns/B")), qPrintable(entries.join(QLatin1Char('|'))));
    QCOMPARE(line.searchColumns(), after);
}

void VTreeViewSearchLineTest::noColumnChoice_data()
{
    QTest::addColumn<QStringList>("secondHeaders");
    QTest::newRow("one column") << QStringList();
    QTest::newRow("other header texts") << QStringList{"A", "X"};
}

void VTreeViewSearchLineTest::noColumnChoice()
{
    QFETCH(QStringList, secondHeaders);
    QTreeView first;
    QTreeView second;
    // An empty header list selects the case of one view with one column; otherwise two views with
    // differing headers share the line.
    if (secondHeaders.isEmpty()) {
        first.setModel(columnsModel(&first, {QStringLiteral("A")}));
    } else {
        first.setModel(columnsModel(&first, {QStringLiteral("A"), QStringLiteral("B")}));
        second.setModel(columnsModel(&second, secondHeaders));
    }
    VTreeViewSearchLine line(nullptr, secondHeaders.isEmpty() ? QList<QTreeView *>{&first}
                                                              : QList<QTreeView *>{&first, &second});
    // Without a column choice the request is ignored, and the list stays empty, meaning all
    // columns.
    line.setSearchColumns({1});
    QCOMPARE(line.searchColumns(), QList<int>());
    const QStringList entries = openMenu(&line, QString());
    // Makes sure a menu was really opened; the check below would also pass on an empty list.
    QVERIFY(!entries.isEmpty());
    QVERIFY2(!entries.join(QLatin1Char('|')).contains(QStringLiteral("Search Columns")),
             qPrintable(entries.join(QLatin1Char('|'))));
}

void VTreeViewSearchLineTest::destroyedViews()
{
    auto *first = new QTreeView;
    auto *second = new QTreeView;
    first->setModel(columnsModel(first, {QStringLiteral("A")}));
    second->setModel(columnsModel(second, {QStringLiteral("A")}));
    VTreeViewSearchLine line(nullptr, QList<QTreeView *>{first, second});
    QVERIFY(line.isEnabled());
    // The line does not own its views and has to drop a destroyed one from its list by itself. It
    // stays enabled while another view remains.
    delete first;
    QCOMPARE(line.treeViews(), QList<QTreeView *>{second});
    QVERIFY(line.isEnabled());
    // Searching now would touch the deleted view if the line still kept a pointer to it.
    line.updateSearch(QStringLiteral("one"));
    delete second;
    QVERIFY(line.treeViews().isEmpty());
    QVERIFY(!line.isEnabled());

    VTreeViewSearchLine empty(nullptr);
    QVERIFY(!empty.isEnabled());
}

void VTreeViewSearchLineTest::companionWidget()
{
    VTreeViewSearchLineWidget widget(nullptr, m_view);
    // The label does not exist right after construction; it appears only once events are
    // processed, so code that needs it must wait for the event loop.
    QVERIFY(!widget.findChild<QLabel *>());
    QCoreApplication::processEvents();
    auto *label = widget.findChild<QLabel *>();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("S&earch:"));
    QCOMPARE(label->objectName(), QStringLiteral("vexa toolbar widget"));
    // QCOMPARE needs both sides to have the same type, hence the cast to QWidget.
    QCOMPARE(label->buddy(), static_cast<QWidget *>(widget.searchLine()));
    QCOMPARE(widget.searchLine()->treeView(), m_view);
    auto *layout = qobject_cast<QHBoxLayout *>(widget.layout());
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 5);
    QCOMPARE(layout->itemAt(0)->widget(), static_cast<QWidget *>(label));
}

QTEST_MAIN(VTreeViewSearchLineTest)

#include "vtreeviewsearchlinetest.moc"
