/*
 * Checks a text buffer by editing it and comparing the outcome with something simpler: a plain
 * list of lines, a second buffer edited another way, or rows of expected values. Most edits go
 * through wrapLine(), unwrapLine(), insertText() and removeText(); after them the tests look at
 * lines, block sizes, moving cursors, ranges, line flags, revisions and signals. Small block sizes
 * make blocks split and merge after few edits. Cases that print or end the process run in a child:
 * the program starts itself again with an environment variable set, and main() then runs that one
 * case instead of the tests.
 */
#include "orviktextbuffer.h"
#include "orviktextblock.h"
#include "orviktextcursor.h"
#include "orviktextlinerun.h"
#include "orviktextrange.h"
#include "textbufferfixture.h"

#include "pennatest.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

using namespace Zazod;
using Penna::Cursor;
using Penna::Range;
using namespace TextBufferFixture;

// Rows of the cursor tests hold whole lists in one cell. The declarations let QVariant store them,
// which addColumn() and QFETCH depend on.
typedef QVector<Cursor> Cursors;
Q_DECLARE_METATYPE(Cursors)
typedef QVector<bool> Bools;
Q_DECLARE_METATYPE(Bools)

class TextBufferTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this slot once, before the others. A slot ending in _data fills the table for
    // its namesake, so the two names must be changed together.
    void initTestCase();
    void newBuffer();
    void emptyEditsChangeNothing();
    void blockBalancing_data();
    void blockBalancing();
    void editsMatchAFlatListOfLines_data();
    void editsMatchAFlatListOfLines();
    void deferredLineEditsMatchDirectEdits_data();
    void deferredLineEditsMatchDirectEdits();
    void positionsReadInAnyOrder_data();
    void positionsReadInAnyOrder();
    void signalsSeeTheFinalState();
    void everyEditIsOneRevisionAndOneEntry();
    void receiversConnectedLaterGetEveryEdit();
    void nestedTransactions();
    void changedLines_data();
    void changedLines();
    void clearResetsEverything();
    void editFlags_data();
    void editFlags();
    void markModifiedLinesAsSaved();
    void lineRunKeepsItsTexts_data();
    void lineRunKeepsItsTexts();
    void cursorsFollowEdits_data();
    void cursorsFollowEdits();
    void rangesForLine();
    void debugPrint();
    void outOfRangeLinesStopTheProcess_data();
    void outOfRangeLinesStopTheProcess();
};

void TextBufferTest::initTestCase()
{
    // Signal spies store arguments as QVariants and queued connections copy them by type name.
    // Both need these types registered before a signal that carries them is recorded or queued.
    qRegisterMetaType<Penna::Cursor>();
    qRegisterMetaType<Penna::Range>();
}

void TextBufferTest::newBuffer()
{
    TextBuffer buffer(nullptr);
    QCOMPARE(buffer.lines(), 1);
    QCOMPARE(buffer.line(0)->text(), QString());
    QCOMPARE(buffer.text(), QString());
    QCOMPARE(buffer.revision(), qint64(0));
    QCOMPARE(buffer.blocks().size(), 1);
    QCOMPARE(buffer.mimeTypeForFilterDev(), QStringLiteral("text/plain"));
    QCOMPARE(buffer.history().lastSavedRevision(), qint64(-1));
}

// An insert of no text and a removal whose start equals its end must be dropped before they count:
// no revision, no history entry, no signal and no modified mark. A caller may thus pass empty
// input without making the document look changed.
void TextBufferTest::emptyEditsChangeNothing()
{
    TextBuffer buffer(nullptr);
    fill(buffer, {QStringLiteral("abc")});
    const qint64 revision = buffer.revision();
    // The revision is locked before the entries are counted, so both counts are taken with the
    // history held at the same point.
    buffer.history().lockRevision(revision);
    const int entries = buffer.history().entryCount();

    QSignalSpy inserted(&buffer, &TextBuffer::textInserted);
    QSignalSpy removed(&buffer, &TextBuffer::textRemoved);
    buffer.insertText(Cursor(0, 1), QString());
    buffer.removeText(Range(0, 2, 0, 2));

    QCOMPARE(buffer.revision(), revision);
    QCOMPARE(buffer.history().entryCount(), entries);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(buffer.text(), QStringLiteral("abc"));
    QVERIFY2(!buffer.line(0)->markedAsModified(), "an empty edit marks nothing modified");
}

// Operations: "wrapEnd N" breaks the last line N times at its end,
// "unwrapLast N" joins the last line N times, "unwrap L N" joins line L N times.
static void runOperations(TextBuffer &buffer, const QStringList &operations)
{
    for (const QString &op : operations) {
        const QStringList parts = op.split(QLatin1Char(' '));
        const int times = parts.last().toInt();
        for (int i = 0; i < times; ++i) {
            // Each pass changes the number of lines, so the last line has to be looked up again
            // before every break or join.
            const int last = buffer.lines() - 1;
            if (parts.first() == QLatin1String("wrapEnd"))
                buffer.wrapLine(Cursor(last, buffer.line(last)->length()));
            else if (parts.first() == QLatin1String("unwrapLast"))
                buffer.unwrapLine(last);
            else if (parts.first() == QLatin1String("unwrap"))
                buffer.unwrapLine(parts.at(1).toInt());
        }
    }
}

void TextBufferTest::blockBalancing_data()
{
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("blocks");

    // A block splits on reaching twice the block size: 127 breaks make 128 lines, 2 * 64, which
    // become 64 and 64. One more break at the end lands in the second block and gives 64 and 65.
    QTest::newRow("127 breaks split the block at 128 lines") << QStringList{"wrapEnd 127"} << 128 << "64 64";
    QTest::newRow("128 breaks give blocks of 64 and 65") << QStringList{"wrapEnd 128"} << 129 << "64 65";
    // Here the second block shrinks from 65 lines. After 32 joins it has 33 and stays; the 33rd
    // join brings it to 32, half the block size, and it merges into the first: 64 + 32 = 96.
    QTest::newRow("a second block of 33 lines stays") << QStringList{"wrapEnd 128", "unwrapLast 32"} << 97 << "64 33";
    QTest::newRow("a second block of 32 lines merges") << QStringList{"wrapEnd 128", "unwrapLast 33"} << 96 << "96";
    QTest::newRow("the first block keeps one line") << QStringList{"wrapEnd 128", "unwrap 1 63"} << 66 << "1 65";
    // The 64th join crosses the block boundary. The joined line lives on in the later block, so
    // the first one is left with no lines while the second still has 65. Code that walks the
    // blocks must therefore cope with an empty first block.
    QTest::newRow("the first block may become empty") << QStringList{"wrapEnd 128", "unwrap 1 64"} << 65 << "0 65";
    // The second block goes from 65 to 128 lines with 63 more breaks and splits in its turn, while
    // the first is not touched.
    QTest::newRow("a grown block splits again") << QStringList{"wrapEnd 128", "wrapEnd 63"} << 192 << "64 64 64";
}

void TextBufferTest::blockBalancing()
{
    QFETCH(QStringList, operations);
    QFETCH(int, lines);
    QFETCH(QString, blocks);

    TextBuffer buffer(nullptr, 64);
    buffer.insertText(Cursor(0, 0), QStringLiteral("first"));
    runOperations(buffer, operations);

    QCOMPARE(buffer.lines(), lines);
    QCOMPARE(blockSizes(buffer), blocks);
    const QString problems = blockProblems(buffer);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    QCOMPARE(buffer.line(0)->text(), QStringLiteral("first"));
    // A first block without lines must add nothing to the text. Were blocks simply joined with
    // line feeds, the row with blocks of 0 and 65 would begin with one.
    QVERIFY2(!buffer.text().startsWith(QLatin1Char('\n')), "the text never starts with a line feed");
    QCOMPARE(buffer.text(), QStringLiteral("first") + QString(lines - 1, QLatin1Char('\n')));
}

