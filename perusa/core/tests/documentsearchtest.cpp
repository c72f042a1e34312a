/*
 * Runs text searches on a small generated document and checks the statuses reported, the
 * highlights, the viewport and the observer calls. init() opens a fresh document for each test and
 * attaches a signal spy; run() starts a search and finish() lets the event loop turn until a
 * closing status has arrived. A search works in queued steps, so tests that interrupt one cancel,
 * reset or close right after searchText(), before the loop gets a turn. What a search remembers
 * between calls, such as its resume page and area, is read through CoreTestAccess.
 */
#include "area.h"
#include "coretestaccess.h"
#include "document.h"
#include "fixturehost.h"
#include "page.h"
#include "settingscore.h"
#include "visiblepagerect.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace Perusa;

namespace
{

// Five pages: "gamma" on 0; "beta" above two "alpha" on 1; "alpha" low on
// 3; page 4 holds "red", "green" and "blue".
const QByteArray fixture = "feature text\npages 5 100 200\n"
                           "text 0 0.1 0.1 0.2 0.15 gamma\n"
                           "text 1 0.1 0.02 0.2 0.06 beta\n"
                           "text 1 0.1 0.1 0.2 0.15 alpha\n"
                           "text 1 0.1 0.5 0.2 0.55 alpha\n"
                           "text 3 0.1 0.8 0.2 0.85 alpha\n"
                           "text 4 0.1 0.1 0.2 0.15 red\n"
                           "text 4 0.3 0.1 0.4 0.15 green\n"
                           "text 4 0.5 0.1 0.6 0.15 blue\n";

// The searches of these tests share this ID, which lets a later call resume an earlier search.
// Tests use 99 for an ID that was never started.
const int searchId = 7;

// The text page keeps positions to a thousandth of the page.
bool near(double actual, double expected)
{
    // The tolerance is wider than the rounding: a top of 0.1005 passes for 0.1, while the two
    // "alpha" at 0.1 and 0.5 stay clearly apart.
    return std::abs(actual - expected) < 0.002;
}

// Page notifications come in the order of a set: sorted, after what went
// before them.
QStringList sortedPages(QStringList log)
{
    // Sorts the first unbroken run of "page" lines and leaves the rest in place. From "setup 5 0",
    // "page 3 4", "page 1 4" comes "setup 5 0", "page 1 4", "page 3 4", so the place of the setup
    // line is still checked.
    int first = 0;
    while (first < log.size() && !log.at(first).startsWith(QLatin1String("page ")))
        ++first;
    // Without any page line both indexes end at the size of the log, and the sorted range is
    // empty.
    int last = first;
    while (last < log.size() && log.at(last).startsWith(QLatin1String("page ")))
        ++last;
    std::sort(log.begin() + first, log.begin() + last);
    return log;
}

}

// Each test gets its own document and spy, while the temporary folder and the observer are shared
// by the whole run.
class DocumentSearchTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void notSearchable();
    void nextFromCurrentPage();
    void otherTextSearchesPageAnew();
    void pastTheLastPage();
    void previousBackwards();
    void nowhere_data();
    void nowhere();
    void viewportMove_data();
    void viewportMove();
    void findAllAppliesAtTheEnd();
    void wordColors();
    void wordSearches_data();
    void wordSearches();
    void continueWhileInProgress();
    void resetSearch();
    void cancelThenSearch();
    void closeWhileQueued();
    void textSelection();

private:
    // Runs one search to its end; the statuses it reported.
    QList<int> run(const QString &text, Document::SearchType type, bool fromStart = false, bool move = true,
                   const QColor &color = Qt::yellow);
    QList<int> finish();

    QTemporaryDir m_dir;
    Document *m_document = nullptr;
    RecordingObserver m_observer;
    // Watches m_document, so it is built after the document and deleted before it.
    QSignalSpy *m_finished = nullptr;
};

void DocumentSearchTest::initTestCase()
{
    // Runs once before the first init(), so the settings object exists under this test's own name
    // when the first Document is built.
    SettingsCore::instance(QStringLiteral("documentsearchtestrc"));
}

void DocumentSearchTest::init()
{
    m_document = new Document(nullptr);
    m_document->addObserver(&m_observer);
    // The observer is added before the open and so hears it; its log is emptied below so that
    // tests see just their own notifications.
    QVERIFY(FixtureHost::openDocument(m_document, m_dir.path(), fixture));
    m_finished = new QSignalSpy(m_document, &Document::searchFinished);
    m_observer.log.clear();
}

