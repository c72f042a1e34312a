/*
 * Declares the private part shared by the video output nodes, whose cast id defaults to the plain
 * MediaNodePrivateType.
 */
#ifndef SONIVO_ABSTRACTVIDEOOUTPUT_P_H
#define SONIVO_ABSTRACTVIDEOOUTPUT_P_H

#include "abstractvideooutput.h"
#include "medianode_p.h"

namespace Sonivo
{

class AbstractVideoOutputPrivate : public MediaNodePrivate
{
public:
    bool aboutToDeleteBackendObject() override;

protected:
    AbstractVideoOutputPrivate(CastId castId = MediaNodePrivateType);
};

}

#endif