void TextBufferTest::editsMatchAFlatListOfLines_data()
{
    // Sizes 2 and 4 make splits and merges frequent within the run; 64 covers long stretches of
    // edits inside one block. The seed fixes the series of edits, so a failing step can be
    // repeated.
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<uint>("seed");
    QTest::newRow("block size 2") << 2 << 1u;
    QTest::newRow("block size 4") << 4 << 7u;
    QTest::newRow("block size 4, other edits") << 4 << 99u;
    QTest::newRow("block size 64") << 64 << 3u;
}

// A long fixed series of edits, checked after every step against a plain
// list of lines that never had blocks.
void TextBufferTest::editsMatchAFlatListOfLines()
{
    QFETCH(int, blockSize);
    QFETCH(uint, seed);

    TextBuffer buffer(nullptr, blockSize);
    // The model starts with one empty line, as a new buffer does. An empty list would already
    // differ in length and give next() a bound of 0.
    QStringList model{QString()};
    quint32 state = seed;
    // A linear congruential generator, relying on unsigned overflow wrapping around. The result is
    // taken from the upper 16 bits, as the low bits of such a generator repeat after short
    // periods. It returns 0 up to bound - 1, and bound must not be 0.
    auto next = [&state](int bound) {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % quint32(bound));
    };

    for (int step = 0; step < 1500; ++step) {
        const int line = next(model.size());
        const int length = model.at(line).length();
        // More wraps than joins at first, then more joins: blocks grow and shrink.
        const int kind = next(step < 700 ? 5 : 7);
        // Up to step 699, kind runs from 0 to 4: two values wrap and one joins. From step 700 on
        // it runs to 6 and the values 5 and 6 join as well, so three joins stand against two
        // wraps.
        if (kind <= 1) {
            // The bound is length + 1 so that the column can also be the line end, where a wrap
            // makes an empty line.
            const int column = next(length + 1);
            buffer.wrapLine(Cursor(line, column));
            // The tail is copied into the new line before the old line is cut. In the other order
            // mid() would find nothing after the column.
            model.insert(line + 1, model.at(line).mid(column));
            model[line].truncate(column);
        } else if (kind == 2 || kind >= 5) {
            if (line == 0)
                continue;
            buffer.unwrapLine(line);
            model[line - 1].append(model.at(line));
            model.removeAt(line);
        } else if (kind == 3) {
            const int column = next(length + 1);
            const QString text = QString::number(step);
            buffer.insertText(Cursor(line, column), text);
            model[line].insert(column, text);
        } else {
            // The start may be the line end, and the end is drawn from the start up to the line
            // length. Empty removals therefore occur too, and must leave the text as it is.
            const int s = next(length + 1);
            const int e = s + next(length - s + 1);
            buffer.removeText(Range(line, s, line, e));
            model[line].remove(s, e - s);
        }
        QCOMPARE(buffer.lines(), model.size());
        const QString problems = blockProblems(buffer);
        // The block invariants are checked after each edit, and the message names the step: a
        // broken block would otherwise show up many edits later. The texts are compared after the
        // loop.
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(problems)));
    }
    QCOMPARE(linesOf(buffer), model);
    QCOMPARE(buffer.text(), model.join(QLatin1Char('\n')));
}

// While edits of long lines are deferred, the lines, the removed texts that
// the buffer hands out, the moving cursors and the blocks are what the same
// edits made directly leave, also when lines are read in the middle.
void TextBufferTest::deferredLineEditsMatchDirectEdits_data()
{
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<uint>("seed");
    // The number of edits between full reads of the deferred buffer; 0 means that the loop never
    // does such a read, and the texts are compared after the deferral has ended.
    QTest::addColumn<int>("editsPerRead");
    QTest::newRow("block size 4, never read") << 4 << 3u << 0;
    QTest::newRow("block size 4, a read after each edit") << 4 << 7u << 1;
    QTest::newRow("block size 64, reads after runs of edits") << 64 << 13u << 30;
}

