/*
 * Shows PageItem and ThumbnailItem in a real QQuickView and checks which images they request, when
 * they repaint and how they follow their document. Each test gets a new view and a DocumentItem
 * with four pages from init(), and cleanup() deletes both. Setting an item's document or size
 * leads, later in the event loop, to a pixmap request in the name of the document item's page or
 * thumbnail observer. The tests therefore wait with QTRY macros for hasPixmap() or a paint count
 * before they read the generator's log through requests(). Bookmarks and scrolling are tested with
 * positions from 0 to 1 that are turned into Flickable offsets and back.
 */
#include "documentitem.h"
#include "pageitem.h"
#include "thumbnailitem.h"

#include "bookmarkmanager.h"
#include "generator.h"
#include "page.h"
#include "fixturehost.h"
#include "page.h"

#include <QGuiApplication>
#include <QPainter>
#include <QQmlComponent>
#include <QRegularExpression>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// A page item that counts its paints.
template <typename Base> class Counting : public Base
{
public:
    // Counts each call, including a direct one from a test. Tests compare the count before and
    // after a step to learn whether the item was redrawn.
    void paint(QPainter *painter) override
    {
        ++paints;
        Base::paint(painter);
    }
    int paints = 0;
};

using CountingPage = Counting<PageItem>;
using CountingThumbnail = Counting<ThumbnailItem>;

// The fixture back-end's "request" lines, without observer addresses.
QStringList requests(Perusa::Document *document)
{
    QStringList result;
    const QStringList events = FixtureHost::events(FixtureHost::generator(document));
    for (const QString &event : events) {
        // The observer's address differs from run to run. With " obs " and the word after it cut
        // out, a line can be compared with a fixed string.
        if (event.startsWith(QLatin1String("request ")))
            result << QString(event).replace(QRegularExpression(QStringLiteral(" obs \\S+")), QString());
    }
    return result;
}

}

class PageItemTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void showsPageZero();
    void resizesMakeOneRequest();
    void requestPerMode_data();
    void requestPerMode();
    void otherPagesAndBoundingBoxesAreIgnored();
    void twoPageItemsBothGetImages();
    void newPathReloadsPageZero();
    void sizeGoesWithThePage();
    void bookmarksAtPositions();
    void bookmarkStrings_data();
    void bookmarkStrings();
    void flickableTracking();
    void notAFlickable();
    void documentReplacedAndDestroyed();
    void thumbnailSmoothing();
    void sceneFromQml();

private:
    QString write(const QString &name, const QByteArray &body);
    template <typename T> T *addItem(int width, int height);

    QTemporaryDir m_dir;
    QQuickView *m_view = nullptr;
    DocumentItem *m_doc = nullptr;
};

void PageItemTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// QtTest runs this before each test function and before each data row, so page numbers, bookmarks
// and logged requests do not carry over.
void PageItemTest::init()
{
    m_view = new QQuickView;
    m_view->resize(400, 400);
    m_view->show();
    // The item paints only in an exposed window, and the paint counts below depend on that.
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    m_doc = new DocumentItem;
    // "pages 3" gives pages 0 to 2 at 300x400, and the "page" line adds a fourth of 200x100, so
    // valid indexes run from 0 to 3.
    m_doc->setPath(write(QStringLiteral("paged.pfixture"), "pages 3 300 400\npage 200 100 #ff0000\n"));
    QVERIFY(m_doc->isOpened());
}

// The view goes first and takes its items along while their document item still exists. The
// pointers are nulled so that, if init() stops early, the next cleanup deletes null and not a
// stale object.
void PageItemTest::cleanup()
{
    delete m_view;
    m_view = nullptr;
    delete m_doc;
    m_doc = nullptr;
}

QString PageItemTest::write(const QString &name, const QByteArray &body)
{
    return FixtureHost::writeDocument(m_dir.path(), name, body);
}

template <typename T> T *PageItemTest::addItem(int width, int height)
{
    // The scene's parent item only shows the item; the object parent
    // deletes it with the view.
    auto *item = new T;
    item->setParent(m_view->contentItem());
    item->setParentItem(m_view->contentItem());
    // The size is set before the caller assigns a document, so the first request already has the
    // wanted dimensions.
    item->setSize(QSizeF(width, height));
    return item;
}

