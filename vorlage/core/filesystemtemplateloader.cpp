#include "filesystemtemplateloader.h"

#include "engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

using namespace Vorlage;

FileSystemTemplateLoader::FileSystemTemplateLoader() = default;

FileSystemTemplateLoader::~FileSystemTemplateLoader() = default;

QString FileSystemTemplateLoader::findFile(const QString &name, bool *inside) const
{
    *inside = false;
    for (const QString &dir : m_templateDirs) {
        const QString candidate = dir + QLatin1Char('/') + m_themeName + QLatin1Char('/') + name;
        if (!QFile::exists(candidate))
            continue;
        // Names and links that lead out of the directory find nothing, and
        // no later directory is tried for them.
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
    const QString path = findFile(fileName, &inside);
    if (path.isEmpty() || !inside)
        return QPair<QString, QString>();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    return qMakePair(absolute.left(absolute.size() - fileName.size()), fileName);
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
