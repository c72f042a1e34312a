/*
 * Drives the document's queue of page-image requests against a fixture back-end and checks what is
 * rendered, in which order, and what is held and reported afterwards. A test opens a document from
 * a short text body, hands heap-made requests to requestPixmaps, and then reads three records: the
 * back-end's events, the observer's log, and the document's own lists through CoreTestAccess.
 * Properties set on the generator make it refuse requests for a while or hold them uncompleted, so
 * they have to be set before the requests are sent. Observers made inside a test are local and are
 * taken off the document before the test ends, because the document lives until cleanup().
 */
#include "document.h"
#include "coretestaccess.h"
#include "fixturehost.h"
#include "generator.h"
#include "messagecapture.h"
#include "pixmapfixture.h"
#include "observer.h"
#include "page.h"
#include "page_p.h"
#include "pixmaprequest.h"
#include "pixmaprequest_p.h"
#include "settingscore.h"
#include "tilesmanager.h"
#include "vmemoryinfo.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;

Q_DECLARE_METATYPE(Perusa::NormalizedRect)

namespace
{

// As the "busyAnswers" count this is far more refusals than a test can use up, so requests stay
// queued and the queue itself can be compared.
const int hugeBusy = 1 << 30;

// Tells when the document deletes it.
class WatchedRequest : public PixmapRequest
{
public:
    // The constructor leaves the flag alone, so the caller sets it to false first. The flag must
    // outlive the request.
    WatchedRequest(DocumentObserver *observer, int page, int w, int h, int priority, PixmapRequestFeatures features,
                   bool *deleted)
        : PixmapRequest(observer, page, w, h, priority, features)
        , m_deleted(deleted)
    {
    }
    // Runs also when the document deletes the request through a PixmapRequest pointer, since the
    // base destructor is virtual.
    ~WatchedRequest() override { *m_deleted = true; }

private:
    // Not owned: points to a local variable of the test.
    bool *m_deleted;
};

// Hexadecimal without a 0x prefix, the form in which the back-end's events name the observer;
// turnedPageRequest() compares whole events built with it.
QString address(const DocumentObserver *observer)
{
    return QString::number(quintptr(observer), 16);
}

// The back-end's "request" events, each cut to its page and what follows the
// observer's address.
QStringList requestEvents(Generator *generator)
{
    // Whole events in the order of the back-end's log. The prefix keeps out others, such as the
    // "busy" ones.
    QStringList requests;
    for (const QString &event : FixtureHost::events(generator)) {
        if (event.startsWith(QLatin1String("request ")))
            requests.append(event);
    }
    return requests;
}

// Takes the second word of an event as the page: "request 1 200x300 prio 1 ..." gives 1. The order
// is that of rendering.
QList<int> requestedPages(Generator *generator)
{
    QList<int> pages;
    for (const QString &event : requestEvents(generator))
        pages.append(event.section(QLatin1Char(' '), 1, 1).toInt());
    return pages;
}

// Front to back, while the document serves from the back: the last number here is the page
// rendered next.
QList<int> queuedPages(Document *document)
{
    QList<int> pages;
    for (const PixmapRequest *request : CoreTestAccess::queuedPixmapRequests(document))
        pages.append(request->pageNumber());
    return pages;
}

}

// QObject has to stay the first base for moc. Qt Test runs the private slots as tests, fills a
// test's rows from the slot of the same name with _data, and calls init() and cleanup() around
// each row, so no row sees another's document.
class PixmapQueueTest : public QObject, protected PixmapFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void queueOrder_data();
    void queueOrder();
    void longSynchronousQueue();
    void earlierRequests_data();
    void earlierRequests();
    void badRequests_data();
    void badRequests();
    void withoutDocument();
    void flingKeepsOneList();
    void alreadyRendered();
    void goneObserver();
    void preloads_data();
    void preloads();
    void busyBackendIsAskedAgain();
    void tilingModes_data();
    void tilingModes();
    void tilingKeepsShownImage();
    void tooLargeWithoutTiles();
    void cleanupBeforeLargeRequest_data();
    void cleanupBeforeLargeRequest();
    void turnedPageRequest();
    void completionReplacesLedgerEntry();
    void strayCompletions();
    void completionForGoneObserver();

private:
    void request(DocumentObserver *observer, int page, int w, int h, int priority = 1,
                 PixmapRequest::PixmapRequestFeatures features = PixmapRequest::RequestAsynchronous,
                 const NormalizedRect &rect = NormalizedRect(), bool tile = false);
};

void PixmapQueueTest::initTestCase()
{
    // Names the settings file before init() first touches the settings through setMemoryLevel().
    SettingsCore::instance(QStringLiteral("pixmapqueuetestrc"));
}

void PixmapQueueTest::init()
{
    setUpDocument();
}

void PixmapQueueTest::cleanup()
{
    tearDownDocument();
}

