// Cursor movement of the text area: word moves, smart Home and End, up and
// down with the remembered x, page moves with and without the completion
// popup, selection growth by words and lines, smart newline and deleting
// words.

#include "inputfixture.h"

#include "orvikcompletionwidget.h"
#include "orvikconfig.h"
#include "orviklayoutcache.h"
#include "orviktextlayout.h"

#include <QSignalSpy>

using namespace ViewFixture;
using namespace InputFixture;

// Checks how the text area moves the cursor by calling its movement methods directly, or by
// sending mouse events for the drag tests, and comparing the cursor, selection or first visible
// line afterwards. Every test builds its own Fixture from the lines it needs, so no state passes
// from one test to the next. Moves that depend on the one before, such as the Home toggle or the
// remembered x, are made in a row without setting the cursor in between, because that would reset
// what is tested. Distances that depend on font and window size are read from the area and not
// written as numbers.
class ZazodViewMovesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wordMoves_data();
    void wordMoves();
    void homeAndEnd_data();
    void homeAndEnd();
    void homeOnWrappedLine();
    void upAndDownKeepX();
    void pageDownScrollsAndKeepsRow();
    void pageDownAtEndMovesCursor();
    void pagingWithCompletion();
    void tripleClickDragGrowsByLines_data();
    void tripleClickDragGrowsByLines();
    void doubleClickDragGrowsByWords_data();
    void doubleClickDragGrowsByWords();
    void foreignSelectionResetsAnchor();
    void smartNewline_data();
    void smartNewline();
    void deleteWordIsOneEdit_data();
    void deleteWordIsOneEdit();
    void matchingBracket_data();
    void matchingBracket();
};

void ZazodViewMovesTest::wordMoves_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("from");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<Penna::Cursor>("expected");

    // The word "foo" covers columns 0 to 3, two blanks follow, and "bar" starts at 5. From 5 to
    // the left the move crosses the blanks and then the word, to 0; from 0 to the right it crosses
    // both and lands on 5.
    const QStringList twoWords{QStringLiteral("foo  bar")};
    QTest::newRow("left over blanks to the word start")
        << twoWords << Penna::Cursor(0, 5) << false << Penna::Cursor(0, 0);
    QTest::newRow("right skips the blanks after a word")
        << twoWords << Penna::Cursor(0, 0) << true << Penna::Cursor(0, 5);
    // From 4 the move crosses the two blanks and then the whole run of plus signs, ending at 0. A
    // run of delimiters is crossed as one piece, like a word.
    QTest::newRow("left stops before delimiters")
        << QStringList{QStringLiteral("++  word")} << Penna::Cursor(0, 4) << false << Penna::Cursor(0, 0);
    // The run covers columns 3 to 5. The move ends at its start and leaves the blank and "ab" for
    // the next one.
    QTest::newRow("left from a delimiter run at the line end")
        << QStringList{QStringLiteral("ab ++")} << Penna::Cursor(0, 5) << false << Penna::Cursor(0, 3);
    // A line break is a stop of its own: the move goes just across it, to the start of the next
    // line or the end of the one above, and not on to a further word.
    const QStringList twoLines{QStringLiteral("ab"), QStringLiteral("cd")};
    QTest::newRow("right at a line end goes to the next line")
        << twoLines << Penna::Cursor(0, 2) << true << Penna::Cursor(1, 0);
    QTest::newRow("right at the document end stays") << twoLines << Penna::Cursor(1, 2) << true << Penna::Cursor(1, 2);
    QTest::newRow("left at a line start goes to the line above")
        << twoLines << Penna::Cursor(1, 0) << false << Penna::Cursor(0, 2);
    QTest::newRow("left at the document start stays")
        << twoLines << Penna::Cursor(0, 0) << false << Penna::Cursor(0, 0);
}

void ZazodViewMovesTest::wordMoves()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, from);
    QFETCH(bool, forward);
    QFETCH(Penna::Cursor, expected);

    Fixture f(lines);
    QVERIFY(f.view->setCursorPosition(from));
    if (forward)
        f.area()->wordNext();
    else
        f.area()->wordPrev();
    QCOMPARE(f.view->cursorPosition(), expected);
}

