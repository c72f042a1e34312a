#ifndef VVBOX_H
#define VVBOX_H

// A widget that lays out its child widgets from top to bottom, in the order
// they are created.

#include <QFrame>

class VVBox : public QFrame
{
    Q_OBJECT
public:
    explicit VVBox(QWidget *parent = nullptr);
    ~VVBox() override;

    void setSpacing(int spacing);
    void setMargin(int margin);
    // Stretch factor of a child inside the box.
    bool setStretchFactor(QWidget *widget, int stretch);

protected:
    void childEvent(QChildEvent *event) override;
};

#endif
