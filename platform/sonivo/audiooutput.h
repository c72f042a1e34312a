#ifndef SONIVO_AUDIOOUTPUT_H
#define SONIVO_AUDIOOUTPUT_H

#include "abstractaudiooutput.h"
#include "sonivonamespace.h"

namespace Sonivo
{

class AudioOutputPrivate;

// Plays audio on the device the user chose for its category.
class AudioOutput : public AbstractAudioOutput
{
    Q_OBJECT
public:
    explicit AudioOutput(Category category, QObject *parent = nullptr);
    explicit AudioOutput(QObject *parent = nullptr);
    ~AudioOutput() override;

    Category category() const;
    // 0 silent to 1 full; kept while there is no back-end.
    qreal volume() const;
    void setVolume(qreal volume);
};

}

#endif
