/*
 * Checks the search field SearchLineEdit, and SearchLineWidget which adds a busy indicator to it,
 * against a real document whose words are laid out in fixture. A test takes a field, mostly from
 * findField(), starts a search by typing, with Return or through findNext() and findPrev(), and
 * waits in waitForStop() while the event loop runs the search. It then reads the outcome from the
 * signal spies, whose counts are running totals, from the pages that highlighted() lists for the
 * search id, and from the field's palette, where isNegative() means no match or a too short text.
 */
#include "searchlineedit.h"
#include "searchlinewidget.h"

#include "document.h"
#include "fixturehost.h"
#include "page.h"
#include "settings.h"
#include "testicontheme.h"

#include "vcolorscheme.h"
#include "vexatest.h"
#include "vmessagebox.h"
#include "vpixmapsequencewidget.h"
#include "vscripteddialogresponder.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace Perusa;

namespace
{

// "gamma" on page 0, two "alpha" on page 1, one on page 3.
const QByteArray fixture = "feature text\npages 5 100 200\n"
                           "text 0 0.1 0.1 0.2 0.15 gamma\n"
                           "text 1 0.1 0.02 0.2 0.06 beta\n"
                           "text 1 0.1 0.1 0.2 0.15 alpha\n"
                           "text 1 0.1 0.5 0.2 0.55 alpha\n"
                           "text 3 0.1 0.8 0.2 0.85 alpha\n";

// A search needs a valid colour to start at all, as the "invalid colour" row of
// unusableRequests_data() shows.
const QColor yellow(255, 255, 64);

QColor negativeBase()
{
    return VColorScheme(QPalette::Active, VColorScheme::View).background(VColorScheme::NegativeBackground).color();
}

QColor negativeText()
{
    return VColorScheme(QPalette::Active, VColorScheme::View).foreground(VColorScheme::NegativeText).color();
}

bool isNegative(const QWidget *edit)
{
    return edit->palette().color(QPalette::Base) == negativeBase()
           && edit->palette().color(QPalette::Text) == negativeText();
}

// Not the plain opposite of isNegative(): a field with only one of the two colours changed is
// neither.
bool isNormal(const QWidget *edit)
{
    return edit->palette().color(QPalette::Base) == QApplication::palette().color(QPalette::Base)
           && edit->palette().color(QPalette::Text) == QApplication::palette().color(QPalette::Text);
}

QTimer *delayTimer(SearchLineEdit *edit)
{
    return edit->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
}

// The pages that hold highlights of the search, in order.
QList<int> highlighted(const Document *document, int id)
{
    // A page is listed once however many matches it holds, so both "alpha" on page 1 give {1}.
    QList<int> pages;
    for (uint n = 0; n < document->pages(); ++n) {
        if (document->page(int(n))->hasHighlights(id))
            pages.append(int(n));
    }
    return pages;
}

}

class SearchLineEditTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void cleanupTestCase();
    void defaults();
    void typingBurstStartsOneSearch();
    void tooShortText_data();
    void tooShortText();
    void returnContinuesOrRestarts();
    void returnDirection_data();
    void returnDirection();
    void findNextAndPrevByType_data();
    void findNextAndPrevByType();
    void typeChangeKeepsIncrementalSearch();
    void finishReports();
    void endOfDocument_data();
    void endOfDocument();
    void stopSearchCancelsEverySearch();
    void resetSearchClearsHighlights();
    void unusableRequests_data();
    void unusableRequests();
    void busyIndicatorAfterDelay();
    void shortSearchShowsNoIndicator();

private:
    // A field configured like the find bar's.
    SearchLineEdit *findField();
    void waitForStop(SearchLineEdit *edit, QSignalSpy &stopped, int count);

    QTemporaryDir *m_dir = nullptr;
    QWidget *m_window = nullptr;
    Document *m_document = nullptr;
};

void SearchLineEditTest::init()
{
    m_dir = new QTemporaryDir;
    m_window = new QWidget;
    m_document = new Document(m_window);
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), fixture));
    m_document->setViewportPage(0);
}

