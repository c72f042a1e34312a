#ifndef PERUSA_EMBEDDEDFILE_H
#define PERUSA_EMBEDDEDFILE_H

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace Perusa
{

// A file attached to a document, as its back-end hands it out; the
// embedded-files view lists them and saves their data.
class EmbeddedFile
{
public:
    EmbeddedFile();
    virtual ~EmbeddedFile();

    virtual QString name() const = 0;
    virtual QString description() const = 0;
    virtual QByteArray data() const = 0;
    // Negative when the document gives none.
    virtual int size() const = 0;
    // Invalid when the document gives none.
    virtual QDateTime modificationDate() const = 0;
    virtual QDateTime creationDate() const = 0;

private:
    Q_DISABLE_COPY(EmbeddedFile)
};

}

#endif
