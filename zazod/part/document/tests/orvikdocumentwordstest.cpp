// Case changes, line joins, the word at a position and bracket matching of
// the document, over the small editing language.

#include "documentfixture.h"
#include "editinghighlighting.h"
#include "orvikconfig.h"

#include "pennatest.h"

#include <QtTest>

#include <memory>

using namespace DocumentFixture;

// Runs editing operations on a small document and compares the resulting text, modified flag,
// selection, highlighting or bracket range with expected values. Qt Test feeds each test from the
// function of the same name ending in _data and calls init() and cleanup() around every row, so no
// row sees text or undo steps left by another. The highlighting object is the one piece of state
// shared across rows. The join and removal tests also compare the edited document with a second
// one filled from the same text, which shows whether stale highlighting survived the edit.
Q_DECLARE_METATYPE(ZazodDocument::TextTransform)

class ZazodDocumentWordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void transformSelection_data();
    void transformSelection();
    void transformCharacter_data();
    void transformCharacter();
    void joinLines_data();
    void joinLines();
    void joinLinesHighlighting_data();
    void joinLinesHighlighting();
    void removeLinesHighlighting_data();
    void removeLinesHighlighting();
    void getWord_data();
    void getWord();
    void matchingBracket_data();
    void matchingBracket();
    void bracketMark();

private:
    // Fills the document with 300 lines; a string opens on line 20 and
    // closes on line 150.
    QStringList fillWithString();
    // Every line must be highlighted as the same text is from scratch.
    void verifyHighlightedAsFresh();

    // Created once and handed to each document, including the comparison one. It is released with
    // the test object, after the last cleanup(), so it outlives the documents that point to it.
    std::unique_ptr<EditingTest::EditingHighlighting> m_hl;
    ZazodDocument *m_doc = nullptr;
    ZazodView *m_view = nullptr;
};

void ZazodDocumentWordsTest::initTestCase()
{
    m_hl.reset(new EditingTest::EditingHighlighting);
}

// Gives each row a new, empty document with one view. The highlighting is set before a test fills
// in text, because the bracket rows depend on strings and comments being told apart from plain
// code.
void ZazodDocumentWordsTest::init()
{
    m_doc = new ZazodDocument();
    m_doc->buffer().setHighlighting(m_hl->get());
    // The cast is unchecked and relies on createView() returning a ZazodView; the tests need that
    // type to set block mode and the selection.
    m_view = static_cast<ZazodView *>(m_doc->createView(nullptr));
}

void ZazodDocumentWordsTest::cleanup()
{
    delete m_doc;
    m_doc = nullptr;
    m_view = nullptr;
}

void ZazodDocumentWordsTest::transformSelection_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Range>("selection");
    QTest::addColumn<bool>("block");
    // The enum can serve as a column type because of the metatype declaration at the top of the
    // file.
    QTest::addColumn<ZazodDocument::TextTransform>("how");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("modified");
    const auto up = ZazodDocument::Uppercase;
    const auto down = ZazodDocument::Lowercase;
    const auto cap = ZazodDocument::Capitalize;
    QTest::newRow("capitalize two words") << QStringList{"hello world"} << Penna::Range(0, 0, 0, 11) << false << cap
                                          << QStringList{"Hello World"} << true;
    // Column 2 is preceded by the letter 'e', so the selection starts mid-word and "llo" stays as
    // it is; the 'w' at column 6 follows a space and is raised.
    QTest::newRow("capitalize from inside a word") << QStringList{"hello world"} << Penna::Range(0, 2, 0, 11) << false
                                                   << cap << QStringList{"hello World"} << true;
    QTest::newRow("capitalize after a non-word character")
        << QStringList{"a.bc de"} << Penna::Range(0, 2, 0, 7) << false << cap << QStringList{"a.Bc De"} << true;
    // A line start counts as a word start: the 'e' at (1, 0) is raised even though the selection
    // runs on from the line above.
    QTest::newRow("capitalize over lines") << QStringList{"ab cd", "ef gh"} << Penna::Range(0, 3, 1, 5) << false << cap
                                           << QStringList{"ab Cd", "Ef Gh"} << true;
    // Text that already has the wanted case leaves the document unmodified. The single-character
    // case behaves differently, see transformCharacter_data().
    QTest::newRow("upper case of upper case text")
        << QStringList{"ABC def"} << Penna::Range(0, 0, 0, 3) << false << up << QStringList{"ABC def"} << false;
    QTest::newRow("lower case over two lines")
        << QStringList{"ABC", "DEF"} << Penna::Range(0, 1, 1, 2) << false << down << QStringList{"Abc", "deF"} << true;
    QTest::newRow("block upper case") << QStringList{"abcd", "efgh", "ijkl"} << Penna::Range(0, 1, 2, 3) << true << up
                                      << QStringList{"aBCd", "eFGh", "iJKl"} << true;
}

