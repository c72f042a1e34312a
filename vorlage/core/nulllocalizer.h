/*
 * Implements the AbstractLocalizer interface with a class that declares no data members of its
 * own. Locale changes, catalog calls, value formatting and string lookup are all overridden, so
 * code holding an AbstractLocalizer can call it like any other localizer. What the formatting and
 * string methods return is handed back by value.
 */
#ifndef VORLAGE_NULLLOCALIZER_H
#define VORLAGE_NULLLOCALIZER_H

#include "abstractlocalizer.h"

namespace Vorlage
{

// The localizer of a context that has none set: formats without a locale
// and only fills in arguments and counts.
class NullLocalizer : public AbstractLocalizer
{
public:
    NullLocalizer();
    ~NullLocalizer() override;

    QString currentLocale() const override;
    void pushLocale(const QString &localeName) override;
    void popLocale() override;
    void loadCatalog(const QString &path, const QString &catalog) override;
    void unloadCatalog(const QString &catalog) override;

    // The argument type picks the overload: 3 goes to the int version, 3.0 and a float to the
    // double one.
    QString localizeNumber(int number) const override;
    QString localizeNumber(double number) const override;
    // Default arguments come from the static type at the call, not from the override that runs, so
    // they must stay equal to those of the other localizers.
    QString localizeMonetaryValue(double value, const QString &currencyCode = QString()) const override;
    QString localizeDate(const QDate &date, QLocale::FormatType formatType = QLocale::ShortFormat) const override;
    QString localizeTime(const QTime &time, QLocale::FormatType formatType = QLocale::ShortFormat) const override;
    QString localizeDateTime(const QDateTime &dateTime,
                             QLocale::FormatType formatType = QLocale::ShortFormat) const override;
    QString localizeString(const QString &string, const QVariantList &arguments = QVariantList()) const override;
    QString localizeContextString(const QString &string, const QString &context,
                                  const QVariantList &arguments = QVariantList()) const override;
    QString localizePluralString(const QString &string, const QString &pluralForm,
                                 const QVariantList &arguments = QVariantList()) const override;
    QString localizePluralContextString(const QString &string, const QString &pluralForm, const QString &context,
                                        const QVariantList &arguments = QVariantList()) const override;
};

}

#endif
