// Text access, text operations, search, the moving interface, configuration keys and messages.

#include "orvikdocument.h"
#include "orvikdocument_p.h"
#include "orvikbuffer.h"
#include "orvikconfig.h"
#include "orvikdebugareas.h"
#include "orvikglobal.h"
#include "orvikhighlight.h"
#include "orvikplaintextsearch.h"
#include "orvikregexpsearch.h"
#include "orviktextbuffer.h"
#include "orviktextcursor.h"
#include "orviktextrange.h"
#include "orvikview.h"

#include <vdebug.h>
#include <vicon.h>
#include <vlocalizedstring.h>

#include <penna/editor.h>
#include <penna/message.h>

#include <QAction>

// ---------------------------------------------------------------- reading

namespace
{
// The pieces of a range over several lines, one per line, stopping at the
// last line of the document; in block mode the pieces line up by virtual
// columns.
QStringList linePieces(const ZazodDocument &doc, const Penna::Range &range, bool block)
{
    QStringList pieces;
    const int last = qMin(range.end().line(), doc.lastLine());
    for (int i = range.start().line(); i <= last; ++i) {
        const QString text = doc.plainZazodTextLine(i)->text();
        if (block) {
            // The columns are worked out anew for each line, since a tab makes the same virtual
            // column fall on different characters.
            const Penna::Range piece = doc.rangeOnLine(range, i);
            pieces.append(text.mid(piece.start().column(), piece.columnWidth()));
        } else if (i == range.start().line()) {
            pieces.append(text.mid(range.start().column()));
        } else if (i == range.end().line()) {
            pieces.append(text.left(range.end().column()));
        } else {
            pieces.append(text);
        }
    }
    return pieces;
}
}

// Joins the pieces with line feeds. An invalid range is logged and gives an empty string, as does
// a single-line range on a line that does not exist.
QString ZazodDocument::text(const Penna::Range &range, bool block) const
{
    if (!range.isValid()) {
        vWarning(ZazodDebugArea::Storage) << "Text requested for invalid range" << range;
        return QString();
    }

    if (range.start().line() == range.end().line()) {
        // Without this test, columns in reverse order would give mid() a negative length, and a
        // length of -1 means the rest of the line.
        if (range.start().column() > range.end().column())
            return QString();
        Zazod::TextLine l = plainZazodTextLine(range.start().line());
        if (!l)
            return QString();
        return l->text().mid(range.start().column(), range.end().column() - range.start().column());
    }

    // A range running past the document stops at its last line, without a
    // line feed after it.
    return linePieces(*this, range, block).join(QLatin1Char('\n'));
}

// Gives a null QChar for a position outside the text. That includes the column just behind the
// last character: the line end is not reported as a line feed.
QChar ZazodDocument::character(const Penna::Cursor &position) const
{
    Zazod::TextLine l = plainZazodTextLine(position.line());
    if (!l || position.column() < 0 || position.column() >= l->length())
        return QChar();
    return l->at(position.column());
}

// An empty list means that there was nothing to read: an invalid range or a missing line. An empty
// range on an existing line gives a list with one empty string instead.
QStringList ZazodDocument::textLines(const Penna::Range &range, bool block) const
{
    QStringList result;
    if (!range.isValid()) {
        vWarning(ZazodDebugArea::Storage) << "Text requested for invalid range" << range;
        return result;
    }
    if (block && range.start().column() > range.end().column())
        return result;

    if (range.start().line() == range.end().line()) {
        Zazod::TextLine l = plainZazodTextLine(range.start().line());
        if (!l)
            return result;
        result.append(l->text().mid(range.start().column(), range.end().column() - range.start().column()));
        return result;
    }

    return linePieces(*this, range, block);
}

// The column is the length of the last line, that is, the place behind its last character.
Penna::Cursor ZazodDocument::documentEnd() const
{
    return Penna::Cursor(lastLine(), lineLength(lastLine()));
}

// Line ends are not counted: two lines "ab" and "cd" give 4, while text() over both returns 5
// characters.
int ZazodDocument::totalCharacters() const
{
    int count = 0;
    for (int i = 0; i < lines(); ++i)
        count += plainZazodTextLine(i)->length();
    return count;
}

