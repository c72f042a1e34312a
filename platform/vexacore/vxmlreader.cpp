#include "vxmlreader.h"

// In angle brackets, so that the fuzz build can put its stand-in first.
#include <vlocalizedstring.h>

#include <QBuffer>
#include <QDomDocument>
#include <QHash>
#include <QIODevice>
#include <QTextCodec>

#include <algorithm>
#include <cstring>

namespace
{

// The bounds pass is a lexical walk, not a parser: it keeps only what the
// DOM parser's recursion and expansion depend on (open elements, entity
// declarations and references) and never judges well-formedness, so that a
// malformed document within the bounds still gets the DOM parser's message.
// Where the walk and the parser could read a damaged document differently,
// the walk counts at least as much as the parser will.

enum class Bound { None, Depth, Size, Recursion, Declarations };

// The DOM parser checks each new general entity against every one declared
// before it, searching the new value for each earlier name: declarations
// cost it the product of their number and their text. That work is
// counted here, a name's search as this many characters, and bounded to
// about 10 ms of the parser's time (some 350 short entities, or 30 of 9,000
// characters): far above the few dozen short entities real files declare.
const qint64 declarationSearchCost = 64;
const qint64 maximumDeclarationWork = qint64(1) << 22;

struct Entity {
    QString replacement;
    qint64 length = -1; // characters once every reference in it is expanded
    int depth = 0; // element levels it opens, its references included
    bool visiting = false;
};

struct Pass {
    qint64 maximumSize;
    int maximumDepth;
    QHash<QString, Entity> entities;
    QHash<QString, Entity> parameters; // their replacement once expanded
    qint64 declared = 0; // characters parameter references added to the DTD
    qint64 declarationWork = 0; // what the general entities cost the parser
    Bound failure = Bound::None;
};

inline uint unit(char c)
{
    return uchar(c);
}

inline uint unit(QChar c)
{
    return c.unicode();
}

inline QString toQString(const char *begin, const char *end)
{
    return QString::fromUtf8(begin, int(end - begin));
}

inline QString toQString(const QChar *begin, const QChar *end)
{
    return QString(begin, int(end - begin));
}

inline bool isSpace(uint c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline bool isNameChar(uint c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
           || c == '.' || c == ':' || c >= 0x80;
}

// The replacement text of an entity literal: character references are
// replaced when the entity is declared, so "&#60;" there is markup later.
QString replacementText(const QString &literal)
{
    QString text;
    text.reserve(literal.size());
    for (int i = 0; i < literal.size(); ++i) {
        if (literal.at(i) == QLatin1Char('&') && i + 1 < literal.size() && literal.at(i + 1) == QLatin1Char('#')) {
            const int semicolon = literal.indexOf(QLatin1Char(';'), i + 2);
            if (semicolon > 0) {
                const bool hex = i + 2 < semicolon && literal.at(i + 2) == QLatin1Char('x');
                bool ok = false;
                const uint code = literal.mid(i + (hex ? 3 : 2), semicolon - i - (hex ? 3 : 2))
                                      .toUInt(&ok, hex ? 16 : 10);
                if (ok && code > 0 && code <= 0x10FFFF) {
                    if (QChar::requiresSurrogates(code)) {
                        text.append(QChar(QChar::highSurrogate(code)));
                        text.append(QChar(QChar::lowSurrogate(code)));
                    } else {
                        text.append(QChar(code));
                    }
                    i = semicolon;
                    continue;
                }
            }
        }
        text.append(literal.at(i));
    }
    return text;
}

bool computeEntity(Pass &pass, Entity &entity, int level);

// The parser replaces parameter references where entities are declared, in
// entity values and between declarations alike: text with each of them
// replaced by its own text (expanded once, then kept), or false when one
// refers to itself or the text added passes the bound.
bool expandParameters(Pass &pass, const QString &text, int level, QString *out)
{
    if (level > pass.maximumDepth) {
        pass.failure = Bound::Depth;
        return false;
    }
    QString result;
    int i = 0;
    while (i < text.size()) {
        const int percent = text.indexOf(QLatin1Char('%'), i);
        if (percent < 0) {
            result += text.midRef(i);
            break;
        }
        result += text.midRef(i, percent - i);
        int end = percent + 1;
        while (end < text.size() && isNameChar(text.at(end).unicode()))
            ++end;
        const auto found = end > percent + 1 && end < text.size() && text.at(end) == QLatin1Char(';')
                               ? pass.parameters.find(text.mid(percent + 1, end - percent - 1))
                               : pass.parameters.end();
        if (found == pass.parameters.end()) {
            result += QLatin1Char('%');
            i = percent + 1;
            continue;
        }
        // Nothing is declared while parameters expand: the entry stays put.
        Entity &parameter = found.value();
        if (parameter.visiting) {
            pass.failure = Bound::Recursion;
            return false;
        }
        if (parameter.length < 0) {
            parameter.visiting = true;
            QString expanded;
            const bool ok = expandParameters(pass, parameter.replacement, level + 1, &expanded);
            parameter.visiting = false;
            if (!ok)
                return false;
            parameter.replacement = expanded;
            parameter.length = expanded.size();
        }
        pass.declared += parameter.length;
        if (result.size() + parameter.length > pass.maximumSize || pass.declared > pass.maximumSize) {
            pass.failure = Bound::Size;
            return false;
        }
        result += parameter.replacement;
        i = end + 1;
    }
    *out = result;
    return true;
}

// Walks one range as element content: the document itself, or the
// replacement text of an entity (level counts the entities around it).
template <typename C> class Scanner
{
public:
    Scanner(Pass &pass, const C *begin, const C *end, int level)
        : m_pass(pass)
        , m_begin(begin)
        , m_end(end)
        , m_level(level)
    {
    }

    // False at the first bound passed; failedAt() then says where.
    bool run()
    {
        const C *p = m_begin;
        while (p < m_end) {
            const uint c = unit(*p);
            if (c == '<') {
                if (!markup(p))
                    return false;
            } else if (c == '&') {
                if (!reference(p, true))
                    return false;
            } else {
                ++p;
            }
        }
        m_length += m_end - m_begin;
        return true;
    }

    qint64 length() const { return m_length; }

    int deepest() const { return m_deepest; }

    const C *failedAt() const { return m_failedAt; }

private:
    bool fail(const C *at, Bound bound)
    {
        m_failedAt = at;
        if (m_pass.failure == Bound::None)
            m_pass.failure = bound;
        return false;
    }

    bool startsWith(const C *p, const char *text) const
    {
        const qint64 n = qint64(std::strlen(text));
        if (m_end - p < n)
            return false;
        for (qint64 i = 0; i < n; ++i) {
            if (unit(p[i]) != uchar(text[i]))
                return false;
        }
        return true;
    }

    // Past the next occurrence of text, or the end of the range.
    const C *skipPast(const C *p, const char *text) const
    {
        const uint first = uchar(text[0]);
        const qint64 n = qint64(std::strlen(text));
        for (; p < m_end; ++p) {
            if (unit(*p) == first && startsWith(p, text))
                return p + n;
        }
        return m_end;
    }

    const C *skipQuoted(const C *p) const
    {
        const uint quote = unit(*p);
        for (++p; p < m_end; ++p) {
            if (unit(*p) == quote)
                return p + 1;
        }
        return m_end;
    }

    // Past the '>' that closes a declaration, its quoted parts skipped.
    const C *skipDeclaration(const C *p) const
    {
        while (p < m_end) {
            const uint c = unit(*p);
            if (c == '"' || c == '\'')
                p = skipQuoted(p);
            else if (c == '>')
                return p + 1;
            else
                ++p;
        }
        return m_end;
    }

    const C *skipSpaces(const C *p) const
    {
        while (p < m_end && isSpace(unit(*p)))
            ++p;
        return p;
    }

    const C *skipName(const C *p) const
    {
        while (p < m_end && isNameChar(unit(*p)))
            ++p;
        return p;
    }

    bool markup(const C *&p)
    {
        const C *start = p;
        if (startsWith(p, "<!--")) {
            p = skipPast(p + 4, "-->");
        } else if (startsWith(p, "<![CDATA[")) {
            p = skipPast(p + 9, "]]>");
        } else if (startsWith(p, "<?")) {
            p = skipPast(p + 2, "?>");
        } else if (m_level == 0 && startsWith(p, "<!DOCTYPE")) {
            // Declarations count only in the document itself: an entity's
            // text never declares more entities.
            p = doctype(p + 9);
            if (m_failedAt)
                return false;
        } else if (startsWith(p, "<!")) {
            p = skipDeclaration(p + 2);
        } else if (startsWith(p, "</")) {
            p = skipDeclaration(p + 2);
            m_depth = std::max(0, m_depth - 1);
        } else {
            return tag(start, p);
        }
        return true;
    }

    bool tag(const C *start, const C *&p)
    {
        ++p;
        while (p < m_end) {
            const uint c = unit(*p);
            if (c == '"' || c == '\'') {
                const uint quote = c;
                for (++p; p < m_end && unit(*p) != quote;) {
                    if (unit(*p) == '&') {
                        if (!reference(p, false))
                            return false;
                    } else {
                        ++p;
                    }
                }
                if (p < m_end)
                    ++p;
            } else if (c == '>') {
                const bool empty = unit(p[-1]) == '/';
                ++p;
                return empty || open(start);
            } else if (c == '<') {
                // A damaged tag: the parser stops here, count it as open.
                return open(start);
            } else {
                ++p;
            }
        }
        return open(start);
    }

    // An element opens one level; an entity's elements reach levels deeper
    // below the current element and close again within the entity.
    bool open(const C *at, int levels = 1, bool stays = true)
    {
        const int reached = m_depth + levels;
        if (reached > m_pass.maximumDepth)
            return fail(at, Bound::Depth);
        m_deepest = std::max(m_deepest, reached);
        if (stays)
            m_depth = reached;
        return true;
    }

    // At '&': an entity or character reference. In content an entity's
    // elements nest below the current one; in an attribute value only its
    // characters count.
    bool reference(const C *&p, bool inContent)
    {
        const C *start = p;
        ++p;
        if (p < m_end && unit(*p) == '#') {
            p = skipName(p + 1);
            if (p < m_end && unit(*p) == ';')
                ++p;
            return true;
        }
        const C *nameEnd = skipName(p);
        if (nameEnd == p || nameEnd >= m_end || unit(*nameEnd) != ';') {
            return true;
        }
        const C *nameBegin = p;
        p = nameEnd + 1;
        if (m_pass.entities.isEmpty())
            return true;
        const auto found = m_pass.entities.find(toQString(nameBegin, nameEnd));
        if (found == m_pass.entities.end())
            return true;
        if (!computeEntity(m_pass, found.value(), m_level + 1))
            return fail(start, m_pass.failure);
        const Entity &entity = found.value();
        m_length += entity.length - (p - start);
        if (m_length + (p - m_begin) > m_pass.maximumSize)
            return fail(start, Bound::Size);
        return !inContent || entity.depth == 0 || open(start, entity.depth, false);
    }

    const C *doctype(const C *p)
    {
        while (p < m_end) {
            const uint c = unit(*p);
            if (c == '"' || c == '\'') {
                p = skipQuoted(p);
            } else if (c == '>') {
                return p + 1;
            } else if (c == '[') {
                return internalSubset(p + 1);
            } else {
                ++p;
            }
        }
        return m_end;
    }

    const C *internalSubset(const C *p)
    {
        while (p < m_end) {
            const uint c = unit(*p);
            if (c == ']')
                return skipDeclaration(p + 1);
            if (startsWith(p, "<!--"))
                p = skipPast(p + 4, "-->");
            else if (startsWith(p, "<?"))
                p = skipPast(p + 2, "?>");
            else if (startsWith(p, "<!ENTITY"))
                p = entityDeclaration(p + 8);
            else if (startsWith(p, "<!"))
                p = skipDeclaration(p + 2);
            else if (c == '"' || c == '\'')
                p = skipQuoted(p);
            else if (c == '%')
                p = parameterReference(p);
            else
                ++p;
            if (m_failedAt)
                return m_end;
        }
        return m_end;
    }

public:
    // Walks the range as declarations: the text of a parameter entity
    // referred to between declarations.
    bool declarations()
    {
        internalSubset(m_begin);
        return !m_failedAt;
    }

private:
    // At '%' between declarations: the parameter entity's text is read as
    // more declarations, its characters added to the document's.
    const C *parameterReference(const C *p)
    {
        const C *start = p;
        const C *nameEnd = skipName(p + 1);
        if (nameEnd == p + 1 || nameEnd >= m_end || unit(*nameEnd) != ';')
            return p + 1;
        QString text;
        if (!expandParameters(m_pass, toQString(start, nameEnd + 1), m_level + 1, &text)) {
            fail(start, m_pass.failure);
            return m_end;
        }
        if (m_level + 1 > m_pass.maximumDepth) {
            fail(start, Bound::Depth);
            return m_end;
        }
        Scanner<QChar> declared(m_pass, text.constData(), text.constData() + text.size(), m_level + 1);
        if (!declared.declarations()) {
            fail(start, m_pass.failure);
            return m_end;
        }
        m_length += text.size() - (nameEnd + 1 - start);
        return nameEnd + 1;
    }

    // A general entity with a literal value joins the table, and so does a
    // parameter entity (the first declaration of a name binds); external
    // entities are never read by the DOM parser.
    const C *entityDeclaration(const C *p)
    {
        p = skipSpaces(p);
        bool parameter = false;
        if (p < m_end && unit(*p) == '%') {
            parameter = true;
            p = skipSpaces(p + 1);
        }
        const C *nameBegin = p;
        p = skipName(p);
        const C *nameEnd = p;
        p = skipSpaces(p);
        if (nameEnd == nameBegin || p >= m_end || (unit(*p) != '"' && unit(*p) != '\''))
            return skipDeclaration(p);
        const C *valueBegin = p + 1;
        p = skipQuoted(p);
        const C *valueEnd = p > valueBegin && p <= m_end && unit(p[-1]) == unit(valueBegin[-1]) ? p - 1 : p;
        const QString name = toQString(nameBegin, nameEnd);
        QHash<QString, Entity> &table = parameter ? m_pass.parameters : m_pass.entities;
        if (!table.contains(name)) {
            Entity entity;
            entity.replacement = replacementText(toQString(valueBegin, valueEnd));
            if (!parameter && entity.replacement.contains(QLatin1Char('%'))) {
                QString expanded;
                if (!expandParameters(m_pass, entity.replacement, m_level + 1, &expanded)) {
                    fail(nameBegin, m_pass.failure);
                    return m_end;
                }
                entity.replacement = expanded;
            }
            if (!parameter) {
                m_pass.declarationWork += qint64(table.size()) * (entity.replacement.size() + declarationSearchCost);
                if (m_pass.declarationWork > maximumDeclarationWork) {
                    fail(nameBegin, Bound::Declarations);
                    return m_end;
                }
            }
            table.insert(name, entity);
        }
        return skipDeclaration(p);
    }

    Pass &m_pass;
    const C *m_begin;
    const C *m_end;
    const int m_level;
    qint64 m_length = 0;
    int m_depth = 0;
    int m_deepest = 0;
    const C *m_failedAt = nullptr;
};

// Expands an entity's length and depth once, at its first use; an entity
// that uses itself or nests entities deeper than elements may nest fails.
bool computeEntity(Pass &pass, Entity &entity, int level)
{
    if (entity.length >= 0)
        return true;
    if (entity.visiting) {
        pass.failure = Bound::Recursion;
        return false;
    }
    if (level > pass.maximumDepth) {
        pass.failure = Bound::Depth;
        return false;
    }
    entity.visiting = true;
    // The table may grow no further here (declarations live in the document
    // only), so the reference to the entity stays valid.
    const QString text = entity.replacement;
    Scanner<QChar> scanner(pass, text.constData(), text.constData() + text.size(), level);
    const bool ok = scanner.run();
    entity.visiting = false;
    if (!ok)
        return false;
    entity.length = scanner.length();
    entity.depth = scanner.deepest();
    return true;
}

// Documents in UTF-16 or UTF-32 are walked as text; every other encoding the
// parser reads keeps markup characters as single ASCII bytes.
bool isAsciiCompatible(const QByteArray &data)
{
    if (data.size() < 2)
        return true;
    const uchar a = uchar(data.at(0));
    const uchar b = uchar(data.at(1));
    return !((a == 0xFE && b == 0xFF) || (a == 0xFF && b == 0xFE) || a == 0 || b == 0);
}

void lineAndColumn(const QChar *begin, const QChar *at, int *line, int *column)
{
    *line = 1;
    const QChar *lineStart = begin;
    for (const QChar *p = begin; p < at; ++p) {
        if (*p == QLatin1Char('\n')) {
            ++*line;
            lineStart = p + 1;
        }
    }
    *column = int(at - lineStart) + 1;
}

void lineAndColumn(const char *begin, const char *at, int *line, int *column)
{
    *line = 1 + int(std::count(begin, at, '\n'));
    const char *lineStart = at;
    while (lineStart > begin && lineStart[-1] != '\n')
        --lineStart;
    *column = int(at - lineStart) + 1;
}

} // namespace

VXmlReader::VXmlReader(qint64 maximumSize)
    : m_maximumSize(maximumSize)
{
}

qint64 VXmlReader::maximumSize() const
{
    return m_maximumSize;
}

int VXmlReader::maximumDepth() const
{
    return MaximumDepth;
}

void VXmlReader::setNamespaceProcessing(bool on)
{
    m_namespaceProcessing = on;
}

QString VXmlReader::errorString() const
{
    return m_errorString;
}

int VXmlReader::errorLine() const
{
    return m_errorLine;
}

int VXmlReader::errorColumn() const
{
    return m_errorColumn;
}

void VXmlReader::refuse(const QString &message, int line, int column)
{
    m_errorString = message;
    m_errorLine = line;
    m_errorColumn = column;
}

namespace
{

template <typename C>
bool runPass(const C *begin, const C *end, qint64 maximumSize, QString *message, int *line, int *column)
{
    if (end - begin > maximumSize) {
        *message = i18n("The document is larger than %1 bytes", maximumSize);
        *line = 0;
        *column = 0;
        return false;
    }
    Pass pass{maximumSize, VXmlReader::MaximumDepth, {}, {}, 0, 0, Bound::None};
    Scanner<C> scanner(pass, begin, end, 0);
    if (scanner.run())
        return true;
    switch (pass.failure) {
    case Bound::Depth:
        *message = i18n("Elements are nested deeper than %1 levels", VXmlReader::MaximumDepth);
        break;
    case Bound::Size:
        *message = i18n("The document expands to more than %1 characters", maximumSize);
        break;
    case Bound::Declarations:
        *message = i18n("The document declares too many entities, or too long ones");
        break;
    case Bound::Recursion:
    case Bound::None:
        *message = i18n("An entity refers to itself");
        break;
    }
    lineAndColumn(begin, scanner.failedAt(), line, column);
    return false;
}

} // namespace

bool VXmlReader::check(const QByteArray &data)
{
    refuse(QString(), 0, 0);
    if (isAsciiCompatible(data))
        return runPass(data.constData(), data.constData() + data.size(), m_maximumSize, &m_errorString, &m_errorLine,
                       &m_errorColumn);
    if (data.size() > m_maximumSize)
        return runPass(data.constData(), data.constData() + data.size(), m_maximumSize, &m_errorString, &m_errorLine,
                       &m_errorColumn);
    QTextCodec *codec = QTextCodec::codecForUtfText(data, nullptr);
    if (!codec)
        codec = QTextCodec::codecForName(uchar(data.at(0)) == 0 ? "UTF-16BE" : "UTF-16LE");
    return check(codec->toUnicode(data));
}

bool VXmlReader::check(const QString &text)
{
    refuse(QString(), 0, 0);
    return runPass(text.constData(), text.constData() + text.size(), m_maximumSize, &m_errorString, &m_errorLine,
                   &m_errorColumn);
}

bool VXmlReader::read(QDomDocument *document, QIODevice *device)
{
    refuse(QString(), 0, 0);
    if (!device->isSequential() && device->size() - device->pos() > m_maximumSize) {
        refuse(i18n("The document is larger than %1 bytes", m_maximumSize), 0, 0);
        return false;
    }
    // Read in pieces, so that a device of unknown size is refused as soon as
    // it passes the bound rather than after it was read whole.
    QByteArray data;
    if (!device->isSequential()) {
        data = device->readAll();
    } else {
        for (;;) {
            const QByteArray chunk = device->read(256 * 1024);
            if (chunk.isEmpty())
                break;
            data.append(chunk);
            if (data.size() > m_maximumSize) {
                refuse(i18n("The document is larger than %1 bytes", m_maximumSize), 0, 0);
                return false;
            }
        }
    }
    return read(document, data);
}

bool VXmlReader::read(QDomDocument *document, const QByteArray &data)
{
    return check(data) && buildDom(document, &data, nullptr);
}

bool VXmlReader::read(QDomDocument *document, const QString &text)
{
    return check(text) && buildDom(document, nullptr, &text);
}

bool VXmlReader::buildDom(QDomDocument *document, const QByteArray *data, const QString *text)
{
    QString message;
    int line = 0;
    int column = 0;
    bool parsed = false;
    if (data) {
        // Through a device the parser decodes piece by piece, so that the
        // bytes and their whole text are never held at once.
        QBuffer buffer;
        buffer.setData(*data);
        buffer.open(QIODevice::ReadOnly);
        parsed = document->setContent(&buffer, m_namespaceProcessing, &message, &line, &column);
    } else {
        parsed = document->setContent(*text, m_namespaceProcessing, &message, &line, &column);
    }
    if (!parsed)
        refuse(message, line, column);
    return parsed;
}