void PageItemTest::showsPageZero()
{
    auto *item = addItem<CountingPage>(150, 200);
    // Without a document the page number is -1 and the item has no implicit size.
    QCOMPARE(item->pageNumber(), -1);
    QCOMPARE(item->implicitWidth(), 0.0);
    QSignalSpy pageChanged(item, &PageItem::pageNumberChanged);
    QSignalSpy documentChanged(item, &PageItem::documentChanged);
    item->setDocument(m_doc);
    QCOMPARE(item->pageNumber(), 0);
    QCOMPARE(item->implicitWidth(), 300.0);
    QCOMPARE(item->implicitHeight(), 400.0);
    // The step from -1 to 0 is reported once, and assigning the same document again is not
    // reported.
    QCOMPARE(pageChanged.size(), 1);
    QCOMPARE(documentChanged.size(), 1);
    item->setDocument(m_doc);
    QCOMPARE(documentChanged.size(), 1);

    // Just below the range, just above it, and far off: the four pages end at index 3. Such values
    // are ignored and leave page 0 in place.
    for (int bad : {-1, 4, 99}) {
        item->setPageNumber(bad);
        QCOMPARE(item->pageNumber(), 0);
    }
    item->setPageNumber(3);
    QCOMPARE(item->pageNumber(), 3);
    QCOMPARE(item->implicitWidth(), 200.0);
    QCOMPARE(pageChanged.size(), 2);
    item->setPageNumber(3);
    QCOMPARE(pageChanged.size(), 2);
}

void PageItemTest::resizesMakeOneRequest()
{
    auto *item = addItem<CountingPage>(100, 100);
    item->setDocument(m_doc);
    // The sizes follow one another without a return to the event loop. The log must hold a single
    // request, for the final 150x200, so intermediate sizes cost no rendering.
    item->setSize(QSizeF(120, 160));
    item->setSize(QSizeF(130, 170));
    item->setSize(QSizeF(150, 200));
    Perusa::DocumentObserver *observer = m_doc->pageviewObserver();
    const Perusa::Page *page = m_doc->document()->page(0);
    QTRY_VERIFY(page->hasPixmap(observer, 150, 200));
    QTRY_VERIFY(item->paints >= 2);
    QCOMPARE(requests(m_doc->document()), QStringList({"request 0 150x200 prio 1 async"}));
}

void PageItemTest::requestPerMode_data()
{
    QTest::addColumn<bool>("thumbnail");
    QTest::addColumn<QString>("request");
    // The two modes differ in the priority of the request, 1 for a page and 2 for a thumbnail, and
    // in the observer that receives the image.
    QTest::newRow("page") << false << "request 0 80x90 prio 1 async";
    QTest::newRow("thumbnail") << true << "request 0 80x90 prio 2 async";
}

void PageItemTest::requestPerMode()
{
    QFETCH(bool, thumbnail);
    QFETCH(QString, request);
    // The casts give both branches of the conditional the same type, which the two unrelated
    // Counting classes do not share by themselves.
    PageItem *item = thumbnail ? static_cast<PageItem *>(addItem<CountingThumbnail>(80, 90))
                               : static_cast<PageItem *>(addItem<CountingPage>(80, 90));
    item->setDocument(m_doc);
    Perusa::DocumentObserver *observer = thumbnail ? m_doc->thumbnailObserver() : m_doc->pageviewObserver();
    QTRY_VERIFY(m_doc->document()->page(0)->hasPixmap(observer, 80, 90));
    QCOMPARE(requests(m_doc->document()), QStringList(request));
    Perusa::DocumentObserver *other = thumbnail ? m_doc->pageviewObserver() : m_doc->thumbnailObserver();
    // Pixmaps are kept per observer, so an image made for a thumbnail must not turn up under the
    // page view's observer, or the reverse.
    QVERIFY(!m_doc->document()->page(0)->hasPixmap(other));
}

