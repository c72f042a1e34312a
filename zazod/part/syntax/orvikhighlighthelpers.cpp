/*
 * Each rule class tests one kind of text at one column of a line and answers with the column after
 * the match, or 0 for no match; since a match takes at least one character, 0 cannot be mistaken
 * for an end. Rules with numbered placeholders are filled in from the captured texts of an earlier
 * match by clone(), and a context's clone() gathers such copies next to the rules it shares with
 * the original. Regular expressions are translated for PCRE2 and compiled when the rule is
 * constructed, and their searches draw on one time budget shared through static state. startLine()
 * has to come before the searches of a line and endLine() after them, otherwise each search gets a
 * budget of its own.
 */
#include "orvikhighlighthelpers.h"

#include "orvikdebugareas.h"
#include "orvikregexp.h"
#include "vdebug.h"

#include <algorithm>
#include <time.h>

// The width has to be defined before pcre2.h is included. It is 16 because QString holds 16-bit
// units, so subjects are passed without conversion and the offsets that come back are QString
// positions.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace
{
// Digits of any script; the octal and hexadecimal letters are ASCII only.
inline bool isDigit(QChar c)
{
    return c.isDigit();
}

inline bool isOctalDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '7';
}

inline bool isAsciiHexDigit(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

inline bool isHexLetter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

inline bool isIntegerSuffix(QChar c)
{
    const ushort u = c.unicode();
    return u == 'L' || u == 'l' || u == 'U' || u == 'u';
}

// A character that makes a word go on: letters, digits, combining marks, "_".
inline bool isWordCharacter(QChar c)
{
    return c.isLetter() || c.isDigit() || c.isMark() || c == QLatin1Char('_');
}

// A captured text made literal for a regular expression: every character that
// is not a word character gets a backslash in front.
QString escapedForPattern(const QString &text)
{
    QString result;
    result.reserve(text.size() * 2);
    for (const QChar c : text) {
        // Word characters must stay bare: a backslash in front of a letter or digit would give it
        // a meaning, such as "\d" or "\1". A captured "a.b" becomes "a\.b".
        if (!(c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_')))
            result += QLatin1Char('\\');
        result += c;
    }
    return result;
}

// Counts the searches checkHgl begins for all regular expression rules together. Answers taken
// from a rule's cache do not count, while a search turned away because the line's budget is spent
// does.
quint64 s_regExpSearches = 0;
}

// ---------------------------------------------------------------------------

ZazodHlContextModification::ZazodHlContextModification(int target, int popCount)
    : target(target)
    , popCount(popCount)
{
    // The kind follows from the two numbers, and 0 is a valid target because contexts are numbered
    // from 0. So (3, 0) is Push, (-1, 2) is Pop, (3, 1) is PopAndPush and (-1, 0) is NoChange.
    if (target >= 0 && popCount == 0)
        kind = Push;
    else if (target < 0 && popCount > 0)
        kind = Pop;
    else if (target >= 0 && popCount > 0)
        kind = PopAndPush;
    else
        kind = NoChange;
}

// Takes the kind as given and does not compare it with target and popCount; the caller has to pass
// values that agree.
ZazodHlContextModification::ZazodHlContextModification(Kind kind, int target, int popCount)
    : kind(kind)
    , target(target)
    , popCount(popCount)
{
}

// ---------------------------------------------------------------------------

ZazodHlItem::ZazodHlItem(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                         signed char endRegion)
    : attribute(attribute)
    , contextSwitch(contextSwitch)
    , beginRegion(beginRegion)
    , endRegion(endRegion)
{
}

ZazodHlItem::~ZazodHlItem() = default;

bool ZazodHlItem::lineContinue()
{
    return false;
}

// Rules without groups leave the list as it is, so a caller that reuses a list has to clear it
// before asking.
void ZazodHlItem::capturedTexts(QStringList &) { }

// An override returns either the rule itself, when the captured texts change nothing, or a new
// rule passed through markAsCopyOf(). The context's destructor deletes rules by the flag set
// there, so a new rule without it would leak.
ZazodHlItem *ZazodHlItem::clone(const QStringList &)
{
    return this;
}

// Carries over the settings that the constructors do not take as arguments, and overwrites the
// start flags a constructor may have set. The children are shared pointers to the original's
// rules, not copies, so the copy must not delete them. The dynamic flag is not carried over,
// because the placeholders are already filled in. Returns this so that clone() can end with the
// call.
ZazodHlItem *ZazodHlItem::markAsCopyOf(const ZazodHlItem *original)
{
    lookAhead = original->lookAhead;
    firstNonSpace = original->firstNonSpace;
    usesContextAttribute = original->usesContextAttribute;
    column = original->column;
    startsAnywhere = original->startsAnywhere;
    startsAfterOwnDelimiter = original->startsAfterOwnDelimiter;
    children = original->children;
    isDynamicCopy = true;
    return this;
}

// Replaces %0 to %9 by the captured text of that number and %% by a single %. With the captures
// "<<EOF" and "EOF", "%1;" becomes "EOF;". A number past the end of the list is removed, and a %
// before any other character stays.
void ZazodHlItem::dynamicSubstitute(QString &text, const QStringList &captures)
{
    for (int i = 0; i < text.length() - 1; ++i) {
        if (text.at(i) != QLatin1Char('%'))
            continue;
        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('%')) {
            // One of the two signs goes and the loop steps over the other, so "%%1" ends as the
            // literal "%1" and is not taken for a placeholder.
            text.remove(i, 1);
        } else if (next.unicode() >= '0' && next.unicode() <= '9') {
            const int n = next.unicode() - '0';
            if (n < captures.size()) {
                text.replace(i, 2, captures.at(n));
                // Moves to the last inserted character, so a % inside captured text is not
                // expanded again. For an empty capture this steps back by one, and the loop's
                // increment returns to the character that moved into this place.
                i += captures.at(n).length() - 1;
            } else {
                text.remove(i, 2);
                --i;
            }
        }
    }
}

// Recognises one C escape sequence that starts at offset. On success it returns the column after
// it and lowers len by the characters used; on failure it returns 0 and leaves len untouched. For
// "\x41;" at column 0 with len 5 the result is 4 and len becomes 1.
int checkEscapedChar(const QString &text, int offset, int &len)
{
    if (len < 2 || text.at(offset) != QLatin1Char('\\'))
        return 0;
    int i = offset + 1;
    const ushort c = text.at(i).unicode();
    switch (c) {
    case 'a':
    case 'b':
    case 'e':
    case 'f':
    case 'n':
    case 'r':
    case 't':
    case 'v':
    case '\\':
    case '"':
    case '\'':
    case '?':
        len -= 2;
        return offset + 2;
    case 'x': {
        ++i;
        int digits = 0;
        // At most two hexadecimal digits belong to the escape, so in "\x414" the last 4 stays
        // outside. The bound uses len rather than the text's length, so nothing past the caller's
        // range is taken.
        while (digits < 2 && i < offset + len && isAsciiHexDigit(text.at(i))) {
            ++i;
            ++digits;
        }
        if (digits == 0)
            return 0;
        len -= i - offset;
        return i;
    }
    default:
        break;
    }
    if (!isOctalDigit(text.at(i)))
        return 0;
    int digits = 0;
    while (digits < 3 && i < offset + len && isOctalDigit(text.at(i))) {
        ++i;
        ++digits;
    }
    len -= i - offset;
    return i;
}

// ---------------------------------------------------------------------------

ZazodHlCharDetect::ZazodHlCharDetect(int attribute, const ZazodHlContextModification &contextSwitch,
                                     signed char beginRegion, signed char endRegion, QChar c)
    : ZazodHlItem(attribute, contextSwitch, beginRegion, endRegion)
    , sChar(c)
{
}

// Reads the character without looking at the length, so the caller must ask only at a column
// inside the text. The same holds for the other rules that begin with text.at(offset).
int ZazodHlCharDetect::checkHgl(const QString &text, int offset, int)
{
    return text.at(offset) == sChar ? offset + 1 : 0;
}

// In a dynamic rule a digit is a placeholder: '1' stands for the first character of captured text
// 1. An empty capture gives the null character, and a character that is not an ASCII digit, or a
// number with no captured text, keeps the shared rule.
ZazodHlItem *ZazodHlCharDetect::clone(const QStringList &captures)
{
    const ushort u = sChar.unicode();
    if (u < '0' || u > '9')
        return this;
    const int n = u - '0';
    if (n >= captures.size())
        return this;
    const QString &captured = captures.at(n);
    const QChar c = captured.isEmpty() ? QChar(0) : captured.at(0);
    return (new ZazodHlCharDetect(attribute, contextSwitch, beginRegion, endRegion, c))->markAsCopyOf(this);
}

ZazodHl2CharDetect::ZazodHl2CharDetect(int attribute, const ZazodHlContextModification &contextSwitch,
                                       signed char beginRegion, signed char endRegion, QChar ch1, QChar ch2)
    : ZazodHlItem(attribute, contextSwitch, beginRegion, endRegion)
    , sChar1(ch1)
    , sChar2(ch2)
{
}

// Reads ch[0] and ch[1], so the array must hold at least two characters.
ZazodHl2CharDetect::ZazodHl2CharDetect(int attribute, const ZazodHlContextModification &contextSwitch,
                                       signed char beginRegion, signed char endRegion, const QChar *ch)
    : ZazodHl2CharDetect(attribute, contextSwitch, beginRegion, endRegion, ch[0], ch[1])
{
}

int ZazodHl2CharDetect::checkHgl(const QString &text, int offset, int len)
{
    if (len >= 2 && text.at(offset) == sChar1 && text.at(offset + 1) == sChar2)
        return offset + 2;
    return 0;
}

ZazodHlItem *ZazodHl2CharDetect::clone(const QStringList &captures)
{
    const ushort u1 = sChar1.unicode();
    const ushort u2 = sChar2.unicode();
    // Both characters have to be placeholders with a captured text. If just one of them is, the
    // rule is shared unchanged.
    if (u1 < '0' || u1 > '9' || u2 < '0' || u2 > '9')
        return this;
    const int n1 = u1 - '0';
    const int n2 = u2 - '0';
    if (n1 >= captures.size() || n2 >= captures.size())
        return this;
    const QChar c1 = captures.at(n1).isEmpty() ? QChar(0) : captures.at(n1).at(0);
    const QChar c2 = captures.at(n2).isEmpty() ? QChar(0) : captures.at(n2).at(0);
    return (new ZazodHl2CharDetect(attribute, contextSwitch, beginRegion, endRegion, c1, c2))->markAsCopyOf(this);
}

// ---------------------------------------------------------------------------

ZazodHlStringDetect::ZazodHlStringDetect(int attribute, const ZazodHlContextModification &contextSwitch,
                                         signed char beginRegion, signed char endRegion, const QString &s,
                                         bool insensitive)
    : ZazodHlItem(attribute, contextSwitch, beginRegion, endRegion)
    , original(s)
    , str(insensitive ? s.toUpper() : s)
    , strLen(str.length())
    , insensitive(insensitive)
{
}

// For a case-insensitive rule str was put in upper case once, in the constructor, so only the
// text's characters are converted here, one at a time. An empty string is refused, because it
// would otherwise "match" without moving forward.
int ZazodHlStringDetect::checkHgl(const QString &text, int offset, int len)
{
    if (strLen == 0 || len < strLen)
        return 0;
    const QChar *t = text.constData() + offset;
    const QChar *s = str.constData();
    if (insensitive) {
        for (int i = 0; i < strLen; ++i) {
            if (t[i].toUpper() != s[i])
                return 0;
        }
    } else {
        for (int i = 0; i < strLen; ++i) {
            if (t[i] != s[i])
                return 0;
        }
    }
    return offset + strLen;
}

// Fills in the text as it was given, not the upper-case form; the new rule's constructor does that
// conversion again for the captured text.
ZazodHlItem *ZazodHlStringDetect::clone(const QStringList &captures)
{
    QString filled = original;
    dynamicSubstitute(filled, captures);
    if (filled == original)
        return this;
    return (new ZazodHlStringDetect(attribute, contextSwitch, beginRegion, endRegion, filled, insensitive))
        ->markAsCopyOf(this);
}

ZazodHlWordDetect::ZazodHlWordDetect(int attribute, const ZazodHlContextModification &contextSwitch,
                                     signed char beginRegion, signed char endRegion, const QString &s, bool insensitive)
    : ZazodHlStringDetect(attribute, contextSwitch, beginRegion, endRegion, s, insensitive)
{
}

// The neighbours are looked up in the whole text, not just in the range given by len. For "int",
// the text "print" fails on the character before, "integer" on the one after, and "(int)" matches.
int ZazodHlWordDetect::checkHgl(const QString &text, int offset, int len)
{
    if (offset > 0 && isWordCharacter(text.at(offset - 1)))
        return 0;
    const int end = ZazodHlStringDetect::checkHgl(text, offset, len);
    if (end == 0)
        return 0;
    if (end < text.length() && isWordCharacter(text.at(end)))
        return 0;
    return end;
}

// Needed besides the base class's version, which would create a plain string rule and lose the
// check of the neighbouring characters.
ZazodHlItem *ZazodHlWordDetect::clone(const QStringList &captures)
{
    QString filled = original;
    dynamicSubstitute(filled, captures);
    if (filled == original)
        return this;
    return (new ZazodHlWordDetect(attribute, contextSwitch, beginRegion, endRegion, filled, insensitive))
        ->markAsCopyOf(this);
}

// ---------------------------------------------------------------------------

ZazodHlRangeDetect::ZazodHlRangeDetect(int attribute, const ZazodHlContextModification &contextSwitch,
                                       signed char beginRegion, signed char endRegion, QChar ch1, QChar ch2)
    : ZazodHlItem(attribute, contextSwitch, beginRegion, endRegion)
    , sChar1(ch1)
    , sChar2(ch2)
{
}

int ZazodHlRangeDetect::checkHgl(const QString &text, int offset, int len)
{
    if (text.at(offset) != sChar1)
        return 0;
    const int end = offset + len;
    // Starts after the opening character, so a range whose two characters are equal, such as a
    // pair of quotes, does not close on its own opening. With no closing character in reach there
    // is no match; a range does not run on to the end of the line.
    for (int i = offset + 1; i < end; ++i) {
        if (text.at(i) == sChar2)
            return i + 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------

ZazodHlKeyword::ZazodHlKeyword(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                               signed char endRegion, bool insensitive, const QString &delims)
    : ZazodHlItem(attribute, contextSwitch, beginRegion, endRegion)
    , _insensitive(insensitive)
{
    // Delimiters below 256 go into a bitmap: the upper bits of the code pick a 32-bit word and the
    // lower five the bit in it. The full stop, code 46, is word 1 (46 / 32), bit 14. Other
    // characters go into a set, so most lookups need no hashing.
    std::fill(std::begin(latinDelimiters), std::end(latinDelimiters), 0u);
    for (const QChar c : delims) {
        const ushort u = c.unicode();
        if (u < 256)
            latinDelimiters[u >> 5] |= 1u << (u & 31);
        else
            otherDelimiters.insert(c);
    }
    // checkHgl does not look at the character before offset. These flags are how the rule says
    // that it may not start at just any column.
    startsAnywhere = false;
    startsAfterOwnDelimiter = true;
}

ZazodHlKeyword::~ZazodHlKeyword()
{
    qDeleteAll(dict);
}

bool ZazodHlKeyword::isDelimiter(QChar c) const
{
    const ushort u = c.unicode();
    if (u < 256)
        return latinDelimiters[u >> 5] & (1u << (u & 31));
    return !otherDelimiters.isEmpty() && otherDelimiters.contains(c);
}

// Can be called more than once; the words add up and duplicates fall together in the sets. The
// words are kept in one set per length, indexed by that length, and lengths without words stay
// null. Empty words are skipped, so index 0 holds no set.
void ZazodHlKeyword::addList(const QStringList &words)
{
    for (const QString &word : words) {
        const int length = word.length();
        if (length == 0)
            continue;
        minLen = qMin(minLen, length);
        maxLen = qMax(maxLen, length);
        if (dict.size() <= length)
            dict.resize(length + 1);
        if (!dict.at(length))
            dict[length] = new QSet<QString>();
        dict[length]->insert(_insensitive ? word.toLower() : word);
    }
}

QStringList ZazodHlKeyword::allKeywords() const
{
    QStringList result;
    for (const QSet<QString> *set : dict) {
        if (set)
            result += set->values();
    }
    return result;
}

// Measures the word up to the next delimiter or the end of the range, then looks it up among the
// words of exactly that length. A listed word that contains a delimiter character can therefore
// not be found.
int ZazodHlKeyword::checkHgl(const QString &text, int offset, int len)
{
    if (maxLen == 0)
        return 0;
    int wordLen = 0;
    while (wordLen < len && !isDelimiter(text.at(offset + wordLen))) {
        ++wordLen;
        // Stops as soon as the word is longer than the longest keyword, so a long run without
        // delimiters costs no more than maxLen + 1 steps.
        if (wordLen > maxLen)
            return 0;
    }
    if (wordLen < minLen || wordLen >= dict.size() || !dict.at(wordLen))
        return 0;
    // Wraps the text's own characters without copying them. It is valid only while text lives,
    // which is enough for the lookup, and it must not be stored.
    const QString word = QString::fromRawData(text.constData() + offset, wordLen);
    const bool found = _insensitive ? dict.at(wordLen)->contains(word.toLower()) : dict.at(wordLen)->contains(word);
    return found ? offset + wordLen : 0;
}

// ---------------------------------------------------------------------------

namespace
{
// Asks the child rules at a column; the first answer that is not 0 wins.
int checkChildren(const QVector<ZazodHlItem *> &children, const QString &text, int column, int charsLeft)
{
    // The order of the children decides: the first one that matches hides the rest, even if a
    // later one would match more. Callers ask only while at least one character is left, since a
    // child may read text.at(column) at once.
    for (ZazodHlItem *child : children) {
        const int end = child->checkHgl(text, column, charsLeft);
        if (end)
            return end;
    }
    return 0;
}
}

ZazodHlInt::ZazodHlInt(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                       signed char endRegion)
    : ZazodHlItem(attribute, contextSwitch, beginRegion, endRegion)
{
    startsAnywhere = false;
}

// Takes a run of digits and lets the child rules extend it, for example by a suffix: for "42L" the
// digits end at 2, and a child matching "L" moves the end to 3. Without a matching child the
// digits alone count.
int ZazodHlInt::checkHgl(const QString &text, int offset, int len)
{
    const int end = offset + len;
    int i = offset;
    while (i < end && isDigit(text.at(i)))
        ++i;
    if (i == offset)
        return 0;
    if (i == end)
        return i;
    const int childEnd = checkChildren(children, text, i, end - i);
    return childEnd ? childEnd : i;
}

ZazodHlFloat::ZazodHlFloat(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                           signed char endRegion)
    : ZazodHlItem(attribute, contextSwitch, beginRegion, endRegion)
{
    startsAnywhere = false;
}

// Digits may stand on either side of the point, so "1.", ".5" and "1.5" match, while a lone "."
// has no digit and fails. Without a point an exponent is required: "1e5" matches and "15" does
// not.
int ZazodHlFloat::checkHgl(const QString &text, int offset, int len)
{
    const int end = offset + len;
    int i = offset;
    int digits = 0;
    bool point = false;
    while (i < end && isDigit(text.at(i))) {
        ++i;
        ++digits;
    }
    if (i < end && text.at(i) == QLatin1Char('.')) {
        point = true;
        ++i;
        while (i < end && isDigit(text.at(i))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i == end)
        return point ? i : 0;

    // Once an "e" follows, digits must come after it and its optional sign. If they are missing
    // the answer is 0 for the whole number; there is no falling back to the part before the "e",
    // so "1.5e+" does not match as "1.5".
    if (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E')) {
        ++i;
        if (i == end)
            return 0;
        if (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')) {
            ++i;
            if (i == end)
                return 0;
        }
        const int exponentStart = i;
        while (i < end && isDigit(text.at(i)))
            ++i;
        if (i == exponentStart)
            return 0;
        if (i == end)
            return i;
        const int childEnd = checkChildren(children, text, i, end - i);
        return childEnd ? childEnd : i;
    }

    if (!point)
        return 0;
    const int childEnd = checkChildren(children, text, i, end - i);
    return childEnd ? childEnd : i;
}

ZazodHlCFloat::ZazodHlCFloat(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                             signed char endRegion)
    : ZazodHlFloat(attribute, contextSwitch, beginRegion, endRegion)
{
}

// Plain digits without asking the child rules, unlike ZazodHlInt. checkHgl uses it to find an "f"
// directly after the digits.
int ZazodHlCFloat::checkIntHgl(const QString &text, int offset, int len)
{
    const int end = offset + len;
    int i = offset;
    while (i < end && isDigit(text.at(i)))
        ++i;
    return i > offset ? i : 0;
}

// After a floating-point number the "f" is optional, but after plain digits it is what makes them
// a float: "1.5" and "1.5f" match, "10f" ends at column 3, and "10" gives 0.
int ZazodHlCFloat::checkHgl(const QString &text, int offset, int len)
{
    const int end = offset + len;
    int result = ZazodHlFloat::checkHgl(text, offset, len);
    if (result) {
        if (result < end && (text.at(result) == QLatin1Char('f') || text.at(result) == QLatin1Char('F')))
            ++result;
        return result;
    }
    result = checkIntHgl(text, offset, len);
    if (result && result < end && (text.at(result) == QLatin1Char('f') || text.at(result) == QLatin1Char('F')))
        return result + 1;
    return 0;
}

ZazodHlCOct::ZazodHlCOct(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                         signed char endRegion)
    : ZazodHlItem(attribute, contextSwitch, beginRegion, endRegion)
{
    startsAnywhere = false;
}

// A single "0" is not octal here, as at least one octal digit has to follow. "017L" ends at 4,
// "08" fails, and one suffix letter at most is taken, so "017UL" ends at 4 too.
int ZazodHlCOct::checkHgl(const QString &text, int offset, int len)
{
    if (text.at(offset) != QLatin1Char('0'))
        return 0;
    const int end = offset + len;
    int i = offset + 1;
    while (i < end && isOctalDigit(text.at(i)))
        ++i;
    if (i == offset + 1)
        return 0;
    if (i < end && isIntegerSuffix(text.at(i)))
        ++i;
    return i;
}

ZazodHlCHex::ZazodHlCHex(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                         signed char endRegion)
    : ZazodHlItem(attribute, contextSwitch, beginRegion, endRegion)
{
    startsAnywhere = false;
}

int ZazodHlCHex::checkHgl(const QString &text, int offset, int len)
{
    if (len < 2 || text.at(offset) != QLatin1Char('0')
        || (text.at(offset + 1) != QLatin1Char('x') && text.at(offset + 1) != QLatin1Char('X')))
        return 0;
    const int end = offset + len;
    int i = offset + 2;
    // Digits of any script are accepted, but letters only from ASCII a to f. After them one suffix
    // letter at most is taken: "0x1FUL" ends at 5, before the "L".
    while (i < end && (isDigit(text.at(i)) || isHexLetter(text.at(i))))
        ++i;
    if (i == offset + 2)
        return 0;
    if (i < end && isIntegerSuffix(text.at(i)))
        ++i;
    return i;
}

// ---------------------------------------------------------------------------

ZazodHlAnyChar::ZazodHlAnyChar(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                               signed char endRegion, const QString &charList)
    : ZazodHlItem(attribute, contextSwitch, beginRegion, endRegion)
    , _charList(charList)
{
}

int ZazodHlAnyChar::checkHgl(const QString &text, int offset, int)
{
    return _charList.contains(text.at(offset)) ? offset + 1 : 0;
}

// ---------------------------------------------------------------------------

namespace
{
// The budget of a line, in processor time of the thread (a busy machine
// that lets the editor wait does not spend it): 10 ms, and 2 microseconds a
// character (about fifty times what the shipped definitions take).
const qint64 budgetFixedNs = 10 * 1000 * 1000;
// A line of 1000 characters gets 10 ms plus 2 ms, 12 ms together.
const qint64 budgetPerCharacterNs = 2000;

// One backtracking call may go this far between two looks at the clock.
const uint32_t matchLimit = 1000000;
// The depth and heap limits hold back the interpreter; the machine code made by the library does
// not look at them.
const uint32_t depthLimit = 10000;
// The library counts this limit in kibibytes, so 32 * 1024 of them are 32 MB.
const uint32_t heapLimitKib = 32 * 1024;

// Once spent is set it stays set until the next startBudget(), so every later search of the same
// line is refused without another look at the clock.
struct LineBudget {
    qint64 allowance = 0;
    qint64 deadline = 0;
    // The clock is first read at the first look, not when the line starts:
    // a line that ends before any look costs no reading at all.
    bool started = false;
    bool inLine = false;
    bool spent = false;
    unsigned calls = 0;
};

LineBudget &lineBudget()
{
    static LineBudget budget;
    return budget;
}

// Leaves inLine alone, because checkHgl calls this for searches outside a line as well, and those
// must not be taken for part of one.
void startBudget(int length)
{
    LineBudget &b = lineBudget();
    b.allowance = budgetFixedNs + budgetPerCharacterNs * qMax(0, length);
    b.started = false;
    b.spent = false;
    b.calls = 0;
}

// Reads the clock: true when the budget is spent.
bool budgetSpentNow()
{
    LineBudget &b = lineBudget();
    if (b.spent)
        return true;
    timespec now;
    // This clock belongs to the calling thread, so a deadline taken on one thread means nothing on
    // another.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    const qint64 ns = qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    if (!b.started) {
        b.started = true;
        // The first look sets the deadline and reports nothing spent. Work done before it is not
        // charged to the line.
        b.deadline = ns + b.allowance;
    } else if (ns > b.deadline) {
        b.spent = true;
    }
    return b.spent;
}

// Called by the matcher at the start of every attempt, and for patterns
// that refer back to a group before every item: a negative answer ends the
// whole search.
int calloutCheck(pcre2_callout_block_16 *, void *)
{
    LineBudget &b = lineBudget();
    // Reads the clock on every sixteenth call only, as a reading costs far more than a callout.
    // The error code returned here comes back as the result of the search, which checkHgl then
    // treats as a spent budget.
    if (b.spent || ((++b.calls & 15) == 0 && budgetSpentNow()))
        return PCRE2_ERROR_CALLOUT;
    return 0;
}

// The limits and the callout of every search; the matcher runs on the GUI
// thread only, as the highlighter does.
pcre2_match_context_16 *matchContext()
{
    // Created once, at the first search, and shared by all rules. checkHgl changes its offset
    // limit before each call of the matcher, so no setting of one search may be relied on in the
    // next.
    static pcre2_match_context_16 *context = [] {
        pcre2_match_context_16 *c = pcre2_match_context_create_16(nullptr);
        pcre2_set_match_limit_16(c, matchLimit);
        pcre2_set_depth_limit_16(c, depthLimit);
        pcre2_set_heap_limit_16(c, heapLimitKib);
        pcre2_set_callout_16(c, calloutCheck, nullptr);
        // A repeated group keeps a few words a repetition on the machine
        // code's stack: 64 MB (taken as it is used) hold a string of some
        // millions of characters. Without it the default 32 KB serve.
        pcre2_jit_stack_assign_16(c, nullptr, pcre2_jit_stack_create_16(32 * 1024, 64 * 1024 * 1024, nullptr));
        return c;
    }();
    return context;
}

// The pattern of a rule, written in the toolkit's classic syntax, for the
// matcher: "^" matches where the search starts (as the classic caret at the
// offset does), \xhhhh and \0ooo take up to four hexadecimal and three octal
// digits, \v is the vertical tab and {,n} is {0,n}.
QString matcherPattern(const QString &pattern)
{
    QString out;
    out.reserve(pattern.size() + 16);
    const int n = pattern.size();
    bool inClass = false;
    int i = 0;
    while (i < n) {
        const QChar c = pattern.at(i);
        // Escapes are handled first, inside classes too, and are copied as pairs. So an escaped
        // bracket neither opens nor closes a class, and an escaped caret does not become "\G".
        if (c == QLatin1Char('\\') && i + 1 < n) {
            const QChar next = pattern.at(i + 1);
            if (next == QLatin1Char('x') || next == QLatin1Char('0')) {
                const bool hex = next == QLatin1Char('x');
                int k = i + 2;
                while (k < n && k < i + 2 + (hex ? 4 : 3)
                       && (hex ? isAsciiHexDigit(pattern.at(k)) : isOctalDigit(pattern.at(k))))
                    ++k;
                // "\x41" becomes "\x{41}" and "\0101" becomes "\o{101}"; the braces keep a
                // following digit from being read as part of the number. A "\0" without digits
                // means character 0, while "\x" without digits is copied unchanged below.
                if (k > i + 2 || !hex) {
                    const QString digits = k > i + 2 ? pattern.mid(i + 2, k - i - 2) : QStringLiteral("0");
                    out += (hex ? QLatin1String("\\x{") : QLatin1String("\\o{")) + digits + QLatin1Char('}');
                    i = k;
                    continue;
                }
            } else if (next == QLatin1Char('v')) {
                out += QLatin1String("\\x{b}");
                i += 2;
                continue;
            }
            out += c;
            out += next;
            i += 2;
            continue;
        }
        if (inClass) {
            if (c == QLatin1Char(']'))
                inClass = false;
            out += c;
            ++i;
            continue;
        }
        if (c == QLatin1Char('[')) {
            inClass = true;
            out += c;
            ++i;
            // A "]" first in a class (after a "^") is one of its characters.
            if (i < n && pattern.at(i) == QLatin1Char('^'))
                out += pattern.at(i++);
            if (i < n && pattern.at(i) == QLatin1Char(']'))
                out += pattern.at(i++);
            continue;
        }
        if (c == QLatin1Char('^')) {
            // Reached only outside a class, so the caret of "[^a]" keeps its meaning of negation.
            out += QLatin1String("\\G");
        } else if (c == QLatin1Char('{') && i + 1 < n && pattern.at(i + 1) == QLatin1Char(',')) {
            out += QLatin1String("{0,");
            ++i;
        } else {
            out += c;
        }
        ++i;
    }
    return out;
}

// The compiled pattern, or null with the matcher's words in error.
pcre2_code_16 *compilePattern(const QString &pattern, uint32_t options, QString *error = nullptr)
{
    int code = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code_16 *compiled = pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(pattern.utf16()),
                                               PCRE2_SIZE(pattern.size()), options, &code, &errorOffset, nullptr);
    if (!compiled && error) {
        PCRE2_UCHAR16 buffer[256];
        const int length = pcre2_get_error_message_16(code, buffer, 256);
        *error = QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), qMax(0, length));
    }
    return compiled;
}
}

