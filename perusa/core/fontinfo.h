/*
 * Describes one font as a plain value: it is filled through the setters and handed out by value,
 * for example from Generator::fontsForPage(), whose results the font extraction thread then sends
 * on in its gotFont signal.
 */
#ifndef PERUSA_FONTINFO_H
#define PERUSA_FONTINFO_H

#include <QList>
#include <QMetaType>
#include <QSharedDataPointer>
#include <QString>
#include <QVariant>

namespace Perusa
{

class FontInfoPrivate;

// One font a document uses, as its back-end describes it. Copies share one
// record until one of them changes.
class FontInfo
{
public:
    typedef QList<FontInfo> List;

    enum FontType {
        Unknown,
        Type1,
        Type1C,
        Type1COT,
        Type3,
        TrueType,
        TrueTypeOT,
        CIDType0,
        CIDType0C,
        CIDType0COT,
        CIDTrueType,
        CIDTrueTypeOT,
        TeXPK,
        TeXVirtual,
        TeXFontMetric,
        TeXFreeTypeHandled,
    };

    enum EmbedType {
        NotEmbedded,
        EmbeddedSubset,
        FullyEmbedded,
    };

    // The copy operations and the destructor are defined out of line because the shared pointer
    // needs the full FontInfoPrivate there, and this header only declares it.
    FontInfo();
    FontInfo(const FontInfo &fi);
    FontInfo &operator=(const FontInfo &fi);
    ~FontInfo();

    QString name() const;
    void setName(const QString &name);
    FontType type() const;
    void setType(FontType type);
    EmbedType embedType() const;
    void setEmbedType(EmbedType type);
    QString file() const;
    void setFile(const QString &file);
    bool canBeExtracted() const;
    void setCanBeExtracted(bool extractable);
    QVariant nativeId() const;
    void setNativeId(const QVariant &id);

    bool operator==(const FontInfo &fi) const;
    bool operator!=(const FontInfo &fi) const { return !(*this == fi); }

private:
    QSharedDataPointer<FontInfoPrivate> d;
};

}

// Lets a QVariant carry a FontInfo; the Generator constructor adds the run-time registration that
// queued signals need.
Q_DECLARE_METATYPE(Perusa::FontInfo)

#endif
