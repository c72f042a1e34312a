/*
 * Translates strings and formats values by the locale on top of a stack. Each known locale has one
 * entry with its translators, owned by a table keyed by name; the stack only borrows entries, so
 * one entry may be on it several times. A string is looked up in the template catalogs, then in
 * the application translators, and stays as it is if neither knows it. Count and arguments are
 * filled in after the lookup, so a translation can place them where its language needs them.
 */
#include "qtlocalizer.h"

#include "localizersubstitution_p.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLibraryInfo>
#include <QTime>
#include <QTranslator>
#include <QVector>

using namespace Vorlage;

namespace
{
// The context name passed with each lookup; messages filed under another context are not found.
const char TranslationContext[] = "VL_FILENAME";

// One locale with the translators that serve it; owns them all.
struct Locale {
    explicit Locale(const QLocale &locale)
        : locale(locale)
    {
    }
    ~Locale()
    {
        qDeleteAll(applicationTranslators);
        qDeleteAll(catalogTranslators);
    }
    // A copy would delete the same translators a second time.
    Locale(const Locale &) = delete;
    Locale &operator=(const Locale &) = delete;

    QLocale locale;
    QVector<QTranslator *> applicationTranslators;
    QVector<QTranslator *> catalogTranslators;
};

// The first translator with a non-empty result wins, so the order of the vector is the priority.
// An empty context is passed as null, meaning no disambiguation, and a count of -1 means the text
// has no plural.
QString firstTranslation(const QVector<QTranslator *> &translators, const QByteArray &text, const QByteArray &context,
                         int count)
{
    for (const QTranslator *translator : translators) {
        const QString result = translator->translate(TranslationContext, text.constData(),
                                                     context.isEmpty() ? nullptr : context.constData(), count);
        if (!result.isEmpty())
            return result;
    }
    return QString();
}
}

namespace Vorlage
{
class QtLocalizerPrivate
{
public:
    explicit QtLocalizerPrivate(QtLocalizer *localizer)
        : q_ptr(localizer)
    {
    }

    QLocale currentLocale() const;
    QString translate(const QString &text, const QString &context, int count) const;
    static int takeCount(QVariantList *arguments);

    QtLocalizer *const q_ptr;
    QHash<QString, Locale *> availableLocales;
    QList<Locale *> localeStack;
    QString appTranslatorPath;
    QString appTranslatorPrefix;
};
}

QLocale QtLocalizerPrivate::currentLocale() const
{
    // Reached once popLocale() has removed the last entry; formatting then goes on with the
    // default QLocale.
    if (localeStack.isEmpty()) {
        qWarning("Invalid Locale");
        return QLocale();
    }
    return localeStack.last()->locale;
}

QString QtLocalizerPrivate::translate(const QString &text, const QString &context, int count) const
{
    if (localeStack.isEmpty())
        return substituteCount(text, count);

    // Qt 5's translators match source texts and disambiguations as UTF-8.
    const QByteArray sourceText = text.toUtf8();
    const QByteArray disambiguation = context.toUtf8();
    const Locale *locale = localeStack.last();

    QString result = firstTranslation(locale->catalogTranslators, sourceText, disambiguation, count);
    // Without translators of its own the locale falls back to those installed in the application,
    // as the constructor's locale does until installTranslator() is called.
    // QCoreApplication::translate() returns the source text when it finds nothing and fills in the
    // count itself, so the result needs no substituteCount().
    if (result.isEmpty() && locale->applicationTranslators.isEmpty())
        return QCoreApplication::translate(TranslationContext, sourceText.constData(),
                                           disambiguation.isEmpty() ? nullptr : disambiguation.constData(), count);
    if (result.isEmpty())
        result = firstTranslation(locale->applicationTranslators, sourceText, disambiguation, count);
    // An unknown text is used in its source form, still with its count filled in.
    return substituteCount(result.isEmpty() ? text : result, count);
}

