/*
 * Checks how a category finds its units by synonym and by id, how values convert between units by
 * way of the default unit, and how amounts are written as text. Tests of registration build a
 * category of their own and fill it with made-up units, so that its keys are known exactly. Tests
 * of conversion take the length category, or a unit such as km, from a Converter. A failed lookup
 * in a category gives a null pointer, whereas a failed conversion gives an invalid value that
 * still has a unit.
 */
#include "converter.h"
#include "unitcategory.h"
#include "value.h"

#include <exactdouble.h>

#include <QtTest>

#include <cmath>
#include <limits>

using namespace Mensura;

namespace
{
// A unit with texts that tell the two templates apart.
UnitPtr addTestUnit(UnitCategory *category, int id, double factor, const QString &symbol, const QString &synonyms)
{
    // Constructing the unit is enough to register it with the category; no separate call adds it.
    // The returned pointer shares the unit with the category, so callers may drop it.
    return UnitPtr(new Unit(category, id, factor, symbol, symbol + QStringLiteral("s"), synonyms,
                            ki18nc("amount in units (real)", "%1 real"),
                            ki18ncp("amount in units (integer)", "%1 one", "%1 many")));
}

// One unit counts as two of the default unit: 3 becomes 6 on the way to the default and 6 becomes
// 3 on the way back.
class Doubling : public Complex
{
public:
    double toDefault(double value) const override { return value * 2; }
    double fromDefault(double value) const override { return value / 2; }
};
}

// Registration of units in a category, lookups, conversion through the
// reference scale and the writing of amounts.
class UnitCategoryTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void synonyms_data();
    void synonyms();
    void sharedSynonymBelongsToLaterUnit();
    void repeatedIdMapsToLaterUnit();
    void mostCommonUnitsKeepNullForUnknownId();
    void allUnitsAreSortedKeys();
    void unitsAreKeptByTheCategory();
    void invalidCategory();
    void convertByName_data();
    void convertByName();
    void convertById();
    void convertToNullUnit();
    void toStringTemplates_data();
    void toStringTemplates();
    void toSymbolString();
    void functorUnitIgnoresMultiplier();
};

void UnitCategoryTest::synonyms_data()
{
    QTest::addColumn<QString>("synonymText");
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<bool>("found");

    QTest::newRow("first part") << "alpha;beta" << "alpha" << true;
    QTest::newRow("last part") << "alpha;beta" << "beta" << true;
    QTest::newRow("no empty part") << "alpha;beta" << "" << false;
    // The text is split at every semicolon, so alpha;;beta has three parts and the middle one
    // becomes an empty key. With alpha;beta there is no such part, and an empty lookup finds
    // nothing.
    QTest::newRow("two separators in a row register the empty text") << "alpha;;beta" << "" << true;
    QTest::newRow("parts around an empty one stay") << "alpha;;beta" << "beta" << true;
    QTest::newRow("trailing separator") << "alpha;" << "" << true;
    // Splitting an empty text still gives one part, itself empty, so the unit can be found under
    // the empty name.
    QTest::newRow("empty synonym text") << "" << "" << true;
    QTest::newRow("case-sensitive") << "km" << "KM" << false;
    QTest::newRow("no trimming") << "km" << " km" << false;
    QTest::newRow("blank inside a name") << "t oz" << "t oz" << true;
    // U+00B5 and U+03BC look alike, but keys are compared as they stand, without Unicode
    // normalisation, so neither finds the other.
    QTest::newRow("micro sign") << QString::fromUtf8("\u00b5m") << QString::fromUtf8("\u00b5m") << true;
    QTest::newRow("greek mu is another letter")
        << QString::fromUtf8("\u00b5m") << QString::fromUtf8("\u03bcm") << false;
    QTest::newRow("no prefix match") << "meters" << "meter" << false;
}

void UnitCategoryTest::synonyms()
{
    QFETCH(QString, synonymText);
    QFETCH(QString, lookup);
    QFETCH(bool, found);

    UnitCategory category(100);
    const UnitPtr unit = addTestUnit(&category, 100000, 1.0, QStringLiteral("u"), synonymText);
    QCOMPARE(category.hasUnit(lookup), found);
    // A miss returns null, which never equals the registered unit, so both this line and the next
    // follow from the found flag.
    QCOMPARE(category.unit(lookup) == unit, found);
    QCOMPARE(category.unit(lookup).isNull(), !found);
}

