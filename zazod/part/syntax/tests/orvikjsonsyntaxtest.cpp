// The shipped JSON definition measured against Python's json module: which
// characters it colours as string, number and literal, on hand-written
// lines and on the JSON files installed under /usr/share; member names,
// escapes and errors; hostile input.

#include "syntaxmarks.h"

#include <QTemporaryDir>
#include <QTest>

using SyntaxMarks::Marks;

namespace
{
// Member names and escapes count as strings, as the json module reads a key like any other string.
// The letter 'e' is for the hand-written rows alone: the corpus test compares only "snk".
char markOf(const QString &attribute)
{
    if (attribute == QLatin1String("String") || attribute == QLatin1String("Member")
        || attribute == QLatin1String("Escape"))
        return 's';
    if (attribute == QLatin1String("Number"))
        return 'n';
    if (attribute == QLatin1String("Literal"))
        return 'k';
    if (attribute == QLatin1String("Error"))
        return 'e';
    return '.';
}

QString script()
{
    return VexaTest::dataPath(VEXA_TEST_SOURCE_DIR, QStringLiteral("jsontokenspans.py"));
}
}

class OrvikJsonSyntaxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void classes_data();
    void classes();
    void attributes_data();
    void attributes();
    void corpusAgreesWithJsonModule();
    void badInput_data();
    void badInput();

private:
    // Both pointers stay empty until initTestCase() has installed the definition. The marker is
    // declared last of the two and so goes first on destruction.
    std::unique_ptr<ZazodHlManager> registry;
    std::unique_ptr<SyntaxMarks::Marker> json;
    SyntaxMarks::RowReference rows{QStringLiteral("python3"), {script()}, QStringLiteral(".json")};
};

void OrvikJsonSyntaxTest::initTestCase()
{
    // The definition is installed before the manager is created, and the marker then looks it up
    // by the name "JSON". A failed check stops the run before any test uses the marker.
    QVERIFY(SyntaxMarks::install(QStringLiteral("json.xml")));
    registry.reset(new ZazodHlManager);
    json.reset(new SyntaxMarks::Marker(*registry, QStringLiteral("JSON"), markOf));
    QVERIFY(json->isValid());
}

// Documents (lines joined with "\n") and their marks: "s" string, "n"
// number, "k" literal, "e" error, "." anything else; the last column says
// whether the document is valid JSON that the json module must see so too.
void OrvikJsonSyntaxTest::classes_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("valid");
    // Only valid documents are registered with the reference; classes() relies on this and returns
    // early for the rest.
    auto row = [this](const char *name, const QString &source, const QString &marks, bool valid) {
        QTest::newRow(name) << source << marks << valid;
        if (valid)
            rows.add(source);
    };

    row("object over lines", QStringLiteral("{\n  \"a\": 1,\n  \"b\" : [true, false, null]\n}"),
        QStringLiteral(".\n..sss..n.\n..sss....kkkk..kkkkk..kkkk.\n."), true);
    // The minus sign and the signed exponent belong to the number: -0.5e10 is seven marks, 1E+2
    // four.
    row("numbers", QStringLiteral("[0, -1, 2.5, -0.5e10, 1E+2, 3e-7, 10]"),
        QStringLiteral(".n..nn..nnn..nnnnnnn..nnnn..nnnn..nn."), true);
    // An escaped quote does not end the string, so the key "k\"" has five marks. An empty string
    // still has two, for its quotes.
    row("escapes and quotes in strings", QStringLiteral("{\"k\\\"\": \"a\\\\b\\u00e9\\/\\n\", \"\": \"\"}"),
        QStringLiteral(".sssss..ssssssssssssssss..ss..ss."), true);
    row("structure characters inside strings", QStringLiteral("[\"{[,:]}\", \"true\", \"1\"]"),
        QStringLiteral(".ssssssss..ssssss..sss."), true);
    row("top-level scalar", QStringLiteral("\"only\""), QStringLiteral("ssssss"), true);
    row("nested empty containers", QStringLiteral("{\"a\":{},\"b\":[[]]}"), QStringLiteral(".sss....sss......"), true);
    row("a bare word is an error", QStringLiteral("{\"a\": yes}"), QStringLiteral(".sss..eee."), false);
    row("single quotes are an error", QStringLiteral("['x']"), QStringLiteral(".eee."), false);
    // Unlike a JavaScript template, an open string does not reach the next line, where the 1 is a
    // number again.
    row("a string ends at its line end", QStringLiteral("[\"open\n, 1]"), QStringLiteral(".sssss\n..n."), false);
    // The whole word is wrong, not just its tail: 01 is "ee", never "n" and then "e". Python's
    // json module accepts NaN by default, so this row must not be sent to it.
    row("numbers the grammar refuses", QStringLiteral("[01, +1, .5, 1., 0x1F, NaN]"),
        QStringLiteral(".ee..ee..ee..ee..eeee..eee."), false);
}

