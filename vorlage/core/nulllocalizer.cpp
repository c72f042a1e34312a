#include "nulllocalizer.h"

#include "localizersubstitution_p.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

using namespace Vorlage;

NullLocalizer::NullLocalizer() = default;

NullLocalizer::~NullLocalizer() = default;

QString NullLocalizer::currentLocale() const
{
    return QString();
}

void NullLocalizer::pushLocale(const QString &localeName)
{
    Q_UNUSED(localeName)
}

void NullLocalizer::popLocale() { }

void NullLocalizer::loadCatalog(const QString &path, const QString &catalog)
{
    Q_UNUSED(path)
    Q_UNUSED(catalog)
}

void NullLocalizer::unloadCatalog(const QString &catalog)
{
    Q_UNUSED(catalog)
}

QString NullLocalizer::localizeNumber(int number) const
{
    return QString::number(number, 10);
}

QString NullLocalizer::localizeNumber(double number) const
{
    return QString::number(number, 'g', 6);
}

QString NullLocalizer::localizeMonetaryValue(double value, const QString &currencyCode) const
{
    Q_UNUSED(currencyCode)
    return QString::number(value, 'g', 6);
}

QString NullLocalizer::localizeDate(const QDate &date, QLocale::FormatType formatType) const
{
    Q_UNUSED(formatType)
    return date.toString(Qt::TextDate);
}

QString NullLocalizer::localizeTime(const QTime &time, QLocale::FormatType formatType) const
{
    Q_UNUSED(formatType)
    return time.toString(Qt::TextDate);
}

QString NullLocalizer::localizeDateTime(const QDateTime &dateTime, QLocale::FormatType formatType) const
{
    Q_UNUSED(formatType)
    return dateTime.toString(Qt::TextDate);
}

QString NullLocalizer::localizeString(const QString &string, const QVariantList &arguments) const
{
    return substituteArguments(string, arguments);
}

QString NullLocalizer::localizeContextString(const QString &string, const QString &context,
                                             const QVariantList &arguments) const
{
    Q_UNUSED(context)
    return substituteArguments(string, arguments);
}

QString NullLocalizer::localizePluralString(const QString &string, const QString &pluralForm,
                                            const QVariantList &arguments) const
{
    // Without arguments there is no count: count 0, nothing to take.
    const int count = arguments.isEmpty() ? 0 : arguments.first().toInt();
    QVariantList remaining = arguments;
    QString singular = string;
    QString plural = pluralForm;
    if (singular.contains(QLatin1String("%n"))) {
        if (!remaining.isEmpty())
            remaining.removeFirst();
        singular = substituteCount(singular, count);
        plural = substituteCount(plural, count);
    }
    return substituteArguments(count == 1 ? singular : plural, remaining);
}

QString NullLocalizer::localizePluralContextString(const QString &string, const QString &pluralForm,
                                                   const QString &context, const QVariantList &arguments) const
{
    Q_UNUSED(context)
    return localizePluralString(string, pluralForm, arguments);
}
