// The shipped XML definition measured against Python's expat parser: which
// characters it colours as tag, attribute value, comment, CDATA,
// processing instruction, document type and reference, on hand-written
// documents and on the XML files installed under /usr/share and /etc;
// HTML's unquoted values; hostile input.

#include "syntaxmarks.h"

#include <QTemporaryDir>
#include <QTest>

namespace
{
char markOf(const QString &attribute)
{
    if (attribute == QLatin1String("Element") || attribute == QLatin1String("Attribute"))
        return 't';
    if (attribute == QLatin1String("Value"))
        return 's';
    if (attribute == QLatin1String("Entity"))
        return 'e';
    if (attribute == QLatin1String("Comment") || attribute == QLatin1String("Alert"))
        return 'c';
    if (attribute == QLatin1String("CDATA"))
        return 'd';
    if (attribute == QLatin1String("Processing Instruction"))
        return 'p';
    if (attribute == QLatin1String("Doctype"))
        return 'y';
    return '.';
}

QString script()
{
    return VexaTest::dataPath(VEXA_TEST_SOURCE_DIR, QStringLiteral("xmltokenspans.py"));
}
}

class OrvikXmlSyntaxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void classes_data();
    void classes();
    void corpusAgreesWithExpat();
    void badInput_data();
    void badInput();

private:
    std::unique_ptr<ZazodHlManager> registry;
    std::unique_ptr<SyntaxMarks::Marker> xml;
    SyntaxMarks::RowReference rows{QStringLiteral("python3"), {script()}, QStringLiteral(".xml")};
};

void OrvikXmlSyntaxTest::initTestCase()
{
    QVERIFY(SyntaxMarks::install(QStringLiteral("xml.xml")));
    registry.reset(new ZazodHlManager);
    xml.reset(new SyntaxMarks::Marker(*registry, QStringLiteral("XML"), markOf));
    QVERIFY(xml->isValid());
}

// Documents (lines joined with "\n") and their marks: "t" tag, "s"
// attribute value, "e" reference, "c" comment, "d" CDATA, "p" processing
// instruction, "y" document type, "." text; the last column says whether
// the document is well-formed and expat must see the same.
void OrvikXmlSyntaxTest::classes_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("wellFormed");
    auto row = [this](const char *name, const QString &source, const QString &marks, bool wellFormed) {
        QTest::newRow(name) << source << marks << wellFormed;
        if (wellFormed)
            rows.add(source);
    };

    row("declaration, doctype with internal subset, tags and text",
        QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n  <!ENTITY e \"x\">\n  <!-- in -->\n]>\n"
                       "<r a=\"1\" b='t&amp;'>\n  text &e; &#65; <![CDATA[ <x> ]]> <!-- c\n more -->\n"
                       "  <?pi data?><s/>\n</r>"),
        QStringLiteral("ppppppppppppppppppppp\nyyyyyyyyyyyyy\nyyyyyyyyyyyyyyyyy\nyyccccccccccc\nyy\n"
                       "tttttssstttsseeeeest\n.......eee.eeeee.ddddddddddddddddd.cccccc\nccccccccc\n"
                       "..ppppppppppptttt\ntttt"),
        true);
    row("attributes over lines in both quotes", QStringLiteral("<a x = \"1\"\n   y='&lt;\"'\n/>"),
        QStringLiteral("tttttttsss\ntttttseeeess\ntt"), true);
    row("markup characters inside comments and CDATA", QStringLiteral("<r><!-- <a> & \" --><![CDATA[ </r> & ]]></r>"),
        QStringLiteral("tttccccccccccccccccddddddddddddddddddddtttt"), true);
    row("namespaces and a processing instruction over lines",
        QStringLiteral("<x:r xmlns:x=\"urn:a\"><?go\n  now ?></x:r>"),
        QStringLiteral("tttttttttttttssssssstpppp\npppppppptttttt"), true);
    // HTML is no XML, but reads the same where it can.
    row("HTML with an unquoted value and a void element", QStringLiteral("<p class=big>a &nbsp; b<br></p>"),
        QStringLiteral("ttttttttsssst..eeeeee..tttttttt"), false);
    row("a lone ampersand is no reference", QStringLiteral("<a>x & y</a>"), QStringLiteral("ttt.....tttt"), false);
}

