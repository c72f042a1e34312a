#ifndef SONIVO_EXPERIMENTAL_AUDIODATAOUTPUT_H
#define SONIVO_EXPERIMENTAL_AUDIODATAOUTPUT_H

#include "abstractaudiooutput.h"

#include <QMap>
#include <QVector>

namespace Sonivo
{
namespace Experimental
{

class AudioDataOutputPrivate;

/**
 * An audio sink that delivers sample buffers per channel as signals
 * instead of playing them. Its settings wait in the front-end until a
 * back-end object takes them.
 */
class AudioDataOutput : public Sonivo::AbstractAudioOutput
{
    Q_OBJECT
    Q_PROPERTY(Sonivo::Experimental::AudioDataOutput::Format format READ format WRITE setFormat)
    Q_PROPERTY(int dataSize READ dataSize WRITE setDataSize)
public:
    enum Channel {
        LeftChannel = 0,
        RightChannel = 1,
        CenterChannel = 2,
        LeftSurroundChannel = 3,
        RightSurroundChannel = 4,
        SubwooferChannel = 5
    };
    Q_ENUM(Channel)
    enum Format { IntegerFormat = 1, FloatFormat = 2 };
    Q_ENUM(Format)

    explicit AudioDataOutput(QObject *parent = nullptr);
    ~AudioDataOutput() override;

    Format format() const;
    int dataSize() const;
    // -1 without a back-end object.
    int sampleRate() const;

public Q_SLOTS:
    void setFormat(Sonivo::Experimental::AudioDataOutput::Format format);
    void setDataSize(int size);

Q_SIGNALS:
    void dataReady(const QMap<Sonivo::Experimental::AudioDataOutput::Channel, QVector<qint16>> &data);
    void dataReady(const QMap<Sonivo::Experimental::AudioDataOutput::Channel, QVector<float>> &data);
    void endOfMedia(int remainingSamples);

private:
    Q_DECLARE_PRIVATE_D(k_ptr, AudioDataOutput)
};

}
}

#endif
