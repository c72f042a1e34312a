/*
 * Declares a composite integer widget whose state lives in its child controls: value and limits
 * are read from the spin box, with the slider as a second way to change them. The constructors
 * share init, which creates the children before other members can use them.
 */
#ifndef VINTNUMINPUT_H
#define VINTNUMINPUT_H

// An integer input: an optional label, a spin box and an optional slider.

#include <QWidget>

class QLabel;
class QSlider;
class VIntSpinBox;

class VIntNumInput : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(QString specialValueText READ specialValueText WRITE setSpecialValueText)
public:
    explicit VIntNumInput(QWidget *parent = nullptr);
    // A base outside 2 to 36 is replaced by 10 in the spin box.
    explicit VIntNumInput(int value, QWidget *parent = nullptr, int base = 10);
    ~VIntNumInput() override;

    int value() const;
    int minimum() const;
    int maximum() const;
    void setMinimum(int min);
    void setMaximum(int max);
    void setRange(int min, int max, int singleStep = 1);
    void setSliderEnabled(bool enabled);
    // The value the reference point stands for (kept for the caller).
    void setReferencePoint(int ref);
    int referencePoint() const;
    void setLabel(const QString &label, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    QString label() const;
    void setSpecialValueText(const QString &text);
    QString specialValueText() const;
    void setSuffix(const QString &suffix);
    void setPrefix(const QString &prefix);
    // The spin box stays owned by this widget. Limits changed directly on it do not reach the
    // slider; use setRange for that.
    VIntSpinBox *spinBox() const;

public Q_SLOTS:
    void setValue(int value);

Q_SIGNALS:
    // Carries the spin box's new value, whether typed, set by the slider or set in code.
    void valueChanged(int value);

private:
    void init(int value, int base);
    QLabel *m_label = nullptr;
    VIntSpinBox *m_spin = nullptr;
    QSlider *m_slider = nullptr;
    int m_reference = 0;
};

#endif