void DocumentSearchTest::cleanup()
{
    // closeWhileQueued() deletes both objects itself and sets the pointers to null, which makes
    // these deletes do nothing.
    delete m_finished;
    m_finished = nullptr;
    delete m_document;
    m_document = nullptr;
    // Checked after each test, aborted searches included: a wait cursor set for a search must be
    // gone by the time its document is.
    QVERIFY2(!QApplication::overrideCursor(), "the wait cursor is restored");
}

// Gathers the statuses of searchId up to the first one that closes the search. SearchAtDocumentEnd
// does not close it, so a search that runs off the end gives two entries, for instance
// SearchAtDocumentEnd and SearchNoMatch.
QList<int> DocumentSearchTest::finish()
{
    QList<int> statuses;
    while (true) {
        // A status may have been sent before this call, and wait() would not see it, so the list
        // is looked at first. After 30 seconds of silence the loop ends, and the short list fails
        // the caller's comparison instead of hanging the test.
        if (m_finished->isEmpty() && !m_finished->wait(30000))
            break;
        // Taking the entry out lets the next finish() begin with the next search's reports.
        const QList<QVariant> args = m_finished->takeFirst();
        if (args.at(0).toInt() != searchId)
            continue;
        statuses.append(args.at(1).toInt());
        if (statuses.last() != Document::SearchAtDocumentEnd)
            break;
    }
    return statuses;
}

QList<int> DocumentSearchTest::run(const QString &text, Document::SearchType type, bool fromStart, bool move,
                                   const QColor &color)
{
    m_document->searchText(searchId, text, fromStart, Qt::CaseInsensitive, type, move, color);
    return finish();
}

void DocumentSearchTest::notSearchable()
{
    m_document->closeDocument();
    // This fixture lacks the "feature text" line, and that makes the document unsearchable
    // although it holds text.
    QVERIFY(FixtureHost::openDocument(m_document, m_dir.path(), "pages 2 100 200\ntext 0 0 0 1 1 alpha\n"));
    QVERIFY(!m_document->supportsSearching());
    m_finished->clear();
    m_document->searchText(searchId, QStringLiteral("alpha"), true, Qt::CaseSensitive, Document::FindNext, true,
                           Qt::red);
    // The status is there without any turn of the event loop: the refusal is sent from within
    // searchText(), and no search is recorded.
    QCOMPARE(m_finished->count(), 1);
    QCOMPARE(m_finished->first().at(1).toInt(), int(Document::SearchNoMatch));
    QCOMPARE(CoreTestAccess::runningSearches(m_document).size(), 0);
    m_document->continueSearch(99);
    QCOMPARE(m_finished->last().at(1).toInt(), int(Document::SearchNoMatch));
}

void DocumentSearchTest::nextFromCurrentPage()
{
    m_document->setViewportPage(1);
    QCOMPARE(run(QStringLiteral("alpha"), Document::FindNext), QList<int>{Document::SearchMatched});
    // The pointer stays in use over the following runs: a new search with the same ID goes on with
    // the same RunningSearch object.
    RunningSearch *search = CoreTestAccess::runningSearches(m_document).value(searchId);
    QVERIFY(search);
    // The search starts on the current page, 1, and stops at the upper "alpha". The later runs go
    // to the one at 0.5 and then, past page 2 without a match, to page 3.
    QCOMPARE(search->resumePage, 1);
    QVERIFY(near(search->resumeArea->first().top, 0.1));
    QVERIFY(m_document->page(1)->hasHighlights(searchId));

    // The same text goes on after the last match.
    QCOMPARE(run(QStringLiteral("alpha"), Document::FindNext), QList<int>{Document::SearchMatched});
    QCOMPARE(search->resumePage, 1);
    QVERIFY(near(search->resumeArea->first().top, 0.5));
    QCOMPARE(run(QStringLiteral("alpha"), Document::FindNext), QList<int>{Document::SearchMatched});
    QCOMPARE(search->resumePage, 3);
    QVERIFY2(!m_document->page(1)->hasHighlights(searchId), "the earlier match's highlight goes");
    QVERIFY(m_document->page(3)->hasHighlights(searchId));
}

void DocumentSearchTest::otherTextSearchesPageAnew()
{
    m_document->setViewportPage(1);
    QCOMPARE(run(QStringLiteral("alpha"), Document::FindNext), QList<int>{Document::SearchMatched});
    QCOMPARE(run(QStringLiteral("alpha"), Document::FindNext), QList<int>{Document::SearchMatched});
    // "beta" stands above both matches: only a search of the whole page
    // finds it.
    QCOMPARE(run(QStringLiteral("beta"), Document::FindNext), QList<int>{Document::SearchMatched});
    RunningSearch *search = CoreTestAccess::runningSearches(m_document).value(searchId);
    // The page is still 1. The previous match was at 0.5, so going on from there would have passed
    // over "beta" at 0.02.
    QCOMPARE(search->resumePage, 1);
    QVERIFY(near(search->resumeArea->first().top, 0.02));
}

