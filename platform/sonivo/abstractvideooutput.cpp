/*
 * Passes the private object and the cast id on to the media node base; nothing is saved before a
 * back-end object is deleted.
 */
#include "abstractvideooutput.h"
#include "abstractvideooutput_p.h"

using namespace Sonivo;

AbstractVideoOutputPrivate::AbstractVideoOutputPrivate(CastId id)
    : MediaNodePrivate(id)
{
}

bool AbstractVideoOutputPrivate::aboutToDeleteBackendObject()
{
    return true;
}

AbstractVideoOutput::AbstractVideoOutput(AbstractVideoOutputPrivate &dd)
    : MediaNode(dd)
{
}

AbstractVideoOutput::~AbstractVideoOutput() { }
