#ifndef SEMORA2_EXTRACTORPLUGIN_H
#define SEMORA2_EXTRACTORPLUGIN_H

#include "semoraextractor_export.h"
#include "simpleresource.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace Semora2
{

// The base of the file indexer's extractor plug-ins: which files a plug-in
// wants, the extraction into data-store resources, and a process-wide limit
// on the size of the plain text extractors keep.
class SEMORAEXTRACTOR_EXPORT ExtractorPlugin : public QObject
{
    Q_OBJECT
public:
    explicit ExtractorPlugin(QObject *parent);
    ~ExtractorPlugin() override;

    virtual int criteria();
    // True when mimetypes() holds mimeType exactly; the URL is not looked at.
    virtual bool shouldExtract(const QUrl &url, const QString &mimeType);
    virtual QStringList mimetypes();
    // The resources found in the file at fileUrl, the first one describing
    // the file itself as resUri.
    virtual QList<SimpleResource> extract(const QUrl &resUri, const QUrl &fileUrl, const QString &mimeType) = 0;

    static QDateTime dateTimeFromString(const QString &dateString);
    // One new contact resource per name, with the name as its full name.
    static QList<SimpleResource> contactsFromString(const QString &string);

    static int maxPlainTextSize();
    static void setMaxPlainTextSize(int size);
    static void resetMaxPlainTextSize();

private:
    static int s_plainTextSize;
};

}

#endif
