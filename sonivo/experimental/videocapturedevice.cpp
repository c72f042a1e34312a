/*
 * Converts capture device descriptions between two types that differ in their type code, using one
 * shared template for both directions.
 */
#include "videocapturedevice.h"

namespace Sonivo
{

namespace
{
// Rebuilds the description from its index and a copy of each named property, since the two types
// are unrelated instantiations with no conversion between them.
template <typename Target, typename Source> Target convert(const Source &source)
{
    QHash<QByteArray, QVariant> properties;
    const QList<QByteArray> names = source.propertyNames();
    for (const QByteArray &name : names)
        properties.insert(name, source.property(name.constData()));
    return Target(new ObjectDescriptionData(source.index(), properties));
}
}

Experimental::VideoCaptureDevice sonivoVcdToExperimentalVcd(const Sonivo::VideoCaptureDevice &device)
{
    return convert<Experimental::VideoCaptureDevice>(device);
}

Sonivo::VideoCaptureDevice sonivoExperimentalVcdToVcd(const Experimental::VideoCaptureDevice &device)
{
    return convert<Sonivo::VideoCaptureDevice>(device);
}

}
