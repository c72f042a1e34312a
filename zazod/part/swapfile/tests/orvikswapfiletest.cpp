// The crash-recovery journal: its file format, when it is written, created
// and removed, how a found journal is offered and replayed, and the
// difference view of its changes.

#include "documentfixture.h"
#include "fakeopener.h"
#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orviklongoperation.h"
#include "orvikdocument.h"
#include "orvikswapfile.h"
#include "orviktextbuffer.h"
#include "orvikundogroup.h"
#include "orvikundomanager.h"
#include "orvikview.h"
#include "orvikviewinternal.h"

#include <penna/message.h>
#include <penna/movingcursor.h>

#include <messagecapture.h>
#include <vexatest.h>
#include <vfilterdev.h>
#include <vrun.h>
#include <vscripteddialogresponder.h>
#include <vurl.h>

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <cerrno>
#include <functional>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The cast to unsigned keeps the shifts well defined for negative values and yields two's
// complement, so be32(258) is 00 00 01 02 and be32(-1) is ff ff ff ff. The damaged journals of the
// replay rows depend on that, since they carry negative lines and columns. QDataStream writes a
// qint32 in the same byte order by default, so journals built here and those written through a
// stream agree.
QByteArray be32(qint32 value)
{
    QByteArray bytes(4, '\0');
    const quint32 v = quint32(value);
    bytes[0] = char(v >> 24);
    bytes[1] = char(v >> 16);
    bytes[2] = char(v >> 8);
    bytes[3] = char(v);
    return bytes;
}

// Prefixes the data with its size in bytes, not in characters: "X" becomes 00 00 00 01 58, and a
// text of one two-byte and one three-byte UTF-8 character gets the length 5. Empty data is written
// as four zero bytes with nothing after them.
QByteArray bytesField(const QByteArray &data)
{
    return be32(data.size()) + data;
}

// The tag is 19 bytes and an MD5 digest 16, so a header takes 4 + 19 + 4 + 16 = 43 bytes. Tests
// use this both to build journals and to cut the header off one that was written, so a change of
// the format's version has to be made here as well as in the rows that spell the tag out
// themselves.
QByteArray header(const QByteArray &digest)
{
    return bytesField("Zazod Swap File 2.0") + bytesField(digest);
}

// What a failed check on a journal's first bytes prints: both starts in hex.
QString startsDiffer(const QByteArray &journal, const QByteArray &start)
{
    return QStringLiteral("journal starts %1, expected %2")
        .arg(QString::fromLatin1(journal.left(start.size()).toHex()), QString::fromLatin1(start.toHex()));
}

// What a failed check on a journal's end prints: its last bytes in hex.
QString lastBytes(const QByteArray &journal)
{
    return QStringLiteral("journal of %1 bytes ends %2")
        .arg(journal.size())
        .arg(QString::fromLatin1(journal.right(16).toHex()));
}

// Records in the journal's binary form, written independently of the code
// under test: "S", "E", "W l c", "U l", "I l c text", "R l s e", "L from to",
// "A l count text...", a text "." standing for an empty one.
QByteArray records(const QStringList &items)
{
    QByteArray out;
    // Items are split at spaces, so a field cannot hold one. Texts write it as an underscore: "I 0
    // 0 399_" inserts "399 " with its trailing space, and "Y_Z" in an A record is the one line "Y
    // Z".
    for (const QString &item : items) {
        const QStringList f = item.split(QLatin1Char(' '));
        const char type = f.at(0).at(0).toLatin1();
        // Puts in a byte that need not be a record type, to damage a journal between or inside
        // transactions. "#88" gives the single byte 88, which the replay rows expect to be
        // reported under that number.
        if (f.at(0).startsWith(QLatin1String("#"))) { // a raw byte value
            out.append(char(f.at(0).mid(1).toInt()));
            continue;
        }
        // Writes the length field of an insert without a text to go with it. The field is parsed
        // as unsigned, so that 4294967294, which does not fit an int, arrives as ff ff ff fe
        // instead of failing to parse and becoming 0.
        if (f.at(0) == QLatin1String("I!")) { // an insert whose text length is all there is of it
            out += 'I' + be32(f.at(1).toInt()) + be32(f.at(2).toInt()) + be32(int(f.at(3).toUInt()));
            continue;
        }
        // The type byte comes first for the remaining items. S, E and the unmodified mark N have
        // no fields, so they reach the default branch below and are complete with this one byte.
        out.append(type);
        switch (type) {
        case 'W':
            out += be32(f.at(1).toInt()) + be32(f.at(2).toInt());
            break;
        case 'U':
            out += be32(f.at(1).toInt());
            break;
        case 'I':
            // The fields after the column are joined again with spaces, so an insert's text may
            // hold spaces written either way. The length in front of the text is taken after the
            // conversion to UTF-8.
            out += be32(f.at(1).toInt()) + be32(f.at(2).toInt())
                   + bytesField(
                       f.mid(3).join(QLatin1Char(' ')).replace(QLatin1String("_"), QLatin1String(" ")).toUtf8());
            break;
        case 'R':
            out += be32(f.at(1).toInt()) + be32(f.at(2).toInt()) + be32(f.at(3).toInt());
            break;
        case 'L':
            out += be32(f.at(1).toInt()) + be32(f.at(2).toInt());
            break;
        case 'A':
            // The count is written as the item states it and is not derived from the texts that
            // follow. This lets a row claim more lines than it supplies, as "A 1 1000 X" does, or
            // none at all, as "A 1 0" does.
            out += be32(f.at(1).toInt()) + be32(f.at(2).toInt());
            for (const QString &text : f.mid(3))
                out += bytesField(text == QLatin1String(".")
                                      ? QByteArray()
                                      : QString(text).replace(QLatin1Char('_'), QLatin1Char(' ')).toUtf8());
            break;
        default:
            break;
        }
    }
    return out;
}

// Digests are taken over a file's raw bytes as they lie on disk, line ends included, which is what
// a journal's header is compared with.
QByteArray md5(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5);
}

// A file that cannot be opened reads as empty, the same as one that holds nothing. Tests for which
// the difference matters check the file's existence separately; the others compare with content
// that is not empty, so a missing journal fails them.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Replaces what the file held. A write that comes out short counts as a failure, and the file is
// closed by the time the function returns, so a document loaded right after it sees the whole
// content.
bool writeAll(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// The journal lies beside its document under a hidden name: for "notes.txt" in /d it is
// /d/.notes.txt.zazod-swp. The name is built here apart from the document's own code, so the tests
// notice when the two disagree.
QString journalOf(const QString &dir, const QString &name)
{
    return dir + QLatin1String("/.") + name + QLatin1String(".zazod-swp");
}

// Loads straight through the buffer, without a URL or dialogs. The codec is set before the load so
// that the text does not depend on the locale the tests run in. What the load reports about
// encoding and wrapping is dropped; the caller learns only whether the buffer accepted the file.
bool load(ZazodDocument &doc, const QString &path)
{
    bool encodingErrors = false;
    bool wrapped = false;
    doc.buffer().setTextCodec(QTextCodec::codecForName("UTF-8"));
    return doc.buffer().load(path, encodingErrors, wrapped, false);
}

void type(ZazodDocument &doc, int line, int column, const QString &text)
{
    doc.editStart();
    doc.editInsertText(line, column, text);
    doc.editEnd();
}

// Writes the document to path as its own save does: the buffer writes the
// file, undo stops at it and the document is unmodified.
bool saveAsDocument(ZazodDocument &doc, const QString &path)
{
    // A failed write returns before the undo history and the modified flag are touched, so the
    // document goes on counting as modified when its text did not reach the disk.
    if (!doc.buffer().save(path))
        return false;
    doc.undoManager()->undoSafePoint();
    doc.setModified(false);
    return true;
}

// Loads path and, when saved is set, types "A" at its start and saves it:
// the two moments a journal is made ahead of the first edit.
bool loadAndMaybeSave(ZazodDocument &doc, const QString &path, bool saved)
{
    if (!load(doc, path))
        return false;
    if (!saved)
        return true;
    // With a file of "abc\n" the saved text is "Aabc\n". Callers therefore take the digest they
    // expect from the file on disk and not from the content they first wrote.
    type(doc, 0, 0, QStringLiteral("A"));
    return saveAsDocument(doc, path);
}

// A text that ends with a line break has an empty line after it, so a file of "one\n" gives the
// two entries "one" and "". Expected lists in the tests carry that last empty string.
QStringList linesOf(const ZazodDocument &doc)
{
    QStringList lines;
    for (int i = 0; i < doc.lines(); ++i)
        lines.append(doc.line(i));
    return lines;
}

// Each line with its modification marker (M modified, S saved, - none).
QStringList linesAndMarkers(const ZazodDocument &doc)
{
    QStringList lines;
    for (int i = 0; i < doc.lines(); ++i) {
        // Asking for the line object creates it where the buffer had kept the line in a more
        // compact form. A test that wants to look at lines as the replay or a save left them must
        // compare plain text first and call this afterwards.
        const Zazod::TextLine line = doc.plainZazodTextLine(i);
        // The modified marker is looked at first, so a line carrying both would show as M. An
        // unedited line "abc" comes out as "abc [-]".
        const char *marker = line->markedAsModified() ? "M" : line->markedAsSavedOnDisk() ? "S" : "-";
        lines.append(QStringLiteral("%1 [%2]").arg(doc.line(i), QLatin1String(marker)));
    }
    return lines;
}

// Matches a part of a message and not the whole of it, because warnings carry paths and other
// details around the words a test looks for. An empty list has no match.
bool hasText(const QStringList &texts, const QString &part)
{
    for (const QString &t : texts)
        if (t.contains(part))
            return true;
    return false;
}

// Runs body in a forked child and returns the signal that ended it, or 0
// when it ended by itself.
int killingSignal(const std::function<void()> &body)
{
    // Output still held in the stdio buffers would be copied into the child by the fork and could
    // be written twice, so it goes out first.
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    // The child leaves through _exit, so neither the test framework's cleanup nor the parent's
    // static objects are run down a second time. A body that returns early because one of its own
    // conditions failed ends here with status 0; the caller then gets 0 instead of SIGKILL, and
    // this is how a failed check inside the child becomes visible.
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    // A signal that arrives while waiting interrupts waitpid without the child having ended, so
    // the wait is repeated in that case. Another error gives -1, which no caller takes for a
    // signal.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// The directory's entries, hidden ones included.
QStringList entriesOf(const QString &dir)
{
    // Journals have hidden names, so a plain listing would miss them. Sorting by name gives a
    // fixed order in which the dot files come first, for example ".n.txt.zazod-swp" before
    // "n.txt", and the expected lists are written in that order.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// What the next opening makes of a document's file and its journal as they
// are on disk now, as a kill at this moment would leave them: both copied to
// a folder of their own and the copy loaded.
struct AfterKill {
    // The defaults also stand for a copy or a load that failed. Such a result looks like "nothing
    // offered", but its entries are empty, so tests that expect no offer compare the entries too
    // and do not pass by accident.
    bool offered = false;
    // The folder's entries after the load.
    QStringList entries;
    // The lines after recovering, when recovery was offered.
    QStringList recovered;
};

// Works on copies because the document under test is still open and goes on using its own journal,
// which the second load would otherwise drop or lock it out of. The digest in the header is of the
// file's content and not of its path, so the copied journal still belongs to the copied file.
AfterKill openedAfterKill(const QString &path)
{
    AfterKill result;
    QTemporaryDir other;
    const QFileInfo info(path);
    const QString name = QLatin1String("/.") + info.fileName() + QLatin1String(".zazod-swp");
    const QString copy = other.path() + QLatin1Char('/') + info.fileName();
    if (!QFile::copy(path, copy))
        return result;
    // A journal that does not exist is a regular case, the one where a kill leaves nothing behind.
    // Only a journal that is there and cannot be copied ends the attempt.
    if (QFile::exists(info.path() + name) && !QFile::copy(info.path() + name, other.path() + name))
        return result;
    ZazodDocument doc;
    if (!load(doc, copy))
        return result;
    // Either sign of an offer counts, the journal's own state or the message shown to the user.
    // "Not offered" thus means that both are absent.
    result.offered = doc.swapFile()->shouldRecover() || doc.swapFile()->message();
    // The listing is taken before recovering and before the document is destroyed, since both may
    // change what lies in the folder. It shows whether the load itself dropped the journal.
    result.entries = entriesOf(other.path());
    if (result.offered) {
        doc.swapFile()->recover();
        result.recovered = linesOf(doc);
    }
    return result;
}

// The two moments a journal is made ahead of the first edit: the load and a
// save, told apart by the column "saved".
void addLoadAndSaveRows()
{
    // Shared by the tests that look at the journal ahead of the first edit, so that both moments
    // are covered by the same rows. Their test functions must fetch a bool named "saved".
    QTest::addColumn<bool>("saved");
    QTest::newRow("after the load") << false;
    QTest::newRow("after a save") << true;
}

// 40,000 characters in 1,000 lines, pasted in one transaction.
QString largePaste()
{
    // A line is 39 characters and its line break, the number being padded to three digits to keep
    // them equal. The text ends with a line break, so pasting it into an empty last line adds
    // exactly 1,000 lines and leaves an empty one at the end.
    QString text;
    for (int i = 0; i < 1000; ++i)
        text += QStringLiteral("pasted line %1 of the clipboard's text\n").arg(i, 3, 10, QLatin1Char('0'));
    return text;
}

// The text of line i of the lines a journal record puts in: of the kind
// "mixed", empty lines, lines outside ASCII and plain ones; of the kind
// "empty", empty lines; of the kind "empty far in", plain lines but for
// the 200th to the 899th, which are empty.
QByteArray putInText(int i, const QString &kind)
{
    if (kind == QLatin1String("empty") || (kind == QLatin1String("mixed") && i % 5 == 1)
        || (kind == QLatin1String("empty far in") && i >= 200 && i < 900))
        return QByteArray();
    // The line mixes UTF-8 sequences of two, three and four bytes; the last character needs two
    // UTF-16 units, so lengths in bytes, in units and in characters differ. The first literal ends
    // after \x9f because the "e" that follows would otherwise be read as another hexadecimal digit
    // of the escape.
    if (kind == QLatin1String("mixed") && i % 7 == 3)
        return QByteArray("gr\xc3\xb6\xc3\x9f") + "er " + QByteArray::number(i) + " \xe2\x82\xac \xf0\x9d\x84\x9e";
    return "put in " + QByteArray::number(i);
}

// One transaction putting count such lines in before line at.
QByteArray putInRecord(int at, int count, const QString &kind)
{
    QByteArray out = "SA" + be32(at) + be32(count);
    for (int i = 0; i < count; ++i)
        out += bytesField(putInText(i, kind));
    return out + 'E';
}

// What the replay of that record did before it kept the lines as a load
// does: a line object for each, marked modified, put in by one edit, with
// the cursors of the records it stands for given to its undo step.
void putInAsLineObjects(ZazodDocument &doc, int at, int count, const QString &kind)
{
    QVector<Zazod::TextLine> lines;
    for (int i = 0; i < count; ++i) {
        lines.append(Zazod::TextLine::create(QString::fromUtf8(putInText(i, kind))));
        // Replayed lines differ from the file on disk, so they count as modified until the next
        // save. The reference must set this itself, as a line object made here belongs to no
        // document yet.
        lines.last()->markAsModified(true);
    }
    const Penna::Cursor undo(qMax(at - 1, 0), at > 0 ? doc.lineLength(at - 1) : 0);
    const Penna::Cursor redo(at + count - 1, lines.last()->length());
    doc.editStart();
    doc.editInsertLines(at, lines);
    doc.editEnd();
    // The cursors belong to the undo group that editEnd has just completed, so they can be set
    // only after it. The step is then closed, so that a later edit does not join it.
    doc.undoManager()->setUndoRedoCursorsOfLastGroup(undo, redo);
    doc.undoManager()->undoSafePoint();
}

// Moving cursors of both kinds around a line.
std::vector<std::unique_ptr<Penna::MovingCursor>> cursorsAround(ZazodDocument &doc, int line)
{
    // Gives 18 cursors, from three lines, three columns and the two ways of reacting to an
    // insertion at the cursor. They are made in a fixed order, so the lists for two documents of
    // equal text can be compared entry by entry.
    std::vector<std::unique_ptr<Penna::MovingCursor>> cursors;
    const int last = doc.lines() - 1;
    for (const int l : {line - 1, line, line + 1}) {
        const int at = qBound(0, l, last);
        for (const int column : {0, 2, 99}) {
            const Penna::Cursor position(at, qMin(column, doc.lineLength(at)));
            cursors.emplace_back(doc.newMovingCursor(position, Penna::MovingCursor::StayOnInsert));
            cursors.emplace_back(doc.newMovingCursor(position, Penna::MovingCursor::MoveOnInsert));
        }
    }
    return cursors;
}

// The lines with their markers, the cursors, the revision and the undo
// history's shape.
QStringList stateOf(const ZazodDocument &doc, const std::vector<std::unique_ptr<Penna::MovingCursor>> &cursors)
{
    // Everything is turned into strings, so that a comparison of two states prints the line,
    // cursor or counter that differs. The lines come first, then the cursors, then one entry with
    // the counters, and two lists match only if the order of the cursors was the same.
    QStringList state = linesAndMarkers(doc);
    for (const auto &cursor : cursors)
        state << QStringLiteral("cursor %1 %2").arg(cursor->line()).arg(cursor->column());
    state << QStringLiteral("revision %1 modified %2 undo %3 redo %4")
                 .arg(doc.revision())
                 .arg(doc.isModified())
                 .arg(doc.undoCount())
                 .arg(doc.redoCount());
    return state;
}

// One elementary edit of a generated journal: its record's type and fields.
struct JournalEdit {
    // One of I (insert), R (remove), W (wrap) and U (join). For a join, the line below is the one
    // that disappears into the line before it, so it is at least 1, as in the journal's own
    // record.
    char type;
    int line;
    // The column of an insert or a wrap, or the first column of a removal.
    int a;
    // The column just after the last one removed, so a removal of columns 1 to 3 has a = 1 and b =
    // 4. The other types leave it 0.
    int b;
    QString text;
};
using JournalTransactions = QVector<QVector<JournalEdit>>;

// Edits of a shape on lines that start long (lines of about 3,000
// characters, so that the replay keeps them as pieces), each valid for the
// text the edits before it left, from a fixed seed. The model is the text
// edited one edit at a time.
JournalTransactions generatedEdits(const QString &shape, QStringList &model)
{
    quint32 seed = 20260;
    // The sequence must be the same on every run, or a failing row could not be repeated. The
    // lowest eight bits are dropped because in a generator of this kind they repeat after few
    // steps. A bound of 0 gives 0 but still advances the seed, so the order of the calls decides
    // which edits come out.
    auto next = [&seed](int bound) {
        seed = seed * 1103515245u + 12345u;
        return bound > 0 ? int((seed >> 8) % quint32(bound)) : 0;
    };
    auto word = [&next](int length) {
        QString text;
        for (int i = 0; i < length; ++i)
            text += QChar(QLatin1Char(char('a' + next(26))));
        // Now and then characters outside ASCII (of one unit each: a column
        // the editor writes never falls inside a pair).
        if (next(5) == 0)
            text += QString::fromUtf8("\xc3\xa9\xe2\x82\xac");
        return text;
    };
    JournalTransactions transactions;
    const int count = 150;
    for (int t = 0; t < count; ++t) {
        QVector<JournalEdit> edits;
        // The shape "mixed" puts one to three edits in a transaction, to cover records that depend
        // on earlier ones of the same transaction. The other shapes have one edit each, so their
        // 150 transactions are also 150 edits.
        const int inTransaction = shape == QLatin1String("mixed") ? 1 + next(3) : 1;
        for (int e = 0; e < inTransaction; ++e) {
            int line = shape == QLatin1String("alternating lines") ? t % 2
                       : shape == QLatin1String("mixed")           ? next(model.size())
                                                                   : 0;
            const int length = model.at(line).length();
            char type = 'I';
            // Shapes not named here keep the insert. The letters of the string are weights: out of
            // six, two draws insert, two remove, one wraps and one joins.
            if (shape == QLatin1String("removals"))
                type = 'R';
            else if (shape == QLatin1String("wraps and joins"))
                type = t % 2 ? 'U' : 'W';
            else if (shape == QLatin1String("small edits") || shape == QLatin1String("mixed"))
                type = "IIRRWU"[next(6)];
            // The next conditions turn an edit the text does not allow into one it does. A join
            // needs two lines, a removal needs a character to remove, and a wrap is refused from
            // seven lines on, so the text stays between one and seven lines. Their order matters:
            // a join turned into a wrap meets fewer than two lines and so cannot be turned back by
            // the last condition.
            if (type == 'U' && model.size() < 2)
                type = 'W';
            if (type == 'R' && length == 0)
                type = 'I';
            if (type == 'W' && model.size() > 6)
                type = 'U';
            JournalEdit edit{type, line, 0, 0, QString()};
            switch (type) {
            case 'I': {
                // The column comes from the shape's name; the shapes without one of their own take
                // a column from 0 to the line's length, its end included.
                edit.a = shape == QLatin1String("inserts at the start")    ? 0
                         : shape == QLatin1String("inserts at the end")    ? length
                         : shape == QLatin1String("inserts in the middle") ? length / 2
                                                                           : next(length + 1);
                // Small edits insert one or two letters, the others 20 to 79, and word() may add
                // two characters outside ASCII. The model is changed in the same step, because the
                // next edit is drawn from the text this one leaves.
                edit.text = word(shape == QLatin1String("small edits") ? 1 + next(2) : 20 + next(60));
                model[line].insert(edit.a, edit.text);
                break;
            }
            case 'R':
                edit.a = next(length);
                // At least one character goes, and the end is held to the line's length. With a
                // line of 10, a start at 8 and 6 characters drawn, the end is 10 and two
                // characters are removed.
                edit.b = qMin(length, edit.a + 1 + next(shape == QLatin1String("small edits") ? 2 : 40));
                model[line].remove(edit.a, edit.b - edit.a);
                break;
            case 'W':
                edit.a = next(length + 1);
                // The tail is copied into the new line before the old one is cut off; the other
                // way round it would be lost. A wrap at the line's end is possible and puts in an
                // empty line.
                model.insert(line + 1, model.at(line).mid(edit.a));
                model[line].truncate(edit.a);
                break;
            case 'U':
                edit.line = line = qMax(line, 1);
                model[line - 1] += model.at(line);
                model.removeAt(line);
                break;
            }
            edits.append(edit);
        }
        transactions.append(edits);
    }
    return transactions;
}

QByteArray journalOfEdits(const JournalTransactions &transactions)
{
    QByteArray out;
    for (const QVector<JournalEdit> &edits : transactions) {
        out += 'S';
        for (const JournalEdit &e : edits) {
            out += e.type;
            out += be32(e.line);
            if (e.type == 'I')
                out += be32(e.a) + bytesField(e.text.toUtf8());
            else if (e.type == 'R')
                out += be32(e.a) + be32(e.b);
            else if (e.type == 'W')
                out += be32(e.a);
        }
        out += 'E';
    }
    return out;
}

// The edits made one by one through the document's primitives, as a replay
// made them before it kept long lines as pieces, with the same undo steps.
void applyEdits(ZazodDocument &doc, const JournalTransactions &transactions)
{
    for (const QVector<JournalEdit> &edits : transactions) {
        doc.editStart();
        for (const JournalEdit &e : edits) {
            if (e.type == 'I')
                doc.editInsertText(e.line, e.a, e.text);
            else if (e.type == 'R')
                doc.editRemoveText(e.line, e.a, e.b - e.a);
            else if (e.type == 'W')
                doc.editWrapLine(e.line, e.a, true);
            else
                doc.editUnWrapLine(e.line - 1, true, 0);
        }
        doc.editEnd();
        // Closes the undo step after each transaction. Without it, neighbouring edits could end up
        // in one step and the undo counts of the two documents would not match.
        doc.undoManager()->undoSafePoint();
    }
}

// Three lines of about 3,000 characters.
QByteArray longLinesFile()
{
    // A line is made of 300 pieces of eight bytes such as "line0-3-". There is no line break after
    // the last line, so the document has three lines and not a fourth empty one.
    QByteArray text;
    for (int line = 0; line < 3; ++line) {
        if (line > 0)
            text += '\n';
        for (int i = 0; i < 300; ++i)
            text += "line" + QByteArray::number(line) + "-" + QByteArray::number(i % 10) + "-";
    }
    return text;
}
}

// Qt Test runs the private slots as test functions in the order they are declared, and a slot
// whose name ends in _data fills the table for the one it is named after. Tests make folders and
// documents of their own. What they share belongs to the process: the sync timer, the opener for
// URLs, the pacing of long operations, the umask and PATH. A test that changes the opener, the
// pacing, the umask or PATH puts it back.
class SwapFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void journalName_data();
    void journalName();
    void oneCharacterWritesHeaderAndTransaction();
    void recordEncoding_data();
    void recordEncoding();
    void independentDecoderReadsJournal();
    void independentDecoderReadsLinesPutIn();
    void saveRemovesAndRestartsWithNewDigest();
    void compressedDocumentJournalSurvivesReload();
    void becomingUnmodifiedLeavesNothingToRecover_data();
    void becomingUnmodifiedLeavesNothingToRecover();
    void undoingToTheFileAndEditingAgain_data();
    void undoingToTheFileAndEditingAgain();
    void crashWhileUndoneToTheFileLeavesNothing();
    void nameTakenWhileUnmodifiedIsKept_data();
    void nameTakenWhileUnmodifiedIsKept();
    void crashAfterEditingAgainRecovers_data();
    void crashAfterEditingAgainRecovers();
    void documentWithoutFileWritesNothing();
    void createdWithOwnerOnlyPermissions();
    void plantedLinkIsNotFollowed_data();
    void plantedLinkIsNotFollowed();
    void nothingBeforeTheFirstEdit_data();
    void nothingBeforeTheFirstEdit();
    void namedWhileIdle_data();
    void namedWhileIdle();
    void namedAfterTheFirstPaint_data();
    void namedAfterTheFirstPaint();
    void killAfterNamingWhileIdle_data();
    void killAfterNamingWhileIdle();
    void folderDropNamesFewJournals();
    void namedJournalFollowsTheDocument_data();
    void namedJournalFollowsTheDocument();
    void readOnlyDocumentNamesNoJournal();
    void manyOpenDocumentsLeaveHandles();
    void syncTimerForcesPendingData();
    void noSyncNeverForces();
    void foundJournalAtLoad_data();
    void foundJournalAtLoad();
    void foreignJournalLeftAlone();
    void unreadableJournalLeftAlone();
    void replay_data();
    void replay();
    void longRunOfUnknownBytes();
    void fuzzedJournals_data();
    void fuzzedJournals();
    void crashInsideLargeEdit_data();
    void crashInsideLargeEdit();
    void failedWriteKeepsCompleteTransactions();
    void failedFirstWriteLeavesNoJournal();
    void replayedTransactionsAreUndoSteps();
    void replayedLinesPutInAsTheLiveEdit_data();
    void replayedLinesPutInAsTheLiveEdit();
    void replayedLinesAsLineObjects_data();
    void replayedLinesAsLineObjects();
    void replayOfManyLinesHoldsTheTextOnce();
    void replayKeepsNulCharacters_data();
    void replayKeepsNulCharacters();
    void replayPlacesCursorAfterLastChange();
    void replayMatchesEditByEdit_data();
    void replayMatchesEditByEdit();
    void longReplayCanBeCancelled();
    void longReplayShowsProgress();
    void waitingJournalGetsNoEdits();
    void recoveredJournalGrows();
    void discardRemoves();
    void recoveryInterface_data();
    void recoveryInterface();
    void closeKeepsWaitingJournal();
    void messageActions();
    void diffOfJournal_data();
    void diffOfJournal();
    void diffShownByTheDesktop_data();
    void diffShownByTheDesktop();
    void diffProgramMissing();
};

void SwapFileTest::journalName_data()
{
    // In the root folder the folder's path already ends in a slash and another is added, hence the
    // two at the start of that name. A file that is hidden itself gets a second dot. Without a
    // file the name is a null string, not an empty one.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("journal");
    QTest::newRow("plain") << "/tmp/a/notes.txt"
                           << "/tmp/a/.notes.txt.zazod-swp";
    QTest::newRow("hidden") << "/tmp/.rc"
                            << "/tmp/..rc.zazod-swp";
    QTest::newRow("root folder") << "/x"
                                 << "//.x.zazod-swp";
    QTest::newRow("no file") << "" << QString();
}

void SwapFileTest::journalName()
{
    QFETCH(QString, file);
    QFETCH(QString, journal);
    QTemporaryDir dir;
    ZazodDocument doc;
    Zazod::SwapFile *swap = doc.swapFile();
    // The signal is sent by hand, so nothing is written and the folders named in the rows need not
    // exist. It shows that the journal's name is taken from the path the signal carries.
    if (!file.isEmpty()) {
        // The name follows the last file saved under.
        QSignalSpy spy(&doc.buffer(), &Zazod::TextBuffer::saved);
        emit doc.buffer().saved(file);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), file);
    }
    // QCOMPARE treats a null and an empty string as equal, so the null name is checked by itself.
    if (journal.isNull())
        QVERIFY(swap->fileName().isNull());
    else
        QCOMPARE(swap->fileName(), journal);
}

