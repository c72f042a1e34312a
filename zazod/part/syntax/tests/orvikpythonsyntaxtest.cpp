// The shipped Python definition measured against Python's own tokenizer:
// which characters it colours as string and as comment, on hand-written
// lines and on the installed standard library; the attributes of f-string
// fields, escapes, numbers, soft keywords and decorators; hostile input.

#include "hltestbuilder.h"
#include "orvikhighlight.h"
#include "orvikhighlight_p.h"
#include "orvikhlmanager.h"
#include "orviktextline.h"
#include "pythoncorpus.h"
#include "syntaxtestdata.h"

#include "vexatest.h"

#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace
{
// Characters by what they are to the tokenizer: string, comment, other.
const char StringMark = 's';
const char CommentMark = 'c';
const char OtherMark = '.';

// Marks per line, one character per text character.
typedef QVector<QByteArray> Marks;

// Gives marks the same shape as the marks column of classes_data, one row of letters per source
// line, so a failed comparison prints rows that can be read against the text.
QString joined(const Marks &marks)
{
    QStringList lines;
    for (const QByteArray &m : marks)
        lines << QString::fromLatin1(m);
    return lines.join(QLatin1Char('\n'));
}
}

// Both sides of a comparison are brought to one form, Marks: marksOf turns the definition's runs
// into letters, tokenizerMarks does the same with the script's output, and equal positions mean
// the same character. classes compares small rows with a known answer, stdlibAgreesWithTokenizer
// compares real files, where a small share may differ. One highlighting, fetched in initTestCase,
// serves all the tests.
class OrvikPythonSyntaxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void classes_data();
    void classes();
    void attributes_data();
    void attributes();
    void stdlibAgreesWithTokenizer();
    void badInput_data();
    void badInput();

private:
    QVector<HlTest::Line> highlighted(const QStringList &texts) const;
    Marks marksOf(const QVector<HlTest::Line> &lines) const;
    QString attributeName(int attribute) const;
    // What the tokenizer makes of the given files: their marks by path, for
    // the files it could read.
    enum class Tokenizer { Ran, Missing, Failed };
    static Tokenizer tokenizerMarks(const QStringList &paths, QHash<QString, Marks> &result);

    std::unique_ptr<ZazodHlManager> registry;
    // Obtained from registry and not deleted here. It stays null if initTestCase stops early,
    // which cleanupTestCase allows for.
    ZazodHighlighting *hl = nullptr;
    // Indexed by attribute number, with one mark for each entry of itemDataAttributes.
    QByteArray markOfAttribute;
    // The rows of classes that the tokenizer must agree with, and its marks
    // for each source once asked.
    QStringList tokenizerRows;
    // Holds row0.py, row1.py and so on, numbered as in tokenizerRows; the directory is removed
    // together with the test object.
    QTemporaryDir rowFiles;
    bool tokenizerAsked = false;
    // Maps a row's source to its joined marks. It stays empty when python3 cannot be started, and
    // classes takes that as the sign to skip.
    QHash<QString, QString> rowReference;
};

void OrvikPythonSyntaxTest::initTestCase()
{
    const QString shipped = QStringLiteral(VEXA_TEST_SOURCE_DIR "/../data/revuvidur/syntax/python.xml");
    // The definition has to be in place before the registry is asked for it by name below.
    QVERIFY(VexaTest::writeFile(SyntaxTest::syntaxDir() + QStringLiteral("/python.xml"), VexaTest::readFile(shipped)));
    registry.reset(new ZazodHlManager);
    hl = registry->getHl(registry->nameFind(QStringLiteral("Python")));
    QVERIFY(hl);
    // Paired with the release in cleanupTestCase. The attribute table is read only after this
    // call.
    hl->use();
    QVERIFY(!hl->noHighlighting());
    // The table is built in attribute order, one byte per attribute, so marksOf can use a run's
    // attributeValue directly as the index.
    const int count = ZazodHighlightingPrivate::get(hl)->itemDataAttributes.size();
    for (int i = 0; i < count; ++i) {
        const QString name = attributeName(i);
        if (name == QLatin1String("String") || name == QLatin1String("Escape"))
            markOfAttribute += StringMark;
        else if (name == QLatin1String("Comment") || name == QLatin1String("Alert"))
            markOfAttribute += CommentMark;
        else
            markOfAttribute += OtherMark;
    }
}

