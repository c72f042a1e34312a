#ifndef INPUTFIXTURE_H
#define INPUTFIXTURE_H

// Pointer and key events sent straight to a text area, with the buttons
// held, so that presses, drags and releases come in the order a user makes
// them without moving the real pointer.

#include "viewfixture.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace InputFixture
{
// The middle of a column on a document line shown in the text area (lines
// shown from the top, no horizontal scrolling, no folding).
inline QPoint pointAt(ViewFixture::Fixture &f, int line, int column)
{
    const QPoint p = f.area()->cursorToCoordinate(Penna::Cursor(line, column), true, false);
    return QPoint(p.x() + 1, p.y() + f.lineHeight() / 2);
}

inline void mouse(QWidget *target, QEvent::Type type, const QPoint &p, Qt::MouseButton button, Qt::MouseButtons buttons,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, p, target->mapToGlobal(p), button, buttons, modifiers);
    QApplication::sendEvent(target, &event);
}

inline void press(QWidget *target, const QPoint &p, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  Qt::MouseButton button = Qt::LeftButton)
{
    mouse(target, QEvent::MouseButtonPress, p, button, button, modifiers);
}

inline void release(QWidget *target, const QPoint &p, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    Qt::MouseButton button = Qt::LeftButton)
{
    mouse(target, QEvent::MouseButtonRelease, p, button, Qt::NoButton, modifiers);
}

inline void click(QWidget *target, const QPoint &p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    press(target, p, modifiers);
    release(target, p, modifiers);
}

// A double click as the toolkit reports it: press, release, double click,
// release.
inline void doubleClick(QWidget *target, const QPoint &p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    click(target, p, modifiers);
    mouse(target, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton, modifiers);
    release(target, p, modifiers);
}

inline void dragTo(QWidget *target, const QPoint &p)
{
    mouse(target, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
}

inline void hover(QWidget *target, const QPoint &p)
{
    mouse(target, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
}

// Sends a key press; true when the receiver accepted it.
inline bool key(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                const QString &text = QString(), QEvent::Type type = QEvent::KeyPress)
{
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}
}

#endif
