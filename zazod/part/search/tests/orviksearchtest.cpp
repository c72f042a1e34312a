// The plain-text and regular-expression search engines over a document,
// and the escape-sequence reader of plain searches.

#include "orvikdocument.h"
#include "orvikplaintextsearch.h"
#include "orvikregexpsearch.h"

#include <QtTest>

class ZazodSearchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainSearch_data();
    void plainSearch();
    void regExpSearch_data();
    void regExpSearch();
    void escapePlaintext_data();
    void escapePlaintext();
};

using R = Penna::Range;

void ZazodSearchTest::plainSearch_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("text");
    QTest::addColumn<R>("range");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<R>("expected");

    const QStringList abc{QStringLiteral("abc abc"), QStringLiteral("xabc")};
    QTest::newRow("first match") << abc << "abc" << R(0, 0, 1, 4) << false << false << false << R(0, 0, 0, 3);
    QTest::newRow("last match") << abc << "abc" << R(0, 0, 1, 4) << true << false << false << R(1, 1, 1, 4);
    QTest::newRow("from the start column") << abc << "abc" << R(0, 1, 1, 4) << false << false << false << R(0, 4, 0, 7);
    QTest::newRow("backwards on one line: ends by the end column")
        << abc << "abc" << R(0, 0, 0, 6) << true << false << false << R(0, 0, 0, 3);
    QTest::newRow("not past the end column") << abc << "abc" << R(1, 0, 1, 3) << false << false << false << R::invalid();
    QTest::newRow("case") << abc << "ABC" << R(0, 0, 1, 4) << false << false << false << R::invalid();
    QTest::newRow("ignoring case") << abc << "ABC" << R(0, 0, 1, 4) << false << true << false << R(0, 0, 0, 3);
    QTest::newRow("empty range") << abc << "abc" << R(0, 0, 0, 0) << false << false << false << R::invalid();
    QTest::newRow("empty text") << abc << "" << R(0, 0, 1, 4) << false << false << false << R::invalid();
    QTest::newRow("range below the document") << abc << "abc" << R(5, 0, 6, 0) << false << false << false << R::invalid();
    QTest::newRow("across lines") << QStringList{QStringLiteral("xab"), QStringLiteral("cdy")} << "ab\ncd"
                                  << R(0, 0, 1, 3) << false << false << false << R(0, 1, 1, 2);
    QTest::newRow("across lines: the first part must end its line")
        << QStringList{QStringLiteral("xabz"), QStringLiteral("cd")} << "ab\ncd" << R(0, 0, 1, 2) << false << false
        << false << R::invalid();
    QTest::newRow("across lines: middle lines match whole")
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")} << "a\nb\nc" << R(0, 0, 2, 1)
        << false << false << false << R(0, 0, 2, 1);
    QTest::newRow("across lines: an empty last part")
        << QStringList{QStringLiteral("zz"), QStringLiteral("xab"), QStringLiteral("q")} << "ab\n" << R(0, 0, 2, 1)
        << false << false << false << R(1, 1, 2, 0);
    QTest::newRow("whole words: the dot is literal")
        << QStringList{QStringLiteral("axb ca.b a.b")} << "a.b" << R(0, 0, 0, 12) << false << false << true
        << R(0, 9, 0, 12);
}

void ZazodSearchTest::plainSearch()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, text);
    QFETCH(R, range);
    QFETCH(bool, backwards);
    QFETCH(bool, ignoreCase);
    QFETCH(bool, wholeWords);
    QFETCH(R, expected);

    ZazodDocument doc;
    QVERIFY(doc.setText(lines));
    ZazodPlainTextSearch search(&doc, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive, wholeWords);
    QCOMPARE(search.search(text, range, backwards), expected);
}