// Splits the count from the arguments that fill placeholders: from (3, "box") it returns 3 and
// leaves ("box"), so "box" becomes the first argument. A value that does not convert to a number
// counts as 0.
int QtLocalizerPrivate::takeCount(QVariantList *arguments)
{
    // Without arguments there is no count: count 0, nothing to take.
    if (arguments->isEmpty())
        return 0;
    return arguments->takeFirst().toInt();
}

QtLocalizer::QtLocalizer(const QLocale &locale)
    : d_ptr(new QtLocalizerPrivate(this))
{
    Q_D(QtLocalizer);
    Locale *initial = new Locale(locale);
    // The key is the full name, such as "de_DE"; a later pushLocale("de") makes an entry of its
    // own.
    d->availableLocales.insert(locale.name(), initial);
    d->localeStack.append(initial);
}

QtLocalizer::~QtLocalizer()
{
    Q_D(QtLocalizer);
    // The stack only borrows, so its pointers are dropped and each entry is deleted once, through
    // the table.
    d->localeStack.clear();
    qDeleteAll(d->availableLocales);
    delete d_ptr;
}

// Read only when pushLocale() meets a new name, so path and prefix must be set before that.
void QtLocalizer::setAppTranslatorPath(const QString &path)
{
    Q_D(QtLocalizer);
    d->appTranslatorPath = path;
}

void QtLocalizer::setAppTranslatorPrefix(const QString &prefix)
{
    Q_D(QtLocalizer);
    d->appTranslatorPrefix = prefix;
}

void QtLocalizer::installTranslator(QTranslator *translator, const QString &localeName)
{
    Q_D(QtLocalizer);
    Locale *locale = d->availableLocales.value(localeName);
    if (!locale) {
        locale = new Locale(QLocale(localeName));
        d->availableLocales.insert(localeName, locale);
    }
    // Put in front, so the translator installed last is asked first.
    locale->applicationTranslators.prepend(translator);
}

QString QtLocalizer::currentLocale() const
{
    Q_D(const QtLocalizer);
    return d->currentLocale().name();
}

void QtLocalizer::pushLocale(const QString &localeName)
{
    Q_D(QtLocalizer);
    Locale *locale = d->availableLocales.value(localeName);
    // Translation files are read only for a name not yet in the table; pushing a known name again
    // reuses its entry, with the catalogs loaded into it.
    if (!locale) {
        locale = new Locale(QLocale(localeName));
        QTranslator *qtTranslator = new QTranslator;
        // For "de" this looks for "qt_de" among Qt's own translations. The result of load() is not
        // needed: a translator without a file finds nothing and the lookup moves on to the next.
        qtTranslator->load(QStringLiteral("qt_") + localeName, QLibraryInfo::location(QLibraryInfo::TranslationsPath));
        locale->applicationTranslators.append(qtTranslator);
        QTranslator *appTranslator = new QTranslator;
        appTranslator->load(d->appTranslatorPrefix + localeName, d->appTranslatorPath);
        locale->applicationTranslators.append(appTranslator);
        d->availableLocales.insert(localeName, locale);
    }
    d->localeStack.append(locale);
}

void QtLocalizer::popLocale()
{
    Q_D(QtLocalizer);
    // An extra pop does nothing, but the constructor's locale can be popped like any other.
    if (!d->localeStack.isEmpty())
        d->localeStack.removeLast();
}

// Reaches only the locales known at the time of the call, so a locale must be pushed or installed
// before its catalog is loaded. Each is looked for in a folder of its name: catalog "shop" for
// "de" is "de/shop" under path. Locales without such a file are passed over.
void QtLocalizer::loadCatalog(const QString &path, const QString &catalog)
{
    Q_D(QtLocalizer);
    for (auto it = d->availableLocales.begin(); it != d->availableLocales.end(); ++it) {
        QTranslator *translator = new QTranslator;
        if (!translator->load(it.key() + QLatin1Char('/') + catalog, path)) {
            delete translator;
            continue;
        }
        // The name is how unloadCatalog() finds the translator again. Catalogs loaded later go in
        // front and override earlier ones.
        translator->setObjectName(catalog);
        it.value()->catalogTranslators.prepend(translator);
    }
}

