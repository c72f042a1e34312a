/*
 * Compiles the text of a variable or tag argument into a variable and a chain of filters, then
 * runs that chain at each rendering. The constructor cuts the text into adjoining tokens with one
 * shared pattern and throws at the first thing it can't place. resolve() passes the value through
 * the filters in order, carries the safety marks along, writes the result to the stream and
 * returns it. The list and truth forms are built on resolve().
 */
#include "filterexpression.h"

#include "context.h"
#include "exception.h"
#include "filter.h"
#include "metatype.h"
#include "outputstream.h"
#include "parser.h"
#include "util.h"

#include <QRegularExpression>
#include <QVector>

#include <memory>

using namespace Vorlage;

namespace Vorlage
{
class FilterExpressionPrivate
{
public:
    Variable variable;
    // Each filter with its argument, in the order written; without an argument the second half
    // stays a default Variable.
    QVector<QPair<QSharedPointer<Filter>, Variable>> filters;
    // Grows together with filters, so the last name is that of the filter whose argument is being
    // read.
    QStringList filterNames;
};
}

namespace
{
// The one compiled pattern of the process. Matching never changes it:
// each search gets a match object of its own, so templates may be
// compiled on several threads.
const QRegularExpression &expressionPattern()
{
    static const QRegularExpression pattern = [] {
        const QString varChars = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.");
        const QString var = QLatin1Char('[') + varChars + QStringLiteral("]+");
        // At the start of the text "12" is already taken by var; "-1.5" needs this branch, since
        // var has no sign.
        const QString num = QStringLiteral("[-+\\.]?\\d[\\d\\.e]*");
        // A backslash takes the next character with it, so 'it\'s' is one token and doesn't end at
        // the inner quote.
        const QString sq = QStringLiteral("'[^'\\\\]*(?:\\\\.[^'\\\\]*)*'");
        QString dq = sq;
        dq.replace(QLatin1Char('\''), QLatin1Char('"'));
        const QString open = QRegularExpression::escape(QStringLiteral("_("));
        const QString close = QRegularExpression::escape(QStringLiteral(")"));
        const QString sep = QRegularExpression::escape(QStringLiteral("|"));
        const QString argSep = QRegularExpression::escape(QStringLiteral(":"));
        const QString constant = QStringLiteral("(?:") + dq + QLatin1Char('|') + sq + QLatin1Char(')');
        const QString localized = QStringLiteral("(?:") + open + dq + close + QLatin1Char('|') + open + sq + close
                                  + QLatin1Char('|') + open + num + close + QLatin1Char('|') + open + var + close
                                  + QLatin1Char(')');
        // The branches with "^" serve only the start, so "name|cut:arg" gives "name", "|cut" and
        // ":arg". The last branch accepts a filter where an argument belongs: "name|cut:|upper"
        // gives ":|upper", which lets the constructor report a missing argument for cut.
        const QString full = QLatin1Char('^') + constant + QLatin1Char('|') + QLatin1Char('^') + localized
                             + QLatin1Char('|') + QLatin1Char('^') + var + QLatin1Char('|') + num + QLatin1Char('|')
                             + sep + QStringLiteral("\\w+|") + argSep + QStringLiteral("(?:") + constant
                             + QLatin1Char('|') + localized + QLatin1Char('|') + var + QLatin1Char('|') + num
                             + QLatin1Char('|') + sep + QStringLiteral("\\w+)");
        QRegularExpression re(full);
        // Compiles the pattern within the one-time initialization instead of at the first search.
        re.optimize();
        return re;
    }();
    return pattern;
}

// A text without lone surrogates. Only such a text may be searched without
// the search checking it first: that check covers the whole rest of the
// text at every search, which made compiling a long expression quadratic.
bool isWellFormedUtf16(const QString &text)
{
    const QChar *c = text.constData();
    const QChar *const end = c + text.size();
    for (; c != end; ++c) {
        if (c->isHighSurrogate()) {
            if (c + 1 == end || !(c + 1)->isLowSurrogate())
                return false;
            // Steps over the low half of the pair, so a low surrogate seen by the loop itself has
            // no partner.
            ++c;
        } else if (c->isLowSurrogate()) {
            return false;
        }
    }
    return true;
}
}

// Allocates even when empty, because copying and resolving dereference d_ptr without a check.
FilterExpression::FilterExpression()
    : d_ptr(new FilterExpressionPrivate)
{
}

