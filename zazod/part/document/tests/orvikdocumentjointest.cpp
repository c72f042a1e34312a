// Joining a run of lines: the join is recorded as one undo item, but the
// text, the line markers, moving cursors and ranges, marks, the view, the
// signals every listener gets and the journal must come out exactly as when
// each line's edits (its indentation removed, a space put in, the line break
// removed) are made one by one with the edit primitives.

#include "documentfixture.h"
#include "editinghighlighting.h"
#include "orviklayoutcache.h"
#include "orviklinelayout.h"
#include "orvikmodifiedundo.h"
#include "orvikswapfile.h"
#include "orvikundogroup.h"
#include "orvikviewinternal.h"

#include <penna/movingcursor.h>
#include <penna/movingrange.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextLayout>
#include <QtTest>

#include <memory>
#include <vector>

using namespace DocumentFixture;

namespace
{
// The join as its elementary edits, one primitive each, in one transaction.
void joinByPrimitives(ZazodDocument &doc, int first, int last)
{
    doc.editStart();
    // Here i only counts the joins. The line joined in is the one at first + 1 each time, since
    // the lines below move up after a join. The second condition stops when nothing follows: with
    // first 1 and last 9 in a document of four lines, two joins are made and the loop ends.
    for (int i = first; i < last && first + 1 < doc.lines(); ++i) {
        // Both lines are read again in each round, because the first line has grown by the
        // previous join and its new last character decides whether a space is needed.
        const QString l = doc.line(first);
        const QString next = doc.line(first + 1);
        int pos = 0;
        while (pos < next.length() && next.at(pos).isSpace())
            ++pos;
        if (pos < next.length()) {
            // Only the indentation goes. Spaces at the end of the next line stay and can later
            // stand in for the joining space.
            if (pos > 0)
                doc.editRemoveText(first + 1, 0, pos);
            // The space goes in front of the next line and not at the end of the first one, so the
            // position of this edit, which listeners and cursors see, is column 0 of line first +
            // 1. For "abc" and "    def" the next line becomes "def", then " def", and the join
            // gives "abc def". An empty first line or one that ends in a space gets none.
            if (!(l.isEmpty() || l.at(l.length() - 1).isSpace()))
                doc.editInsertText(first + 1, 0, QStringLiteral(" "));
        } else {
            // A blank line is emptied and adds no space: "ghi ", "", "   " and "x" join to "ghi
            // x". For an empty line this is a removal of length 0.
            doc.editRemoveText(first + 1, 0, next.length());
        }
        doc.editUnWrapLine(first);
    }
    doc.editEnd();
}

// What follows the edits of a document: nothing; a view, cursors, ranges,
// marks and a listener of every signal; or one moving cursor halfway.
enum Watch { Nothing, Everything, OneCursor };

// One document of the comparison with what follows its edits.
struct Side {
    // In states, character i belongs to line i: 'M' marks it modified, 'S' marks it saved on disk,
    // and another character sets neither. Both sides of a comparison must be built with the same
    // arguments, as their states are compared as lists of text.
    explicit Side(const QStringList &lines, const QString &states, int first, int last, int watch)
    {
        doc.reset(new ZazodDocument());
        fill(*doc, lines);
        for (int i = 0; i < states.size() && i < doc->lines(); ++i) {
            // The flags are set on the line itself and not by an edit, so they add nothing to the
            // undo history that the test counts later.
            Zazod::TextLine l = doc->plainZazodTextLine(i);
            l->markAsModified(states.at(i) == QLatin1Char('M'));
            l->markAsSavedOnDisk(states.at(i) == QLatin1Char('S'));
        }
        // Taken after the text is filled in and before any join. state() carries positions forward
        // from this revision, and the lock keeps it available for that.
        revision = doc->revision();
        doc->lockRevision(revision);

        const int lastLine = doc->lines() - 1;
        // Clamps a wished position to the document, so the same list of positions serves every
        // row. Column 99 stands for the line end, and for first 2 and last 5 in {"a", "b", "c"}
        // the position (last + 1, 3) becomes (2, 1). Several positions may fall together near the
        // end of the document.
        auto at = [&](int line, int column) {
            line = qBound(0, line, lastLine);
            return Penna::Cursor(line, qMin(column, doc->lineLength(line)));
        };
        if (watch == OneCursor)
            cursors.emplace_back(doc->newMovingCursor(at((first + last) / 2, 1)));
        if (watch != Everything)
            return;

        view = static_cast<ZazodView *>(doc->createView(nullptr));
        view->resize(400, 300);
        // The start and end of the first line, the start and inside of the lines joined to it, and
        // the line after the run, which moves up without being joined.
        const Penna::Cursor positions[] = {at(first, 0),     at(first, 99), at(first + 1, 0), at(first + 1, 2),
                                           at(first + 2, 1), at(last, 1),   at(last + 1, 0),  at(last + 1, 3)};
        for (const Penna::Cursor &p : positions) {
            // Two cursors at each position, as they part when text is inserted exactly there. The
            // space put in at column 0 of the next line leaves the first kind before it and pushes
            // the second kind behind it.
            cursors.emplace_back(doc->newMovingCursor(p, Penna::MovingCursor::StayOnInsert));
            cursors.emplace_back(doc->newMovingCursor(p, Penna::MovingCursor::MoveOnInsert));
        }
        ranges.emplace_back(doc->newMovingRange(Penna::Range(at(first + 1, 1), at(last, 1))));
        ranges.emplace_back(doc->newMovingRange(Penna::Range(at(first, 0), at(last + 1, 0)),
                                                Penna::MovingRange::ExpandLeft | Penna::MovingRange::ExpandRight));
        // Covers the whole text of the first line that is joined in. If that line is blank, as "
        // " in the row with the saved blank next line, removing its text empties the range and so
        // makes it invalid.
        ranges.emplace_back(doc->newMovingRange(Penna::Range(at(first + 1, 0), at(first + 1, 99)),
                                                Penna::MovingRange::DoNotExpand,
                                                Penna::MovingRange::InvalidateIfEmpty));

        // Each mark has a bit of its own, so the type that state() prints for a line tells which
        // marks it carries, also where a join brings marked lines together.
        doc->setMark(at(first, 0).line(), 1);
        doc->setMark(at(first + 1, 0).line(), 2);
        doc->setMark(at(first + 2, 0).line(), 4);
        doc->setMark(at(last + 1, 0).line(), 8);

        view->setCursorPosition(at(first + 1, 2));
        view->setSelection(Penna::Range(at(first, 1), at(first + 2, 1)));

        // Every listener's view of the edits.
        QObject::connect(
            doc.get(), qOverload<Penna::Document *, const Penna::Range &>(&Penna::Document::textInserted),
            [this](Penna::Document *, const Penna::Range &r) { log << QStringLiteral("inserted ") + rangeText(r); });
        QObject::connect(
            doc.get(),
            qOverload<Penna::Document *, const Penna::Range &, const QString &>(&Penna::Document::textRemoved),
            [this](Penna::Document *, const Penna::Range &r, const QString &text) {
                log << QStringLiteral("removed ") + rangeText(r) + QLatin1Char(' ') + text;
            });
        // The signals of the buffer go into the same log as those of the document, so the
        // comparison covers the order between the two levels as well as the signals themselves.
        QObject::connect(&doc->buffer(), &Zazod::TextBuffer::lineUnwrapped,
                         [this](int line) { log << QStringLiteral("buffer unwrap %1").arg(line); });
        QObject::connect(&doc->buffer(), &Zazod::TextBuffer::lineWrapped, [this](const Penna::Cursor &c) {
            log << QStringLiteral("buffer wrap %1 %2").arg(c.line()).arg(c.column());
        });
        QObject::connect(&doc->buffer(), &Zazod::TextBuffer::textInserted,
                         [this](const Penna::Cursor &c, const QString &text) {
                             log << QStringLiteral("buffer insert %1 %2 %3").arg(c.line()).arg(c.column()).arg(text);
                         });
        QObject::connect(&doc->buffer(), &Zazod::TextBuffer::textRemoved,
                         [this](const Penna::Range &r, const QString &text) {
                             log << QStringLiteral("buffer remove ") + rangeText(r) + QLatin1Char(' ') + text;
                         });
        // Connected after the marks were set above, so the log holds only changes of marks that
        // come from the edits under test.
        QObject::connect(doc.get(), &ZazodDocument::marksChanged, [this](Penna::Document *) { log << "marks"; });
    }

