#ifndef ORVIK_GOTOBAR_H
#define ORVIK_GOTOBAR_H

// The go-to-line bar of a view: a line spin box and a "Go" button, made on
// first use and kept in the view's bottom bar.

#include "orvikviewbar.h"

class QKeyEvent;
class VIntSpinBox;

namespace Penna
{
class View;
}

class ZazodGotoBar : public ZazodViewBarWidget
{
    Q_OBJECT

public:
    explicit ZazodGotoBar(Penna::View *view, QWidget *parent = nullptr);

    // The spin box's maximum becomes the line count; a bar that is not shown
    // yet is preset to the cursor's line (an open one keeps what was
    // entered); the spin box gets the focus, its text selected.
    void updateData();
    VIntSpinBox *lineSpinBox() const { return m_gotoRange; }

public Q_SLOTS:
    // Moves the cursor to the start of the entered line (counted from 1)
    // and asks for the bar to be hidden.
    void gotoLine();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Penna::View *m_view;
    VIntSpinBox *m_gotoRange;
};

#endif
