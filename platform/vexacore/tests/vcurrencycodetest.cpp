/*
 * Looks up currency names and country names from tables of codes, comparing each result with an
 * expected English name. An empty expected name marks a code that the lookup must not know; null
 * and empty QStrings compare equal, so either result passes.
 */
#include "vcurrencycode.h"
#include "vglobal.h"
#include "vlocale.h"

#include <QtTest>

// Currency names by ISO code, and country names by two-letter code.
class VCurrencyCodeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void currencyName_data();
    void currencyName();
    void countryName_data();
    void countryName();
};

void VCurrencyCodeTest::currencyName_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");

    QTest::newRow("euro") << "EUR" << "Euro";
    QTest::newRow("dollar") << "USD" << "US Dollar";
    QTest::newRow("a legacy currency") << "DEM" << "German Mark";
    // ATS and ZAR are the alphabetical ends of the codes used here, where a search over sorted
    // entries would slip first.
    QTest::newRow("first in order") << "ATS" << "Austrian Schilling";
    QTest::newRow("last in order") << "ZAR" << "South African Rand";
    // Currency codes match by case, so "eur" finds nothing although "EUR" does. Country codes
    // below are looser: "DE" still gives Germany.
    QTest::newRow("lower case is no code") << "eur" << "";
    QTest::newRow("unknown") << "XXX" << "";
    QTest::newRow("empty") << "" << "";
    // EURO begins with the valid code EUR, so a match on the first three letters is not enough.
    QTest::newRow("too long") << "EURO" << "";
}

void VCurrencyCodeTest::currencyName()
{
    QFETCH(QString, code);
    QFETCH(QString, name);

    QCOMPARE(VCurrencyCode::currencyCodeToName(code), name);
    // Passing "de" must not change the answer: DEM gives "German Mark" with and without it.
    QCOMPARE(VCurrencyCode::currencyCodeToName(code, QStringLiteral("de")), name);
}

void VCurrencyCodeTest::countryName_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");

    QTest::newRow("at") << "at" << "Austria";
    QTest::newRow("us") << "us" << "United States";
    QTest::newRow("gb") << "gb" << "United Kingdom";
    QTest::newRow("za") << "za" << "South Africa";
    QTest::newRow("upper case") << "DE" << "Germany";
    QTest::newRow("unknown") << "xx" << "";
    QTest::newRow("empty") << "" << "";
}

void VCurrencyCodeTest::countryName()
{
    QFETCH(QString, code);
    QFETCH(QString, name);

    QCOMPARE(VGlobal::locale()->countryCodeToName(code), name);
}

QTEST_GUILESS_MAIN(VCurrencyCodeTest)
#include "vcurrencycodetest.moc"
