#ifndef PERUSA_TILESMANAGER_H
#define PERUSA_TILESMANAGER_H

#include "area.h"

#include <QList>

class QPixmap;

namespace Perusa
{

// One part of a tiled page image as a view paints it: its rect in the page's
// current rotation and its pixmap (owned by the tiles manager, valid until
// the manager changes that tile). A value; copies duplicate it.
class Tile
{
public:
    Tile();
    Tile(const NormalizedRect &rect, QPixmap *pixmap, bool valid);
    Tile(const Tile &other);
    Tile &operator=(const Tile &other);
    ~Tile();

    NormalizedRect rect() const;
    QPixmap *pixmap() const;
    // A pixmap is there and it is up to date.
    bool isValid() const;

private:
    class Private;
    Private *d;
};

// The tiled image of one page for one observer, for pages shown too large
// for one image: a tree under 16 root tiles that splits where it is looked
// at, keeps a pixmap per rendered tile and sheds the least useful ones when
// memory is short. The page owns it once installed. Rects passed in and out
// are in the page's current rotation; width and height are the page's as
// shown.
class TilesManager
{
public:
    enum TileLeaf : int {
        LeafTiles = 0, // the leaves of the tree
        TilesWithPixmap = 1, // the highest tiles holding a pixmap
    };

    TilesManager(int pageNumber, int width, int height, Rotation rotation = Rotation0);
    ~TilesManager();

    int width() const;
    int height() const;
    // A new size marks every tile out of date; the pixmaps stay until
    // replaced.
    void setSize(int width, int height);

    Rotation rotation() const;
    // Stored pixmaps are turned the next time they are listed.
    void setRotation(Rotation rotation);

    void markDirty();

    // The part being rendered for this manager, which setPixmap waits for.
    void setRequest(const NormalizedRect &rect, int width, int height);
    bool isRequesting(const NormalizedRect &rect, int width, int height) const;

    // Whether every tile meeting rect has an up-to-date pixmap.
    bool hasPixmap(const NormalizedRect &rect) const;
    // Stores a rendered image of rect into the tiles (copies of its parts);
    // the caller keeps the pixmap.
    void setPixmap(const QPixmap *pixmap, const NormalizedRect &rect);
    // The tiles meeting rect, in tree order.
    QList<Tile> tilesAt(const NormalizedRect &rect, TileLeaf leaf);

    // Bytes held by the tile images, 4 per pixel.
    qulonglong totalMemory() const;

    // Frees tile pixmaps, never one meeting visibleRect: out-of-date ones
    // first, then those farthest from the visible area.
    void cleanupPixmapMemory(qulonglong numberOfBytes, const NormalizedRect &visibleRect, int visiblePageNumber);

    static NormalizedRect toRotatedRect(const NormalizedRect &rect, Rotation rotation);
    static NormalizedRect fromRotatedRect(const NormalizedRect &rect, Rotation rotation);

private:
    class Private;
    Private *const d;
    Q_DISABLE_COPY(TilesManager)
};

}

#endif
