// The text area's stepping cursors: cluster steps, line edges, virtual space
// in block selection, wrapping over line ends and the missing-layout guard.

#include "orvikcalculatingcursor.h"
#include "orviklayoutcache.h"
#include "viewfixture.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

using namespace ViewFixture;

namespace
{
// The cursor stops of a text as the toolkit's grapheme boundaries give them.
QList<int> graphemeStops(const QString &text)
{
    // toNextBoundary() starts from position 0 and answers -1 at the end, so the list leaves out 0
    // and closes with the text length: "abc" gives 1, 2, 3.
    QList<int> stops;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int p = finder.toNextBoundary(); p != -1; p = finder.toNextBoundary())
        stops << p;
    return stops;
}
}

// Cursors in these tests point at the text area of the fixture in f, so a test fills f before it
// builds a cursor. Tests that need block selection or wrapping switch them on in the view first.
class CalculatingCursorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void makeValid_data();
    void makeValid();
    void lineEdges();
    void clusterSteps_data();
    void clusterSteps();
    void wrappingAtLineEdges_data();
    void wrappingAtLineEdges();
    void boundedAtLineEnd();
    void boundedVirtualSpace();
    void boundedVirtualSpaceWithWrap();
    void missingLayout();

private:
    std::unique_ptr<Fixture> f;
};

// QtTest calls this after each test function and after each data row, so a view and its settings
// never reach the next row.
void CalculatingCursorTest::cleanup()
{
    f.reset();
}

// The rows match the three-line document made in makeValid(). A line number of 9 becomes the last
// line, 2, and keeps its column 1, while column 40 on "first" falls back to 5 unless block
// selection is on.
void CalculatingCursorTest::makeValid_data()
{
    QTest::addColumn<bool>("block");
    QTest::addColumn<Penna::Cursor>("given");
    QTest::addColumn<Penna::Cursor>("valid");
    QTest::newRow("negative") << false << Penna::Cursor(-3, -1) << Penna::Cursor(0, 0);
    QTest::newRow("line beyond the document") << false << Penna::Cursor(9, 1) << Penna::Cursor(2, 1);
    QTest::newRow("past the line end") << false << Penna::Cursor(0, 40) << Penna::Cursor(0, 5);
    QTest::newRow("past the line end, block") << true << Penna::Cursor(0, 40) << Penna::Cursor(0, 40);
    QTest::newRow("inside") << false << Penna::Cursor(1, 2) << Penna::Cursor(1, 2);
}

void CalculatingCursorTest::makeValid()
{
    QFETCH(bool, block);
    QFETCH(Penna::Cursor, given);
    QFETCH(Penna::Cursor, valid);
    f.reset(new Fixture({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("end")}));
    // The mode has to be set before the cursors are built, because their constructors already
    // correct the position and the permitted column depends on it.
    f->view->setBlockSelection(block);
    BoundedCursor bounded(f->area(), given);
    QCOMPARE(Penna::Cursor(bounded), valid);
    // The wrapping cursor is built from a line and a column, the bounded one from a cursor, so
    // both constructor forms are held to the same corrected position.
    WrappingCursor wrapping(f->area(), given.line(), given.column());
    QCOMPARE(Penna::Cursor(wrapping), valid);
}

void CalculatingCursorTest::lineEdges()
{
    f.reset(new Fixture({QStringLiteral("hello"), QStringLiteral("x")}));
    BoundedCursor c(f->area(), Penna::Cursor(0, 2));
    QVERIFY(!c.isAtLineStart());
    QVERIFY(!c.isAtLineEnd());
    c.moveToLineEdge(1);
    QCOMPARE(c.column(), 5);
    QVERIFY(c.isAtLineEnd());
    // The sign of the argument picks the edge: positive goes to the end, negative to the start,
    // and 0 leaves the column where it was, here 5.
    c.moveToLineEdge(0);
    QCOMPARE(c.column(), 5);
    c.moveToLineEdge(-1);
    QCOMPARE(c.column(), 0);
    QVERIFY(c.isAtLineStart());
}

void CalculatingCursorTest::clusterSteps_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("abc");
    // The literal is split before the b because a hex escape takes in every hex digit that
    // follows, and b is one. The two characters of four bytes take two UTF-16 units each, so the
    // stops are 1, 3, 4 and 6.
    QTest::newRow("outside the basic plane") << QString::fromUtf8("a\xF0\x9F\x98\x80"
                                                                  "b\xF0\x90\x80\x80");
    QTest::newRow("combining marks") << QString::fromUtf8("e\xCC\x81\xCC\xA3x o\xCC\x88");
    QTest::newRow("hangul syllable from jamo") << QString::fromUtf8("\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8z");
    QTest::newRow("carriage return and line feed stay apart") << QString::fromUtf8("a\r\xCC\x81");
    QTest::newRow("regional indicators") << QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA!");
}

void CalculatingCursorTest::clusterSteps()
{
    QFETCH(QString, text);
    f.reset(new Fixture({text, QStringLiteral("next")}));
    const QList<int> expected = graphemeStops(text);

    // Both cursor classes must step alike inside a line. The number of steps equals the number of
    // stops, so even the wrapping cursor ends at the line end and does not go on to "next".
    for (int kind = 0; kind < 2; ++kind) {
        std::unique_ptr<CalculatingCursor> c;
        if (kind == 0)
            c.reset(new BoundedCursor(f->area(), Penna::Cursor(0, 0)));
        else
            c.reset(new WrappingCursor(f->area(), Penna::Cursor(0, 0)));
        QList<int> forward;
        for (int i = 0; i < expected.size(); ++i) {
            *c += 1;
            forward << c->column();
        }
        QCOMPARE(forward, expected);

        QList<int> backward;
        QList<int> expectedBack;
        // The last stop is where the cursor already stands, so the way back starts one before it.
        // Position 0 is added by hand because graphemeStops() leaves it out: stops 1, 3, 4, 6 give
        // 4, 3, 1, 0.
        for (int i = expected.size() - 2; i >= 0; --i)
            expectedBack << expected.at(i);
        expectedBack << 0;
        for (int i = 0; i < expected.size(); ++i) {
            *c -= 1;
            backward << c->column();
        }
        QCOMPARE(backward, expectedBack);
        QCOMPARE(c->line(), 0);
    }
}