// Two buffers get the same edits, one of them between beginDeferredLineEdits() and
// endDeferredLineEdits(). The direct buffer also supplies the line counts and lengths from which
// the next edit is drawn, so the choice of edits does not depend on the deferred one.
void TextBufferTest::deferredLineEditsMatchDirectEdits()
{
    QFETCH(int, blockSize);
    QFETCH(uint, seed);
    QFETCH(int, editsPerRead);

    TextBuffer deferred(nullptr, blockSize);
    TextBuffer direct(nullptr, blockSize);
    QStringList start;
    for (int i = 0; i < 6; ++i)
        start << QString(i % 2 ? 3000 : 20, QLatin1Char(char('a' + i)));
    fill(deferred, start);
    fill(direct, start);
    QStringList removedDeferred;
    QStringList removedDirect;
    connect(&deferred, &TextBuffer::textRemoved, this,
            [&](const Range &, const QString &text) { removedDeferred << text; });
    connect(&direct, &TextBuffer::textRemoved, this,
            [&](const Range &, const QString &text) { removedDirect << text; });
    std::vector<std::unique_ptr<TextCursor>> cursorsDeferred;
    std::vector<std::unique_ptr<TextCursor>> cursorsDirect;
    for (int line = 0; line < start.size(); ++line) {
        // Column 1500 is inside a long line and is cut to 20, the line end, on a short one. With
        // both insert behaviours this makes 6 * 3 * 2 = 36 cursors in each buffer, in the same
        // order, so their position lists can be compared entry by entry.
        for (const int column : {0, 10, 1500}) {
            for (const auto behavior : {Penna::MovingCursor::StayOnInsert, Penna::MovingCursor::MoveOnInsert}) {
                const Cursor at(line, qMin(column, start.at(line).length()));
                cursorsDeferred.emplace_back(new TextCursor(deferred, at, behavior));
                cursorsDirect.emplace_back(new TextCursor(direct, at, behavior));
            }
        }
    }
    auto positions = [](const std::vector<std::unique_ptr<TextCursor>> &cursors) {
        QStringList list;
        for (const auto &cursor : cursors)
            list << QStringLiteral("%1,%2").arg(cursor->line()).arg(cursor->column());
        return list;
    };

    quint32 state = seed;
    auto next = [&state](int bound) {
        state = state * 1103515245u + 12345u;
        return bound > 0 ? int((state >> 16) % quint32(bound)) : 0;
    };
    deferred.beginDeferredLineEdits();
    for (int step = 0; step < 2000; ++step) {
        const int lines = direct.lines();
        const int line = next(lines);
        const int length = direct.line(line)->length();
        // With at most 12 lines, kind runs to 5 and wraps and joins have one value each. Above
        // that it runs to 7 and joins have three, which keeps the number of lines small. The edits
        // then keep returning to the same lines.
        const int kind = next(lines > 12 ? 8 : 6);
        if (kind <= 1) {
            const int column = next(length + 1);
            // The step number makes each inserted text recognisable, and 0, 40 or 80 plus signs
            // after it vary its length.
            const QString text = QString::number(step) + QString(next(3) * 40, QLatin1Char('+'));
            deferred.insertText(Cursor(line, column), text);
            direct.insertText(Cursor(line, column), text);
        } else if (kind <= 3) {
            const int s = next(length + 1);
            const int e = qMin(length, s + next(60));
            deferred.removeText(Range(line, s, line, e));
            direct.removeText(Range(line, s, line, e));
        } else if (kind == 4 || line == 0) {
            const int column = next(length + 1);
            deferred.wrapLine(Cursor(line, column));
            direct.wrapLine(Cursor(line, column));
        } else {
            deferred.unwrapLine(line);
            direct.unwrapLine(line);
        }
        QCOMPARE(deferred.lines(), direct.lines());
        const int edited = qMin(line, direct.lines() - 1);
        // The length must be right straight after the edit, while edits are still deferred, and is
        // checked even in the row that does no full reads.
        QCOMPARE(deferred.line(edited)->length(), direct.line(edited)->length());
        // The first test also guards the remainder, which would otherwise divide by zero in the
        // row with 0.
        if (editsPerRead > 0 && step % editsPerRead == 0) {
            QCOMPARE(linesOf(deferred), linesOf(direct));
            QCOMPARE(positions(cursorsDeferred), positions(cursorsDirect));
        }
    }
    deferred.endDeferredLineEdits();
    QCOMPARE(linesOf(deferred), linesOf(direct));
    // Receivers of textRemoved must have been given the same texts in the same order, so a
    // deferred removal has to know the characters it takes away at the time of its signal.
    QCOMPARE(removedDeferred, removedDirect);
    QCOMPARE(positions(cursorsDeferred), positions(cursorsDirect));
    QCOMPARE(deferred.revision(), direct.revision());
    QCOMPARE(blockSizes(deferred), blockSizes(direct));
    const QString problems = blockProblems(deferred);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TextBufferTest::positionsReadInAnyOrder_data()
{
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<uint>("seed");
    // A check runs after this many steps. The larger values let many edits pile up before a start
    // line is read, while 1 reads after each edit.
    QTest::addColumn<int>("editsPerRead");
    QTest::newRow("block size 2, a read after each edit") << 2 << 5u << 1;
    QTest::newRow("block size 2, reads after runs of edits") << 2 << 11u << 40;
    QTest::newRow("block size 4, reads after runs of edits") << 4 << 23u << 25;
    QTest::newRow("block size 64, a read after each edit") << 64 << 31u << 1;
}

// Start lines are brought up to date only when read: after edits in one
// block, cursors, lines and block starts further on are read first, last
// to first and in a scattered order, and must still agree with a plain model
// while blocks split and merge under the cursors.
void TextBufferTest::positionsReadInAnyOrder()
{
    QFETCH(int, blockSize);
    QFETCH(uint, seed);
    QFETCH(int, editsPerRead);

    TextBuffer buffer(nullptr, blockSize);
    QStringList model;
    for (int i = 0; i < 300; ++i)
        model.append(QStringLiteral("line %1").arg(i));
    fill(buffer, model);

    quint32 state = seed;
    auto next = [&state](int bound) {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % quint32(bound));
    };

    // Cursors that stay on insert, one on every seventh line.
    std::vector<std::unique_ptr<TextCursor>> cursors;
    QVector<Cursor> expected;
    for (int line = 0; line < model.size(); line += 7) {
        cursors.emplace_back(new TextCursor(buffer, Cursor(line, 2), Penna::MovingCursor::StayOnInsert));
        expected.append(Cursor(line, 2));
    }

    auto check = [&](int step) {
        const int count = cursors.size();
        // With 43 cursors, the first 21 passes read numbers 42 down to 22. The other passes pick
        // scattered numbers, which may repeat.
        for (int k = 0; k < count; ++k) {
            // Last to first, then every other one from a random place.
            const int i = k < count / 2 ? count - 1 - k : (next(count) + k) % count;
            const Cursor position(cursors[i]->line(), cursors[i]->column());
            QVERIFY2(position == expected.at(i),
                     qPrintable(QStringLiteral("step %1: cursor %2 at %3,%4, expected %5,%6")
                                    .arg(step)
                                    .arg(i)
                                    .arg(position.line())
                                    .arg(position.column())
                                    .arg(expected.at(i).line())
                                    .arg(expected.at(i).column())));
        }
        for (int k = 0; k < 20; ++k) {
            // The very last line is read first, so a lookup near the end cannot profit from
            // earlier reads nearer the top.
            const int line = k == 0 ? model.size() - 1 : next(model.size());
            QCOMPARE(buffer.line(line)->text(), model.at(line));
        }
        const QVector<TextBlock *> &blocks = buffer.blocks();
        // The expected start lines are running sums of the block sizes: blocks of 2, 2 and 3 lines
        // start at 0, 2 and 4. They are worked out from lines() alone, before any start line is
        // read here.
        QVector<int> starts(blocks.size());
        for (int i = 1; i < blocks.size(); ++i)
            starts[i] = starts[i - 1] + blocks.at(i - 1)->lines();
        for (int i = blocks.size() - 1; i >= 0; --i)
            QCOMPARE(blocks.at(i)->startLine(), starts.at(i));
    };

    for (int step = 0; step < 1200; ++step) {
        // Mostly near the top, so that later blocks are the ones left behind.
        const int line = next(3) == 0 ? next(model.size()) : next(qMin(model.size(), 3 * blockSize));
        const int length = model.at(line).length();
        const int kind = next(step < 600 ? 4 : 5);
        if (kind <= 1) {
            const int column = next(length + 1);
            buffer.wrapLine(Cursor(line, column));
            model.insert(line + 1, model.at(line).mid(column));
            model[line].truncate(column);
            // The model of cursors that stay on insert: one exactly at the break stays at the end
            // of the old line, and one after it moves along. A break at (5, 1) takes a cursor at
            // (5, 2) to (6, 1), and cursors further down go one line lower.
            for (Cursor &c : expected) {
                if (c.line() > line)
                    c.setLine(c.line() + 1);
                else if (c.line() == line && c.column() > column)
                    c = Cursor(line + 1, c.column() - column);
            }
        } else if (kind == 2 || kind == 4) {
            if (line == 0 || model.size() < 20)
                continue;
            // The length of the previous line is taken before the text is appended to it, as it is
            // the shift for the cursors that come over: behind 6 characters, column 2 becomes 8.
            const int joined = model.at(line - 1).length();
            buffer.unwrapLine(line);
            model[line - 1].append(model.at(line));
            model.removeAt(line);
            for (Cursor &c : expected) {
                if (c.line() == line)
                    c = Cursor(line - 1, c.column() + joined);
                else if (c.line() > line)
                    c.setLine(c.line() - 1);
            }
        } else {
            const int column = next(length + 1);
            buffer.insertText(Cursor(line, column), QStringLiteral("ab"));
            model[line].insert(column, QStringLiteral("ab"));
            // The comparison is strict: a cursor exactly where "ab" goes in stays, as its
            // behaviour is StayOnInsert, and one behind that moves by 2.
            for (Cursor &c : expected) {
                if (c.line() == line && c.column() > column)
                    c.setColumn(c.column() + 2);
            }
        }
        if ((step + 1) % editsPerRead == 0) {
            check(step);
            // A failed QVERIFY2 or QCOMPARE inside the lambda returns from the lambda alone.
            // Without this test the loop would carry on and report later errors that follow from
            // the first.
            if (QTest::currentTestFailed())
                return;
        }
    }
    check(-1);
    QCOMPARE(linesOf(buffer), model);
}

