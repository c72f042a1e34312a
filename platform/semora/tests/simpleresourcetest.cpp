// Simple resources: types kept once, values in order, copies independent.

#include "sco.h"
#include "simpleresource.h"

#include <QtTest>

using Semora2::SimpleResource;
namespace SCO = Semora2::Vocabulary::SCO;

class SimpleResourceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void empty();
    void typesAndProperties();
    void copies();
    void vocabulary();
};

void SimpleResourceTest::empty()
{
    // The braces matter: with parentheses the line would declare a function instead of an object.
    const SimpleResource r{QUrl()};
    QVERIFY2(r.uri().isEmpty(), qPrintable(r.uri().toString()));
    QCOMPARE(r.types(), QList<QUrl>());
    QCOMPARE(r.propertyNames(), QList<QUrl>());
    QCOMPARE(r.property(SCO::fullname()), QVariantList());
    QVERIFY(!r.contains(SCO::fullname()));
}

void SimpleResourceTest::typesAndProperties()
{
    SimpleResource r;
    r.addType(SCO::Contact());
    // Added a second time on purpose; the list compared below has to hold the type once.
    r.addType(SCO::Contact());
    r.addProperty(SCO::fullname(), QStringLiteral("Ada"));
    r.addProperty(SCO::fullname(), QStringLiteral("Countess"));
    QCOMPARE(r.types(), QList<QUrl>{SCO::Contact()});
    QVERIFY(r.hasType(SCO::Contact()));
    // Both values stay under the one property, in the order added. The outer parentheses keep the
    // comma in the braces from splitting the macro's arguments.
    QCOMPARE(r.property(SCO::fullname()), (QVariantList{QStringLiteral("Ada"), QStringLiteral("Countess")}));
    QCOMPARE(r.propertyNames(), QList<QUrl>{SCO::fullname()});
}

void SimpleResourceTest::copies()
{
    SimpleResource a;
    a.addProperty(SCO::fullname(), QStringLiteral("Ada"));
    SimpleResource b = a;
    QVERIFY(a == b);
    // The first change to b separates its data from a's: a still has no types, while b keeps the
    // name it got with the copy.
    b.addType(SCO::Contact());
    QVERIFY(a != b);
    QCOMPARE(a.types(), QList<QUrl>());
    QCOMPARE(b.property(SCO::fullname()), QVariantList{QStringLiteral("Ada")});
}

void SimpleResourceTest::vocabulary()
{
    QVERIFY(SCO::Contact().isValid());
    QVERIFY(SCO::fullname().isValid());
    QVERIFY2(SCO::Contact() != SCO::fullname(), qPrintable(SCO::Contact().toString()));
    // The terms and the namespace are separate literals, so a slip in one of them would show up
    // here.
    QVERIFY2(SCO::Contact().toString().startsWith(SCO::scoNamespace().toString()),
             qPrintable(SCO::Contact().toString()));
    QVERIFY2(SCO::fullname().toString().startsWith(SCO::scoNamespace().toString()),
             qPrintable(SCO::fullname().toString()));
}

QTEST_GUILESS_MAIN(SimpleResourceTest)
#include "simpleresourcetest.moc"