void OrvikJsonSyntaxTest::classes()
{
    QFETCH(QString, source);
    QFETCH(QString, marks);
    QFETCH(bool, valid);
    QCOMPARE(SyntaxMarks::joined(json->marksOf(source.split(QLatin1Char('\n')))), marks);
    // Rows with errors end here, since their sources were never added to the reference.
    if (!valid)
        return;
    QString reference;
    const SyntaxMarks::Reference ran = rows.marks(source, reference);
    QVERIFY2(ran != SyntaxMarks::Reference::Failed, "the reference failed");
    // Without python3 the row is skipped, though its hand-written marks have been checked by now.
    if (ran == SyntaxMarks::Reference::Missing)
        QSKIP("no python3 to compare with");
    QCOMPARE(reference, marks);
}

void OrvikJsonSyntaxTest::attributes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");
    // A string before a colon is a Member, one in value position a String. The escape splits the
    // value into three pieces.
    QTest::newRow("member and value") << "\"name\": \"v\\tw\","
                                      << QStringList{"\"name\"=Member", "\"v=String", "\\t=Escape", "w\"=String"};
    // Only the backslash is the error; the q goes back to being string text, so one bad escape
    // does not spoil the rest of the string.
    QTest::newRow("an unknown escape is an error")
        << "\"a\\qb\"" << QStringList{"\"a=String", "\\=Error", "qb\"=String"};
    QTest::newRow("literals and numbers") << "[null, -1.5e3]" << QStringList{"null=Literal", "-1.5e3=Number"};
    // The blank between // and no belongs to neither piece, so two errors are expected instead of
    // one.
    QTest::newRow("a comment is an error") << "1 // no" << QStringList{"1=Number", "//=Error", "no=Error"};
}

void OrvikJsonSyntaxTest::attributes()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    QStringList actual;
    for (const QString &piece : json->pieces(text)) {
        // Leaves out braces, brackets, commas and colons, so the rows list only the pieces they
        // are about.
        if (!piece.endsWith(QLatin1String("=Symbol")))
            actual << piece;
    }
    QCOMPARE(actual.join(QLatin1String(" | ")), pieces.join(QLatin1String(" | ")));
}

// Every character the json module's scanner puts in a string, a number or
// a literal has the definition's attribute of that class, and no other
// character does, over the JSON files under /usr/share.
void OrvikJsonSyntaxTest::corpusAgreesWithJsonModule()
{
    const QStringList files = SyntaxMarks::filesBelow({QStringLiteral("/usr/share")}, {QStringLiteral("*.json")});
    QStringList small;
    for (const QString &path : files) {
        // The size in bytes comes from the file system, so large files are dropped without being
        // read. A file of exactly 200000 bytes is dropped too.
        if (QFileInfo(path).size() < 200000)
            small << path;
    }
    if (small.isEmpty())
        QSKIP("no JSON files installed");
    // Errors are not among the compared classes: the letters are string, number and literal.
    const SyntaxMarks::CorpusResult result = SyntaxMarks::compareCorpus(*json, QStringLiteral("python3"), {script()},
                                                                        SyntaxMarks::sample(small, 150), "snk");
    if (result.ran == SyntaxMarks::Reference::Missing)
        QSKIP("no python3 to compare with");
    QVERIFY2(result.ran == SyntaxMarks::Reference::Ran, qPrintable(result.examples.join(QLatin1Char('\n'))));
    SyntaxMarks::logCorpus(result);
    QVERIFY2(result.lines >= 2000, "too small a corpus");
    // The limit holds for strings, numbers and literals separately, so the many strings cannot
    // make up for badly coloured literals.
    for (int i = 0; i < result.agreement.classes.size(); ++i)
        QVERIFY2(result.agreement.share(i) >= 0.995, qPrintable(result.agreement.report()));
}

void OrvikJsonSyntaxTest::badInput_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("lastMarks");
    QStringList deep;
    // Every bracket is closed again on the same line, so the 1 that follows must be an ordinary
    // number however deep the nesting went.
    deep << QString(5000, QLatin1Char('[')) + QString(5000, QLatin1Char(']'));
    deep << QStringLiteral("1");
    QTest::newRow("5000 nested arrays") << deep << QStringLiteral("n");
    // 2000 empty strings and one left open. That one ends with its line, so the 2 is a number,
    // whereas the same count of backquotes in JavaScript swallows the next line.
    QTest::newRow("4001 quotes") << QStringList{QString(4001, QLatin1Char('"')), QStringLiteral("2")}
                                 << QStringLiteral("n");
    // The 100000 backslashes pair up into 50000 escapes with no closing quote. The string must
    // still end at the line end and leave "true" a literal, "kkkk".
    QTest::newRow("a long string without its end")
        << QStringList{QStringLiteral("\"") + QString(100000, QLatin1Char('\\')), QStringLiteral("true")}
        << QStringLiteral("kkkk");
}

void OrvikJsonSyntaxTest::badInput()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, lastMarks);
    // Looks at the final line alone, which shows whether the state was left clean after the
    // hostile one.
    QCOMPARE(QString::fromLatin1(json->marksOf(texts).last()), lastMarks);
}

QTEST_MAIN(OrvikJsonSyntaxTest)
#include "orvikjsonsyntaxtest.moc"