// Must be paired with endLine(). Until then all searches share this one budget instead of starting
// a new one each.
void ZazodHlBudget::startLine(int length)
{
    startBudget(length);
    lineBudget().inLine = true;
}

void ZazodHlBudget::endLine()
{
    lineBudget().inLine = false;
}

bool ZazodHlBudget::inLine()
{
    return lineBudget().inLine;
}

bool ZazodHlBudget::spent()
{
    return lineBudget().spent;
}

// Unlike spent(), which reads just the flag, this reads the clock and may set the flag. The first
// call after startLine() starts the time.
bool ZazodHlBudget::checkClock()
{
    return budgetSpentNow();
}

void ZazodHlBudget::markSpent()
{
    lineBudget().spent = true;
}

// The compiled pattern of a rule. The matcher's limits count backtracking,
// not every step: comparing a group again or running a simple repeat to the
// end of the line is work they do not see, and a search adds up the work of
// every start it tries. So patterns that refer back to a group run in the
// interpreter with a look at the budget before every item; the others are
// compiled to machine code and search the line in windows of starts, with a
// look at the clock between two windows. A pattern with a caret inside
// cannot be cut into windows (the caret matches where the search began): it
// looks at the budget at the start of every attempt instead.
class ZazodHlRegExpr::Compiled
{
public:
    enum Kind { Windowed, AttemptChecked, Stepwise };

