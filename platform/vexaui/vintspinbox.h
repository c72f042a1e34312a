#ifndef VINTSPINBOX_H
#define VINTSPINBOX_H

// An integer spin box that can show its value in another base.

#include <QSpinBox>

class VIntSpinBox : public QSpinBox
{
    Q_OBJECT
    Q_PROPERTY(int base READ base WRITE setBase)
public:
    explicit VIntSpinBox(QWidget *parent = nullptr);
    VIntSpinBox(int lower, int upper, int singleStep, int value, QWidget *parent, int base = 10);
    ~VIntSpinBox() override;

    void setBase(int base);
    int base() const;
    // Focus selects the text.
    void setEditFocus(bool mark);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;

private:
    int m_base = 10;
};

#endif