void ZazodViewMovesTest::homeAndEnd_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("smartHome");
    QTest::addColumn<bool>("home");
    // The column expected after each press in turn; the length of the list is the number of
    // presses.
    QTest::addColumn<QList<int>>("columns");

    // The first non-blank is at 4. From 6 Home goes there, from 4 on to 0, and from 0 back to 4.
    QTest::newRow("home toggles first non-blank and start")
        << QStringLiteral("    word") << 6 << true << true << QList<int>{4, 0, 4};
    // With no text on the line there is no second place to toggle to, so both presses give 0.
    QTest::newRow("home on a white-space line") << QStringLiteral("    ") << 2 << true << true << QList<int>{0, 0};
    QTest::newRow("home without smart home") << QStringLiteral("    word") << 6 << false << true << QList<int>{0, 0};
    // The mirror image of Home: the text ends at 4 and the line at 7. The cursor starts at the
    // line end, so the first press goes back to 4.
    QTest::newRow("end toggles text end and line end")
        << QStringLiteral("word   ") << 7 << true << false << QList<int>{4, 7, 4};
    QTest::newRow("end without smart home") << QStringLiteral("word   ") << 7 << false << false << QList<int>{7, 7};
}

void ZazodViewMovesTest::homeAndEnd()
{
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(bool, smartHome);
    QFETCH(bool, home);
    QFETCH(QList<int>, columns);

    Fixture f(QStringList{line});
    f.doc->config()->setSmartHome(smartHome);
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(0, column)));
    // The cursor is not put back between presses, since the toggle depends on where the press
    // before it ended.
    for (int expected : columns) {
        if (home)
            f.area()->home();
        else
            f.area()->end();
        QCOMPARE(f.view->cursorPosition().column(), expected);
    }
}

void ZazodViewMovesTest::homeOnWrappedLine()
{
    Fixture f(QStringList{QStringLiteral("word ").repeated(60)}, 300);
    f.view->config()->setDynWordWrap(true);
    // The new wrap setting has to reach the layout before view lines are counted.
    QCoreApplication::processEvents();
    // On a line that does not wrap there would be no second view line to ask the cache for below.
    QVERIFY2(f.area()->cache()->viewLineCount(0) > 1, "the line should wrap");

    const ZazodTextLayout second = f.area()->cache()->textLayout(0u, 1);
    // Taken from the layout because the wrap column depends on the font. Three columns further on
    // is still inside the second view line.
    const int start = second.startCol();
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(0, start + 3)));
    f.area()->home();
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(0, start));
    // At the view line's start the smart rules apply: no indentation, so
    // the line's start.
    f.area()->home();
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(0, 0));
}

void ZazodViewMovesTest::upAndDownKeepX()
{
    Fixture f(QStringList{QStringLiteral("abcdefgh"), QStringLiteral("ab"), QStringLiteral("abcdefgh")});
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(0, 6)));
    // On the first line there is nothing above, so the cursor stays where it is, column included.
    f.area()->cursorUp();
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(0, 6));

    // The middle line has just two characters, so the cursor stops at its end, column 2. The x of
    // column 6 is still remembered, and the next move down returns to it.
    f.area()->cursorDown();
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(1, 2));
    f.area()->cursorDown();
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(2, 6));
    f.area()->cursorDown();
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(2, 6));
    // Two moves up pass over the short line again, and the remembered x must survive that way too.
    // Both long lines hold the same text, so the same x means the same column.
    f.area()->cursorUp();
    f.area()->cursorUp();
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(0, 6));
}

void ZazodViewMovesTest::pageDownScrollsAndKeepsRow()
{
    Fixture f(numberedLines(100));
    f.setRows(10);
    // With this off, a page move scrolls the view and the cursor keeps its row on the screen.
    f.doc->config()->setPageUpDownMovesCursor(false);
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(2, 3)));
    const int margin = f.area()->scrollMarginInForce();
    const int displayed = f.area()->linesDisplayed();

    f.area()->pageDown();
    QCOMPARE(f.area()->startLine(), displayed - margin);
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(2 + displayed - margin, 3));

    // Page up goes back by the same amount, so view and cursor both end exactly where they began.
    f.area()->pageUp();
    QCOMPARE(f.area()->startLine(), 0);
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(2, 3));
}