void SearchLineEditTest::cleanup()
{
    // The document is deleted while its parent window still exists and so drops out of the
    // window's child list, which keeps it from being deleted twice. Fields from findField() are
    // children of the window and go with it.
    delete m_document;
    delete m_window;
    delete m_dir;
}

// The field's clear button fades as the tests type into it.
void SearchLineEditTest::cleanupTestCase()
{
    VexaTest::letToolkitAnimationsEnd();
}

SearchLineEdit *SearchLineEditTest::findField()
{
    SearchLineEdit *edit = new SearchLineEdit(m_window, m_document);
    // Id 1 is the one the tests pass to highlighted(). FindNext makes a request stop at a single
    // match, so the highlights show how far the search has come.
    edit->setSearchId(1);
    edit->setSearchType(Document::FindNext);
    edit->setSearchColor(yellow);
    edit->setSearchMoveViewport(true);
    return edit;
}

void SearchLineEditTest::waitForStop(SearchLineEdit *edit, QSignalSpy &stopped, int count)
{
    // The count is the total since the spy was made, not the number of further stops. A count of 0
    // passes at once and then just checks that no search is running.
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), count, 20000);
    QVERIFY(!edit->isSearchRunning());
}

void SearchLineEditTest::defaults()
{
    SearchLineEdit edit(nullptr, m_document);
    QCOMPARE(edit.objectName(), QStringLiteral("SearchLineEdit"));
    QVERIFY(edit.isClearButtonShown());
    QCOMPARE(edit.searchType(), Document::FindAll);
    // With this id, or with an invalid colour, a field starts no search, so its owner has to set
    // both first.
    QCOMPARE(edit.searchId(), -1);
    QCOMPARE(edit.searchMinimumLength(), 0);
    QCOMPARE(edit.searchCaseSensitivity(), Qt::CaseInsensitive);
    QVERIFY(!edit.searchColor().isValid());
    QVERIFY(!edit.searchMoveViewport());
    QVERIFY(edit.searchFromStart());
    QVERIFY(!edit.isSearchRunning());
    QVERIFY(delayTimer(&edit)->isSingleShot());
}

void SearchLineEditTest::typingBurstStartsOneSearch()
{
    SearchLineEdit *edit = findField();
    QSignalSpy started(edit, &SearchLineEdit::searchStarted);
    QSignalSpy stopped(edit, &SearchLineEdit::searchStopped);
    QTest::keyClicks(edit, QStringLiteral("alp"));
    // Keystrokes only arm the timer.
    QCOMPARE(started.count(), 0);
    QVERIFY(delayTimer(edit)->isActive());
    QCOMPARE(delayTimer(edit)->interval(), 700);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 20000);
    waitForStop(edit, stopped, 1);
    // Read again after the stop: three keystrokes have led to one search, not to one apiece. That
    // search halts at the first match, so page 3 is not reached although it has "alpha" as well.
    QCOMPARE(started.count(), 1);
    QCOMPARE(highlighted(m_document, 1), QList<int>{1});
}

void SearchLineEditTest::tooShortText_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("negative");

    QTest::newRow("minimum 3, two letters") << 3 << "al" << true;
    QTest::newRow("minimum 3, one letter") << 3 << "a" << true;
    // An empty field is no error even where a minimum applies; it starts nothing but keeps its
    // normal colours.
    QTest::newRow("minimum 3, empty") << 3 << "" << false;
    QTest::newRow("minimum 0, empty") << 0 << "" << false;
}

void SearchLineEditTest::tooShortText()
{
    QFETCH(int, minimum);
    QFETCH(QString, text);
    QFETCH(bool, negative);

    // Results of an earlier search with the id, for the short text to clear.
    QSignalSpy finished(m_document, &Document::searchFinished);
    m_document->searchText(3, QStringLiteral("alpha"), true, Qt::CaseInsensitive, Document::FindAll, false,
                           QColor(0, 183, 255));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    // The inner parentheses keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(highlighted(m_document, 3), (QList<int>{1, 3}));

    SearchLineEdit edit(m_window, m_document);
    edit.setSearchId(3);
    edit.setSearchType(Document::FindAllWords);
    edit.setSearchMinimumLength(minimum);
    edit.setSearchColor(QColor(0, 183, 255));
    QSignalSpy started(&edit, &SearchLineEdit::searchStarted);
    // A new field is empty already, and QLineEdit reports only real changes, so setting "" alone
    // would trigger nothing. The detour over "alpha" makes the empty rows a true change of text.
    edit.setText(QStringLiteral("alpha"));
    edit.setText(text);
    QCOMPARE(isNegative(&edit), negative);
    QCOMPARE(isNormal(&edit), !negative);
    edit.startSearch();
    QCOMPARE(started.count(), 0);
    QVERIFY(highlighted(m_document, 3).isEmpty());
    QVERIFY(!edit.isSearchRunning());
}