void SwapFileTest::oneCharacterWritesHeaderAndTransaction()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/notes.txt");
    const QByteArray content("hello\nworld\n");
    QVERIFY(writeAll(path, content));

    ZazodDocument doc;
    QVERIFY(load(doc, path));
    const QString journal = journalOf(dir.path(), QStringLiteral("notes.txt"));
    // A load alone leaves nothing visible in the folder. The event loop has not run here, so the
    // journal may be prepared but has no name yet.
    QVERIFY(!QFile::exists(journal));

    type(doc, 0, 2, QStringLiteral("X"));
    QVERIFY2(QFile::exists(journal), qPrintable(journal));
    // The whole file is compared and not just its end: 43 bytes of header, one for S, 14 for the
    // insert of one character and one for E, 59 in all. Hexadecimal text is compared so that a
    // difference can be read in the failure message.
    const QByteArray expected = header(md5(content))
                                + records({QStringLiteral("S"), QStringLiteral("I 0 2 X"), QStringLiteral("E")});
    QCOMPARE(readAll(journal).toHex(), expected.toHex());
}

void SwapFileTest::recordEncoding_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("records");
    QTest::newRow("wrap") << "wrap" << QStringList{"S", "W 0 3", "E"};
    QTest::newRow("unwrap") << "unwrap" << QStringList{"S", "U 1", "E"};
    QTest::newRow("remove") << "remove" << QStringList{"S", "R 1 1 4", "E"};
    QTest::newRow("insert outside ascii")
        << "insert" << QStringList{QString::fromUtf8("S"), QString::fromUtf8("I 1 0 \xc3\xa9\xe2\x82\xac"), "E"};
}

void SwapFileTest::recordEncoding()
{
    QFETCH(QString, edit);
    QFETCH(QStringList, records);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/f.txt");
    QVERIFY(writeAll(path, "abcdef\nghijkl"));
    ZazodDocument doc;
    QVERIFY(load(doc, path));

    doc.editStart();
    if (edit == QLatin1String("wrap"))
        doc.editWrapLine(0, 3);
    else if (edit == QLatin1String("unwrap"))
        doc.editUnWrapLine(0);
    else if (edit == QLatin1String("remove"))
        doc.editRemoveText(1, 1, 3);
    else
        doc.editInsertText(1, 0, QString::fromUtf8("\xc3\xa9\xe2\x82\xac"));
    doc.editEnd();

    // The header has a fixed size, so cutting it off leaves the transaction. The global function
    // must be named with :: in the comparison, because the row's own list of the same name hides
    // it.
    const QByteArray body = readAll(journalOf(dir.path(), QStringLiteral("f.txt")))
                                .mid(header(md5("abcdef\nghijkl")).size());
    QCOMPARE(body.toHex(), ::records(records).toHex());
}

void SwapFileTest::independentDecoderReadsJournal()
{
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo(python).isExecutable())
        QSKIP("no Python to decode the journal with");

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/notes.txt");
    QVERIFY(writeAll(path, "first\nsecond\n"));
    ZazodDocument doc;
    QVERIFY(load(doc, path));
    doc.editStart();
    doc.editWrapLine(0, 3);
    doc.editInsertText(1, 0, QString::fromUtf8("\xc3\xa9\xe2\x82\xac"));
    doc.editEnd();
    doc.editStart();
    doc.editRemoveText(2, 1, 2);
    doc.editUnWrapLine(0);
    doc.editEnd();

    const QString journal = journalOf(dir.path(), QStringLiteral("notes.txt"));
    QByteArray decoded;
    // The script reads the file with no help from the document's code, and md5sum computes the
    // digest likewise. An error made the same way in writing and in replaying would pass the other
    // tests but not this one.
    QCOMPARE(VexaTest::runProgram(python, {VEXA_DATA("decodejournal.py"), journal}, QByteArray(), &decoded), 0);
    QByteArray sum;
    QCOMPARE(VexaTest::runProgram(QStringLiteral("md5sum"), {path}, QByteArray(), &sum), 0);
    const QString expected = QStringLiteral(
                                 "tag Zazod Swap File 2.0\ndigest %1\nS\nW 0 3\nI 1 0 %2\nE\nS\nR 2 1 3\nU 1\nE\n")
                                 .arg(QString::fromLatin1(sum.left(32)), QString::fromUtf8("\xc3\xa9\xe2\x82\xac"));
    QCOMPARE(QString::fromUtf8(decoded), expected);
}

// Whole lines put in at once are one record: the line, the count and the
// texts.
void SwapFileTest::independentDecoderReadsLinesPutIn()
{
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo(python).isExecutable())
        QSKIP("no Python to decode the journal with");

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/notes.txt");
    QVERIFY(writeAll(path, "first\nsecond\nthird\n"));
    ZazodDocument doc;
    QVERIFY(load(doc, path));
    // Modified before, so that the undo does not end where the file started.
    QVERIFY(doc.editInsertText(0, 0, QStringLiteral("x")));
    QVERIFY(doc.editRemoveLines(1, 2));
    doc.undo();
    QCOMPARE(linesOf(doc), (QStringList{"xfirst", "second", "third", ""}));

    QByteArray decoded;
    QCOMPARE(VexaTest::runProgram(python, {VEXA_DATA("decodejournal.py"), journalOf(dir.path(), "notes.txt")},
                                  QByteArray(), &decoded),
             0);
    QByteArray sum;
    QCOMPARE(VexaTest::runProgram(QStringLiteral("md5sum"), {path}, QByteArray(), &sum), 0);
    const QString expected =
        QStringLiteral(
            "tag Zazod Swap File 2.0\ndigest %1\nS\nI 0 0 x\nE\nS\nL 1 2\nE\nS\nA 1 2\n> second\n> third\nE\n")
            .arg(QString::fromLatin1(sum.left(32)));
    QCOMPARE(QString::fromUtf8(decoded), expected);
}

