// The vi mode base's pair finders (quotes with the help of the
// highlighting, brackets with nesting across lines), its vertical moves by
// document and display lines, number increment and view switching.

#include "vifixture.h"

#include "orvikbuffer.h"
#include "orvikhighlight.h"
#include "orviklayoutcache.h"
#include "orviklinelayout.h"
#include "orviktextlayout.h"
#include "orvikhlmanager.h"
#include "orvikvimodebase.h"
#include "syntaxtestdata.h"

#include <QtTest>

using ViFixture::Fixture;
using ViFixture::Probe;

namespace
{
// A plain list lets one QCOMPARE check both ends and print them. It leaves out the valid flag, so
// callers test that first where the range may be invalid.
QList<int> positions(const ZazodViRange &r)
{
    return QList<int>{r.startLine, r.startColumn, r.endLine, r.endColumn};
}

// Strings between apostrophes get their own attribute.
const QByteArray s_quoted = "<highlighting><contexts>"
                            "<context name=\"Normal\" attribute=\"Text\" lineEndContext=\"#stay\">"
                            "<DetectChar attribute=\"String\" context=\"String\" char=\"'\"/>"
                            "</context>"
                            "<context name=\"String\" attribute=\"String\" lineEndContext=\"#pop\">"
                            "<DetectChar attribute=\"String\" context=\"#pop\" char=\"'\"/>"
                            "</context>"
                            "</contexts><itemDatas>"
                            "<itemData name=\"Text\" defStyleNum=\"dsNormal\"/>"
                            "<itemData name=\"String\" defStyleNum=\"dsString\"/>"
                            "</itemDatas></highlighting>";

void useQuotedHighlighting(Fixture &f)
{
    ZazodHlManager *registry = ZazodGlobal::self()->hlManager();
    // The lookup is by name and depends on initTestCase() having written the definition. The name
    // is checked as well, so that a different definition can't pass for it.
    ZazodHighlighting *hl = registry->getHl(registry->nameFind(QStringLiteral("Quoted")));
    QVERIFY2(hl && hl->name() == QLatin1String("Quoted"), "the test definition is found");
    f.doc->buffer().setHighlighting(hl);
    // The quote finder asks for attributes of the text, so the lines are highlighted up to the
    // last one before any test calls it.
    f.doc->buffer().ensureHighlighted(f.doc->lines() - 1);
}
}

class OrvikViMovesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void quotes_data();
    void quotes();
    void brackets_data();
    void brackets();
    void bracketsOverLines();
    void documentLines();
    void documentLineStops();
    void endOfLineStickyOnLongLines();
    void displayLines();
    void numbers_data();
    void numbers();
    void numberIsOneUndoStep();
    void switchViews();
};

// Qt Test runs this once before the other slots, which puts the definition in place before
// useQuotedHighlighting() asks for it.
void OrvikViMovesTest::initTestCase()
{
    SyntaxTest::clean();
    QVERIFY2(!SyntaxTest::write(QStringLiteral("quoted.xml"),
                                SyntaxTest::language("name=\"Quoted\" section=\"Test\"", s_quoted))
                  .isEmpty(),
             "quoted.xml could not be written");
}

