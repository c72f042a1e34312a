#include "attribute.h"

namespace Penna
{
Attribute::Attribute() = default;

Attribute::Attribute(const Attribute &other)
    : QTextCharFormat(other)
    , QSharedData()
{
    m_dynamic[0] = other.m_dynamic[0];
    m_dynamic[1] = other.m_dynamic[1];
}

Attribute &Attribute::operator=(const Attribute &other)
{
    QTextCharFormat::operator=(other);
    m_dynamic[0] = other.m_dynamic[0];
    m_dynamic[1] = other.m_dynamic[1];
    return *this;
}

Attribute::~Attribute() = default;

Attribute &Attribute::operator+=(const Attribute &other)
{
    merge(other);
    for (int i = 0; i < 2; ++i) {
        if (other.m_dynamic[i])
            m_dynamic[i] = other.m_dynamic[i];
    }
    return *this;
}

bool Attribute::operator==(const Attribute &other) const
{
    return QTextCharFormat::operator==(other) && m_dynamic[0] == other.m_dynamic[0]
           && m_dynamic[1] == other.m_dynamic[1];
}

void Attribute::clear()
{
    QTextCharFormat::operator=(QTextCharFormat());
    m_dynamic[0].reset();
    m_dynamic[1].reset();
}

Attribute::Ptr Attribute::dynamicAttribute(ActivationType type) const
{
    if (type != ActivateMouseIn && type != ActivateCaretIn)
        return Ptr();
    return m_dynamic[type];
}

void Attribute::setDynamicAttribute(ActivationType type, Ptr attribute)
{
    if (type != ActivateMouseIn && type != ActivateCaretIn)
        return;
    m_dynamic[type] = attribute;
}

void Attribute::setFontBold(bool bold)
{
    setFontWeight(bold ? QFont::Bold : QFont::Normal);
}

QBrush Attribute::outline() const
{
    return brushProperty(Outline);
}

void Attribute::setOutline(const QBrush &brush)
{
    setProperty(Outline, brush);
}

QBrush Attribute::selectedForeground() const
{
    return brushProperty(SelectedForeground);
}

void Attribute::setSelectedForeground(const QBrush &brush)
{
    setProperty(SelectedForeground, brush);
}

QBrush Attribute::selectedBackground() const
{
    return brushProperty(SelectedBackground);
}

void Attribute::setSelectedBackground(const QBrush &brush)
{
    setProperty(SelectedBackground, brush);
}

bool Attribute::backgroundFillWhitespace() const
{
    return hasProperty(BackgroundFillWhitespace) ? boolProperty(BackgroundFillWhitespace) : true;
}

void Attribute::setBackgroundFillWhitespace(bool fill)
{
    setProperty(BackgroundFillWhitespace, fill);
}
}
