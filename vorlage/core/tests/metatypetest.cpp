/*
 * Checks how template values are examined through QVariant: MetaType::lookup for named members,
 * MetaType::toVariantList for iteration, and the Vorlage helpers for truth, equality, string
 * safety and printing. Gadget, Falsy and Unregistered are sample types whose members are chosen to
 * make competing rules visible. The table of registered operators lasts for the whole process, so
 * the slots are not fully independent: initTestCase installs an operator for maps before any
 * lookup, and map lookups go through it from then on. Engine rules for keyed containers are
 * therefore tested on QVariantHash.
 */
#include "metaenumvariable.h"
#include "metatype.h"
#include "safestring.h"
#include "util.h"

#include "deeplist.h"
#include "messagecapture.h"

#include <QtTest>

using Vorlage::MetaType;
using Vorlage::SafeString;

namespace
{
// An object with the kinds of members a template reaches into.
class Gadget : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Colour colour READ colour)
    Q_PROPERTY(int size READ size)
    Q_PROPERTY(QString Red READ red)

public:
    // The values 1, 2 and 4 differ from the key indices 0, 1 and 2, so a test can tell a lookup by
    // index from one by value. The key Red also shares its name with a property, to show which of
    // the two is found first.
    enum Colour { Red = 1, Green = 2, Blue = 4 };
    // Q_ENUM puts the keys into the meta-object; without it enumOf could not find them by name.
    Q_ENUM(Colour)
    enum Shape { Round, Square };
    Q_ENUM(Shape)

    using QObject::QObject;
    Colour colour() const { return Green; }
    int size() const { return 7; }
    QString red() const { return QStringLiteral("property wins"); }
};

// Supplies a live object that must count as false, because its __true__ property says so; a
// non-null pointer alone would count as true.
class Falsy : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool __true__ READ isTrue)
public:
    bool isTrue() const { return false; }
};

// What the application registered for maps before the first lookup.
QVariant applicationMapLookup(const QVariant &, const QString &property)
{
    // The prefix shows which operator answered, since the map's contents are never consulted.
    return QStringLiteral("application:") + property;
}

// Known to QMetaType through Q_DECLARE_METATYPE below, but no lookup or to-list operator is
// registered for it, which is the case the first warnings in dispatchWarnings need.
struct Unregistered {
    int x = 0;
};

MetaEnumVariable enumOf(const char *name, int value = -1)
{
    // The name must be an enumeration of Gadget. A value of -1 stands for the enumeration as a
    // whole, any other for a single key's value.
    const QMetaObject &mo = Gadget::staticMetaObject;
    return MetaEnumVariable(mo.enumerator(mo.indexOfEnumerator(name)), value);
}

QVariant lookupPath(QVariant value, const QString &path)
{
    // Resolves a dotted path one step at a time: "colour.key" first looks up "colour" on the
    // object and then "key" on that result. A step that finds nothing leaves an invalid QVariant,
    // which later steps pass on.
    for (const QString &part : path.split(QLatin1Char('.')))
        value = MetaType::lookup(value, part);
    return value;
}

// Truth and equality rows hold QVariants that need a live object.
Gadget *sharedGadget()
{
    // The rows are built in a _data slot and used after it has returned, so the object behind the
    // stored pointer has to outlive that slot; a static one does.
    static Gadget gadget;
    return &gadget;
}
Falsy *sharedFalsy()
{
    static Falsy falsy;
    return &falsy;
}
}

// The macro has to stand outside any namespace, and it is needed before QVariant::fromValue can
// take this type.
Q_DECLARE_METATYPE(Unregistered)
Q_DECLARE_METATYPE(Gadget *)

class MetaTypeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before the other slots. That order matters, because applicationOperatorSurvives expects
    // the map operator to have been in place before the first lookup.
    void initTestCase();
    void applicationOperatorSurvives();
    void dispatchWarnings();
    void objectLookup_data();
    void objectLookup();
    void objectChildren();
    void stringMethods_data();
    void stringMethods();
    void listLookup_data();
    void listLookup();
    void mapLookup();
    void itemsKeysValuesAgree();
    void enumLookup();
    void enumToList();
    void variantIsTrue_data();
    void variantIsTrue();
    void equals_data();
    void equals();
    void safetyMarks();
    void listToString_data();
    void listToString();
    void listToStringOfAnyDepth();
    void unescapeStringLiteral_data();
    void unescapeStringLiteral();
    void supportedTypes();
};

void MetaTypeTest::initTestCase()
{
    // Before any lookup has run in this process.
    MetaType::internalLock();
    // Registration is done between internalLock and internalUnlock, here and in dispatchWarnings.
    MetaType::registerLookUpOperator(QMetaType::QVariantMap, applicationMapLookup);
    MetaType::internalUnlock();
}

// The engine adds its own operators around those already present: the application's map lookup
// stays, while the slot for lists, left free, is filled by the engine.
void MetaTypeTest::applicationOperatorSurvives()
{
    const QVariantMap map{{"a", 1}};
    QCOMPARE(MetaType::lookup(map, QStringLiteral("a")).toString(), QStringLiteral("application:a"));
    // The to-list operator was free, so the engine's is used.
    QCOMPARE(MetaType::toVariantList(map), QVariantList{QStringLiteral("a")});
    // By now the lookup above has run, so the engine's operator for hashes is in the table.
    // SafeString has a lookup but no to-list operator, so the next check is negative.
    QVERIFY(MetaType::lookupAlreadyRegistered(QMetaType::QVariantHash));
    QVERIFY(!MetaType::toListAlreadyRegistered(qMetaTypeId<SafeString>()));
}

// Covers the ways a dispatch can fail: a type without any operator, one with only a lookup, one
// with only a list conversion, and an invalid variant. The first three return an empty result and
// give one warning with a text of its own; the last is silent.
void MetaTypeTest::dispatchWarnings()
{
    const QVariant unregistered = QVariant::fromValue(Unregistered());
    const QString name = QString::fromLatin1(QMetaType::typeName(unregistered.userType()));
    {
        VexaTest::MessageCapture capture;
        QVERIFY(!MetaType::lookup(unregistered, QStringLiteral("x")).isValid());
        QCOMPARE(capture.texts(QtWarningMsg), QStringList{"Don't know how to handle metatype " + name});
    }
    {
        VexaTest::MessageCapture capture;
        QCOMPARE(MetaType::toVariantList(unregistered), QVariantList());
        QCOMPARE(capture.texts(QtWarningMsg), QStringList{"Don't know how to handle metatype for list " + name});
    }
    {
        VexaTest::MessageCapture capture;
        QObject object;
        // QObject* has a lookup operator, so the type is known and the warning speaks of the
        // missing function instead of an unknown metatype.
        QCOMPARE(MetaType::toVariantList(QVariant::fromValue(&object)), QVariantList());
        QCOMPARE(capture.texts(QtWarningMsg), QStringList{"No toList function for metatype QObject*"});
    }
    {
        MetaType::internalLock();
        const int id = qMetaTypeId<QPoint>();
        // One operator is enough to make QPoint a known type, which changes the lookup warning
        // below. Nothing here removes the registration, so it stays for the slots that follow.
        MetaType::registerToVariantListOperator(id, [](const QVariant &) { return QVariantList{1}; });
        MetaType::internalUnlock();
        VexaTest::MessageCapture capture;
        QVERIFY(!MetaType::lookup(QPoint(1, 2), QStringLiteral("x")).isValid());
        QCOMPARE(capture.texts(QtWarningMsg), QStringList{"No lookup function for metatype QPoint"});
        QCOMPARE(MetaType::toVariantList(QPoint(1, 2)), QVariantList{1});
    }
    {
        VexaTest::MessageCapture capture;
        // An invalid variant is the normal result of a lookup that found nothing, so using it
        // further must not produce messages.
        QVERIFY(!MetaType::lookup(QVariant(), QStringLiteral("x")).isValid());
        QCOMPARE(MetaType::toVariantList(QVariant()), QVariantList());
        // The description can be evaluated even when the check passes, so it must not call first()
        // on an empty list.
        QVERIFY2(capture.messages().isEmpty(),
                 qPrintable(capture.messages().isEmpty() ? QString() : capture.messages().first().text));
    }
}

