#ifndef VBUTTONGROUP_H
#define VBUTTONGROUP_H

// A group box whose buttons (radio buttons, usually) form one choice: each
// button below the box gets the next index in the order it was made, and
// "current" is the index of the checked one (-1 when none is checked).

#include <QGroupBox>
#include <QScopedPointer>

class QAbstractButton;
class VButtonGroupPrivate;

class VButtonGroup : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(int current READ selected WRITE setSelected NOTIFY changed USER true)
public:
    explicit VButtonGroup(QWidget *parent = nullptr);
    ~VButtonGroup() override;

    int selected() const;
    // Checks the button of that index; an index set before its button
    // exists is applied when the button appears.
    void setSelected(int id);
    // The index of a button of the group, -1 for another one.
    int id(QAbstractButton *button) const;

Q_SIGNALS:
    // The checked button changed, by the user or by setSelected.
    void changed(int id);
    // A button of the group was clicked.
    void clicked(int id);
    void pressed(int id);
    void released(int id);

protected:
    void childEvent(QChildEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class VButtonGroupPrivate;
    QScopedPointer<VButtonGroupPrivate> d;
};

#endif
