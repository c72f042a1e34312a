/*
 * Exercises a page together with its private half: images and tiles kept for each observer, hit
 * tests on object areas, annotations, form fields, and turning the page. Many checks read
 * PagePrivate directly, because the state that matters, such as the pixmap map and the list of
 * rotation jobs, is not public. Turning an image is asynchronous: the page queues a job, worker
 * threads run it, and the result reaches the page through the event loop, so tests that look at a
 * turned image must wait first. Jobs are queued just for pages linked to a document, which the
 * LinkedDocument helper sets up.
 */
#include "action.h"
#include "annotations.h"
#include "annotations_p.h"
#include "area.h"
#include "coretestaccess.h"
#include "document.h"
#include "form.h"
#include "form_p.h"
#include "observer.h"
#include "page.h"
#include "page_p.h"
#include "pagecontroller.h"
#include "pagesize.h"
#include "rotationjob.h"
#include "tilesmanager.h"

#include <messagecapture.h>
#include <weaver.h>

#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace Perusa;

// Needed for the NormalizedRect columns of boundingBox_data() and for fetching them. It
// specialises a Qt template, so it must stay at global scope, outside the anonymous namespace
// below.
Q_DECLARE_METATYPE(Perusa::NormalizedRect)

namespace
{

// Adds no data of its own, so a fresh, empty instance is all the factory method has to return.
class PlainAnnotationPrivate : public AnnotationPrivate
{
public:
    AnnotationPrivate *getNewAnnotationPrivate() override { return new PlainAnnotationPrivate; }
};

// An annotation whose subtype the test chooses, which lets removeAnnotation() be tried with a
// widget as well. It also opens up the protected link back to the page.
class PlainAnnotation : public Annotation
{
public:
    explicit PlainAnnotation(SubType type = AGeom)
        : Annotation(*new PlainAnnotationPrivate)
        , m_type(type)
    {
    }
    SubType subType() const override { return m_type; }
    // Reads the link that addAnnotation() sets and removeAnnotation() clears again; the tests
    // check both ends of that life.
    PagePrivate *pageLink() const { return d_ptr->m_page; }

private:
    SubType m_type;
};

// The smallest action that can be created, used as the payload of links and as an opening or
// closing action. The tests compare its address and never run it.
class PlainAction : public Action
{
public:
    PlainAction()
        : Action(*new ActionPrivate)
    {
    }
    ActionKind actionType() const override { return KindBrowse; }
};

// Keeps the value in a plain string, which gives the page something to read when it records a
// field's default.
class TextFieldPrivate : public FormFieldPrivate
{
public:
    TextFieldPrivate()
        : FormFieldPrivate(FormField::FormText)
    {
    }
    void setValue(const QString &value) override { text = value; }
    QString value() const override { return text; }
    QString text;
};

class TextField : public FormField
{
public:
    explicit TextField(const QString &text)
        : FormField(*new TextFieldPrivate)
    {
        // The base class holds the private object by its base type, hence the cast; it is valid
        // because the initialiser above has just passed in a TextFieldPrivate. Only the text is
        // set here, not m_default, so a default seen later must have been recorded by the page.
        static_cast<TextFieldPrivate *>(d_ptr)->text = text;
    }
    NormalizedRect rect() const override { return NormalizedRect(0, 0, 0.5, 0.1); }
    int id() const override { return 1; }
    QString name() const override { return QStringLiteral("field"); }
    QString uiName() const override { return QString(); }
    QString defaultValue() const { return d_ptr->m_default; }
};

// Adds nothing to the base class. What counts is the address of an object, since pixmaps and tiles
// managers are stored under the observer's pointer.
class Observer : public DocumentObserver
{
};

// A document link with a page controller, as an open document gives its
// pages. The controller is the test's own, whatever the document does.
struct LinkedDocument {
    LinkedDocument()
        : document(nullptr)
        , d(&document)
    {
        d.pageController = &controller;
    }

    // Takes back what was lent to d before the members are destroyed. The controller is a member
    // of this struct and the pages belong to the tests, so the destructor of d must find neither.
    ~LinkedDocument()
    {
        d.pageController = nullptr;
        d.pages.clear();
    }

    // Connects both directions: the page finds its document through m_doc, and the document lists
    // the page. The list holds a bare pointer and the page stays the property of the test.
    void link(Page *page)
    {
        PagePrivate::get(page)->m_doc = &d;
        d.pages.append(page);
    }

    // The order of these members matters. The constructor of d takes the address of document, and
    // d points to controller, so d has to be built last and destroyed first.
    PageController controller;
    Document document;
    DocumentPrivate d;
};

// Returns a new pixmap for the caller to hand over; the tests pass it straight to setPixmap() and
// don't delete it afterwards. The colour is uniform, so it suits checks on size but can't show
// which way an image was turned.
QPixmap *filledPixmap(int width, int height, const QColor &color = Qt::red)
{
    QPixmap *pixmap = new QPixmap(width, height);
    pixmap->fill(color);
    return pixmap;
}

// An image whose top-left pixel is distinct, to follow it through a turn.
QPixmap *markedPixmap(int width, int height)
{
    // Painted as a QImage because a QPixmap gives no access to single pixels.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    return new QPixmap(QPixmap::fromImage(image));
}

// Builds a link area with an action of its own. Coordinates are fractions of the page, so 0.2 is
// pixel 20 on a page shown 100 wide.
ObjectRect *link(double l, double t, double r, double b)
{
    return new ObjectRect(NormalizedRect(l, t, r, b), false, ObjectRect::Action, new PlainAction);
}

// Looks up with value() rather than operator[], which would insert an entry for an unknown
// observer and spoil the checks on the size of the map.
QPixmap *storedPixmap(Page *page, DocumentObserver *observer)
{
    return PagePrivate::get(page)->m_pixmaps.value(observer).m_pixmap;
}

// Waits in two stages. The workers are first given time to finish, but a finished job leaves the
// page's list only when its result is delivered, and that takes a running event loop, which
// qWaitFor() provides. Returns false if the list is still not empty after 10 seconds.
bool waitForJobs(Page *page)
{
    Spindle::Weaver::instance()->finish(10000);
    return QTest::qWaitFor([page] { return PagePrivate::get(page)->m_rotationJobs.isEmpty(); }, 10000);
}

}

