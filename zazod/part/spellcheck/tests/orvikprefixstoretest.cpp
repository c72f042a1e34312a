// The prefix store: adding and removing strings, finding the one that begins
// at a column of a text or a line, the states it hands out and reuses, and
// copies that go their own way.

#include "orvikprefixstore.h"
#include "orviktextline.h"

#include <QLoggingCategory>
#include <QTest>

namespace
{
// Holds the messages of the latest dump() call. A Qt message handler is a plain function with no
// object behind it, so captureDump() needs a place outside itself to leave what it receives.
QStringList s_dumped;

// Keeps every message that arrives while it is installed, whatever its type or category, so
// nothing but dump() should log in that time.
void captureDump(QtMsgType, const QMessageLogContext &, const QString &message)
{
    s_dumped.append(message);
}

// The automaton as dump() writes it, one line per edge and one for the
// accepting states.
QStringList dumped(ZazodPrefixStore &store)
{
    // Without this, the lines of the store dumped before would stand in front of this one's, and
    // comparing two dumps would fail.
    s_dumped.clear();
    // The handler is global to the process, so it is swapped in for the one dump() call and the
    // previous one is put back at once; otherwise QTest's own messages would end up in the list.
    QtMessageHandler previous = qInstallMessageHandler(captureDump);
    store.dump();
    qInstallMessageHandler(previous);
    return s_dumped;
}

// The strings go in by list order and new states are numbered as they are needed, so tests that
// expect certain state numbers depend on the order of the list.
ZazodPrefixStore storeOf(const QStringList &prefixes)
{
    ZazodPrefixStore store;
    for (const QString &p : prefixes)
        store.addPrefix(p);
    return store;
}
}

// Each test works on stores of its own, so state numbers start afresh and the tests can run in any
// order. Most check the store from outside, by what findPrefix() returns and by the longest
// length. The tests of counts and of reused states look at the automaton itself, through dump()
// and nextFreeState().
class OrvikPrefixStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findPrefix_data();
    void findPrefix();
    void longestPrefixLength_data();
    void longestPrefixLength();
    void copies();
    void lineForm_data();
    void lineForm();
    void addingTwiceKeepsCounts();
    void removePrefix_data();
    void removePrefix();
    void removedStateIsReused();
    void clearNumbersFromOne();
};