// The parser is needed only to look up filters; it may be null for a text that has none.
FilterExpression::FilterExpression(const QString &varString, Parser *parser)
    : d_ptr(nullptr)
{
    // Released by the guard when an exception leaves the constructor.
    std::unique_ptr<FilterExpressionPrivate> d(new FilterExpressionPrivate);
    const QRegularExpression &pattern = expressionPattern();
    // A malformed text is searched with the check, which fails it at once.
    const QRegularExpression::MatchOptions matchOptions = isWellFormedUtf16(varString)
                                                              ? QRegularExpression::DontCheckSubjectStringMatchOption
                                                              : QRegularExpression::NoMatchOption;

    int pos = 0;
    while (pos < varString.size()) {
        // "^" matches only at the start of the whole text.
        const QRegularExpressionMatch match = pattern.match(varString, pos, QRegularExpression::NormalMatch,
                                                            matchOptions);
        if (!match.hasMatch())
            break;
        const int start = match.capturedStart();
        // A search can skip ahead, so a gap holds characters that no token covers: in "a 5" the
        // first token ends at 1 and the next starts at 2. In "a b" no second token is found, and
        // the check after the loop rejects " b".
        if (start != pos) {
            throw Exception(
                TagSyntaxError,
                QStringLiteral("Could not parse some characters: \"%1\"").arg(varString.mid(pos, start - pos)));
        }
        const QString token = match.captured();
        if (token.startsWith(QLatin1Char('|'))) {
            const QString name = token.mid(1);
            if (!parser)
                throw Exception(TagSyntaxError,
                                QStringLiteral("No parser to find filter %1 in %2").arg(name, varString));
            const QSharedPointer<Filter> filter = parser->getFilter(name);
            d->filterNames.append(name);
            d->filters.append(qMakePair(filter, Variable()));
        } else if (token.startsWith(QLatin1Char(':'))) {
            const QString argument = token.mid(1);
            if (d->filters.isEmpty()) {
                throw Exception(TagSyntaxError,
                                QStringLiteral("Argument %1 comes before any filter in %2").arg(token, varString));
            }
            if (argument.startsWith(QLatin1Char('|'))) {
                throw Exception(EmptyVariableError,
                                QStringLiteral("Missing argument to filter: %1").arg(d->filterNames.last()));
            }
            d->filters.last().second = Variable(argument);
        } else {
            d->variable = Variable(token);
        }
        pos += match.capturedLength();
        if (match.capturedLength() == 0)
            break;
    }

    const QString remainder = varString.mid(pos);
    if (!remainder.isEmpty()) {
        throw Exception(TagSyntaxError,
                        QStringLiteral("Could not parse the remainder, %1 from %2").arg(remainder, varString));
    }
    // Ownership passes on last: no destructor runs for an object whose constructor throws.
    d_ptr = d.release();
}

// The copy gets its own variable and chain, but both chains point to the same filter objects.
FilterExpression::FilterExpression(const FilterExpression &other)
    : d_ptr(new FilterExpressionPrivate(*other.d_ptr))
{
}

FilterExpression &FilterExpression::operator=(const FilterExpression &other)
{
    if (&other != this)
        *d_ptr = *other.d_ptr;
    return *this;
}

FilterExpression::~FilterExpression()
{
    delete d_ptr;
}

// Looks at the variable alone; bad filter syntax has already thrown in the constructor.
bool FilterExpression::isValid() const
{
    Q_D(const FilterExpression);
    return d->variable.isValid();
}

Variable FilterExpression::variable() const
{
    Q_D(const FilterExpression);
    return d->variable;
}

// Names only, without bars or arguments: "name|cut:arg|upper" gives "cut" and "upper".
QStringList FilterExpression::filters() const
{
    Q_D(const FilterExpression);
    return d->filterNames;
}

// The stream must not be null, as the result is written to it even when there are no filters; with
// filters the context is dereferenced too.
QVariant FilterExpression::resolve(OutputStream *stream, Context *c) const
{
    Q_D(const FilterExpression);
    QVariant value = d->variable.resolve(c);

    for (const auto &step : d->filters) {
        const QSharedPointer<Filter> &filter = step.first;
        const Variable &argumentVariable = step.second;
        // Set before each call, since filter objects are shared and may still point to the stream
        // of another rendering.
        filter->m_stream = stream;

        QVariant argument = argumentVariable.resolve(c);
        if (isSafeString(argument)) {
            SafeString text = getSafeString(argument);
            // A constant argument is part of the template text and so counts as safe; one from the
            // context keeps the marks it came with. An empty text leaves the argument as resolved.
            if (argumentVariable.isConstant())
                text = markSafe(text);
            if (!text.get().isEmpty())
                argument = QVariant::fromValue(text);
        }

        // Taken before the call, because value is overwritten while the marks of the input decide
        // those of the output.
        const SafeString input = getSafeString(value);
        value = filter->doFilter(value, argument, c->autoEscape());

        // Safe input stays safe only if the filter vouches for it; otherwise a pending escape is
        // carried over, and failing that the filter's own marks stand. Results that aren't strings
        // pass unmarked.
        if (isSafeString(value)) {
            if (filter->isSafe() && input.isSafe())
                value = QVariant::fromValue(markSafe(getSafeString(value)));
            else if (input.needsEscape())
                value = QVariant::fromValue(markForEscaping(getSafeString(value)));
            else
                value = QVariant::fromValue(getSafeString(value));
        }
    }
    (*stream) << getSafeString(value).get();
    // The stream got only the text; the caller gets the value with its type and marks.
    return value;
}

// For callers that want only the value: the text goes to a local stream that is dropped, yet
// filters still have a stream to use.
QVariant FilterExpression::resolve(Context *c) const
{
    OutputStream stream;
    return resolve(&stream, c);
}

// Runs the whole chain anew, as isTrue() does; no result is cached.
QVariantList FilterExpression::toList(Context *c) const
{
    return MetaType::toVariantList(resolve(c));
}

bool FilterExpression::isTrue(Context *c) const
{
    return variantIsTrue(resolve(c));
}