void PageItemTest::otherPagesAndBoundingBoxesAreIgnored()
{
    auto *item = addItem<CountingPage>(60, 80);
    item->setDocument(m_doc);
    QTRY_VERIFY(m_doc->document()->page(0)->hasPixmap(m_doc->pageviewObserver(), 60, 80));
    // Settled once a later item has its image too: a redraw timer started
    // by these notices would have fired by then.
    auto settle = [this](int size) {
        auto *witness = addItem<CountingPage>(size, size);
        witness->setDocument(m_doc);
        witness->setPageNumber(2);
        QTRY_VERIFY(m_doc->document()->page(2)->hasPixmap(m_doc->pageviewObserver(), size, size));
        QTRY_VERIFY(witness->paints >= 2);
    };
    // The two calls use different sizes on purpose. With 10 again, page 2 would already have the
    // pixmap and the second wait for an image would end at once.
    settle(10);
    FixtureHost::clearEvents(FixtureHost::generator(m_doc->document()));
    const int painted = item->paints;
    // Neither notice concerns the item's picture: the first names another page, the second the
    // right page but only its bounding box.
    m_doc->pageviewObserver()->notifyPageChanged(1, Perusa::DocumentObserver::PixmapChanged);
    m_doc->pageviewObserver()->notifyPageChanged(0, Perusa::DocumentObserver::BoundingBoxChanged);
    settle(12);
    QCOMPARE(item->paints, painted);
    // The witness items log requests of their own, so only lines with this item's size are
    // counted.
    QCOMPARE(requests(m_doc->document()).filter(QStringLiteral("60x80")), QStringList());
}

void PageItemTest::twoPageItemsBothGetImages()
{
    // The back-end holds a first item's image, so the next two requests wait
    // in the queue together; neither may drop the other.
    QObject *generator = FixtureHost::generator(m_doc->document());
    QVERIFY(generator->setProperty("holdRequests", true));
    auto *busy = addItem<CountingPage>(30, 30);
    busy->setDocument(m_doc);
    busy->setPageNumber(2);
    // The first request has to reach the generator before the others are made; otherwise they
    // would not be queued behind it.
    QTRY_COMPARE(requests(m_doc->document()).size(), 1);
    auto *first = addItem<CountingPage>(50, 60);
    auto *second = addItem<CountingPage>(70, 80);
    first->setDocument(m_doc);
    second->setDocument(m_doc);
    second->setPageNumber(1);
    // The generator still holds the first request here, so these paints happen without the new
    // images. They show that both items have got as far as drawing.
    QTRY_VERIFY(first->paints >= 2 && second->paints >= 2);
    // Holding is switched off before the held request is completed, so the two waiting requests
    // run through and are not held in turn.
    generator->setProperty("holdRequests", false);
    int done = 0;
    QMetaObject::invokeMethod(generator, "completeHeld", Q_RETURN_ARG(int, done));
    QCOMPARE(done, 1);
    Perusa::DocumentObserver *observer = m_doc->pageviewObserver();
    QTRY_VERIFY(m_doc->document()->page(0)->hasPixmap(observer, 50, 60));
    QTRY_VERIFY(m_doc->document()->page(1)->hasPixmap(observer, 70, 80));
    // One request per item: none was dropped, and none had to be repeated.
    QCOMPARE(requests(m_doc->document()).size(), 3);
}

void PageItemTest::newPathReloadsPageZero()
{
    auto *item = addItem<CountingPage>(50, 50);
    item->setDocument(m_doc);
    item->setPageNumber(2);
    // The new file has only pages 0 and 1, so the old page number 2 would point past its end.
    m_doc->setPath(write(QStringLiteral("other.pfixture"), "page 500 600\npage 10 10\n"));
    QCOMPARE(item->pageNumber(), 0);
    QCOMPARE(item->implicitWidth(), 500.0);
    // The implicit size follows the page, 500 wide, but the image is requested at the item's
    // actual size, which stays 50x50.
    QTRY_VERIFY(m_doc->document()->page(0)->hasPixmap(m_doc->pageviewObserver(), 50, 50));
}