void OrvikPythonSyntaxTest::cleanupTestCase()
{
    if (hl)
        hl->release();
}

// Highlighted as a buffer does it, with a tab width of 4.
QVector<HlTest::Line> OrvikPythonSyntaxTest::highlighted(const QStringList &texts) const
{
    return HlTest::highlightAll(hl, texts, 4);
}

QString OrvikPythonSyntaxTest::attributeName(int attribute) const
{
    // Attribute names carry the definition's name in front, as in "Python:String". Section 1
    // onwards is everything after the first colon, here "String"; a name without a colon would
    // give an empty text. The number must be a valid index, since at() does not allow for others.
    return ZazodHighlightingPrivate::get(hl)->itemDataAttributes.at(attribute)->name().section(QLatin1Char(':'), 1);
}

Marks OrvikPythonSyntaxTest::marksOf(const QVector<HlTest::Line> &lines) const
{
    Marks marks;
    for (const HlTest::Line &line : lines) {
        // Starting from the other mark means that characters covered by no run need no handling.
        // An empty line still adds an empty entry, which keeps the marks in step with the line
        // numbers.
        QByteArray m(line->length(), OtherMark);
        for (const Zazod::TextLineData::Attribute &run : line->attributesList()) {
            // An attribute number outside the table counts as other instead of reading past its
            // end.
            const char mark = run.attributeValue >= 0 && run.attributeValue < markOfAttribute.size()
                                  ? markOfAttribute.at(run.attributeValue)
                                  : OtherMark;
            // The second condition cuts off a run that reaches beyond the text, so the marks keep
            // exactly the length of the line.
            for (int i = run.offset; i < run.offset + run.length && i < m.size(); ++i)
                m[i] = mark;
        }
        marks << m;
    }
    return marks;
}

// The files go to a few tokenizer processes at once, each with its share.
OrvikPythonSyntaxTest::Tokenizer OrvikPythonSyntaxTest::tokenizerMarks(const QStringList &paths,
                                                                       QHash<QString, Marks> &result)
{
    // The script gets file paths on its standard input, one per line, and answers with rows of
    // text that are parsed further down.
    const QString script = VexaTest::dataPath(VEXA_TEST_SOURCE_DIR, QStringLiteral("pythontokenspans.py"));
    // One process for every 25 files, but at least one and at most four: 24 files give 0, raised
    // to 1; 60 give 2; 200 give 8, cut to 4.
    const int processCount = qBound(1, paths.size() / 25, 4);
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int p = 0; p < processCount; ++p) {
        QStringList share;
        // Deals the paths out in turn. With four processes the first gets files 0, 4, 8 and the
        // second 1, 5, 9, so each path lands in exactly one share.
        for (int i = p; i < paths.size(); i += processCount)
            share << paths.at(i);
        processes.emplace_back(new QProcess);
        QProcess &process = *processes.back();
        // Errors from the script appear in the test's own error output and stay out of the
        // standard output, which is parsed.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral("python3"), {script});
        // A python3 that will not start is reported apart from one that fails later: callers skip
        // the comparison for the first and fail the test for the second.
        if (!process.waitForStarted())
            return Tokenizer::Missing;
        process.write(share.join(QLatin1Char('\n')).toUtf8());
        // Ends the script's input once the paths are written; a script that reads to the end of
        // its input would otherwise wait forever.
        process.closeWriteChannel();
    }
    QByteArray out;
    for (const std::unique_ptr<QProcess> &process : processes) {
        // Each process has up to ten minutes. A timeout, a crash or a nonzero exit code gives up
        // the whole result; parsing starts only after this loop, so the caller's hash is still
        // untouched then.
        if (!process->waitForFinished(600000) || process->exitStatus() != QProcess::NormalExit
            || process->exitCode() != 0)
            return Tokenizer::Failed;
        // The outputs can simply be appended, because a row belongs to the last "F " row before
        // it.
        out += process->readAllStandardOutput();
    }

    Marks *current = nullptr;
    // "F path" opens a file. The rows after it have four fields: line, mark, begin, end. For
    // example "3 s 4 10" marks characters 4 to 9 of the third line as string.
    for (const QByteArray &row : out.split('\n')) {
        if (row.startsWith("F ")) {
            const QString path = QString::fromUtf8(row.mid(2));
            // Creating the entry here, even when no span follows, is what tells callers that the
            // tokenizer could read the file. A path must come only once, as a second "F " row for
            // it would append its lines again.
            Marks &marks = result[path];
            for (const QString &text : PythonCorpus::sourceLines(path))
                marks << QByteArray(text.size(), OtherMark);
            // The pointer is taken anew at every "F " row. That is the only place where the hash
            // grows, so the pointer is never used after an insertion could have moved the entry.
            current = &marks;
            continue;
        }
        const QList<QByteArray> fields = row.split(' ');
        // Drops rows before the first file and rows of another shape, such as the empty piece that
        // split leaves after the last newline.
        if (!current || fields.size() != 4)
            continue;
        // Line numbers in the rows start at 1. A field that is not a number reads as 0, becomes -1
        // and is dropped by the check below.
        const int line = fields.at(0).toInt() - 1;
        const int begin = fields.at(2).toInt();
        const int end = fields.at(3).toInt();
        if (line < 0 || line >= current->size())
            continue;
        QByteArray &m = (*current)[line];
        // The end column is exclusive. Columns index marks laid out by QString::size(), so they
        // have to count UTF-16 units, not the bytes of the file.
        for (int i = begin; i < end && i < m.size(); ++i)
            m[i] = fields.at(1).at(0);
    }
    return Tokenizer::Ran;
}

