// The shipped JavaScript definition measured against the ECMAScript
// tokenizer that Node.js carries: which characters it colours as string,
// comment, number and keyword, on hand-written lines and on real scripts
// (npm's sources and the project's own scripts); template literals, regular
// expressions and escapes; hostile input.

#include "syntaxmarks.h"

#include <QTemporaryDir>
#include <QTest>

using SyntaxMarks::Marks;

namespace
{
// Turns the attribute name the definition gives a character into the one-letter class used in the
// marks. The letters must stay the same as those in classes_data() and in the "sckn" that the
// corpus test passes on.
char markOf(const QString &attribute)
{
    // Template text, escapes and regular expressions share one letter with plain strings, so the
    // marks cannot show where an escape begins inside a string; attributes() checks that finer
    // split.
    static const QStringList strings{"String", "Template", "Escape", "Regular Expression"};
    static const QStringList keywords{"Keyword", "Literal"};
    if (strings.contains(attribute))
        return 's';
    if (attribute == QLatin1String("Comment") || attribute == QLatin1String("Alert"))
        return 'c';
    if (attribute == QLatin1String("Number") || attribute == QLatin1String("Hex"))
        return 'n';
    // The list compares whole names, so "Contextual Keyword" does not match "Keyword" and falls
    // through to '.'.
    if (keywords.contains(attribute))
        return 'k';
    // The words that are keywords only in places are names to the
    // tokenizer.
    return '.';
}

// Arguments for node. The option has to stand before the script path, because node hands whatever
// follows the path to the script itself.
QStringList tokenizer()
{
    return {QStringLiteral("--expose-internals"),
            VexaTest::dataPath(VEXA_TEST_SOURCE_DIR, QStringLiteral("jstokenspans.js"))};
}
}

// Qt Test runs initTestCase() first, then each test slot once per row of the _data slot of the
// same name. The members set up there are shared by all the tests.
class OrvikJavaScriptSyntaxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void classes_data();
    void classes();
    void attributes_data();
    void attributes();
    void corpusAgreesWithTokenizer();
    void badInput_data();
    void badInput();

private:
    // Held by pointer because it can be built only after the definition is installed. It is
    // declared before the marker built from it, so it is destroyed after it.
    std::unique_ptr<ZazodHlManager> registry;
    std::unique_ptr<SyntaxMarks::Marker> js;
    // Filled by classes_data() and queried by classes(); it holds just the sources that the
    // tokenizer must agree on.
    SyntaxMarks::RowReference rows{QStringLiteral("node"), tokenizer(), QStringLiteral(".js")};
};

void OrvikJavaScriptSyntaxTest::initTestCase()
{
    // Install, manager, marker: the marker is built from the manager, so the pointer must be set
    // by then. If a check fails here, Qt Test runs none of the test functions, so they never meet
    // a null marker.
    QVERIFY(SyntaxMarks::install(QStringLiteral("javascript.xml")));
    registry.reset(new ZazodHlManager);
    js.reset(new SyntaxMarks::Marker(*registry, QStringLiteral("JavaScript"), markOf));
    QVERIFY(js->isValid());
}

