// Removing a run of whole lines: the buffer removes them in one edit and
// the undo records one item, but the text, the line markers, moving cursors
// and ranges, positions carried over the history, the view, undo and redo
// and the journal must come out exactly as when each line's text is
// removed and the emptied lines are joined away one by one. Its undo puts
// the lines back in one edit too, and must leave what putting each line
// back by itself leaves.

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
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextLayout>
#include <QtTest>

#include <memory>
#include <vector>

using namespace DocumentFixture;

namespace
{
// The removal as the document made it one line at a time: each line's text
// removed and recorded, last line first, then the emptied lines joined away.
void removeLinesOneByOne(ZazodDocument &doc, int from, int to)
{
    ZazodBuffer &buffer = doc.buffer();
    doc.editStart();
    const bool wholeDocument = from == 0 && to == doc.lines() - 1;
    for (int line = to; line >= from; --line) {
        const QString text = doc.line(line);
        if (wholeDocument && line == 0)
            doc.undoManager()->slotTextRemoved(0, 0, text);
        else
            doc.undoManager()->slotLineRemoved(line, text);
        buffer.removeText(Penna::Range(Penna::Cursor(line, 0), Penna::Cursor(line, text.length())));
    }
    buffer.unwrapLines(from, to);
    doc.editEnd();
}

// Lines put in at once, recorded as the document recorded them one line at
// a time: an item for each line, then the one buffer edit.
void insertLinesRecordedOneByOne(ZazodDocument &doc, int at, const QVector<Zazod::TextLine> &lines)
{
    doc.editStart();
    for (int i = 0; i < lines.size(); ++i)
        doc.undoManager()->slotLineInserted(at + i, lines.at(i)->text());
    doc.buffer().insertLines(at, lines);
    doc.editEnd();
}

// The texts of new lines to put in, some of them empty.
QString newLineText(int i)
{
    return i % 3 == 1 ? QString() : QStringLiteral("new %1").arg(i);
}

// New lines to put in, marked modified as new text is.
QVector<Zazod::TextLine> newLines(int count)
{
    QVector<Zazod::TextLine> lines;
    for (int i = 0; i < count; ++i) {
        lines.append(Zazod::TextLine::create(newLineText(i)));
        lines.last()->markAsModified(true);
    }
    return lines;
}

// The same lines kept as a load keeps them, with the modified marker.
Zazod::TextLineRun newLineRun(const ZazodDocument &doc, int count)
{
    Zazod::TextLineRun lines(doc.buffer().blockSize(), Zazod::TextLineData::Modified);
    for (int i = 0; i < count; ++i) {
        const QString text = newLineText(i);
        lines.append(text.constData(), text.size());
    }
    return lines;
}

// The markers: M modified, S saved, A auto-wrapped (a marker no edit rule
// touches), - none.
void setStates(ZazodDocument &doc, const QString &states)
{
    for (int i = 0; i < states.size() && i < doc.lines(); ++i) {
        Zazod::TextLine l = doc.plainZazodTextLine(i);
        l->markAsModified(states.at(i) == QLatin1Char('M'));
        l->markAsSavedOnDisk(states.at(i) == QLatin1Char('S'));
        l->setAutoWrapped(states.at(i) == QLatin1Char('A'));
    }
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// One document of the comparison, with a view, moving cursors and ranges
// around the removed lines when watched.
struct Side {
    // From a file when one is given: its lines then have no line objects
    // until something asks for them.
    Side(const QStringList &lines, const QString &states, int from, int to, bool watched,
         const QString &file = QString())
        : doc(new ZazodDocument())
    {
        if (file.isEmpty()) {
            fill(*doc, lines);
        } else {
            bool encodingErrors = false;
            bool wrapped = false;
            doc->buffer().setTextCodec(QTextCodec::codecForName("UTF-8"));
            QVERIFY(doc->buffer().load(file, encodingErrors, wrapped, false));
            QCOMPARE(doc->lines(), lines.size());
        }
        setStates(*doc, states);
        revision = doc->revision();
        doc->lockRevision(revision);
        if (!watched)
            return;

        const int lastLine = doc->lines() - 1;
        auto at = [&](int line, int column) {
            line = qBound(0, line, lastLine);
            return Penna::Cursor(line, qMin(column, doc->lineLength(line)));
        };
        view = static_cast<ZazodView *>(doc->createView(nullptr));
        view->resize(400, 300);
        const Penna::Cursor positions[] = {at(from - 1, 0), at(from - 1, 99),       at(from, 0),  at(from, 1),
                                           at(from, 99),    at((from + to) / 2, 2), at(to, 0),    at(to, 99),
                                           at(to + 1, 0),   at(to + 1, 2),          at(to + 2, 1)};
        for (const Penna::Cursor &p : positions) {
            cursors.emplace_back(doc->newMovingCursor(p, Penna::MovingCursor::StayOnInsert));
            cursors.emplace_back(doc->newMovingCursor(p, Penna::MovingCursor::MoveOnInsert));
        }
        ranges.emplace_back(doc->newMovingRange(Penna::Range(at(from, 1), at(to, 1))));
        ranges.emplace_back(doc->newMovingRange(Penna::Range(at(from - 1, 1), at(to + 1, 1)),
                                                Penna::MovingRange::ExpandLeft | Penna::MovingRange::ExpandRight));
        ranges.emplace_back(doc->newMovingRange(Penna::Range(at(from - 1, 0), at((from + to) / 2, 1))));
        ranges.emplace_back(
            doc->newMovingRange(Penna::Range(at((from + to) / 2, 0), at(to + 2, 1)), Penna::MovingRange::ExpandRight));
        ranges.emplace_back(doc->newMovingRange(Penna::Range(at(to, 0), at(to, 99)), Penna::MovingRange::DoNotExpand,
                                                Penna::MovingRange::InvalidateIfEmpty));
        ranges.emplace_back(doc->newMovingRange(Penna::Range(at(from, 0), at(to + 1, 0)),
                                                Penna::MovingRange::DoNotExpand,
                                                Penna::MovingRange::InvalidateIfEmpty));
        ranges.emplace_back(doc->newMovingRange(Penna::Range(at(to + 1, 0), at(to + 1, 0))));
        view->setCursorPosition(at(to, 1));
        view->setSelection(Penna::Range(at(from - 1, 1), at(to + 1, 1)));
    }

    // Cursors and ranges on the lines around line, the view's cursor and
    // selection there, and the revision they stand at locked: after a
    // removal, what its undo has to move as the lines put back one by one
    // would.
    void watchAround(int line)
    {
        const int lastLine = doc->lines() - 1;
        auto at = [&](int l, int column) {
            l = qBound(0, l, lastLine);
            return Penna::Cursor(l, qMin(column, doc->lineLength(l)));
        };
        if (!view) {
            view = static_cast<ZazodView *>(doc->createView(nullptr));
            view->resize(400, 300);
        }
        const Penna::Cursor positions[] = {at(line - 1, 0), at(line - 1, 99), at(line, 0),     at(line, 1),
                                           at(line, 4),     at(line, 99),     at(line + 1, 0), at(line + 1, 99)};
        for (const Penna::Cursor &p : positions) {
            cursors.emplace_back(doc->newMovingCursor(p, Penna::MovingCursor::StayOnInsert));
            cursors.emplace_back(doc->newMovingCursor(p, Penna::MovingCursor::MoveOnInsert));
        }
        ranges.emplace_back(doc->newMovingRange(Penna::Range(at(line - 1, 1), at(line, 2))));
        ranges.emplace_back(doc->newMovingRange(Penna::Range(at(line, 0), at(line, 99)),
                                                Penna::MovingRange::ExpandLeft | Penna::MovingRange::ExpandRight));
        ranges.emplace_back(
            doc->newMovingRange(Penna::Range(at(line, 1), at(line + 1, 1)), Penna::MovingRange::ExpandRight));
        ranges.emplace_back(
            doc->newMovingRange(Penna::Range(at(line, 99), at(line, 99)), Penna::MovingRange::ExpandRight));
        ranges.emplace_back(doc->newMovingRange(Penna::Range(at(line, 0), at(line, 99)),
                                                Penna::MovingRange::DoNotExpand,
                                                Penna::MovingRange::InvalidateIfEmpty));
        ranges.emplace_back(
            doc->newMovingRange(Penna::Range(at(line - 1, 99), at(line + 1, 0)), Penna::MovingRange::ExpandLeft));
        view->setCursorPosition(at(line, 99));
        view->setSelection(Penna::Range(at(line, 1), at(line + 1, 1)));
        laterRevision = doc->revision();
        doc->lockRevision(laterRevision);
    }

    ~Side()
    {
        cursors.clear();
        ranges.clear();
    }

    // Everything compared but the marks, one entry a thing.
    QStringList state() const
    {
        QStringList s;
        for (int i = 0; i < doc->lines(); ++i) {
            const Zazod::TextLine l = doc->plainZazodTextLine(i);
            s << QStringLiteral("line %1 [%2%3] %4")
                     .arg(i)
                     .arg(lineState(*doc, i), l->isAutoWrapped() ? QStringLiteral("A") : QString(), doc->line(i));
        }
        for (const auto &c : cursors)
            s << QStringLiteral("cursor %1 %2").arg(c->line()).arg(c->column());
        for (const auto &r : ranges)
            s << QStringLiteral("range ") + rangeText(r->toRange());
        if (view) {
            s << QStringLiteral("view cursor %1 %2")
                     .arg(view->cursorPosition().line())
                     .arg(view->cursorPosition().column());
            s << QStringLiteral("view selection ") + rangeText(view->selectionRange());
        }
        // Positions of the revision before the removal (and of the one
        // after it, when watched from there) carried forward, and positions
        // now carried back to it, past line ends too.
        for (qint64 from : {revision, laterRevision}) {
            if (from < 0)
                continue;
            for (int line = 0; line < qMax(doc->lines(), 12) + 2; ++line) {
                for (int column : {0, 2, 99}) {
                    for (auto behavior : {Penna::MovingCursor::MoveOnInsert, Penna::MovingCursor::StayOnInsert}) {
                        Penna::Cursor forward(line, column);
                        doc->transformCursor(forward, behavior, from, -1);
                        Penna::Cursor back(line, column);
                        doc->transformCursor(back, behavior, -1, from);
                        s << QStringLiteral("transformed %1 %2: %3 %4, back %5 %6")
                                 .arg(line)
                                 .arg(column)
                                 .arg(forward.line())
                                 .arg(forward.column())
                                 .arg(back.line())
                                 .arg(back.column());
                    }
                }
            }
            Penna::Range range(Penna::Cursor(1, 1), Penna::Cursor(doc->lines() + 3, 1));
            doc->transformRange(range, Penna::MovingRange::ExpandLeft, Penna::MovingRange::AllowEmpty, from, -1);
            s << QStringLiteral("transformed range ") + rangeText(range);
            if (from == laterRevision) {
                Penna::Range moving(Penna::Cursor(0, 99), Penna::Cursor(qMin(doc->lines(), 3), 0));
                doc->transformRange(moving, Penna::MovingRange::ExpandRight, Penna::MovingRange::AllowEmpty, from, -1);
                s << QStringLiteral("transformed range ") + rangeText(moving);
            }
        }
        s << QStringLiteral("modified %1 undo %2 redo %3")
                 .arg(doc->isModified())
                 .arg(doc->undoManager()->undoCount())
                 .arg(doc->undoManager()->redoCount());
        return s;
    }

    // What the view would paint: the laid-out lines in view show the text.
    void verifyViewShowsText() const
    {
        if (!view)
            return;
        ZazodLayoutCache *cache = view->viewInternal()->cache();
        for (int i = 0; i < qMin(doc->lines(), 6); ++i) {
            QTextLayout *layout = cache->line(i)->layout();
            QVERIFY2(layout, qPrintable(QStringLiteral("line %1 laid out").arg(i)));
            QCOMPARE(layout->text(), doc->line(i));
        }
    }

    QList<int> markLines() const
    {
        QList<int> lines;
        for (auto it = doc->marks().cbegin(); it != doc->marks().cend(); ++it)
            lines << it.key() * 100 + int(it.value()->type);
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    std::unique_ptr<ZazodDocument> doc;
    ZazodView *view = nullptr;
    std::vector<std::unique_ptr<Penna::MovingCursor>> cursors;
    std::vector<std::unique_ptr<Penna::MovingRange>> ranges;
    qint64 revision = 0;
    qint64 laterRevision = -1;
};

QStringList words(int count)
{
    QStringList lines;
    const QString kinds[] = {QStringLiteral("    word"), QString(), QStringLiteral("if (x) {"),
                             QStringLiteral("ab"),       QString(), QStringLiteral("\tx = 1;"),
                             QStringLiteral("}")};
    for (int i = 0; i < count; ++i)
        lines << kinds[(i * 3 + i / 5) % 7];
    return lines;
}

QString mixedStates(int count)
{
    QString s;
    const char codes[] = {'-', 'M', 'S', 'A', 'S', '-', 'M', 'S'};
    for (int i = 0; i < count; ++i)
        s += QLatin1Char(codes[(i * 5 + i / 3) % 8]);
    return s;
}

// The lines as a file in dir, for a side that loads them.
QString fileWith(const QTemporaryDir &dir, const QStringList &lines)
{
    const QString file = dir.filePath(QStringLiteral("lines.txt"));
    writeFile(file, lines.join(QLatin1Char('\n')).toUtf8());
    return file;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void load(ZazodDocument &doc, const QString &path)
{
    bool encodingErrors = false;
    bool wrapped = false;
    doc.buffer().setTextCodec(QTextCodec::codecForName("UTF-8"));
    QVERIFY(doc.buffer().load(path, encodingErrors, wrapped, false));
}

// As the next start after a killed editor: the file with the journal beside
// it opened, and the journal replayed.
void recoverFrom(ZazodDocument &doc, const QString &path, const QByteArray &content, const QByteArray &journal)
{
    writeFile(path, content);
    const QFileInfo info(path);
    writeFile(info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".zazod-swp"), journal);
    load(doc, path);
    QVERIFY(doc.swapFile()->shouldRecover());
    doc.swapFile()->recover();
}
}

namespace
{
// Runs of lines removed, and put back by the undo.
struct Span {
    const char *name;
    QStringList lines;
    QString states;
    int from;
    int to;
};

QVector<Span> spans()
{
    return {
        {"all lines", words(12), mixedStates(12), 0, 11},
        {"a middle span", words(12), mixedStates(12), 3, 7},
        {"one middle line", words(12), mixedStates(12), 5, 5},
        {"the first line", words(12), mixedStates(12), 0, 0},
        {"the first lines", words(12), mixedStates(12), 0, 4},
        {"all but the last line", words(12), mixedStates(12), 0, 10},
        {"the span ending at the last line", words(12), mixedStates(12), 6, 11},
        {"the last line", words(12), mixedStates(12), 11, 11},
        {"all but the first line", words(12), mixedStates(12), 1, 11},
        {"empty saved lines at the end", {"abc", "", "", "x", ""}, "MSMSS", 1, 4},
        {"empty saved lines before an empty end", {"", "x", "", ""}, "--SS", 1, 3},
        {"empty lines before a saved empty line", {"a", "", "", "", "b"}, "-SM-S", 1, 2},
        {"empty lines first", {"", "", "x", "", "y"}, "SMS-S", 0, 1},
        {"empty lines after an empty line", {"", "", "", "x"}, "S-MS", 1, 2},
        {"empty lines, all", {"", "", ""}, "SMS", 0, 2},
        {"across many blocks", words(400), mixedStates(400), 3, 330},
        {"many blocks first", words(400), mixedStates(400), 0, 300},
        {"from a block's last line", words(300), mixedStates(300), 63, 140},
        {"up to a block's first line", words(300), mixedStates(300), 10, 128},
        {"to the end over many blocks", words(300), mixedStates(300), 70, 299},
        {"all of many blocks", words(300), mixedStates(300), 0, 299},
    };
}

// Loaded lines carry no markers and no line objects yet.
QVector<Span> loadedSpans()
{
    return {
        {"all lines", words(12), QString(), 0, 11},
        {"a middle span", words(300), QString(), 3, 200},
        {"many blocks first", words(300), QString(), 0, 250},
        {"to the end over many blocks", words(300), QString(), 70, 299},
        {"all of many blocks", words(300), QString(), 0, 299},
    };
}
}

class ZazodDocumentRemoveLinesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void removalMatchesLineByLine_data();
    void removalMatchesLineByLine();
    void removalIsOneStep();
    void undoMatchesLineByLine_data();
    void undoMatchesLineByLine();
    void redoMatchesLineByLine_data();
    void redoMatchesLineByLine();
    void undoIsOneEdit();
    void recordedInsertionMatchesLineByLine_data();
    void recordedInsertionMatchesLineByLine();
    void undoHighlightsOnDemand_data();
    void undoHighlightsOnDemand();
    void journalReplaysRemoval_data();
    void journalReplaysRemoval();
    void damagedRemovalRecordStopsReplay();
};

void ZazodDocumentRemoveLinesTest::removalMatchesLineByLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("states");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("watched");
    QTest::addColumn<bool>("loaded");

