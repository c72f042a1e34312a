#ifndef VINTSPINBOX_H
#define VINTSPINBOX_H

// An integer spin box that can show its value in another base, and whose
// suffix can follow the plural form of the value shown.

#include <vlocalizedstring.h>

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

    using QSpinBox::setSuffix;
    // A plural text ("%1" may be left out) whose form follows the value;
    // a plain suffix set later replaces it.
    void setSuffix(const VLocalizedString &suffix);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;

private:
    void updatePluralSuffix(int value);

    int m_base = 10;
    VLocalizedString m_pluralSuffix;
    bool m_hasPluralSuffix = false;
};

#endif
