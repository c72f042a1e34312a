/*
 * Parses a constraint text into a tree once, at construction, and walks that tree for each service
 * checked. tokenize cuts the text into tokens closed by an End token; the parse methods then
 * consume them from parseOr down through parseAnd, parseNot and parseComparison to parseValue, so
 * "or" binds loosest. The first error is kept, and its presence is what makes a constraint
 * invalid. Blank text leaves neither tree nor error and matches every service. evaluate yields a
 * variant for each node, and truth turns it into yes or no where a decision is needed.
 */
#include "vtraderconstraint.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

namespace
{
enum class TokenType { End, String, Number, Bool, Property, Word, Op, Open, Close };

// pos is the index of the token's first character in the constraint text, kept for error messages.
// number is set for Number tokens only.
struct Token {
    TokenType type = TokenType::End;
    QString text;
    double number = 0;
    int pos = 0;
};

// Not uses left alone, Compare and In use left and right, And and Or use operands. Each node owns
// its children, so dropping the root frees the whole tree.
struct Node {
    enum Kind { Literal, Property, Exist, Not, And, Or, Compare, In } kind = Literal;
    QVariant value; // literal
    QString name; // property, exist
    QString op; // compare
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
    // The operands of a chain of "and" or of "or", side by side: a chain of
    // any length is as deep as one of them.
    std::vector<std::unique_ptr<Node>> operands;
};

// How deep parentheses and "not" may nest. Each level is a few calls of
// the parser and of the evaluation; no real constraint comes near it.
const int maxNesting = 200;

// Because "-" and "/" count, "a-b" and "text/plain" are single words, not expressions. tokenize
// also accepts a dot, but not as the first character.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('/');
}
}

// The token list, the read position and the tree of one constraint. Parsing changes this state;
// evaluate is static and reads only the node and the service.
class VTraderConstraintPrivate
{
public:
    QVector<Token> tokens;
    int index = 0;
    int nesting = 0;
    QString error;
    std::unique_ptr<Node> root;