// Each slot builds its own page and observers, and the class has no members, so nothing carries
// over from one slot to the next. A slot ending in _data supplies the rows for the slot of the
// same name.
class PageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void construction_data();
    void construction();
    void hasPixmapUntiled();
    void hasPixmapTiled();
    void setPixmapOnTurnedPage();
    void setPixmapTiled();
    void setPixmapBadInput();
    void deletePixmap();
    void nearestPixmap_data();
    void nearestPixmap();
    void hitDistanceThreshold_data();
    void hitDistanceThreshold();
    void overlappingLinks();
    void nearestWithoutAreas();
    void setObjectRectsKeepsOthers();
    void zeroSizedPage();
    void addAnnotationNames();
    void removeAnnotation();
    void removeAnnotationBadInput();
    void rotateAt_data();
    void rotateAt();
    void rotateAtClearsAndQueues();
    void rotateAtWithoutDocument();
    void changeSize();
    void boundingBox_data();
    void boundingBox();
    void highlightsAndSelection();
    void pageActions();
    void formFieldsRecordDefaults();
    void deletePageWithPendingJobs();
};

void PageTest::construction_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("expectedWidth");
    QTest::addColumn<double>("expectedHeight");
    // Width and height are corrected separately, and whatever isn't a positive number becomes 1.
    // NaN has a row of its own because it compares false with everything: a plain "width <= 0"
    // would let it through. There NaN by 10 must give 1 by 10.
    QTest::newRow("zero and negative") << 0.0 << -5.0 << 1.0 << 1.0;
    QTest::newRow("real size") << 595.0 << 842.0 << 595.0 << 842.0;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 10.0 << 1.0 << 10.0;
}

void PageTest::construction()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, expectedWidth);
    QFETCH(double, expectedHeight);
    // The last argument is the orientation, not the rotation: rotation() starts at 0 and
    // totalOrientation() combines the two. Orientation doesn't exchange the sides, so 595 by 842
    // is reported unchanged even with Rotation90.
    Page page(3, width, height, Rotation90);
    QCOMPARE(page.width(), expectedWidth);
    QCOMPARE(page.height(), expectedHeight);
    QCOMPARE(page.number(), 3);
    QCOMPARE(page.orientation(), Rotation90);
    QCOMPARE(page.rotation(), Rotation0);
    QCOMPARE(page.totalOrientation(), Rotation90);
    QCOMPARE(page.ratio(), expectedHeight / expectedWidth);
    // An unknown bounding box reads as the whole page. Callers need isBoundingBoxKnown() to tell
    // that from a box that really covers everything.
    QCOMPARE(page.boundingBox(), NormalizedRect(0, 0, 1, 1));
    QVERIFY(!page.isBoundingBoxKnown());
    QCOMPARE(page.duration(), -1.0);
    QVERIFY(!page.hasTransition());
    QVERIFY(!page.hasTextPage());
}

void PageTest::hasPixmapUntiled()
{
    Page page(0, 100, 200, Rotation0);
    Observer o;
    QVERIFY(!page.hasPixmap(&o, -1, -1));
    // The image is one pixel higher than the page, so a check against the page's size instead of
    // the image's would show up. A -1 on either side asks for any size, which is why -1 by 5 is
    // found although no image is 5 high. Otherwise both sides must match exactly: 100 by 200
    // fails, 100 by 201 succeeds.
    page.setPixmap(&o, filledPixmap(100, 201));
    QVERIFY(page.hasPixmap(&o, -1, -1));
    QVERIFY(page.hasPixmap(&o, -1, 5));
    QVERIFY(!page.hasPixmap(&o, 100, 200));
    QVERIFY(page.hasPixmap(&o, 100, 201));
    Observer other;
    QVERIFY(!page.hasPixmap(&other, -1, -1));
}

void PageTest::hasPixmapTiled()
{
    Page page(0, 100, 200, Rotation0);
    Observer o;
    TilesManager *tm = new TilesManager(0, 800, 600);
    PagePrivate::get(&page)->setTilesManager(&o, tm);
    QVERIFY(page.hasTilesManager(&o));
    const NormalizedRect whole(0, 0, 1, 1);

    // For a tiled observer the question has a side effect: the manager takes on the size asked
    // for, going from 800 by 600 to 1000 by 750, even though the answer is no because no tile has
    // an image yet.
    QVERIFY(!page.hasPixmap(&o, 1000, 750, whole));
    QCOMPARE(tm->width(), 1000);
    QCOMPARE(tm->height(), 750);

    QPixmap image(1000, 750);
    image.fill(Qt::blue);
    tm->setPixmap(&image, whole);
    QVERIFY(page.hasPixmap(&o, 1000, 750, whole));

    // Any size: the tiles are asked as they are; the manager keeps its size.
    QVERIFY(page.hasPixmap(&o, -1, -1, whole));
    QVERIFY(page.hasPixmap(&o, 1000, -1, whole));
    QCOMPARE(tm->width(), 1000);
    QCOMPARE(tm->height(), 750);
    QVERIFY(tm->hasPixmap(whole));
}

