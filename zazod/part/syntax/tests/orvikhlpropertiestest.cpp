// Per-definition settings of a highlighting, found through the owner maps
// from an attribute or a context number.

#include "hltestbuilder.h"
#include "orviksyntaxmodelistitem.h"

#include <QTest>

#include <memory>

using namespace HlTest;

namespace
{
// A host definition (attributes 0-9 and 20 on, contexts 0-1 and 4 on) that
// embeds "emb" (attributes 10-19, contexts 2-3); two more definitions sit
// at 30 and 40 for the comment tests.
struct Embedding {
    // Building goes in a fixed order: the item gets its name before the highlighting is
    // constructed from it, the highlighting exists before the builder that wraps it, and finish()
    // comes after the owner ranges and the bags are filled in. The tests that need other values
    // edit a bag afterwards, through b.
    Embedding()
    {
        item.name = QStringLiteral("Host");
        hl.reset(new ZazodHighlighting(&item));
        hl->use();
        b.reset(new Builder(hl.get()));
        // Only contexts 0 to 4 are requested here. The context keys 5 and 6 below are given to the
        // owner maps alone, which is enough for tests that look up a number.
        for (int i = 0; i < 5; ++i)
            b->context(i);
        // Each call gives the first attribute and the first context of a range, which runs up to
        // the next key. The host is entered twice because the embedded definition interrupts it:
        // attributes 0-9 and 20-29 both lead to the one bag named "host".
        b->owners(0, 0, QStringLiteral("host"));
        b->owners(10, 2, QStringLiteral("emb"));
        b->owners(20, 4, QStringLiteral("host"));
        b->owners(30, 5, QStringLiteral("single"));
        b->owners(40, 6, QStringLiteral("halfmulti"));

        HighlightPropertyBag *host = b->bag(QStringLiteral("host"));
        host->multiLineStart = QStringLiteral("/*");
        host->multiLineEnd = QStringLiteral("*/");
        host->singleLineStart = QStringLiteral("//");
        host->singleLinePosition = 1;
        host->multiLineRegion = QStringLiteral("Comment");
        HighlightPropertyBag *emb = b->bag(QStringLiteral("emb"));
        emb->multiLineStart = QStringLiteral("<!--");
        emb->multiLineEnd = QStringLiteral("-->");
        // A number as region name, in contrast to the host's "Comment"; commentRegion() can turn
        // only the numeric kind into a region other than 0.
        emb->multiLineRegion = QStringLiteral("3");
        emb->encodingInsertionPolicy = 2;
        b->bag(QStringLiteral("single"))->singleLineStart = QStringLiteral("#");
        // The end marker is left out on purpose, so that canComment() has a definition with an
        // incomplete pair to refuse.
        b->bag(QStringLiteral("halfmulti"))->multiLineStart = QStringLiteral("(*");
        b->finish();
    }

    // The constructor above can already use this name, because member function bodies are compiled
    // as if the whole struct had been seen.
    typedef ZazodHighlighting::HighlightPropertyBag HighlightPropertyBag;
    // The order of these three members matters. The highlighting is given a pointer to item and
    // the builder a pointer to the highlighting; members are destroyed in reverse order, so the
    // builder goes first and the item last.
    ZazodSyntaxModeListItem item;
    std::unique_ptr<ZazodHighlighting> hl;
    std::unique_ptr<Builder> b;
};
}

// QTest runs a slot once for each row that the slot of the same name with "_data" adds, so both
// must be renamed together. The tests build their own objects, and nothing carries over from one
// row or slot to the next.
class OrvikHlPropertiesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ownerLookup_data();
    void ownerLookup();
    void commentMarkers_data();
    void commentMarkers();
    void canComment_data();
    void canComment();
    void isInWord_data();
    void isInWord();
    void canBreakAt_data();
    void canBreakAt();
    void commentRegion_data();
    void commentRegion();
    void encodings();
    void embeddedModes();
    void emptyOwnerMaps();
    void bagCopies();
};

