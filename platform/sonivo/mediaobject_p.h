/*
 * Keeps the media object's source, the one setting that is handed to each back-end object made for
 * it.
 */
#ifndef SONIVO_MEDIAOBJECT_P_H
#define SONIVO_MEDIAOBJECT_P_H

#include "medianode_p.h"
#include "mediaobject.h"

namespace Sonivo
{

class MediaObjectPrivate : public MediaNodePrivate
{
public:
    MediaObjectPrivate();

    bool aboutToDeleteBackendObject() override;
    void createBackendObject() override;
    QObject *qObject() override;

    MediaSource source;
};

}

#endif
