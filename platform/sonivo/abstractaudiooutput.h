#ifndef SONIVO_ABSTRACTAUDIOOUTPUT_H
#define SONIVO_ABSTRACTAUDIOOUTPUT_H

#include "medianode.h"

#include <QObject>

namespace Sonivo
{

class AbstractAudioOutputPrivate;

// The base of the nodes that take audio out of a media graph.
class AbstractAudioOutput : public QObject, public MediaNode
{
    Q_OBJECT
public:
    ~AbstractAudioOutput() override;

protected:
    AbstractAudioOutput(AbstractAudioOutputPrivate &dd, QObject *parent);
};

}

#endif
