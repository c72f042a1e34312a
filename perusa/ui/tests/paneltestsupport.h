#ifndef PANELTESTSUPPORT_H
#define PANELTESTSUPPORT_H

// What the side-bar panel tests share: the bookmark store emptied between
// tests, and an icon theme of the test's own so that icons show.

#include <conduit/vbookmarkgroup.h>
#include <conduit/vbookmarkmanager.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QStandardPaths>
#include <QStringList>

namespace PanelTestSupport
{

inline VBookmarkManager *store()
{
    return VBookmarkManager::managerForFile(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                                + QStringLiteral("/perusa/bookmarks.xml"),
                                            QStringLiteral("perusa"));
}

inline void clearStore()
{
    VBookmarkGroup root = store()->root();
    while (!root.first().isNull())
        root.deleteBookmark(root.first());
    store()->emitChanged();
}

// Every named icon in one colour, at any size, in a theme under dir.
inline bool installIconTheme(const QString &dir, const QStringList &names, const QColor &colour)
{
    const QString theme = dir + QStringLiteral("/test");
    if (!QDir().mkpath(theme + QStringLiteral("/scalable")))
        return false;
    QFile index(theme + QStringLiteral("/index.theme"));
    if (!index.open(QIODevice::WriteOnly))
        return false;
    index.write("[Icon Theme]\nName=test\nDirectories=scalable\n\n[scalable]\nSize=64\nMinSize=8\nMaxSize=512\n"
                "Type=Scalable\n");
    index.close();
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(colour);
    for (const QString &name : names) {
        if (!image.save(theme + QStringLiteral("/scalable/") + name + QStringLiteral(".png")))
            return false;
    }
    QIcon::setThemeSearchPaths({dir});
    QIcon::setThemeName(QStringLiteral("test"));
    return true;
}

}

#endif
