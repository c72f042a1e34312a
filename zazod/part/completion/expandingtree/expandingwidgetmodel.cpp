/*
 * Keeps the expansion state of completion rows in three maps: the full state, the widget shown
 * under a row, and the row that carries a selection notice. Every key is the row's column 0 index,
 * so callers may pass any column. The maps hold plain QModelIndex keys, which don't follow
 * inserted or removed rows, so clearExpanding() has to run when the rows change. rowSelected() and
 * setExpanded() change the state and emit dataChanged(); the delegate and the tree then ask for
 * sizes, rectangles and texts while painting.
 */
#include "expandingwidgetmodel.h"

#include "expandingdelegate.h"
#include "orvikdebugareas.h"

#include <penna/codecompletionmodel.h>
#include <vcolorutils.h>
#include <vdebug.h>
#include <viconloader.h>
#include <vtextedit.h>

#include <QApplication>
#include <QBrush>
#include <QScrollBar>
#include <QTreeView>

namespace
{
QIcon s_expandedIcon;
QIcon s_collapsedIcon;
}

ExpandingWidgetModel::ExpandingWidgetModel(QWidget *parent)
    : QAbstractTableModel(parent)
{
}

ExpandingWidgetModel::~ExpandingWidgetModel()
{
    clearExpanding();
}

QModelIndex ExpandingWidgetModel::lastColumn(const QModelIndex &index) const
{
    QModelIndex ret = index;
    // Steps right until there is no further sibling. An invalid index has none and comes back
    // unchanged.
    while (ret.sibling(ret.row(), ret.column() + 1).isValid()) {
        ret = ret.sibling(ret.row(), ret.column() + 1);
    }
    return ret;
}

QModelIndex ExpandingWidgetModel::firstColumn(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() == 0) {
        return index;
    }
    return index.sibling(index.row(), 0);
}

bool ExpandingWidgetModel::isExpandable(const QModelIndex &index) const
{
    const QModelIndex idx = firstColumn(index);
    auto it = m_expandState.find(idx);
    // The role is asked once per row and the answer kept, so a later change of ExpandableRole has
    // no effect until clearExpanding(). Since data() of this class returns nothing for that role,
    // a derived model has to supply it.
    if (it == m_expandState.end()) {
        it = m_expandState.insert(idx, RowNotExpandable);
        const QVariant v = data(idx, Penna::CodeCompletionModel::ExpandableRole);
        if (v.canConvert<bool>() && v.toBool()) {
            it.value() = RowExpandable;
        }
    }
    return it.value() != RowNotExpandable;
}

bool ExpandingWidgetModel::isExpanded(const QModelIndex &index) const
{
    return m_expandState.value(firstColumn(index), RowNotExpandable) == RowExpanded;
}

void ExpandingWidgetModel::setExpanded(QModelIndex index, bool expanded)
{
    const QModelIndex idx = firstColumn(index);
    if (!idx.isValid() || !isExpandable(idx)) {
        return;
    }
    // Collapsing only hides the widget; it stays in the map and is used again at the next
    // expansion.
    if (!expanded) {
        if (QWidget *w = m_expandingWidgets.value(idx)) {
            w->hide();
        }
    }
    m_expandState[idx] = expanded ? RowExpanded : RowExpandable;

    if (expanded) {
        // A row is never both fully and partially expanded: the notice goes here, and
        // rowSelected() refuses expanded rows.
        partiallyUnExpand(idx);
        if (!m_expandingWidgets.contains(idx)) {
            const QVariant v = data(idx, Penna::CodeCompletionModel::ExpandWidgetRole);
            // The model may hand out a ready widget or a text, which is then shown in a read-only
            // editor. Either way clearExpanding() deletes the widget later, so the model must not
            // hand out one it still needs.
            if (v.canConvert<QWidget *>()) {
                m_expandingWidgets[idx] = v.value<QWidget *>();
            } else if (v.canConvert<QString>()) {
                VTextEdit *edit = new VTextEdit(v.toString());
                edit->setReadOnly(true);
                edit->resize(200, 50);
                m_expandingWidgets[idx] = edit;
            } else {
                // The null entry records that the row has no widget, so the role isn't asked
                // again.
                m_expandingWidgets[idx] = nullptr;
            }
        }
    }

    QTreeView *tree = treeView();
    // Collapsing the current row brings its notice back. This has to follow the state change
    // above, because rowSelected() shows no notice for a row still marked as expanded.
    if (!expanded && tree && firstColumn(tree->currentIndex()) == idx && isPartiallyExpanded(idx) == PartialNone) {
        rowSelected(idx);
    }

    emit dataChanged(idx, idx);
    if (tree) {
        tree->scrollTo(idx);
    }
}

