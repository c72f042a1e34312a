// Lines a load puts into blocks (runs of empty lines held as a bare count,
// text in the load's arena) against the same lines built one by one with
// edits: the same texts, line markers, revisions, moving cursors and ranges
// through edits into, at the ends of and across the loaded blocks, undo and
// redo, the saved bytes and a replay of the journal.

#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orvikswapfile.h"
#include "orviktextbuffer.h"
#include "orvikundomanager.h"

#include <penna/movingcursor.h>
#include <penna/movingrange.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// A short write counts as a failure too. The file is closed on return, before a document loads it.
bool writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// A file that can't be opened reads as empty, so two failures would compare equal. The test
// therefore verifies both saves before it compares their bytes.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QTextCodec *utf8()
{
    return QTextCodec::codecForName("UTF-8");
}

// The codec has to be set before the load that uses it. An encoding error counts as a failed load,
// while the wrapped result is ignored.
bool load(ZazodDocument &doc, const QString &path)
{
    bool encodingErrors = false;
    bool wrapped = false;
    doc.buffer().setTextCodec(utf8());
    return doc.buffer().load(path, encodingErrors, wrapped, false) && !encodingErrors;
}

// The lines as the loader splits the bytes: at a line feed, a carriage
// return and a carriage return followed by a line feed.
QStringList splitLines(const QByteArray &bytes)
{
    // Works on the bytes alone, so it is a reference independent of the loader. Taking each byte
    // as one character is enough because the test contents are plain ASCII.
    QStringList lines;
    QString current;
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '\r' || c == '\n') {
            lines.append(current);
            current.clear();
            // Skips the line feed of a pair so that it ends one line and not two: "a\r\nb" gives a
            // and b.
            if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
                ++i;
        } else {
            current += QLatin1Char(c);
        }
    }
    // What follows the last break is a line even when empty, so 62 line feeds make 63 lines and no
    // bytes at all make one.
    lines.append(current);
    return lines;
}

// The lines put in by edits, one by one, with the markers a load leaves
// (none) and no undo step or modification left of the building.
void build(ZazodDocument &doc, const QStringList &lines, int endOfLineMode)
{
    doc.buffer().setTextCodec(utf8());
    doc.editStart();
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            doc.editWrapLine(i - 1, doc.lineLength(i - 1));
        doc.editInsertText(i, 0, lines.at(i));
    }
    doc.editEnd();
    // Inserting text sets markers on the lines. They are cleared because state() compares the
    // flags with those of a freshly loaded document.
    for (int i = 0; i < doc.lines(); ++i) {
        doc.buffer().line(i)->markAsModified(false);
        doc.buffer().line(i)->markAsSavedOnDisk(false);
    }
    // Without this the building would remain as an undo step, and the undo counts of the two
    // documents would differ from the start.
    doc.undoManager()->clearUndo();
    doc.undoManager()->clearRedo();
    doc.setModified(false);
    // Taken from the loaded document, so that both encode their line ends alike when their bytes
    // are compared.
    doc.buffer().setEndOfLineMode(endOfLineMode);
}

// Every line's text and markers, one line of the result per line.
QStringList state(const ZazodDocument &doc)
{
    QStringList out;
    for (int i = 0; i < doc.lines(); ++i) {
        const Zazod::TextLine line = doc.buffer().line(i);
        out.append(QStringLiteral("%1 [%2]").arg(line->text()).arg(line->flags()));
    }
    return out;
}

// Text without markers, for comparisons where only the content has to agree, such as with the
// split bytes or the replayed document.
QStringList linesOf(const ZazodDocument &doc)
{
    QStringList lines;
    for (int i = 0; i < doc.lines(); ++i)
        lines.append(doc.line(i));
    return lines;
}

// Moving cursors and ranges on the lines where the loaded blocks meet and
// inside them; positions past the end are left out.
struct Moving {
    // The cursors and ranges are owned here. The test declares its Moving objects after the
    // documents, so they are destroyed before them.
    std::vector<std::unique_ptr<Penna::MovingCursor>> cursors;
    std::vector<std::unique_ptr<Penna::MovingRange>> ranges;

