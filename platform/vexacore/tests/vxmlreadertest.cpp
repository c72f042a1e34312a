#include "hostilexml.h"
#include "vxmlreader.h"

#include <QBuffer>
#include <QDomDocument>
#include <QTest>
#include <QTextCodec>

// The bounds pass in front of every DOM load of outside XML: what it refuses
// (deep nesting, entity blow-ups, oversized input), and that everything else
// gets the DOM parser's own verdict and message.
class VXmlReaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void refused_data();
    void refused();
    void accepted_data();
    void accepted();
    void malformedKeepsParserVerdict_data();
    void malformedKeepsParserVerdict();
    void truncatedEverySixteenth();
    void sizeBoundOfDevices();
    void hugeNamesAndValues();
};

namespace
{

// Entities that each wrap the one before in an element: few bytes, deep tree.
QByteArray entityNesting(int levels, bool throughCharacterReferences)
{
    const QByteArray open = throughCharacterReferences ? "&#60;a&#62;" : "<a>";
    const QByteArray close = throughCharacterReferences ? "&#60;/a&#62;" : "</a>";
    QByteArray data = "<!DOCTYPE r [<!ENTITY n0 \"x\">";
    for (int i = 1; i <= levels; ++i)
        data += "<!ENTITY n" + QByteArray::number(i) + " \"" + open + "&n" + QByteArray::number(i - 1) + ";" + close
                + "\">";
    data += "]><r>&n" + QByteArray::number(levels) + ";</r>";
    return data;
}

// An internal subset of count general entities with values of length
// characters, all on one line, and a root that uses the first.
QByteArray entityDeclarations(int count, int length)
{
    const QByteArray value(length, 'v');
    QByteArray data = "<!DOCTYPE r [";
    for (int i = 0; i < count; ++i)
        data += "<!ENTITY e" + QByteArray::number(i) + " \"" + value + "\">";
    return data + "]><r>&e0;</r>";
}

QByteArray utf16(const QByteArray &latin)
{
    QTextCodec *codec = QTextCodec::codecForName("UTF-16");
    return codec->fromUnicode(QString::fromLatin1(latin));
}

// A device that never ends, as a pipe or a socket may.
class EndlessDevice : public QIODevice
{
public:
    EndlessDevice() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 served = 0;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        memset(data, ' ', size_t(maxSize));
        if (served == 0 && maxSize >= 3)
            memcpy(data, "<a>", 3);
        served += maxSize;
        return maxSize;
    }
    qint64 writeData(const char *, qint64) override { return -1; }
};

} // namespace

