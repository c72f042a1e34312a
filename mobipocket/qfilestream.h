#ifndef MOBIPOCKET_QFILESTREAM_H
#define MOBIPOCKET_QFILESTREAM_H

#include "stream.h"

#include <QString>

class QFile;

namespace Mobipocket
{

// The stock stream over a local file, opened read-only when it is made; a file
// that cannot be opened, or that is no regular file (a FIFO, a device, a
// folder), fails every seek and read.
class QFileStream : public Stream
{
public:
    explicit QFileStream(const QString &fileName);
    ~QFileStream() override;

    int read(char *buffer, int size) override;
    bool seek(int pos) override;

    using Stream::read;

private:
    QFile *m_file;
};

}

#endif