// A receiver may read the buffer from inside a signal. By then the lines, block sizes, revision
// and cursors must already be those after the edit, including a block split that the edit caused.
void TextBufferTest::signalsSeeTheFinalState()
{
    TextBuffer buffer(nullptr, 2);
    fill(buffer, {QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("ef")});
    TextCursor cursor(buffer, Cursor(2, 1), Penna::MovingCursor::StayOnInsert);
    QStringList seen;

    // Each receiver calls this during the emission, so the strings record what a receiver sees at
    // that moment, not what holds after the edit has returned.
    auto state = [&]() {
        return QStringLiteral("%1 lines, blocks %2, rev %3, cursor %4:%5, %6")
            .arg(buffer.lines())
            .arg(blockSizes(buffer))
            .arg(buffer.revision())
            .arg(cursor.line())
            .arg(cursor.column())
            .arg(blockProblems(buffer).isEmpty() ? QStringLiteral("consistent") : blockProblems(buffer));
    };
    connect(&buffer, &TextBuffer::lineWrapped, this, [&](const Cursor &) { seen << state(); });
    connect(&buffer, &TextBuffer::lineUnwrapped, this, [&](int) { seen << state(); });
    connect(&buffer, &TextBuffer::textInserted, this, [&](const Cursor &, const QString &) { seen << state(); });
    // The removed text travels with the signal because the buffer no longer has it when the
    // receiver runs.
    connect(&buffer, &TextBuffer::textRemoved, this,
            [&](const Range &, const QString &text) { seen << state() + QStringLiteral(", removed ") + text; });

    const qint64 r = buffer.revision();
    buffer.wrapLine(Cursor(0, 1)); // 4 lines: the first block reaches 4 and splits
    // The wrap has moved the cursor from (2, 1) to (3, 1). Two characters inserted at column 0
    // take it to column 3, and removing columns 1 to 3 of "XYef", which is "Ye", brings it back to
    // 1.
    buffer.insertText(Cursor(3, 0), QStringLiteral("XY"));
    buffer.removeText(Range(3, 1, 3, 3));
    buffer.unwrapLine(2);

    QCOMPARE(seen,
             QStringList({QStringLiteral("4 lines, blocks 2 2, rev %1, cursor 3:1, consistent").arg(r + 1),
                          QStringLiteral("4 lines, blocks 2 2, rev %1, cursor 3:3, consistent").arg(r + 2),
                          QStringLiteral("4 lines, blocks 2 2, rev %1, cursor 3:1, consistent, removed Ye").arg(r + 3),
                          QStringLiteral("3 lines, blocks 1 2, rev %1, cursor 2:1, consistent").arg(r + 4)}));
}

// Revision and history must advance together, one step for each edit, and before the signal goes
// out. A receiver can then pair the revision it reads with the entry that led to it.
void TextBufferTest::everyEditIsOneRevisionAndOneEntry()
{
    TextBuffer buffer(nullptr, 2);
    fill(buffer, {QStringLiteral("abc"), QStringLiteral("def")});
    buffer.history().lockRevision(buffer.revision());

    QList<QPair<qint64, int>> atSignal;
    auto record = [&]() { atSignal.append(qMakePair(buffer.revision(), buffer.history().entryCount())); };
    connect(&buffer, &TextBuffer::lineWrapped, this, record);
    connect(&buffer, &TextBuffer::lineUnwrapped, this, record);
    connect(&buffer, &TextBuffer::textInserted, this, record);
    connect(&buffer, &TextBuffer::textRemoved, this, record);

    const qint64 r = buffer.revision();
    const int entries = buffer.history().entryCount();
    buffer.wrapLine(Cursor(1, 1));
    // A break at column 0 puts an empty line on top. The last edit joins "abcd" onto that empty
    // line, so a join that adds nothing to the previous line's text must still count as an edit.
    buffer.wrapLine(Cursor(0, 0));
    buffer.insertText(Cursor(2, 0), QStringLiteral("x"));
    buffer.removeText(Range(2, 0, 2, 1));
    buffer.unwrapLine(2);
    buffer.unwrapLine(1);

    QCOMPARE(atSignal.size(), 6);
    for (int i = 0; i < atSignal.size(); ++i) {
        // Signal i, counted from 0, has to see i + 1 edits: the first sees r + 1 and the sixth r +
        // 6. An edit that signalled too early or counted twice would break the sequence.
        QCOMPARE(atSignal.at(i).first, r + i + 1);
        QCOMPARE(atSignal.at(i).second, entries + i + 1);
    }
    QCOMPARE(buffer.history().revision(), buffer.revision());
}

void TextBufferTest::receiversConnectedLaterGetEveryEdit()
{
    TextBuffer buffer(nullptr);
    fill(buffer, {QStringLiteral("abc"), QStringLiteral("def")});
    // Edits made while nobody listened.
    buffer.wrapLine(Cursor(0, 1));
    buffer.insertText(Cursor(0, 0), QStringLiteral("x"));
    // The four edits cancel out and the lines are "abc" and "def" again, so the edits further down
    // start from known text.
    buffer.removeText(Range(0, 0, 0, 1));
    buffer.unwrapLine(1);

    // Receivers that come later, each connected another way.
    QSignalSpy wrapped(&buffer, SIGNAL(lineWrapped(Penna::Cursor)));
    QSignalSpy unwrapped(&buffer, &TextBuffer::lineUnwrapped);
    QStringList removedTexts;
    // A receiver that connects and leaves at once must not stop the buffer from sending to one
    // that connects after it.
    QVERIFY(disconnect(connect(&buffer, &TextBuffer::textRemoved, this, [] {})));
    connect(&buffer, &TextBuffer::textRemoved, this, [&](const Range &, const QString &text) { removedTexts << text; });
    int queuedInserts = 0;
    // A queued receiver runs when events are processed, not during the edit. The counter is
    // therefore tested with QTRY_COMPARE, which keeps the event loop going until it matches or
    // time runs out.
    connect(
        &buffer, &TextBuffer::textInserted, this, [&] { ++queuedInserts; }, Qt::QueuedConnection);

    buffer.wrapLine(Cursor(1, 1));
    buffer.unwrapLine(2);
    buffer.insertText(Cursor(0, 0), QStringLiteral("yz"));
    buffer.removeText(Range(0, 0, 0, 2));
    buffer.removeText(Range(1, 0, 1, 3));

    QCOMPARE(wrapped.count(), 1);
    QCOMPARE(unwrapped.count(), 1);
    QCOMPARE(removedTexts, QStringList({QStringLiteral("yz"), QStringLiteral("def")}));
    QTRY_COMPARE(queuedInserts, 1);
}

// Transactions nest by counting. Starting returns true and signals for the outermost start alone,
// and finishing does so for the finish that brings the count back to 0. Callers can thus tell
// whether they opened or closed the transaction.
void TextBufferTest::nestedTransactions()
{
    TextBuffer buffer(nullptr);
    QSignalSpy started(&buffer, &TextBuffer::editingStarted);
    QSignalSpy finished(&buffer, &TextBuffer::editingFinished);

    QVERIFY(buffer.startEditing());
    QVERIFY(!buffer.startEditing());
    QCOMPARE(started.count(), 1);
    QCOMPARE(buffer.editingTransactions(), 2);
    buffer.insertText(Cursor(0, 0), QStringLiteral("a"));
    QVERIFY(buffer.editingChangedBuffer());
    // The two flags are separate: an insert inside a line changes the buffer but not its number of
    // lines. The wrap in the second transaction sets the other one.
    QVERIFY(!buffer.editingChangedNumberOfLines());
    QVERIFY(!buffer.finishEditing());
    QCOMPARE(finished.count(), 0);
    QVERIFY(buffer.finishEditing());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(buffer.editingTransactions(), 0);

    // A finish without a start changes nothing and emits nothing.
    QVERIFY(!buffer.finishEditing());
    QCOMPARE(buffer.editingTransactions(), 0);
    QCOMPARE(finished.count(), 1);

    QVERIFY(buffer.startEditing());
    buffer.wrapLine(Cursor(0, 1));
    QVERIFY(buffer.editingChangedNumberOfLines());
    QVERIFY(buffer.finishEditing());
}