// The rows fix the search order on an object: a declared property wins over an enumeration key of
// the same name. Enumeration keys, whole enumerations and dynamic properties are found as well,
// and an unknown name gives an invalid variant.
void MetaTypeTest::objectLookup_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("objectName") << "objectName" << QVariant(QStringLiteral("gadget"));
    QTest::newRow("plain property") << "size" << QVariant(7);
    QTest::newRow("enumeration property key") << "colour.key" << QVariant(QStringLiteral("Green"));
    QTest::newRow("enumeration property value") << "colour.value" << QVariant(2);
    QTest::newRow("property before enumeration key") << "Red" << QVariant(QStringLiteral("property wins"));
    QTest::newRow("enumeration key") << "Blue.value" << QVariant(4);
    QTest::newRow("enumeration key name") << "Blue.key" << QVariant(QStringLiteral("Blue"));
    // The name of an enumeration, as opposed to one of its keys, gives a variable with the value
    // -1.
    QTest::newRow("whole enumeration") << "Colour.value" << QVariant(-1);
    QTest::newRow("whole enumeration keyCount") << "Shape.keyCount" << QVariant(2);
    QTest::newRow("dynamic property") << "extra" << QVariant(QStringLiteral("dynamic"));
    QTest::newRow("unknown") << "nothing" << QVariant();
}

void MetaTypeTest::objectLookup()
{
    QFETCH(QString, path);
    QFETCH(QVariant, expected);

    Gadget gadget;
    gadget.setObjectName(QStringLiteral("gadget"));
    gadget.setProperty("extra", QStringLiteral("dynamic"));
    const QVariant result = lookupPath(QVariant::fromValue(&gadget), path);
    QCOMPARE(result, expected);

    // A subclass pointer is looked up like a QObject pointer.
    QCOMPARE(lookupPath(QVariant::fromValue<QObject *>(&gadget), path), expected);
    // A null object pointer must give an invalid result without being dereferenced.
    QVERIFY(!MetaType::lookup(QVariant::fromValue<QObject *>(nullptr), path).isValid());
}

// An object without children answers "children" with an invalid variant, not an empty list.
// Otherwise the list follows the order of creation. The two children belong to the parent and are
// deleted with it.
void MetaTypeTest::objectChildren()
{
    QObject parent;
    QVERIFY(!MetaType::lookup(QVariant::fromValue(&parent), QStringLiteral("children")).isValid());
    QObject *first = new QObject(&parent);
    QObject *second = new QObject(&parent);
    const QVariantList children = MetaType::lookup(QVariant::fromValue(&parent), QStringLiteral("children")).toList();
    QCOMPARE(children.size(), 2);
    QCOMPARE(children.at(0).value<QObject *>(), first);
    QCOMPARE(children.at(1).value<QObject *>(), second);
}