void VXmlReaderTest::refused_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<qint64>("maximumSize");
    QTest::addColumn<QString>("messageStart");
    QTest::addColumn<int>("line");

    const qint64 standard = VXmlReader::DefaultMaximumSize;
    QTest::newRow("100,000 nested elements")
        << HostileXml::deepNesting(100000) << standard << "Elements are nested" << 1;
    QTest::newRow("257 nested elements") << HostileXml::deepNesting(257) << standard << "Elements are nested" << 1;
    QTest::newRow("deep nesting on a later line")
        << QByteArray("<?xml version=\"1.0\"?>\n<r>\n") + HostileXml::deepNesting(300) + "\n</r>\n"
        << standard << "Elements are nested" << 3;
    QTest::newRow("nesting with attributes holding markup")
        << QByteArray("<r x=\"<b>\">") + QByteArray("<a t='/>'>").repeated(300) << standard << "Elements are nested"
        << 1;
    QTest::newRow("unclosed start tags") << QByteArray("<a>").repeated(100000) << standard << "Elements are nested"
                                         << 1;
    QTest::newRow("deep nesting in UTF-16")
        << utf16(HostileXml::deepNesting(1000)) << standard << "Elements are nested" << 1;
    QTest::newRow("entities nesting elements") << entityNesting(300, false) << standard << "Elements are nested" << 1;
    QTest::newRow("entities nesting elements through character references")
        << entityNesting(300, true) << standard << "Elements are nested" << 1;
    QTest::newRow("quadratic blow-up: 4,000 characters used 200,000 times")
        << HostileXml::quadraticBlowup("r", 4000, 200000, false) << standard << "The document expands" << 1;
    QTest::newRow("quadratic blow-up in an attribute value")
        << HostileXml::quadraticBlowup("r", 4000, 200000, true) << standard << "The document expands" << 1;
    QTest::newRow("quadratic blow-up above a small bound")
        << HostileXml::quadraticBlowup("r", 1000, 1000, false) << qint64(512 * 1024) << "The document expands" << 1;
    QTest::newRow("billion laughs") << HostileXml::billionLaughs("lolz", 9) << standard << "The document expands" << 14;
    QTest::newRow("billion laughs, twelve levels")
        << HostileXml::billionLaughs("lolz", 12) << standard << "The document expands" << 17;
    QTest::newRow("parameter entity declaring a quadratic blow-up")
        << "<!DOCTYPE r [<!ENTITY % p \"<!ENTITY e '" + QByteArray(4000, 'a') + "'>\"> %p;]><r>"
               + QByteArray("&e;").repeated(200000) + "</r>"
        << standard << "The document expands" << 1;
    QByteArray parameterLaughs = "<!DOCTYPE r [<!ENTITY % l0 \"lol\">";
    for (int i = 1; i <= 9; ++i)
        parameterLaughs += "<!ENTITY % l" + QByteArray::number(i) + " \""
                           + ("%l" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
    QTest::newRow("parameter entities laughing in an entity value")
        << parameterLaughs + "<!ENTITY e \"%l9;\">]><r>&e;</r>" << standard << "The document expands" << 1;
    QTest::newRow("parameter entities laughing between declarations")
        << parameterLaughs + "%l9;]><r/>" << standard << "The document expands" << 1;
    QTest::newRow("parameter entity referring to itself")
        << QByteArray("<!DOCTYPE r [<!ENTITY % a \"x%b;\"><!ENTITY % b \"%a;\"><!ENTITY e \"%a;\">]><r>&e;</r>")
        << standard << "An entity refers" << 1;
    QTest::newRow("parameter entities nesting elements") << QByteArray("<!DOCTYPE r [<!ENTITY % p \"<!ENTITY e '")
                                                                + HostileXml::deepNesting(300) + "'>\"> %p;]><r>&e;</r>"
                                                         << standard << "Elements are nested" << 1;
    QTest::newRow("entity referring to itself")
        << QByteArray("<!DOCTYPE r [<!ENTITY a \"x&b;\"><!ENTITY b \"&a;\">]><r>&a;</r>") << standard
        << "An entity refers" << 1;
    QTest::newRow("20,000 entity declarations")
        << entityDeclarations(20000, 1) << standard << "The document declares too many entities" << 1;
    QTest::newRow("200,000 entity declarations")
        << entityDeclarations(200000, 1) << standard << "The document declares too many entities" << 1;
    QTest::newRow("5,000 entity declarations")
        << entityDeclarations(5000, 1) << standard << "The document declares too many entities" << 1;
    QTest::newRow("100 entities of 100,000 characters")
        << entityDeclarations(100, 100000) << standard << "The document declares too many entities" << 1;
    QTest::newRow("large file where a small one is expected")
        << QByteArray("<r>") + QByteArray(2 * 1024 * 1024, 'x') + "</r>" << qint64(1024 * 1024)
        << "The document is larger" << 0;
}

void VXmlReaderTest::refused()
{
    QFETCH(QByteArray, data);
    QFETCH(qint64, maximumSize);
    QFETCH(QString, messageStart);
    QFETCH(int, line);

    VXmlReader reader(maximumSize);
    QDomDocument document;
    QVERIFY(!reader.read(&document, data));
    QVERIFY2(reader.errorString().startsWith(messageStart), qPrintable(reader.errorString()));
    QCOMPARE(reader.errorLine(), line);
    QVERIFY(document.documentElement().isNull());

    // The same verdict for a device and for text already decoded.
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QVERIFY(!reader.read(&document, &buffer));
    QVERIFY2(reader.errorString().startsWith(messageStart), qPrintable(reader.errorString()));
    if (!data.startsWith('\xFF') && !data.startsWith('\xFE')) {
        QVERIFY(!reader.read(&document, QString::fromUtf8(data)));
        QVERIFY2(reader.errorString().startsWith(messageStart), qPrintable(reader.errorString()));
    }
}

