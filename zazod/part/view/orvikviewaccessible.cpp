/*
 * Presents the text area and its caret to assistive tools through the toolkit's accessibility
 * interfaces. Those tools address text by one flat offset, with a line feed counted after each
 * line, while the document works in lines and columns; positionFromCursor() and cursorFromInt()
 * translate between the two, and the selection, reading and editing calls rest on them. Text,
 * selection and cursor are read from the text area, its view and its document at each call, so no
 * copy has to follow the edits. The text area's interface registers the caret as its one child and
 * deletes it by id, and the caret finds its parent back through the toolkit's cache. Caret
 * actions, run by number or by name, end in the view's setCursorPosition().
 */
#include "orvikviewaccessible.h"

#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orviktextblock.h"
#include "orvikview.h"
#include "orvikviewinternal.h"

#include <vlocalizedstring.h>

#include <QAccessible>
#include <QTextBoundaryFinder>

#include <penna/range.h>

// ---------------------------------------------------------------- offsets

// The offsets walk the buffer's blocks, skipping whole blocks by the
// characters each keeps counted, and read line lengths only inside the
// block they end in; reading a line's length there makes no line object.

int ZazodViewAccessible::positionFromCursor(const ZazodDocument *document, const Penna::Cursor &position)
{
    int remaining = qBound(0, position.line(), document->lines());
    int offset = 0;
    const QVector<Zazod::TextBlock *> &blocks = document->buffer().blocks();
    for (const Zazod::TextBlock *block : blocks) {
        if (remaining == 0)
            break;
        const int lines = block->lines();
        // Equality belongs here: a target line that starts the next block has the whole of this
        // block before it, and the check at the top of the loop then stops the walk.
        if (lines <= remaining) {
            // The block's character count leaves out line feeds, so one is added for each line.
            offset += block->characters() + lines;
            remaining -= lines;
            continue;
        }
        for (int index = 0; index < remaining; ++index)
            offset += block->lineTextAt(index).length() + 1;
        remaining = 0;
    }
    // A negative column counts as 0. The column is not held to the line's length, so one past the
    // end of the line runs into the offsets of the lines below.
    return offset + qMax(0, position.column());
}

Penna::Cursor ZazodViewAccessible::cursorFromInt(const ZazodDocument *document, int offset)
{
    // Walking on past the last line would never end for an offset near
    // INT_MAX, so the end of the document ends the walk.
    if (offset <= 0)
        return Penna::Cursor(0, 0);
    int line = 0;
    const QVector<Zazod::TextBlock *> &blocks = document->buffer().blocks();
    for (const Zazod::TextBlock *block : blocks) {
        const int count = block->lines();
        // An offset at or past the block's lines and line feeds lies after it.
        const int blockLength = block->characters() + count;
        if (offset >= blockLength) {
            offset -= blockLength;
            line += count;
            continue;
        }
        // The index counts within the block, as lineTextAt() expects, while the line number runs
        // on through the document.
        for (int index = 0; index < count; ++index, ++line) {
            const int length = block->lineTextAt(index).length();
            // An offset equal to the length is the end of this line, before its line feed. In "ab"
            // and "cd", offset 2 is (0, 2) and offset 3 is (1, 0).
            if (offset <= length)
                return Penna::Cursor(line, offset);
            offset -= length + 1;
        }
    }
    // Reached when the offset lies at or past all characters and line feeds, the one counted after
    // the last line included: 6 or more for "ab" and "cd".
    return document->documentEnd();
}

// ---------------------------------------------------------------- the text area

ZazodViewAccessible::ZazodViewAccessible(ZazodViewInternal *textArea)
    : QAccessibleWidget(textArea, QAccessible::EditableText)
    , m_caret(new ZazodCursorAccessible(textArea))
{
    // The toolkit's cache owns every interface it hands out; the caret is
    // registered there so that it is deleted exactly once.
    m_caretId = QAccessible::registerAccessibleInterface(m_caret);
}

ZazodViewAccessible::~ZazodViewAccessible()
{
    // Deleting by id removes the cache entry together with the caret; a plain delete of m_caret
    // would leave the cache with a dangling pointer.
    QAccessible::deleteAccessibleInterface(m_caretId);
}

