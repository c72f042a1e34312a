/*
 * Gives scripts access to one editor document: reading and changing text, converting columns,
 * asking the highlighting about words and comments, and searching backwards. The methods work on a
 * shared document pointer; while it is null, queries fall back on a value such as an empty string
 * or -1, and edits do nothing. Overloads that differ only in how a position or range is written
 * repack their arguments and end in one form that does the work. Code that looks into a line
 * fetches it by number and tests it for null before use. Style tests compare default style
 * numbers, which are reached from a column's attribute through the attribute list of the
 * highlighting.
 */
#include "orvikscriptdocument.h"

#include "orvikconfig.h"
#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orvikextendedattribute.h"
#include "orvikhighlight.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orviktextline.h"
#include "orvikview.h"

#include <vdebug.h>
#include <vurl.h>

namespace
{
// The attribute list of the document's highlighting for the schema of its
// active view, else of its first view, else of the default schema.
QList<Penna::Attribute::Ptr> attributeList(ZazodDocument *document)
{
    ZazodHighlighting *hl = document->highlight();
    // Without highlighting there are no attributes. Callers can go on with the empty list, as
    // defaultStyleOf then finds any index out of bounds and gives -1.
    if (!hl)
        return QList<Penna::Attribute::Ptr>();
    ZazodView *view = document->activeZazodView();
    // The cast gives null for a view of another type, so view can still be null after this; the
    // schema then comes from the global renderer configuration.
    if (!view && !document->views().isEmpty())
        view = qobject_cast<ZazodView *>(document->views().first());
    QString schema;
    if (view && view->renderer())
        schema = view->renderer()->config()->schema();
    else if (ZazodRendererConfig::global())
        schema = ZazodRendererConfig::global()->schema();
    return hl->attributes(schema);
}

// An attribute number is an index into the list that attributeList gives. An index outside the
// list, or a null entry, gives -1, which is none of the numbers isCodeStyle names: with 10
// attributes, 9 is looked up and 10 gives -1.
int defaultStyleOf(const QList<Penna::Attribute::Ptr> &attributes, int attribute)
{
    if (attribute < 0 || attribute >= attributes.size() || !attributes.at(attribute))
        return -1;
    return attributes.at(attribute)->intProperty(ZazodExtendedAttribute::AttributeDefaultStyleIndex);
}

// The attribute of a column in the line's stored runs.
int storedAttribute(const Zazod::TextLine &line, int column)
{
    return line ? line->attribute(column) : 0;
}

// A null QChar put straight into a QString makes a string of length one that holds a zero
// character. The test gives scripts an empty string instead, which is false in a JavaScript
// condition.
QString charString(QChar c)
{
    return c.isNull() ? QString() : QString(c);
}
}

ZazodScriptDocument::ZazodScriptDocument(QObject *parent)
    : QObject(parent)
{
}

// ---------------------------------------------------------------- information

QString ZazodScriptDocument::fileName()
{
    return m_document ? m_document->documentName() : QString();
}

QString ZazodScriptDocument::url()
{
    return m_document ? m_document->url().prettyUrl() : QString();
}

QString ZazodScriptDocument::mimeType()
{
    return m_document ? m_document->mimeType() : QString();
}

QString ZazodScriptDocument::encoding()
{
    return m_document ? m_document->encoding() : QString();
}

QString ZazodScriptDocument::highlightingMode()
{
    return m_document ? m_document->highlightingMode() : QString();
}

QStringList ZazodScriptDocument::embeddedHighlightingModes()
{
    return m_document ? m_document->embeddedHighlightingModes() : QStringList();
}

QString ZazodScriptDocument::highlightingModeAt(const Penna::Cursor &pos)
{
    return m_document ? m_document->highlightingModeAt(pos) : QString();
}

bool ZazodScriptDocument::isModified()
{
    return m_document && m_document->isModified();
}

// ---------------------------------------------------------------- reading

QString ZazodScriptDocument::text()
{
    return m_document ? m_document->text() : QString();
}

