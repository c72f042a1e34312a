#ifndef ORVIK_DEFERREDMERGE_H
#define ORVIK_DEFERREDMERGE_H

// Holds back the GUI merge of a window's newly active view until the view's
// text has painted once, so that the first screen of a file does not wait
// for menus and tool bars (nor for the actions the merge makes the view
// build). It knows which views have painted, watching each view's text area
// (its focus proxy) up to that area's first paint, and the one view whose
// merge waits. Owned by the view manager, which does the merge when told.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace Penna
{
class View;
}

class ZazodDeferredMerge : public QObject
{
    Q_OBJECT
public:
    explicit ZazodDeferredMerge(QObject *parent);

    // How long a view that could paint is waited for, from the first turn
    // of the event loop after its activation: long enough that a loaded
    // machine's late paint still comes first, short enough that a window
    // that never paints has its menus soon.
    static const int FallbackMs = 1000;

    // Watches a new view's text area for its first paint. A view without a
    // focus proxy names no text area: it counts as painted.
    void watch(Penna::View *view);
    // Forgets a view before it goes; a merge waiting for it is dropped.
    void forget(Penna::View *view);
    bool hasPainted(Penna::View *view) const;

    // Makes the view's merge the one that waits, in place of any other.
    void defer(Penna::View *view);
    // Drops the waiting merge and gives its view; null when none waits.
    Penna::View *take();

Q_SIGNALS:
    // The waiting merge of the view is due: its text painted, or it cannot
    // or did not paint in time. The merge no longer waits.
    void due(Penna::View *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkPaintComing();
    void fire();

    // The text areas that have not painted yet, by their view.
    QHash<Penna::View *, QPointer<QWidget>> m_unpainted;
    QPointer<Penna::View> m_waiting;
    // The first turn of the event loop after the activation: whether a
    // paint can come at all (a hidden or minimized window paints nothing).
    QTimer m_nextTurn;
    // After the paint pass that painted the text, so that the merge does not
    // run inside it and the painted frame is out first: two turns of the
    // event loop, so that what the pass itself left for the next turn (the
    // view making its actions, a first-paint report) goes before it.
    QTimer m_afterPaint;
    int m_turnsAfterPaint = 0;
    // A window that could paint but does not (covered, never exposed).
    QTimer m_fallback;
};

#endif