void PageTest::setPixmapOnTurnedPage()
{
    LinkedDocument doc;
    Page page(4, 100, 50, Rotation0);
    doc.link(&page);
    Observer o;
    // Turned before there is any image, so this queues nothing and the single rotationFinished
    // signal counted below must come from setPixmap().
    PagePrivate::get(&page)->rotateAt(Rotation90);
    QSignalSpy finished(&doc.controller, &PageController::rotationFinished);

    // On a turned page the image goes to a rotation job instead of straight into the map, so the
    // observer has no pixmap until the job is delivered.
    page.setPixmap(&o, markedPixmap(100, 50));
    QVERIFY(!page.hasPixmap(&o));
    QVERIFY(waitForJobs(&page));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 4);
    QCOMPARE(finished.at(0).at(1).value<Perusa::Page *>(), &page);

    QVERIFY(page.hasPixmap(&o, 50, 100));
    QCOMPARE(PagePrivate::get(&page)->m_pixmaps.value(&o).m_rotation, Rotation90);
    const QImage stored = storedPixmap(&page, &o)->toImage();
    // A clockwise quarter turn makes 100 by 50 into 50 by 100. The top-left corner moves to the
    // top right, so the red pixel from (0, 0) is now at (49, 0).
    QCOMPARE(stored.pixel(49, 0), qRgb(255, 0, 0));
    QCOMPARE(stored.pixel(0, 0), qRgb(255, 255, 255));
}

void PageTest::setPixmapTiled()
{
    Page page(0, 100, 200, Rotation0);
    Observer o;
    TilesManager *tm = new TilesManager(0, 100, 200);
    PagePrivate::get(&page)->setTilesManager(&o, tm);
    // With a tiles manager in place the image is spread over its tiles and the pixmap map stays
    // empty; an observer has its image in one place or the other.
    page.setPixmap(&o, filledPixmap(100, 200), NormalizedRect(0, 0, 1, 1));
    QCOMPARE(PagePrivate::get(&page)->m_pixmaps.size(), 0);
    QVERIFY(tm->hasPixmap(NormalizedRect(0, 0, 1, 1)));
    const QList<Tile> tiles = page.tilesAt(&o, NormalizedRect(0, 0, 1, 1));
    // The 16 root tiles, each with its part of the image.
    QCOMPARE(tiles.count(), 16);
    for (const Tile &tile : tiles)
        QVERIFY(tile.isValid());

    Observer untiled;
    QVERIFY(page.tilesAt(&untiled, NormalizedRect(0, 0, 1, 1)).isEmpty());

    // Replacing a tiles manager deletes the old one; a null one is stored.
    PagePrivate::get(&page)->setTilesManager(&o, nullptr);
    QVERIFY(!page.hasTilesManager(&o));
}

void PageTest::setPixmapBadInput()
{
    Page page(0, 100, 200, Rotation0);
    Observer o;
    // A null pointer and a null pixmap are both turned away without leaving an entry in the map,
    // so hasPixmap() can't mistake them for an image.
    page.setPixmap(&o, nullptr);
    page.setPixmap(&o, new QPixmap);
    QCOMPARE(PagePrivate::get(&page)->m_pixmaps.size(), 0);

    // Turned, but linked to no document: nothing can turn the image.
    PagePrivate::get(&page)->rotateAt(Rotation270);
    page.setPixmap(&o, filledPixmap(100, 200));
    QCOMPARE(PagePrivate::get(&page)->m_pixmaps.size(), 0);
    QCOMPARE(PagePrivate::get(&page)->m_rotationJobs.size(), 0);

    LinkedDocument doc;
    doc.link(&page);
    // The page is still turned and now has a document, so a real image would be queued here. The
    // null has to be caught before a job is made for it.
    page.setPixmap(&o, nullptr);
    QCOMPARE(PagePrivate::get(&page)->m_rotationJobs.size(), 0);
}

void PageTest::deletePixmap()
{
    Page page(0, 100, 200, Rotation0);
    Observer plain;
    Observer tiled;
    page.setPixmap(&plain, filledPixmap(10, 10));
    PagePrivate::get(&page)->setTilesManager(&tiled, new TilesManager(0, 10, 10));
    // A second image for the same observer replaces the first, so from here on the size is 20 by
    // 20 instead of 10 by 10.
    page.setPixmap(&plain, filledPixmap(20, 20));
    QVERIFY(page.hasPixmap(&plain, 20, 20));

    // The same call serves both kinds of observer: here it removes the tiles manager and leaves
    // the other observer's pixmap alone.
    page.deletePixmap(&tiled);
    QVERIFY(!page.hasTilesManager(&tiled));
    QVERIFY(page.hasPixmap(&plain));
    page.deletePixmap(&plain);
    QVERIFY(!page.hasPixmap(&plain));
    // Deleting once more, with nothing left to delete, must do nothing.
    page.deletePixmap(&plain);

    page.setPixmap(&plain, filledPixmap(20, 20));
    PagePrivate::get(&page)->setTilesManager(&tiled, new TilesManager(0, 10, 10));
    page.deletePixmaps();
    QCOMPARE(PagePrivate::get(&page)->m_pixmaps.size(), 0);
    QCOMPARE(PagePrivate::get(&page)->m_tilesManagers.size(), 0);
}

