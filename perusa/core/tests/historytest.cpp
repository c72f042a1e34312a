/*
 * Checks how a document keeps its viewport history, which observers it tells and how it treats
 * visible rectangles. A ten-page document is opened before each test, so the history starts with
 * one entry for page 0 and the tests move on from there. Outcomes are read from the current page,
 * the internal history list and the observer's log, where takeLog() both hands over the lines and
 * empties the log, so successive checks see only new entries.
 */
#include "coretestaccess.h"
#include "document.h"
#include "fixturehost.h"
#include "settingscore.h"
#include "visiblepagerect.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;

class HistoryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void firstViewportReplacesTheInvalidEntry();
    void historyKeepsAHundred();
    void newPageAfterStepsBackDropsNewer();
    void samePageOverwrites();
    void leftOutObserver();
    void pageJumpsAreClamped_data();
    void pageJumpsAreClamped();
    void backAndForward();
    void invalidViewports();
    void visibleRects();

private:
    QTemporaryDir m_dir;
    Document *m_document = nullptr;
    RecordingObserver m_observer;
};

void HistoryTest::initTestCase()
{
    SettingsCore::instance(QStringLiteral("historytestrc"));
}

void HistoryTest::init()
{
    m_document = new Document(nullptr);
    m_document->addObserver(&m_observer);
    const QString path = FixtureHost::writeDocument(m_dir.path(), QStringLiteral("ten.pfixture"), "pages 10 100 100\n");
    QCOMPARE(m_document->openDocument(path, VUrl(path),
                                      FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture"))),
             Document::OpenSuccess);
    m_observer.log.clear();
}

void HistoryTest::cleanup()
{
    delete m_document;
    m_document = nullptr;
}

void HistoryTest::firstViewportReplacesTheInvalidEntry()
{
    QCOMPARE(CoreTestAccess::viewportHistory(m_document).size(), 1);
    QCOMPARE(m_document->viewport(), DocumentViewport(0));
    QVERIFY(m_document->historyAtBegin());
    QVERIFY(m_document->historyAtEnd());
}

void HistoryTest::historyKeepsAHundred()
{
    // The open set page 0; 100 more alternate between pages 1 and 2.
    for (int i = 0; i < 100; ++i)
        m_document->setViewportPage(1 + i % 2);
    // The open plus 100 jumps make 101 entries, so the oldest, page 0, has been dropped and page 1
    // is first. The last jump has i = 99, which gives 1 + 1 = page 2.
    QCOMPARE(CoreTestAccess::viewportHistory(m_document).size(), 100);
    QCOMPARE(CoreTestAccess::viewportHistory(m_document).first(), DocumentViewport(1));
    QVERIFY(m_document->historyAtEnd());
    QCOMPARE(m_document->currentPage(), 2);
}

void HistoryTest::newPageAfterStepsBackDropsNewer()
{
    for (int page : {1, 2, 3, 4})
        m_document->setViewportPage(page);
    // Two steps back from page 4 lead to page 2, with 3 and 4 still ahead in the history. The jump
    // to 7 cuts those off, leaving 0, 1, 2, 7.
    m_document->setPrevViewport();
    m_document->setPrevViewport();
    QCOMPARE(m_document->currentPage(), 2);
    m_document->setViewportPage(7);
    QStringList pages;
    for (const DocumentViewport &viewport : CoreTestAccess::viewportHistory(m_document))
        pages.append(viewport.toString());
    QCOMPARE(pages, (QStringList{"0", "1", "2", "7"}));
    QVERIFY(m_document->historyAtEnd());
}

void HistoryTest::samePageOverwrites()
{
    m_document->setViewportPage(3);
    m_observer.log.clear();
    DocumentViewport positioned(3);
    positioned.position.enabled = true;
    positioned.position.y = 0.5;
    // Page 3 is already current, so its entry is replaced and the history stays at two, page 0 and
    // page 3. The page did not change, so no "current" line is logged.
    m_document->setViewport(positioned, nullptr, true);
    QCOMPARE(m_observer.takeLog(), QStringList{"viewport 1"});
    QCOMPARE(CoreTestAccess::viewportHistory(m_document).size(), 2);
    QCOMPARE(m_document->viewport(), positioned);
}

void HistoryTest::leftOutObserver()
{
    RecordingObserver origin;
    m_document->addObserver(&origin);
    origin.log.clear();
    // The observer passed in is left out of the viewport notice alone; it is still told that the
    // current page went from 0 to 5.
    m_document->setViewportPage(5, &origin);
    QCOMPARE(origin.takeLog(), QStringList{"current 0 5"});
    QCOMPARE(m_observer.takeLog(), (QStringList{"viewport 0", "current 0 5"}));
    m_document->setViewport(DocumentViewport(5), &origin);
    QVERIFY2(origin.log.isEmpty(), qPrintable(origin.log.join(QLatin1Char('|'))));
    QCOMPARE(m_observer.takeLog(), QStringList{"viewport 0"});
    // origin is a local, so it must be removed before it goes out of scope; m_document lives on
    // until cleanup() and would keep a dangling pointer.
    m_document->removeObserver(&origin);
}

void HistoryTest::pageJumpsAreClamped_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("landed");

    QTest::newRow("negative") << -3 << 0;
    QTest::newRow("inside") << 4 << 4;
    QTest::newRow("the page count") << 10 << 9;
    QTest::newRow("far beyond") << 1000 << 9;
}