// Registering a synonym again overwrites its entry in the name lookup. The earlier unit stays
// reachable by the names it does not share and stays in the list of units.
void UnitCategoryTest::sharedSynonymBelongsToLaterUnit()
{
    UnitCategory category(100);
    const UnitPtr first = addTestUnit(&category, 1, 1.0, QStringLiteral("a"), QStringLiteral("a;shared"));
    const UnitPtr second = addTestUnit(&category, 2, 2.0, QStringLiteral("b"), QStringLiteral("shared;b"));
    QCOMPARE(category.unit(QStringLiteral("shared")).data(), second.data());
    QCOMPARE(category.unit(QStringLiteral("a")).data(), first.data());
    QCOMPARE(category.units().size(), 2);
}

// The id lookup, the name lookup and the list are separate: id 7 leads to the second unit only,
// while the list keeps both in order of registration and the name a still finds the first.
void UnitCategoryTest::repeatedIdMapsToLaterUnit()
{
    UnitCategory category(100);
    const UnitPtr first = addTestUnit(&category, 7, 1.0, QStringLiteral("a"), QStringLiteral("a"));
    const UnitPtr second = addTestUnit(&category, 7, 2.0, QStringLiteral("b"), QStringLiteral("b"));
    QCOMPARE(category.unit(7).data(), second.data());
    const QList<UnitPtr> units = category.units();
    QCOMPARE(units.size(), 2);
    QCOMPARE(units.at(0).data(), first.data());
    QCOMPARE(units.at(1).data(), second.data());
    QCOMPARE(category.unit(QStringLiteral("a")).data(), first.data());
}

void UnitCategoryTest::mostCommonUnitsKeepNullForUnknownId()
{
    UnitCategory category(100);
    const UnitPtr a = addTestUnit(&category, 1, 1.0, QStringLiteral("a"), QStringLiteral("a"));
    const UnitPtr b = addTestUnit(&category, 2, 2.0, QStringLiteral("b"), QStringLiteral("b"));
    // The given order is kept and the unknown id 99 leaves a null entry in its place, so code that
    // walks the common units has to check each pointer.
    category.setMostCommonUnits({2, 99, 1});
    const QList<UnitPtr> common = category.mostCommonUnits();
    QCOMPARE(common.size(), 3);
    QCOMPARE(common.at(0).data(), b.data());
    QVERIFY(common.at(1).isNull());
    QCOMPARE(common.at(2).data(), a.data());

    // A second call replaces the earlier list instead of adding to it: one entry remains, not
    // four.
    category.setMostCommonUnits({1});
    QCOMPARE(category.mostCommonUnits().size(), 1);
}

void UnitCategoryTest::allUnitsAreSortedKeys()
{
    UnitCategory category(100);
    addTestUnit(&category, 1, 1.0, QStringLiteral("m"), QStringLiteral("meter;m;Zm"));
    // The keys of both units end up in one sorted list, not grouped by unit: am of this unit falls
    // between Zm and m of the first.
    addTestUnit(&category, 2, 1.0, QStringLiteral("a"), QString::fromUtf8("\u00b5m;am"));
    // UTF-16 code units: capitals before small letters, U+00B5 after ASCII.
    const QStringList expected = {QStringLiteral("Zm"), QStringLiteral("am"), QStringLiteral("m"),
                                  QStringLiteral("meter"), QString::fromUtf8("\u00b5m")};
    QCOMPARE(category.allUnits(), expected);
}

void UnitCategoryTest::unitsAreKeptByTheCategory()
{
    UnitCategory *category = new UnitCategory(100);
    // No UnitPtr is made here, so the reference taken by the category during construction is what
    // keeps the unit alive.
    Unit *raw = new Unit(category, 1, 1.0, QStringLiteral("a"), QStringLiteral("as"), QStringLiteral("a;b"),
                         VLocalizedString(), VLocalizedString());
    QCOMPARE(category->unit(1).data(), raw);
    // Held by a value, the unit outlives its category.
    UnitPtr held = category->unit(1);
    // Deleting the category gives up its reference, which leaves held as the sole owner.
    delete category;
    QCOMPARE(held.count(), 1);
    QCOMPARE(held->symbol(), QStringLiteral("a"));
}

