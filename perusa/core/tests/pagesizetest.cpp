/*
 * Checks two value types, a page size and a page transition, through their accessors, comparison
 * operators and copies. QTest calls each private slot in turn, and the equality slot runs once for
 * each row that its data slot adds. The test object keeps no state, so no slot depends on another
 * having run.
 */
#include "pagesize.h"
#include "pagetransition.h"

#include <QTest>

using namespace Perusa;

class PageSizeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nullSizes();
    void equality_data();
    void equality();
    void copiesShare();
    void transitionDefaults();
    void transitionCopies();
};

void PageSizeTest::nullSizes()
{
    const PageSize none;
    QVERIFY(none.isNull());
    QCOMPARE(none.width(), 0.0);
    QCOMPARE(none.height(), 0.0);
    QCOMPARE(none.name(), QString());

    // Being null and being equal are separate questions: an explicit 0 by 0 size is null, yet
    // differs from a default-constructed one. Comparing with PageSize() therefore can't stand in
    // for isNull(). A name alone, as in the last check, makes a size non-null.
    const PageSize zero(0, 0, QString());
    QVERIFY(zero.isNull());
    QVERIFY(none != zero);
    QVERIFY(!(none == zero));
    QVERIFY(none == PageSize());
    QVERIFY(!PageSize(0, 0, QStringLiteral("x")).isNull());
}

void PageSizeTest::equality_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same") << 595.0 << 842.0 << QStringLiteral("A4") << true;
    // The comparison has no tolerance: 595.0001 against 595 must already count as different. The
    // last row shows that names are compared with regard to case.
    QTest::newRow("width a hair apart") << 595.0001 << 842.0 << QStringLiteral("A4") << false;
    QTest::newRow("other height") << 595.0 << 841.0 << QStringLiteral("A4") << false;
    QTest::newRow("other name") << 595.0 << 842.0 << QStringLiteral("a4") << false;
}

void PageSizeTest::equality()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QString, name);
    QFETCH(bool, equal);
    const PageSize a4(595, 842, QStringLiteral("A4"));
    const PageSize other(width, height, name);
    QCOMPARE(a4 == other, equal);
    QCOMPARE(a4 != other, !equal);
}

void PageSizeTest::copiesShare()
{
    PageSize letter(612, 792, QStringLiteral("Letter"));
    PageSize copy(letter);
    QVERIFY(copy == letter);
    PageSize assigned;
    assigned = letter;
    QCOMPARE(assigned.name(), QStringLiteral("Letter"));
    QCOMPARE(assigned.width(), 612.0);
    // Overwriting the copy must not reach its source, so letter still reports 792 below.
    assigned = PageSize();
    QVERIFY(assigned.isNull());
    QCOMPARE(letter.height(), 792.0);
}

void PageSizeTest::transitionDefaults()
{
    const PageTransition blinds(PageTransition::Blinds);
    QCOMPARE(blinds.type(), PageTransition::Blinds);
    QCOMPARE(blinds.duration(), 1);
    QCOMPARE(blinds.alignment(), PageTransition::Horizontal);
    QCOMPARE(blinds.direction(), PageTransition::Inward);
    QCOMPARE(blinds.angle(), 0);
    QCOMPARE(blinds.scale(), 1.0);
    QVERIFY(!blinds.isRectangular());
}

void PageSizeTest::transitionCopies()
{
    PageTransition wipe(PageTransition::Wipe);
    wipe.setAngle(90);
    wipe.setDuration(3);
    wipe.setScale(0.5);
    wipe.setIsRectangular(true);
    wipe.setAlignment(PageTransition::Vertical);
    wipe.setDirection(PageTransition::Outward);

    PageTransition copy(wipe);
    // A change to the copy must stay there: wipe keeps 90 while copy moves to 270.
    copy.setAngle(270);
    QCOMPARE(wipe.angle(), 90);
    QCOMPARE(copy.angle(), 270);
    QCOMPARE(copy.duration(), 3);
    QCOMPARE(copy.scale(), 0.5);
    QVERIFY(copy.isRectangular());
    QCOMPARE(copy.alignment(), PageTransition::Vertical);
    QCOMPARE(copy.direction(), PageTransition::Outward);

    PageTransition assigned(PageTransition::Replace);
    assigned = wipe;
    QCOMPARE(assigned.type(), PageTransition::Wipe);
    // Self-assignment must keep the value. An operator that dropped its own data before copying
    // would lose the angle of 90.
    assigned = assigned;
    QCOMPARE(assigned.angle(), 90);
    // Values are stored unchecked.
    assigned.setType(PageTransition::Type(42));
    QCOMPARE(int(assigned.type()), 42);
}

QTEST_GUILESS_MAIN(PageSizeTest)

#include "pagesizetest.moc"
