/*
 * Tests the context that templates are rendered with: its stack of scopes, the types values come
 * back with, and what a copy takes over. Further tests cover the localizer, stored objects, the
 * list of external media and the values kept per node during rendering. Each test builds its own
 * contexts, so none depends on another.
 */
#include "context.h"
#include "nulllocalizer.h"
#include "qtlocalizer.h"
#include "rendercontext.h"
#include "safestring.h"

#include <QtTest>

using Vorlage::Context;
using Vorlage::SafeString;

class ContextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scopes();
    void lookupTypes_data();
    void lookupTypes();
    void stackHash();
    void copy();
    void nullLocalizerReplacement();
    void insertObject();
    void externalMedia();
    void renderContext();
};

void ContextTest::scopes()
{
    Context context(QVariantHash{{"name", 1}, {"outer", 2}});
    context.push();
    context.insert(QStringLiteral("name"), 10);
    // The inner scope hides the outer "name", while "outer" is still found one scope further down.
    QCOMPARE(context.lookup(QStringLiteral("name")), QVariant(10));
    QCOMPARE(context.lookup(QStringLiteral("outer")), QVariant(2));
    // A second insert in the same scope replaces the value, so one pop is enough to bring back the
    // 1.
    context.insert(QStringLiteral("name"), 11);
    QCOMPARE(context.lookup(QStringLiteral("name")), QVariant(11));
    context.pop();
    QCOMPARE(context.lookup(QStringLiteral("name")), QVariant(1));
    QCOMPARE(context.stackHash(0).value(QStringLiteral("name")), QVariant(1));

    // The constructor's scope stays, so inserts after a stray pop work.
    context.pop();
    context.insert(QStringLiteral("late"), 3);
    QCOMPARE(context.lookup(QStringLiteral("late")), QVariant(3));
}

void ContextTest::lookupTypes_data()
{
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("int") << QVariant(5);
    QTest::newRow("list") << QVariant(QVariantList{1, "a"});
    QTest::newRow("safe string") << QVariant::fromValue(SafeString(QStringLiteral("s"), true));
}

void ContextTest::lookupTypes()
{
    QFETCH(QVariant, stored);
    Context context;
    context.insert(QStringLiteral("v"), stored);
    const QVariant found = context.lookup(QStringLiteral("v"));
    QCOMPARE(found.userType(), stored.userType());
    // For the safe string the flag is what matters: it must still be marked safe after the round
    // trip. The other values are compared whole.
    if (stored.userType() == qMetaTypeId<SafeString>())
        QVERIFY(found.value<SafeString>().isSafe());
    else
        QCOMPARE(found, stored);

    // A plain string is the one type here that changes: it comes back as a SafeString that is not
    // marked safe. Its text stays as stored, so "<b>" is not escaped by the lookup.
    context.insert(QStringLiteral("text"), QStringLiteral("<b>"));
    const QVariant text = context.lookup(QStringLiteral("text"));
    QCOMPARE(text.userType(), qMetaTypeId<SafeString>());
    QCOMPARE(text.value<SafeString>().get(), QStringLiteral("<b>"));
    QVERIFY(!text.value<SafeString>().isSafe());

    // Names are case sensitive: "v" is stored, "V" is not found. An unknown name gives an invalid
    // value, not an error.
    QVERIFY(!context.lookup(QStringLiteral("V")).isValid());
    QVERIFY(!context.lookup(QStringLiteral("missing")).isValid());
}

void ContextTest::stackHash()
{
    Context context(QVariantHash{{"a", 1}});
    context.push();
    context.insert(QStringLiteral("b"), 2);
    // Index 0 is the innermost scope and higher numbers go outwards. With two scopes, 2 and -1 are
    // out of range and give an empty hash.
    QCOMPARE(context.stackHash(0), (QVariantHash{{"b", 2}}));
    QCOMPARE(context.stackHash(1), (QVariantHash{{"a", 1}}));
    QCOMPARE(context.stackHash(2), QVariantHash());
    QCOMPARE(context.stackHash(-1), QVariantHash());
}