ZazodViewInternal *ZazodViewAccessible::textArea() const
{
    // The constructor takes nothing but a ZazodViewInternal, so the downcast holds.
    return static_cast<ZazodViewInternal *>(widget());
}

ZazodView *ZazodViewAccessible::view() const
{
    return textArea()->view();
}

// Null when the text area has no view.
ZazodDocument *ZazodViewAccessible::document() const
{
    ZazodView *v = view();
    return v ? v->doc() : nullptr;
}

// The casts matter because the result is a void pointer: with several base classes, each interface
// sits at its own address within the object, and the caller converts the pointer back without any
// adjustment.
void *ZazodViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return nullptr;
}

int ZazodViewAccessible::childCount() const
{
    return 1;
}

QAccessibleInterface *ZazodViewAccessible::child(int index) const
{
    return index == 0 ? m_caret : nullptr;
}

int ZazodViewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child == m_caret ? 0 : -1;
}

// The caret is never found by position, only by index, so a search by point ends at the text area.
QAccessibleInterface *ZazodViewAccessible::childAt(int, int) const
{
    return nullptr;
}

// The value is the whole document as one string, built anew at each call; the offset-based text()
// below reads just a part.
QString ZazodViewAccessible::text(QAccessible::Text t) const
{
    const ZazodDocument *doc = document();
    if (!doc)
        return QString();
    if (t == QAccessible::Value)
        return doc->text();
    if (t == QAccessible::Name)
        return doc->documentName();
    return QString();
}

// Setting the value replaces the whole document. Other kinds of text, the name among them, are
// ignored.
void ZazodViewAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value)
        return;
    if (ZazodDocument *doc = document())
        doc->setText(text);
}

QAccessible::Role ZazodViewAccessible::role() const
{
    return QAccessible::EditableText;
}

QAccessible::State ZazodViewAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = true;
    s.focused = textArea()->hasFocus();
    s.editable = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

// Only index 0 can name a selection, since the view has one at most. For another index, or with
// nothing selected, both offsets stay 0.
void ZazodViewAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    ZazodView *v = view();
    if (selectionIndex != 0 || !v->selection())
        return;
    const Penna::Range range = v->selectionRange();
    *startOffset = positionFromCursor(document(), range.start());
    *endOffset = positionFromCursor(document(), range.end());
}

int ZazodViewAccessible::selectionCount() const
{
    return view()->selection() ? 1 : 0;
}

// Sets the view's one selection and then puts the cursor at its end; setSelection() below makes no
// cursor call of its own.
void ZazodViewAccessible::addSelection(int startOffset, int endOffset)
{
    const Penna::Cursor end = cursorFromInt(document(), endOffset);
    view()->setSelection(Penna::Range(cursorFromInt(document(), startOffset), end));
    view()->setCursorPosition(end);
}

void ZazodViewAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        view()->clearSelection();
}

void ZazodViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    view()->setSelection(Penna::Range(cursorFromInt(document(), startOffset), cursorFromInt(document(), endOffset)));
}

int ZazodViewAccessible::cursorPosition() const
{
    return positionFromCursor(document(), textArea()->getCursor());
}

void ZazodViewAccessible::setCursorPosition(int position)
{
    view()->setCursorPosition(cursorFromInt(document(), position));
}

// Offsets outside the text are brought to its start or end by cursorFromInt(). For "ab" and "cd",
// offsets 1 to 4 become (0, 1) to (1, 1) and give "b", a line feed and "c".
QString ZazodViewAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return QString();
    // The same characters as the slice of the whole text, without building it.
    const ZazodDocument *doc = document();
    return doc->text(Penna::Range(cursorFromInt(doc, startOffset), cursorFromInt(doc, endOffset)));
}

// Answers with the line that holds the offset, moved by shift lines, and with its line feed. For
// "ab" and "cd", offset 1 with shift 0 gives "ab" plus the feed, from 0 to 3. When the shift
// leaves the document, the text is empty and both offsets sit at 0 or at the end of the text.
QString ZazodViewAccessible::textLine(int shift, int offset, int *startOffset, int *endOffset) const
{
    const ZazodDocument *doc = document();
    const int line = cursorFromInt(doc, offset).line() + shift;
    // There is no line before the first or after the last.
    if (line < 0 || line >= doc->lines()) {
        *startOffset = *endOffset = line < 0 ? 0 : characterCount();
        return QString();
    }
    *startOffset = positionFromCursor(doc, Penna::Cursor(line, 0));
    const QString answer = doc->line(line) + QLatin1Char('\n');
    *endOffset = *startOffset + answer.length();
    return answer;
}