QWidget *ExpandingWidgetModel::expandingWidget(const QModelIndex &index) const
{
    return m_expandingWidgets.value(firstColumn(index));
}

int ExpandingWidgetModel::expandingWidgetsHeight() const
{
    int sum = 0;
    for (auto it = m_expandingWidgets.constBegin(); it != m_expandingWidgets.constEnd(); ++it) {
        // Widgets of collapsed rows remain in the map, so the state has to be checked as well.
        if (isExpanded(it.key()) && it.value()) {
            sum += it.value()->height();
        }
    }
    return sum;
}

void ExpandingWidgetModel::placeExpandingWidget(const QModelIndex &index)
{
    const QModelIndex idx = firstColumn(index);
    QTreeView *tree = treeView();
    if (!tree || !idx.isValid() || !isExpanded(idx)) {
        return;
    }
    QWidget *w = m_expandingWidgets.value(idx);
    if (!w) {
        return;
    }
    const QRect rect = tree->visualRect(idx);
    // A row scrolled out of view must hide its widget, which is a child of the viewport and would
    // otherwise stay where it was last placed.
    if (!rect.isValid() || rect.bottom() < 0 || rect.top() >= tree->height()) {
        w->hide();
        return;
    }
    const QModelIndex rightmost = lastColumn(idx);
    const QRect rr = tree->visualRect(rightmost);
    QRect target;
    // With a row top of 100 and a basic height of 20 the widget starts at 125. The height is set
    // last because setTop() moves only the top edge and would change it.
    target.setLeft(rect.left() + 20);
    target.setRight(rr.right() - 5);
    target.setTop(rect.top() + basicRowHeight(idx) + 5);
    target.setHeight(w->height());
    // This is called during painting, so an unchanged widget is left alone; moving or showing it
    // each time would cause further repaints.
    if (w->parent() == tree->viewport() && w->geometry() == target && w->isVisible()) {
        return;
    }
    // setParent() hides a widget, so show() has to come after it.
    w->setParent(tree->viewport());
    w->setGeometry(target);
    w->show();
}

void ExpandingWidgetModel::placeExpandingWidgets()
{
    const QList<QModelIndex> keys = m_expandingWidgets.keys();
    for (const QModelIndex &idx : keys) {
        placeExpandingWidget(idx);
    }
}

