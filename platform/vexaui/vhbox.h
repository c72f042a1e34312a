#ifndef VHBOX_H
#define VHBOX_H

// A widget that lays out its child widgets from left to right, in the order
// they are created.

#include "vboxwidget.h"

class VHBox : public VBoxWidget
{
    Q_OBJECT
public:
    explicit VHBox(QWidget *parent = nullptr)
        : VBoxWidget(QBoxLayout::LeftToRight, parent)
    {
    }
};

#endif