    ~Compiled()
    {
        // Either pointer may still be null, which the library's free functions accept.
        pcre2_match_data_free_16(matchData);
        pcre2_code_free_16(code);
    }
    pcre2_code_16 *code = nullptr;
    pcre2_match_data_16 *matchData = nullptr;
    uint32_t captureCount = 0;
    Kind kind = Windowed;
    bool jitTried = false;
};

ZazodHlRegExpr::ZazodHlRegExpr(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                               signed char endRegion, const QString &pattern, bool insensitive, bool minimal)
    : ZazodHlItem(attribute, contextSwitch, beginRegion, endRegion)
    , _regexp(pattern)
    , handlesLineStart(pattern.startsWith(QLatin1Char('^')))
    , _insensitive(insensitive)
    , _minimal(minimal)
{
    // The search bar's estimate of what the pattern would build, read from
    // its text alone: a pattern too costly is never compiled.
    const ZazodRegExp estimate(pattern, insensitive ? Qt::CaseInsensitive : Qt::CaseSensitive, QRegExp::RegExp);
    // This and the other early returns leave the rule not valid. checkHgl and capturedTexts look
    // at that first and do not touch compiled, so such a rule stays in its context and matches
    // nothing.
    if (estimate.refusal() != ZazodRegExp::NotRefused) {
        // The build names the definition and the line.
        refusal = estimate.errorString();
        return;
    }

    const QString translated = matcherPattern(pattern);
    // "\w" and "\d" follow Unicode, "." matches line breaks too, and "$" matches at the very end
    // alone. The offset limit option is required, because checkHgl sets a limit for every search
    // and the library refuses one for patterns compiled without it. UTF mode is not on, so each
    // 16-bit unit counts as a character and an unpaired surrogate is no error.
    uint32_t options = PCRE2_UCP | PCRE2_DOTALL | PCRE2_DOLLAR_ENDONLY | PCRE2_USE_OFFSET_LIMIT;
    if (insensitive)
        options |= PCRE2_CASELESS;
    if (minimal)
        options |= PCRE2_UNGREEDY;
    QString error;
    pcre2_code_16 *code = compilePattern(translated, options, &error);
    if (!code) {
        vWarning(ZazodDebugArea::General) << "invalid regular expression in a highlighting rule:" << pattern
                                          << error;
        return;
    }
    uint32_t backReferences = 0;
    pcre2_pattern_info_16(code, PCRE2_INFO_BACKREFMAX, &backReferences);
    auto *c = new Compiled;
    if (backReferences > 0) {
        c->kind = Compiled::Stepwise;
        pcre2_code_free_16(code);
        // Callouts are compiled into the pattern, so it has to be compiled again; the first
        // compilation served to check it and to learn whether it refers back to a group.
        code = compilePattern(translated, options | PCRE2_AUTO_CALLOUT);
    } else if (translated.contains(QLatin1String("\\G")) && !handlesLineStart) {
        // The pattern alone compiled, so nothing in it closes the group
        // that the look at the budget is put in front of.
        c->kind = Compiled::AttemptChecked;
        pcre2_code_free_16(code);
        code = compilePattern(QLatin1String("(?C1)(?:") + translated + QLatin1Char(')'), options);
    }
    if (!code) {
        delete c;
        vWarning(ZazodDebugArea::General) << "invalid regular expression in a highlighting rule:" << pattern;
        return;
    }
    c->code = code;
    pcre2_pattern_info_16(code, PCRE2_INFO_CAPTURECOUNT, &c->captureCount);
    // Has room for the whole match and every group, and is reused by each search of this rule. A
    // new search therefore overwrites the positions that capturedTexts reads.
    c->matchData = pcre2_match_data_create_from_pattern_16(code, nullptr);
    compiled = c;
    valid = true;
}

