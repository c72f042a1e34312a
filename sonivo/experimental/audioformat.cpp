/*
 * Compares, orders and hashes audio formats by the same four fields: sample format, rate, channel
 * count and byte order.
 */
#include "audioformat.h"

using namespace Sonivo::Experimental;

AudioFormat::AudioFormat(int sampleRate, int channelCount, BitRate bitRate, QSysInfo::Endian byteOrder)
    : m_sampleRate(sampleRate)
    , m_channelCount(channelCount)
    , m_bitRate(bitRate)
    , m_byteOrder(byteOrder)
{
}

bool AudioFormat::operator==(const AudioFormat &other) const
{
    return m_sampleRate == other.m_sampleRate && m_channelCount == other.m_channelCount && m_bitRate == other.m_bitRate
           && m_byteOrder == other.m_byteOrder;
}

bool AudioFormat::operator<(const AudioFormat &other) const
{
    if (m_bitRate != other.m_bitRate)
        return m_bitRate < other.m_bitRate;
    if (m_sampleRate != other.m_sampleRate)
        return m_sampleRate < other.m_sampleRate;
    if (m_channelCount != other.m_channelCount)
        return m_channelCount < other.m_channelCount;
    // Equal byte orders give false both ways, as a strict ordering needs.
    return m_byteOrder != QSysInfo::LittleEndian && other.m_byteOrder == QSysInfo::LittleEndian;
}

unsigned int AudioFormat::key() const
{
    const unsigned int littleEndian = m_byteOrder == QSysInfo::LittleEndian ? 1u : 0u;
    // For 48000 Hz, 2 channels, code 300 and little-endian, 300 << 18 is 78643200; adding 48000
    // and 4 | 1 = 5 gives 78691205. Doubling the channel count frees the lowest bit for the byte
    // order. The parts are added, so different formats may share a key, and operator== tells them
    // apart.
    return (unsigned(m_bitRate) << 18) + unsigned(m_sampleRate) + ((unsigned(m_channelCount) * 2u) | littleEndian);
}