void SearchLineEditTest::returnContinuesOrRestarts()
{
    SearchLineEdit *edit = findField();
    QSignalSpy started(edit, &SearchLineEdit::searchStarted);
    QSignalSpy stopped(edit, &SearchLineEdit::searchStopped);
    edit->setText(QStringLiteral("alpha"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Return searches at once and leaves no armed timer, which would otherwise start a second
    // search 700 ms later.
    QVERIFY(!delayTimer(edit)->isActive());
    QCOMPARE(started.count(), 1);
    QVERIFY(edit->isSearchRunning());
    waitForStop(edit, stopped, 1);
    QCOMPARE(highlighted(m_document, 1), QList<int>{1});

    // Unchanged: each Return goes on from the last match.
    QTest::keyClick(edit, Qt::Key_Return);
    waitForStop(edit, stopped, 2);
    // The second "alpha" is on page 1 too, so the page stays the same; the third Return goes on to
    // page 3.
    QCOMPARE(highlighted(m_document, 1), QList<int>{1});
    QTest::keyClick(edit, Qt::Key_Return);
    waitForStop(edit, stopped, 3);
    QCOMPARE(highlighted(m_document, 1), QList<int>{3});
    QCOMPARE(m_document->currentPage(), 3);

    // Any change starts anew from the beginning.
    edit->setText(QStringLiteral("beta"));
    QTest::keyClick(edit, Qt::Key_Return);
    waitForStop(edit, stopped, 4);
    // "beta" lies before page 3, so going on forwards would have reached the end instead; finding
    // it shows that the search began at the top.
    QCOMPARE(highlighted(m_document, 1), QList<int>{1});
    QCOMPARE(m_document->currentPage(), 1);
    QCOMPARE(started.count(), 4);
}

void SearchLineEditTest::returnDirection_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("type");

    QTest::newRow("plain") << int(Qt::NoModifier) << int(Document::FindNext);
    // Shift by itself turns the direction; with Ctrl added the search goes forwards again.
    QTest::newRow("shift") << int(Qt::ShiftModifier) << int(Document::FindPrevious);
    QTest::newRow("ctrl+shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Document::FindNext);
    QTest::newRow("alt") << int(Qt::AltModifier) << int(Document::FindNext);
}

void SearchLineEditTest::returnDirection()
{
    QFETCH(int, modifiers);
    QFETCH(int, type);

    // Also a field set up for whole-document searches.
    SearchLineEdit *edit = findField();
    edit->setSearchType(Document::FindAllWords);
    QSignalSpy stopped(edit, &SearchLineEdit::searchStopped);
    edit->setText(QStringLiteral("alpha"));
    QTest::keyClick(edit, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    // Return overrides the type set above, and the field keeps the new one: FindAllWords has
    // become FindNext or FindPrevious.
    QCOMPARE(int(edit->searchType()), type);
    waitForStop(edit, stopped, 1);
    // Backwards from the end the last "alpha" comes first.
    QCOMPARE(highlighted(m_document, 1), QList<int>{type == Document::FindPrevious ? 3 : 1});
}

void SearchLineEditTest::findNextAndPrevByType_data()
{
    QTest::addColumn<int>("type");
    // These are running totals of started searches: 1 and 1 mean that findNext() started one and
    // findPrev() added none, 0 and 1 the reverse.
    QTest::addColumn<int>("afterNext");
    QTest::addColumn<int>("afterPrev");

    QTest::newRow("next match") << int(Document::FindNext) << 1 << 1;
    QTest::newRow("previous match") << int(Document::FindPrevious) << 0 << 1;
    QTest::newRow("whole document") << int(Document::FindAll) << 0 << 0;
}

void SearchLineEditTest::findNextAndPrevByType()
{
    QFETCH(int, type);
    QFETCH(int, afterNext);
    QFETCH(int, afterPrev);

    SearchLineEdit *edit = findField();
    edit->setSearchType(Document::SearchType(type));
    edit->setText(QStringLiteral("alpha"));
    QSignalSpy started(edit, &SearchLineEdit::searchStarted);
    QSignalSpy stopped(edit, &SearchLineEdit::searchStopped);
    edit->findNext();
    QCOMPARE(started.count(), afterNext);
    waitForStop(edit, stopped, afterNext);
    edit->findPrev();
    QCOMPARE(started.count(), afterPrev);
    waitForStop(edit, stopped, afterPrev);
}

void SearchLineEditTest::typeChangeKeepsIncrementalSearch()
{
    SearchLineEdit *edit = findField();
    QSignalSpy stopped(edit, &SearchLineEdit::searchStopped);
    edit->setText(QStringLiteral("alpha"));
    edit->findNext();
    waitForStop(edit, stopped, 1);
    edit->findNext();
    waitForStop(edit, stopped, 2);
    edit->findNext();
    waitForStop(edit, stopped, 3);
    // Steps one and two are the two matches on page 1, step three the one on page 3.
    QCOMPARE(highlighted(m_document, 1), QList<int>{3});

    // Between next and previous the search goes on from its last match...
    edit->setSearchType(Document::FindPrevious);
    edit->findPrev();
    waitForStop(edit, stopped, 4);
    QCOMPARE(highlighted(m_document, 1), QList<int>{1});

    // ...but a whole-document type in between makes the next one new: from
    // the end backwards, the last match comes first.
    edit->setSearchType(Document::FindAll);
    edit->setSearchType(Document::FindPrevious);
    edit->findPrev();
    waitForStop(edit, stopped, 5);
    // Going on from the match before would have led to the upper "alpha" on page 1 and given {1}
    // again; a new search starts at the end and gives {3}, which tells the two cases apart.
    QCOMPARE(highlighted(m_document, 1), QList<int>{3});
}

void SearchLineEditTest::finishReports()
{
    SearchLineEdit *edit = findField();
    QSignalSpy stopped(edit, &SearchLineEdit::searchStopped);

    // Sent by hand with an id that is not the field's: a report for another search leaves colours
    // and signals alone.
    emit m_document->searchFinished(2, Document::SearchNoMatch);
    QVERIFY(isNormal(edit));
    QCOMPARE(stopped.count(), 0);

    emit m_document->searchFinished(1, Document::SearchNoMatch);
    QVERIFY(isNegative(edit));
    QCOMPARE(stopped.count(), 1);

    // An aborted search counts as a stop too, but gives the field its normal colours back.
    emit m_document->searchFinished(1, Document::SearchAborted);
    QVERIFY(isNormal(edit));
    QCOMPARE(stopped.count(), 2);

    // A real search without a match.
    edit->setText(QStringLiteral("omega"));
    edit->findNext();
    waitForStop(edit, stopped, 3);
    QVERIFY(isNegative(edit));
}

void SearchLineEditTest::endOfDocument_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("continueSearch");
    QTest::addColumn<QString>("question");

    // The only match of each word, so that the next step reaches the end.
    const QString end = QStringLiteral("End of document reached.\nContinue from the beginning?");
    const QString beginning = QStringLiteral("Beginning of document reached.\nContinue from the bottom?");
    QTest::newRow("forwards, continue") << false << "beta" << 1 << true << end;
    QTest::newRow("forwards, cancel") << false << "beta" << 1 << false << end;
    QTest::newRow("backwards, continue") << true << "gamma" << 0 << true << beginning;
    QTest::newRow("backwards, cancel") << true << "gamma" << 0 << false << beginning;
}

void SearchLineEditTest::endOfDocument()
{
    QFETCH(bool, backwards);
    QFETCH(QString, word);
    QFETCH(int, page);
    QFETCH(bool, continueSearch);
    QFETCH(QString, question);

    SearchLineEdit *edit = findField();
    QSignalSpy started(edit, &SearchLineEdit::searchStarted);
    QSignalSpy stopped(edit, &SearchLineEdit::searchStopped);
    QSignalSpy finished(m_document, &Document::searchFinished);
    const Qt::KeyboardModifiers modifiers = backwards ? Qt::ShiftModifier : Qt::NoModifier;
    edit->setText(word);
    QTest::keyClick(edit, Qt::Key_Return, modifiers);
    waitForStop(edit, stopped, 1);
    QCOMPARE(highlighted(m_document, 1), QList<int>{page});

    VScriptedDialogResponder responder;
    // The answer must be in place before the key press, because the question comes up while the
    // search is handled. 3 goes with Continue and 4 with Cancel.
    responder.expect(VDialogResponder::MessageBox, continueSearch ? 3 : 4);
    QTest::keyClick(edit, Qt::Key_Return, modifiers);
    waitForStop(edit, stopped, 2);
    // The document's no-match report after its end report is no second stop.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), continueSearch ? 4 : 3, 20000);
    // The reports above add up like this: the first match is one, the end of the document and the
    // no-match after it make three, and the search that goes round after Continue makes four. The
    // field still stops just once for each Return.
    QCOMPARE(stopped.count(), 2);
    QCOMPARE(responder.requests().size(), 1);
    const VDialogResponder::Request request = responder.requests().first();
    QCOMPARE(request.text, question);
    QVERIFY(request.caption.isEmpty());
    QVERIFY(request.dontAskAgainName.isEmpty());
    QCOMPARE(request.options, int(VMessageBox::Notify));
    QCOMPARE(request.buttons.join(QLatin1Char('|')).remove(QLatin1Char('&')), QStringLiteral("Continue|Cancel"));
    // Going round after Continue is part of the same search: no third searchStarted is sent.
    QCOMPARE(started.count(), 2);
    // With Continue the search goes round and finds the word again.
    if (continueSearch)
        QCOMPARE(highlighted(m_document, 1), QList<int>{page});
    // A no-match report has come in, yet with either answer the field does not end in the negative
    // colours.
    QVERIFY(isNormal(edit));
}

void SearchLineEditTest::stopSearchCancelsEverySearch()
{
    // Enough pages that both searches are still on their way.
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), "feature text\npages 400 100 100\n"));
    SearchLineEdit *first = findField();
    SearchLineEdit *second = findField();
    second->setSearchId(3);
    QSignalSpy firstStopped(first, &SearchLineEdit::searchStopped);
    QSignalSpy secondStopped(second, &SearchLineEdit::searchStopped);
    QSignalSpy finished(m_document, &Document::searchFinished);
    first->setText(QStringLiteral("nowhere"));
    second->setText(QStringLiteral("nothing"));
    first->findNext();
    second->findNext();
    QVERIFY(first->isSearchRunning());
    QVERIFY(second->isSearchRunning());

    // Called on one field only, yet both searches end: stopping reaches beyond this field's own
    // id.
    first->stopSearch();
    waitForStop(first, firstStopped, 1);
    waitForStop(second, secondStopped, 1);
    QCOMPARE(finished.count(), 2);
    // qAsConst keeps the loop from detaching the spy's list. A report holds the signal's arguments
    // in order: id first, status second.
    for (const QList<QVariant> &report : qAsConst(finished))
        QCOMPARE(report.at(1).value<Document::SearchStatus>(), Document::SearchAborted);
}

