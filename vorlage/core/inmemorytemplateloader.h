/*
 * Declares a loader that needs no files: the application registers each text under a name, and the
 * engine then asks for it through the common loader interface.
 */
#ifndef VORLAGE_INMEMORYTEMPLATELOADER_H
#define VORLAGE_INMEMORYTEMPLATELOADER_H

#include "abstracttemplateloader.h"

#include <QHash>

namespace Vorlage
{

// Serves templates from texts set by the application.
class InMemoryTemplateLoader : public AbstractTemplateLoader
{
public:
    InMemoryTemplateLoader();
    ~InMemoryTemplateLoader() override;

    Template loadByName(const QString &name, const Engine *engine) const override;
    QPair<QString, QString> getMediaUri(const QString &fileName) const override;
    bool canLoadTemplate(const QString &name) const override;

    void setTemplate(const QString &name, const QString &content);

private:
    // Template source by exact, case-sensitive name.
    QHash<QString, QString> m_namedTemplates;
};

}

#endif