// Counts screen cells instead of characters, with tabs filling up to the next tab stop. With a tab
// width of 4, column 1 of a line that starts with a tab is virtual column 4. A missing line gives
// 0.
int ZazodDocument::toVirtualColumn(int line, int column) const
{
    Zazod::TextLine l = plainZazodTextLine(line);
    return l ? l->toVirtualColumn(column, d->m_config->tabWidth()) : 0;
}

int ZazodDocument::toVirtualColumn(const Penna::Cursor &cursor) const
{
    return toVirtualColumn(cursor.line(), cursor.column());
}

// The way back from cells to a character column on the given line. A missing line gives 0 here
// too.
int ZazodDocument::fromVirtualColumn(int line, int column) const
{
    Zazod::TextLine l = plainZazodTextLine(line);
    return l ? l->fromVirtualColumn(column, d->m_config->tabWidth()) : 0;
}

int ZazodDocument::fromVirtualColumn(const Penna::Cursor &cursor) const
{
    return fromVirtualColumn(cursor.line(), cursor.column());
}

// Projects a block selection onto one line. Start and end are measured on their own lines and
// converted back on this one. If they stand at virtual columns 4 and 6, a line without tabs gives
// 4 to 6, and a line that starts with a tab of width 4 gives 1 to 3.
Penna::Range ZazodDocument::rangeOnLine(Penna::Range range, int line) const
{
    const int col1 = fromVirtualColumn(line, toVirtualColumn(range.start()));
    const int col2 = fromVirtualColumn(line, toVirtualColumn(range.end()));
    return Penna::Range(line, col1, line, col2);
}

// ---------------------------------------------------------------- changing

bool ZazodDocument::setText(const QString &text)
{
    if (!isReadWrite())
        return false;

    // Copies are needed because clear() below removes the marks, after which the pointers in
    // m_marks can no longer be used.
    QList<Penna::Mark> savedMarks;
    for (const Penna::Mark *mark : qAsConst(d->marks.m_marks))
        savedMarks.append(*mark);

    // The outer pair makes one transaction of the removal and the insertion, though the methods
    // called inside start edits of their own.
    editStart();
    clear();
    insertText(Penna::Cursor(0, 0), text, false);
    editEnd();

    // Marks stay on their line numbers where the new text has those lines.
    for (const Penna::Mark &mark : qAsConst(savedMarks))
        setMark(mark.line, mark.type);
    return true;
}

bool ZazodDocument::setText(const QStringList &text)
{
    return setText(text.join(QLatin1Char('\n')));
}

// Resets the views, marks and moving ranges before the lines go, so that none of them still refers
// to removed text. Listeners are told of the invalidation and of the removal before each takes
// place.
bool ZazodDocument::clear()
{
    if (!isReadWrite())
        return false;

    for (ZazodView *view : qAsConst(d->m_views)) {
        view->clear();
        view->tagAll();
        view->updateView(true);
    }

    clearMarks();

    emit aboutToInvalidateMovingInterfaceContent(this);
    d->m_buffer->invalidateRanges();

    emit aboutToRemoveText(Penna::Range(Penna::Cursor(0, 0), documentEnd()));

    return editRemoveLines(0, lastLine());
}