// Moves the notice to the given row, so that at most one row has it. An invalid index, an expanded
// row or a row without a notice string just removes the old one.
void ExpandingWidgetModel::rowSelected(const QModelIndex &index)
{
    const QModelIndex row = firstColumn(index);
    if (m_partiallyExpanded.contains(row)) {
        vDebug(ZazodDebugArea::Completion) << "ExpandingWidgetModel::rowSelected: Row is already partially expanded";
        return;
    }
    const QModelIndex old = partiallyExpandedRow();
    m_partiallyExpanded.clear();

    if (!row.isValid()) {
        if (old.isValid()) {
            emit dataChanged(old, old);
        }
        return;
    }

    const QVariant notice = data(row, Penna::CodeCompletionModel::SelectionNoticeRole);
    if (isExpanded(row) || notice.userType() != QMetaType::QString) {
        if (old.isValid()) {
            emit dataChanged(old, old);
        }
        return;
    }

    // The side is chosen so that the selected text doesn't jump. With basic heights of 20, row 3
    // at 0 with its notice below puts row 4 at 60. Moving down, row 3 shrinks to 20 and row 4
    // covers 20 to 80; with the notice above, its text is still at 60.
    const bool above = old.isValid() && (old < row || old.parent() < row.parent());
    m_partiallyExpanded.insert(row, above ? PartialAbove : PartialBelow);

    // Both rows change height, so the signal spans them, with the smaller index first as
    // dataChanged() expects.
    if (old.isValid() && old < row) {
        emit dataChanged(old, row);
        QTreeView *tree = treeView();
        if (tree && tree->verticalScrollMode() == QAbstractItemView::ScrollPerItem) {
            const QRect sel = tree->visualRect(row);
            const QRect frame = tree->frameGeometry();
            if (sel.bottom() > frame.bottom()) {
                const int diff = sel.bottom() - frame.bottom();
                QModelIndex newTop = row;
                QModelIndex next = row;
                QRect r = tree->visualRect(next);
                // Looks for the highest row whose top is still at least diff down. With diff 30
                // and tops at 20, 40 and 60, the row at 40 becomes the new top, and the content
                // moves up by 40, enough to cover diff.
                while (next.isValid() && r.isValid() && r.top() >= diff) {
                    newTop = next;
                    next = tree->indexAbove(next);
                    if (next.isValid()) {
                        r = tree->visualRect(next);
                    }
                }
                tree->scrollTo(newTop, QAbstractItemView::PositionAtTop);
            }
        }
    } else if (old.isValid() && row < old) {
        emit dataChanged(row, old);
    } else {
        emit dataChanged(row, row);
    }
}

QModelIndex ExpandingWidgetModel::partiallyExpandedRow() const
{
    // firstKey() must not be called on an empty map.
    return m_partiallyExpanded.isEmpty() ? QModelIndex() : m_partiallyExpanded.firstKey();
}

ExpandingWidgetModel::ExpansionType ExpandingWidgetModel::isPartiallyExpanded(const QModelIndex &index) const
{
    return m_partiallyExpanded.value(firstColumn(index), PartialNone);
}

void ExpandingWidgetModel::partiallyUnExpand(const QModelIndex &index)
{
    // Emits nothing; setExpanded(), which calls this, announces the change itself.
    m_partiallyExpanded.remove(firstColumn(index));
    m_partiallyExpanded.remove(index);
}

QString ExpandingWidgetModel::partialExpandText(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return QString();
    }
    return data(firstColumn(index), Penna::CodeCompletionModel::SelectionNoticeRole).toString();
}

QRect ExpandingWidgetModel::partialExpandRect(const QModelIndex &index) const
{
    const QModelIndex idx = firstColumn(index);
    QTreeView *tree = treeView();
    if (!idx.isValid() || !tree) {
        return QRect();
    }
    // For a row from 0 to 59 with a basic height of 20, a notice below spans 25 to 54 and one
    // above spans 5 to 34, 30 pixels either way.
    const ExpansionType direction = m_partiallyExpanded.value(idx, PartialBelow);
    const QModelIndex rightmost = lastColumn(idx);
    const QRect rect = tree->visualRect(idx);
    const QRect rr = tree->visualRect(rightmost);
    QRect ret;
    ret.setLeft(rect.left() + 20);
    ret.setRight(rr.right() - 5);
    ret.setTop(rect.top() + 5);
    ret.setBottom(rr.bottom() - 5);
    if (direction == PartialBelow) {
        ret.setTop(ret.top() + basicRowHeight(idx));
    } else {
        ret.setBottom(ret.bottom() - basicRowHeight(idx));
    }
    return ret;
}

int ExpandingWidgetModel::basicRowHeight(const QModelIndex &index) const
{
    const QModelIndex idx = firstColumn(index);
    QTreeView *tree = treeView();
    ExpandingDelegate *delegate = tree ? qobject_cast<ExpandingDelegate *>(tree->itemDelegate(idx)) : nullptr;
    // Without a view or an ExpandingDelegate there is nothing to measure, so callers get a fixed
    // height instead of a failure.
    if (!delegate || !idx.isValid()) {
        vDebug(ZazodDebugArea::Completion) << "ExpandingWidgetModel::basicRowHeight: Could not get delegate";
        return 15;
    }
    return delegate->basicSizeHint(idx).height();
}

