#include "josscatchguard_p.h"

#include <QMap>
#include <QVector>

namespace
{

enum TokenType { Identifier, Number, String, Regex, Punctuator };

// What may follow a token: a regular expression, a division, or either for
// all this reading can tell (the text is not read then).
enum Slash { Division, Pattern, Unclear };

struct Token {
    TokenType type;
    int start;
    int end;
    // A ')' that ends the condition of an if, while, for or with, after
    // which a statement starts.
    bool closesCondition = false;
};

QStringRef code(const QString &text, const Token &token)
{
    return text.midRef(token.start, token.end - token.start);
}

// As the engine reads them: the byte-order mark is white space, and four
// characters end a line, a comment of one line and a literal.
bool isSpace(QChar c)
{
    return c.isSpace() || c.unicode() == 0xfeff;
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c.unicode() == 0x2028 || c.unicode() == 0x2029;
}

bool isIdentifierStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() > 0x7f;
}

bool isIdentifierPart(QChar c)
{
    return isIdentifierStart(c) || c.isDigit();
}

// Whether the token ends an operand, after which a '/' divides.
Slash afterOperand(const QString &code, const Token &token)
{
    if (token.closesCondition)
        return Pattern;
    switch (token.type) {
    case Number:
    case String:
    case Regex:
        return Division;
    case Identifier: {
        static const char *const keywords[] = {"return", "typeof", "instanceof", "in",       "of",    "new",
                                               "delete", "void",   "throw",      "case",     "do",    "else",
                                               "break",  "continue", "debugger", "yield",    "await", "extends",
                                               "default", "export", "import"};
        const QStringRef text = code.midRef(token.start, token.end - token.start);
        for (const char *keyword : keywords) {
            if (text == QLatin1String(keyword))
                return Pattern;
        }
        return Division;
    }
    case Punctuator: {
        const QChar c = code.at(token.start);
        if (c == QLatin1Char('}'))
            return Unclear;
        return c == QLatin1Char(')') || c == QLatin1Char(']') ? Division : Pattern;
    }
    }
    return Unclear;
}

// What a '/' after the tokens read so far starts.
Slash slashAfter(const QString &code, const QVector<Token> &tokens)
{
    if (tokens.isEmpty())
        return Pattern;
    const int count = tokens.size();
    const Token &last = tokens.last();
    const QChar c = code.at(last.start);
    if (last.type == Punctuator && (c == QLatin1Char('+') || c == QLatin1Char('-')) && count > 1
        && tokens.at(count - 2).type == Punctuator && tokens.at(count - 2).end == last.start
        && code.at(tokens.at(count - 2).start) == c) {
        // ++ or --: after an operand on the same line it is the operand's
        // (a++ / 2), else it belongs to what follows (++/x/.lastIndex).
        if (count < 3)
            return Pattern;
        const Token &before = tokens.at(count - 3);
        for (int i = before.end; i < tokens.at(count - 2).start; ++i) {
            if (isLineEnd(code.at(i)))
                return Pattern;
        }
        const Slash operand = afterOperand(code, before);
        return operand == Division ? Division : operand == Pattern ? Pattern : Unclear;
    }
    return afterOperand(code, last);
}

// False when the code ends inside a comment, a string or a literal.
bool tokenize(const QString &code, QVector<Token> *tokens)
{
    const int length = code.size();
    int i = 0;
    // For each open '(': whether it starts a statement's condition.
    QVector<bool> parens;
    // For each template literal whose substitution is being read: the
    // braces open inside that substitution.
    QVector<int> templates;
    auto lastIs = [&](const char *word) {
        if (tokens->isEmpty() || tokens->last().type != Identifier)
            return false;
        return code.midRef(tokens->last().start, tokens->last().end - tokens->last().start) == QLatin1String(word);
    };
    while (i < length) {
        const QChar c = code.at(i);
        if (isSpace(c)) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < length && code.at(i + 1) == QLatin1Char('/')) {
            while (i < length && !isLineEnd(code.at(i)))
                ++i;
            continue;
        }
        // A template literal, or the rest of one after a substitution.
        const bool resumes = c == QLatin1Char('}') && !templates.isEmpty() && templates.last() == 0;
        if (c == QLatin1Char('`') || resumes) {
            const int start = i++;
            if (resumes)
                templates.removeLast();
            while (i < length && code.at(i) != QLatin1Char('`')
                   && !(code.at(i) == QLatin1Char('$') && i + 1 < length && code.at(i + 1) == QLatin1Char('{'))) {
                if (code.at(i) == QLatin1Char('\\'))
                    ++i;
                ++i;
            }
            if (i >= length)
                return false;
            if (code.at(i) == QLatin1Char('`')) {
                tokens->append({String, start, ++i});
            } else {
                templates.append(0);
                i += 2;
                tokens->append({Punctuator, i - 1, i});
            }
            continue;
        }
        if (!templates.isEmpty() && c == QLatin1Char('{'))
            ++templates.last();
        else if (!templates.isEmpty() && c == QLatin1Char('}'))
            --templates.last();
        if (c == QLatin1Char('/') && i + 1 < length && code.at(i + 1) == QLatin1Char('*')) {
            const int close = code.indexOf(QLatin1String("*/"), i + 2);
            if (close < 0)
                return false;
            i = close + 2;
            continue;
        }
        const int start = i;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            ++i;
            while (i < length && code.at(i) != c) {
                if (code.at(i) == QLatin1Char('\\'))
                    ++i;
                else if (isLineEnd(code.at(i)))
                    return false;
                ++i;
            }
            if (i >= length)
                return false;
            tokens->append({String, start, ++i});
            continue;
        }
        // After a closing brace a '/' divides when the brace closed an
        // expression and starts a regular expression when it closed a block:
        // a text that could hide code from this reading either way is not
        // read.
        const Slash slash = c == QLatin1Char('/') ? slashAfter(code, *tokens) : Division;
        if (slash == Unclear)
            return false;
        if (slash == Pattern) {
            ++i;
            bool inClass = false;
            while (i < length && (inClass || code.at(i) != QLatin1Char('/'))) {
                const QChar r = code.at(i);
                if (r == QLatin1Char('\\'))
                    ++i;
                else if (r == QLatin1Char('['))
                    inClass = true;
                else if (r == QLatin1Char(']'))
                    inClass = false;
                else if (isLineEnd(r))
                    return false;
                ++i;
            }
            if (i >= length)
                return false;
            ++i;
            while (i < length && isIdentifierPart(code.at(i)))
                ++i;
            tokens->append({Regex, start, i});
            continue;
        }
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < length && code.at(i + 1).isDigit())) {
            while (i < length && (isIdentifierPart(code.at(i)) || code.at(i) == QLatin1Char('.')))
                ++i;
            tokens->append({Number, start, i});
            continue;
        }
        if (isIdentifierStart(c) || c == QLatin1Char('\\')) {
            ++i;
            while (i < length && (isIdentifierPart(code.at(i)) || code.at(i) == QLatin1Char('\\')))
                ++i;
            tokens->append({Identifier, start, i});
            continue;
        }
        if (c == QLatin1Char('(')) {
            parens.append(lastIs("if") || lastIs("while") || lastIs("for") || lastIs("with"));
        }
        const bool closes = c == QLatin1Char(')') && !parens.isEmpty() && parens.takeLast();
        tokens->append({Punctuator, start, ++i, closes});
    }
    return templates.isEmpty();
}

}