    for (const Span &c : spans()) {
        for (bool watched : {false, true})
            QTest::addRow("%s, %s", c.name, watched ? "watched" : "unwatched")
                << c.lines << c.states << c.from << c.to << watched << false;
    }
    for (const Span &c : loadedSpans()) {
        for (bool watched : {false, true})
            QTest::addRow("loaded, %s, %s", c.name, watched ? "watched" : "unwatched")
                << c.lines << c.states << c.from << c.to << watched << true;
    }
}

void ZazodDocumentRemoveLinesTest::removalMatchesLineByLine()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, states);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, watched);
    QFETCH(bool, loaded);

    QTemporaryDir dir;
    const QString file = loaded ? fileWith(dir, lines) : QString();
    Side removed(lines, states, from, to, watched, file);
    Side reference(lines, states, from, to, watched, file);
    const int marked[] = {from - 1, from, (from + to) / 2, to, to + 1, to + 2};
    QList<int> marksAfter;
    QList<int> marksUndone;
    for (int line : marked) {
        if (line < 0 || line >= lines.size() || removed.doc->marks().contains(line))
            continue;
        const uint type = uint(1) << (marksUndone.size() + 1);
        removed.doc->setMark(line, type);
        if (line < from || line > to) {
            marksUndone << line * 100 + int(type);
            marksAfter << (line > to ? line - (to - from + 1) : line) * 100 + int(type);
        }
    }
    std::sort(marksAfter.begin(), marksAfter.end());
    std::sort(marksUndone.begin(), marksUndone.end());
    // Loaded lines are left without their line objects until the removal.
    if (!loaded)
        QCOMPARE(removed.state(), reference.state());

    QVERIFY(removed.doc->editRemoveLines(from, to));
    removeLinesOneByOne(*reference.doc, from, to);
    QCOMPARE(removed.state(), reference.state());
    QCOMPARE(removed.markLines(), marksAfter);
    removed.verifyViewShowsText();

    removed.doc->undo();
    reference.doc->undo();
    QCOMPARE(linesOf(*removed.doc), lines);
    QCOMPARE(removed.state(), reference.state());
    QCOMPARE(removed.markLines(), marksUndone);
    removed.verifyViewShowsText();

    removed.doc->redo();
    reference.doc->redo();
    QCOMPARE(removed.state(), reference.state());
    QCOMPARE(removed.markLines(), marksAfter);
    removed.verifyViewShowsText();

    // A save in between: the markers undo and redo give follow the file.
    compareUndoRedoAcrossSaves(removed, reference, lines);
    if (QTest::currentTestFailed())
        return;
    removed.verifyViewShowsText();
}