void UnitCategoryTest::invalidCategory()
{
    Converter converter;
    UnitCategory *invalid = converter.category(-1);
    QCOMPARE(invalid->id(), -1);
    QCOMPARE(invalid->name(), QStringLiteral("Invalid"));
    // A null QString equals an empty one, so it finds the invalid unit, whose only synonym is the
    // empty text.
    QVERIFY(invalid->hasUnit(QString()));
    const UnitPtr byName = invalid->unit(QString());
    const UnitPtr byId = invalid->unit(-1);
    QVERIFY(byName);
    // Name, id and default unit all lead to one and the same object, which is non-null although it
    // is not valid.
    QCOMPARE(byName.data(), byId.data());
    QCOMPARE(byName.data(), invalid->defaultUnit().data());
    QVERIFY(!byName->isValid());
    QCOMPARE(byName->id(), -1);
    QCOMPARE(invalid->allUnits(), QStringList{QString()});
    QCOMPARE(invalid->mostCommonUnits().size(), 0);
    QCOMPARE(invalid->symbolStringFormat().context(), "%1 value, %2 unit symbol (default)");
}

void UnitCategoryTest::convertByName_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("expected");

    // An empty target stands for the default unit, here the meter: 2 km become 2000.
    QTest::newRow("empty text goes to the default unit") << QString() << true << 2000.0;
    QTest::newRow("a synonym of the category") << "m" << true << 2000.0;
    QTest::newRow("another unit of the category") << "km" << true << 2.0;
    // The target is looked up in this category alone, so a name known elsewhere fails just like an
    // unknown one.
    QTest::newRow("a synonym of another category") << "kg" << false << 0.0;
    QTest::newRow("wrong case") << "KM" << false << 0.0;
    QTest::newRow("unknown") << "furlong" << false << 0.0;
}

void UnitCategoryTest::convertByName()
{
    QFETCH(QString, target);
    QFETCH(bool, valid);
    QFETCH(double, expected);

    Converter converter;
    UnitCategory *length = converter.category(0);
    const Value result = length->convert(Value(2, QStringLiteral("km")), target);
    QCOMPARE(result.isValid(), valid);
    VEXA_COMPARE_EXACT(result.number(), expected);
    // An invalid result has the number 0 and a unit with id -1, so its unit can be read without a
    // null check.
    if (!valid)
        QCOMPARE(result.unit()->id(), -1);
}

void UnitCategoryTest::convertById()
{
    Converter converter;
    UnitCategory *length = converter.category(0);
    const Value km(2, QStringLiteral("km"));
    VEXA_COMPARE_EXACT(length->convert(km, 2010).number(), 2000.0);
    QVERIFY(!length->convert(km, 4007).isValid());
    QVERIFY(!length->convert(km, 12345).isValid());
    QVERIFY(!length->convert(Value(), 2010).isValid());
    // The source has to be valid as well. KM matches no unit, so the result is invalid even though
    // an empty target would otherwise select the default unit.
    QVERIFY(!length->convert(Value(2, QStringLiteral("KM")), QString()).isValid());
}

void UnitCategoryTest::convertToNullUnit()
{
    Converter converter;
    // A null unit does not mean the default unit, as an empty name does; it makes the result
    // invalid.
    const Value result = converter.category(0)->convert(Value(1, QStringLiteral("km")), UnitPtr());
    QVERIFY(!result.isValid());
    QCOMPARE(result.number(), 0.0);
}