void VXmlReaderTest::accepted_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");

    QTest::newRow("256 nested elements") << HostileXml::deepNesting(256) << QString();
    QTest::newRow("deep but siblings") << QByteArray("<r>") + QByteArray("<a><b/></a>").repeated(10000) + "</r>"
                                       << QString();
    QTest::newRow("markup characters in comments, CDATA and instructions")
        << QByteArray("<?xml version=\"1.0\"?><!-- <a><a><a> --><r><![CDATA[<a><a>]]><?pi <a>?>t</r>") << "<a><a>t";
    QTest::newRow("external document type and predefined entities")
        << QByteArray("<!DOCTYPE language SYSTEM \"language.dtd\"><language>&lt;&amp;&#65;</language>") << "<&A";
    QTest::newRow("internal entities in use")
        << QByteArray("<!DOCTYPE r [<!ENTITY w \"word\"><!ENTITY two \"&w;&w;\"><!-- ] --><!ATTLIST r a CDATA "
                      "'>'>]><r>&two;-&w;</r>")
        << "wordword-word";
    QTest::newRow("parameter entities") << QByteArray(
        "<!DOCTYPE r [<!ENTITY % p \"<!ENTITY e 'abc'>\"> %p;<!ENTITY % q \"xy\">"
        "<!ENTITY f \"%q;%q;\">]><r>&e;&f;</r>")
                                        << "abcxyxy";
    QTest::newRow("300 entity declarations") << entityDeclarations(300, 1) << "v";
    QTest::newRow("20 entities of 10,000 characters") << entityDeclarations(20, 10000) << QString(10000, 'v');
    QTest::newRow("entity nesting 250 levels") << entityNesting(250, false) << QString("x");
    QTest::newRow("UTF-16 document") << utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r>\xe9t\xe9</r>")
                                     << QString::fromLatin1("\xe9t\xe9");
    QTest::newRow("ISO-8859-1 document") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xe9</r>")
                                         << QString::fromLatin1("\xe9");
}

void VXmlReaderTest::accepted()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, text);

    VXmlReader reader;
    QDomDocument document;
    QVERIFY2(reader.read(&document, data), qPrintable(reader.errorString()));
    QVERIFY2(reader.errorString().isEmpty(), qPrintable(reader.errorString()));
    QVERIFY(!document.documentElement().isNull());
    if (!text.isEmpty())
        QCOMPARE(document.documentElement().text(), text);
}

void VXmlReaderTest::malformedKeepsParserVerdict_data()
{
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("NUL bytes") << QByteArray("<r>a\0b</r>", 10);
    QTest::newRow("NUL byte in a name") << QByteArray("<r\0x></r>", 9);
    QTest::newRow("invalid UTF-8") << QByteArray("<r>\xff\xfe\xc3(</r>");
    QTest::newRow("invalid UTF-8 in a name") << QByteArray("<r\xc3\x28 a='1'/>");
    QTest::newRow("mismatched tag on line 3") << QByteArray("<language name=\"x\">\n<highlighting>\n</language>\n");
    QTest::newRow("lone less-than") << QByteArray("<language>\n<\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text only") << QByteArray("hello");
    QTest::newRow("undeclared entity") << QByteArray("<r>&nope;</r>");
    QTest::newRow("unterminated comment") << QByteArray("<r><!-- <a><a>");
    QTest::newRow("unterminated attribute") << QByteArray("<r a=\"<b><b>");
    QTest::newRow("unterminated document type") << QByteArray("<!DOCTYPE r [<!ENTITY e \"x");
}

