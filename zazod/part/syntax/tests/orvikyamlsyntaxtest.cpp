// The shipped YAML definition measured against PyYAML's scanner: which
// characters it colours as key, quoted or block scalar, anchor, tag and
// comment, on hand-written documents and on YAML files installed on the
// machine; hostile input.

#include "syntaxmarks.h"

#include <QTemporaryDir>
#include <QTest>

namespace
{
// Checks the YAML highlighting definition in two ways: against marks written by hand and against
// those a Python script prints. Attribute names become one-letter marks here, and the marker built
// in initTestCase() applies that mapping to highlighted lines. The table rows queue their sources
// in a shared reference object, which runs the script once for all of them. The corpus test
// compares installed files class by class, and the hostile cases check only the marks of the last
// line.
char markOf(const QString &attribute)
{
    if (attribute == QLatin1String("Key"))
        return 'k';
    // Escapes share the string's mark because the expected marks treat a quoted scalar as one
    // unbroken run.
    if (attribute == QLatin1String("String") || attribute == QLatin1String("Escape")
        || attribute == QLatin1String("Block Scalar"))
        return 's';
    if (attribute == QLatin1String("Anchor"))
        return 'a';
    if (attribute == QLatin1String("Tag"))
        return 't';
    if (attribute == QLatin1String("Comment") || attribute == QLatin1String("Alert"))
        return 'c';
    return '.';
}

QString script()
{
    return VexaTest::dataPath(VEXA_TEST_SOURCE_DIR, QStringLiteral("yamltokenspans.py"));
}
}

class OrvikYamlSyntaxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void classes_data();
    void classes();
    void corpusAgreesWithScanner();
    void badInput_data();
    void badInput();

private:
    std::unique_ptr<ZazodHlManager> registry;
    // Declared after the registry so that it is destroyed first: its destructor releases a
    // highlighting obtained from that registry.
    std::unique_ptr<SyntaxMarks::Marker> yaml;
    SyntaxMarks::RowReference rows{QStringLiteral("python3"), {script()}, QStringLiteral(".yaml")};
};

void OrvikYamlSyntaxTest::initTestCase()
{
    // The copy must be in place before the manager is created and looks the definition up.
    QVERIFY(SyntaxMarks::install(QStringLiteral("yaml.xml")));
    registry.reset(new ZazodHlManager);
    yaml.reset(new SyntaxMarks::Marker(*registry, QStringLiteral("YAML"), markOf));
    // A failure here makes Qt Test skip the remaining functions, which use the marker without
    // checking it.
    QVERIFY(yaml->isValid());
}

// Documents (lines joined with "\n") and their marks: "k" key, "s" quoted
// or block scalar, "a" anchor or alias, "t" tag, "c" comment, "." anything
// else; the last column says whether the scanner must see the same.
void OrvikYamlSyntaxTest::classes_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("asScanner");
    // Qt Test builds the whole table before running the first row, so every source is queued by
    // the time the script is started. A source added after that would get an empty result.
    auto row = [this](const char *name, const QString &source, const QString &marks, bool asScanner) {
        QTest::newRow(name) << source << marks << asScanner;
        if (asScanner)
            rows.add(source);
    };

    row("keys, block scalars, quotes, anchors, tags and flow collections",
        QStringLiteral("a: 1 # c\nkey: |\n  text # no\n  more\nother:\n  - \"q: x\" # yes\n  - &anc !!str plain\n"
                       "  - {k: v, l: [1, 2]}\nlast: >-\n  folded"),
        QStringLiteral("k....ccc\nkkk..s\nsssssssssss\nssssss\nkkkkk.\n....ssssss.ccccc\n....aaaa.ttttt......\n"
                       ".....k.....k.........\nkkkk..ss\nssssssss"),
        true);
    // The block's indentation and its "#" belong to the scalar, so "      make # all" is 16 times
    // "s". The empty line has no marks and does not end the block; "  - name: x" does.
    row("a block scalar ends at a line no more indented",
        QStringLiteral("list:\n  - run: |\n      make # all\n\n      make install\n  - name: x\nend: 1"),
        QStringLiteral("kkkk.\n....kkk..s\nssssssssssssssss\n\nssssssssssssssssss\n....kkkk...\nkkk..."), true);
    // A doubled quote does not end the key: 'it''s' is seven "k". The indentation of a
    // continuation line is inside the quotes, so "  c"" gives four "s".
    row("quoted keys and scalars over lines", QStringLiteral("'it''s': \"a\\tb\n  c\"\nd: 'e\n  f'"),
        QStringLiteral("kkkkkkk..sssss\nssss\nk..ss\nssss"), true);
    // Only a "#" after white space starts a comment, and the colon in "http:" makes no key as no
    // space follows it.
    row("a hash inside a plain scalar is text", QStringLiteral("url: http://x/#top # c"),
        QStringLiteral("kkk................ccc"), true);
    row("aliases and merge keys", QStringLiteral("base: &b {x: 1}\nuse:\n  <<: *b"),
        QStringLiteral("kkkk..aa..k....\nkkk.\n..kk..aa"), true);
}

