// One search with its match: replacing it with or without the template
// reader, and the range of the inserted text.

#include "orvikdocument.h"
#include "orvikmatch.h"

#include <QtTest>

using R = Penna::Range;
using Options = Penna::Search::SearchOptions;

// QTest keeps table values in a QVariant, so this type has to be a declared metatype before a
// column can hold it and QFETCH can read it back.
Q_DECLARE_METATYPE(Options)

class ZazodMatchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshMatchIsInvalid();
    // QTest finds a table by the _data suffix and runs the slot of the same name once for each
    // row, so the two have to be renamed together.
    void replace_data();
    void replace();
    void blockOnlyAcrossLines_data();
    void blockOnlyAcrossLines();
};

void ZazodMatchTest::freshMatchIsInvalid()
{
    ZazodDocument doc;
    ZazodMatch match(&doc, Penna::Search::Default);
    QVERIFY(!match.isValid());
    QVERIFY(!match.range().isValid());

    QVERIFY(doc.setText(QStringLiteral("abc")));
    // A failed search has to leave the match invalid, and the same object must then be able to
    // search again and succeed.
    QVERIFY(!match.searchText(R(0, 0, 0, 3), QStringLiteral("z")).isValid());
    QVERIFY(!match.isValid());
    QVERIFY(match.searchText(R(0, 0, 0, 3), QStringLiteral("b")).isValid());
    QVERIFY(match.isValid());
    QVERIFY(!match.isEmpty());
}

void ZazodMatchTest::replace_data()
{
    // Each row streams its values in this column order, and QFETCH looks them up by these names
    // and types.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<Options>("options");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("result");
    QTest::addColumn<R>("inserted");

    const Options plain = Penna::Search::Default;
    const Options escapes = Penna::Search::EscapeSequences;
    const Options regex = Penna::Search::Regex;
    QTest::newRow("plain") << "abc" << "b" << plain << "XYZ" << "aXYZc" << R(0, 1, 0, 4);
    QTest::newRow("empty replacement") << "abc" << "b" << plain << "" << "ac" << R(0, 1, 0, 1);
    QTest::newRow("plain takes escapes literally") << "abc" << "b" << plain << "\\n" << "a\\nc" << R(0, 1, 0, 3);
    // The inserted line feed moves the end of the range to column 0 of the next line.
    QTest::newRow("escape sequences: line feed") << "abc" << "b" << escapes << "\\n" << "a\nc" << R(0, 1, 1, 0);
    QTest::newRow("escape sequences: whole match") << "abc" << "b" << escapes << "<\\0>" << "a<b>c" << R(0, 1, 0, 4);
    QTest::newRow("regular expression: captures")
        << "x=1" << "(\\w+)=" << regex << "\\1 is " << "x is 1" << R(0, 0, 0, 5);
    // Only the last alternative matches, at column 1, so group 2 took no part and \2 inserts
    // nothing between the brackets.
    QTest::newRow("regular expression: absent group")
        << "ay" << "(x)|(z)|y" << regex << "[\\2]" << "a[]" << R(0, 1, 0, 3);
    // The two # signs give the counter at least two digits: the 1 passed by replace() becomes 01.
    QTest::newRow("regular expression: counter") << "a" << "a" << regex << "\\##" << "01" << R(0, 0, 0, 2);
    QTest::newRow("regular expression: across lines")
        << "ab\ncd" << "b\\nc" << regex << "-\\U\\0" << "a-B\nCd" << R(0, 1, 1, 1);
}

void ZazodMatchTest::replace()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(Options, options);
    QFETCH(QString, replacement);
    QFETCH(QString, result);
    QFETCH(R, inserted);

    ZazodDocument doc;
    QVERIFY(doc.setText(text));
    ZazodMatch match(&doc, options);
    QVERIFY(match.searchText(R(Penna::Cursor(0, 0), doc.documentEnd()), pattern).isValid());
    // The returned range is in coordinates of the changed text: XYZ in place of the b ends at
    // column 4, past the end of the old line.
    QCOMPARE(match.replace(replacement, false, 1), inserted);
    QCOMPARE(doc.text(), result);
}

void ZazodMatchTest::blockOnlyAcrossLines_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("result");

    // Inside one line the replacement is ordinary text, line feed included.
    QTest::newRow("one line") << "bc" << "X\\nY" << "aX\nYd\nefgh";
    // Across lines the match is the block of columns 1 to 2 of both lines
    // (as ordinary text it would leave "aXgh").
    QTest::newRow("two lines") << "bcd\\nef" << "X" << "aXcd\negh";
}

void ZazodMatchTest::blockOnlyAcrossLines()
{
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, result);

    ZazodDocument doc;
    QVERIFY(doc.setText(QStringLiteral("abcd\nefgh")));
    ZazodMatch match(&doc, Penna::Search::Regex);
    QVERIFY(match.searchText(R(Penna::Cursor(0, 0), doc.documentEnd()), pattern).isValid());
    // Block mode is on for both rows, so only the shape of the match decides. In the two-line row
    // the b and the f are removed, and X goes into the first line alone.
    match.replace(replacement, true, 1);
    QCOMPARE(doc.text(), result);
}

QTEST_MAIN(ZazodMatchTest)

#include "orvikmatchtest.moc"
