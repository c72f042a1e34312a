/*
 * Shows a colour as a small icon and opens the colour dialog on a click. An accepted choice goes
 * through setColor(), which redraws the swatch and emits changed(). The constructors set the
 * colour directly, so they emit nothing.
 */
#include "vcolorbutton.h"

#include "vcolordialog.h"

#include <QDialog>
#include <QPainter>
#include <QPixmap>

VColorButton::VColorButton(QWidget *parent)
    : VColorButton(QColor(), QColor(), parent)
{
}

VColorButton::VColorButton(const QColor &color, QWidget *parent)
    : VColorButton(color, QColor(), parent)
{
}

VColorButton::VColorButton(const QColor &color, const QColor &defaultColor, QWidget *parent)
    : QPushButton(parent)
    , m_color(color)
    , m_default(defaultColor)
{
    connect(this, &QPushButton::clicked, this, &VColorButton::chooseColor);
    updateSwatch();
}

VColorButton::~VColorButton() = default;

QColor VColorButton::color() const
{
    return m_color;
}

void VColorButton::setColor(const QColor &color)
{
    if (m_color == color) {
        return;
    }
    m_color = color;
    updateSwatch();
    emit changed(m_color);
}

QColor VColorButton::defaultColor() const
{
    return m_default;
}

void VColorButton::setDefaultColor(const QColor &color)
{
    m_default = color;
}

QSize VColorButton::sizeHint() const
{
    return QSize(40, 15).expandedTo(QPushButton::sizeHint());
}

void VColorButton::chooseColor()
{
    // The dialog gets a copy, so cancelling leaves m_color as it was.
    QColor chosen = m_color;
    if (VColorDialog::getColor(chosen, m_default, this) == QDialog::Accepted) {
        setColor(chosen);
    }
}

void VColorButton::updateSwatch()
{
    QPixmap swatch(32, 12);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    // An invalid colour leaves the inside transparent, with just the frame drawn.
    if (m_color.isValid()) {
        painter.fillRect(swatch.rect(), m_color);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    // A one-pixel outline covers one pixel more than the rectangle's size, so 31 by 11 fits the 32
    // by 12 pixmap.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
}