void ZazodDocumentRemoveLinesTest::removalIsOneStep()
{
    ZazodDocument doc;
    fill(doc, words(500));
    int announced = 0;
    const QMetaObject::Connection listener = QObject::connect(&doc.buffer(), &Zazod::TextBuffer::linesRemoved,
                                                              [&](int from, int to) {
                                                                  ++announced;
                                                                  QCOMPARE(from, 10);
                                                                  QCOMPARE(to, 409);
                                                              });
    const qint64 revision = doc.revision();
    QVERIFY(doc.editRemoveLines(10, 409));
    QCOMPARE(announced, 1);
    QObject::disconnect(listener);
    QCOMPARE(doc.revision(), revision + 1);
    QCOMPARE(doc.undoManager()->undoCount(), 1);
    const ZazodUndoGroup *group = doc.undoManager()->undoGroups().last();
    QCOMPARE(group->items().size(), 1);
    const auto *item = dynamic_cast<const ZazodModifiedRemoveLines *>(group->items().first());
    QVERIFY(item);
    QCOMPARE(item->from(), 10);
    QCOMPARE(item->to(), 409);

    // A removal of more lines right after is one step with it, as removed
    // lines were before.
    QVERIFY(doc.editRemoveLines(10, 11));
    QCOMPARE(doc.undoManager()->undoCount(), 1);
    doc.undo();
    QCOMPARE(linesOf(doc), words(500));

    // Every line: the first line's text is a removal of text, so the step
    // merges with nothing.
    fill(doc, words(50));
    QVERIFY(doc.editRemoveLines(3, 4));
    QVERIFY(doc.editRemoveLines(0, doc.lines() - 1));
    QCOMPARE(doc.undoManager()->undoCount(), 2);
    QCOMPARE(doc.undoManager()->undoGroups().last()->singleType(), ZazodUndo::editInvalid);
    doc.undo();
    doc.undo();
    QCOMPARE(linesOf(doc), words(50));
}