void UnitCategoryTest::toStringTemplates_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("expected");

    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("whole amount, plural") << 2.0 << -1 << "2 many";
    QTest::newRow("one, singular") << 1.0 << -1 << "1 one";
    QTest::newRow("zero, plural") << 0.0 << -1 << "0 many";
    // The sign counts in the choice of text: only 1 itself takes the singular.
    QTest::newRow("minus one, plural") << -1.0 << -1 << "-1 many";
    QTest::newRow("precision 0 still whole") << 2.0 << 0 << "2 many";
    // A precision above 0 selects the real template even for a whole amount, although the g format
    // still prints 2 without decimals.
    QTest::newRow("positive precision, real") << 2.0 << 2 << "2 real";
    QTest::newRow("fraction, real") << 2.5 << -1 << "2.5 real";
    QTest::newRow("largest int") << 2147483647.0 << -1 << "2147483647 many";
    QTest::newRow("smallest int") << -2147483648.0 << -1 << "-2147483648 many";
    // The integer template is used only for whole amounts that fit an int, both limits included.
    // 2147483648 is one too many, so it is written as a real number with six significant digits.
    QTest::newRow("just beyond the int range") << 2147483648.0 << -1 << "2.14748e+09 real";
    QTest::newRow("3e9 is whole but too large") << 3e9 << -1 << "3e+09 real";
    QTest::newRow("-3e9") << -3e9 << -1 << "-3e+09 real";
    QTest::newRow("1e24") << 1e24 << -1 << "1e+24 real";
    // Infinities and NaN have no int value, and converting them to int is undefined in C++, so
    // they have to take the real template.
    QTest::newRow("infinity") << inf << -1 << "inf real";
    QTest::newRow("minus infinity") << -inf << -1 << "-inf real";
    QTest::newRow("not a number") << std::nan("") << -1 << "nan real";
}

void UnitCategoryTest::toStringTemplates()
{
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(QString, expected);

    UnitCategory category(100);
    const UnitPtr unit = addTestUnit(&category, 1, 1.0, QStringLiteral("u"), QStringLiteral("u"));
    QCOMPARE(unit->toString(value, 0, 'g', precision, QLatin1Char(' ')), expected);
}

void UnitCategoryTest::toSymbolString()
{
    Converter converter;
    const UnitPtr km = converter.unit(QStringLiteral("km"));
    QCOMPARE(km->toSymbolString(2.5, 0, 'g', -1, QLatin1Char(' ')), QStringLiteral("2.5 km"));
    // The field width covers the number alone: 2.50 has four characters and gets two zeros to
    // reach six, then the blank and the symbol follow.
    QCOMPARE(km->toSymbolString(2.5, 6, 'f', 2, QLatin1Char('0')), QStringLiteral("002.50 km"));
    QCOMPARE(Value(2.5, QStringLiteral("km")).toSymbolString(), QStringLiteral("2.5 km"));
}

void UnitCategoryTest::functorUnitIgnoresMultiplier()
{
    // The unit is given the functor's address, so the functor is static and outlives both the unit
    // and the category.
    static const Doubling doubling;
    UnitCategory category(100);
    UnitPtr unit(new Unit(&category, 1, &doubling, QStringLiteral("d"), QStringLiteral("ds"), QStringLiteral("d"),
                          VLocalizedString(), VLocalizedString()));
    QCOMPARE(unit->multiplier(), 1.0);
    unit->setMultiplier(10.0);
    // The multiplier of 10 set above has no effect: 3 still becomes 6 through the functor alone.
    VEXA_COMPARE_EXACT(unit->toDefault(3.0), 6.0);
    VEXA_COMPARE_EXACT(unit->fromDefault(6.0), 3.0);

    UnitPtr plain(new Unit(&category, 2, 4.0, QStringLiteral("p"), QStringLiteral("ps"), QStringLiteral("p"),
                           VLocalizedString(), VLocalizedString()));
    QCOMPARE(plain->multiplier(), 4.0);
    plain->setMultiplier(8.0);
    // Without a functor the new multiplier replaces the one from the constructor: 2 times 8 is 16,
    // where the old factor of 4 would give 8.
    VEXA_COMPARE_EXACT(plain->toDefault(2.0), 16.0);
    VEXA_COMPARE_EXACT(plain->fromDefault(16.0), 2.0);
}

QTEST_GUILESS_MAIN(UnitCategoryTest)
#include "unitcategorytest.moc"
