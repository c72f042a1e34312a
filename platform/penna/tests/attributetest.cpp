/*
 * Tests text attributes: merging one into another, dynamic attributes per activation kind, sharing
 * against copying, and clearing. Merging is driven by a data table, while the other slots build
 * their attributes inline and do not depend on each other.
 */
#include <penna/attribute.h>

#include <QtTest>

using Penna::Attribute;

class AttributeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void merging_data();
    void merging();
    void dynamicAttributes();
    void copiesAndSharing();
    void clearRemovesEverything();
};

// A base attribute and an addition; after base += addition each property
// either comes from the addition (when it sets it) or stays the base's.
void AttributeTest::merging_data()
{
    // Each row streams its values in this column order, and merging() fetches them by these names,
    // so both have to change together.
    QTest::addColumn<bool>("baseBold");
    QTest::addColumn<bool>("addSetsBold");
    QTest::addColumn<bool>("addBold");
    QTest::addColumn<QColor>("baseForeground");
    QTest::addColumn<QColor>("addForeground");
    QTest::addColumn<bool>("expectedBold");
    QTest::addColumn<QColor>("expectedForeground");

    // The addition never sets bold here, so its false in the third column is unused and the base's
    // true survives.
    QTest::newRow("unset properties show through")
        << true << false << false << QColor(Qt::red) << QColor() << true << QColor(Qt::red);
    // Bold is explicitly set to false, which must override true: a set false is not the same as an
    // unset property.
    QTest::newRow("set properties replace")
        << true << true << false << QColor(Qt::red) << QColor(Qt::blue) << false << QColor(Qt::blue);
    QTest::newRow("added to a bare base")
        << false << true << true << QColor() << QColor(Qt::green) << true << QColor(Qt::green);
}

void AttributeTest::merging()
{
    QFETCH(bool, baseBold);
    QFETCH(bool, addSetsBold);
    QFETCH(bool, addBold);
    QFETCH(QColor, baseForeground);
    QFETCH(QColor, addForeground);
    QFETCH(bool, expectedBold);
    QFETCH(QColor, expectedForeground);

    Attribute base;
    if (baseBold)
        base.setFontBold(true);
    // An invalid QColor in the table means that the property is left unset.
    if (baseForeground.isValid())
        base.setForeground(baseForeground);
    // No row's addition touches this property, so the last check of the test shows that the merge
    // leaves unrelated properties alone.
    base.setSelectedBackground(QBrush(Qt::yellow));

    Attribute add;
    if (addSetsBold)
        add.setFontBold(addBold);
    if (addForeground.isValid())
        add.setForeground(addForeground);

    base += add;
    QCOMPARE(base.fontBold(), expectedBold);
    if (expectedForeground.isValid())
        QCOMPARE(base.foreground().color(), expectedForeground);
    QCOMPARE(base.selectedBackground().color(), QColor(Qt::yellow));
}

void AttributeTest::dynamicAttributes()
{
    Attribute::Ptr a(new Attribute);
    QVERIFY(!a->dynamicAttribute(Attribute::ActivateMouseIn));
    QVERIFY(!a->dynamicAttribute(Attribute::ActivateCaretIn));
    // Pins the numeric values of the two kinds, so that reordering the enumeration fails here.
    QCOMPARE(int(Attribute::ActivateMouseIn), 0);
    QCOMPARE(int(Attribute::ActivateCaretIn), 1);

    Attribute::Ptr hover(new Attribute);
    hover->setBackground(Qt::gray);
    a->setDynamicAttribute(Attribute::ActivateMouseIn, hover);
    QCOMPARE(a->dynamicAttribute(Attribute::ActivateMouseIn), hover);
    QVERIFY(!a->dynamicAttribute(Attribute::ActivateCaretIn));

    // An unknown kind is ignored, not a crash.
    a->setDynamicAttribute(Attribute::ActivationType(7), hover);
    // Reading an unknown kind must give null as well, even though a set was attempted with that
    // number.
    QVERIFY(!a->dynamicAttribute(Attribute::ActivationType(7)));

    // Merging takes the other's dynamic attributes when it has them.
    Attribute::Ptr caret(new Attribute);
    Attribute other;
    other.setDynamicAttribute(Attribute::ActivateCaretIn, caret);
    *a += other;
    // The merged attribute had no mouse-in entry, so the one already present must survive beside
    // the new caret-in entry.
    QCOMPARE(a->dynamicAttribute(Attribute::ActivateMouseIn), hover);
    QCOMPARE(a->dynamicAttribute(Attribute::ActivateCaretIn), caret);
}

void AttributeTest::copiesAndSharing()
{
    Attribute::Ptr a(new Attribute);
    a->setFontBold(true);
    a->setSelectedForeground(QBrush(Qt::white));
    a->setOutline(QBrush(Qt::black));
    a->setBackgroundFillWhitespace(false);

    Attribute::Ptr b = a;
    QCOMPARE(b.data(), a.data());
    // Two handles now share one object, hence a count of 2.
    QCOMPARE(int(a->ref.loadRelaxed()), 2);

    // Copies the object and not the handle: the copy starts its own count at 1 and does not
    // inherit the 2.
    Attribute::Ptr copy(new Attribute(*a));
    QCOMPARE(int(copy->ref.loadRelaxed()), 1);
    QVERIFY(*copy == *a);
    QVERIFY(copy->fontBold());
    QCOMPARE(copy->selectedForeground().color(), QColor(Qt::white));
    QCOMPARE(copy->outline().color(), QColor(Qt::black));
    QVERIFY(!copy->backgroundFillWhitespace());
    // The default is true, so the false seen in the copy can only have come from the source.
    QVERIFY(Attribute().backgroundFillWhitespace());

    // Changing the copy must not reach back into the source.
    copy->setFontBold(false);
    QVERIFY(a->fontBold());
    QVERIFY(*copy != *a);
}

void AttributeTest::clearRemovesEverything()
{
    Attribute a;
    a.setFontItalic(true);
    a.setSelectedBackground(QBrush(Qt::red));
    // A property set by raw id has to be removed along with those set through named setters.
    a.setProperty(0x10E00, QStringLiteral("name"));
    a.setDynamicAttribute(Attribute::ActivateCaretIn, Attribute::Ptr(new Attribute));
    a.clear();
    QVERIFY2(a.properties().isEmpty(), qPrintable(QStringLiteral("%1 properties left").arg(a.properties().size())));
    // Dynamic attributes are checked on their own, as an empty property map would not prove that
    // they are gone.
    QVERIFY(!a.dynamicAttribute(Attribute::ActivateCaretIn));
    QVERIFY(a == Attribute());
}

// Runs under QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(AttributeTest)
#include "attributetest.moc"
