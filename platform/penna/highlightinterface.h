#ifndef PENNA_HIGHLIGHTINTERFACE_H
#define PENNA_HIGHLIGHTINTERFACE_H

// The highlighting of a document: default styles and the attributes of each line.

#include <penna/attribute.h>
#include <penna/cursor.h>
#include <QList>
#include <QStringList>
#include <QObject>

namespace Penna
{
class HighlightInterface
{
public:
    // The default styles that highlighting items are based on.
    enum DefaultStyle {
        dsNormal = 0,
        dsKeyword,
        dsDataType,
        dsDecVal,
        dsBaseN,
        dsFloat,
        dsChar,
        dsString,
        dsComment,
        dsOthers,
        dsAlert,
        dsFunction,
        dsRegionMarker,
        dsError
    };

    // One run of a line with its attribute.
    struct AttributeBlock {
        AttributeBlock(int start, int length, const Attribute::Ptr &attribute)
            : start(start)
            , length(length)
            , attribute(attribute)
        {
        }
        int start;
        int length;
        Attribute::Ptr attribute;
    };

    HighlightInterface();
    virtual ~HighlightInterface();

    virtual Attribute::Ptr defaultStyle(const DefaultStyle ds) const = 0;
    virtual QList<AttributeBlock> lineAttributes(const unsigned int line) = 0;
    virtual QStringList embeddedHighlightingModes() const = 0;
    virtual QString highlightingModeAt(const Cursor &position) = 0;
    virtual Attribute::Ptr attributeAt(const Cursor &position) = 0;
};
}

Q_DECLARE_INTERFACE(Penna::HighlightInterface, "org.vexa.Penna.HighlightInterface")

#endif