    ~Side()
    {
        // Moving cursors and ranges are tied to the document's buffer, so they are released while
        // doc still exists. The order of the members gives the same, doc being declared first and
        // so destroyed last.
        cursors.clear();
        ranges.clear();
    }

    // Everything the comparison looks at, one entry a thing.
    QStringList state() const
    {
        QStringList s;
        for (int i = 0; i < doc->lines(); ++i)
            s << QStringLiteral("line %1 [%2] %3").arg(i).arg(lineState(*doc, i), doc->line(i));
        for (const auto &c : cursors)
            s << QStringLiteral("cursor %1 %2").arg(c->line()).arg(c->column());
        for (const auto &r : ranges)
            s << QStringLiteral("range ") + rangeText(r->toRange());
        // The keys are sorted so that the entries don't depend on the order in which the container
        // of marks hands them out, which could differ between two equal documents.
        QList<int> markLines = doc->marks().keys();
        std::sort(markLines.begin(), markLines.end());
        for (int line : markLines)
            s << QStringLiteral("mark %1 %2").arg(line).arg(doc->marks().value(line)->type);
        if (view) {
            s << QStringLiteral("view cursor %1 %2")
                     .arg(view->cursorPosition().line())
                     .arg(view->cursorPosition().column());
            s << QStringLiteral("view selection ") + rangeText(view->selectionRange());
        }
        // The positions of the revision before the join, carried forward.
        for (int line = 0; line < 8; ++line) {
            // Column 2 is used whatever the length of the line was. In the first row (1, 2) lies
            // in the indentation of "    def": the removal takes it to column 0, the inserted
            // space to column 1, and the join behind "abc" to (0, 4). The -1 asks for the current
            // revision.
            Penna::Cursor c(line, 2);
            doc->transformCursor(c, Penna::MovingCursor::MoveOnInsert, revision, -1);
            s << QStringLiteral("transformed %1 %2").arg(c.line()).arg(c.column());
        }
        s << QStringLiteral("modified %1 undo %2 redo %3")
                 .arg(doc->isModified())
                 .arg(doc->undoManager()->undoCount())
                 .arg(doc->undoManager()->redoCount());
        // The log is not cleared between comparisons, so each later one also covers the signals of
        // the steps before it.
        s << log;
        return s;
    }