QString ZazodScriptDocument::text(int fromLine, int fromColumn, int toLine, int toColumn)
{
    return text(Penna::Range(fromLine, fromColumn, toLine, toColumn));
}

QString ZazodScriptDocument::text(const Penna::Cursor &from, const Penna::Cursor &to)
{
    return text(Penna::Range(from, to));
}

// The other text overloads build a range and end here, so a change in how text is read belongs in
// this one.
QString ZazodScriptDocument::text(const Penna::Range &range)
{
    return m_document ? m_document->text(range, false) : QString();
}

QString ZazodScriptDocument::line(int line)
{
    return m_document ? m_document->line(line) : QString();
}

QString ZazodScriptDocument::wordAt(int line, int column)
{
    return m_document ? m_document->getWord(Penna::Cursor(line, column)) : QString();
}

QString ZazodScriptDocument::wordAt(const Penna::Cursor &cursor)
{
    return wordAt(cursor.line(), cursor.column());
}

// Grows a range from the column in both directions for as long as the highlighting counts the
// neighbouring character as part of a word. In "int foo;" column 5 gives columns 4 to 7. A column
// that touches no word gives an empty range at that column, which differs from the invalid range
// for a bad position.
Penna::Range ZazodScriptDocument::wordRangeAt(int line, int column)
{
    if (!m_document)
        return Penna::Range::invalid();
    const Zazod::TextLine l = m_document->plainZazodTextLine(line);
    ZazodHighlighting *hl = m_document->highlight();
    // The column may equal the line length, so that a cursor behind the last character still finds
    // the word before it.
    if (!l || !hl || column < 0 || column > l->length())
        return Penna::Range::invalid();
    int start = column;
    // Looks at the character before start, so start stops on the first character of the word; the
    // bound keeps the index at 0 or more. The attribute goes along because the highlighting
    // decides about a character together with its attribute.
    while (start > 0 && hl->isInWord(l->at(start - 1), l->attribute(start - 1)))
        --start;
    int end = column;
    while (end < l->length() && hl->isInWord(l->at(end), l->attribute(end)))
        ++end;
    return Penna::Range(line, start, line, end);
}

Penna::Range ZazodScriptDocument::wordRangeAt(const Penna::Cursor &cursor)
{
    return wordRangeAt(cursor.line(), cursor.column());
}

QString ZazodScriptDocument::charAt(int line, int column)
{
    if (!m_document)
        return QString();
    const Zazod::TextLine l = m_document->plainZazodTextLine(line);
    return l ? charString(l->at(column)) : QString();
}

QString ZazodScriptDocument::charAt(const Penna::Cursor &cursor)
{
    return charAt(cursor.line(), cursor.column());
}

QString ZazodScriptDocument::firstChar(int line)
{
    if (!m_document)
        return QString();
    const Zazod::TextLine l = m_document->plainZazodTextLine(line);
    return l ? charString(l->at(l->firstChar())) : QString();
}

QString ZazodScriptDocument::lastChar(int line)
{
    if (!m_document)
        return QString();
    const Zazod::TextLine l = m_document->plainZazodTextLine(line);
    return l ? charString(l->at(l->lastChar())) : QString();
}

bool ZazodScriptDocument::isSpace(int line, int column)
{
    if (!m_document)
        return false;
    const Zazod::TextLine l = m_document->plainZazodTextLine(line);
    // Here the column must lie on a character, so the line length itself is refused, unlike in
    // wordRangeAt, which accepts the position behind the last character.
    if (!l || column < 0 || column >= l->length())
        return false;
    return l->at(column).isSpace();
}

bool ZazodScriptDocument::isSpace(const Penna::Cursor &cursor)
{
    return isSpace(cursor.line(), cursor.column());
}

