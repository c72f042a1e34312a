/*
 * Holds the description of one font in a reference-counted record, reached through plain getters
 * and setters. A new object starts with the defaults of that record, and the setters fill it in
 * one property at a time without checking the values against each other. Equality compares
 * contents, so separately built objects can be equal.
 */
#include "fontinfo.h"

#include <QSharedData>

namespace Perusa
{

class FontInfoPrivate : public QSharedData
{
public:
    QString name;
    // Until a setter says otherwise, a font counts as of unknown type, not embedded and not
    // extractable.
    FontInfo::FontType type = FontInfo::Unknown;
    FontInfo::EmbedType embedType = FontInfo::NotEmbedded;
    bool canBeExtracted = false;
    QString file;
    QVariant nativeId;
};

FontInfo::FontInfo()
    : d(new FontInfoPrivate)
{
}

FontInfo::FontInfo(const FontInfo &fi) = default;

FontInfo &FontInfo::operator=(const FontInfo &fi) = default;

FontInfo::~FontInfo() = default;

QString FontInfo::name() const
{
    return d->name;
}

void FontInfo::setName(const QString &name)
{
    d->name = name;
}

FontInfo::FontType FontInfo::type() const
{
    return d->type;
}

void FontInfo::setType(FontType type)
{
    d->type = type;
}

FontInfo::EmbedType FontInfo::embedType() const
{
    return d->embedType;
}

void FontInfo::setEmbedType(EmbedType type)
{
    d->embedType = type;
}

QString FontInfo::file() const
{
    return d->file;
}

void FontInfo::setFile(const QString &file)
{
    d->file = file;
}

bool FontInfo::canBeExtracted() const
{
    return d->canBeExtracted;
}

void FontInfo::setCanBeExtracted(bool extractable)
{
    d->canBeExtracted = extractable;
}

QVariant FontInfo::nativeId() const
{
    return d->nativeId;
}

void FontInfo::setNativeId(const QVariant &id)
{
    d->nativeId = id;
}

// Compares all six fields; one added to the record must be added here too, or differing fonts
// would count as equal.
bool FontInfo::operator==(const FontInfo &fi) const
{
    return d->name == fi.d->name && d->file == fi.d->file && d->type == fi.d->type && d->embedType == fi.d->embedType
           && d->canBeExtracted == fi.d->canBeExtracted && d->nativeId == fi.d->nativeId;
}

}
