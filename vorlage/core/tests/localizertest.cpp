/*
 * Checks two localizers: NullLocalizer, which fills in arguments but translates nothing, and
 * QtLocalizer, which formats by a QLocale and reads compiled .qm catalogs. In the data-driven
 * tests a _data slot lists rows, and its partner slot fetches them and compares results. The
 * translation tests mostly start from germanLocalizer(), which builds a new object per call, so
 * unloading a catalog or pushing a locale in one test does not reach another. What they do share
 * is the process-wide default locale, set in initTestCase and reset in cleanupTestCase; "%Ln" and
 * the empty locale stack depend on it.
 */
#include "nulllocalizer.h"
#include "qtlocalizer.h"
#include "safestring.h"

#include "messagecapture.h"

#include <QtTest>

using Vorlage::NullLocalizer;
using Vorlage::QtLocalizer;

namespace
{
// Catalogs compiled from the test tree's .ts files at build time.
const QString CatalogDir = QStringLiteral(VORLAGE_TEST_CATALOGS "/catalogs");
const QString AppDir = QStringLiteral(VORLAGE_TEST_CATALOGS "/app");

// A German localizer with the application's catalog and the template
// catalog "vltest" loaded.
QtLocalizer *germanLocalizer()
{
    // The caller owns the result; the tests here hold it in a QScopedPointer. de_DE has to be
    // pushed before loadCatalog, because a catalog reaches only locales that are already known at
    // that moment, as catalogsOfLaterLocales shows with fr_FR.
    QtLocalizer *localizer = new QtLocalizer(QLocale(QStringLiteral("en_US")));
    localizer->setAppTranslatorPath(AppDir);
    localizer->setAppTranslatorPrefix(QStringLiteral("testapp_"));
    localizer->pushLocale(QStringLiteral("de_DE"));
    localizer->loadCatalog(CatalogDir, QStringLiteral("vltest"));
    return localizer;
}
}

class LocalizerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs these slots in declaration order, with initTestCase first and cleanupTestCase
    // last. A slot whose name ends in _data is not a test itself: it supplies the rows for the
    // slot of the same name, so the two names must stay in step.
    void initTestCase();
    void cleanupTestCase();
    void nullFormatting();
    void nullArguments_data();
    void nullArguments();
    void nullPlural_data();
    void nullPlural();
    void localizeDispatch_data();
    void localizeDispatch();
    void qtMoney_data();
    void qtMoney();
    void qtFormatting();
    void qtTranslation_data();
    void qtTranslation();
    void catalogsOfLaterLocales();
    void unloadFallsBackToApplication();
    void missingTranslators();
    void localeStack();
};

void LocalizerTest::initTestCase()
{
    // A failure in initTestCase stops Qt Test from running the test slots, so a missing build step
    // is reported once here instead of as a series of wrong translations.
    QVERIFY2(QFile::exists(CatalogDir + QStringLiteral("/de_DE/vltest.qm")), "the test catalogs were not built");
    // "%Ln" groups digits by the default locale.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
}

void LocalizerTest::cleanupTestCase()
{
    // The default locale belongs to the process, not to this object, so it is put back to the C
    // locale.
    QLocale::setDefault(QLocale::c());
}

// NullLocalizer must ignore the de_DE default set in initTestCase: decimal points stay points and
// no digits are grouped. The format argument has no effect either, since LongFormat still gives
// the Qt::TextDate form.
void LocalizerTest::nullFormatting()
{
    const NullLocalizer localizer;
    QCOMPARE(localizer.localizeNumber(2.5), QStringLiteral("2.5"));
    // Six significant digits are kept, so 1234567.0 turns into 1.23457 with an exponent of 6.
    QCOMPARE(localizer.localizeNumber(1234567.0), QStringLiteral("1.23457e+06"));
    QCOMPARE(localizer.localizeNumber(-12), QStringLiteral("-12"));
    // The currency code is dropped and only the number is written.
    QCOMPARE(localizer.localizeMonetaryValue(2.5, QStringLiteral("EUR")), QStringLiteral("2.5"));
    const QDate date(2020, 3, 4);
    const QTime time(13, 5, 6);
    QCOMPARE(localizer.localizeDate(date, QLocale::LongFormat), date.toString(Qt::TextDate));
    QCOMPARE(localizer.localizeTime(time), time.toString(Qt::TextDate));
    QCOMPARE(localizer.localizeDateTime(QDateTime(date, time)), QDateTime(date, time).toString(Qt::TextDate));
    // An empty name means that no locale is in use.
    QCOMPARE(localizer.currentLocale(), QString());
}