bool ZazodScriptDocument::matchesAt(int line, int column, const QString &s)
{
    if (!m_document || column < 0)
        return false;
    const Zazod::TextLine l = m_document->plainZazodTextLine(line);
    // The whole of s must fit into the rest of the line: with a line of 5 characters and an s of
    // 3, column 2 is the last one that can match. An empty s matches at any column from 0 to the
    // line length.
    if (!l || column > l->length() - s.length())
        return false;
    // The reference compares in place, without copying that part of the line.
    return l->text().midRef(column, s.length()) == s;
}

bool ZazodScriptDocument::matchesAt(const Penna::Cursor &cursor, const QString &s)
{
    return matchesAt(cursor.line(), cursor.column(), s);
}

bool ZazodScriptDocument::startsWith(int line, const QString &pattern, bool skipWhiteSpaces)
{
    if (!m_document)
        return false;
    const Zazod::TextLine l = m_document->plainZazodTextLine(line);
    if (!l)
        return false;
    if (!skipWhiteSpaces)
        return l->text().startsWith(pattern);
    // Only the line's leading blanks are skipped, not those of the pattern, so a pattern that
    // begins with a space cannot match in this mode.
    const int first = l->firstChar();
    return first >= 0 && matchesAt(line, first, pattern);
}

bool ZazodScriptDocument::endsWith(int line, const QString &pattern, bool skipWhiteSpaces)
{
    if (!m_document)
        return false;
    const Zazod::TextLine l = m_document->plainZazodTextLine(line);
    if (!l)
        return false;
    if (!skipWhiteSpaces)
        return l->text().endsWith(pattern);
    // In this mode trailing blanks are left out, so the pattern has to end on the last non-space
    // character. A blank line has none and ends only with the empty pattern.
    const int last = l->lastChar();
    if (last < 0)
        return pattern.isEmpty();
    // Steps back from the last character to where the pattern has to begin: with the last
    // character at 5 and a pattern of 2, that is 5 - 2 + 1 = 4, so columns 4 and 5 are compared. A
    // pattern too long for the line gives a negative column, which matchesAt refuses.
    return matchesAt(line, last - pattern.length() + 1, pattern);
}

int ZazodScriptDocument::lines()
{
    return m_document ? m_document->lines() : 0;
}

int ZazodScriptDocument::length()
{
    return m_document ? m_document->totalCharacters() : 0;
}

// With no document the answer is -1, so that it differs from the 0 of an empty line.
int ZazodScriptDocument::lineLength(int line)
{
    return m_document ? m_document->lineLength(line) : -1;
}

Penna::Range ZazodScriptDocument::documentRange()
{
    return Penna::Range(Penna::Cursor(0, 0), documentEnd());
}

Penna::Cursor ZazodScriptDocument::documentEnd()
{
    return m_document ? m_document->documentEnd() : Penna::Cursor::invalid();
}

// ---------------------------------------------------------------- editing

bool ZazodScriptDocument::setText(const QString &s)
{
    return m_document && m_document->setText(s);
}

bool ZazodScriptDocument::clear()
{
    return m_document && m_document->clear();
}

bool ZazodScriptDocument::truncate(int line, int column)
{
    // Everything from the column to the line end goes.
    if (!m_document || !m_document->isReadWrite())
        return false;
    // The line is needed for its length, which is both the upper limit of the column and the end
    // of the range to remove.
    const Zazod::TextLine l = m_document->plainZazodTextLine(line);
    if (!l || column < 0 || column > l->length())
        return false;
    // In "foo bar" column 3 removes columns 3 to 7 and leaves "foo". The range ends on the same
    // line, so the line break stays.
    return m_document->removeText(Penna::Range(line, column, line, l->length()));
}

bool ZazodScriptDocument::truncate(const Penna::Cursor &cursor)
{
    return truncate(cursor.line(), cursor.column());
}

bool ZazodScriptDocument::insertText(int line, int column, const QString &s)
{
    return m_document && m_document->insertText(Penna::Cursor(line, column), s);
}

bool ZazodScriptDocument::insertText(const Penna::Cursor &cursor, const QString &s)
{
    return insertText(cursor.line(), cursor.column(), s);
}

