/*
 * Keeps one sound as a QVariant tagged with a type number that url() and data() check before
 * converting it, next to sample parameters that callers may change and that start at 44100 Hz, one
 * channel, 8 bits and raw encoding.
 */
#include "sound.h"

namespace Perusa
{

class Sound::Private
{
public:
    Private(const QVariant &source, int type)
        : m_source(source)
        , m_type(type)
    {
    }

    QVariant m_source;
    int m_type;
    double m_samplingRate = 44100.0;
    int m_channels = 1;
    int m_bitsPerSample = 8;
    SoundEncoding m_soundEncoding = Raw;
};

Sound::Sound(const QString &url)
    : d(new Private(url, External))
{
}

Sound::Sound(const QByteArray &data)
    : d(new Private(data, Embedded))
{
}

// The type is stored unchecked as an int, so a subclass can pass a number outside SoundType, say
// 2; url() and data() then both return empty, and soundType() returns that number cast to the
// enum.
Sound::Sound(const QVariant &source, int type)
    : d(new Private(source, type))
{
}

Sound::~Sound()
{
    delete d;
}

Sound::SoundType Sound::soundType() const
{
    return SoundType(d->m_type);
}

QString Sound::url() const
{
    return d->m_type == External ? d->m_source.toString() : QString();
}

QByteArray Sound::data() const
{
    return d->m_type == Embedded ? d->m_source.toByteArray() : QByteArray();
}

double Sound::samplingRate() const
{
    return d->m_samplingRate;
}

void Sound::setSamplingRate(double samplingRate)
{
    d->m_samplingRate = samplingRate;
}

int Sound::channels() const
{
    return d->m_channels;
}

void Sound::setChannels(int channels)
{
    d->m_channels = channels;
}

int Sound::bitsPerSample() const
{
    return d->m_bitsPerSample;
}

void Sound::setBitsPerSample(int bitsPerSample)
{
    d->m_bitsPerSample = bitsPerSample;
}

Sound::SoundEncoding Sound::soundEncoding() const
{
    return d->m_soundEncoding;
}

void Sound::setSoundEncoding(SoundEncoding soundEncoding)
{
    d->m_soundEncoding = soundEncoding;
}

}