// Sources (lines joined with "\n") and their marks: "s" string, template
// text or regular expression, "c" comment, "n" number, "k" keyword, "."
// anything else; the last column says whether the tokenizer must see the
// same.
void OrvikJavaScriptSyntaxTest::classes_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("asTokenizer");
    // Adds the test row and, if the tokenizer is to be asked, registers its source too. Adding a
    // row without this helper would leave its source unknown to the reference.
    auto row = [this](const char *name, const QString &source, const QString &marks, bool asTokenizer) {
        QTest::newRow(name) << source << marks << asTokenizer;
        if (asTokenizer)
            rows.add(source);
    };

    row("keywords, names and strings",
        QStringLiteral("function f(a) { return typeof a === \"x\" || this instanceof F; }"),
        QStringLiteral("kkkkkkkk........kkkkkk.kkkkkk.......sss....kkkk.kkkkkkkkkk....."), true);
    row("quotes and escapes", QStringLiteral("s = \"a\\\"b\" + \'c\\\'d\' + \"\\u00e9\\x41\\n\" + \'\\\\\';"),
        QStringLiteral("....ssssss...ssssss...ssssssssssssss...ssss."), true);
    // The first } on the second line closes the object {k: 1}, not the substitution. A definition
    // that did not count braces would colour ".k }" as template text.
    row("template literal with code over lines",
        QStringLiteral("t = `one ${a + `in${b}`} two\\`\nthree ${ {k: 1}.k } end`;"),
        QStringLiteral("....sssss......sss....s.ssssss\nssssss.......n.....sssss."), true);
    // A slash after a name divides. Neither the escaped slash nor the one in brackets ends the
    // expression, the flags gi belong to it, and /=/ after a parenthesis is no /= operator.
    row("regular expressions and division",
        QStringLiteral("a = b / c / d; r = /x\\/y[/]/gi.test(s); q = (/=/).source;"),
        QStringLiteral("...................sssssssssss...............sss........."), true);
    // The separators, the suffix n and a leading or trailing point are part of the number, so "5."
    // has two marks.
    row("numbers in every base", QStringLiteral("n = [0x1F, 0o17, 0b1010n, 1_000_000, 1.5e-3, .5, 5., 12n];"),
        QStringLiteral(".....nnnn..nnnn..nnnnnnn..nnnnnnnnn..nnnnnn..nn..nn..nnn.."), true);
    row("comments", QStringLiteral("x = 1; // line \"q\"\n/* block\n \'still\' */ y = 2;"),
        QStringLiteral("....n..ccccccccccc\ncccccccc\nccccccccccc.....n."), true);
    // "return" ends in a letter just as a name does, yet the slash after it opens an expression
    // instead of dividing.
    row("regular expression after an operator and a keyword", QStringLiteral("if (!/^\\s*$/.test(v)) return /a/;"),
        QStringLiteral("kk...sssssss..........kkkkkk.sss."), true);
    row("words that are keywords only in places",
        QStringLiteral("let k = async () => await import(\"m\"); for (const e of list) yield* e;"),
        QStringLiteral("..........................kkkkkk.sss...kkk..kkkkk....................."), true);
    row("reserved words as property names", QStringLiteral("var o = { default: 1, new: 2 }; o.default = o.class;"),
        QStringLiteral("kkk.......kkkkkkk..n..kkk..n......kkkkkkk.....kkkkk."), true);
    // The backslash at the line end carries the string over: cd" on the second line is still
    // marked "sss".
    row("string continued by a backslash", QStringLiteral("s = \"ab\\\ncd\" + 1;"),
        QStringLiteral("....ssss\nsss...n."), true);
    row("first line of a script", QStringLiteral("#!/usr/bin/env node\nx = 1;"),
        QStringLiteral("ccccccccccccccccccc\n....n."), true);
    // Where the tokenizer gives up, the editor ends a string at its line
    // end and a template or comment at the end of the file.
    row("string left open", QStringLiteral("x = 'abc\ny = 1;"), QStringLiteral("....ssss\n....n."), false);
    row("template left open", QStringLiteral("x = `abc\ny = 1;"), QStringLiteral("....ssss\nssssss"), false);
}

void OrvikJavaScriptSyntaxTest::classes()
{
    QFETCH(QString, source);
    QFETCH(QString, marks);
    QFETCH(bool, asTokenizer);
    // The expected marks are checked before the reference is asked, so this part counts even on a
    // machine without node.
    QCOMPARE(SyntaxMarks::joined(js->marksOf(source.split(QLatin1Char('\n')))), marks);
    if (!asTokenizer)
        return;
    QString reference;
    const SyntaxMarks::Reference ran = rows.marks(source, reference);
    QVERIFY2(ran != SyntaxMarks::Reference::Failed, "the reference failed");
    if (ran == SyntaxMarks::Reference::Missing)
        QSKIP("no node to compare with");
    QCOMPARE(reference, marks);
}

void OrvikJavaScriptSyntaxTest::attributes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");
    // Each piece reads text=Attribute. The plain name b between the braces is expected to yield no
    // piece.
    QTest::newRow("template substitution")
        << "`a${b}c`" << QStringList{"`a=Template", "${=Substitution", "}=Substitution", "c`=Template"};
    // Neighbouring escapes form one piece, and the unknown \q is an escape as well, so only the
    // two quotes remain as String.
    QTest::newRow("escapes") << "'\\x41\\u{1F600}\\q'"
                             << QStringList{"'=String", "\\x41\\u{1F600}\\q=Escape", "'=String"};
    QTest::newRow("regular expression") << "x.replace(/a+/g, '')"
                                        << QStringList{"/a+/g=Regular Expression", "''=String"};
    QTest::newRow("keywords") << "for (let x of y) await x;"
                              << QStringList{"for=Keyword", "let=Contextual Keyword", "of=Contextual Keyword",
                                             "await=Contextual Keyword"};
    QTest::newRow("numbers") << "[0xFF, 1e3, 10n]" << QStringList{"0xFF=Hex", "1e3=Number", "10n=Number"};
}