// Sends one request as a list of its own. NoRequestFlags leaves the observer's requests for other
// pages queued, so calls in a row add up; a plain requestPixmaps(list) would replace them. The
// document takes over the request, so it must not be used or deleted here afterwards.
void PixmapQueueTest::request(DocumentObserver *observer, int page, int w, int h, int priority,
                              PixmapRequest::PixmapRequestFeatures features, const NormalizedRect &rect, bool tile)
{
    auto *r = new PixmapRequest(observer, page, w, h, priority, features);
    r->setNormalizedRect(rect);
    r->setTile(tile);
    m_document->requestPixmaps(QLinkedList<PixmapRequest *>{r}, Document::NoRequestFlags);
}

void PixmapQueueTest::queueOrder_data()
{
    // A lower number is served earlier. For 5, 3, 3, 0 that gives page 3 (priority 0), pages 1 and
    // 2 (both 3, in order of arrival), then page 0 (5).
    QTest::addColumn<QList<int>>("priorities");
    QTest::addColumn<QList<bool>>("asynchronous");
    QTest::addColumn<QList<int>>("renderedPages");

    // Request i is for page i.
    QTest::newRow("5, 3, 3, 0") << QList<int>{5, 3, 3, 0} << QList<bool>{true, true, true, true}
                                << QList<int>{3, 1, 2, 0};
    // Priority 0 goes straight to the serving end, ahead of an earlier 0, unlike equal priorities
    // above 0.
    QTest::newRow("two 0s: the later first") << QList<int>{0, 0} << QList<bool>{true, true} << QList<int>{1, 0};
    // Page 1 is synchronous, so its 7 becomes 0 and it passes page 0 with its 5. Page 2 arrives
    // later with a 0 of its own and passes both.
    QTest::newRow("a synchronous 7 counts as 0")
        << QList<int>{5, 7, 0} << QList<bool>{true, false, true} << QList<int>{2, 1, 0};
    QTest::newRow("equal priorities keep their order")
        << QList<int>{2, 2, 2, 1} << QList<bool>{true, true, true, true} << QList<int>{3, 0, 1, 2};
}

void PixmapQueueTest::queueOrder()
{
    QFETCH(QList<int>, priorities);
    QFETCH(QList<bool>, asynchronous);
    QFETCH(QList<int>, renderedPages);

    Generator *generator = open("pages 6 100 100\n");
    QVERIFY(generator);
    // A synchronous back-end renders the whole queue inside requestPixmaps.
    QLinkedList<PixmapRequest *> list;
    // Only the feature differs between the two kinds; the priority is passed as given, so it is
    // the document that has to turn a synchronous one into 0.
    for (int i = 0; i < priorities.size(); ++i)
        list.append(
            new PixmapRequest(&m_observer, i, 20, 20, priorities.at(i),
                              asynchronous.at(i) ? PixmapRequest::RequestAsynchronous : PixmapRequest::NoFeature));
    m_document->requestPixmaps(list);
    QCOMPARE(requestedPages(generator), renderedPages);
    const QStringList requests = requestEvents(generator);
    // The event must show the priority that was really used: page 1 of the third row was given 7
    // and has to appear as " prio 0 ". Both lists can be indexed by page because request i is for
    // page i. The spaces around the number keep 1 from matching 10.
    for (int i = 0; i < renderedPages.size(); ++i) {
        const int page = renderedPages.at(i);
        const int priority = asynchronous.at(page) ? priorities.at(page) : 0;
        QVERIFY2(requests.at(i).contains(QStringLiteral(" prio %1 ").arg(priority)), qPrintable(requests.at(i)));
    }
    // Each completion told the observer; nothing is left waiting.
    for (int page : qAsConst(renderedPages))
        QVERIFY2(m_observer.log.contains(QStringLiteral("page %1 1").arg(page)),
                 qPrintable(m_observer.log.join(QLatin1Char('|'))));
    QCOMPARE(CoreTestAccess::queuedPixmapRequests(m_document).size(), 0);
    QCOMPARE(CoreTestAccess::runningPixmapRequests(m_document).size(), 0);
}

void PixmapQueueTest::longSynchronousQueue()
{
    // Each synchronous completion asks for the next request: served one
    // after the other, not ever deeper down the stack.
    const int count = 5000;
    // The page count in the body has to match count, or requests past the end would be dropped and
    // the sizes below would not fit.
    Generator *generator = open("pages 5000 10 10\n");
    QVERIFY(generator);
    QLinkedList<PixmapRequest *> list;
    for (int i = 0; i < count; ++i)
        list.append(new PixmapRequest(&m_observer, i, 2, 2, 1, PixmapRequest::RequestAsynchronous));
    m_document->requestPixmaps(list);
    // All 5000 images are still held: at 2x2 pixels and 4 bytes a pixel they come to only 80,000
    // bytes.
    QCOMPARE(CoreTestAccess::heldPixmaps(m_document).size(), count);
    QVERIFY(m_document->page(count - 1)->hasPixmap(&m_observer, 2, 2));
    QCOMPARE(CoreTestAccess::queuedPixmapRequests(m_document).size(), 0);
}

