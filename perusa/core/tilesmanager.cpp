#include "tilesmanager.h"

#include <QPixmap>
#include <QTransform>

namespace Perusa {

Tile::Tile()
    : m_pixmap(nullptr)
    , m_valid(false)
{
}

Tile::Tile(const NormalizedRect &rect, QPixmap *pixmap, bool valid)
    : m_rect(rect)
    , m_pixmap(pixmap)
    , m_valid(valid)
{
}

// For now the whole page is one tile; the tree of tiles grows here later.
class TilesManager::Private
{
public:
    int pageNumber = 0;
    int width = 0;
    int height = 0;
    Rotation rotation = Rotation0;
    QPixmap *pixmap = nullptr;
    Rotation pixmapRotation = Rotation0;
    bool dirty = true;
};

namespace {

const NormalizedRect wholePage(0.0, 0.0, 1.0, 1.0);

}

TilesManager::TilesManager(int pageNumber, int width, int height, Rotation rotation)
    : d(new Private)
{
    d->pageNumber = pageNumber;
    d->width = width;
    d->height = height;
    d->rotation = rotation;
}

TilesManager::~TilesManager()
{
    delete d->pixmap;
    delete d;
}

int TilesManager::width() const
{
    return d->width;
}

int TilesManager::height() const
{
    return d->height;
}

void TilesManager::setSize(int width, int height)
{
    if (width == d->width && height == d->height)
        return;
    d->width = width;
    d->height = height;
    d->dirty = true;
}

Rotation TilesManager::rotation() const
{
    return d->rotation;
}

void TilesManager::setRotation(Rotation rotation)
{
    d->rotation = rotation;
}

bool TilesManager::hasPixmap(const NormalizedRect &rect) const
{
    const NormalizedRect unrotated = fromRotatedRect(rect, d->rotation);
    if (!wholePage.intersects(unrotated))
        return true;
    return d->pixmap && !d->dirty;
}

void TilesManager::setPixmap(const QPixmap *pixmap, const NormalizedRect &rect)
{
    if (!pixmap || pixmap->isNull())
        return;
    const NormalizedRect unrotated = fromRotatedRect(rect, d->rotation);
    // Only an image of the whole page fills the single tile.
    if (!(unrotated.left <= 0.0 && unrotated.top <= 0.0 && unrotated.right >= 1.0 && unrotated.bottom >= 1.0))
        return;
    delete d->pixmap;
    d->pixmap = new QPixmap(*pixmap);
    d->pixmapRotation = d->rotation;
    d->dirty = false;
}

QList<Tile> TilesManager::tilesAt(const NormalizedRect &rect, TileLeaf leaf)
{
    QList<Tile> result;
    const NormalizedRect unrotated = fromRotatedRect(rect, d->rotation);
    if (!wholePage.intersects(unrotated))
        return result;
    if (leaf == TilesWithPixmap && !d->pixmap)
        return result;
    if (leaf == TilesWithPixmap && d->pixmapRotation != d->rotation) {
        QTransform turn;
        turn.rotate((int(d->rotation) - int(d->pixmapRotation)) * 90);
        QPixmap *turned = new QPixmap(d->pixmap->transformed(turn));
        delete d->pixmap;
        d->pixmap = turned;
        d->pixmapRotation = d->rotation;
    }
    result.append(Tile(toRotatedRect(wholePage, d->rotation), d->pixmap, d->pixmap && !d->dirty));
    return result;
}

qulonglong TilesManager::totalMemory() const
{
    if (!d->pixmap)
        return 0;
    return 4ull * qulonglong(d->pixmap->width()) * qulonglong(d->pixmap->height());
}

NormalizedRect TilesManager::toRotatedRect(const NormalizedRect &rect, Rotation rotation)
{
    switch (rotation) {
    case Rotation90:
        return NormalizedRect(1 - rect.bottom, rect.left, 1 - rect.top, rect.right);
    case Rotation180:
        return NormalizedRect(1 - rect.right, 1 - rect.bottom, 1 - rect.left, 1 - rect.top);
    case Rotation270:
        return NormalizedRect(rect.top, 1 - rect.right, rect.bottom, 1 - rect.left);
    default:
        return rect;
    }
}

NormalizedRect TilesManager::fromRotatedRect(const NormalizedRect &rect, Rotation rotation)
{
    switch (rotation) {
    case Rotation90:
        return NormalizedRect(rect.top, 1 - rect.right, rect.bottom, 1 - rect.left);
    case Rotation180:
        return NormalizedRect(1 - rect.right, 1 - rect.bottom, 1 - rect.left, 1 - rect.top);
    case Rotation270:
        return NormalizedRect(1 - rect.bottom, rect.left, 1 - rect.top, rect.right);
    default:
        return rect;
    }
}

}
