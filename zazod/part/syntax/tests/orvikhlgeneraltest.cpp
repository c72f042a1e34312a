// The readers of a definition's general and spell-checking sections, run on
// a highlighting whose current definition is set, as the build runs them.

#include "orvikhighlight.h"
#include "orvikhighlight_p.h"
#include "orvikhlmanager.h"
#include "orviksyntaxmodelistitem.h"
#include "syntaxtestdata.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace SyntaxTest;

namespace
{
QString without(QString text, const QString &characters)
{
    for (const QChar c : characters)
        text.remove(text.indexOf(c), 1);
    return text;
}

const QString stdDelims = ZazodHighlighting::stdDeliminator;
}

class OrvikHlGeneralTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void generalSection_data();
    void generalSection();
    void encodings_data();
    void encodings();

private:
    // Runs every reader on a definition with this body, the top-level way.
    ZazodHighlighting::HighlightPropertyBag read(const QByteArray &body);

    QTemporaryDir dir;
    std::unique_ptr<ZazodHlManager> registry;
    ZazodSyntaxModeListItem item;
    std::unique_ptr<ZazodHighlighting> hl;
    int files = 0;
};

void OrvikHlGeneralTest::initTestCase()
{
    QVERIFY(dir.isValid());
    clean();
    registry.reset(new ZazodHlManager);
}

void OrvikHlGeneralTest::cleanupTestCase()
{
    hl.reset();
    registry.reset();
    clean();
}

ZazodHighlighting::HighlightPropertyBag OrvikHlGeneralTest::read(const QByteArray &body)
{
    // A new file each time: the reader keeps a loaded path.
    const QString path = dir.filePath(QStringLiteral("def%1.xml").arg(++files));
    VexaTest::writeFile(path, language("name=\"G\"", body));
    item.name = QStringLiteral("G");
    item.identifier = path;
    hl.reset(new ZazodHighlighting(&item));
    ZazodHighlightingPrivate *d = ZazodHighlightingPrivate::get(hl.get());
    d->currentDefinition = path;
    hl->readIndentationConfig();
    hl->readCommentConfig();
    hl->readEmptyLineConfig();
    hl->readGlobalKeywordConfig();
    hl->readWordWrapConfig();
    hl->readFoldingConfig();
    hl->readSpellCheckingConfig();
    d->attributeOwners[0] = path;
    return *d->propertyBags.value(path);
}

