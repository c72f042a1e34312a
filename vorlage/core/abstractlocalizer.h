/*
 * Declares the interface through which rendering code gets localized text. Only localize has a
 * body in the base class: it examines a variant and calls the pure virtual function for its type,
 * so an implementation supplies the formatting, the message lookup and the handling of locales and
 * catalogs.
 */
#ifndef VORLAGE_ABSTRACTLOCALIZER_H
#define VORLAGE_ABSTRACTLOCALIZER_H

#include <QLocale>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

class QDate;
class QDateTime;
class QTime;

namespace Vorlage
{

// Turns numbers, money, dates and message texts into what a template shows
// for the current language. A rendering context holds one.
class AbstractLocalizer
{
public:
    AbstractLocalizer();
    // Virtual, so deleting an implementation through a base pointer runs its own destructor.
    virtual ~AbstractLocalizer();

    // An override replaces the whole choice by type, not just one format.
    virtual QString localize(const QVariant &variant) const;

    virtual QString currentLocale() const = 0;
    virtual void pushLocale(const QString &localeName) = 0;
    virtual void popLocale() = 0;
    virtual void loadCatalog(const QString &path, const QString &catalog) = 0;
    virtual void unloadCatalog(const QString &catalog) = 0;

    // Separate overloads let localize keep whole numbers apart from fractions.
    virtual QString localizeNumber(int number) const = 0;
    virtual QString localizeNumber(double number) const = 0;
    virtual QString localizeMonetaryValue(double value, const QString &currencyCode = QString()) const = 0;
    // Default arguments come from the static type of the caller's pointer, so an override that
    // declares a different default would behave differently when called through the base.
    virtual QString localizeDate(const QDate &date, QLocale::FormatType formatType = QLocale::ShortFormat) const = 0;
    virtual QString localizeTime(const QTime &time, QLocale::FormatType formatType = QLocale::ShortFormat) const = 0;
    virtual QString localizeDateTime(const QDateTime &dateTime,
                                     QLocale::FormatType formatType = QLocale::ShortFormat) const = 0;
    virtual QString localizeString(const QString &string, const QVariantList &arguments = QVariantList()) const = 0;
    virtual QString localizeContextString(const QString &string, const QString &context,
                                          const QVariantList &arguments = QVariantList()) const = 0;
    virtual QString localizePluralString(const QString &string, const QString &pluralForm,
                                         const QVariantList &arguments = QVariantList()) const = 0;
    virtual QString localizePluralContextString(const QString &string, const QString &pluralForm,
                                                const QString &context,
                                                const QVariantList &arguments = QVariantList()) const = 0;

private:
    Q_DISABLE_COPY(AbstractLocalizer)
};

}

#endif