ZazodHlRegExpr::~ZazodHlRegExpr()
{
    delete compiled;
}

quint64 ZazodHlRegExpr::searchCount()
{
    return s_regExpSearches;
}

// A search looks for the first match at offset or later and remembers it, so a rule asked column
// by column rarely searches twice. For digits in "ab12cd", the call at column 0 finds 2 to 4 and
// answers 0, column 1 is answered from the cache, and column 2 returns 4. The cache compares
// columns and not texts, so cacheValid has to be cleared before another text is passed.
int ZazodHlRegExpr::checkHgl(const QString &text, int offset, int)
{
    if (!valid)
        return 0;
    // The translated caret matches wherever a search starts, so a search from column 5 would
    // accept it there. Refusing other columns than 0 here ties it to the line start.
    if (offset && handlesLineStart)
        return 0;

    if (cacheValid) {
        // The remembered match lies further on, or there was none from an earlier column to the
        // end. Asking behind the remembered match falls through to a new search.
        if (offset < lastOffset || lastOffset == -1)
            return 0;
        if (offset == lastOffset)
            return lastOffsetLength > 0 ? lastOffset + lastOffsetLength : 0;
    }

    cacheValid = true;
    ++s_regExpSearches;
    // Cleared before anything can return early, so after a refused or failed search capturedTexts
    // gives an empty list instead of the groups of an older match.
    lastOffset = -1;
    lastOffsetLength = 0;
    if (ZazodHlBudget::inLine()) {
        if (ZazodHlBudget::spent())
            return 0;
    } else {
        // A search outside a line's highlighting is bounded on its own.
        startBudget(text.size());
    }
    // Machine code is made at the first search, so rules that are never asked do not pay for it.
    // If it cannot be made, the library runs the interpreted pattern instead.
    if (!compiled->jitTried) {
        compiled->jitTried = true;
        if (compiled->kind != Compiled::Stepwise)
            pcre2_jit_compile_16(compiled->code, PCRE2_JIT_COMPLETE);
    }

    // The whole line is passed with a start position, not just the rest of it, so that lookbehinds
    // and word boundaries can see the characters before offset.
    const auto subject = reinterpret_cast<PCRE2_SPTR16>(text.utf16());
    const PCRE2_SIZE length = PCRE2_SIZE(text.size());
    pcre2_match_context_16 *context = matchContext();
    // A pattern anchored at the line start, or looking at the budget itself,
    // is searched in one go.
    const bool windowed = compiled->kind == Compiled::Windowed && !handlesLineStart;
    PCRE2_SIZE start = PCRE2_SIZE(offset);
    int found = PCRE2_ERROR_NOMATCH;
    for (;;) {
        // About 16 million characters of simple repeats a window, whatever
        // the line's length: a window of starts costs at most a few
        // milliseconds more than the budget allows.
        const PCRE2_SIZE left = length - start;
        // Searched from column 0, a line of up to 4096 characters fits into one window. With
        // 100000 characters left, 2^24 / 100000 gives 167, so the first search tries the starts 0
        // to 167 and the next one begins at 168. The limit concerns where a match starts; it may
        // end beyond the window.
        const PCRE2_SIZE window = windowed ? qBound<PCRE2_SIZE>(16, (PCRE2_SIZE(1) << 24) / qMax<PCRE2_SIZE>(1, left),
                                                                length + 1)
                                           : length + 1;
        const PCRE2_SIZE lastStart = start + window;
        pcre2_set_offset_limit_16(context, lastStart);
        found = pcre2_match_16(compiled->code, subject, length, start, 0, compiled->matchData, context);
        if (found != PCRE2_ERROR_NOMATCH || lastStart >= length || ZazodHlBudget::checkClock())
            break;
        // The limit is inclusive: lastStart itself was already tried.
        start = lastStart + 1;
    }
    if (found < 0) {
        // Past a limit or the deadline: the search is stopped, and with it
        // the highlighting of the line.
        if (found != PCRE2_ERROR_NOMATCH || ZazodHlBudget::spent())
            ZazodHlBudget::markSpent();
        return 0;
    }
    // The positions in the match data refer to this text. Keeping it lets capturedTexts work
    // later, when the match is answered from the cache; QString shares the characters, so nothing
    // is copied.
    lastText = text;
    const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer_16(compiled->matchData);
    lastOffset = int(ovector[0]);
    lastOffsetLength = int(ovector[1]) - int(ovector[0]);
    // A match further on is remembered but is no match at this column. An empty match counts as
    // none, since it would not move the highlighter forward.
    if (lastOffset != offset || lastOffsetLength <= 0)
        return 0;
    return lastOffset + lastOffsetLength;
}