// Collects runs of characters and inserts each in one edit, cut at line feeds and, with tab
// replacement on, at tabs. Empty text counts as success and starts no transaction; a read-only
// document is refused even then.
bool ZazodDocument::insertText(const Penna::Cursor &position, const QString &text, bool block)
{
    if (!isReadWrite())
        return false;
    if (text.isEmpty())
        return true;
    if (!position.isValid())
        return false;

    editStart();

    int currentLine = position.line();
    // A position below the document grows it by empty lines first.
    while (currentLine >= lines()) {
        // A failed insertion must end the loop, since lines() would no longer grow.
        if (!editInsertLine(lines(), QString()))
            break;
    }

    const bool replaceTabs = d->m_config->replaceTabsDyn();
    // The width is used as a divisor below, so it must not be 0.
    const int tabWidth = qMax(1, d->m_config->tabWidth());

    int currentColumn = position.column();
    int segmentStart = 0;
    Zazod::TextLine l = plainZazodTextLine(currentLine);
    // currentColumn counts characters and expandedColumn counts cells; both describe where the
    // pending run, which begins at segmentStart, will go.
    int expandedColumn = l ? l->toVirtualColumn(currentColumn, tabWidth) : currentColumn;
    // In block mode every piece starts at this virtual column.
    const int blockColumn = expandedColumn;

    const int totalLength = text.length();
    for (int pos = 0; pos < totalLength; ++pos) {
        const QChar ch = text.at(pos);
        if (ch == QLatin1Char('\n')) {
            // Two line feeds in a row leave an empty run, which needs no edit.
            if (segmentStart < pos)
                editInsertText(currentLine, currentColumn, text.mid(segmentStart, pos - segmentStart));

            if (!block) {
                // The run has just been inserted, so the line is split behind it, at the old
                // column plus the run's length. Whatever followed the insert position moves to the
                // next line.
                editWrapLine(currentLine, currentColumn + pos - segmentStart, true);
                currentColumn = 0;
            }

            ++currentLine;
            l = plainZazodTextLine(currentLine);

            if (block) {
                // Existing lines are never split; missing ones are appended
                // and filled with spaces up to the column by editInsertText.
                if (currentLine == lines())
                    editInsertLine(currentLine, QString());
                // For a line that was just appended, l is still null because it was fetched before
                // the insertion. The new line has no tabs, so its virtual and real columns are the
                // same.
                currentColumn = l ? l->fromVirtualColumn(blockColumn, tabWidth) : blockColumn;
            }

            segmentStart = pos + 1;
            if (l)
                expandedColumn = l->toVirtualColumn(currentColumn, tabWidth);
        } else if (replaceTabs && ch == QLatin1Char('\t')) {
            // Spaces up to the next tab stop. With width 8, inserting "ab" and a tab at column 0
            // gives 8 - (2 % 8) = 6 spaces, and the next run starts at column 8. A tab standing
            // exactly on a stop gives a full 8.
            const int spaces = tabWidth - ((expandedColumn + pos - segmentStart) % tabWidth);
            editInsertText(currentLine, currentColumn,
                           text.mid(segmentStart, pos - segmentStart) + QString(spaces, QLatin1Char(' ')));
            currentColumn += (pos - segmentStart) + spaces;
            segmentStart = pos + 1;
            // The line has grown, so the cell position for the next run is measured again on its
            // new text.
            l = plainZazodTextLine(currentLine);
            if (l)
                expandedColumn = l->toVirtualColumn(currentColumn, tabWidth);
        }
    }

    // The text behind the last line feed or replaced tab is still pending here.
    if (segmentStart < totalLength)
        editInsertText(currentLine, currentColumn, text.mid(segmentStart));

    editEnd();
    return true;
}

bool ZazodDocument::insertText(const Penna::Cursor &position, const QStringList &text, bool block)
{
    if (!isReadWrite())
        return false;
    return insertText(position, text.join(QLatin1Char('\n')), block);
}

// Removes either a rectangle or a running stretch of text. The range may end below the document
// but must start inside it. aboutToRemoveText() is sent for the running stretch only, and before
// the transaction begins.
bool ZazodDocument::removeText(const Penna::Range &range, bool block)
{
    if (!isReadWrite())
        return false;
    if (!range.isValid() || range.start().line() > lastLine())
        return false;

    if (!block)
        emit aboutToRemoveText(range);

    editStart();

    if (block) {
        // Both corners are measured before anything is removed, because removing text from their
        // lines would shift the columns.
        const int vc1 = toVirtualColumn(range.start());
        const int vc2 = toVirtualColumn(range.end());
        for (int line = qMin(range.end().line(), lastLine()); line >= qMax(0, range.start().line()); --line) {
            const int c1 = fromVirtualColumn(line, vc1);
            const int c2 = fromVirtualColumn(line, vc2);
            // A rectangle drawn from right to left has its columns swapped, hence the smaller
            // column and the absolute width.
            editRemoveText(line, qMin(c1, c2), qAbs(c2 - c1));
        }
    } else {
        Penna::Cursor end = range.end();
        // An end below the document becomes column 0 of the line after the last. The lines removed
        // then reach down to the last one, and there is no end line to shorten.
        if (end.line() > lastLine())
            end = Penna::Cursor(lines(), 0);
        const Penna::Cursor start = range.start();

        if (start.line() == end.line()) {
            editRemoveText(start.line(), start.column(), end.column() - start.column());
        } else {
            int from = start.line();
            const int to = end.line();
            // What stays of the lines is highlighted again at the end of the
            // transaction: only the first line is highlighted ahead, not
            // every removed one down to the last.
            zazodTextLine(from);
            // The former value is kept and put back afterwards, in case suppression was already
            // on.
            const bool suppressed = d->m_highlightAheadSuppressed;
            d->m_highlightAheadSuppressed = true;
            if (to <= lastLine())
                editRemoveText(to, 0, end.column());
            if (start.column() == 0 && from > 0)
                --from;
            editRemoveLines(from + 1, to - 1);
            // From column 0 of a line after the first, the start line went
            // with the removed lines; otherwise what is left of the end
            // line joins onto the start line.
            if (start.column() > 0 || start.line() == 0) {
                editRemoveText(from, start.column(), lineLength(from) - start.column());
                editUnWrapLine(from, true, 0);
            }
            d->m_highlightAheadSuppressed = suppressed;
        }
    }

    editEnd();
    return true;
}