void OrvikHlGeneralTest::generalSection_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("singleLine");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("multiLine");
    QTest::addColumn<QStringList>("emptyLines");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("delimiters");
    QTest::addColumn<QString>("wordWrap");
    QTest::addColumn<QString>("indentation");
    QTest::addColumn<bool>("folding");

    QTest::newRow("no general element") << QByteArray() << "" << 0 << "||" << QStringList() << true << stdDelims
                                        << stdDelims << "" << false;
    QTest::newRow("weak delimiters only")
        << QByteArray("<general><keywords weakDeliminator=\".:\"/></general>") << "" << 0 << "||" << QStringList()
        << false << without(stdDelims, ".:") << without(stdDelims, ".:") << "" << false;
    QTest::newRow("weak and additional full stop")
        << QByteArray("<general><keywords casesensitive=\"1\" weakDeliminator=\".\" additionalDeliminator=\".\"/>"
                      "</general>")
        << "" << 0 << "||" << QStringList() << true << without(stdDelims, ".") + "." << without(stdDelims, ".") + "."
        << "" << false;
    QTest::newRow("additional characters and own word wrap")
        << QByteArray("<general><keywords casesensitive=\"true\" additionalDeliminator=\"#'\" "
                      "wordWrapDeliminator=\",;\"/></general>")
        << "" << 0 << "||" << QStringList() << true << stdDelims + "#'" << ",;" << "" << false;
    QTest::newRow("two single-line comments, the second wins")
        << QByteArray("<general><comments><comment name=\"singleLine\" start=\"#\" position=\"afterwhitespace\"/>"
                      "<comment name=\"singleLine\" start=\"//\"/></comments></general>")
        << "//" << 0 << "||" << QStringList() << true << stdDelims << stdDelims << "" << false;
    QTest::newRow("position after white space")
        << QByteArray("<general><comments><comment name=\"singleLine\" start=\"--\" position=\"afterwhitespace\"/>"
                      "</comments></general>")
        << "--" << 1 << "||" << QStringList() << true << stdDelims << stdDelims << "" << false;
    QTest::newRow("position with a capital A")
        << QByteArray("<general><comments><comment name=\"singleLine\" start=\"--\" position=\"Afterwhitespace\"/>"
                      "</comments></general>")
        << "--" << 0 << "||" << QStringList() << true << stdDelims << stdDelims << "" << false;
    QTest::newRow("multi-line comment with region, other names ignored")
        << QByteArray("<general><comments><comment name=\"multiLine\" start=\"/*\" end=\"*/\" region=\"Comment\"/>"
                      "<comment name=\"multiline\" start=\"x\" end=\"y\"/></comments></general>")
        << "" << 0 << "/*|*/|Comment" << QStringList() << true << stdDelims << stdDelims << "" << false;
    QTest::newRow("empty-line patterns and their case")
        << QByteArray(
               "<general><emptyLines><emptyLine regexpr=\"a\" casesensitive=\"true\"/>"
               "<emptyLine regexpr=\"b\" casesensitive=\"TRUE\"/><emptyLine regexpr=\"c\" casesensitive=\"True\"/>"
               "<emptyLine regexpr=\"d\" casesensitive=\"1\"/><emptyLine regexpr=\"e\"/></emptyLines></general>")
        << "" << 0 << "||" << QStringList{"a/cs", "b/cs", "c/cs", "d/ci", "e/ci"} << true << stdDelims << stdDelims
        << "" << false;
    QTest::newRow("indentation and folding")
        << QByteArray("<general><indentation mode=\"python\"/><folding indentationsensitive=\"TRUE\"/></general>") << ""
        << 0 << "||" << QStringList() << true << stdDelims << stdDelims << "python" << true;
    QTest::newRow("folding flag not set")
        << QByteArray("<general><folding indentationsensitive=\"yes\"/></general>") << "" << 0 << "||" << QStringList()
        << true << stdDelims << stdDelims << "" << false;
}

void OrvikHlGeneralTest::generalSection()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, singleLine);
    QFETCH(int, position);
    QFETCH(QString, multiLine);
    QFETCH(QStringList, emptyLines);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, delimiters);
    QFETCH(QString, wordWrap);
    QFETCH(QString, indentation);
    QFETCH(bool, folding);

    const ZazodHighlighting::HighlightPropertyBag bag = read(body);
    QCOMPARE(bag.singleLineStart, singleLine);
    QCOMPARE(bag.singleLinePosition, position);
    QCOMPARE(QStringList({bag.multiLineStart, bag.multiLineEnd, bag.multiLineRegion}).join(QLatin1Char('|')),
             multiLine);
    QStringList patterns;
    for (const QRegExp &r : bag.emptyLinePatterns)
        patterns << r.pattern() + (r.caseSensitivity() == Qt::CaseSensitive ? "/cs" : "/ci");
    QCOMPARE(patterns, emptyLines);
    QCOMPARE(hl->keywordsCaseSensitive(), caseSensitive);
    QCOMPARE(bag.delimiters, delimiters);
    QCOMPARE(hl->deliminator(), delimiters);
    QCOMPARE(bag.wordWrapDelimiters, wordWrap);
    QCOMPARE(hl->indentation(), indentation);
    QCOMPARE(hl->foldingIndentationSensitive(), folding);
    // The queries answer from the bag.
    QCOMPARE(hl->getCommentSingleLineStart(0), singleLine);
    QCOMPARE(hl->canBreakAt(QLatin1Char(','), 0), wordWrap.contains(QLatin1Char(',')));
}