// Entry 0 is the whole match and entry n is group n. A group that took no part gives an empty
// entry instead of being left out, otherwise the later numbers would shift and "%2" would insert
// the wrong text.
void ZazodHlRegExpr::capturedTexts(QStringList &list)
{
    list.clear();
    if (!valid || lastOffset < 0)
        return;
    const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer_16(compiled->matchData);
    for (uint32_t i = 0; i <= compiled->captureCount; ++i) {
        const PCRE2_SIZE begin = ovector[2 * i];
        const PCRE2_SIZE end = ovector[2 * i + 1];
        if (begin == PCRE2_UNSET || end < begin || end > PCRE2_SIZE(lastText.size()))
            list << QString();
        else
            list << lastText.mid(int(begin), int(end - begin));
    }
}

// The captured texts are escaped before they go in, so they are matched literally: with "a.b" as
// capture 1, the pattern "%1$" becomes "a\.b$" and does not match "axb". A copy is compiled anew,
// which makes it the most expensive kind of rule to clone.
ZazodHlItem *ZazodHlRegExpr::clone(const QStringList &captures)
{
    QStringList escaped;
    escaped.reserve(captures.size());
    for (const QString &captured : captures)
        escaped << escapedForPattern(captured);
    QString filled = _regexp;
    dynamicSubstitute(filled, escaped);
    if (filled == _regexp)
        return this;
    return (new ZazodHlRegExpr(attribute, contextSwitch, beginRegion, endRegion, filled, _insensitive, _minimal))
        ->markAsCopyOf(this);
}

