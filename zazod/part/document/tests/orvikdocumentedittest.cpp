// Edit transactions and the seven edit primitives of the document: ranges
// and texts reported, marks moved, refused arguments.

#include "documentfixture.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace DocumentFixture;

// Each test function builds its own document on the stack, so no document state passes between
// tests. The tests of single primitives follow one path: fill the document, set marks or spies,
// call the primitive, then compare lines, marks and the recorded signal arguments. Spies are made
// after fill(), so its signals don't count.
class ZazodDocumentEditTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void nestedTransactions_data();
    void nestedTransactions();
    void autoWrappedOnly();
    void insertText_data();
    void insertText();
    void removeText_data();
    void removeText();
    void wrapLineMarks_data();
    void wrapLineMarks();
    void wrapOntoNextLine();
    void unwrapLineMarks_data();
    void unwrapLineMarks();
    void insertLine_data();
    void insertLine();
    void removeLines_data();
    void removeLines();
    void removedMarksAnnounced();
    void refused_data();
    void refused();
    void removedSignalOrder();
    void editStates_data();
    void editStates();
    void inputMethodLeavesNoStep();
};

void ZazodDocumentEditTest::initTestCase()
{
    qRegisterMetaType<Penna::Range>();
    // Tests that undo or redo announce debug messages with ignoreMessage(), and Qt Test fails a
    // test whose announced message doesn't arrive. So the debug output of this category is
    // switched on for the whole run.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13020.debug=true"));
}

void ZazodDocumentEditTest::nestedTransactions_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("change");
    QTest::newRow("one level, a change") << 1 << true;
    QTest::newRow("three levels, a change") << 3 << true;
    QTest::newRow("three levels, no change") << 3 << false;
}

// Opens "depth" transactions around two edits and closes them one by one. Both views must enter
// their edit at the first start and leave it at the last end, and textChanged must come once, at
// that last end. With no change inside, there may be neither a signal nor a modified flag.
void ZazodDocumentEditTest::nestedTransactions()
{
    QFETCH(int, depth);
    QFETCH(bool, change);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc"), QStringLiteral("def")});
    auto *first = static_cast<ZazodView *>(doc.createView(nullptr));
    auto *second = static_cast<ZazodView *>(doc.createView(nullptr));
    QSignalSpy textChanged(&doc, &ZazodDocument::textChanged);

    // Records the flag while the signal is being sent, which a check after the loop could not do:
    // a listener of textChanged must already see the document as modified.
    bool modifiedAtTextChanged = false;
    connect(&doc, &ZazodDocument::textChanged, this, [&] { modifiedAtTextChanged = doc.isModified(); });

    for (int i = 0; i < depth; ++i) {
        doc.editStart();
        QVERIFY(first->isInEdit());
        QVERIFY(second->isInEdit());
    }
    if (change) {
        doc.editWrapLine(1, 1);
        doc.editInsertText(0, 1, QStringLiteral("x"));
    }
    for (int i = 0; i < depth; ++i) {
        QCOMPARE(textChanged.count(), 0);
        QVERIFY2(first->isInEdit(), "views stay in their edit until the outermost end");
        doc.editEnd();
    }
    QVERIFY(!first->isInEdit());
    QVERIFY(!second->isInEdit());
    QVERIFY(!doc.isEditRunning());
    QCOMPARE(textChanged.count(), change ? 1 : 0);
    QCOMPARE(doc.isModified(), change);
    QCOMPARE(modifiedAtTextChanged, change);
    if (change) {
        for (ZazodView *view : {first, second}) {
            QCOMPARE(view->lastTaggedStart(), 0);
            QCOMPARE(view->lastTaggedEnd(), 2);
            QVERIFY(view->lastTaggedToEnd());
        }
        QCOMPARE(doc.undoCount(), 1);
    }

    // One more end does nothing.
    doc.editEnd();
    QCOMPARE(textChanged.count(), change ? 1 : 0);
}