// A lookup takes the greatest key that is not above the number: attribute 35 falls back to key 30,
// "single". A number below the first key gets the first owner, as -5 does. The same number is
// tried in both maps because they are independent: 2 is a host attribute but a context of the
// embedded definition.
void OrvikHlPropertiesTest::ownerLookup_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("attributeOwner");
    QTest::addColumn<QString>("contextOwner");

    // Attributes: 0 host, 10 emb, 20 host, 30 single, 40 halfmulti.
    // Contexts: 0 host, 2 emb, 4 host, 5 single, 6 halfmulti.
    QTest::newRow("below every key") << -5 << "host" << "host";
    QTest::newRow("0") << 0 << "host" << "host";
    QTest::newRow("2") << 2 << "host" << "emb";
    QTest::newRow("4") << 4 << "host" << "host";
    QTest::newRow("5") << 5 << "host" << "single";
    QTest::newRow("last of the host") << 9 << "host" << "halfmulti";
    QTest::newRow("first of the embedded") << 10 << "emb" << "halfmulti";
    QTest::newRow("last of the embedded") << 19 << "emb" << "halfmulti";
    QTest::newRow("host after it") << 20 << "host" << "halfmulti";
    QTest::newRow("between keys") << 35 << "single" << "halfmulti";
    QTest::newRow("beyond the last") << 1000 << "halfmulti" << "halfmulti";
}

void OrvikHlPropertiesTest::ownerLookup()
{
    QFETCH(int, number);
    QFETCH(QString, attributeOwner);
    QFETCH(QString, contextOwner);

    Embedding e;
    QCOMPARE(e.hl->hlKeyForAttrib(number), attributeOwner);
    QCOMPARE(e.hl->hlKeyForContext(number), contextOwner);
}

// Attributes 3 and 25 lie in different ranges but must give the same markers, since both lead to
// "host". The embedded bag sets no single-line marker, and the expected result is then empty text
// and position 0, not the marker of the surrounding host.
void OrvikHlPropertiesTest::commentMarkers_data()
{
    QTest::addColumn<int>("attribute");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("single");
    QTest::addColumn<int>("position");

    QTest::newRow("host before") << 3 << "/*" << "*/" << "//" << 1;
    QTest::newRow("embedded") << 12 << "<!--" << "-->" << "" << 0;
    QTest::newRow("host after") << 25 << "/*" << "*/" << "//" << 1;
}

void OrvikHlPropertiesTest::commentMarkers()
{
    QFETCH(int, attribute);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, single);
    QFETCH(int, position);

    Embedding e;
    QCOMPARE(e.hl->getCommentStart(attribute), start);
    QCOMPARE(e.hl->getCommentEnd(attribute), end);
    QCOMPARE(e.hl->getCommentSingleLineStart(attribute), single);
    QCOMPARE(e.hl->getCommentSingleLinePosition(attribute), position);
}

// Two conditions are covered. Both attributes must have the same owner by name, so 2 and 22 pass
// although the embedded range lies between them, while 0 and 12 do not. The owner must then have a
// single-line marker or a complete start and end pair.
void OrvikHlPropertiesTest::canComment_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("can");

    QTest::newRow("inside the host") << 0 << 5 << true;
    QTest::newRow("host to embedded") << 0 << 12 << false;
    QTest::newRow("embedded to host after it") << 12 << 22 << false;
    QTest::newRow("host before and after") << 2 << 22 << true;
    QTest::newRow("inside the embedded") << 11 << 12 << true;
    QTest::newRow("single-line marker only") << 30 << 31 << true;
    QTest::newRow("start marker without end") << 40 << 41 << false;
}

void OrvikHlPropertiesTest::canComment()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, can);

    Embedding e;
    QCOMPARE(e.hl->canComment(start, end), can);
}

// With the delimiter list emptied, the point becomes part of a word, but white space and the three
// quote characters still do not. Those are excluded whatever the list holds.
void OrvikHlPropertiesTest::isInWord_data()
{
    QTest::addColumn<QString>("delimiters");
    QTest::addColumn<QChar>("c");
    QTest::addColumn<bool>("inWord");

    const QString std = ZazodHighlighting::stdDeliminator;
    QTest::newRow("letter") << std << QChar('a') << true;
    QTest::newRow("underscore") << std << QChar('_') << true;
    QTest::newRow("delimiter") << std << QChar('.') << false;
    QTest::newRow("space") << std << QChar(' ') << false;
    QTest::newRow("no delimiters: point") << "" << QChar('.') << true;
    QTest::newRow("no delimiters: space") << "" << QChar(' ') << false;
    QTest::newRow("no delimiters: tab") << "" << QChar('\t') << false;
    QTest::newRow("no delimiters: no-break space") << "" << QChar(0xA0) << false;
    QTest::newRow("no delimiters: double quote") << "" << QChar('"') << false;
    QTest::newRow("no delimiters: single quote") << "" << QChar('\'') << false;
    QTest::newRow("no delimiters: backquote") << "" << QChar('`') << false;
    QTest::newRow("letter as delimiter") << "x" << QChar('x') << false;
}

