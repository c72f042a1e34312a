#ifndef HOVERBUTTON_H
#define HOVERBUTTON_H

// A flat icon button of the page bar that shows its frame only under the
// pointer, takes no focus and gets no keyboard accelerator.

#include <QToolButton>

class HoverButton : public QToolButton
{
    Q_OBJECT
public:
    explicit HoverButton(QWidget *parent);
};

#endif
