#ifndef VTREESEARCHFILTER_H
#define VTREESEARCHFILTER_H

// The filtering that the platform's tree filter lines share: whether one row
// of a model matches a pattern, and one pass that shows and hides the rows
// of a tree view. The pass walks with a stack of its own, so a tree nested
// as deep as a document makes it costs heap, not call stack.

#include <QList>
#include <QModelIndex>
#include <QRegExp>

#include <functional>

class QAbstractItemModel;
class QTreeView;

class VTreeSearchFilter
{
public:
    // Whether a row under a parent matches: called with the parent index
    // and the row.
    using RowTest = std::function<bool(const QModelIndex &parent, int row)>;

    // Whether the text form of any listed cell (every column for an empty
    // list; numbers not below the parent's column count are skipped) of the
    // row under parent holds the expression. An empty pattern matches every
    // row; one that does not compile matches none.
    static bool rowMatches(const QAbstractItemModel *model, const QModelIndex &parent, int row,
                           const QRegExp &expression, const QList<int> &columns);

    // Shows and hides every row below the view's root index. With
    // keepParentsVisible a row is shown when it matches or when any of its
    // descendants is shown; without it, exactly when it matches. Every row
    // is tested once. Nothing happens without a model or rows.
    static void filter(QTreeView *view, bool keepParentsVisible, const RowTest &matches);
};

#endif
