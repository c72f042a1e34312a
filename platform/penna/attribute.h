#ifndef PENNA_ATTRIBUTE_H
#define PENNA_ATTRIBUTE_H

// A text attribute: a character format with a few editor properties (outline,
// selected-text brushes, ...) and optional dynamic attributes that replace it
// while the mouse or the caret is inside the text it paints. Attributes are
// shared by reference-counted pointers (Attribute::Ptr).

#include <QBrush>
#include <QSharedData>
#include <QTextCharFormat>

#include <vsharedptr.h>

namespace Penna
{
class Attribute : public QTextCharFormat, public QSharedData
{
public:
    typedef VSharedPtr<Attribute> Ptr;

    // Property numbers of the editor's own format properties.
    enum CustomProperties {
        Outline = QTextFormat::UserProperty,
        SelectedForeground,
        SelectedBackground,
        BackgroundFillWhitespace,
    };

    // What makes a dynamic attribute take effect.
    enum ActivationType {
        ActivateMouseIn = 0,
        ActivateCaretIn = 1,
    };

    Attribute();
    Attribute(const Attribute &other);
    Attribute &operator=(const Attribute &other);
    virtual ~Attribute();

    // Merges the other's set properties and dynamic attributes over this one.
    Attribute &operator+=(const Attribute &other);
    bool operator==(const Attribute &other) const;
    bool operator!=(const Attribute &other) const { return !(*this == other); }

    // Removes every property and dynamic attribute.
    void clear();

    Ptr dynamicAttribute(ActivationType type) const;
    void setDynamicAttribute(ActivationType type, Ptr attribute);

    bool fontBold() const { return fontWeight() == QFont::Bold; }
    void setFontBold(bool bold = true);

    QBrush outline() const;
    void setOutline(const QBrush &brush);
    QBrush selectedForeground() const;
    void setSelectedForeground(const QBrush &brush);
    QBrush selectedBackground() const;
    void setSelectedBackground(const QBrush &brush);
    // Whether the background fills the white space at the end of a line
    // (true when not set).
    bool backgroundFillWhitespace() const;
    void setBackgroundFillWhitespace(bool fill);

private:
    Ptr m_dynamic[2];
};
}

#endif
