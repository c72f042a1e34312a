/*
 * Chooses how a QVariant is shown and fills the markers of message texts. localize only picks a
 * type's path; the formatting itself is left to the virtual functions of the concrete localizer.
 * substituteArguments and substituteCount are free functions that work on the text alone, the
 * first for numbered markers and the second for the count markers %n and %Ln.
 */
#include "abstractlocalizer.h"

#include "localizersubstitution_p.h"
#include "util.h"

#include <QDate>
#include <QRegularExpression>
#include <QDateTime>
#include <QTime>

using namespace Vorlage;

AbstractLocalizer::AbstractLocalizer() = default;

AbstractLocalizer::~AbstractLocalizer() = default;

QString AbstractLocalizer::localize(const QVariant &variant) const
{
    switch (variant.userType()) {
    case QMetaType::QDate:
        return localizeDate(variant.toDate(), QLocale::ShortFormat);
    case QMetaType::QTime:
        return localizeTime(variant.toTime(), QLocale::ShortFormat);
    case QMetaType::QDateTime:
        return localizeDateTime(variant.toDateTime(), QLocale::ShortFormat);
    default:
        break;
    }
    // Text has to be caught before the int test below, since QVariant also offers an int
    // conversion for a QString.
    if (isSafeString(variant))
        return localizeString(getSafeString(variant).get());
    // A double can convert to int too, so testing it later would lose the fraction of 2.5.
    if (variant.userType() == QMetaType::Double || variant.userType() == QMetaType::Float)
        return localizeNumber(variant.toReal());
    if (variant.canConvert(QVariant::Int))
        return localizeNumber(variant.toInt());
    return QString();
}

QString Vorlage::substituteArguments(const QString &input, const QVariantList &arguments)
{
    // QString::arg fills the lowest-numbered marker, so arguments follow marker numbers, not
    // positions: "%2 of %1" with 3 and 10 gives "10 of 3".
    static const QRegularExpression marker(QStringLiteral("%L?\\d"));
    QString result = input;
    for (const QVariant &argument : arguments) {
        // Arguments beyond the text's markers are left unused.
        if (!result.contains(marker))
            break;
        switch (argument.userType()) {
        case QMetaType::Int:
            // Passing a number rather than its text lets %L1 use the default locale's digit
            // grouping.
            result = result.arg(argument.toInt(), 0, 10, QLatin1Char(' '));
            break;
        case QMetaType::Double:
            result = result.arg(argument.toDouble(), 0, 'g', -1, QLatin1Char(' '));
            break;
        case QMetaType::QDateTime:
            result = result.arg(argument.toDateTime().toString(Qt::TextDate));
            break;
        default:
            // The text of a SafeString; toString() of anything else.
            result = result.arg(getSafeString(argument).get());
            break;
        }
    }
    return result;
}

QString Vorlage::substituteCount(const QString &input, int count)
{
    // A negative count means there is none to fill in, and the markers stay.
    if (count < 0)
        return input;
    QString result = input;
    int pos = result.indexOf(QLatin1Char('%'));
    while (pos != -1) {
        const bool localized = pos + 1 < result.size() && result.at(pos + 1) == QLatin1Char('L');
        const int markerLength = localized ? 2 : 1;
        int next = pos + markerLength + 1;
        if (pos + markerLength < result.size() && result.at(pos + markerLength) == QLatin1Char('n')) {
            const QString pattern = localized ? QStringLiteral("%L1") : QStringLiteral("%1");
            const QString filled = pattern.arg(count, 0, 10, QLatin1Char(' '));
            result.replace(pos, markerLength + 1, filled);
            // The search resumes behind the inserted digits: "%n files" with 12 becomes "12 files"
            // and goes on at index 2.
            next = pos + filled.size();
        }
        pos = result.indexOf(QLatin1Char('%'), next);
    }
    return result;
}