bool ZazodScriptDocument::removeText(int fromLine, int fromColumn, int toLine, int toColumn)
{
    return removeText(Penna::Range(fromLine, fromColumn, toLine, toColumn));
}

bool ZazodScriptDocument::removeText(const Penna::Cursor &from, const Penna::Cursor &to)
{
    return removeText(Penna::Range(from, to));
}

bool ZazodScriptDocument::removeText(const Penna::Range &range)
{
    return m_document && m_document->removeText(range);
}

bool ZazodScriptDocument::insertLine(int line, const QString &s)
{
    return m_document && m_document->insertLine(line, s);
}

bool ZazodScriptDocument::removeLine(int line)
{
    return m_document && m_document->removeLine(line);
}

// The read-only test is made here, before editWrapLine is called, so a script cannot split a line
// of a document that is not writable; truncate and joinLines make the same test.
bool ZazodScriptDocument::wrapLine(int line, int column)
{
    if (!m_document || !m_document->isReadWrite())
        return false;
    return m_document->editWrapLine(line, column, true);
}

bool ZazodScriptDocument::wrapLine(const Penna::Cursor &cursor)
{
    return wrapLine(cursor.line(), cursor.column());
}

void ZazodScriptDocument::joinLines(int startLine, int endLine)
{
    if (!m_document || !m_document->isReadWrite())
        return;
    // These tests must come before the casts below, where a negative line would turn into a huge
    // unsigned number. A range of one line has nothing to join and is left alone, as is one that
    // reaches beyond the last line.
    if (startLine < 0 || endLine >= m_document->lines() || startLine >= endLine)
        return;
    m_document->joinLines(uint(startLine), uint(endLine));
}

// Opens an edit on the document that editEnd closes. Nothing here counts or balances the calls, so
// a script has to pair them, also on its early returns.
void ZazodScriptDocument::editBegin()
{
    if (m_document)
        m_document->editStart();
}

void ZazodScriptDocument::editEnd()
{
    if (m_document)
        m_document->editEnd();
}

// ---------------------------------------------------------------- columns and lines

int ZazodScriptDocument::firstColumn(int line)
{
    if (!m_document)
        return -1;
    const Zazod::TextLine l = m_document->plainZazodTextLine(line);
    return l ? l->firstChar() : -1;
}

int ZazodScriptDocument::lastColumn(int line)
{
    if (!m_document)
        return -1;
    const Zazod::TextLine l = m_document->plainZazodTextLine(line);
    return l ? l->lastChar() : -1;
}

int ZazodScriptDocument::prevNonSpaceColumn(int line, int column)
{
    if (!m_document || column < 0)
        return -1;
    const Zazod::TextLine l = m_document->plainZazodTextLine(line);
    if (!l)
        return -1;
    const QString &text = l->text();
    // The search includes the given column. A column past the end is cut to the last character,
    // and on an empty line the start is -1, so the loop does not run. In "ab  c" column 3 gives 1.
    for (int c = qMin(column, text.length() - 1); c >= 0; --c) {
        if (!text.at(c).isSpace())
            return c;
    }
    return -1;
}

int ZazodScriptDocument::prevNonSpaceColumn(const Penna::Cursor &cursor)
{
    return prevNonSpaceColumn(cursor.line(), cursor.column());
}

int ZazodScriptDocument::nextNonSpaceColumn(int line, int column)
{
    if (!m_document)
        return -1;
    const Zazod::TextLine l = m_document->plainZazodTextLine(line);
    if (!l)
        return -1;
    const QString &text = l->text();
    // The search includes the given column, and a negative one starts at 0, whereas
    // prevNonSpaceColumn refuses it. In "ab  c" column 2 gives 4; a column at or past the line end
    // gives -1.
    for (int c = qMax(column, 0); c < text.length(); ++c) {
        if (!text.at(c).isSpace())
            return c;
    }
    return -1;
}

int ZazodScriptDocument::nextNonSpaceColumn(const Penna::Cursor &cursor)
{
    return nextNonSpaceColumn(cursor.line(), cursor.column());
}

