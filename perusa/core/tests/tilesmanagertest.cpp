/*
 * Checks TilesManager from outside: how its tree splits, which images it takes, what it counts as
 * valid and what it frees first. A page is seen as a 4 x 4 grid of root tiles numbered row by row,
 * and the helpers translate between those numbers, rects, images and bytes, so that expected
 * results stay short lists. Calling tilesAt() is not neutral, since it can split tiles or turn
 * their pixmaps, so the order of calls within a test is part of what is tested.
 */
#include "tilesmanager.h"

#include <QPainter>
#include <QPixmap>
#include <QtTest>

#include <algorithm>
#include <limits>

using namespace Perusa;

// addColumn() and QFETCH carry rects through QVariant, which needs this declaration, placed
// outside any namespace.
Q_DECLARE_METATYPE(Perusa::NormalizedRect)

namespace
{

const NormalizedRect wholePage(0.0, 0.0, 1.0, 1.0);

// i = 6 is column 2, row 1, so (0.5, 0.25, 0.75, 0.5). Multiples of a quarter are exact in a
// double, so these rects can be compared without allowance for rounding. i runs from 0 to 15.
NormalizedRect rootTile(int i)
{
    const double left = (i % 4) * 0.25;
    const double top = (i / 4) * 0.25;
    return NormalizedRect(left, top, left + 0.25, top + 0.25);
}

// The image of rect as a back-end renders it for a page of width x height.
QPixmap imageFor(const NormalizedRect &rect, int width, int height, const QColor &color = Qt::blue)
{
    // The size comes from geometry() because that gives one pixel more than the plain product:
    // 501, not 500, for a quarter of 2000.
    QPixmap pixmap(rect.geometry(width, height).size());
    pixmap.fill(color);
    return pixmap;
}

// arg() prints a double with six significant digits by default, so comparing two descriptions lets
// tiny rounding differences pass.
QString describe(const NormalizedRect &rect)
{
    return QStringLiteral("%1,%2,%3,%4").arg(rect.left).arg(rect.top).arg(rect.right).arg(rect.bottom);
}

QStringList rects(const QList<Tile> &tiles)
{
    QStringList list;
    for (const Tile &tile : tiles)
        list.append(describe(tile.rect()));
    return list;
}

// Which root tiles still hold a pixmap, by index; for managers whose tree
// never splits.
QList<int> rootTilesWithPixmap(TilesManager &tm)
{
    // Tile rects come back in the turned view, so each is turned back before it is matched with
    // the page's own grid. A tile smaller than a root tile matches no index and would be left out.
    QList<int> indexes;
    for (const Tile &tile : tm.tilesAt(wholePage, TilesManager::TilesWithPixmap)) {
        const NormalizedRect unrotated = TilesManager::fromRotatedRect(tile.rect(), tm.rotation());
        for (int i = 0; i < 16; ++i) {
            if (unrotated == rootTile(i))
                indexes.append(i);
        }
    }
    return indexes;
}

// Frees one tile's worth `times` times; the root tiles freed, sorted.
QList<int> freeOneAtATime(TilesManager &tm, int times, const NormalizedRect &visible, int visiblePage)
{
    QList<int> held = rootTilesWithPixmap(tm);
    QList<int> freed;
    for (int n = 0; n < times; ++n) {
        // Asking for one byte costs the manager one whole tile. What is missing since the last
        // look is what this call freed; a call that freed two would make the list too long for the
        // caller's comparison.
        tm.cleanupPixmapMemory(1, visible, visiblePage);
        const QList<int> now = rootTilesWithPixmap(tm);
        for (int i : qAsConst(held)) {
            if (!now.contains(i))
                freed.append(i);
        }
        held = now;
    }
    // Tiles equally far away may go in any order, so callers compare sorted groups.
    std::sort(freed.begin(), freed.end());
    return freed;
}

qulonglong listedMemory(TilesManager &tm)
{
    // Four bytes a pixel, multiplied in 64 bits, as the yardstick for totalMemory().
    qulonglong bytes = 0;
    for (const Tile &tile : tm.tilesAt(wholePage, TilesManager::TilesWithPixmap))
        bytes += 4ULL * qulonglong(tile.pixmap()->width()) * qulonglong(tile.pixmap()->height());
    return bytes;
}

}

class TilesManagerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitting_data();
    void splitting();
    void splitsOnlyWhereLooked();
    void hugePagesSplit();
    void pendingRequest_data();
    void pendingRequest();
    void isRequesting_data();
    void isRequesting();
    void sizeChangeKeepsStalePixmaps();
    void touchingTiles_data();
    void touchingTiles();
    void cleanupOrder();
    void cleanupNullVisibleRect_data();
    void cleanupNullVisibleRect();
    void cleanupOnTurnedPage();
    void lazyRotation_data();
    void lazyRotation();
    void memoryCountsTilePixels();
    void tileCopies();
};

// The leaves column counts tiles that touch the rect, not just those inside it. For root tile 0 at
// 8000 this makes 9: its own four children, two along the edge of tile 1, two along the edge of
// tile 4 and one at the corner of tile 5.
void TilesManagerTest::splitting_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<NormalizedRect>("rect");
    QTest::addColumn<int>("leaves");
    QTest::addColumn<double>("leafSide");

    // 501 x 501 pixels a root tile: never split.
    QTest::newRow("2000, whole page") << 2000 << wholePage << 16 << 0.25;
    // 2001 x 2001 a root tile: each one met splits into four of 1001 x 1001;
    // the rect meets root tiles 0, 1, 4 and 5, and of their children those
    // inside it or on its edges.
    QTest::newRow("8000, one root tile") << 8000 << rootTile(0) << 9 << 0.125;
    QTest::newRow("8000, whole page") << 8000 << wholePage << 64 << 0.125;
    QTest::newRow("0 x 0 page") << 0 << wholePage << 16 << 0.25;
    QTest::newRow("1 x 1 page") << 1 << wholePage << 16 << 0.25;
}

void TilesManagerTest::splitting()
{
    QFETCH(int, size);
    QFETCH(NormalizedRect, rect);
    QFETCH(int, leaves);
    QFETCH(double, leafSide);

    TilesManager tm(0, size, size);
    // The second pass asks a tree that the first has already split. The same count shows that
    // looking again does not split further.
    for (int pass = 0; pass < 2; ++pass) {
        const QList<Tile> tiles = tm.tilesAt(rect, TilesManager::LeafTiles);
        QCOMPARE(tiles.size(), leaves);
        for (const Tile &tile : tiles) {
            QCOMPARE(tile.rect().right - tile.rect().left, leafSide);
            QCOMPARE(tile.rect().bottom - tile.rect().top, leafSide);
            QVERIFY(!tile.pixmap());
            QVERIFY(!tile.isValid());
        }
    }
    QCOMPARE(tm.totalMemory(), qulonglong(0));
    QVERIFY(!tm.hasPixmap(rect));
}

void TilesManagerTest::splitsOnlyWhereLooked()
{
    TilesManager tm(0, 8000, 8000);
    // An image of a part splits the root tiles it covers, and only those.
    const NormalizedRect part(0.5, 0.5, 1.0, 1.0);
    const QPixmap image = imageFor(part, 8000, 8000);
    tm.setPixmap(&image, part);
    // The part covers root tiles 10, 11, 14 and 15, and each splits into four, hence 16 tiles of
    // side 0.125.
    const QList<Tile> stored = tm.tilesAt(part, TilesManager::TilesWithPixmap);
    QCOMPARE(stored.size(), 16);
    for (const Tile &tile : stored) {
        QCOMPARE(tile.rect().right - tile.rect().left, 0.125);
        QVERIFY(tile.isValid());
        QVERIFY2(tile.pixmap()->width() <= 1001 && tile.pixmap()->height() <= 1001,
                 qPrintable(QStringLiteral("%1x%2").arg(tile.pixmap()->width()).arg(tile.pixmap()->height())));
    }
    QVERIFY(tm.hasPixmap(NormalizedRect(0.6, 0.6, 0.9, 0.9)));
    // Tiles touching a rect count for it: those beside the part have
    // nothing yet.
    QVERIFY(!tm.hasPixmap(part));
    QVERIFY(!tm.hasPixmap(wholePage));
}

