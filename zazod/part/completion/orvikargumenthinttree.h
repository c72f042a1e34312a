#ifndef ORVIK_ARGUMENTHINTTREE_H
#define ORVIK_ARGUMENTHINTTREE_H

// The window of the argument hints, a parentless frameless tool window that
// the completion popup places above itself. It sizes itself to its rows
// within three quarters of the screen, keeps its bottom where the popup
// asks, and deletes itself (deferred) when the popup goes away.

#include "expandingtree.h"

class ZazodArgumentHintModel;
class ZazodCompletionWidget;

class ZazodArgumentHintTree : public ExpandingTree
{
    Q_OBJECT
public:
    explicit ZazodArgumentHintTree(ZazodCompletionWidget *parent);

    ZazodArgumentHintModel *model() const;
    void clearCompletion();

    // Moves over the item rows, passing over the depth markers. The single
    // steps report whether they moved; the page steps whether the current
    // row changed.
    bool nextCompletion();
    bool previousCompletion();
    bool pageDown();
    bool pageUp();
    void top();
    void bottom();

    int rowHeight(const QModelIndex &index) const;
    // Sizes every column to its contents; the sum of the widths.
    int resizeColumns();

public Q_SLOTS:
    void updateGeometry();
    // Fits the window to the rows with its bottom at rect's bottom; hidden
    // without rows.
    void updateGeometry(QRect rect);

protected:
    void paintEvent(QPaintEvent *event) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    // Makes the candidate current when it is an item row; back to the first
    // row and false when the moves run out.
    bool step(CursorAction action);
    // A page move settling on an item row, trying the move's own direction
    // first; whether the current row changed.
    bool pageStep(CursorAction action, bool down);
    // To the first or last row, then to the nearest item row.
    void edgeStep(CursorAction action, bool first);

    ZazodCompletionWidget *m_parent;
};

#endif