void OrvikJavaScriptSyntaxTest::attributes()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    // Punctuation is dropped here, so the expected lists need not name brackets, commas or
    // operators.
    QStringList actual;
    for (const QString &piece : js->pieces(text)) {
        if (!piece.endsWith(QLatin1String("=Symbol")))
            actual << piece;
    }
    QCOMPARE(actual.join(QLatin1String(" | ")), pieces.join(QLatin1String(" | ")));
}

// Every character the tokenizer puts in a string, a comment, a number or a
// keyword has the definition's attribute of that class, and no other
// character does, over npm's own sources and the project's scripts.
// Minified files (lines of more than 500 characters) are left out.
void OrvikJavaScriptSyntaxTest::corpusAgreesWithTokenizer()
{
    QStringList files = SyntaxMarks::filesBelow({QStringLiteral("/usr/lib/node_modules/npm/lib")},
                                                {QStringLiteral("*.js")});
    files += SyntaxMarks::filesBelow({QStringLiteral(VEXA_TEST_SOURCE_DIR "/../../script/data")},
                                     {QStringLiteral("*.js")});
    QStringList readable;
    for (const QString &path : qAsConst(files)) {
        // One line over 500 characters is enough to reject the file; a line of exactly 500 is
        // still accepted.
        bool minified = false;
        for (const QString &line : SyntaxMarks::fileLines(path))
            minified = minified || line.size() > 500;
        if (!minified)
            readable << path;
    }
    if (readable.isEmpty())
        QSKIP("no scripts installed");
    const SyntaxMarks::CorpusResult result = SyntaxMarks::compareCorpus(*js, QStringLiteral("node"), tokenizer(),
                                                                        SyntaxMarks::sample(readable, 150), "sckn");
    if (result.ran == SyntaxMarks::Reference::Missing)
        QSKIP("no node to compare with");
    QVERIFY2(result.ran == SyntaxMarks::Reference::Ran, qPrintable(result.examples.join(QLatin1Char('\n'))));
    SyntaxMarks::logCorpus(result);
    // A high share over a handful of lines would prove little, so a small corpus fails instead of
    // passing.
    QVERIFY2(result.lines >= 2000, "too small a corpus");
    // Each class has to reach the limit by itself; otherwise a poor result for numbers could hide
    // behind good ones for strings.
    for (int i = 0; i < result.agreement.classes.size(); ++i)
        QVERIFY2(result.agreement.share(i) >= 0.995, qPrintable(result.agreement.report()));
}

void OrvikJavaScriptSyntaxTest::badInput_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("lastMarks");
    QStringList open{QStringLiteral("t = `start ${a + {b: `inner")};
    for (int i = 0; i < 1000; ++i)
        open << QStringLiteral("  still ' \" */ } %1").arg(i);
    // Closes them in reverse order: backquote (s), brace and brace (..), backquote (s). Only then
    // is the 1 a number again, which gives "s..s...n.".
    open << QStringLiteral("`}}` + 1;");
    QTest::newRow("templates nested in code end where they close") << open << QStringLiteral("s..s...n.");
    // 4000 of them pair up into 2000 empty templates; the odd one opens a template that runs on,
    // so the 1 on the next line is template text.
    QTest::newRow("4001 backquotes") << QStringList{QString(4001, QLatin1Char('`')), QStringLiteral("1")}
                                     << QStringLiteral("s");
    QTest::newRow("a regular expression left open ends with its line")
        << QStringList{QStringLiteral("x = /") + QString(10000, QLatin1Char('[')), QStringLiteral("y = 2;")}
        << QStringLiteral("....n.");
}

void OrvikJavaScriptSyntaxTest::badInput()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, lastMarks);
    // The last line is enough to judge by, because its marks depend on the state carried through
    // all the lines before it.
    QCOMPARE(QString::fromLatin1(js->marksOf(texts).last()), lastMarks);
}

// The class is declared in a .cpp file, so the moc output has to be included below, under this
// file's own name.
QTEST_MAIN(OrvikJavaScriptSyntaxTest)
#include "orvikjavascriptsyntaxtest.moc"
