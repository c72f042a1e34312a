// The document line buffer: references, line-mark bookkeeping of wraps and
// unwraps, the choice of highlighting, on-demand highlighting with its
// announcements (to the views and to the spell checker), the dynamic-context
// bound and folding ranges.

#include "orvikbuffer.h"
#include "orvikglobal.h"
#include "orvikhighlight.h"
#include "orvikhlmanager.h"
#include "testhighlighting.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace
{
// Fills a buffer without leaving an open transaction.
void fill(ZazodBuffer &buffer, const QStringList &lines)
{
    // clear() leaves one empty line, which takes the first text; each further line comes from
    // wrapping the one before at its end. An empty list thus gives a buffer of one empty line.
    buffer.clear();
    buffer.startEditing();
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            buffer.Zazod::TextBuffer::wrapLine(Penna::Cursor(i - 1, buffer.line(i - 1)->length()));
        buffer.insertText(Penna::Cursor(i, 0), lines.at(i));
    }
    buffer.finishEditing();
}

QStringList numbered(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines;
}

QString rangeText(const Penna::Range &r)
{
    if (!r.isValid())
        return QStringLiteral("invalid");
    return QStringLiteral("(%1,%2)-(%3,%4)")
        .arg(r.start().line())
        .arg(r.start().column())
        .arg(r.end().line())
        .arg(r.end().column());
}

// The announced line ranges, "first-last" each, in order.
QString joined(const QSignalSpy &spy)
{
    QStringList parts;
    for (const QList<QVariant> &args : spy)
        parts << QStringLiteral("%1-%2").arg(args.at(0).toInt()).arg(args.at(1).toInt());
    return parts.join(QLatin1Char(' '));
}

// One transaction that puts each text at the start of its line; the edits
// are "line text" each.
void insertAtLineStarts(ZazodBuffer &buffer, const QStringList &edits)
{
    buffer.editStart();
    for (const QString &edit : edits) {
        const int space = edit.indexOf(QLatin1Char(' '));
        buffer.insertText(Penna::Cursor(edit.left(space).toInt(), 0), edit.mid(space + 1));
    }
    buffer.editEnd();
}

// The time the registry reads, in milliseconds. Tests move it by hand, so the 30000 ms between two
// resets pass without waiting. It lives at namespace scope so that the lambda in init() can read
// it without a capture.
qint64 s_now = 0;
}

class ZazodBufferTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        s_now = 1000000;
        ZazodHlManager::setClock([] { return s_now; });
        registry.reset(new ZazodHlManager);
    }
    void cleanup()
    {
        registry.reset();
        ZazodHlManager::setClock(ZazodHlManager::Clock());
    }

    void referenceAndBlockSize();
    void ensureHighlighted_data();
    void ensureHighlighted();
    void editEnd_data();
    void editEnd();
    void respellOnDemand_data();
    void respellOnDemand();
    void respellAfterSwitch_data();
    void respellAfterSwitch();
    void wrapMovesMark_data();
    void wrapMovesMark();
    void unwrapLines_data();
    void unwrapLines();
    void clearResetsMark();
    void setHighlight();
    void noneHighlightsNothing();
    void tabWidth_data();
    void tabWidth();
    void dynamicContexts();
    void foldingRange_data();
    void foldingRange();

private:
    std::unique_ptr<ZazodHlManager> registry;
};

// The count is taken before the highlighting is built, so the checks show that the buffer alone
// adds to it. The inner block destroys the buffer while the highlighting still lives, and the
// count must then be back at its old value.
void ZazodBufferTest::referenceAndBlockSize()
{
    const int before = ZazodGlobal::references();
    BufferTest::TestHighlighting test;
    {
        ZazodBuffer buffer(nullptr);
        QCOMPARE(buffer.blockSize(), 64);
        QCOMPARE(ZazodGlobal::references(), before + 1);
        buffer.setHighlighting(test.get());
        QCOMPARE(buffer.highlighting(), test.get());
        QCOMPARE(buffer.tabWidth(), 8);
        QCOMPARE(buffer.dynamicContextLimit(), 512);
        QVERIFY(!buffer.encodingErrorsFound());
        QVERIFY(!buffer.longLinesWrapped());
    }
    QCOMPARE(ZazodGlobal::references(), before);
}

