#ifndef SONIVO_ABSTRACTVIDEOOUTPUT_H
#define SONIVO_ABSTRACTVIDEOOUTPUT_H

#include "medianode.h"

namespace Sonivo
{

class AbstractVideoOutputPrivate;

// The base of the nodes that take video out of a media graph.
class AbstractVideoOutput : public MediaNode
{
public:
    ~AbstractVideoOutput() override;

protected:
    explicit AbstractVideoOutput(AbstractVideoOutputPrivate &dd);
};

}

#endif