QString ZazodViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                              int *endOffset) const
{
    if (boundaryType == QAccessible::LineBoundary)
        return textLine(-1, offset - 1, startOffset, endOffset);
    return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString ZazodViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                             int *endOffset) const
{
    if (boundaryType == QAccessible::LineBoundary)
        return textLine(1, offset + 1, startOffset, endOffset);
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

// Lines are answered from the document's own lines. The other boundaries go to the toolkit's
// default, which fetches the whole text through text() and characterCount() and so costs more in a
// large document.
QString ZazodViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                          int *endOffset) const
{
    if (boundaryType == QAccessible::LineBoundary)
        return textLine(0, offset, startOffset, endOffset);
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int ZazodViewAccessible::characterCount() const
{
    // The length of the whole text, counted from the lines.
    const ZazodDocument *doc = document();
    // The line past the last one counts a line feed after every line, but the text has none after
    // its last, hence the 1 taken off: 6 - 1 = 5 for "ab" and "cd". A document of one empty line
    // gives 0.
    return positionFromCursor(doc, Penna::Cursor(doc->lines(), 0)) - 1;
}

QRect ZazodViewAccessible::characterRect(int offset) const
{
    const Penna::Cursor position = cursorFromInt(document(), offset);
    if (!position.isValid())
        return QRect();
    ZazodViewInternal *area = textArea();
    // Text-area coordinates, so that mapping through the text area lands on
    // the character on screen.
    const QPoint a = area->cursorToCoordinate(position, true, false);
    // The point (-1, -1) stands for no coordinate. It must be tested before mapToGlobal(), which
    // would shift it into an ordinary screen position.
    if (a == QPoint(-1, -1))
        return QRect();
    const QPoint b = area->cursorToCoordinate(Penna::Cursor(position.line(), position.column() + 1), true, false);
    return QRect(area->mapToGlobal(a), QSize(b.x() - a.x(), b.y() - a.y()));
}

int ZazodViewAccessible::offsetAtPoint(const QPoint &) const
{
    return 0;
}

void ZazodViewAccessible::scrollToSubstring(int, int) { }

// Reports one run without attributes over the whole text, so a caller that steps from run to run
// is done after the first.
QString ZazodViewAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void ZazodViewAccessible::deleteText(int startOffset, int endOffset)
{
    ZazodDocument *doc = document();
    doc->removeText(Penna::Range(cursorFromInt(doc, startOffset), cursorFromInt(doc, endOffset)));
}

void ZazodViewAccessible::insertText(int offset, const QString &text)
{
    ZazodDocument *doc = document();
    doc->insertText(cursorFromInt(doc, offset), text);
}

// Both offsets are turned into cursors before the document changes, because the edit shifts the
// offsets behind it.
void ZazodViewAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    ZazodDocument *doc = document();
    doc->replaceText(Penna::Range(cursorFromInt(doc, startOffset), cursorFromInt(doc, endOffset)), text);
}

// ---------------------------------------------------------------- the caret

namespace
{

// Indexed by the caret's action values, so the order and number of entries must match them. The
// names are also the keys that actionNames() hands out and doAction() compares, so they stay
// untranslated there; only actionText() translates them.
const char *const caretActionNames[] = {"Move To...", "Move Left", "Move Right", "Move Up", "Move Down"};

// The search begins at MoveLeft, so the name of MoveTo is not found: that action needs a line and
// a column, which a call by name cannot carry. The result is -1 for it and for unknown names.
int caretActionIndex(const QString &name)
{
    for (int i = ZazodCursorAccessible::MoveLeft; i < ZazodCursorAccessible::ActionCount; ++i) {
        if (name == QLatin1String(caretActionNames[i]))
            return i;
    }
    return -1;
}

} // namespace