// One transaction around removal and insertion. The start of the range stays valid in between,
// since only text behind it is removed. The result is true if either half succeeded.
bool ZazodDocument::replaceText(const Penna::Range &range, const QString &text, bool block)
{
    editStart();
    const bool removed = removeText(range, block);
    const bool inserted = insertText(range.start(), text, block);
    editEnd();
    return removed || inserted;
}

bool ZazodDocument::replaceText(const Penna::Range &range, const QStringList &text, bool block)
{
    return Penna::Document::replaceText(range, text, block);
}

// A line equal to lines() is allowed and appends at the end; anything beyond that is refused.
bool ZazodDocument::insertLine(int line, const QString &text)
{
    if (line < 0 || !isReadWrite() || line > lines())
        return false;
    return editInsertLine(line, text);
}

bool ZazodDocument::insertLines(int line, const QStringList &text)
{
    if (line < 0 || !isReadWrite() || line > lines())
        return false;
    bool success = true;
    // The insertion stands before "&& success" so that it runs even after an earlier one failed.
    // The result is true only if each line went in, and for an empty list.
    for (int i = 0; i < text.count(); ++i)
        success = editInsertLine(line + i, text.at(i)) && success;
    return success;
}

// Unlike insertLine(), the line must exist, so the limit is lastLine() and not lines().
bool ZazodDocument::removeLine(int line)
{
    if (line < 0 || !isReadWrite() || line > lastLine())
        return false;
    return editRemoveLines(line, line);
}

// ---------------------------------------------------------------- search

QVector<Penna::Range> ZazodDocument::searchText(const Penna::Range &range, const QString &pattern,
                                                const Penna::Search::SearchOptions options)
{
    const bool regexMode = options.testFlag(Penna::Search::Regex);
    const bool escapeSequences = options.testFlag(Penna::Search::EscapeSequences);
    const bool backwards = options.testFlag(Penna::Search::Backwards);
    const bool wholeWords = options.testFlag(Penna::Search::WholeWords);
    const Qt::CaseSensitivity caseSensitivity = options.testFlag(Penna::Search::CaseInsensitive) ? Qt::CaseInsensitive
                                                                                                 : Qt::CaseSensitive;

    // The regular expression search gets neither the whole-words nor the escape-sequence option;
    // those two only affect the plain search below.
    if (regexMode) {
        ZazodRegExpSearch searcher(this, caseSensitivity);
        return searcher.search(pattern, range, backwards);
    }

    ZazodPlainTextSearch searcher(this, caseSensitivity, wholeWords);
    const QString text = escapeSequences ? ZazodRegExpSearch::escapePlaintext(pattern) : pattern;
    // The plain search wraps its single result in a vector, so the vector has one element whatever
    // the outcome. Callers must look at the range and not at the size.
    return QVector<Penna::Range>(1, searcher.search(text, range, backwards));
}

Penna::Search::SearchOptions ZazodDocument::supportedSearchOptions() const
{
    return Penna::Search::Regex | Penna::Search::CaseInsensitive | Penna::Search::Backwards
           | Penna::Search::EscapeSequences | Penna::Search::WholeWords;
}

