#ifndef VORLAGE_METATYPE_H
#define VORLAGE_METATYPE_H

#include <QString>
#include <QVariant>

class QObject;

namespace Vorlage
{

// The process-wide table of how templates look into values of each Qt
// meta-type: the attribute of a value by name, and a value as a list.
// Tag libraries and applications add operators for their own types.
class MetaType
{
public:
    typedef QVariant (*LookupFunction)(const QVariant &object, const QString &property);
    typedef QVariantList (*ToVariantListFunction)(const QVariant &object);

    static void registerLookUpOperator(int id, LookupFunction f);
    static void registerToVariantListOperator(int id, ToVariantListFunction f);
    static bool lookupAlreadyRegistered(int id);
    static bool toListAlreadyRegistered(int id);

    static QVariant lookup(const QVariant &object, const QString &property);
    static QVariantList toVariantList(const QVariant &object);

    // Held around a group of registrations that belong together.
    static void internalLock();
    static void internalUnlock();

private:
    MetaType() = delete;
};

// The attribute lookup on QObject pointers: children, objectName,
// properties, enumerations, dynamic properties.
QVariant doQobjectLookUp(const QObject *object, const QString &property);

}

#endif