    bool tokenize(const QString &text);
    const Token &peek() const { return tokens.at(index); }
    // Taking the End token moves index past the list, after which peek must not be called. The
    // parser keeps to this because taking End where a value or name is expected returns null, and
    // callers test for null before they peek again.
    Token take() { return tokens.at(index++); }
    // Keeps the first message only, since later ones would be consequences of it. The result is
    // false so that tokenize can return the call directly.
    bool fail(const QString &what, int pos)
    {
        if (error.isEmpty())
            error = QStringLiteral("%1 at position %2").arg(what).arg(pos);
        return false;
    }
    bool isWord(const char *word) const
    {
        // Keywords match in any case, so "AND" works. A quoted 'and' or a bracketed [and] has
        // another token type and is never taken for a keyword.
        return peek().type == TokenType::Word && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    // Operands joined by word, side by side in one node of kind.
    std::unique_ptr<Node> parseChain(Node::Kind kind, const char *word,
                                     std::unique_ptr<Node> (VTraderConstraintPrivate::*operand)());
    std::unique_ptr<Node> parseOr();
    std::unique_ptr<Node> parseAnd();
    std::unique_ptr<Node> parseNot();
    std::unique_ptr<Node> parseComparison();
    std::unique_ptr<Node> parseValue();

    static QVariant evaluate(const Node *node, const VService &service);
    static bool truth(const QVariant &v);
};

// Fills tokens from left to right and stops at the first error. The order of the branches matters:
// digits and "-" are word characters too, so the number test has to come before the word test.
// "-5" becomes a number, "-x" a word.
bool VTraderConstraintPrivate::tokenize(const QString &text)
{
    int i = 0;
    const int n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (c == QLatin1Char('\'')) {
            QString s;
            ++i;
            bool closed = false;
            while (i < n) {
                // A backslash makes the next character literal: 'it\'s' yields it's. A backslash
                // that ends the text is taken as itself, and the string is then reported as
                // unterminated.
                if (text.at(i) == QLatin1Char('\\') && i + 1 < n) {
                    s += text.at(i + 1);
                    i += 2;
                } else if (text.at(i) == QLatin1Char('\'')) {
                    closed = true;
                    ++i;
                    break;
                } else {
                    s += text.at(i++);
                }
            }
            if (!closed)
                return fail(QStringLiteral("unterminated string"), t.pos);
            t.type = TokenType::String;
            t.text = s;
        } else if (c == QLatin1Char('[')) {
            // The name runs to the first "]" and may hold spaces or be a keyword; there is no
            // escape for "]" itself.
            const int end = text.indexOf(QLatin1Char(']'), i);
            if (end < 0)
                return fail(QStringLiteral("unterminated property name"), t.pos);
            t.type = TokenType::Property;
            t.text = text.mid(i + 1, end - i - 1).trimmed();
            if (t.text.isEmpty())
                return fail(QStringLiteral("empty property name"), t.pos);
            i = end + 1;
        } else if (c == QLatin1Char('(')) {
            t.type = TokenType::Open;
            ++i;
        } else if (c == QLatin1Char(')')) {
            t.type = TokenType::Close;
            ++i;
        } else if (c.isDigit() || (c == QLatin1Char('-') && i + 1 < n && text.at(i + 1).isDigit())) {
            int j = i + 1;
            while (j < n && (text.at(j).isDigit() || text.at(j) == QLatin1Char('.')))
                ++j;
            bool ok = false;
            t.number = text.mid(i, j - i).toDouble(&ok);
            if (!ok)
                return fail(QStringLiteral("bad number"), t.pos);
            t.type = TokenType::Number;
            i = j;
        } else if (QStringLiteral("=!<>~").contains(c)) {
            // Longer operators stand before their own beginnings; otherwise "<=" would be read as
            // "<" with a stray "=" left over. A single "=" or "!" matches none of these and is an
            // error.
            static const char *const ops[] = {"==", "!=", "<=", ">=", "~~", "<", ">", "~"};
            t.type = TokenType::Op;
            for (const char *op : ops) {
                if (text.midRef(i).startsWith(QLatin1String(op))) {
                    t.text = QLatin1String(op);
                    break;
                }
            }
            if (t.text.isEmpty())
                return fail(QStringLiteral("unknown operator"), t.pos);
            i += t.text.size();
        } else if (isWordChar(c)) {
            int j = i;
            while (j < n && (isWordChar(text.at(j)) || text.at(j) == QLatin1Char('.')))
                ++j;
            t.text = text.mid(i, j - i);
            if (t.text == QLatin1String("true") || t.text == QLatin1String("false")) {
                t.type = TokenType::Bool;
            } else {
                t.type = TokenType::Word;
            }
            i = j;
        } else {
            return fail(QStringLiteral("unexpected character '%1'").arg(c), t.pos);
        }
        tokens.append(t);
    }
    // The parser relies on this closing token to see the end without checking the list size. Its
    // position is the text length, so "unexpected end" points just behind the last character.
    Token end;
    end.pos = n;
    tokens.append(end);
    return true;
}

// A single operand is returned as it is, so And and Or nodes have at least two operands. "a and b
// and c" becomes one node with three operands, built by the loop and not by recursion. A failed
// operand discards the whole chain.
std::unique_ptr<Node> VTraderConstraintPrivate::parseChain(Node::Kind kind, const char *word,
                                                           std::unique_ptr<Node> (VTraderConstraintPrivate::*operand)())
{
    auto first = (this->*operand)();
    if (!first || !isWord(word))
        return first;
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->operands.push_back(std::move(first));
    while (isWord(word)) {
        take();
        auto next = (this->*operand)();
        if (!next)
            return nullptr;
        node->operands.push_back(std::move(next));
    }
    return node;
}

std::unique_ptr<Node> VTraderConstraintPrivate::parseOr()
{
    return parseChain(Node::Or, "or", &VTraderConstraintPrivate::parseAnd);
}

std::unique_ptr<Node> VTraderConstraintPrivate::parseAnd()
{
    return parseChain(Node::And, "and", &VTraderConstraintPrivate::parseNot);
}

