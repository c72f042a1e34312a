#ifndef ORVIK_ARGUMENTHINTTREE_H
#define ORVIK_ARGUMENTHINTTREE_H

// The window of the argument hints, a parentless tool-tip window that the
// completion popup places above itself; it deletes itself (deferred) when the
// popup goes away.

#include "expandingtree.h"

class ZazodCompletionWidget;

class ZazodArgumentHintTree : public ExpandingTree
{
    Q_OBJECT
public:
    explicit ZazodArgumentHintTree(ZazodCompletionWidget *parent);

    // Fits the window to the rectangle given by the popup; hidden without rows.
    void updateGeometry(QRect rect);
    void clearCompletion();

    // Moves over the hint rows; each reports whether it moved.
    bool nextCompletion();
    bool previousCompletion();
    bool pageDown();
    bool pageUp();
    void top();
    void bottom();

private:
    ZazodCompletionWidget *m_parent;
};

#endif
