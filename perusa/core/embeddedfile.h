#ifndef PERUSA_EMBEDDEDFILE_H
#define PERUSA_EMBEDDEDFILE_H

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace Perusa {

// A file attached to the document; back-ends implement it and own theirs.
class EmbeddedFile
{
public:
    EmbeddedFile();
    virtual ~EmbeddedFile();

    virtual QString name() const = 0;
    virtual QString description() const = 0;
    virtual QByteArray data() const = 0;
    // Negative when none is given.
    virtual int size() const = 0;
    // Invalid when none is given.
    virtual QDateTime modificationDate() const = 0;
    virtual QDateTime creationDate() const = 0;

private:
    EmbeddedFile(const EmbeddedFile &) = delete;
    EmbeddedFile &operator=(const EmbeddedFile &) = delete;
};

}

#endif