void PixmapQueueTest::earlierRequests_data()
{
    // The expected lists show pages only, so a 2 may belong to either observer. The leading 2 is
    // the other observer's and has to survive in all rows.
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<int>>("newPages");
    QTest::addColumn<QList<int>>("queued");

    // Queued before, front to back: the other observer's page 2 (priority
    // 9), then the observer's pages 3, 2, 1 (priority 5); new ones come with
    // priority 1, at the back.
    QTest::newRow("empty list, flag 1: nothing changes") << 1 << QList<int>{} << QList<int>{2, 3, 2, 1};
    // The observer's old request for page 2 gives way to the new one instead of being queued
    // beside it: 3, 2, 1 becomes 3, 1, and the new 2 goes to the back.
    QTest::newRow("flag 0 keeps the other pages") << 0 << QList<int>{2} << QList<int>{2, 3, 1, 2};
    // Pages 3, 2 and 1 of the observer go, though only page 2 is asked for again. The first 2 left
    // is the other observer's.
    QTest::newRow("flag 1 drops them all") << 1 << QList<int>{2} << QList<int>{2, 2};
    QTest::newRow("flag 0, pages not queued") << 0 << QList<int>{4} << QList<int>{2, 3, 2, 1, 4};
}

void PixmapQueueTest::earlierRequests()
{
    QFETCH(int, flags);
    QFETCH(QList<int>, newPages);
    QFETCH(QList<int>, queued);

    Generator *generator = open("pages 6 100 100\n");
    QVERIFY(generator);
    // Set before the first request; a back-end that accepts would render at once and leave no
    // queue to compare.
    generator->setProperty("busyAnswers", hugeBusy);
    RecordingObserver other;
    m_document->addObserver(&other);
    request(&other, 2, 20, 20, 9);
    for (int page : {1, 2, 3})
        request(&m_observer, page, 20, 20, 5);
    // Pages 1, 2, 3 were sent in that order and appear reversed: among equals the later one sits
    // nearer the front, so it is served later.
    QCOMPARE(queuedPages(m_document), (QList<int>{2, 3, 2, 1}));

    QLinkedList<PixmapRequest *> list;
    for (int page : qAsConst(newPages))
        list.append(new PixmapRequest(&m_observer, page, 30, 30, 1, PixmapRequest::RequestAsynchronous));
    // The row's number is cast to the document's flags. The new requests ask for 30x30, but it is
    // the page and observer that decide which old ones they replace.
    m_document->requestPixmaps(list, Document::PixmapRequestFlags(flags));
    QCOMPARE(queuedPages(m_document), queued);
    QVERIFY2(requestEvents(generator).isEmpty(), qPrintable(requestEvents(generator).join(QLatin1Char('|'))));
    // The observer is a local variable and the document outlives it, so it has to be taken off
    // before it goes out of scope.
    m_document->removeObserver(&other);
}

void PixmapQueueTest::badRequests_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("withObserver");

    // Valid pages here are 0 to 2, so 3 is the first one past the end. The last row uses the valid
    // page 0, which leaves the missing observer as the only reason to refuse.
    QTest::newRow("page -1") << -1 << true;
    QTest::newRow("the page count") << 3 << true;
    QTest::newRow("far beyond") << 1000000 << true;
    QTest::newRow("no observer") << 0 << false;
}

void PixmapQueueTest::badRequests()
{
    QFETCH(int, page);
    QFETCH(bool, withObserver);

    Generator *generator = open("pages 3 100 100\n");
    QVERIFY(generator);
    bool deleted = false;
    auto *r = new WatchedRequest(withObserver ? &m_observer : nullptr, page, 20, 20, 1,
                                 PixmapRequest::RequestAsynchronous, &deleted);
    // A refused request is deleted before this call returns, so r is dangling from here on and
    // only the flag may be read.
    m_document->requestPixmaps(QLinkedList<PixmapRequest *>{r});
    QVERIFY(deleted);
    QVERIFY2(requestEvents(generator).isEmpty(), qPrintable(requestEvents(generator).join(QLatin1Char('|'))));
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    QCOMPARE(CoreTestAccess::queuedPixmapRequests(m_document).size(), 0);
    QCOMPARE(CoreTestAccess::heldPixmapsMemory(m_document), qulonglong(0));
}

void PixmapQueueTest::withoutDocument()
{
    // Nothing was opened, so the document object has no pages and no back-end. Ownership still
    // passes to it: both the asynchronous and the synchronous request have to be deleted.
    bool first = false;
    bool second = false;
    m_document->requestPixmaps(QLinkedList<PixmapRequest *>{
        new WatchedRequest(&m_observer, 0, 20, 20, 1, PixmapRequest::RequestAsynchronous, &first),
        new WatchedRequest(&m_observer, 1, 20, 20, 1, PixmapRequest::NoFeature, &second)});
    QVERIFY(first && second);
    QCOMPARE(CoreTestAccess::queuedPixmapRequests(m_document).size(), 0);
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
}

