#include "vrun.h"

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