void OrvikHlPropertiesTest::isInWord()
{
    QFETCH(QString, delimiters);
    QFETCH(QChar, c);
    QFETCH(bool, inWord);

    Embedding e;
    // The bag is changed after finish(), so isInWord() has to read the delimiters from it at call
    // time. Attribute 15 falls under key 10, which makes "emb" the bag in question.
    e.b->bag(QStringLiteral("emb"))->delimiters = delimiters;
    QCOMPARE(e.hl->isInWord(c, 15), inWord);
}

void OrvikHlPropertiesTest::canBreakAt_data()
{
    QTest::addColumn<QChar>("c");
    QTest::addColumn<bool>("can");

    // The embedded definition breaks after "-", "\"" and "'".
    QTest::newRow("listed") << QChar('-') << true;
    QTest::newRow("not listed") << QChar('a') << false;
    QTest::newRow("double quote, listed") << QChar('"') << false;
    QTest::newRow("single quote, listed") << QChar('\'') << false;
}

void OrvikHlPropertiesTest::canBreakAt()
{
    QFETCH(QChar, c);
    QFETCH(bool, can);

    Embedding e;
    // Both quotes are put in the list, so the two rows that expect false for them show that quotes
    // are refused even when listed, not that they were missing.
    e.b->bag(QStringLiteral("emb"))->wordWrapDelimiters = QStringLiteral("-\"'");
    QCOMPARE(e.hl->canBreakAt(c, 10), can);
}

// The text is read as a 16-bit number and then cut to a signed 8-bit one. 300 is 0x12C, whose low
// byte 0x2C is 44; 70000 does not fit in 16 bits, so the conversion fails and gives 0, as it does
// for a name or empty text.
void OrvikHlPropertiesTest::commentRegion_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<int>("expected");

    QTest::newRow("named region") << "Comment" << 0;
    QTest::newRow("number") << "3" << 3;
    QTest::newRow("negative number") << "-2" << -2;
    QTest::newRow("narrowed to 8 bits") << "300" << 44;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("beyond 16 bits") << "70000" << 0;
}

void OrvikHlPropertiesTest::commentRegion()
{
    QFETCH(QString, region);
    QFETCH(int, expected);

    Embedding e;
    e.b->bag(QStringLiteral("emb"))->multiLineRegion = region;
    QCOMPARE(int(e.hl->commentRegion(10)), expected);
    // The host's region is a name, so it stays 0 in every row, whatever was put in the embedded
    // bag.
    QCOMPARE(int(e.hl->commentRegion(0)), 0);
}

void OrvikHlPropertiesTest::encodings()
{
    Embedding e;
    // One call has to fill three things that are checked below: the map from encoding to
    // character, the reverse map and the prefix store. The definition "nobody" has no range, and
    // its entry must not turn up under "emb", which keeps exactly two.
    e.hl->addCharacterEncoding(QStringLiteral("emb"), QStringLiteral("&auml;"), QChar(0xE4));
    e.hl->addCharacterEncoding(QStringLiteral("emb"), QStringLiteral("&amp;"), QLatin1Char('&'));
    e.hl->addCharacterEncoding(QStringLiteral("nobody"), QStringLiteral("&x;"), QLatin1Char('x'));

    QCOMPARE(e.hl->getCharacterEncodings(12).value(QStringLiteral("&auml;")), QChar(0xE4));
    QCOMPARE(e.hl->characterEncodings(12).size(), 2);
    QCOMPARE(e.hl->getReverseCharacterEncodings(12).value(QLatin1Char('&')), QStringLiteral("&amp;"));
    // The search begins at column 1, where the "&" is; the store compares from the given position
    // and does not look further along the text.
    QCOMPARE(e.hl->getCharacterEncodingsPrefixStore(12).findPrefix(QStringLiteral("a&auml;"), 1),
             QStringLiteral("&auml;"));
    QCOMPARE(e.hl->getEncodedCharactersInsertionPolicy(12), 2);

    // The host has none of them.
    QVERIFY2(e.hl->getCharacterEncodings(0).isEmpty(),
             qPrintable(QStringList(e.hl->getCharacterEncodings(0).keys()).join(QLatin1Char('|'))));
    QCOMPARE(e.hl->getReverseCharacterEncodings(0).size(), 0);
    QCOMPARE(e.hl->getCharacterEncodingsPrefixStore(0).findPrefix(QStringLiteral("&auml;"), 0), QString());
    QCOMPARE(e.hl->getEncodedCharactersInsertionPolicy(0), 0);
}