void OrvikHlGeneralTest::encodings_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("decoded");
    QTest::addColumn<QStringList>("encoded");
    QTest::addColumn<int>("policy");

    const QByteArray a = "<spellchecking><encodings><encoding string=\"\\&quot;a\" char=\"&#228;\"/></encodings>";
    QTest::newRow("no spellchecking element: the default policy")
        << QByteArray() << QStringList() << QStringList() << 0;
    QTest::newRow("encodewhenpresent") << a
                                              + "<configuration encodingReplacementPolicy=\"encodewhenpresent\"/>"
                                                "</spellchecking>"
                                       << QStringList{"\\\"a=228"} << QStringList{"228=\\\"a"} << 1;
    QTest::newRow("EncodeAlways") << a + "<configuration encodingReplacementPolicy=\"EncodeAlways\"/></spellchecking>"
                                  << QStringList{"\\\"a=228"} << QStringList{"228=\\\"a"} << 0;
    QTest::newRow("unknown policy") << a + "<configuration encodingReplacementPolicy=\"sometimes\"/></spellchecking>"
                                    << QStringList{"\\\"a=228"} << QStringList{"228=\\\"a"} << 2;
    QTest::newRow("configuration without a policy")
        << a + "<configuration/></spellchecking>" << QStringList{"\\\"a=228"} << QStringList{"228=\\\"a"} << 2;
    QTest::newRow("no configuration element")
        << a + "</spellchecking>" << QStringList{"\\\"a=228"} << QStringList{"228=\\\"a"} << 0;
    QTest::newRow("ignored without a character, and one with neither")
        << QByteArray("<spellchecking><encodings><encoding string=\"\\-\" ignored=\"true\"/>"
                      "<encoding string=\"\\x\"/><encoding string=\"\" char=\"y\"/></encodings></spellchecking>")
        << QStringList{"\\-=0"} << QStringList{"0=\\-"} << 0;
    QTest::newRow("ignored wins over a character")
        << QByteArray("<spellchecking><encodings><encoding string=\"~\" char=\"z\" ignored=\"1\"/></encodings>"
                      "</spellchecking>")
        << QStringList{"~=0"} << QStringList{"0=~"} << 0;
    QTest::newRow("line break in the encoded form")
        << QByteArray("<spellchecking><encodings><encoding string=\"a&#10;b&#13;\" char=\"q\"/></encodings>"
                      "</spellchecking>")
        << QStringList{"a<\\n|\\r>b<\\n|\\r>=113"} << QStringList{"113=a<\\n|\\r>b<\\n|\\r>"} << 0;
    QTest::newRow("later entries replace earlier ones")
        << QByteArray(
               "<spellchecking><encodings><encoding string=\"e1\" char=\"x\"/><encoding string=\"e1\" char=\"y\"/>"
               "<encoding string=\"e2\" char=\"y\"/></encodings></spellchecking>")
        << QStringList{"e1=121", "e2=121"} << QStringList{"120=e1", "121=e2"} << 0;
}

void OrvikHlGeneralTest::encodings()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, decoded);
    QFETCH(QStringList, encoded);
    QFETCH(int, policy);

    const ZazodHighlighting::HighlightPropertyBag bag = read(body);
    QStringList toChar;
    for (auto it = bag.encodedToChar.constBegin(); it != bag.encodedToChar.constEnd(); ++it)
        toChar << it.key() + QLatin1Char('=') + QString::number(it.value().unicode());
    std::sort(toChar.begin(), toChar.end());
    QCOMPARE(toChar, decoded);
    QStringList fromChar;
    for (auto it = bag.charToEncoded.constBegin(); it != bag.charToEncoded.constEnd(); ++it)
        fromChar << QString::number(it.key().unicode()) + QLatin1Char('=') + it.value();
    std::sort(fromChar.begin(), fromChar.end());
    QCOMPARE(fromChar, encoded);
    QCOMPARE(bag.encodingInsertionPolicy, policy);
    QCOMPARE(hl->getEncodedCharactersInsertionPolicy(0), policy);
}

QTEST_MAIN(OrvikHlGeneralTest)
#include "orvikhlgeneraltest.moc"