void SwapFileTest::saveRemovesAndRestartsWithNewDigest()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/s.txt");
    QVERIFY(writeAll(path, "one\n"));
    ZazodDocument doc;
    QVERIFY(load(doc, path));
    const QString journal = journalOf(dir.path(), QStringLiteral("s.txt"));

    type(doc, 0, 0, QStringLiteral("A"));
    QVERIFY(QFile::exists(journal));
    QVERIFY(doc.buffer().save(path));
    QVERIFY2(!QFile::exists(journal), "saving must remove the journal");

    type(doc, 0, 0, QStringLiteral("B"));
    QVERIFY(QFile::exists(journal));
    const QByteArray saved = readAll(path);
    // After a save the edits in the old journal are part of the file, so the next journal must
    // start from the new text "Aone\n". A header with the old digest would make the next load
    // refuse a journal that is good.
    QVERIFY2(readAll(journal).startsWith(header(md5(saved))),
             qPrintable(startsDiffer(readAll(journal), header(md5(saved)))));
    // Makes sure that the save changed the digest at all; otherwise the check before it would also
    // pass with the old one.
    QVERIFY2(md5(saved) != md5("one\n"), saved.constData());
}

void SwapFileTest::compressedDocumentJournalSurvivesReload()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/z.txt.gz");
    {
        // The file is written through the filter device, so the document starts from a real gzip
        // stream. Its name keeps both endings, and the journal's name is built from the whole of
        // it.
        std::unique_ptr<QIODevice> out(VFilterDev::deviceForFile(path, QStringLiteral("application/x-gzip"), true));
        QVERIFY(out && out->open(QIODevice::WriteOnly));
        out->write("packed\n");
    }
    const QString journal = journalOf(dir.path(), QStringLiteral("z.txt.gz"));
    {
        ZazodDocument doc;
        QVERIFY(load(doc, path));
        QCOMPARE(doc.line(0), QStringLiteral("packed"));
        type(doc, 0, 0, QStringLiteral("A"));
        QVERIFY(doc.buffer().save(path));
        // 1f 8b are the two bytes a gzip stream starts with. If the save had written plain text,
        // the rest of the test would say nothing about compressed files.
        QVERIFY2(readAll(path).startsWith("\x1f\x8b"), "the file must stay compressed");
        type(doc, 0, 0, QStringLiteral("B"));
        QVERIFY(QFile::exists(journal));
        // A crash: the journal stays.
        doc.swapFile()->setTrackingEnabled(false);
        // The copy is made under another name while the document is still open, because closing it
        // may take the journal away. Once the document is gone, the copy takes the journal's
        // place, as if the editor had ended without closing.
        QFile::copy(journal, journal + QStringLiteral(".keep"));
    }
    QFile::remove(journal);
    QVERIFY(QFile::rename(journal + QStringLiteral(".keep"), journal));

    ZazodDocument again;
    QVERIFY(load(again, path));
    QCOMPARE(again.line(0), QStringLiteral("Apacked"));
    // The journal was begun after a save and is checked after a load, and the two must arrive at
    // the same digest although the file is compressed. The text then shows both edits, the saved A
    // and the recovered B.
    QVERIFY2(again.swapFile()->shouldRecover(), "the journal of a compressed file must match its saved text");
    again.swapFile()->recover();
    QCOMPARE(again.line(0), QStringLiteral("BApacked"));
}

void SwapFileTest::becomingUnmodifiedLeavesNothingToRecover_data()
{
    // Setting a document unmodified does not write the file, which still holds "one". When the
    // document is modified again, a recovery has to bring back the A typed before that as well, so
    // the rows expect "Aone" and "BAone" and not just the last edit.
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QStringList>("recovered");
    QTest::newRow("set unmodified") << QString() << false << QStringList();
    QTest::newRow("set unmodified, then modified without an edit")
        << "modified" << true << QStringList{QStringLiteral("Aone"), QString()};
    QTest::newRow("set unmodified, then typed again")
        << "typed" << true << QStringList{QStringLiteral("BAone"), QString()};
    QTest::newRow("set unmodified, then an edit that changes nothing") << "nothing" << false << QStringList();
}

// A document that is unmodified offers nothing after a kill; once it is
// modified again, a kill recovers its text; closing it leaves no journal.
void SwapFileTest::becomingUnmodifiedLeavesNothingToRecover()
{
    QFETCH(QString, after);
    QFETCH(bool, offered);
    QFETCH(QStringList, recovered);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/u.txt");
    QVERIFY(writeAll(path, "one\n"));
    {
        ZazodDocument doc;
        QVERIFY(load(doc, path));
        // Clearing the flag of a document that has no edits must not disturb the journal prepared
        // at the load; the edit that follows still has to be journalled.
        doc.setModified(false);
        const QString journal = journalOf(dir.path(), QStringLiteral("u.txt"));

        type(doc, 0, 0, QStringLiteral("A"));
        QVERIFY(doc.isModified());
        QVERIFY(QFile::exists(journal));
        QVERIFY(openedAfterKill(path).offered);
        doc.setModified(false);
        // The live document is left open while a copy of its folder is examined. With the document
        // unmodified, the copy must hold nothing but the file after the load.
        AfterKill killed = openedAfterKill(path);
        QVERIFY2(!killed.offered, "an unmodified document offers no recovery");
        QCOMPARE(killed.entries, QStringList{QStringLiteral("u.txt")});

        // An empty value leaves the document as it is. "nothing" runs a transaction without an
        // edit, which neither modifies the document nor makes its journal worth offering.
        if (after == QLatin1String("modified")) {
            doc.setModified(true);
        } else if (after == QLatin1String("typed")) {
            type(doc, 0, 0, QStringLiteral("B"));
        } else if (after == QLatin1String("nothing")) {
            doc.editStart();
            doc.editEnd();
            QVERIFY(!doc.isModified());
        }
        killed = openedAfterKill(path);
        QCOMPARE(killed.offered, offered);
        QCOMPARE(killed.recovered, recovered);
    }
    // By now the document is destroyed, so this checks that a regular end takes the journal along
    // in each of the cases.
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("u.txt")});
}

void SwapFileTest::undoingToTheFileAndEditingAgain_data()
{
    QTest::addColumn<int>("toggles");
    QTest::addColumn<bool>("largeFirst");
    QTest::addColumn<bool>("saveAtEnd");
    QTest::newRow("one character undone, then another") << 1 << false << false;
    QTest::newRow("many characters undone, then saved") << 40 << false << true;
    // A journal too long to be kept for the next edit starts anew.
    QTest::newRow("a large paste undone, then a character") << 1 << true << false;
    QTest::newRow("a large paste undone, then saved") << 3 << true << true;
}

void SwapFileTest::undoingToTheFileAndEditingAgain()
{
    QFETCH(int, toggles);
    QFETCH(bool, largeFirst);
    QFETCH(bool, saveAtEnd);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/t.txt");
    const QByteArray content("first\nsecond\n");
    QVERIFY(writeAll(path, content));
    const QString journal = journalOf(dir.path(), QStringLiteral("t.txt"));
    QByteArray journalled;
    QStringList expected;
    {
        ZazodDocument doc;
        QVERIFY(load(doc, path));
        for (int i = 0; i < toggles; ++i) {
            // The first round may paste 80,000 characters to make a long journal; further rounds
            // type one character on alternating lines, so that the journal turns unmodified and
            // modified again several times.
            if (largeFirst && i == 0)
                doc.insertText(Penna::Cursor(1, 2), largePaste() + largePaste());
            else
                type(doc, i % 2, 1, QStringLiteral("x"));
            QVERIFY(QFile::exists(journal));
            doc.undo();
            QVERIFY(!doc.isModified());
            // Checked after each round and not just at the end, since a trace left by the first
            // undo could be covered up by a later one.
            const AfterKill killed = openedAfterKill(path);
            QVERIFY2(!killed.offered, "back at the file's text, nothing to recover");
            QCOMPARE(killed.entries, QStringList{QStringLiteral("t.txt")});
            QCOMPARE(linesOf(doc), (QStringList{QStringLiteral("first"), QStringLiteral("second"), QString()}));
        }
        // These two edits leave "fi", "rst", "second!" and an empty line. They follow the undone
        // ones in the same session, so the journal has to lead from the file's text to this one
        // whether it kept the earlier transactions or began anew.
        type(doc, 1, 6, QStringLiteral("!"));
        doc.editStart();
        doc.editWrapLine(0, 2);
        doc.editEnd();
        expected = linesOf(doc);
        QVERIFY(QFile::exists(journal));
        // Read while the document is open, because saving and closing both remove the journal. The
        // bytes are used further down to replay it beside a fresh copy of the file.
        journalled = readAll(journal);
        QVERIFY2(journalled.startsWith(header(md5(content))),
                 qPrintable(startsDiffer(journalled, header(md5(content)))));
        QVERIFY2(journalled.endsWith('E'), qPrintable(lastBytes(journalled)));
        if (saveAtEnd) {
            QVERIFY(doc.buffer().save(path));
            QVERIFY(!QFile::exists(journal));
            QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("t.txt")});
        }
    }
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("t.txt")});

    // What the journal held, found beside the file as a crash leaves it,
    // brings the edits back.
    QTemporaryDir other;
    const QString otherPath = other.path() + QStringLiteral("/t.txt");
    QVERIFY(writeAll(otherPath, content));
    QVERIFY(writeAll(journalOf(other.path(), QStringLiteral("t.txt")), journalled));
    ZazodDocument recovered;
    QVERIFY(load(recovered, otherPath));
    QVERIFY(recovered.swapFile()->shouldRecover());
    recovered.swapFile()->recover();
    QCOMPARE(linesOf(recovered), expected);
}

void SwapFileTest::crashWhileUndoneToTheFileLeavesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/c.txt");
    QVERIFY(writeAll(path, "abc\n"));
    const int ended = killingSignal([&]() {
        ZazodDocument doc;
        if (!load(doc, path))
            return;
        type(doc, 0, 1, QStringLiteral("x"));
        doc.undo();
        // Returning skips the kill, so an undo that fails to make the document unmodified shows up
        // as an ending other than SIGKILL.
        if (doc.isModified())
            return;
        ::kill(::getpid(), SIGKILL);
    });
    QCOMPARE(ended, SIGKILL);

    ZazodDocument doc;
    QVERIFY(load(doc, path));
    QVERIFY(!doc.swapFile()->shouldRecover());
    QVERIFY(!doc.swapFile()->message());
    QVERIFY(doc.isReadWrite());
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("c.txt")});
    type(doc, 0, 3, QStringLiteral("!"));
    // The new journal holds the one new edit and nothing of the killed session: had that journal
    // been continued, its insert and removal would stand in front.
    QCOMPARE(readAll(journalOf(dir.path(), QStringLiteral("c.txt"))).toHex(),
             (header(md5("abc\n")) + records({"S", "I 0 3 !", "E"})).toHex());
}

void SwapFileTest::nameTakenWhileUnmodifiedIsKept_data()
{
    QTest::addColumn<int>("toggles");
    QTest::addColumn<bool>("editAgain");
    QTest::addColumn<QString>("ending");
    QTest::newRow("undone to the file, its name replaced, then saved") << 1 << false << QStringLiteral("save");
    QTest::newRow("undone to the file twice, its name replaced, then saved") << 2 << false << QStringLiteral("save");
    QTest::newRow("undone to the file twice, its name replaced, then closed") << 2 << false << QStringLiteral("close");
    QTest::newRow("edited again, its name replaced, then undone to the file") << 1 << true << QStringLiteral("undo");
}

// Whatever takes the journal's name from this document's journal belongs to
// somebody else: saving, closing or turning unmodified leaves it as it is.
void SwapFileTest::nameTakenWhileUnmodifiedIsKept()
{
    QFETCH(int, toggles);
    QFETCH(bool, editAgain);
    QFETCH(QString, ending);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/n.txt");
    QVERIFY(writeAll(path, "abc\n"));
    const QString journal = journalOf(dir.path(), QStringLiteral("n.txt"));
    const QByteArray foreign("another editor's journal");
    // Replaced under its name by a file of its own.
    auto replaceJournal = [&]() {
        // rename() puts the new file in the journal's place in one step. A document that still has
        // its own journal open keeps writing to that one, while the name now leads to a different
        // file, so the name alone does not tell whose journal it is.
        const QString other = dir.path() + QStringLiteral("/other");
        return writeAll(other, foreign)
               && ::rename(QFile::encodeName(other).constData(), QFile::encodeName(journal).constData()) == 0;
    };
    {
        ZazodDocument doc;
        QVERIFY(load(doc, path));
        for (int i = 0; i < toggles; ++i) {
            type(doc, 0, 1, QStringLiteral("x"));
            doc.undo();
            QVERIFY(!doc.isModified());
        }
        // With editAgain the journal has its name back when it is replaced, and the undo turns the
        // document unmodified afterwards. Otherwise the replacement happens while the document is
        // unmodified, and a save or the destructor comes next.
        if (editAgain) {
            type(doc, 0, 0, QStringLiteral(">"));
            QVERIFY(QFile::exists(journal));
            QVERIFY2(replaceJournal(), qPrintable(qt_error_string(errno)));
            doc.undo();
            QVERIFY(!doc.isModified());
        } else {
            QVERIFY2(replaceJournal(), qPrintable(qt_error_string(errno)));
            if (ending == QLatin1String("save"))
                QVERIFY(doc.buffer().save(path));
        }
    }
    // Checked after the document is gone. The foreign bytes must be unchanged, and the listing
    // shows that no second name of the document's own journal stayed behind either.
    QCOMPARE(readAll(journal), foreign);
    QCOMPARE(entriesOf(dir.path()), (QStringList{QStringLiteral(".n.txt.zazod-swp"), QStringLiteral("n.txt")}));
}

void SwapFileTest::crashAfterEditingAgainRecovers_data()
{
    QTest::addColumn<int>("toggles");
    QTest::newRow("undone to the file once, then edited") << 1;
    QTest::newRow("undone to the file three times, then edited") << 3;
}

// A journal set aside and put back under its name holds every edit since the
// load when the editor ends without closing: the next load offers it, leaves
// no other name of it behind, and recovers the text.
void SwapFileTest::crashAfterEditingAgainRecovers()
{
    QFETCH(int, toggles);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/e.txt");
    QVERIFY(writeAll(path, "abc\ndef\n"));
    const int ended = killingSignal([&]() {
        ZazodDocument doc;
        if (!load(doc, path))
            return;
        for (int i = 0; i < toggles; ++i) {
            type(doc, i % 2, 1, QStringLiteral("x"));
            doc.undo();
            if (doc.isModified())
                return;
        }
        // The edits leave "a", "bc", "def!" and an empty line. The typed and undone characters
        // before them are in the session as well, but must not show in the recovered text.
        type(doc, 1, 3, QStringLiteral("!"));
        doc.editStart();
        doc.editWrapLine(0, 1);
        doc.editEnd();
        ::kill(::getpid(), SIGKILL);
    });
    QCOMPARE(ended, SIGKILL);

    ZazodDocument doc;
    QVERIFY(load(doc, path));
    QVERIFY(doc.swapFile()->shouldRecover());
    QCOMPARE(entriesOf(dir.path()), (QStringList{QStringLiteral(".e.txt.zazod-swp"), QStringLiteral("e.txt")}));
    doc.swapFile()->recover();
    QCOMPARE(linesOf(doc), (QStringList{QStringLiteral("a"), QStringLiteral("bc"), QStringLiteral("def!"), QString()}));
    QVERIFY(doc.isModified());

    // Undone to the file's text and edited again, the recovered journal
    // follows the document like any other.
    for (int i = 0; i < 16 && doc.isModified(); ++i)
        doc.undo();
    // Three rounds leave 3 × 2 + 2 = 8 transactions, so the 16 undos allowed are enough, and the
    // bound ends the loop if the flag never clears.
    QVERIFY(!doc.isModified());
    QVERIFY(!openedAfterKill(path).offered);
    type(doc, 0, 0, QStringLiteral(">"));
    QVERIFY(QFile::exists(journalOf(dir.path(), QStringLiteral("e.txt"))));
    // The recovery starts from the file's text, so ">abc" proves that the undone edits and their
    // undoing cancel out in the journal too.
    QCOMPARE(openedAfterKill(path).recovered, (QStringList{QStringLiteral(">abc"), QStringLiteral("def"), QString()}));
    doc.undo();
    QVERIFY(!openedAfterKill(path).offered);
}

void SwapFileTest::documentWithoutFileWritesNothing()
{
    QTemporaryDir dir;
    ZazodDocument doc;
    Zazod::SwapFile &swap = *doc.swapFile();
    // The document has no path, so there is no folder to put a journal in. The temporary folder is
    // unrelated to it and must stay empty, and nothing may wait to be forced to disk.
    type(doc, 0, 0, QStringLiteral("text"));
    QVERIFY(swap.fileName().isNull());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(!swap.needsSync());
}

void SwapFileTest::createdWithOwnerOnlyPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/p.txt");
    QVERIFY(writeAll(path, "x"));
    QVERIFY2(::chmod(QFile::encodeName(path).constData(), 0644) == 0, qPrintable(qt_error_string(errno)));
    // With a umask of 0 the process takes no bits away, so the 0600 checked below must come from
    // the mode the journal is created with. The file's own 0644 shows that its mode is not copied.
    // The old mask is restored after the edit, when the journal exists for certain.
    const mode_t old = ::umask(0);
    ZazodDocument doc;
    Zazod::SwapFile &swap = *doc.swapFile();
    QVERIFY(load(doc, path));
    type(doc, 0, 0, QStringLiteral("A"));
    ::umask(old);
    struct stat st;
    QVERIFY2(::stat(QFile::encodeName(swap.fileName()).constData(), &st) == 0, qPrintable(qt_error_string(errno)));
    QCOMPARE(int(st.st_mode & 0777), 0600);
}

