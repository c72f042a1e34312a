/*
 * Decides which rows of a tree view are shown. filter() walks the model depth first from the
 * view's root index and asks the caller's test about rows, while rowMatches() is a ready-made test
 * on cell text. Children are settled before their parent, so a shown descendant can keep its
 * ancestors visible.
 */
#include "vtreesearchfilter.h"

#include <QAbstractItemModel>
#include <QTreeView>

#include <vector>

bool VTreeSearchFilter::rowMatches(const QAbstractItemModel *model, const QModelIndex &parent, int row,
                                   const QRegExp &expression, const QList<int> &columns)
{
    // Comes before the model check, so an empty pattern matches even without a model.
    if (expression.isEmpty())
        return true;
    if (!model || !expression.isValid())
        return false;
    const int count = model->columnCount(parent);
    auto cellMatches = [&](int column) {
        const QString text = model->data(model->index(row, column, parent), Qt::DisplayRole).toString();
        return expression.indexIn(text) >= 0;
    };
    if (columns.isEmpty()) {
        for (int column = 0; column < count; ++column) {
            if (cellMatches(column))
                return true;
        }
        return false;
    }
    for (int column : columns) {
        // With two columns, a list holding only 5 matches no row.
        if (column >= 0 && column < count && cellMatches(column))
            return true;
    }
    return false;
}

void VTreeSearchFilter::filter(QTreeView *view, bool keepParentsVisible, const RowTest &matches)
{
    QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model)
        return;
    const QModelIndex root = view->rootIndex();
    if (model->rowCount(root) == 0)
        return;

    // One frame per row on the way down; a row is decided once all its
    // children are.
    struct Frame {
        QModelIndex index;
        int rows;
        int next;
        bool childShown;
    };
    std::vector<Frame> stack;
    stack.push_back({root, model->rowCount(root), 0, false});
    while (!stack.empty()) {
        Frame &top = stack.back();
        if (top.next < top.rows) {
            // The child index is taken before push_back(), which may move the frames and leave top
            // dangling.
            const QModelIndex child = model->index(top.next++, 0, top.index);
            stack.push_back({child, model->rowCount(child), 0, false});
            continue;
        }
        const Frame done = top;
        stack.pop_back();
        if (stack.empty())
            break; // the root itself is no row of the view
        Frame &parent = stack.back();
        // If only B matches in A > B, B sets childShown in A's frame and A is then shown without
        // calling matches().
        const bool shown = (keepParentsVisible && done.childShown) || matches(parent.index, done.index.row());
        // The view is touched only where a row's state really changes.
        if (view->isRowHidden(done.index.row(), parent.index) == shown)
            view->setRowHidden(done.index.row(), parent.index, !shown);
        if (shown)
            parent.childShown = true;
    }
}