void PageTest::nearestPixmap_data()
{
    QTest::addColumn<int>("firstWidth");
    QTest::addColumn<int>("lastWidth");
    QTest::addColumn<int>("expectedWidth");
    QTest::newRow("nearer wins") << 200 << 500 << 200;
    QTest::newRow("nearer wins, other order") << 500 << 200 << 200;
    // With 300 asked for, 200 and 400 are both 100 away, and the one met first in the map is kept.
    // In the rows above, 200 is 100 away and 500 is 200 away, so 200 wins from either position.
    QTest::newRow("tie goes to the first in map order") << 200 << 400 << 200;
    QTest::newRow("tie, other order") << 400 << 200 << 400;
}

void PageTest::nearestPixmap()
{
    QFETCH(int, firstWidth);
    QFETCH(int, lastWidth);
    QFETCH(int, expectedWidth);
    Observer observers[3];
    // The map orders by address; the array gives rising ones.
    DocumentObserver *first = &observers[0];
    DocumentObserver *asking = &observers[1];
    DocumentObserver *last = &observers[2];
    QVERIFY(first < asking && asking < last);

    Page page(0, 100, 200, Rotation0);
    QVERIFY(!page._o_nearestPixmap(asking, 300, 300));
    // Stored in reverse, last before first, so that a tie can't be settled by the order of
    // insertion.
    page.setPixmap(last, filledPixmap(lastWidth, 10));
    page.setPixmap(first, filledPixmap(firstWidth, 10));
    // Only the width decides: the height of 999 is far from the 10 of both images and changes
    // nothing.
    const QPixmap *nearest = page._o_nearestPixmap(asking, 300, 999);
    QVERIFY(nearest);
    QCOMPARE(nearest->width(), expectedWidth);

    // An observer's own image comes before all others, however poor its size: 1 wide is returned
    // for 300 although 200 or 400 would be nearer.
    page.setPixmap(asking, filledPixmap(1, 1));
    QCOMPARE(page._o_nearestPixmap(asking, 300, 300)->width(), 1);
}

void PageTest::hitDistanceThreshold_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("hit");
    QTest::newRow("inside") << 0.3 << true;
    // The link ends at 0.5, which is pixel 50 at a width of 100. A point at 0.54 is 4 pixels off
    // and still hits; at 0.55 it is 5 pixels off and misses, so the limit itself is outside.
    QTest::newRow("4 pixels away") << 0.54 << true;
    QTest::newRow("5 pixels away") << 0.55 << false;
}

void PageTest::hitDistanceThreshold()
{
    QFETCH(double, x);
    QFETCH(bool, hit);
    Page page(0, 100, 100, Rotation0);
    QLinkedList<ObjectRect *> rects;
    rects << link(0.2, 0.2, 0.5, 0.5);
    page.setObjectRects(rects);
    QCOMPARE(page.objectRect(ObjectRect::Action, x, 0.3, 100, 100) != nullptr, hit);
    QCOMPARE(page.hasObjectRect(x, 0.3, 100, 100), hit);
    QCOMPARE(page.objectRects(ObjectRect::Action, x, 0.3, 100, 100).count(), hit ? 1 : 0);
    // The type is part of the question: a point well inside the link finds nothing when an image
    // area is asked for.
    QVERIFY(!page.objectRect(ObjectRect::Image, 0.3, 0.3, 100, 100));
}

void PageTest::overlappingLinks()
{
    Page page(0, 100, 100, Rotation0);
    ObjectRect *older = link(0.1, 0.1, 0.5, 0.5);
    ObjectRect *newer = link(0.2, 0.2, 0.6, 0.6);
    QLinkedList<ObjectRect *> rects;
    rects << older << newer;
    page.setObjectRects(rects);

    // Both links contain the point, and the two lookups settle that differently. objectRect()
    // returns the one added last, as if it lay on top, while nearestObjectRect() keeps the first
    // in the list, because a second distance of 0 isn't smaller. objectRects() lists the last
    // added first.
    QCOMPARE(page.objectRect(ObjectRect::Action, 0.3, 0.3, 100, 100), newer);
    double distance = -1;
    QCOMPARE(page.nearestObjectRect(ObjectRect::Action, 0.3, 0.3, 100, 100, &distance), older);
    QCOMPARE(distance, 0.0);
    const QLinkedList<const ObjectRect *> found = page.objectRects(ObjectRect::Action, 0.3, 0.3, 100, 100);
    QCOMPARE(found.count(), 2);
    QCOMPARE(found.first(), newer);
    QCOMPARE(found.last(), older);

    // Strictly nearer replaces; no threshold for the nearest.
    QCOMPARE(page.nearestObjectRect(ObjectRect::Action, 0.9, 0.9, 100, 100, &distance), newer);
    // The distance is in squared pixels. The newer link ends at pixel 60 both ways and the point
    // is at 90, which gives 30 * 30 + 30 * 30 = 1800; the older one ends at 50 and gives 3200.
    QCOMPARE(distance, 30.0 * 30.0 * 2);
}

void PageTest::nearestWithoutAreas()
{
    Page page(0, 100, 100, Rotation0);
    double distance = 0;
    QVERIFY(!page.nearestObjectRect(ObjectRect::Action, 0.5, 0.5, 100, 100, &distance));
    // When nothing is found the distance is still written, as the largest double, so a caller
    // comparing distances needs no special case. The pointer may also be null, as the next call
    // shows.
    QCOMPARE(distance, std::numeric_limits<double>::max());
    QVERIFY(!page.nearestObjectRect(ObjectRect::Action, 0.5, 0.5, 100, 100, nullptr));
    QVERIFY(!page.hasObjectRect(0.5, 0.5, 100, 100));
}

