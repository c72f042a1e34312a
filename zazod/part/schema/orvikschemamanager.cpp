#include "orvikschemamanager.h"

ZazodSchemaManager::ZazodSchemaManager()
    : m_config(VSharedConfig::openConfig(QStringLiteral("orvikschemarc"), VConfig::NoGlobals))
{
}

ZazodSchemaManager::~ZazodSchemaManager() = default;

VConfigGroup ZazodSchemaManager::schema(const QString &name)
{
    return VConfigGroup(m_config, name);
}
