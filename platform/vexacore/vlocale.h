#ifndef VLOCALE_H
#define VLOCALE_H

// The user's locale as the platform sees it: translation catalogues,
// the locale's codec and the formatting of dates, times and numbers.
// Reached through VGlobal::locale().

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>

class QTextCodec;
class VLocalePrivate;

class VLocale
{
public:
    enum MeasureSystem {
        Metric = 0,
        Imperial = 1,
    };

    enum DateFormat {
        ShortDate,
        LongDate,
        FancyShortDate,
        FancyLongDate,
        IsoDate,
    };

    explicit VLocale(const QString &catalog = QString());
    ~VLocale();
    VLocale(const VLocale &) = delete;
    VLocale &operator=(const VLocale &) = delete;

    // No catalogue ships with the system: the list is kept so that callers
    // can add and remove theirs, and texts stay as written.
    void insertCatalog(const QString &catalog);
    void removeCatalog(const QString &catalog);
    bool isCatalogInserted(const QString &catalog) const;
    QStringList catalogs() const;

    QString language() const;
    QString country() const;
    // The English name of a country from its two-letter code ("de" gives
    // "Germany"), for the countries whose currencies the platform names;
    // empty for any other code.
    QString countryCodeToName(const QString &country) const;
    QTextCodec *codecForEncoding() const;
    QByteArray encoding() const;

    QString formatDate(const QDate &date, DateFormat format = LongDate) const;
    QString formatTime(const QTime &time, bool includeSecs = false, bool isDuration = false) const;
    QString formatDateTime(const QDateTime &dateTime, DateFormat format = ShortDate, bool includeSecs = false) const;
    // precision -1 stands for the locale's usual two decimals.
    QString formatNumber(double number, int precision = -1) const;
    // The symbol between the whole and the fractional part ("." in English).
    QString decimalSymbol() const;
    QString formatLong(long number) const;
    QString formatByteSize(double size) const;
    // A number in the locale's form (group separators allowed); 0 with ok
    // false when the text is not one.
    double readNumber(const QString &text, bool *ok = nullptr) const;

    // From the locale's country unless set; Imperial for the US and UK
    // systems.
    MeasureSystem measureSystem() const;
    void setMeasureSystem(MeasureSystem system);

    // "de_CH.UTF-8@euro" into "de", "ch", "@euro" and "UTF-8"; false for an
    // empty locale name.
    static bool splitLocale(const QString &locale, QString &language, QString &country, QString &modifier,
                            QString &charset);

private:
    VLocalePrivate *const d;
};

#endif
