// The undo items: merging, emptiness, the line markers they sample and
// restore, and the walks after a save.

#include "documentfixture.h"
#include "orvikmodifiedundo.h"
#include "orvikundogroup.h"

#include <QBitArray>
#include <QtTest>

#include <memory>

using namespace DocumentFixture;

// QtTest runs each slot that has a _data partner once for every row of its table, and each run
// builds its own document, so no state passes between rows. The flag tests compare raw bit values
// with numbers written into the tables, so renumbering the flags makes those rows fail even where
// the logic still holds.
class ZazodUndoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest finds the table by name, the test slot's name plus _data, so the two have to be
    // renamed together.
    void insertMerge_data();
    void insertMerge();
    void removeMerge_data();
    void removeMerge();
    void emptyItems();
    void wrapFlags_data();
    void wrapFlags();
    void unwrapFlags_data();
    void unwrapFlags();
    void textItemFlags_data();
    void textItemFlags();
    void savedAsModified();
    void claimsOfTheWalk();
    void autoWrappedBothWays_data();
    void autoWrappedBothWays();
    void groupKinds_data();
    void groupKinds();
};

void ZazodUndoTest::insertMerge_data()
{
    QTest::addColumn<int>("line2");
    QTest::addColumn<int>("col2");
    QTest::addColumn<bool>("merges");
    QTest::addColumn<QString>("text");

    // The first insert covers columns 5 to 7, as 5 + 3 = 8, so only a second insert starting at
    // column 8 continues it without a gap.
    QTest::newRow("right after the text") << 0 << 8 << true << "abcd";
    QTest::newRow("one column further") << 0 << 9 << false << "abc";
    QTest::newRow("before the text") << 0 << 5 << false << "abc";
    // The column is the one that merges in the first row, so the line alone causes the refusal.
    QTest::newRow("other line") << 1 << 8 << false << "abc";
}

void ZazodUndoTest::insertMerge()
{
    QFETCH(int, line2);
    QFETCH(int, col2);
    QFETCH(bool, merges);
    QFETCH(QString, text);

    ZazodDocument doc;
    ZazodModifiedInsertText first(&doc, 0, 5, QStringLiteral("abc"));
    ZazodModifiedInsertText second(&doc, line2, col2, QStringLiteral("d"));
    QCOMPARE(first.mergeWith(&second), merges);
    QCOMPARE(first.text(), text);
    // The start column is the same whether the merge took place or not, because merged text is
    // appended.
    QCOMPARE(first.col(), 5);

    // Another kind never merges into an insert.
    ZazodModifiedRemoveText remove(&doc, 0, first.col() + first.text().length(), QStringLiteral("x"));
    // The removal starts exactly where the insert ends, so the position would fit and only the
    // kind can be the reason to refuse.
    QVERIFY(!first.mergeWith(&remove));
}

void ZazodUndoTest::removeMerge_data()
{
    QTest::addColumn<int>("col2");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<bool>("merges");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");

    // Removals join when the second one ends where the first began: 6 + 1 = 7 here and 5 + 2 = 7
    // in the next row, while "gap before" ends at 5 + 1 = 6.
    QTest::newRow("backspace before") << 6 << "b" << true << 6 << "bc";
    QTest::newRow("two characters before") << 5 << "ab" << true << 5 << "abc";
    QTest::newRow("delete at the same column") << 7 << "d" << false << 7 << "c";
    QTest::newRow("gap before") << 5 << "a" << false << 7 << "c";
}

void ZazodUndoTest::removeMerge()
{
    QFETCH(int, col2);
    QFETCH(QString, text2);
    QFETCH(bool, merges);
    QFETCH(int, col);
    QFETCH(QString, text);

    ZazodDocument doc;
    ZazodModifiedRemoveText first(&doc, 0, 7, QStringLiteral("c"));
    ZazodModifiedRemoveText second(&doc, 0, col2, text2);
    QCOMPARE(first.mergeWith(&second), merges);
    // A successful merge moves the start back to the second item's column and puts its text in
    // front; a refused one leaves column 7 and "c".
    QCOMPARE(first.col(), col);
    QCOMPARE(first.text(), text);
}