void ZazodSearchTest::regExpSearch_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<R>("range");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QVector<R>>("expected");

    const QVector<R> none{R::invalid()};
    QTest::newRow("groups") << QStringList{QStringLiteral("key=value")} << "(\\w+)=(\\w+)" << R(0, 0, 0, 9) << false
                            << QVector<R>{R(0, 0, 0, 9), R(0, 0, 0, 3), R(0, 4, 0, 9)};
    QTest::newRow("backwards: the last start") << QStringList{QStringLiteral("aaa baa")} << "a+" << R(0, 0, 0, 7)
                                               << true << QVector<R>{R(0, 6, 0, 7)};
    QTest::newRow("a group that takes no part") << QStringList{QStringLiteral("y")} << "(x)|y" << R(0, 0, 0, 1)
                                                << false << QVector<R>{R(0, 0, 0, 1), R::invalid()};
    QTest::newRow("\\s is blank or tab only") << QStringList{QStringLiteral("a\tb")} << "a\\sb" << R(0, 0, 0, 3)
                                              << false << QVector<R>{R(0, 0, 0, 3)};
    QTest::newRow("[\\s,] holds the comma") << QStringList{QStringLiteral("a,b")} << "a[\\s,]b" << R(0, 0, 0, 3)
                                            << false << QVector<R>{R(0, 0, 0, 3)};
    QTest::newRow("across lines") << QStringList{QStringLiteral("x1"), QStringLiteral("y")} << "x.*\\ny"
                                  << R(0, 0, 1, 1) << false << QVector<R>{R(0, 0, 1, 1)};
    QTest::newRow("the dot never crosses a line feed")
        << QStringList{QStringLiteral("x1"), QStringLiteral("2"), QStringLiteral("y")} << "x.*\\ny" << R(0, 0, 2, 1)
        << false << none;
    QTest::newRow("$ only at the end of the joined text")
        << QStringList{QStringLiteral("ab"), QStringLiteral("c")} << "b$\\nc" << R(0, 0, 1, 1) << false << none;
    QTest::newRow("$ at the end of the last line")
        << QStringList{QStringLiteral("ab"), QStringLiteral("c")} << "b\\nc$" << R(0, 0, 1, 1) << false
        << QVector<R>{R(0, 1, 1, 1)};
    QTest::newRow("across lines past the end column")
        << QStringList{QStringLiteral("ab"), QStringLiteral("cdef")} << "b\\ncde" << R(0, 0, 1, 1) << false
        << QVector<R>{R(0, 1, 1, 3)};
    QTest::newRow("across lines from a start column, with a group")
        << QStringList{QStringLiteral("zzab"), QStringLiteral("cd")} << "(b)\\nc" << R(0, 2, 1, 2) << false
        << QVector<R>{R(0, 3, 1, 1), R(0, 3, 0, 4)};
    QTest::newRow("empty range") << QStringList{QStringLiteral("abc")} << "a*" << R(0, 1, 0, 1) << false << none;
    QTest::newRow("invalid pattern") << QStringList{QStringLiteral("abc")} << "(" << R(0, 0, 0, 3) << false << none;
    QTest::newRow("no match") << QStringList{QStringLiteral("abc")} << "z" << R(0, 0, 0, 3) << false << none;
}

void ZazodSearchTest::regExpSearch()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, pattern);
    QFETCH(R, range);
    QFETCH(bool, backwards);
    QFETCH(QVector<R>, expected);

    ZazodDocument doc;
    QVERIFY(doc.setText(lines));
    ZazodRegExpSearch search(&doc, Qt::CaseSensitive);
    QCOMPARE(search.search(pattern, range, backwards), expected);
}

void ZazodSearchTest::escapePlaintext_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("tab") << "a\\tb" << "a\tb";
    QTest::newRow("line feed and carriage return") << "\\n\\r" << "\n\r";
    QTest::newRow("other control characters") << "\\a\\f\\v" << QString(QChar(7)) + QChar(12) + QChar(11);
    QTest::newRow("backslash") << "\\\\" << "\\";
    QTest::newRow("capture numbers are digits") << "\\1\\9" << "19";
    QTest::newRow("hexadecimal code") << "\\x0041" << "A";
    QTest::newRow("short hexadecimal code") << "\\x004" << "x004";
    QTest::newRow("no hexadecimal digits") << "\\xg123" << "xg123";
    QTest::newRow("octal code") << "\\0101" << "A";
    QTest::newRow("octal out of range") << "\\0400" << "0400";
    QTest::newRow("lone \\0") << "\\0" << "0";
    QTest::newRow("case switches and counter are letters") << "\\U\\L\\E\\u\\l\\#" << "ULEul#";
    QTest::newRow("trailing backslash") << "ab\\" << "ab\\";
    QTest::newRow("escaped dot") << "\\." << ".";
}

void ZazodSearchTest::escapePlaintext()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ZazodRegExpSearch::escapePlaintext(text), expected);
}

QTEST_MAIN(ZazodSearchTest)

#include "orviksearchtest.moc"
