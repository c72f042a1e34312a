/*
 * Fits the completion list to the rows in view and keeps the selection on items instead of group
 * headers. Scrolling restarts a single-shot timer; when it fires, the rows in view are measured,
 * the columns set and the popup resized around them. Fitting and placing call each other: a Name
 * column that has moved makes the popup place itself again, and s_resizing keeps that from
 * starting a nested fit, apart from one deliberate repeat. The popup must be the direct parent,
 * and a ZazodCompletionModel must be set before the selection is moved.
 */
#include "orvikcompletiontree.h"

#include "orvikcompletiondelegate.h"
#include "orvikcompletionmodel.h"
#include "orvikcompletionwidget.h"
#include "orvikdebugareas.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikview.h"

#include <vdebug.h>

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVector>

namespace
{
// Shared by the lists of all views: a refit placing the popup must not start
// another refit.
bool s_resizing = false;

// Typing and scrolling restart the refit; it runs once the list has been
// still this long, so a burst of keys measures the rows once.
const int s_refitDelayMs = 300;
}

ZazodCompletionTree::ZazodCompletionTree(ZazodCompletionWidget *parent)
    : ExpandingTree(parent)
{
    header()->hide();
    // The refit sets every width itself, down to a few pixels.
    header()->setMinimumSectionSize(1);
    header()->setStretchLastSection(false);
    setRootIsDecorated(false);
    setIndentation(0);
    setFrameStyle(QFrame::NoFrame);
    setAllColumnsShowFocus(true);
    setAlternatingRowColors(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    m_resizeTimer = new QTimer(this);
    // Single shot, so each restart by scheduleUpdate moves the deadline and one fit follows the
    // last request.
    m_resizeTimer->setSingleShot(true);
    connect(m_resizeTimer, &QTimer::timeout, this, &ZazodCompletionTree::resizeColumnsSlot);

    setItemDelegate(new ZazodCompletionDelegate(parent->model(), parent));

    // Blocks collapsing by the user only; the popup still opens the groups in code with expand().
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

ZazodCompletionWidget *ZazodCompletionTree::widget() const
{
    // An unchecked cast: it holds while the popup is the direct parent, so the tree must not be
    // reparented.
    return static_cast<ZazodCompletionWidget *>(const_cast<QObject *>(parent()));
}

ZazodCompletionModel *ZazodCompletionTree::zazodModel() const
{
    return qobject_cast<ZazodCompletionModel *>(model());
}

void ZazodCompletionTree::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (ZazodCompletionModel *m = zazodModel()) {
        m->rowSelected(current);
    }
    ExpandingTree::currentChanged(current, previous);
}

QStyleOptionViewItem ZazodCompletionTree::viewOptions() const
{
    QStyleOptionViewItem option = ExpandingTree::viewOptions();
    option.font = widget()->view()->renderer()->config()->font();
    return option;
}

void ZazodCompletionTree::scrollContentsBy(int dx, int dy)
{
    // The popup switches scrolling off while it changes the list's height. A fit is requested even
    // then, since other rows may be in view afterwards.
    if (m_scrollingEnabled) {
        ExpandingTree::scrollContentsBy(dx, dy);
    }
    if (isVisible()) {
        scheduleUpdate();
    }
}

void ZazodCompletionTree::scheduleUpdate()
{
    m_resizeTimer->start(s_refitDelayMs);
}

bool ZazodCompletionTree::isResizePending() const
{
    return m_resizeTimer->isActive();
}

void ZazodCompletionTree::resizeColumnsSlot()
{
    if (model()) {
        resizeColumns(false, false);
    }
}

int ZazodCompletionTree::columnTextViewportPosition(int column) const
{
    int x = columnViewportPosition(column);
    QAbstractItemModel *m = model();
    if (!m) {
        return x;
    }
    // Row 0 may be a group header; its first child then stands for the items. With the column at
    // 40 and an icon 16 wide, the text begins at 56.
    QModelIndex index = m->index(0, column);
    const QModelIndex firstRow = m->index(0, 0);
    if (firstRow.isValid() && m->hasChildren(firstRow)) {
        index = m->index(0, column, firstRow);
    }
    if (index.isValid()) {
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        if (!icon.isNull()) {
            x += icon.actualSize(sizeHintForIndex(index)).width();
        }
    }
    return x;
}

void ZazodCompletionTree::resizeColumns(bool initialResize, bool forceResize)
{
    if (s_resizing) {
        return;
    }
    ZazodCompletionModel *m = zazodModel();
    if (!m) {
        return;
    }
    const bool force = initialResize || forceResize;
    s_resizing = true;
    ZazodCompletionWidget *popup = widget();
    popup->setUpdatesEnabled(false);

    const int nameColumn = m->translateColumn(Penna::CodeCompletionModel::Name);
    const int oldIndent = columnViewportPosition(nameColumn);

    const int numColumns = m->columnCount();
    // 5 is the floor for columns whose cells ask for less.
    QVector<int> needed(numColumns, 5);

    // Only the rows in view are measured.
    QModelIndex row = indexAt(QPoint(1, 1));
    int y = 0;
    bool measured = false;
    // A group header adds its height to the walk, but its text widens no column; measuring starts
    // with its first child.
    if (row.isValid() && row.model()->index(0, 0, row).isValid()) {
        y = sizeHintForIndex(row).height();
        row = row.model()->index(0, 0, row);
    }
    while (row.isValid() && y < height()) {
        measured = true;
        for (int i = 0; i < numColumns; ++i) {
            const QModelIndex cell = row.sibling(row.row(), i);
            const int w = sizeHintForIndex(cell).width();
            if (w > needed[i] && w < 2000) {
                needed[i] = w;
            } else if (w > 2000) {
                vDebug(ZazodDebugArea::Completion) << "got invalid size-hint of width " << w;
            }
        }
        y += sizeHintForIndex(row).height();
        // After the last child of a group the walk goes on with the next top-level row. One
        // without children is measured as an item itself.
        QModelIndex next = row.sibling(row.row() + 1, 0);
        if (!next.isValid() && row.parent().isValid()) {
            const QModelIndex parent = row.parent();
            next = parent.sibling(parent.row() + 1, 0);
            if (next.isValid() && next.model()->index(0, 0, next).isValid()) {
                y += sizeHintForIndex(next).height();
                next = next.model()->index(0, 0, next);
            }
        }
        row = next;
    }

    const int viewportWidth = viewport()->width();
    const QScreen *screen = popup->view()->screen();
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    const int maxWidth = screen ? screen->geometry().width() * 3 / 4 : 600;

    int total = 0;
    int maxResize = 0;
    if (measured) {
        int minResize = 0;
        int keepTotal = 0;
        for (int i = 0; i < numColumns; ++i) {
            total += needed[i];
            // Both extremes are taken against the present widths, before the steps below may raise
            // the needed ones.
            const int diff = needed[i] - columnWidth(i);
            minResize = qMin(minResize, diff);
            maxResize = qMax(maxResize, diff);
            keepTotal += qMax(needed[i], columnWidth(i));
        }
        // With widths 20, 200, 80 and needs 20, 180, 70 the kept total is 300. On a screen 1920
        // wide the limit is 1440, so the needs rise back to the old widths. At or above the limit,
        // columns may shrink to make room.
        if (keepTotal < maxWidth && !force) {
            // Below the width limit no column shrinks.
            total = 0;
            for (int i = 0; i < numColumns; ++i) {
                needed[i] = qMax(needed[i], columnWidth(i));
                total += needed[i];
            }
        }
        if (minResize > -40 && maxResize == 0 && !force) {
            // Shrinking by a little is not worth a relayout.
            total = 0;
            for (int i = 0; i < numColumns; ++i) {
                needed[i] = columnWidth(i);
                total += needed[i];
            }
        } else {
            for (int i = 0; i < numColumns; ++i) {
                setColumnWidth(i, needed[i]);
            }
            viewport()->resize(total, viewport()->height());
        }
    }

    const int newIndent = columnViewportPosition(nameColumn);
    int width = qMin(qMax(total, 75), maxWidth);
    // At the limit the columns can be wider than the popup, so the user needs a way to reach the
    // rest.
    setHorizontalScrollBarPolicy(width == maxWidth ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);

    if (maxResize > 0 || force || newIndent != oldIndent) {
        // The list gets room for the vertical scroll bar. The popup is two pixels wider still,
        // which matches its line width of 1 on both sides.
        const int target = width + verticalScrollBar()->width();
        if (target != this->width() && viewportWidth != total) {
            popup->resize(target + 2, popup->height());
            resize(target, popup->height() - 2 * popup->frameWidth());
        }
        // Stretching of the last section is off, so the space left over is given to the last
        // column here.
        if (viewport()->width() > total && numColumns > 0) {
            setColumnWidth(numColumns - 1, viewport()->width() - columnViewportPosition(numColumns - 1));
        }
        if (newIndent != oldIndent) {
            const bool shifted = popup->updatePosition(false);
            // The popup was pushed away from a screen edge, so the fit runs again. The inner call
            // is forced and therefore cannot come here a second time; s_resizing is released just
            // for that call.
            if (shifted && !force) {
                s_resizing = false;
                resizeColumns(true, true);
                s_resizing = true;
            }
        }
    }

    popup->setUpdatesEnabled(true);
    s_resizing = false;
}

// Each step makes the next row current, headers included, so the model hears of the rows passed on
// the way. Going up from the first item lands on its header, finds nothing above, and returns to
// the item with false.
bool ZazodCompletionTree::stepToItem(CursorAction action)
{
    const QModelIndex old = currentIndex();
    forever
    {
        const QModelIndex next = moveCursor(action, Qt::NoModifier);
        if (!next.isValid() || next == currentIndex()) {
            // With no earlier selection there is nothing to restore, and the last row reached
            // stays current.
            if (old.isValid()) {
                setCurrentIndex(old);
            }
            return false;
        }
        setCurrentIndex(next);
        if (zazodModel()->indexIsItem(next)) {
            return true;
        }
    }
}

bool ZazodCompletionTree::nextCompletion()
{
    return stepToItem(MoveDown);
}

bool ZazodCompletionTree::previousCompletion()
{
    return stepToItem(MoveUp);
}

bool ZazodCompletionTree::page(CursorAction action)
{
    const QModelIndex old = currentIndex();
    const QModelIndex next = moveCursor(action, Qt::NoModifier);
    if (next.isValid()) {
        setCurrentIndex(next);
        if (!zazodModel()->indexIsItem(next)) {
            // A header: on to the nearest item, preferably in the paging direction.
            const bool down = action == MovePageDown;
            if (!(down ? nextCompletion() : previousCompletion())) {
                down ? previousCompletion() : nextCompletion();
            }
        }
    }
    return next != old;
}

bool ZazodCompletionTree::pageDown()
{
    return page(MovePageDown);
}

bool ZazodCompletionTree::pageUp()
{
    return page(MovePageUp);
}

void ZazodCompletionTree::top()
{
    const QModelIndex first = moveCursor(MoveHome, Qt::NoModifier);
    setCurrentIndex(first);
    if (first.isValid() && !zazodModel()->indexIsItem(first)) {
        nextCompletion();
    }
}

void ZazodCompletionTree::bottom()
{
    const QModelIndex last = moveCursor(MoveEnd, Qt::NoModifier);
    setCurrentIndex(last);
    if (last.isValid() && !zazodModel()->indexIsItem(last)) {
        previousCompletion();
    }
}