void PageTest::setObjectRectsKeepsOthers()
{
    Page page(0, 100, 100, Rotation0);
    PlainAnnotation *annotation = new PlainAnnotation;
    annotation->setBoundingRectangle(NormalizedRect(0.7, 0.7, 0.8, 0.8));
    page.addAnnotation(annotation);
    QLinkedList<SourceRefObjectRect *> refs;
    // By now the page has areas from three sources: annotations, source references and, below,
    // links.
    refs << new SourceRefObjectRect(NormalizedPoint(0.1, 0.9), nullptr);
    page.setSourceReferences(refs);

    QLinkedList<ObjectRect *> first;
    first << link(0.1, 0.1, 0.2, 0.2);
    page.setObjectRects(first);
    QLinkedList<ObjectRect *> second;
    second << link(0.3, 0.3, 0.4, 0.4);
    // The second call must replace the links of the first and nothing else. The four checks below
    // ask in turn for the old link, the new one, the annotation and the source reference.
    page.setObjectRects(second);

    QVERIFY(!page.objectRect(ObjectRect::Action, 0.15, 0.15, 100, 100));
    QVERIFY(page.objectRect(ObjectRect::Action, 0.35, 0.35, 100, 100));
    QVERIFY(page.objectRect(ObjectRect::OAnnotation, 0.75, 0.75, 100, 100));
    QVERIFY(page.objectRect(ObjectRect::SourceRef, 0.1, 0.9, 100, 100));

    page.deleteSourceReferences();
    QVERIFY(!page.objectRect(ObjectRect::SourceRef, 0.1, 0.9, 100, 100));
    // Clears the links but must spare the annotation's area, which belongs to an annotation that
    // is still on the page.
    page.deleteRects();
    QVERIFY(!page.objectRect(ObjectRect::Action, 0.35, 0.35, 100, 100));
    QVERIFY(page.objectRect(ObjectRect::OAnnotation, 0.75, 0.75, 100, 100));
}

void PageTest::zeroSizedPage()
{
    Page page(0, 100, 100, Rotation0);
    PlainAnnotation *annotation = new PlainAnnotation;
    annotation->setBoundingRectangle(NormalizedRect(0.7, 0.7, 0.8, 0.8));
    page.addAnnotation(annotation);
    QLinkedList<ObjectRect *> rects;
    rects << link(0.1, 0.1, 0.2, 0.2);
    page.setObjectRects(rects);
    QLinkedList<SourceRefObjectRect *> refs;
    refs << new SourceRefObjectRect(NormalizedPoint(-1, 0.9), nullptr);
    page.setSourceReferences(refs);

    // At a size of 0 by 0 each distance in pixels shrinks to 0, which is below the hit limit. The
    // link at 0.1 to 0.2 is therefore found from 0.5, where a page 100 wide would put it 30 pixels
    // away on each axis.
    const ObjectRect *hit = page.objectRect(ObjectRect::Action, 0.5, 0.5, 0, 0);
    QVERIFY(hit);
    // The results here and below are dropped on purpose: the calls just have to return for a size
    // of zero, for each type of area.
    hit->boundingRect(0, 0);
    for (const ObjectRect *r : page.objectRects(ObjectRect::OAnnotation, 0.5, 0.5, 0, 0)) {
        r->boundingRect(0, 0);
        r->contains(0.5, 0.5, 0, 0);
    }
    page.nearestObjectRect(ObjectRect::SourceRef, 0.5, 0.5, 0, 0, nullptr)->boundingRect(0, 0);
}

void PageTest::addAnnotationNames()
{
    Page page(0, 100, 100, Rotation0);
    PlainAnnotation *named = new PlainAnnotation;
    // A name that is already set must survive addAnnotation(); only annotations without one are
    // given a generated name.
    named->setUniqueName(QStringLiteral("mine"));
    page.addAnnotation(named);
    QCOMPARE(named->uniqueName(), QStringLiteral("mine"));
    QCOMPARE(named->pageLink(), PagePrivate::get(&page));

    PlainAnnotation *unnamed = new PlainAnnotation;
    PlainAnnotation *another = new PlainAnnotation;
    page.addAnnotation(unnamed);
    page.addAnnotation(another);
    const QString name = unnamed->uniqueName();
    // The prefix "perusa-" has 7 characters and a UUID in braces has 38, together 45. The pattern
    // also demands a 4 at the start of the third group and one of 8, 9, a or b at the start of the
    // fourth, which marks a random UUID.
    QCOMPARE(name.length(), 45);
    const QRegularExpression form(
        QStringLiteral("^perusa-\\{[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\}$"));
    QVERIFY2(form.match(name).hasMatch(), qPrintable(name));
    QVERIFY2(another->uniqueName() != name, qPrintable(name));

    QCOMPARE(page.annotations().count(), 3);
    QCOMPARE(page.annotations().first(), named);
    QVERIFY(page.hasAnnotations());
}

