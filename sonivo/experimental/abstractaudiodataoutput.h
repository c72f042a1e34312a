#ifndef SONIVO_EXPERIMENTAL_ABSTRACTAUDIODATAOUTPUT_H
#define SONIVO_EXPERIMENTAL_ABSTRACTAUDIODATAOUTPUT_H

#include "audioformat.h"
#include "medianode.h"

#include <QByteArray>
#include <QSet>

namespace Sonivo
{
namespace Experimental
{

class AbstractAudioDataOutputPrivate;

/**
 * A media-graph sink that hands raw audio to its subclass instead of
 * playing it. Delivery runs while the output is running.
 */
class AbstractAudioDataOutput : public Sonivo::MediaNode
{
public:
    AbstractAudioDataOutput();
    ~AbstractAudioDataOutput() override;

    virtual QSet<AudioFormat> allowedFormats() const;
    // The back-end object delivers samples in one of the allowed formats.
    virtual void packetReady(const QByteArray &samples, const AudioFormat &format) = 0;

    // The back-end object asks for the formats; nothing is sent to it.
    void setAllowedFormats(const QSet<AudioFormat> &formats);
    bool isRunning() const;
    void setRunning(bool running);
    void start();
    void stop();

private:
    Q_DECLARE_PRIVATE_D(k_ptr, AbstractAudioDataOutput)
};

}
}

#endif
