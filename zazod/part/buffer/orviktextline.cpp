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
    return c == QLatin1Char('\t') ? tabWidth - (x % tabWidth) : 1;
}

inline int safeTabWidth(int tabWidth)
{
    return tabWidth > 0 ? tabWidth : 1;
}
}

TextLineData::TextLineData() = default;

TextLineData::TextLineData(const QString &text)
    : m_text(text)
{
}

TextLineData::~TextLineData() = default;

void TextLineData::addAttribute(const Attribute &attribute)
{
    if (attribute.foldingValue == 0 && !m_attributesList.isEmpty()) {
        Attribute &last = m_attributesList.last();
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
    return previousNonSpaceChar(m_text.length() - 1);
}

int TextLineData::nextNonSpaceChar(int column) const
{
    const int len = m_text.length();
    for (int i = qMax(column, 0); i < len; ++i) {
        if (!isSpace(m_text[i]))
            return i;
    }
    return -1;
}

int TextLineData::previousNonSpaceChar(int column) const
{
    if (column >= m_text.length())
        column = m_text.length() - 1;
    for (int i = column; i >= 0; --i) {
        if (!isSpace(m_text[i]))
            return i;
    }
    return -1;
}

QString TextLineData::leadingWhitespace() const
{
    const int first = firstChar();
    return first < 0 ? m_text : m_text.left(first);
}

int TextLineData::indentDepth(int tabWidth) const
{
    tabWidth = safeTabWidth(tabWidth);
    int x = 0;
    for (const QChar c : m_text) {
        if (!isSpace(c))
            break;
        x += displayWidth(c, x, tabWidth);
    }
    return x;
}

bool TextLineData::matchesAt(int column, const QString &match) const
{
    if (column < 0 || column + match.length() > m_text.length())
        return false;
    return QStringRef(&m_text, column, match.length()) == match;
}

int TextLineData::toVirtualColumn(int column, int tabWidth) const
{
    if (column < 0)
        return 0;
    tabWidth = safeTabWidth(tabWidth);
    const int walked = qMin(column, m_text.length());
    int x = 0;
    for (int z = 0; z < walked; ++z)
        x += displayWidth(m_text[z], x, tabWidth);
    return x + column - walked;
}

int TextLineData::fromVirtualColumn(int column, int tabWidth) const
{
    if (column < 0)
        return 0;
    tabWidth = safeTabWidth(tabWidth);
    const int limit = qMin(m_text.length(), column);
    int x = 0;
    int z = 0;
    for (; z < limit; ++z) {
        const int d = displayWidth(m_text[z], x, tabWidth);
        if (x + d > column)
            break;
        x += d;
    }
    return z + qMax(column - x, 0);
}

int TextLineData::columnAfterVirtualWidth(int from, int width, int tabWidth) const
{
    tabWidth = safeTabWidth(tabWidth);
    int column = qMax(from, 0);
    int x = toVirtualColumn(column, tabWidth);
    const int target = x + width;
    for (const int length = m_text.length(); x < target && column < length; ++column)
        x += displayWidth(m_text[column], x, tabWidth);
    return column + qMax(target - x, 0);
}

int TextLineData::virtualLength(int tabWidth) const
{
    tabWidth = safeTabWidth(tabWidth);
    int x = 0;
    for (const QChar c : m_text)
        x += displayWidth(c, x, tabWidth);
    return x;
}
}