    explicit Moving(ZazodDocument &doc)
    {
        const int last = doc.lines() - 1;
        // The fixed numbers cluster around 64 and 128, where blocks meet. A line that comes up
        // twice, say when the last line is also listed by number, simply gets a second pair of
        // cursors.
        const int lines[] = {0, 1, 31, 62, 63, 64, 65, 100, 127, 128, 129, last / 2, last};
        for (int line : lines) {
            if (line > last)
                continue;
            // One cursor at the start that stays on an insert and one at the end that moves. On an
            // empty line both begin at the same place, and an insert there must part them: typing
            // "yz" leaves them at columns 0 and 2.
            cursors.emplace_back(doc.newMovingCursor(Penna::Cursor(line, 0), Penna::MovingCursor::StayOnInsert));
            cursors.emplace_back(
                doc.newMovingCursor(Penna::Cursor(line, doc.lineLength(line)), Penna::MovingCursor::MoveOnInsert));
        }
        const int spans[][2] = {{60, 70}, {63, 64}, {0, last}, {64, 64}, {120, 200}};
        for (const auto &span : spans) {
            if (span[1] > last)
                continue;
            ranges.emplace_back(doc.newMovingRange(Penna::Range(span[0], 0, span[1], doc.lineLength(span[1])),
                                                   Penna::MovingRange::ExpandLeft));
        }
    }

    // Both documents create their cursors and ranges in the same order, so equal strings mean
    // equal positions one by one.
    QString positions() const
    {
        QStringList out;
        for (const auto &cursor : cursors)
            out.append(QStringLiteral("%1,%2").arg(cursor->line()).arg(cursor->column()));
        for (const auto &range : ranges)
            out.append(QStringLiteral("%1,%2-%3,%4")
                           .arg(range->start().line())
                           .arg(range->start().column())
                           .arg(range->end().line())
                           .arg(range->end().column()));
        return out.join(QLatin1Char(' '));
    }
};

// One edit script: steps, each its own transaction and undo step, placed
// by the document's line count.
using Step = std::function<void(ZazodDocument &doc)>;

int clampLine(const ZazodDocument &doc, int line)
{
    return qBound(0, line, doc.lines() - 1);
}

// Returns the steps for a name from the table; a name that no branch matches gets the script that
// removes every line. Steps look up their lines when they run, so they follow the changes made by
// earlier steps.
QVector<Step> script(const QString &name)
{
    if (name == QLatin1String("type into the run")) {
        return {
            [](ZazodDocument &doc) { doc.insertText(Penna::Cursor(clampLine(doc, 40), 0), QStringLiteral("x")); },
            [](ZazodDocument &doc) { doc.insertText(Penna::Cursor(clampLine(doc, 64), 0), QStringLiteral("yz")); },
            [](ZazodDocument &doc) { doc.insertText(Penna::Cursor(clampLine(doc, 64), 1), QStringLiteral("-")); },
            [](ZazodDocument &doc) { doc.removeText(Penna::Range(clampLine(doc, 64), 0, clampLine(doc, 64), 1)); },
        };
    }
    if (name == QLatin1String("split at the block boundaries")) {
        QVector<Step> steps;
        for (int line : {63, 64, 65, 128}) {
            // The line is captured by value, as the step runs long after this loop has ended.
            steps.append([line](ZazodDocument &doc) {
                const int l = clampLine(doc, line);
                doc.editStart();
                // Two wraps at column 0 put two empty lines above the text of line l, which moves
                // down to l + 2. The enclosing edit makes them one undo step.
                doc.editWrapLine(l, 0);
                doc.editWrapLine(l, 0);
                doc.editEnd();
            });
        }
        steps.append([](ZazodDocument &doc) {
            const int last = doc.lines() - 1;
            doc.editStart();
            doc.editWrapLine(last, doc.lineLength(last));
            doc.editEnd();
        });
        return steps;
    }
    if (name == QLatin1String("join at the block boundaries")) {
        QVector<Step> steps;
        // Goes from high to low so that a join does not renumber the lines still to be joined.
        for (int line : {128, 64, 63, 62, 0}) {
            steps.append([line](ZazodDocument &doc) {
                // The last line has no following line to join, so short documents skip the step.
                if (line + 1 < doc.lines()) {
                    doc.editStart();
                    doc.editUnWrapLine(line);
                    doc.editEnd();
                }
            });
        }
        return steps;
    }
    if (name == QLatin1String("text at both ends")) {
        return {
            [](ZazodDocument &doc) { doc.insertText(Penna::Cursor(0, 0), QStringLiteral("first ")); },
            [](ZazodDocument &doc) {
                const int last = doc.lines() - 1;
                doc.insertText(Penna::Cursor(last, doc.lineLength(last)), QStringLiteral(" last"));
            },
            [](ZazodDocument &doc) { doc.removeText(Penna::Range(0, 0, 0, 1)); },
            [](ZazodDocument &doc) { doc.insertText(Penna::Cursor(0, 0), QStringLiteral("\n\n")); },
        };
    }
    if (name == QLatin1String("remove across blocks")) {
        return {
            [](ZazodDocument &doc) { doc.removeText(Penna::Range(clampLine(doc, 10), 0, clampLine(doc, 130), 0)); },
            [](ZazodDocument &doc) {
                const int from = clampLine(doc, 2);
                const int to = clampLine(doc, 70);
                // The first removal can leave a document so short that both ends are clamped to
                // the same line; the step then does nothing.
                if (from < to) {
                    doc.editStart();
                    doc.editRemoveLines(from, to);
                    doc.editEnd();
                }
            },
        };
    }
    if (name == QLatin1String("put lines in across blocks")) {
        return {
            [](ZazodDocument &doc) {
                doc.insertLines(clampLine(doc, 64), {QStringLiteral("a"), QString(), QStringLiteral("b")});
            },
            [](ZazodDocument &doc) {
                // The text holds three line feeds, so it adds three lines, one of them empty, and
                // leaves the rest of the old line after them.
                doc.insertText(Penna::Cursor(clampLine(doc, 63), 0), QStringLiteral("p\nq\n\n"));
            },
            [](ZazodDocument &doc) {
                QStringList many;
                // Every third line has text, m0, m3 and so on to m147, with two empty lines after
                // each: 50 lines of text among 100 empty ones.
                for (int i = 0; i < 150; ++i)
                    many.append(i % 3 ? QString() : QStringLiteral("m%1").arg(i));
                doc.insertLines(clampLine(doc, 1), many);
            },
        };
    }
    // Every line goes.
    return {
        [](ZazodDocument &doc) { doc.removeText(Penna::Range(Penna::Cursor(0, 0), doc.documentEnd())); },
        [](ZazodDocument &doc) { doc.insertText(Penna::Cursor(0, 0), QStringLiteral("again\n")); },
    };
}
}

class TextLoadedEditsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadedLikeBuilt_data();
    void loadedLikeBuilt();
};

void TextLoadedEditsTest::loadedLikeBuilt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("edits");

    const QByteArray lf("\n");
    // The names count lines, not breaks, hence 62 line feeds for 63 lines. In "CR then LF run" the
    // first carriage return pairs with the line feed after it, so there are 1 + 99 + 70 + 3 = 173
    // breaks and 174 lines.
    const QVector<QPair<const char *, QByteArray>> contents = {
        {"63 empty lines", lf.repeated(62)},
        {"64 empty lines", lf.repeated(63)},
        {"65 empty lines", lf.repeated(64)},
        {"300 empty lines", lf.repeated(299)},
        {"empty lines then text", lf.repeated(130) + "text"},
        {"text then many empty lines", "text" + lf.repeated(200)},
        {"text, a run, text, a run", "ab\ncd" + lf.repeated(64) + "ef" + lf.repeated(65)},
        {"CR LF run", "a\r\n" + QByteArray("\r\n").repeated(150) + "b"},
        {"CR run", QByteArray("\r").repeated(140)},
        {"CR then LF run", "x\r" + lf.repeated(100) + QByteArray("\r").repeated(70) + QByteArray("\r\n").repeated(3)},
        {"no final line feed", lf.repeated(127) + "end"},
        {"a final line feed", lf.repeated(128) + "end\n"},
    };
    // These names must match the strings compared in script(). The last one has no branch there
    // and relies on the final return, so a new script needs both an entry here and a branch there.
    const QStringList edits = {QStringLiteral("type into the run"),
                               QStringLiteral("split at the block boundaries"),
                               QStringLiteral("join at the block boundaries"),
                               QStringLiteral("text at both ends"),
                               QStringLiteral("remove across blocks"),
                               QStringLiteral("put lines in across blocks"),
                               QStringLiteral("remove every line")};
    // Every content is run with every script: 12 contents and 7 scripts give 84 rows.
    for (const auto &content : contents) {
        for (const QString &edit : edits) {
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(content.first), edit)))
                << content.second << edit;
        }
    }
}