void ZazodBufferTest::ensureHighlighted_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("requests");
    QTest::addColumn<int>("mark");

    QTest::newRow("line 0 of a long buffer") << 200 << QList<int>{0} << 65;
    QTest::newRow("line 0 of a short buffer") << 30 << QList<int>{0} << 30;
    QTest::newRow("negative line") << 200 << QList<int>{-1} << 0;
    QTest::newRow("line past the end") << 200 << QList<int>{200} << 0;
    QTest::newRow("line below the mark does nothing") << 200 << QList<int>{100, 20} << 165;
    QTest::newRow("later line from the mark") << 500 << QList<int>{0, 100} << 165;
    QTest::newRow("last line") << 200 << QList<int>{199} << 200;
}

void ZazodBufferTest::ensureHighlighted()
{
    QFETCH(int, lines);
    QFETCH(QList<int>, requests);
    QFETCH(int, mark);

    BufferTest::TestHighlighting test;
    ZazodBuffer buffer(nullptr);
    fill(buffer, numbered(lines));
    buffer.setHighlighting(test.get());
    QCOMPARE(buffer.highlightedUpTo(), 0);
    QSignalSpy tags(&buffer, &ZazodBuffer::tagLines);
    for (int line : requests)
        buffer.ensureHighlighted(line, 64);
    QCOMPARE(buffer.highlightedUpTo(), mark);
    QCOMPARE(tags.count(), 0);
}

void ZazodBufferTest::editEnd_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("highlightUpTo");
    QTest::addColumn<int>("editLine");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tags");
    QTest::addColumn<QString>("respell");
    QTest::addColumn<int>("mark");

    QTest::newRow("unterminated comment opened") << 1000 << 999 << 10 << "/*" << "9-1000" << "10-999" << 12;
    QTest::newRow("plain text changes no context") << 1000 << 999 << 10 << "x" << "9-1000" << "" << 1000;
    QTest::newRow("comment opened and closed") << 1000 << 999 << 10 << "/* a */" << "9-1000" << "" << 1000;
    QTest::newRow("edit on line 0") << 100 << 99 << 0 << "/*" << "0-100" << "0-99" << 2;
    QTest::newRow("transaction without change") << 1000 << 999 << 10 << "" << "" << "" << 1000;
    QTest::newRow("edit below the mark") << 1000 << 0 << 500 << "/*" << "" << "" << 65;
}

void ZazodBufferTest::editEnd()
{
    QFETCH(int, lines);
    QFETCH(int, highlightUpTo);
    QFETCH(int, editLine);
    QFETCH(QString, text);
    QFETCH(QString, tags);
    QFETCH(QString, respell);
    QFETCH(int, mark);

    BufferTest::TestHighlighting test;
    ZazodBuffer buffer(nullptr);
    fill(buffer, numbered(lines));
    buffer.setHighlighting(test.get());
    buffer.ensureHighlighted(highlightUpTo, 64);

    QSignalSpy tagSpy(&buffer, &ZazodBuffer::tagLines);
    QSignalSpy respellSpy(&buffer, &ZazodBuffer::respellCheckBlock);
    buffer.editStart();
    if (!text.isEmpty())
        buffer.insertText(Penna::Cursor(editLine, 0), text);
    buffer.editEnd();

    QCOMPARE(joined(tagSpy), tags);
    QCOMPARE(joined(respellSpy), respell);
    QCOMPARE(buffer.highlightedUpTo(), mark);
}