void ZazodViewMovesTest::pageDownAtEndMovesCursor()
{
    Fixture f(numberedLines(30));
    f.setRows(10);
    f.doc->config()->setPageUpDownMovesCursor(false);
    // Brings the view to the end of the document, so the start line read next is the last one it
    // can scroll to.
    f.area()->bottom_end();
    const int maxStart = f.area()->startLine();
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(maxStart, 0)));
    // The cursor is put on the top visible line, which must not scroll the view; otherwise the
    // comparison after the page move would start from a different place.
    QCOMPARE(f.area()->startLine(), maxStart);

    f.area()->pageDown();
    QCOMPARE(f.area()->startLine(), maxStart);
    const int n = qMax(f.area()->linesDisplayed() - 1 - f.area()->scrollMarginInForce(), 0);
    QCOMPARE(f.view->cursorPosition().line(), qMin(maxStart + n, 29));
}

void ZazodViewMovesTest::pagingWithCompletion()
{
    Fixture f(numberedLines(100));
    f.setRows(10);
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(5, 0)));
    ZazodCompletionWidget *popup = f.view->completionWidget();
    popup->startCompletion(Penna::Range(Penna::Cursor(5, 0), Penna::Cursor(5, 0)), nullptr);
    // Checked first because without an active popup the moves below would go to the text.
    QVERIFY(f.view->isCompletionActive());

    // The popup takes the moves: the text cursor and the view stay.
    for (bool extend : {false, true}) {
        f.area()->pageDown(extend);
        f.area()->pageUp(extend);
        QCOMPARE(f.view->cursorPosition(), Penna::Cursor(5, 0));
        QCOMPARE(f.area()->startLine(), 0);
    }

    f.area()->cursorDown();
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(5, 0));

    // Selecting moves the text cursor even with the popup shown.
    f.area()->cursorDown(true);
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(6, 0));
    f.area()->cursorUp(true);
    QCOMPARE(f.view->cursorPosition(), Penna::Cursor(5, 0));
}

void ZazodViewMovesTest::tripleClickDragGrowsByLines_data()
{
    QTest::addColumn<int>("dragLine");
    QTest::addColumn<Penna::Range>("expected");

    QTest::newRow("down") << 12 << Penna::Range(10, 0, 13, 0);
    QTest::newRow("up") << 8 << Penna::Range(8, 0, 11, 0);
    QTest::newRow("same line") << 10 << Penna::Range(10, 0, 11, 0);
}

void ZazodViewMovesTest::tripleClickDragGrowsByLines()
{
    QFETCH(int, dragLine);
    QFETCH(Penna::Range, expected);

    Fixture f(numberedLines(16));
    f.setRows(16);
    const QPoint at = pointAt(f, 10, 2);
    // A press at the same point right after a double click counts as the third click and selects
    // the whole line.
    doubleClick(f.area(), at);
    press(f.area(), at);
    QCOMPARE(f.view->selectionRange(), Penna::Range(10, 0, 11, 0));

    dragTo(f.area(), pointAt(f, dragLine, 3));
    QCOMPARE(f.view->selectionRange(), expected);
    release(f.area(), pointAt(f, dragLine, 3));
    // The release ends the drag and sets the mode back to 0, so later mouse moves do not go on
    // growing the selection by lines.
    QCOMPARE(f.area()->currentDragSelectionMode(), 0);
}

void ZazodViewMovesTest::doubleClickDragGrowsByWords_data()
{
    QTest::addColumn<int>("dragColumn");
    QTest::addColumn<Penna::Range>("expected");

    // "alpha beta gamma delta": gamma is 11..16, delta 17..22.
    QTest::newRow("right to the end of the word under the pointer") << 19 << Penna::Range(0, 11, 0, 22);
    QTest::newRow("left to the start of the word under the pointer") << 2 << Penna::Range(0, 0, 0, 16);
}

void ZazodViewMovesTest::doubleClickDragGrowsByWords()
{
    QFETCH(int, dragColumn);
    QFETCH(Penna::Range, expected);

    Fixture f(QStringList{QStringLiteral("alpha beta gamma delta")});
    doubleClick(f.area(), pointAt(f, 0, 13));
    QCOMPARE(f.view->selectionText(), QStringLiteral("gamma"));

    // The double click's own press is still held.
    mouse(f.area(), QEvent::MouseButtonDblClick, pointAt(f, 0, 13), Qt::LeftButton, Qt::LeftButton);
    dragTo(f.area(), pointAt(f, 0, dragColumn));
    QCOMPARE(f.view->selectionRange(), expected);
}