void TextLoadedEditsTest::loadedLikeBuilt()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, edits);

    // Declared before the documents, so the directory and the files in it outlast them.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/loaded.txt");
    QVERIFY(writeAll(path, bytes));

    ZazodDocument loaded;
    QVERIFY(load(loaded, path));
    const QStringList lines = splitLines(bytes);
    // The loaded lines are checked against the split bytes before those lines serve to build the
    // second document; otherwise a loading error could be copied into the reference.
    QCOMPARE(linesOf(loaded), lines);
    ZazodDocument built;
    build(built, lines, loaded.buffer().endOfLineMode());
    QCOMPARE(state(loaded), state(built));
    QCOMPARE(loaded.buffer().encodedText(), built.buffer().encodedText());

    Moving loadedMoving(loaded);
    Moving builtMoving(built);
    QCOMPARE(loadedMoving.positions(), builtMoving.positions());

    // Building has already raised this document's revision. Taking that amount off later lets its
    // count be compared with the loaded document's, which starts from zero.
    const qint64 builtRevision = built.revision();
    const QVector<Step> steps = script(edits);
    // Comparing after each step shows which step made the documents differ, where one check at the
    // end would not.
    for (int i = 0; i < steps.size(); ++i) {
        steps.at(i)(loaded);
        steps.at(i)(built);
        QCOMPARE(state(loaded), state(built));
        QCOMPARE(loadedMoving.positions(), builtMoving.positions());
        QCOMPARE(loaded.revision(), built.revision() - builtRevision);
    }
    QCOMPARE(loaded.undoCount(), built.undoCount());
    // Kept from before the undo loop, to check that redoing arrives at the same lines.
    const QStringList edited = linesOf(loaded);

    // The journal of the loaded document, replayed on the file as it still
    // is on disk, gives its lines.
    {
        // This has to come before the undo loop, while the journal matches the edited lines. It
        // works on copies, so the journal of the document still open is left alone.
        QTemporaryDir other;
        const QString copy = other.path() + QStringLiteral("/loaded.txt");
        // The journal's name is formed from the file's name, so the copy keeps the name loaded.txt
        // for its journal to be found beside it.
        const QString journal = QStringLiteral("/.loaded.txt.zazod-swp");
        QVERIFY(QFile::copy(path, copy));
        QVERIFY2(QFile::copy(dir.path() + journal, other.path() + journal), "no journal written");
        ZazodDocument replayed;
        QVERIFY(load(replayed, copy));
        // Loading alone only detects the journal; the lines change with the explicit recover()
        // after it.
        QVERIFY(replayed.swapFile()->shouldRecover());
        replayed.swapFile()->recover();
        QCOMPARE(linesOf(replayed), linesOf(loaded));
    }

    // Undone step by step back to the file, and redone to the end.
    while (loaded.undoCount() > 0) {
        // Both documents undo in lockstep, so markers, cursors and ranges are compared at each
        // point on the way back and not just at the start of the history.
        loaded.undo();
        built.undo();
        QCOMPARE(state(loaded), state(built));
        QCOMPARE(loadedMoving.positions(), builtMoving.positions());
        QCOMPARE(loaded.undoCount(), built.undoCount());
    }
    QCOMPARE(linesOf(loaded), lines);
    // Undoing must move the revision by the same amount in both documents, not just bring back the
    // text.
    QCOMPARE(loaded.revision(), built.revision() - builtRevision);
    while (loaded.redoCount() > 0) {
        loaded.redo();
        built.redo();
        QCOMPARE(state(loaded), state(built));
        QCOMPARE(loadedMoving.positions(), builtMoving.positions());
        QCOMPARE(loaded.redoCount(), built.redoCount());
    }
    QCOMPARE(linesOf(loaded), edited);

    // Saved, both write the same bytes and mark the same lines.
    const QString loadedSave = dir.path() + QStringLiteral("/loaded-saved.txt");
    // Each document saves under a name of its own, so neither save overwrites the other before the
    // bytes are compared.
    const QString builtSave = dir.path() + QStringLiteral("/built-saved.txt");
    QVERIFY(loaded.buffer().save(loadedSave));
    QVERIFY(built.buffer().save(builtSave));
    QCOMPARE(readAll(loadedSave), readAll(builtSave));
    QCOMPARE(state(loaded), state(built));
}

QTEST_MAIN(TextLoadedEditsTest)

#include "orviktextloadededitstest.moc"
