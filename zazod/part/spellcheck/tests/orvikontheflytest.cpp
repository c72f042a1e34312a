// The on-the-fly spell checker with the installed en_US dictionary: marks in
// the visible text, scrolling, several views, the queries, the words
// re-checked after edits, and the lines re-checked when their highlighting
// changes.

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikonthefly.h"
#include "orvikrendererconfig.h"
#include "orvikview.h"

#include "pennatest.h"
#include "spellhighlighting.h"
#include "spellviewfixture.h"

#include <penna/movingrange.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace SpellTest;

namespace
{
// Writes ranges as "line:column-line:column" joined by spaces, for example "0:2-0:6 0:9-0:12", so
// a whole set of marks compares as one string and a failure shows it readably. An empty list gives
// an empty string, which the tests use for "no marks".
QString describe(const QList<Penna::Range> &ranges)
{
    QStringList parts;
    for (const Penna::Range &r : ranges)
        parts << QStringLiteral("%1:%2-%3:%4")
                     .arg(r.start().line())
                     .arg(r.start().column())
                     .arg(r.end().line())
                     .arg(r.end().column());
    return parts.join(QLatin1Char(' '));
}

// Sorted by start, so that expected values can be written in document order whatever order the
// checker keeps its marks in.
QList<Penna::Range> marks(ZazodOnTheFlyChecker *checker)
{
    QList<Penna::Range> ranges;
    for (Penna::MovingRange *mark : checker->misspellingMarks())
        ranges.append(mark->toRange());
    std::sort(ranges.begin(), ranges.end(),
              [](const Penna::Range &a, const Penna::Range &b) { return a.start() < b.start(); });
    return ranges;
}

QStringList repeated(const QString &line, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << line.arg(i);
    return lines;
}
}

// Each test builds its own document, turns checking on, waits with settle() until the checker has
// finished, and compares the marks. A slot named with _data supplies the rows for the slot of the
// same name without it. The document, view and test language are members so that cleanup() can
// release them even when a failed check leaves a test early.
class ZazodOnTheFlyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void marksVisibleTypos();
    void marksKeepTheirColour();
    void onlyVisibleTextIsChecked();
    void scrollingMovesTheMarks();
    void secondViewKeepsItsMarks();
    void queries();
    void clearMisspellingForWord();
    void deletingTheTextDeletesTheMark();
    void refreshChecksAgain();
    void edits_data();
    void edits();
    void editOutOfViewRecordsNothing();
    void unknownDictionary();
    void highlightingChangeKeepsMarks();
    void changedHighlightingIsChecked_data();
    void changedHighlightingIsChecked();
    void definitionSwitchIsChecked();
    void lineTurnedCommentIsChecked_data();
    void lineTurnedCommentIsChecked();

private:
    // Opens a document without a highlighting definition and returns its checker, or null if no
    // view came up.
    ZazodOnTheFlyChecker *start(const QStringList &lines);

    QTemporaryDir m_config;
    // Declared before m_doc, so it is destroyed after the document that uses its definition.
    std::unique_ptr<SpellHighlighting> m_language;
    std::unique_ptr<ZazodDocument> m_doc;
    ZazodView *m_view = nullptr;
};

