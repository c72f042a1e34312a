/*
 * Checks Converter against fixed ids, names and factors, so a renumbered unit or a reordered
 * category shows up as a failed row. Slots ending in _data fill a table, and QtTest runs the slot
 * of the same name once for each row. Id -1 stands for the invalid category and the invalid unit,
 * which lookups return in place of null. Names are resolved in two ways: across the categories for
 * a bare name, and inside one category once a value already has a unit. The last test covers the
 * second way through Value alone, without building a converter.
 */
#include "converter.h"
#include "unitcategory.h"
#include "value.h"

#include <exactdouble.h>
#include <vglobal.h>
#include <vlocale.h>

#include <QtTest>

using namespace Mensura;

// The converter: its categories, lookups across categories in ascending id,
// and conversions handed to the category of the value's unit.
class ConverterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void catalogIsInserted();
    void categories();
    void categoryById_data();
    void categoryById();
    void categoryByName_data();
    void categoryByName();
    void unitByName_data();
    void unitByName();
    void unitById_data();
    void unitById();
    void categoryForUnit_data();
    void categoryForUnit();
    void convertByName_data();
    void convertByName();
    void convertToUnitObject();
    void sameRecordForEveryConverter();
    void namesWithinTheValuesCategory_data();
    void namesWithinTheValuesCategory();
};

void ConverterTest::catalogIsInserted()
{
    Converter converter;
    // Two converters are alive at once, so a catalog inserted by each constructor would be counted
    // twice below.
    Converter another;
    QVERIFY(VGlobal::locale()->isCatalogInserted(QStringLiteral("mensura")));
    QCOMPARE(VGlobal::locale()->catalogs().count(QStringLiteral("mensura")), 1);
}

void ConverterTest::categories()
{
    Converter converter;
    const QList<UnitCategory *> categories = converter.categories();
    QCOMPARE(categories.size(), 17);
    // The position in the list must equal the id, so the list runs from 0 to 16 without gaps. The
    // invalid category with id -1 is not part of it.
    for (int i = 0; i < categories.size(); ++i)
        QCOMPARE(categories.at(i)->id(), i);
    QCOMPARE(categories.last()->name(), QStringLiteral("Force"));
}

void ConverterTest::categoryById_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");

    QTest::newRow("length") << 0 << "Length";
    QTest::newRow("area") << 1 << "Area";
    QTest::newRow("volume") << 2 << "Volume";
    QTest::newRow("temperature") << 3 << "Temperature";
    QTest::newRow("speed") << 4 << "Speed";
    QTest::newRow("mass") << 5 << "Mass";
    QTest::newRow("pressure") << 6 << "Pressure";
    QTest::newRow("energy") << 7 << "Energy";
    QTest::newRow("currency") << 8 << "Currency";
    QTest::newRow("power") << 9 << "Power";
    QTest::newRow("time") << 10 << "Time";
    QTest::newRow("fuel efficiency") << 11 << "Fuel Efficiency";
    QTest::newRow("density") << 12 << "Density";
    QTest::newRow("acceleration") << 13 << "Acceleration";
    QTest::newRow("angle") << 14 << "Angle";
    QTest::newRow("frequency") << 15 << "Frequency";
    QTest::newRow("force") << 16 << "Force";
    // Id -1 leads to a real category object with a name, not to null, so callers can use the
    // result without a null check.
    QTest::newRow("invalid") << -1 << "Invalid";
}

void ConverterTest::categoryById()
{
    QFETCH(int, id);
    QFETCH(QString, name);

    Converter converter;
    UnitCategory *category = converter.category(id);
    QVERIFY(category);
    QCOMPARE(category->id(), id);
    QCOMPARE(category->name(), name);
}

void ConverterTest::categoryByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");

    QTest::newRow("Speed") << "Speed" << 4;
    QTest::newRow("the class name Velocity is no category name") << "Velocity" << -1;
    QTest::newRow("Fuel Efficiency") << "Fuel Efficiency" << 11;
    // Category names are case-sensitive: "Length" is category 0, while "length" falls through to
    // the invalid category.
    QTest::newRow("wrong case") << "length" << -1;
    QTest::newRow("unknown") << "Happiness" << -1;
    QTest::newRow("Invalid") << "Invalid" << -1;
    QTest::newRow("empty") << "" << -1;
}

void ConverterTest::categoryByName()
{
    QFETCH(QString, name);
    QFETCH(int, id);

    Converter converter;
    QCOMPARE(converter.category(name)->id(), id);
    // This compares pointers: an unknown id gives the very same invalid category object as -1, not
    // a fresh one per call.
    QCOMPARE(converter.category(99), converter.category(-1));
}

