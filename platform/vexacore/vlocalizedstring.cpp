/*
 * Texts are built in two stages: a value collects the pattern and its arguments, and the pattern
 * is looked up and filled only at the end. The subs() overloads format their value at once and end
 * in withArgument(), which returns a changed copy, so a partly filled text can be reused.
 * toString() fetches the pattern through VCatalogInternal::pattern(), passing the first whole
 * number seen, and fills it with substitute(). VexaI18n::translate() takes the same route without
 * building a VLocalizedString.
 */
#include "vlocalizedstring.h"

#include "vcatalog_p.h"
#include "vglobal.h"
#include "vlocale.h"

#include <QStringList>
#include <QVector>

// Shared between copies of a VLocalizedString; QSharedDataPointer clones it on non-const access,
// so the members must stay copyable.
class VLocalizedStringPrivate : public QSharedData
{
public:
    QByteArray context;
    QByteArray text;
    QByteArray plural;
    // Kept apart from plural because constData() of a QByteArray built from a null pointer is not
    // null, so the pointer could not tell a missing plural from an empty one.
    bool hasPlural = false;
    QStringList arguments;
    // Needed beside number because 0 is itself a valid first number.
    bool numberSeen = false;
    qlonglong number = 0;
};

VLocalizedString::VLocalizedString()
    : d(new VLocalizedStringPrivate)
{
}

VLocalizedString::VLocalizedString(const char *context, const char *text, const char *plural)
    : d(new VLocalizedStringPrivate)
{
    // QByteArray copies the characters, so the caller's strings need not outlive this object.
    d->context = context;
    d->text = text;
    d->plural = plural;
    d->hasPlural = plural != nullptr;
}

VLocalizedString::VLocalizedString(const VLocalizedString &other) = default;
VLocalizedString &VLocalizedString::operator=(const VLocalizedString &other) = default;
VLocalizedString::~VLocalizedString() = default;

bool VLocalizedString::isEmpty() const
{
    return d->text.isEmpty();
}

const char *VLocalizedString::context() const
{
    // The pointer belongs to the shared data and holds only as long as that does. A text without
    // context gives an empty string here, not null.
    return d->context.constData();
}
const char *VLocalizedString::text() const
{
    return d->text.constData();
}
const char *VLocalizedString::plural() const
{
    return d->hasPlural ? d->plural.constData() : nullptr;
}

VLocalizedString VLocalizedString::withArgument(const QString &argument, qlonglong number, bool isNumber) const
{
    VLocalizedString copy(*this);
    // The non-const access detaches the copy, so this object's own argument list stays as it was.
    copy.d->arguments.append(argument);
    // The first whole number alone picks the plural form: after subs(3).subs(1) the number is
    // still 3.
    if (isNumber && !copy.d->numberSeen) {
        copy.d->numberSeen = true;
        copy.d->number = number;
    }
    return copy;
}

VLocalizedString VLocalizedString::subs(int a, int fieldWidth, int base, QChar fillChar) const
{
    // Width, base and fill shape only the stored text: subs(5, 3, 10, '0') keeps "005" as argument
    // and 5 as number.
    return withArgument(QStringLiteral("%1").arg(a, fieldWidth, base, fillChar), a, true);
}

VLocalizedString VLocalizedString::subs(uint a, int fieldWidth, int base, QChar fillChar) const
{
    return withArgument(QStringLiteral("%1").arg(a, fieldWidth, base, fillChar), qlonglong(a), true);
}

VLocalizedString VLocalizedString::subs(long a, int fieldWidth, int base, QChar fillChar) const
{
    return withArgument(QStringLiteral("%1").arg(a, fieldWidth, base, fillChar), qlonglong(a), true);
}

VLocalizedString VLocalizedString::subs(ulong a, int fieldWidth, int base, QChar fillChar) const
{
    return withArgument(QStringLiteral("%1").arg(a, fieldWidth, base, fillChar), qlonglong(a), true);
}

VLocalizedString VLocalizedString::subs(qlonglong a, int fieldWidth, int base, QChar fillChar) const
{
    return withArgument(QStringLiteral("%1").arg(a, fieldWidth, base, fillChar), a, true);
}

VLocalizedString VLocalizedString::subs(qulonglong a, int fieldWidth, int base, QChar fillChar) const
{
    return withArgument(QStringLiteral("%1").arg(a, fieldWidth, base, fillChar), qlonglong(a), true);
}

