/*
 * Combines a label, a spin box and a slider into one integer widget. The spin box holds the value
 * and the limits; the getters read from it, and a change to it is passed to the slider and sent
 * out as valueChanged. A moved slider sets the spin box, so its change leaves by the same path.
 * setRange is the place where both controls get the same limits.
 */
#include "vintnuminput.h"

#include "vintspinbox.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

VIntNumInput::VIntNumInput(QWidget *parent)
    : QWidget(parent)
{
    init(0, 10);
}

VIntNumInput::VIntNumInput(int value, QWidget *parent, int base)
    : QWidget(parent)
{
    init(value, base);
}

VIntNumInput::~VIntNumInput() = default;

void VIntNumInput::init(int value, int base)
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->hide();
    m_spin = new VIntSpinBox(INT_MIN, INT_MAX, 1, value, this, base);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->hide();
    layout->addWidget(m_label, 0, 0, 1, 2);
    layout->addWidget(m_slider, 1, 0);
    layout->addWidget(m_spin, 1, 1);
    m_label->setBuddy(m_spin);
    // Focus given to the whole widget lands in the spin box.
    setFocusProxy(m_spin);
    // Connected after the spin box got its initial value, so construction emits nothing. With
    // equal ranges the loop ends by itself: the spin box sets the slider, the slider sends the
    // same number back, and setting an unchanged value emits no signal.
    connect(m_spin, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) {
        m_slider->setValue(v);
        emit valueChanged(v);
    });
    connect(m_slider, &QSlider::valueChanged, m_spin, &QSpinBox::setValue);
}

int VIntNumInput::value() const
{
    return m_spin->value();
}
int VIntNumInput::minimum() const
{
    return m_spin->minimum();
}
int VIntNumInput::maximum() const
{
    return m_spin->maximum();
}

void VIntNumInput::setMinimum(int min)
{
    // A minimum above the current maximum lifts the maximum too: with 0 to 10, setMinimum(20)
    // gives 20 to 20. Without qMax, setRange would swap the two and produce 10 to 20.
    setRange(min, qMax(min, maximum()), m_spin->singleStep());
}

void VIntNumInput::setMaximum(int max)
{
    setRange(qMin(minimum(), max), max, m_spin->singleStep());
}

void VIntNumInput::setRange(int min, int max, int singleStep)
{
    // Reversed limits are accepted: setRange(10, 0) gives 0 to 10.
    if (max < min) {
        qSwap(min, max);
    }
    m_spin->setRange(min, max);
    // A step of zero or less becomes 1.
    m_spin->setSingleStep(qMax(1, singleStep));
    // The slider follows the spin box: clamping its old value to the new
    // range must not overwrite the value.
    const QSignalBlocker blocker(m_slider);
    m_slider->setRange(min, max);
    m_slider->setSingleStep(qMax(1, singleStep));
    m_slider->setValue(m_spin->value());
}

void VIntNumInput::setSliderEnabled(bool enabled)
{
    m_slider->setVisible(enabled);
}
void VIntNumInput::setReferencePoint(int ref)
{
    m_reference = ref;
}
int VIntNumInput::referencePoint() const
{
    return m_reference;
}

void VIntNumInput::setLabel(const QString &label, Qt::Alignment alignment)
{
    m_label->setText(label);
    m_label->setAlignment(alignment);
    // An empty text hides the label, so its row takes no space.
    m_label->setVisible(!label.isEmpty());
}

QString VIntNumInput::label() const
{
    return m_label->text();
}
void VIntNumInput::setSpecialValueText(const QString &text)
{
    m_spin->setSpecialValueText(text);
}
QString VIntNumInput::specialValueText() const
{
    return m_spin->specialValueText();
}
void VIntNumInput::setSuffix(const QString &suffix)
{
    // A QString selects the plain QSpinBox overload; the plural form is reachable through
    // spinBox().
    m_spin->setSuffix(suffix);
}
void VIntNumInput::setPrefix(const QString &prefix)
{
    m_spin->setPrefix(prefix);
}
VIntSpinBox *VIntNumInput::spinBox() const
{
    return m_spin;
}
void VIntNumInput::setValue(int value)
{
    // The spin box clamps the value to its range; the signal goes out through the connection made
    // in init, and not when the value stays the same.
    m_spin->setValue(value);
}