void ConverterTest::unitByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("unitId");

    QTest::newRow("km") << "km" << 2007;
    // Category ids decide, not unit ids. Temperature is category 3 and mass is category 5, so "N"
    // gives 6005 although the mass newton has the lower unit id 4026.
    QTest::newRow("N: degrees Newton before the newtons") << "N" << 6005;
    QTest::newRow("newton: mass before force") << "newton" << 4026;
    QTest::newRow("newtons") << "newtons" << 4026;
    QTest::newRow("kN: mass") << "kN" << 4027;
    QTest::newRow("kilonewton: mass") << "kilonewton" << 4027;
    QTest::newRow("g: gram") << "g" << 4010;
    QTest::newRow("nm: nanometres before the photon wavelength") << "nm" << 2015;
    QTest::newRow("photon wavelength") << "photon wavelength" << 7025;
    // The micro sign and the Greek letter mu look alike on screen, so both are written as escapes.
    // The first is a known prefix for metres, the second finds nothing.
    QTest::newRow("micro sign") << QString::fromUtf8("\u00b5m") << 2014;
    QTest::newRow("greek mu") << QString::fromUtf8("\u03bcm") << -1;
    QTest::newRow("double quote: inches") << "\"" << 2021;
    QTest::newRow("oz: the mass ounce") << "oz" << 4024;
    QTest::newRow("ms: metres per second") << "ms" << 9000;
    // Arc second 16004 answers to the same name, but time is category 10 and angle is category 14,
    // so time is found first.
    QTest::newRow("second: time") << "second" << 11010;
    QTest::newRow("minute: time") << "minute" << 11021;
    QTest::newRow("KM") << "KM" << -1;
    QTest::newRow("Kg") << "Kg" << -1;
    QTest::newRow("bft") << "bft" << -1;
    QTest::newRow("torr") << "torr" << -1;
    QTest::newRow("empty text: the invalid unit") << "" << -1;
    QTest::newRow("unknown") << "cubit" << -1;
}

void ConverterTest::unitByName()
{
    QFETCH(QString, name);
    QFETCH(int, unitId);

    Converter converter;
    const UnitPtr unit = converter.unit(name);
    // Even an unknown name gives a unit object, never null in these rows; the id -1 and isValid()
    // tell that nothing was found.
    QVERIFY(unit);
    QCOMPARE(unit->id(), unitId);
    QCOMPARE(unit->isValid(), unitId != -1);
}

void ConverterTest::unitById_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("symbol");

    QTest::newRow("metre") << 2010 << "m";
    QTest::newRow("mass newton") << 4026 << "N";
    QTest::newRow("degrees Newton") << 6005 << QString::fromUtf8("\u00b0N");
    QTest::newRow("invalid") << -1 << "";
    QTest::newRow("unknown") << 424242 << "";
}

void ConverterTest::unitById()
{
    QFETCH(int, id);
    QFETCH(QString, symbol);

    Converter converter;
    const UnitPtr unit = converter.unit(id);
    QVERIFY(unit);
    QCOMPARE(unit->symbol(), symbol);
    // An empty symbol marks the rows that expect the invalid unit. For 424242 the returned id is
    // not the one asked for, so these rows compare the object itself with the default unit of
    // category -1.
    if (symbol.isEmpty())
        QCOMPARE(unit.data(), converter.category(-1)->defaultUnit().data());
    else
        QCOMPARE(unit->id(), id);
}

void ConverterTest::categoryForUnit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("categoryId");

    QTest::newRow("km") << "km" << 0;
    QTest::newRow("N") << "N" << 3;
    QTest::newRow("ms") << "ms" << 4;
    QTest::newRow("kN") << "kN" << 5;
    QTest::newRow("RPM") << "RPM" << 15;
    QTest::newRow("empty text") << "" << -1;
    QTest::newRow("unknown") << "cubit" << -1;
}

void ConverterTest::categoryForUnit()
{
    QFETCH(QString, name);
    QFETCH(int, categoryId);

    Converter converter;
    QCOMPARE(converter.categoryForUnit(name)->id(), categoryId);
}

void ConverterTest::convertByName_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("expected");

    QTest::newRow("km to kg") << "km" << "kg" << false << 0.0;
    QTest::newRow("km to mi") << "km" << "mi" << true << 0.6213727366498067;
    // An empty target name means the default unit of the value's category, here the metre: 1 *
    // 1000 = 1000.
    QTest::newRow("km to the default unit") << "km" << "" << true << 1000.0;
    QTest::newRow("from an unknown unit") << "KM" << "m" << false << 0.0;
    // The target is looked up in the angle category of the source, so "second" means 1/3600 of a
    // degree. A bare lookup of the same name would give the second of time, 11010.
    QTest::newRow("degree to second: arc seconds") << QString::fromUtf8("\u00b0") << "second" << true << 3600.0;
    QTest::newRow("degree to minute: arc minutes") << QString::fromUtf8("\u00b0") << "minute" << true << 60.0;
    QTest::newRow("g converts within mass") << "g" << "kg" << true << 0.001;
}