void TilesManagerTest::hugePagesSplit()
{
    // A root tile of 50,001 x 50,001 pixels counts more than 2^31 pixels.
    TilesManager tm(0, 200000, 200000);
    // 50,001 squared is 2,500,100,001, but a signed 32-bit int ends at 2,147,483,647, so a pixel
    // count kept in one could make the tile look too small to split. The tiny rect keeps the
    // splitting near the corner.
    const QList<Tile> tiles = tm.tilesAt(NormalizedRect(0.0, 0.0, 0.001, 0.001), TilesManager::LeafTiles);
    QVERIFY(!tiles.isEmpty());
    for (const Tile &tile : tiles) {
        const QRect pixels = tile.rect().geometry(200000, 200000);
        QVERIFY2(qint64(pixels.width()) * pixels.height() < 2000000, qPrintable(describe(tile.rect())));
    }
}

void TilesManagerTest::pendingRequest_data()
{
    QTest::addColumn<bool>("pending");
    QTest::addColumn<NormalizedRect>("imageRect");
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<bool>("taken");

    const NormalizedRect quarter(0.0, 0.0, 0.5, 0.5);
    const QSize quarterSize = quarter.geometry(1000, 1000).size();
    QTest::newRow("the pending part") << true << quarter << quarterSize << true;
    QTest::newRow("another part") << true << NormalizedRect(0.5, 0.5, 1.0, 1.0) << quarterSize << false;
    // One pixel short each way, as geometry() gives 501 x 501 for half of 1000.
    QTest::newRow("another size") << true << quarter << QSize(500, 500) << false;
    QTest::newRow("nothing pending: any part") << false << NormalizedRect(0.5, 0.5, 1.0, 1.0) << quarterSize << true;
    QTest::newRow("nothing pending: any size") << false << quarter << QSize(40, 30) << true;
}

void TilesManagerTest::pendingRequest()
{
    QFETCH(bool, pending);
    QFETCH(NormalizedRect, imageRect);
    QFETCH(QSize, imageSize);
    QFETCH(bool, taken);

    TilesManager tm(0, 1000, 1000);
    if (pending)
        tm.setRequest(NormalizedRect(0.0, 0.0, 0.5, 0.5), 1000, 1000);
    QPixmap image(imageSize);
    image.fill(Qt::red);
    tm.setPixmap(&image, imageRect);
    // Drawn in by 0.1 because tiles that merely touch a rect count for it. The full quarter would
    // also meet the empty tiles beyond 0.5, and hasPixmap() would say no even after the image was
    // taken.
    const NormalizedRect inner(imageRect.left + 0.1, imageRect.top + 0.1, imageRect.right - 0.1,
                               imageRect.bottom - 0.1);
    QCOMPARE(tm.hasPixmap(inner), taken);
    QCOMPARE(tm.totalMemory() > 0, taken);
    // A taken image ends the wait; an ignored one keeps it.
    QCOMPARE(tm.isRequesting(NormalizedRect(0.0, 0.0, 0.5, 0.5), 1000, 1000), pending && !taken);
}

void TilesManagerTest::isRequesting_data()
{
    QTest::addColumn<NormalizedRect>("rect");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("requesting");

    QTest::newRow("same") << NormalizedRect(0.25, 0.0, 0.5, 0.25) << 3000 << 2000 << true;
    // Rects match within a tolerance; 0.00004 of 3000 pixels is 0.12 of a pixel. Width and height
    // have to match to the pixel.
    QTest::newRow("within the rect tolerance") << NormalizedRect(0.25004, 0.0, 0.5, 0.25) << 3000 << 2000 << true;
    QTest::newRow("other rect") << NormalizedRect(0.0, 0.0, 0.5, 0.25) << 3000 << 2000 << false;
    QTest::newRow("other width") << NormalizedRect(0.25, 0.0, 0.5, 0.25) << 3001 << 2000 << false;
    QTest::newRow("other height") << NormalizedRect(0.25, 0.0, 0.5, 0.25) << 3000 << 1999 << false;
}

void TilesManagerTest::isRequesting()
{
    QFETCH(NormalizedRect, rect);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, requesting);

    TilesManager tm(0, 3000, 2000);
    QVERIFY(!tm.isRequesting(rect, width, height));
    tm.setRequest(NormalizedRect(0.25, 0.0, 0.5, 0.25), 3000, 2000);
    QCOMPARE(tm.isRequesting(rect, width, height), requesting);
}