// The given line counts too, so a caller who wants the one above passes line - 1. A line past the
// end is refused, not cut to the last line.
int ZazodScriptDocument::prevNonEmptyLine(int line)
{
    if (!m_document || line < 0 || line >= m_document->lines())
        return -1;
    for (; line >= 0; --line) {
        const Zazod::TextLine l = m_document->plainZazodTextLine(line);
        // A line with nothing but blanks has no first character and is passed over like an empty
        // one.
        if (l && l->firstChar() >= 0)
            return line;
    }
    return -1;
}

int ZazodScriptDocument::nextNonEmptyLine(int line)
{
    if (!m_document)
        return -1;
    const int count = m_document->lines();
    // A negative line starts the search at the first one. The given line itself counts, and a line
    // past the end leaves the loop without a turn and gives -1.
    for (line = qMax(line, 0); line < count; ++line) {
        const Zazod::TextLine l = m_document->plainZazodTextLine(line);
        if (l && l->firstChar() >= 0)
            return line;
    }
    return -1;
}

// ---------------------------------------------------------------- virtual columns

int ZazodScriptDocument::firstVirtualColumn(int line)
{
    if (!m_document)
        return -1;
    const Zazod::TextLine l = m_document->plainZazodTextLine(line);
    if (!l)
        return -1;
    const int first = l->firstChar();
    // A blank line has no first character, and its -1 must not go into the conversion as if it
    // were a column. The tab width is read from the configuration on each call, so a result holds
    // only until that setting changes.
    return first < 0 ? -1 : l->toVirtualColumn(first, m_document->config()->tabWidth());
}

int ZazodScriptDocument::lastVirtualColumn(int line)
{
    if (!m_document)
        return -1;
    const Zazod::TextLine l = m_document->plainZazodTextLine(line);
    if (!l)
        return -1;
    const int last = l->lastChar();
    return last < 0 ? -1 : l->toVirtualColumn(last, m_document->config()->tabWidth());
}

int ZazodScriptDocument::toVirtualColumn(int line, int column)
{
    if (!m_document)
        return -1;
    const Zazod::TextLine l = m_document->plainZazodTextLine(line);
    // The line length is accepted too, as the position behind the last character has a virtual
    // column as well.
    if (!l || column < 0 || column > l->length())
        return -1;
    return l->toVirtualColumn(column, m_document->config()->tabWidth());
}

int ZazodScriptDocument::toVirtualColumn(const Penna::Cursor &cursor)
{
    return toVirtualColumn(cursor.line(), cursor.column());
}

// The line is kept as it is. A failed conversion shows as column -1 in the result, so callers have
// to look at the column; fromVirtualCursor works the same way.
Penna::Cursor ZazodScriptDocument::toVirtualCursor(const Penna::Cursor &cursor)
{
    return Penna::Cursor(cursor.line(), toVirtualColumn(cursor));
}

int ZazodScriptDocument::fromVirtualColumn(int line, int virtualColumn)
{
    if (!m_document)
        return -1;
    const Zazod::TextLine l = m_document->plainZazodTextLine(line);
    // One value serves both the limit and the conversion. With two different widths, a column
    // could pass the test and still lie outside the line when converted.
    const int tabWidth = m_document->config()->tabWidth();
    if (!l || virtualColumn < 0 || virtualColumn > l->virtualLength(tabWidth))
        return -1;
    return l->fromVirtualColumn(virtualColumn, tabWidth);
}

int ZazodScriptDocument::fromVirtualColumn(const Penna::Cursor &virtualCursor)
{
    return fromVirtualColumn(virtualCursor.line(), virtualCursor.column());
}

Penna::Cursor ZazodScriptDocument::fromVirtualCursor(const Penna::Cursor &virtualCursor)
{
    return Penna::Cursor(virtualCursor.line(), fromVirtualColumn(virtualCursor));
}

// ---------------------------------------------------------------- words and comments

