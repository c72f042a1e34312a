#ifndef SONIVO_EXPERIMENTAL_AUDIOFORMAT_H
#define SONIVO_EXPERIMENTAL_AUDIOFORMAT_H

#include <QSysInfo>
#include <QtGlobal>

namespace Sonivo
{
namespace Experimental
{

// Sample formats, by code.
enum BitRate {
    Signed8Bit = 100,
    Unsigned8Bit = 200,
    Signed16Bit = 300,
    Signed24Bit = 400,
    Signed32Bit = 500,
    Float32Bit = 600
};

// One form of raw audio: rate, channels, sample format and byte order.
class AudioFormat
{
public:
    AudioFormat(int sampleRate = 48000, int channelCount = 2, BitRate bitRate = Signed16Bit,
                QSysInfo::Endian byteOrder = QSysInfo::ByteOrder);

    int sampleRate() const { return m_sampleRate; }
    int channelCount() const { return m_channelCount; }
    BitRate bitRate() const { return BitRate(m_bitRate); }
    QSysInfo::Endian byteOrder() const { return QSysInfo::Endian(m_byteOrder); }

    bool operator==(const AudioFormat &other) const;
    // By sample format, rate and channels; big-endian before little.
    bool operator<(const AudioFormat &other) const;
    // The hash of a format in sets.
    unsigned int key() const;

private:
    qint32 m_sampleRate;
    qint32 m_channelCount;
    qint32 m_bitRate;
    qint32 m_byteOrder;
};

inline uint qHash(const AudioFormat &format, uint seed = 0)
{
    return format.key() ^ seed;
}

}
}

#endif