void ContextTest::copy()
{
    Context source(QVariantHash{{"a", 1}});
    source.push();
    source.insert(QStringLiteral("b"), 2);
    source.setAutoEscape(false);
    source.setMutating(true);
    source.setUrlType(Context::RelativeUrls);
    source.setRelativeMediaPath(QStringLiteral("media/"));
    source.addExternalMedia(QStringLiteral("/abs/x.png"), QStringLiteral("x.png"));
    source.setLocalizer(QSharedPointer<Vorlage::AbstractLocalizer>(new Vorlage::QtLocalizer(QLocale::c())));
    source.renderContext()->push();

    Context copy(source);
    QVERIFY(!copy.autoEscape());
    QVERIFY(copy.isMutating());
    QCOMPARE(copy.urlType(), Context::RelativeUrls);
    QCOMPARE(copy.relativeMediaPath(), QStringLiteral("media/"));
    QCOMPARE(copy.externalMedia(), source.externalMedia());
    QCOMPARE(copy.stackHash(0), source.stackHash(0));
    QCOMPARE(copy.stackHash(1), source.stackHash(1));
    // The localizer is not taken over: the source has a QtLocalizer, the copy starts with a
    // NullLocalizer.
    QVERIFY(dynamic_cast<Vorlage::NullLocalizer *>(copy.localizer().data()));
    // Values kept per node belong to one context's rendering, so the copy gets a render context of
    // its own.
    QVERIFY(copy.renderContext() != source.renderContext());
    QVERIFY(!copy.renderContext()->contains(nullptr));

    // The scopes are values: writes to one context leave the other alone.
    copy.insert(QStringLiteral("b"), 20);
    QCOMPARE(source.lookup(QStringLiteral("b")), QVariant(2));

    // Assignment follows the same rule as copying: scopes are carried over, the localizer is not.
    Context assigned;
    assigned = source;
    QCOMPARE(assigned.lookup(QStringLiteral("a")), QVariant(1));
    QVERIFY(dynamic_cast<Vorlage::NullLocalizer *>(assigned.localizer().data()));
    // Matches the push made before the copy.
    source.renderContext()->pop();
}

void ContextTest::nullLocalizerReplacement()
{
    Context context;
    QVERIFY(context.localizer());
    // Setting a null localizer must not leave the context without one, so that code using
    // localizer() always has an object to call.
    context.setLocalizer(QSharedPointer<Vorlage::AbstractLocalizer>());
    QVERIFY(context.localizer());
    QCOMPARE(context.localizer()->localizeNumber(3), QStringLiteral("3"));
}

void ContextTest::insertObject()
{
    // Declared before the context that stores its address, the object is destroyed after it.
    QObject object;
    object.setObjectName(QStringLiteral("o"));
    Context context;
    context.insert(QStringLiteral("obj"), &object);
    const QVariant stored = context.lookup(QStringLiteral("obj"));
    QCOMPARE(stored.userType(), int(QMetaType::QObjectStar));
    QCOMPARE(stored.value<QObject *>(), &object);
}

void ContextTest::externalMedia()
{
    Context context;
    context.addExternalMedia(QStringLiteral("a"), QStringLiteral("1"));
    context.addExternalMedia(QStringLiteral("b"), QStringLiteral("2"));
    QCOMPARE(context.externalMedia().size(), 2);
    QCOMPARE(context.externalMedia().at(1), qMakePair(QStringLiteral("b"), QStringLiteral("2")));
    context.clearExternalMedia();
    QCOMPARE(context.externalMedia().size(), 0);
}

void ContextTest::renderContext()
{
    Context context;
    Vorlage::RenderContext *rc = context.renderContext();
    // The node serves only as a key here, so the address of the context, cast to the type, does
    // for it.
    const auto *node = reinterpret_cast<const Vorlage::Node *>(&context);
    rc->push();
    QVERIFY(!rc->contains(node));
    // Writing through data() creates the entry that contains() then finds.
    rc->data(node) = 1;
    QVERIFY(rc->contains(node));

    // A rendering inside the rendering has per-node values of its own.
    rc->push();
    QVERIFY(!rc->contains(node));
    rc->data(node) = 2;
    rc->pop();
    // The inner value 2 went with its scope; the outer 1 was hidden, not overwritten.
    QCOMPARE(rc->data(node), QVariant(1));
    rc->pop();
    // With all scopes popped the question is still allowed and answered with no.
    QVERIFY(!rc->contains(node));
}

QTEST_GUILESS_MAIN(ContextTest)

#include "contexttest.moc"