// The wrap flag isn't text: setting it is recorded for undo, yet it leaves the document unmodified
// and sends no textChanged.
void ZazodDocumentEditTest::autoWrappedOnly()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc")});
    QSignalSpy textChanged(&doc, &ZazodDocument::textChanged);
    QVERIFY(doc.editMarkLineAutoWrapped(0, true));
    QVERIFY(doc.plainZazodTextLine(0)->isAutoWrapped());
    QVERIFY(!doc.isModified());
    QCOMPARE(textChanged.count(), 0);
    QCOMPARE(doc.undoCount(), 1);
}

// A column past the end is reached by filling up with spaces. With "abc" and column 10, seven
// blanks take columns 3 to 9 and "x" lands at 10, so the reported range is 3 to 11 and includes
// the blanks.
void ZazodDocumentEditTest::insertText_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::addColumn<Penna::Range>("range");

    QTest::newRow("inside") << 1 << "xy" << "axybc" << Penna::Range(0, 1, 0, 3);
    QTest::newRow("at the end") << 3 << "x" << "abcx" << Penna::Range(0, 3, 0, 4);
    QTest::newRow("past the end") << 10 << "x" << "abc       x" << Penna::Range(0, 3, 0, 11);
}

void ZazodDocumentEditTest::insertText()
{
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(QString, line);
    QFETCH(Penna::Range, range);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc")});
    QSignalSpy inserted(&doc, &ZazodDocument::textInserted);
    QVERIFY(doc.editInsertText(0, col, text));
    QCOMPARE(doc.line(0), line);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).value<Penna::Range>(), range);

    // An empty text succeeds without a transaction.
    QSignalSpy textChanged(&doc, &ZazodDocument::textChanged);
    // Column 50 would need padding, but with no text to insert the line stays as it is, and the
    // call still counts as a success.
    QVERIFY(doc.editInsertText(0, 50, QString()));
    QCOMPARE(doc.line(0), line);
    QCOMPARE(textChanged.count(), 0);
}

// A length past the line end is cut: 10 from column 4 of "abcdef" takes only "ef". With nothing to
// remove, the result depends on the length: 1 at the line end fails, 0 succeeds even at column 20.
void ZazodDocumentEditTest::removeText_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("len");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("removed");

    QTest::newRow("inside") << 1 << 2 << true << "adef" << "bc";
    QTest::newRow("longer than the rest") << 4 << 10 << true << "abcd" << "ef";
    QTest::newRow("at the line end") << 6 << 1 << false << "abcdef" << "";
    QTest::newRow("length 0 past the end") << 20 << 0 << true << "abcdef" << "";
}

void ZazodDocumentEditTest::removeText()
{
    QFETCH(int, col);
    QFETCH(int, len);
    QFETCH(bool, result);
    QFETCH(QString, line);
    QFETCH(QString, removed);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("abcdef")});
    QSignalSpy removedSpy(
        &doc, qOverload<Penna::Document *, const Penna::Range &, const QString &>(&ZazodDocument::textRemoved));
    QSignalSpy undoChanged(&doc, &ZazodDocument::undoChanged);
    QCOMPARE(doc.editRemoveText(0, col, len), result);
    QCOMPARE(doc.line(0), line);
    if (removed.isEmpty()) {
        QCOMPARE(removedSpy.count(), 0);
        QCOMPARE(undoChanged.count(), 0);
    } else {
        QCOMPARE(removedSpy.count(), 1);
        QCOMPARE(removedSpy.at(0).at(2).toString(), removed);
        QCOMPARE(removedSpy.at(0).at(1).value<Penna::Range>(), Penna::Range(0, col, 0, col + removed.length()));
    }
}

// Writes the marks as "line:type" in line order, for example "1:1 4:2". Marks are filed by line
// and also hold their own line number, and an edit that moves a mark has to change both; a
// mismatch shows as "2/1:1" and fails the comparison.
static QString marksOf(const ZazodDocument &doc)
{
    QList<int> lines = doc.marks().keys();
    std::sort(lines.begin(), lines.end());
    QStringList out;
    for (int line : lines) {
        const Penna::Mark *mark = doc.marks().value(line);
        // A mark filed under another line than its own shows as "line/own".
        if (mark->line != line)
            out.append(QStringLiteral("%1/%2:%3").arg(line).arg(mark->line).arg(mark->type));
        else
            out.append(QStringLiteral("%1:%2").arg(line).arg(mark->type));
    }
    return out.join(QLatin1Char(' '));
}

