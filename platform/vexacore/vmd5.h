#ifndef VMD5_H
#define VMD5_H

// An MD5 digest computed piecewise: feed bytes or a whole device, then read the
// digest as raw bytes or as 32 lower-case hexadecimal digits.

#include <QByteArray>
#include <QCryptographicHash>

class QIODevice;

class VMD5
{
public:
    VMD5();

    void update(const QByteArray &data);
    // Reads the device from its current position to its end; false when a read
    // fails (what was read before the failure still counts).
    bool update(QIODevice &device);
    void reset();

    QByteArray rawDigest() const;
    QByteArray hexDigest() const;

private:
    QCryptographicHash m_hash;
};

#endif