// Lines highlighted again, on demand or in the look-ahead, are announced for
// spell checking when their highlighting changed, unless the edit already
// announced them; lines highlighted for the first time are not. An edit
// announces every line from its first changed context on when the context
// at the end of what it highlights changed.
void ZazodBufferTest::respellOnDemand_data()
{
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<bool>("highlightedBefore");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("thenEdits");
    QTest::addColumn<QString>("atEditEnd");
    QTest::addColumn<QString>("onDemand");

    const QStringList plain = numbered(200);
    QStringList spaced = plain;
    for (int i = 101; i < spaced.size(); i += 3)
        spaced[i].clear();
    QStringList closedLater = plain;
    closedLater[150] = QStringLiteral("*/ line 150");

    // Line 11 closes the comment line 10 opens, so it ends as before; line
    // 13 opens another: line 14 after the edited lines and everything below
    // it turn into comment.
    const QStringList openCloseOpen{"10 /*", "11 */", "13 /*"};
    // A change longer than the look-ahead: only lines 9..74 are highlighted
    // at the edit's end, which changes no context there; the comment opened
    // on line 100 is found on demand.
    QStringList indentThenOpen;
    for (int line = 10; line < 100; ++line)
        indentThenOpen << QStringLiteral("%1  ").arg(line);
    indentThenOpen << QStringLiteral("100 /*");
    QStringList indentThenOpenAtMark = indentThenOpen;
    indentThenOpenAtMark[65] = QStringLiteral("75 /*");
    indentThenOpenAtMark.removeLast();

    QTest::newRow("first highlighting announces nothing")
        << plain << false << QStringList() << QStringList() << "" << "";
    QTest::newRow("lines the edit announced are not announced again")
        << plain << true << QStringList{"10 /*"} << QStringList() << "10-199" << "";
    QTest::newRow("comment opened past a line that keeps its context")
        << plain << true << openCloseOpen << QStringList() << "10-199" << "";
    QTest::newRow("an edit that keeps every context announces nothing")
        << plain << true << QStringList{"10 x"} << QStringList() << "" << "";
    // Lines 75..99 only moved along their line: their highlighting stays.
    QTest::newRow("comment opened past the look-ahead")
        << plain << true << indentThenOpen << QStringList() << "" << "100-199";
    QTest::newRow("the changed lines end where the old context comes back")
        << closedLater << true << indentThenOpen << QStringList() << "" << "100-150";
    QTest::newRow("empty lines between changed lines join one range")
        << spaced << true << indentThenOpen << QStringList() << "" << "100-199";
    QTest::newRow("past the look-ahead of a fresh text")
        << plain << false << indentThenOpen << QStringList() << "" << "";
    // The first edit leaves lines from 75 on stale, line 75 opening a
    // comment; the second, on line 75, announces them up to line 77, which
    // it has not highlighted: none of them is announced again.
    QTest::newRow("an edit at the stale mark announces its lines once")
        << plain << true << indentThenOpenAtMark << QStringList{"75 x"} << "75-77" << "78-199";
}

void ZazodBufferTest::respellOnDemand()
{
    QFETCH(QStringList, text);
    QFETCH(bool, highlightedBefore);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, thenEdits);
    QFETCH(QString, atEditEnd);
    QFETCH(QString, onDemand);

    BufferTest::TestHighlighting test;
    ZazodBuffer buffer(nullptr);
    fill(buffer, text);
    buffer.setHighlighting(test.get());
    if (highlightedBefore)
        buffer.ensureHighlighted(buffer.lines() - 1, 0);
    else
        buffer.ensureHighlighted(0, 64);

    QSignalSpy respell(&buffer, &ZazodBuffer::respellCheckBlock);
    if (!edits.isEmpty())
        insertAtLineStarts(buffer, edits);
    if (!thenEdits.isEmpty())
        insertAtLineStarts(buffer, thenEdits);
    QCOMPARE(joined(respell), atEditEnd);
    respell.clear();
    buffer.ensureHighlighted(buffer.lines() - 1, 0);
    QCOMPARE(joined(respell), onDemand);
    QCOMPARE(buffer.highlightedUpTo(), buffer.lines());

    // Highlighting everything again from the top finds nothing changed.
    respell.clear();
    buffer.invalidateHighlighting();
    buffer.ensureHighlighted(buffer.lines() - 1, 0);
    QCOMPARE(joined(respell), QString());
}

// Another highlighting announces every line handed out before, also under
// "None", where they carried no highlighting at all: the same attribute
// numbers mean other things. Highlighting them anew announces nothing more.
void ZazodBufferTest::respellAfterSwitch_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("handedOut");
    QTest::addColumn<QString>("atSwitch");

    QTest::newRow("from none") << "none" << true << "0-64";
    QTest::newRow("from another definition") << "other" << true << "0-64";
    QTest::newRow("the same definition again") << "same" << true << "";
    QTest::newRow("no line handed out") << "other" << false << "";
}

void ZazodBufferTest::respellAfterSwitch()
{
    QFETCH(QString, before);
    QFETCH(bool, handedOut);
    QFETCH(QString, atSwitch);

    BufferTest::TestHighlighting test;
    // Built just like the first one, yet it counts as another highlighting: the buffer goes by the
    // object, not by what it would highlight.
    BufferTest::TestHighlighting other;
    ZazodBuffer buffer(nullptr);
    fill(buffer, numbered(200));
    if (before == QLatin1String("none"))
        buffer.setHighlight(0);
    else
        buffer.setHighlighting(before == QLatin1String("same") ? test.get() : other.get());
    if (handedOut)
        buffer.ensureHighlighted(0, 64);

    QSignalSpy respell(&buffer, &ZazodBuffer::respellCheckBlock);
    buffer.setHighlighting(test.get());
    QCOMPARE(joined(respell), atSwitch);
    respell.clear();
    buffer.ensureHighlighted(buffer.lines() - 1, 0);
    QCOMPARE(joined(respell), QString());
}

