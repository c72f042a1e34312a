#ifndef ORVIKPENDINGSCROLL_H
#define ORVIKPENDINGSCROLL_H

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// The sideways scroll of a text area that its pixels have not followed yet.
// Scrolls between two paints add up, and the painted pixels move once, just
// before the window paints, is exposed or resized; a scroll that can move
// anything besides the area's own pixels happens at once. Owned by the area.
class ZazodPendingScroll : public QObject
{
public:
    explicit ZazodPendingScroll(QWidget *area);

    // Moves the area's painted pixels dx to the right, now or before the
    // next paint; the area's own row and whole-area repaints stay right.
    void scrollBy(int dx);
    // Moves the pixels by what is pending, now: before anything paints or
    // marks a part of the area that is not whole rows.
    void apply();
    int pendingDx() const { return m_dx; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool canWait() const;
    bool hasChildWidgets() const;
    void watchWindow();

    QWidget *m_area;
    QPointer<QWidget> m_window;
    QPointer<QWindow> m_handle;
    int m_dx = 0;
    // An update request of ours is on its way to the window.
    bool m_requested = false;
};

#endif