void TextBufferTest::changedLines_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<int>("minimal");
    QTest::addColumn<int>("maximal");

    // A transaction without edits reports -1 for both bounds, so a caller must test for that
    // before using them as line numbers.
    QTest::newRow("nothing") << QStringList() << -1 << -1;
    QTest::newRow("wrap at 5, unwrap at 3") << QStringList{"wrap 5", "unwrap 3"} << 2 << 5;
    QTest::newRow("wrap at 5") << QStringList{"wrap 5"} << 5 << 6;
    QTest::newRow("unwrap at 3") << QStringList{"unwrap 3"} << 2 << 2;
    // An edited line below a join moves up with it: 9 becomes 8. Leaving the maximum at 9 would
    // name a line that this transaction did not edit.
    QTest::newRow("unwrap below an insert") << QStringList{"insert 9", "unwrap 3"} << 2 << 8;
    QTest::newRow("insert at 7") << QStringList{"insert 7"} << 7 << 7;
    QTest::newRow("remove at 2, insert at 9") << QStringList{"remove 2", "insert 9"} << 2 << 9;
}

void TextBufferTest::changedLines()
{
    QFETCH(QStringList, edits);
    QFETCH(int, minimal);
    QFETCH(int, maximal);

    TextBuffer buffer(nullptr);
    fill(buffer, numberedLines(12));
    buffer.startEditing();
    for (const QString &edit : edits) {
        const QStringList parts = edit.split(QLatin1Char(' '));
        const int line = parts.at(1).toInt();
        if (parts.first() == QLatin1String("wrap"))
            buffer.wrapLine(Cursor(line, 0));
        else if (parts.first() == QLatin1String("unwrap"))
            buffer.unwrapLine(line);
        else if (parts.first() == QLatin1String("insert"))
            buffer.insertText(Cursor(line, 0), QStringLiteral("x"));
        else
            buffer.removeText(Range(line, 0, line, 1));
    }
    // The bounds are read while the transaction is still open, and in the line numbers that hold
    // after the last edit.
    QCOMPARE(buffer.editingMinimalLineChanged(), minimal);
    QCOMPARE(buffer.editingMaximalLineChanged(), maximal);
    buffer.finishEditing();
}

// Clearing resets text, blocks, history and the byte-order mark setting but keeps the end-of-line
// mode. Cursors and ranges that outside code owns survive it and must be attached to the new
// state.
void TextBufferTest::clearResetsEverything()
{
    TextBuffer buffer(nullptr, 4);
    fill(buffer, numberedLines(20));
    buffer.setGenerateByteOrderMark(true);
    buffer.setEndOfLineMode(1);
    buffer.history().lockRevision(buffer.revision());
    buffer.insertText(Cursor(3, 0), QStringLiteral("x"));

    auto valid = std::make_unique<TextCursor>(buffer, Cursor(15, 1), Penna::MovingCursor::MoveOnInsert);
    auto invalid = std::make_unique<TextCursor>(buffer, Cursor(99, 0), Penna::MovingCursor::StayOnInsert);
    auto range = std::make_unique<TextRange>(buffer, Range(2, 0, 12, 1), Penna::MovingRange::DoNotExpand);
    QSignalSpy cleared(&buffer, &TextBuffer::cleared);

    buffer.clear();

    QCOMPARE(cleared.count(), 1);
    QCOMPARE(buffer.lines(), 1);
    QCOMPARE(buffer.text(), QString());
    QCOMPARE(buffer.revision(), qint64(0));
    // The one entry left stands for revision 0, so the history is never without an entry, even
    // right after a clear.
    QCOMPARE(buffer.history().entryCount(), 1);
    QCOMPARE(buffer.history().firstRevision(), qint64(0));
    QVERIFY(!buffer.generateByteOrderMark());
    QCOMPARE(buffer.endOfLineMode(), 1);
    QCOMPARE(buffer.mimeTypeForFilterDev(), QStringLiteral("text/plain"));
    // The range becomes invalid instead of shrinking to an empty one at (0, 0), although its empty
    // behaviour would allow that. A valid single cursor does go to (0, 0).
    QCOMPARE(range->toRange(), Range::invalid());
    QCOMPARE(valid->toCursor(), Cursor(0, 0));
    // Position alone would not show a cursor that still refers to a block from before the clear,
    // so the block pointer is compared as well.
    QVERIFY2(valid->block() == buffer.blocks().first(),
             qPrintable(QStringLiteral("cursor in the block starting at line %1, the first block starts at line %2")
                            .arg(valid->block() ? valid->block()->startLine() : -1)
                            .arg(buffer.blocks().first()->startLine())));
    QCOMPARE(invalid->toCursor(), Cursor::invalid());
    QVERIFY2(
        buffer.invalidCursors().contains(invalid.get()),
        qPrintable(
            QStringLiteral("invalid cursor missing from the %1 invalid cursors").arg(buffer.invalidCursors().size())));
    QVERIFY2(!buffer.invalidCursors().contains(valid.get()), "the cursor at (0, 0) is in the invalid set");
    QCOMPARE(buffer.rangesForLine(0, nullptr, false).size(), 0);

    // The cleared buffer still works.
    buffer.insertText(Cursor(0, 0), QStringLiteral("ab"));
    // The cursor moves on insert, so two characters put in at its position push it from (0, 0) to
    // (0, 2). That works only if it is registered in the new block.
    QCOMPARE(valid->toCursor(), Cursor(0, 2));
}

