#include "vlocale.h"

#include "vcatalog.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegExp>
#include <QTextCodec>

class VLocalePrivate
{
public:
    mutable QMutex mutex;
    QStringList catalogs;
    // How often each catalogue was inserted; the last remove drops it.
    QHash<QString, int> catalogCounts;
    QLocale locale = QLocale::system();
    // -1 while the locale's own system applies.
    int measureSystem = -1;
};

VLocale::VLocale(const QString &catalog)
    : d(new VLocalePrivate)
{
    if (!catalog.isEmpty())
        d->catalogs.append(catalog);
}

VLocale::~VLocale()
{
    delete d;
}

void VLocale::insertCatalog(const QString &catalog)
{
    {
        QMutexLocker lock(&d->mutex);
        if (catalog.isEmpty())
            return;
        if (d->catalogCounts[catalog]++ > 0 || d->catalogs.contains(catalog))
            return;
        d->catalogs.append(catalog);
    }
    // The texts of an inserted catalogue take part in every translation.
    VCatalog::insertCatalogName(catalog);
}

void VLocale::removeCatalog(const QString &catalog)
{
    {
        QMutexLocker lock(&d->mutex);
        auto count = d->catalogCounts.find(catalog);
        if (count != d->catalogCounts.end() && --count.value() > 0)
            return;
        if (count != d->catalogCounts.end())
            d->catalogCounts.erase(count);
        if (!d->catalogs.removeAll(catalog))
            return;
    }
    VCatalog::removeCatalogName(catalog);
}

bool VLocale::isCatalogInserted(const QString &catalog) const
{
    QMutexLocker lock(&d->mutex);
    return d->catalogs.contains(catalog);
}

QStringList VLocale::catalogs() const
{
    QMutexLocker lock(&d->mutex);
    return d->catalogs;
}

QString VLocale::language() const
{
    const QString name = d->locale.name();
    return name == QLatin1String("C") ? QStringLiteral("en_US") : name;
}

QString VLocale::countryCodeToName(const QString &country) const
{
    static const struct {
        const char *code;
        const char *name;
    } countries[] = {
        {"at", "Austria"},        {"au", "Australia"},      {"be", "Belgium"},     {"bg", "Bulgaria"},
        {"br", "Brazil"},         {"ca", "Canada"},         {"ch", "Switzerland"}, {"cn", "China"},
        {"cy", "Cyprus"},         {"cz", "Czech Republic"}, {"de", "Germany"},     {"dk", "Denmark"},
        {"ee", "Estonia"},        {"es", "Spain"},          {"fi", "Finland"},     {"fr", "France"},
        {"gb", "United Kingdom"}, {"gr", "Greece"},         {"hk", "Hong Kong"},   {"hr", "Croatia"},
        {"hu", "Hungary"},        {"id", "Indonesia"},      {"ie", "Ireland"},     {"in", "India"},
        {"it", "Italy"},          {"jp", "Japan"},          {"kr", "South Korea"}, {"lt", "Lithuania"},
        {"lu", "Luxembourg"},     {"lv", "Latvia"},         {"mt", "Malta"},       {"mx", "Mexico"},
        {"my", "Malaysia"},       {"nl", "Netherlands"},    {"no", "Norway"},      {"nz", "New Zealand"},
        {"ph", "Philippines"},    {"pl", "Poland"},         {"pt", "Portugal"},    {"ro", "Romania"},
        {"ru", "Russia"},         {"se", "Sweden"},         {"sg", "Singapore"},   {"si", "Slovenia"},
        {"sk", "Slovakia"},       {"th", "Thailand"},       {"tr", "Turkey"},      {"us", "United States"},
        {"za", "South Africa"},
    };
    const QString code = country.toLower();
    for (const auto &entry : countries) {
        if (code == QLatin1String(entry.code))
            return QString::fromLatin1(entry.name);
    }
    return QString();
}

VLocale::MeasureSystem VLocale::measureSystem() const
{
    QMutexLocker lock(&d->mutex);
    if (d->measureSystem >= 0)
        return MeasureSystem(d->measureSystem);
    return d->locale.measurementSystem() == QLocale::MetricSystem ? Metric : Imperial;
}