bool ZazodScriptDocument::isInWord(const QString &character, int attribute)
{
    ZazodHighlighting *hl = m_document ? m_document->highlight() : nullptr;
    // Only the first character of the string counts, and an empty string is passed as a null
    // character. Without highlighting nothing is in a word. canBreakAt treats its argument the
    // same way.
    return hl && hl->isInWord(character.isEmpty() ? QChar() : character.at(0), attribute);
}

bool ZazodScriptDocument::canBreakAt(const QString &character, int attribute)
{
    ZazodHighlighting *hl = m_document ? m_document->highlight() : nullptr;
    return hl && hl->canBreakAt(character.isEmpty() ? QChar() : character.at(0), attribute);
}

bool ZazodScriptDocument::canComment(int startAttribute, int endAttribute)
{
    ZazodHighlighting *hl = m_document ? m_document->highlight() : nullptr;
    return hl && hl->canComment(startAttribute, endAttribute);
}

QString ZazodScriptDocument::commentMarker(int attribute)
{
    ZazodHighlighting *hl = m_document ? m_document->highlight() : nullptr;
    return hl ? hl->getCommentSingleLineStart(attribute) : QString();
}

QString ZazodScriptDocument::commentStart(int attribute)
{
    ZazodHighlighting *hl = m_document ? m_document->highlight() : nullptr;
    return hl ? hl->getCommentStart(attribute) : QString();
}

QString ZazodScriptDocument::commentEnd(int attribute)
{
    ZazodHighlighting *hl = m_document ? m_document->highlight() : nullptr;
    return hl ? hl->getCommentEnd(attribute) : QString();
}

// ---------------------------------------------------------------- attributes and default styles

int ZazodScriptDocument::attribute(int line, int column)
{
    if (!m_document)
        return 0;
    // The answer is 0 for a missing line as well as for a missing document, so 0 alone does not
    // tell a script that the position exists.
    return storedAttribute(m_document->zazodTextLine(line), column);
}

int ZazodScriptDocument::attribute(const Penna::Cursor &cursor)
{
    return attribute(cursor.line(), cursor.column());
}

bool ZazodScriptDocument::isAttribute(int line, int column, int attr)
{
    return attribute(line, column) == attr;
}

bool ZazodScriptDocument::isAttribute(const Penna::Cursor &cursor, int attr)
{
    return isAttribute(cursor.line(), cursor.column(), attr);
}

QString ZazodScriptDocument::attributeName(int line, int column)
{
    if (!m_document)
        return QString();
    const QList<Penna::Attribute::Ptr> attributes = attributeList(m_document);
    const int attr = storedAttribute(m_document->plainZazodTextLine(line), column);
    // The stored number may have no entry in the list, which is empty without highlighting, so it
    // is checked before the lookup, as in defaultStyleOf.
    if (attr < 0 || attr >= attributes.size() || !attributes.at(attr))
        return QString();
    return attributes.at(attr)->stringProperty(ZazodExtendedAttribute::AttributeName);
}

QString ZazodScriptDocument::attributeName(const Penna::Cursor &cursor)
{
    return attributeName(cursor.line(), cursor.column());
}

// Where no name can be found, attributeName gives an empty string, so an empty name matches there.
bool ZazodScriptDocument::isAttributeName(int line, int column, const QString &name)
{
    return attributeName(line, column) == name;
}

bool ZazodScriptDocument::isAttributeName(const Penna::Cursor &cursor, const QString &name)
{
    return isAttributeName(cursor.line(), cursor.column(), name);
}

int ZazodScriptDocument::defStyleNum(int line, int column)
{
    return m_document ? m_document->defStyleNum(line, column) : -1;
}

int ZazodScriptDocument::defStyleNum(const Penna::Cursor &cursor)
{
    return defStyleNum(cursor.line(), cursor.column());
}