void OrvikPrefixStoreTest::findPrefix_data()
{
    QTest::addColumn<QStringList>("prefixes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("found");

    QTest::newRow("empty store") << QStringList() << "abc" << 0 << "";
    // "ab" is complete after two characters and is returned there, although the text goes on to
    // match "abc" as well.
    QTest::newRow("shorter of two wins") << QStringList({"ab", "abc"}) << "abcd" << 0 << "ab";
    QTest::newRow("not at another column") << QStringList({"ab", "abc"}) << "abcd" << 1 << "";
    // From column 1 the walk takes "a" and then runs out of text before "b". A string that is only
    // partly matched counts as not found.
    QTest::newRow("text ends inside") << QStringList({"ab"}) << "xa" << 1 << "";
    QTest::newRow("in the middle") << QStringList({"&auml;"}) << "x&auml;y" << 1 << "&auml;";
    QTest::newRow("shared start") << QStringList({"ab", "ac"}) << "ac" << 0 << "ac";
    // Column 1 is the length of the text, so there is no character left to read.
    QTest::newRow("start past the end") << QStringList({"a"}) << "a" << 1 << "";
    QTest::newRow("negative start") << QStringList({"a"}) << "a" << -1 << "";
    // Were the empty string stored, it would match at every column. The result can't tell an empty
    // match from none, so longestPrefixLength() and addingTwiceKeepsCounts() look at this case
    // too.
    QTest::newRow("empty string added") << QStringList({""}) << "abc" << 0 << "";
    QTest::newRow("added twice") << QStringList({"ab", "ab"}) << "ab" << 0 << "ab";
    QTest::newRow("non-Latin") << QStringList({QString(QChar(0x3042)) + QChar(0x3044)})
                               << QString(QChar(0x3042)) + QChar(0x3044) << 0 << QString(QChar(0x3042)) + QChar(0x3044);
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
    // The length is a maximum and not that of the latest string: after "abcd" sets it to 4, adding
    // "ab" leaves it there.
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
    // The target holds a string of its own first, so that the last check can tell replacing from
    // merging.
    ZazodPrefixStore assigned;
    assigned.addPrefix(QStringLiteral("zz"));
    assigned = copy;

    QCOMPARE(copy.findPrefix(QStringLiteral("&lt;"), 0), QStringLiteral("&lt;"));
    QCOMPARE(copy.findPrefix(QStringLiteral("&gt;"), 0), QStringLiteral("&gt;"));
    QVERIFY2(store.findPrefix(QStringLiteral("&gt;"), 0).isEmpty(), "the original does not see the copy's string");
    QCOMPARE(assigned.findPrefix(QStringLiteral("&gt;"), 0), QStringLiteral("&gt;"));
    QVERIFY2(assigned.findPrefix(QStringLiteral("zz"), 0).isEmpty(), "assignment replaces the whole store");
}

void OrvikPrefixStoreTest::lineForm_data()
{
    QTest::addColumn<QStringList>("prefixes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("found");

    QTest::newRow("as the string form") << QStringList({"ab", "abc"}) << "xabc" << 1 << "ab";
    QTest::newRow("nothing there") << QStringList({"ab"}) << "xabc" << 0 << "";
    // The line form takes column -1 as U+0000 and goes on with the text, so the two characters
    // read are U+0000 and "a", which is the stored string. The string form has no such row; there
    // a negative start finds nothing for "a".
    QTest::newRow("before the line reads U+0000")
        << QStringList({QString(QChar(0)) + "a"}) << "ab" << -1 << QString(QChar(0)) + "a";
    QTest::newRow("negative without a null string") << QStringList({"a"}) << "a" << -1 << "";
}

void OrvikPrefixStoreTest::lineForm()
{
    QFETCH(QStringList, prefixes);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(QString, found);

    const ZazodPrefixStore store = storeOf(prefixes);
    const QSharedPointer<Zazod::TextLineData> line(new Zazod::TextLineData(text));
    QCOMPARE(store.findPrefix(line, start), found);
}

// An edge carries a count of the strings that run through it. Adding a string again must not raise
// it, or a single removal would leave the edge behind.
void OrvikPrefixStoreTest::addingTwiceKeepsCounts()
{
    // dump() logs under this category, and with its debug output off the captured list would lack
    // the lines compared below.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13000.debug=true"));
    ZazodPrefixStore once = storeOf({"ab", "ac"});
    ZazodPrefixStore twice = storeOf({"ab", "ac", "ab", ""});
    const QStringList lines = dumped(once);
    QCOMPARE(dumped(twice), lines);
    // State 0 is the start. Its edge on "a" leads to state 1 and is shared by "ab" and "ac", hence
    // the count of 2; the second "ab" and the empty string add nothing to it.
    QVERIFY2(lines.contains(QStringLiteral("0 x 'a' -> 2 x 1")), qPrintable(lines.join(QLatin1Char('|'))));
    QCOMPARE(lines.last(), QStringLiteral("Accepting states (2, 3)"));
    // An empty rule set drops the rule set above, so the tests that follow log as before.
    QLoggingCategory::setFilterRules(QString());
}

void OrvikPrefixStoreTest::removePrefix_data()
{
    QTest::addColumn<QStringList>("prefixes");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found");
    QTest::addColumn<int>("longest");

    QTest::newRow("shorter removed, longer found") << QStringList({"a", "ab"}) << "a" << "ab" << "ab" << 2;
    // With "a" no longer accepting, "ax" matches nothing: the edge on "a" is still there for "ab",
    // but "x" leads nowhere.
    QTest::newRow("removed one is gone") << QStringList({"a", "ab"}) << "a" << "ax" << "" << 2;
    QTest::newRow("longest removed lowers the length") << QStringList({"a", "abc"}) << "abc" << "abc" << "a" << 1;
    QTest::newRow("shorter removed keeps the length") << QStringList({"ab", "xyz"}) << "ab" << "xyz" << "xyz" << 3;
    QTest::newRow("last removed") << QStringList({"ab"}) << "ab" << "ab" << "" << 0;
    // "ac" shares the edge on "a" with "ab", so a removal that lowered counts before knowing the
    // whole string is stored would damage "ab".
    QTest::newRow("never added") << QStringList({"ab"}) << "ac" << "ab" << "ab" << 2;
    QTest::newRow("empty string") << QStringList({"ab"}) << "" << "ab" << "ab" << 2;
    QTest::newRow("sibling stays") << QStringList({"ab", "ac"}) << "ab" << "ac" << "ac" << 2;
}

void OrvikPrefixStoreTest::removePrefix()
{
    QFETCH(QStringList, prefixes);
    QFETCH(QString, removed);
    QFETCH(QString, text);
    QFETCH(QString, found);
    QFETCH(int, longest);

    ZazodPrefixStore store = storeOf(prefixes);
    store.removePrefix(removed);
    QCOMPARE(store.findPrefix(text, 0), found);
    QCOMPARE(store.longestPrefixLength(), longest);
    // The kept length and the one worked out anew from the automaton must agree after a removal.
    QCOMPARE(store.computeLongestPrefixLength(), longest);
}

void OrvikPrefixStoreTest::removedStateIsReused()
{
    ZazodPrefixStore store = storeOf({"ab", "ac"}); // a -> 1, b -> 2, c -> 3
    store.removePrefix(QStringLiteral("ab"));
    // nextFreeState() hands a state out and so changes the store. Asking a copy leaves state 2
    // free in the store itself for "ad" below.
    ZazodPrefixStore probe(store);
    QCOMPARE(probe.nextFreeState(), qulonglong(2));
    QCOMPARE(probe.nextFreeState(), qulonglong(4)); // exactly one state was freed

    store.addPrefix(QStringLiteral("ad"));
    QCOMPARE(store.findPrefix(QStringLiteral("ad"), 0), QStringLiteral("ad"));
    QCOMPARE(store.findPrefix(QStringLiteral("ac"), 0), QStringLiteral("ac"));
    QCOMPARE(store.nextFreeState(), qulonglong(4)); // "ad" took state 2

    ZazodPrefixStore untouched = storeOf({"ab"});
    untouched.removePrefix(QStringLiteral("zz"));
    // "ab" uses states 1 and 2. Removing a string that was not added frees nothing, so the next
    // number is 3.
    QCOMPARE(untouched.nextFreeState(), qulonglong(3));
}

void OrvikPrefixStoreTest::clearNumbersFromOne()
{
    // "abc" takes states 1 to 3 and "x" takes 4, which its removal frees. clear() must forget both
    // the freed 4 and the numbering: "q" then gets state 1 and the next free one is 2.
    ZazodPrefixStore store = storeOf({"abc", "x"});
    store.removePrefix(QStringLiteral("x"));
    store.clear();
    QCOMPARE(store.longestPrefixLength(), 0);
    QVERIFY2(store.findPrefix(QStringLiteral("abc"), 0).isEmpty(),
             qPrintable(store.findPrefix(QStringLiteral("abc"), 0)));
    store.addPrefix(QStringLiteral("q"));
    QCOMPARE(store.findPrefix(QStringLiteral("q"), 0), QStringLiteral("q"));
    QCOMPARE(store.nextFreeState(), qulonglong(2));
}

QTEST_GUILESS_MAIN(OrvikPrefixStoreTest)
#include "orvikprefixstoretest.moc"
