#ifndef SONIVO_OBJECTDESCRIPTION_H
#define SONIVO_OBJECTDESCRIPTION_H

#include "sonivonamespace.h"

#include <QByteArray>
#include <QExplicitlySharedDataPointer>
#include <QHash>
#include <QList>
#include <QSharedData>
#include <QVariant>

namespace Sonivo
{

/**
 * What the back-end tells of one of its devices or other described
 * objects: an index and a table of named properties ("name",
 * "description", ...). Shared by the descriptions that hold it.
 */
class ObjectDescriptionData : public QSharedData
{
public:
    ObjectDescriptionData(int index = -1,
                          const QHash<QByteArray, QVariant> &properties = QHash<QByteArray, QVariant>());

    // The back-end's description of the object of that type and index, or
    // an invalid one (index -1, no properties) when it has none.
    static ObjectDescriptionData *fromIndex(int type, int index);

    bool isValid() const;
    int index() const;
    QString name() const;
    QString description() const;
    QVariant property(const char *name) const;
    // In the back-end's order, sorted by name.
    QList<QByteArray> propertyNames() const;
    bool operator==(const ObjectDescriptionData &other) const;

private:
    int m_index;
    QHash<QByteArray, QVariant> m_properties;
};

// A description of the given type code; an empty one is invalid.
template <int T> class ObjectDescription
{
public:
    enum { Type = T };

    ObjectDescription()
        : d(new ObjectDescriptionData)
    {
    }
    ObjectDescription(int index, const QHash<QByteArray, QVariant> &properties)
        : d(new ObjectDescriptionData(index, properties))
    {
    }
    explicit ObjectDescription(ObjectDescriptionData *data)
        : d(data ? data : new ObjectDescriptionData)
    {
    }

    static ObjectDescription fromIndex(int index)
    {
        return ObjectDescription(ObjectDescriptionData::fromIndex(T, index));
    }

    bool isValid() const { return d->isValid(); }
    int index() const { return d->index(); }
    QString name() const { return d->name(); }
    QString description() const { return d->description(); }
    QVariant property(const char *name) const { return d->property(name); }
    QList<QByteArray> propertyNames() const { return d->propertyNames(); }
    ObjectDescriptionData *data() const { return d.data(); }

    bool operator==(const ObjectDescription &other) const { return *d == *other.d; }
    bool operator!=(const ObjectDescription &other) const { return !operator==(other); }

private:
    QExplicitlySharedDataPointer<ObjectDescriptionData> d;
};

typedef ObjectDescription<AudioCaptureDeviceType> AudioCaptureDevice;
typedef ObjectDescription<VideoCaptureDeviceType> VideoCaptureDevice;

}

Q_DECLARE_METATYPE(Sonivo::AudioCaptureDevice)
Q_DECLARE_METATYPE(Sonivo::VideoCaptureDevice)

#endif