void OrvikViMovesTest::quotes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("inner");
    QTest::addColumn<QList<int>>("range");

    // The quotes are at columns 4 and 7. Both ends of a range are inclusive: the outer range is 4
    // to 7, the inner one is 5 to 6, the word "hi".
    const QString say = QStringLiteral("say 'hi' now");
    const QList<int> outer{0, 4, 0, 7};
    const QList<int> inner{0, 5, 0, 6};
    // A -1 in the first place marks a row that expects an invalid range. The test then checks the
    // flag and ignores the positions.
    const QList<int> invalid{-1, -1, -1, -1};
    QTest::newRow("inside, outer") << say << false << 5 << false << outer;
    QTest::newRow("inside, inner") << say << false << 5 << true << inner;
    // On a quote the text alone doesn't say whether a string begins or ends there. With
    // highlighting on, the cursor at 4 and at 7 must both give the pair 4 to 7.
    QTest::newRow("highlighted, first quote") << say << true << 4 << false << outer;
    QTest::newRow("highlighted, second quote") << say << true << 7 << false << outer;
    QTest::newRow("highlighted, second quote, inner") << say << true << 7 << true << inner;
    QTest::newRow("plain, first quote") << say << false << 4 << false << outer;
    // The quotes at 4 and 5 have nothing between them. An inclusive inner range can't be empty, so
    // the result is invalid from either quote.
    QTest::newRow("empty string, first quote, inner") << QStringLiteral("say '' now") << true << 4 << true << invalid;
    QTest::newRow("empty string, second quote, inner") << QStringLiteral("say '' now") << true << 5 << true << invalid;
    QTest::newRow("a single quote") << QStringLiteral("it's here") << false << 6 << false << invalid;
    // The finder doesn't look ahead for a string: from column 1 the pair at 4 and 7 is not taken,
    // since it doesn't surround the cursor.
    QTest::newRow("before the first quote") << say << false << 1 << false << invalid;
}

void OrvikViMovesTest::quotes()
{
    QFETCH(QString, line);
    QFETCH(bool, highlighted);
    QFETCH(int, cursor);
    QFETCH(bool, inner);
    QFETCH(QList<int>, range);

    Fixture f({line});
    if (highlighted)
        useQuotedHighlighting(f);
    Probe p(f);
    f.setCursor(0, cursor);
    const ZazodViRange r = p.findSurroundingQuotes(QLatin1Char('\''), inner);
    QCOMPARE(r.valid, range.at(0) != -1);
    if (r.valid)
        QCOMPARE(positions(r), range);
}

void OrvikViMovesTest::brackets_data()
{
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("inner");
    QTest::addColumn<QList<int>>("range");

    // "f(a, g(b), c)"
    QTest::newRow("on c: the outer pair") << 11 << false << QList<int>{0, 1, 0, 12};
    QTest::newRow("on b: g's pair") << 7 << false << QList<int>{0, 6, 0, 8};
    // The inner range of one character has the same start and end, column 7, because both are
    // inclusive.
    QTest::newRow("on b, inner") << 7 << true << QList<int>{0, 7, 0, 7};
    // A bracket under the cursor belongs to its own pair, so columns 6 and 8 both give g's pair
    // and not the one around it.
    QTest::newRow("on the opening bracket") << 6 << false << QList<int>{0, 6, 0, 8};
    QTest::newRow("on the closing bracket") << 8 << false << QList<int>{0, 6, 0, 8};
    QTest::newRow("before the first bracket") << 0 << false << QList<int>{-1, -1, -1, -1};
}

void OrvikViMovesTest::brackets()
{
    QFETCH(int, cursor);
    QFETCH(bool, inner);
    QFETCH(QList<int>, range);

    Fixture f({QStringLiteral("f(a, g(b), c)")});
    Probe p(f);
    f.setCursor(0, cursor);
    const ZazodViRange r = p.findSurroundingBrackets(QLatin1Char('('), QLatin1Char(')'), inner, QLatin1Char('('),
                                                     QLatin1Char(')'));
    QCOMPARE(r.valid, range.at(0) != -1);
    if (r.valid)
        QCOMPARE(positions(r), range);
}

void OrvikViMovesTest::bracketsOverLines()
{
    Fixture f({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("  call("), QStringLiteral("  x,"),
               QStringLiteral(")"), QStringLiteral("(open")});
    Probe p(f);
    f.setCursor(3, 2);
    const QChar o = QLatin1Char('(');
    const QChar c = QLatin1Char(')');
    ZazodViRange r = p.findSurroundingBrackets(o, c, false, o, c);
    QCOMPARE(positions(r), (QList<int>{2, 6, 4, 0}));
    r = p.findSurroundingBrackets(o, c, true, o, c);
    QCOMPARE(positions(r), (QList<int>{2, 7, 4, -1}));

    // An opening bracket before, no closing one after.
    f.setCursor(5, 3);
    QVERIFY(!p.findSurroundingBrackets(o, c, false, o, c).valid);
}

