/*
 * Checks Value against units known by id, among them 2007 for the kilometre, 2010 for the metre
 * and 2024 for the mile. A slot ending in _data fills a table, and Qt Test then runs the slot of
 * the same name once per row, which reads its columns through QFETCH. The cases build their own
 * values and share no fields. Invalid units recur throughout: they carry id -1, and text written
 * from them is empty.
 */
#include "converter.h"
#include "unitcategory.h"
#include "value.h"

#include <exactdouble.h>

#include <QtTest>

#include <limits>

using namespace Mensura;

// Values: construction from units, names and ids, copies, writing, rounding
// and conversion.
class ValueTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultValueIsInvalid();
    void nullUnitIsReplacedOnFirstUse();
    void unitByName_data();
    void unitByName();
    void unitById();
    void fromVariant_data();
    void fromVariant();
    void copyIsIndependent();
    void assignmentCopiesNumberAndUnit();
    void invalidValueWritesNothing_data();
    void invalidValueWritesNothing();
    void writing_data();
    void writing();
    void round_data();
    void round();
    void convertTo();
};

// Even a default value hands out a unit object, so callers may dereference unit() without a null
// test; the invalid state shows in id -1.
void ValueTest::defaultValueIsInvalid()
{
    const Value value;
    QVERIFY(!value.isValid());
    QCOMPARE(value.number(), 0.0);
    QVERIFY(value.unit());
    QCOMPARE(value.unit()->id(), -1);
    QVERIFY(!value.unit()->isValid());
}

// The value is const, yet repeated calls of unit() must give one and the same object, hence the
// comparison of raw pointers. isValid() is asked on both sides of those calls, because the
// replacement unit must not turn the value valid. The number 5 is kept all the same.
void ValueTest::nullUnitIsReplacedOnFirstUse()
{
    const Value value(5, UnitPtr());
    QVERIFY(!value.isValid());
    QCOMPARE(value.number(), 5.0);
    const UnitPtr first = value.unit();
    QVERIFY(first);
    QCOMPARE(first->id(), -1);
    QCOMPARE(value.unit().data(), first.data());
    QVERIFY(!value.isValid());
    QCOMPARE(value.toString(), QString());
    QVERIFY(!value.convertTo(QStringLiteral("m")).isValid());
}

// Case matters in names: km gives 2007, while KM and Kg give nothing. An expected id of -1 marks a
// row whose name must not be found.
void ValueTest::unitByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("unitId");

    QTest::newRow("km") << "km" << 2007;
    QTest::newRow("ms is the velocity unit") << "ms" << 9000;
    QTest::newRow("N is degrees Newton") << "N" << 6005;
    QTest::newRow("KM is unknown") << "KM" << -1;
    QTest::newRow("Kg is unknown") << "Kg" << -1;
    QTest::newRow("bft is unknown") << "bft" << -1;
    QTest::newRow("torr is unknown") << "torr" << -1;
    QTest::newRow("empty text") << "" << -1;
}

void ValueTest::unitByName()
{
    QFETCH(QString, name);
    QFETCH(int, unitId);

    const Value value(3, name);
    QCOMPARE(value.unit()->id(), unitId);
    QCOMPARE(value.isValid(), unitId != -1);
    // A conversion from an unknown unit yields 0.0 and not the 3 that went in, so the old number
    // cannot be mistaken for a converted one.
    if (unitId == -1) {
        QCOMPARE(value.toString(), QString());
        QCOMPARE(value.toSymbolString(), QString());
        const Value converted = value.convertTo(QStringLiteral("m"));
        QVERIFY(!converted.isValid());
        QCOMPARE(converted.number(), 0.0);
        QVERIFY(!value.convertTo(2010).isValid());
    }
}

// An id tells apart units that share a symbol: 4026 is the N of category 5, while the name N leads
// to 6005. An unused id and -1 itself both end at the invalid unit.
void ValueTest::unitById()
{
    QCOMPARE(Value(1, 4026).unit()->symbol(), QStringLiteral("N"));
    QCOMPARE(Value(1, 4026).unit()->category()->id(), 5);
    QVERIFY(!Value(1, 99999).isValid());
    QCOMPARE(Value(1, 99999).unit()->id(), -1);
    QVERIFY(!Value(1, -1).isValid());
}