// "not" applies to a whole comparison but not to a chain: "not a == b" means not (a == b), while
// "not a and b" means (not a) and b.
std::unique_ptr<Node> VTraderConstraintPrivate::parseNot()
{
    if (isWord("not")) {
        const Token t = take();
        // Checked before recursing, to bound the use of the stack. The counter is shared with
        // parentheses: 200 open levels are accepted, and the next one fails.
        if (nesting >= maxNesting) {
            fail(QStringLiteral("nested more than %1 levels deep").arg(maxNesting), t.pos);
            return nullptr;
        }
        ++nesting;
        auto inner = parseNot();
        --nesting;
        if (!inner)
            return nullptr;
        auto node = std::make_unique<Node>();
        node->kind = Node::Not;
        node->left = std::move(inner);
        return node;
    }
    if (isWord("exist")) {
        take();
        // The name is taken as a token and not through parseValue, because the node needs the name
        // and not the property's value. A quoted string is refused here.
        const Token t = take();
        if (t.type != TokenType::Word && t.type != TokenType::Property) {
            fail(QStringLiteral("property name expected after 'exist'"), t.pos);
            return nullptr;
        }
        auto node = std::make_unique<Node>();
        node->kind = Node::Exist;
        node->name = t.text;
        return node;
    }
    return parseComparison();
}

// Takes at most one operator. In "a < b < c" the second "<" is left over, and the constructor
// reports it as unexpected. A value with no operator is returned alone and later judged by truth.
std::unique_ptr<Node> VTraderConstraintPrivate::parseComparison()
{
    auto left = parseValue();
    if (!left)
        return nullptr;
    if (peek().type == TokenType::Op) {
        const Token op = take();
        auto right = parseValue();
        if (!right)
            return nullptr;
        auto node = std::make_unique<Node>();
        node->kind = Node::Compare;
        node->op = op.text;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }
    if (isWord("in")) {
        take();
        auto right = parseValue();
        if (!right)
            return nullptr;
        auto node = std::make_unique<Node>();
        node->kind = Node::In;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }
    return left;
}

std::unique_ptr<Node> VTraderConstraintPrivate::parseValue()
{
    const Token t = take();
    auto node = std::make_unique<Node>();
    switch (t.type) {
    case TokenType::Open: {
        if (nesting >= maxNesting) {
            fail(QStringLiteral("nested more than %1 levels deep").arg(maxNesting), t.pos);
            return nullptr;
        }
        ++nesting;
        // Parentheses start again at the loosest level, which is how "(a or b) and c" overrides
        // the usual binding.
        auto inner = parseOr();
        --nesting;
        if (!inner)
            return nullptr;
        if (peek().type != TokenType::Close) {
            fail(QStringLiteral("')' expected"), peek().pos);
            return nullptr;
        }
        take();
        return inner;
    }
    case TokenType::String:
        node->value = t.text;
        return node;
    case TokenType::Number:
        node->value = t.number;
        return node;
    case TokenType::Bool:
        node->value = t.text == QLatin1String("true");
        return node;
    case TokenType::Property:
    case TokenType::Word:
        // Without this check "a and and b" would read the second "and" as a property name. A
        // property with such a name can be written in brackets, as [and].
        if (t.type == TokenType::Word
            && (t.text == QLatin1String("and") || t.text == QLatin1String("or") || t.text == QLatin1String("in"))) {
            fail(QStringLiteral("value expected"), t.pos);
            return nullptr;
        }
        node->kind = Node::Property;
        node->name = t.text;
        return node;
    case TokenType::End:
        fail(QStringLiteral("unexpected end"), t.pos);
        return nullptr;
    // Operators and ")" end up here, as in "== 3" or "()".
    default:
        fail(QStringLiteral("value expected"), t.pos);
        return nullptr;
    }
}

// An invalid variant, which stands for a missing property, is false. Text counts as true only when
// it reads "true", "1" or "yes", ignoring case and outer spaces: " Yes " is true, "on" is false.
bool VTraderConstraintPrivate::truth(const QVariant &v)
{
    if (!v.isValid())
        return false;
    if (v.type() == QVariant::Bool)
        return v.toBool();
    if (v.type() == QVariant::Double)
        return v.toDouble() != 0;
    const QString s = v.toString().trimmed().toLower();
    return s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("yes");
}

