/*
 * Reads script text into a flat list of tokens, just closely enough to tell code from strings,
 * comments and regular expressions, and works on that list instead of parsing the grammar. The
 * instrumenting pass looks in it for the words that introduce function, accessor, catch and
 * finally bodies and splices a guard call in behind their opening braces. The two checks for code
 * built from parts walk the same list, one for names and commas, the other for matching brackets.
 * All three give up on text the tokenizer cannot follow, since a misread quote or slash would
 * shift everything after it.
 */
#include "jossloopguard_p.h"

#include <QMap>
#include <QVector>

namespace
{

enum TokenType { Identifier, Number, String, Regex, Punctuator };

// A half-open range of offsets, start included and end not, into the text it was read from. It
// holds no characters itself, so it means something only together with that same text.
struct Token {
    TokenType type;
    int start;
    int end;
    // A ')' that ends the condition of an if, while, for or with, after
    // which a statement starts.
    bool closesCondition = false;
};

// The result points into text without copying, so text must outlive it.
QStringRef code(const QString &text, const Token &token)
{
    return text.midRef(token.start, token.end - token.start);
}

// Every character above 0x7f counts as a letter here, so both halves of a surrogate pair stay
// within one name.
bool isIdentifierStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() > 0x7f;
}

bool isIdentifierPart(QChar c)
{
    return isIdentifierStart(c) || c.isDigit();
}

// Whether a '/' after this token starts a regular expression literal rather
// than a division.
bool regexMayFollow(const QString &code, const QVector<Token> &tokens)
{
    // At the very start of the text there is nothing to divide.
    if (tokens.isEmpty())
        return true;
    const Token &last = tokens.last();
    const QStringRef text = code.midRef(last.start, last.end - last.start);
    // In "if (a) /b/.test(c)" the slash starts a statement, whereas after the ')' of a call or a
    // grouping it divides. This has to come before the switch, which sees only a ')'.
    if (last.closesCondition)
        return true;
    switch (last.type) {
    case Number:
    case String:
    case Regex:
        return false;
    case Identifier: {
        // After these words an operand is still to come, so "return /a/" holds a literal. After
        // another name, as in "a / 2", the slash divides.
        static const char *const keywords[] = {"return", "typeof", "instanceof", "in", "new", "delete",
                                               "void",   "throw",  "case",       "do", "else"};
        for (const char *keyword : keywords) {
            if (text == QLatin1String(keyword))
                return true;
        }
        return false;
    }
    case Punctuator:
        if (text == QLatin1String("+") || text == QLatin1String("-")) {
            // After ++ or -- (a++ / 2) a division follows.
            const int count = tokens.size();
            // Punctuators are single characters, so ++ arrives as two tokens that touch. In "a++ /
            // 2" the last two tokens are adjacent and equal, which means division; in "a + +/b/" a
            // space parts them, so a literal follows.
            return !(count > 1 && tokens.at(count - 2).end == last.start
                     && code.midRef(tokens.at(count - 2).start, 1) == text);
        }
        // These brackets end an operand. A slash after '}' does not get this far, because tokenize
        // refuses it first.
        return text != QLatin1String(")") && text != QLatin1String("]") && text != QLatin1String("}");
    }
    return true;
}

// False when the code ends inside a comment, a string or a literal.
bool tokenize(const QString &code, QVector<Token> *tokens)
{
    const int length = code.size();
    int i = 0;
    // For each open '(': whether it starts a statement's condition.
    QVector<bool> parens;
    // The token type is compared too, so a string that contains such a word does not count as the
    // word.
    auto lastIs = [&](const char *word) {
        if (tokens->isEmpty() || tokens->last().type != Identifier)
            return false;
        return code.midRef(tokens->last().start, tokens->last().end - tokens->last().start) == QLatin1String(word);
    };
    while (i < length) {
        const QChar c = code.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // Comments are taken out before the slash is considered as a division or a literal;
        // otherwise "//" would read as an empty regular expression.
        if (c == QLatin1Char('/') && i + 1 < length && code.at(i + 1) == QLatin1Char('/')) {
            while (i < length && code.at(i) != QLatin1Char('\n') && code.at(i) != QLatin1Char('\r'))
                ++i;
            continue;
        }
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
                // Skipping the escaped character keeps \" from ending the string and lets an
                // escaped newline continue it. A backslash as the last character moves i beyond
                // length, which the >= test below still catches.
                if (code.at(i) == QLatin1Char('\\'))
                    ++i;
                else if (code.at(i) == QLatin1Char('\n'))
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
        if (c == QLatin1Char('/') && !tokens->isEmpty() && tokens->last().type == Punctuator
            && code.at(tokens->last().start) == QLatin1Char('}'))
            return false;
        if (c == QLatin1Char('/') && regexMayFollow(code, *tokens)) {
            ++i;
            bool inClass = false;
            // Within a class such as [/] a slash does not end the literal, so "/[/]/" is one
            // token.
            while (i < length && (inClass || code.at(i) != QLatin1Char('/'))) {
                const QChar r = code.at(i);
                if (r == QLatin1Char('\\'))
                    ++i;
                else if (r == QLatin1Char('['))
                    inClass = true;
                else if (r == QLatin1Char(']'))
                    inClass = false;
                else if (r == QLatin1Char('\n'))
                    return false;
                ++i;
            }
            if (i >= length)
                return false;
            ++i;
            // The flags belong to the literal; left alone, the g of "/a/g" would become a name of
            // its own.
            while (i < length && isIdentifierPart(code.at(i)))
                ++i;
            tokens->append({Regex, start, i});
            continue;
        }
        // Letters and dots are taken along, so 0x1f, 1e5 and .5 are one token each. "1e+5" falls
        // into three, which does not matter for finding bodies or matching brackets.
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
            // This must run before the '(' is appended, while the last token is still the word in
            // front of it. For "if (f(x)) /a/" the stack holds true, then false; the first ')'
            // takes the false and the second the true, so only the outer one closes a condition.
            parens.append(lastIs("if") || lastIs("while") || lastIs("for") || lastIs("with"));
        }
        const bool closes = c == QLatin1Char(')') && !parens.isEmpty() && parens.takeLast();
        tokens->append({Punctuator, start, ++i, closes});
    }
    return true;
}

}

