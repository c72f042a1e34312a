/*
 * Shows and reads an integer in a base from 2 to 36, and can keep its suffix in the plural form
 * that fits the value. Base 10 is left to QSpinBox; for other bases the text conversions here use
 * m_base.
 */
#include "vintspinbox.h"

#include <QLineEdit>

VIntSpinBox::VIntSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
}

VIntSpinBox::VIntSpinBox(int lower, int upper, int singleStep, int value, QWidget *parent, int base)
    : QSpinBox(parent)
    , m_base(base >= 2 && base <= 36 ? base : 10)
{
    // The range must come before the value: under QSpinBox's default limit of 99, a value of 500
    // would be cut to 99.
    setRange(lower, upper);
    setSingleStep(singleStep);
    setValue(value);
}

VIntSpinBox::~VIntSpinBox() = default;

void VIntSpinBox::setBase(int base)
{
    if (base < 2 || base > 36 || base == m_base) {
        return;
    }
    // Stored first, because the next call refreshes the text through textFromValue, which reads
    // m_base.
    m_base = base;
    setDisplayIntegerBase(base);
}

void VIntSpinBox::setSuffix(const VLocalizedString &suffix)
{
    m_pluralSuffix = suffix;
    // Connects on the first call only; a later call just swaps the text, so one change of value
    // does not update the suffix twice.
    if (!m_hasPluralSuffix) {
        m_hasPluralSuffix = true;
        connect(this, QOverload<int>::of(&QSpinBox::valueChanged), this, &VIntSpinBox::updatePluralSuffix);
    }
    // Setting a suffix changes no value and so triggers no signal; the current form is applied
    // here.
    updatePluralSuffix(value());
}

void VIntSpinBox::updatePluralSuffix(int value)
{
    if (m_hasPluralSuffix)
        QSpinBox::setSuffix(m_pluralSuffix.subs(value).toString());
}

int VIntSpinBox::base() const
{
    return m_base;
}

void VIntSpinBox::setEditFocus(bool mark)
{
    setFocus();
    if (mark) {
        lineEdit()->selectAll();
    }
}

QString VIntSpinBox::textFromValue(int value) const
{
    // In base 16, 255 becomes "ff".
    return m_base == 10 ? QSpinBox::textFromValue(value) : QString::number(value, m_base);
}

int VIntSpinBox::valueFromText(const QString &text) const
{
    if (m_base == 10) {
        return QSpinBox::valueFromText(text);
    }
    bool ok = false;
    // cleanText is the editor's text without prefix and suffix, so "ff" reads as 255 in base 16.
    // Text that does not parse keeps the current value.
    const int v = cleanText().toInt(&ok, m_base);
    Q_UNUSED(text)
    return ok ? v : value();
}

QValidator::State VIntSpinBox::validate(QString &text, int &pos) const
{
    return QSpinBox::validate(text, pos);
}