// Source lines (joined with "\n") and the marks the definition must give
// them, "s" string, "c" comment, "." anything else; the last column says
// whether Python's tokenizer, where there is one, must see the same.
void OrvikPythonSyntaxTest::classes_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("asTokenizer");
    // Besides adding the test row, this collects the sources for the tokenizer. Qt Test runs the
    // data function to its end before the first row, so classes finds the list complete.
    auto row = [this](const char *name, const QString &source, const QString &marks, bool asTokenizer) {
        QTest::newRow(name) << source << marks << asTokenizer;
        if (asTokenizer)
            tokenizerRows << source;
    };

    row("double and single quotes with escapes", QStringLiteral("x = \"a\\\"b\" + 'c\\'d' + \"\\\\\""),
        QStringLiteral("....ssssss...ssssss...ssss"), true);
    row("triple single quotes over lines", QStringLiteral("s = '''one\ntwo ' '' \"\n'''.strip()"),
        QStringLiteral("....ssssss\nssssssssss\nsss........"), true);
    // The backslash on the second line takes the first of three quotes, which leaves two, too few
    // to close the string; it ends on the third line.
    row("triple double quotes over lines", QStringLiteral("d = \"\"\"a\n\"\" \\\"\"\" b\n\"\"\""),
        QStringLiteral("....ssss\nsssssssss\nsss"), true);
    row("one-letter prefixes", QStringLiteral("t = (b'x', B\"x\", r'x', R\"x\", u'x', U\"x\", f'x', F\"x\")"),
        QStringLiteral(".....ssss..ssss..ssss..ssss..ssss..ssss..ssss..ssss."), true);
    row("two-letter prefixes", QStringLiteral("t = (rb'x', Rb\"x\", bR'x', BR\"x\", fr'x', Fr\"x\", rF'x', RF\"x\")"),
        QStringLiteral(".....sssss..sssss..sssss..sssss..sssss..sssss..sssss..sssss."), true);
    row("prefixed triple quotes", QStringLiteral("t = rb'''a\nb''' + f\"\"\"{x}\ny\"\"\" + U'''z'''"),
        QStringLiteral("....ssssss\nssss...ssss...\nssss...ssssssss"), true);
    // In a raw string a backslash stays in the text, yet a quote after it still does not close the
    // string: r"\"" is five characters of string.
    row("raw strings keep their backslashes", QStringLiteral("p = r\"\\\"\" + r'\\\\' + r'a\\'b' + br\"\\\\\" # c"),
        QStringLiteral("....sssss...sssss...sssssss...ssssss.ccc"), true);
    row("raw string continued by a backslash", QStringLiteral("x = r\"a\\\nb\" + 1"),
        QStringLiteral("....ssss\nss...."), true);
    row("short string continued by a backslash", QStringLiteral("x = 'a\\\nb' + 1"), QStringLiteral("....sss\nss...."),
        true);
    // Within the field only the ">" of the format counts as string. The nested {w} is code again,
    // while {{d}} outside a field is plain text.
    row("f-string fields", QStringLiteral("x = f\"a{b!r:>{w}}c{{d}}\" + rb'\\''"),
        QStringLiteral("....sss.....s....sssssss...ssssss"), true);
    row("f-string nested quotes", QStringLiteral("y = f'{d[\"k\"]:%Y} {x=} {f\"{z}\"}' \"plain\""),
        QStringLiteral("....ss...sss..ss.s....s.ss...s.s.sssssss"), true);
    // The "}" inside the nested quotes must not close the field; only the brace after them does.
    row("f-string nested fields in the format", QStringLiteral("z = f\"{a:{b}.{c}f}\" + f'{\"}\"}'"),
        QStringLiteral("....ss......s...s.s...ss.sss.s"), true);
    // A colon inside brackets or parentheses does not begin a format, and the "!" of "!=" does not
    // begin a conversion, so everything between the outer braces stays code.
    row("f-string brackets and colons", QStringLiteral("f\"{ {1: 2}[1] } {(lambda: 1)()} {x != y} {s[1:2]}\""),
        QStringLiteral("ss.............s...............s........s........s"), true);
    // The braces of \N{EM DASH} belong to the escape and open no field. In the raw f-string a
    // backslash escapes nothing, so the {z} after it is a field.
    row("f-string escapes", QStringLiteral("f\"\\N{EM DASH}{x}\\\\{y}\" + rf'\\{z}\\\\'"),
        QStringLiteral("sssssssssssss...ss...s...ssss...sss"), true);
    row("triple f-string field over lines", QStringLiteral("f'''a {x\n+ 1} b'''"),
        QStringLiteral("ssssss..\n....sssss"), true);
    row("comments", QStringLiteral("x = 1  # a \"quoted\" 'b'\n# only\n  # indented"),
        QStringLiteral(".......cccccccccccccccc\ncccccc\n..cccccccccc"), true);
    row("comment marks inside strings", QStringLiteral("s = \"# not\" + '''#''' # '''yes'''"),
        QStringLiteral("....sssssss...sssssss.ccccccccccc"), true);
    // Six quotes in a row are one empty triple-quoted string; the character after them is code
    // again.
    row("empty strings", QStringLiteral("a = '' + \"\" + '''''' + \"\"\"\"\"\""),
        QStringLiteral("....ss...ss...ssssss...ssssss"), true);
    row("names that look like prefixes", QStringLiteral("rb = br + fr(u) + f.x + bu"),
        QStringLiteral(".........................."), true);
    row("string after a keyword and a string", QStringLiteral("if\"x\":y='a'\"b\""), QStringLiteral("..sss...ssssss"),
        true);
    // Where the tokenizer reports an error, the editor still colours the
    // string up to its line end, or to the end of the file.
    row("short string left open", QStringLiteral("x = \"abc\ny = 'd'"), QStringLiteral("....ssss\n....sss"), false);
    // Neither three double quotes nor two single ones close a string opened with three single
    // quotes.
    row("file ends inside a triple-quoted string", QStringLiteral("x = '''abc\nmore \"\"\" ''"),
        QStringLiteral("....ssssss\nsssssssssss"), false);
}