void TextBufferTest::editFlags_data()
{
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QVector<uint>>("flagsBefore");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("linesAfter");
    QTest::addColumn<QVector<uint>>("flagsAfter");

    // The flag bits of a line: 0x10 for modified, 0x20 for saved on disk. editFlags() sets and
    // masks with the same numbers, so a change of the bits has to be made in both places.
    const uint M = 0x10, S = 0x20;
    typedef QVector<uint> F;
    const QString a = QStringLiteral("abc");

    QTest::newRow("split of an empty line")
        << 64 << QStringList{""} << F{0} << "wrap 0 0" << QStringList{"", ""} << F{0, M};
    // At column 0 the text moves down whole and keeps its flags, and the new empty line above it
    // is marked modified. At the end of a line it is the other way round: the old line keeps its
    // flags and the new one below is marked.
    QTest::newRow("split of an unflagged line at 0")
        << 64 << QStringList{a} << F{0} << "wrap 0 0" << QStringList{"", a} << F{M, 0};
    QTest::newRow("split of a saved line at 0")
        << 64 << QStringList{a} << F{S} << "wrap 0 0" << QStringList{"", a} << F{M, S};
    QTest::newRow("split of a modified line at 0")
        << 64 << QStringList{a} << F{M} << "wrap 0 0" << QStringList{"", a} << F{M, M};
    // Here neither part equals the old line any more, so both are marked.
    QTest::newRow("split inside a line") << 64 << QStringList{"abcdef"} << F{0} << "wrap 0 3"
                                         << QStringList{"abc", "def"} << F{M, M};
    QTest::newRow("split at the end of a line")
        << 64 << QStringList{a} << F{0} << "wrap 0 3" << QStringList{a, ""} << F{0, M};
    QTest::newRow("split at the end of a saved line")
        << 64 << QStringList{a} << F{S} << "wrap 0 3" << QStringList{a, ""} << F{S, M};
    QTest::newRow("insert") << 64 << QStringList{a} << F{0} << "insert 0 1" << QStringList{"aXbc"} << F{M};
    // An edit replaces the saved mark by the modified one; a line does not carry both.
    QTest::newRow("insert into a saved line")
        << 64 << QStringList{a} << F{S} << "insert 0 3" << QStringList{"abcX"} << F{M};
    QTest::newRow("removal") << 64 << QStringList{a} << F{S} << "remove 0 0 1" << QStringList{"bc"} << F{M};

    // Joins, inside a block and across a block boundary (block size 2 keeps
    // lines 1 and 2 in different blocks); both follow the same rule.
    struct Join {
        const char *name;
        QString previous, current;
        uint previousFlags, currentFlags, expected;
    };
    // When just one of the two lines has text, the joined line ends up with that line's flags, as
    // its text is unchanged. Two lines with text give a modified line. Of two empty lines, a
    // modified mark is dropped but a saved mark is kept.
    const Join joins[] = {
        {"empty line onto an unmodified line", a, "", 0, 0, 0},
        {"empty line onto a saved line", a, "", S, 0, S},
        {"unmodified line onto an empty unflagged line", "", a, 0, 0, 0},
        {"saved line onto an empty unflagged line", "", a, 0, S, S},
        {"unmodified line onto an unmodified line", "ab", "cd", 0, 0, M},
        {"modified line onto an empty line", "", a, 0, M, M},
        {"empty line onto a modified line", a, "", M, 0, M},
        {"unmodified line onto a modified empty line", "", a, M, 0, 0},
        {"empty modified line onto an empty line", "", "", 0, M, 0},
        {"empty saved line onto an empty line", "", "", 0, S, S},
    };
    for (const Join &j : joins) {
        const QStringList before{QStringLiteral("x"), j.previous, j.current, QStringLiteral("y")};
        const QStringList after{QStringLiteral("x"), j.previous + j.current, QStringLiteral("y")};
        QTest::newRow(qPrintable(QStringLiteral("join inside a block: %1").arg(QLatin1String(j.name))))
            << 64 << before << F{0, j.previousFlags, j.currentFlags, 0} << "unwrap 2" << after << F{0, j.expected, 0};
        // The same four lines with block size 2 make two blocks, so "unwrap 2" joins the first
        // line of the second block onto the last of the first.
        QTest::newRow(qPrintable(QStringLiteral("join across blocks: %1").arg(QLatin1String(j.name))))
            << 2 << before << F{0, j.previousFlags, j.currentFlags, 0} << "unwrap 2" << after << F{0, j.expected, 0};
    }
}

void TextBufferTest::editFlags()
{
    QFETCH(int, blockSize);
    QFETCH(QStringList, lines);
    QFETCH(QVector<uint>, flagsBefore);
    QFETCH(QString, edit);
    QFETCH(QStringList, linesAfter);
    QFETCH(QVector<uint>, flagsAfter);

    TextBuffer buffer(nullptr, blockSize);
    fill(buffer, lines);
    // Flags are set here and not cleared, so a row with 0 relies on fill() leaving its lines
    // without marks.
    for (int i = 0; i < flagsBefore.size(); ++i) {
        if (flagsBefore.at(i) & 0x10)
            buffer.line(i)->markAsModified(true);
        if (flagsBefore.at(i) & 0x20)
            buffer.line(i)->markAsSavedOnDisk(true);
    }
    if (blockSize == 2 && lines.size() == 4)
        QCOMPARE(blockSizes(buffer), QStringLiteral("2 2"));

    const QStringList parts = edit.split(QLatin1Char(' '));
    const int line = parts.at(1).toInt();
    if (parts.first() == QLatin1String("wrap"))
        buffer.wrapLine(Cursor(line, parts.at(2).toInt()));
    else if (parts.first() == QLatin1String("unwrap"))
        buffer.unwrapLine(line);
    else if (parts.first() == QLatin1String("insert"))
        buffer.insertText(Cursor(line, parts.at(2).toInt()), QStringLiteral("X"));
    else
        buffer.removeText(Range(line, parts.at(2).toInt(), line, parts.at(3).toInt()));

    QCOMPARE(linesOf(buffer), linesAfter);
    QVector<uint> flags;
    for (int i = 0; i < buffer.lines(); ++i)
        flags.append(buffer.line(i)->flags() & 0x30);
    QCOMPARE(flags, flagsAfter);
}

void TextBufferTest::markModifiedLinesAsSaved()
{
    TextBuffer buffer(nullptr, 2);
    fill(buffer, numberedLines(6));
    buffer.insertText(Cursor(1, 0), QStringLiteral("x"));
    buffer.insertText(Cursor(4, 0), QStringLiteral("x"));
    buffer.line(5)->markAsSavedOnDisk(true);
    buffer.markModifiedLinesAsSaved();
    QVector<uint> flags;
    for (int i = 0; i < buffer.lines(); ++i)
        flags.append(buffer.line(i)->flags() & 0x30);
    QCOMPARE(flags, QVector<uint>({0, 0x20, 0, 0, 0x20, 0x20}));
}

void TextBufferTest::lineRunKeepsItsTexts_data()
{
    QTest::addColumn<QString>("kind");
    // Many more characters than the first arenas hold, so that the text of
    // a block's lines moves on to the next arena with it.
    QTest::newRow("short lines across arenas") << "short";
    QTest::newRow("a line longer than an arena") << "long";
    QTest::newRow("empty lines") << "empty";
    QTest::newRow("UTF-8, valid and not") << "utf8";
}