void SwapFileTest::plantedLinkIsNotFollowed_data()
{
    QTest::addColumn<bool>("afterLoad");
    QTest::newRow("planted before the load") << false;
    // The journal made ahead at the load is named only once the event loop
    // has run, or by the first edit.
    QTest::newRow("planted between the load and the first edit") << true;
}

void SwapFileTest::plantedLinkIsNotFollowed()
{
    QFETCH(bool, afterLoad);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/l.txt");
    const QString victim = dir.path() + QStringLiteral("/victim");
    QVERIFY(writeAll(path, "x"));
    QVERIFY(writeAll(victim, "precious"));
    const QString journal = journalOf(dir.path(), QStringLiteral("l.txt"));
    if (!afterLoad)
        QVERIFY(QFile::link(victim, journal));

    // Capturing starts before the load, because a link that is already there may be reported at
    // that point and not at the edit.
    VexaTest::MessageCapture capture;
    ZazodDocument doc;
    Zazod::SwapFile &swap = *doc.swapFile();
    QVERIFY(load(doc, path));
    if (afterLoad)
        QVERIFY(QFile::link(victim, journal));
    // A link may not leave the document locked behind an offer of recovery: if one is made at all,
    // the document has to be editable.
    QVERIFY(!swap.shouldRecover() || doc.isReadWrite());
    type(doc, 0, 0, QStringLiteral("A"));
    // The edit goes ahead in the document, but the file the link leads to keeps its content, and
    // the link itself is neither removed nor replaced.
    QCOMPARE(readAll(victim), QByteArray("precious"));
    QVERIFY(QFileInfo(journal).isSymLink());
    QVERIFY2(!capture.texts(QtWarningMsg).isEmpty(), "refusing the link must be reported");
}

// Whatever the load or a save prepares for the first edit is not seen in
// the folder before the event loop runs (or the edit comes), and a kill
// before then leaves nothing behind.
void SwapFileTest::nothingBeforeTheFirstEdit_data()
{
    addLoadAndSaveRows();
}

void SwapFileTest::nothingBeforeTheFirstEdit()
{
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/f.txt");
    QVERIFY(writeAll(path, "abc\n"));
    const int ended = killingSignal([&]() {
        ZazodDocument doc;
        if (!load(doc, path))
            return;
        if (saved) {
            type(doc, 0, 0, QStringLiteral("A"));
            if (!doc.buffer().save(path))
                return;
        }
        // The folder is inspected from inside the child, where the prepared journal is still open.
        // If something else is listed, the child returns without the kill, and the parent sees an
        // ending other than SIGKILL.
        if (entriesOf(dir.path()) != QStringList{QStringLiteral("f.txt")})
            return;
        ::kill(::getpid(), SIGKILL);
    });
    QCOMPARE(ended, SIGKILL);
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("f.txt")});

    // The first edit after it writes the journal whole: the header with the
    // digest of the file as it is, then the edit.
    ZazodDocument doc;
    QVERIFY(load(doc, path));
    if (saved) {
        // In the saved case the child has already stored "Aabc", so the file becomes "BAabc". The
        // expected digest is read from disk below for that reason.
        type(doc, 0, 0, QStringLiteral("B"));
        QVERIFY(doc.buffer().save(path));
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("f.txt")});
    }
    type(doc, 0, 1, QStringLiteral("!"));
    QCOMPARE(readAll(journalOf(dir.path(), QStringLiteral("f.txt"))).toHex(),
             (header(md5(readAll(path))) + records({"S", "I 0 1 !", "E"})).toHex());
    QCOMPARE(openedAfterKill(path).recovered, (QStringList{doc.line(0), QString()}));
}

void SwapFileTest::namedWhileIdle_data()
{
    addLoadAndSaveRows();
}

// Once the event loop has run after a load or a save, the next journal has
// its name and holds only its header, which the first edit follows.
void SwapFileTest::namedWhileIdle()
{
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/w.txt");
    QVERIFY(writeAll(path, "abc\n"));
    const QString journal = journalOf(dir.path(), QStringLiteral("w.txt"));
    ZazodDocument doc;
    QVERIFY(loadAndMaybeSave(doc, path, saved));
    // The first check is made before the event loop has run and the second after one round of it,
    // so together they pin the moment at which the name appears.
    QVERIFY(!QFile::exists(journal));
    QCoreApplication::processEvents();
    QCOMPARE(readAll(journal).toHex(), header(md5(readAll(path))).toHex());
    // The journal lying there is the document's own. It must not be taken for one found at the
    // load, which would put the document into the waiting state.
    QVERIFY(!doc.swapFile()->shouldRecover());

    type(doc, 0, 1, QStringLiteral("!"));
    QCOMPARE(readAll(journal).toHex(), (header(md5(readAll(path))) + records({"S", "I 0 1 !", "E"})).toHex());
    doc.undo();
    QVERIFY(!doc.isModified());
    // An undo is journalled like any other edit, as a transaction that removes column 1 up to 2.
    // The mark N follows it and tells the next opening that the text is the file's again. The
    // earlier records stay, so a further edit can simply be appended.
    QCOMPARE(readAll(journal).toHex(),
             (header(md5(readAll(path))) + records({"S", "I 0 1 !", "E", "S", "R 0 1 2", "E", "N"})).toHex());
}

void SwapFileTest::namedAfterTheFirstPaint_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("a view shown after the load") << false;
    QTest::newRow("a save in a view already painted") << true;
}

// A view shown after the load paints its first screen before the journal
// is named: the name waits for a turn of the event loop after the paint's
// and then comes without an edit. A view that has painted holds nothing up.
void SwapFileTest::namedAfterTheFirstPaint()
{
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/p.txt");
    QVERIFY(writeAll(path, "abc\n"));
    const QString journal = journalOf(dir.path(), QStringLiteral("p.txt"));
    // As the application puts the view of an opened file into its window,
    // which is shown already.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // The window is shown and its events are worked off before the document is loaded, so that the
    // paint watched below comes from the view and not from the window's first appearance.
    window.resize(400, 300);
    window.show();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    ZazodDocument doc;
    QVERIFY(load(doc, path));
    // The view is a child of the window but also held by the pointer. Being declared after the
    // window and the document it is deleted before both, and by then it has left the window's
    // children, so it is not deleted twice.
    std::unique_ptr<ZazodView> view(static_cast<ZazodView *>(doc.createView(&window)));
    // Whether the journal had its name when the text area first painted.
    struct FirstPaint : QObject {
        QString journal;
        int paints = 0;
        bool namedBefore = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // The counter goes up for paint events only, and the journal is looked for at the
            // first of them, before the widget handles it. Returning false lets the event go on,
            // so the view really paints.
            if (event->type() == QEvent::Paint && paints++ == 0)
                namedBefore = QFile::exists(journal);
            return false;
        }
    } firstPaint;
    firstPaint.journal = journal;
    view->viewInternal()->installEventFilter(&firstPaint);
    layout->addWidget(view.get());
    view->show();
    // The loop ends with the round that painted, so the checks below look at the folder right
    // after that round. The bound of 50 keeps a view that does not paint from hanging the test.
    for (int i = 0; i < 50 && firstPaint.paints == 0; ++i)
        QCoreApplication::processEvents();
    QVERIFY2(firstPaint.paints > 0, "the shown view did not paint");
    if (saved) {
        // The view has painted already, so one round of the event loop after the save must be
        // enough for the new journal to get its name.
        type(doc, 0, 0, QStringLiteral("B"));
        QVERIFY(doc.buffer().save(path));
        QVERIFY(!QFile::exists(journal));
        QCoreApplication::processEvents();
    } else {
        QVERIFY2(!firstPaint.namedBefore, "the journal was named before the view's first paint");
        QVERIFY2(!QFile::exists(journal), "the journal was named in the turn of the event loop that painted");
        // No edit is made here; further rounds alone have to bring the name. The content compared
        // below is then the bare header.
        for (int i = 0; i < 50 && !QFile::exists(journal); ++i)
            QCoreApplication::processEvents();
    }
    QCOMPARE(readAll(journal).toHex(), header(md5(readAll(path))).toHex());
    QVERIFY(!doc.swapFile()->shouldRecover());
}

void SwapFileTest::killAfterNamingWhileIdle_data()
{
    QTest::addColumn<bool>("saved");
    // What is done after the journal got its name, before the kill.
    QTest::addColumn<QString>("then");
    QTest::addColumn<QStringList>("recovered");
    // Both moments get the same seven rows. The texts differ because a save puts an A in front:
    // the exclamation mark typed at column 1 gives "a!bc" after a load and "A!abc" after a save.
    // An empty list means that nothing is to be offered.
    for (bool saved : {false, true}) {
        const char *moment = saved ? "after a save" : "after the load";
        const QString text = saved ? QStringLiteral("Aabc") : QStringLiteral("abc");
        const QString edited = saved ? QStringLiteral("A!abc") : QStringLiteral("a!bc");
        QTest::newRow(qPrintable(QStringLiteral("%1, nothing").arg(QLatin1String(moment))))
            << saved << QString() << QStringList();
        QTest::newRow(qPrintable(QStringLiteral("%1, an empty transaction").arg(QLatin1String(moment))))
            << saved << QStringLiteral("empty") << QStringList();
        QTest::newRow(qPrintable(QStringLiteral("%1, one edit").arg(QLatin1String(moment))))
            << saved << QStringLiteral("edit") << QStringList{edited, QString()};
        QTest::newRow(qPrintable(QStringLiteral("%1, two edits").arg(QLatin1String(moment))))
            << saved << QStringLiteral("two edits") << QStringList{edited, QStringLiteral("?")};
        // As another instance opening the file drops a journal that holds
        // nothing.
        QTest::newRow(qPrintable(QStringLiteral("%1, its name dropped, one edit").arg(QLatin1String(moment))))
            << saved << QStringLiteral("dropped, edit") << QStringList{edited, QString()};
        QTest::newRow(qPrintable(QStringLiteral("%1, an edit undone").arg(QLatin1String(moment))))
            << saved << QStringLiteral("undone") << QStringList();
        // The text is the file's, yet recovery is offered because the document was modified when
        // it ended. Undoing an edit is the opposite case: there are records, but the document is
        // unmodified and nothing is offered.
        QTest::newRow(qPrintable(QStringLiteral("%1, modified without an edit").arg(QLatin1String(moment))))
            << saved << QStringLiteral("modified") << QStringList{text, QString()};
    }
}

// A kill after the journal was named while idle leaves a journal that the
// next opening drops without a word when it holds no edit, and offers with
// exactly the edits made otherwise.
void SwapFileTest::killAfterNamingWhileIdle()
{
    QFETCH(bool, saved);
    QFETCH(QString, then);
    QFETCH(QStringList, recovered);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/k.txt");
    const QString journal = journalOf(dir.path(), QStringLiteral("k.txt"));
    QVERIFY(writeAll(path, "abc\n"));
    const int ended = killingSignal([&]() {
        ZazodDocument doc;
        if (!loadAndMaybeSave(doc, path, saved))
            return;
        QCoreApplication::processEvents();
        if (!QFile::exists(journal))
            return;
        if (then == QLatin1String("dropped, edit")) {
            // The name vanishes while the document still has its journal prepared. The edit that
            // follows must nevertheless be found after the kill, under the journal's usual name.
            if (!QFile::remove(journal))
                return;
            type(doc, 0, 1, QStringLiteral("!"));
        } else if (then == QLatin1String("empty")) {
            doc.editStart();
            doc.editEnd();
        } else if (then == QLatin1String("edit") || then == QLatin1String("two edits")
                   || then == QLatin1String("undone")) {
            type(doc, 0, 1, QStringLiteral("!"));
            if (then == QLatin1String("two edits"))
                type(doc, 1, 0, QStringLiteral("?"));
            if (then == QLatin1String("undone"))
                doc.undo();
        } else if (then == QLatin1String("modified")) {
            doc.setModified(true);
        }
        ::kill(::getpid(), SIGKILL);
    });
    QVERIFY2(ended == SIGKILL, "the journal was not named while the event loop ran");

    ZazodDocument doc;
    QVERIFY(load(doc, path));
    const bool offered = !recovered.isEmpty();
    // The journal's state, the message and the write protection must agree: a document that offers
    // a recovery is read-only until the user decides, and one that does not is ready for editing.
    QCOMPARE(doc.swapFile()->shouldRecover(), offered);
    QCOMPARE(doc.swapFile()->message() != nullptr, offered);
    QCOMPARE(doc.isReadWrite(), !offered);
    if (offered) {
        doc.swapFile()->recover();
        QCOMPARE(linesOf(doc), recovered);
    } else {
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("k.txt")});
    }
}

// Opening many files at once names few journals ahead of an edit: the
// folder keeps few names that a kill would leave, and every document still
// journals its first edit whole.
void SwapFileTest::folderDropNamesFewJournals()
{
    QTemporaryDir dir;
    const int documents = 300;
    for (int i = 0; i < documents; ++i)
        QVERIFY(writeAll(dir.path() + QStringLiteral("/d%1.txt").arg(i), "abc\n"));
    std::vector<std::unique_ptr<ZazodDocument>> docs;
    for (int i = 0; i < documents; ++i) {
        docs.push_back(std::make_unique<ZazodDocument>());
        QVERIFY(load(*docs.back(), dir.path() + QStringLiteral("/d%1.txt").arg(i)));
        // Running the event loop after each load gives each document its chance to name a journal,
        // as happens when files are opened one after another.
        QCoreApplication::processEvents();
    }
    const int named = int(entriesOf(dir.path()).size()) - documents;
    QVERIFY2(named > 0, "no journal was named ahead");
    // For 300 documents at most 75 names may appear. At least one is required too, or the test
    // would also pass if journals were no longer named ahead at all.
    QVERIFY2(named <= documents / 4,
             qPrintable(QStringLiteral("%1 journals named for %2 documents").arg(named).arg(documents)));

    const QByteArray expected = header(md5("abc\n")) + records({"S", "I 0 0 x", "E"});
    // The first, a middle and the last document are edited, so the sample is not confined to those
    // opened early. Whether a journal had its name before or gets it with the edit, its content
    // must be the same.
    for (int i : {0, documents / 2, documents - 1}) {
        type(*docs[size_t(i)], 0, 0, QStringLiteral("x"));
        QCOMPARE(readAll(journalOf(dir.path(), QStringLiteral("d%1.txt").arg(i))).toHex(), expected.toHex());
    }
    // A clean close leaves nothing of them.
    docs.clear();
    QCOMPARE(entriesOf(dir.path()).size(), documents);
}

void SwapFileTest::namedJournalFollowsTheDocument_data()
{
    // What happens to a document whose journal was named while idle, and
    // the folder's entries once the event loop has run again.
    QTest::addColumn<QString>("then");
    QTest::addColumn<QStringList>("entries");
    const QString journal = QStringLiteral(".f.txt.zazod-swp");
    const QString file = QStringLiteral("f.txt");
    QTest::newRow("closed") << "close" << QStringList{file};
    QTest::newRow("destroyed") << "destroy" << QStringList{file};
    QTest::newRow("reloaded after a change on disk") << "reload" << QStringList{journal, file};
    QTest::newRow("edited and saved") << "save" << QStringList{journal, file};
    QTest::newRow("saved under another name")
        << "save as" << QStringList{QStringLiteral(".g.txt.zazod-swp"), file, QStringLiteral("g.txt")};
}

// Whatever the document does next, a journal named ahead leaves nothing
// behind of itself: the name goes with the document's file, and the next
// journal holds the digest of the text on disk.
void SwapFileTest::namedJournalFollowsTheDocument()
{
    QFETCH(QString, then);
    QFETCH(QStringList, entries);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/f.txt");
    QVERIFY(writeAll(path, "abc\n"));
    VScriptedDialogResponder responder;
    auto doc = std::make_unique<ZazodDocument>();
    doc->setModifiedOnDiskWarning(false);
    // Opened by its URL and not through the buffer, because closing, reloading and saving below
    // work on the document's own URL. The warning about changes on disk is turned off first, so
    // that the reload asks nothing.
    QVERIFY(doc->openUrl(VUrl::fromPath(path)));
    QCoreApplication::processEvents();
    QVERIFY(QFile::exists(journalOf(dir.path(), QStringLiteral("f.txt"))));

    QString current = path;
    if (then == QLatin1String("close")) {
        QVERIFY(doc->closeUrl());
    } else if (then == QLatin1String("destroy")) {
        doc.reset();
    } else if (then == QLatin1String("reload")) {
        // The file changes behind the document's back, so the journal named for "abc" no longer
        // fits it. After the reload the name is there again, and the check at the end wants the
        // digest of the new text under it.
        QVERIFY(writeAll(path, "changed\n"));
        QVERIFY(doc->documentReload());
        QCOMPARE(doc->line(0), QStringLiteral("changed"));
    } else if (then == QLatin1String("save")) {
        type(*doc, 0, 0, QStringLiteral("A"));
        QVERIFY(doc->save());
    } else if (then == QLatin1String("save as")) {
        // Under the new name the journal of f.txt must be gone and one for g.txt must be there,
        // which is why the digest is compared for the current path.
        current = dir.path() + QStringLiteral("/g.txt");
        QVERIFY(doc->saveAs(VUrl::fromPath(current)));
    }
    QCoreApplication::processEvents();
    QCOMPARE(entriesOf(dir.path()), entries);
    QVERIFY2(responder.requests().isEmpty(), qPrintable(responder.requests().value(0).text));
    // With the file alone in the folder there is no journal to look at. In the other cases it must
    // be a bare header, as the document has no edits after its load or save.
    if (entries.size() > 1) {
        const QFileInfo info(current);
        QCOMPARE(readAll(journalOf(dir.path(), info.fileName())).toHex(), header(md5(readAll(current))).toHex());
    }
}