void ZazodUndoTest::emptyItems()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc")});
    QVERIFY(ZazodModifiedInsertText(&doc, 0, 0, QString()).isEmpty());
    QVERIFY(ZazodModifiedRemoveText(&doc, 0, 0, QString()).isEmpty());
    QVERIFY(!ZazodModifiedInsertText(&doc, 0, 0, QStringLiteral("x")).isEmpty());
    // A wrap with length 0 moves no text but still adds a line, so it counts as a change, unlike a
    // text item with no text.
    QVERIFY(!ZazodModifiedWrapLine(&doc, 0, 0, 0, true).isEmpty());
    QVERIFY(!ZazodEditMarkLineAutoWrappedUndo(&doc, 0, true).isEmpty());

    // A group drops an empty item instead of storing it.
    ZazodUndoGroup group(doc.undoManager(), Penna::Cursor::invalid(), Penna::Range::invalid());
    group.addItem(new ZazodModifiedInsertText(&doc, 0, 0, QString()));
    QVERIFY(group.isEmpty());
}

// Line state before the edit: "" untouched, "M" modified, "S" saved.
static void setLineState(ZazodDocument &doc, int line, const QString &state)
{
    // Both markers are written on every call, so "" clears the two of them and "M" or "S" leaves
    // just one requested.
    Zazod::TextLine l = doc.plainZazodTextLine(line);
    l->markAsModified(state == QLatin1String("M"));
    l->markAsSavedOnDisk(state == QLatin1String("S"));
}

void ZazodUndoTest::wrapFlags_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("flags");

    // line "abcdef": len = 6 - col.
    QTest::newRow("col 0, untouched") << 0 << "" << 16;
    // The wrap splits the text, so both resulting lines differ from the old one: 16 + 32 + 4 = 52.
    // At column 0 or at the line end one half keeps the whole text, and only the bit for the empty
    // half remains.
    QTest::newRow("col 3, untouched") << 3 << "" << (16 | 32 | 4);
    QTest::newRow("line end, untouched") << 6 << "" << 32;
    QTest::newRow("col 0, modified") << 0 << "M" << (16 | 32 | 1);
    // All the text moves to the new line, which therefore gets 128 in place of 32, while the
    // emptied line gets 16. Wrapping a saved line at its end mirrors this with 64 and 32.
    QTest::newRow("col 0, saved") << 0 << "S" << (16 | 128 | 4);
    QTest::newRow("line end, saved") << 6 << "S" << (64 | 32 | 4);
}

void ZazodUndoTest::wrapFlags()
{
    QFETCH(int, col);
    QFETCH(QString, state);
    QFETCH(int, flags);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("abcdef")});
    setLineState(doc, 0, state);
    // The item is built without wrapping the document, so the flags come from the line as
    // setLineState left it. The length is the text behind the column, 6 - 3 = 3 for column 3.
    ZazodModifiedWrapLine item(&doc, 0, col, 6 - col, true);
    QCOMPARE(int(item.lineModFlags()), flags);
}

void ZazodUndoTest::unwrapFlags_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("firstState");
    QTest::addColumn<QString>("nextState");
    QTest::addColumn<int>("flags");

    QTest::newRow("both with text, untouched") << "ab" << "cd" << "" << "" << (16 | 4 | 8);
    QTest::newRow("both with text, modified") << "ab" << "cd" << "M" << "M" << (16 | 1 | 2);
    // Joining an empty line leaves the text "ab" as it was, so neither 16 nor 64 is expected, only
    // the 8 of the untouched second line.
    QTest::newRow("next empty, untouched") << "ab" << "" << "" << "" << 8;
    QTest::newRow("next empty, next saved") << "ab" << "" << "S" << "S" << (64 | 4 | 8);
    QTest::newRow("next empty, next modified") << "ab" << "" << "" << "M" << (16 | 2);
    QTest::newRow("line empty, untouched") << "" << "cd" << "" << "" << 4;
    // The joined text is that of the next line, which was saved, so its state decides on 64
    // although the first line was modified.
    QTest::newRow("line empty, next saved") << "" << "cd" << "M" << "S" << (64 | 1 | 8);
}

