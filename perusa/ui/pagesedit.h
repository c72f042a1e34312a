#ifndef PAGESEDIT_H
#define PAGESEDIT_H

// The page entry of a page bar: programmatic updates keep a typing user's
// selection, a click that gives focus selects all, and the wheel turns
// pages through the bar that owns the entry.

#include "vlineedit.h"

class MiniBar;

class PagesEdit : public VLineEdit
{
    Q_OBJECT
public:
    explicit PagesEdit(MiniBar *parent);

    // Hides the line edit's own: called through the entry types so that a
    // user in the middle of typing keeps the selection.
    virtual void setText(const QString &text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private Q_SLOTS:
    void updatePalette();

private:
    MiniBar *m_miniBar;
    bool m_eatClick = false;
};

#endif