// ---------------------------------------------------------------- moving interface

Penna::MovingCursor *ZazodDocument::newMovingCursor(const Penna::Cursor &position,
                                                    Penna::MovingCursor::InsertBehavior insertBehavior)
{
    // The cursor is tied to this document's buffer. The document keeps no pointer to it here, so
    // the object is in the caller's hands.
    return new Zazod::TextCursor(*d->m_buffer, position, insertBehavior);
}

Penna::MovingRange *ZazodDocument::newMovingRange(const Penna::Range &range,
                                                  Penna::MovingRange::InsertBehaviors insertBehaviors,
                                                  Penna::MovingRange::EmptyBehavior emptyBehavior)
{
    return new Zazod::TextRange(*d->m_buffer, range, insertBehaviors, emptyBehavior);
}

// Revisions are counted by the buffer's history. The locking and transforming methods below pass
// their revision numbers to that same history.
qint64 ZazodDocument::revision() const
{
    return d->m_buffer->history().revision();
}

qint64 ZazodDocument::lastSavedRevision() const
{
    return d->m_buffer->history().lastSavedRevision();
}

void ZazodDocument::lockRevision(qint64 revision)
{
    d->m_buffer->history().lockRevision(revision);
}

void ZazodDocument::unlockRevision(qint64 revision)
{
    d->m_buffer->history().unlockRevision(revision);
}

void ZazodDocument::transformCursor(Penna::Cursor &cursor, Penna::MovingCursor::InsertBehavior insertBehavior,
                                    qint64 fromRevision, qint64 toRevision)
{
    // The history works on plain integers by reference, so the cursor is taken apart and put
    // together again with the moved position.
    int line = cursor.line();
    int column = cursor.column();
    d->m_buffer->history().transformCursor(line, column, insertBehavior, fromRevision, toRevision);
    cursor.setLine(line);
    cursor.setColumn(column);
}

void ZazodDocument::transformCursor(int &line, int &column, Penna::MovingCursor::InsertBehavior insertBehavior,
                                    qint64 fromRevision, qint64 toRevision)
{
    d->m_buffer->history().transformCursor(line, column, insertBehavior, fromRevision, toRevision);
}

void ZazodDocument::transformRange(Penna::Range &range, Penna::MovingRange::InsertBehaviors insertBehaviors,
                                   Penna::MovingRange::EmptyBehavior emptyBehavior, qint64 fromRevision,
                                   qint64 toRevision)
{
    d->m_buffer->history().transformRange(range, insertBehaviors, emptyBehavior, fromRevision, toRevision);
}

// ---------------------------------------------------------------- annotations, views

void ZazodDocument::setAnnotationModel(Penna::AnnotationModel *model)
{
    // The new model is in place before the signal, so a listener that asks the document already
    // gets it. The old one is only passed along and not deleted here.
    Penna::AnnotationModel *old = d->m_annotationModel;
    d->m_annotationModel = model;
    emit annotationModelChanged(old, d->m_annotationModel);
}

bool ZazodDocument::simpleMode() const
{
    // Both the application-wide switch and the global document setting must be on.
    return ZazodGlobal::self()->simpleMode() && ZazodDocumentConfig::global()->allowSimpleMode();
}

int ZazodDocument::findModifiedLine(int startLine, bool down)
{
    // The start line itself is tested first. Lines whose change has already been saved count as
    // well as unsaved ones. A start outside the document ends the loop at once with -1.
    const int step = down ? 1 : -1;
    for (int line = startLine; line >= 0 && line < lines(); line += step) {
        Zazod::TextLine l = plainZazodTextLine(line);
        if (l->markedAsModified() || l->markedAsSavedOnDisk())
            return line;
    }
    return -1;
}

// ---------------------------------------------------------------- configuration keys

QStringList ZazodDocument::configKeys() const
{
    return QStringList{QStringLiteral("tab-width"), QStringLiteral("indent-width")};
}