void ZazodDocumentEditTest::wrapLineMarks_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<int>("marksChanged");

    // Marks 1 on line 1, 2 on line 3.
    QTest::newRow("column 0 moves the line's mark") << 1 << 0 << "2:1 4:2" << 1;
    QTest::newRow("column 3 leaves it") << 1 << 3 << "1:1 4:2" << 1;
    QTest::newRow("below every mark") << 3 << 2 << "1:1 3:2" << 0;
}

void ZazodDocumentEditTest::wrapLineMarks()
{
    QFETCH(int, line);
    QFETCH(int, col);
    QFETCH(QString, marks);
    QFETCH(int, marksChanged);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("zero"), QStringLiteral("one1"), QStringLiteral("two2"), QStringLiteral("three")});
    doc.addMark(1, 1);
    doc.addMark(3, 2);
    QSignalSpy changed(&doc, &ZazodDocument::marksChanged);
    QSignalSpy inserted(&doc, &ZazodDocument::textInserted);
    bool added = false;
    QVERIFY(doc.editWrapLine(line, col, true, &added));
    QVERIFY(added);
    QCOMPARE(marksOf(doc), marks);
    QCOMPARE(changed.count(), marksChanged);
    QCOMPARE(inserted.at(0).at(1).value<Penna::Range>(), Penna::Range(line, col, line + 1, 0));
    QCOMPARE(doc.lines(), 5);
}

void ZazodDocumentEditTest::wrapOntoNextLine()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("abcdef"), QStringLiteral("ghi"), QStringLiteral("jkl")});
    doc.addMark(2, 4);
    bool added = true;
    QVERIFY(doc.editWrapLine(0, 4, false, &added));
    QVERIFY(!added);
    QCOMPARE(linesOf(doc), (QStringList{QStringLiteral("abcd"), QStringLiteral("efghi"), QStringLiteral("jkl")}));
    QCOMPARE(marksOf(doc), QStringLiteral("2:4"));

    // Undo restores both lines exactly and moves no mark either.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
    // Expected only for the undo, which returns to the unmodified state; the redo below announces
    // just the other message. ignoreMessage() has to come before the call that logs, and one
    // announcement covers one message.
    QTest::ignoreMessage(QtDebugMsg, "setting modified to false!");
    doc.undo();
    QCOMPARE(linesOf(doc), (QStringList{QStringLiteral("abcdef"), QStringLiteral("ghi"), QStringLiteral("jkl")}));
    QCOMPARE(marksOf(doc), QStringLiteral("2:4"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
    doc.redo();
    QCOMPARE(marksOf(doc), QStringLiteral("2:4"));

    // On the last line there is no next line: a new one is made.
    QVERIFY(doc.editWrapLine(2, 1, false, &added));
    QVERIFY(added);
    QCOMPARE(doc.lines(), 4);
}

void ZazodDocumentEditTest::unwrapLineMarks_data()
{
    QTest::addColumn<bool>("removeLine");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("marks");

    // Lines l0..l6; marks 1 on line 4, 2 on line 5, 8 on line 6.
    QTest::newRow("whole next line") << true << "l0 l1 l2 l3 l4l5 l6" << "4:3 5:8";
    QTest::newRow("part of the next line") << false << "l0 l1 l2 l3 l4l 5 l6" << "4:1 5:2 6:8";
}

void ZazodDocumentEditTest::unwrapLineMarks()
{
    QFETCH(bool, removeLine);
    QFETCH(QString, lines);
    QFETCH(QString, marks);

    ZazodDocument doc;
    QStringList text;
    for (int i = 0; i < 7; ++i)
        text.append(QStringLiteral("l%1").arg(i));
    fill(doc, text);
    doc.addMark(4, 1);
    doc.addMark(5, 2);
    doc.addMark(6, 8);
    QSignalSpy removed(
        &doc, qOverload<Penna::Document *, const Penna::Range &, const QString &>(&ZazodDocument::textRemoved));
    QSignalSpy changed(&doc, &ZazodDocument::marksChanged);
    // The length 1 matters only in the second row, where the "l" of "l5" moves up and "5" stays.
    // With removeLine true the whole line moves in spite of it.
    QVERIFY(doc.editUnWrapLine(4, removeLine, 1));
    QCOMPARE(linesOf(doc).join(QLatin1Char(' ')), lines);
    QCOMPARE(marksOf(doc), marks);
    QCOMPARE(changed.count(), removeLine ? 1 : 0);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(1).value<Penna::Range>(), Penna::Range(4, 2, 5, 0));
    QCOMPARE(removed.at(0).at(2).toString(), QStringLiteral("\n"));
}