void DocumentSearchTest::pastTheLastPage()
{
    // Page 3 holds the last "alpha", so the first run finds it and the second has just page 4
    // left.
    m_document->setViewportPage(3);
    QCOMPARE(run(QStringLiteral("alpha"), Document::FindNext), QList<int>{Document::SearchMatched});
    QCOMPARE(run(QStringLiteral("alpha"), Document::FindNext),
             (QList<int>{Document::SearchAtDocumentEnd, Document::SearchNoMatch}));
    RunningSearch *search = CoreTestAccess::runningSearches(m_document).value(searchId);
    // Running off the end does not wrap round by itself, although page 1 has matches. The resume
    // page is set to 0 and the search stops, leaving it to the caller to continue.
    QCOMPARE(search->resumePage, 0);
    QVERIFY(!search->inProgress);

    // Continuing starts over at the first page.
    m_document->continueSearch(searchId);
    QCOMPARE(finish(), QList<int>{Document::SearchMatched});
    QCOMPARE(search->resumePage, 1);
    QVERIFY(near(search->resumeArea->first().top, 0.1));
}

void DocumentSearchTest::previousBackwards()
{
    // Backwards, "from the start" means from the last page: page 3 comes first, then page 1 with
    // its lower match at 0.5 before the one at 0.1.
    QCOMPARE(run(QStringLiteral("alpha"), Document::FindPrevious, true), QList<int>{Document::SearchMatched});
    RunningSearch *search = CoreTestAccess::runningSearches(m_document).value(searchId);
    QCOMPARE(search->resumePage, 3);
    QCOMPARE(run(QStringLiteral("alpha"), Document::FindPrevious), QList<int>{Document::SearchMatched});
    QCOMPARE(search->resumePage, 1);
    QVERIFY(near(search->resumeArea->first().top, 0.5));
}

void DocumentSearchTest::nowhere_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("statuses");
    // A search from page 0 has covered the whole document when it reaches the end, so it reports
    // no match alone. From page 2 the end is reported first, because pages 0 and 1 were not looked
    // at.
    QTest::newRow("from page 0") << 0 << "omega" << QList<int>{Document::SearchNoMatch};
    QTest::newRow("from page 2") << 2 << "omega" << QList<int>{Document::SearchAtDocumentEnd, Document::SearchNoMatch};
    QTest::newRow("empty text") << 0 << "" << QList<int>{Document::SearchNoMatch};
}

void DocumentSearchTest::nowhere()
{
    QFETCH(int, page);
    QFETCH(QString, text);
    QFETCH(QList<int>, statuses);
    m_document->setViewportPage(page);
    QCOMPARE(run(text, Document::FindNext), statuses);
}

void DocumentSearchTest::viewportMove_data()
{
    QTest::addColumn<QString>("visible");
    QTest::addColumn<bool>("moves");
    QTest::newRow("nothing visible") << QString() << true;
    QTest::newRow("whole page visible") << "0 0 1 1" << false;
    // The match spans 0.1 to 0.2 across and 0.1 to 0.15 down. It is fully visible here, but with
    // 0.04 to spare at the left and top the view still moves. The next row leaves 0.06 on each
    // side and does not move, so the margin wanted lies between the two.
    QTest::newRow("margin cut off") << "0.06 0.06 1 1" << true;
    QTest::newRow("margin inside") << "0.04 0.04 0.26 0.21" << false;
}

void DocumentSearchTest::viewportMove()
{
    QFETCH(QString, visible);
    QFETCH(bool, moves);
    m_document->setViewportPage(1);
    if (!visible.isEmpty()) {
        // The four numbers are left, top, right and bottom as fractions of the page.
        const QStringList v = visible.split(QLatin1Char(' '));
        m_document->setVisiblePageRects({new VisiblePageRect(
            1, NormalizedRect(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble()))});
    }
    // Setting up the page may have logged a viewport change of its own, which must not pass for
    // one made by the search.
    m_observer.log.clear();
    QCOMPARE(run(QStringLiteral("alpha"), Document::FindNext), QList<int>{Document::SearchMatched});
    QCOMPARE(m_observer.log.contains(QStringLiteral("viewport 1")), moves);
    if (moves) {
        const DocumentViewport viewport = m_document->viewport();
        QCOMPARE(viewport.pageNumber, 1);
        QVERIFY(viewport.position.enabled);
        // The view is centred on the middle of the match: (0.1 + 0.2) / 2 is 0.15 across and (0.1
        // + 0.15) / 2 is 0.125 down.
        QVERIFY(near(viewport.position.x, 0.15));
        QVERIFY(near(viewport.position.y, 0.125));
        QCOMPARE(viewport.position.anchor, DocumentViewport::AnchorCentre);
    }
}