// The is... methods answer with the strings "True" and "False", not with booleans. safeResult also
// fixes the result type: -1 demands the exact type of the expected value, while 0 and 1 demand a
// SafeString with that safety.
void MetaTypeTest::stringMethods_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("safe");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<int>("safeResult"); // -1: a plain string, 0 unsafe, 1 safe

    QTest::newRow("capitalize") << "hello World" << true << "capitalize" << QVariant("Hello World") << -1;
    QTest::newRow("capitalize empty") << "" << true << "capitalize" << QVariant(QString()) << -1;
    QTest::newRow("isalnum") << "ab12" << false << "isalnum" << QVariant("True") << -1;
    // Empty text passes isalnum, isdigit and isspace but fails isalpha, so the empty case has to
    // be kept apart for each method.
    QTest::newRow("isalnum empty") << "" << false << "isalnum" << QVariant("True") << -1;
    QTest::newRow("isalnum punctuation") << "a-b" << false << "isalnum" << QVariant("False") << -1;
    QTest::newRow("isalpha empty") << "" << false << "isalpha" << QVariant("False") << -1;
    QTest::newRow("isalpha letters") << QString::fromUtf8("äb") << false << "isalpha" << QVariant("True") << -1;
    QTest::newRow("isdigit empty") << "" << false << "isdigit" << QVariant("True") << -1;
    // Digits are recognized by Unicode class, not only as 0 to 9.
    QTest::newRow("isdigit other digits") << QString::fromUtf8("١٢") << false << "isdigit" << QVariant("True") << -1;
    QTest::newRow("isdigit letter") << "1a" << false << "isdigit" << QVariant("False") << -1;
    // Text without any letter counts as lower case; what makes the next row fail is the capital B.
    QTest::newRow("islower no letters") << "12" << false << "islower" << QVariant("True") << -1;
    QTest::newRow("islower upper") << "aB" << false << "islower" << QVariant("False") << -1;
    QTest::newRow("isspace empty") << "" << false << "isspace" << QVariant("True") << -1;
    QTest::newRow("isspace blanks") << " \t\n" << false << "isspace" << QVariant("True") << -1;
    QTest::newRow("istitle") << "Hello World" << false << "istitle" << QVariant("True") << -1;
    QTest::newRow("istitle lower word") << "Hello world" << false << "istitle" << QVariant("False") << -1;
    QTest::newRow("isupper") << "AB1" << false << "isupper" << QVariant("True") << -1;
    // Changing the case loses the safe mark, whereas strip further down keeps whichever mark the
    // text had.
    QTest::newRow("lower of safe") << "AbC" << true << "lower" << QVariant("abc") << 0;
    QTest::newRow("upper of safe") << "AbC" << true << "upper" << QVariant("ABC") << 0;
    QTest::newRow("strip keeps safe") << "  x " << true << "strip" << QVariant("x") << 1;
    QTest::newRow("strip keeps unsafe") << "  x " << false << "strip" << QVariant("x") << 0;
    // The empty line between the two breaks is kept as an item.
    QTest::newRow("splitlines") << "a\n\nb" << false << "splitlines" << QVariant(QVariantList{"a", "", "b"}) << -1;
    QTest::newRow("swapcase") << "aB1.-c" << false << "swapcase" << QVariant("Ab1.-C") << -1;
    QTest::newRow("title") << "hello big-world" << false << "title" << QVariant("Hello Big-World") << -1;
    // Only the first letter of a word is raised and the rest is left alone, so "hELLO" becomes
    // "HELLO" and not "Hello".
    QTest::newRow("title keeps other characters") << "hELLO" << false << "title" << QVariant("HELLO") << -1;
    QTest::newRow("title drops leading blanks") << "  ab cd" << false << "title" << QVariant("Ab Cd") << -1;
    QTest::newRow("title without words") << "  " << false << "title" << QVariant(QString()) << -1;
    QTest::newRow("unknown") << "x" << false << "reverse" << QVariant() << -1;
}

void MetaTypeTest::stringMethods()
{
    QFETCH(QString, text);
    QFETCH(bool, safe);
    QFETCH(QString, method);
    QFETCH(QVariant, expected);
    QFETCH(int, safeResult);

    const QVariant result = MetaType::lookup(QVariant::fromValue(SafeString(text, safe)), method);
    // A row with an invalid expected value describes an unknown method; there is no type or safety
    // to compare, so the check ends here.
    if (!expected.isValid()) {
        QVERIFY(!result.isValid());
        return;
    }
    if (safeResult == -1) {
        // Comparing two QVariants can convert between types, so the type is checked on its own
        // first.
        QCOMPARE(result.userType(), expected.userType());
        QCOMPARE(result, expected);
    } else {
        QCOMPARE(result.userType(), qMetaTypeId<SafeString>());
        QCOMPARE(result.value<SafeString>().get(), expected.toString());
        QCOMPARE(result.value<SafeString>().isSafe(), safeResult == 1);
    }
}