// Names the styles that are not code and takes any other number as code, including the -1 for a
// position without a known style. The numbers are those the tests isChar, isString, isComment,
// isOthers and isRegionMarker compare with; a change to one of them has to be made here too.
bool ZazodScriptDocument::isCodeStyle(int defaultStyle)
{
    switch (defaultStyle) {
    case 6: // Character
    case 7: // String
    case 8: // Comment
    case 9: // Others
    case 12: // Region Marker
        return false;
    default:
        return true;
    }
}

// The common step of the single-style tests below, each of which passes its own style number.
bool ZazodScriptDocument::isStyle(int line, int column, int style)
{
    return defStyleNum(line, column) == style;
}

bool ZazodScriptDocument::isCode(int line, int column)
{
    return isCodeStyle(defStyleNum(line, column));
}

bool ZazodScriptDocument::isCode(const Penna::Cursor &cursor)
{
    return isCode(cursor.line(), cursor.column());
}

bool ZazodScriptDocument::isComment(int line, int column)
{
    return isStyle(line, column, 8);
}

bool ZazodScriptDocument::isComment(const Penna::Cursor &cursor)
{
    return isComment(cursor.line(), cursor.column());
}

bool ZazodScriptDocument::isString(int line, int column)
{
    return isStyle(line, column, 7);
}

bool ZazodScriptDocument::isString(const Penna::Cursor &cursor)
{
    return isString(cursor.line(), cursor.column());
}

bool ZazodScriptDocument::isRegionMarker(int line, int column)
{
    return isStyle(line, column, 12);
}

bool ZazodScriptDocument::isRegionMarker(const Penna::Cursor &cursor)
{
    return isRegionMarker(cursor.line(), cursor.column());
}

bool ZazodScriptDocument::isChar(int line, int column)
{
    return isStyle(line, column, 6);
}

bool ZazodScriptDocument::isChar(const Penna::Cursor &cursor)
{
    return isChar(cursor.line(), cursor.column());
}

bool ZazodScriptDocument::isOthers(int line, int column)
{
    return isStyle(line, column, 9);
}

bool ZazodScriptDocument::isOthers(const Penna::Cursor &cursor)
{
    return isOthers(cursor.line(), cursor.column());
}

int ZazodScriptDocument::storedDefStyle(int line, int column)
{
    // Works the style out from the line's stored attribute and the list for the schema, where
    // defStyleNum asks the document. The list is fetched anew on each call; rfind and anchor,
    // which test many columns, fetch it once before their loops.
    return defaultStyleOf(attributeList(m_document), storedAttribute(m_document->plainZazodTextLine(line), column));
}

// ---------------------------------------------------------------- searching

Penna::Cursor ZazodScriptDocument::rfind(int line, int column, const QString &text, int attribute)
{
    // An empty text would be found at the same column again and again.
    if (!m_document || text.isEmpty() || line < 0)
        return Penna::Cursor::invalid();
    // The attribute argument is compared as a default style number, and -1 accepts a match in any
    // style, so the list is fetched only for a real comparison. Without highlighting a search for
    // a given style finds nothing, as each match then has style -1.
    QList<Penna::Attribute::Ptr> attributes;
    if (attribute != -1)
        attributes = attributeList(m_document);

    // Each line is searched by itself, so a text that contains a line break is not found across
    // two lines.
    for (int current = line; current >= 0; --current) {
        const Zazod::TextLine l = m_document->plainZazodTextLine(current);
        if (!l)
            return Penna::Cursor::invalid();
        const QString &lineText = l->text();
        // Only the first line is cut at the column; the lines above are searched from their ends.
        // With "foo" sought in "foo foo" from column 7, the search starts at 7 - 3 = 4 and finds
        // 4. If the style there is wrong, end becomes 4, the next search starts at 1 and finds 0.
        int end = current == line ? qMin(column, lineText.length()) : lineText.length();
        // Each occurrence must end at or before end; a rejected one at f
        // leaves f as the next end.
        while (end - text.length() >= 0) {
            // The loop condition keeps the start index from going negative: lastIndexOf counts a
            // negative one from the end of the string and would find matches behind end.
            const int found = lineText.lastIndexOf(text, end - text.length());
            if (found < 0)
                break;
            // The style of the first character decides for the whole match.
            if (attribute == -1 || defaultStyleOf(attributes, l->attribute(found)) == attribute)
                return Penna::Cursor(current, found);
            end = found;
        }
    }
    return Penna::Cursor::invalid();
}