QVariant ZazodDocument::configValue(const QString &key)
{
    // For the two backup switches the result is the flag's own bit as a number, not a bool: 0
    // means off and any other value on. An unknown key gives an invalid QVariant.
    if (key == QLatin1String("backup-on-save-local"))
        return uint(d->m_config->backupFlags() & ZazodDocumentConfig::LocalFiles);
    if (key == QLatin1String("backup-on-save-remote"))
        return uint(d->m_config->backupFlags() & ZazodDocumentConfig::RemoteFiles);
    if (key == QLatin1String("backup-on-save-suffix"))
        return d->m_config->backupSuffix();
    if (key == QLatin1String("backup-on-save-prefix"))
        return d->m_config->backupPrefix();
    if (key == QLatin1String("replace-tabs"))
        return d->m_config->replaceTabsDyn();
    if (key == QLatin1String("indent-pasted-text"))
        return d->m_config->indentPastedText();
    if (key == QLatin1String("tab-width"))
        return d->m_config->tabWidth();
    if (key == QLatin1String("indent-width"))
        return d->m_config->indentationWidth();
    return QVariant();
}

void ZazodDocument::setConfigValue(const QString &key, const QVariant &value)
{
    // The type of the value decides first which keys are possible: a string can only set the
    // backup suffix or prefix. A tab width given as the string "8" is therefore ignored.
    const bool isString = value.type() == QVariant::String;

    if (isString) {
        if (key == QLatin1String("backup-on-save-suffix"))
            d->m_config->setBackupSuffix(value.toString());
        else if (key == QLatin1String("backup-on-save-prefix"))
            d->m_config->setBackupPrefix(value.toString());
        return;
    }

    if (key == QLatin1String("backup-on-save-local") || key == QLatin1String("backup-on-save-remote")) {
        if (!value.canConvert(QVariant::Bool))
            return;
        const uint flag = key == QLatin1String("backup-on-save-local") ? uint(ZazodDocumentConfig::LocalFiles)
                                                                       : uint(ZazodDocumentConfig::RemoteFiles);
        // Both backup switches share one flag word, so it is read, changed in one bit and written
        // back, which leaves the other switch as it was.
        uint flags = d->m_config->backupFlags();
        if (value.toBool())
            flags |= flag;
        else
            flags &= ~flag;
        d->m_config->setBackupFlags(flags);
    } else if (key == QLatin1String("replace-tabs")) {
        if (value.canConvert(QVariant::Bool))
            d->m_config->setReplaceTabsDyn(value.toBool());
    } else if (key == QLatin1String("indent-pasted-text")) {
        if (value.canConvert(QVariant::Bool))
            d->m_config->setIndentPastedText(value.toBool());
    } else if (key == QLatin1String("tab-width") || key == QLatin1String("indent-width")) {
        // toInt() returns 0 on failure, which could be taken for a real width; ok tells the two
        // apart.
        bool ok = false;
        const int width = value.toInt(&ok);
        if (!ok)
            return;
        if (key == QLatin1String("tab-width"))
            d->m_config->setTabWidth(width);
        else
            d->m_config->setIndentationWidth(width);
    }
}

// ---------------------------------------------------------------- settings slots

void ZazodDocument::setWordWrap(bool on)
{
    d->m_config->setWordWrap(on);
}

void ZazodDocument::setWordWrapAt(uint column)
{
    d->m_config->setWordWrapAt(int(column));
}

void ZazodDocument::setPageUpDownMovesCursor(bool on)
{
    d->m_config->setPageUpDownMovesCursor(on);
}

// ---------------------------------------------------------------- messages

bool ZazodDocument::postMessage(Penna::Message *message)
{
    if (!message)
        return false;

    // A message without a view is meant for all views of this document. One for a view of another
    // document is refused before anything about it is changed.
    Penna::View *addressed = message->view();
    if (addressed && addressed->document() != this) {
        vWarning(ZazodDebugArea::Storage)
            << "trying to post a message to a view of another document:" << message->text();
        return false;
    }

    message->setParent(this);
    message->setDocument(this);

    // A message that never hides by itself must be closable.
    if (message->actions().isEmpty() && message->autoHide() < 0) {
        // Created without a parent, since the shared pointer made below becomes its owner.
        auto *closeAction = new QAction(VIcon(QStringLiteral("window-close")), i18n("&Close"), nullptr);
        closeAction->setToolTip(i18n("Close message"));
        message->addAction(closeAction, true);
    }

    if (!d->messages.m_messageHash.contains(message))
        d->messages.m_messageOrder.append(message);
    QList<QSharedPointer<QAction>> &handles = d->messages.m_messageHash[message];
    handles.clear();
    const QList<QAction *> actions = message->actions();
    for (QAction *action : actions) {
        // A QObject parent would delete the action as well, so it is detached before the shared
        // pointer takes over. The views receive the handles and can keep an action alive after the
        // document has let go of it.
        action->setParent(nullptr);
        handles.append(QSharedPointer<QAction>(action));
    }

    if (addressed) {
        for (ZazodView *view : qAsConst(d->m_views)) {
            if (view->pennaView() == addressed)
                view->postMessage(message, handles);
        }
    } else {
        for (ZazodView *view : qAsConst(d->m_views))
            view->postMessage(message, handles);
    }

    connect(message, &Penna::Message::closed, this, &ZazodDocument::messageDestroyed, Qt::UniqueConnection);
    return true;
}