void ZazodDocumentEditTest::insertLine_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<QString>("marks");

    // "ab" "cde", mark 1 on line 1.
    QTest::newRow("at 0") << 0 << "new ab cde" << Penna::Range(0, 0, 1, 0) << "2:1";
    QTest::newRow("in the middle") << 1 << "ab new cde" << Penna::Range(0, 2, 1, 3) << "2:1";
    QTest::newRow("appended") << 2 << "ab cde new" << Penna::Range(1, 3, 2, 3) << "1:1";
}

void ZazodDocumentEditTest::insertLine()
{
    QFETCH(int, line);
    QFETCH(QString, lines);
    QFETCH(Penna::Range, range);
    QFETCH(QString, marks);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("ab"), QStringLiteral("cde")});
    doc.addMark(1, 1);
    QSignalSpy inserted(&doc, &ZazodDocument::textInserted);
    QVERIFY(doc.editInsertLine(line, QStringLiteral("new")));
    QCOMPARE(linesOf(doc).join(QLatin1Char(' ')), lines);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).value<Penna::Range>(), range);
    QCOMPARE(marksOf(doc), marks);
    // The document has three lines by now, so 3 would still append, while 4 would leave a gap and
    // is refused.
    QVERIFY(!doc.editInsertLine(4, QStringLiteral("x")));
}

// Both line numbers are inclusive. If a line follows, the range runs to its column 0; if the
// removed lines are the last, it starts at the end of the line before, 2:4 for "cccc". The text
// ends with a break except when the only line is cleared. Removing all five lines reports an end
// at 5:0, one line past the old last one.
void ZazodDocumentEditTest::removeLines_data()
{
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<QString>("removed");

    const QStringList five{QStringLiteral("aa"), QStringLiteral("bbb"), QStringLiteral("cccc"), QStringLiteral("d"),
                           QStringLiteral("eeeee")};
    QTest::newRow("the last two lines") << five << 3 << 4 << "aa bbb cccc" << Penna::Range(2, 4, 4, 5) << "d\neeeee\n";
    QTest::newRow("in the middle") << five << 1 << 2 << "aa d eeeee" << Penna::Range(1, 0, 3, 0) << "bbb\ncccc\n";
    QTest::newRow("the first line") << five << 0 << 0 << "bbb cccc d eeeee" << Penna::Range(0, 0, 1, 0) << "aa\n";
    QTest::newRow("every line") << five << 0 << 4 << "" << Penna::Range(0, 0, 5, 0) << "aa\nbbb\ncccc\nd\neeeee\n";
    QTest::newRow("only line") << QStringList{QStringLiteral("xyz")} << 0 << 0 << "" << Penna::Range(0, 0, 0, 3)
                               << "xyz";
}

void ZazodDocumentEditTest::removeLines()
{
    QFETCH(QStringList, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, lines);
    QFETCH(Penna::Range, range);
    QFETCH(QString, removed);

    ZazodDocument doc;
    fill(doc, text);
    QSignalSpy removedSpy(
        &doc, qOverload<Penna::Document *, const Penna::Range &, const QString &>(&ZazodDocument::textRemoved));
    QVERIFY(doc.editRemoveLines(from, to));
    QCOMPARE(linesOf(doc).join(QLatin1Char(' ')), lines);
    QCOMPARE(removedSpy.count(), 1);
    QCOMPARE(removedSpy.at(0).at(1).value<Penna::Range>(), range);
    QCOMPARE(removedSpy.at(0).at(2).toString(), removed);

    // Undo gives back exactly the old lines.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Pattern: ")));
    QTest::ignoreMessage(QtDebugMsg, "setting modified to false!");
    doc.undo();
    QCOMPARE(linesOf(doc), text);
}