// A page item without a page has no size of its own.
void PageItemTest::sizeGoesWithThePage()
{
    auto *item = addItem<PageItem>(50, 50);
    item->setDocument(m_doc);
    QCOMPARE(item->implicitWidth(), 300.0);
    QCOMPARE(item->implicitHeight(), 400.0);
    QSignalSpy widthChanged(item, &QQuickItem::implicitWidthChanged);
    m_doc->setPath(m_dir.filePath(QStringLiteral("missing.pfixture")));
    QVERIFY(!m_doc->isOpened());
    QCOMPARE(item->implicitWidth(), 0.0);
    QCOMPARE(item->implicitHeight(), 0.0);
    QVERIFY2(widthChanged.count() >= 1, qPrintable(QString::number(widthChanged.count())));
    // A document that opens again gives it its page's size.
    m_doc->setPath(write(QStringLiteral("again.pfixture"), "page 120 80\n"));
    QCOMPARE(item->implicitWidth(), 120.0);
    QCOMPARE(item->implicitHeight(), 80.0);

    // An item moved to a document item that has nothing open.
    DocumentItem empty;
    item->setDocument(&empty);
    QCOMPARE(item->implicitWidth(), 0.0);
    QCOMPARE(item->implicitHeight(), 0.0);
}

void PageItemTest::bookmarksAtPositions()
{
    auto *item = addItem<PageItem>(50, 50);
    item->setDocument(m_doc);
    item->setPageNumber(1);
    QSignalSpy bookmarked(item, &PageItem::bookmarkedChanged);
    QSignalSpy list(item, &PageItem::bookmarksChanged);
    QVERIFY(!item->isBookmarked());
    item->setBookmarkAtPos(0.2, 0.7);
    QVERIFY(item->isBookmarked());
    QCOMPARE(item->bookmarks().size(), 1);
    // The fragment starts with the page index, followed by the position as x and y fractions, here
    // 0.2 and 0.7.
    QVERIFY2(item->bookmarks().at(0).contains(QLatin1String("#1;C2:0.2:0.7:1")), qPrintable(item->bookmarks().at(0)));
    QCOMPARE(m_doc->bookmarkedPages(), QVariantList({1}));
    item->removeBookmarkAtPos(0.2, 0.7);
    QVERIFY(!item->isBookmarked());
    QCOMPARE(item->bookmarks(), QStringList());
    QVERIFY2(bookmarked.size() >= 2, qPrintable(QString::number(bookmarked.size())));
    QVERIFY2(list.size() >= 2, qPrintable(QString::number(list.size())));

    // The property adds one at the tracked position and removes the page's.
    item->setBookmarked(true);
    QVERIFY(m_doc->document()->bookmarkManager()->isBookmarked(1));
    item->setBookmarkAtPos(0.9, 0.9);
    QCOMPARE(item->bookmarks().size(), 2);
    // Removes both bookmarks of the page, the one from the property and the one at 0.9, and not
    // just the latest.
    item->setBookmarked(false);
    QVERIFY(!m_doc->document()->bookmarkManager()->isBookmarked(1));

    // Bookmarks made elsewhere are heard through the manager.
    m_doc->document()->bookmarkManager()->addBookmark(Perusa::DocumentViewport(1));
    QVERIFY(item->isBookmarked());
}

void PageItemTest::bookmarkStrings_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<int>("page");
    QTest::addColumn<QPointF>("position");
    // The item is 200x700 and the Flickable 100x100, so it can scroll by 100 and 600. A position
    // of 0.5 and 0.25 gives 0.5 * 100 = 50 and 0.25 * 600 = 150.
    QTest::newRow("this page") << "2;C2:0.5:0.25:1" << 2 << QPointF(50, 150);
    // bookmarkPosition() answers only for the page on show, which is page 2, while goToBookmark()
    // does change to page 1.
    QTest::newRow("another page") << "1;C2:0.5:0.25:1" << 1 << QPointF(-1, -1);
    // A page of -1 marks a string that names no viewport: goToBookmark() has to leave page and
    // scroll position alone.
    QTest::newRow("no viewport") << "hello" << -1 << QPointF(-1, -1);
    QTest::newRow("no fragment") << "" << -1 << QPointF(-1, -1);
}