void ZazodDocumentRemoveLinesTest::undoMatchesLineByLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("states");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("loaded");

    for (const Span &c : spans())
        QTest::newRow(c.name) << c.lines << c.states << c.from << c.to << false;
    for (const Span &c : loadedSpans())
        QTest::addRow("loaded, %s", c.name) << c.lines << c.states << c.from << c.to << true;
}

// The undo of a removal puts the lines back in one edit: cursors, ranges,
// the view and positions taken after the removal, and the markers, come out
// as when each line is put back by itself, also after redo and saves.
void ZazodDocumentRemoveLinesTest::undoMatchesLineByLine()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, states);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, loaded);

    QTemporaryDir dir;
    const QString file = loaded ? fileWith(dir, lines) : QString();
    Side removed(lines, states, from, to, false, file);
    Side reference(lines, states, from, to, false, file);
    // Marks before and after the removed lines: they come back to their
    // lines. (The reference's marks are not moved by its removal.)
    const int kept = to == lines.size() - 1 ? qMax(from, 1) - 1 : from;
    QList<int> marksUndone;
    QList<int> marksAfter;
    for (int line : {from - 1, to + 1, to + 2}) {
        if (line >= 0 && line < lines.size()) {
            const uint type = uint(1) << (line % 5 + 1);
            removed.doc->setMark(line, type);
            marksUndone << line * 100 + int(type);
            marksAfter << (line > to ? line - (to - from + 1) : line) * 100 + int(type);
        }
    }
    std::sort(marksAfter.begin(), marksAfter.end());
    std::sort(marksUndone.begin(), marksUndone.end());

    QVERIFY(removed.doc->editRemoveLines(from, to));
    removeLinesOneByOne(*reference.doc, from, to);
    removed.watchAround(kept);
    reference.watchAround(kept);
    QCOMPARE(removed.state(), reference.state());

    removed.doc->undo();
    reference.doc->undo();
    QCOMPARE(linesOf(*removed.doc), lines);
    QCOMPARE(removed.state(), reference.state());
    QCOMPARE(removed.markLines(), marksUndone);
    removed.verifyViewShowsText();

    removed.doc->redo();
    reference.doc->redo();
    QCOMPARE(removed.state(), reference.state());
    QCOMPARE(removed.markLines(), marksAfter);
    removed.doc->undo();
    reference.doc->undo();
    QCOMPARE(removed.state(), reference.state());
    QCOMPARE(removed.markLines(), marksUndone);
    removed.verifyViewShowsText();

    removed.doc->redo();
    reference.doc->redo();
    compareUndoRedoAcrossSaves(removed, reference, lines);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(removed.markLines(), marksUndone);
    removed.verifyViewShowsText();
}