void TilesManagerTest::sizeChangeKeepsStalePixmaps()
{
    TilesManager tm(3, 1000, 800);
    const QPixmap image = imageFor(wholePage, 1000, 800);
    tm.setPixmap(&image, wholePage);
    QVERIFY(tm.hasPixmap(wholePage));
    const qulonglong memory = tm.totalMemory();

    tm.setSize(1000, 800);
    QVERIFY2(tm.hasPixmap(wholePage), "the same size changes nothing");

    // A new size makes the pixmaps invalid but keeps them. hasPixmap() asks for valid ones and
    // says no, while tilesAt() still lists them and totalMemory() still counts them.
    tm.setSize(1200, 960);
    QCOMPARE(tm.width(), 1200);
    QCOMPARE(tm.height(), 960);
    for (const NormalizedRect &rect : {wholePage, rootTile(5), NormalizedRect(0.9, 0.9, 0.95, 0.95), NormalizedRect()})
        QVERIFY2(!tm.hasPixmap(rect), qPrintable(describe(rect)));
    const QList<Tile> stale = tm.tilesAt(wholePage, TilesManager::TilesWithPixmap);
    QCOMPARE(stale.size(), 16);
    for (const Tile &tile : stale) {
        QVERIFY(tile.pixmap());
        QVERIFY(!tile.isValid());
    }
    QCOMPARE(tm.totalMemory(), memory);

    // A fresh image at the new size makes them valid again.
    const QPixmap fresh = imageFor(wholePage, 1200, 960);
    tm.setPixmap(&fresh, wholePage);
    QVERIFY(tm.hasPixmap(wholePage));
    tm.markDirty();
    QVERIFY(!tm.hasPixmap(rootTile(0)));
}

// Sharing an edge or a corner is enough to be listed. Root tile 5 spans 0.25 to 0.5 both ways, so
// rows 0 to 2 and columns 0 to 2 take part. The expected lists are in index order, which fixes the
// order of the result too.
void TilesManagerTest::touchingTiles_data()
{
    QTest::addColumn<NormalizedRect>("rect");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("an inner root tile and its eight neighbours")
        << rootTile(5) << QList<int>{0, 1, 2, 4, 5, 6, 8, 9, 10};
    QTest::newRow("the corner tile") << rootTile(15) << QList<int>{10, 11, 14, 15};
    QTest::newRow("inside one tile") << NormalizedRect(0.3, 0.3, 0.4, 0.4) << QList<int>{5};
    QTest::newRow("beyond the page") << NormalizedRect(1.5, 1.5, 2.0, 2.0) << QList<int>{};
    QTest::newRow("before the page") << NormalizedRect(-1.0, -1.0, -0.5, -0.5) << QList<int>{};
    QTest::newRow("the null rect meets the origin tile") << NormalizedRect() << QList<int>{0};
}

void TilesManagerTest::touchingTiles()
{
    QFETCH(NormalizedRect, rect);
    QFETCH(QList<int>, expected);

    TilesManager tm(0, 1000, 1000);
    QStringList wanted;
    for (int i : qAsConst(expected))
        wanted.append(describe(rootTile(i)));
    QCOMPARE(rects(tm.tilesAt(rect, TilesManager::LeafTiles)), wanted);
}