void ZazodDocumentEditTest::removedMarksAnnounced()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    doc.addMark(1, 1);
    doc.addMark(2, 2);
    QSignalSpy markChanged(&doc, &ZazodDocument::markChanged);
    QSignalSpy marksChanged(&doc, &ZazodDocument::marksChanged);

    // Only marks on the removed lines: each is announced, then the summary.
    QVERIFY(doc.editRemoveLines(1, 2));
    QCOMPARE(doc.marks().size(), 0);
    QCOMPARE(markChanged.count(), 2);
    // Collects the types as bits, 1 | 2 = 3, so the check doesn't depend on the order in which the
    // marks are announced.
    uint types = 0;
    for (const QList<QVariant> &args : qAsConst(markChanged)) {
        QCOMPARE(args.at(2).toInt(), int(ZazodDocument::MarkRemoved));
        types |= args.at(1).value<Penna::Mark>().type;
    }
    QCOMPARE(types, 3u);
    QCOMPARE(marksChanged.count(), 1);

    // Nothing marked: nothing announced.
    QVERIFY(doc.editRemoveLines(0, 0));
    QCOMPARE(markChanged.count(), 2);
    QCOMPARE(marksChanged.count(), 1);
}

void ZazodDocumentEditTest::refused_data()
{
    QTest::addColumn<QString>("call");

    QTest::newRow("insert text, negative line") << "it -1 0";
    QTest::newRow("insert text, negative column") << "it 0 -1";
    QTest::newRow("insert text, missing line") << "it 3 0";
    QTest::newRow("remove text, negative length") << "rt 0 0 -1";
    QTest::newRow("remove text, missing line") << "rt 3 0 1";
    QTest::newRow("wrap, negative column") << "wl 0 -2";
    QTest::newRow("wrap, missing line") << "wl 3 0";
    QTest::newRow("unwrap, last line") << "ul 2";
    QTest::newRow("unwrap, negative length") << "ul 0 -1";
    QTest::newRow("insert line beyond the end") << "il 4";
    QTest::newRow("insert line, negative") << "il -1";
    QTest::newRow("remove lines, to before from") << "rl 2 1";
    QTest::newRow("remove lines, to at the line count") << "rl 1 3";
    QTest::newRow("remove lines, negative from") << "rl -1 0";
    QTest::newRow("auto-wrapped, missing line") << "aw 3";
    QTest::newRow("read-only document") << "ro";
}

void ZazodDocumentEditTest::refused()
{
    QFETCH(QString, call);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("ghi")});
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    QSignalSpy inserted(&doc, &ZazodDocument::textInserted);
    QSignalSpy removed(&doc, qOverload<Penna::Document *, const Penna::Range &>(&ZazodDocument::textRemoved));
    QSignalSpy textChanged(&doc, &ZazodDocument::textChanged);
    QSignalSpy marksChanged(&doc, &ZazodDocument::marksChanged);

    const QStringList parts = call.split(QLatin1Char(' '));
    auto arg = [&parts](int i) { return parts.value(i, QStringLiteral("0")).toInt(); };
    const QString op = parts.first();
    // Starts true, so a row with an unknown code fails at the check below instead of passing
    // unnoticed.
    bool ok = true;
    if (op == QLatin1String("it"))
        ok = doc.editInsertText(arg(1), arg(2), QStringLiteral("x"));
    else if (op == QLatin1String("rt"))
        ok = doc.editRemoveText(arg(1), arg(2), arg(3));
    else if (op == QLatin1String("wl"))
        ok = doc.editWrapLine(arg(1), arg(2));
    else if (op == QLatin1String("ul"))
        ok = doc.editUnWrapLine(arg(1), true, arg(2));
    else if (op == QLatin1String("il"))
        ok = doc.editInsertLine(arg(1), QStringLiteral("x"));
    else if (op == QLatin1String("rl"))
        ok = doc.editRemoveLines(arg(1), arg(2));
    else if (op == QLatin1String("aw"))
        ok = doc.editMarkLineAutoWrapped(arg(1), true);
    else if (op == QLatin1String("ro")) {
        // The chain of || goes on as long as the calls return false, so all seven primitives are
        // tried when all refuse, and the first one that succeeds makes ok true.
        doc.setReadWrite(false);
        ok = doc.editInsertText(0, 0, QStringLiteral("x")) || doc.editRemoveText(0, 0, 1) || doc.editWrapLine(0, 1)
             || doc.editUnWrapLine(0) || doc.editInsertLine(0, QStringLiteral("x")) || doc.editRemoveLines(0, 1)
             || doc.editMarkLineAutoWrapped(0, true);
    }
    QVERIFY(!ok);
    // The refusal has to come before a transaction is opened: the view is then never put into an
    // edit and still holds -1 as its tagged start.
    QVERIFY2(!view->isInEdit() && view->lastTaggedStart() == -1, "no transaction was opened");
    QCOMPARE(inserted.count() + removed.count() + textChanged.count() + marksChanged.count(), 0);
    QCOMPARE(doc.undoCount(), 0);
    QVERIFY(!doc.isModified());
    QCOMPARE(linesOf(doc), (QStringList{QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("ghi")}));

    // Callers chaining primitives go on.
    doc.setReadWrite(true);
    QVERIFY(doc.editInsertText(0, 0, QStringLiteral("y")));
}

