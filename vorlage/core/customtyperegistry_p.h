#ifndef VORLAGE_CUSTOMTYPEREGISTRY_P_H
#define VORLAGE_CUSTOMTYPEREGISTRY_P_H

#include "metatype.h"

#include <QHash>

#include <mutex>

namespace Vorlage
{

// One entry of the type registry; either operator may be missing.
struct CustomTypeInfo {
    MetaType::LookupFunction lookupFunction = nullptr;
    MetaType::ToVariantListFunction toVariantListFunction = nullptr;
};

// The one registry of the process, created on first use. Every access to
// the table goes through the mutex; it is recursive so that code holding
// the registry lock around its registrations can call the registering
// functions, which lock too.
class CustomTypeRegistry
{
public:
    static CustomTypeRegistry *instance();

    CustomTypeInfo entry(int id, bool *found);
    void registerContainer(int id, MetaType::LookupFunction lookup, MetaType::ToVariantListFunction toList);

    QHash<int, CustomTypeInfo> types;
    std::recursive_mutex mutex;

private:
    CustomTypeRegistry();
};

// Adds the container operators once per process, before the first lookup.
class MetaTypeInitializer
{
public:
    static int initialize();
};

}

#endif
