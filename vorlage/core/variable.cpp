/*
 * Turns the text of a variable in a template into a constant or a path of names, and later finds
 * its value in a context. The constructor does all the parsing and throws on text it rejects;
 * resolve then only reads the stored parts, so one Variable can be resolved against many contexts.
 * A path is followed step by step, and the first step that finds nothing makes the whole result
 * invalid.
 */
#include "variable.h"

#include "abstractlocalizer.h"
#include "context.h"
#include "exception.h"
#include "metaenumvariable.h"
#include "metatype.h"
#include "util.h"

#include <QObject>

#include <cmath>

using namespace Vorlage;

namespace Vorlage
{
// Parsing fills either literal or lookups, never both. resolve relies on this: empty lookups mean
// that the literal is the value.
class VariablePrivate
{
public:
    QString varString;
    QVariant literal;
    QStringList lookups;
    bool localize = false;
};
}

namespace
{
// "Qt.<name>": an enumeration of the Qt namespace, or one of its keys.
QVariant qtEnumeration(const QString &name)
{
    // The meta-object of the Qt namespace.
    const QMetaObject &qt = *qt_getQtMetaObject();
    const QByteArray key = name.toLatin1();
    for (int i = 0; i < qt.enumeratorCount(); ++i) {
        const QMetaEnum me = qt.enumerator(i);
        // Flags are registered under the flags type's name; the name of
        // their enumeration counts too.
        if (key == me.name() || key == me.enumName())
            return QVariant::fromValue(MetaEnumVariable(me, -1));
        for (int k = 0; k < me.keyCount(); ++k) {
            // Searches the keys of one enumeration after the other, so the first match wins. A key
            // carries its own number, while a whole enumeration is returned with -1.
            if (key == me.key(k))
                return QVariant::fromValue(MetaEnumVariable(me, me.value(k)));
        }
    }
    return QVariant();
}

bool containsDigit(const QString &text)
{
    for (const QChar c : text) {
        if (c.isDigit())
            return true;
    }
    return false;
}
}

Variable::Variable()
    : d_ptr(new VariablePrivate)
{
}

Variable::Variable(const QString &var)
    : d_ptr(new VariablePrivate)
{
    Q_D(Variable);
    d->varString = var;

    QString text = var;
    if (text.startsWith(QLatin1String("_("))) {
        d->localize = true;
        // Drops the leading "_(" and the last character: _("hi") has 7 characters, so 4 are kept
        // from position 2, the quoted "hi".
        text = text.mid(2, text.size() - 3);
    }
    if (text.endsWith(QLatin1Char('.'))) {
        // The destructor does not run when a constructor throws, so the private data has to be
        // freed here.
        delete d_ptr;
        throw Exception(TagSyntaxError, QStringLiteral("Variable may not end with a dot: %1").arg(text));
    }

    // Base 0: "0x" reads as hexadecimal and a leading zero as octal.
    bool ok = false;
    // A whole number too large for int fails here and is then read as a double.
    const int intValue = text.toInt(&ok, 0);
    if (ok) {
        d->literal = intValue;
        return;
    }
    // Words such as "nan" and "inf" are names, not numbers.
    const double doubleValue = QLocale::c().toDouble(text, &ok);
    if (ok && (std::isfinite(doubleValue) || containsDigit(text))) {
        d->literal = doubleValue;
        return;
    }
    // Tested before the underscore rule, so quoted text may contain "._" or begin with an
    // underscore.
    if (text.startsWith(QLatin1Char('"')) || text.startsWith(QLatin1Char('\''))) {
        d->literal = QVariant::fromValue(markSafe(SafeString(unescapeStringLiteral(text))));
        return;
    }
    if (text.contains(QLatin1String("._")) || text.startsWith(QLatin1Char('_'))) {
        delete d_ptr;
        throw Exception(TagSyntaxError,
                        QStringLiteral("Variables and attributes may not begin with underscores: %1").arg(text));
    }
    d->lookups = text.split(QLatin1Char('.'));
}

Variable::Variable(const Variable &other)
    : d_ptr(new VariablePrivate(*other.d_ptr))
{
}

Variable &Variable::operator=(const Variable &other)
{
    if (&other != this)
        *d_ptr = *other.d_ptr;
    return *this;
}

Variable::~Variable()
{
    delete d_ptr;
}

bool Variable::isValid() const
{
    Q_D(const Variable);
    return !d->varString.isEmpty();
}

bool Variable::isConstant() const
{
    Q_D(const Variable);
    return !d->literal.isNull();
}

bool Variable::isLocalized() const
{
    Q_D(const Variable);
    return d->localize;
}

QVariant Variable::literal() const
{
    Q_D(const Variable);
    return d->literal;
}

QStringList Variable::lookups() const
{
    Q_D(const Variable);
    return d->lookups;
}

// Needs the context only for the first name of a path and for localizing; a plain literal or a Qt
// enumeration is resolved without touching c.
QVariant Variable::resolve(Context *c) const
{
    Q_D(const Variable);
    QVariant value;
    if (d->lookups.isEmpty()) {
        if (d->literal.userType() == qMetaTypeId<SafeString>())
            value = QVariant::fromValue(getSafeString(d->literal));
        else
            value = d->literal;
    } else {
        int next = 1;
        // "Qt" is taken before the context is asked, so a context variable of that name cannot be
        // reached.
        if (d->lookups.first() == QLatin1String("Qt")) {
            // "Qt" alone names nothing.
            if (d->lookups.size() < 2)
                return QVariant();
            value = qtEnumeration(d->lookups.at(1));
            next = 2;
        } else {
            value = c->lookup(d->lookups.first());
        }
        if (!value.isValid())
            return QVariant();
        // For "a.b.c" the context supplies a, then b is looked up in a and c in that result. After
        // "Qt.<name>" the steps start at the third part.
        for (int i = next; i < d->lookups.size(); ++i) {
            value = MetaType::lookup(value, d->lookups.at(i));
            if (!value.isValid())
                return QVariant();
        }
    }
    // Reached only with a value that was found or a literal; a failed lookup has already returned.
    if (d->localize)
        return c->localizer()->localize(value);
    return value;
}

bool Variable::isTrue(Context *c) const
{
    return variantIsTrue(resolve(c));
}