void CalculatingCursorTest::wrappingAtLineEdges_data()
{
    QTest::addColumn<Penna::Cursor>("from");
    QTest::addColumn<int>("steps");
    QTest::addColumn<Penna::Cursor>("to");
    // "abc", "de", "", "fg"
    QTest::newRow("line end to the next line") << Penna::Cursor(0, 3) << 1 << Penna::Cursor(1, 0);
    // Passing a line end costs one step of its own: from (0, 2) the four steps are (0, 3), (1, 0),
    // (1, 1) and (1, 2).
    QTest::newRow("over a line end") << Penna::Cursor(0, 2) << 4 << Penna::Cursor(1, 2);
    // An empty line is one stop, so two steps go from (1, 2) to (2, 0) and then to (3, 0).
    QTest::newRow("over an empty line") << Penna::Cursor(1, 2) << 2 << Penna::Cursor(3, 0);
    QTest::newRow("document end stays") << Penna::Cursor(3, 2) << 3 << Penna::Cursor(3, 2);
    QTest::newRow("line start to the previous end") << Penna::Cursor(1, 0) << -1 << Penna::Cursor(0, 3);
    QTest::newRow("back over an empty line") << Penna::Cursor(3, 0) << -2 << Penna::Cursor(1, 2);
    QTest::newRow("document start stays") << Penna::Cursor(0, 0) << -2 << Penna::Cursor(0, 0);
}

void CalculatingCursorTest::wrappingAtLineEdges()
{
    QFETCH(Penna::Cursor, from);
    QFETCH(int, steps);
    QFETCH(Penna::Cursor, to);
    f.reset(new Fixture({QStringLiteral("abc"), QStringLiteral("de"), QString(), QStringLiteral("fg")}));
    WrappingCursor c(f->area(), from);
    // Negative steps go through the same operator, so the rows with -1 and -2 test moving back
    // without a call of -=.
    c += steps;
    QCOMPARE(Penna::Cursor(c), to);
}

void CalculatingCursorTest::boundedAtLineEnd()
{
    f.reset(new Fixture({QStringLiteral("abc"), QStringLiteral("de")}));
    BoundedCursor c(f->area(), Penna::Cursor(0, 3));
    c += 5;
    QCOMPARE(Penna::Cursor(c), Penna::Cursor(0, 3));
    c -= 1;
    QCOMPARE(Penna::Cursor(c), Penna::Cursor(0, 2));
    c -= 10;
    QCOMPARE(Penna::Cursor(c), Penna::Cursor(0, 0));
}

void CalculatingCursorTest::boundedVirtualSpace()
{
    f.reset(new Fixture({QStringLiteral("abc"), QStringLiteral("de")}));
    f->view->setBlockSelection(true);
    BoundedCursor c(f->area(), Penna::Cursor(0, 2));
    // Block selection opens the columns past the text: 2 + 4 gives 6 although "abc" ends at 3.
    c += 4;
    QCOMPARE(Penna::Cursor(c), Penna::Cursor(0, 6));
    // Back through virtual space one column at a time, even right at the end.
    c -= 3;
    QCOMPARE(c.column(), 3);
    c -= 1;
    QCOMPARE(c.column(), 2);
}

void CalculatingCursorTest::boundedVirtualSpaceWithWrap()
{
    f.reset(new Fixture({QStringLiteral("abc"), QStringLiteral("de")}, 200));
    f->view->config()->setDynWordWrap(true);
    QVERIFY(f->view->dynWordWrap());
    f->view->setBlockSelection(true);
    BoundedCursor c(f->area(), Penna::Cursor(0, 3));
    // The step count is far larger than any column that fits, so the place where the cursor stops
    // is the limit itself.
    c += 10000;
    const int stop = c.column();
    const qreal space = f->view->renderer()->spaceWidth();
    QVERIFY2(stop > 3, "virtual space is open past the line end");
    // The bound is the text's three columns plus as many blanks as fit in the area's width. The
    // exact stop depends on the font, so only the limits are checked.
    QVERIFY2(stop < 3 + f->area()->width() / space, qPrintable(QStringLiteral("stopped at %1").arg(stop)));
    c += 1;
    QCOMPARE(c.column(), stop);
}

void CalculatingCursorTest::missingLayout()
{
    f.reset(new Fixture({QStringLiteral("abc"), QStringLiteral("de"), QStringLiteral("f")}));
    WrappingCursor wrapping(f->area(), Penna::Cursor(2, 1));
    BoundedCursor bounded(f->area(), Penna::Cursor(2, 1));
    // The line goes away under the cursors.
    f->doc->removeLine(2);

    // The expected warning has to be announced before the step that causes it, and the test fails
    // if it does not come. The two cursor classes word it differently, hence two patterns.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Did not retrieve a valid layout for line 2$")));
    wrapping += 1;
    QCOMPARE(Penna::Cursor(wrapping), Penna::Cursor(2, 1));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Did not retrieve valid layout for line 2$")));
    bounded -= 1;
    QCOMPARE(Penna::Cursor(bounded), Penna::Cursor(2, 1));
}

QTEST_MAIN(CalculatingCursorTest)
#include "orvikcalculatingcursortest.moc"
