#ifndef ORVIK_SCHEMAMANAGER_H
#define ORVIK_SCHEMAMANAGER_H

// The colour-schema store: the configuration "orvikschemarc", one group per
// schema, the user's copy over the system-wide one that ships the schemas
// "Normal" and "Printing". Owned by the editor object.

#include "orvikschema.h"

#include <vconfiggroup.h>
#include <vsharedconfig.h>

#include <QList>

class ZazodSchemaManager
{
public:
    ZazodSchemaManager();
    ~ZazodSchemaManager();

    VConfig &config() { return *m_config; }
    // The group of that name; an unknown name gives an empty group.
    VConfigGroup schema(const QString &name);
    // The schema of that name with its shipped number (0 when the group has
    // none, a malformed one, or no group at all).
    ZazodSchema schemaData(const QString &name);
    // Every schema of the store, in the order of schemasCompare.
    QList<ZazodSchema> list();

private:
    VSharedConfig::Ptr m_config;
};

#endif
