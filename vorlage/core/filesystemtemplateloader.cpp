#include "filesystemtemplateloader.h"

#include "engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

using namespace Vorlage;

FileSystemTemplateLoader::FileSystemTemplateLoader() = default;

FileSystemTemplateLoader::~FileSystemTemplateLoader() = default;

QString FileSystemTemplateLoader::findFile(const QString &name, bool *inside, QString *folder) const
{
    *inside = false;
    for (const QString &dir : m_templateDirs) {
        const QString candidate = dir + QLatin1Char('/') + m_themeName + QLatin1Char('/') + name;
        if (!QFile::exists(candidate))
            continue;
        // Names and links that lead out of the directory find nothing, and
        // no later directory is tried for them.
        if (folder)
            *folder = dir + QLatin1Char('/') + m_themeName;
        const QString base = QFileInfo(dir + QLatin1Char('/') + m_themeName).canonicalFilePath();
        const QString found = QFileInfo(candidate).canonicalFilePath();
        *inside = !base.isEmpty() && found.startsWith(base + QLatin1Char('/'));
        return candidate;
    }
    return QString();
}

bool FileSystemTemplateLoader::canLoadTemplate(const QString &name) const
{
    bool inside = false;
    const QString path = findFile(name, &inside);
    if (path.isEmpty() || !inside)
        return false;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    file.close();
    return true;
}

Template FileSystemTemplateLoader::loadByName(const QString &name, const Engine *engine) const
{
    bool inside = false;
    const QString path = findFile(name, &inside);
    if (path.isEmpty() || !inside)
        return Template();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return Template();
    // Template files are UTF-8, whatever the locale.
    const QString content = QTextCodec::codecForName("UTF-8")->toUnicode(file.readAll());
    return engine->newTemplate(content, name);
}

QPair<QString, QString> FileSystemTemplateLoader::getMediaUri(const QString &fileName) const
{
    bool inside = false;
    QString folder;
    const QString path = findFile(fileName, &inside, &folder);
    if (path.isEmpty() || !inside)
        return QPair<QString, QString>();
    // The folder and the name below it, both cleaned ("sub/../a.png" is
    // "a.png"), so that the two joined name the file; a name that leaves
    // the folder on the way is refused here as well.
    QString prefix = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!absolute.startsWith(prefix) || absolute.size() == prefix.size())
        return QPair<QString, QString>();
    return qMakePair(prefix, absolute.mid(prefix.size()));
}

void FileSystemTemplateLoader::setTheme(const QString &themeName)
{
    m_themeName = themeName;
}

QString FileSystemTemplateLoader::themeName() const
{
    return m_themeName;
}

void FileSystemTemplateLoader::setTemplateDirs(const QStringList &dirs)
{
    m_templateDirs = dirs;
}

QStringList FileSystemTemplateLoader::templateDirs() const
{
    return m_templateDirs;
}