Penna::Cursor ZazodScriptDocument::rfind(const Penna::Cursor &cursor, const QString &text, int attribute)
{
    return rfind(cursor.line(), cursor.column(), text, attribute);
}

// Finds the opening bracket that encloses a position by walking backwards with a nesting count.
// Either bracket of a pair names the kind to look for; the other two kinds are passed over without
// a check that they balance. The result is invalid when the start of the document comes first.
Penna::Cursor ZazodScriptDocument::anchor(int line, int column, QChar character)
{
    QChar open;
    QChar close;
    if (character == QLatin1Char('(') || character == QLatin1Char(')')) {
        open = QLatin1Char('(');
        close = QLatin1Char(')');
    } else if (character == QLatin1Char('{') || character == QLatin1Char('}')) {
        open = QLatin1Char('{');
        close = QLatin1Char('}');
    } else if (character == QLatin1Char('[') || character == QLatin1Char(']')) {
        open = QLatin1Char('[');
        close = QLatin1Char(']');
    } else {
        vDebug(ZazodDebugArea::Indentation) << "invalid anchor character:" << character << "allowed are: (){}[]";
        return Penna::Cursor::invalid();
    }
    if (!m_document)
        return Penna::Cursor::invalid();

    Zazod::TextLine l = m_document->plainZazodTextLine(line);
    if (!l || column < 0)
        return Penna::Cursor::invalid();
    const QList<Penna::Attribute::Ptr> attributes = attributeList(m_document);
    int current = line;
    // The loop steps left before it reads, so the character at the given column is not counted.
    // Started on a closing bracket, the search therefore finds the partner of that bracket.
    int col = qMin(column, l->length());
    // One bracket counts as open from the start. In "f(a(b)c" from column 7, the ')' at 5 raises
    // the count to 2, the '(' at 3 lowers it to 1, and the '(' at 1 brings it to 0 and is the
    // result.
    int count = 1;
    while (true) {
        if (col > 0) {
            --col;
        } else {
            if (--current < 0)
                return Penna::Cursor::invalid();
            l = m_document->plainZazodTextLine(current);
            if (!l)
                return Penna::Cursor::invalid();
            col = l->length();
            // Starts a new turn before anything is read, because the line just reached may be
            // empty; col is then 0 and the next turn moves up again.
            continue;
        }
        const QChar c = l->at(col);
        if (c != open && c != close)
            continue;
        // Brackets in strings, comments and the other styles that are not code must not change the
        // count. Without highlighting the style is -1, which passes as code, so each bracket of
        // the kind counts.
        if (!isCodeStyle(defaultStyleOf(attributes, l->attribute(col))))
            continue;
        count += c == open ? -1 : 1;
        if (count == 0)
            return Penna::Cursor(current, col);
    }
}

Penna::Cursor ZazodScriptDocument::anchor(const Penna::Cursor &cursor, QChar character)
{
    return anchor(cursor.line(), cursor.column(), character);
}

// ---------------------------------------------------------------- variables and indentation

QString ZazodScriptDocument::variable(const QString &name)
{
    return m_document ? m_document->variable(name) : QString();
}

QString ZazodScriptDocument::setVariable(const QString &name, const QString &value)
{
    return m_document ? m_document->setVariable(name, value) : QString();
}

void ZazodScriptDocument::indent(const Penna::Range &range, int change)
{
    if (m_document)
        m_document->indent(range, change);
}

// Aligning is done for a view, so without an active one the call does nothing and the script gets
// no sign of it. indent needs only the document.
void ZazodScriptDocument::align(const Penna::Range &range)
{
    if (m_document && m_document->activeZazodView())
        m_document->align(m_document->activeZazodView(), range);
}