void ZazodUndoTest::unwrapFlags()
{
    QFETCH(QString, first);
    QFETCH(QString, next);
    QFETCH(QString, firstState);
    QFETCH(QString, nextState);
    QFETCH(int, flags);

    ZazodDocument doc;
    fill(doc, {first, next});
    setLineState(doc, 0, firstState);
    setLineState(doc, 1, nextState);
    // The join column is the length of the first line: 2 for "ab" and 0 for an empty one.
    ZazodModifiedUnWrapLine item(&doc, 0, first.length(), 0, true);
    QCOMPARE(int(item.lineModFlags()), flags);
}

void ZazodUndoTest::textItemFlags_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("insertText");
    QTest::addColumn<int>("removeLine");

    QTest::newRow("untouched") << "" << (16 | 4) << 4;
    QTest::newRow("modified") << "M" << (16 | 1) << 1;
    // A text edit changes even a saved line's content, so the values equal those of an untouched
    // line and 64 does not appear.
    QTest::newRow("saved") << "S" << (16 | 4) << 4;
}

void ZazodUndoTest::textItemFlags()
{
    QFETCH(QString, state);
    QFETCH(int, insertText);
    QFETCH(int, removeLine);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc"), QStringLiteral("def")});
    setLineState(doc, 0, state);
    QCOMPARE(int(ZazodModifiedInsertText(&doc, 0, 1, QStringLiteral("x")).lineModFlags()), insertText);
    QCOMPARE(int(ZazodModifiedRemoveText(&doc, 0, 1, QStringLiteral("b")).lineModFlags()), insertText);
    QCOMPARE(int(ZazodModifiedRemoveLine(&doc, 0, QStringLiteral("abc")).lineModFlags()), removeLine);
    QCOMPARE(int(ZazodModifiedInsertLine(&doc, 0, QStringLiteral("x")).lineModFlags()), 16);
}

void ZazodUndoTest::savedAsModified()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("abcdef"), QString()});
    setLineState(doc, 0, QStringLiteral("S"));
    setLineState(doc, 1, QStringLiteral("S"));
    ZazodModifiedUnWrapLine item(&doc, 0, 6, 0, true);
    QCOMPARE(int(item.lineModFlags()), 64 | 4 | 8);
    // Each saved bit gives way to its modified counterpart: 64 becomes 16, 4 becomes 1 and 8
    // becomes 2, which takes 76 to 19.
    item.flagSavedAsModified();
    QCOMPARE(int(item.lineModFlags()), 16 | 1 | 2);
}

void ZazodUndoTest::claimsOfTheWalk()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc"), QStringLiteral("def")});

    // The first item met claims the line; a second one for it keeps its values.
    QBitArray lines(1);
    ZazodModifiedInsertText later(&doc, 1, 0, QStringLiteral("x"));
    ZazodModifiedInsertText earlier(&doc, 1, 0, QStringLiteral("y"));
    // The order of these two calls decides the result: whichever item comes first gets the saved
    // flag, so swapping them would swap the expectations below.
    later.updateRedoSavedOnDiskFlag(lines);
    earlier.updateRedoSavedOnDiskFlag(lines);
    QVERIFY2(lines.size() >= 2, "the bit array grows to the claimed line");
    QVERIFY(later.isFlagSet(ZazodUndo::RedoLine1Saved));
    QVERIFY(!later.isFlagSet(ZazodUndo::RedoLine1Modified));
    QVERIFY(earlier.isFlagSet(ZazodUndo::RedoLine1Modified));
    QVERIFY(!earlier.isFlagSet(ZazodUndo::RedoLine1Saved));

    // A wrap claims a line only when its modified value is set.
    QBitArray wrapLines;
    // Column 3 is the end of "abc", so this untouched line gives the same 32 as the "line end,
    // untouched" row.
    ZazodModifiedWrapLine wrap(&doc, 0, 3, 0, true); // 32 only
    wrap.updateRedoSavedOnDiskFlag(wrapLines);
    QCOMPARE(wrapLines.size(), 2);
    QVERIFY(!wrapLines.testBit(0));
    QVERIFY(wrapLines.testBit(1));
    QCOMPARE(int(wrap.lineModFlags()), 128);
}