// Names and commas must alternate, beginning and ending with a name. "a, b" and an empty text
// pass; "a," fails because a name is still expected at the end, and "a = 1" fails at the '='.
bool JossLoopGuard::isParameterList(const QString &text)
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

// A stack rather than a count, because order matters: "} {" has as many closing as opening braces,
// yet its first brace would close the surrounding block. Brackets within strings, comments and
// regular expressions are not punctuators and so are not counted.
bool JossLoopGuard::isBlockContent(const QString &text)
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

QString JossLoopGuard::instrument(const QString &code, const QString &guardName, bool *readable)
{
    QVector<Token> tokens;
    const bool read = tokenize(code, &tokens);
    if (readable)
        *readable = read;
    // The text comes back unchanged, just as it does when nothing needed a guard, so readable is
    // the sole means of telling the two apart.
    if (!read)
        return code;
    // An index outside the list gives an empty text that equals no word or bracket, so callers may
    // look one token back or ahead without checking the range.
    auto text = [&](int index) {
        if (index < 0 || index >= tokens.size())
            return QStringRef();
        return code.midRef(tokens.at(index).start, tokens.at(index).end - tokens.at(index).start);
    };
    // The token closing the bracket opened at index, or -1.
    auto closing = [&](int index) {
        // Counts the three kinds of bracket alike. The index must be that of an opening bracket,
        // which raises the depth to 1 at once.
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
    const QString call = QStringLiteral("(0).%1()").arg(guardName);
    // Keyed by offset in the original code and sorted, so the result can be put together in one
    // pass without correcting offsets for earlier insertions. An accessor named function, "get
    // function() {", is found under both words and gets two calls at the same offset.
    QMultiMap<int, QString> insertions;
    for (int i = 0; i < tokens.size(); ++i) {
        // After a dot these words are property names, as in "promise.catch(f)", and open no body.
        if (tokens.at(i).type != Identifier || text(i - 1) == QLatin1String("."))
            continue;
        const QStringRef word = text(i);
        if (word == QLatin1String("function")) {
            // The name is optional: "function f(" and "function (" both lead to the parenthesis.
            int open = i + 1;
            if (open < tokens.size() && tokens.at(open).type == Identifier)
                ++open;
            if (text(open) != QLatin1String("("))
                continue;
            const int close = closing(open);
            if (close < 0 || text(close + 1) != QLatin1String("{"))
                continue;
            // The end of the '{' token is the first offset inside the body. With a guard named g,
            // "function f(a){return a}" gets its insertion at offset 14 and becomes "function
            // f(a){(0).g();return a}".
            insertions.insert(tokens.at(close + 1).end, call + QLatin1Char(';'));
        } else if (word == QLatin1String("catch")) {
            // A script that catches the overflow of its own recursion and
            // recurses again never enters a function body at the stack limit.
            const int close = text(i + 1) == QLatin1String("(") ? closing(i + 1) : -1;
            if (close >= 0 && text(close + 1) == QLatin1String("{"))
                insertions.insert(tokens.at(close + 1).end, call + QLatin1Char(';'));
        } else if ((word == QLatin1String("get") || word == QLatin1String("set")) && i + 2 < tokens.size()
                   && tokens.at(i + 1).type != Punctuator && text(i + 2) == QLatin1String("(")) {
            // An accessor of an object literal: reading a property runs it.
            const int close = closing(i + 2);
            // The accessor's name may also be a string or a number, as in "get 'a'() {".
            if (close >= 0 && text(close + 1) == QLatin1String("{"))
                insertions.insert(tokens.at(close + 1).end, call + QLatin1Char(';'));
        } else if (word == QLatin1String("finally")) {
            if (text(i + 1) == QLatin1String("{"))
                insertions.insert(tokens.at(i + 1).end, call + QLatin1Char(';'));
        }
    }
    if (insertions.isEmpty())
        return code;
    QString result;
    // Each insertion adds the call and one semicolon, so the reserved size covers the whole
    // result.
    result.reserve(code.size() + insertions.size() * (call.size() + 4));
    int done = 0;
    // done is the end of the original text copied so far. For a second insertion at the same
    // offset the stretch between is empty and just the call is added.
    for (auto it = insertions.constBegin(); it != insertions.constEnd(); ++it) {
        result += code.midRef(done, it.key() - done);
        result += it.value();
        done = it.key();
    }
    result += code.midRef(done);
    return result;
}