// A document shown read-only is not edited until it is made editable: no
// name waits for it in the folder, and its first edit still journals whole.
void SwapFileTest::readOnlyDocumentNamesNoJournal()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/r.txt");
    QVERIFY(writeAll(path, "abc\n"));
    ZazodDocument doc;
    QVERIFY(load(doc, path));
    // Protected before the event loop runs, that is, before the prepared journal could get its
    // name.
    doc.setReadWrite(false);
    QCoreApplication::processEvents();
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("r.txt")});

    doc.setReadWrite(true);
    type(doc, 0, 0, QStringLiteral("x"));
    QCOMPARE(readAll(journalOf(dir.path(), QStringLiteral("r.txt"))).toHex(),
             (header(md5("abc\n")) + records({"S", "I 0 0 x", "E"})).toHex());
}

// Documents opened in numbers keep the handles of the process free for
// other files, and each still journals its first edit whole.
void SwapFileTest::manyOpenDocumentsLeaveHandles()
{
    QTemporaryDir dir;
    const int documents = 150;
    for (int i = 0; i < documents; ++i)
        QVERIFY(writeAll(dir.path() + QStringLiteral("/d%1.txt").arg(i), "abc\n"));
    const int status = VexaTest::runInChild([&]() {
        // Room for 200 handles beyond those the child holds already.
        const int base = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (base < 0)
            return 10;
        ::close(base);
        // The soft limit counts handle numbers, so it is set 200 above the lowest free one. 150
        // documents and the 100 files opened later would need 250 if each document kept a handle,
        // more than there is room for. All this happens in a child, as the limit would hold for
        // the tests that follow. Status 10 stands for a system that does not allow it, and the
        // test is then skipped.
        struct rlimit limit;
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
            return 10;
        limit.rlim_cur = rlim_t(base + 200);
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            return 10;
        std::vector<std::unique_ptr<ZazodDocument>> docs;
        for (int i = 0; i < documents; ++i) {
            docs.push_back(std::make_unique<ZazodDocument>());
            if (!load(*docs.back(), dir.path() + QStringLiteral("/d%1.txt").arg(i)))
                return 1;
        }
        // Another 100 files open while the documents are unmodified.
        std::vector<int> others;
        for (int i = 0; i < 100; ++i) {
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                return 2;
            others.push_back(fd);
        }
        for (int fd : others)
            ::close(fd);
        // Five of the first and five of the last documents are edited, since those that gave up
        // their handle and those that kept it may lie at either end.
        for (int i = 0; i < 5; ++i) {
            type(*docs[size_t(i)], 0, 0, QStringLiteral("x"));
            type(*docs[size_t(documents - 1 - i)], 0, 0, QStringLiteral("x"));
        }
        const QByteArray expected = header(md5("abc\n")) + records({"S", "I 0 0 x", "E"});
        // Status 3 means that a journal is incomplete or missing. An unreadable file reads as
        // empty and therefore differs from the expected bytes as well.
        for (int i = 0; i < 5; ++i) {
            if (readAll(journalOf(dir.path(), QStringLiteral("d%1.txt").arg(i))) != expected
                || readAll(journalOf(dir.path(), QStringLiteral("d%1.txt").arg(documents - 1 - i))) != expected)
                return 3;
        }
        return 0;
    });
    if (status == 10)
        QSKIP("the number of open files cannot be limited here");
    QVERIFY2(status == 0, qPrintable(QStringLiteral("the child failed at check %1").arg(status)));
}

void SwapFileTest::syncTimerForcesPendingData()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/t.txt");
    QVERIFY(writeAll(path, "x"));
    ZazodDocument doc;
    Zazod::SwapFile &swap = *doc.swapFile();
    QVERIFY(load(doc, path));
    // The timer belongs to the process, and an earlier test may have left it running. Stopping it
    // makes sure that the activity seen below was started by this edit.
    QTimer *timer = Zazod::SwapFile::syncTimer();
    QVERIFY(timer->isSingleShot());
    timer->stop();

    type(doc, 0, 0, QStringLiteral("A"));
    // At this point the transaction has been written to the file but not yet forced to the disk;
    // the timer, with its 15 seconds, limits how long that state lasts.
    QVERIFY(swap.needsSync());
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 15000);
    // Every journal of the process hangs on the one timer.
    ZazodDocument other;
    QVERIFY(other.swapFile());
    QCOMPARE(Zazod::SwapFile::syncTimer(), timer);

    // Sends the timer's signal at once, so the test need not wait for it. The direct connection
    // makes the receivers run before the call returns.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    QVERIFY2(!swap.needsSync(), "the timeout must force the pending data");
    timer->stop();
    // The data is also in the file after each transaction end.
    QVERIFY2(readAll(swap.fileName()).endsWith('E'), qPrintable(lastBytes(readAll(swap.fileName()))));
}

void SwapFileTest::noSyncNeverForces()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/n.txt");
    QVERIFY(writeAll(path, "x"));
    ZazodDocument doc;
    // Set before the load, so the journal is under this setting from its first byte.
    doc.config()->setSwapFileNoSync(true);
    Zazod::SwapFile &swap = *doc.swapFile();
    QVERIFY(load(doc, path));
    QTimer *timer = Zazod::SwapFile::syncTimer();
    timer->stop();

    type(doc, 0, 0, QStringLiteral("A"));
    QVERIFY2(!timer->isActive(), "a journal without sync must not start the timer");
    // Flushed all the same at the transaction end.
    QVERIFY2(readAll(swap.fileName()).endsWith('E'), qPrintable(lastBytes(readAll(swap.fileName()))));
    // Another document's journal fires the shared timer: still no force.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    // The data stays marked as pending, because this journal takes no part in the forcing even
    // when the timer fires on behalf of another one.
    QVERIFY(swap.needsSync());
}

void SwapFileTest::foundJournalAtLoad_data()
{
    // Journals that are not offered fall into two groups. Those that do not fit the document or
    // the format carry a warning. Those that hold nothing to recover go silently, and their empty
    // warning makes the test check that none was given.
    QTest::addColumn<QByteArray>("journal");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("warning");
    const QByteArray content("abc\n");
    QTest::newRow("valid") << (header(md5(content)) + records({"S", "I 0 0 Z", "E"})) << true << QString();
    QTest::newRow("wrong digest") << (header(md5("other")) + records({"S", "E"})) << false
                                  << "Can't recover from swap file, digest of document has changed";
    QTest::newRow("wrong tag") << (bytesField("Zazod Swap File 1.0") + bytesField(md5(content))) << false
                               << "Can't open swap file, wrong version";
    QTest::newRow("empty") << QByteArray() << false << "Can't open swap file, wrong version";
    // Left by an editor killed while the document was unmodified: removed
    // without a word. Whatever follows the mark, even cut short, is offered.
    const QByteArray edited = header(md5(content)) + records({"S", "I 0 0 Z", "E", "S", "R 0 0 1", "E"});
    QTest::newRow("marked unmodified") << (edited + records({"N"})) << false << QString();
    QTest::newRow("marked unmodified twice")
        << (edited + records({"N", "S", "I 0 0 Y", "E", "S", "R 0 0 1", "E", "N"})) << false << QString();
    QTest::newRow("lines removed, then marked unmodified")
        << (header(md5(content)) + records({"S", "W 0 3", "L 1 1", "E", "N"})) << false << QString();
    QTest::newRow("lines put in, then marked unmodified")
        << (header(md5(content)) + records({"S", "A 1 3 x . y_z", "E", "S", "L 1 3", "E", "N"})) << false << QString();
    QTest::newRow("marked, then modified without an edit") << (edited + records({"N", "S", "E"})) << true << QString();
    QTest::newRow("marked, then edited") << (edited + records({"N", "S", "I 0 0 Y", "E"})) << true << QString();
    // Losing the last two bytes leaves an insert that announces three bytes of text and has one.
    // The mark is then no longer the last thing in the journal, so the user is asked.
    QTest::newRow("marked, then cut inside an edit")
        << (edited + records({"N", "S", "I 0 0 Yes"})).chopped(2) << true << QString();
    QTest::newRow("marked, then an unknown byte") << (edited + records({"N", "#88"})) << true << QString();
    // Named while the editor was idle after the load, and never edited.
    QTest::newRow("header only") << header(md5(content)) << false << QString();
}

void SwapFileTest::foundJournalAtLoad()
{
    QFETCH(QByteArray, journal);
    QFETCH(bool, offered);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/j.txt");
    QVERIFY(writeAll(path, "abc\n"));
    const QString journalPath = journalOf(dir.path(), QStringLiteral("j.txt"));
    QVERIFY(writeAll(journalPath, journal));

    VexaTest::MessageCapture capture;
    ZazodDocument doc;
    Zazod::SwapFile &swap = *doc.swapFile();
    QVERIFY(load(doc, path));
    // The four checks move together. In particular a journal that is not offered is also removed
    // from the folder, with or without a warning, so that it does not come up again at the next
    // load.
    QCOMPARE(swap.shouldRecover(), offered);
    QCOMPARE(doc.isReadWrite(), !offered);
    QCOMPARE(QFile::exists(journalPath), offered);
    QCOMPARE(swap.message() != nullptr, offered);
    if (!warning.isEmpty())
        QVERIFY2(hasText(capture.texts(QtWarningMsg), warning),
                 qPrintable(capture.texts(QtWarningMsg).join(QLatin1Char('|'))));
    else
        QVERIFY2(!hasText(capture.texts(QtWarningMsg), QStringLiteral("swap file")),
                 qPrintable(capture.texts(QtWarningMsg).join(QLatin1Char('|'))));
}

void SwapFileTest::foreignJournalLeftAlone()
{
    // A link to a valid journal elsewhere is never offered nor removed.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/k.txt");
    QVERIFY(writeAll(path, "abc\n"));
    const QString elsewhere = dir.path() + QStringLiteral("/elsewhere");
    // Tag, digest and records are in order, so the link is the one thing that sets this journal
    // apart from one that would be offered.
    QVERIFY(writeAll(elsewhere, header(md5("abc\n")) + records({"S", "I 0 0 Z", "E"})));
    const QString journal = journalOf(dir.path(), QStringLiteral("k.txt"));
    QVERIFY(QFile::link(elsewhere, journal));

    VexaTest::MessageCapture capture;
    ZazodDocument doc;
    Zazod::SwapFile &swap = *doc.swapFile();
    QVERIFY(load(doc, path));
    QVERIFY(doc.isReadWrite());
    QVERIFY(!swap.message());
    // Neither the link nor what it leads to may be touched, and the document stays editable as
    // though no journal were there.
    QVERIFY(QFileInfo(journal).isSymLink());
    QVERIFY(QFile::exists(elsewhere));
    QVERIFY2(!capture.texts(QtWarningMsg).isEmpty(), "no warning about the foreign journal");
}

void SwapFileTest::unreadableJournalLeftAlone()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/r.txt");
    QVERIFY(writeAll(path, "abc\n"));
    const QString journal = journalOf(dir.path(), QStringLiteral("r.txt"));
    QVERIFY(writeAll(journal, header(md5("abc\n"))));
    QVERIFY2(::chmod(QFile::encodeName(journal).constData(), 0) == 0, qPrintable(qt_error_string(errno)));

    // In a child that gives up the super-user's power to read anything.
    const int status = VexaTest::runInChild([&]() {
        // File modes do not bind the super-user, so the child gives that up first; status 10
        // reports that it could not, and the test is skipped. The other numbers tell which check
        // failed, as the test macros of the parent do not reach out of the child.
        if (!VexaTest::dropPermissionOverrides())
            return 10;
        VexaTest::MessageCapture capture;
        ZazodDocument doc;
        if (!load(doc, path))
            return 1;
        // A journal that cannot be read is not offered, and the document opens for editing. The
        // warning names the missing permission, so the user can find out why.
        if (!doc.isReadWrite() || doc.swapFile()->message())
            return 2;
        if (!hasText(capture.texts(QtWarningMsg), QStringLiteral("Can't open swap file (missing permissions)")))
            return 3;
        return 0;
    });
    if (status == 10)
        QSKIP("file permissions cannot be made to apply here");
    QVERIFY2(status == 0, qPrintable(QStringLiteral("the child failed at check %1").arg(status)));
    QVERIFY2(QFile::exists(journal), "an unreadable journal is left alone");
}

void SwapFileTest::replay_data()
{
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("warning");
    // One step is expected for each transaction that changed something. An empty transaction gives
    // none, and one that was stopped halfway counts if part of it was applied.
    QTest::addColumn<int>("undoSteps");
    // The number of bytes taken off the journal's end, to cut it inside its last record.
    QTest::addColumn<int>("cut");

    // The document holds "abc" and "def".
    QTest::newRow("insert") << QStringList{"S", "I 0 1 XY", "E"} << QStringList{"aXYbc", "def"} << QString() << 1 << 0;
    QTest::newRow("wrap and unwrap") << QStringList{"S", "W 0 1", "E", "S", "U 2", "E"} << QStringList{"a", "bcdef"}
                                     << QString() << 2 << 0;
    QTest::newRow("remove") << QStringList{"S", "R 1 0 2", "E"} << QStringList{"abc", "f"} << QString() << 1 << 0;
    QTest::newRow("no final E") << QStringList{"S", "I 0 0 Q"} << QStringList{"Qabc", "def"}
                                << "Some data might be lost" << 1 << 0;
    // A record outside a transaction ends the replay, and the complete transaction behind it is
    // not applied either. An unknown byte between transactions, as in the next row, is stepped
    // over instead, and the replay goes on.
    QTest::newRow("W before S") << QStringList{"W 0 1", "S", "I 0 0 Q", "E"} << QStringList{"abc", "def"}
                                << "Some data might be lost" << 0 << 0;
    QTest::newRow("unknown type between transactions") << QStringList{"S", "I 0 0 A", "E", "#88", "S", "I 1 0 B", "E"}
                                                       << QStringList{"Aabc", "Bdef"} << "Unknown type: 88" << 2 << 0;
    QTest::newRow("second S inside a transaction")
        << QStringList{"S", "I 0 0 A", "S", "I 1 0 B", "E"} << QStringList{"Aabc", "Bdef"} << "Some data might be lost"
        << 2 << 0;
    // Cut inside the second record: its text is never applied.
    QTest::newRow("cut inside insert") << QStringList{"S", "I 0 0 A", "E", "S", "I 1 0 BCD"}
                                       << QStringList{"Aabc", "def"} << "Some data might be lost" << 1 << 2;
    // One byte is missing from the end column. Although line and start column are there, nothing
    // may be removed.
    QTest::newRow("cut inside remove") << QStringList{"S", "R 0 0 1"} << QStringList{"abc", "def"}
                                       << "Some data might be lost" << 0 << 1;
    QTest::newRow("empty transaction") << QStringList{"S", "E"} << QStringList{"abc", "def"} << QString() << 0 << 0;
    QTest::newRow("lines put in") << QStringList{"S", "A 1 3 X . Y_Z", "E"} << QStringList{"abc", "X", "", "Y Z", "def"}
                                  << QString() << 1 << 0;
    QTest::newRow("lines put in first") << QStringList{"S", "A 0 2 X Y", "E"} << QStringList{"X", "Y", "abc", "def"}
                                        << QString() << 1 << 0;
    // The document has two lines, so 2 is the highest position at which lines may be put in and
    // means after the last one. Position 3 stands among the damages below.
    QTest::newRow("lines put in at the end")
        << QStringList{"S", "A 2 1 X", "E"} << QStringList{"abc", "def", "X"} << QString() << 1 << 0;
    // The last text lacks one byte. The line before it is complete, but the record is taken as a
    // whole or not at all, so X does not appear either.
    QTest::newRow("cut inside lines put in") << QStringList{"S", "I 0 0 A", "E", "S", "A 1 2 X YZ"}
                                             << QStringList{"Aabc", "def"} << "Some data might be lost" << 1 << 1;
    // The unmodified mark between transactions replays as nothing.
    QTest::newRow("unmodified mark, then edited")
        << QStringList{"S", "I 0 0 A", "E", "S", "R 0 0 1", "E", "N", "S", "I 1 0 B", "E"} << QStringList{"abc", "Bdef"}
        << QString() << 3 << 0;

    // Damage stops the replay at the damaged record: the transactions
    // before it stay, the one it is in keeps what it had done, nothing
    // after it is applied.
    const QStringList before{"S", "I 0 1 A", "E"};
    // This transaction is good by itself. A Z in the result would show that the replay went on
    // behind the damage.
    const QStringList after{"S", "I 1 0 Z", "E"};
    const QStringList replayed{"aAbc", "def"};
    const QString lost = QStringLiteral("Some data might be lost");
    // The name of the row, and the damaged record in the notation of records().
    struct Damage {
        const char *what;
        const char *record;
    };
    const Damage damages[] = {
        {"insert at column 2,000,000,000", "I 0 2000000000 X"},
        {"insert just past the line end", "I 0 5 X"},
        {"insert at a negative column", "I 0 -1 X"},
        {"insert on a line past the end", "I 2 0 X"},
        {"insert on a negative line", "I -2147483648 0 X"},
        {"insert holding a line break", "I 0 0 x\ny"},
        {"insert whose text length lies past the end", "I! 0 0 2147483647"},
        {"insert whose text length is near 2^32", "I! 0 0 4294967294"},
        {"wrap on a line past the end", "W 2 0"},
        {"wrap past the line end", "W 0 5"},
        {"wrap at a negative column", "W 1 -3"},
        {"unwrap of the first line", "U 0"},
        {"unwrap of a line past the end", "U 2"},
        {"unwrap of line 2^31 - 1", "U 2147483647"},
        {"remove past the line end", "R 0 1 5"},
        {"remove ending before its start", "R 0 2 1"},
        {"remove from a negative column", "R 0 -1 2"},
        {"remove on a line past the end", "R 7 0 1"},
        {"lines put in past the end", "A 3 1 X"},
        {"lines put in before a negative line", "A -1 1 X"},
        {"no lines put in", "A 1 0"},
        {"more lines put in than the journal holds", "A 1 1000 X"},
        {"lines put in with a line break", "A 1 2 X x\ny"},
    };
    for (const Damage &damage : damages) {
        // The damaged record is the first of its transaction here, so that transaction leaves no
        // undo step and the one before it is the only step.
        QTest::newRow(damage.what) << (before + QStringList{"S", QString::fromUtf8(damage.record), "E"} + after)
                                   << replayed << lost << 1 << 0;
        // The same record after an edit of its own transaction, which stays.
        QTest::newRow(qPrintable(QStringLiteral("%1, inside a transaction").arg(QLatin1String(damage.what))))
            << (before + QStringList{"S", "I 1 1 Q", QString::fromUtf8(damage.record), "E"} + after)
            << QStringList{"aAbc", "dQef"} << lost << 2 << 0;
    }
}