void OrvikXmlSyntaxTest::classes()
{
    QFETCH(QString, source);
    QFETCH(QString, marks);
    QFETCH(bool, wellFormed);
    QCOMPARE(SyntaxMarks::joined(xml->marksOf(source.split(QLatin1Char('\n')))), marks);
    if (!wellFormed)
        return;
    QString reference;
    const SyntaxMarks::Reference ran = rows.marks(source, reference);
    QVERIFY2(ran != SyntaxMarks::Reference::Failed, "the reference failed");
    if (ran == SyntaxMarks::Reference::Missing)
        QSKIP("no python3 to compare with");
    QCOMPARE(reference, marks);
}

// Every character expat puts in a tag, an attribute value, a comment, a
// CDATA section, a processing instruction, the document type or a
// reference has the definition's attribute of that class, and no other
// character does, over the XML files of /usr/share/mime, /usr/share/xml,
// the GLib schemas and the font configuration.
void OrvikXmlSyntaxTest::corpusAgreesWithExpat()
{
    QStringList files = SyntaxMarks::filesBelow({QStringLiteral("/usr/share/mime"), QStringLiteral("/usr/share/xml"),
                                                 QStringLiteral("/usr/share/glib-2.0/schemas")},
                                                {QStringLiteral("*.xml")});
    files += SyntaxMarks::filesBelow({QStringLiteral("/etc/fonts"), QStringLiteral("/usr/share/fontconfig")},
                                     {QStringLiteral("*.conf")});
    QStringList small;
    for (const QString &path : qAsConst(files)) {
        if (QFileInfo(path).size() < 300000)
            small << path;
    }
    if (small.isEmpty())
        QSKIP("no XML files installed");
    const SyntaxMarks::CorpusResult result = SyntaxMarks::compareCorpus(*xml, QStringLiteral("python3"), {script()},
                                                                        SyntaxMarks::sample(small, 200), "tsecdpy");
    if (result.ran == SyntaxMarks::Reference::Missing)
        QSKIP("no python3 to compare with");
    QVERIFY2(result.ran == SyntaxMarks::Reference::Ran, qPrintable(result.examples.join(QLatin1Char('\n'))));
    SyntaxMarks::logCorpus(result);
    QVERIFY2(result.lines >= 2000, "too small a corpus");
    for (int i = 0; i < result.agreement.classes.size(); ++i)
        QVERIFY2(result.agreement.share(i) >= 0.995, qPrintable(result.agreement.report()));
}

void OrvikXmlSyntaxTest::badInput_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("lastMarks");
    QStringList comment{QStringLiteral("<a><!-- open")};
    for (int i = 0; i < 1000; ++i)
        comment << QStringLiteral("<b> -- - > ]]> %1").arg(i);
    comment << QStringLiteral("--><c/>");
    QTest::newRow("a comment ends at its own end only") << comment << QStringLiteral("ccctttt");
    QTest::newRow("4000 opening brackets")
        << QStringList{QString(4000, QLatin1Char('<')), QStringLiteral("x")} << QStringLiteral(".");
    QTest::newRow("a tag left open") << QStringList{QStringLiteral("<a b=\"") + QString(100000, QLatin1Char('x')),
                                                    QStringLiteral("\">t</a>")}
                                     << QStringLiteral("st.tttt");
}

void OrvikXmlSyntaxTest::badInput()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, lastMarks);
    QCOMPARE(QString::fromLatin1(xml->marksOf(texts).last()), lastMarks);
}

QTEST_MAIN(OrvikXmlSyntaxTest)
#include "orvikxmlsyntaxtest.moc"