void PageTest::removeAnnotation()
{
    LinkedDocument doc;
    Page page(0, 100, 100, Rotation0);
    doc.link(&page);
    PlainAnnotation *annotation = new PlainAnnotation;
    annotation->setUniqueName(QStringLiteral("note-1"));
    annotation->setBoundingRectangle(NormalizedRect(0.4, 0.4, 0.5, 0.5));
    page.addAnnotation(annotation);

    // Not on the page and with a name that nothing there uses: the call reports success but
    // removes nothing.
    PlainAnnotation stranger;
    stranger.setUniqueName(QStringLiteral("nobody"));
    QVERIFY(page.removeAnnotation(&stranger));
    QCOMPARE(page.annotations().count(), 1);

    // Has the same name as the annotation on the page, so the name can't be the reason for the
    // refusal. The flag on the object passed in decides here, and for the widget below its subtype
    // does.
    PlainAnnotation locked;
    locked.setUniqueName(QStringLiteral("note-1"));
    locked.setFlags(Annotation::DenyDelete);
    QVERIFY(!page.removeAnnotation(&locked));
    PlainAnnotation widget(Annotation::AWidget);
    widget.setUniqueName(QStringLiteral("note-1"));
    QVERIFY(!page.removeAnnotation(&widget));
    QCOMPARE(page.annotations().count(), 1);

    // Debug output for this category must be enabled before the removal, or there would be no
    // message to capture. The quotes in the expected text are those that QDebug puts around a
    // QString.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    VexaTest::MessageCapture capture;
    QVERIFY(page.removeAnnotation(annotation));
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(capture.texts(QtDebugMsg, QStringLiteral("vexa.area.4700")),
             QStringList(QStringLiteral("removed annotation: \"note-1\"")));
    QVERIFY(!page.hasAnnotations());
    QVERIFY(!page.objectRect(ObjectRect::OAnnotation, 0.45, 0.45, 100, 100));
    // Once removed, the annotation no longer points to the page and belongs to the caller again,
    // hence the delete below.
    QVERIFY(!annotation->pageLink());
    delete annotation;
}

void PageTest::removeAnnotationBadInput()
{
    Page page(0, 100, 100, Rotation0);
    PlainAnnotation *annotation = new PlainAnnotation;
    page.addAnnotation(annotation);
    QVERIFY(!page.removeAnnotation(nullptr));
    // No document link: nobody can allow the removal.
    QVERIFY(!page.removeAnnotation(annotation));
    QCOMPARE(page.annotations().count(), 1);

    LinkedDocument doc;
    doc.link(&page);
    // Null is tried again with a document linked, since the earlier refusal could have come from
    // the missing link alone.
    QVERIFY(!page.removeAnnotation(nullptr));
    QCOMPARE(page.annotations().count(), 1);
}

void PageTest::rotateAt_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("swapped");
    // The sides change places when the turn is an odd number of quarters, in either direction: 0
    // to 1 and 3 to 2 swap them, while 1 to 3 and 0 to 2 are half turns and keep them.
    QTest::newRow("0 to 1") << 0 << 1 << true;
    QTest::newRow("1 to 3") << 1 << 3 << false;
    QTest::newRow("0 to 2") << 0 << 2 << false;
    QTest::newRow("3 to 2") << 3 << 2 << true;
    QTest::newRow("same") << 1 << 1 << false;
}

void PageTest::rotateAt()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, swapped);
    Page page(0, 100, 200, Rotation0);
    PagePrivate *d = PagePrivate::get(&page);
    // Brings the page to its starting rotation. The size is read after this turn, not before,
    // because "swapped" describes the second turn alone: from 1 the page starts as 200 by 100.
    d->rotateAt(Rotation(from));
    const double width = page.width();
    const double height = page.height();
    d->rotateAt(Rotation(to));
    QCOMPARE(page.rotation(), Rotation(to));
    QCOMPARE(page.width(), swapped ? height : width);
    QCOMPARE(page.height(), swapped ? width : height);
    // The matrix depends on the rotation reached and not on the one before it, so turns must not
    // add up in it.
    QCOMPARE(d->rotationMatrix(), buildRotationMatrix(Rotation(to)));
}

void PageTest::rotateAtClearsAndQueues()
{
    LinkedDocument doc;
    Page page(2, 100, 50, Rotation0);
    doc.link(&page);
    PagePrivate *d = PagePrivate::get(&page);
    Observer a;
    Observer b;
    Observer tiled;
    page.setPixmap(&a, markedPixmap(100, 50));
    page.setPixmap(&b, markedPixmap(200, 100));
    TilesManager *tm = new TilesManager(2, 100, 50);
    // The tiled observer has no entry in the pixmap map. Its manager is told the new rotation
    // directly, which is why two jobs are expected below and not three.
    d->setTilesManager(&tiled, tm);

    RegularAreaRect area;
    area << NormalizedRect(0.1, 0.1, 0.2, 0.2);
    d->setHighlight(5, &area, Qt::yellow);
    d->setTextSelections(new RegularAreaRect(area), Qt::blue);
    QLinkedList<ObjectRect *> rects;
    rects << link(0.0, 0.0, 0.1, 0.1);
    page.setObjectRects(rects);
    PlainAnnotation *annotation = new PlainAnnotation;
    annotation->setBoundingRectangle(NormalizedRect(0.0, 0.0, 0.1, 0.2));
    page.addAnnotation(annotation);

    QSignalSpy finished(&doc.controller, &PageController::rotationFinished);
    // The address is kept to show later that a delivered job updates the stored QPixmap in place
    // instead of putting another object in the map.
    QPixmap *before = storedPixmap(&page, &a);
    d->rotateAt(Rotation90);

    QVERIFY(!page.hasHighlights());
    QVERIFY(!page.textSelection());
    QCOMPARE(d->m_rotationJobs.count(), 2);
    QCOMPARE(tm->rotation(), Rotation90);
    // The old images stay until the jobs are delivered.
    QCOMPARE(d->m_pixmaps.value(&a).m_rotation, Rotation0);
    QVERIFY(page.hasPixmap(&a, 100, 50));

    // Object areas follow the turn at once: (0, 0)-(0.1, 0.1) is now top right.
    QVERIFY(page.objectRect(ObjectRect::Action, 0.95, 0.05, 100, 100));
    QVERIFY(!page.objectRect(ObjectRect::Action, 0.05, 0.05, 100, 100));
    // A quarter turn takes a point (x, y) to (1 - y, x). The area (0, 0)-(0.1, 0.2) thus gets its
    // left side from 1 - 0.2 = 0.8 and its bottom from x = 0.1. The failure text prints 17 digits,
    // enough to tell any two doubles apart when rounding is the cause.
    const NormalizedRect turned = annotation->transformedBoundingRectangle();
    QVERIFY2(NormalizedRect(0.8, 0.0, 1.0, 0.1) == turned,
             qPrintable(QStringLiteral("(%1, %2, %3, %4)")
                            .arg(QString::number(turned.left, 'g', 17), QString::number(turned.top, 'g', 17),
                                 QString::number(turned.right, 'g', 17), QString::number(turned.bottom, 'g', 17))));

    QVERIFY(waitForJobs(&page));
    QCOMPARE(finished.count(), 2);
    QCOMPARE(storedPixmap(&page, &a), before);
    QVERIFY(page.hasPixmap(&a, 50, 100));
    QVERIFY(page.hasPixmap(&b, 100, 200));
    QCOMPARE(d->m_pixmaps.value(&b).m_rotation, Rotation90);
    // The second image went from 200 by 100 to 100 by 200, so its marked corner is in the last
    // column of the first row, at (99, 0).
    QCOMPARE(storedPixmap(&page, &b)->toImage().pixel(99, 0), qRgb(255, 0, 0));
}