// Lines kept as a load keeps them read back as they went in, put into a
// buffer as into blocks of their own, with the run's markers and the
// buffer's invariants.
void TextBufferTest::lineRunKeepsItsTexts()
{
    QFETCH(QString, kind);
    QList<QByteArray> bytes;
    if (kind == QLatin1String("short")) {
        for (int i = 0; i < 150000; ++i)
            bytes << "line " + QByteArray::number(i) + " of the run";
    } else if (kind == QLatin1String("long")) {
        // One line of 3,000,000 characters stands between 100 short ones on each side, so the
        // lines before and after the long one are checked too.
        for (int i = 0; i < 201; ++i)
            bytes << (i == 100 ? QByteArray(3000000, 'x') : "short " + QByteArray::number(i));
    } else if (kind == QLatin1String("empty")) {
        for (int i = 0; i < 500; ++i)
            bytes << QByteArray();
    } else {
        // The word with umlauts is split into two literals because a hex escape takes in every hex
        // digit that follows, and the "e" would become part of it. The text with a zero byte needs
        // its length, 12, given, as the constructor would otherwise stop at that byte.
        bytes << "plain"
              << "gr\xc3\xb6\xc3\x9f"
                 "er"
              << "\xf0\x9d\x84\x9e clef"
              << "cut \xc3"
              << "\xff\xfe bad"
              << "\xc0\xaf overlong"
              << "\xed\xa0\x80 surrogate" << QByteArray("nul \0 inside", 12) << QByteArray(40, 'a');
    }
    QStringList expected;
    // The run cuts its lines into blocks of 64, like the buffer it goes into, and marks each of
    // them modified.
    TextLineRun run(64, TextLineData::Modified);
    for (const QByteArray &line : qAsConst(bytes)) {
        run.appendUtf8(line.constData(), line.size());
        // QString::fromUtf8 is the yardstick, also for damaged input: the run must replace bad
        // bytes exactly as the toolkit does, and so arrive at the same length.
        expected << QString::fromUtf8(line.constData(), line.size());
    }
    QCOMPARE(run.lines(), expected.size());
    for (int i = 0; i < run.lines(); ++i) {
        // A plain comparison would print both texts, and one line here has millions of characters,
        // so the message is cut to 40.
        if (run.textOf(i) != expected.at(i))
            QFAIL(qPrintable(QStringLiteral("line %1 of the run reads \"%2\"").arg(i).arg(run.textOf(i).left(40))));
        QCOMPARE(run.lengthOf(i), expected.at(i).size());
    }

    TextBuffer buffer(nullptr, 64);
    fill(buffer, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    QSignalSpy inserted(&buffer, &TextBuffer::linesInserted);
    // The run is moved into the buffer and must not be used afterwards; the checks that follow go
    // by the expected list.
    buffer.insertLines(1, std::move(run));
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), expected.size());
    QCOMPARE(blockProblems(buffer), QString());
    QCOMPARE(buffer.text(),
             (QStringList{QStringLiteral("a")} + expected + QStringList{QStringLiteral("b"), QStringLiteral("c")})
                 .join(QLatin1Char('\n')));
    const int middle = 1 + expected.size() / 2;
    QVERIFY(buffer.line(middle)->markedAsModified());
    QVERIFY(!buffer.line(0)->markedAsModified());
    buffer.markModifiedLinesAsSaved();
    QVERIFY(buffer.line(middle + 1)->markedAsSavedOnDisk());
    QVERIFY(!buffer.line(middle + 1)->markedAsModified());
    QCOMPARE(linesOf(buffer).mid(1, expected.size()), expected);
}

void TextBufferTest::cursorsFollowEdits_data()
{
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<Cursors>("cursors");
    QTest::addColumn<Bools>("moveOnInsert");
    QTest::addColumn<Cursors>("expected");

    const QStringList six{QStringLiteral("abcdef"), QStringLiteral("next")};
    // Two cursors stand exactly at the break: the one that stays on insert keeps (0, 3), the one
    // that moves goes to (1, 0). Behind the break the column counts from it, so 5 becomes 2.
    QTest::newRow("split at 3") << 64 << six << "wrap 0 3" << Cursors{{0, 3}, {0, 3}, {0, 5}, {0, 1}, {1, 2}}
                                << Bools{false, true, false, false, false}
                                << Cursors{{0, 3}, {1, 0}, {1, 2}, {0, 1}, {2, 2}};
    // A cursor may stand past the end of its line. Breaking at 6 carries column 9 over as 9 - 6 =
    // 3, though the new line is empty.
    QTest::newRow("split keeps columns past the end")
        << 64 << six << "wrap 0 6" << Cursors{{0, 9}, {0, 6}} << Bools{false, false} << Cursors{{1, 3}, {0, 6}};
    // The join adds the previous line's length to the column: (2, 2) becomes (1, 5 + 2). The next
    // row expects the same when the cursor has to change blocks as well.
    QTest::newRow("join onto a line of length 5")
        << 64 << QStringList{"x", "hello", "abcdef", "z"} << "unwrap 2" << Cursors{{2, 2}, {1, 3}, {3, 0}, {0, 1}}
        << Bools{false, false, false, false} << Cursors{{1, 7}, {1, 3}, {2, 0}, {0, 1}};
    QTest::newRow("join onto a line of length 5 across blocks")
        << 2 << QStringList{"x", "hello", "abcdef", "z"} << "unwrap 2" << Cursors{{2, 2}, {1, 3}, {3, 0}, {0, 1}}
        << Bools{false, false, false, false} << Cursors{{1, 7}, {1, 3}, {2, 0}, {0, 1}};
    QTest::newRow("insert two at 3") << 64 << six << "insert 0 3 XY" << Cursors{{0, 4}, {0, 2}, {0, 3}, {0, 3}, {1, 4}}
                                     << Bools{false, false, false, true, true}
                                     << Cursors{{0, 6}, {0, 2}, {0, 3}, {0, 5}, {1, 4}};
    // A cursor past the line end does not move by the inserted length. The line grows from 2 to 5:
    // column 4, now inside the text, goes to the new end at 5 and not to 7, while columns 5 and 9
    // stay.
    QTest::newRow("insert three at 2 of a two-character line")
        << 64 << QStringList{"ab"} << "insert 0 2 XYZ" << Cursors{{0, 4}, {0, 9}, {0, 2}, {0, 5}}
        << Bools{false, false, true, false} << Cursors{{0, 5}, {0, 9}, {0, 5}, {0, 5}};
    // Cursors inside the removed part or at its end fall back to its start, 2. Those behind it
    // lose 3 columns, 8 to 5, and those at or before the start stay.
    QTest::newRow("remove 2 to 5") << 64 << QStringList{"0123456789"} << "remove 0 2 5"
                                   << Cursors{{0, 3}, {0, 4}, {0, 5}, {0, 8}, {0, 2}, {0, 1}}
                                   << Bools{false, false, false, false, true, false}
                                   << Cursors{{0, 2}, {0, 2}, {0, 2}, {0, 5}, {0, 2}, {0, 1}};
    QTest::newRow("split moves cursors into a new block")
        << 2 << QStringList{"a", "b", "cd"} << "wrap 2 1" << Cursors{{2, 2}, {2, 0}, {0, 0}}
        << Bools{false, false, false} << Cursors{{3, 1}, {2, 0}, {0, 0}};
}

void TextBufferTest::cursorsFollowEdits()
{
    QFETCH(int, blockSize);
    QFETCH(QStringList, lines);
    QFETCH(QString, edit);
    QFETCH(Cursors, cursors);
    QFETCH(Bools, moveOnInsert);
    QFETCH(Cursors, expected);

    TextBuffer buffer(nullptr, blockSize);
    fill(buffer, lines);
    // Blocks know cursors by address, so each one is allocated separately and does not move when
    // the vector grows. The vector is declared after the buffer and so is destroyed before it.
    std::vector<std::unique_ptr<TextCursor>> moving;
    for (int i = 0; i < cursors.size(); ++i) {
        moving.emplace_back(
            new TextCursor(buffer, cursors.at(i),
                           moveOnInsert.at(i) ? Penna::MovingCursor::MoveOnInsert : Penna::MovingCursor::StayOnInsert));
    }

    // The words are kind, line and column, then the text for an insert or the end column for a
    // removal. Texts in the table must not contain a blank.
    const QStringList parts = edit.split(QLatin1Char(' '));
    const int line = parts.at(1).toInt();
    if (parts.first() == QLatin1String("wrap"))
        buffer.wrapLine(Cursor(line, parts.at(2).toInt()));
    else if (parts.first() == QLatin1String("unwrap"))
        buffer.unwrapLine(line);
    else if (parts.first() == QLatin1String("insert"))
        buffer.insertText(Cursor(line, parts.at(2).toInt()), parts.at(3));
    else
        buffer.removeText(Range(line, parts.at(2).toInt(), line, parts.at(3).toInt()));

    for (int i = 0; i < cursors.size(); ++i) {
        TextCursor *c = moving.at(i).get();
        QVERIFY2(c->toCursor() == expected.at(i),
                 qPrintable(QStringLiteral("cursor %1: expected (%2, %3), got (%4, %5)")
                                .arg(i)
                                .arg(expected.at(i).line())
                                .arg(expected.at(i).column())
                                .arg(c->line())
                                .arg(c->column())));
        // Registered in exactly the block that holds its line.
        const TextBlock *block = buffer.blocks().at(buffer.blockForLine(c->line()));
        QVERIFY2(c->block() == block && block->cursors().contains(c), "cursor registered in its line's block");
        // The check above would pass even if the cursor were still listed in the block it left.
        // Counting over all blocks catches such a leftover.
        int owners = 0;
        for (const TextBlock *b : buffer.blocks())
            owners += b->cursors().contains(c) ? 1 : 0;
        QCOMPARE(owners, 1);
    }
}

