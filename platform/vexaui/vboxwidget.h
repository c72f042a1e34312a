#ifndef VBOXWIDGET_H
#define VBOXWIDGET_H

// A widget that lays out its child widgets in one direction, in the order
// they are created. VVBox and VHBox choose the direction.

#include <QBoxLayout>
#include <QFrame>

class VBoxWidget : public QFrame
{
    Q_OBJECT
public:
    ~VBoxWidget() override;

    void setSpacing(int spacing);
    void setMargin(int margin);
    // Stretch factor of a child inside the box.
    bool setStretchFactor(QWidget *widget, int stretch);

protected:
    VBoxWidget(QBoxLayout::Direction direction, QWidget *parent);
    void childEvent(QChildEvent *event) override;
};

#endif