// Points Enchant's user configuration at an empty temporary directory, so that words in the
// personal list of whoever runs the tests cannot turn an expected typo into a right word.
// ENCHANT_CONFIG_DIR would take precedence over XDG_CONFIG_HOME, hence it is removed. Both must
// happen before the first speller is made.
void ZazodOnTheFlyTest::initTestCase()
{
    qunsetenv("ENCHANT_CONFIG_DIR");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void ZazodOnTheFlyTest::cleanup()
{
    // The document goes with checking on and marks present.
    m_doc.reset();
    // Pointed to a view of the document just deleted.
    m_view = nullptr;
    // Follows the document, which may still refer to the definition until it is gone.
    m_language.reset();
}

// QVERIFY returns without a value and so cannot be used in a function with a result; failure is
// passed on as null, and each caller checks it.
ZazodOnTheFlyChecker *ZazodOnTheFlyTest::start(const QStringList &lines)
{
    m_view = openDocument(m_doc, lines);
    if (!m_view)
        return nullptr;
    m_doc->onTheFlySpellCheckingEnabled(true);
    ZazodOnTheFlyChecker *checker = m_doc->onTheFlyChecker();
    // Checking runs through the event loop, so without this wait the marks would not be there yet.
    settle(checker);
    return checker;
}

// Columns count from 0 and a range's end is the column after the word: "tset" starts at 10 and
// ends at 14, "teh" runs from 18 to 21.
void ZazodOnTheFlyTest::marksVisibleTypos()
{
    ZazodOnTheFlyChecker *checker = start({QStringLiteral("This is a tset of teh checker")});
    QVERIFY(checker);
    QCOMPARE(describe(marks(checker)), QStringLiteral("0:10-0:14 0:18-0:21"));
    Penna::MovingRange *mark = checker->misspellingMarks().first();
    QVERIFY(mark->attribute());
    QCOMPARE(mark->attribute()->underlineStyle(), QTextCharFormat::SpellCheckUnderline);
    QVERIFY(mark->attributeOnlyForViews());
    // The checker has to be the feedback of its marks to hear when they become empty or the caret
    // and pointer enter them.
    QCOMPARE(mark->feedback(), static_cast<Penna::MovingRangeFeedback *>(checker));
}

// A mark takes its colour when it is made: changing the setting afterwards leaves the existing
// mark dark green.
void ZazodOnTheFlyTest::marksKeepTheirColour()
{
    ZazodRendererConfig *config = ZazodGlobal::self()->rendererConfig();
    const QColor before = config->spellingMistakeLineColor();
    config->setSpellingMistakeLineColor(QColor(Qt::darkGreen));
    ZazodOnTheFlyChecker *checker = start({QStringLiteral("one tset")});
    QVERIFY(checker);
    QCOMPARE(checker->misspellingMarks().size(), 1);
    config->setSpellingMistakeLineColor(QColor(Qt::blue));
    QCOMPARE(checker->misspellingMarks().first()->attribute()->underlineColor(), QColor(Qt::darkGreen));
    // The renderer configuration is shared by the whole process, so the old colour is put back for
    // the tests that follow.
    config->setSpellingMistakeLineColor(before);
}

void ZazodOnTheFlyTest::onlyVisibleTextIsChecked()
{
    ZazodOnTheFlyChecker *checker = start(repeated(QStringLiteral("line %1 wrod"), 300));
    QVERIFY(checker);
    const Penna::Range visible = m_view->visibleRange();
    // Guards the test itself: if the window showed most of the 300 lines, the checks below would
    // say little about text out of view.
    QVERIFY2(visible.end().line() < 100, qPrintable(describe({visible})));
    const QList<Penna::Range> found = marks(checker);
    QVERIFY2(!found.isEmpty(), "no word is marked");
    for (const Penna::Range &r : found)
        QVERIFY2(visible.containsLine(r.start().line()), qPrintable(describe({r})));
    QCOMPARE(found.size(), visible.end().line() - visible.start().line() + 1);
}

void ZazodOnTheFlyTest::scrollingMovesTheMarks()
{
    ZazodOnTheFlyChecker *checker = start(repeated(QStringLiteral("line %1 wrod"), 300));
    QVERIFY(checker);
    m_view->setCursorPosition(Penna::Cursor(250, 0));
    // Scrolling may take effect later than the cursor move, so the test waits for it before
    // letting the checker settle.
    QTRY_VERIFY(m_view->visibleRange().containsLine(250));
    QVERIFY(settle(checker));
    const Penna::Range visible = m_view->visibleRange();
    const QList<Penna::Range> found = marks(checker);
    QVERIFY2(!found.isEmpty(), "no word is marked");
    for (const Penna::Range &r : found)
        QVERIFY2(visible.containsLine(r.start().line()), qPrintable(describe(found)));
    // The topmost shown line must be marked too, not just the lines near the cursor.
    QVERIFY2(found.first().start().line() == visible.start().line(), qPrintable(describe(found)));
}

void ZazodOnTheFlyTest::secondViewKeepsItsMarks()
{
    ZazodOnTheFlyChecker *checker = start(repeated(QStringLiteral("line %1 wrod"), 300));
    QVERIFY(checker);
    std::unique_ptr<ZazodView> second(static_cast<ZazodView *>(m_doc->createView(nullptr)));
    // A small window keeps the second view's lines around 200 well apart from those the first view
    // shows.
    second->resize(500, 300);
    second->show();
    QVERIFY(QTest::qWaitForWindowExposed(second.get()));
    second->setCursorPosition(Penna::Cursor(200, 0));
    QTRY_VERIFY(second->visibleRange().containsLine(200));
    QVERIFY(settle(checker));
    // Both views' lines are marked: the first view's marks stay.
    const QList<Penna::Range> found = marks(checker);
    QVERIFY2(!found.isEmpty(), "no word is marked");
    QCOMPARE(found.first().start().line(), 0);
    QVERIFY2(std::any_of(found.begin(), found.end(), [](const Penna::Range &r) { return r.start().line() == 200; }),
             qPrintable(describe(found)));
    // The view goes while checking is still on; the wait runs the event loop so that delayed work
    // is carried out without it.
    second.reset();
    QTest::qWait(150);
}

// A position belongs to a mark from its first column up to, but not including, its end: 2 and 5
// hit "tset", 6 does not. The dictionary query wants the exact range, so 2 to 5 finds nothing.
void ZazodOnTheFlyTest::queries()
{
    ZazodOnTheFlyChecker *checker = start({QStringLiteral("a tset b")});
    QVERIFY(checker);
    const Penna::Range mark(0, 2, 0, 6);
    QCOMPARE(checker->getMisspelledItem(Penna::Cursor(0, 2)).first, mark);
    QCOMPARE(checker->getMisspelledItem(Penna::Cursor(0, 5)).second, QStringLiteral("en_US"));
    QVERIFY(!checker->getMisspelledItem(Penna::Cursor(0, 6)).first.isValid());
    QCOMPARE(checker->dictionaryForMisspelledRange(mark), QStringLiteral("en_US"));
    QVERIFY2(checker->dictionaryForMisspelledRange(Penna::Range(0, 2, 0, 5)).isEmpty(),
             qPrintable(checker->dictionaryForMisspelledRange(Penna::Range(0, 2, 0, 5))));
}

// Three of the five marks are "tset", spread over both lines; the two "teh" marks have to stay.
// The result is compared without settling, since the marks must go during the call.
void ZazodOnTheFlyTest::clearMisspellingForWord()
{
    ZazodOnTheFlyChecker *checker = start({QStringLiteral("tset teh"), QStringLiteral("teh tset tset")});
    QVERIFY(checker);
    QCOMPARE(checker->misspellingMarks().size(), 5);
    checker->clearMisspellingForWord(QStringLiteral("tset"));
    QCOMPARE(describe(marks(checker)), QStringLiteral("0:5-0:8 1:0-1:3"));
}

// Taking out the four columns of "tset" moves "teh" from 9-12 to 5-8. The marks are compared once
// right after the removal and again after settling, so that the re-check neither brings the old
// mark back nor doubles the other.
void ZazodOnTheFlyTest::deletingTheTextDeletesTheMark()
{
    ZazodOnTheFlyChecker *checker = start({QStringLiteral("a tset b teh")});
    QVERIFY(checker);
    QCOMPARE(checker->misspellingMarks().size(), 2);
    m_doc->removeText(Penna::Range(0, 2, 0, 6));
    QCOMPARE(describe(marks(checker)), QStringLiteral("0:5-0:8"));
    QVERIFY(settle(checker));
    QCOMPARE(describe(marks(checker)), QStringLiteral("0:5-0:8"));
}

void ZazodOnTheFlyTest::refreshChecksAgain()
{
    ZazodOnTheFlyChecker *checker = start({QStringLiteral("a tset b teh")});
    QVERIFY(checker);
    checker->refreshSpellCheck();
    // Seen before the event loop runs again: the old marks go at once and the new ones come with
    // the next check.
    QVERIFY2(checker->misspellingMarks().isEmpty(), qPrintable(describe(marks(checker))));
    QVERIFY(settle(checker));
    QCOMPARE(describe(marks(checker)), QStringLiteral("0:2-0:6 0:9-0:12"));
}

// The last column lists all marks expected after the insertion, an empty string meaning none. The
// rows cover edits where the word to re-check is larger than the inserted text: "x" put at column
// 6 of "quik" gives "quxik", marked as a whole from 4 to 9, and "'t" joins "don" to the right word
// "don't".
void ZazodOnTheFlyTest::edits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Penna::Cursor>("at");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("expected");

    QTest::newRow("inside a misspelled word") << "the quik fox" << Penna::Cursor(0, 6) << "x" << "0:4-0:9";
    QTest::newRow("inside, now right") << "the qick fox" << Penna::Cursor(0, 5) << "u" << "";
    QTest::newRow("right after a word") << "the quick" << Penna::Cursor(0, 9) << "z" << "0:4-0:10";
    QTest::newRow("contraction finished") << "I don" << Penna::Cursor(0, 5) << "'t" << "";
    QTest::newRow("contraction misspelled") << "I dno" << Penna::Cursor(0, 5) << "'t" << "0:2-0:7";
    // The inserted text holds a line end, so the typo lies on a line that did not exist before the
    // edit.
    QTest::newRow("a new line") << "good" << Penna::Cursor(0, 4) << "\nbda" << "1:0-1:3";
}