    // What the view would paint: every laid-out line in view has the text.
    void verifyViewShowsText() const
    {
        if (!view)
            return;
        // The text is read from the view's layout cache. A layout kept from before the edits would
        // still hold the old text of its line and differ from the document here.
        ZazodLayoutCache *cache = view->viewInternal()->cache();
        for (int i = 0; i < qMin(doc->lines(), 5); ++i) {
            QTextLayout *layout = cache->line(i)->layout();
            QVERIFY2(layout, qPrintable(QStringLiteral("line %1 laid out").arg(i)));
            QCOMPARE(layout->text(), doc->line(i));
        }
    }

    std::unique_ptr<ZazodDocument> doc;
    // Null unless the side watches everything; state() and verifyViewShowsText() test for that.
    ZazodView *view = nullptr;
    std::vector<std::unique_ptr<Penna::MovingCursor>> cursors;
    std::vector<std::unique_ptr<Penna::MovingRange>> ranges;
    // Filled by the lambdas connected in the constructor. They hold the address of this Side, so a
    // Side has to stay where it was built.
    mutable QStringList log;
    qint64 revision = 0;
};

QStringList program(int count)
{
    QStringList lines;
    const QString kinds[] = {QStringLiteral("    word"), QStringLiteral("if (x) "),  QString(),
                             QStringLiteral("  \t "),    QStringLiteral("\tx = 1;"), QStringLiteral("done"),
                             QStringLiteral("  y")};
    for (int i = 0; i < count; ++i)
        lines << kinds[(i * 5 + i / 7) % 7];
    return lines;
}

QString states(int count)
{
    // Untouched, modified and saved lines, mixed.
    QString s;
    const char codes[] = {'-', 'M', 'S', 'S', '-', 'M', '-'};
    for (int i = 0; i < count; ++i)
        s += QLatin1Char(codes[(i * 3 + i / 5) % 7]);
    return s;
}
}