int ExpandingWidgetModel::partiallyExpandWidgetHeight() const
{
    return 60;
}

QColor ExpandingWidgetModel::doAlternate(const QColor &color) const
{
    // matchColor() and data() use this for odd rows, to set them off from even ones.
    const QPalette palette = QApplication::palette();
    return VColorUtils::mix(color, palette.color(palette.currentColorGroup(), QPalette::Window), 0.15);
}

uint ExpandingWidgetModel::matchColor(const QModelIndex &index) const
{
    const QModelIndex idx = firstColumn(index);
    const int quality = contextMatchQuality(idx);
    // 0 means no match colour; data() then goes on to the expansion colour.
    if (quality <= 0) {
        return 0;
    }
    const QColor bad(QRgb(0xff00aa44));
    const QColor good(QRgb(0xff00ff00));
    QTreeView *tree = treeView();
    const QPalette palette = tree ? tree->palette() : QApplication::palette();
    const QColor background = palette.color(palette.currentColorGroup(), QPalette::Light);

    QColor total = VColorUtils::mix(bad, good, double(float(quality)) / 10.0);
    if (index.row() % 2) {
        total = doAlternate(total);
    }
    // The strength grows with the quality on top of a base of 0.2: quality 1 gives 0.22, 5 gives
    // 0.3 and 10 gives 0.4.
    double dynamicTint = double(float(quality) * 0.2f / 10.0f);
    if (dynamicTint != 0.0) {
        dynamicTint += double(0.2f);
    }
    return VColorUtils::tint(background, total, dynamicTint).rgba();
}

QVariant ExpandingWidgetModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::BackgroundRole) {
        return QVariant();
    }
    // The match colour comes first, so column 0 of an expanded row keeps it when there is a match,
    // while the other columns take the tooltip colour.
    if (index.column() == 0) {
        const uint color = matchColor(index);
        if (color) {
            return QBrush(QColor::fromRgba(color));
        }
    }
    if (isExpanded(index)) {
        QTreeView *tree = treeView();
        const QPalette palette = tree ? tree->palette() : QApplication::palette();
        const QBrush brush = palette.brush(palette.currentColorGroup(), QPalette::ToolTipBase);
        if (index.row() % 2) {
            return doAlternate(brush.color());
        }
        return brush;
    }
    return QVariant();
}

void ExpandingWidgetModel::clearExpanding()
{
    // The states are copied so that the signals can go out after the maps are emptied; a view that
    // asks during the signal then already finds the rows collapsed.
    const QMap<QModelIndex, ExpandingType> oldStates = m_expandState;
    for (const QPointer<QWidget> &w : qAsConst(m_expandingWidgets)) {
        // The QPointer is null for a row without a widget and for a widget deleted elsewhere.
        if (w) {
            w->deleteLater();
        }
    }
    m_expandingWidgets.clear();
    m_expandState.clear();
    m_partiallyExpanded.clear();
    for (auto it = oldStates.constBegin(); it != oldStates.constEnd(); ++it) {
        if (it.value() == RowExpanded) {
            emit dataChanged(it.key(), it.key());
        }
    }
}

void ExpandingWidgetModel::cacheIcons()
{
    // The icons are shared by all models of this class, and an icon already loaded isn't loaded
    // again. Until this has run, expandedIcon() and collapsedIcon() return null icons.
    if (s_expandedIcon.isNull()) {
        s_expandedIcon = QIcon(VIconLoader::global()->loadIcon(QStringLiteral("arrow-down"), VIconLoader::Small, 10));
    }
    if (s_collapsedIcon.isNull()) {
        s_collapsedIcon = QIcon(VIconLoader::global()->loadIcon(QStringLiteral("arrow-right"), VIconLoader::Small, 10));
    }
}

QIcon ExpandingWidgetModel::expandedIcon()
{
    return s_expandedIcon;
}

QIcon ExpandingWidgetModel::collapsedIcon()
{
    return s_collapsedIcon;
}