void LocalizerTest::nullArguments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("expected");

    const QDateTime moment(QDate(2021, 5, 6), QTime(7, 8, 9));
    QTest::newRow("int and string") << "%1 and %2" << QVariantList{1, "b"} << "1 and b";
    // Arguments go to the markers by number, not by position in the text: "x" fills %1 and "y"
    // fills %2, which gives "y before x".
    QTest::newRow("lowest marker first") << "%2 before %1" << QVariantList{"x", "y"} << "y before x";
    QTest::newRow("double") << "%1" << QVariantList{0.25} << "0.25";
    QTest::newRow("date-time") << "at %1" << QVariantList{moment} << "at " + moment.toString(Qt::TextDate);
    QTest::newRow("safe string") << "%1!" << QVariantList{QVariant::fromValue(Vorlage::SafeString("s", true))} << "s!";
    // Only the plural methods replace %n; the plain ones leave it as it stands.
    QTest::newRow("count marker stays") << "%n items" << QVariantList() << "%n items";
}

void LocalizerTest::nullArguments()
{
    QFETCH(QString, text);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, expected);

    const NullLocalizer localizer;
    QCOMPARE(localizer.localizeString(text, arguments), expected);
    // The context is there to choose a translation, so without translations it must not change the
    // result.
    QCOMPARE(localizer.localizeContextString(text, QStringLiteral("any"), arguments), expected);
}

// The first argument is the count. It chooses between singular and plural and replaces %n; what
// remains of the list fills %1 and so on.
void LocalizerTest::nullPlural_data()
{
    QTest::addColumn<QString>("singular");
    QTest::addColumn<QString>("plural");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one") << "%n item" << "%n items" << QVariantList{1} << "1 item";
    QTest::newRow("zero") << "%n item" << "%n items" << QVariantList{0} << "0 items";
    QTest::newRow("two") << "%n item" << "%n items" << QVariantList{2} << "2 items";
    // The count 3 picks the plural and is used up by %n, so "box" is the first remaining argument
    // and fills %1.
    QTest::newRow("count taken before %1")
        << "%n item in %1" << "%n items in %1" << QVariantList{3, "box"} << "3 items in box";
    // Without a %n the count is not used up, so 5 is still in the list and fills %1.
    QTest::newRow("no %n: count fills %1") << "one item" << "%1 items" << QVariantList{5} << "5 items";
    QTest::newRow("no %n, count one") << "one item" << "%1 items" << QVariantList{1} << "one item";
    // 1234 becomes "1.234" only because initTestCase made de_DE the default locale, which %Ln
    // formats by.
    QTest::newRow("grouped count") << "%n item" << "%Ln items" << QVariantList{1234} << "1.234 items";
    // A negative count selects the plural text but is not filled in, so %n remains visible.
    QTest::newRow("negative count leaves %n") << "%n item" << "%n items" << QVariantList{-1} << "%n items";
    // A percent sign that does not begin a marker is copied, so "100% of %n" with 2 gives "100% of
    // 2". The next row has the sign as the last character, where nothing follows it to look at.
    QTest::newRow("percent before other character") << "100% of %n" << "100% of %n" << QVariantList{2} << "100% of 2";
    QTest::newRow("percent at the end") << "%n%" << "%n%" << QVariantList{2} << "2%";
    // A missing count is treated as 0, which selects the plural.
    QTest::newRow("no arguments") << "%n item" << "%n items" << QVariantList() << "0 items";
}

void LocalizerTest::nullPlural()
{
    QFETCH(QString, singular);
    QFETCH(QString, plural);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, expected);

    const NullLocalizer localizer;
    QCOMPARE(localizer.localizePluralString(singular, plural, arguments), expected);
    QCOMPARE(localizer.localizePluralContextString(singular, plural, QStringLiteral("c"), arguments), expected);
}

// Each row gives one value and two results, from NullLocalizer and from germanLocalizer(), so it
// shows which formatter localize() picks for the type held by the variant.
void LocalizerTest::localizeDispatch_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("null");
    QTest::addColumn<QString>("german");

    const QDate date(2020, 3, 4);
    const QLocale de(QStringLiteral("de_DE"));
    QTest::newRow("string") << QVariant(QStringLiteral("Hello")) << "Hello" << "Hallo";
    QTest::newRow("safe string") << QVariant::fromValue(Vorlage::SafeString(QStringLiteral("Hello"), true)) << "Hello"
                                 << "Hallo";
    QTest::newRow("date") << QVariant(date) << date.toString(Qt::TextDate) << de.toString(date, QLocale::ShortFormat);
    // A list has no localized form and yields an empty string, as does an invalid variant.
    QTest::newRow("list") << QVariant(QVariantList{1}) << "" << "";
    // Booleans are written as the integers 1 and 0, not as words.
    QTest::newRow("true") << QVariant(true) << "1" << "1";
    QTest::newRow("false") << QVariant(false) << "0" << "0";
    QTest::newRow("int") << QVariant(1234) << "1234" << "1.234";
    // QtLocalizer writes floating-point values with two decimals, so 2.5 becomes "2,50", while the
    // int 1234 above gets grouping but no decimals.
    QTest::newRow("double") << QVariant(2.5) << "2.5" << "2,50";
    QTest::newRow("float") << QVariant(1.5f) << "1.5" << "1,50";
    QTest::newRow("invalid") << QVariant() << "" << "";
}