void PixmapQueueTest::flingKeepsOneList()
{
    Generator *generator = open("pages 1000 100 100\n");
    QVERIFY(generator);
    generator->setProperty("busyAnswers", hugeBusy);
    RecordingObserver thumbnails;
    m_document->addObserver(&thumbnails);
    // A second observer's request that has to survive all 200 lists of the first.
    request(&thumbnails, 0, 10, 10, 3);

    // Each list replaces the one before it.
    for (int step = 0; step < 200; ++step) {
        // Lists overlap by three pages: step 0 asks for 0 to 3, step 1 for 1 to 4. At step 1 page
        // 0 must be gone and pages 1 to 3 must not be there twice.
        QLinkedList<PixmapRequest *> list;
        for (int page = step; page < step + 4; ++page)
            list.append(new PixmapRequest(&m_observer, page, 50, 50, 1, PixmapRequest::RequestAsynchronous));
        // Called without flags, which drops the observer's earlier requests; the request() helper
        // would keep them.
        m_document->requestPixmaps(list);
        int mine = 0;
        for (const PixmapRequest *queued : CoreTestAccess::queuedPixmapRequests(m_document)) {
            if (queued->observer() == &m_observer) {
                ++mine;
                QVERIFY2(queued->pageNumber() >= step && queued->pageNumber() < step + 4,
                         qPrintable(QStringLiteral("page %1 at step %2").arg(queued->pageNumber()).arg(step)));
            }
        }
        QCOMPARE(mine, 4);
    }
    // The four of the last step, pages 199 to 202, and the thumbnails' one.
    QCOMPARE(CoreTestAccess::queuedPixmapRequests(m_document).size(), 5);
    m_document->removeObserver(&thumbnails);
}

void PixmapQueueTest::alreadyRendered()
{
    Generator *generator = open("pages 2 100 100\n");
    QVERIFY(generator);
    request(&m_observer, 1, 40, 30);
    // takeLog() also empties the log, which the check for silence after the second request relies
    // on.
    const QStringList taken = m_observer.takeLog();
    QVERIFY2(taken.contains(QStringLiteral("page 1 1")), qPrintable(taken.join(QLatin1Char('|'))));
    FixtureHost::clearEvents(generator);

    // Same page, observer and size: the image is there already, so neither a rendering nor a
    // notification may follow.
    request(&m_observer, 1, 40, 30);
    QVERIFY2(requestEvents(generator).isEmpty(), qPrintable(requestEvents(generator).join(QLatin1Char('|'))));
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    // Another size is rendered.
    request(&m_observer, 1, 41, 30);
    // One pixel more in width is enough to make it a different image.
    QCOMPARE(requestedPages(generator), QList<int>{1});
}

void PixmapQueueTest::goneObserver()
{
    Generator *generator = open("pages 2 100 100\n");
    QVERIFY(generator);
    // One refusal keeps the request in the queue long enough for its observer to leave before the
    // back-end is asked again.
    generator->setProperty("busyAnswers", 1);
    RecordingObserver leaving;
    m_document->addObserver(&leaving);
    request(&leaving, 0, 40, 30);
    QCOMPARE(queuedPages(m_document), QList<int>{0});
    m_document->removeObserver(&leaving);
    // Waits, as the request may go only when the queue is next worked through. The back-end must
    // not see it by then.
    QTRY_VERIFY(CoreTestAccess::queuedPixmapRequests(m_document).isEmpty());
    QVERIFY2(requestEvents(generator).isEmpty(), qPrintable(requestEvents(generator).join(QLatin1Char('|'))));
    // The observer's address serves only as a key here; it is no longer registered.
    QVERIFY(!m_document->page(0)->hasPixmap(&leaving));
}

void PixmapQueueTest::preloads_data()
{
    // Distances count from page 0. With page 3 held the farthest is 3, so when memory is short
    // page 2 (distance 2) is still preloaded and page 5 (distance 5) is not.
    QTest::addColumn<QByteArray>("features");
    QTest::addColumn<int>("memoryLevel");
    QTest::addColumn<QList<int>>("rendered");

    // The page view holds page 3 (3 from the current page 0) and preloads
    // pages 2 and 5.
    QTest::newRow("no threads: no preloads")
        << QByteArray() << int(SettingsCore::EnumMemoryLevel::Normal) << QList<int>{};
    QTest::newRow("memory to spare: any distance")
        << QByteArray("feature threaded\n") << int(SettingsCore::EnumMemoryLevel::Normal) << QList<int>{2, 5};
    QTest::newRow("memory short: not beyond the farthest held page")
        << QByteArray("feature threaded\n") << int(SettingsCore::EnumMemoryLevel::Low) << QList<int>{2};
}