void VLocale::setMeasureSystem(MeasureSystem system)
{
    QMutexLocker lock(&d->mutex);
    d->measureSystem = system;
}

QString VLocale::country() const
{
    const QString name = language();
    const int sep = name.indexOf(QLatin1Char('_'));
    return sep < 0 ? QString() : name.mid(sep + 1).toLower();
}

QTextCodec *VLocale::codecForEncoding() const
{
    return QTextCodec::codecForLocale();
}

QByteArray VLocale::encoding() const
{
    return codecForEncoding()->name();
}

QString VLocale::formatDate(const QDate &date, DateFormat format) const
{
    if (!date.isValid())
        return QString();
    switch (format) {
    case IsoDate:
        return date.toString(Qt::ISODate);
    case LongDate:
    case FancyLongDate:
        return d->locale.toString(date, QLocale::LongFormat);
    case ShortDate:
    case FancyShortDate:
        break;
    }
    return d->locale.toString(date, QLocale::ShortFormat);
}

QString VLocale::formatTime(const QTime &time, bool includeSecs, bool isDuration) const
{
    if (!time.isValid())
        return QString();
    if (isDuration)
        return time.toString(includeSecs ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"));
    QString pattern = d->locale.timeFormat(QLocale::ShortFormat);
    if (includeSecs && !pattern.contains(QLatin1Char('s'))) {
        const int minutes = pattern.lastIndexOf(QLatin1String("mm"));
        if (minutes >= 0)
            pattern.insert(minutes + 2, QStringLiteral(":ss"));
    } else if (!includeSecs) {
        pattern.remove(QRegExp(QStringLiteral("[:.]ss?")));
    }
    return d->locale.toString(time, pattern);
}

QString VLocale::formatDateTime(const QDateTime &dateTime, DateFormat format, bool includeSecs) const
{
    if (!dateTime.isValid())
        return QString();
    return formatDate(dateTime.date(), format) + QLatin1Char(' ') + formatTime(dateTime.time(), includeSecs);
}

QString VLocale::formatNumber(double number, int precision) const
{
    return d->locale.toString(number, 'f', precision < 0 ? 2 : precision);
}

QString VLocale::decimalSymbol() const
{
    return QString(d->locale.decimalPoint());
}

QString VLocale::formatLong(long number) const
{
    return d->locale.toString(qlonglong(number));
}

QString VLocale::formatByteSize(double size) const
{
    static const char *const units[] = {"B", "KiB", "MiB", "GiB", "TiB", "PiB"};
    int unit = 0;
    while (qAbs(size) >= 1024.0 && unit < 5) {
        size /= 1024.0;
        ++unit;
    }
    if (unit == 0)
        return QStringLiteral("%1 B").arg(qlonglong(size));
    return QStringLiteral("%1 %2").arg(formatNumber(size, 1), QLatin1String(units[unit]));
}

double VLocale::readNumber(const QString &text, bool *ok) const
{
    bool parsed = false;
    double value = d->locale.toDouble(text.trimmed(), &parsed);
    if (!parsed)
        value = QLocale::c().toDouble(text.trimmed(), &parsed);
    if (ok)
        *ok = parsed;
    return parsed ? value : 0.0;
}

bool VLocale::splitLocale(const QString &locale, QString &language, QString &country, QString &modifier,
                          QString &charset)
{
    QString rest = locale.trimmed();
    language.clear();
    country.clear();
    modifier.clear();
    charset.clear();
    if (rest.isEmpty())
        return false;
    int at = rest.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        modifier = rest.mid(at);
        rest.truncate(at);
    }
    const int dot = rest.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        charset = rest.mid(dot + 1);
        rest.truncate(dot);
    }
    const int sep = rest.indexOf(QLatin1Char('_'));
    if (sep >= 0) {
        country = rest.mid(sep + 1).toLower();
        rest.truncate(sep);
    }
    language = rest.toLower();
    return true;
}
