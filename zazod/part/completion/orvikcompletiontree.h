#ifndef ORVIK_COMPLETIONTREE_H
#define ORVIK_COMPLETIONTREE_H

// The list inside a completion popup: the merged completion model as a tree
// without decoration, whose columns (and the popup's width) fit the rows in
// view. Owned by the popup.

#include "expandingtree.h"

class QTimer;
class ZazodCompletionModel;
class ZazodCompletionWidget;

class ZazodCompletionTree : public ExpandingTree
{
    Q_OBJECT
public:
    explicit ZazodCompletionTree(ZazodCompletionWidget *parent);

    ZazodCompletionWidget *widget() const;
    ZazodCompletionModel *zazodModel() const;

    // Fits the columns to the visible rows and the popup's width to them;
    // both flags force a refit even when columns would only shrink a little.
    void resizeColumns(bool initialResize = false, bool forceResize = false);
    // Refits the columns 300 ms after the last request.
    void scheduleUpdate();
    // Where, inside the viewport, the text of the column begins.
    int columnTextViewportPosition(int column) const;
    // While off, scroll requests leave the contents where they are.
    void setScrollingEnabled(bool enabled) { m_scrollingEnabled = enabled; }
    bool isScrollingEnabled() const { return m_scrollingEnabled; }
    // Whether a scheduled refit has not run yet.
    bool isResizePending() const;

    // Selection moves over item rows, skipping group headers.
    bool nextCompletion();
    bool previousCompletion();
    bool pageDown();
    bool pageUp();
    void top();
    void bottom();

public Q_SLOTS:
    void resizeColumnsSlot();

protected:
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QStyleOptionViewItem viewOptions() const override;

private:
    // Moves until an item row is current; false (and back where it was)
    // when there is none in that direction.
    bool stepToItem(CursorAction action);
    bool page(CursorAction action);

    bool m_scrollingEnabled = true;
    QTimer *m_resizeTimer;
};

#endif
