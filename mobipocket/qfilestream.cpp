#include "qfilestream.h"

#include "vregularfile.h"

#include <QFile>

namespace Mobipocket
{

QFileStream::QFileStream(const QString &fileName)
    : m_file(new QFile(fileName))
{
    // Only a regular file holds a book: opening a FIFO would wait for a
    // writer, and a device could deliver bytes without end.
    VRegularFile::open(*m_file);
}

QFileStream::~QFileStream()
{
    delete m_file;
}

int QFileStream::read(char *buffer, int size)
{
    if (!m_file->isOpen() || size < 0)
        return -1;
    return int(m_file->read(buffer, qint64(size)));
}

bool QFileStream::seek(int pos)
{
    if (!m_file->isOpen() || pos < 0)
        return false;
    return m_file->seek(qint64(pos));
}

}
