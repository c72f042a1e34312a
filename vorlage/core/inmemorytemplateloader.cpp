/*
 * Looks templates up by name in a hash and hands their text to the engine at each load, keeping
 * nothing compiled.
 */
#include "inmemorytemplateloader.h"

#include "engine.h"
#include "exception.h"

using namespace Vorlage;

InMemoryTemplateLoader::InMemoryTemplateLoader() = default;

InMemoryTemplateLoader::~InMemoryTemplateLoader() = default;

Template InMemoryTemplateLoader::loadByName(const QString &name, const Engine *engine) const
{
    const auto it = m_namedTemplates.constFind(name);
    if (it == m_namedTemplates.constEnd()) {
        // An unknown name throws here instead of giving an empty template; canLoadTemplate() tells
        // beforehand.
        throw Exception(TagSyntaxError,
                        QStringLiteral("Couldn't load template %1. Template does not exist.").arg(name));
    }
    return engine->newTemplate(it.value(), name);
}

// There are no files behind these texts, so both halves are empty for any name.
QPair<QString, QString> InMemoryTemplateLoader::getMediaUri(const QString &fileName) const
{
    Q_UNUSED(fileName)
    return QPair<QString, QString>();
}

bool InMemoryTemplateLoader::canLoadTemplate(const QString &name) const
{
    return m_namedTemplates.contains(name);
}

// Replaces the text of a name already set; later loads use the new one.
void InMemoryTemplateLoader::setTemplate(const QString &name, const QString &content)
{
    m_namedTemplates.insert(name, content);
}
