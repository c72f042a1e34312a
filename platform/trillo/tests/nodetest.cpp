/*
 * Compares the output of Node::literalToN3() with the exact N3 form for plain texts, quotes,
 * backslashes and control characters. A second check does not use the expected strings and counts
 * the unescaped quotes.
 */
#include "node.h"

#include <QtTest>

class NodeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void literalToN3_data();
    void literalToN3();
};

void NodeTest::literalToN3_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("n3");
    QTest::newRow("plain") << "Work" << "\"Work\"";
    QTest::newRow("empty") << "" << "\"\"";
    QTest::newRow("quote ends nothing") << "x\" } . ?a ?b ?c . #" << "\"x\\\" } . ?a ?b ?c . #\"";
    QTest::newRow("backslash before quote") << "a\\\"b" << "\"a\\\\\\\"b\"";
    // Left single, the last backslash would escape the closing quote.
    QTest::newRow("trailing backslash") << "a\\" << "\"a\\\\\"";
    QTest::newRow("line breaks and tab") << "a\nb\rc\td" << "\"a\\nb\\rc\\td\"";
    // The string is split because a hex escape takes in every hex digit that follows: the b after
    // \x01 would become part of the character.
    QTest::newRow("other control characters") << QString::fromUtf8("a\x01"
                                                                   "b\x1f"
                                                                   "c\x7f")
                                              << "\"a\\u0001b\\u001Fc\\u007F\"";
    QTest::newRow("markers and non-ASCII kept")
        << QString::fromUtf8("%1 %2 \xc3\xa9t\xc3\xa9") << QString::fromUtf8("\"%1 %2 \xc3\xa9t\xc3\xa9\"");
}

void NodeTest::literalToN3()
{
    QFETCH(QString, text);
    QFETCH(QString, n3);
    const QString written = Trillo::Node::literalToN3(Trillo::LiteralValue(text));
    QCOMPARE(written, n3);
    // Whatever the text, the only unescaped quotes are the two around it.
    int quotes = 0;
    for (int i = 0; i < written.size(); ++i) {
        // A backslash covers the character after it, so both are skipped; an escaped quote is not
        // counted.
        if (written.at(i) == QLatin1Char('\\'))
            ++i;
        else if (written.at(i) == QLatin1Char('"'))
            ++quotes;
    }
    QCOMPARE(quotes, 2);
}

QTEST_GUILESS_MAIN(NodeTest)
#include "nodetest.moc"