// Transforms the selected text with the end of the selection passed as the cursor. Afterwards the
// selection must be unchanged and the view's cursor must stand at that end, for normal and block
// selections alike.
void ZazodDocumentWordsTest::transformSelection()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Range, selection);
    QFETCH(bool, block);
    QFETCH(ZazodDocument::TextTransform, how);
    QFETCH(QStringList, expected);
    QFETCH(bool, modified);
    fill(*m_doc, lines);
    m_view->setBlockSelection(block);
    m_view->setSelection(selection);

    m_doc->transform(m_view, selection.end(), how);

    QCOMPARE(linesOf(*m_doc), expected);
    QCOMPARE(m_doc->isModified(), modified);
    QCOMPARE(m_view->selectionRange(), selection);
    QCOMPARE(m_view->cursorPosition(), selection.end());
}

void ZazodDocumentWordsTest::transformCharacter_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<ZazodDocument::TextTransform>("how");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("modified");
    QTest::newRow("upper case") << "abc" << 1 << ZazodDocument::Uppercase << "aBc" << true;
    // Without a selection the character is replaced even when its case is already right, so the
    // text stays equal but the document counts as modified.
    QTest::newRow("already upper case still replaced") << "aBc" << 1 << ZazodDocument::Uppercase << "aBc" << true;
    QTest::newRow("lower case") << "ABC" << 0 << ZazodDocument::Lowercase << "aBC" << true;
    // Capitalize works on the whole word around the cursor: column 4 is an 'l', yet the letter
    // raised is the 'h' at column 2.
    QTest::newRow("capitalize inside a word") << "x hello" << 4 << ZazodDocument::Capitalize << "x Hello" << true;
    QTest::newRow("at the line end nothing") << "abc" << 3 << ZazodDocument::Uppercase << "abc" << false;
    // Column 7 is the line's length, where upper case finds no character to change. Capitalize
    // still acts there, since the word ending at the cursor counts.
    QTest::newRow("capitalize just after a word") << "x hello" << 7 << ZazodDocument::Capitalize << "x Hello" << true;
}

// Sets no selection, so transform() works from the cursor position alone.
void ZazodDocumentWordsTest::transformCharacter()
{
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(ZazodDocument::TextTransform, how);
    QFETCH(QString, expected);
    QFETCH(bool, modified);
    fill(*m_doc, {line});
    m_doc->transform(m_view, Penna::Cursor(0, column), how);
    QCOMPARE(m_doc->line(0), expected);
    QCOMPARE(m_doc->isModified(), modified);
    // A line outside the document: nothing, no crash.
    m_doc->transform(m_view, Penna::Cursor(5, 0), how);
    QCOMPARE(m_doc->lines(), 1);
}

