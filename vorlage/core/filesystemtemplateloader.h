#ifndef VORLAGE_FILESYSTEMTEMPLATELOADER_H
#define VORLAGE_FILESYSTEMTEMPLATELOADER_H

#include "abstracttemplateloader.h"

#include <QStringList>

namespace Vorlage
{

// Reads templates from a list of directories, from a theme subdirectory
// of each when a theme is set. The first directory holding the name wins.
class FileSystemTemplateLoader : public AbstractTemplateLoader
{
public:
    FileSystemTemplateLoader();
    ~FileSystemTemplateLoader() override;

    Template loadByName(const QString &name, const Engine *engine) const override;
    QPair<QString, QString> getMediaUri(const QString &fileName) const override;
    bool canLoadTemplate(const QString &name) const override;

    void setTheme(const QString &themeName);
    QString themeName() const;

    void setTemplateDirs(const QStringList &dirs);
    QStringList templateDirs() const;

private:
    // The path of name in the first directory that holds it, and whether
    // it stays inside that directory; folder, when given, is set to that
    // directory (with the theme).
    QString findFile(const QString &name, bool *inside, QString *folder = nullptr) const;

    QString m_themeName;
    QStringList m_templateDirs;
};

}

#endif