void PageItemTest::bookmarkStrings()
{
    QFETCH(QString, fragment);
    QFETCH(int, page);
    QFETCH(QPointF, position);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick 2.0\nFlickable { width: 100; height: 100; contentWidth: 200; contentHeight: 700 }", QUrl());
    QScopedPointer<QQuickItem> flick(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(flick, qPrintable(component.errorString()));
    auto *item = addItem<PageItem>(200, 700);
    item->setDocument(m_doc);
    item->setPageNumber(2);
    const QString url = m_doc->document()->currentDocument().prettyUrl() + QLatin1Char('#') + fragment;
    // An offset needs a Flickable to measure against, so without one the answer is (-1, -1) even
    // for the page on show.
    QCOMPARE(item->bookmarkPosition(url), QPointF(-1, -1));
    item->setFlickable(flick.data());
    QCOMPARE(item->bookmarkPosition(url), position);

    // The bookmark URL is no viewport string: removeBookmark leaves it.
    m_doc->document()->bookmarkManager()->addBookmark(Perusa::DocumentViewport(QStringLiteral("2;C2:0.5:0.25:1")));
    const QStringList before = item->bookmarks();
    QCOMPARE(before.size(), 1);
    item->removeBookmark(before.at(0));
    QCOMPARE(item->bookmarks(), before);
    item->removeBookmark(QStringLiteral("2;C2:0.5:0.25:1"));
    QCOMPARE(item->bookmarks(), QStringList());

    item->setPageNumber(0);
    // A value that no row would scroll to, so an unchanged 7 proves that goToBookmark() moved
    // nothing.
    flick->setProperty("contentX", 7);
    item->goToBookmark(url);
    if (page < 0) {
        QCOMPARE(item->pageNumber(), 0);
        QCOMPARE(flick->property("contentX").toReal(), 7.0);
    } else {
        QCOMPARE(item->pageNumber(), page);
        QCOMPARE(flick->property("contentX").toReal(), 50.0);
        QCOMPARE(flick->property("contentY").toReal(), 150.0);
    }
}

void PageItemTest::flickableTracking()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick 2.0\nFlickable { width: 100; height: 100; contentWidth: 400; contentHeight: 100 }", QUrl());
    QScopedPointer<QQuickItem> flick(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(flick, qPrintable(component.errorString()));
    auto *item = addItem<PageItem>(400, 100);
    item->setDocument(m_doc);
    QSignalSpy flickableChanged(item, &PageItem::flickableChanged);
    item->setFlickable(flick.data());
    item->setFlickable(flick.data());
    QCOMPARE(flickableChanged.size(), 1);
    flick->setProperty("contentX", 150);
    flick->setProperty("contentY", 30);
    // A bookmark at a given place must not alter the tracked position. After its removal the
    // property adds one at 0.5:0, taken from the Flickable, and not at 0.5:0.5.
    item->setBookmarkAtPos(0.5, 0.5);
    item->setBookmarked(false);
    item->setBookmarked(true);
    // x = 150 / (400 - 100); the item is no higher than the flickable: y is 0.
    QVERIFY2(item->bookmarks().value(0).contains(QLatin1String("#0;C2:0.5:0:1")),
             qPrintable(item->bookmarks().value(0)));
    item->setBookmarked(false);
    // 900 / (400 - 100) would be 3, so the tracked position has to be limited to 1.
    flick->setProperty("contentX", 900);
    item->setBookmarked(true);
    QVERIFY2(item->bookmarks().value(0).contains(QLatin1String("#0;C2:1:0:1")), qPrintable(item->bookmarks().value(0)));

    item->setFlickable(nullptr);
    QCOMPARE(flickableChanged.size(), 2);
    QVERIFY(!item->flickable());
    item->setFlickable(flick.data());
    // The item does not own the Flickable. When it is destroyed, the item's pointer has to become
    // null and not dangle.
    flick.reset();
    QVERIFY(!item->flickable());
}

void PageItemTest::notAFlickable()
{
    auto *item = addItem<PageItem>(40, 40);
    auto *plain = new QQuickItem(m_view->contentItem());
    QSignalSpy changed(item, &PageItem::flickableChanged);
    // Any QQuickItem can be passed, but one that is no Flickable is refused without a signal.
    item->setFlickable(plain);
    QVERIFY(!item->flickable());
    QCOMPARE(changed.size(), 0);
}

void PageItemTest::documentReplacedAndDestroyed()
{
    auto *item = addItem<CountingPage>(40, 40);
    item->setDocument(m_doc);
    auto *other = new DocumentItem;
    other->setPath(write(QStringLiteral("second.pfixture"), "pages 2 50 50\n"));
    item->setDocument(other);
    QCOMPARE(item->document(), other);
    // The first document's path no longer reaches the item.
    m_doc->document()->bookmarkManager()->addBookmark(Perusa::DocumentViewport(0));
    m_doc->setPath(write(QStringLiteral("third.pfixture"), "page 9 9\n"));
    QCOMPARE(item->implicitWidth(), 50.0);
    QVERIFY(!item->isBookmarked());

    delete other;
    QVERIFY(!item->document());
    QCOMPARE(item->bookmarks(), QStringList());
    // With the document item gone, these calls have to return quietly, and the update() after them
    // still has to lead to a paint.
    item->setBookmarkAtPos(0.1, 0.1);
    item->goToBookmark(QStringLiteral("file:///x#0"));
    item->update();
    const int painted = item->paints;
    QTRY_VERIFY(item->paints > painted);
    // Once more, with the document item back.
    item->setDocument(m_doc);
    QCOMPARE(item->pageNumber(), 0);
}

void PageItemTest::thumbnailSmoothing()
{
    auto *thumbnail = addItem<CountingThumbnail>(30, 40);
    // Smoothing is on by default in QQuickItem, so a thumbnail has to switch it off for itself.
    QVERIFY(!thumbnail->smooth());
    thumbnail->setDocument(m_doc);
    QTRY_VERIFY(m_doc->document()->page(0)->hasPixmap(m_doc->thumbnailObserver(), 30, 40));
    const int painted = thumbnail->paints;
    thumbnail->setSmooth(true);
    QVERIFY(thumbnail->smooth());
    QTRY_VERIFY(thumbnail->paints > painted);
    QImage image(30, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // Calls paint() with a painter of the test's own, whose hint is known to be off, so that its
    // state can be read afterwards. The image's contents are not looked at.
    painter.setRenderHint(QPainter::Antialiasing, false);
    thumbnail->paint(&painter);
    // The item switches antialiasing on for its own painting only.
    QVERIFY(!(painter.renderHints() & QPainter::Antialiasing));
}

void PageItemTest::sceneFromQml()
{
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral(PERUSA_QML_IMPORT));
    const QString path = write(QStringLiteral("scene.pfixture"), "pages 2 100 100\n");
    // Has to come before setSource(): the root then has its file when the path binding is
    // evaluated, and the document opens during creation.
    view.setInitialProperties({{QStringLiteral("file"), path}});
    // The thumbnail sets its page in Component.onCompleted, when its document binding is in place.
    // A number set with no document there would have no page to refer to.
    QByteArray qml =
        "import QtQuick 2.0\nimport org.vexa.perusa 0.1\n"
        "Item { width: 200; height: 200; property string file\n"
        "  DocumentItem { id: doc; path: file }\n"
        "  Flickable { id: flick; anchors.fill: parent; contentWidth: page.width; contentHeight: page.height\n"
        "    PageItem { id: page; objectName: 'page'; document: doc; flickable: flick; width: 300; height: 300 } }\n"
        "  ThumbnailItem { objectName: 'thumb'; document: doc; width: 20; height: 20\n"
        "    Component.onCompleted: pageNumber = 1 } }\n";
    const QString file = m_dir.filePath(QStringLiteral("scene.qml"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(qml);
    // Closing flushes the buffered text, so the engine reads a complete file.
    out.close();
    view.setSource(QUrl::fromLocalFile(file));
    QVERIFY2(view.status() == QQuickView::Ready, qPrintable(view.errors().value(0).toString()));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *page = view.rootObject()->findChild<PageItem *>(QStringLiteral("page"));
    auto *thumb = view.rootObject()->findChild<ThumbnailItem *>(QStringLiteral("thumb"));
    QVERIFY(page && thumb);
    QCOMPARE(thumb->pageNumber(), 1);
    DocumentItem *doc = page->document();
    QVERIFY(doc && doc->isOpened());
    // The sizes are those set in the scene, and each item gets its image through its own observer:
    // page 0 at 300x300 and page 1 at 20x20.
    QTRY_VERIFY(doc->document()->page(0)->hasPixmap(doc->pageviewObserver(), 300, 300));
    QTRY_VERIFY(doc->document()->page(1)->hasPixmap(doc->thumbnailObserver(), 20, 20));
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    // Set before a window exists, as Qt Quick picks its backend when the scene graph starts.
    // Software rendering lets the paints happen without a graphics driver.
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    PageItemTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pageitemtest.moc"
