#ifndef ORVIKSTYLEFORM_P_H
#define ORVIKSTYLEFORM_P_H

// The stored form of text styles in orviksyntaxhighlightingrc, shared by the
// default styles and the item styles: colours as lower-case ARGB hex, flags
// as "1"/"0", an unset property as the empty text.

#include <penna/attribute.h>

#include <QColor>
#include <QString>
#include <QTextFormat>

namespace ZazodStyleForm
{
inline QString colorText(const QColor &color)
{
    return QString::number(color.rgba(), 16);
}

// Unsigned hexadecimal (0 when it is not), made opaque.
inline QColor colorFromText(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    return QColor::fromRgb(QRgb(0xff000000u | ((ok ? value : 0u) & 0xffffffu)));
}

inline QString brushText(const Penna::Attribute &a, int property, const QString &unset = QString())
{
    return a.hasProperty(property) ? colorText(a.brushProperty(property).color()) : unset;
}

inline QString boldText(const Penna::Attribute &a)
{
    return a.hasProperty(QTextFormat::FontWeight) ? QLatin1String(a.fontBold() ? "1" : "0") : QString();
}

inline QString flagText(const Penna::Attribute &a, int property)
{
    return a.hasProperty(property) ? QLatin1String(a.boolProperty(property) ? "1" : "0") : QString();
}

inline QString underlineText(const Penna::Attribute &a)
{
    if (!a.hasProperty(QTextFormat::TextUnderlineStyle))
        return QString();
    return QLatin1String(a.underlineStyle() == QTextCharFormat::SingleUnderline ? "1" : "0");
}

inline void setUnderline(Penna::Attribute &a, const QString &text)
{
    a.setUnderlineStyle(text == QLatin1String("0") ? QTextCharFormat::NoUnderline : QTextCharFormat::SingleUnderline);
}
}

#endif
