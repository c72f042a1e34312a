#ifndef PERUSA_TILESMANAGER_H
#define PERUSA_TILESMANAGER_H

#include "area.h"

#include <QList>

class QPixmap;

namespace Perusa {

// One part of a tiled page image as a view paints it: its rect in the page's
// current rotation and its pixmap (owned by the tiles manager).
class Tile
{
public:
    Tile();
    Tile(const NormalizedRect &rect, QPixmap *pixmap, bool valid);

    NormalizedRect rect() const { return m_rect; }
    QPixmap *pixmap() const { return m_pixmap; }
    bool isValid() const { return m_valid; }

private:
    NormalizedRect m_rect;
    QPixmap *m_pixmap;
    bool m_valid;
};

// The tiled image of one page for one observer; the page owns it once
// installed. Rects passed in and out are in the page's current rotation.
class TilesManager
{
public:
    enum TileLeaf : int {
        LeafTiles = 0,
        TilesWithPixmap = 1
    };

    TilesManager(int pageNumber, int width, int height, Rotation rotation = Rotation0);
    ~TilesManager();

    int width() const;
    int height() const;
    void setSize(int width, int height);

    Rotation rotation() const;
    void setRotation(Rotation rotation);

    bool hasPixmap(const NormalizedRect &rect) const;
    void setPixmap(const QPixmap *pixmap, const NormalizedRect &rect);
    QList<Tile> tilesAt(const NormalizedRect &rect, TileLeaf leaf);

    // Bytes held by the tile images, 4 per pixel.
    qulonglong totalMemory() const;

    static NormalizedRect toRotatedRect(const NormalizedRect &rect, Rotation rotation);
    static NormalizedRect fromRotatedRect(const NormalizedRect &rect, Rotation rotation);

private:
    class Private;
    Private *const d;
    Q_DISABLE_COPY(TilesManager)
};

}

#endif