VLocalizedString VLocalizedString::subs(double a, int fieldWidth, char format, int precision, QChar fillChar) const
{
    // A fraction never picks the plural form; that is left to a whole number before or after it.
    return withArgument(QStringLiteral("%1").arg(a, fieldWidth, format, precision, fillChar), 0, false);
}

VLocalizedString VLocalizedString::subsCount(qlonglong count) const
{
    return withArgument(VGlobal::locale()->formatLong(long(count)), count, true);
}

VLocalizedString VLocalizedString::subs(QChar a, int fieldWidth, QChar fillChar) const
{
    return withArgument(QStringLiteral("%1").arg(a, fieldWidth, fillChar), 0, false);
}

VLocalizedString VLocalizedString::subs(const QString &a, int fieldWidth, QChar fillChar) const
{
    return withArgument(QStringLiteral("%1").arg(a, fieldWidth, fillChar), 0, false);
}

VLocalizedString VLocalizedString::subs(const char *a, int fieldWidth, QChar fillChar) const
{
    return subs(QString::fromUtf8(a), fieldWidth, fillChar);
}

VLocalizedString VLocalizedString::subs(const VLocalizedString &a, int fieldWidth, QChar fillChar) const
{
    // The inner text is finished here with its own plural number, which has no say in the plural
    // form of the outer text.
    return subs(a.toString(), fieldWidth, fillChar);
}

namespace
{
// One pass over the pattern, so that an argument holding "%2" is never
// substituted again. Placeholders without an argument stay as written.
template <typename Argument> QString substitute(const QString &pattern, int count, Argument argument)
{
    QString result;
    result.reserve(pattern.size());
    const int n = pattern.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = pattern.at(i);
        // A placeholder cannot begin with 0, so "%0" is plain text while "%10" is not.
        if (c == QLatin1Char('%') && i + 1 < n && pattern.at(i + 1).isDigit()
            && pattern.at(i + 1) != QLatin1Char('0')) {
            int j = i + 1;
            int index = 0;
            // Takes two digits at most: "%123" is argument 12 followed by a "3". With a single
            // argument "%10" reads as 10, is out of range and stays, rather than becoming argument
            // 1 and a "0".
            while (j < n && pattern.at(j).isDigit() && j - i <= 2) {
                index = index * 10 + pattern.at(j).digitValue();
                ++j;
            }
            if (index >= 1 && index <= count) {
                result += argument(index - 1);
                // Stops on the last digit, since the loop's own step moves past it.
                i = j - 1;
                continue;
            }
        }
        result += c;
    }
    return result;
}
}

QString VLocalizedString::toString() const
{
    // An empty context is passed as null, so it is looked up like no context at all. Without a
    // whole number among the arguments, 1 is passed.
    const QString pattern = VCatalogInternal::pattern(
        d->context.isEmpty() ? nullptr : d->context.constData(), d->text.constData(),
        d->hasPlural ? d->plural.constData() : nullptr, d->numberSeen ? d->number : 1);
    // Without arguments the pass would copy the pattern unchanged.
    if (d->arguments.isEmpty())
        return pattern;
    return substitute(pattern, d->arguments.size(), [this](int i) -> const QString & { return d->arguments.at(i); });
}

QString VexaI18n::translate(const char *context, const char *text)
{
    return VCatalogInternal::pattern(context, text, nullptr, 1);
}

QString VexaI18n::translate(const char *context, const char *singular, const char *plural, int n)
{
    // Must stay a named variable: the lambda returns a reference to it while substitute() runs.
    const QString number = QString::number(n);
    return substitute(VCatalogInternal::pattern(context, singular, plural, n), 1,
                      [&number](int) -> const QString & { return number; });
}

VLocalizedString ki18n(const char *text)
{
    // The null plural leaves hasPlural false, so toString() asks for a pattern without plural
    // forms.
    return VLocalizedString(nullptr, text, nullptr);
}

VLocalizedString ki18nc(const char *context, const char *text)
{
    return VLocalizedString(context, text, nullptr);
}

VLocalizedString ki18np(const char *singular, const char *plural)
{
    return VLocalizedString(nullptr, singular, plural);
}

VLocalizedString ki18ncp(const char *context, const char *singular, const char *plural)
{
    return VLocalizedString(context, singular, plural);
}