// The rows fix the spacing rule: leading blanks of the next line are dropped and one space is put
// between the two parts, unless the previous line is empty or already ends in a space, or nothing
// is left of the next line.
void ZazodDocumentWordsTest::joinLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("indented next line") << QStringList{"abc", "    def"} << 0 << 1 << QStringList{"abc def"};
    QTest::newRow("blank next line vanishes") << QStringList{"abc", "   ", "x"} << 0 << 1 << QStringList{"abc", "x"};
    QTest::newRow("previous ends in a space") << QStringList{"abc ", "def"} << 0 << 1 << QStringList{"abc def"};
    QTest::newRow("empty previous line") << QStringList{"", "  def"} << 0 << 1 << QStringList{"def"};
    // The last index is inclusive: 0 to 2 joins three lines and leaves "d" alone.
    QTest::newRow("three lines") << QStringList{"a", "b", " c", "d"} << 0 << 2 << QStringList{"a b c", "d"};
    QTest::newRow("first equal to last") << QStringList{"a", "b"} << 1 << 1 << QStringList{"a", "b"};
    // A last line beyond the end is cut back to the final line, so 1 to 9 joins "b" and "c". A
    // first line beyond the end, as in the next row, changes nothing.
    QTest::newRow("past the last line") << QStringList{"a", "b", "c"} << 1 << 9 << QStringList{"a", "b c"};
    QTest::newRow("first outside") << QStringList{"a", "b"} << 4 << 6 << QStringList{"a", "b"};
}

void ZazodDocumentWordsTest::joinLines()
{
    QFETCH(QStringList, lines);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, expected);
    fill(*m_doc, lines);
    m_doc->joinLines(uint(first), uint(last));
    QCOMPARE(linesOf(*m_doc), expected);
    // Rows where nothing is joined add no undo step of their own, so undo is tried just for rows
    // that change the text.
    if (expected != lines) {
        // One undo step brings everything back.
        m_doc->undo();
        QCOMPARE(linesOf(*m_doc), lines);
    }
}

// The rows vary how far the document was highlighted before the edit and where the join lies
// relative to the multi-line string, since a string left open on one line decides how the
// following lines are highlighted. A value of -1 means that no line is requested beforehand.
void ZazodDocumentWordsTest::joinLinesHighlighting_data()
{
    QTest::addColumn<int>("highlightedBefore");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // Lines 0..299; a string opens on line 20 and closes on line 150.
    QTest::newRow("nothing highlighted yet") << -1 << 10 << 200;
    QTest::newRow("the first lines highlighted") << 0 << 10 << 200;
    QTest::newRow("everything highlighted") << 299 << 10 << 200;
    QTest::newRow("the string's opening joined in") << 299 << 15 << 40;
    QTest::newRow("the string's close joined in") << 299 << 140 << 160;
    QTest::newRow("up to the last line") << 299 << 250 << 299;
}

void ZazodDocumentWordsTest::joinLinesHighlighting()
{
    QFETCH(int, highlightedBefore);
    QFETCH(int, first);
    QFETCH(int, last);

    const QStringList lines = fillWithString();
    // Asking for a line makes the document highlight up to it, which sets the starting state for
    // the edit.
    if (highlightedBefore >= 0)
        m_doc->zazodTextLine(highlightedBefore);
    m_doc->joinLines(uint(first), uint(last));

    verifyHighlightedAsFresh();

    m_doc->undo();
    QCOMPARE(linesOf(*m_doc), lines);
}

void ZazodDocumentWordsTest::removeLinesHighlighting_data()
{
    QTest::addColumn<int>("highlightedBefore");
    QTest::addColumn<Penna::Range>("range");
    // Lines 0..299; a string opens on line 20 and closes on line 150.
    QTest::newRow("nothing highlighted yet") << -1 << Penna::Range(10, 2, 200, 3);
    QTest::newRow("the first lines highlighted") << 0 << Penna::Range(10, 2, 200, 3);
    QTest::newRow("highlighted into the removal") << 100 << Penna::Range(10, 2, 200, 3);
    QTest::newRow("everything highlighted") << 299 << Penna::Range(10, 2, 200, 3);
    QTest::newRow("the string's opening removed") << 299 << Penna::Range(15, 0, 40, 0);
    QTest::newRow("the string's close removed") << 60 << Penna::Range(140, 4, 160, 0);
    QTest::newRow("into the string, from line 0") << -1 << Penna::Range(0, 0, 100, 0);
    QTest::newRow("to the end") << 299 << Penna::Range(250, 0, 299, 15);
    // The end (300, 0) is one line past the last index, 299, and removeText() must still accept
    // it.
    QTest::newRow("everything") << 299 << Penna::Range(0, 0, 300, 0);
    // Undone, the lines come back past what was highlighted.
    QTest::newRow("everything, nothing highlighted yet") << -1 << Penna::Range(0, 0, 300, 0);
    QTest::newRow("from line 1, the first lines highlighted") << 0 << Penna::Range(1, 0, 299, 15);
}

