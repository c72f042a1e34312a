#ifndef ORVIK_GOTOBAR_H
#define ORVIK_GOTOBAR_H

// The go-to-line bar of a view: a bar widget with a line spin box, made on
// first use and kept in the view's bottom bar.

#include "orvikviewbar.h"

class QSpinBox;

namespace Penna
{
class View;
}

class ZazodGotoBar : public ZazodViewBarWidget
{
    Q_OBJECT

public:
    explicit ZazodGotoBar(Penna::View *view, QWidget *parent = nullptr);

    // The spin box's maximum becomes the line count; while the bar is hidden
    // it is preset to the cursor's line; it gets the focus, selected.
    void updateData();
    QSpinBox *lineSpinBox() const { return m_gotoRange; }

private:
    Penna::View *m_view;
    QSpinBox *m_gotoRange;
};

#endif