void SearchLineEditTest::resetSearchClearsHighlights()
{
    SearchLineEdit *edit = findField();
    QSignalSpy stopped(edit, &SearchLineEdit::searchStopped);
    edit->setText(QStringLiteral("alpha"));
    edit->findNext();
    waitForStop(edit, stopped, 1);
    QCOMPARE(highlighted(m_document, 1), QList<int>{1});
    edit->resetSearch();
    // No wait is needed: the highlights and the colours are already reset when resetSearch()
    // returns.
    QVERIFY(highlighted(m_document, 1).isEmpty());
    QVERIFY(isNormal(edit));
    // The next request is a new search.
    edit->findNext();
    waitForStop(edit, stopped, 2);
    QCOMPARE(highlighted(m_document, 1), QList<int>{1});
}

void SearchLineEditTest::unusableRequests_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("id");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");
    // How many searches get started: 0 where the id or the colour keeps the request from running,
    // 1 where it runs and finds nothing.
    QTest::addColumn<int>("searches");

    const QString longText(10000, QLatin1Char('x'));
    QTest::newRow("id -1") << fixture << -1 << yellow << "alpha" << 0;
    QTest::newRow("invalid colour") << fixture << 1 << QColor() << "alpha" << 0;
    QTest::newRow("10000 characters") << fixture << 1 << yellow << longText << 1;
    QTest::newRow("only blanks") << fixture << 1 << yellow << "     " << 1;
    QTest::newRow("no text layer") << QByteArray("pages 3 100 100\n") << 1 << yellow << "alpha" << 1;
}

