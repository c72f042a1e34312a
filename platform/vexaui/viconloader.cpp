#include "viconloader.h"

#include <QFileInfo>
#include <QIcon>

class VIconLoaderPrivate
{
public:
    QString appName;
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

int VIconLoader::currentSize(Group group) const
{
    switch (group) {
    case Desktop: return SizeMedium;
    case Toolbar: return SizeSmallMedium;
    case MainToolbar: return SizeSmallMedium;
    case Small: return SizeSmall;
    case Panel: return SizeMedium;
    case Dialog: return SizeLarge;
    default: return 0;
    }
}

QPixmap VIconLoader::loadIcon(const QString &name, Group group, int size, int state,
                              QString *pathStore, bool canReturnNull) const
{
    if (size <= 0) {
        size = currentSize(group);
    }
    if (size <= 0) {
        size = SizeSmall;
    }
    if (pathStore) {
        pathStore->clear();
    }
    const QIcon icon = name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
    if (icon.isNull()) {
        if (canReturnNull) {
            return QPixmap();
        }
        QPixmap blank(size, size);
        blank.fill(Qt::transparent);
        return blank;
    }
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
    return !name.isEmpty() && QIcon::hasThemeIcon(name);
}

VPixmapSequence VIconLoader::loadPixmapSequence(const QString &name, int size) const
{
    if (name.isEmpty() || size <= 0 || name.contains(QLatin1Char('/')))
        return VPixmapSequence();
    QStringList themes;
    if (!QIcon::themeName().isEmpty())
        themes.append(QIcon::themeName());
    themes.append(QStringLiteral("hicolor"));
    const QString relative = QStringLiteral("/%1x%1/animations/%2.png").arg(size).arg(name);
    for (const QString &base : QIcon::themeSearchPaths()) {
        for (const QString &theme : qAsConst(themes)) {
            const QString path = base + QLatin1Char('/') + theme + relative;
            if (QFileInfo(path).isFile())
                return VPixmapSequence(path, size);
        }
    }
    return VPixmapSequence();
}

QPixmap SmallIcon(const QString &name, int size)
{
    return VIconLoader::global()->loadIcon(name, VIconLoader::Small, size);
}

QPixmap DesktopIcon(const QString &name, int size)
{
    return VIconLoader::global()->loadIcon(name, VIconLoader::Desktop, size);
}
