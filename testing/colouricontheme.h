#ifndef COLOURICONTHEME_H
#define COLOURICONTHEME_H

// An icon theme for GUI tests: each named icon a square of one colour, so a
// test can tell by its pixels which icon a widget shows. Header only; for
// programs that link Qt's GUI module.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMap>
#include <QString>

namespace VexaTest
{

// Writes the theme "colours" into folder (16 and 32 pixel sizes) and makes it
// the process's icon theme.
inline bool installColourIconTheme(const QString &folder, const QMap<QString, QColor> &icons)
{
    const QString root = folder + QStringLiteral("/colours");
    QFile index(root + QStringLiteral("/index.theme"));
    if (!QDir().mkpath(root + QStringLiteral("/16x16/actions"))
        || !QDir().mkpath(root + QStringLiteral("/32x32/actions")) || !index.open(QIODevice::WriteOnly)) {
        return false;
    }
    index.write("[Icon Theme]\nName=colours\nDirectories=16x16/actions,32x32/actions\n\n"
                "[16x16/actions]\nSize=16\nType=Fixed\n\n[32x32/actions]\nSize=32\nType=Fixed\n");
    index.close();
    for (auto it = icons.constBegin(); it != icons.constEnd(); ++it) {
        for (int size : {16, 32}) {
            QImage image(size, size, QImage::Format_ARGB32);
            image.fill(it.value());
            const QString path = QStringLiteral("%1/%2x%2/actions/%3.png").arg(root).arg(size).arg(it.key());
            if (!image.save(path)) {
                return false;
            }
        }
    }
    QIcon::setThemeSearchPaths(QStringList() << folder);
    QIcon::setThemeName(QStringLiteral("colours"));
    return true;
}

}

#endif
