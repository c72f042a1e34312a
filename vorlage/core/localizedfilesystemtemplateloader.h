#ifndef VORLAGE_LOCALIZEDFILESYSTEMTEMPLATELOADER_H
#define VORLAGE_LOCALIZEDFILESYSTEMTEMPLATELOADER_H

#include "filesystemtemplateloader.h"

#include <QSharedPointer>

namespace Vorlage
{

class AbstractLocalizer;

// A file-system loader that also loads each template directory's
// translation catalog of the theme into a localizer.
class LocalizedFileSystemTemplateLoader : public FileSystemTemplateLoader
{
public:
    explicit LocalizedFileSystemTemplateLoader(
        const QSharedPointer<AbstractLocalizer> &localizer = QSharedPointer<AbstractLocalizer>());
    ~LocalizedFileSystemTemplateLoader() override;

    void setTemplateDirs(const QStringList &dirs);
    void setTheme(const QString &themeName);

private:
    void unloadCatalogs();
    void loadCatalogs();

    QSharedPointer<AbstractLocalizer> m_localizer;
};

}

#endif