ZazodCursorAccessible::ZazodCursorAccessible(ZazodViewInternal *textArea)
    : m_textArea(textArea)
{
}

// The pointer is tested first, as the cursor can be asked for only while there is a text area.
bool ZazodCursorAccessible::isValid() const
{
    return m_textArea && m_textArea->getCursor().isValid();
}

// No object of its own: the text area's object stands for the text area's
// interface in the toolkit's cache.
QObject *ZazodCursorAccessible::object() const
{
    return nullptr;
}

void *ZazodCursorAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

// Looked up by the text area's object in the toolkit's cache, so no pointer back to the parent's
// interface is kept here.
QAccessibleInterface *ZazodCursorAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_textArea);
}

QAccessibleInterface *ZazodCursorAccessible::child(int) const
{
    return nullptr;
}

int ZazodCursorAccessible::childCount() const
{
    return 0;
}

int ZazodCursorAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *ZazodCursorAccessible::childAt(int, int) const
{
    return nullptr;
}

QString ZazodCursorAccessible::text(QAccessible::Text) const
{
    return QString();
}

void ZazodCursorAccessible::setText(QAccessible::Text, const QString &) { }

// Only the position carries meaning: the caret's point in screen coordinates, with a size of zero.
QRect ZazodCursorAccessible::rect() const
{
    return QRect(m_textArea->mapToGlobal(m_textArea->cursorCoordinates(false)), QSize(0, 0));
}

QAccessible::Role ZazodCursorAccessible::role() const
{
    return QAccessible::Cursor;
}

QAccessible::State ZazodCursorAccessible::state() const
{
    QAccessible::State s;
    s.focusable = true;
    s.focused = true;
    return s;
}

QString ZazodCursorAccessible::actionText(int action) const
{
    // The range check guards the array and also takes the -1 that caretActionIndex() gives for an
    // unknown name, which ends as an empty string.
    if (action < 0 || action >= ActionCount)
        return QString();
    return i18n(caretActionNames[action]);
}

// Works on a copy of the cursor position and hands it to the view after the switch, so each return
// of false leaves the cursor where it was. From (3, 5), MoveLeft asks the view for (3, 4) and
// MoveDown for (4, 5).
bool ZazodCursorAccessible::doAction(int action, const QVariantList &parameters)
{
    Penna::Cursor position = m_textArea->getCursor();
    switch (action) {
    case MoveTo: {
        // The line comes first, then the column, both counted from 0; further parameters are
        // ignored.
        if (parameters.size() < 2)
            return false;
        bool lineOk = false;
        bool columnOk = false;
        const int line = parameters.at(0).toInt(&lineOk);
        const int column = parameters.at(1).toInt(&columnOk);
        // A value that fails to convert reads as 0, so without the flags a bad parameter would
        // send the caret to line or column 0.
        if (!lineOk || !columnOk)
            return false;
        position = Penna::Cursor(line, column);
        break;
    }
    case MoveLeft:
        position.setColumn(position.column() - 1);
        break;
    case MoveRight:
        position.setColumn(position.column() + 1);
        break;
    case MoveUp:
        position.setLine(position.line() - 1);
        break;
    case MoveDown:
        position.setLine(position.line() + 1);
        break;
    default:
        return false;
    }
    m_textArea->view()->setCursorPosition(position);
    return true;
}

// Lists just the actions that can be run by name, which leaves out MoveTo, as caretActionIndex()
// does.
QStringList ZazodCursorAccessible::actionNames() const
{
    QStringList names;
    for (int i = MoveLeft; i < ActionCount; ++i)
        names.append(QLatin1String(caretActionNames[i]));
    return names;
}

QString ZazodCursorAccessible::localizedActionName(const QString &name) const
{
    return actionText(caretActionIndex(name));
}

QString ZazodCursorAccessible::localizedActionDescription(const QString &name) const
{
    return localizedActionName(name);
}

void ZazodCursorAccessible::doAction(const QString &name)
{
    const int index = caretActionIndex(name);
    // Unknown names arrive as -1 and are dropped without a sign to the caller. The moves passed on
    // need no parameters.
    if (index > 0)
        doAction(index);
}

QStringList ZazodCursorAccessible::keyBindingsForAction(const QString &) const
{
    return QStringList();
}