void OrvikPythonSyntaxTest::classes()
{
    QFETCH(QString, source);
    QFETCH(QString, marks);
    QFETCH(bool, asTokenizer);
    // The definition is checked against the written marks first, so this part runs even without
    // Python.
    QCOMPARE(joined(marksOf(highlighted(source.split(QLatin1Char('\n'))))), marks);

    if (!asTokenizer)
        return;
    // The tokenizer reads every row once, at the first row that asks.
    if (!tokenizerAsked) {
        // Set before the work starts, so the attempt is made only once, even if a check below ends
        // this row early.
        tokenizerAsked = true;
        QStringList paths;
        for (int i = 0; i < tokenizerRows.size(); ++i) {
            const QString path = rowFiles.filePath(QStringLiteral("row%1.py").arg(i));
            QVERIFY(VexaTest::writeFile(path, tokenizerRows.at(i).toUtf8() + '\n'));
            paths << path;
        }
        QHash<QString, Marks> marksByPath;
        const Tokenizer ran = tokenizerMarks(paths, marksByPath);
        QVERIFY2(ran != Tokenizer::Failed, "the tokenizer failed");
        if (ran == Tokenizer::Ran) {
            for (int i = 0; i < paths.size(); ++i) {
                // A rejected file has no entry at all. The text stored for it cannot equal any
                // marks, so the row concerned fails with the reason in view.
                if (marksByPath.contains(paths.at(i))) {
                    Marks m = marksByPath.value(paths.at(i));
                    m.removeLast(); // the line after the final newline
                    rowReference.insert(tokenizerRows.at(i), joined(m));
                } else {
                    rowReference.insert(tokenizerRows.at(i), QStringLiteral("rejected by the tokenizer"));
                }
            }
        }
    }
    if (rowReference.isEmpty())
        QSKIP("no python3 to compare with");
    QCOMPARE(rowReference.value(source), marks);
}