// The join is checked against the elementary edits, against text highlighted from scratch, by the
// shape of its undo item, and by replaying the journal. Two further tests cover calls that must
// change nothing at all.
class ZazodDocumentJoinTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void joinMatchesElementaryEdits_data();
    void joinMatchesElementaryEdits();
    void joinHighlighting_data();
    void joinHighlighting();
    void joinIsOneUndoItem();
    void readOnlyDocumentStays();
    void nothingToJoinKeepsRedo_data();
    void nothingToJoinKeepsRedo();
    void journalRecoversJoin();
};

void ZazodDocumentJoinTest::joinMatchesElementaryEdits_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("states");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("watch");

    struct Case {
        const char *name;
        QStringList lines;
        QString states;
        int first;
        int last;
    };
    const Case cases[] = {
        {"indented, empty, blank and ending in a space",
         {"abc", "    def", "ghi ", "", "   ", "x", "tail"},
         "-MS-MS-",
         0,
         5},
        {"saved, modified and untouched lines", program(12), states(12), 1, 9},
        {"only empty and blank lines", {"", "", "  ", "\t", "", "end"}, "SM-SM-", 0, 4},
        {"empty first line, indented next", {"", "   x", "  y", "z"}, "SSMS", 0, 2},
        {"empty unmarked line, saved next lines", {"", "  x", "", "y", "z"}, "-S-SS", 0, 3},
        {"empty modified line, saved blank next", {"", "  ", "", "y"}, "MSS-", 0, 3},
        // The edits of the join leave the saved next line modified: the
        // empty line it joins does not become saved.
        {"empty line, saved indented next joined last", {"a", "", "  x", "z"}, "--S-", 1, 2},
        {"empty line, saved blank next joined last", {"", "  ", "z"}, "MS-", 0, 1},
        {"the last line: nothing follows", {"a", "b", "c"}, "MS-", 2, 5},
        {"up to and past the last line", {"a", "  b", "", "c"}, "SSSS", 1, 9},
        {"across many blocks", program(400), states(400), 3, 330},
        {"starting near a block's end", program(300), states(300), 62, 140},
        {"starting at a block's last line", program(300), states(300), 63, 65},
        {"every line", program(200), states(200), 0, 199},
    };
    // Indexed by the values of Watch, so the order of the names has to follow that enum.
    const char *watches[] = {"unwatched", "watched", "one cursor"};
    for (const Case &c : cases) {
        // What follows the edits decides how the join is carried out: with a listener on the
        // buffer it is made one edit at a time. Each case therefore runs in all three modes, and
        // the result has to be the same.
        for (int watch : {Nothing, Everything, OneCursor}) {
            QTest::addRow("%s, %s", c.name, watches[watch]) << c.lines << c.states << c.first << c.last << watch;
        }
    }
}

void ZazodDocumentJoinTest::joinMatchesElementaryEdits()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, states);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, watch);

    Side joined(lines, states, first, last, watch);
    Side reference(lines, states, first, last, watch);
    // Equal states before the join make sure that a difference found later comes from the edits
    // and not from the way the two sides were set up.
    QCOMPARE(joined.state(), reference.state());

    joined.doc->joinLines(uint(first), uint(last));
    joinByPrimitives(*reference.doc, first, last);
    QCOMPARE(joined.state(), reference.state());
    joined.verifyViewShowsText();

    joined.doc->undo();
    reference.doc->undo();
    // Agreement between the sides would not show an undo that is wrong in both, so the text is
    // also compared with the lines the test began with.
    QCOMPARE(linesOf(*joined.doc), lines);
    QCOMPARE(joined.state(), reference.state());
    joined.verifyViewShowsText();

    joined.doc->redo();
    reference.doc->redo();
    QCOMPARE(joined.state(), reference.state());
    joined.verifyViewShowsText();

    // A save in between: the markers undo and redo give follow the file.
    compareUndoRedoAcrossSaves(joined, reference, lines);
}

void ZazodDocumentJoinTest::joinHighlighting_data()
{
    // The last line whose highlighting is asked for before the join, or -1 to ask for none.
    QTest::addColumn<int>("highlightedBefore");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("cursor");
    // Lines 0..299; a string opens on line 20 and closes on line 150.
    QTest::newRow("nothing highlighted yet") << -1 << 10 << 200 << false;
    QTest::newRow("highlighted into the run") << 100 << 10 << 200 << false;
    QTest::newRow("everything highlighted") << 299 << 10 << 200 << false;
    QTest::newRow("the string's close joined in") << 299 << 140 << 160 << false;
    QTest::newRow("everything highlighted, a cursor in the run") << 299 << 10 << 200 << true;
    QTest::newRow("up to the last line") << 299 << 250 << 299 << false;
}

