#ifndef VVBOX_H
#define VVBOX_H

// A widget that lays out its child widgets from top to bottom, in the order
// they are created.

#include "vboxwidget.h"

class VVBox : public VBoxWidget
{
    Q_OBJECT
public:
    explicit VVBox(QWidget *parent = nullptr)
        : VBoxWidget(QBoxLayout::TopToBottom, parent)
    {
    }
};

#endif