void QtLocalizer::unloadCatalog(const QString &catalog)
{
    Q_D(QtLocalizer);
    for (Locale *locale : qAsConst(d->availableLocales)) {
        for (auto it = locale->catalogTranslators.begin(); it != locale->catalogTranslators.end();) {
            if ((*it)->objectName() == catalog) {
                delete *it;
                // erase() returns the element after the removed one, so the iterator advances only
                // in the other branch. The loop goes on after a match, because a catalog loaded
                // twice has two translators here.
                it = locale->catalogTranslators.erase(it);
            } else {
                ++it;
            }
        }
    }
}

QString QtLocalizer::localizeNumber(int number) const
{
    Q_D(const QtLocalizer);
    return d->currentLocale().toString(number);
}

QString QtLocalizer::localizeNumber(double number) const
{
    Q_D(const QtLocalizer);
    // Fixed notation with two decimals, so 1.5 becomes "1,50" in a German locale.
    return d->currentLocale().toString(number, 'f', 2);
}

QString QtLocalizer::localizeMonetaryValue(double value, const QString &currencyCode) const
{
    Q_D(const QtLocalizer);
    QString symbol = currencyCode;
    // Only these two codes become a sign; another code is printed as given, so "USD" and 3.5 give
    // "USD 3,50" in a German locale.
    if (currencyCode == QLatin1String("EUR"))
        symbol = QChar(0x20AC);
    else if (currencyCode == QLatin1String("GBP"))
        symbol = QChar(0x00A3);
    return symbol + QLatin1Char(' ') + d->currentLocale().toString(value, 'f', 2);
}

QString QtLocalizer::localizeDate(const QDate &date, QLocale::FormatType formatType) const
{
    Q_D(const QtLocalizer);
    return d->currentLocale().toString(date, formatType);
}

QString QtLocalizer::localizeTime(const QTime &time, QLocale::FormatType formatType) const
{
    Q_D(const QtLocalizer);
    return d->currentLocale().toString(time, formatType);
}

QString QtLocalizer::localizeDateTime(const QDateTime &dateTime, QLocale::FormatType formatType) const
{
    Q_D(const QtLocalizer);
    return d->currentLocale().toString(dateTime, formatType);
}

QString QtLocalizer::localizeString(const QString &string, const QVariantList &arguments) const
{
    Q_D(const QtLocalizer);
    // The count -1 marks a text without plural. Translation comes first, since the lookup needs
    // the source text with its placeholders still in it.
    return substituteArguments(d->translate(string, QString(), -1), arguments);
}

QString QtLocalizer::localizeContextString(const QString &string, const QString &context,
                                           const QVariantList &arguments) const
{
    Q_D(const QtLocalizer);
    return substituteArguments(d->translate(string, context, -1), arguments);
}

QString QtLocalizer::localizePluralString(const QString &string, const QString &pluralForm,
                                          const QVariantList &arguments) const
{
    Q_D(const QtLocalizer);
    // The translator chooses the plural form from the source text and the count. Without a
    // translation, string itself is used for every count.
    Q_UNUSED(pluralForm)
    QVariantList remaining = arguments;
    const int count = QtLocalizerPrivate::takeCount(&remaining);
    return substituteArguments(d->translate(string, QString(), count), remaining);
}

QString QtLocalizer::localizePluralContextString(const QString &string, const QString &pluralForm,
                                                 const QString &context, const QVariantList &arguments) const
{
    Q_D(const QtLocalizer);
    Q_UNUSED(pluralForm)
    QVariantList remaining = arguments;
    // Works on a copy, as the count is removed from the list and the caller's arguments are const.
    const int count = QtLocalizerPrivate::takeCount(&remaining);
    return substituteArguments(d->translate(string, context, count), remaining);
}