void TextBufferTest::rangesForLine()
{
    // A range takes itself out of its buffer when it is destroyed, so the buffer is declared first
    // and outlives the ranges below.
    TextBuffer buffer(nullptr, 64);
    fill(buffer, numberedLines(10));
    TextRange plain(buffer, Range(2, 0, 4, 1), Penna::MovingRange::DoNotExpand);
    TextRange attributed(buffer, Range(3, 0, 3, 1), Penna::MovingRange::DoNotExpand);
    attributed.setAttribute(Penna::Attribute::Ptr(new Penna::Attribute));
    TextRange viewsOnly(buffer, Range(3, 0, 5, 0), Penna::MovingRange::DoNotExpand);
    viewsOnly.setAttributeOnlyForViews(true);
    TextRange invalid(buffer, Range::invalid(), Penna::MovingRange::DoNotExpand);
    TextRange emptied(buffer, Range(3, 1, 3, 1), Penna::MovingRange::DoNotExpand,
                      Penna::MovingRange::InvalidateIfEmpty);

    auto names = [&](const QList<TextRange *> &ranges) {
        QStringList n;
        for (TextRange *r : ranges)
            n << (r == &plain ? "plain" : r == &attributed ? "attributed" : r == &viewsOnly ? "viewsOnly" : "other");
        // The order in which the buffer lists the ranges is not part of what is tested, so the
        // names are sorted.
        n.sort();
        return n.join(QLatin1Char(' '));
    };
    QCOMPARE(names(buffer.rangesForLine(3, nullptr, false)), QStringLiteral("attributed plain"));
    // The last argument limits the answer to ranges with an attribute, which drops the plain one.
    QCOMPARE(names(buffer.rangesForLine(3, nullptr, true)), QStringLiteral("attributed"));
    QCOMPARE(names(buffer.rangesForLine(5, nullptr, false)), QString());
    QCOMPARE(names(buffer.rangesForLine(2, nullptr, false)), QStringLiteral("plain"));
    QCOMPARE(names(buffer.rangesForLine(0, nullptr, false)), QString());
    // An invalid range sits on no line but is still registered in the buffer, which is what this
    // asks for.
    QVERIFY(buffer.isValidTextRange(&invalid));
}

// The child process mode: runs one case that prints or stops the process.
static int runChild(const QByteArray &which)
{
    // Four lines give the valid numbers 0 to 3, and block size 2 puts them into two blocks, which
    // the expected dump shows.
    TextBuffer buffer(nullptr, 2);
    fill(buffer, {QStringLiteral("ab"), QStringLiteral(""), QStringLiteral("cde"), QStringLiteral("f")});
    if (which == "debugPrint") {
        buffer.debugPrint(QStringLiteral("dump"));
        return 0;
    }
    if (which == "line-1")
        buffer.line(-1);
    else if (which == "lineCount")
        buffer.line(4);
    else if (which == "wrapPastEnd")
        buffer.wrapLine(Cursor(7, 0));
    else if (which == "insertNegative")
        buffer.insertText(Cursor(-2, 0), QStringLiteral("x"));
    else if (which == "rangesForLine")
        buffer.rangesForLine(100, nullptr, false);
    // Reached when a call that should have stopped the process came back, or when the case is not
    // known. The parent then sees a normal exit, and its test fails.
    return 0;
}

// Starts this same program with the case name in an environment variable, waits up to 60 seconds,
// and returns its error output. Exit status and standard output go back through the pointers,
// neither of which may be null.
static QByteArray runSelf(const QByteArray &which, QProcess::ExitStatus *status, QByteArray *out)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVIK_TEXTBUFFER_CHILD"), QString::fromLatin1(which));
    // Debug messages are switched off in the child by rule, whatever logging rules the parent's
    // environment had set.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    child.waitForFinished(60000);
    *status = child.exitStatus();
    *out = child.readAllStandardOutput();
    return child.readAllStandardError();
}

void TextBufferTest::debugPrint()
{
    QProcess::ExitStatus status;
    QByteArray out;
    runSelf("debugPrint", &status, &out);
    QCOMPARE(status, QProcess::NormalExit);
    // The columns are block number, line number, length and quoted text. Line numbers run on over
    // the whole buffer and do not restart in the second block, and the empty line shows length 0.
    QCOMPARE(QString::fromUtf8(out), QStringLiteral("dump (lines: 4 bs: 2)\n"
                                                    "   0 -    0 :    2 : 'ab'\n"
                                                    "   0 -    1 :    0 : ''\n"
                                                    "   1 -    2 :    3 : 'cde'\n"
                                                    "   1 -    3 :    1 : 'f'\n"));
}

void TextBufferTest::outOfRangeLinesStopTheProcess_data()
{
    QTest::addColumn<QByteArray>("which");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("line -1") << QByteArray("line-1")
                             << QByteArray("out of range line requested in text buffer (-1 out of [0, 4[)");
    // The range in the message is half open: with 4 lines, 4 is the first number outside. This row
    // and the one for -1 test the two values next to the valid ones.
    QTest::newRow("line = line count") << QByteArray("lineCount")
                                       << QByteArray("out of range line requested in text buffer (4 out of [0, 4[)");
    QTest::newRow("wrap past the end") << QByteArray("wrapPastEnd")
                                       << QByteArray("out of range line requested in text buffer (7 out of [0, 4[)");
    QTest::newRow("insert at a negative line")
        << QByteArray("insertNegative") << QByteArray("out of range line requested in text buffer (-2 out of [0, 4[)");
    QTest::newRow("ranges of a line past the end")
        << QByteArray("rangesForLine") << QByteArray("out of range line requested in text buffer (100 out of [0, 4[)");
}

void TextBufferTest::outOfRangeLinesStopTheProcess()
{
    QFETCH(QByteArray, which);
    QFETCH(QByteArray, message);
    QProcess::ExitStatus status;
    QByteArray out;
    const QByteArray err = runSelf(which, &status, &out);
    // CrashExit means that the process was ended abnormally, not that it returned an error code.
    // The message is looked for inside the error output, as other text may surround it.
    QVERIFY2(status == QProcess::CrashExit, "the process stops");
    QVERIFY2(err.contains(message), err.constData());
}

// Written out instead of using QTEST_MAIN because the choice between child case and tests has to
// be made before QtTest takes over.
int main(int argc, char **argv)
{
    // The application object comes first: the tests need it for queued signals, for child
    // processes and for the path of the program itself.
    QCoreApplication app(argc, argv);
    const QByteArray child = qgetenv("ORVIK_TEXTBUFFER_CHILD");
    // A child returns here and never reaches the tests, which would otherwise start children of
    // their own without end.
    if (!child.isEmpty())
        return runChild(child);
    TextBufferTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "orviktextbuffertest.moc"