// The groups fit a distance of horizontal plus vertical offset between centres. From (0.625,
// 0.125), tile 12 at (0.125, 0.875) is 0.5 + 0.75 = 1.25 away, and tiles 8 and 13 both come to
// 1.0, though their straight-line distances differ. Tile 0, stale at 0.5, still goes before tile
// 15, fresh at 1.0.
void TilesManagerTest::cleanupOrder()
{
    // Root tiles of 501 x 501 pixels, never split. The left half is out of
    // date, the right half fresh; root tile 2 is shown.
    TilesManager tm(0, 2000, 2000);
    const QPixmap whole = imageFor(wholePage, 2000, 2000);
    tm.setPixmap(&whole, wholePage);
    tm.markDirty();
    const NormalizedRect rightHalf(0.5, 0.0, 1.0, 1.0);
    const QPixmap right = imageFor(rightHalf, 2000, 2000, Qt::green);
    // Tiles 9 and 13 touch this image's edge at 0.5 without being covered by it. They must stay
    // out of date, or the groups below would not hold.
    tm.setPixmap(&right, rightHalf);
    QCOMPARE(rootTilesWithPixmap(tm).size(), 16);

    // Out of date first, farthest from the visible centre (0.625, 0.125)
    // first; then the fresh ones. Equal distances share a group.
    const QList<QList<int>> groups{{12}, {8, 13}, {4, 9}, {0}, {15}, {11, 14}, {10}};
    const NormalizedRect visible = rootTile(2);
    for (const QList<int> &group : groups)
        QCOMPARE(freeOneAtATime(tm, group.size(), visible, 0), group);
    // The tiles meeting the visible part, edges and corners included, stay.
    tm.cleanupPixmapMemory(std::numeric_limits<qulonglong>::max(), visible, 0);
    QCOMPARE(rootTilesWithPixmap(tm), (QList<int>{1, 2, 3, 5, 6, 7}));
    QCOMPARE(tm.totalMemory(), listedMemory(tm));
}

// With a null visible rect, the distance runs to the edge nearest the visible page. Page 3 comes
// before page 5, so its bottom is near and its top row goes first. Tile 0 is in that row but meets
// the null rect, which leaves 1, 2 and 3.
void TilesManagerTest::cleanupNullVisibleRect_data()
{
    QTest::addColumn<int>("visiblePage");
    QTest::addColumn<QList<int>>("firstFreed");

    // This manager is for page 3.
    QTest::newRow("page before the visible one: the top row goes first") << 5 << QList<int>{1, 2, 3};
    QTest::newRow("page after the visible one: the bottom row goes first") << 1 << QList<int>{12, 13, 14, 15};
    QTest::newRow("the visible page itself: top is near") << 3 << QList<int>{12, 13, 14, 15};
    QTest::newRow("no visible page: nothing is freed") << -1 << QList<int>{};
}

void TilesManagerTest::cleanupNullVisibleRect()
{
    QFETCH(int, visiblePage);
    QFETCH(QList<int>, firstFreed);

    TilesManager tm(3, 2000, 2000);
    const QPixmap whole = imageFor(wholePage, 2000, 2000);
    tm.setPixmap(&whole, wholePage);

    // At least one call is made, so the empty list for page -1 means that a cleanup ran and freed
    // nothing.
    QCOMPARE(freeOneAtATime(tm, qMax(1, firstFreed.size()), NormalizedRect(), visiblePage), firstFreed);

    // The null rect meets the tile at the origin, which therefore stays.
    tm.cleanupPixmapMemory(std::numeric_limits<qulonglong>::max(), NormalizedRect(), visiblePage);
    QCOMPARE(rootTilesWithPixmap(tm).contains(0), true);
    QCOMPARE(rootTilesWithPixmap(tm).size(), visiblePage < 0 ? 16 : 1);
}

void TilesManagerTest::cleanupOnTurnedPage()
{
    // Shown turned a quarter: the view's top-left corner is the page's
    // bottom-left, root tile 12.
    TilesManager tm(0, 2000, 2000, Rotation90);
    const QPixmap whole = imageFor(wholePage, 2000, 2000);
    tm.setPixmap(&whole, wholePage);
    // The visible rect is given in the view's turned coordinates. Taken for page coordinates it
    // would be tile 0, so tile 15 would go first and 0, 1, 4 and 5 would stay; the checks below
    // tell the two readings apart.
    const NormalizedRect visibleInView = TilesManager::toRotatedRect(rootTile(12), Rotation90);
    QCOMPARE(describe(visibleInView), describe(NormalizedRect(0.0, 0.0, 0.25, 0.25)));

    tm.cleanupPixmapMemory(1, visibleInView, 0);
    // The farthest from the visible tile goes first: root tile 3.
    const QList<int> kept = rootTilesWithPixmap(tm);
    QStringList keptNames;
    for (int i : kept)
        keptNames << QString::number(i);
    QVERIFY2(!kept.contains(3), qPrintable(keptNames.join(QLatin1Char('|'))));
    tm.cleanupPixmapMemory(std::numeric_limits<qulonglong>::max(), visibleInView, 0);
    QCOMPARE(rootTilesWithPixmap(tm), (QList<int>{8, 9, 12, 13}));
}