void ZazodBufferTest::wrapMovesMark_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("mark");

    // Mark 65 after highlighting line 0 of 200 lines.
    QTest::newRow("wrap well above the mark") << "wrap" << 10 << 66;
    QTest::newRow("wrap just above the mark") << "wrap" << 64 << 65;
    QTest::newRow("wrap two above the mark") << "wrap" << 63 << 66;
    QTest::newRow("wrap below the mark") << "wrap" << 100 << 65;
    QTest::newRow("unwrap above the mark") << "unwrap" << 10 << 64;
    QTest::newRow("unwrap at the mark") << "unwrap" << 65 << 65;
    QTest::newRow("unwrap just above the mark") << "unwrap" << 64 << 64;
}

void ZazodBufferTest::wrapMovesMark()
{
    QFETCH(QString, operation);
    QFETCH(int, line);
    QFETCH(int, mark);

    BufferTest::TestHighlighting test;
    ZazodBuffer buffer(nullptr);
    fill(buffer, numbered(200));
    buffer.setHighlighting(test.get());
    buffer.ensureHighlighted(0, 64);
    QCOMPARE(buffer.highlightedUpTo(), 65);
    if (operation == QLatin1String("wrap"))
        buffer.wrapLine(Penna::Cursor(line, 2));
    else
        buffer.unwrapLine(line);
    QCOMPARE(buffer.highlightedUpTo(), mark);
}

void ZazodBufferTest::unwrapLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("mark");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("markAfter");

    QTest::newRow("single line buffer") << QStringList{QString()} << 1 << 0 << 0 << QStringList{QString()} << 1;
    QTest::newRow("middle lines") << QStringList{"a", "b", "", "", "e", "f"} << 6 << 2 << 3
                                  << QStringList{"a", "b", "e", "f"} << 4;
    QTest::newRow("last lines") << QStringList{"a", "b", "", ""} << 4 << 2 << 3 << QStringList{"a", "b"} << 2;
    QTest::newRow("first line") << QStringList{"", "b", "c"} << 3 << 0 << 0 << QStringList{"b", "c"} << 2;
    QTest::newRow("mark above the removed lines")
        << QStringList{"a", "b", "", "", "e"} << 1 << 2 << 3 << QStringList{"a", "b", "e"} << 1;
    QTest::newRow("reversed range") << QStringList{"a", "", "c"} << 3 << 2 << 1 << QStringList{"a", "", "c"} << 3;
}

void ZazodBufferTest::unwrapLines()
{
    QFETCH(QStringList, lines);
    QFETCH(int, mark);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, after);
    QFETCH(int, markAfter);

    BufferTest::TestHighlighting test;
    ZazodBuffer buffer(nullptr);
    fill(buffer, lines);
    buffer.setHighlighting(test.get());
    // With no look-ahead the mark becomes (mark - 1) + 1, just the value the row asks for. It must
    // be at least 1, or the request would be for line -1 and be ignored.
    buffer.ensureHighlighted(mark - 1, 0);
    QCOMPARE(buffer.highlightedUpTo(), mark);
    buffer.unwrapLines(from, to);
    QCOMPARE(buffer.text(), after.join(QLatin1Char('\n')));
    QCOMPARE(buffer.highlightedUpTo(), markAfter);
}

void ZazodBufferTest::clearResetsMark()
{
    BufferTest::TestHighlighting test;
    ZazodBuffer buffer(nullptr);
    fill(buffer, numbered(10));
    buffer.setHighlighting(test.get());
    buffer.ensureHighlighted(0, 64);
    QCOMPARE(buffer.highlightedUpTo(), 10);
    buffer.clear();
    QCOMPARE(buffer.lines(), 1);
    QCOMPARE(buffer.highlightedUpTo(), 0);
    QCOMPARE(buffer.highlighting(), test.get());
    // Brings the mark to 1 on the one line left; otherwise the check after
    // invalidateHighlighting() would hold even if that call did nothing.
    buffer.ensureHighlighted(0, 64);
    buffer.invalidateHighlighting();
    QCOMPARE(buffer.highlightedUpTo(), 0);
}