void LocalizerTest::localizeDispatch()
{
    QFETCH(QVariant, value);
    QFETCH(QString, null);
    QFETCH(QString, german);

    QCOMPARE(NullLocalizer().localize(value), null);
    QScopedPointer<QtLocalizer> localizer(germanLocalizer());
    QCOMPARE(localizer->localize(value), german);
}

// EUR and GBP are replaced by their symbols; the other codes tried are written out. The sign or
// code stands before the amount even in German, and 1234.5 is shown as "1.234,50".
void LocalizerTest::qtMoney_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");

    QTest::newRow("euro") << "EUR" << QString::fromUtf8("€ 1.234,50");
    QTest::newRow("pound") << "GBP" << QString::fromUtf8("£ 1.234,50");
    QTest::newRow("dollar written out") << "USD" << QStringLiteral("USD 1.234,50");
    QTest::newRow("other code") << "CHF" << QStringLiteral("CHF 1.234,50");
}

void LocalizerTest::qtMoney()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    const QtLocalizer localizer(QLocale(QStringLiteral("de_DE")));
    QCOMPARE(localizer.localizeMonetaryValue(1234.5, code), expected);
}

void LocalizerTest::qtFormatting()
{
    const QLocale us(QStringLiteral("en_US"));
    const QtLocalizer localizer(us);
    QCOMPARE(localizer.currentLocale(), QStringLiteral("en_US"));
    QCOMPARE(localizer.localizeNumber(2.0), QStringLiteral("2.00"));
    // 0.125 lies exactly between 0.12 and 0.13, and the expected result is the upper one.
    QCOMPARE(localizer.localizeNumber(0.125), QStringLiteral("0.13"));
    QCOMPARE(localizer.localizeNumber(1234), QStringLiteral("1,234"));
    const QDateTime moment(QDate(2020, 3, 4), QTime(5, 6));
    QCOMPARE(localizer.localizeDate(moment.date(), QLocale::LongFormat),
             us.toString(moment.date(), QLocale::LongFormat));
    QCOMPARE(localizer.localizeTime(moment.time(), QLocale::ShortFormat),
             us.toString(moment.time(), QLocale::ShortFormat));
    QCOMPARE(localizer.localizeDateTime(moment, QLocale::LongFormat), us.toString(moment, QLocale::LongFormat));
}

// The call column names the method that qtTranslation uses for the row; the context column matters
// only to the two context methods.
void LocalizerTest::qtTranslation_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("expected");

    // The application's catalog translates "Hello" too, as "Hallo aus der Anwendung", so this
    // result proves that the template catalog is asked first.
    QTest::newRow("catalog") << "string" << "Hello" << "" << QVariantList() << "Hallo";
    // The same source text has two translations, and only the context tells them apart.
    QTest::newRow("disambiguation verb") << "context" << "Open" << "verb" << QVariantList()
                                         << QString::fromUtf8("Öffnen");
    QTest::newRow("disambiguation adjective") << "context" << "Open" << "adjective" << QVariantList() << "Offen";
    QTest::newRow("non-ASCII source") << "string" << QString::fromUtf8("Grüße an %1") << "" << QVariantList{"Anna"}
                                      << QString::fromUtf8("Viele Grüße an Anna");
    QTest::newRow("application catalog") << "string" << "Only in the application" << "" << QVariantList()
                                         << "Nur in der Anwendung";
    // Without a translation the source text is returned, but its arguments are still filled in.
    QTest::newRow("untranslated") << "string" << "Untranslated %1" << "" << QVariantList{7} << "Untranslated 7";
    QTest::newRow("plural one") << "plural" << "%n file(s)" << "" << QVariantList{1} << "1 Datei";
    QTest::newRow("plural many") << "plural" << "%n file(s)" << "" << QVariantList{3} << "3 Dateien";
    // No argument counts as 0, which takes the German plural form "Dateien".
    QTest::newRow("plural without arguments") << "plural" << "%n file(s)" << "" << QVariantList() << "0 Dateien";
    QTest::newRow("plural with context") << "pluralcontext" << "%n file(s) in %1" << "folder"
                                         << QVariantList{2, "Texte"} << "2 Dateien in Texte";
    QTest::newRow("plural untranslated") << "plural" << "%n thing(s)" << "" << QVariantList{4} << "4 thing(s)";
}