void ValueTest::fromVariant_data()
{
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<double>("expected");

    QTest::newRow("double") << QVariant(2.5) << 2.5;
    QTest::newRow("int") << QVariant(7) << 7.0;
    QTest::newRow("numeric text") << QVariant(QStringLiteral("1.25")) << 1.25;
    QTest::newRow("text that is no number") << QVariant(QStringLiteral("abc")) << 0.0;
    QTest::newRow("no value") << QVariant() << 0.0;
}

// Validity rests on the unit alone: with m it holds in every row, even where the variant is empty
// or reads abc and the number falls back to 0.0.
void ValueTest::fromVariant()
{
    QFETCH(QVariant, number);
    QFETCH(double, expected);

    const Value value(number, QStringLiteral("m"));
    QVERIFY(value.isValid());
    VEXA_COMPARE_EXACT(value.number(), expected);
}

void ValueTest::copyIsIndependent()
{
    Value original(2, QStringLiteral("km"));
    Value copy(original);
    QCOMPARE(copy.number(), 2.0);
    // Both values point to the same unit object; it is the number and the choice of unit that each
    // value has for itself.
    QCOMPARE(copy.unit().data(), original.unit().data());
    original = Value(5, QStringLiteral("kg"));
    QCOMPARE(copy.number(), 2.0);
    QCOMPARE(copy.unit()->id(), 2007);
    // Rounding changes a value in place, so this shows that the copy's change does not reach the
    // original either.
    copy.round(0);
    QCOMPARE(original.number(), 5.0);
}

void ValueTest::assignmentCopiesNumberAndUnit()
{
    Value target(1, QStringLiteral("m"));
    const Value source(2.5, QStringLiteral("mi"));
    // The result is bound to a reference and compared by address, as assignment must return the
    // target and not a copy.
    Value &result = (target = source);
    QCOMPARE(&result, &target);
    QCOMPARE(target.number(), 2.5);
    QCOMPARE(target.unit().data(), source.unit().data());
    // The conversion uses the newly assigned unit: 2.5 miles are 4023.35 metres, whereas the old
    // unit m would have left 2.5.
    VEXA_COMPARE_EXACT(target.convertTo(QStringLiteral("m")).number(), 2.5 * 1609.34);

    // Here the source's unit was null and never asked for before the assignment; the target must
    // lose its valid m and end with id -1.
    Value fromNull(1, QStringLiteral("m"));
    fromNull = Value(3, UnitPtr());
    QVERIFY(!fromNull.isValid());
    QCOMPARE(fromNull.unit()->id(), -1);
}

void ValueTest::invalidValueWritesNothing_data()
{
    QTest::addColumn<int>("fieldWidth");
    QTest::addColumn<char>("format");
    QTest::addColumn<int>("precision");

    QTest::newRow("defaults") << 0 << 'g' << -1;
    QTest::newRow("wide, fixed") << 12 << 'f' << 3;
    QTest::newRow("exponent") << 0 << 'e' << 2;
}

void ValueTest::invalidValueWritesNothing()
{
    QFETCH(int, fieldWidth);
    QFETCH(char, format);
    QFETCH(int, precision);

    // Three ways to be invalid: no unit given, a null unit, and a name that is not found.
    const Value values[] = {Value(), Value(1, UnitPtr()), Value(1, QStringLiteral("nothing"))};
    for (const Value &value : values) {
        // The visible fill character matters with width 12: padding an empty text would give
        // twelve asterisks instead of an empty string.
        QCOMPARE(value.toString(fieldWidth, format, precision, QLatin1Char('*')), QString());
        QCOMPARE(value.toSymbolString(fieldWidth, format, precision, QLatin1Char('*')), QString());
    }
}

void ValueTest::writing_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("symbolText");

    QTest::newRow("two metres") << 2.0 << "m" << -1 << "2 meters" << "2 m";
    QTest::newRow("one metre") << 1.0 << "m" << -1 << "1 meter" << "1 m";
    // A positive precision skips the whole-number wording in Unit::toString, yet the text is the
    // same, since format g drops trailing zeros.
    QTest::newRow("two metres, precision 2") << 2.0 << "m" << 2 << "2 meters" << "2 m";
    QTest::newRow("two and a half km") << 2.5 << "km" << -1 << "2.5 kilometers" << "2.5 km";
    // 3e9 lies above the largest int, 2147483647, so it is written as a real number, and format g
    // turns to an exponent.
    QTest::newRow("3e9 metres") << 3e9 << "m" << -1 << "3e+09 meters" << "3e+09 m";
}

