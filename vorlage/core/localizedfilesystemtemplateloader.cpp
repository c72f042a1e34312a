#include "localizedfilesystemtemplateloader.h"

#include "nulllocalizer.h"

using namespace Vorlage;

LocalizedFileSystemTemplateLoader::LocalizedFileSystemTemplateLoader(const QSharedPointer<AbstractLocalizer> &localizer)
    : m_localizer(localizer ? localizer : QSharedPointer<AbstractLocalizer>(new NullLocalizer))
{
}

LocalizedFileSystemTemplateLoader::~LocalizedFileSystemTemplateLoader()
{
    unloadCatalogs();
}

void LocalizedFileSystemTemplateLoader::unloadCatalogs()
{
    const QStringList dirs = templateDirs();
    for (int i = 0; i < dirs.size(); ++i)
        m_localizer->unloadCatalog(themeName());
}

void LocalizedFileSystemTemplateLoader::loadCatalogs()
{
    const QStringList dirs = templateDirs();
    for (const QString &dir : dirs)
        m_localizer->loadCatalog(dir + QLatin1Char('/') + themeName(), themeName());
}

void LocalizedFileSystemTemplateLoader::setTemplateDirs(const QStringList &dirs)
{
    unloadCatalogs();
    FileSystemTemplateLoader::setTemplateDirs(dirs);
    loadCatalogs();
}

void LocalizedFileSystemTemplateLoader::setTheme(const QString &themeName)
{
    unloadCatalogs();
    FileSystemTemplateLoader::setTheme(themeName);
    loadCatalogs();
}