// An index has to be a whole number from 0 to size - 1: with three items "2" is the last valid
// one, while "3", "-1" and "1.5" give an invalid variant. QVariantList and QStringList follow the
// same rules.
void MetaTypeTest::listLookup_data()
{
    QTest::addColumn<QVariant>("list");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    const QVariant list = QVariantList{"a", 2, "c"};
    const QVariant strings = QStringList{"x", "y"};
    const QVariant empty = QVariantList();
    QTest::newRow("size") << list << "size" << QVariant(3);
    QTest::newRow("count") << strings << "count" << QVariant(2);
    QTest::newRow("size of empty") << empty << "size" << QVariant(0);
    QTest::newRow("first") << list << "0" << QVariant("a");
    QTest::newRow("last") << list << "2" << QVariant("c");
    QTest::newRow("string item") << strings << "1" << QVariant(QStringLiteral("y"));
    QTest::newRow("negative") << list << "-1" << QVariant();
    QTest::newRow("fraction") << list << "1.5" << QVariant();
    QTest::newRow("equal to size") << list << "3" << QVariant();
    QTest::newRow("zero of empty") << empty << "0" << QVariant();
    QTest::newRow("name") << list << "first" << QVariant();
}

void MetaTypeTest::listLookup()
{
    QFETCH(QVariant, list);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    QCOMPARE(MetaType::lookup(list, property), expected);
}

void MetaTypeTest::mapLookup()
{
    // Maps answer through the application's operator here (see
    // initTestCase), so the engine's map rules are checked on hashes.
    const QVariantHash hash{{"keys", "shadowed"}, {"a", 1}};
    QCOMPARE(MetaType::lookup(hash, QStringLiteral("keys")), QVariant("shadowed"));
    QCOMPARE(MetaType::lookup(hash, QStringLiteral("a")), QVariant(1));
    // Neither "size" nor "count" is a key here, so both fall through to the number of entries, 2.
    QCOMPARE(MetaType::lookup(hash, QStringLiteral("size")), QVariant(2));
    QCOMPARE(MetaType::lookup(hash, QStringLiteral("count")), QVariant(2));
    QVERIFY(!MetaType::lookup(hash, QStringLiteral("other")).isValid());
    // An empty hash still answers "items" with a valid, empty list, which differs from the invalid
    // result for an unknown name.
    QCOMPARE(MetaType::lookup(QVariantHash(), QStringLiteral("items")), QVariant(QVariantList()));
    QCOMPARE(MetaType::toVariantList(QVariantHash{{"k", 1}}), QVariantList{QStringLiteral("k")});
}

void MetaTypeTest::itemsKeysValuesAgree()
{
    // QHash promises no particular order, so no fixed sequence can be expected. What must hold is
    // that items, keys and values agree position by position, and fifty entries make an accidental
    // match unlikely.
    QVariantHash hash;
    for (int i = 0; i < 50; ++i)
        hash.insert(QStringLiteral("key%1").arg(i), i);
    const QVariantList items = MetaType::lookup(hash, QStringLiteral("items")).toList();
    const QVariantList keys = MetaType::lookup(hash, QStringLiteral("keys")).toList();
    const QVariantList values = MetaType::lookup(hash, QStringLiteral("values")).toList();
    QCOMPARE(items.size(), 50);
    QCOMPARE(MetaType::toVariantList(hash), keys);
    for (int i = 0; i < items.size(); ++i) {
        const QVariantList pair = items.at(i).toList();
        QCOMPARE(pair.size(), 2);
        QCOMPARE(pair.at(0), keys.at(i));
        QCOMPARE(pair.at(1), values.at(i));
        // Goes back to the hash itself, to show that each pair holds a real entry and not just two
        // lists that agree with each other.
        QCOMPARE(hash.value(pair.at(0).toString()), pair.at(1));
    }
}