// Lines and the runs of the definition's attributes in them, as
// "text=attribute" for every run that is not normal text.
void OrvikPythonSyntaxTest::attributes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");

    // The name b is normal text and therefore missing from the pieces. Neighbouring characters of
    // one attribute form one piece, as "!r:" shows.
    QTest::newRow("f-string field, conversion and format")
        << "f\"a{b!r:>10}\"" << QStringList{"f\"a=String", "{=String Substitution", "!r:=String Substitution",
                                            ">10=String",  "}=String Substitution", "\"=String"};
    QTest::newRow("doubled braces are text") << "f'{{x}}'" << QStringList{"f'{{x}}'=String"};
    QTest::newRow("string of the other quote inside a field")
        << "f\"{d['k']}\""
        << QStringList{"f\"=String", "{=String Substitution", "'k'=String", "}=String Substitution", "\"=String"};
    QTest::newRow("code in a field") << "F'{len(x) + 1:{w}}'" << QStringList{"F'=String",
                                                                             "{=String Substitution",
                                                                             "1=Number",
                                                                             ":{=String Substitution",
                                                                             "}}=String Substitution",
                                                                             "'=String"};
    // Python knows no escape \q, so it keeps the string attribute, while the three valid escapes
    // before it form a single piece.
    QTest::newRow("escapes") << "\"\\x41\\N{DASH}\\u00e9\\q\\\\\""
                             << QStringList{"\"=String", "\\x41\\N{DASH}\\u00e9=Escape", "\\q=String", "\\\\=Escape",
                                            "\"=String"};
    QTest::newRow("raw strings have no escapes") << "rb'\\n\\''" << QStringList{"rb'\\n\\''=String"};
    // A fraction, an exponent, a trailing point or an imaginary suffix makes a Float; prefixes and
    // underscores leave a Number.
    QTest::newRow("numbers") << "x = [1_000, 0x_FF, 0O17, 0b1_0, 1.5e-3, 2j, .5j, 1e5, 10., 7]"
                             << QStringList{"1_000=Number", "0x_FF=Number", "0O17=Number", "0b1_0=Number",
                                            "1.5e-3=Float", "2j=Float",     ".5j=Float",   "1e5=Float",
                                            "10.=Float",    "7=Number"};
    QTest::newRow("keywords and constants")
        << "async def f(): return await x or None" << QStringList{"async=Keyword", "def=Keyword", "return=Keyword",
                                                                  "await=Keyword", "or=Keyword",  "None=Constant"};
    // match and case are ordinary names in most places, so the definition has to judge by the rest
    // of the line: "match point:" is a statement, while "match(x)" without a colon and "case.value
    // = 1" only use the names.
    QTest::newRow("match statement") << "match point:" << QStringList{"match=Keyword"};
    QTest::newRow("case clause") << "    case [x, *rest] if x > 0:  # first"
                                 << QStringList{"case=Keyword", "if=Keyword", "0=Number", "# first=Comment"};
    QTest::newRow("case with a call pattern") << "    case Point(x=0):" << QStringList{"case=Keyword", "0=Number"};
    QTest::newRow("match as a name") << "match = re.match(p, s)" << QStringList{};
    QTest::newRow("match called") << "match(x)" << QStringList{};
    QTest::newRow("case as an attribute name") << "case.value = 1" << QStringList{"1=Number"};
    // The decorator's run covers the dotted name and stops before the parenthesis; the arguments
    // are coloured as code.
    QTest::newRow("decorator") << "@functools.lru_cache(maxsize=None)"
                               << QStringList{"@functools.lru_cache=Decorator", "None=Constant"};
    QTest::newRow("matrix product is no decorator") << "y = a @ b" << QStringList{};
    QTest::newRow("comment alert") << "x = 1  # TODO: more"
                                   << QStringList{"1=Number", "# =Comment", "TODO=Alert", ": more=Comment"};
}