void ZazodDocumentRemoveLinesTest::redoMatchesLineByLine_data()
{
    undoMatchesLineByLine_data();
}

// The redo of a removal takes the lines away in one edit as well, also at
// the end of the document: cursors, ranges, the view and marks on the lines
// put back by the undo, positions carried over the history and the markers
// come out as when the lines are taken away one by one, again after another
// undo and across saves.
void ZazodDocumentRemoveLinesTest::redoMatchesLineByLine()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, states);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, loaded);

    QTemporaryDir dir;
    const QString file = loaded ? fileWith(dir, lines) : QString();
    Side removed(lines, states, from, to, false, file);
    Side reference(lines, states, from, to, false, file);
    QVERIFY(removed.doc->editRemoveLines(from, to));
    removeLinesOneByOne(*reference.doc, from, to);
    removed.doc->undo();
    reference.doc->undo();
    QCOMPARE(linesOf(*removed.doc), lines);

    // Watched from the lines put back: marks on them go with the redo, the
    // ones around them move with it. Of the whole document line 0 stays,
    // its text removed, and keeps its mark.
    const bool wholeDocument = from == 0 && to == lines.size() - 1;
    QList<int> marksUndone;
    QList<int> marksAfter;
    for (int line : {from - 1, from, (from + to) / 2, to, to + 1}) {
        if (line < 0 || line >= lines.size() || removed.doc->marks().contains(line))
            continue;
        const uint type = uint(1) << (marksUndone.size() + 1);
        removed.doc->setMark(line, type);
        marksUndone << line * 100 + int(type);
        if (line < from || line > to || (wholeDocument && line == 0))
            marksAfter << (line > to ? line - (to - from + 1) : line) * 100 + int(type);
    }
    std::sort(marksAfter.begin(), marksAfter.end());
    std::sort(marksUndone.begin(), marksUndone.end());
    for (Side *side : {&removed, &reference}) {
        side->watchAround(to);
        side->watchAround(from);
    }
    QCOMPARE(removed.state(), reference.state());

    removed.doc->redo();
    reference.doc->redo();
    QCOMPARE(removed.state(), reference.state());
    QCOMPARE(removed.markLines(), marksAfter);
    removed.verifyViewShowsText();

    removed.doc->undo();
    reference.doc->undo();
    QCOMPARE(linesOf(*removed.doc), lines);
    QCOMPARE(removed.state(), reference.state());
    removed.doc->redo();
    reference.doc->redo();
    QCOMPARE(removed.state(), reference.state());
    QCOMPARE(removed.markLines(), marksAfter);
    removed.verifyViewShowsText();

    compareUndoRedoAcrossSaves(removed, reference, lines);
    if (QTest::currentTestFailed())
        return;
    removed.verifyViewShowsText();
}