void SearchLineEditTest::unusableRequests()
{
    QFETCH(QByteArray, body);
    QFETCH(int, id);
    QFETCH(QColor, color);
    QFETCH(QString, text);
    QFETCH(int, searches);

    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), body));
    SearchLineEdit *edit = findField();
    edit->setSearchId(id);
    edit->setSearchColor(color);
    QSignalSpy started(edit, &SearchLineEdit::searchStarted);
    QSignalSpy stopped(edit, &SearchLineEdit::searchStopped);
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(started.count(), searches);
    waitForStop(edit, stopped, searches);
    QVERIFY(highlighted(m_document, 1).isEmpty());
    // Only a search that has run can report a missing match, so rows without one are not checked
    // for the colour.
    if (searches)
        QVERIFY(isNegative(edit));
}

void SearchLineEditTest::busyIndicatorAfterDelay()
{
    // The 8 comes back below as the frame count, and 1000 / 8 = 125 ms per frame makes one turn a
    // second. The theme is installed before the widget that shows the frames is built.
    QVERIFY(TestIconTheme::install(m_dir->path() + QStringLiteral("/icons"), {}, 8));
    SearchLineWidget widget(nullptr, m_document);
    VPixmapSequenceWidget *indicator = widget.busyIndicator();
    QCOMPARE(indicator->size(), QSize(22, 22));
    QCOMPARE(widget.lineEdit()->parentWidget(), &widget);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QVERIFY(indicator->isHidden());

    // The field inside the widget has a timer of its own for typing; looking at direct children
    // only gets the widget's timer instead.
    QTimer *timer = widget.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(timer);
    emit widget.lineEdit()->searchStarted();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 100);
    QVERIFY(indicator->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(indicator->isVisible(), 20000);
    QCOMPARE(indicator->sequence().frameCount(), 8);
    QCOMPARE(indicator->interval(), 1000 / 8);

    emit widget.lineEdit()->searchStopped();
    QVERIFY(indicator->isHidden());
    // Stopping also disarms the timer; a late timeout would otherwise bring the indicator up with
    // nothing running.
    QVERIFY(!timer->isActive());
}

void SearchLineEditTest::shortSearchShowsNoIndicator()
{
    // Without a text layer the document answers at once.
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), "pages 3 100 100\n"));
    SearchLineWidget widget(nullptr, m_document);
    SearchLineEdit *edit = widget.lineEdit();
    // The widget's field comes with the default set-up, with which findNext() would start nothing:
    // no usable id, no valid colour and type FindAll.
    edit->setSearchId(1);
    edit->setSearchType(Document::FindNext);
    edit->setSearchColor(yellow);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy stopped(edit, &SearchLineEdit::searchStopped);
    edit->setText(QStringLiteral("alpha"));
    edit->findNext();
    // Compared without waiting, because the stop has to arrive before findNext() returns.
    QCOMPARE(stopped.count(), 1);
    QTimer *timer = widget.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    // Start and stop both fell inside that call, so the 100 ms timer is not left running and
    // cannot bring the indicator up later.
    QVERIFY(!timer->isActive());
    QVERIFY(widget.busyIndicator()->isHidden());
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    Settings::instance(QStringLiteral("perusasearchlineedittestrc"));
    SearchLineEditTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "searchlineedittest.moc"