void ZazodOnTheFlyTest::edits()
{
    QFETCH(QString, text);
    QFETCH(Penna::Cursor, at);
    QFETCH(QString, inserted);
    QFETCH(QString, expected);
    ZazodOnTheFlyChecker *checker = start({text});
    QVERIFY(checker);
    m_doc->insertText(at, inserted);
    QVERIFY(settle(checker));
    QCOMPARE(describe(marks(checker)), expected);
}

void ZazodOnTheFlyTest::editOutOfViewRecordsNothing()
{
    ZazodOnTheFlyChecker *checker = start(repeated(QStringLiteral("line %1 good"), 300));
    QVERIFY(checker);
    // The text starts without typos, so a mark found at the end could come from nothing but the
    // edit.
    QVERIFY2(checker->misspellingMarks().isEmpty(), qPrintable(describe(marks(checker))));
    m_doc->insertText(Penna::Cursor(280, 0), QStringLiteral("wrod "));
    // Looked at before the event loop runs, when a range recorded by the edit would still be
    // waiting in the queue.
    QVERIFY2(checker->queuedRanges().isEmpty(), qPrintable(describe(checker->queuedRanges())));
    QVERIFY(settle(checker));
    QVERIFY2(checker->misspellingMarks().isEmpty(), qPrintable(describe(marks(checker))));
}

