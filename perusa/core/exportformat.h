#ifndef PERUSA_EXPORTFORMAT_H
#define PERUSA_EXPORTFORMAT_H

#include "vmimetype.h"

#include <QSharedDataPointer>
#include <QString>

class VIcon;

namespace Perusa
{

class ExportFormatPrivate;

// A format a back-end can export a document to: a description for the
// user, a MIME type and an icon. Copies share one record, and only copies
// of one value compare equal.
class ExportFormat
{
public:
    typedef QList<ExportFormat> List;

    enum StandardExportFormat {
        PlainTextExport = 0,
        PdfExport = 1,
        OpenDocumentTextExport = 2,
        HtmlExport = 3,
    };

    ExportFormat();
    ExportFormat(const QString &description, const VMimeType::Ptr &mimeType);
    ExportFormat(const VIcon &icon, const QString &description, const VMimeType::Ptr &mimeType);
    ExportFormat(const ExportFormat &other);
    ExportFormat &operator=(const ExportFormat &other);
    ~ExportFormat();

    QString description() const;
    VMimeType::Ptr mimeType() const;
    VIcon icon() const;
    // No MIME type, or a null description.
    bool isNull() const;

    // One of the formats most back-ends offer; null for an unknown value.
    static ExportFormat standardFormat(StandardExportFormat type);

    bool operator==(const ExportFormat &other) const;
    bool operator!=(const ExportFormat &other) const;

private:
    friend class ExportFormatPrivate;
    QSharedDataPointer<ExportFormatPrivate> d;
};

}

#endif