void OrvikPythonSyntaxTest::attributes()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    const QVector<HlTest::Line> lines = highlighted({text});
    QStringList actual;
    for (const Zazod::TextLineData::Attribute &run : lines.first()->attributesList()) {
        // Attribute 0 is normal text, which the rows leave out, and an empty run shows no
        // character.
        if (run.attributeValue == 0 || run.length == 0)
            continue;
        actual << text.mid(run.offset, run.length) + QLatin1Char('=') + attributeName(run.attributeValue);
    }
    // Joined into one text, a mismatch prints all pieces of both sides, where comparing the lists
    // would report just the first difference.
    QCOMPARE(actual.join(QLatin1String(" | ")), pieces.join(QLatin1String(" | ")));
}

// Every character that the tokenizer puts in a string or a comment has the
// definition's string or comment attributes, and no other character does,
// over a sample of the installed standard library.
void OrvikPythonSyntaxTest::stdlibAgreesWithTokenizer()
{
    const QStringList files = PythonCorpus::stdlibFiles();
    if (files.isEmpty())
        QSKIP("no Python standard library installed");
    QStringList sample;
    // Takes files at even distances: 1000 files give a step of 5 and a sample of 200. Below 400
    // files the step is 1 and every file is used.
    const int step = qMax(1, files.size() / 200);
    for (int i = 0; i < files.size(); i += step)
        sample << files.at(i);
    QHash<QString, Marks> reference;
    const Tokenizer ran = tokenizerMarks(sample, reference);
    if (ran == Tokenizer::Missing)
        QSKIP("no python3 to compare with");
    QVERIFY2(ran == Tokenizer::Ran, "the tokenizer failed");
    // Files that the tokenizer rejects are left out of the comparison, so without this check a
    // handful of readable files could pass for the whole sample. Of 200 files at least 101 must
    // remain.
    QVERIFY2(reference.size() * 2 > sample.size(), "the tokenizer rejected most of the sample");

    qint64 characters = 0;
    qint64 agreeing = 0;
    qint64 marked = 0;
    qint64 markedAgreeing = 0;
    QStringList examples;
    for (const QString &path : qAsConst(sample)) {
        if (!reference.contains(path))
            continue;
        const QStringList texts = PythonCorpus::sourceLines(path);
        const Marks expected = reference.value(path);
        const Marks actual = marksOf(highlighted(texts));
        // Both sides split the file with sourceLines and must have the same number of lines; the
        // loop below indexes both by the same number.
        QCOMPARE(actual.size(), expected.size());
        for (int l = 0; l < actual.size(); ++l) {
            const QByteArray &a = actual.at(l);
            const QByteArray &e = expected.at(l);
            QCOMPARE(a.size(), e.size());
            bool differs = false;
            for (int i = 0; i < a.size(); ++i) {
                const bool same = a.at(i) == e.at(i);
                ++characters;
                agreeing += same;
                // Plain code that both sides leave unmarked lifts the overall figure, so
                // characters marked by either side are also counted separately. That second figure
                // is only printed; it does not decide the test.
                if (a.at(i) != OtherMark || e.at(i) != OtherMark) {
                    ++marked;
                    markedAgreeing += same;
                }
                differs = differs || !same;
            }
            // Ten examples are enough to find a pattern. The three texts go into the last arg call
            // together, so a "%4" in a source line is not taken for a placeholder.
            if (differs && examples.size() < 10)
                examples << QStringLiteral("%1:%2\n  %3\n  %4 definition\n  %5 tokenizer")
                                .arg(path)
                                .arg(l + 1)
                                .arg(texts.at(l), QString::fromLatin1(a), QString::fromLatin1(e));
        }
    }
    // With no characters at all the agreement counts as complete, which avoids a division by zero.
    const double agreement = characters ? double(agreeing) / double(characters) : 1.0;
    qInfo("%d files, %lld characters: %.4f%% agree with the tokenizer; of the %lld characters either side "
          "marks as string or comment, %.4f%% agree",
          reference.size(), characters, 100.0 * agreement, marked,
          marked ? 100.0 * double(markedAgreeing) / double(marked) : 100.0);
    if (!examples.isEmpty())
        qInfo("%s", qPrintable(QStringLiteral("first lines that differ:\n") + examples.join(QLatin1Char('\n'))));
    // One character in a thousand may differ: in a million characters, up to 1000. The figures and
    // examples are printed before this check, so a passing run shows them too.
    QVERIFY2(agreement >= 0.999, qPrintable(QStringLiteral("agreement %1%").arg(100.0 * agreement)));
}