void LocalizerTest::qtTranslation()
{
    QFETCH(QString, call);
    QFETCH(QString, text);
    QFETCH(QString, context);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, expected);

    QScopedPointer<QtLocalizer> localizer(germanLocalizer());
    QString result;
    // A call name other than the three compared here ends in the last branch. The plural methods
    // receive an empty plural text, so the "%n file(s)" source has to serve both numbers.
    if (call == QLatin1String("string"))
        result = localizer->localizeString(text, arguments);
    else if (call == QLatin1String("context"))
        result = localizer->localizeContextString(text, context, arguments);
    else if (call == QLatin1String("plural"))
        result = localizer->localizePluralString(text, QString(), arguments);
    else
        result = localizer->localizePluralContextString(text, QString(), context, arguments);
    QCOMPARE(result, expected);
}

void LocalizerTest::catalogsOfLaterLocales()
{
    QScopedPointer<QtLocalizer> localizer(germanLocalizer());
    // fr_FR has a "vltest" catalog on disk, but was first pushed after the
    // catalogs were loaded.
    localizer->pushLocale(QStringLiteral("fr_FR"));
    QCOMPARE(localizer->currentLocale(), QStringLiteral("fr_FR"));
    QCOMPARE(localizer->localizeString(QStringLiteral("Hello")), QStringLiteral("Hello"));
    localizer->loadCatalog(CatalogDir, QStringLiteral("vltest"));
    QCOMPARE(localizer->localizeString(QStringLiteral("Hello")), QStringLiteral("Bonjour"));
    // Popping fr_FR makes de_DE current again with the catalogs it had before.
    localizer->popLocale();
    QCOMPARE(localizer->localizeString(QStringLiteral("Hello")), QStringLiteral("Hallo"));
}

void LocalizerTest::unloadFallsBackToApplication()
{
    QScopedPointer<QtLocalizer> localizer(germanLocalizer());
    localizer->unloadCatalog(QStringLiteral("vltest"));
    QCOMPARE(localizer->localizeString(QStringLiteral("Hello")), QStringLiteral("Hallo aus der Anwendung"));
    // The application's catalog has no entry for "Open" as a verb, so the source text comes back.
    QCOMPARE(localizer->localizeContextString(QStringLiteral("Open"), QStringLiteral("verb")), QStringLiteral("Open"));

    // An installed translator is asked before the ones of pushLocale.
    QTranslator *extra = new QTranslator;
    // QTranslator::load adds the .qm suffix itself, so this opens the de_DE/vltest.qm file that
    // initTestCase looked for.
    QVERIFY(extra->load(QStringLiteral("de_DE/vltest"), CatalogDir));
    localizer->installTranslator(extra, QStringLiteral("de_DE"));
    QCOMPARE(localizer->localizeString(QStringLiteral("Hello")), QStringLiteral("Hallo"));
}

// Paths without any catalog must not break a lookup: the source text is returned, with the count
// still replacing %n, for the first locale and for one pushed later.
void LocalizerTest::missingTranslators()
{
    QtLocalizer localizer(QLocale::c());
    localizer.setAppTranslatorPath(QStringLiteral("/nonexistent"));
    localizer.setAppTranslatorPrefix(QStringLiteral("none_"));
    localizer.loadCatalog(QStringLiteral("/nonexistent"), QStringLiteral("vltest"));
    QCOMPARE(localizer.localizePluralString(QStringLiteral("%n file(s)"), QString(), {3}), QStringLiteral("3 file(s)"));
    localizer.pushLocale(QStringLiteral("de_AT"));
    QCOMPARE(localizer.localizeString(QStringLiteral("Hello")), QStringLiteral("Hello"));
    QCOMPARE(localizer.localizePluralString(QStringLiteral("%n file(s)"), QString(), {2}), QStringLiteral("2 file(s)"));
}

void LocalizerTest::localeStack()
{
    QtLocalizer localizer(QLocale(QStringLiteral("de_DE")));
    // This removes the locale given to the constructor, so the stack is now empty.
    localizer.popLocale();
    {
        VexaTest::MessageCapture capture;
        // With an empty stack the name comes from the default locale, and one warning is issued.
        QCOMPARE(localizer.currentLocale(), QLocale().name());
        QCOMPARE(capture.texts(QtWarningMsg), QStringList{"Invalid Locale"});
    }
    // With nothing on the stack, texts come back with the count filled.
    QCOMPARE(localizer.localizePluralString(QStringLiteral("%n file(s)"), QString(), {2}), QStringLiteral("2 file(s)"));
    // Another pop on the empty stack has to be harmless, and a later push must still take effect.
    localizer.popLocale();
    localizer.pushLocale(QStringLiteral("de_DE"));
    QCOMPARE(localizer.currentLocale(), QStringLiteral("de_DE"));
}

// Runs on a QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(LocalizerTest)

#include "localizertest.moc"