// ---------------------------------------------------------------------------

ZazodHlLineContinue::ZazodHlLineContinue(int attribute, const ZazodHlContextModification &contextSwitch,
                                         signed char beginRegion, signed char endRegion, QChar c)
    : ZazodHlItem(attribute, contextSwitch, beginRegion, endRegion)
    , m_trailer(c.isNull() ? QLatin1Char('\\') : c)
{
}

// The length is what is left of the line, so 1 means that the character is the last one. A
// backslash followed by a space does not match.
int ZazodHlLineContinue::checkHgl(const QString &text, int offset, int len)
{
    return len == 1 && text.at(offset) == m_trailer ? offset + 1 : 0;
}

ZazodHlCStringChar::ZazodHlCStringChar(int attribute, const ZazodHlContextModification &contextSwitch,
                                       signed char beginRegion, signed char endRegion)
    : ZazodHlItem(attribute, contextSwitch, beginRegion, endRegion)
{
}

int ZazodHlCStringChar::checkHgl(const QString &text, int offset, int len)
{
    return checkEscapedChar(text, offset, len);
}

ZazodHlCChar::ZazodHlCChar(int attribute, const ZazodHlContextModification &contextSwitch, signed char beginRegion,
                           signed char endRegion)
    : ZazodHlItem(attribute, contextSwitch, beginRegion, endRegion)
{
}