void MetaTypeTest::enumLookup()
{
    const QVariant colour = QVariant::fromValue(enumOf("Colour"));
    QCOMPARE(QByteArray(QMetaType::typeName(colour.userType())), QByteArray("MetaEnumVariable"));
    QCOMPARE(MetaType::lookup(colour, QStringLiteral("name")), QVariant(QStringLiteral("Colour")));
    QCOMPARE(MetaType::lookup(colour, QStringLiteral("value")), QVariant(-1));
    // No key of Colour has the value -1, so the key name is empty but the result is still valid.
    QCOMPARE(MetaType::lookup(colour, QStringLiteral("key")), QVariant(QString()));
    QCOMPARE(MetaType::lookup(colour, QStringLiteral("scope")), QVariant(QStringLiteral("Gadget")));
    QCOMPARE(MetaType::lookup(colour, QStringLiteral("keyCount")), QVariant(3));
    // A number is taken as a key index, not as a value: "2" gives the third key, Blue with value
    // 4, and not Green, whose value is 2.
    const QVariant third = MetaType::lookup(colour, QStringLiteral("2"));
    QCOMPARE(MetaType::lookup(third, QStringLiteral("value")), QVariant(4));
    QCOMPARE(MetaType::lookup(third, QStringLiteral("key")), QVariant(QStringLiteral("Blue")));
    // Unlike a list, an enumeration accepts "-1", and the result has the value -1. The upper end
    // is strict: "3" equals keyCount and gives an invalid variant.
    QCOMPARE(MetaType::lookup(MetaType::lookup(colour, QStringLiteral("-1")), QStringLiteral("value")), QVariant(-1));
    QVERIFY(!MetaType::lookup(colour, QStringLiteral("3")).isValid());
    QVERIFY(!MetaType::lookup(colour, QStringLiteral("other")).isValid());
}

// A whole enumeration expands into one variable per key in declaration order, here with the values
// 1, 2 and 4. A variable that stands for a single value has nothing to iterate over and gives an
// empty list.
void MetaTypeTest::enumToList()
{
    const QVariantList whole = MetaType::toVariantList(QVariant::fromValue(enumOf("Colour")));
    QCOMPARE(whole.size(), 3);
    QCOMPARE(whole.at(0).value<MetaEnumVariable>().value, 1);
    QCOMPARE(whole.at(2).value<MetaEnumVariable>().value, 4);
    QCOMPARE(MetaType::toVariantList(QVariant::fromValue(enumOf("Colour", 2))), QVariantList());
}

void MetaTypeTest::variantIsTrue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("expected");

    QTest::newRow("invalid") << QVariant() << false;
    QTest::newRow("false") << QVariant(false) << false;
    QTest::newRow("true") << QVariant(true) << true;
    // Numbers are true only above zero, so -1 and -0.5 are false although they are not zero.
    QTest::newRow("-1") << QVariant(-1) << false;
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("1") << QVariant(1) << true;
    QTest::newRow("-0.5") << QVariant(-0.5) << false;
    QTest::newRow("0.5") << QVariant(0.5) << true;
    // Strings are judged by being empty or not, never by their content, so "False" and "0" are
    // both true.
    QTest::newRow("string False") << QVariant(QStringLiteral("False")) << true;
    QTest::newRow("string 0") << QVariant(QStringLiteral("0")) << true;
    QTest::newRow("empty QString") << QVariant(QString()) << false;
    QTest::newRow("empty SafeString") << QVariant::fromValue(SafeString()) << false;
    QTest::newRow("SafeString") << QVariant::fromValue(SafeString(QStringLiteral("x"))) << true;
    QTest::newRow("empty list") << QVariant(QVariantList()) << false;
    // Containers too are judged only by being empty; the 0 inside does not matter.
    QTest::newRow("list") << QVariant(QVariantList{0}) << true;
    QTest::newRow("empty hash") << QVariant(QVariantHash()) << false;
    QTest::newRow("hash") << QVariant(QVariantHash{{"a", 0}}) << true;
    QTest::newRow("object") << QVariant::fromValue(sharedGadget()) << true;
    // The pointer is not null, but the object's own __true__ property decides.
    QTest::newRow("object with false __true__") << QVariant::fromValue<QObject *>(sharedFalsy()) << false;
    QTest::newRow("null object") << QVariant::fromValue<QObject *>(nullptr) << false;
}

