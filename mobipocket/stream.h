#ifndef MOBIPOCKET_STREAM_H
#define MOBIPOCKET_STREAM_H

#include <QByteArray>

namespace Mobipocket
{

// A seekable source of bytes from which every part of a book is read; derive
// from it to feed the reader from a file, a buffer or an archive member.
class Stream
{
public:
    // Copies up to size bytes from the current position into buffer; returns
    // the number copied, or a negative value on error.
    virtual int read(char *buffer, int size) = 0;
    // Moves to an absolute position from the start of the source.
    virtual bool seek(int pos) = 0;
    virtual ~Stream();

    // Up to size bytes from the current position: shorter on a short read,
    // empty (never null) on a failed read or a size of zero or below.
    QByteArray read(int size);
    // Everything from the current position to the end; null when nothing follows.
    QByteArray readAll();
};

}

#endif
