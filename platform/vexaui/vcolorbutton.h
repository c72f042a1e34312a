#ifndef VCOLORBUTTON_H
#define VCOLORBUTTON_H

// A button that shows a colour and lets the user choose another through the
// platform colour dialog.

#include <QColor>
#include <QPushButton>

class VColorButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed USER true)
    Q_PROPERTY(QColor defaultColor READ defaultColor WRITE setDefaultColor)
public:
    explicit VColorButton(QWidget *parent = nullptr);
    explicit VColorButton(const QColor &color, QWidget *parent = nullptr);
    VColorButton(const QColor &color, const QColor &defaultColor, QWidget *parent = nullptr);
    ~VColorButton() override;

    QColor color() const;
    // Changing the colour emits changed().
    void setColor(const QColor &color);
    QColor defaultColor() const;
    void setDefaultColor(const QColor &color);

    QSize sizeHint() const override;

Q_SIGNALS:
    void changed(const QColor &newColor);

private:
    void chooseColor();
    void updateSwatch();
    QColor m_color;
    QColor m_default;
};

#endif
