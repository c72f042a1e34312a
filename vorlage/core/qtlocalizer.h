/*
 * Declares a localizer that keeps its locales, translators and stack in a private object, so that
 * this header needs only a forward declaration of QTranslator. pushLocale() and popLocale() change
 * which locale is on top, and the formatting and string methods use that one. Translators and
 * catalogs are kept per locale, not per push, so they survive a pop.
 */
#ifndef VORLAGE_QTLOCALIZER_H
#define VORLAGE_QTLOCALIZER_H

#include "abstractlocalizer.h"

class QTranslator;

namespace Vorlage
{

class QtLocalizerPrivate;

// A localizer over Qt translators and a stack of locales: the application's
// and Qt's own catalogs per locale, plus the template catalogs loaded into
// every locale it has seen.
class QtLocalizer : public AbstractLocalizer
{
public:
    // The system locale is read at each call that leaves out the argument. It becomes the bottom
    // of the stack.
    explicit QtLocalizer(const QLocale &locale = QLocale::system());
    ~QtLocalizer() override;

    // Takes effect for locales pushed for the first time afterwards.
    void setAppTranslatorPath(const QString &path);
    void setAppTranslatorPrefix(const QString &prefix);
    // Takes ownership of translator.
    void installTranslator(QTranslator *translator, const QString &localeName = QLocale::system().name());

    QString currentLocale() const override;
    // Pair each push with a popLocale(), or later output keeps this locale.
    void pushLocale(const QString &localeName) override;
    void popLocale() override;
    void loadCatalog(const QString &path, const QString &catalog) override;
    void unloadCatalog(const QString &catalog) override;

    QString localizeNumber(int number) const override;
    QString localizeNumber(double number) const override;
    QString localizeMonetaryValue(double value, const QString &currencyCode = QString()) const override;
    QString localizeDate(const QDate &date, QLocale::FormatType formatType = QLocale::ShortFormat) const override;
    QString localizeTime(const QTime &time, QLocale::FormatType formatType = QLocale::ShortFormat) const override;
    QString localizeDateTime(const QDateTime &dateTime,
                             QLocale::FormatType formatType = QLocale::ShortFormat) const override;
    QString localizeString(const QString &string, const QVariantList &arguments = QVariantList()) const override;
    QString localizeContextString(const QString &string, const QString &context,
                                  const QVariantList &arguments = QVariantList()) const override;
    // The first argument is the count and is not used to fill a placeholder; the remaining ones
    // are.
    QString localizePluralString(const QString &string, const QString &pluralForm,
                                 const QVariantList &arguments = QVariantList()) const override;
    QString localizePluralContextString(const QString &string, const QString &pluralForm, const QString &context,
                                        const QVariantList &arguments = QVariantList()) const override;

private:
    Q_DECLARE_PRIVATE(QtLocalizer)
    QtLocalizerPrivate *const d_ptr;
};

}

#endif
