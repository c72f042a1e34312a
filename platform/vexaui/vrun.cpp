#include "vrun.h"

#include "vmimetype.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace VRun
{
namespace
{
Opener &opener()
{
    static Opener current;
    return current;
}

QStringList &temporaryFiles()
{
    static QStringList files;
    return files;
}

void removeTemporaryFiles()
{
    for (const QString &file : qAsConst(temporaryFiles())) {
        QFile::remove(file);
    }
    temporaryFiles().clear();
}
}

bool isExecutableFile(const VUrl &url, const QString &mimetype)
{
    if (!url.isLocalFile())
        return false;
    const QFileInfo info(url.toLocalFile());
    if (info.isDir())
        return false;
    if (info.isFile() && info.isExecutable())
        return true;
    const VMimeType::Ptr type = VMimeType::mimeType(mimetype);
    if (!type)
        return false;
    static const char *const programTypes[] = {"application/x-executable", "application/x-sharedlib",
                                               "application/x-shellscript", "application/x-desktop",
                                               "application/x-ms-dos-executable", "application/x-msdownload"};
    for (const char *name : programTypes) {
        if (type->is(QLatin1String(name)))
            return true;
    }
    return false;
}

bool runUrl(const VUrl &url, const QString &mimetype, QWidget *window, bool tempFile, bool runExecutables)
{
    Q_UNUSED(window)
    if (url.isEmpty() || !url.isValid()) {
        return false;
    }
    // With runExecutables off, an executable file is refused rather than run.
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isExecutable() && !QFileInfo(url.toLocalFile()).isDir()
        && !runExecutables) {
        return false;
    }
    if (tempFile && url.isLocalFile()) {
        if (temporaryFiles().isEmpty()) {
            qAddPostRoutine(removeTemporaryFiles);
        }
        temporaryFiles() << url.toLocalFile();
    }
    if (opener()) {
        return opener()(url, mimetype);
    }
    return QDesktopServices::openUrl(url);
}

void setOpener(const Opener &o)
{
    opener() = o;
}
}
