/*
 * Exercises how the document limits the memory of rendered page images and extracted text, and how
 * refreshes, rotation and page size changes reach pages, generator and observers. render() sends a
 * request, the fixture's generator answers it, and the document counts the bytes in a total and a
 * list of held pixmaps, which cleanupPixmapMemory() draws down. Results are read from the pages,
 * that total, the generator's events, the observers' logs and captured debug messages. The memory
 * figures and the memory level are shared by the whole process, so tests that need particular
 * values set them themselves.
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
#include "pagesize.h"
#include "pixmaprequest.h"
#include "settingscore.h"
#include "tilesmanager.h"
#include "visiblepagerect.h"
#include "vmemoryinfo.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using namespace Perusa;

Q_DECLARE_METATYPE(Perusa::NormalizedRect)

namespace
{

// Takes bytes in the order total, free, swap. The fields are assigned by name, so their order in
// the struct does not matter.
VMemoryInfo::Figures figures(quint64 total, quint64 free, quint64 swap)
{
    VMemoryInfo::Figures f;
    f.totalMemory = total;
    f.freeMemory = free;
    f.freeSwap = swap;
    return f;
}

// Reads the evicted page numbers out of the captured debug messages, in the order they were
// logged. It returns everything since the capture began, not only what is new, and finds nothing
// unless debug output of vexa.area.4700 is enabled.
QList<int> evictedPages(const VexaTest::MessageCapture &capture)
{
    QList<int> pages;
    const QRegularExpression pattern(QStringLiteral("^Evicting cache pixmap observer=0x[0-9a-f]+ page=(\\d+)$"));
    for (const QString &text : capture.texts(QtDebugMsg, QStringLiteral("vexa.area.4700"))) {
        const QRegularExpressionMatch match = pattern.match(text);
        if (match.hasMatch())
            pages.append(match.captured(1).toInt());
    }
    return pages;
}

}

// QObject has to stay the first base class, as moc requires; m_document, m_observer and open()
// come from the fixture.
class MemoryManagerTest : public QObject, protected PixmapFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void memoryToFree_data();
    void memoryToFree();
    void evictionOrder_data();
    void evictionOrder();
    void observersKeepingImages();
    void tilesShedWhenImagesStay();
    void periodicCheck_data();
    void periodicCheck();
    void textPageLimits_data();
    void textPageLimits();
    void textPagesAtLow();
    void textPageLimitFollowsSettings();
    void boundingBoxes();
    void refreshUntiled();
    void refreshTiled_data();
    void refreshTiled();
    void rotation();
    void rotationFinished();
    void pageSize();

private:
    void render(DocumentObserver *observer, int page, int w, int h, const NormalizedRect &rect = NormalizedRect());
};

// Runs once before the first test, so the settings object exists under its own configuration name
// before init() sets up a document.
void MemoryManagerTest::initTestCase()
{
    SettingsCore::instance(QStringLiteral("memorymanagertestrc"));
}

// Qt Test calls init() and cleanup() around every test function and every data row, so rows do not
// share a document.
void MemoryManagerTest::init()
{
    setUpDocument();
}

void MemoryManagerTest::cleanup()
{
    tearDownDocument();
}

// Requests one image through the asynchronous path. Callers check the result as soon as this
// returns, so the generator must have answered by then. An image costs 4 bytes a pixel: 10 x 10
// makes 400.
void MemoryManagerTest::render(DocumentObserver *observer, int page, int w, int h, const NormalizedRect &rect)
{
    auto *request = new PixmapRequest(observer, page, w, h, 1, PixmapRequest::RequestAsynchronous);
    request->setNormalizedRect(rect);
    // Once a page has tiles for this observer, further requests have to be tile requests. The
    // first large request still passes false here, as no tiles manager exists yet.
    request->setTile(m_document->page(page)->hasTilesManager(observer));
    m_document->requestPixmaps(QLinkedList<PixmapRequest *>{request}, Document::NoRequestFlags);
}

// With H held, T total, F free and S swap, the rows follow these formulas: Low frees H, Normal the
// larger of H - T/3 and (H - F)/2, Aggressive (H - F)/2, Greedy (H - L)/2. A difference below zero
// counts as 0, which matters because the values are unsigned.
void MemoryManagerTest::memoryToFree_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<qulonglong>("held");
    QTest::addColumn<qulonglong>("total");
    QTest::addColumn<qulonglong>("free");
    QTest::addColumn<qulonglong>("swap");
    QTest::addColumn<qulonglong>("expected");

    const qulonglong mib128 = 134217728;
    const int low = SettingsCore::EnumMemoryLevel::Low;
    const int normal = SettingsCore::EnumMemoryLevel::Normal;
    const int aggressive = SettingsCore::EnumMemoryLevel::Aggressive;
    const int greedy = SettingsCore::EnumMemoryLevel::Greedy;

    QTest::newRow("low: everything") << low << 1000ULL << 8000ULL << 8000ULL << 0ULL << 1000ULL;
    // 128 MiB with nothing free: T/3 is 44,739,242.
    QTest::newRow("normal, 128 MiB, above a third") << normal << 100000000ULL << mib128 << 0ULL << 0ULL << 55260758ULL;
    // H - T/3 is 15,260,758 here, less than half of the 60,000,000 held.
    QTest::newRow("normal, 128 MiB, half wins") << normal << 60000000ULL << mib128 << 0ULL << 0ULL << 30000000ULL;
    QTest::newRow("normal, nothing held") << normal << 0ULL << mib128 << 0ULL << 0ULL << 0ULL;
    // 250 - 300/3 = 150 beats (250 - 100)/2 = 75.
    QTest::newRow("normal, a third of total") << normal << 250ULL << 300ULL << 100ULL << 0ULL << 150ULL;
    // T/3 is 1000, more than the 250 held, so only (250 - 100)/2 = 75 is left.
    QTest::newRow("normal, half above free") << normal << 250ULL << 3000ULL << 100ULL << 0ULL << 75ULL;
    QTest::newRow("normal, plenty free") << normal << 100000000ULL << (8ULL << 30) << (4ULL << 30) << 0ULL << 0ULL;
    // The figures of the Normal row that frees 150, but here the third of the total plays no part.
    QTest::newRow("aggressive") << aggressive << 250ULL << 300ULL << 100ULL << 0ULL << 75ULL;
    QTest::newRow("aggressive, below free") << aggressive << 50ULL << 300ULL << 100ULL << 0ULL << 0ULL;
    QTest::newRow("aggressive, 128 MiB") << aggressive << 1000ULL << mib128 << 0ULL << 0ULL << 500ULL;
    // L = min(max(F, T/2), F + S).
    QTest::newRow("greedy, half of total") << greedy << 800ULL << 1000ULL << 100ULL << 1000ULL << 150ULL;
    // Little swap lowers the limit: L = min(max(100, 500), 150) = 150, and (800 - 150)/2 = 325.
    // With the 1000 of swap in the row before, L is 500 and only 150 is freed.
    QTest::newRow("greedy, free plus swap") << greedy << 800ULL << 1000ULL << 100ULL << 50ULL << 325ULL;
    QTest::newRow("greedy, below the limit") << greedy << 400ULL << 1000ULL << 100ULL << 1000ULL << 0ULL;
    // F + S is 0, which makes L 0, so half of the 1000 held goes.
    QTest::newRow("greedy, 128 MiB") << greedy << 1000ULL << mib128 << 0ULL << 0ULL << 500ULL;
    QTest::newRow("unknown level") << 7 << 1000ULL << mib128 << 0ULL << 0ULL << 0ULL;
}

// Writes the held total directly instead of rendering, since the calculation needs the number and
// not the images.
void MemoryManagerTest::memoryToFree()
{
    QFETCH(int, level);
    QFETCH(qulonglong, held);
    QFETCH(qulonglong, total);
    QFETCH(qulonglong, free);
    QFETCH(qulonglong, swap);
    QFETCH(qulonglong, expected);

    VMemoryInfo::setTestFigures(figures(total, free, swap));
    SettingsCore::setMemoryLevel(level);
    CoreTestAccess::heldPixmapsMemory(m_document) = held;
    QCOMPARE(CoreTestAccess::calculateMemoryToFree(m_document), expected);
    QCOMPARE(CoreTestAccess::getTotalMemory(), total);
    // Starts as 1, so that a swap of 0 proves the value was written.
    qulonglong freeSwap = 1;
    QCOMPARE(CoreTestAccess::getFreeMemory(&freeSwap), free);
    QCOMPARE(freeSwap, swap);
    // No image backs this number, so it goes back to 0 before the document is torn down.
    CoreTestAccess::heldPixmapsMemory(m_document) = 0;
}

// Distance is counted in pages from the current one. For 4, 9, 6 and current page 5 the distances
// are 1, 4 and 1: page 9 goes first, then 4 before 6 because it was rendered earlier.
void MemoryManagerTest::evictionOrder_data()
{
    QTest::addColumn<QList<int>>("rendered");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("evicted");

    QTest::newRow("farthest first") << QList<int>{4, 9, 6} << 5 << QList<int>{9, 4, 6};
    QTest::newRow("equally far: the older, 2 then 8") << QList<int>{2, 8} << 5 << QList<int>{2, 8};
    QTest::newRow("equally far: the older, 8 then 2") << QList<int>{8, 2} << 5 << QList<int>{8, 2};
    // The distances are 0, 5 and 4: page 5 stays to the end although it is the oldest.
    QTest::newRow("the current page last") << QList<int>{5, 0, 9} << 5 << QList<int>{0, 9, 5};
}

void MemoryManagerTest::evictionOrder()
{
    QFETCH(QList<int>, rendered);
    QFETCH(int, current);
    QFETCH(QList<int>, evicted);

    QVERIFY(open("pages 10 100 100\n"));
    m_document->setViewportPage(current);
    for (int page : qAsConst(rendered))
        render(&m_observer, page, 10, 10);
    QCOMPARE(CoreTestAccess::heldPixmapsMemory(m_document), qulonglong(400 * rendered.size()));

    // The rule has to be in place before the first eviction, or the capture stays empty.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    VexaTest::MessageCapture capture;
    // One image's worth at a time.
    for (int i = 0; i < rendered.size(); ++i) {
        // Asking for 400 bytes evicts exactly one 10 x 10 image, and the capture is cumulative, so
        // after pass i it holds i + 1 pages.
        CoreTestAccess::cleanupPixmapMemory(m_document, 400);
        QCOMPARE(evictedPages(capture).size(), i + 1);
        QVERIFY(!m_document->page(evicted.at(i))->hasPixmap(&m_observer));
    }
    QCOMPARE(evictedPages(capture), evicted);
    QCOMPARE(CoreTestAccess::heldPixmapsMemory(m_document), qulonglong(0));
    QCOMPARE(CoreTestAccess::heldPixmaps(m_document).size(), 0);
    // Neither a request for 0 bytes nor one with nothing held may evict or log anything.
    CoreTestAccess::cleanupPixmapMemory(m_document, 0);
    CoreTestAccess::cleanupPixmapMemory(m_document, 400);
    QCOMPARE(evictedPages(capture).size(), rendered.size());
}

// An observer whose images may not be unloaded keeps them even when the largest possible amount is
// asked for; the other observer's images go.
void MemoryManagerTest::observersKeepingImages()
{
    QVERIFY(open("pages 10 100 100\n"));
    RecordingObserver keeper;
    keeper.unloadable = false;
    m_document->addObserver(&keeper);
    render(&keeper, 9, 10, 10);
    render(&m_observer, 1, 10, 10);
    render(&m_observer, 2, 10, 10);

    CoreTestAccess::cleanupPixmapMemory(m_document, std::numeric_limits<qulonglong>::max());
    QVERIFY(m_document->page(9)->hasPixmap(&keeper));
    QVERIFY(!m_document->page(1)->hasPixmap(&m_observer));
    QVERIFY(!m_document->page(2)->hasPixmap(&m_observer));
    QCOMPARE(CoreTestAccess::heldPixmaps(m_document).size(), 1);
    QCOMPARE(CoreTestAccess::heldPixmapsMemory(m_document), qulonglong(400));
    // keeper is a local object, so it is removed before it goes out of scope. Its removal also
    // releases the 400 bytes still counted for it.
    m_document->removeObserver(&keeper);
    QCOMPARE(CoreTestAccess::heldPixmapsMemory(m_document), qulonglong(0));
}

// Shows the other way to free memory: where whole images must stay, single tiles are dropped. A
// tile takes 4 * 751 * 751 = 2,256,004 bytes, 16 of them 36,096,064, and the small untiled image
// adds 20 * 20 * 4 = 1600.
void MemoryManagerTest::tilesShedWhenImagesStay()
{
    QVERIFY(open("feature tiles\npages 3 100 100\n"));
    m_observer.unloadable = false;
    // The whole page in 16 root tiles of 751 x 751 pixels.
    render(&m_observer, 0, 3000, 3000, NormalizedRect(0.0, 0.0, 1.0, 1.0));
    render(&m_observer, 2, 20, 20);
    const TilesManager *tm = PagePrivate::get(CoreTestAccess::pages(m_document).at(0))->tilesManager(&m_observer);
    QVERIFY(tm);
    const qulonglong tileBytes = 4ULL * 751 * 751;
    QCOMPARE(tm->totalMemory(), 16 * tileBytes);
    QCOMPARE(CoreTestAccess::heldPixmapsMemory(m_document), 16 * tileBytes + 1600);
    // The visible part is exactly the area of root tile 0 in the 4 x 4 grid. It has to be set
    // before the cleanup, which spares the tiles around it.
    m_document->setVisiblePageRects({new VisiblePageRect(0, NormalizedRect(0.0, 0.0, 0.25, 0.25))});

    // The untiled image stays with its observer; the tiles far from the
    // visible part go, one tile's worth at a time.
    CoreTestAccess::cleanupPixmapMemory(m_document, 1);
    // Asking for 1 byte still costs a whole tile.
    QCOMPARE(tm->totalMemory(), 15 * tileBytes);
    QCOMPARE(CoreTestAccess::heldPixmapsMemory(m_document), 15 * tileBytes + 1600);
    QVERIFY(m_document->page(2)->hasPixmap(&m_observer));
    CoreTestAccess::cleanupPixmapMemory(m_document, std::numeric_limits<qulonglong>::max());
    // What meets the visible tile stays: root tiles 0, 1, 4 and 5.
    QCOMPARE(tm->totalMemory(), 4 * tileBytes);
    // Tiles 1, 4 and 5 only touch the visible rectangle at 0.25, and that is enough to keep them.
    // What remains is 4 * 2,256,004 + 1600 = 9,025,616 bytes.
    QCOMPARE(CoreTestAccess::heldPixmapsMemory(m_document), 4 * tileBytes + 1600);
    QCOMPARE(CoreTestAccess::heldPixmaps(m_document).size(), 2);
    // Adds up the single entries. The tiled image's own entry has to shrink along with the total,
    // or removing it later would subtract more than is counted.
    qulonglong ledger = 0;
    for (const AllocatedPixmap *held : qAsConst(CoreTestAccess::heldPixmaps(m_document)))
        ledger += held->memory;
    QCOMPARE(ledger, CoreTestAccess::heldPixmapsMemory(m_document));
}

// The image takes width * 512 * 4 bytes: a width of 512 gives exactly 1,048,576 and it stays, 513
// gives 1,050,624 and it goes.
void MemoryManagerTest::periodicCheck_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("evicted");

    // With 128 MiB and nothing free, Normal frees half of what is held.
    QTest::newRow("normal, exactly 1,048,576 bytes held") << int(SettingsCore::EnumMemoryLevel::Normal) << 512 << false;
    QTest::newRow("normal, more") << int(SettingsCore::EnumMemoryLevel::Normal) << 513 << true;
    // A width of 1000 holds 2,048,000 bytes, all of which Low would free in
    // calculateMemoryToFree(); the timed check leaves them alone nevertheless.
    QTest::newRow("low never checks") << int(SettingsCore::EnumMemoryLevel::Low) << 1000 << false;
}

void MemoryManagerTest::periodicCheck()
{
    QFETCH(int, level);
    QFETCH(int, width);
    QFETCH(bool, evicted);

    QVERIFY(open("pages 3 100 100\n"));
    render(&m_observer, 2, width, 512);
    // Figures and level change only after the image is in place, so that they act on the check and
    // not on the request.
    VMemoryInfo::setTestFigures(VMemoryInfo::fallbackFigures());
    SettingsCore::setMemoryLevel(level);
    CoreTestAccess::slotTimedMemoryCheck(m_document);
    // Half of the bytes would do, but there is a single image and it can only go whole.
    QCOMPARE(!m_document->page(2)->hasPixmap(&m_observer), evicted);
}

void MemoryManagerTest::textPageLimits_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("limit");

    QTest::newRow("low") << int(SettingsCore::EnumMemoryLevel::Low) << 2;
    QTest::newRow("normal") << int(SettingsCore::EnumMemoryLevel::Normal) << 50;
    QTest::newRow("aggressive") << int(SettingsCore::EnumMemoryLevel::Aggressive) << 250;
    QTest::newRow("greedy") << int(SettingsCore::EnumMemoryLevel::Greedy) << 1250;
}

void MemoryManagerTest::textPageLimits()
{
    QFETCH(int, level);
    QFETCH(int, limit);

    SettingsCore::setMemoryLevel(level);
    // The limit is worked out while the document is constructed, so the level has to be set first.
    Document document(nullptr);
    QCOMPARE(CoreTestAccess::textPageLimit(&document), limit);
    // An unknown level keeps what there was.
    SettingsCore::setMemoryLevel(9);
    CoreTestAccess::calculateMaxTextPages(&document);
    QCOMPARE(CoreTestAccess::textPageLimit(&document), limit);
}

// With a limit of 2, the third text pushes out the oldest, that of page 0. The list records
// extractions rather than distinct pages, oldest first.
void MemoryManagerTest::textPagesAtLow()
{
    SettingsCore::setMemoryLevel(SettingsCore::EnumMemoryLevel::Low);
    // The document from init() was built before the level changed, so a new one is made to start
    // with the lower limit. It needs the observer added again.
    delete m_document;
    m_document = new Document(nullptr);
    m_document->addObserver(&m_observer);
    Generator *generator = open("pages 4 100 100\ntext 0 0.1 0.1 0.2 0.2 zero\n");
    QVERIFY(generator);
    for (uint page : {0u, 1u, 2u})
        m_document->requestTextPage(page);
    QCOMPARE(FixtureHost::events(generator), (QStringList{"text 0", "text 1", "text 2"}));
    QVERIFY(!m_document->page(0)->hasTextPage());
    QVERIFY(m_document->page(1)->hasTextPage());
    QVERIFY(m_document->page(2)->hasTextPage());
    QCOMPARE(CoreTestAccess::heldTextPages(m_document), (QList<int>{1, 2}));

    // Extracted again: listed twice, and the oldest text goes.
    m_document->requestTextPage(2);
    // The list grew to 1, 2, 2 and lost its front entry. Page 2 is listed twice but keeps its
    // text.
    QCOMPARE(CoreTestAccess::heldTextPages(m_document), (QList<int>{2, 2}));
    QVERIFY(!m_document->page(1)->hasTextPage());
    QVERIFY(m_document->page(2)->hasTextPage());
    // Out of range: nothing.
    m_document->requestTextPage(4);
    // Pages run from 0 to 3, so 4 is the first number out of range; uint(-1) is 4,294,967,295, or
    // -1 once converted to int.
    m_document->requestTextPage(uint(-1));
    QCOMPARE(CoreTestAccess::heldTextPages(m_document), (QList<int>{2, 2}));
}

void MemoryManagerTest::textPageLimitFollowsSettings()
{
    QVERIFY(open("pages 6 100 100\n"));
    QCOMPARE(CoreTestAccess::textPageLimit(m_document), 50);
    for (uint page = 0; page < 5; ++page)
        m_document->requestTextPage(page);
    QCOMPARE(CoreTestAccess::heldTextPages(m_document).size(), 5);

    SettingsCore::setMemoryLevel(SettingsCore::EnumMemoryLevel::Low);
    // The document takes over the new level on this signal. The limit falls from 50 to 2 and the
    // surplus goes at once, oldest first, so of pages 0 to 4 only 3 and 4 keep their text.
    emit SettingsCore::self() -> configChanged();
    QCOMPARE(CoreTestAccess::textPageLimit(m_document), 2);
    QCOMPARE(CoreTestAccess::heldTextPages(m_document), (QList<int>{3, 4}));
    for (int page = 0; page < 3; ++page)
        QVERIFY(!m_document->page(page)->hasTextPage());
    QVERIFY(m_document->page(3)->hasTextPage() && m_document->page(4)->hasTextPage());
}

// Observers hear of a box only when it tells them something new. The whole page, a box equal
// within tolerance (0.10001 against 0.1) and page numbers other than 0 and 1 notify nobody.
void MemoryManagerTest::boundingBoxes()
{
    QVERIFY(open("pages 2 100 100\n"));
    RecordingObserver other;
    m_document->addObserver(&other);
    // Drops whatever adding the observer logged, so that only box notices are compared.
    other.log.clear();

    // The whole page is what an unknown box reads as: never stored.
    CoreTestAccess::setPageBoundingBox(m_document, 1, NormalizedRect(0.0, 0.0, 1.0, 1.0));
    QVERIFY(!m_document->page(1)->isBoundingBoxKnown());
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));

    const NormalizedRect box(0.1, 0.2, 0.8, 0.9);
    CoreTestAccess::setPageBoundingBox(m_document, 1, box);
    QVERIFY(m_document->page(1)->isBoundingBoxKnown());
    QCOMPARE(m_document->page(1)->boundingBox(), box);
    QCOMPARE(m_observer.takeLog(), QStringList{QStringLiteral("page 1 32")});
    QCOMPARE(other.takeLog(), QStringList{QStringLiteral("page 1 32")});

    CoreTestAccess::setPageBoundingBox(m_document, 1, NormalizedRect(0.10001, 0.2, 0.8, 0.9));
    CoreTestAccess::setPageBoundingBox(m_document, 2, box);
    CoreTestAccess::setPageBoundingBox(m_document, -1, box);
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    m_document->removeObserver(&other);
}

// Each observer's image of the page is requested again at the size that observer had, 40 x 30 and
// 20 x 15, and with the force flag, as an image of that size is already there.
void MemoryManagerTest::refreshUntiled()
{
    Generator *generator = open("pages 2 100 100\n");
    QVERIFY(generator);
    RecordingObserver other;
    m_document->addObserver(&other);
    render(&m_observer, 1, 40, 30);
    render(&other, 1, 20, 15);
    FixtureHost::clearEvents(generator);
    m_observer.log.clear();

    // Invoked by name, as the page view does after a form edit.
    QVERIFY(QMetaObject::invokeMethod(m_document, "refreshPixmaps", Q_ARG(int, 1)));
    QStringList requests = FixtureHost::events(generator).filter(QStringLiteral("request "));
    // The order of the two requests is left open, so both lists are sorted before the comparison.
    // Observers are told apart by their address in hex.
    requests.sort();
    QStringList expected{QStringLiteral("request 1 40x30 prio 1 obs %1 async force").arg(quintptr(&m_observer), 0, 16),
                         QStringLiteral("request 1 20x15 prio 1 obs %1 async force").arg(quintptr(&other), 0, 16)};
    expected.sort();
    QCOMPARE(requests, expected);
    QVERIFY2(m_observer.log.contains(QStringLiteral("page 1 1")), qPrintable(m_observer.log.join(QLatin1Char('|'))));

    // Nothing held, or no such page: nothing asked.
    FixtureHost::clearEvents(generator);
    QVERIFY(QMetaObject::invokeMethod(m_document, "refreshPixmaps", Q_ARG(int, 0)));
    QVERIFY(QMetaObject::invokeMethod(m_document, "refreshPixmaps", Q_ARG(int, 7)));
    QVERIFY2(FixtureHost::events(generator).isEmpty(),
             qPrintable(FixtureHost::events(generator).join(QLatin1Char('|'))));
    m_document->removeObserver(&other);
}

void MemoryManagerTest::refreshTiled_data()
{
    QTest::addColumn<bool>("visible");
    QTest::newRow("a visible part is rendered again") << true;
    QTest::newRow("nothing visible: nothing rendered") << false;
}

// The part asked for is a tenth of the page each way, but tiles are rendered whole and a root tile
// spans a quarter. Hence the refresh requests 0 0 0.25 0.25 and not the visible 0.1.
void MemoryManagerTest::refreshTiled()
{
    QFETCH(bool, visible);

    Generator *generator = open("feature tiles\npages 2 100 100\n");
    QVERIFY(generator);
    render(&m_observer, 0, 3000, 3000, NormalizedRect(0.0, 0.0, 0.1, 0.1));
    QVERIFY(m_document->page(0)->hasTilesManager(&m_observer));
    // The tile is up to date before the refresh, so a false answer further down can only come from
    // the refresh.
    QVERIFY(m_document->page(0)->hasPixmap(&m_observer, 3000, 3000, NormalizedRect(0.05, 0.05, 0.1, 0.1)));
    if (visible)
        m_document->setVisiblePageRects({new VisiblePageRect(0, NormalizedRect(0.0, 0.0, 0.1, 0.1))});
    FixtureHost::clearEvents(generator);

    CoreTestAccess::refreshPixmaps(m_document, 0);
    const QStringList requests = FixtureHost::events(generator).filter(QStringLiteral("request "));
    if (visible) {
        QCOMPARE(requests,
                 QStringList{QStringLiteral("request 0 3000x3000 prio 1 obs %1 async force tile 0 0 0.25 0.25")
                                 .arg(quintptr(&m_observer), 0, 16)});
        // The forced request has been answered, so the tile counts as current again.
        QVERIFY(m_document->page(0)->hasPixmap(&m_observer, 3000, 3000, NormalizedRect(0.05, 0.05, 0.1, 0.1)));
    } else {
        QVERIFY2(requests.isEmpty(), qPrintable(requests.join(QLatin1Char('|'))));
        // Marked out of date all the same.
        QVERIFY(!m_document->page(0)->hasPixmap(&m_observer, 3000, 3000, NormalizedRect(0.05, 0.05, 0.1, 0.1)));
    }
}

// A rotation takes effect only with a document open, for a value from 0 to 3 that differs from the
// present one. In the other cases neither the generator nor the observers hear of it.
void MemoryManagerTest::rotation()
{
    // No document: nothing.
    m_document->setRotation(1);
    QCOMPARE(m_document->rotation(), 0);

    Generator *generator = open("pages 3 100 200\n");
    QVERIFY(generator);
    m_document->setRotation(0);
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    for (int bad : {-1, 4, 100}) {
        m_document->setRotation(bad);
        QCOMPARE(m_document->rotation(), 0);
    }
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    QVERIFY2(FixtureHost::events(generator).isEmpty(),
             qPrintable(FixtureHost::events(generator).join(QLatin1Char('|'))));

    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    VexaTest::MessageCapture capture;
    // Pages of 100 x 200 become 200 wide after a quarter turn. The generator's event gives the new
    // rotation, then the old one.
    m_document->setRotation(1);
    QCOMPARE(m_document->rotation(), 1);
    QCOMPARE(FixtureHost::events(generator), QStringList{QStringLiteral("rotation 1 0")});
    QCOMPARE(m_observer.takeLog(), (QStringList{"setup 3 2", "cleared 21"}));
    const QStringList rotated = capture.texts(QtDebugMsg);
    QVERIFY2(rotated.contains(QStringLiteral("Rotated: 1")), qPrintable(rotated.join(QLatin1Char('|'))));
    QCOMPARE(m_document->page(0)->rotation(), Rotation90);
    QCOMPARE(m_document->page(0)->width(), 200.0);

    // Restoring a saved rotation tells nobody.
    CoreTestAccess::setRotationInternal(m_document, 3, false);
    QCOMPARE(m_document->rotation(), 3);
    QCOMPARE(m_document->page(2)->rotation(), Rotation270);
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    // Still the single event from before: the generator is not told of this change either.
    QCOMPARE(FixtureHost::events(generator).size(), 1);
}

// The page object passed is compared with the one now at that number. Number 1 with its own page
// notifies; number 1 with the object of page 0, and number 5 in a document of 2 pages, are dropped
// without a notice.
void MemoryManagerTest::rotationFinished()
{
    QVERIFY(open("pages 2 100 100\n"));
    CoreTestAccess::rotationFinished(m_document, 1, CoreTestAccess::pages(m_document).at(1));
    QCOMPARE(m_observer.takeLog(), QStringList{QStringLiteral("page 1 17")});
    // A page replaced meanwhile, or one that is not there.
    CoreTestAccess::rotationFinished(m_document, 1, CoreTestAccess::pages(m_document).at(0));
    CoreTestAccess::rotationFinished(m_document, 5, CoreTestAccess::pages(m_document).at(0));
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
}

// A size is accepted only if the generator has the feature and lists that size. 310 x 400 is not
// listed, so even the rendered image stays. 300 x 400 resizes the pages and discards the image,
// which was rendered for the old size.
void MemoryManagerTest::pageSize()
{
    Generator *generator = open("papersize 300 400 Small\npapersize 600 800 Large\npages 2 100 100\n");
    QVERIFY(generator);
    render(&m_observer, 0, 10, 10);
    m_observer.log.clear();
    // Without the feature the sizes are not the back-end's to change.
    m_document->setPageSize(PageSize(300, 400, QStringLiteral("Small")));
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    QCOMPARE(m_document->page(0)->width(), 100.0);

    m_document->closeDocument();
    generator = open("feature pagesizes\npapersize 300 400 Small\npapersize 600 800 Large\npages 2 100 100\n");
    QVERIFY(generator);
    render(&m_observer, 0, 10, 10);
    m_observer.log.clear();
    FixtureHost::clearEvents(generator);

    m_document->setPageSize(PageSize(310, 400, QStringLiteral("Other")));
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    QCOMPARE(CoreTestAccess::heldPixmaps(m_document).size(), 1);

    m_document->setPageSize(PageSize(300, 400, QStringLiteral("Small")));
    QCOMPARE(m_observer.takeLog(), (QStringList{"setup 2 2", "cleared 5"}));
    // The event names the new size, then the previous one, with - when none was set before.
    QCOMPARE(FixtureHost::events(generator), QStringList{QStringLiteral("pagesize Small -")});
    QCOMPARE(CoreTestAccess::heldPixmaps(m_document).size(), 0);
    QCOMPARE(CoreTestAccess::heldPixmapsMemory(m_document), qulonglong(0));
    QVERIFY(!m_document->page(0)->hasPixmap(&m_observer));
    QCOMPARE(m_document->page(1)->width(), 300.0);
    QCOMPARE(m_document->page(1)->height(), 400.0);

    m_document->setPageSize(PageSize(600, 800, QStringLiteral("Large")));
    QCOMPARE(FixtureHost::events(generator).last(), QStringLiteral("pagesize Large Small"));
}

int main(int argc, char **argv)
{
    // The fixture host is set up before the application object exists; keep this order.
    FixtureHost::setUp();
    QApplication app(argc, argv);
    MemoryManagerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "memorymanagertest.moc"