void ZazodDocumentJoinTest::joinHighlighting()
{
    QFETCH(int, highlightedBefore);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, cursor);

    EditingTest::EditingHighlighting hl;
    const QStringList lines = linesWithString();
    // The second document's buffer has a listener: it joins one edit at a
    // time, and how far it counts as highlighted must be the same.
    ZazodDocument doc;
    ZazodDocument oneByOne;
    QObject::connect(&oneByOne.buffer(), &Zazod::TextBuffer::lineUnwrapped, [](int) { });
    std::unique_ptr<Penna::MovingCursor> moving;
    for (ZazodDocument *d : {&doc, &oneByOne}) {
        // Set before the text goes in, on both documents, so that they differ only in the listener
        // and, in one row, in the cursor.
        d->buffer().setHighlighting(hl.get());
        fill(*d, lines);
        // Asking for a line this way highlights the text as far as that line, which is how the
        // starting point of the row is reached.
        if (highlightedBefore >= 0)
            d->zazodTextLine(highlightedBefore);
    }
    if (cursor)
        moving.reset(doc.newMovingCursor(Penna::Cursor((first + last) / 2, 0)));
    doc.joinLines(uint(first), uint(last));
    oneByOne.joinLines(uint(first), uint(last));
    QCOMPARE(linesOf(doc), linesOf(oneByOne));
    // Has to come before verifyAsFresh(), which asks for every line and thereby moves the
    // highlighted part to the end of the document.
    QCOMPARE(doc.buffer().highlightedUpTo(), oneByOne.buffer().highlightedUpTo());

    // Every line as the same text is highlighted from scratch.
    auto verifyAsFresh = [&]() {
        // The fresh document takes the current text of doc, so the same check serves after the
        // join and after the undo. The attributes show how a line is coloured, and the context
        // stack shows what it hands on to the next line, such as a string still open.
        ZazodDocument fresh;
        fresh.buffer().setHighlighting(hl.get());
        fill(fresh, linesOf(doc));
        QCOMPARE(doc.lines(), fresh.lines());
        for (int i = 0; i < fresh.lines(); ++i) {
            const Zazod::TextLine edited = doc.zazodTextLine(i);
            const Zazod::TextLine expected = fresh.zazodTextLine(i);
            QVERIFY2(edited->attributesList() == expected->attributesList(), qPrintable(QString::number(i)));
            QVERIFY2(edited->contextStack() == expected->contextStack(), qPrintable(QString::number(i)));
        }
    };
    verifyAsFresh();
    doc.undo();
    QCOMPARE(linesOf(doc), lines);
    // Undo brings back lines that were gone from the document, and these too must get the
    // highlighting of the original text.
    verifyAsFresh();
}

void ZazodDocumentJoinTest::joinIsOneUndoItem()
{
    ZazodDocument doc;
    fill(doc, program(100));
    doc.joinLines(0, 80);
    QCOMPARE(doc.undoManager()->undoCount(), 1);
    const ZazodUndoGroup *group = doc.undoManager()->undoGroups().last();
    QCOMPARE(group->items().size(), 1);
    // The cast gives null for an item of another type, so the check after it must come before the
    // item is used.
    const auto *item = dynamic_cast<const ZazodModifiedJoinLines *>(group->items().first());
    QVERIFY(item);
    QCOMPARE(item->joinCount(), 80);

    // Joins that change no text are a step of joins, as separate joins were:
    // a following plain join merges into it.
    fill(doc, {"a ", "b ", "c", "d"});
    // No line is indented, and "a " and "b " already end in a space, so the joins neither remove
    // nor insert text: the first line becomes "a b c" and "d" stays below it.
    doc.joinLines(0, 2);
    QCOMPARE(doc.undoManager()->undoGroups().last()->singleType(), ZazodUndo::editUnWrapLine);
    doc.editStart();
    doc.editUnWrapLine(1, true, 0);
    doc.editEnd();
    QCOMPARE(doc.undoManager()->undoCount(), 1);
    doc.undo();
    QCOMPARE(linesOf(doc), (QStringList{"a ", "b ", "c", "d"}));
}