void ZazodUndoTest::autoWrappedBothWays_data()
{
    QTest::addColumn<bool>("value");
    QTest::newRow("set") << true;
    QTest::newRow("cleared") << false;
}

void ZazodUndoTest::autoWrappedBothWays()
{
    QFETCH(bool, value);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc")});
    // The line starts with the opposite value, so an undo that did nothing would fail the check.
    doc.plainZazodTextLine(0)->setAutoWrapped(!value);
    ZazodEditMarkLineAutoWrappedUndo item(&doc, 0, value);
    // Undo sets the stored value itself, not its inverse, and redo does the same; hence the reset
    // between them.
    item.undo();
    QCOMPARE(doc.plainZazodTextLine(0)->isAutoWrapped(), value);
    doc.plainZazodTextLine(0)->setAutoWrapped(!value);
    item.redo();
    QCOMPARE(doc.plainZazodTextLine(0)->isAutoWrapped(), value);
}

void ZazodUndoTest::groupKinds_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("complex");
    QTest::addColumn<bool>("merges");

    QTest::newRow("insert after insert") << "i" << "i" << false << true;
    QTest::newRow("wrap after insert") << "i" << "w" << false << false;
    // Both groups hold the same two kinds, yet a group of mixed kinds does not merge unless
    // complex is set.
    QTest::newRow("mixed after mixed") << "iw" << "iw" << false << false;
    QTest::newRow("wrap after insert, complex") << "i" << "w" << true << true;
    QTest::newRow("insert after safe point") << "i!" << "i" << false << false;
}

void ZazodUndoTest::groupKinds()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, complex);
    QFETCH(bool, merges);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("abcdef")});
    // Each letter adds one item, and "!" sets a safe point. Only "i" advances the column, so "iw"
    // ends at column 1 and "w" at column 0.
    auto build = [&doc](const QString &kinds) {
        auto *group = new ZazodUndoGroup(doc.undoManager(), Penna::Cursor(0, 0), Penna::Range::invalid());
        int col = 0;
        for (const QChar k : kinds) {
            if (k == QLatin1Char('i'))
                group->addItem(new ZazodModifiedInsertText(&doc, 0, col++, QStringLiteral("x")));
            else if (k == QLatin1Char('w'))
                group->addItem(new ZazodModifiedWrapLine(&doc, 0, 1, 2, true));
            else if (k == QLatin1Char('!'))
                group->safePoint();
        }
        group->editEnd(Penna::Cursor(0, col), Penna::Range::invalid());
        return group;
    };
    // The groups are declared after the document their items point to, so they are destroyed
    // before it.
    std::unique_ptr<ZazodUndoGroup> a(build(first));
    std::unique_ptr<ZazodUndoGroup> b(build(second));
    const int itemsBefore = a->items().size() + b->items().size();
    // The merge takes a plain pointer and leaves ownership with b, which is why b can still be
    // inspected afterwards.
    QCOMPARE(a->merge(b.get(), complex), merges);
    if (merges) {
        QVERIFY(b->isEmpty());
        QVERIFY2(
            a->items().size() <= itemsBefore,
            qPrintable(QStringLiteral("%1 items after the merge, %2 before").arg(a->items().size()).arg(itemsBefore)));
        // The merged group ends where the second one did: in the complex row the cursor goes from
        // column 1 to column 0.
        QCOMPARE(a->cursorAfter(), b->cursorAfter());
    } else {
        // A refused merge must neither lose nor duplicate items.
        QCOMPARE(a->items().size() + b->items().size(), itemsBefore);
    }
}

QTEST_MAIN(ZazodUndoTest)
#include "orvikundotest.moc"
