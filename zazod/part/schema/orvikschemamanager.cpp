#include "orvikschemamanager.h"

#include <algorithm>

ZazodSchemaManager::ZazodSchemaManager()
    : m_config(VSharedConfig::openConfig(QStringLiteral("orvikschemarc"), VConfig::NoGlobals))
{
}

ZazodSchemaManager::~ZazodSchemaManager() = default;

VConfigGroup ZazodSchemaManager::schema(const QString &name)
{
    return VConfigGroup(m_config, name);
}

ZazodSchema ZazodSchemaManager::schemaData(const QString &name)
{
    ZazodSchema data;
    data.rawName = name;
    bool ok = false;
    const int number = schema(name).readEntry("ShippedDefaultSchema", QString()).toInt(&ok);
    data.shippedDefaultSchema = ok ? number : 0;
    return data;
}

QList<ZazodSchema> ZazodSchemaManager::list()
{
    QList<ZazodSchema> schemas;
    const QStringList names = m_config->groupList();
    schemas.reserve(names.size());
    for (const QString &name : names)
        schemas.append(schemaData(name));
    std::sort(schemas.begin(), schemas.end(), schemasCompare);
    return schemas;
}
