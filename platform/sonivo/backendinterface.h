#ifndef SONIVO_BACKENDINTERFACE_H
#define SONIVO_BACKENDINTERFACE_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>

namespace Sonivo
{

/**
 * What a multimedia back-end plug-in offers the layer: its objects by
 * class code, and the descriptions of its devices. The back-end object
 * announces a changed list with a signal
 * objectDescriptionChanged(ObjectDescriptionType).
 */
class BackendInterface
{
public:
    enum Class { MediaObjectClass = 0, AudioOutputClass = 2, VideoWidgetClass = 7 };

    virtual ~BackendInterface() { }

    // A new back-end object of the given class code, or null.
    virtual QObject *createObject(int classCode, QObject *parent,
                                  const QList<QVariant> &arguments = QList<QVariant>()) = 0;
    // A back-end without devices of its own describes none.
    virtual QList<int> objectDescriptionIndexes(int type) const
    {
        Q_UNUSED(type);
        return QList<int>();
    }
    virtual QHash<QByteArray, QVariant> objectDescriptionProperties(int type, int index) const
    {
        Q_UNUSED(type);
        Q_UNUSED(index);
        return QHash<QByteArray, QVariant>();
    }
    // Lets media flow from one back-end object to another; false when the
    // back-end cannot join them.
    virtual bool connectNodes(QObject *source, QObject *sink)
    {
        Q_UNUSED(source);
        Q_UNUSED(sink);
        return false;
    }
};

}

Q_DECLARE_INTERFACE(Sonivo::BackendInterface, "BackendInterface3.sonivo.vexa.org")

#endif
