/*
 * Turns icon names into pixmaps and finds animation strips. Names in the User group are looked up
 * as files in the user icon folder, and names in other groups in the icon theme. A group also
 * supplies the size when the caller gives none. SmallIcon and DesktopIcon are shortcuts through
 * the shared global() loader.
 */
#include "viconloader.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>

class VIconLoaderPrivate
{
public:
    // A name a document or a setting gives must not reach a file outside the
    // folders looked in.
    static bool isPlainName(const QString &name)
    {
        return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'))
               && !name.contains(QLatin1Char('\\'));
    }

    QString userIconPath(const QString &name) const
    {
        // With no folder set nothing is searched; QDir would take an empty path as the current
        // directory.
        if (userIconDir.isEmpty())
            return QString();
        // The order decides between files of the same name: for "logo", logo.png wins over
        // logo.svg.
        static const char *const suffixes[] = {".png", ".svg", ".svgz", ".xpm"};
        for (const char *suffix : suffixes) {
            const QString path = QDir(userIconDir).filePath(name + QLatin1String(suffix));
            if (QFileInfo(path).isFile())
                return path;
        }
        return QString();
    }

    QString appName;
    QString userIconDir;
};

VIconLoader::VIconLoader(const QString &appName, QObject *parent)
    : QObject(parent)
    , d(new VIconLoaderPrivate)
{
    d->appName = appName;
}

VIconLoader::~VIconLoader() = default;

VIconLoader *VIconLoader::global()
{
    static VIconLoader loader;
    return &loader;
}

QString VIconLoader::appName() const
{
    return d->appName;
}

void VIconLoader::setUserIconDir(const QString &folder)
{
    d->userIconDir = folder;
}

QString VIconLoader::userIconDir() const
{
    return d->userIconDir;
}

int VIconLoader::currentSize(Group group) const
{
    switch (group) {
    case Desktop:
        return SizeMedium;
    case Toolbar:
        return SizeSmallMedium;
    case MainToolbar:
        return SizeSmallMedium;
    case Small:
        return SizeSmall;
    case Panel:
        return SizeMedium;
    case Dialog:
        return SizeLarge;
    default:
        // Groups without a size of their own give 0, which loadIcon replaces with SizeSmall.
        return 0;
    }
}

// A name that is not plain, is unknown or cannot be read gives a transparent pixmap of the
// requested size, or a null one when canReturnNull is set. Callers that leave it off can lay out
// the result without checking it.
QPixmap VIconLoader::loadIcon(const QString &name, Group group, int size, int state, QString *pathStore,
                              bool canReturnNull) const
{
    // A size of zero or less asks for the group's own size, and the second check covers groups
    // that have none.
    if (size <= 0) {
        size = currentSize(group);
    }
    if (size <= 0) {
        size = SizeSmall;
    }
    // Cleared up front so that every early return leaves it empty. It is filled only for a user
    // icon that was read; theme icons never set it.
    if (pathStore) {
        pathStore->clear();
    }
    const bool plain = VIconLoaderPrivate::isPlainName(name);
    QPixmap blank(size, size);
    blank.fill(Qt::transparent);
    if (group == User) {
        const QString path = plain ? d->userIconPath(name) : QString();
        QImageReader reader(path);
        // Scales while decoding, to an exact square, so an image that is not square is stretched.
        reader.setScaledSize(QSize(size, size));
        const QImage image = path.isEmpty() ? QImage() : reader.read();
        if (image.isNull())
            return canReturnNull ? QPixmap() : blank;
        if (pathStore)
            *pathStore = path;
        return QPixmap::fromImage(image);
    }
    const QIcon icon = plain ? QIcon::fromTheme(name) : QIcon();
    if (icon.isNull()) {
        if (canReturnNull) {
            return QPixmap();
        }
        return blank;
    }
    // Any state other than active, disabled or selected is drawn as normal.
    QIcon::Mode mode = QIcon::Normal;
    if (state == ActiveState) {
        mode = QIcon::Active;
    } else if (state == DisabledState) {
        mode = QIcon::Disabled;
    } else if (state == SelectedState) {
        mode = QIcon::Selected;
    }
    return icon.pixmap(size, size, mode);
}

bool VIconLoader::hasIcon(const QString &name) const
{
    return VIconLoaderPrivate::isPlainName(name) && QIcon::hasThemeIcon(name);
}

VPixmapSequence VIconLoader::loadPixmapSequence(const QString &name, int size) const
{
    if (name.isEmpty() || size <= 0 || name.contains(QLatin1Char('/')))
        return VPixmapSequence();
    // The current theme is tried before hicolor, the fallback theme of the icon theme standard.
    QStringList themes;
    if (!QIcon::themeName().isEmpty())
        themes.append(QIcon::themeName());
    themes.append(QStringLiteral("hicolor"));
    // Both %1 marks take the size: 22 and "busy" give "/22x22/animations/busy.png".
    const QString relative = QStringLiteral("/%1x%1/animations/%2.png").arg(size).arg(name);
    // Search paths form the outer loop, so a hicolor file in an earlier path wins over the current
    // theme's file in a later one.
    for (const QString &base : QIcon::themeSearchPaths()) {
        for (const QString &theme : qAsConst(themes)) {
            const QString path = base + QLatin1Char('/') + theme + relative;
            if (QFileInfo(path).isFile())
                return VPixmapSequence(path, size);
        }
    }
    // Nothing found gives a default-constructed sequence, the same result as for a refused name or
    // size.
    return VPixmapSequence();
}

// A size of zero or less becomes the Small group's size in loadIcon; DesktopIcon does the same
// with its own group.
QPixmap SmallIcon(const QString &name, int size)
{
    return VIconLoader::global()->loadIcon(name, VIconLoader::Small, size);
}

QPixmap DesktopIcon(const QString &name, int size)
{
    return VIconLoader::global()->loadIcon(name, VIconLoader::Desktop, size);
}