// Hostile input is highlighted to its end, with the marks it must have; how
// long it takes is measured by the highlighting benchmark.
void OrvikPythonSyntaxTest::badInput_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("lastMarks");

    // The field closes on the first line, but the string stays open. The following lines hold
    // every kind of quote yet never three double quotes in a row, so the last one is still string,
    // except for its {i}.
    QStringList open{QStringLiteral("text = f\"\"\"start {value!r:>10}")};
    for (int i = 0; i < 1000; ++i)
        open << QStringLiteral("    still {i} inside \\ ' \" '' \"\" %1").arg(i);
    QTest::newRow("file ends inside a triple-quoted string")
        << open << QStringLiteral("ssssssssss...sssssssssssssssssssssss");
    // Six quotes open and close an empty triple-quoted string. 4000 is 666 times six and four
    // more, of which three open a new string, so the x on the next line lies inside it.
    QTest::newRow("4000 double quotes") << QStringList{QString(4000, QLatin1Char('"')), QStringLiteral("x")}
                                        << QStringLiteral("s");
    QTest::newRow("4000 single quotes") << QStringList{QString(4000, QLatin1Char('\'')), QStringLiteral("x")}
                                        << QStringLiteral("s");
    // 4002 is exactly 667 times six: every string is closed again and the x is code.
    QTest::newRow("4002 double quotes") << QStringList{QString(4002, QLatin1Char('"')), QStringLiteral("x")}
                                        << QStringLiteral(".");
    // A tab takes one mark like any other character, whatever its width. Tabs before the format's
    // colon are code, those after it string.
    QTest::newRow("tabs and spaces mixed")
        << QStringList{QStringLiteral("if x:"),
                       QStringLiteral("\t  \tif y:\t rb'\\t'  \t f\"{ \ta\t:\t>{w}\t}\"\t# \tc")}
        << QStringLiteral("...........ssssss....ss......ss...s.s.cccc");
}

void OrvikPythonSyntaxTest::badInput()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, lastMarks);
    const Marks marks = marksOf(highlighted(texts));
    QCOMPARE(QString::fromLatin1(marks.last()), lastMarks);
    // None of the texts in these rows is empty, so an empty entry would mean that a line had lost
    // its text.
    for (const QByteArray &m : marks.mid(0, marks.size() - 1))
        QVERIFY(!m.isEmpty());
}

QTEST_MAIN(OrvikPythonSyntaxTest)
#include "orvikpythonsyntaxtest.moc"