bool JossCatchGuard::isParameterList(const QString &text)
{
    QVector<Token> tokens;
    if (!tokenize(text, &tokens))
        return false;
    bool expectName = true;
    for (const Token &token : qAsConst(tokens)) {
        const bool comma = token.type == Punctuator && code(text, token) == QLatin1String(",");
        if (expectName ? token.type != Identifier : !comma)
            return false;
        expectName = !expectName;
    }
    return tokens.isEmpty() || !expectName;
}

bool JossCatchGuard::isBlockContent(const QString &text)
{
    QVector<Token> tokens;
    if (!tokenize(text, &tokens))
        return false;
    QVector<QChar> open;
    for (const Token &token : qAsConst(tokens)) {
        if (token.type != Punctuator)
            continue;
        const QChar c = text.at(token.start);
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
            open.append(c);
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            const QChar expected = c == QLatin1Char(')')   ? QLatin1Char('(')
                                   : c == QLatin1Char(']') ? QLatin1Char('[')
                                                           : QLatin1Char('{');
            if (open.isEmpty() || open.takeLast() != expected)
                return false;
        }
    }
    return open.isEmpty();
}

QString JossCatchGuard::instrument(const QString &code, const QString &guardName, bool *readable)
{
    QVector<Token> tokens;
    const bool read = tokenize(code, &tokens);
    if (readable)
        *readable = read;
    if (!read)
        return code;
    auto text = [&](int index) {
        if (index < 0 || index >= tokens.size())
            return QStringRef();
        return code.midRef(tokens.at(index).start, tokens.at(index).end - tokens.at(index).start);
    };
    // The token closing the bracket opened at index, or -1.
    auto closing = [&](int index) {
        int depth = 0;
        for (int k = index; k < tokens.size(); ++k) {
            const QStringRef t = text(k);
            if (tokens.at(k).type != Punctuator)
                continue;
            if (t == QLatin1String("(") || t == QLatin1String("[") || t == QLatin1String("{"))
                ++depth;
            else if (t == QLatin1String(")") || t == QLatin1String("]") || t == QLatin1String("}")) {
                if (--depth == 0)
                    return k;
            }
        }
        return -1;
    };

    // Through a number, not a name: a variable, parameter or with-object of
    // the script could shadow any name, but every number reaches the same
    // fixed member of the numbers' prototype.
    const QString call = QStringLiteral("(0).%1();").arg(guardName);
    QMultiMap<int, QString> insertions;
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens.at(i).type != Identifier || text(i - 1) == QLatin1String("."))
            continue;
        const QStringRef word = text(i);
        // Once a script is stopped every catch and finally block throws
        // again at once: what catches the stop cannot go on.
        if (word == QLatin1String("catch")) {
            const int close = text(i + 1) == QLatin1String("(") ? closing(i + 1) : -1;
            if (close >= 0 && text(close + 1) == QLatin1String("{"))
                insertions.insert(tokens.at(close + 1).end, call);
        } else if (word == QLatin1String("finally")) {
            if (text(i + 1) == QLatin1String("{"))
                insertions.insert(tokens.at(i + 1).end, call);
        }
    }
    if (insertions.isEmpty())
        return code;
    QString result;
    result.reserve(code.size() + insertions.size() * call.size());
    int done = 0;
    for (auto it = insertions.constBegin(); it != insertions.constEnd(); ++it) {
        result += code.midRef(done, it.key() - done);
        result += it.value();
        done = it.key();
    }
    result += code.midRef(done);
    return result;
}