void PixmapQueueTest::preloads()
{
    QFETCH(QByteArray, features);
    QFETCH(int, memoryLevel);
    QFETCH(QList<int>, rendered);

    Generator *generator = open(features + "pages 10 100 100\n");
    QVERIFY(generator);
    request(&m_observer, 3, 20, 20);
    // The threaded back-end finishes later, so the test waits for the image and then for the
    // back-end to be free. The events and the log are cleared only after that, so they show the
    // preloads alone.
    QTRY_VERIFY(m_observer.log.contains(QStringLiteral("page 3 1")));
    QTRY_VERIFY(generator->canGeneratePixmap());
    FixtureHost::clearEvents(generator);
    m_observer.log.clear();

    // Changed only now, so that page 3 was rendered and is held under the normal level in all
    // rows.
    SettingsCore::setMemoryLevel(memoryLevel);
    const PixmapRequest::PixmapRequestFeatures preload = PixmapRequest::RequestAsynchronous
                                                         | PixmapRequest::RequestPreload;
    m_document->requestPixmaps(QLinkedList<PixmapRequest *>{new PixmapRequest(&m_observer, 2, 20, 20, 4, preload),
                                                            new PixmapRequest(&m_observer, 5, 20, 20, 4, preload)});
    // Preloads that are turned down have to leave the queue as well; one left waiting would make
    // this time out.
    QTRY_VERIFY(CoreTestAccess::queuedPixmapRequests(m_document).isEmpty());
    QTRY_VERIFY(CoreTestAccess::runningPixmapRequests(m_document).isEmpty());
    QCOMPARE(requestedPages(generator), rendered);
    // Asks for an image of whatever size, and compares both ways: a page not listed in the row
    // must have none.
    for (int page : {2, 5})
        QCOMPARE(m_document->page(page)->hasPixmap(&m_observer), rendered.contains(page));
}

void PixmapQueueTest::busyBackendIsAskedAgain()
{
    Generator *generator = open("pages 2 100 100\n");
    QVERIFY(generator);
    // Two refusals go to the two arrivals below and the third to the first retry. The retry after
    // that gets through.
    generator->setProperty("busyAnswers", 3);
    request(&m_observer, 1, 40, 30);
    request(&m_observer, 0, 40, 30);
    // Still queued, and asked once per arrival.
    QCOMPARE(queuedPages(m_document), (QList<int>{0, 1}));
    QCOMPARE(FixtureHost::events(generator), (QStringList{"busy", "busy"}));
    QTRY_VERIFY(m_observer.log.contains(QStringLiteral("page 1 1")));
    // Checked without waiting: once page 1 is done, page 0 has to follow in the same go and not
    // need a retry of its own.
    QVERIFY2(m_observer.log.contains(QStringLiteral("page 0 1")), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    // One retry at a time, however many requests came.
    QCOMPARE(FixtureHost::events(generator).count(QStringLiteral("busy")), 3);
    QCOMPARE(requestedPages(generator), (QList<int>{1, 0}));
}

void PixmapQueueTest::tilingModes_data()
{
    // Sizes are the sides of a square image, and a first of 0 means the page starts without one.
    // Tiles start above 8,000,000 pixels and stop only at a clearly smaller size. In between, as
    // with 2700 x 2700 = 7,290,000, the page keeps the mode it is in, so the same size gives both
    // results.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("tiledAfter");
    QTest::addColumn<QString>("message");

    QTest::newRow("9,000,000 px start tiles") << 0 << 3000 << true << "Start using tiles on page 0 (3000x3000 px);";
    QTest::newRow("5,760,000 px stop them") << 3000 << 2400 << false << "Stop using tiles on page 0 (2400x2400 px);";
    QTest::newRow("7,290,000 px keep an image") << 2000 << 2700 << false << QString();
    QTest::newRow("7,290,000 px keep tiles") << 3000 << 2700 << true << QString();
}

void PixmapQueueTest::tilingModes()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, tiledAfter);
    QFETCH(QString, message);

    Generator *generator = open("feature tiles\npages 2 100 100\n");
    QVERIFY(generator);
    const NormalizedRect visible(0.0, 0.0, 0.1, 0.1);
    const Page *page = m_document->page(0);
    if (first > 0) {
        request(&m_observer, 0, first, first, 1, PixmapRequest::RequestAsynchronous, visible);
        // 2000 x 2000 is 4,000,000 pixels and stays one image; 3000 x 3000 is 9,000,000 and gets
        // tiles.
        QCOMPARE(page->hasTilesManager(&m_observer), first * first > 8000000);
    }
    FixtureHost::clearEvents(generator);
    // As the page view does, which so resizes the tiles to what it asks.
    page->hasPixmap(&m_observer, second, second, visible);

    // Debug messages of this category have to be switched on to be captured. tearDownDocument()
    // resets the rules, also when a check fails on the way.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    // Starts after the first request, whose own change to tiles would otherwise be counted.
    VexaTest::MessageCapture capture;
    // The tile flag says what the page uses at this moment, before the request makes it change.
    request(&m_observer, 0, second, second, 1, PixmapRequest::RequestAsynchronous, visible,
            page->hasTilesManager(&m_observer));
    const QStringList debug = capture.texts(QtDebugMsg, QStringLiteral("vexa.area.4700"));
    const QStringList changes = debug.filter(QStringLiteral("using tiles"));
    QCOMPARE(changes, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(page->hasTilesManager(&m_observer), tiledAfter);

    const QStringList requests = requestEvents(generator);
    QCOMPARE(requests.size(), 1);
    if (tiledAfter) {
        // Root tiles of 751 (676) pixels are not split: the visible part
        // lies in the first, rendered alone.
        QVERIFY2(requests.first().endsWith(QStringLiteral(" tile 0 0 0.25 0.25")), qPrintable(requests.first()));
        QVERIFY(m_document->page(0)->hasPixmap(&m_observer, second, second, NormalizedRect(0.05, 0.05, 0.1, 0.1)));
        const TilesManager *tm = PagePrivate::get(CoreTestAccess::pages(m_document).at(0))->tilesManager(&m_observer);
        // With tiles, the document's figure has to agree with what the tiles manager counts
        // itself.
        QCOMPARE(CoreTestAccess::heldPixmapsMemory(m_document), tm->totalMemory());
    } else {
        QVERIFY2(!requests.first().contains(QStringLiteral(" tile")), qPrintable(requests.first()));
        QVERIFY(m_document->page(0)->hasPixmap(&m_observer, second, second));
        // 4 bytes a pixel, so 2400 x 2400 gives 23,040,000. Starting from a qulonglong keeps the
        // whole product in 64 bits.
        QCOMPARE(CoreTestAccess::heldPixmapsMemory(m_document), qulonglong(4) * second * second);
    }
    // One entry for the page and observer, whether it stands for an image or for tiles, and no
    // leftover from the first request.
    QCOMPARE(CoreTestAccess::heldPixmaps(m_document).size(), 1);
}

