#ifndef ORVIK_SCHEMAMANAGER_H
#define ORVIK_SCHEMAMANAGER_H

// The colour-schema store: the configuration "orvikschemarc", one group per
// schema. Owned by the editor object.

#include <vconfiggroup.h>
#include <vsharedconfig.h>

class ZazodSchemaManager
{
public:
    ZazodSchemaManager();
    ~ZazodSchemaManager();

    VConfig &config() { return *m_config; }
    // The group of that name; an unknown name gives an empty group.
    VConfigGroup schema(const QString &name);

private:
    VSharedConfig::Ptr m_config;
};

#endif