void ConverterTest::convertByName()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, valid);
    QFETCH(double, expected);

    Converter converter;
    const Value result = converter.convert(Value(1, from), to);
    QCOMPARE(result.isValid(), valid);
    // QCOMPARE accepts doubles that differ by a small relative error, which would hide a slightly
    // changed factor.
    VEXA_COMPARE_EXACT(result.number(), expected);
}

void ConverterTest::convertToUnitObject()
{
    Converter converter;
    const Value km(1, QStringLiteral("km"));

    const Value toKilogram = converter.convert(km, converter.unit(QStringLiteral("kg")));
    QVERIFY2(!toKilogram.isValid(), "kilometres must not convert to kilograms");
    QCOMPARE(toKilogram.number(), 0.0);

    const Value toMile = converter.convert(km, converter.unit(QStringLiteral("mi")));
    QVERIFY(toMile.isValid());
    VEXA_COMPARE_EXACT(toMile.number(), 0.6213727366498067);

    // A null target and a value without a unit both give an invalid result instead of a crash.
    QVERIFY(!converter.convert(km, UnitPtr()).isValid());
    QVERIFY(!converter.convert(Value(), converter.unit(QStringLiteral("m"))).isValid());

    // A unit built without a category is converted through its factor.
    const UnitPtr furlong(new Unit(nullptr, 99001, 201.168, QStringLiteral("fur"), QStringLiteral("furlongs"),
                                   QStringLiteral("fur"), VLocalizedString(), VLocalizedString()));
    // The unit has no category to compare with, so its factor alone counts: 1 km is 1000 metres,
    // and 1000 / 201.168 is about 4.97 furlongs.
    const Value toFurlong = converter.convert(km, furlong);
    QVERIFY(toFurlong.isValid());
    VEXA_COMPARE_EXACT(toFurlong.number(), 1000.0 / 201.168);

    // A value in a unit without a category converts to nothing.
    QVERIFY(!converter.convert(Value(1, furlong), QStringLiteral("m")).isValid());
    // Target by name, by id and by unit object must agree here: a unit without a category works as
    // a target but not as a source.
    QVERIFY(!converter.convert(Value(1, furlong), 2010).isValid());
    QVERIFY(!converter.convert(Value(1, furlong), converter.unit(2010)).isValid());
}

void ConverterTest::sameRecordForEveryConverter()
{
    Converter first;
    Converter second(&first);
    // The lists hold pointers, so equality means that both converters share the same category
    // objects, not equal copies.
    QCOMPARE(first.categories(), second.categories());
    QCOMPARE(first.unit(QStringLiteral("km")).data(), second.unit(QStringLiteral("km")).data());
}

void ConverterTest::namesWithinTheValuesCategory_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("toId");
    QTest::addColumn<double>("expected");

    // A bare "N" would find degrees Newton, 6005. The value is already in force, so the name stays
    // there and gives 15010.
    QTest::newRow("kilonewtons of force to N") << 15007 << "N" << 15010 << 1000.0;
    QTest::newRow("force newtons to kN") << 15010 << "kN" << 15007 << 0.001;
    QTest::newRow("mass kilonewton to N") << 4027 << "N" << 4026 << 1000.0;
    // The expected number repeats the steps in order, 1 - 273.15 = -272.15, then * 33 / 100, about
    // -89.81, so that the rounding matches as well.
    QTest::newRow("kelvin to N") << 6000 << "N" << 6005 << (1.0 + (-273.15)) * 33 / 100;
    QTest::newRow("milliseconds of time to s") << 11013 << "s" << 11010 << 0.001;
    // Within time "ms" means milliseconds, not the metres per second that a bare lookup finds:
    // 3600 / 0.001 = 3,600,000.
    QTest::newRow("hours to ms") << 11022 << "ms" << 11013 << 3600.0 / 0.001;
    QTest::newRow("arc minutes to second") << 16003 << "second" << 16004 << (1.0 / 60) / (1.0 / 3600);
    QTest::newRow("standard gravity to metres per second squared")
        << 14002 << QString::fromUtf8("m/s\u00b2") << 14000 << 9.80665;
}

void ConverterTest::namesWithinTheValuesCategory()
{
    QFETCH(int, from);
    QFETCH(QString, to);
    QFETCH(int, toId);
    QFETCH(double, expected);

    // The source is given by id, which fixes its category before the target name is looked at.
    const Value result = Value(1, from).convertTo(to);
    QVERIFY(result.isValid());
    QCOMPARE(result.unit()->id(), toId);
    VEXA_COMPARE_EXACT(result.number(), expected);
}

// The class with Q_OBJECT lives in this source file, so its generated moc code must be included
// below, after the class is complete.
QTEST_GUILESS_MAIN(ConverterTest)
#include "convertertest.moc"