void ZazodDocumentJoinTest::readOnlyDocumentStays()
{
    ZazodDocument doc;
    fill(doc, {"a", "  b", "c"});
    // Comes after fill(), which has to write the text first. A refused join must leave neither an
    // undo item nor the modified flag behind.
    doc.setReadWrite(false);
    doc.joinLines(0, 2);
    QCOMPARE(linesOf(doc), (QStringList{"a", "  b", "c"}));
    QCOMPARE(doc.undoManager()->undoCount(), 0);
    QVERIFY(!doc.isModified());
}

void ZazodDocumentJoinTest::nothingToJoinKeepsRedo_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("the last line") << 2 << 3;
    QTest::newRow("past the last line") << 5 << 9;
    QTest::newRow("first after last") << 1 << 0;
}

void ZazodDocumentJoinTest::nothingToJoinKeepsRedo()
{
    QFETCH(int, first);
    QFETCH(int, last);

    ZazodDocument doc;
    fill(doc, {"a", "  b", "c"});
    // The insertion and its undo leave one item to redo. A new edit would normally drop that item,
    // so a join with nothing to do must not count as one.
    doc.insertText(Penna::Cursor(0, 1), QStringLiteral("x"));
    doc.undo();
    QCOMPARE(doc.undoManager()->redoCount(), 1);

    doc.joinLines(uint(first), uint(last));
    QCOMPARE(linesOf(doc), (QStringList{"a", "  b", "c"}));
    QCOMPARE(doc.undoManager()->undoCount(), 0);
    QCOMPARE(doc.undoManager()->redoCount(), 1);
    // The item must not only be counted but still work: it puts the "x" back behind "a".
    doc.redo();
    QCOMPARE(linesOf(doc), (QStringList{"ax", "  b", "c"}));
}

void ZazodDocumentJoinTest::journalRecoversJoin()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/j.txt");
    QByteArray content;
    const QStringList lines = program(150);
    content = lines.join(QLatin1Char('\n')).toUtf8() + '\n';
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), qint64(content.size()));
    }
    // The journal lies beside the text file under a hidden name built from it. The copy made
    // further down needs the same pattern to be found.
    const QString journal = dir.path() + QStringLiteral("/.j.txt.zazod-swp");

    QByteArray journalled;
    QStringList expected;
    {
        ZazodDocument doc;
        bool encodingErrors = false;
        bool wrapped = false;
        doc.buffer().setTextCodec(QTextCodec::codecForName("UTF-8"));
        QVERIFY(doc.buffer().load(path, encodingErrors, wrapped, false));
        doc.joinLines(2, 120);
        // A second join in a transaction of its own. Its line numbers hold only once the first
        // join has been replayed, so recovery must keep the order.
        doc.joinLines(0, 1);
        expected = linesOf(doc);
        QVERIFY(QFile::exists(journal));
        QFile file(journal);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Read while doc is still open, so both joins must have reached the file by now, as they
        // would have to if the program ended here.
        journalled = file.readAll();
    }

    // The copy gets the text as it was before the joins, since the journal is replayed on top of
    // that, and lies in a directory that no open document uses.
    QTemporaryDir other;
    const QString otherPath = other.path() + QStringLiteral("/j.txt");
    for (const auto &write :
         {qMakePair(otherPath, content), qMakePair(other.path() + QStringLiteral("/.j.txt.zazod-swp"), journalled)}) {
        // The file object lives for one turn of the loop, so each file is closed and fully written
        // before the document below loads it.
        QFile file(write.first);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(write.second), qint64(write.second.size()));
    }
    ZazodDocument recovered;
    bool encodingErrors = false;
    bool wrapped = false;
    recovered.buffer().setTextCodec(QTextCodec::codecForName("UTF-8"));
    QVERIFY(recovered.buffer().load(otherPath, encodingErrors, wrapped, false));
    // Loading only finds the journal and offers it. The text changes with the call to recover()
    // that follows.
    QVERIFY(recovered.swapFile()->shouldRecover());
    recovered.swapFile()->recover();
    QCOMPARE(linesOf(recovered), expected);
}

QTEST_MAIN(ZazodDocumentJoinTest)

#include "orvikdocumentjointest.moc"