void ZazodBufferTest::setHighlight()
{
    BufferTest::TestHighlighting test;
    ZazodBuffer buffer(nullptr);
    fill(buffer, numbered(10));

    // An index outside the registry selects "None".
    buffer.setHighlight(registry->highlights() + 5);
    QCOMPARE(buffer.highlighting(), registry->getHl(0));
    QVERIFY(buffer.highlighting()->noHighlighting());
    buffer.setHighlight(-1);
    QCOMPARE(buffer.highlighting(), registry->getHl(0));

    buffer.setHighlighting(test.get());
    buffer.ensureHighlighted(0, 64);
    QCOMPARE(buffer.highlightedUpTo(), 10);
    // The same highlighting again keeps the mark.
    buffer.setHighlighting(test.get());
    QCOMPARE(buffer.highlightedUpTo(), 10);
    // Another one resets it.
    buffer.setHighlight(0);
    QCOMPARE(buffer.highlighting(), registry->getHl(0));
    QCOMPARE(buffer.highlightedUpTo(), 0);
}

// The text has a region that the test highlighting would fold, and the edit inserts a marker it
// would react to, so the silence must come from the missing highlighting. Two cases are covered:
// no highlighting object, and "None". The spy runs across both.
void ZazodBufferTest::noneHighlightsNothing()
{
    ZazodBuffer buffer(nullptr);
    fill(buffer, QStringList{"{", "a", "}"});
    QSignalSpy tags(&buffer, &ZazodBuffer::tagLines);
    // No highlighting at all.
    buffer.ensureHighlighted(0, 64);
    QCOMPARE(buffer.highlightedUpTo(), 0);
    QVERIFY(!buffer.computeFoldingRangeForStartLine(0).isValid());
    // "None".
    buffer.setHighlight(0);
    buffer.ensureHighlighted(0, 64);
    buffer.editStart();
    buffer.insertText(Penna::Cursor(1, 0), QStringLiteral("/*"));
    buffer.editEnd();
    QCOMPARE(buffer.highlightedUpTo(), 0);
    QVERIFY(!buffer.computeFoldingRangeForStartLine(0).isValid());
    QCOMPARE(tags.count(), 0);
}

// Ten lines are highlighted first, so a mark of 10 means nothing was dropped and 0 means that all
// of it was. The width of a tab decides how deep a line is indented, so a new width makes
// indentation folding stale; region folding does not depend on it. A width of zero or less is
// ignored and 8 stays.
void ZazodBufferTest::tabWidth_data()
{
    QTest::addColumn<bool>("indentationFolding");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("expectedWidth");
    QTest::addColumn<int>("mark");

    QTest::newRow("new width, indentation folding") << true << 4 << 4 << 0;
    QTest::newRow("new width, region folding only") << false << 4 << 4 << 10;
    QTest::newRow("same width") << true << 8 << 8 << 10;
    QTest::newRow("zero width ignored") << true << 0 << 8 << 10;
    QTest::newRow("negative width ignored") << true << -2 << 8 << 10;
}

void ZazodBufferTest::tabWidth()
{
    QFETCH(bool, indentationFolding);
    QFETCH(int, width);
    QFETCH(int, expectedWidth);
    QFETCH(int, mark);

    BufferTest::TestHighlighting test(indentationFolding);
    ZazodBuffer buffer(nullptr);
    fill(buffer, numbered(10));
    buffer.setHighlighting(test.get());
    buffer.ensureHighlighted(0, 64);
    buffer.setTabWidth(width);
    QCOMPARE(buffer.tabWidth(), expectedWidth);
    QCOMPARE(buffer.highlightedUpTo(), mark);
}

