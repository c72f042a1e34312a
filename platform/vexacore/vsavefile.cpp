#include "vsavefile.h"

class VSaveFilePrivate
{
public:
    bool writeFailed = false;
    QString writeError;
};

VSaveFile::VSaveFile(QObject *parent)
    : QSaveFile(parent)
    , d(new VSaveFilePrivate)
{
}

VSaveFile::VSaveFile(const QString &fileName, QObject *parent)
    : QSaveFile(fileName, parent)
    , d(new VSaveFilePrivate)
{
}

VSaveFile::VSaveFile(const QString &fileName, const VComponentData &)
    : VSaveFile(fileName, static_cast<QObject *>(nullptr))
{
}

// QSaveFile removes an uncommitted temporary file itself.
VSaveFile::~VSaveFile() = default;

qint64 VSaveFile::writeData(const char *data, qint64 size)
{
    const qint64 written = QSaveFile::writeData(data, size);
    if (written != size && !d->writeFailed) {
        // A short write (a full disk, a size limit) leaves a hole in the data.
        d->writeFailed = true;
        d->writeError = error() != NoError ? errorString() : QStringLiteral("Not all data could be written");
    }
    return written;
}

bool VSaveFile::finalize()
{
    if (!isOpen())
        return false;
    // Push out what is still buffered, so that its failure is seen too.
    if (!flush() && !d->writeFailed) {
        d->writeFailed = true;
        d->writeError = errorString();
    }
    if (d->writeFailed || error() != NoError) {
        const QString message = d->writeFailed ? d->writeError : errorString();
        cancelWriting();
        commit();
        setErrorString(message);
        return false;
    }
    return commit();
}

void VSaveFile::abort()
{
    if (!isOpen())
        return;
    cancelWriting();
    // Committing a cancelled file discards the temporary file and keeps the target.
    commit();
}