void MetaTypeTest::variantIsTrue()
{
    QFETCH(QVariant, value);
    QFETCH(bool, expected);
    QCOMPARE(Vorlage::variantIsTrue(value), expected);
}

void MetaTypeTest::equals_data()
{
    QTest::addColumn<QVariant>("lhs");
    QTest::addColumn<QVariant>("rhs");
    QTest::addColumn<bool>("expected");

    const QVariant safe = QVariant::fromValue(SafeString(QStringLiteral("t"), true));
    const QVariant unsafe = QVariant::fromValue(SafeString(QStringLiteral("t"), false));
    const QVariant two = QVariant::fromValue(enumOf("Colour", 2));
    QTest::newRow("SafeString, QString") << safe << QVariant(QStringLiteral("t")) << true;
    QTest::newRow("QString, SafeString") << QVariant(QStringLiteral("t")) << safe << true;
    // Only the text is compared; the safety marks play no part.
    QTest::newRow("safe, unsafe") << safe << unsafe << true;
    QTest::newRow("SafeString, other text") << safe << QVariant(QStringLiteral("u")) << false;
    QTest::newRow("SafeString, int") << safe << QVariant(1) << false;
    // Numbers of different types are not equal even when their values match, so the int 1 differs
    // from the double 1.0.
    QTest::newRow("1, 1.0") << QVariant(1) << QVariant(1.0) << false;
    QTest::newRow("1, 1") << QVariant(1) << QVariant(1) << true;
    // An int and an enumeration variable are compared by value in either order. A string holding
    // the same digit is not converted, as a later row shows.
    QTest::newRow("2, enum 2") << QVariant(2) << two << true;
    QTest::newRow("enum 2, 2") << two << QVariant(2) << true;
    QTest::newRow("enum 2, 4") << two << QVariant(4) << false;
    QTest::newRow("enum 2, string") << two << QVariant(QStringLiteral("2")) << false;
    QTest::newRow("enum 2, enum 2") << two << QVariant::fromValue(enumOf("Colour", 2)) << true;
    // Both variables hold 2, so only the enumeration they belong to tells them apart.
    QTest::newRow("enum 2, other enum") << two << QVariant::fromValue(enumOf("Shape", 2)) << false;
}

void MetaTypeTest::equals()
{
    QFETCH(QVariant, lhs);
    QFETCH(QVariant, rhs);
    QFETCH(bool, expected);
    QCOMPARE(Vorlage::equals(lhs, rhs), expected);
}

// Safety and the request to escape are two separate marks. markForEscaping leaves a safe string
// alone, and applying it twice changes nothing more.
void MetaTypeTest::safetyMarks()
{
    const SafeString safe(QStringLiteral("s"), true);
    const SafeString unsafe(QStringLiteral("u"), false);
    QVERIFY(!Vorlage::markForEscaping(safe).needsEscape());
    QVERIFY(Vorlage::markForEscaping(unsafe).needsEscape());
    const SafeString marked = Vorlage::markForEscaping(unsafe);
    QVERIFY(Vorlage::markForEscaping(marked).needsEscape());
    QVERIFY(!Vorlage::markForEscaping(marked).isSafe());

    const SafeString markedSafe = Vorlage::markSafe(marked);
    // markSafe adds the safe mark but does not withdraw an earlier request to escape, so both hold
    // at once. On a string without such a request it does not add one.
    QVERIFY(markedSafe.isSafe());
    QVERIFY(markedSafe.needsEscape());
    QVERIFY(!Vorlage::markSafe(unsafe).needsEscape());

    // Despite its name, isSafeString asks whether the value is a string type at all: a plain
    // QString and an unsafe SafeString both pass, the number 1 does not.
    QVERIFY(Vorlage::isSafeString(QStringLiteral("plain")));
    QVERIFY(Vorlage::isSafeString(QVariant::fromValue(unsafe)));
    QVERIFY(!Vorlage::isSafeString(1));

    const SafeString fromVariant = Vorlage::getSafeString(QVariant::fromValue(markedSafe));
    QVERIFY(fromVariant.isSafe());
    QVERIFY(fromVariant.needsEscape());
    // A value that is not a string is converted to text, and the result is not marked safe.
    QCOMPARE(Vorlage::getSafeString(42).get(), QStringLiteral("42"));
    QVERIFY(!Vorlage::getSafeString(42).isSafe());
}

