/*
 * Bytes from arrays or from a device read in blocks go into one running hash, adding up across
 * update() calls until reset() starts over.
 */
#include "vmd5.h"

#include <QIODevice>

VMD5::VMD5()
    : m_hash(QCryptographicHash::Md5)
{
}

void VMD5::update(const QByteArray &data)
{
    m_hash.addData(data);
}

bool VMD5::update(QIODevice &device)
{
    if (!device.isReadable()) {
        return false;
    }
    // Large blocks keep the per-call overhead out of the way on big files.
    constexpr qint64 blockSize = 1 << 20;
    QByteArray buffer(int(blockSize), Qt::Uninitialized);
    for (;;) {
        const qint64 n = device.read(buffer.data(), blockSize);
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            // A read of nothing is a success only at the end; a device that merely has no data yet
            // gives false.
            return device.atEnd();
        }
        m_hash.addData(buffer.constData(), int(n));
    }
}

void VMD5::reset()
{
    m_hash.reset();
}

QByteArray VMD5::rawDigest() const
{
    return m_hash.result();
}

QByteArray VMD5::hexDigest() const
{
    return m_hash.result().toHex();
}