// Matches a C character literal with one character or one escape between the quotes. For '\n' the
// escape ends at column 3, where the closing quote is, and the result is 4. Two quotes with
// nothing between them are refused, and so is '\' because its second quote belongs to the escape.
int ZazodHlCChar::checkHgl(const QString &text, int offset, int len)
{
    if (len < 2 || text.at(offset) != QLatin1Char('\'') || text.at(offset + 1) == QLatin1Char('\''))
        return 0;
    // checkEscapedChar lowers the length it is given, so it gets a variable of its own and len
    // stays usable for the check of the closing quote.
    int left = len - 1;
    int closing = checkEscapedChar(text, offset + 1, left);
    if (!closing) {
        if (len < 3)
            return 0;
        closing = offset + 2;
    }
    if (closing < offset + len && text.at(closing) == QLatin1Char('\''))
        return closing + 1;
    return 0;
}

ZazodHlDetectSpaces::ZazodHlDetectSpaces(int attribute, const ZazodHlContextModification &contextSwitch,
                                         signed char beginRegion, signed char endRegion)
    : ZazodHlItem(attribute, contextSwitch, beginRegion, endRegion)
{
}

int ZazodHlDetectSpaces::checkHgl(const QString &text, int offset, int len)
{
    const int end = offset + len;
    int i = offset;
    while (i < end && text.at(i).isSpace())
        ++i;
    return i > offset ? i : 0;
}