void PixmapQueueTest::tilingKeepsShownImage()
{
    Generator *generator = open("feature tiles\npages 2 100 100\n");
    QVERIFY(generator);
    RecordingObserver thumbnails;
    m_document->addObserver(&thumbnails);
    // 2500 x 2500 is 6,250,000 pixels and 2800 x 2800 is 7,840,000. Both are below the 8,000,000
    // where tiles start, so both observers get a plain image first.
    request(&thumbnails, 1, 2500, 2500);
    request(&m_observer, 1, 2800, 2800);
    // The observer's own image goes into the tiles, marked out of date.
    request(&m_observer, 1, 3000, 3000, 1, PixmapRequest::RequestAsynchronous, NormalizedRect(0.5, 0.5, 0.6, 0.6));
    const Page *page = m_document->page(1);
    // The whole page is asked for: all 4 x 4 root tiles have something to show, though only a few
    // were rendered anew.
    const QList<Tile> tiles = page->tilesAt(&m_observer, NormalizedRect(0.0, 0.0, 1.0, 1.0));
    QCOMPARE(tiles.size(), 16);
    // The part begins exactly at 0.5, the border between the second and third tile in both
    // directions. A touching edge counts as meeting, so 2 x 2 tiles are rendered and not just one.
    int valid = 0;
    for (const Tile &tile : tiles)
        valid += tile.isValid();
    // Root tiles 5, 6, 9 and 10 meet the part asked for.
    QCOMPARE(valid, 4);
    // The image was moved into the tiles, not copied: the page no longer holds it as a plain
    // image.
    QVERIFY(!PagePrivate::get(CoreTestAccess::pages(m_document).at(1))->m_pixmaps.contains(&m_observer));

    // Without an image of its own, the one nearest in width is taken.
    m_document->removeObserver(&m_observer);
    // With the first observer gone, the thumbnails' 2500 pixel image is the only one left to
    // borrow from.
    RecordingObserver fresh;
    m_document->addObserver(&fresh);
    request(&fresh, 1, 3000, 3000, 1, PixmapRequest::RequestAsynchronous, NormalizedRect(0.5, 0.5, 0.6, 0.6));
    QCOMPARE(page->tilesAt(&fresh, NormalizedRect(0.0, 0.0, 1.0, 1.0)).size(), 16);
    // Unlike the observer's own image, a borrowed one stays with its owner.
    QVERIFY(page->hasPixmap(&thumbnails, 2500, 2500));
    m_document->removeObserver(&fresh);
    m_document->removeObserver(&thumbnails);
    // Puts back the observer the fixture registered in setUpDocument().
    m_document->addObserver(&m_observer);
}

void PixmapQueueTest::tooLargeWithoutTiles()
{
    Generator *generator = open("pages 2 100 100\n");
    QVERIFY(generator);
    VexaTest::MessageCapture capture;
    // 25,000,000 pixels on a back-end without tiles: the request is turned down with a warning.
    request(&m_observer, 0, 5000, 5000);
    QStringList warnings = capture.texts(QtWarningMsg, QStringLiteral("vexa.area.4700"));
    QCOMPARE(warnings, (QStringList{"Running out of memory on page 0 (5000x5000 px);",
                                    "this message will be reported only once."}));
    capture.clear();
    request(&m_observer, 1, 5000, 5000);
    // 100000 x 100000 is 10,000,000,000 pixels, more than 32 bits can hold. It has to be refused
    // like the smaller one and not pass as a small number.
    request(&m_observer, 1, 100000, 100000);
    QVERIFY2(capture.texts(QtWarningMsg).isEmpty(), qPrintable(capture.texts(QtWarningMsg).join(QLatin1Char('|'))));
    QVERIFY2(requestEvents(generator).isEmpty(), qPrintable(requestEvents(generator).join(QLatin1Char('|'))));
    // Refused requests are not reported to the observer as done.
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    QVERIFY(CoreTestAccess::lowMemoryWarned(m_document));

    // For the life of the document object, across documents.
    m_document->closeDocument();
    // The same document object opens a second document and must stay silent: the warning is not
    // armed again.
    QVERIFY(open("pages 2 100 100\n"));
    request(&m_observer, 0, 5000, 5000);
    QVERIFY2(capture.texts(QtWarningMsg).isEmpty(), qPrintable(capture.texts(QtWarningMsg).join(QLatin1Char('|'))));

    // Nothing to render is no fault either.
    request(&m_observer, 1, 0, 0);
    // A 0x0 request is reported as completed, while the oversized ones above stayed without an
    // answer.
    QVERIFY2(m_observer.log.contains(QStringLiteral("page 1 1")), qPrintable(m_observer.log.join(QLatin1Char('|'))));
}

