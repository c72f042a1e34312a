#ifndef VCOLORCOMBO_H
#define VCOLORCOMBO_H

// A combo box of colour swatches; a colour not in the list is added as a
// custom entry.

#include <QColor>
#include <QComboBox>
#include <QList>

class VColorCombo : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY activated USER true)
public:
    explicit VColorCombo(QWidget *parent = nullptr);
    ~VColorCombo() override;

    QColor color() const;
    void setColor(const QColor &color);
    QList<QColor> colors() const;
    void setColors(const QList<QColor> &colors);

Q_SIGNALS:
    void activated(const QColor &color);
    void highlighted(const QColor &color);

private:
    int indexOfColor(const QColor &color) const;
    void addSwatch(const QColor &color);
};

#endif