ZazodHlDetectIdentifier::ZazodHlDetectIdentifier(int attribute, const ZazodHlContextModification &contextSwitch,
                                                 signed char beginRegion, signed char endRegion)
    : ZazodHlItem(attribute, contextSwitch, beginRegion, endRegion)
{
}

// The first character must be a letter of any script or "_"; digits may follow but not lead, so
// "x1" matches and "1x" does not.
int ZazodHlDetectIdentifier::checkHgl(const QString &text, int offset, int len)
{
    const QChar first = text.at(offset);
    if (!first.isLetter() && first != QLatin1Char('_'))
        return 0;
    const int end = offset + len;
    int i = offset + 1;
    while (i < end) {
        const QChar c = text.at(i);
        if (!c.isLetter() && !c.isDigit() && c != QLatin1Char('_'))
            break;
        ++i;
    }
    return i;
}

// ---------------------------------------------------------------------------

ZazodHlContext::ZazodHlContext(const QString &definitionId, int attribute,
                               const ZazodHlContextModification &lineEndContext, bool fallthrough,
                               const ZazodHlContextModification &fallthroughContext, bool dynamic,
                               bool noIndentationBasedFolding, bool hasLineEmptyContext,
                               const ZazodHlContextModification &lineEmptyContext)
    : definitionId(definitionId)
    , attribute(attribute)
    , lineEndContext(lineEndContext)
    , fallthrough(fallthrough)
    , fallthroughContext(fallthroughContext)
    , dynamic(dynamic)
    , noIndentationBasedFolding(noIndentationBasedFolding)
    , hasLineEmptyContext(hasLineEmptyContext)
    , lineEmptyContext(lineEmptyContext)
{
    if (noIndentationBasedFolding)
        vDebug(ZazodDebugArea::Highlighting)
            << "**********************_noIndentationBasedFolding is TRUE*****************";
}

ZazodHlContext::~ZazodHlContext()
{
    // Only the copies made for this context are its own; every other rule
    // belongs to the highlighting.
    for (ZazodHlItem *rule : qAsConst(rules)) {
        // Rules shared with the highlighting or with other contexts do not carry the flag.
        // Deleting one of them here would leave dangling pointers there.
        if (rule->isDynamicCopy)
            delete rule;
    }
}

// Makes the copy of a dynamic context for one set of captured texts. The copy is created as not
// dynamic, because its placeholders are filled in now.
ZazodHlContext *ZazodHlContext::clone(const QStringList &captures)
{
    auto *copy = new ZazodHlContext(definitionId, attribute, lineEndContext, fallthrough, fallthroughContext, false,
                                    noIndentationBasedFolding, hasLineEmptyContext, lineEmptyContext);
    copy->isDynamicCopy = true;
    copy->rules.reserve(rules.size());
    for (ZazodHlItem *rule : qAsConst(rules))
        copy->rules.append(rule->dynamic ? rule->clone(captures) : rule);
    return copy;
}