void PixmapQueueTest::cleanupBeforeLargeRequest_data()
{
    // At 4 bytes a pixel, 512 x 512 is exactly 1,048,576 bytes and 513 x 512 is 1,050,624. The
    // first does not yet trigger a cleanup, so the limit itself is still allowed.
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("evicted");

    QTest::newRow("1,048,576 bytes: no cleanup") << 512 << false;
    QTest::newRow("1,050,624 bytes: cleanup first") << 513 << true;
}

void PixmapQueueTest::cleanupBeforeLargeRequest()
{
    QFETCH(int, width);
    QFETCH(bool, evicted);

    Generator *generator = open("pages 10 100 100\n");
    QVERIFY(generator);
    // A small image of 400 bytes, there only to show whether a cleanup took place. It is made
    // before the level drops to Low.
    request(&m_observer, 5, 10, 10);
    QVERIFY(m_document->page(5)->hasPixmap(&m_observer));
    // Low frees everything held whenever memory is reclaimed.
    SettingsCore::setMemoryLevel(SettingsCore::EnumMemoryLevel::Low);
    request(&m_observer, 1, width, 512);
    QCOMPARE(!m_document->page(5)->hasPixmap(&m_observer), evicted);
    // The new image is held in both rows; a cleanup beforehand must not cost it its place.
    QVERIFY(m_document->page(1)->hasPixmap(&m_observer, width, 512));
}

void PixmapQueueTest::turnedPageRequest()
{
    Generator *generator = open("feature tiles\npages 2 100 100\n");
    QVERIFY(generator);
    // A quarter turn. Sizes and rectangles in requests and in Page calls are those of the turned
    // view, while the back-end's events show the unrotated page. The records are cleared so that
    // nothing from the turning itself is compared.
    m_document->setRotation(1);
    FixtureHost::clearEvents(generator);
    m_observer.log.clear();

    // An untiled image: the back-end renders the unrotated page.
    request(&m_observer, 1, 300, 200);
    // 300x200 as shown becomes 200x300 for the back-end.
    QCOMPARE(requestEvents(generator),
             QStringList{QStringLiteral("request 1 200x300 prio 1 obs %1 async").arg(address(&m_observer))});
    QTRY_VERIFY(m_observer.log.contains(QStringLiteral("page 1 17")));
    QVERIFY(m_document->page(1)->hasPixmap(&m_observer, 300, 200));

    // A tile: the view's top-left corner is the page's bottom-left.
    FixtureHost::clearEvents(generator);
    // 12,000,000 pixels, so tiles are used. The view's first tile, 0 to 0.25 both ways, is the
    // page's 0 to 0.25 across and 0.75 to 1 down.
    request(&m_observer, 0, 4000, 3000, 1, PixmapRequest::RequestAsynchronous, NormalizedRect(0.0, 0.0, 0.1, 0.1));
    QCOMPARE(
        requestEvents(generator),
        QStringList{
            QStringLiteral("request 0 3000x4000 prio 1 obs %1 async tile 0 0.75 0.25 1").arg(address(&m_observer))});
    QTRY_VERIFY(m_document->page(0)->hasPixmap(&m_observer, 4000, 3000, NormalizedRect(0.05, 0.05, 0.1, 0.1)));
    const QList<Tile> tiles = m_document->page(0)->tilesAt(&m_observer, NormalizedRect(0.0, 0.0, 0.1, 0.1));
    // The checks in the loop run only for the matching tile. Without this flag a list lacking that
    // tile would pass.
    bool found = false;
    for (const Tile &tile : tiles) {
        // Tiles are kept in the view's coordinates, so the rendered one is found at the top left
        // and not where the back-end drew it.
        if (tile.rect() == NormalizedRect(0.0, 0.0, 0.25, 0.25)) {
            found = true;
            QVERIFY(tile.isValid());
            // 1001 x 751 pixels as shown: a quarter of 4000 by a quarter of 3000.
            QCOMPARE(tile.pixmap()->size(), QSize(1001, 751));
        }
    }
    QVERIFY(found);
}