void PageTest::rotateAtWithoutDocument()
{
    Page page(0, 100, 50, Rotation0);
    Observer o;
    page.setPixmap(&o, filledPixmap(100, 50));
    // The turn itself needs no document and takes effect, but no job can be queued. The image
    // stays as it was, 100 by 50, instead of being dropped.
    PagePrivate::get(&page)->rotateAt(Rotation90);
    QCOMPARE(page.rotation(), Rotation90);
    QCOMPARE(PagePrivate::get(&page)->m_rotationJobs.size(), 0);
    QVERIFY(page.hasPixmap(&o, 100, 50));
}

void PageTest::changeSize()
{
    Page page(0, 100, 200, Rotation0);
    PagePrivate *d = PagePrivate::get(&page);
    Observer o;
    Observer tiled;
    page.setPixmap(&o, filledPixmap(10, 10));
    d->setTilesManager(&tiled, new TilesManager(0, 10, 10));

    // Neither call may cost the page its images: a null size is ignored, and a size with the same
    // width and height is no change even though its name differs.
    d->changeSize(PageSize());
    d->changeSize(PageSize(100, 200, QStringLiteral("same")));
    QVERIFY(page.hasPixmap(&o));
    QVERIFY(page.hasTilesManager(&tiled));

    // A real change of size makes the stored images and tiles useless, so both are dropped.
    d->changeSize(PageSize(300, 400, QStringLiteral("other")));
    QCOMPARE(page.width(), 300.0);
    QCOMPARE(page.height(), 400.0);
    QVERIFY(!page.hasPixmap(&o));
    QVERIFY(!page.hasTilesManager(&tiled));

    d->rotateAt(Rotation270);
    QCOMPARE(page.width(), 400.0);
    // Sizes are given as for the unturned page. At 270 degrees the page exchanges them on storing,
    // so 500 by 600 reads back as 600 by 500.
    d->changeSize(PageSize(500, 600, QStringLiteral("sideways")));
    QCOMPARE(page.width(), 600.0);
    QCOMPARE(page.height(), 500.0);
    // The stored, exchanged values are what a size is compared with.
    page.setPixmap(&o, nullptr);
    // Turning back exchanges the sides once more, to 500 by 600, which is the size passed next;
    // the width must therefore stay at 500.
    d->rotateAt(Rotation0);
    d->changeSize(PageSize(500, 600, QStringLiteral("sideways")));
    QCOMPARE(page.width(), 500.0);
}

void PageTest::boundingBox_data()
{
    QTest::addColumn<NormalizedRect>("given");
    QTest::addColumn<NormalizedRect>("stored");
    // Sides that stick out are cut back to the page: left goes from -0.2 to 0 and bottom from 1.3
    // to 1, while the other two stay. A null box must come through clipping still null.
    QTest::newRow("clipped to the page") << NormalizedRect(-0.2, 0.1, 0.8, 1.3) << NormalizedRect(0, 0.1, 0.8, 1);
    QTest::newRow("inside") << NormalizedRect(0.1, 0.2, 0.3, 0.4) << NormalizedRect(0.1, 0.2, 0.3, 0.4);
    QTest::newRow("null stays null") << NormalizedRect() << NormalizedRect();
}

void PageTest::boundingBox()
{
    QFETCH(NormalizedRect, given);
    QFETCH(NormalizedRect, stored);
    Page page(0, 100, 100, Rotation0);
    page.setBoundingBox(given);
    // Holds for the null box too: having been set is what makes the box known, whatever its value.
    QVERIFY(page.isBoundingBoxKnown());
    const NormalizedRect box = page.boundingBox();
    QCOMPARE(box.left, stored.left);
    QCOMPARE(box.top, stored.top);
    QCOMPARE(box.right, stored.right);
    QCOMPARE(box.bottom, stored.bottom);
}