void SwapFileTest::fuzzedJournals_data()
{
    QTest::addColumn<QByteArray>("journal");
    // Found by the journal's fuzz target: an insert at column 1,785,294,963
    // asked for an allocation of 2^64 - 1 bytes.
    QTest::newRow("insert far past the line") << QByteArray::fromBase64(
        "AAAAE1phem9kIFN3YXAgRmlsZSAyLjAAAAAQAAAAAAAAAAAAAAAAAAAAAFNJAAAAAGppcHMAAAAEbmV3IFcAAAAB"
        "AAAAA0VTVQAAAABSAAAAAQAAAAAAAAACRQ==");
}

// Journals the fuzz target found faults with replay into a small document
// without a fault and stop at the damage, keeping the text.
void SwapFileTest::fuzzedJournals()
{
    QFETCH(QByteArray, journal);
    VexaTest::MessageCapture capture;
    ZazodDocument doc;
    // Five lines, one of them empty, give the records real positions to meet. The replay reads
    // from a stream over the bytes in memory, so no file, load or offer comes into it.
    QVERIFY(doc.setText(QStringLiteral("line 0\nline 1\nline 2 with more text\n\nline 4")));
    QDataStream stream(&journal, QIODevice::ReadOnly);
    doc.swapFile()->recover(stream, false);
    // A replay that stops inside a transaction still has to close the edit it opened; otherwise
    // the document would remain in an unfinished edit.
    QVERIFY(!doc.isEditRunning());
    QCOMPARE(doc.lines(), 5);
}

void SwapFileTest::replay()
{
    QFETCH(QStringList, journal);
    QFETCH(QStringList, lines);
    QFETCH(QString, warning);
    QFETCH(int, undoSteps);
    QFETCH(int, cut);

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/r.txt");
    QVERIFY(writeAll(path, "abc\ndef"));
    // The digest is right in all the rows, so the load offers each journal and the damage is met
    // by the replay itself. Bytes are cut off after the journal is put together, so the header
    // stays whole.
    QByteArray data = header(md5("abc\ndef")) + records(journal);
    data.chop(cut);
    QVERIFY(writeAll(journalOf(dir.path(), QStringLiteral("r.txt")), data));

    VexaTest::MessageCapture capture;
    ZazodDocument doc;
    Zazod::SwapFile &swap = *doc.swapFile();
    QVERIFY(load(doc, path));
    QVERIFY(swap.shouldRecover());
    swap.recover();

    QCOMPARE(linesOf(doc), lines);
    // Whatever the replay met, the document has to be usable afterwards: editable, with no edit
    // open, and with tracking on, so that new edits are recorded.
    QVERIFY(doc.isReadWrite());
    QVERIFY(!doc.isEditRunning());
    QCOMPARE(doc.undoCount(), undoSteps);
    QVERIFY(swap.isTrackingEnabled());
    if (warning.isEmpty())
        QVERIFY2(!hasText(capture.texts(QtWarningMsg), QStringLiteral("Some data might be lost"))
                     && !hasText(capture.texts(QtWarningMsg), QStringLiteral("Unknown type")),
                 qPrintable(capture.texts(QtWarningMsg).join(QLatin1Char('|'))));
    else
        QVERIFY2(hasText(capture.texts(QtWarningMsg), warning),
                 qPrintable(capture.texts(QtWarningMsg).join(QLatin1Char('|'))));

    // Later edits are appended to the journal, also after a damaged one.
    type(doc, 0, 0, QStringLiteral("!"));
    // The old bytes stay as they were, the damaged ones included, and the new transaction starts
    // right behind them.
    QCOMPARE(readAll(journalOf(dir.path(), QStringLiteral("r.txt"))).toHex(),
             (data + records({"S", "I 0 0 !", "E"})).toHex());
}

// A journal damaged over a long stretch: every byte of it is skipped, and
// the diagnostics do not grow with it.
void SwapFileTest::longRunOfUnknownBytes()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/j.txt");
    QVERIFY(writeAll(path, "abc\ndef"));
    // The stretch is 1 << 20, that is 1,048,576 bytes long, between two good transactions. Both
    // must be applied, so the replay has to find its way back at the S behind it.
    const QByteArray data = header(md5("abc\ndef")) + records({"S", "I 0 0 A", "E"}) + QByteArray(1 << 20, char(0x88))
                            + records({"S", "I 1 0 B", "E"});
    QVERIFY(writeAll(journalOf(dir.path(), QStringLiteral("j.txt")), data));

    VexaTest::MessageCapture capture;
    ZazodDocument doc;
    QVERIFY(load(doc, path));
    QVERIFY(doc.swapFile()->shouldRecover());
    doc.swapFile()->recover();
    QCOMPARE(linesOf(doc), (QStringList{QStringLiteral("Aabc"), QStringLiteral("Bdef")}));
    const QStringList warnings = capture.texts(QtWarningMsg);
    // A warning for each byte would give more than a million. The first unknown type is still
    // named, 0x88 being -120 as a signed character, and the total is given once for the whole
    // stretch.
    QVERIFY2(warnings.size() < 100, qPrintable(QStringLiteral("%1 warnings").arg(warnings.size())));
    QVERIFY2(hasText(warnings, QStringLiteral("Unknown type: -120")), qPrintable(warnings.join(QLatin1Char('|'))));
    QVERIFY2(hasText(warnings, QStringLiteral("1048576 bytes of unknown type")),
             qPrintable(warnings.join(QLatin1Char('|'))));
}

void SwapFileTest::crashInsideLargeEdit_data()
{
    QTest::addColumn<bool>("killedInside");
    // Killed while the paste is being made: the journal ends before it.
    QTest::newRow("killed inside the paste") << true;
    // Killed after the paste, the journal then cut inside it by hand, as a
    // power cut in the middle of the write would leave it.
    QTest::newRow("journal cut inside the paste") << false;
}

void SwapFileTest::crashInsideLargeEdit()
{
    QFETCH(bool, killedInside);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/big.txt");
    QVERIFY(writeAll(path, "abc\ndef\n"));
    const QString journal = journalOf(dir.path(), QStringLiteral("big.txt"));
    const QString paste = largePaste();
    // Two typed characters and a wrap, three complete transactions before the paste. The
    // document's last line is empty, and the paste goes there.
    const QStringList before{QStringLiteral("Aa"), QStringLiteral("bc"), QStringLiteral("def!"), QString()};

    const int ended = killingSignal([&]() {
        ZazodDocument doc;
        if (!load(doc, path))
            return;
        type(doc, 0, 0, QStringLiteral("A"));
        type(doc, 1, 3, QStringLiteral("!"));
        doc.editStart();
        doc.editWrapLine(0, 2);
        doc.editEnd();
        if (linesOf(doc) != before)
            return;
        int pasted = 0;
        // The kill comes from inside the insertion, once more than 30,000 of the 40,000 characters
        // are in, while the transaction is still open. In the other row the handler just counts,
        // and the kill follows the finished paste.
        QObject::connect(&doc.buffer(), &Zazod::TextBuffer::textInserted,
                         [&](const Penna::Cursor &, const QString &text) {
                             pasted += text.size();
                             if (killedInside && pasted > paste.size() * 3 / 4)
                                 ::kill(::getpid(), SIGKILL);
                         });
        doc.insertText(Penna::Cursor(3, 0), paste);
        ::kill(::getpid(), SIGKILL);
    });
    QCOMPARE(ended, SIGKILL);

    QByteArray data = readAll(journal);
    // Holds for both rows. If the kill came during the paste, no part of the paste may have
    // reached the file, since the journal must end with a complete transaction.
    QVERIFY2(data.endsWith('E'), "the journal must end with a complete transaction");
    if (!killedInside) {
        // Shows that the paste was journalled before it is cut. The pasted text is ASCII, so
        // characters and bytes are equal in number, and half of it, 20,000 bytes, is taken away.
        QVERIFY2(data.size() > paste.size(),
                 qPrintable(QStringLiteral("journal of %1 bytes, paste of %2").arg(data.size()).arg(paste.size())));
        data.chop(paste.size() / 2);
        QVERIFY(writeAll(journal, data));
    }

    VexaTest::MessageCapture capture;
    ZazodDocument doc;
    Zazod::SwapFile &swap = *doc.swapFile();
    QVERIFY(load(doc, path));
    QVERIFY(swap.shouldRecover());
    swap.recover();
    QVERIFY(!doc.isEditRunning());
    const QStringList lines = linesOf(doc);
    const bool lost = hasText(capture.texts(QtWarningMsg), QStringLiteral("Some data might be lost"));
    if (killedInside) {
        QCOMPARE(lines, before);
        QVERIFY2(!lost, qPrintable(capture.texts(QtWarningMsg).join(QLatin1Char('|'))));
    } else {
        // What the cut journal holds is replayed, and the loss reported.
        QVERIFY(lost);
        // Just the first three lines can be compared as they were; the fourth was the empty one
        // the paste went into. Between 10 and 1,000 lines means that a part of the paste came
        // back, but not the whole.
        QCOMPARE(lines.mid(0, 3), before.mid(0, 3));
        QVERIFY2(lines.size() > 10 && lines.size() < 1000, qPrintable(QString::number(lines.size())));
        QCOMPARE(lines.at(3), QStringLiteral("pasted line 000 of the clipboard's text"));
    }
}

void SwapFileTest::failedWriteKeepsCompleteTransactions()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/full.txt");
    QVERIFY(writeAll(path, "abc\n"));
    const QString journal = journalOf(dir.path(), QStringLiteral("full.txt"));
    const QByteArray complete = header(md5("abc\n")) + records({"S", "I 0 0 A", "E"});

    // A disk with room for the first transaction only.
    const int status = VexaTest::runInChild([&]() {
        // The header and the first transaction take 59 bytes and fit well below 4,096, while the
        // paste does not. The limit is set in a child, so the tests that follow are not bound by
        // it.
        if (!VexaTest::limitFileSize(4096))
            return 10;
        ZazodDocument doc;
        if (!load(doc, path))
            return 1;
        type(doc, 0, 0, QStringLiteral("A"));
        if (readAll(journal) != complete)
            return 2;
        doc.insertText(Penna::Cursor(1, 0), largePaste());
        // The document is not harmed; the journal keeps what it had.
        if (doc.lines() != 1002 || doc.line(0) != QLatin1String("Aabc") || !doc.isModified())
            return 3;
        if (readAll(journal) != complete)
            return 4;
        // Later edits build on the lost one: none is recorded.
        type(doc, 0, 0, QStringLiteral("B"));
        if (readAll(journal) != complete)
            return 5;
        if (doc.line(0) != QLatin1String("BAabc"))
            return 6;
        // Ended as by a crash: the journal stays.
        ::_exit(0);
    });
    if (status == 10)
        QSKIP("the file size cannot be limited here");
    QVERIFY2(status == 0, qPrintable(QStringLiteral("the child failed at check %1").arg(status)));

    ZazodDocument doc;
    QVERIFY(load(doc, path));
    QVERIFY(doc.swapFile()->shouldRecover());
    doc.swapFile()->recover();
    QCOMPARE(linesOf(doc), (QStringList{QStringLiteral("Aabc"), QString()}));
}

void SwapFileTest::failedFirstWriteLeavesNoJournal()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/full.txt");
    QVERIFY(writeAll(path, "abc\n"));
    const QString journal = journalOf(dir.path(), QStringLiteral("full.txt"));

    // A disk without room even for the journal's header.
    const int status = VexaTest::runInChild([&]() {
        // Sixteen bytes do not even hold the header's tag, so the first write of the journal
        // fails.
        if (!VexaTest::lowerFileSizeLimit(16))
            return 10;
        VexaTest::MessageCapture capture;
        ZazodDocument doc;
        if (!load(doc, path))
            return 1;
        type(doc, 0, 0, QStringLiteral("A"));
        // An empty journal would pass for one that has nothing to recover.
        if (QFile::exists(journal))
            return 2;
        const QStringList warnings = capture.texts(QtWarningMsg);
        // The warning has to give the system's reason for the failure, so the error number must be
        // read before another call changes it. The texts go to stderr if they are wrong, as this
        // runs in the child.
        if (!hasText(warnings, QStringLiteral("Can't write swap file"))
            || !hasText(warnings, QStringLiteral("File too large"))
            || hasText(warnings, QStringLiteral("Unknown error"))) {
            fprintf(stderr, "%s\n", qPrintable(warnings.join(QLatin1Char('|'))));
            return 3;
        }
        // Later edits build on the lost one: none starts a journal of its own.
        type(doc, 0, 0, QStringLiteral("B"));
        if (QFile::exists(journal))
            return 4;
        if (doc.line(0) != QLatin1String("BAabc") || !doc.isModified())
            return 5;
        // Saving starts afresh: the next edit journals again.
        VexaTest::restoreFileSizeLimit();
        // The save makes the file's text the new starting point, and the lost edit no longer
        // matters. With the limit lifted, the next edit has to give a complete journal with the
        // digest of the saved file.
        if (!doc.buffer().save(path) || QFile::exists(journal))
            return 6;
        type(doc, 0, 0, QStringLiteral("C"));
        if (readAll(journal) != header(md5(readAll(path))) + records({"S", "I 0 0 C", "E"})) {
            fprintf(stderr, "%s\n%s\n", readAll(journal).toHex().constData(), readAll(path).constData());
            return 7;
        }
        return 0;
    });
    if (status == 10)
        QSKIP("the file size cannot be limited here");
    QVERIFY2(status == 0, qPrintable(QStringLiteral("the child failed at check %1").arg(status)));
}

void SwapFileTest::replayedTransactionsAreUndoSteps()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/u.txt");
    QVERIFY(writeAll(path, "abc"));
    // The two characters stand side by side, as if typed in a row. They were separate
    // transactions, so the replay must not merge them into one undo step.
    QVERIFY(writeAll(journalOf(dir.path(), QStringLiteral("u.txt")),
                     header(md5("abc")) + records({"S", "I 0 3 d", "E", "S", "I 0 4 e", "E"})));
    ZazodDocument doc;
    Zazod::SwapFile &swap = *doc.swapFile();
    QVERIFY(load(doc, path));
    swap.recover();
    QCOMPARE(doc.line(0), QStringLiteral("abcde"));
    QVERIFY(doc.isModified());
    doc.undo();
    QCOMPARE(doc.line(0), QStringLiteral("abcd"));
    doc.undo();
    QCOMPARE(doc.line(0), QStringLiteral("abc"));
}

void SwapFileTest::replayedLinesPutInAsTheLiveEdit_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("one line") << 20 << 7 << 7;
    QTest::newRow("many lines") << 400 << 3 << 330;
    QTest::newRow("at the document's end") << 400 << 300 << 399;
    QTest::newRow("at the document's start") << 400 << 0 << 99;
}

// Edited lines removed and put back by undo: the journal holds the lines
// put back as one record, and its replay is one edit and one undo step as
// the live undo was, leaving the text and markers the live session had. Its
// undo takes them away in one edit, back to the state before the live undo,
// and its redo puts them back in one.
void SwapFileTest::replayedLinesPutInAsTheLiveEdit()
{
    QFETCH(int, lines);
    QFETCH(int, from);
    QFETCH(int, to);

    QTemporaryDir dir;
    QTemporaryDir other;
    QStringList fileLines;
    for (int i = 0; i < lines; ++i)
        fileLines << QStringLiteral("line %1").arg(i);
    const QByteArray content = fileLines.join(QLatin1Char('\n')).toUtf8();
    QVERIFY(writeAll(dir.path() + QStringLiteral("/p.txt"), content));
    QVERIFY(writeAll(other.path() + QStringLiteral("/p.txt"), content));

    QStringList removed;
    QStringList live;
    {
        ZazodDocument doc;
        QVERIFY(load(doc, dir.path() + QStringLiteral("/p.txt")));
        doc.editStart();
        for (int line = from; line <= to; ++line)
            doc.editInsertText(line, 0, QStringLiteral("edited "));
        doc.editEnd();
        QVERIFY(doc.editRemoveLines(from, to));
        // The state after the removal is noted down, because the undo of the replayed document has
        // to return to it further on.
        removed = linesAndMarkers(doc);
        doc.undo();
        live = linesAndMarkers(doc);
        QCOMPARE(doc.lines(), lines);
        // As a killed editor leaves it.
        const QByteArray journal = readAll(journalOf(dir.path(), QStringLiteral("p.txt")));
        const QByteArray record = 'A' + be32(from) + be32(to - from + 1);
        QVERIFY2(journal.contains(record), qPrintable(lastBytes(journal)));
        // Copied while the document is open, to a folder where the same file lies without a
        // session of its own.
        QVERIFY(writeAll(journalOf(other.path(), QStringLiteral("p.txt")), journal));
    }

    ZazodDocument doc;
    QVERIFY(load(doc, other.path() + QStringLiteral("/p.txt")));
    QVERIFY(doc.swapFile()->shouldRecover());
    doc.swapFile()->recover();
    QCOMPARE(linesAndMarkers(doc), live);
    // The edit, the removal and the lines put back.
    QCOMPARE(doc.undoCount(), 3);
    // The replayed step consists of a single item, however many lines it put in. An item for every
    // line would give the same text but cost memory and time when undone.
    QCOMPARE(doc.undoManager()->undoGroups().last()->items().size(), 1);

    // Watches the buffer from here on, so the replay itself is not counted. The undo must take the
    // lines out in one run and the redo put them back in one, with no edit of a single line in
    // between.
    const DocumentFixture::LineRunEdits edits(&doc.buffer());
    doc.undo();
    QCOMPARE(linesAndMarkers(doc), removed);
    QCOMPARE(edits.removed, (QList<QPair<int, int>>{{from, to}}));
    doc.redo();
    QCOMPARE(linesAndMarkers(doc), live);
    QCOMPARE(edits.inserted, (QList<QPair<int, int>>{{from, to}}));
    QCOMPARE(edits.lineEdits, 0);
}