// A missing dictionary must lead to warnings and no marks, and the checker must still come to
// rest.
void ZazodOnTheFlyTest::unknownDictionary()
{
    // Expected messages have to be announced before they are printed; Qt Test also fails the test
    // if one of them does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no spelling dictionary")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("for on-the-fly spell checking")));
    m_doc.reset(new ZazodDocument);
    m_doc->setText(QStringLiteral("a tset b"));
    // Set before checking is turned on, so the checker meets the unknown name from its first run.
    m_doc->setDefaultDictionary(QStringLiteral("xx_NOPE"));
    m_view = static_cast<ZazodView *>(m_doc->createView(nullptr));
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    m_doc->onTheFlySpellCheckingEnabled(true);
    QVERIFY(settle(m_doc->onTheFlyChecker()));
    QVERIFY2(m_doc->onTheFlyChecker()->misspellingMarks().isEmpty(),
             qPrintable(describe(marks(m_doc->onTheFlyChecker()))));
}

// Compares the mark's address, not its range, so a mark deleted and made again at the same place
// would not pass. The signal is emitted by hand, which leaves the highlighting itself as it was.
void ZazodOnTheFlyTest::highlightingChangeKeepsMarks()
{
    ZazodOnTheFlyChecker *checker = start({QStringLiteral("a tset b")});
    QVERIFY(checker);
    QCOMPARE(checker->misspellingMarks().size(), 1);
    Penna::MovingRange *mark = checker->misspellingMarks().first();
    emit m_doc->highlightingModeChanged(m_doc.get());
    QCOMPARE(checker->misspellingMarks(), QList<Penna::MovingRange *>{mark});
}