void DocumentSearchTest::findAllAppliesAtTheEnd()
{
    m_document->searchText(searchId, QStringLiteral("alpha"), true, Qt::CaseSensitive, Document::FindAll, false,
                           Qt::green);
    // One page per turn: nothing is shown before the end.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QVERIFY(!m_document->page(1)->hasHighlights(searchId));
    QCOMPARE(finish(), QList<int>{Document::SearchMatched});
    QCOMPARE(sortedPages(m_observer.log), (QStringList{"setup 5 0", "page 1 4", "page 3 4"}));
    QVERIFY(m_document->page(1)->hasHighlights(searchId));
    QVERIFY(m_document->page(3)->hasHighlights(searchId));
    QVERIFY(!m_document->page(0)->hasHighlights(searchId));
    // These are the pages a later search or reset has to clear, so the set must agree with the
    // highlights.
    QCOMPARE(CoreTestAccess::runningSearches(m_document).value(searchId)->pagesWithHighlights, (QSet<int>{1, 3}));

    // A new search first clears the pages of the last one.
    m_observer.log.clear();
    QCOMPARE(run(QStringLiteral("gamma"), Document::FindAll), QList<int>{Document::SearchMatched});
    // Page 0 is told because it gains a highlight, pages 1 and 3 because they lose theirs. Each is
    // told once, after both changes.
    QCOMPARE(sortedPages(m_observer.log), (QStringList{"setup 5 0", "page 0 4", "page 1 4", "page 3 4"}));
    QVERIFY(!m_document->page(1)->hasHighlights(searchId));
}

void DocumentSearchTest::wordColors()
{
    QList<int> hues;
    for (const QColor &color : CoreTestAccess::wordColors(QColor(255, 0, 0), 3))
        hues.append(color.hsvHue());
    // Three words get hues 30 degrees apart, counted downwards from the base colour: 0, then -30,
    // which is 330 on the colour circle, then 300.
    QCOMPARE(hues, (QList<int>{0, 330, 300}));
    const QColor single = CoreTestAccess::wordColors(QColor(0, 0, 255, 100), 1).first();
    QCOMPARE(single.hsvHue(), QColor(Qt::blue).hsvHue());
    // The given colour has an alpha of 100; the result is opaque and keeps the hue.
    QCOMPARE(single.alpha(), 255);
}

void DocumentSearchTest::wordSearches_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("log");
    // The leading and doubled spaces must not produce empty words.
    QTest::newRow("any word") << int(Document::FindAnyWord) << " red  alpha blue"
                              << QStringList{"setup 5 0", "page 1 4", "page 3 4", "page 4 4"};
    QTest::newRow("all words") << int(Document::FindAllWords) << "red blue green"
                               << QStringList{"setup 5 0", "page 4 4"};
    // "red" is on page 4 and "alpha" on pages 1 and 3. No page has both, so nothing is
    // highlighted.
    QTest::newRow("all words, one missing") << int(Document::FindAllWords) << "red alpha" << QStringList{"setup 5 0"};
    QTest::newRow("one word as find all")
        << int(Document::FindAllWords) << "alpha" << QStringList{"setup 5 0", "page 1 4", "page 3 4"};
    QTest::newRow("no words") << int(Document::FindAllWords) << "  " << QStringList{"setup 5 0"};
}

void DocumentSearchTest::wordSearches()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QStringList, log);
    const QList<int> statuses = run(text, Document::SearchType(type), true, false, Qt::red);
    // The expected status follows from the expected log: more than the setup line means that pages
    // were highlighted, hence a match.
    QCOMPARE(statuses, QList<int>{log.size() > 1 ? Document::SearchMatched : Document::SearchNoMatch});
    QCOMPARE(sortedPages(m_observer.log), log);
}

void DocumentSearchTest::continueWhileInProgress()
{
    m_document->searchText(searchId, QStringLiteral("alpha"), true, Qt::CaseSensitive, Document::FindAll, false,
                           Qt::green);
    // The first step is still queued, so the search counts as in progress and this call must not
    // start a second chain of steps.
    m_document->continueSearch(searchId);
    QCOMPARE(finish(), QList<int>{Document::SearchMatched});
    // Gives a second chain, had there been one, a turn in which to report.
    QCoreApplication::processEvents();
    QVERIFY2(m_finished->isEmpty(), "the second call did nothing");
}

