/*
 * Turns the arguments into a Value, finds the target unit, converts, and prints the number with
 * the unit's symbol. Each step returns early on failure, so later steps may rely on a finite
 * number, a valid source unit and a non-null target given by the user. When a conversion fails,
 * currencies get a closer look, because there a missing rate can be the cause.
 */
#include "convertcommand.h"

#include "categories/currency.h"
#include "converter.h"
#include "unitcategory.h"
#include "value.h"

#include <cmath>

using namespace Mensura;

namespace
{
const char usage[] = "usage: mensura-convert VALUE UNIT [TO-UNIT]\n";

// Returns the exit status, so that a caller can report and leave in one statement.
int fail(QTextStream &err, const QString &message)
{
    err << "mensura-convert: " << message << '\n';
    return 1;
}

// Why a currency conversion gave nothing, or empty when both units have a
// rate. The default unit is named when the user named no target.
QString missingRate(Currency *currency, const UnitPtr &from, const UnitPtr &to, bool defaultTarget)
{
    // The source is blamed first: if neither unit has a rate, the message names from. If from has
    // one, to is tested next, and a rate there as well means that rates are not the cause.
    const UnitPtr missing = currency->hasRate(from) ? to : from;
    if (currency->hasRate(missing))
        return QString();
    QString message = QStringLiteral("no exchange rate for %1").arg(missing->description());
    if (defaultTarget)
        message += QStringLiteral(" to convert to the default unit %1").arg(to->description());
    // Rates still pending: no copy of the feed could be read (a copy that is
    // there but damaged is named), else the feed that was read does not list
    // this currency.
    if (currency->cacheUnreadable())
        message += QStringLiteral("; the cached daily rates in %1 could not be read%2")
                       .arg(currency->cachePath(),
                            currency->cacheNotRegular() ? QStringLiteral(": not a regular file") : QString());
    else if (currency->ratesPending())
        message += QStringLiteral("; the daily rates could not be downloaded");
    else
        message += QStringLiteral("; the daily rates do not list it");
    return message;
}
}

int ConvertCommand::run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // Help is looked for before the count is checked, so it works with any number of arguments,
    // and it counts as success with status 0.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        out << usage
            << "Converts VALUE from UNIT to TO-UNIT, or to the default unit of UNIT's kind when TO-UNIT is left "
               "out.\n";
        return 0;
    }
    if (arguments.size() < 2 || arguments.size() > 3) {
        err << usage;
        return 1;
    }

    bool ok = false;
    const double number = arguments.at(0).toDouble(&ok);
    if (!ok)
        return fail(err, QStringLiteral("'%1' is not a number").arg(arguments.at(0)));
    if (!std::isfinite(number))
        return fail(err, QStringLiteral("'%1' is not a finite number").arg(arguments.at(0)));

    const Value value(number, arguments.at(1));
    if (!value.isValid())
        return fail(err, QStringLiteral("unknown unit '%1'").arg(arguments.at(1)));
    UnitCategory *category = value.unit()->category();

    const bool defaultTarget = arguments.size() == 2;
    UnitPtr target;
    if (defaultTarget) {
        target = category->defaultUnit();
    } else {
        // The target is sought in the source unit's own category, since a symbol can belong to
        // more than one unit, as N does.
        target = category->unit(arguments.at(2));
        if (!target) {
            // A second lookup across all categories picks the message: a name found nowhere is
            // unknown, while kg after km is a known unit of the wrong kind.
            if (!Converter().unit(arguments.at(2))->isValid())
                return fail(err, QStringLiteral("unknown unit '%1'").arg(arguments.at(2)));
            // Both texts go into one arg() call, which replaces them in a single pass; a %1 typed
            // by the user is therefore not taken for a placeholder.
            return fail(err,
                        QStringLiteral("cannot convert %1 to '%2'").arg(value.unit()->description(), arguments.at(2)));
        }
    }

    const Value result = value.convertTo(target);
    if (!result.isValid()) {
        // The cast gives null for other categories, and an empty message means both rates exist;
        // either way the general message below is used.
        if (Currency *currency = dynamic_cast<Currency *>(category)) {
            const QString message = missingRate(currency, value.unit(), target, defaultTarget);
            if (!message.isEmpty())
                return fail(err, message);
        }
        return fail(
            err, defaultTarget
                     ? QStringLiteral("cannot convert %1 to the default unit %2")
                           .arg(value.unit()->description(), target->description())
                     : QStringLiteral("cannot convert %1 to '%2'").arg(value.unit()->description(), arguments.at(2)));
    }
    // A number too large for its new unit.
    if (!std::isfinite(result.number()))
        return fail(
            err, QStringLiteral("%1 %2 is out of range in %3").arg(arguments.at(0), arguments.at(1), target->symbol()));
    out << result.toSymbolString() << '\n';
    return 0;
}