// Code is not checked, strings are, and a string runs over line ends. One
// edit turns many lines into string or back, far past what it highlights
// at once; the views then ask for those lines as they paint them. The edits
// are "line text" each, the text put at the start of the line.
void ZazodOnTheFlyTest::changedHighlightingIsChecked_data()
{
    QTest::addColumn<bool>("stringBefore");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<int>("firstChanged");

    // Line 5 opens a string (or closes the one running there), line 6
    // closes it again and so ends as before, line 8 opens another: every
    // line below changes.
    const QStringList openCloseOpen{"5 \"", "6 \"", "8 \""};
    // Longer than the look-ahead: the quote on line 91 is found as the
    // lines below are asked for.
    QStringList indentThenQuote;
    // The first space ends the line number and the second is the text, so each of the 86 lines
    // from 5 to 90 gets one space at its start. That changes the lines without changing their
    // context.
    for (int line = 5; line < 91; ++line)
        indentThenQuote << QStringLiteral("%1  ").arg(line);
    indentThenQuote << QStringLiteral("91 \"");

    QTest::newRow("a string opened past a line that keeps its context") << false << openCloseOpen << 9;
    QTest::newRow("a string closed past a line that keeps its context") << true << openCloseOpen << 9;
    QTest::newRow("a string opened past the look-ahead") << false << indentThenQuote << 92;
    QTest::newRow("a string closed past the look-ahead") << true << indentThenQuote << 92;
}

void ZazodOnTheFlyTest::changedHighlightingIsChecked()
{
    QFETCH(bool, stringBefore);
    QFETCH(QStringList, edits);
    QFETCH(int, firstChanged);

    m_language.reset(new SpellHighlighting);
    QStringList lines = repeated(QStringLiteral("line %1 wrod"), 200);
    if (stringBefore)
        lines[2].prepend(QLatin1Char('"'));
    m_view = openDocument(m_doc, lines, m_language->get());
    QVERIFY(m_view);
    std::unique_ptr<ZazodView> second(static_cast<ZazodView *>(m_doc->createView(nullptr)));
    second->resize(500, 300);
    second->show();
    QVERIFY(QTest::qWaitForWindowExposed(second.get()));
    second->setCursorPosition(Penna::Cursor(150, 0));
    QTRY_VERIFY(second->visibleRange().containsLine(150));
    // Makes sure the first view really shows lines past 9, since otherwise the loop in check()
    // would have nothing to look at there.
    QVERIFY(m_view->visibleRange().containsLine(12));
    m_doc->onTheFlySpellCheckingEnabled(true);
    ZazodOnTheFlyChecker *checker = m_doc->onTheFlyChecker();
    QVERIFY(settle(checker));

    // Every shown line from the first changed one on is marked exactly when
    // it is string.
    auto check = [&](bool string) {
        QSet<int> marked;
        for (const Penna::Range &r : marks(checker))
            marked.insert(r.start().line());
        // Returns a description of the first wrong line, or an empty string if all is well. It
        // reports through its result because QVERIFY inside a lambda would leave the lambda and
        // not the test.
        for (ZazodView *view : {m_view, second.get()}) {
            const Penna::Range shown = view->visibleRange();
            for (int line = qMax(firstChanged, shown.start().line()); line <= shown.end().line(); ++line) {
                if (marked.contains(line) != string)
                    return QStringLiteral("line %1 %2 marked: %3")
                        .arg(line)
                        .arg(string ? "is not" : "is")
                        .arg(describe(marks(checker)));
            }
        }
        return QString();
    };
    // Confirms the state before the edits; without it the later check could pass on marks that
    // never changed.
    QString problem = check(stringBefore);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // Grouped into one edit, so the highlighting and the checker deal with all the insertions
    // together. No text holds a line end, so the line numbers stay right from one insertion to the
    // next.
    m_doc->editStart();
    for (const QString &edit : edits) {
        const int space = edit.indexOf(QLatin1Char(' '));
        m_doc->insertText(Penna::Cursor(edit.left(space).toInt(), 0), edit.mid(space + 1));
    }
    m_doc->editEnd();
    // Asks for each shown line as painting would, which brings its highlighting up to date; the
    // test thus does not depend on when the windows repaint.
    for (ZazodView *view : {m_view, second.get()}) {
        const Penna::Range shown = view->visibleRange();
        for (int line = shown.start().line(); line <= shown.end().line(); ++line)
            m_doc->zazodTextLine(line);
    }
    QVERIFY(settle(checker));
    problem = check(!stringBefore);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // Removed before cleanup() deletes the document, with time for delayed work to run while the
    // checker is still there.
    second.reset();
    QTest::qWait(150);
}