void OrvikViMovesTest::documentLines()
{
    Fixture f(
        {QStringLiteral("\tabc"), QStringLiteral("0123456789"), QStringLiteral("ab"), QStringLiteral("0123456789ab")});
    f.doc->config()->setTabWidth(8);
    Probe p(f);
    f.setCursor(0, 1);

    // goLineUpDown() returns a target and doesn't move the cursor, so the test places it by hand
    // between calls. The start is -1, -1 because a motion fills in the end alone.
    ZazodViRange r = p.goLineUpDown(1);
    // At tab width 8 the a behind the tab stands at virtual column 8, which in a line of digits is
    // column 8.
    QCOMPARE(positions(r), (QList<int>{-1, -1, 1, 8}));
    QCOMPARE(p.stickyColumn(), 8);
    f.setCursor(1, 8);
    r = p.goLineUpDown(1);
    // "ab" is too short and the target is its last column, 1. The wanted column stays 8 all the
    // same, which is why the next move down goes back to 8.
    QCOMPARE(positions(r), (QList<int>{-1, -1, 2, 1}));
    f.setCursor(2, 1);
    r = p.goLineUpDown(1);
    QCOMPARE(positions(r), (QList<int>{-1, -1, 3, 8}));
    QCOMPARE(p.stickyColumn(), 8);

    QCOMPARE(positions(p.goLineUpDown(0)), (QList<int>{-1, -1, 2, 1}));
}

