#ifndef VORLAGE_ABSTRACTTEMPLATELOADER_H
#define VORLAGE_ABSTRACTTEMPLATELOADER_H

#include "template.h"

#include <QPair>
#include <QString>

namespace Vorlage
{

class Engine;

// Finds template texts by name and makes templates of them through the
// engine; also answers where media files are. Held by the engine through
// shared pointers.
class AbstractTemplateLoader
{
public:
    virtual ~AbstractTemplateLoader();

    // A null template when the name cannot be loaded.
    virtual Template loadByName(const QString &name, const Engine *engine) const = 0;
    // The directory part (ending in a separator) and the file part; both
    // empty when the file is not found.
    virtual QPair<QString, QString> getMediaUri(const QString &fileName) const = 0;
    virtual bool canLoadTemplate(const QString &name) const = 0;
};

}

#endif