// Without a definition every word is checked; the test language leaves code
// alone. The lines take the new highlighting as the view asks for them.
void ZazodOnTheFlyTest::definitionSwitchIsChecked()
{
    ZazodOnTheFlyChecker *checker = start({QStringLiteral("code wrod"), QStringLiteral("\"a string wrod\"")});
    QVERIFY(checker);
    // Both typos are marked at first, in the code and in the string; after the switch the one in
    // the code has to lose its mark.
    QCOMPARE(describe(marks(checker)), QStringLiteral("0:5-0:9 1:10-1:14"));
    m_language.reset(new SpellHighlighting);
    m_doc->buffer().setHighlighting(m_language->get());
    // Each line must be asked for, since the new highlighting reaches a line no sooner than that.
    for (int line = 0; line < m_doc->lines(); ++line)
        m_doc->zazodTextLine(line);
    QVERIFY(settle(checker));
    QCOMPARE(describe(marks(checker)), QStringLiteral("1:10-1:14"));
}

// An edit that turns its own line into comment, or back into code, changes
// no context at the line's end; the line's other words are checked again
// all the same. The edits are "line:column text" inserted or "line:column
// -count" removed, one after the other.
void ZazodOnTheFlyTest::lineTurnedCommentIsChecked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // The two slashes shift the typos by two columns: from 5 and 14 in the plain code to 7 and 16
    // in the comment.
    QTest::newRow("comment typed at the line's start")
        << "code wrod and wrod" << QStringList{"0:0 //"} << "" << "0:7-0:11 0:16-0:20";
    // After the first slash the line is still code; the second one alone turns it into comment.
    QTest::newRow("one slash, then the other")
        << "code wrod and wrod" << QStringList{"0:0 /", "0:1 /"} << "" << "0:7-0:11 0:16-0:20";
    // The typo already in the comment is marked before the edit and must stay marked, moving from
    // 17 to 19, while "wrod" at 7 becomes comment and gains a mark.
    QTest::newRow("comment typed after the code")
        << "code wrod // and wrod" << QStringList{"0:2 //"} << "0:17-0:21" << "0:7-0:11 0:19-0:23";
    QTest::newRow("comment taken away") << "//code wrod and wrod" << QStringList{"0:0 -2"} << "0:7-0:11 0:16-0:20"
                                        << "";
    // Here the edit starts at column 5 and the word losing its mark lies behind it, at 12.
    QTest::newRow("comment after the code taken away")
        << "code // and wrod" << QStringList{"0:5 -2"} << "0:12-0:16" << "";
    QTest::newRow("a second line turned comment") << "good\ncode wrod" << QStringList{"1:0 //"} << "" << "1:7-1:11";
}

void ZazodOnTheFlyTest::lineTurnedCommentIsChecked()
{
    QFETCH(QString, text);
    QFETCH(QStringList, edits);
    QFETCH(QString, before);
    QFETCH(QString, after);

    m_language.reset(new SpellHighlighting);
    m_view = openDocument(m_doc, text.split(QLatin1Char('\n')), m_language->get());
    QVERIFY(m_view);
    m_doc->onTheFlySpellCheckingEnabled(true);
    ZazodOnTheFlyChecker *checker = m_doc->onTheFlyChecker();
    QVERIFY(settle(checker));
    QCOMPARE(describe(marks(checker)), before);

    for (const QString &edit : edits) {
        const int colon = edit.indexOf(QLatin1Char(':'));
        const int space = edit.indexOf(QLatin1Char(' '));
        const Penna::Cursor at(edit.left(colon).toInt(), edit.mid(colon + 1, space - colon - 1).toInt());
        const QString what = edit.mid(space + 1);
        if (what.startsWith(QLatin1Char('-')))
            m_doc->removeText(Penna::Range(at, Penna::Cursor(at.line(), at.column() + what.mid(1).toInt())));
        else
            m_doc->insertText(at, what);
        // Settles after each edit, so with two slashes the check after the first is finished
        // before the second is typed and cannot hide behind it.
        QVERIFY(settle(checker));
    }
    QCOMPARE(describe(marks(checker)), after);
}

// Needs a QApplication, which this macro makes in a build with widgets, because the tests show
// real views.
QTEST_MAIN(ZazodOnTheFlyTest)
#include "orvikontheflytest.moc"