void HistoryTest::pageJumpsAreClamped()
{
    QFETCH(int, page);
    QFETCH(int, landed);
    // Starts from page 5, which no row lands on, so an ignored jump can't pass for a clamped one.
    m_document->setViewportPage(5);
    m_document->setViewportPage(page);
    QCOMPARE(m_document->currentPage(), landed);
    QCOMPARE(m_document->viewport(), DocumentViewport(landed));
}

void HistoryTest::backAndForward()
{
    m_document->setViewportPage(4);
    m_observer.log.clear();
    // At the newest entry there is nothing to go forward to, so no observer is told; the same
    // holds below for a step back at the oldest entry.
    m_document->setNextViewport();
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    m_document->setPrevViewport();
    QCOMPARE(m_observer.takeLog(), (QStringList{"viewport 1", "current 4 0"}));
    QVERIFY(m_document->historyAtBegin());
    m_document->setPrevViewport();
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    m_document->setNextViewport();
    QCOMPARE(m_observer.takeLog(), (QStringList{"viewport 1", "current 0 4"}));
    QCOMPARE(CoreTestAccess::viewportHistory(m_document).size(), 2);
}

void HistoryTest::invalidViewports()
{
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    // The debug category is switched on so that the message is really emitted, as Qt Test fails
    // the test when an announced message doesn't arrive. The rule is switched off again before the
    // second invalid viewport.
    QTest::ignoreMessage(QtDebugMsg, "invalid viewport: \"-2;C2:0.5:0:1\"");
    DocumentViewport negative(-2);
    negative.position.enabled = true;
    m_document->setViewport(negative);
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=false"));
    // Pages run from 0 to 9, so 10 is one too far. setViewport() ignores it, whereas
    // setViewportPage(10) goes to page 9.
    m_document->setViewport(DocumentViewport(10));
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    QCOMPARE(m_document->currentPage(), 0);
}

void HistoryTest::visibleRects()
{
    RecordingObserver origin;
    m_document->addObserver(&origin);
    origin.log.clear();
    QVERIFY(!CoreTestAccess::isNormalizedRectangleFullyVisible(m_document, NormalizedRect(0.1, 0.1, 0.2, 0.2), 1));

    m_document->setVisiblePageRects({new VisiblePageRect(1, NormalizedRect(0.0, 0.25, 1.0, 0.75)),
                                     new VisiblePageRect(2, NormalizedRect(0.0, 0.0, 1.0, 1.0))},
                                    &origin);
    QCOMPARE(m_observer.takeLog(), QStringList{"visible"});
    QVERIFY2(origin.log.isEmpty(), qPrintable(origin.log.join(QLatin1Char('|'))));
    QCOMPARE(m_document->visiblePageRects().size(), 2);
    // The bounds count as inside.
    QVERIFY(CoreTestAccess::isNormalizedRectangleFullyVisible(m_document, NormalizedRect(0.0, 0.25, 1.0, 0.75), 1));
    QVERIFY(CoreTestAccess::isNormalizedRectangleFullyVisible(m_document, NormalizedRect(0.2, 0.3, 0.4, 0.5), 1));
    // This rectangle starts at 0.2, above the visible top edge of 0.25, so it is only partly in
    // view. Page 3 has no visible rectangle at all, so the area that passes on page 1 fails there.
    QVERIFY(!CoreTestAccess::isNormalizedRectangleFullyVisible(m_document, NormalizedRect(0.2, 0.2, 0.4, 0.5), 1));
    QVERIFY(!CoreTestAccess::isNormalizedRectangleFullyVisible(m_document, NormalizedRect(0.2, 0.3, 0.4, 0.5), 3));

    // Handing over a new list frees the old one (ASan watches this).
    m_document->setVisiblePageRects({new VisiblePageRect(4, NormalizedRect(0, 0, 1, 1))});
    QCOMPARE(origin.takeLog(), QStringList{"visible"});
    QCOMPARE(m_document->visiblePageRects().first()->pageNumber, 4);
    // The same list handed again stays intact.
    m_document->setVisiblePageRects(m_document->visiblePageRects());
    QCOMPARE(m_document->visiblePageRects().first()->pageNumber, 4);
    m_document->removeObserver(&origin);
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    HistoryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "historytest.moc"
