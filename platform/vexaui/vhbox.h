#ifndef VHBOX_H
#define VHBOX_H

// A widget that lays out its child widgets from left to right, in the order
// they are created.

#include <QFrame>

class VHBox : public QFrame
{
    Q_OBJECT
public:
    explicit VHBox(QWidget *parent = nullptr);
    ~VHBox() override;

    void setSpacing(int spacing);
    void setMargin(int margin);
    // Stretch factor of a child inside the box.
    bool setStretchFactor(QWidget *widget, int stretch);

protected:
    void childEvent(QChildEvent *event) override;
};

#endif