void OrvikYamlSyntaxTest::classes()
{
    QFETCH(QString, source);
    QFETCH(QString, marks);
    QFETCH(bool, asScanner);
    // Compared first, so the definition is tested even where python3 is absent.
    QCOMPARE(SyntaxMarks::joined(yaml->marksOf(source.split(QLatin1Char('\n')))), marks);
    if (!asScanner)
        return;
    QString reference;
    const SyntaxMarks::Reference ran = rows.marks(source, reference);
    QVERIFY2(ran != SyntaxMarks::Reference::Failed, "the reference failed");
    if (ran == SyntaxMarks::Reference::Missing)
        QSKIP("no python3 to compare with");
    // The script ran but gave no marks for this source.
    if (reference.isEmpty())
        QSKIP("no PyYAML to compare with");
    QCOMPARE(reference, marks);
}

// Every character the scanner puts in a key, a quoted or block scalar, an
// anchor, a tag or a comment has the definition's attribute of that class,
// and no other character does, over the YAML files installed on the
// machine.
void OrvikYamlSyntaxTest::corpusAgreesWithScanner()
{
    QStringList files;
    for (const QString &folder : {QStringLiteral("/usr/lib/google-cloud-sdk/lib/surface"), QStringLiteral("/usr/share"),
                                  QStringLiteral("/etc")})
        files += SyntaxMarks::filesBelow({folder}, {QStringLiteral("*.yaml"), QStringLiteral("*.yml")});
    QStringList small;
    for (const QString &path : qAsConst(files)) {
        if (QFileInfo(path).size() < 200000)
            small << path;
    }
    if (small.isEmpty())
        QSKIP("no YAML files installed");
    // With 500 files the sampling step is 500 / 200 = 2, leaving 250; with 399 it is 1 and all
    // stay.
    const SyntaxMarks::CorpusResult result = SyntaxMarks::compareCorpus(*yaml, QStringLiteral("python3"), {script()},
                                                                        SyntaxMarks::sample(small, 200), "ksatc");
    if (result.ran == SyntaxMarks::Reference::Missing)
        QSKIP("no python3 to compare with");
    // Differing line counts for a file also end up here, with the message in the examples.
    QVERIFY2(result.ran == SyntaxMarks::Reference::Ran, qPrintable(result.examples.join(QLatin1Char('\n'))));
    // Must come before the line count check, which would fail on zero lines.
    if (result.files == 0)
        QSKIP("no PyYAML to compare with");
    SyntaxMarks::logCorpus(result);
    QVERIFY2(result.lines >= 2000, "too small a corpus");
    // Of 1000 characters that either side puts in a class, at most 5 may differ. A class that
    // occurs nowhere has share 1.0 and passes.
    for (int i = 0; i < result.agreement.classes.size(); ++i)
        QVERIFY2(result.agreement.share(i) >= 0.995, qPrintable(result.agreement.report()));
}

void OrvikYamlSyntaxTest::badInput_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("lastMarks");
    QStringList block{QStringLiteral("text: |")};
    // Each line holds quotes, a hash and a bracket that would open something outside a block
    // scalar; none may leak into "next: 1".
    for (int i = 0; i < 1000; ++i)
        block << QStringLiteral("  line %1: ' \" # [").arg(i);
    block << QStringLiteral("next: 1");
    QTest::newRow("a block scalar ends at its indentation") << block << QStringLiteral("kkkk...");
    // The brackets are never closed, yet the key on the following line must still be recognised
    // inside them.
    QTest::newRow("4001 brackets") << QStringList{QString(4001, QLatin1Char('[')), QStringLiteral("x: 1")}
                                   << QStringLiteral("k...");
}

void OrvikYamlSyntaxTest::badInput()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, lastMarks);
    QCOMPARE(QString::fromLatin1(yaml->marksOf(texts).last()), lastMarks);
}

QTEST_MAIN(OrvikYamlSyntaxTest)
#include "orvikyamlsyntaxtest.moc"