void OrvikViMovesTest::documentLineStops()
{
    Fixture f({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    Probe p(f);
    f.setCursor(1, 1);
    QCOMPARE(p.goLineUpDown(-5).endLine, 0);
    QCOMPARE(p.goLineUpDown(99999999).endLine, 2);
    // goLineDown() and goLineUp() take their distance from the count. Seven lines are more than
    // the document has in either direction, so they stop at its ends as well.
    p.setCount(7);
    QCOMPARE(p.goLineDown().endLine, 2);
    QCOMPARE(p.goLineUp().endLine, 0);
}

void OrvikViMovesTest::endOfLineStickyOnLongLines()
{
    const QString longLine(150000, QLatin1Char('x'));
    Fixture f({QStringLiteral("short"), longLine, QStringLiteral("ab")});
    Probe p(f);
    // This value stands for the end of whichever line is reached, not for a column number. It
    // lasts over the three calls below and gives 149999, 1 and 4.
    p.setSticky(ZazodViModeBase::EndOfLineColumn);
    f.setCursor(0, 4);
    QCOMPARE(p.goLineUpDown(1).endColumn, 149999);
    f.setCursor(1, 149999);
    QCOMPARE(p.goLineUpDown(1).endColumn, 1);
    QCOMPARE(p.goLineUpDown(-1).endColumn, 4);
}

void OrvikViMovesTest::displayLines()
{
    // A narrow view with dynamic word wrap: the first line takes several
    // display lines.
    Fixture f({QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll"), QStringLiteral("xy")},
              120);
    f.view->config()->setDynWordWrap(true);
    // Wrapping is worked out when the view handles its events. Without this the cache could still
    // hold the layout from before the option was set.
    QCoreApplication::processEvents();
    Probe p(f);
    const int wrapped = f.area()->cache()->line(0)->viewLineCount();
    // The steps below read the display line at index 2, so the text has to wrap into at least
    // three.
    QVERIFY2(wrapped > 2, "the first line wraps");

    f.setCursor(0, 2);
    ZazodViRange r = p.goVisualLineUpDown(1);
    QCOMPARE(r.endLine, 0);
    QVERIFY(p.currentMotionByDisplayLine());
    const int startOfSecond = f.area()->cache()->textLayout(0, 1).startCol();
    // The column is counted from the start of the display line: two characters into the first one
    // leads to two characters into the second.
    QCOMPARE(r.endColumn, startOfSecond + 2);

    // Keeps the column measured from the display line's start.
    f.setCursor(r.endLine, r.endColumn);
    // The test calls the motion directly, so it has to note itself that the last motion went by
    // display line. The next call then goes on with the column kept from the first one.
    p.setLastMotionByDisplayLine(true);
    r = p.goVisualLineUpDown(1);
    QCOMPARE(r.endColumn, f.area()->cache()->textLayout(0, 2).startCol() + 2);

    // Down from the last display line of the last line: nowhere.
    f.setCursor(1, 1);
    p.setLastMotionByDisplayLine(false);
    r = p.goVisualLineUpDown(1);
    // An end of -1, -1 means that there is no display line to go to. Unlike goLineUpDown(), this
    // motion doesn't stop at the edge with a usable target.
    QCOMPARE((QList<int>{r.endLine, r.endColumn}), (QList<int>{-1, -1}));
    f.setCursor(0, 0);
    r = p.goVisualLineUpDown(-1);
    QCOMPARE((QList<int>{r.endLine, r.endColumn}), (QList<int>{-1, -1}));
    // Up from the next line lands on the first line's last display line.
    f.setCursor(1, 0);
    r = p.goVisualLineUpDown(-1);
    QCOMPARE(r.endLine, 0);
    // The exact column depends on where the font makes the text wrap, so the test asks for a place
    // in the last display line and not for a number.
    QVERIFY2(r.endColumn >= f.area()->cache()->textLayout(0, wrapped - 1).startCol(),
             qPrintable(QStringLiteral("column %1, the last view line starts at %2")
                            .arg(r.endColumn)
                            .arg(f.area()->cache()->textLayout(0, wrapped - 1).startCol())));
}

void OrvikViMovesTest::numbers_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("column");

    // The minus sign belongs to the number, so adding 1 to -7 gives -6. Afterwards the cursor is
    // on the number's last digit, here column 3.
    QTest::newRow("negative decimal") << "x=-7" << 3 << 1 << "x=-6" << 3;
    // The leading zeros of the old number set the least width: 0x0f becomes 0x10, not a longer or
    // shorter form. 0xFF has no room for the result and grows to 0x100.
    QTest::newRow("hexadecimal") << "0x0f" << 0 << 1 << "0x10" << 3;
    QTest::newRow("upper-case digits") << "0x0F" << 0 << 1 << "0x10" << 3;
    QTest::newRow("hexadecimal grows") << "0xFF" << 0 << 1 << "0x100" << 4;
    QTest::newRow("octal") << "007" << 0 << 1 << "010" << 2;
    // A leading zero means octal as in 007, where 7 + 1 gives 010. As 8 is no octal digit, 08 is
    // read as decimal, and the result 9 loses the zero.
    QTest::newRow("08 is decimal") << "08" << 0 << 1 << "9" << 0;
    // The search for a number goes forward from the cursor, so 42 is found from column 0. In "42
    // abc" the number lies behind the cursor, and nothing changes.
    QTest::newRow("number after the cursor") << "abc 42" << 0 << 1 << "abc 43" << 5;
    // With a capital X the number is the 0 alone. It becomes 1, and the rest of the text stays.
    QTest::newRow("upper-case X is no prefix") << "0X1f" << 0 << 1 << "1X1f" << 0;
    QTest::newRow("subtracting") << "n 10" << 2 << -3 << "n 7" << 2;
    // The result may change its sign and its length. The cursor follows to the last digit, which
    // is now at column 1 behind the minus.
    QTest::newRow("through zero") << "1" << 0 << -2 << "-1" << 1;
    QTest::newRow("no number") << "abc" << 1 << 1 << "abc" << 1;
    QTest::newRow("number before the cursor") << "42 abc" << 4 << 1 << "42 abc" << 4;
    // 64-bit arithmetic instead of overflowing 32 bits.
    QTest::newRow("past 32 bits") << "2147483647" << 0 << 1 << "2147483648" << 9;
    // This is the largest signed 64-bit value. One more doesn't fit, so the text and the cursor
    // are left alone.
    QTest::newRow("decimal that does not fit") << "9223372036854775807" << 0 << 1 << "9223372036854775807" << 0;
    QTest::newRow("too long to parse") << "99999999999999999999" << 0 << 1 << "99999999999999999999" << 0;
    QTest::newRow("hexadecimal past 32 bits") << "0xffffffff" << 0 << 1 << "0x100000000" << 10;
    // Hexadecimal numbers are handled without a sign: 0 - 1 is 2^64 - 1, sixteen digits behind the
    // prefix, and the cursor ends on column 17.
    QTest::newRow("hexadecimal wraps below zero") << "0x00" << 0 << -1 << "0xffffffffffffffff" << 17;
    // The same value in octal has 22 digits. With the leading zero that is 23 characters, so the
    // last digit is at column 22.
    QTest::newRow("octal wraps below zero") << "00" << 0 << -1 << "01777777777777777777777" << 22;
}

void OrvikViMovesTest::numbers()
{
    QFETCH(QString, line);
    QFETCH(int, cursor);
    QFETCH(int, count);
    QFETCH(QString, result);
    QFETCH(int, column);

    Fixture f({line});
    Probe p(f);
    f.setCursor(0, cursor);
    // The count carries the sign: a negative one subtracts, as the rows with -1, -2 and -3 do.
    p.addToNumberUnderCursor(count);
    QCOMPARE(f.text(), result);
    QCOMPARE(f.cursor(), Penna::Cursor(0, column));
}

// The number also changes its length from 99 to 100. One undo has to bring back the old text
// completely, not a state halfway through the replacement.
void OrvikViMovesTest::numberIsOneUndoStep()
{
    Fixture f({QStringLiteral("v 99")});
    Probe p(f);
    p.addToNumberUnderCursor(1);
    QCOMPARE(f.text(), QStringLiteral("v 100"));
    f.doc->undo();
    QCOMPARE(f.text(), QStringLiteral("v 99"));
}

void OrvikViMovesTest::switchViews()
{
    ViFixture::SideBySide views;
    ZazodView *left = views.left;
    ZazodView *right = views.right;
    // Turned off so that the check further down shows something: a switch that succeeds turns the
    // vi input mode on, one that finds no view leaves it off.
    ZazodViewConfig::global()->setViInputMode(false);

    // Each handler belongs to one view and switches away from that view. The test therefore uses
    // base while the left view has the focus, and fromRight while the right one has it.
    ZazodViModeBase *base = left->getViInputModeManager()->getCurrentViModeHandler();
    ZazodViModeBase *fromRight = right->getViInputModeManager()->getCurrentViModeHandler();
    auto owns = [&views](ZazodView *view) { return views.owns(view); };

    left->setFocus();
    // The views stand side by side, so there is nothing above or below. These calls must change
    // neither the focus nor the setting.
    base->switchView(ZazodViModeBase::Up);
    base->switchView(ZazodViModeBase::Down);
    QVERIFY(!owns(right));
    QVERIFY(!ZazodViewConfig::global()->viInputMode());

    base->switchView(ZazodViModeBase::Left);
    QVERIFY(!owns(right));
    base->switchView(ZazodViModeBase::Right);
    // The focus can arrive with a later event, so the check is repeated until it holds or times
    // out.
    QTRY_VERIFY(owns(right));
    QVERIFY(ZazodViewConfig::global()->viInputMode());

    fromRight->switchView(ZazodViModeBase::Left);
    QTRY_VERIFY(owns(left));
    base->switchView(ZazodViModeBase::Next);
    QTRY_VERIFY(owns(right));
    // Next goes around: with two views, the one after the right view is the left one again.
    fromRight->switchView(ZazodViModeBase::Next);
    QTRY_VERIFY(owns(left));
}

QTEST_MAIN(OrvikViMovesTest)
#include "orvikvimovestest.moc"