// Uses the message only as a key and does not read from it. Dropping the hash entry releases the
// document's handles on the actions; an action goes when its last handle does.
void ZazodDocument::messageDestroyed(Penna::Message *message)
{
    d->messages.m_messageHash.remove(message);
    d->messages.m_messageOrder.removeAll(message);
}

// ---------------------------------------------------------------- static word wrap

namespace
{
// Where static word wrap breaks a line of text (columns counted from the
// line's start), or -1 when its cells fit in col. afterBlank tells whether
// the break follows a blank, which needs no highlighting; canBreakAt asks
// the highlighting about the character at a column otherwise.
template <typename CanBreakAt>
int wrapColumn(const QChar *text, int length, int col, int tabWidth, const CanBreakAt &canBreakAt, bool &afterBlank)
{
    // The first character whose cell goes past the wrap column.
    int z2 = 0;
    // x counts the cells used so far. With a tab width of 8, a tab at x = 3 adds 5 and ends at 8.
    int x = 0;
    for (; z2 < length; ++z2) {
        if (text[z2] == QLatin1Char('\t'))
            x += tabWidth - (x % tabWidth);
        else
            ++x;
        if (x > col)
            break;
    }
    if (z2 == length)
        return -1;

    // The index of the character that no longer fits. With col 10, "hello brave world" gives 10,
    // the last letter of "brave".
    const int colInChars = qMin(z2, length - 1);
    int searchStart = colInChars;
    // A trailing blank never becomes the break.
    if (searchStart == length - 1 && text[searchStart].isSpace())
        --searchStart;

    // z is the last blank found and nw the last other character where a break is allowed. The
    // search runs backwards, so the first hit of each is the one furthest right.
    int z = -1;
    int nw = -1;
    for (int i = searchStart; i >= 0; --i) {
        if (text[i].isSpace()) {
            z = i;
            break;
        }
        // Remembered only as a second choice: the loop goes on, because a blank further left still
        // wins.
        if (nw < 0 && canBreakAt(i))
            nw = i;
    }

    // In the example the blank at 5 is found and the break is 6, so "hello " stays and "brave
    // world" moves on.
    afterBlank = z >= 0;
    if (z >= 0) {
        // The blank stays at the end of the line.
        ++z;
    } else if (nw >= 0 && nw < colInChars) {
        // The character still fits, so it stays at the end of the line and the break comes behind
        // it.
        z = nw + 1;
    } else if (nw >= 0) {
        // Here nw is the very character that does not fit, so the break comes in front of it.
        z = nw;
    } else {
        // There is no good place at all, as in one long word, so the line is cut hard at the wrap
        // column.
        z = colInChars;
    }
    // Never move the whole line: that would wrap forever.
    return qMax(z, 1);
}
}