void ValueTest::writing()
{
    QFETCH(double, number);
    QFETCH(QString, unit);
    QFETCH(int, precision);
    QFETCH(QString, text);
    QFETCH(QString, symbolText);

    const Value value(number, unit);
    QCOMPARE(value.toString(0, 'g', precision), text);
    QCOMPARE(value.toSymbolString(0, 'g', precision), symbolText);
}

void ValueTest::round_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<uint>("decimals");
    QTest::addColumn<double>("expected");

    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("2.346 to 2 places") << 2.346 << 2u << 2.35;
    QTest::newRow("2.344 to 2 places") << 2.344 << 2u << 2.34;
    // Ties go away from zero, so 2.5 becomes 3 and, below, -2.5 becomes -3.
    QTest::newRow("2.5 to 0 places") << 2.5 << 0u << 3.0;
    QTest::newRow("1234.5678 to 1 place") << 1234.5678 << 1u << 1234.6;
    QTest::newRow("-2.346 mirrors 2.346") << -2.346 << 2u << -2.35;
    QTest::newRow("-2.344 mirrors 2.344") << -2.344 << 2u << -2.34;
    QTest::newRow("-2.5 goes away from zero") << -2.5 << 0u << -3.0;
    QTest::newRow("-0.4 to 0 places") << -0.4 << 0u << 0.0;
    QTest::newRow("0.4 to 0 places") << 0.4 << 0u << 0.0;
    QTest::newRow("whole number unchanged") << 42.0 << 3u << 42.0;
    QTest::newRow("nine places") << 0.1234567894 << 9u << 0.123456789;
    QTest::newRow("3e7 to 2 places leaves the int range") << 3e7 << 2u << 3e7;
    // Scaled by 100 this is 3000000012.5, beyond a 32-bit int but exact in a double; the tie goes
    // up to 3000000013 and gives 30000000.13.
    QTest::newRow("3e7 + 0.125 to 2 places") << 30000000.125 << 2u << 30000000.13;
    QTest::newRow("-3e7 - 0.125 to 2 places") << -30000000.125 << 2u << -30000000.13;
    // Numbers this large have no decimals to round and exceed any 64-bit integer, so they must
    // come back unchanged.
    QTest::newRow("1e300 to 2 places") << 1e300 << 2u << 1e300;
    QTest::newRow("-1e300 to 2 places") << -1e300 << 2u << -1e300;
    QTest::newRow("ten places") << 0.12345678906 << 10u << 0.1234567891;
    // Ten to the power of 400 is not representable as a double, so scaling by it would give
    // infinity; the number has to stay 2.5.
    QTest::newRow("400 places") << 2.5 << 400u << 2.5;
    QTest::newRow("infinity") << inf << 2u << inf;
    QTest::newRow("minus infinity") << -inf << 2u << -inf;
    QTest::newRow("not a number") << std::nan("") << 2u << std::nan("");
}

void ValueTest::round()
{
    QFETCH(double, number);
    QFETCH(uint, decimals);
    QFETCH(double, expected);

    Value value(number, QStringLiteral("m"));
    Value &result = value.round(decimals);
    QCOMPARE(&result, &value);
    VEXA_COMPARE_EXACT(value.number(), expected);
    // Minus zero equals zero in a plain comparison, so the sign bit is tested as well: -0.4 must
    // become 0.0 and not -0.0. Rows expecting a negative number are exempt, and so is NaN, whose
    // sign bit means nothing.
    QVERIFY2(!std::signbit(value.number()) || expected < 0 || std::isnan(expected),
             "a number rounded to zero is written without a minus sign");
    QCOMPARE(value.unit()->id(), 2010);
}

// Name, id and unit pointer must lead to the same result: 1 km is 1000 m, and 1000 / 1609.34 gives
// 0.6213727366498067. The source value keeps its number and unit.
void ValueTest::convertTo()
{
    const Value km(1, QStringLiteral("km"));
    Converter converter;
    const UnitPtr mile = converter.unit(QStringLiteral("mi"));
    VEXA_COMPARE_EXACT(km.convertTo(QStringLiteral("mi")).number(), 0.6213727366498067);
    VEXA_COMPARE_EXACT(km.convertTo(2024).number(), 0.6213727366498067);
    VEXA_COMPARE_EXACT(km.convertTo(mile).number(), 0.6213727366498067);
    QCOMPARE(km.convertTo(mile).unit().data(), mile.data());
    QCOMPARE(km.number(), 1.0);
    QCOMPARE(km.unit()->id(), 2007);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(ValueTest)
#include "valuetest.moc"