// A quarter turn makes 126 x 251 of 251 x 126 and moves the mark to the top right, x = 126 - 1 =
// 125. The half turn puts it at the bottom right, three quarters at the bottom left, y = 251 - 1 =
// 250.
void TilesManagerTest::lazyRotation_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSize>("turnedSize");
    QTest::addColumn<QPoint>("markAt");

    // Root tile 0 is 251 x 126 pixels with its top-left pixel marked.
    QTest::newRow("0") << 0 << QSize(251, 126) << QPoint(0, 0);
    QTest::newRow("90") << 1 << QSize(126, 251) << QPoint(125, 0);
    QTest::newRow("180") << 2 << QSize(251, 126) << QPoint(250, 125);
    QTest::newRow("270") << 3 << QSize(126, 251) << QPoint(0, 250);
}

void TilesManagerTest::lazyRotation()
{
    QFETCH(int, rotation);
    QFETCH(QSize, turnedSize);
    QFETCH(QPoint, markAt);

    TilesManager tm(0, 1000, 500);
    QPixmap whole = imageFor(wholePage, 1000, 500, Qt::white);
    {
        QPainter painter(&whole);
        painter.fillRect(0, 0, 1, 1, Qt::red);
    }
    tm.setPixmap(&whole, wholePage);
    const qulonglong memory = tm.totalMemory();

    tm.setRotation(Rotation(rotation));
    QCOMPARE(int(tm.rotation()), rotation);
    // Not turned while only the leaves are asked for.
    const QList<Tile> leaves = tm.tilesAt(wholePage, TilesManager::LeafTiles);
    QCOMPARE(leaves.first().pixmap()->size(), QSize(251, 126));

    const NormalizedRect turnedOrigin = TilesManager::toRotatedRect(rootTile(0), Rotation(rotation));
    // Listing tiles with pixmaps is what turns them. Neighbours that touch the rect are listed
    // too, so the wanted tile is picked by its rect. The pointer stays good because the list is
    // const and outlives it.
    const QList<Tile> listed = tm.tilesAt(turnedOrigin, TilesManager::TilesWithPixmap);
    const Tile *origin = nullptr;
    for (const Tile &tile : listed) {
        if (tile.rect() == turnedOrigin)
            origin = &tile;
    }
    QVERIFY(origin);
    QCOMPARE(origin->pixmap()->size(), turnedSize);
    QCOMPARE(origin->pixmap()->toImage().pixelColor(markAt), QColor(Qt::red));
    QVERIFY(origin->isValid());
    QCOMPARE(tm.totalMemory(), memory);
}

void TilesManagerTest::memoryCountsTilePixels()
{
    TilesManager tm(0, 2000, 1500);
    QCOMPARE(tm.totalMemory(), qulonglong(0));
    const NormalizedRect half(0.0, 0.0, 0.5, 1.0);
    const QPixmap image = imageFor(half, 2000, 1500);
    tm.setPixmap(&image, half);
    QVERIFY2(tm.totalMemory() > 0, qPrintable(QString::number(tm.totalMemory())));
    QCOMPARE(tm.totalMemory(), listedMemory(tm));
    // Replacing tiles replaces their count.
    tm.setPixmap(&image, half);
    QCOMPARE(tm.totalMemory(), listedMemory(tm));
}

// The three tiles share one pixmap on the stack, so copying has to pass on the pointer, and
// destroying a Tile has to leave the pixmap alone.
void TilesManagerTest::tileCopies()
{
    QPixmap pixmap(4, 4);
    Tile tile(NormalizedRect(0.1, 0.2, 0.3, 0.4), &pixmap, true);
    Tile copy = tile;
    Tile assigned;
    QVERIFY(!assigned.pixmap());
    QVERIFY(!assigned.isValid());
    assigned = copy;
    for (const Tile *t : {&tile, &copy, &assigned}) {
        QCOMPARE(describe(t->rect()), describe(NormalizedRect(0.1, 0.2, 0.3, 0.4)));
        QCOMPARE(t->pixmap(), &pixmap);
        QVERIFY(t->isValid());
    }
}

QTEST_MAIN(TilesManagerTest)

#include "tilesmanagertest.moc"