void SwapFileTest::replayedLinesAsLineObjects_data()
{
    QTest::addColumn<int>("fileLines");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("savedFirst");
    struct Row {
        const char *name;
        int fileLines;
        int at;
        int count;
        const char *kind;
    };
    // Where at equals fileLines the lines go behind the last one. An empty file still has one
    // line, so for it position 0 is before that line and position 1 after it.
    const Row rows[] = {
        {"a few lines in the middle", 10, 5, 3, "mixed"},
        {"a few lines first", 10, 0, 3, "mixed"},
        {"one line first", 10, 0, 1, "mixed"},
        {"one line in the middle", 10, 4, 1, "mixed"},
        {"a few lines at the end", 10, 10, 3, "mixed"},
        {"many blocks in the middle", 300, 100, 1000, "mixed"},
        {"many blocks first", 300, 0, 1000, "mixed"},
        {"many blocks at the end", 300, 300, 1000, "mixed"},
        {"before a block's first line", 300, 64, 200, "mixed"},
        {"many empty lines", 300, 100, 1000, "empty"},
        {"many empty lines at the end", 300, 300, 1000, "empty"},
        {"empty lines far in", 300, 100, 1000, "empty far in"},
        {"into an empty file", 0, 0, 200, "mixed"},
        {"after an empty file's line", 0, 1, 200, "mixed"},
    };
    // Saved first, the lines are saved before anything made their objects.
    for (const bool savedFirst : {false, true}) {
        for (const Row &row : rows) {
            QTest::addRow("%s%s", row.name, savedFirst ? ", saved first" : "")
                << row.fileLines << row.at << row.count << QString::fromLatin1(row.kind) << savedFirst;
        }
    }
}

// A record of lines put in replays as its lines' objects put in by one edit
// did: the same text, markers (modified, saved after a save), cursors,
// revisions, undo step and signal, the same later edits inside the lines
// and their records in the journal, before and after a save.
void SwapFileTest::replayedLinesAsLineObjects()
{
    QFETCH(int, fileLines);
    QFETCH(int, at);
    QFETCH(int, count);
    QFETCH(QString, kind);
    QFETCH(bool, savedFirst);

    QTemporaryDir dir;
    QTemporaryDir other;
    QStringList file;
    for (int i = 0; i < fileLines; ++i)
        file << QStringLiteral("file line %1").arg(i);
    const QByteArray content = file.join(QLatin1Char('\n')).toUtf8();
    const QString path = dir.path() + QStringLiteral("/p.txt");
    const QString referencePath = other.path() + QStringLiteral("/p.txt");
    QVERIFY(writeAll(path, content));
    QVERIFY(writeAll(referencePath, content));
    const QString journalPath = journalOf(dir.path(), QStringLiteral("p.txt"));
    // One document gets the journal and replays it; the other has the same file but no journal,
    // and the lines are put in by hand as the reference.
    const QByteArray journal = header(md5(content)) + putInRecord(at, count, kind);
    QVERIFY(writeAll(journalPath, journal));

    ZazodDocument replayed;
    ZazodDocument reference;
    QVERIFY(load(replayed, path));
    QVERIFY(load(reference, referencePath));
    // The cursors are set before the lines are put in, so the replay has to move them. Both sets
    // are made at the same positions in the same order.
    const auto replayedCursors = cursorsAround(replayed, at);
    const auto referenceCursors = cursorsAround(reference, at);
    QVERIFY(replayed.swapFile()->shouldRecover());
    {
        const DocumentFixture::LineRunEdits edits(&replayed.buffer());
        replayed.swapFile()->recover();
        QCOMPARE(edits.inserted, (QList<QPair<int, int>>{{at, at + count - 1}}));
        QCOMPARE(edits.lineEdits, 0);
    }
    putInAsLineObjects(reference, at, count, kind);
    // Reading a line's markers makes its object: the whole state is read
    // only where the lines need not stay as the replay left them.
    QCOMPARE(replayed.text(), reference.text());
    QCOMPARE(replayed.revision(), reference.revision());
    QCOMPARE(replayed.undoManager()->undoGroups().last()->items().size(), 1);
    QCOMPARE(replayed.undoManager()->lastRedoCursor(), reference.undoManager()->lastRedoCursor());
    // Compared entry by entry up to the shorter list, so that the first difference is named; the
    // sizes come last, as they say the least. The state reads the markers, so calling this makes
    // the line objects, and it must not come before the save in the rows saved first.
    auto compare = [&]() {
        const QStringList expected = stateOf(reference, referenceCursors);
        const QStringList actual = stateOf(replayed, replayedCursors);
        for (int i = 0; i < qMin(expected.size(), actual.size()); ++i)
            QCOMPARE(actual.at(i), expected.at(i));
        QCOMPARE(actual.size(), expected.size());
    };
    auto save = [&]() {
        QVERIFY(saveAsDocument(replayed, path));
        QVERIFY(saveAsDocument(reference, referencePath));
    };
    // All but the first of the lines put in taken away (to the end when
    // they went there), across their blocks, and put back.
    auto removeAndPutBack = [&]() {
        if (count < 2)
            return;
        // At the document's end the removal runs to the last line. That matters for an empty file
        // with the lines put in before its own: the 200 new lines are followed by the old empty
        // one, and the removal then ends at 200 and not at 199.
        const int to = at == fileLines ? replayed.lines() - 1 : at + count - 1;
        for (ZazodDocument *doc : {&replayed, &reference})
            QVERIFY(doc->editRemoveLines(at + 1, to));
        compare();
        for (ZazodDocument *doc : {&replayed, &reference})
            doc->undo();
        compare();
    };

    // In these rows the save meets the lines exactly as the replay left them, with no line object
    // made by a comparison before it. Their markers must still turn from modified to saved.
    if (savedFirst) {
        save();
        removeAndPutBack();
        compare();
    } else {
        compare();
        // An edit inside the lines put in, journalled after the record.
        const int inside = at + count / 2;
        for (ZazodDocument *doc : {&replayed, &reference})
            type(*doc, inside, 0, QStringLiteral("x"));
        compare();
        QCOMPARE(readAll(journalPath).toHex(),
                 (journal + records({"S", QStringLiteral("I %1 0 x").arg(inside), "E"})).toHex());
        removeAndPutBack();
        save();
        compare();
        removeAndPutBack();
    }

    // Every step undone back to the file's text, then redone.
    while (reference.undoCount() > 0) {
        reference.undo();
        replayed.undo();
        compare();
    }
    // Loading an empty file gives one empty line, not none.
    QCOMPARE(linesOf(replayed), fileLines > 0 ? file : QStringList{QString()});
    while (reference.redoCount() > 0) {
        reference.redo();
        replayed.redo();
        compare();
    }
}

// A record of a million-line insertion replays into no more memory than
// its text takes when the file is opened: twice its bytes for ASCII text
// (the characters are UTF-16), with no object made for each line.
void SwapFileTest::replayOfManyLinesHoldsTheTextOnce()
{
    // A sanitizer keeps memory of its own for checks, which would be counted with the document's.
    if (VexaTest::underSanitizer())
        QSKIP("the sanitizer's own memory hides the replay's");
    const int count = 200000;
    // The number is padded to seven digits, so the lines are equally long and the size of the text
    // does not depend on which of them are counted.
    auto lineText = [](int i) {
        return QByteArray("replayed line ") + QByteArray::number(i).rightJustified(7, '0')
               + " of one journal record of many lines, about as long as the lines of source files";
    };
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/m.txt");
    const QString opened = dir.path() + QStringLiteral("/o.txt");
    QVERIFY(writeAll(path, "start"));
    qint64 textBytes = 0;
    {
        // Written line by line: the test holds neither the journal nor the text.
        QFile journal(journalOf(dir.path(), QStringLiteral("m.txt")));
        QFile text(opened);
        QVERIFY(journal.open(QIODevice::WriteOnly) && text.open(QIODevice::WriteOnly));
        QDataStream stream(&journal);
        // QDataStream writes big-endian numbers and puts a length before a byte array, the same
        // form the helpers above build in memory. It lets the journal go to disk in pieces, so the
        // test's own copies do not disturb the measurement.
        stream << QByteArray("Zazod Swap File 2.0") << md5("start") << qint8('S') << qint8('A') << qint32(1)
               << qint32(count);
        for (int i = 0; i < count; ++i) {
            const QByteArray line = lineText(i);
            stream << line;
            // Written with the line break in front, the opened file has an empty first line and
            // count + 1 lines, the same number the replay leaves with "start" on top.
            text.write("\n" + line);
            textBytes += line.size() + 1;
        }
        stream << qint8('E');
        QVERIFY(journal.flush() && text.flush());
    }

    // Opening the same text from a file, for the figures.
    qint64 openPeak = 0;
    {
        ZazodDocument doc;
        openPeak = VexaTest::peakGrowth([&]() { QVERIFY(load(doc, opened)); });
        QCOMPARE(doc.lines(), count + 1);
    }

    ZazodDocument doc;
    QVERIFY(load(doc, path));
    QVERIFY(doc.swapFile()->shouldRecover());
    // Taken after the load and before the replay. The resident size then grows by what recovering
    // keeps, while the peak also covers what it needs in passing.
    const qint64 before = VexaTest::statusBytes("VmRSS:");
    const qint64 peak = VexaTest::peakGrowth([&]() { doc.swapFile()->recover(); });
    const qint64 kept = VexaTest::statusBytes("VmRSS:") - before;
    QCOMPARE(doc.lines(), count + 1);
    QCOMPARE(doc.line(count), QString::fromLatin1(lineText(count - 1)));
    // Reading a marker makes a line's object, so this check stands after both measurements.
    QVERIFY(doc.plainZazodTextLine(count / 2)->markedAsModified());
    if (peak < 0 || before < 0)
        QSKIP("the process's memory cannot be read here");
    const double text = double(textBytes);
    qInfo("%lld bytes of text: opened at peak %.2f times its size, replayed at peak %.2f, kept %.2f", textBytes,
          openPeak / text, peak / text, kept / text);
    // Two bytes for each ASCII character are unavoidable in UTF-16. The limit of 2.25 leaves a
    // quarter of the text's size for everything else, which an object for each line or a second
    // copy of the text would exceed.
    QVERIFY2(peak <= 2.25 * text, qPrintable(QStringLiteral("peak %1 times the text").arg(peak / text)));
    QVERIFY2(kept <= 2.25 * text, qPrintable(QStringLiteral("kept %1 times the text").arg(kept / text)));
}

void SwapFileTest::replayKeepsNulCharacters_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("lines");
    // The length is given because a string made without it would end at the null character. The
    // same holds for the byte arrays in the rows.
    const QString nul = QString::fromLatin1("a\0b", 3);
    // The document holds "abc" and "def".
    QTest::newRow("text put in") << ("SI" + be32(1) + be32(0) + bytesField(QByteArray("a\0b", 3)) + "E")
                                 << QStringList{QStringLiteral("abc"), nul + QStringLiteral("def")};
    // The second line consists of the null character alone: it has one character and is not an
    // empty line. The records are put together from bytes here, as the notation of records() has
    // no way to write this character.
    QTest::newRow("lines put in") << ("SA" + be32(1) + be32(2) + bytesField(QByteArray("a\0b", 3))
                                      + bytesField(QByteArray("\0", 1)) + "E")
                                  << QStringList{QStringLiteral("abc"), nul, QString(QChar(0)), QStringLiteral("def")};
}

// A line holding a null character (a binary file's) is journalled whole;
// its replay keeps what follows the null character.
void SwapFileTest::replayKeepsNulCharacters()
{
    QFETCH(QByteArray, record);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/z.txt");
    QVERIFY(writeAll(path, "abc\ndef"));
    QVERIFY(writeAll(journalOf(dir.path(), QStringLiteral("z.txt")), header(md5("abc\ndef")) + record));
    ZazodDocument doc;
    QVERIFY(load(doc, path));
    doc.swapFile()->recover();
    QCOMPARE(linesOf(doc), lines);
}

void SwapFileTest::replayPlacesCursorAfterLastChange()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/c.txt");
    QVERIFY(writeAll(path, "abcdef"));
    QVERIFY(writeAll(journalOf(dir.path(), QStringLiteral("c.txt")),
                     header(md5("abcdef")) + records({"S", QString::fromUtf8("I 0 3 x\xe2\x82\xac"), "E"})));
    ZazodDocument doc;
    Zazod::SwapFile &swap = *doc.swapFile();
    QVERIFY(load(doc, path));
    ZazodView view(&doc);
    doc.setActiveView(&view);
    swap.recover();
    // The literal is split because "def" consists of hexadecimal digits and would be read as part
    // of the escape before it.
    QCOMPARE(doc.line(0), QString::fromUtf8("abcx\xe2\x82\xac"
                                            "def"));
    QCOMPARE(view.cursorPosition(), Penna::Cursor(0, 5));
}

// Whatever the journal's shape, the replay leaves the text, the markers, the
// moving cursors and the undo history that the same edits made one by one
// leave, and undoing and redoing it does too.
void SwapFileTest::replayMatchesEditByEdit_data()
{
    QTest::addColumn<QString>("shape");
    for (const char *shape : {"inserts at the start", "inserts in the middle", "inserts at the end", "removals",
                              "wraps and joins", "small edits", "alternating lines", "mixed"})
        QTest::newRow(shape) << QString::fromLatin1(shape);
}

void SwapFileTest::replayMatchesEditByEdit()
{
    QFETCH(QString, shape);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/long.txt");
    const QByteArray file = longLinesFile();
    QVERIFY(writeAll(path, file));
    QStringList model = QString::fromUtf8(file).split(QLatin1Char('\n'));
    const QStringList original = model;
    // The call changes the model into the final text, so the original is copied before it. The
    // three texts are then the file, what the replay must leave, and what undoing it must bring
    // back.
    const JournalTransactions transactions = generatedEdits(shape, model);
    QVERIFY(
        writeAll(journalOf(dir.path(), QStringLiteral("long.txt")), header(md5(file)) + journalOfEdits(transactions)));

    // The replayed document highlighted from the start, so that each edit
    // meets lines that carry highlighting; the other one only at the end.
    auto highlighted = [](ZazodDocument &doc) {
        // Reports a failure here rather than in the comparison of attributes, which would also
        // match if neither document were highlighted.
        QVERIFY(doc.setHighlightingMode(QStringLiteral("C++")));
        doc.buffer().ensureHighlighted(doc.lines() - 1);
        QVERIFY(doc.buffer().highlightedUpTo() > 0);
    };
    ZazodDocument replayed;
    QVERIFY(load(replayed, path));
    highlighted(replayed);
    auto replayedCursors = cursorsAround(replayed, 0);
    replayed.swapFile()->recover();

    ZazodDocument direct;
    QVERIFY(load(direct, dir.path() + QStringLiteral("/long.txt")));
    // The journal lies beside the file this document loads too. Discarding it makes the document
    // editable, and with tracking off the edits applied next are not journalled themselves.
    direct.swapFile()->discard();
    direct.swapFile()->setTrackingEnabled(false);
    auto directCursors = cursorsAround(direct, 0);
    applyEdits(direct, transactions);
    highlighted(direct);

    QCOMPARE(linesOf(replayed), model);
    // The text has just been checked against the model; this adds the markers, the cursors, the
    // revision and the undo counts, which the model does not know.
    QCOMPARE(stateOf(replayed, replayedCursors), stateOf(direct, directCursors));
    // The highlighting may lag behind the edits, so it is brought up to the last line before the
    // attributes are compared.
    replayed.buffer().ensureHighlighted(replayed.lines() - 1);
    for (int line = 0; line < direct.lines(); ++line) {
        QVERIFY2(replayed.plainZazodTextLine(line)->attributesList()
                     == direct.plainZazodTextLine(line)->attributesList(),
                 qPrintable(QStringLiteral("the highlighting of line %1 differs").arg(line)));
    }
    // Both documents are known to have the same number of undo steps here, so counting one of them
    // is enough. The states are compared once the file's text is reached.
    while (replayed.undoCount() > 0) {
        replayed.undo();
        direct.undo();
    }
    QCOMPARE(linesOf(replayed), original);
    QCOMPARE(stateOf(replayed, replayedCursors), stateOf(direct, directCursors));
    while (replayed.redoCount() > 0)
        replayed.redo();
    QCOMPARE(linesOf(replayed), model);
}

