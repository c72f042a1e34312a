#ifndef TESTICONTHEME_H
#define TESTICONTHEME_H

// An icon theme of the test's own, so that icon names can be checked and
// the busy animation has frames: every named icon as a 22 x 22 image, and
// "process-working" as a strip of frames.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

namespace TestIconTheme
{

inline bool install(const QString &dir, const QStringList &names, int animationFrames)
{
    const QString theme = dir + QStringLiteral("/vexatest");
    if (!QDir().mkpath(theme + QStringLiteral("/22x22/actions"))
        || !QDir().mkpath(theme + QStringLiteral("/22x22/animations")))
        return false;
    QFile index(theme + QStringLiteral("/index.theme"));
    if (!index.open(QIODevice::WriteOnly))
        return false;
    index.write("[Icon Theme]\nName=vexatest\nDirectories=22x22/actions\n\n"
                "[22x22/actions]\nSize=22\nType=Fixed\n");
    index.close();
    QImage icon(22, 22, QImage::Format_ARGB32);
    icon.fill(QColor(10, 20, 30));
    for (const QString &name : names) {
        if (!icon.save(theme + QStringLiteral("/22x22/actions/") + name + QStringLiteral(".png")))
            return false;
    }
    if (animationFrames > 0) {
        QImage strip(22 * animationFrames, 22, QImage::Format_ARGB32);
        strip.fill(QColor(200, 10, 10));
        if (!strip.save(theme + QStringLiteral("/22x22/animations/process-working.png")))
            return false;
    }
    QIcon::setThemeSearchPaths(QStringList{dir});
    QIcon::setThemeName(QStringLiteral("vexatest"));
    return true;
}

}

#endif