// Recursion goes no deeper than the nesting limit of the parser allows. A missing property comes
// back as an invalid variant, so "not Name" is true for a service without Name.
QVariant VTraderConstraintPrivate::evaluate(const Node *node, const VService &service)
{
    switch (node->kind) {
    case Node::Literal:
        return node->value;
    case Node::Property:
        return service.property(node->name);
    case Node::Exist:
        return service.property(node->name).isValid();
    case Node::Not:
        return !truth(evaluate(node->left.get(), service));
    case Node::And:
        // Stops at the first false operand, and Or likewise at the first true one. The result is
        // always a Bool, not the operand's own value.
        for (const auto &operand : node->operands) {
            if (!truth(evaluate(operand.get(), service)))
                return false;
        }
        return true;
    case Node::Or:
        for (const auto &operand : node->operands) {
            if (truth(evaluate(operand.get(), service)))
                return true;
        }
        return false;
    case Node::In: {
        const QVariant needle = evaluate(node->left.get(), service);
        const QVariant list = evaluate(node->right.get(), service);
        if (!needle.isValid() || !list.isValid())
            return false;
        // A value that isn't a string list is treated as a list of one item, so 'a' in Name holds
        // for "a" but not for "abc". Items are compared as text, with case.
        const QStringList items = list.type() == QVariant::StringList ? list.toStringList()
                                                                      : QStringList(list.toString());
        return items.contains(needle.toString());
    }
    case Node::Compare: {
        const QVariant a = evaluate(node->left.get(), service);
        const QVariant b = evaluate(node->right.get(), service);
        // A missing property compares false with anything.
        if (!a.isValid() || !b.isValid())
            return false;
        const QString &op = node->op;
        if (op == QLatin1String("~") || op == QLatin1String("~~")) {
            const Qt::CaseSensitivity cs = op == QLatin1String("~") ? Qt::CaseSensitive : Qt::CaseInsensitive;
            // The left side is the part searched for and the right side the text searched: 'edit'
            // ~ Name fails for "Editor", while ~~ finds it.
            return b.toString().contains(a.toString(), cs);
        }
        bool aNumber = false;
        bool bNumber = false;
        // The text of both sides is tried as a number whatever its type, so '10' > '9' holds
        // although text order says otherwise. If either side isn't a number, the strings are
        // compared, with case.
        const double x = a.toString().trimmed().toDouble(&aNumber);
        const double y = b.toString().trimmed().toDouble(&bNumber);
        int cmp;
        // A Bool on either side comes before the other rules and compares truth values, so Name ==
        // true holds for a property with the text "yes".
        if (a.type() == QVariant::Bool || b.type() == QVariant::Bool)
            cmp = int(truth(a)) - int(truth(b));
        else if (aNumber && bNumber)
            cmp = x < y ? -1 : (x > y ? 1 : 0);
        else
            cmp = QString::compare(a.toString(), b.toString());
        if (op == QLatin1String("=="))
            return cmp == 0;
        if (op == QLatin1String("!="))
            return cmp != 0;
        if (op == QLatin1String("<"))
            return cmp < 0;
        if (op == QLatin1String("<="))
            return cmp <= 0;
        if (op == QLatin1String(">"))
            return cmp > 0;
        // Only ">=" is left here, since tokenize produces no operators beyond those handled above.
        return cmp >= 0;
    }
    }
    return false;
}

VTraderConstraint::VTraderConstraint(const QString &text)
    : d(new VTraderConstraintPrivate)
{
    if (text.trimmed().isEmpty())
        return;
    if (!d->tokenize(text))
        return;
    d->root = d->parseOr();
    // parseOr stops at the first token it can't use, so anything before End is an error: "a b"
    // gives "unexpected 'b' at position 2". The tree built so far is dropped.
    if (d->root && d->peek().type != TokenType::End) {
        d->fail(QStringLiteral("unexpected '%1'").arg(d->peek().text), d->peek().pos);
        d->root.reset();
    }
    // Validity depends on the error text alone. A failure without a message would otherwise look
    // like an empty constraint and match everything.
    if (!d->root && d->error.isEmpty())
        d->error = QStringLiteral("invalid constraint");
}

VTraderConstraint::~VTraderConstraint()
{
    delete d;
}

bool VTraderConstraint::isValid() const
{
    return d->error.isEmpty();
}

QString VTraderConstraint::errorString() const
{
    return d->error;
}

bool VTraderConstraint::matches(const VService &service) const
{
    // This test must come first: a failed parse also leaves no root, which the next test takes as
    // "accept every service".
    if (!isValid())
        return false;
    if (!d->root)
        return true;
    return VTraderConstraintPrivate::truth(VTraderConstraintPrivate::evaluate(d->root.get(), service));
}