// Escape during a long replay cancels it: the document is the file's text
// again, unmodified, with nothing to undo, the journal is as it was, and the
// recovery is offered again; recovering then replays all of it.
void SwapFileTest::longReplayCanBeCancelled()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/cancel.txt");
    QVERIFY(writeAll(path, "file text"));
    const QString journal = journalOf(dir.path(), QStringLiteral("cancel.txt"));
    QStringList items;
    for (int i = 0; i < 400; ++i)
        items << QStringLiteral("S") << QStringLiteral("I 0 0 %1_").arg(i) << QStringLiteral("E");
    const QByteArray data = header(md5("file text")) + records(items);
    QVERIFY(writeAll(journal, data));

    ZazodDocument doc;
    QVERIFY(load(doc, path));
    ZazodView view(&doc);
    doc.setActiveView(&view);
    const QStringList loaded = linesAndMarkers(doc);
    // The pacing is static and so holds for the whole process; it is changed for the replay and
    // set back right after it. The key press below can take effect only if the replay turns the
    // event loop.
    ZazodLongOperation::setPacing(0, 0);
    // The undo steps the replay had made at most: the undo that follows
    // the cancel changes the text too.
    int replayed = 0;
    bool escaped = false;
    const QMetaObject::Connection escapeMidway = connect(&doc, &Penna::Document::textChanged, [&]() {
        // The largest count is kept, because taking the edits back also reports changes, with the
        // count going down again.
        replayed = qMax(replayed, doc.undoCount());
        // The key is posted halfway, and once only: the undo after the cancel could pass the count
        // of 200 a second time. Posting hands the events to Qt, which deletes them and delivers
        // them when the replay next lets events through.
        if (doc.undoCount() == 200 && !escaped) {
            escaped = true;
            QCoreApplication::postEvent(view.viewInternal(),
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            QCoreApplication::postEvent(view.viewInternal(),
                                        new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
        }
    });
    doc.swapFile()->recover();
    disconnect(escapeMidway);
    ZazodLongOperation::setPacing(-1, -1);

    // At least the 200 steps before the key were made and fewer than the 400 of the journal, so
    // the replay was stopped on its way and did not just finish.
    QVERIFY2(replayed >= 200 && replayed < 400, qPrintable(QString::number(replayed)));
    QCOMPARE(linesAndMarkers(doc), loaded);
    QVERIFY(!doc.isModified());
    QCOMPARE(doc.undoCount(), 0);
    QCOMPARE(doc.redoCount(), 0);
    // The document is back in the state after the load: protected, with the message shown again
    // and the journal unchanged byte for byte. Nothing of the partial replay may have been
    // appended to it.
    QVERIFY(!doc.isReadWrite());
    QCOMPARE(readAll(journal), data);
    QVERIFY(doc.swapFile()->shouldRecover());
    QVERIFY(doc.swapFile()->message());
    QCOMPARE(doc.swapFile()->message()->text(), QStringLiteral("The file was not closed properly."));

    doc.swapFile()->recover();
    QVERIFY(doc.line(0).startsWith(QStringLiteral("399 398 ")));
    QVERIFY(doc.line(0).endsWith(QStringLiteral(" 0 file text")));
    QVERIFY(doc.isModified());
    QVERIFY(doc.isReadWrite());
    // The second attempt has one step for each transaction, and the cancelled one left no steps
    // that would add to them.
    QCOMPARE(doc.undoCount(), 400);
    QVERIFY(!doc.swapFile()->shouldRecover());
}

// A replay that turns the event loop shows in the views how far it got, and
// the message goes with the end of the replay.
void SwapFileTest::longReplayShowsProgress()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/progress.txt");
    QVERIFY(writeAll(path, "x"));
    QStringList items;
    for (int i = 0; i < 300; ++i)
        items << QStringLiteral("S") << QStringLiteral("I 0 0 y") << QStringLiteral("E");
    QVERIFY(writeAll(journalOf(dir.path(), QStringLiteral("progress.txt")), header(md5("x")) + records(items)));

    ZazodDocument doc;
    QVERIFY(load(doc, path));
    ZazodView view(&doc);
    doc.setActiveView(&view);
    // The message is looked up among the document's children by how its text begins, as the replay
    // gives out no pointer to it. The same search after the replay must find nothing.
    auto progressTexts = [&doc]() {
        QStringList texts;
        for (const Penna::Message *message : doc.findChildren<Penna::Message *>()) {
            if (message->text().startsWith(QStringLiteral("Recovering data:")))
                texts << message->text();
        }
        return texts;
    };
    ZazodLongOperation::setPacing(0, 0);
    QStringList seen;
    // Each change of the text during the replay notes the message shown at that moment, so the
    // list follows the progress from start to end.
    const QMetaObject::Connection watch = connect(&doc, &Penna::Document::textChanged,
                                                  [&]() { seen << progressTexts(); });
    doc.swapFile()->recover();
    disconnect(watch);
    ZazodLongOperation::setPacing(-1, -1);

    QVERIFY2(!seen.isEmpty(), "no progress message during the replay");
    QVERIFY2(seen.contains(QStringLiteral("Recovering data: 0% (Escape cancels)")), qPrintable(seen.join(", ")));
    // A first and a last text that differ show that the percentage moved; a message that stayed at
    // 0% would pass the checks before this one.
    QVERIFY2(seen.last() != seen.first(), qPrintable(seen.join(", ")));
    QCOMPARE(progressTexts(), QStringList());
    QCOMPARE(doc.line(0), QString(300, QLatin1Char('y')) + QLatin1Char('x'));
}

void SwapFileTest::waitingJournalGetsNoEdits()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/w.txt");
    QVERIFY(writeAll(path, "abc"));
    const QString journal = journalOf(dir.path(), QStringLiteral("w.txt"));
    const QByteArray data = header(md5("abc")) + records({"S", "I 0 0 Z", "E"});
    QVERIFY(writeAll(journal, data));
    ZazodDocument doc;
    Zazod::SwapFile &swap = *doc.swapFile();
    QVERIFY(load(doc, path));
    QVERIFY(!doc.isReadWrite());

    // The user switches the document editable and types before deciding.
    doc.setReadWrite(true);
    type(doc, 0, 3, QStringLiteral("!"));
    // The records that wait apply to the file's text, and an edit made before the decision is not
    // part of their sequence. Appending it would spoil a later recovery, so the journal stays as
    // it was found and goes on being offered.
    QCOMPARE(readAll(journal).toHex(), data.toHex());
    QVERIFY(swap.shouldRecover());
}

void SwapFileTest::recoveredJournalGrows()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/g.txt");
    QVERIFY(writeAll(path, "abc"));
    const QString journal = journalOf(dir.path(), QStringLiteral("g.txt"));
    const QByteArray data = header(md5("abc")) + records({"S", "I 0 0 Z", "E"});
    QVERIFY(writeAll(journal, data));
    ZazodDocument doc;
    Zazod::SwapFile &swap = *doc.swapFile();
    QVERIFY(load(doc, path));
    swap.recover();
    // After the recovery the file on disk still has the old text, so the journal remains the one
    // place that holds the edits and has to be continued. The next edit is at column 4, behind the
    // recovered "Zabc".
    QVERIFY(QFile::exists(journal));
    QVERIFY(!swap.shouldRecover());
    type(doc, 0, 4, QStringLiteral("!"));
    QCOMPARE(readAll(journal).toHex(), (data + records({"S", "I 0 4 !", "E"})).toHex());
}

void SwapFileTest::discardRemoves()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/d.txt");
    QVERIFY(writeAll(path, "abc"));
    const QString journal = journalOf(dir.path(), QStringLiteral("d.txt"));
    QVERIFY(writeAll(journal, header(md5("abc")) + records({"S", "I 0 0 Z", "E"})));
    ZazodDocument doc;
    Zazod::SwapFile &swap = *doc.swapFile();
    QVERIFY(load(doc, path));
    // The recorded edits are given up: the journal is deleted, the file's text stays and the
    // document becomes editable.
    swap.discard();
    QVERIFY(doc.isReadWrite());
    QVERIFY(!QFile::exists(journal));
    QCOMPARE(doc.line(0), QStringLiteral("abc"));
    // The next edit starts a journal of its own against the file.
    type(doc, 0, 3, QStringLiteral("!"));
    QCOMPARE(readAll(journal).toHex(), (header(md5("abc")) + records({"S", "I 0 3 !", "E"})).toHex());
}

void SwapFileTest::recoveryInterface_data()
{
    QTest::addColumn<bool>("recover");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("journalKept");
    // A recovered journal stays because its edits are not yet in the file; a discarded one has
    // served its purpose.
    QTest::newRow("recover") << true << "Zabc" << true;
    QTest::newRow("discard") << false << "abc" << false;
}

void SwapFileTest::recoveryInterface()
{
    QFETCH(bool, recover);
    QFETCH(QString, line);
    QFETCH(bool, journalKept);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/i.txt");
    QVERIFY(writeAll(path, "abc"));
    const QString journal = journalOf(dir.path(), QStringLiteral("i.txt"));
    QVERIFY(writeAll(journal, header(md5("abc")) + records({"S", "I 0 0 Z", "E"})));
    ZazodDocument doc;
    Penna::RecoveryInterface *iface = &doc;
    // The document is used through the interface that an application sees. Before the load there
    // is no file and so nothing to recover.
    QVERIFY(!iface->isDataRecoveryAvailable());
    QVERIFY(load(doc, path));
    QVERIFY(iface->isDataRecoveryAvailable());
    if (recover)
        iface->recoverData();
    else
        iface->discardDataRecovery();
    QCOMPARE(doc.line(0), line);
    QVERIFY(doc.isReadWrite());
    QVERIFY(!iface->isDataRecoveryAvailable());
    QCOMPARE(QFile::exists(journal), journalKept);
}

void SwapFileTest::closeKeepsWaitingJournal()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/k.txt");
    QVERIFY(writeAll(path, "abc"));
    const QString journal = journalOf(dir.path(), QStringLiteral("k.txt"));
    QVERIFY(writeAll(journal, header(md5("abc")) + records({"S", "I 0 0 Z", "E"})));
    {
        ZazodDocument doc;
        Zazod::SwapFile &swap = *doc.swapFile();
        QVERIFY(load(doc, path));
        // Closing without a decision ends the waiting but does not count as a decision. The
        // journal must outlast both this call and the destructor, so that the next opening can
        // offer it again.
        swap.fileClosed();
        QVERIFY(doc.isReadWrite());
        QVERIFY(QFile::exists(journal));
    }
    QVERIFY2(QFile::exists(journal), "destroying a document must keep a journal that waits");
}

void SwapFileTest::messageActions()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/m.txt");
    QVERIFY(writeAll(path, "abc"));
    QVERIFY(
        writeAll(journalOf(dir.path(), QStringLiteral("m.txt")), header(md5("abc")) + records({"S", "I 0 0 Z", "E"})));
    ZazodDocument doc;
    Zazod::SwapFile &swap = *doc.swapFile();
    QVERIFY(load(doc, path));
    Penna::Message *message = swap.message();
    QVERIFY(message);
    QCOMPARE(message->text(), QStringLiteral("The file was not closed properly."));
    QCOMPARE(int(message->messageType()), 2);
    QVERIFY(message->wordWrap());
    QCOMPARE(message->autoHide(), -1);
    const QList<QAction *> actions = message->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("View Changes"));
    QCOMPARE(actions.at(1)->text(), QStringLiteral("Recover Data"));
    QCOMPARE(actions.at(2)->text(), QStringLiteral("Discard"));

    // Recover runs only after the message had its chance to close.
    actions.at(1)->trigger();
    QCOMPARE(doc.line(0), QStringLiteral("abc"));
    QTRY_COMPARE(doc.line(0), QStringLiteral("Zabc"));
    QTRY_VERIFY(!swap.message());
}

void SwapFileTest::diffOfJournal_data()
{
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<bool>("identical");
    // A journal with an empty transaction is offered, but its replay gives the file's own text.
    // The comparison then has nothing to show and must say so.
    QTest::newRow("changes") << QStringList{"S", "I 0 0 Zed", "E"} << false;
    QTest::newRow("no changes") << QStringList{"S", "E"} << true;
}

void SwapFileTest::diffOfJournal()
{
    QFETCH(QStringList, journal);
    QFETCH(bool, identical);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/v.txt");
    QVERIFY(writeAll(path, "abc\ndef"));
    QVERIFY(writeAll(journalOf(dir.path(), QStringLiteral("v.txt")), header(md5("abc\ndef")) + records(journal)));
    ZazodDocument doc;
    Zazod::SwapFile &swap = *doc.swapFile();
    QVERIFY(load(doc, path));

    QList<QPair<VUrl, QString>> opened;
    QByteArray patch;
    // Stands in for the desktop's opener and reads the patch right away, while the file is sure to
    // be there.
    VRun::setOpener([&](const VUrl &url, const QString &mimetype) {
        opened.append(qMakePair(url, mimetype));
        patch = readAll(url.toLocalFile());
        return true;
    });
    VScriptedDialogResponder responder;
    if (identical)
        responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("information"));

    swap.showDiff();
    // The result is waited for, since it need not be there when showDiff() returns. Exactly one of
    // the two ways out is expected: a message when the texts are equal, or an opened patch and no
    // message.
    if (identical) {
        QTRY_COMPARE(responder.requests().size(), 1);
        QCOMPARE(responder.requests().at(0).text, QStringLiteral("The files are identical."));
        QCOMPARE(responder.requests().at(0).caption, QStringLiteral("Diff Output"));
        QVERIFY2(opened.isEmpty(), qPrintable(QStringLiteral("opened %1").arg(opened.value(0).first.toString())));
    } else {
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).second, QStringLiteral("text/x-patch"));
        QVERIFY2(patch.contains("-abc\n+Zedabc\n"), patch.constData());
        QVERIFY2(responder.requests().isEmpty(), qPrintable(responder.requests().value(0).text));
    }
    // The opener holds references to this function's local variables, so it must be taken back
    // before the function ends.
    VRun::setOpener(nullptr);
    // Looking at the changes decides nothing.
    QCOMPARE(doc.line(0), QStringLiteral("abc"));
    QVERIFY(swap.shouldRecover());
}

void SwapFileTest::diffShownByTheDesktop_data()
{
    FakeOpener::addRows();
}

// View Changes judges the desktop's opener by its exit status and says
// where the patch is when nothing shows it; nobody waits for the opener.
void SwapFileTest::diffShownByTheDesktop()
{
    QFETCH(int, behaviour);
    QFETCH(bool, fails);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/o.txt");
    QVERIFY(writeAll(path, "abc"));
    QVERIFY(
        writeAll(journalOf(dir.path(), QStringLiteral("o.txt")), header(md5("abc")) + records({"S", "I 0 0 Z", "E"})));
    ZazodDocument doc;
    Zazod::SwapFile &swap = *doc.swapFile();
    QVERIFY(load(doc, path));
    FakeOpener opener{FakeOpener::Behaviour(behaviour)};
    VScriptedDialogResponder responder;
    if (fails)
        responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("sorry"));

    swap.showDiff();
    // With no opener installed nothing is started, and the test goes straight to the message. In
    // the other cases the patch is read from the path the opener was given.
    if (behaviour != FakeOpener::NoneInstalled) {
        QTRY_VERIFY_WITH_TIMEOUT(opener.started(), 20000);
        QVERIFY2(readAll(opener.opened()).contains("\n+Zabc"), readAll(opener.opened()).constData());
    }
    if (fails) {
        QTRY_COMPARE_WITH_TIMEOUT(responder.requests().size(), 1, 20000);
        QCOMPARE(responder.requests().at(0).caption, QStringLiteral("Error Showing Diff"));
        const QString text = responder.requests().at(0).text;
        // Without an application to show the patch, the path in the message is the user's way to
        // it, so the text has to name the file.
        QVERIFY2(text.startsWith(QLatin1String("The difference was written to /")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String(".diff, but no application could be started")), qPrintable(text));
    } else {
        QCOMPARE(responder.requests().size(), 0);
    }
    // An opener that keeps running is no failure by itself, and until here no message has
    // appeared. When it is stopped by force its exit status tells of a failure, and the message
    // comes then.
    if (behaviour == FakeOpener::NeverExits) {
        // Ended by force, the opener failed.
        responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("sorry"));
        opener.stop();
        QTRY_COMPARE_WITH_TIMEOUT(responder.requests().size(), 1, 20000);
    }
    // Looking at the changes decides nothing.
    QVERIFY(swap.shouldRecover());
}

void SwapFileTest::diffProgramMissing()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/m.txt");
    QVERIFY(writeAll(path, "abc"));
    QVERIFY(
        writeAll(journalOf(dir.path(), QStringLiteral("m.txt")), header(md5("abc")) + records({"S", "I 0 0 Z", "E"})));
    ZazodDocument doc;
    Zazod::SwapFile &swap = *doc.swapFile();
    QVERIFY(load(doc, path));

    const QByteArray oldPath = qgetenv("PATH");
    // The folder holds the document and its journal but no programs, so diff cannot be found. The
    // old value is put back after the message has come, as later runs of programs depend on it.
    qputenv("PATH", QFile::encodeName(dir.path()));
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("sorry"));
    swap.showDiff();
    QTRY_COMPARE(responder.requests().size(), 1);
    qputenv("PATH", oldPath);
    QCOMPARE(responder.requests().at(0).text,
             QStringLiteral("The diff command failed. Please make sure that diff(1) is installed and in your PATH."));
    QCOMPARE(responder.requests().at(0).caption, QStringLiteral("Error Creating Diff"));
    // A comparison that fails must not cost the user the journal, so the recovery remains on
    // offer.
    QVERIFY(swap.shouldRecover());
}

// Makes the main function, with an application object, as the documents, views and timers used
// here need one. The class is declared in this source file, so the code moc generates for it is
// included below, after the declaration.
QTEST_MAIN(SwapFileTest)

#include "orvikswapfiletest.moc"