// Checks the highlighting twice, after the removal and again after undo, because the restored
// lines need correct highlighting as well as correct text.
void ZazodDocumentWordsTest::removeLinesHighlighting()
{
    QFETCH(int, highlightedBefore);
    QFETCH(Penna::Range, range);

    const QStringList lines = fillWithString();
    if (highlightedBefore >= 0)
        m_doc->zazodTextLine(highlightedBefore);
    QVERIFY(m_doc->removeText(range));

    verifyHighlightedAsFresh();

    m_doc->undo();
    QCOMPARE(linesOf(*m_doc), lines);
    verifyHighlightedAsFresh();
}

// Returns the text it filled in, so that callers can compare against it after undo.
QStringList ZazodDocumentWordsTest::fillWithString()
{
    const QStringList lines = linesWithString();
    fill(*m_doc, lines);
    return lines;
}

// Builds a second document from the current text and compares line by line from the top. A failed
// check returns from this helper alone by default, so the calling test carries on although it is
// already marked as failed.
void ZazodDocumentWordsTest::verifyHighlightedAsFresh()
{
    ZazodDocument fresh;
    fresh.buffer().setHighlighting(m_hl->get());
    fill(fresh, linesOf(*m_doc));
    QCOMPARE(m_doc->lines(), fresh.lines());
    for (int i = 0; i < fresh.lines(); ++i) {
        const Zazod::TextLine edited = m_doc->zazodTextLine(i);
        const Zazod::TextLine expected = fresh.zazodTextLine(i);
        QVERIFY2(edited->attributesList() == expected->attributesList(), qPrintable(QString::number(i)));
        // The context stack is what a line passes on to the next one. Comparing it catches a wrong
        // carried-over state even where the line's own attributes look right.
        QVERIFY2(edited->contextStack() == expected->contextStack(), qPrintable(QString::number(i)));
    }
}

void ZazodDocumentWordsTest::getWord_data()
{
    QTest::addColumn<Penna::Cursor>("position");
    QTest::addColumn<QString>("word");
    // "foo  bar_1(x)"
    QTest::newRow("just after the last letter") << Penna::Cursor(0, 3) << "foo";
    // Underscore and digits belong to a word, while the '(' at column 10 ends it.
    QTest::newRow("at the first letter") << Penna::Cursor(0, 5) << "bar_1";
    QTest::newRow("inside") << Penna::Cursor(0, 7) << "bar_1";
    QTest::newRow("between two spaces") << Penna::Cursor(0, 4) << "";
    QTest::newRow("at the line end") << Penna::Cursor(0, 13) << "";
    QTest::newRow("past the line end") << Penna::Cursor(0, 14) << "";
    QTest::newRow("line outside") << Penna::Cursor(3, 0) << "";
}

void ZazodDocumentWordsTest::getWord()
{
    QFETCH(Penna::Cursor, position);
    QFETCH(QString, word);
    fill(*m_doc, {QStringLiteral("foo  bar_1(x)")});
    QCOMPARE(m_doc->getWord(position), word);
}