void DocumentSearchTest::resetSearch()
{
    // Resetting an ID that has no search must not notify anyone.
    m_document->resetSearch(99);
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));

    QCOMPARE(run(QStringLiteral("alpha"), Document::FindAll), QList<int>{Document::SearchMatched});
    m_observer.log.clear();
    m_document->resetSearch(searchId);
    // Here the setup line comes after the pages, the other way round from a new search;
    // sortedPages() keeps that difference visible.
    QCOMPARE(sortedPages(m_observer.log), (QStringList{"page 1 4", "page 3 4", "setup 5 0"}));
    QVERIFY(!m_document->page(1)->hasHighlights(searchId));
    QVERIFY2(!CoreTestAccess::runningSearches(m_document).contains(searchId),
             qPrintable(QStringLiteral("%1 searches running").arg(CoreTestAccess::runningSearches(m_document).size())));

    // A reset while a step is queued ends the search as aborted.
    m_document->searchText(searchId, QStringLiteral("alpha"), true, Qt::CaseSensitive, Document::FindNext, false,
                           Qt::green);
    m_document->resetSearch(searchId);
    QCOMPARE(finish(), QList<int>{Document::SearchAborted});
}

void DocumentSearchTest::cancelThenSearch()
{
    m_document->searchText(searchId, QStringLiteral("alpha"), true, Qt::CaseSensitive, Document::FindAll, false,
                           Qt::green);
    m_document->cancelSearch();
    // The cancelled search still reports, as aborted, so a caller waiting for its end is not left
    // hanging.
    QCOMPARE(finish(), QList<int>{Document::SearchAborted});
    // Unlike a reset, a cancel keeps the entry of the search and just marks it as no longer
    // running.
    QVERIFY(!CoreTestAccess::runningSearches(m_document).value(searchId)->inProgress);

    m_document->searchText(searchId, QStringLiteral("gamma"), true, Qt::CaseSensitive, Document::FindNext, false,
                           Qt::green);
    m_document->cancelSearch();
    QCOMPARE(finish(), QList<int>{Document::SearchAborted});

    // A search after two cancelled ones must run normally: the cancel may not stick to the
    // document.
    QCOMPARE(run(QStringLiteral("alpha"), Document::FindNext, true), QList<int>{Document::SearchMatched});
}

void DocumentSearchTest::closeWhileQueued()
{
    m_document->searchText(searchId, QStringLiteral("alpha"), true, Qt::CaseSensitive, Document::FindAnyWord, false,
                           Qt::green);
    m_document->closeDocument();
    // Closing the document with a step queued must also give the waiting caller its closing
    // status.
    QCOMPARE(finish(), QList<int>{Document::SearchAborted});

    // A document destroyed with a step queued drops it silently.
    QVERIFY(FixtureHost::openDocument(m_document, m_dir.path(), fixture));
    m_document->searchText(searchId, QStringLiteral("alpha"), true, Qt::CaseSensitive, Document::FindAll, false,
                           Qt::green);
    // The spy goes before the document it watches. Both pointers are set to null because cleanup()
    // deletes them again.
    delete m_finished;
    m_finished = nullptr;
    delete m_document;
    m_document = nullptr;
    // A step that outlived the document would run here and touch freed memory.
    QCoreApplication::processEvents();
}

void DocumentSearchTest::textSelection()
{
    auto *area = new RegularAreaRect;
    area->append(NormalizedRect(0.1, 0.1, 0.5, 0.5));
    m_document->setPageTextSelection(2, area, Qt::blue);
    QCOMPARE(m_observer.takeLog(), QStringList{"page 2 8"});
    QVERIFY(m_document->page(2)->textSelection());
    QCOMPARE(m_document->page(2)->textSelectionColor(), QColor(Qt::blue));
    // A null area removes the selection. The page is told in the same way as when one is set.
    m_document->setPageTextSelection(2, nullptr, Qt::blue);
    QCOMPARE(m_observer.takeLog(), QStringList{"page 2 8"});
    QVERIFY(!m_document->page(2)->textSelection());
    auto *outside = new RegularAreaRect;
    // Pages run from 0 to 4, so 5 is the first number out of range; the call must be ignored
    // without a notification.
    m_document->setPageTextSelection(5, outside, Qt::blue);
    const QStringList taken = m_observer.takeLog();
    QVERIFY2(taken.isEmpty(), qPrintable(taken.join(QLatin1Char('|'))));
}

// A full QApplication is used because a search may show a wait cursor, which cleanup() asks about.
int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    DocumentSearchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "documentsearchtest.moc"