void ZazodDocumentEditTest::removedSignalOrder()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("ghi")});
    QStringList order;
    connect(&doc, qOverload<Penna::Document *, const Penna::Range &>(&ZazodDocument::textRemoved), this,
            [&order] { order.append(QStringLiteral("plain")); });
    connect(&doc, qOverload<Penna::Document *, const Penna::Range &, const QString &>(&ZazodDocument::textRemoved),
            this, [&order] { order.append(QStringLiteral("text")); });
    doc.editRemoveText(0, 0, 1);
    doc.editUnWrapLine(0);
    doc.editRemoveLines(1, 1);
    QCOMPARE(order.join(QLatin1Char(' ')), QStringLiteral("plain text plain text plain text"));
}

// pushEditState() remembers the nesting depth and popEditState() brings it back. Pushed at 1 with
// 4 open, the pop has to end three transactions; pushed at 2 with 0 open, it has to start two.
void ZazodDocumentEditTest::editStates_data()
{
    QTest::addColumn<int>("pushedAt");
    QTest::addColumn<int>("depthBeforePop");

    QTest::newRow("script left transactions open") << 1 << 4;
    QTest::newRow("script closed too many") << 2 << 0;
    QTest::newRow("balanced") << 1 << 1;
}

void ZazodDocumentEditTest::editStates()
{
    QFETCH(int, pushedAt);
    QFETCH(int, depthBeforePop);

    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc")});
    for (int i = 0; i < pushedAt; ++i)
        doc.editStart();
    doc.pushEditState();
    while (doc.editSessionNumber() < depthBeforePop)
        doc.editStart();
    while (doc.editSessionNumber() > depthBeforePop)
        doc.editEnd();
    doc.popEditState();
    QCOMPARE(doc.editSessionNumber(), pushedAt);

    // An empty stack does nothing.
    doc.popEditState();
    QCOMPARE(doc.editSessionNumber(), pushedAt);
}

// The undo manager is inactive between start and end, so the two edits leave no step. Since undo
// can't take them back, the text has to be removed again before the end: "pre" goes in at column 1
// and the same three characters come out, which leaves "abc".
void ZazodDocumentEditTest::inputMethodLeavesNoStep()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("abc")});
    QSignalSpy active(doc.undoManager(), &ZazodUndoManager::isActiveChanged);
    doc.inputMethodStart();
    QVERIFY(!doc.undoManager()->isActive());
    doc.editInsertText(0, 1, QStringLiteral("pre"));
    doc.editRemoveText(0, 1, 3);
    doc.inputMethodEnd();
    QVERIFY(doc.undoManager()->isActive());
    QCOMPARE(active.count(), 2);
    QCOMPARE(doc.undoCount(), 0);
    QCOMPARE(doc.line(0), QStringLiteral("abc"));
}

QTEST_MAIN(ZazodDocumentEditTest)
#include "orvikdocumentedittest.moc"