// The undo is one edit of the buffer, announced once, and its redo too.
void ZazodDocumentRemoveLinesTest::undoIsOneEdit()
{
    struct Case {
        int lines;
        int from;
        int to;
        int at;
        int count;
    };
    // The whole document gives its first line back as a text.
    for (const Case &c : {Case{500, 10, 409, 10, 400}, Case{500, 0, 499, 1, 499}, Case{500, 300, 499, 300, 200}}) {
        ZazodDocument doc;
        fill(doc, words(c.lines));
        QVERIFY(doc.editRemoveLines(c.from, c.to));
        const qint64 revision = doc.revision();
        QList<QPair<int, int>> inserted;
        int lineEdits = 0;
        Zazod::TextBuffer *buffer = &doc.buffer();
        const QMetaObject::Connection connections[] = {
            QObject::connect(buffer, &Zazod::TextBuffer::linesInserted,
                             [&](int first, int last) { inserted.append({first, last}); }),
            QObject::connect(buffer, &Zazod::TextBuffer::lineWrapped, [&] { ++lineEdits; }),
            QObject::connect(buffer, &Zazod::TextBuffer::lineUnwrapped, [&] { ++lineEdits; }),
        };
        doc.undo();
        QCOMPARE(linesOf(doc), words(c.lines));
        QCOMPARE(inserted, (QList<QPair<int, int>>{{c.at, c.at + c.count - 1}}));
        QCOMPARE(lineEdits, 0);
        const qint64 textEdit = c.at == 1 ? 1 : 0;
        QCOMPARE(doc.revision(), revision + 1 + textEdit);

        // The redo takes them away again in one edit, at the document's end too.
        QList<QPair<int, int>> removedLines;
        const QMetaObject::Connection removal = QObject::connect(
            buffer, &Zazod::TextBuffer::linesRemoved, [&](int first, int last) { removedLines.append({first, last}); });
        doc.redo();
        QCOMPARE(doc.lines(), c.lines - (c.to - c.from + 1) + (c.at == 1 ? 1 : 0));
        QCOMPARE(removedLines, (QList<QPair<int, int>>{{c.at, c.at + c.count - 1}}));
        QCOMPARE(lineEdits, 0);
        QCOMPARE(doc.revision(), revision + 2 + 2 * textEdit);
        QObject::disconnect(removal);
        for (const QMetaObject::Connection &connection : connections)
            QObject::disconnect(connection);
    }
}

