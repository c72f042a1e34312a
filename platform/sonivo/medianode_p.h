#ifndef SONIVO_MEDIANODE_P_H
#define SONIVO_MEDIANODE_P_H

#include <QList>

class QObject;

namespace Sonivo
{

class MediaNode;
class MediaNodePrivate;

// Told when a node's private part goes away.
class MediaNodeDestructionHandler
{
public:
    virtual ~MediaNodeDestructionHandler() { }
    virtual void sonivoObjectDestroyed(MediaNodePrivate *node) = 0;
};

// The private part of a media node: its back-end object and the steps to
// make, set up and give up one. A cast id tells the kinds apart.
class MediaNodePrivate
{
public:
    enum CastId {
        MediaNodePrivateType = 0,
        AbstractAudioOutputPrivateType = 1,
        MediaObjectPrivateType = 2,
        AudioOutputPrivateType = 3
    };

    virtual ~MediaNodePrivate();

    // Reads the back-end object's state into the stored settings before
    // it is deleted; false keeps it.
    virtual bool aboutToDeleteBackendObject() = 0;
    // Makes the back-end object if there is none, and sets it up.
    virtual void createBackendObject() = 0;
    // The front-end as a QObject, if it is one.
    virtual QObject *qObject();

    // The back-end object, made now when there is none.
    QObject *backendObject();
    // Asks aboutToDeleteBackendObject, then deletes the back-end object.
    void deleteBackendObject();

    void addDestructionHandler(MediaNodeDestructionHandler *handler);
    void removeDestructionHandler(MediaNodeDestructionHandler *handler);

    const CastId castId;
    MediaNode *q_ptr = nullptr;
    QObject *m_backendObject = nullptr;

protected:
    explicit MediaNodePrivate(CastId castId = MediaNodePrivateType);

private:
    QList<MediaNodeDestructionHandler *> handlers;
};

}

#endif