void PageTest::highlightsAndSelection()
{
    Page page(0, 100, 100, Rotation0);
    PagePrivate *d = PagePrivate::get(&page);
    RegularAreaRect area;
    area << NormalizedRect(0.1, 0.1, 0.2, 0.2);
    // Highlights are grouped by the number passed first, so one group can go without touching
    // another. Calling deleteHighlights() without a number clears them all.
    d->setHighlight(1, &area, Qt::yellow);
    d->setHighlight(2, &area, Qt::green);
    QVERIFY(page.hasHighlights());
    QVERIFY(page.hasHighlights(2));
    QVERIFY(!page.hasHighlights(3));
    d->deleteHighlights(1);
    QVERIFY(!page.hasHighlights(1));
    QVERIFY(page.hasHighlights(2));
    d->deleteHighlights();
    QVERIFY(!page.hasHighlights());

    d->setTextSelections(new RegularAreaRect(area), Qt::blue);
    QVERIFY(page.textSelection());
    QCOMPARE(page.textSelection()->count(), 1);
    QCOMPARE(page.textSelectionColor(), QColor(Qt::blue));
    // A null selection clears the old one, and the colour passed with it is discarded:
    // textSelectionColor() is invalid afterwards, not red.
    d->setTextSelections(nullptr, Qt::red);
    QVERIFY(!page.textSelection());
    QVERIFY(!page.textSelectionColor().isValid());
}

void PageTest::pageActions()
{
    Page page(0, 100, 100, Rotation0);
    PlainAction *opening = new PlainAction;
    page.setPageAction(Page::Opening, opening);
    page.setPageAction(Page::Closing, new PlainAction);
    // Replaces the closing action set one line earlier; a page holds one action for each occasion.
    page.setPageAction(Page::Closing, new PlainAction);
    QCOMPARE(page.pageAction(Page::Opening), opening);
    QVERIFY(page.pageAction(Page::Closing));
    QVERIFY(!page.pageAction(Page::PageAction(2)));

    // Lives on the stack, so the page must not keep it. The value 2 is refused, and the opening
    // action must be unaffected by the attempt.
    PlainAction stray;
    page.setPageAction(Page::PageAction(2), &stray);
    QVERIFY(!page.pageAction(Page::PageAction(2)));
    QCOMPARE(page.pageAction(Page::Opening), opening);

    page.setLabel(QStringLiteral("iv"));
    QCOMPARE(page.label(), QStringLiteral("iv"));
    page.setDuration(2.5);
    QCOMPARE(page.duration(), 2.5);
}

void PageTest::formFieldsRecordDefaults()
{
    Page page(0, 100, 100, Rotation0);
    TextField *name = new TextField(QStringLiteral("Ada"));
    TextField *city = new TextField(QStringLiteral("Paris"));
    QLinkedList<FormField *> fields;
    fields << name << city;
    // The page copies each field's current value into its default at this point, so this has to
    // happen before a user can edit the field. The constructor of TextField leaves m_default
    // alone, which makes this call the sole source of "Ada" and "Paris" below.
    page.setFormFields(fields);
    QCOMPARE(name->defaultValue(), QStringLiteral("Ada"));
    QCOMPARE(city->defaultValue(), QStringLiteral("Paris"));
    QCOMPARE(page.formFields().count(), 2);

    QLinkedList<FormField *> replacement;
    replacement << new TextField(QStringLiteral("x"));
    page.setFormFields(replacement);
    QCOMPARE(page.formFields().count(), 1);
}

void PageTest::deletePageWithPendingJobs()
{
    // Large images keep the workers busy while the pages go away.
    LinkedDocument doc;
    QSignalSpy finished(&doc.controller, &PageController::rotationFinished);
    QList<QPointer<RotationJob>> jobs;
    for (int i = 0; i < 4; ++i) {
        Page *page = new Page(i, 100, 100, Rotation0);
        doc.link(page);
        Observer o;
        // The page isn't turned yet, so this image is stored at once. The turn that follows queues
        // a job for it, and the next image, set on the turned page, queues another: two jobs for
        // each of four pages, 8 in all.
        page->setPixmap(&o, filledPixmap(1500, 2000));
        PagePrivate::get(page)->rotateAt(Rotation90);
        page->setPixmap(&o, filledPixmap(1500, 2000));
        for (const QPointer<RotationJob> &job : PagePrivate::get(page)->m_rotationJobs)
            jobs.append(job);
        // Deleted with both jobs outstanding. A worker may be busy with one, so the page has to
        // detach itself from its jobs and can't simply delete them.
        delete page;
    }
    // The list still holds the addresses of the four deleted pages, and must be emptied before the
    // event loop runs again.
    doc.d.pages.clear();
    QCOMPARE(jobs.count(), 8);
    for (const QPointer<RotationJob> &job : qAsConst(jobs))
        QVERIFY(job && !job->page());
    QVERIFY(Spindle::Weaver::instance()->finish(20000));
    // The jobs still have to be cleaned up once the workers are done. That goes through the event
    // loop, so the check is repeated while events are processed, until each QPointer is null.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(jobs.cbegin(), jobs.cend(), [](const QPointer<RotationJob> &j) { return j.isNull(); }), 10000);
    // A job without a page must end silently: a signal here would carry the address of a deleted
    // page.
    QCOMPARE(finished.count(), 0);
}

// Unlike a test without a GUI, this one needs a full application object, because QPixmap can't be
// used before one exists.
QTEST_MAIN(PageTest)

#include "pagetest.moc"