// Breaks lines startLine to endLine at the wrap column, in one transaction. A line whose successor
// is not an earlier wrap's tail is broken in one batch; otherwise its tail flows into that
// successor. The result is true even if no line was too long.
bool ZazodDocument::wrapText(int startLine, int endLine)
{
    if (startLine < 0 || endLine < 0)
        return false;
    if (!isReadWrite())
        return false;

    const int col = d->m_config->wordWrapAt();
    if (col <= 0)
        return false;

    editStart();

    const int tabWidth = qMax(1, d->m_buffer->tabWidth());
    ZazodHighlighting *highlighting = d->m_buffer->highlighting();
    // Without highlighting a line that a wrap makes carries no attributes.
    const bool plain = !highlighting || highlighting->noHighlighting();

    // Both limits are needed: endLine grows with each wrap, and the caller may pass an endLine
    // below the document.
    for (int line = startLine; line <= endLine && line < lines(); ++line) {
        Zazod::TextLine l = zazodTextLine(line);
        if (!l)
            break;
        Zazod::TextLine nextl = zazodTextLine(line + 1);

        if (!nextl || !nextl->isAutoWrapped()) {
            // Each tail becomes a line of its own, so the breaks of the whole
            // line are found in one pass over it, as long as none of them
            // depends on the highlighting of a tail; they are made from the
            // last to the first, which moves no text twice.
            QVector<int> breaks;
            {
                const QString text = l->text();
                // Where the current tail begins within the text. The lambda gets columns counted
                // from there, so it adds from to reach the right character.
                int from = 0;
                for (;;) {
                    bool afterBlank = false;
                    const auto canBreakAt = [&](int i) {
                        // Attributes belong to the whole line as it is now and are only read for
                        // the first piece. For later pieces 0 stands in, which is right only where
                        // the tail will have no attributes.
                        return highlighting
                               && highlighting->canBreakAt(text.at(from + i), from == 0 ? l->attribute(i) : 0);
                    };
                    const int z = wrapColumn(text.constData() + from, text.length() - from, col, tabWidth, canBreakAt,
                                             afterBlank);
                    // Stops when the rest fits, or when a tail's break would rest on attributes
                    // not known yet. A break after a blank does not depend on them and is
                    // accepted. The remaining tail is looked at again below.
                    if (z < 0 || (!afterBlank && !plain && from > 0))
                        break;
                    from += z;
                    breaks.append(from);
                }
            }
            // The offsets count from the start of the unbroken line, and wrapping at the last one
            // first keeps the earlier ones valid. "hello brave world" at col 10 has breaks 6 and
            // 12: first "world" is split off, then "brave ".
            for (int i = breaks.size() - 1; i >= 0; --i) {
                editWrapLine(line, breaks.at(i), true);
                // The mark tells a later run that this line is a tail, so that text flows into it
                // instead of making another line.
                editMarkLineAutoWrapped(line + 1, true);
            }
            if (!breaks.isEmpty()) {
                // Jumps to the last tail, which now is a real line. endLine moves by the same
                // amount, so the lines the caller asked for below are still reached.
                line += breaks.size();
                endLine += breaks.size();
                // Both handles were fetched before the line numbers shifted, so they are fetched
                // again.
                l = zazodTextLine(line);
                nextl = zazodTextLine(line + 1);
            }
        }

        int z;
        int length;
        bool endsInBlank;
        {
            // This check also serves the tail where the batch above stopped: it is a line of its
            // own now, so its own attributes can be asked.
            const QString text = l->text();
            length = text.length();
            endsInBlank = length > 0 && text.at(length - 1).isSpace();
            bool afterBlank = false;
            const auto canBreakAt = [&](int i) {
                return highlighting && highlighting->canBreakAt(text.at(i), l->attribute(i));
            };
            z = wrapColumn(text.constData(), length, col, tabWidth, canBreakAt, afterBlank);
        }
        if (z < 0)
            continue;

        // The following line is ordinary text, so the tail must not be mixed with it and gets a
        // new line.
        if (nextl && !nextl->isAutoWrapped()) {
            editWrapLine(line, z, true);
            editMarkLineAutoWrapped(line + 1, true);
        } else {
            // The next line came from an earlier wrap: the tail flows into it.
            if (nextl && nextl->length() > 0 && !nextl->at(0).isSpace() && (length == 0 || !endsInBlank))
                editInsertText(line + 1, 0, QStringLiteral(" "));
            // The blank added above keeps words apart: a tail "world" in front of "again" would
            // otherwise read "worldagain". It must go in before the wrap, while line + 1 is still
            // the old next line.
            bool newLineAdded = false;
            editWrapLine(line, z, false, &newLineAdded);
            editMarkLineAutoWrapped(line + 1, true);
        }
        // The line that received the tail is checked too.
        ++endLine;
    }

    editEnd();
    return true;
}