void ZazodBufferTest::dynamicContexts()
{
    BufferTest::TestHighlighting test;
    ZazodBuffer buffer(nullptr);
    fill(buffer, numbered(300));
    buffer.setHighlighting(test.get());

    // An accepted reset: the count goes back to 0 and this buffer is
    // highlighted again from the top up to the asked line.
    s_now += 30000;
    for (int i = 0; i < 512; ++i)
        registry->incrementDynamicContexts();
    // The count has reached the limit of 512 and 30000 ms have passed, so the reset goes through.
    // The mark ends at 100 + 64 = 164, one less than the 165 that the same request gives without a
    // reset.
    buffer.ensureHighlighted(100, 64);
    QCOMPARE(registry->dynamicContextCount(), 0);
    QCOMPARE(buffer.highlightedUpTo(), 164);
    QCOMPARE(buffer.dynamicContextLimit(), 512);

    // Within 30000 ms the registry refuses: the limit doubles and the
    // lines are highlighted as usual.
    for (int i = 0; i < 512; ++i)
        registry->incrementDynamicContexts();
    s_now += 29999;
    // A refusal must not drop any highlighting: the work goes on from mark 164 to 200 + 64 + 1 =
    // 265. With the limit doubled to 1024, the count of 512 is below it again.
    buffer.ensureHighlighted(200, 64);
    QCOMPARE(buffer.dynamicContextLimit(), 1024);
    QCOMPARE(registry->dynamicContextCount(), 512);
    QCOMPARE(buffer.highlightedUpTo(), 265);

    // The force-no-reset flag was cleared after the accepted reset.
    s_now += 1;
    // 29999 + 1 is 30000 ms since the accepted reset, so the refused attempt did not start the
    // interval anew.
    QVERIFY(registry->resetDynamicCtxs());
}

// Ranges are (line,column). Indentation folding starts at column 0 of the first line and ends
// behind the last deeper line: "  three" has 7 characters, and the two empty lines after it stay
// out. Region folding starts just behind the opening brace and ends just before the closing one:
// in "y }" that brace is at column 2.
void ZazodBufferTest::foldingRange_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("indentationFolding");
    QTest::addColumn<int>("startLine");
    QTest::addColumn<QString>("range");

    QTest::newRow("indented block before two empty lines")
        << QStringList{"top", "  one", "    two", "  three", "", "", "next"} << true << 0 << "(0,0)-(3,7)";
    QTest::newRow("indented block to the end") << QStringList{"top", "  one", "  two"} << true << 0 << "(0,0)-(2,5)";
    QTest::newRow("no deeper line") << QStringList{"top", "next"} << true << 0 << "invalid";
    QTest::newRow("inner indented block")
        << QStringList{"a", "  b", "    c", "    d", "  e"} << true << 1 << "(1,0)-(3,5)";
    QTest::newRow("region on one line then closed later")
        << QStringList{"int f() {", "  x;", "}  "} << false << 0 << "(0,9)-(1,4)";
    QTest::newRow("open close open folds from the second opening")
        << QStringList{"{ } {", "x", "y }"} << false << 0 << "(0,5)-(2,2)";
    QTest::newRow("open twice folds to the first later closing")
        << QStringList{"{ {", "x }", "y }"} << false << 0 << "(0,1)-(1,2)";
    QTest::newRow("closed on the same line") << QStringList{"{ }", "x"} << false << 0 << "invalid";
    QTest::newRow("unclosed region runs to the end")
        << QStringList{"a {", "b", "last line"} << false << 0 << "(0,3)-(2,9)";
    QTest::newRow("closing at column 0 ends on the line before")
        << QStringList{"a",  "x",  "x",  "x",  "x",  "x",  "x",  "x",  "x",  "x",   "b {",
                       "yy", "yy", "yy", "yy", "yy", "yy", "yy", "yy", "yy", "} c", "z"}
        << false << 10 << "(10,3)-(19,2)";
    QTest::newRow("nested region inside") << QStringList{"{", "{", "}", "}", "z"} << false << 0 << "(0,1)-(2,1)";
    QTest::newRow("line without marker") << QStringList{"plain", "{", "}"} << false << 0 << "invalid";
    QTest::newRow("negative line") << QStringList{"{", "}"} << false << -1 << "invalid";
    QTest::newRow("line past the end") << QStringList{"{", "}"} << false << 2 << "invalid";
    QTest::newRow("markers inside a comment do not count") << QStringList{"/* {", "*/", "}"} << false << 0 << "invalid";
}

void ZazodBufferTest::foldingRange()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, indentationFolding);
    QFETCH(int, startLine);
    QFETCH(QString, range);

    BufferTest::TestHighlighting test(indentationFolding);
    ZazodBuffer buffer(nullptr);
    fill(buffer, lines);
    buffer.setHighlighting(test.get());
    // Nothing is highlighted beforehand, so the buffer has to bring the highlighting up to what it
    // reads by itself.
    QCOMPARE(rangeText(buffer.computeFoldingRangeForStartLine(startLine)), range);
}

QTEST_MAIN(ZazodBufferTest)

#include "orvikbuffertest.moc"