void ZazodViewMovesTest::foreignSelectionResetsAnchor()
{
    Fixture f(numberedLines(5));
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(0, 0)));
    // Two extending moves leave the anchor at the place where the first one began.
    f.area()->cursorNextChar(true);
    f.area()->cursorNextChar(true);
    QCOMPARE(f.area()->currentSelectionAnchor(), Penna::Cursor(0, 0));

    // This selection is set through the view, not by a move of the area. The anchor must follow to
    // its start, or a later extension would grow from the old place at 0,0.
    f.view->setSelection(Penna::Range(2, 1, 3, 2));
    QCOMPARE(f.area()->currentSelectionAnchor(), Penna::Cursor(2, 1));
    f.view->clearSelection();
    QVERIFY(!f.area()->currentSelectionAnchor().isValid());
}

void ZazodViewMovesTest::smartNewline_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    // The whole second line: the prefix repeated from the first line, followed by whatever stood
    // behind the cursor.
    QTest::addColumn<QString>("newLine");

    QTest::newRow("comment sign repeated") << QStringLiteral("    // word") << 11 << QStringLiteral("    // ");
    // The break falls between "wo" and "rd". The four blanks are repeated and "rd" follows them.
    QTest::newRow("inside an indented word") << QStringLiteral("    word") << 6 << QStringLiteral("    rd");
    QTest::newRow("white-space line repeated whole") << QStringLiteral("  ") << 2 << QStringLiteral("  ");
    // Only what lies before the cursor may be repeated. At column 3 that is two blanks and one
    // dash, and with the remaining "- x" behind it the new line reads "  -- x" again. Repeating
    // the full comment sign would give one dash too many.
    QTest::newRow("never beyond the cursor") << QStringLiteral("  -- x") << 3 << QStringLiteral("  -- x");
}

void ZazodViewMovesTest::smartNewline()
{
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(QString, newLine);

    Fixture f(QStringList{line});
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(0, column)));
    f.area()->doSmartNewline();
    QCOMPARE(f.doc->lines(), 2);
    // The first line keeps exactly the text before the cursor, blanks at its end included.
    QCOMPARE(f.doc->line(0), line.left(column));
    QCOMPARE(f.doc->line(1), newLine);
}

void ZazodViewMovesTest::deleteWordIsOneEdit_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("expected");

    // From column 8 the word move to the left ends at 4, so "bar " goes with its blank. In the
    // other row the move from 0 to the right also ends at 4 and "foo " goes.
    QTest::newRow("previous word") << 8 << true << QStringLiteral("foo baz");
    QTest::newRow("next word") << 0 << false << QStringLiteral("bar baz");
}

void ZazodViewMovesTest::deleteWordIsOneEdit()
{
    QFETCH(int, column);
    QFETCH(bool, backwards);
    QFETCH(QString, expected);

    const QString text = QStringLiteral("foo bar baz");
    Fixture f(QStringList{text});
    // Read after the fixture has filled the document, so undo steps from that do not matter.
    const int undoBefore = f.doc->undoCount();
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(0, column)));
    if (backwards)
        f.area()->doDeletePrevWord();
    else
        f.area()->doDeleteNextWord();
    QCOMPARE(f.doc->text(), expected);
    // However the word is removed inside, it must count as one undo step, and the single undo
    // below must bring back the full text.
    QCOMPARE(f.doc->undoCount(), undoBefore + 1);
    f.doc->undo();
    QCOMPARE(f.doc->text(), text);
}

void ZazodViewMovesTest::matchingBracket_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<Penna::Cursor>("expected");

    // The brackets are at columns 2 and 4. The cursor goes behind the closing one, to 5, and not
    // onto it.
    QTest::newRow("on the opening bracket to after the closing one")
        << QStringLiteral("x (a)") << 2 << Penna::Cursor(0, 5);
    QTest::newRow("no bracket pair: the cursor stays") << QStringLiteral("a b") << 1 << Penna::Cursor(0, 1);
}

void ZazodViewMovesTest::matchingBracket()
{
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(Penna::Cursor, expected);

    Fixture f(QStringList{line});
    QVERIFY(f.view->setCursorPosition(Penna::Cursor(0, column)));
    f.area()->cursorToMatchingBracket();
    QCOMPARE(f.view->cursorPosition(), expected);
    // The plain move must not leave the text between the brackets selected.
    QVERIFY(!f.view->selection());
}

QTEST_MAIN(ZazodViewMovesTest)

#include "orvikviewmovestest.moc"