void PixmapQueueTest::completionReplacesLedgerEntry()
{
    Generator *generator = open("pages 3 100 100\n");
    QVERIFY(generator);
    RecordingObserver other;
    m_document->addObserver(&other);
    request(&m_observer, 1, 10, 10);
    request(&other, 1, 20, 10);
    request(&m_observer, 1, 30, 10);
    // Three renderings leave two entries: the observer's 30x10 image takes the place of its 10x10
    // one on the same page, whose 400 bytes must no longer count. That leaves 4 x (200 + 300) =
    // 2000 bytes.
    QCOMPARE(CoreTestAccess::heldPixmaps(m_document).size(), 2);
    QCOMPARE(CoreTestAccess::heldPixmapsMemory(m_document), qulonglong(4 * (20 * 10 + 30 * 10)));
    // The replacement goes to the end of the list as the newest, not into the old entry's place.
    QCOMPARE(CoreTestAccess::heldPixmaps(m_document).last()->observer, static_cast<DocumentObserver *>(&m_observer));
    QCOMPARE(CoreTestAccess::heldPixmaps(m_document).last()->memory, qulonglong(4 * 30 * 10));
    QCOMPARE(m_observer.log.count(QStringLiteral("page 1 1")), 2);
    QCOMPARE(other.log.count(QStringLiteral("page 1 1")), 1);

    // The entry goes with its observer, leaving the 1200 bytes of the 30x10 image.
    m_document->removeObserver(&other);
    QCOMPARE(CoreTestAccess::heldPixmapsMemory(m_document), qulonglong(4 * 30 * 10));
}

void PixmapQueueTest::strayCompletions()
{
    Generator *generator = open("pages 2 100 100\n");
    QVERIFY(generator);

    // A request the document never handed out is not the document's.
    bool deleted = false;
    auto *stray = new WatchedRequest(&m_observer, 0, 10, 10, 1, PixmapRequest::NoFeature, &deleted);
    // Set by hand, as this request never goes through requestPixmaps().
    PixmapRequestPrivate::get(stray)->mPage = CoreTestAccess::pages(m_document).at(0);
    CoreTestAccess::requestDone(m_document, stray);
    QVERIFY(!deleted);
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    QCOMPARE(CoreTestAccess::heldPixmaps(m_document).size(), 0);
    // The document did not take the request over, so the test still owns it.
    delete stray;

    // A completion repeated after the first: ignored, not deleted again.
    generator->setProperty("holdRequests", true);
    bool done = false;
    m_document->requestPixmaps(QLinkedList<PixmapRequest *>{
        new WatchedRequest(&m_observer, 1, 10, 10, 1, PixmapRequest::RequestAsynchronous, &done)});
    QCOMPARE(CoreTestAccess::runningPixmapRequests(m_document).size(), 1);
    // The address is noted while the request is alive. Once it is completed, the pointer may only
    // be compared and not followed.
    PixmapRequest *running = CoreTestAccess::runningPixmapRequests(m_document).first();
    int completed = 0;
    // A direct call, since a return value cannot come back through a queued one.
    QMetaObject::invokeMethod(generator, "completeHeld", Qt::DirectConnection, Q_RETURN_ARG(int, completed));
    QCOMPARE(completed, 1);
    QVERIFY(done);
    m_observer.log.clear();
    // The request is already deleted, as done shows. The document therefore has to look for the
    // address among its running requests before it reads anything from it.
    CoreTestAccess::requestDone(m_document, running);
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    QCOMPARE(CoreTestAccess::heldPixmaps(m_document).size(), 1);
    // Null has to be ignored just the same.
    CoreTestAccess::requestDone(m_document, nullptr);
}

void PixmapQueueTest::completionForGoneObserver()
{
    Generator *generator = open("pages 2 100 100\n");
    QVERIFY(generator);
    // Holding the request makes the observer leave while its page is being rendered, after the
    // queue but before completion.
    generator->setProperty("holdRequests", true);
    RecordingObserver leaving;
    m_document->addObserver(&leaving);
    request(&leaving, 0, 30, 30);
    QCOMPARE(CoreTestAccess::runningPixmapRequests(m_document).size(), 1);
    m_document->removeObserver(&leaving);
    // Leaves only what would arrive after the observer was removed, which has to be nothing.
    leaving.log.clear();

    int completed = 0;
    QMetaObject::invokeMethod(generator, "completeHeld", Qt::DirectConnection, Q_RETURN_ARG(int, completed));
    QCOMPARE(completed, 1);
    // The image the back-end gave the page goes with its observer.
    QVERIFY(!m_document->page(0)->hasPixmap(&leaving));
    // Neither the page nor the document's list may keep the 30x30 image: its 3600 bytes would
    // belong to an observer that can no longer release them.
    QCOMPARE(PagePrivate::get(CoreTestAccess::pages(m_document).at(0))->m_pixmaps.size(), 0);
    QCOMPARE(CoreTestAccess::heldPixmaps(m_document).size(), 0);
    QCOMPARE(CoreTestAccess::heldPixmapsMemory(m_document), qulonglong(0));
    QVERIFY2(leaving.log.isEmpty(), qPrintable(leaving.log.join(QLatin1Char('|'))));
    // The request still has to leave the running list, though there is nobody to tell.
    QCOMPARE(CoreTestAccess::runningPixmapRequests(m_document).size(), 0);
}

int main(int argc, char **argv)
{
    // Comes before the application object, so that what it sets up is in place when Qt starts. The
    // application is a QApplication because pixmaps need a GUI application.
    FixtureHost::setUp();
    QApplication app(argc, argv);
    PixmapQueueTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pixmapqueuetest.moc"