void OrvikHlPropertiesTest::embeddedModes()
{
    Embedding e;
    // The fixture's item is itself named "Host". That name must be dropped from the result, and
    // the other two must keep their order.
    e.b->d->embeddedModes = QStringList({QStringLiteral("HTML"), QStringLiteral("Host"), QStringLiteral("CSS")});
    QCOMPARE(e.hl->getEmbeddedHighlightingModes(), QStringList({QStringLiteral("HTML"), QStringLiteral("CSS")}));
}

// Nothing is built here, so both owner maps are empty and the key found is empty too. Each getter
// must then give its default instead of failing: empty text, 0, or an empty map. The word test
// falls back to a usable default, with letters inside a word and the space outside.
void OrvikHlPropertiesTest::emptyOwnerMaps()
{
    ZazodSyntaxModeListItem item;
    item.name = QStringLiteral("Unbuilt");
    ZazodHighlighting hl(&item);
    QCOMPARE(hl.hlKeyForAttrib(3), QString());
    QCOMPARE(hl.hlKeyForContext(0), QString());
    QCOMPARE(hl.attribute(0), 0);
    QCOMPARE(hl.getCommentStart(0), QString());
    QCOMPARE(hl.getCommentEnd(0), QString());
    QCOMPARE(hl.getCommentSingleLineStart(0), QString());
    QCOMPARE(hl.getCommentSingleLinePosition(0), 0);
    QCOMPARE(int(hl.commentRegion(0)), 0);
    QVERIFY(!hl.canComment(0, 0));
    QVERIFY(hl.isInWord(QLatin1Char('a'), 0));
    QVERIFY(!hl.isInWord(QLatin1Char(' '), 0));
    QVERIFY(!hl.canBreakAt(QLatin1Char(' '), 0));
    QCOMPARE(hl.emptyLines(0).size(), 0);
    QVERIFY2(hl.getCharacterEncodings(0).isEmpty(),
             qPrintable(QStringList(hl.getCharacterEncodings(0).keys()).join(QLatin1Char('|'))));
    QCOMPARE(hl.getReverseCharacterEncodings(0).size(), 0);
    QCOMPARE(hl.getEncodedCharactersInsertionPolicy(0), 0);
    QCOMPARE(hl.getEmbeddedHighlightingModes(), QStringList());
    // Even a line of nothing but spaces is not an empty line here, since there is no pattern that
    // could declare it one.
    Line l = line(QStringLiteral("  "));
    QVERIFY(!hl.isEmptyLine(l.data()));
}

void OrvikHlPropertiesTest::bagCopies()
{
    ZazodHighlighting::HighlightPropertyBag bag;
    bag.singleLineStart = QStringLiteral("#");
    bag.delimiters = QStringLiteral(" .");
    bag.emptyLinePatterns << QRegExp(QStringLiteral("\\s*"));
    bag.encodingPrefixes.addPrefix(QStringLiteral("&a;"));
    bag.encodedToChar.insert(QStringLiteral("&a;"), QLatin1Char('a'));
    bag.encodingInsertionPolicy = 1;

    // The copy is constructed first and assigned afterwards, so that the assignment operator is
    // what gets tested and not the copy constructor.
    ZazodHighlighting::HighlightPropertyBag copy;
    copy = bag;
    // Adding to the copy is the real test of the prefix store: if both bags shared its contents,
    // "&b;" would also be found through the original.
    copy.encodingPrefixes.addPrefix(QStringLiteral("&b;"));
    copy.singleLineStart = QStringLiteral("--");
    QCOMPARE(copy.delimiters, bag.delimiters);
    QCOMPARE(copy.emptyLinePatterns.size(), 1);
    QCOMPARE(copy.encodingInsertionPolicy, 1);
    QCOMPARE(copy.encodingPrefixes.findPrefix(QStringLiteral("&a;"), 0), QStringLiteral("&a;"));
    QCOMPARE(copy.encodingPrefixes.findPrefix(QStringLiteral("&b;"), 0), QStringLiteral("&b;"));
    QVERIFY2(bag.encodingPrefixes.findPrefix(QStringLiteral("&b;"), 0).isEmpty(), "the original store is its own");
    QCOMPARE(bag.singleLineStart, QStringLiteral("#"));

    // A fresh bag replaces everything.
    copy = ZazodHighlighting::HighlightPropertyBag();
    QCOMPARE(copy.singleLineStart, QString());
    QCOMPARE(copy.emptyLinePatterns.size(), 0);
    // The assignment has to empty the prefix store as well; entries left from the earlier contents
    // would still be found here.
    QCOMPARE(copy.encodingPrefixes.findPrefix(QStringLiteral("&a;"), 0), QString());
}

QTEST_GUILESS_MAIN(OrvikHlPropertiesTest)
#include "orvikhlpropertiestest.moc"