void VXmlReaderTest::malformedKeepsParserVerdict()
{
    QFETCH(QByteArray, data);

    QDomDocument probe;
    QString message;
    int line = 0;
    int column = 0;
    const bool parsed = probe.setContent(data, &message, &line, &column);

    VXmlReader reader;
    QDomDocument document;
    QCOMPARE(reader.read(&document, data), parsed);
    QCOMPARE(reader.errorString(), parsed ? QString() : message);
    QCOMPARE(reader.errorLine(), parsed ? 0 : line);
    QCOMPARE(reader.errorColumn(), parsed ? 0 : column);
    QCOMPARE(document.toString(), probe.toString());

    // From a device the reader decodes first; the verdict stays the parser's.
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QDomDocument fromDevice;
    QCOMPARE(reader.read(&fromDevice, &buffer), parsed);
    QCOMPARE(reader.errorString(), parsed ? QString() : message);
    QCOMPARE(reader.errorLine(), parsed ? 0 : line);
    QCOMPARE(reader.errorColumn(), parsed ? 0 : column);
    QCOMPARE(fromDevice.toString(), probe.toString());
}

void VXmlReaderTest::truncatedEverySixteenth()
{
    // Each hostile shape cut short at every sixteenth of its length: a cut
    // never lets the rest through the bounds or crashes the parser.
    const QList<QByteArray> files{HostileXml::deepNesting(100000),
                                  HostileXml::quadraticBlowup("r", 4000, 200000, false),
                                  HostileXml::billionLaughs("lolz", 9), entityNesting(300, true),
                                  QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY w \"word\">]>\n"
                                             "<r a=\"&w;\"><!-- c --><b>&w;<![CDATA[x]]></b><c/></r>\n")};
    for (const QByteArray &file : files) {
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
            const QByteArray cut = file.left(file.size() * sixteenth / 16);
            VXmlReader reader;
            QDomDocument document;
            QVERIFY2(!reader.read(&document, cut), qPrintable(QString::number(sixteenth)));
            QVERIFY2(!reader.errorString().isEmpty(), qPrintable(QString::number(sixteenth)));
        }
    }
}

void VXmlReaderTest::sizeBoundOfDevices()
{
    // A device that never ends is read only a little past the bound.
    EndlessDevice endless;
    VXmlReader reader(1024 * 1024);
    QDomDocument document;
    QVERIFY(!reader.read(&document, &endless));
    QVERIFY2(reader.errorString().startsWith("The document is larger"), qPrintable(reader.errorString()));
    QVERIFY2(endless.served <= 2 * 1024 * 1024, qPrintable(QString::number(endless.served)));

    // A file of known size is refused unread; one at the bound is read.
    QByteArray large = "<r>" + QByteArray(1024 * 1024, 'x') + "</r>";
    QBuffer buffer(&large);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QVERIFY(!reader.read(&document, &buffer));
    QCOMPARE(buffer.pos(), 0);
    VXmlReader roomy(large.size());
    QVERIFY(buffer.seek(0));
    QVERIFY2(roomy.read(&document, &buffer), qPrintable(roomy.errorString()));
    QCOMPARE(document.documentElement().text().size(), 1024 * 1024);
}

void VXmlReaderTest::hugeNamesAndValues()
{
    // Names and values of 50 MB pass the bounds pass in one linear walk and
    // get the parser's own verdict.
    const QByteArray big(50 * 1024 * 1024, 'n');
    const QList<QByteArray> files{"<" + big + "/>", "<r a=\"" + big + "\"/>", "<r>" + big + "</r>",
                                  "<!DOCTYPE r [<!ENTITY " + big + " \"x\">]><r/>"};
    for (const QByteArray &file : files) {
        VXmlReader reader(128 * 1024 * 1024);
        QVERIFY2(reader.check(file), qPrintable(reader.errorString()));
        VXmlReader small(big.size());
        QVERIFY(!small.check(file));
    }
    // And the parser builds the document from the checked bytes.
    QByteArray text = "<r>" + big + "</r>";
    QBuffer buffer(&text);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    VXmlReader reader(128 * 1024 * 1024);
    QDomDocument document;
    QVERIFY2(reader.read(&document, &buffer), qPrintable(reader.errorString()));
    QCOMPARE(document.documentElement().text().size(), big.size());
}

QTEST_GUILESS_MAIN(VXmlReaderTest)
#include "vxmlreadertest.moc"