void ZazodDocumentWordsTest::matchingBracket_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("position");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<int>("limit");
    QTest::addColumn<Penna::Range>("match");
    const Penna::Range none = Penna::Range::invalid();
    QTest::newRow("forward") << QStringList{"a(b[c]d)"} << Penna::Cursor(0, 1) << false << 10
                             << Penna::Range(0, 1, 0, 7);
    // Outside overwrite mode, with brackets on both sides of the cursor, the ')' at column 2 is
    // chosen over the '(' at column 3.
    QTest::newRow("bracket before the cursor wins")
        << QStringList{"(a)(b)"} << Penna::Cursor(0, 3) << false << 10 << Penna::Range(0, 0, 0, 2);
    QTest::newRow("overwrite takes the one under the cursor")
        << QStringList{"(a)(b)"} << Penna::Cursor(0, 3) << true << 10 << Penna::Range(0, 3, 0, 5);
    // Overwrite mode does not fall back to the character before the cursor: 'x' is under it, so
    // the ')' at column 2 is ignored.
    QTest::newRow("overwrite without one under the cursor")
        << QStringList{"(a)x"} << Penna::Cursor(0, 3) << true << 10 << none;
    QTest::newRow("backward over lines") << QStringList{"{", "  [x]", "}"} << Penna::Cursor(2, 1) << false << 10
                                         << Penna::Range(0, 0, 2, 0);
    QTest::newRow("nested") << QStringList{"((()))"} << Penna::Cursor(0, 1) << false << 10 << Penna::Range(0, 0, 0, 5);
    QTest::newRow("string bracket skipped")
        << QStringList{"f(\")\", x)"} << Penna::Cursor(0, 2) << false << 10 << Penna::Range(0, 1, 0, 8);
    QTest::newRow("comment bracket skipped")
        << QStringList{"{ // }", "}"} << Penna::Cursor(0, 0) << false << 10 << Penna::Range(0, 0, 1, 0);
    // Brackets match within the same kind of text. From the '(' inside the first string, the plain
    // ')' at column 4 is passed over and the ')' at column 7, inside the second string, is taken.
    QTest::newRow("inside a string among strings")
        << QStringList{"\"(\" ) \")\""} << Penna::Cursor(0, 1) << false << 10 << Penna::Range(0, 1, 0, 7);
    QTest::newRow("no bracket") << QStringList{"abc"} << Penna::Cursor(0, 1) << false << 10 << none;
    QTest::newRow("no match") << QStringList{"(((", "x"} << Penna::Cursor(0, 0) << false << 10 << none;
    // The limit counts lines away from the starting bracket. The ')' is three lines down, so 2
    // misses it and 3, in the next row, reaches it.
    QTest::newRow("beyond the line limit")
        << QStringList{"(", "", "", ")"} << Penna::Cursor(0, 0) << false << 2 << none;
    QTest::newRow("just within the line limit")
        << QStringList{"(", "", "", ")"} << Penna::Cursor(0, 0) << false << 3 << Penna::Range(0, 0, 3, 0);
    QTest::newRow("line outside") << QStringList{"()"} << Penna::Cursor(4, 0) << false << 10 << none;
}

void ZazodDocumentWordsTest::matchingBracket()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, position);
    QFETCH(bool, overwrite);
    QFETCH(int, limit);
    QFETCH(Penna::Range, match);
    fill(*m_doc, lines);
    m_doc->config()->setOvr(overwrite);
    // The range serves as input and output: it goes in empty at the cursor position and comes back
    // spanning both brackets when a match is found. Its content after a failed search is not
    // compared.
    Penna::Range range(position, position);
    const bool found = m_doc->findMatchingBracket(range, limit);
    QCOMPARE(found, match.isValid());
    if (found)
        QCOMPARE(range, match);
}

void ZazodDocumentWordsTest::bracketMark()
{
    fill(*m_doc, {QStringLiteral("(a) b")});
    Penna::Range mark = Penna::Range::invalid();
    m_doc->newBracketMark(Penna::Cursor(0, 0), mark, 5000);
    QCOMPARE(mark, Penna::Range(0, 0, 0, 2));
    // No bracket touches column 5, the line end, so the valid mark left by the first call must
    // become invalid. This step depends on that earlier call.
    m_doc->newBracketMark(Penna::Cursor(0, 5), mark, 5000);
    QVERIFY(!mark.isValid());
    // An invalid mark is left as it is: here a range with one invalid end.
    mark = Penna::Range(Penna::Cursor(0, 1), Penna::Cursor(-1, -1));
    // Comparing with a copy is stricter than testing for validity: a mark reset to some other
    // invalid range would pass isValid() being false but fail here.
    const Penna::Range before = mark;
    m_doc->newBracketMark(Penna::Cursor(0, 5), mark, 5000);
    QCOMPARE(mark, before);
}

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(ZazodDocumentWordsTest)

#include "orvikdocumentwordstest.moc"
