// The prefix store as the highlighting fills it: adding strings, finding the
// one that begins at a column, and copies that go their own way.

#include "orvikprefixstore.h"

#include <QTest>

class OrvikPrefixStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findPrefix_data();
    void findPrefix();
    void longestPrefixLength_data();
    void longestPrefixLength();
    void copies();
};

void OrvikPrefixStoreTest::findPrefix_data()
{
    QTest::addColumn<QStringList>("prefixes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("found");

    QTest::newRow("empty store") << QStringList() << "abc" << 0 << "";
    QTest::newRow("shorter of two wins") << QStringList({"ab", "abc"}) << "abcd" << 0 << "ab";
    QTest::newRow("not at another column") << QStringList({"ab", "abc"}) << "abcd" << 1 << "";
    QTest::newRow("text ends inside") << QStringList({"ab"}) << "xa" << 1 << "";
    QTest::newRow("in the middle") << QStringList({"&auml;"}) << "x&auml;y" << 1 << "&auml;";
    QTest::newRow("shared start") << QStringList({"ab", "ac"}) << "ac" << 0 << "ac";
    QTest::newRow("start past the end") << QStringList({"a"}) << "a" << 1 << "";
    QTest::newRow("negative start") << QStringList({"a"}) << "a" << -1 << "";
    QTest::newRow("empty string added") << QStringList({""}) << "abc" << 0 << "";
    QTest::newRow("added twice") << QStringList({"ab", "ab"}) << "ab" << 0 << "ab";
    QTest::newRow("non-Latin") << QStringList({QString(QChar(0x3042)) + QChar(0x3044)})
                               << QString(QChar(0x3042)) + QChar(0x3044) << 0
                               << QString(QChar(0x3042)) + QChar(0x3044);
}

void OrvikPrefixStoreTest::findPrefix()
{
    QFETCH(QStringList, prefixes);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(QString, found);

    ZazodPrefixStore store;
    for (const QString &p : prefixes)
        store.addPrefix(p);
    QCOMPARE(store.findPrefix(text, start), found);
}

void OrvikPrefixStoreTest::longestPrefixLength_data()
{
    QTest::addColumn<QStringList>("prefixes");
    QTest::addColumn<int>("longest");

    QTest::newRow("new store") << QStringList() << 0;
    QTest::newRow("empty string") << QStringList({""}) << 0;
    QTest::newRow("grows") << QStringList({"a", "abcd", "ab"}) << 4;
    QTest::newRow("twice") << QStringList({"abc", "abc"}) << 3;
}

void OrvikPrefixStoreTest::longestPrefixLength()
{
    QFETCH(QStringList, prefixes);
    QFETCH(int, longest);

    ZazodPrefixStore store;
    for (const QString &p : prefixes)
        store.addPrefix(p);
    QCOMPARE(store.longestPrefixLength(), longest);
}

void OrvikPrefixStoreTest::copies()
{
    ZazodPrefixStore store;
    store.addPrefix(QStringLiteral("&lt;"));
    ZazodPrefixStore copy(store);
    copy.addPrefix(QStringLiteral("&gt;"));
    ZazodPrefixStore assigned;
    assigned.addPrefix(QStringLiteral("zz"));
    assigned = copy;

    QCOMPARE(copy.findPrefix(QStringLiteral("&lt;"), 0), QStringLiteral("&lt;"));
    QCOMPARE(copy.findPrefix(QStringLiteral("&gt;"), 0), QStringLiteral("&gt;"));
    QVERIFY2(store.findPrefix(QStringLiteral("&gt;"), 0).isEmpty(), "the original does not see the copy's string");
    QCOMPARE(assigned.findPrefix(QStringLiteral("&gt;"), 0), QStringLiteral("&gt;"));
    QVERIFY2(assigned.findPrefix(QStringLiteral("zz"), 0).isEmpty(), "assignment replaces the whole store");
}

QTEST_GUILESS_MAIN(OrvikPrefixStoreTest)
#include "orvikprefixstoretest.moc"
