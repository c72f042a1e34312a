#ifndef TAGORA_EXTRACTORPLUGINMANAGER_H
#define TAGORA_EXTRACTORPLUGINMANAGER_H

#include "tagora_export.h"

#include <QList>
#include <QObject>

namespace Tagora
{

class ExtractorPlugin;

// Loads every installed extractor plug-in once and answers which of them to
// run for a MIME type. Owns the plug-ins for its whole life.
class TAGORA_EXPORT ExtractorPluginManager : public QObject
{
public:
    explicit ExtractorPluginManager(QObject *parent = nullptr);
    ~ExtractorPluginManager() override;

    // The plug-ins registered for exactly this type, the later one first;
    // when there are none, those registered under a prefix of it (compared
    // with letter case), once per matching prefix, in no set order.
    QList<ExtractorPlugin *> fetchExtractors(const QString &mimetype) const;

    class Private;

private:
    Private *const d;
};

}

#endif