void ZazodDocumentRemoveLinesTest::recordedInsertionMatchesLineByLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("states");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("asLoaded");

    // As many lines as the span, put in where it starts; after the last
    // line when the span ends there. As line objects, and kept as a load
    // keeps lines (as a journal's replay puts them in).
    for (const bool asLoaded : {false, true}) {
        for (const Span &c : spans()) {
            const int at = c.to == c.lines.size() - 1 ? c.lines.size() : c.from;
            QTest::addRow("%s%s", c.name, asLoaded ? ", as loaded" : "")
                << c.lines << c.states << at << c.to - c.from + 1 << asLoaded;
        }
    }
}

// Whole lines put in by one edit while undo records (as a journal's replay
// does) are one undo item, whose undo takes them away in one edit and whose
// redo puts them back in one: cursors, ranges, the view, positions carried
// over the history and the markers come out as with an item for each line,
// also across saves.
void ZazodDocumentRemoveLinesTest::recordedInsertionMatchesLineByLine()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, states);
    QFETCH(int, at);
    QFETCH(int, count);
    QFETCH(bool, asLoaded);

    Side inserted(lines, states, at, at + count - 1, false);
    Side reference(lines, states, at, at + count - 1, false);
    inserted.doc->editStart();
    if (asLoaded)
        QVERIFY(inserted.doc->editInsertLines(at, newLineRun(*inserted.doc, count)));
    else
        QVERIFY(inserted.doc->editInsertLines(at, newLines(count)));
    inserted.doc->editEnd();
    insertLinesRecordedOneByOne(*reference.doc, at, newLines(count));
    QCOMPARE(inserted.state(), reference.state());
    QCOMPARE(inserted.doc->undoManager()->undoGroups().last()->items().size(), 1);

    for (Side *side : {&inserted, &reference}) {
        side->watchAround(at + count - 1);
        side->watchAround(at);
    }
    {
        // One edit each way.
        const LineRunEdits edits(&inserted.doc->buffer());
        inserted.doc->undo();
        reference.doc->undo();
        QCOMPARE(linesOf(*inserted.doc), lines);
        QCOMPARE(inserted.state(), reference.state());
        inserted.verifyViewShowsText();
        inserted.doc->redo();
        reference.doc->redo();
        QCOMPARE(inserted.state(), reference.state());
        inserted.verifyViewShowsText();
        QCOMPARE(edits.removed, (QList<QPair<int, int>>{{at, at + count - 1}}));
        QCOMPARE(edits.inserted, (QList<QPair<int, int>>{{at, at + count - 1}}));
        QCOMPARE(edits.lineEdits, 0);
    }

    inserted.doc->undo();
    reference.doc->undo();
    QCOMPARE(inserted.state(), reference.state());
    inserted.doc->redo();
    reference.doc->redo();
    compareUndoRedoAcrossSaves(inserted, reference, lines);
    if (QTest::currentTestFailed())
        return;
    inserted.verifyViewShowsText();
}

void ZazodDocumentRemoveLinesTest::undoHighlightsOnDemand_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("mark");

    // Lines 0..299; a string opens on line 20 and closes on line 150. The
    // mark is how far the document counts as highlighted after the
    // removal, -1 when it was highlighted to its end before.
    const struct {
        const char *name;
        int from;
        int to;
    } spans[] = {
        {"opening the string", 10, 100},
        {"closing the string", 100, 200},
        {"opening and closing it", 10, 200},
        {"inside it", 30, 120},
    };
    for (const auto &span : spans) {
        QTest::addRow("%s, highlighted to the end", span.name) << span.from << span.to << -1;
        QTest::addRow("%s, the mark past them", span.name) << span.from << span.to << span.from + 50;
        QTest::addRow("%s, the mark at them", span.name) << span.from << span.to << span.from;
        QTest::addRow("%s, the mark before them", span.name) << span.from << span.to << span.from - 5;
    }
}

// The undo highlights at most a look-ahead's worth of the lines it puts
// back, wherever the highlighted mark stands; the rest is highlighted when
// asked for, as the same text is from scratch.
void ZazodDocumentRemoveLinesTest::undoHighlightsOnDemand()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, mark);

    EditingTest::EditingHighlighting hl;
    const QStringList lines = linesWithString();
    ZazodDocument doc;
    doc.buffer().setHighlighting(hl.get());
    fill(doc, lines);
    if (mark < 0)
        doc.zazodTextLine(lines.size() - 1);
    QVERIFY(doc.editRemoveLines(from, to));
    if (mark >= 0) {
        doc.buffer().invalidateHighlighting();
        doc.buffer().ensureHighlighted(mark - 1, 0);
        QCOMPARE(doc.buffer().highlightedUpTo(), mark);
    }

    doc.undo();
    QCOMPARE(linesOf(doc), lines);
    QVERIFY2(doc.buffer().highlightedUpTo() <= from + ZazodBuffer::highlightLookAhead + 1,
             qPrintable(QString::number(doc.buffer().highlightedUpTo())));

    ZazodDocument fresh;
    fresh.buffer().setHighlighting(hl.get());
    fill(fresh, lines);
    // A line far down first, then every line.
    doc.zazodTextLine(to);
    for (int i = 0; i < lines.size(); ++i) {
        const Zazod::TextLine undone = doc.zazodTextLine(i);
        const Zazod::TextLine expected = fresh.zazodTextLine(i);
        QVERIFY2(undone->attributesList() == expected->attributesList(), qPrintable(QString::number(i)));
        QVERIFY2(undone->contextStack() == expected->contextStack(), qPrintable(QString::number(i)));
    }
}

