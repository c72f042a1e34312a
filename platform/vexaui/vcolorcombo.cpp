/*
 * Offers colours as combo box entries with a swatch and the colour's name. addSwatch() also stores
 * the QColor as item data, and the lookups and re-emitted signals read it from there, not from the
 * text. The list starts with 17 colours and grows when setColor() gets a new one.
 */
#include "vcolorcombo.h"

#include <QPixmap>

VColorCombo::VColorCombo(QWidget *parent)
    : QComboBox(parent)
{
    setColors({Qt::white, Qt::black, Qt::red, Qt::darkRed, Qt::green, Qt::darkGreen, Qt::blue, Qt::darkBlue, Qt::cyan,
               Qt::darkCyan, Qt::magenta, Qt::darkMagenta, Qt::yellow, Qt::darkYellow, Qt::gray, Qt::darkGray,
               Qt::lightGray});
    connect(this, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { emit activated(itemData(index).value<QColor>()); });
    connect(this, QOverload<int>::of(&QComboBox::highlighted), this,
            [this](int index) { emit highlighted(itemData(index).value<QColor>()); });
}

VColorCombo::~VColorCombo() = default;

QColor VColorCombo::color() const
{
    return currentData().value<QColor>();
}

void VColorCombo::setColor(const QColor &color)
{
    int index = indexOfColor(color);
    if (index < 0 && color.isValid()) {
        addSwatch(color);
        // The first colour added to the 17 initial ones gets index 17.
        index = count() - 1;
    }
    // An invalid colour that no entry holds gives -1, which clears the selection; color() then
    // returns an invalid QColor.
    setCurrentIndex(index);
}

QList<QColor> VColorCombo::colors() const
{
    QList<QColor> list;
    for (int i = 0; i < count(); ++i) {
        list << itemData(i).value<QColor>();
    }
    return list;
}

void VColorCombo::setColors(const QList<QColor> &colors)
{
    // This also drops colours that setColor() had appended.
    clear();
    for (const QColor &c : colors) {
        addSwatch(c);
    }
}

int VColorCombo::indexOfColor(const QColor &color) const
{
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).value<QColor>() == color) {
            return i;
        }
    }
    return -1;
}

void VColorCombo::addSwatch(const QColor &color)
{
    QPixmap swatch(24, 12);
    swatch.fill(color);
    addItem(QIcon(swatch), color.name(), color);
}
