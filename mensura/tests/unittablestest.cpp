/*
 * Drives Converter, UnitCategory, Unit and Value through Qt Test tables in which categories and
 * units appear as bare numeric ids. A function ending in _data streams the rows, and the function
 * of the same name then runs once per row, building its own Converter or Value, so no state passes
 * from one row to the next. The expectations record present behaviour literally, including table
 * order, letter case, rounding in the last digit and English wording. A change to a factor, a
 * synonym or a text in the unit tables therefore shows up here as a failing row.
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
// Serves both as an expected result, where a reciprocal conversion divides by zero, and as an
// input, in the row that converts an infinite mpg.
const double inf = std::numeric_limits<double>::infinity();
}

// The unit tables of every category but currency: their shape, the names
// they answer to, their conversions and how their amounts are written.
class UnitTablesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds the rows for a slot by appending _data to its name, so the two must be renamed
    // together. Without its partner the test would run once with no data and QFETCH would have
    // nothing to fetch.
    void categoryTable_data();
    void categoryTable();
    void lookupInCategory_data();
    void lookupInCategory();
    void unregisteredIds_data();
    void unregisteredIds();
    void conversion_data();
    void conversion();
    void functorUnitsReportFactorOne_data();
    void functorUnitsReportFactorOne();
    void formatting_data();
    void formatting();
    void symbolString_data();
    void symbolString();
    void texts_data();
    void texts();
    void symbolStringContexts_data();
    void symbolStringContexts();
};

// The numbers are the public ids of categories and units. Values in a row are matched to columns
// by position, so a new column must be added at the same place in the column list and in all the
// rows.
void UnitTablesTest::categoryTable_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("defaultId");
    QTest::addColumn<QString>("defaultSymbol");
    // Compared as a list, so the sequence matters as well as the members. Length, for example,
    // expects 2024, 2023, 2022, 2021 in falling order.
    QTest::addColumn<QList<int>>("mostCommon");
    QTest::addColumn<QList<int>>("order");

    // The order column is the sequence in which units() returns the units, which need not be
    // numeric: 2030 stands between 2015 and 2016, and 2029 between 2021 and 2022. Appending either
    // one at the end of the table would leave the count at 31 but fail the order check.
    QTest::newRow("length") << 0 << "Length" << 31 << 2010 << "m"
                            << QList<int>{2007, 2010, 2012, 2013, 2024, 2023, 2022, 2021}
                            << QList<int>{2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010,
                                          2011, 2012, 2013, 2014, 2015, 2030, 2016, 2017, 2018, 2019, 2020,
                                          2021, 2029, 2022, 2023, 2024, 2025, 2026, 2027, 2028};
    QTest::newRow("area") << 1 << "Area" << 25 << 1010 << QString::fromUtf8("m\u00b2")
                          << QList<int>{1007, 1010, 1008, 1021, 1022, 1024}
                          << QList<int>{1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012,
                                        1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024};
    // The default is the kilolitre, 3028, and not the cubic metre, 3010. The two are the same
    // size, as the conversion row "2 kl in m3" expects 2, but their ids and symbols differ, so
    // they cannot be swapped here.
    QTest::newRow("volume") << 2 << "Volume" << 49 << 3028 << "kl"
                            << QList<int>{3032, 3031, 3047, 3045, 3010, 3046, 3048}
                            << QList<int>{3000, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3011, 3012,
                                          3013, 3014, 3015, 3016, 3017, 3018, 3019, 3020, 3021, 3022, 3023, 3024, 3025,
                                          3026, 3027, 3028, 3029, 3030, 3031, 3032, 3033, 3034, 3035, 3036, 3037, 3038,
                                          3039, 3040, 3041, 3042, 3043, 3044, 3045, 3046, 3047, 3048};
    QTest::newRow("temperature") << 3 << "Temperature" << 8 << 6000 << "K" << QList<int>{6000, 6001, 6002}
                                 << QList<int>{6000, 6001, 6002, 6003, 6004, 6005, 6006, 6007};
    QTest::newRow("speed") << 4 << "Speed" << 9 << 9000 << "m/s" << QList<int>{9000, 9001, 9002, 9005, 9006}
                           << QList<int>{9000, 9001, 9002, 9003, 9004, 9005, 9006, 9007, 9008};
    QTest::newRow("mass") << 5 << "Mass" << 28 << 4007 << "kg" << QList<int>{4007, 4010, 4014, 4021, 4023, 4024}
                          << QList<int>{4000, 4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009,
                                        4010, 4011, 4012, 4013, 4014, 4015, 4016, 4017, 4018, 4019,
                                        4020, 4021, 4022, 4023, 4024, 4025, 4026, 4027};
    QTest::newRow("pressure") << 6 << "Pressure" << 30 << 5010 << "Pa" << QList<int>{5008, 5010, 5021, 5026, 5028}
                              << QList<int>{5000, 5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008, 5009,
                                            5010, 5011, 5012, 5013, 5014, 5015, 5016, 5017, 5018, 5019,
                                            5020, 5021, 5022, 5023, 5024, 5025, 5026, 5027, 5028, 5029};
    // The end of the order list is out of numeric sequence: 7027 and 7026 come after 7022 and
    // before 7023.
    QTest::newRow("energy") << 7 << "Energy" << 28 << 7010 << "J" << QList<int>{7010, 7007, 7024, 7021}
                            << QList<int>{7000, 7001, 7002, 7003, 7004, 7005, 7006, 7007, 7008, 7009,
                                          7010, 7011, 7012, 7013, 7014, 7015, 7016, 7017, 7018, 7019,
                                          7020, 7021, 7022, 7027, 7026, 7023, 7024, 7025};
    // The category ids go from 7 to 9 because 8 is currency, which has no row in this table.
    QTest::newRow("power") << 9 << "Power" << 22 << 10010 << "W" << QList<int>{10007, 10010, 10021}
                           << QList<int>{10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009, 10010,
                                         10011, 10012, 10013, 10014, 10015, 10016, 10017, 10018, 10019, 10020, 10021};
    QTest::newRow("time") << 10 << "Time" << 28 << 11010 << "s" << QList<int>{11010, 11021, 11023, 11024, 11027}
                          << QList<int>{11000, 11001, 11002, 11003, 11004, 11005, 11006, 11007, 11008, 11009,
                                        11010, 11011, 11012, 11013, 11014, 11015, 11016, 11017, 11018, 11019,
                                        11020, 11021, 11022, 11023, 11024, 11025, 11026, 11027};
    QTest::newRow("fuel efficiency") << 11 << "Fuel Efficiency" << 4 << 12000 << "l/100 km"
                                     << QList<int>{12000, 12001, 12002} << QList<int>{12000, 12001, 12002, 12003};
    // Density ids have gaps: after 13010 the next is 13021, and 13026 is not used. The
    // unregisteredIds rows check that lookups in those gaps find nothing.
    QTest::newRow("density") << 12 << "Density" << 9 << 13010 << QString::fromUtf8("kg/m\u00b3")
                             << QList<int>{13010, 13021, 13024}
                             << QList<int>{13010, 13021, 13022, 13023, 13024, 13025, 13027, 13028, 13029};
    QTest::newRow("acceleration") << 13 << "Acceleration" << 3 << 14000 << QString::fromUtf8("m/s\u00b2")
                                  << QList<int>{14000, 14001} << QList<int>{14000, 14001, 14002};
    QTest::newRow("angle") << 14 << "Angle" << 5 << 16000 << QString::fromUtf8("\u00b0")
                           << QList<int>{16000, 16001, 16003, 16004} << QList<int>{16000, 16001, 16002, 16003, 16004};
    QTest::newRow("frequency") << 15 << "Frequency" << 22 << 17010 << "Hz"
                               << QList<int>{17007, 17006, 17005, 17010, 17021}
                               << QList<int>{17000, 17001, 17002, 17003, 17004, 17005, 17006, 17007,
                                             17008, 17009, 17010, 17011, 17012, 17013, 17014, 17015,
                                             17016, 17017, 17018, 17019, 17020, 17021};
    QTest::newRow("force") << 16 << "Force" << 25 << 15010 << "N" << QList<int>{15007, 15010}
                           << QList<int>{15000, 15001, 15002, 15003, 15004, 15005, 15006, 15007, 15008,
                                         15009, 15010, 15011, 15012, 15013, 15014, 15015, 15016, 15017,
                                         15018, 15019, 15020, 15021, 15022, 15023, 15024};
}

void UnitTablesTest::categoryTable()
{
    // QFETCH looks a column up by this variable's name and checks its type, both at run time.
    // Renaming a column or changing its type in the data function compiles, but fails when the
    // test runs.
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(int, defaultId);
    QFETCH(QString, defaultSymbol);
    QFETCH(QList<int>, mostCommon);
    QFETCH(QList<int>, order);

    Converter converter;
    // The category is borrowed through a raw pointer: the test never deletes it, and uses it only
    // while the converter is alive.
    UnitCategory *category = converter.category(id);
    QCOMPARE(category->id(), id);
    QCOMPARE(category->name(), name);
    QCOMPARE(category->description(), QString());
    QVERIFY2(category->url().isEmpty(), qPrintable(category->url().toString()));
    // The count overlaps with the order comparison at the end, but it fails first and gives a
    // short message when a unit was added or dropped. It also catches a row whose own count and id
    // list disagree.
    QCOMPARE(category->units().size(), count);
    // QVERIFY returns from the function on failure, so the next two lines are not reached with a
    // null default unit.
    QVERIFY(category->defaultUnit());
    QCOMPARE(category->defaultUnit()->id(), defaultId);
    QCOMPARE(category->defaultUnit()->symbol(), defaultSymbol);

    QList<int> commonIds;
    for (const UnitPtr &unit : category->mostCommonUnits()) {
        // Has to come before id() is called. A most common id that names no unit could show up as
        // a null entry, which this reports instead of dereferencing.
        QVERIFY2(unit, "a most common unit is missing");
        commonIds.append(unit->id());
    }
    QCOMPARE(commonIds, mostCommon);

    QList<int> ids;
    for (const UnitPtr &unit : category->units()) {
        ids.append(unit->id());
        // Ties the unit back to the very category object it was listed by, since pointers are
        // compared, not ids.
        QCOMPARE(unit->category(), category);
        QVERIFY(unit->isValid());
        // Lookup by id must give back the same unit as the listing, here through the category and
        // on the next line through the converter, which searches without being told the category.
        // Two units sharing an id would fail one of these checks. The message carries the id
        // because the loop covers the whole table.
        QVERIFY2(category->unit(unit->id()) == unit, qPrintable(QString::number(unit->id())));
        QVERIFY2(converter.unit(unit->id()) == unit, qPrintable(QString::number(unit->id())));
    }
    QCOMPARE(ids, order);
}

// A unitId of -1 means that the name must not be found. Names are resolved within one category, so
// the same text may appear several times with different results: "N" is 6005 in temperature, 4026
// in mass and 15010 in force. Each row tag starts with the category id to keep such rows apart.
void UnitTablesTest::lookupInCategory_data()
{
    QTest::addColumn<int>("categoryId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("unitId");

    QTest::newRow("0: km") << 0 << "km" << 2007;
    // Letter case counts: "km" is found and "KM" is not. Folding case would also merge names that
    // differ in nothing else, such as "mPa" (5013) and "MPa" (5006).
    QTest::newRow("0: KM") << 0 << "KM" << -1;
    QTest::newRow("0: um") << 0 << "um" << 2014;
    // Tags are kept to ASCII, with a question mark in place of each other character. This row uses
    // U+00B5, the micro sign, which is accepted just like the plain letter u.
    QTest::newRow("0: ?m") << 0 << QString::fromUtf8("\u00b5m") << 2014;
    // U+03BC, the Greek letter mu, looks the same as the micro sign but is a different character,
    // and it is not a known name. The trailing apostrophe keeps this tag distinct from the one
    // above.
    QTest::newRow("0: ?m'") << 0 << QString::fromUtf8("\u03bcm") << -1;
    // "mil", "point" and "thou" are three names for one unit, 2029, so all of them convert with
    // its factor of 2.54e-05 m.
    QTest::newRow("0: mil") << 0 << "mil" << 2029;
    QTest::newRow("0: point") << 0 << "point" << 2029;
    QTest::newRow("0: thou") << 0 << "thou" << 2029;
    // The tag spells the double quote as dq. The same character means an inch here and an arc
    // second, 16004, in the angle category.
    QTest::newRow("0: dq") << 0 << "\"" << 2021;
    QTest::newRow("0: Angstrom") << 0 << "Angstrom" << 2030;
    QTest::newRow("0: ?") << 0 << QString::fromUtf8("\u00c5") << 2030;
    QTest::newRow("0: nm") << 0 << "nm" << 2015;
    QTest::newRow("0: lightyears") << 0 << "lightyears" << 2026;
    QTest::newRow("3: C") << 3 << "C" << 6001;
    QTest::newRow("3: F") << 3 << "F" << 6002;
    QTest::newRow("3: N") << 3 << "N" << 6005;
    QTest::newRow("3: Ra") << 3 << "Ra" << 6003;
    QTest::newRow("3: ?R") << 3 << QString::fromUtf8("\u00b0R") << 6003;
    QTest::newRow("3: R") << 3 << "R" << 6003;
    QTest::newRow("3: Re") << 3 << "Re" << 6006;
    QTest::newRow("3: ?Re") << 3 << QString::fromUtf8("\u00b0Re") << 6006;
    QTest::newRow("3: R?") << 3 << QString::fromUtf8("R\u00e9") << 6006;
    QTest::newRow("3: Ro") << 3 << "Ro" << 6007;
    QTest::newRow("3: ?Ro") << 3 << QString::fromUtf8("\u00b0Ro") << 6007;
    // A lower case "c" is no temperature, though "C" is 6001. In the speed category the same "c"
    // does name a unit, 9007.
    QTest::newRow("3: c") << 3 << "c" << -1;
    // The names a unit answers to are separate from the symbol it prints. Unit 9008 is found as
    // "Bft" and not as "bft", while the symbolString and texts rows expect "bft" as its symbol.
    QTest::newRow("4: Bft") << 4 << "Bft" << 9008;
    QTest::newRow("4: bft") << 4 << "bft" << -1;
    QTest::newRow("4: mach") << 4 << "mach" << 9006;
    QTest::newRow("4: Mach") << 4 << "Mach" << -1;
    QTest::newRow("4: Ma") << 4 << "Ma" << 9006;
    QTest::newRow("4: c") << 4 << "c" << 9007;
    QTest::newRow("4: fps") << 4 << "fps" << 9003;
    QTest::newRow("4: ips") << 4 << "ips" << 9004;
    // Speed accepts "ms" and "kmh" without the slash. In the time category "ms" is the
    // millisecond, 11013, so the text alone does not settle the unit.
    QTest::newRow("4: ms") << 4 << "ms" << 9000;
    QTest::newRow("4: kmh") << 4 << "kmh" << 9001;
    QTest::newRow("1: m?") << 1 << QString::fromUtf8("m\u00b2") << 1010;
    // An exponent can be written in several ways: the superscript character, "^2", a bare "2" and
    // "/-2" all lead to 1010. The volume rows expect the same forms with a 3 for 3010.
    QTest::newRow("1: m^2") << 1 << "m^2" << 1010;
    QTest::newRow("1: m2") << 1 << "m2" << 1010;
    QTest::newRow("1: m/-2") << 1 << "m/-2" << 1010;
    QTest::newRow("1: square meter") << 1 << "square meter" << 1010;
    QTest::newRow("1: square meters") << 1 << "square meters" << 1010;
    QTest::newRow("1: hectare") << 1 << "hectare" << 1008;
    QTest::newRow("1: hectares") << 1 << "hectares" << 1008;
    QTest::newRow("1: sq ft") << 1 << "sq ft" << 1022;
    QTest::newRow("1: sq in") << 1 << "sq in" << 1023;
    QTest::newRow("1: sq mi") << 1 << "sq mi" << 1024;
    QTest::newRow("1: Mm?") << 1 << QString::fromUtf8("Mm\u00b2") << 1006;
    QTest::newRow("1: mm?") << 1 << QString::fromUtf8("mm\u00b2") << 1013;
    QTest::newRow("1: um?") << 1 << QString::fromUtf8("um\u00b2") << 1014;
    QTest::newRow("1: ?m?") << 1 << QString::fromUtf8("\u00b5m\u00b2") << 1014;
    // Related spellings are not derived from one another. "hectare" is known but "ha" is not, and
    // "sq ft", "sq in" and "sq mi" exist without a matching "sq m".
    QTest::newRow("1: ha") << 1 << "ha" << -1;
    QTest::newRow("1: sq m") << 1 << "sq m" << -1;
    QTest::newRow("2: kl") << 2 << "kl" << 3028;
    QTest::newRow("2: m?") << 2 << QString::fromUtf8("m\u00b3") << 3010;
    QTest::newRow("2: m^3") << 2 << "m^3" << 3010;
    QTest::newRow("2: m3") << 2 << "m3" << 3010;
    QTest::newRow("2: m/-3") << 2 << "m/-3" << 3010;
    // "fl" alone is 3038, a different unit from the fluid ounce, 3045, which needs "oz" in its
    // name. The bare "oz" below names no volume at all.
    QTest::newRow("2: fl") << 2 << "fl" << 3038;
    QTest::newRow("2: fl oz") << 2 << "fl oz" << 3045;
    QTest::newRow("2: fl.oz.") << 2 << "fl.oz." << 3045;
    QTest::newRow("2: fl. oz.") << 2 << "fl. oz." << 3045;
    QTest::newRow("2: oz.fl.") << 2 << "oz.fl." << 3045;
    QTest::newRow("2: oz. fl.") << 2 << "oz. fl." << 3045;
    QTest::newRow("2: oz") << 2 << "oz" << -1;
    QTest::newRow("2: l") << 2 << "l" << 3031;
    QTest::newRow("2: L") << 2 << "L" << -1;
    QTest::newRow("2: Ml") << 2 << "Ml" << 3027;
    QTest::newRow("2: ml") << 2 << "ml" << 3034;
    QTest::newRow("2: ul") << 2 << "ul" << 3035;
    QTest::newRow("2: ?l") << 2 << QString::fromUtf8("\u00b5l") << 3035;
    QTest::newRow("2: p") << 2 << "p" << 3048;
    QTest::newRow("2: gallon") << 2 << "gallon" << 3047;
    QTest::newRow("5: tonne") << 5 << "tonne" << 4021;
    QTest::newRow("5: ug") << 5 << "ug" << 4014;
    QTest::newRow("5: t oz") << 5 << "t oz" << 4025;
    QTest::newRow("5: t") << 5 << "t" << 4021;
    QTest::newRow("5: Kg") << 5 << "Kg" << -1;
    QTest::newRow("5: Kilogram") << 5 << "Kilogram" << -1;
    // Mass has newton entries of its own, 4026 and 4027, which are distinct from the force units
    // 15010 and 15007 and convert to grams and kilograms.
    QTest::newRow("5: N") << 5 << "N" << 4026;
    QTest::newRow("5: g") << 5 << "g" << 4010;
    QTest::newRow("5: kilonewtons") << 5 << "kilonewtons" << 4027;
    QTest::newRow("6: mb") << 6 << "mb" << 5022;
    QTest::newRow("6: uPa") << 6 << "uPa" << 5014;
    QTest::newRow("6: indq") << 6 << "in\"" << 5028;
    QTest::newRow("6: Torr") << 6 << "Torr" << 5024;
    QTest::newRow("6: torr") << 6 << "torr" << -1;
    QTest::newRow("6: mPa") << 6 << "mPa" << 5013;
    QTest::newRow("6: MPa") << 6 << "MPa" << 5006;
    QTest::newRow("6: pound-force per square inches") << 6 << "pound-force per square inches" << 5027;
    QTest::newRow("6: bar") << 6 << "bar" << 5021;
    // The molar energy units answer to a lower case j only: "J/mol" and "kJ/mol" are refused,
    // "j/mol" and "kj/mol" are accepted.
    QTest::newRow("7: J/mol") << 7 << "J/mol" << -1;
    QTest::newRow("7: kJ/mol") << 7 << "kJ/mol" << -1;
    QTest::newRow("7: j/mol") << 7 << "j/mol" << 7027;
    QTest::newRow("7: kj/mol") << 7 << "kj/mol" << 7026;
    // In the energy category "nm" means a photon's wavelength, 7025, whereas in length it is the
    // nanometre, 2015.
    QTest::newRow("7: nm") << 7 << "nm" << 7025;
    QTest::newRow("7: photon wavelength") << 7 << "photon wavelength" << 7025;
    QTest::newRow("7: uJ") << 7 << "uJ" << 7014;
    QTest::newRow("7: GDA") << 7 << "GDA" << 7021;
    QTest::newRow("10: Ms") << 10 << "Ms" << 11006;
    QTest::newRow("10: ms") << 10 << "ms" << 11013;
    QTest::newRow("10: us") << 10 << "us" << 11014;
    QTest::newRow("10: ?s") << 10 << QString::fromUtf8("\u00b5s") << 11014;
    QTest::newRow("10: S") << 10 << "S" << -1;
    QTest::newRow("10: Sec") << 10 << "Sec" << -1;
    QTest::newRow("10: w") << 10 << "w" << -1;
    QTest::newRow("10: lpy") << 10 << "lpy" << -1;
    QTest::newRow("10: week") << 10 << "week" << 11024;
    QTest::newRow("10: weeks") << 10 << "weeks" << 11024;
    QTest::newRow("10: leap year") << 10 << "leap year" << 11026;
    QTest::newRow("10: leap years") << 10 << "leap years" << 11026;
    QTest::newRow("10: second") << 10 << "second" << 11010;
    QTest::newRow("10: minute") << 10 << "minute" << 11021;
    // "y" and "a" are different years: 11027 has 365 days and 11025 has 365.25, as the conversion
    // rows show.
    QTest::newRow("10: y") << 10 << "y" << 11027;
    QTest::newRow("10: a") << 10 << "a" << 11025;
    QTest::newRow("15: RPM") << 15 << "RPM" << 17021;
    QTest::newRow("15: rpm") << 15 << "rpm" << -1;
    QTest::newRow("15: revolutions per minute") << 15 << "revolutions per minute" << 17021;
    QTest::newRow("15: revolution per minute") << 15 << "revolution per minute" << 17021;
    // The plural is a plain "s" added to the name, and formatting() expects the same "kilohertzs"
    // for an amount of 2.
    QTest::newRow("15: kilohertzs") << 15 << "kilohertzs" << 17007;
    QTest::newRow("15: kHz") << 15 << "kHz" << 17007;
    QTest::newRow("15: uHz") << 15 << "uHz" << 17014;
    QTest::newRow("9: mW") << 9 << "mW" << 10013;
    QTest::newRow("9: MW") << 9 << "MW" << 10006;
    QTest::newRow("9: HP") << 9 << "HP" << -1;
    QTest::newRow("9: hp") << 9 << "hp" << 10021;
    QTest::newRow("9: uW") << 9 << "uW" << 10014;
    QTest::newRow("9: ?W") << 9 << QString::fromUtf8("\u00b5W") << 10014;
    QTest::newRow("9: kilowatts") << 9 << "kilowatts" << 10007;
    QTest::newRow("16: uN") << 16 << "uN" << 15014;
    QTest::newRow("16: kilogram-force") << 16 << "kilogram-force" << 15022;
    QTest::newRow("16: lbf") << 16 << "lbf" << 15023;
    QTest::newRow("16: pound-force") << 16 << "pound-force" << 15023;
    QTest::newRow("16: N") << 16 << "N" << 15010;
    QTest::newRow("16: newton") << 16 << "newton" << 15010;
    QTest::newRow("16: kN") << 16 << "kN" << 15007;
    QTest::newRow("16: kilonewton") << 16 << "kilonewton" << 15007;
    QTest::newRow("16: ?m") << 16 << QString::fromUtf8("\u00b5m") << -1;
    QTest::newRow("16: ?N") << 16 << QString::fromUtf8("\u00b5N") << 15014;
    QTest::newRow("14: MOA") << 14 << "MOA" << 16003;
    // The one-word "arcminute" is a name, but "arc minutes" is not, even though texts() expects it
    // as the description of 16003. A description is therefore not automatically something the user
    // can type.
    QTest::newRow("14: arcminute") << 14 << "arcminute" << 16003;
    QTest::newRow("14: gon") << 14 << "gon" << 16002;
    QTest::newRow("14: grade") << 14 << "grade" << 16002;
    QTest::newRow("14: deg") << 14 << "deg" << 16000;
    QTest::newRow("14: arc minutes") << 14 << "arc minutes" << -1;
    QTest::newRow("14: arc seconds") << 14 << "arc seconds" << -1;
    QTest::newRow("14: second") << 14 << "second" << 16004;
    QTest::newRow("14: minute") << 14 << "minute" << 16003;
    QTest::newRow("14: dq") << 14 << "\"" << 16004;
    QTest::newRow("14: '") << 14 << "'" << 16003;
    QTest::newRow("13: m/s^2") << 13 << "m/s^2" << 14000;
    QTest::newRow("13: m/s2") << 13 << "m/s2" << 14000;
    QTest::newRow("13: g") << 13 << "g" << 14002;
    QTest::newRow("13: ft/s2") << 13 << "ft/s2" << 14001;
    // The capital L is accepted here although the volume category refuses a bare "L". The space
    // before "km" is part of the name, so "L/100km" finds nothing.
    QTest::newRow("11: L/100 km") << 11 << "L/100 km" << 12000;
    QTest::newRow("11: L/100km") << 11 << "L/100km" << -1;
    QTest::newRow("11: l/100 km") << 11 << "l/100 km" << 12000;
    QTest::newRow("11: km/l") << 11 << "km/l" << 12003;
    QTest::newRow("11: mpg (imperial)") << 11 << "mpg (imperial)" << 12002;
    QTest::newRow("11: mpg") << 11 << "mpg" << 12001;
    QTest::newRow("12: g/l") << 12 << "g/l" << 13022;
    QTest::newRow("12: kg/m?") << 12 << QString::fromUtf8("kg/m\u00b3") << 13010;
}

void UnitTablesTest::lookupInCategory()
{
    QFETCH(int, categoryId);
    QFETCH(QString, name);
    QFETCH(int, unitId);

    Converter converter;
    UnitCategory *category = converter.category(categoryId);
    const UnitPtr unit = category->unit(name);
    // hasUnit() and unit() must agree, so both are asked about the same name. For a row with -1
    // the expected answer is false.
    QCOMPARE(category->hasUnit(name), unitId != -1);
    if (unitId == -1) {
        // The conditional keeps the message from calling id() on a null unit, which is the normal
        // case in this branch, whether or not the macro evaluates its message when the check
        // passes.
        QVERIFY2(!unit, qPrintable(QStringLiteral("'%1' names unit %2").arg(name).arg(unit ? unit->id() : 0)));
    } else {
        QVERIFY2(unit, qPrintable(QStringLiteral("'%1' names no unit").arg(name)));
        QCOMPARE(unit->id(), unitId);
    }
}

void UnitTablesTest::unregisteredIds_data()
{
    QTest::addColumn<int>("categoryId");
    QTest::addColumn<int>("unitId");

    // These ten ids fill the gap between 13010 and 13021 in the density category. The tag comes
    // from a temporary string, which is fine because newRow() keeps its own copy.
    for (int id = 13011; id <= 13020; ++id)
        QTest::newRow(qPrintable(QString::number(id))) << 12 << id;
    QTest::newRow("13026") << 12 << 13026;
    QTest::newRow("13030") << 12 << 13030;
    // One past the highest length id, 2030. The row below does the same for time, whose last id is
    // 11027.
    QTest::newRow("2031") << 0 << 2031;
    QTest::newRow("11028") << 10 << 11028;
    // 2010 is the metre, a perfectly good id, but a category must not hand out a unit that belongs
    // to another one.
    QTest::newRow("a length id in time") << 10 << 2010;
}

void UnitTablesTest::unregisteredIds()
{
    QFETCH(int, categoryId);
    QFETCH(int, unitId);

    Converter converter;
    QVERIFY(!converter.category(categoryId)->unit(unitId));
}

// Expected values are the exact doubles the conversion yields, not rounded textbook figures. A
// different factor, or the same arithmetic done in another order, can change the last digits and
// fail a row.
void UnitTablesTest::conversion_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("expected");

    QTest::newRow("1 mi in m") << 1.0 << 2024 << 2010 << 1609.34;
    QTest::newRow("1 km in mi") << 1.0 << 2007 << 2024 << 0.6213727366498067;
    // Rounding leaves this a hair below 1: 12 * 0.0254 is already slightly less than 0.3048 in
    // doubles. An expected 1.0 would fail the exact comparison.
    QTest::newRow("12 in in ft") << 12.0 << 2021 << 2022 << 0.9999999999999998;
    QTest::newRow("1 in in thou") << 1.0 << 2021 << 2029 << 999.9999999999999;
    QTest::newRow("0 C in K") << 0.0 << 6001 << 6000 << 273.15;
    QTest::newRow("32 F in C") << 32.0 << 6002 << 6001 << 0.0;
    QTest::newRow("100 C in F") << 100.0 << 6001 << 6002 << 211.99999999999994;
    QTest::newRow("212 F in C") << 212.0 << 6002 << 6001 << 100.00000000000006;
    // This scale runs downwards: 100 C gives 0 and, a few rows below, 0 C gives 150, so each
    // degree Celsius takes away 1.5.
    QTest::newRow("100 C in De") << 100.0 << 6001 << 6004 << 0.0;
    QTest::newRow("100 C in N") << 100.0 << 6001 << 6005 << 33.0;
    QTest::newRow("100 C in Re") << 100.0 << 6001 << 6006 << 80.0;
    // Needs both a factor and an offset: 100 * 0.525 + 7.5 = 60. The row for 0 C isolates the
    // offset of 7.5.
    QTest::newRow("100 C in Ro") << 100.0 << 6001 << 6007 << 60.0;
    QTest::newRow("0 C in De") << 0.0 << 6001 << 6004 << 150.0;
    QTest::newRow("0 C in Ro") << 0.0 << 6001 << 6007 << 7.5;
    // Follows from the stored factor 0.555556, a rounded 5/9: 100 / 0.555556 = 179.99986 and not
    // 180.
    QTest::newRow("100 K in R") << 100.0 << 6000 << 6003 << 179.9998560001152;
    // Temperatures below absolute zero are converted like any other number. Nothing is clamped,
    // and the result still has to count as valid.
    QTest::newRow("-300 C in K") << -300.0 << 6001 << 6000 << -26.850000000000023;
    // The Beaufort scale is a power law, speed = 0.836 * B^1.5: for 12 that is 0.836 * 41.569 =
    // 34.752 m/s. The way back raises to 2/3, so 10 m/s gives 5.23, and no step rounds to a whole
    // force.
    QTest::newRow("12 Bft in m/s") << 12.0 << 9008 << 9000 << 34.75186740306195;
    QTest::newRow("10 m/s in Bft") << 10.0 << 9000 << 9008 << 5.230330692114167;
    QTest::newRow("34.75.. m/s in Bft") << 34.75186740306195 << 9000 << 9008 << 11.999999999999998;
    // A negative base has no real fractional power, so the result is NaN, yet the Value must still
    // report itself valid. Plain == never matches NaN with NaN, so this row relies on
    // VEXA_COMPARE_EXACT accepting the pair.
    QTest::newRow("negative speed in Bft") << -1.0 << 9000 << 9008 << std::nan("");
    QTest::newRow("100 km/h in m/s") << 100.0 << 9001 << 9000 << 27.777800000000003;
    // The factor for km/h is the rounded 0.277778, so the way back gives 1 / 0.277778 = 3.59999712
    // instead of 3.6.
    QTest::newRow("1 m/s in km/h") << 1.0 << 9000 << 9001 << 3.5999971200023038;
    QTest::newRow("1 acre in ft2") << 1.0 << 1021 << 1022 << 43560.05726402807;
    QTest::newRow("1 mi2 in acres") << 1.0 << 1024 << 1021 << 639.9999011579348;
    QTest::newRow("1 km2 in m2") << 1.0 << 1007 << 1010 << 1000000.0;
    QTest::newRow("1 cm2 in m2") << 1.0 << 1012 << 1010 << 0.0001;
    // The ratio is 6.66 and not 8 because the two units come from different systems: the gallon is
    // the U.S. liquid one, about 3.785 l, and the pint is about 0.568 l.
    QTest::newRow("1 gallon in pints") << 1.0 << 3047 << 3048 << 6.661393268234138;
    QTest::newRow("1 gallon in fl oz") << 1.0 << 3047 << 3045 << 128.000067628113;
    QTest::newRow("1 cup in fl oz") << 1.0 << 3046 << 3045 << 8.0;
    QTest::newRow("1 ft3 in l") << 1.0 << 3042 << 3031 << 28.3168;
    QTest::newRow("1 l in kl") << 1.0 << 3031 << 3028 << 0.001;
    QTest::newRow("2 kl in m3") << 2.0 << 3028 << 3010 << 2.0;
    QTest::newRow("16 oz in g") << 16.0 << 4024 << 4010 << 453.592;
    QTest::newRow("1 lb in g") << 1.0 << 4023 << 4010 << 453.592;
    // Treats a newton as the mass that weighs that much: 1000 / 101.937 implies a gravity of about
    // 9.81 m/s2. The acceleration unit 14002 uses 9.80665, so the two tables hold independent
    // figures.
    QTest::newRow("1 N in g") << 1.0 << 4026 << 4010 << 101.937;
    QTest::newRow("1 kN in kg") << 1.0 << 4027 << 4007 << 101.937;
    QTest::newRow("1 kN in N") << 1.0 << 4027 << 4026 << 1000.0;
    QTest::newRow("1 t in kg") << 1.0 << 4021 << 4007 << 1000.0;
    QTest::newRow("1 atm in hPa") << 1.0 << 5026 << 5008 << 1013.25;
    QTest::newRow("1 atm in Torr") << 1.0 << 5026 << 5024 << 760.0021001785152;
    QTest::newRow("1 Torr in mmHg") << 1.0 << 5024 << 5029 << 1.0;
    QTest::newRow("1 mbar in hPa") << 1.0 << 5022 << 5008 << 1.0;
    QTest::newRow("1 bar in hPa") << 1.0 << 5021 << 5008 << 1000.0;
    QTest::newRow("1 psi in kPa") << 1.0 << 5027 << 5007 << 6.89476;
    QTest::newRow("1 inHg in hPa") << 1.0 << 5028 << 5008 << 33.8639;
    // Wavelength and energy are inversely related, so the product stays constant at about 1239.84
    // for eV and nm. The 500 nm row further down follows from it: 1239.84 / 500 = 2.4797 eV.
    QTest::newRow("1 eV in nm") << 1.0 << 7022 << 7025 << 1239.8391568961688;
    QTest::newRow("500 nm in J") << 500.0 << 7025 << 7010 << 3.9728910007918066e-19;
    QTest::newRow("500 nm in eV") << 500.0 << 7025 << 7022 << 2.4796783137923373;
    QTest::newRow("1 Ry in eV") << 1.0 << 7023 << 7022 << 13.605649802144578;
    QTest::newRow("1 Ry in nm") << 1.0 << 7023 << 7025 << 91.1267873953907;
    QTest::newRow("1 GDA in kcal") << 1.0 << 7021 << 7024 << 2000.0;
    QTest::newRow("1 kcal in kJ") << 1.0 << 7024 << 7007 << 4.1868;
    QTest::newRow("1 kJ/mol in J/mol") << 1.0 << 7026 << 7027 << 999.9999999999999;
    // The reciprocal of zero is infinity in both directions. It is passed on as an ordinary
    // number, and the result stays valid.
    QTest::newRow("0 nm in J") << 0.0 << 7025 << 7010 << inf;
    QTest::newRow("0 J in nm") << 0.0 << 7010 << 7025 << inf;
    QTest::newRow("90 min in h") << 90.0 << 11021 << 11022 << 1.5;
    // Three years of different length: 365.25 days for 11025, 366 for the leap year 11026 and 365
    // for 11027.
    QTest::newRow("1 a in d") << 1.0 << 11025 << 11023 << 365.25;
    QTest::newRow("1 lpy in d") << 1.0 << 11026 << 11023 << 366.0;
    QTest::newRow("1 y in d") << 1.0 << 11027 << 11023 << 365.0;
    QTest::newRow("1 ks in s") << 1.0 << 11007 << 11010 << 1000.0;
    QTest::newRow("1 us in ns") << 1.0 << 11014 << 11015 << 999.9999999999999;
    QTest::newRow("60 RPM in Hz") << 60.0 << 17021 << 17010 << 1.0;
    QTest::newRow("1 MHz in kHz") << 1.0 << 17006 << 17007 << 1000.0;
    QTest::newRow("1 hp in W") << 1.0 << 10021 << 10010 << 735.499;
    QTest::newRow("100 kW in hp") << 100.0 << 10007 << 10021 << 135.96211551613257;
    QTest::newRow("1 kp in N") << 1.0 << 15022 << 15010 << 9.80665;
    QTest::newRow("1 kp in lbf") << 1.0 << 15022 << 15023 << 2.204622431164631;
    QTest::newRow("100000 dyn in N") << 100000.0 << 15021 << 15010 << 1.0;
    QTest::newRow("pi rad in deg") << 3.141592653589793 << 16001 << 16000 << 180.0;
    QTest::newRow("90 deg in rad") << 90.0 << 16000 << 16001 << 1.5707963267948966;
    QTest::newRow("200 grad in deg") << 200.0 << 16002 << 16000 << 180.0;
    QTest::newRow("1 deg in arc minutes") << 1.0 << 16000 << 16003 << 60.0;
    QTest::newRow("1 deg in arc seconds") << 1.0 << 16000 << 16004 << 3600.0;
    QTest::newRow("1 g/l in kg/m3") << 1.0 << 13022 << 13010 << 1.0;
    QTest::newRow("1 g/ml in kg/l") << 1.0 << 13023 << 13021 << 1.0;
    QTest::newRow("1 lb/ft3 in kg/m3") << 1.0 << 13028 << 13010 << 16.0184634;
    QTest::newRow("1 g in m/s2") << 1.0 << 14002 << 14000 << 9.80665;
    QTest::newRow("1 ft/s2 in m/s2") << 1.0 << 14001 << 14000 << 0.3048;
    // Distance per fuel and fuel per distance are reciprocal: 235.2 / 10 = 23.52, and 30 mpg gives
    // 235.2 / 30 = 7.84. The imperial gallon uses 282.5 instead, so 30 mpg is 282.5 / 7.84 = 36.03
    // imperial, reached by way of l/100 km.
    QTest::newRow("10 mpg in l/100 km") << 10.0 << 12001 << 12000 << 23.52;
    QTest::newRow("30 mpg in l/100 km") << 30.0 << 12001 << 12000 << 7.84;
    QTest::newRow("30 mpg in mpg imperial") << 30.0 << 12001 << 12002 << 36.03316326530612;
    QTest::newRow("30 mpg in kmpl") << 30.0 << 12001 << 12003 << 12.755102040816327;
    QTest::newRow("5 l/100 km in kmpl") << 5.0 << 12000 << 12003 << 20.0;
    QTest::newRow("5 l/100 km in mpg") << 5.0 << 12000 << 12001 << 47.04;
    QTest::newRow("5 l/100 km in mpg imperial") << 5.0 << 12000 << 12002 << 56.5;
    // The ends of the reciprocal scale: zero distance per gallon needs infinite fuel, and infinite
    // mpg needs none. The negative row shows that the sign is kept and not rejected.
    QTest::newRow("0 mpg in l/100 km") << 0.0 << 12001 << 12000 << inf;
    QTest::newRow("infinite mpg in l/100 km") << inf << 12001 << 12000 << 0.0;
    QTest::newRow("-10 mpg in l/100 km") << -10.0 << 12001 << 12000 << -23.52;
}

void UnitTablesTest::conversion()
{
    QFETCH(double, number);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, expected);

    // Value finds the unit from its bare id, without a Converter being passed in. An id it could
    // not resolve would be expected to stop the row at the next check.
    const Value value(number, from);
    QVERIFY(value.isValid());
    const Value result = value.convertTo(to);
    QVERIFY(result.isValid());
    QCOMPARE(result.unit()->id(), to);
    // Exact on purpose: the usual QCOMPARE for doubles tolerates small relative differences and
    // would hide a change in the last digits.
    VEXA_COMPARE_EXACT(result.number(), expected);

    // convertTo() takes either an id or a unit pointer. The second form is given a unit obtained
    // from a separate Converter and must produce the identical double.
    Converter converter;
    VEXA_COMPARE_EXACT(value.convertTo(converter.unit(to)).number(), expected);
}

void UnitTablesTest::functorUnitsReportFactorOne_data()
{
    QTest::addColumn<int>("unitId");
    QTest::addColumn<double>("number");

    // Units whose conversion is done by a function: offsets, the Beaufort power law, reciprocals,
    // and the radian. Rankine, 6003, is absent because it is a plain multiple with the factor
    // 0.555556, and 12000 because it is the default unit of its category.
    const int ids[] = {6001, 6002, 6004, 6005, 6006, 6007, 9008, 7025, 16001, 12001, 12002, 12003};
    for (int id : ids)
        QTest::newRow(qPrintable(QString::number(id))) << id << 3.0;
}

void UnitTablesTest::functorUnitsReportFactorOne()
{
    QFETCH(int, unitId);
    QFETCH(double, number);

    Converter converter;
    const UnitPtr unit = converter.unit(unitId);
    // A multiplier of 1.0 does not mean that such a unit equals the default unit. Code that scales
    // by multiplier() alone would turn 3 mpg into 3 l/100 km, whereas the functor gives 235.2 / 3
    // = 78.4.
    QCOMPARE(unit->multiplier(), 1.0);
    // The functor, not the reported factor, carries the amount there and back.
    const double through = unit->fromDefault(unit->toDefault(number));
    // A tolerance is used here, unlike in conversion(), because going there and back may lose the
    // last digits. NaN fails as well, since any comparison with it is false.
    QVERIFY2(std::fabs(through - number) < 1e-9, qPrintable(QString::number(through, 'g', 17)));
}

// The wording depends on the amount: exactly one, another whole number and a fraction may each
// have their own text. The rows take 1, 2 or 3, and 2.5 to reach these cases.
void UnitTablesTest::formatting_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("unitId");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1.0 of 2030") << 1.0 << 2030 << -1 << QString::fromUtf8("1 \u00c5ngstr\u00f6m");
    QTest::newRow("2.0 of 2030") << 2.0 << 2030 << -1 << QString::fromUtf8("2 \u00c5ngstr\u00f6ms");
    QTest::newRow("2.5 of 2030") << 2.5 << 2030 << -1 << QString::fromUtf8("2.5 \u00c5ngstr\u00f6ms");
    QTest::newRow("1.0 of 2029") << 1.0 << 2029 << -1 << "1 thousandth of an inch";
    QTest::newRow("3.0 of 2029") << 3.0 << 2029 << -1 << "3 thousandths of an inch";
    // The name comes before the number for this unit, so the text has to come from a pattern with
    // a place for the number and cannot be built by appending a name.
    QTest::newRow("2.0 of 9006") << 2.0 << 9006 << -1 << "Mach 2";
    QTest::newRow("1.0 of 9006") << 1.0 << 9006 << -1 << "Mach 1";
    QTest::newRow("2.5 of 9006") << 2.5 << 9006 << -1 << "Mach 2.5";
    QTest::newRow("1.0 of 5028") << 1.0 << 5028 << -1 << "1 inches of mercury";
    QTest::newRow("1.0 of 5029") << 1.0 << 5029 << -1 << "1 millimeters of mercury";
    QTest::newRow("1.0 of 5027") << 1.0 << 5027 << -1 << "1 pound-force per square inch";
    QTest::newRow("1.0 of 5024") << 1.0 << 5024 << -1 << "1 torr";
    QTest::newRow("2.0 of 5027") << 2.0 << 5027 << -1 << "2 pound-force per square inch";
    // A fraction takes a different text from a whole number above one: 2 gives "inch" and 2.5
    // gives "inches" in this unit. For 11027 the pair is "2 years" and "2.5 year", the latter
    // matching the description that texts() expects.
    QTest::newRow("2.5 of 5027") << 2.5 << 5027 << -1 << "2.5 pound-force per square inches";
    QTest::newRow("1.0 of 7021") << 1.0 << 7021 << -1 << "1 guideline daily amount";
    QTest::newRow("3.0 of 7021") << 3.0 << 7021 << -1 << "3 guideline daily amount";
    QTest::newRow("1.0 of 7027") << 1.0 << 7027 << -1 << "1 joule per mole";
    QTest::newRow("2.0 of 7026") << 2.0 << 7026 << -1 << "2 kilojoules per mole";
    QTest::newRow("1.0 of 7025") << 1.0 << 7025 << -1 << "1 nanometer";
    QTest::newRow("1.0 of 3047") << 1.0 << 3047 << -1 << "1 gallon (U.S. liquid)";
    QTest::newRow("2.0 of 3047") << 2.0 << 3047 << -1 << "2 gallons (U.S. liquid)";
    QTest::newRow("1.0 of 1010") << 1.0 << 1010 << -1 << "1 square meter";
    QTest::newRow("1.0 of 4021") << 1.0 << 4021 << -1 << "1 ton";
    QTest::newRow("2.0 of 6001") << 2.0 << 6001 << -1 << "2 degrees Celsius";
    QTest::newRow("1.0 of 6003") << 1.0 << 6003 << -1 << "1 Rankine";
    QTest::newRow("1.0 of 11023") << 1.0 << 11023 << -1 << "1 day";
    QTest::newRow("2.0 of 11023") << 2.0 << 11023 << -1 << "2 days";
    QTest::newRow("2.5 of 11023") << 2.5 << 11023 << -1 << "2.5 days";
    QTest::newRow("2.5 of 11027") << 2.5 << 11027 << -1 << "2.5 year";
    QTest::newRow("2.0 of 11027") << 2.0 << 11027 << -1 << "2 years";
    QTest::newRow("1.0 of 15023") << 1.0 << 15023 << -1 << "1 pound-force";
    QTest::newRow("2.0 of 15023") << 2.0 << 15023 << -1 << "2 pound-force";
    QTest::newRow("1.0 of 14002") << 1.0 << 14002 << -1 << "1 standard gravity";
    // The text for amounts other than one is more than a plural ending: it adds the word "times",
    // and the fraction 1.5 uses it too.
    QTest::newRow("2.0 of 14002") << 2.0 << 14002 << -1 << "2 times standard gravity";
    QTest::newRow("1.5 of 14002") << 1.5 << 14002 << -1 << "1.5 times standard gravity";
    QTest::newRow("1.0 of 12000") << 1.0 << 12000 << -1 << "1 liters per 100 kilometers";
    QTest::newRow("2.0 of 12000") << 2.0 << 12000 << -1 << "2 liters per 100 kilometers";
    QTest::newRow("1.0 of 11014") << 1.0 << 11014 << -1 << "1 microsecond";
    QTest::newRow("2.0 of 11014") << 2.0 << 11014 << -1 << "2 microseconds";
    QTest::newRow("1.0 of 17007") << 1.0 << 17007 << -1 << "1 kilohertz";
    QTest::newRow("2.0 of 17007") << 2.0 << 17007 << -1 << "2 kilohertzs";
    // A whole number far beyond the range of any built-in integer type. It must keep its exponent
    // form and take the plural, which a careless cast to int on the way to choosing the text would
    // break.
    QTest::newRow("1e+24 of 11000") << 1e+24 << 11000 << -1 << "1e+24 yottaseconds";
    QTest::newRow("1.0 of 17021") << 1.0 << 17021 << -1 << "1 revolution per minute";
}

void UnitTablesTest::formatting()
{
    QFETCH(double, number);
    QFETCH(int, unitId);
    QFETCH(int, precision);
    QFETCH(QString, expected);

    // The expected strings are English, so the rows hold as long as the texts are not translated
    // in the environment the test runs in.
    QCOMPARE(Value(number, unitId).toString(0, 'g', precision), expected);
}

void UnitTablesTest::symbolString_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("unitId");
    QTest::addColumn<QString>("expected");

    QTest::newRow("2.5 km") << 2.5 << 2007 << "2.5 km";
    QTest::newRow("3 h") << 3.0 << 11022 << "3 h";
    // The separating space is kept even for the quote-like angle symbols, so the result is "1.5 '"
    // and not "1.5'".
    QTest::newRow("arc minute") << 1.5 << 16003 << "1.5 '";
    QTest::newRow("arc second") << 2.0 << 16004 << "2 \"";
    QTest::newRow("Beaufort") << 4.0 << 9008 << "4 bft";
    QTest::newRow("degrees Celsius") << 20.0 << 6001 << QString::fromUtf8("20 \u00b0C");
    QTest::newRow("fuel") << 7.5 << 12000 << "7.5 l/100 km";
}

void UnitTablesTest::symbolString()
{
    QFETCH(double, number);
    QFETCH(int, unitId);
    QFETCH(QString, expected);

    QCOMPARE(Value(number, unitId).toSymbolString(), expected);
}

// The factor column is what multiplier() reports: for linear units the size in the category's
// base, and 1.0 for units that convert through a function, such as 9008, 7025 and 12002.
void UnitTablesTest::texts_data()
{
    QTest::addColumn<int>("unitId");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("description");
    QTest::addColumn<double>("factor");

    QTest::newRow("Angstrom") << 2030 << QString::fromUtf8("\u00c5") << QString::fromUtf8("\u00c5ngstr\u00f6m")
                              << 1e-10;
    QTest::newRow("thou") << 2029 << "thou" << "thousandths of an inch" << 2.54e-05;
    QTest::newRow("micrometre") << 2014 << QString::fromUtf8("\u00b5m") << "micrometers" << 1e-06;
    QTest::newRow("Rankine") << 6003 << "R" << "Rankine" << 0.555556;
    QTest::newRow("Beaufort") << 9008 << "bft" << "Beaufort" << 1.0;
    // 31.1035 is the troy ounce in grams, although the default unit of mass is the kilogram.
    // Factors in this category are relative to the gram, so multiplier() must not be read as "so
    // many default units".
    QTest::newRow("troy ounce") << 4025 << "t oz" << "troy ounces" << 31.1035;
    QTest::newRow("torr") << 5024 << "Torr" << "Torr" << 133.322;
    QTest::newRow("photon wavelength") << 7025 << "nm" << "photon wavelength in nanometers" << 1.0;
    QTest::newRow("microsecond") << 11014 << QString::fromUtf8("\u00b5s") << "microseconds" << 1e-6;
    QTest::newRow("kilohertz") << 17007 << "kHz" << "kilohertzs" << 1e3;
    // Written as a division so that the compiler produces the nearest double to 1/60. A shortened
    // decimal such as 0.0166667 would fail the exact comparison.
    QTest::newRow("revolutions per minute") << 17021 << "RPM" << "revolutions per minute" << 1.0 / 60;
    QTest::newRow("microwatt") << 10014 << QString::fromUtf8("\u00b5W") << "microwatts" << 1e-6;
    QTest::newRow("horsepower") << 10021 << "hp" << "horsepowers" << 735.499;
    QTest::newRow("decanewton") << 15009 << "daN" << "decanewtons" << 10.0;
    QTest::newRow("arc minute") << 16003 << "'" << "arc minutes" << 1.0 / 60;
    QTest::newRow("arc second") << 16004 << "\"" << "arc seconds" << 1.0 / 3600;
    QTest::newRow("year") << 11027 << "y" << "year" << 31536000.0;
    QTest::newRow("density") << 13024 << QString::fromUtf8("oz/in\u00b3") << "ounces per cubic inch" << 1729.99404;
    QTest::newRow("imperial mpg") << 12002 << "mpg (imperial)" << "miles per imperial gallon" << 1.0;
}

void UnitTablesTest::texts()
{
    QFETCH(int, unitId);
    QFETCH(QString, symbol);
    QFETCH(QString, description);
    QFETCH(double, factor);

    Converter converter;
    const UnitPtr unit = converter.unit(unitId);
    QCOMPARE(unit->id(), unitId);
    QCOMPARE(unit->symbol(), symbol);
    QCOMPARE(unit->description(), description);
    VEXA_COMPARE_EXACT(unit->multiplier(), factor);
}

// Context strings are compared character by character. Three of them, for length, frequency and
// force, end without a closing parenthesis, so adding it in the unit tables means changing the
// matching row here as well.
void UnitTablesTest::symbolStringContexts_data()
{
    QTest::addColumn<int>("categoryId");
    QTest::addColumn<QString>("context");

    QTest::newRow("length, without its closing parenthesis") << 0 << "%1 value, %2 unit symbol (length";
    QTest::newRow("area") << 1 << "%1 value, %2 unit symbol (area)";
    QTest::newRow("volume") << 2 << "%1 value, %2 unit symbol (volume)";
    QTest::newRow("temperature") << 3 << "%1 value, %2 unit symbol (temperature)";
    // The context says "velocity" while categoryTable() expects the same category 4 to be named
    // "Speed", so a context cannot be generated from the category's name.
    QTest::newRow("velocity") << 4 << "%1 value, %2 unit symbol (velocity)";
    QTest::newRow("mass") << 5 << "%1 value, %2 unit symbol (mass)";
    QTest::newRow("pressure") << 6 << "%1 value, %2 unit symbol (pressure)";
    QTest::newRow("energy") << 7 << "%1 value, %2 unit symbol (energy)";
    // Currency does take part here, unlike in categoryTable(): its symbol format is checked, but
    // none of its units are.
    QTest::newRow("currency") << 8 << "%1 value, %2 unit symbol (currency)";
    QTest::newRow("power") << 9 << "%1 value, %2 unit symbol (power)";
    QTest::newRow("time") << 10 << "%1 value, %2 unit symbol (time)";
    QTest::newRow("fuel efficiency") << 11 << "%1 value, %2 unit symbol (fuel efficiency)";
    QTest::newRow("density") << 12 << "%1 value, %2 unit symbol (density)";
    QTest::newRow("acceleration") << 13 << "%1 value, %2 unit symbol (acceleration)";
    QTest::newRow("angle") << 14 << "%1 value, %2 unit symbol (angle)";
    QTest::newRow("frequency, without its closing parenthesis") << 15 << "%1 value, %2 unit symbol (frequency";
    QTest::newRow("force, without its closing parenthesis") << 16 << "%1 value, %2 unit symbol (force";
}

void UnitTablesTest::symbolStringContexts()
{
    QFETCH(int, categoryId);
    QFETCH(QString, context);

    Converter converter;
    // The format is held as an unformatted localized string, which lets the test read its context
    // and source text separately instead of a finished result.
    const VLocalizedString format = converter.category(categoryId)->symbolStringFormat();
    QCOMPARE(QString::fromUtf8(format.context()), context);
    // One pattern for all categories: %1 is the value and %2 the symbol, so 2.5 and "km" become
    // "2.5 km".
    QCOMPARE(QString::fromUtf8(format.text()), QStringLiteral("%1 %2"));
}

// The guiless main sets up a QCoreApplication, so the test runs without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header;
// without it the meta-object code would be missing at link time.
QTEST_GUILESS_MAIN(UnitTablesTest)
#include "unittablestest.moc"
