/*
 * Implements a small value type that pairs a MIME type with a user-visible description and an
 * icon. The constructors each fill a fresh reference-counted record, and copying an object only
 * shares that record. No method changes a record after construction, so shared copies cannot drift
 * apart. Equality rests on this sharing: it asks whether two objects hold the same record, not
 * whether their contents match.
 */
#include "exportformat.h"

#include "vicon.h"
#include "vlocalizedstring.h"

#include <QSharedData>

namespace Perusa
{

class ExportFormatPrivate : public QSharedData
{
public:
    ExportFormatPrivate(const QString &description, const VMimeType::Ptr &mimeType, const VIcon &icon)
        : mDescription(description)
        , mMimeType(mimeType)
        , mIcon(icon)
    {
    }

    QString mDescription;
    VMimeType::Ptr mMimeType;
    VIcon mIcon;
};

// Allocates a record even for the null format, so the getters can follow d without a check.
ExportFormat::ExportFormat()
    : d(new ExportFormatPrivate(QString(), VMimeType::Ptr(), VIcon()))
{
}

ExportFormat::ExportFormat(const QString &description, const VMimeType::Ptr &mimeType)
    : d(new ExportFormatPrivate(description, mimeType, VIcon()))
{
}

ExportFormat::ExportFormat(const VIcon &icon, const QString &description, const VMimeType::Ptr &mimeType)
    : d(new ExportFormatPrivate(description, mimeType, icon))
{
}

ExportFormat::ExportFormat(const ExportFormat &other) = default;

ExportFormat &ExportFormat::operator=(const ExportFormat &other) = default;

ExportFormat::~ExportFormat() = default;

QString ExportFormat::description() const
{
    return d->mDescription;
}

VMimeType::Ptr ExportFormat::mimeType() const
{
    return d->mMimeType;
}

VIcon ExportFormat::icon() const
{
    return d->mIcon;
}

// Tests for a null string, not an empty one: a format with a MIME type and the description "" is
// not null.
bool ExportFormat::isNull() const
{
    return !d->mMimeType || d->mDescription.isNull();
}

ExportFormat ExportFormat::standardFormat(StandardExportFormat type)
{
    switch (type) {
    case PlainTextExport:
        return ExportFormat(VIcon(QStringLiteral("text-x-generic")), i18n("Plain &Text..."),
                            VMimeType::mimeType(QStringLiteral("text/plain")));
    case PdfExport:
        return ExportFormat(VIcon(QStringLiteral("application-pdf")), i18n("PDF"),
                            VMimeType::mimeType(QStringLiteral("application/pdf")));
    case OpenDocumentTextExport:
        return ExportFormat(VIcon(QStringLiteral("application-vnd.oasis.opendocument.text")),
                            i18nc("This is the document format", "OpenDocument Text"),
                            VMimeType::mimeType(QStringLiteral("application/vnd.oasis.opendocument.text")));
    case HtmlExport:
        return ExportFormat(VIcon(QStringLiteral("text-html")), i18nc("This is the document format", "HTML"),
                            VMimeType::mimeType(QStringLiteral("text/html")));
    }
    return ExportFormat();
}

// Two calls of standardFormat(PdfExport) build two records and so compare unequal, while a copy
// equals its source.
bool ExportFormat::operator==(const ExportFormat &other) const
{
    return d.constData() == other.d.constData();
}

bool ExportFormat::operator!=(const ExportFormat &other) const
{
    return !(*this == other);
}

}
