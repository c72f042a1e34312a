/*
 * Answers questions about one line's characters, display columns and attribute runs, and keeps its
 * flags. Queries on the characters read through text(), which first turns any pieces held by
 * TextLineEdits back into a string, so even a const query can end the deferral. The virtual column
 * functions walk from the start of the line, because a tab's width depends on the display position
 * where it begins. Assignment and destruction must drop the line from its holder, which knows it
 * by address.
 */
#include "orviktextline.h"

namespace Zazod
{
namespace
{
// QChar::isSpace is the Unicode White_Space property for UTF-16 code units.
inline bool isSpace(QChar c)
{
    return c.isSpace();
}

// Display width of one character starting at display position x.
inline int displayWidth(QChar c, int x, int tabWidth)
{
    // A tab reaches to the next tab stop: with tabWidth 4 it is 3 wide at x = 5 and the full 4
    // wide at x = 8.
    return c == QLatin1Char('\t') ? tabWidth - (x % tabWidth) : 1;
}

inline int safeTabWidth(int tabWidth)
{
    // Keeps the modulo in displayWidth from dividing by zero, and every width at least 1.
    return tabWidth > 0 ? tabWidth : 1;
}
}

TextLineData::TextLineData() = default;

TextLineData::TextLineData(const QString &text)
    : m_text(text)
{
}

// The held state is not copied: the holder's entry belongs to the other line's address, so the
// copy starts out with a plain string of its own.
TextLineData::TextLineData(const TextLineData &other)
    : m_text(other.text())
    , m_attributesList(other.m_attributesList)
    , m_contextStack(other.m_contextStack)
    , m_flags(other.m_flags)
{
}

TextLineData &TextLineData::operator=(const TextLineData &other)
{
    // Without this test, a held line assigned to itself would lose its pieces, and its text with
    // them.
    if (this != &other) {
        // The old pieces are dropped unread. Left in place, they would overwrite the new text at
        // the next call of text().
        if (m_held)
            TextLineEdits::forget(this);
        m_text = other.text();
        m_attributesList = other.m_attributesList;
        m_contextStack = other.m_contextStack;
        m_flags = other.m_flags;
    }
    return *this;
}

TextLineData::~TextLineData()
{
    // An entry left behind would have the holder write a string into a destroyed line later.
    if (m_held)
        TextLineEdits::forget(this);
}

void TextLineData::addAttribute(const Attribute &attribute)
{
    if (attribute.foldingValue == 0 && !m_attributesList.isEmpty()) {
        Attribute &last = m_attributesList.last();
        // Runs 0..3 and 3..5 with the same value become one run 0..5.
        if (last.foldingValue == 0 && last.attributeValue == attribute.attributeValue
            && last.offset + last.length == attribute.offset) {
            last.length += attribute.length;
            return;
        }
    }
    m_attributesList.append(attribute);
}

short TextLineData::attribute(int column) const
{
    for (const Attribute &a : m_attributesList) {
        // Relies on the runs being appended in ascending order of offset.
        if (a.offset > column)
            break;
        if (column < a.offset + a.length)
            return a.attributeValue;
    }
    return 0;
}

void TextLineData::setFlag(Flag flag, bool on)
{
    if (on)
        m_flags |= flag;
    else
        m_flags &= ~quint32(flag);
}

void TextLineData::markAsModified(bool modified)
{
    if (modified) {
        m_flags |= Modified;
        m_flags &= ~quint32(SavedOnDisk);
    } else {
        m_flags &= ~quint32(Modified);
    }
}

void TextLineData::markAsSavedOnDisk(bool saved)
{
    if (saved) {
        m_flags |= SavedOnDisk;
        m_flags &= ~quint32(Modified);
    } else {
        m_flags &= ~quint32(SavedOnDisk);
    }
}

int TextLineData::firstChar() const
{
    return nextNonSpaceChar(0);
}

int TextLineData::lastChar() const
{
    // An empty text passes -1 here and gets -1 back.
    return previousNonSpaceChar(text().length() - 1);
}

int TextLineData::nextNonSpaceChar(int column) const
{
    const QString &t = text();
    const int len = t.length();
    for (int i = qMax(column, 0); i < len; ++i) {
        if (!isSpace(t[i]))
            return i;
    }
    return -1;
}

int TextLineData::previousNonSpaceChar(int column) const
{
    const QString &t = text();
    if (column >= t.length())
        column = t.length() - 1;
    for (int i = column; i >= 0; --i) {
        if (!isSpace(t[i]))
            return i;
    }
    return -1;
}

QString TextLineData::leadingWhitespace() const
{
    const QString &t = text();
    const int first = firstChar();
    // A blank line is all indentation, so its whole text is returned.
    return first < 0 ? t : t.left(first);
}

int TextLineData::indentDepth(int tabWidth) const
{
    tabWidth = safeTabWidth(tabWidth);
    int x = 0;
    for (const QChar c : text()) {
        if (!isSpace(c))
            break;
        x += displayWidth(c, x, tabWidth);
    }
    return x;
}

bool TextLineData::matchesAt(int column, const QString &match) const
{
    const QString &t = text();
    // An empty match succeeds at any column from 0 up to and including the text length.
    if (column < 0 || column + match.length() > t.length())
        return false;
    return QStringRef(&t, column, match.length()) == match;
}

int TextLineData::toVirtualColumn(int column, int tabWidth) const
{
    const QString &t = text();
    if (column < 0)
        return 0;
    tabWidth = safeTabWidth(tabWidth);
    const int walked = qMin(column, t.length());
    int x = 0;
    for (int z = 0; z < walked; ++z)
        x += displayWidth(t[z], x, tabWidth);
    // Columns past the end count one each: for a tab and "ab" with tabWidth 4, column 5 gives 6 +
    // 5 - 3 = 8.
    return x + column - walked;
}

int TextLineData::fromVirtualColumn(int column, int tabWidth) const
{
    const QString &t = text();
    if (column < 0)
        return 0;
    tabWidth = safeTabWidth(tabWidth);
    // No character is narrower than 1, so at most column characters can fit before the wanted
    // position.
    const int limit = qMin(t.length(), column);
    int x = 0;
    int z = 0;
    for (; z < limit; ++z) {
        const int d = displayWidth(t[z], x, tabWidth);
        if (x + d > column)
            break;
        x += d;
    }
    return z + qMax(column - x, 0);
}

int TextLineData::columnAfterVirtualWidth(int from, int width, int tabWidth) const
{
    const QString &t = text();
    tabWidth = safeTabWidth(tabWidth);
    int column = qMax(from, 0);
    int x = toVirtualColumn(column, tabWidth);
    const int target = x + width;
    for (const int length = t.length(); x < target && column < length; ++column)
        x += displayWidth(t[column], x, tabWidth);
    // Text that ran out is made up with single columns. For "a", tab, "b" with tabWidth 4, from 0
    // and width 2 the tab carries x from 1 to 4, past the target 2, and the answer is column 2.
    return column + qMax(target - x, 0);
}

int TextLineData::virtualLength(int tabWidth) const
{
    tabWidth = safeTabWidth(tabWidth);
    int x = 0;
    for (const QChar c : text())
        x += displayWidth(c, x, tabWidth);
    return x;
}
}