void ZazodDocumentRemoveLinesTest::journalReplaysRemoval_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("undone");
    QTest::addColumn<bool>("redone");
    QTest::newRow("all lines") << 0 << 399 << false << false;
    QTest::newRow("a middle span") << 20 << 300 << false << false;
    QTest::newRow("the span ending at the last line") << 100 << 399 << false << false;
    QTest::newRow("one line") << 7 << 7 << false << false;
    // The lines put back in one edit, journalled as one record.
    QTest::newRow("all lines, undone") << 0 << 399 << true << false;
    QTest::newRow("a middle span, undone") << 20 << 300 << true << false;
    QTest::newRow("the first lines, undone") << 0 << 300 << true << false;
    QTest::newRow("the span ending at the last line, undone") << 100 << 399 << true << false;
    // Taken away again in one edit, at the end of the document too.
    QTest::newRow("all lines, redone") << 0 << 399 << true << true;
    QTest::newRow("a middle span, redone") << 20 << 300 << true << true;
    QTest::newRow("the span ending at the last line, redone") << 100 << 399 << true << true;
}

void ZazodDocumentRemoveLinesTest::journalReplaysRemoval()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, undone);
    QFETCH(bool, redone);

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/r.txt");
    const QStringList lines = words(400);
    const QByteArray content = lines.join(QLatin1Char('\n')).toUtf8();
    writeFile(path, content);

    QByteArray journalled;
    QStringList expected;
    {
        ZazodDocument doc;
        load(doc, path);
        ZazodView *view = static_cast<ZazodView *>(doc.createView(nullptr));
        doc.insertText(Penna::Cursor(1, 0), QStringLiteral("before "));
        const Penna::Range range(Penna::Cursor(from, 0),
                                 to + 1 < doc.lines() ? Penna::Cursor(to + 1, 0) : doc.documentEnd());
        view->setSelection(range);
        view->removeSelectedText();
        if (undone)
            doc.undo();
        if (redone)
            doc.redo();
        doc.insertText(Penna::Cursor(0, 0), QStringLiteral("after "));
        expected = linesOf(doc);
        // As a killed editor leaves it: the journal, no save.
        journalled = readFile(dir.path() + QStringLiteral("/.r.txt.zazod-swp"));
        QVERIFY(!journalled.isEmpty());
    }

    QTemporaryDir other;
    ZazodDocument recovered;
    recoverFrom(recovered, other.path() + QStringLiteral("/r.txt"), content, journalled);
    QCOMPARE(linesOf(recovered), expected);
    // Each recovered transaction is an undo step: undone, the file's text.
    while (recovered.undoManager()->undoCount() > 0)
        recovered.undo();
    QCOMPARE(linesOf(recovered), lines);
}

void ZazodDocumentRemoveLinesTest::damagedRemovalRecordStopsReplay()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/d.txt");
    const QStringList lines = words(40);
    const QByteArray content = lines.join(QLatin1Char('\n')).toUtf8();
    writeFile(path, content);
    const QString journal = dir.path() + QStringLiteral("/.d.txt.zazod-swp");

    QByteArray journalled;
    QStringList firstEdit;
    {
        ZazodDocument doc;
        load(doc, path);
        doc.insertText(Penna::Cursor(0, 0), QStringLiteral("x"));
        firstEdit = linesOf(doc);
        doc.removeText(Penna::Range(Penna::Cursor(5, 0), Penna::Cursor(30, 0)));
        journalled = readFile(journal);
    }
    // The removal's transaction: "S", "L", from 5, to 29, "E".
    const QByteArray record = QByteArray("SL")
                              + QByteArray::fromHex("00000005"
                                                    "0000001d")
                              + QByteArray("E");
    const int at = journalled.lastIndexOf(record);
    QVERIFY2(at > 0, journalled.toHex().constData());

    // Lines the text does not have, and lines in the wrong order.
    for (const QByteArray &span : {QByteArray::fromHex("00000005"
                                                       "00000028"),
                                   QByteArray::fromHex("00000005"
                                                       "00000004"),
                                   QByteArray::fromHex("ffffffff"
                                                       "00000004")}) {
        QByteArray damaged = journalled;
        damaged.replace(at + 2, 8, span);
        QTemporaryDir other;
        ZazodDocument recovered;
        recoverFrom(recovered, other.path() + QStringLiteral("/d.txt"), content, damaged);
        QCOMPARE(linesOf(recovered), firstEdit);
    }
}

QTEST_MAIN(ZazodDocumentRemoveLinesTest)

#include "orvikdocumentremovelinestest.moc"