void MetaTypeTest::listToString_data()
{
    QTest::addColumn<QVariantList>("list");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QVariantList() << "[]";
    QTest::newRow("nested") << QVariantList{"a", 1, QVariantList{"b"}} << "[u'a', 1, [u'b']]";
    // A boolean has no text form here but keeps its place between the commas, so the output is
    // "[1, , 2]".
    QTest::newRow("boolean writes nothing") << QVariantList{1, true, 2} << "[1, , 2]";
    // The apostrophe is copied as it is, so the printed form cannot always be read back as a
    // literal.
    QTest::newRow("quotes not escaped") << QVariantList{QVariant::fromValue(SafeString("it's", true))} << "[u'it's']";
    QTest::newRow("numbers") << QVariantList{2.5, qlonglong(-3), 7u} << "[2.5, -3, 7]";
}

void MetaTypeTest::listToString()
{
    QFETCH(QVariantList, list);
    QFETCH(QString, expected);
    const SafeString result = Vorlage::toString(list);
    QCOMPARE(result.get(), expected);
    // The printed list is not safe even when an item in it is, as in the row with "it's".
    QVERIFY(!result.isSafe());
}

void MetaTypeTest::listToStringOfAnyDepth()
{
    // With 100000 nested lists, a conversion that called itself once per level could exhaust the
    // call stack.
    const DeepList deep(100000);
    QCOMPARE(Vorlage::toString(deep.value().toList()).get(), DeepList::printed(100000, QStringLiteral("u'x'")));
}

void MetaTypeTest::unescapeStringLiteral_data()
{
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "\"abc\"" << "abc";
    // The surrounding quotes are removed and each of the three escapes loses its backslash. Raw
    // strings keep the C++ compiler from interpreting them first.
    QTest::newRow("escapes") << R"('a\'b\"c\\d')" << R"(a'b"c\d)";
    // The two backslashes form one escape and become a single backslash; the apostrophe after them
    // is ordinary text. Handling the escapes one after another would then read \' as a further
    // escape and wrongly give x'y.
    QTest::newRow("backslash pair before apostrophe") << R"("x\\'y")" << R"(x\'y)";
    // A lone quote is too short to have both an opening and a closing one, and the result must be
    // empty.
    QTest::newRow("one character") << "\"" << "";
    QTest::newRow("empty") << "" << "";
}

void MetaTypeTest::unescapeStringLiteral()
{
    QFETCH(QString, literal);
    QFETCH(QString, expected);
    QCOMPARE(Vorlage::unescapeStringLiteral(literal), expected);
}

void MetaTypeTest::supportedTypes()
{
    QVERIFY(Vorlage::supportedOutputType(QVariant::fromValue(SafeString())));
    QVERIFY(Vorlage::supportedOutputType(QDate::currentDate()));
    QVERIFY(Vorlage::supportedOutputType(1.5));
    QVERIFY(!Vorlage::supportedOutputType(QVariantList()));
    // The decision goes by exact type: a qlonglong is not accepted here, although toString prints
    // one inside a list.
    QVERIFY(!Vorlage::supportedOutputType(qlonglong(1)));
}

QTEST_GUILESS_MAIN(MetaTypeTest)

#include "metatypetest.moc"
