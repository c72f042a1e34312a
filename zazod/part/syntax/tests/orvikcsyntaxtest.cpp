// The shipped C and C++ definitions measured against clang's own lexer:
// which characters they colour as string, comment, number and keyword, on
// hand-written lines and on real sources (the project's own, the installed
// C and C++ library headers); the attributes of numbers, escapes and
// directives; hostile input.

#include "syntaxmarks.h"

#include <QTest>

using SyntaxMarks::Marks;

namespace
{
// Compares the C and C++ definitions with clang's lexer, character by character, using marks for
// strings, comments, numbers and keywords. markOf() gives the definition's side; a Python script
// run as a separate process gives clang's, and comparable() evens out the places where clang's
// marks leave the definition free. Handwritten rows must match their expected marks first and
// clang's after that, while samples of real sources must agree in a share of at least 0.995 for
// each class. Where python3 or clang is not there, the comparison with clang is skipped and the
// handwritten marks are still checked.
char markOf(const QString &attribute)
{
    // Escapes count as string here, since to a lexer they are part of the literal. The table of
    // attributes() is where they are told apart.
    static const QStringList strings{"String", "Char", "Raw String", "Escape"};
    static const QStringList comments{"Comment", "Alert"};
    static const QStringList keywords{"Keyword", "Data Type", "Extension"};
    static const QStringList numbers{"Decimal", "Octal", "Hex", "Binary", "Float"};
    if (strings.contains(attribute))
        return 's';
    if (comments.contains(attribute))
        return 'c';
    if (keywords.contains(attribute))
        return 'k';
    if (numbers.contains(attribute))
        return 'n';
    return '.';
}

QString script()
{
    return VexaTest::dataPath(VEXA_TEST_SOURCE_DIR, QStringLiteral("ctokenspans.py"));
}

QString clangLanguage(const QString &language)
{
    return language == QLatin1String("C") ? QStringLiteral("c") : QStringLiteral("c++");
}

// clang's marks where the definition is free: "x" takes the expected mark,
// "p" (directive text) the expected one when it is no literal.
QString comparable(const QString &reference, const QString &expected)
{
    QString result = reference;
    for (int i = 0; i < result.size() && i < expected.size(); ++i) {
        // With the reference "ppx" and the expected marks "k.s" the result is "k.s". Where "p"
        // meets an expected "n", it becomes "." and the comparison fails. The lengths are not
        // evened out, so strings of different length still differ.
        if (result.at(i) == QLatin1Char('x'))
            result[i] = expected.at(i);
        else if (result.at(i) == QLatin1Char('p'))
            result[i] = expected.at(i) == QLatin1Char('k') ? QLatin1Char('k') : QLatin1Char('.');
    }
    return result;
}
}

class OrvikCSyntaxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void classes_data();
    void classes();
    void attributes_data();
    void attributes();
    void corpusAgreesWithClang_data();
    void corpusAgreesWithClang();
    void badInput_data();
    void badInput();

private:
    SyntaxMarks::Marker *marker(const QString &language);

    // Both markers are made from the registry, so it is declared before them and destroyed after
    // them.
    std::unique_ptr<ZazodHlManager> registry;
    std::unique_ptr<SyntaxMarks::Marker> c;
    std::unique_ptr<SyntaxMarks::Marker> cpp;
    // clang's marks for the rows of classes, per language.
    SyntaxMarks::RowReference cRows{QStringLiteral("python3"), {script(), QStringLiteral("c")}, QStringLiteral(".c")};
    SyntaxMarks::RowReference cppRows{
        QStringLiteral("python3"), {script(), QStringLiteral("c++")}, QStringLiteral(".cpp")};
};

void OrvikCSyntaxTest::initTestCase()
{
    // Both files are installed before the registry is made, because a syntax reader lists the
    // definitions when it is constructed.
    QVERIFY(SyntaxMarks::install(QStringLiteral("c.xml")));
    QVERIFY(SyntaxMarks::install(QStringLiteral("cpp.xml")));
    registry.reset(new ZazodHlManager);
    c.reset(new SyntaxMarks::Marker(*registry, QStringLiteral("C"), markOf));
    cpp.reset(new SyntaxMarks::Marker(*registry, QStringLiteral("C++"), markOf));
    QVERIFY(c->isValid());
    QVERIFY(cpp->isValid());
    // A definition is found by its name, not its file. This makes sure that "C" led to c.xml and
    // not to another file that carries the same name.
    QVERIFY2(c->hl->getIdentifier().endsWith(QStringLiteral("/c.xml")), qPrintable(c->hl->getIdentifier()));
}

SyntaxMarks::Marker *OrvikCSyntaxTest::marker(const QString &language)
{
    // Anything but "C" gives the C++ marker, so a misspelt language in a row would be tested as
    // C++ without a warning.
    return language == QLatin1String("C") ? c.get() : cpp.get();
}

// Source lines (joined with "\n") and the marks the definition must give
// them: "s" string or character, "c" comment, "n" number, "k" keyword, "."
// anything else; the last column says whether clang must see the same.
void OrvikCSyntaxTest::classes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("asClang");
    // A row that clang must confirm is also added to the reference of its language. Qt Test fills
    // the whole table before it runs the first row, so the references are complete when classes()
    // asks for marks.
    auto row = [this](const char *name, const char *language, const QString &source, const QString &marks,
                      bool asClang) {
        QTest::newRow(name) << QString::fromLatin1(language) << source << marks << asClang;
        if (asClang)
            (QLatin1String(language) == QLatin1String("C") ? cRows : cppRows).add(source);
    };

    row("C++ keywords, types and names", "C++", QStringLiteral("int main() { return sizeof(long) + x_if; }"),
        QStringLiteral("kkk..........kkkkkk.kkkkkk.kkkk..........."), true);
    row("C++ strings, characters and prefixes", "C++",
        QStringLiteral("auto s = \"a\\\"b\" + 'c' + L\"w\" + u8\"u\" + U'x' + u'\\'';"),
        QStringLiteral("kkkk.....ssssss...sss...ssss...sssss...ssss...sssss."), true);
    // A raw string ends only at ")", its own delimiter and a quote. In LR"x(q)"y)x" the first )"
    // lacks the "x" and is text, so all 12 characters are "s".
    row("C++ raw strings keep backslashes and quotes", "C++",
        QStringLiteral("x = R\"(a\\b\")\" + LR\"x(q)\"y)x\" + u8R\"--(z)--\";"),
        QStringLiteral("....sssssssss...ssssssssssss...ssssssssssss."), true);
    row("C++ raw string over lines", "C++",
        QStringLiteral("auto r = R\"sql(\nselect \")\" from t // no\n)sql\"; int x;"),
        QStringLiteral("kkkk.....ssssss\nsssssssssssssssssssssss\nsssss..kkk..."), true);
    // A suffix belongs to the literal, so "y"sv is five "s". PRIx64 is a macro name and not a
    // suffix: the string before it ends at its quote and the name stays plain.
    row("C++ user-defined suffixes", "C++", QStringLiteral("a = \"x\"s + \"y\"sv + \"z\"_k + \"%\"PRIx64 + 'c'_u;"),
        QStringLiteral("....ssss...sssss...sssss...sss.........sssss."), true);
    // "1..2" is no valid number, but it is a single preprocessing number to a lexer, hence four
    // "n" and not two numbers with a dot between them.
    row("C++ numbers in every base", "C++",
        QStringLiteral("n = 1'000'000 + 0x1p-3f + 0b1010u + 017 + 0xFFull + 1.5e+3L + .5 + 12_km + 1..2 + 0x1'F;"),
        QStringLiteral("....nnnnnnnnn...nnnnnnn...nnnnnnn...nnn...nnnnnnn...nnnnnnn...nn...nnnnn...nnnn...nnnnn."),
        true);
    row("C++ comments", "C++", QStringLiteral("x = 1; // a \"b\" 'c'\n/* multi\nline */ y = '/'; /**/"),
        QStringLiteral("....n..cccccccccccc\ncccccccc\nccccccc.....sss..cccc"), true);
    row("C++ line comment continued by a backslash", "C++", QStringLiteral("// one \\\ntwo\nint z;"),
        QStringLiteral("cccccccc\nccc\nkkk..."), true);
    row("C++ string continued by a backslash", "C++", QStringLiteral("s = \"ab\\\ncd\"; int i;"),
        QStringLiteral("....ssss\nsss..kkk..."), true);
    // Keywords are not marked in directive text: the "if" of "#  if" is ".", while strings,
    // numbers and comments keep their marks.
    row("C++ directives", "C++",
        QStringLiteral(
            "#include <vector> // std\n#define STR(x) \"s\" #x 10 /* c */\n#  if defined(A) && 0x10\n#endif"),
        QStringLiteral("..................cccccc\n...............sss....nn.ccccccc\n....................nnnn\n......"),
        true);
    // The backslash carries the directive on to the next line. "int" on the last line is a keyword
    // again because the line before it ends without one.
    row("C++ directive continued by backslashes", "C++",
        QStringLiteral("#define M(a) \\\n    ((a) + 1) \"t\" \\\n    'q'\nint w;"),
        QStringLiteral("..............\n...........n..sss..\n....sss\nkkk..."), true);
    // The comment takes the directive over the line end without a backslash; "+ 2" after it is
    // directive text still, and only "int" on the third line is ordinary code.
    row("C++ comment over lines inside a directive", "C++", QStringLiteral("#define N 1 /* one\ntwo */ + 2\nint v;"),
        QStringLiteral("..........n.cccccc\ncccccc...n\nkkk..."), true);
    row("C++ alternative tokens", "C++", QStringLiteral("if (a and not b) return;"),
        QStringLiteral("kk....kkk.kkk....kkkkkk."), true);
    row("C++ escapes", "C++", QStringLiteral("c = {'\\n', '\\x41', '\\'', '\\\\', u'\\u00e9', \"\\0\\7\"};"),
        QStringLiteral(".....ssss..ssssss..ssss..ssss..sssssssss..ssssss.."), true);
    row("C++ names that look like prefixes", "C++", QStringLiteral("int_ + new_value + Lx + u8x + R2 + uR + L;"),
        QStringLiteral(".........................................."), true);
    row("C++ GNU spellings", "C++", QStringLiteral("__attribute__((unused)) __extension__ __inline int f();"),
        QStringLiteral("kkkkkkkkkkkkk...........kkkkkkkkkkkkk.kkkkkkkk.kkk....."), true);
    row("C++20 keywords", "C++", QStringLiteral("template <class T> concept C = requires { co_await x; };"),
        QStringLiteral("kkkkkkkk..kkkkk....kkkkkkk.....kkkkkkkk...kkkkkkkk......"), true);
    row("C keywords and types", "C", QStringLiteral("static _Bool f(int *restrict p) { return 0; }"),
        QStringLiteral("kkkkkk.kkkkk...kkk..kkkkkkkk......kkkkkk.n..."), true);
    // The same words are keywords in the C++ rows; here only "int" may be marked, which shows that
    // the C definition does not take over the C++ lists.
    row("C has no C++ keywords", "C", QStringLiteral("int class = new + this + bool + true;"),
        QStringLiteral("kkk.................................."), true);
    row("C strings and characters", "C", QStringLiteral("x = \"a\\\"\" L\"w\" u8\"u\" 'c' L'\\0';"),
        QStringLiteral("....sssss.ssss.sssss.sss.sssss."), true);
    // In C the "R" is a name of its own followed by an ordinary string, so it is "." and the five
    // characters of "(a)" with its quotes are "s". The "sv" is a name too.
    row("C has no raw strings or suffixes", "C", QStringLiteral("x = R\"(a)\" \"y\"sv;"),
        QStringLiteral(".....sssss.sss..."), true);
    row("C numbers", "C", QStringLiteral("n = 0x1p-3f + 017 + 10UL + 1.5e+3 + .5 + 0xABCu;"),
        QStringLiteral("....nnnnnnn...nnn...nnnn...nnnnnn...nn...nnnnnn."), true);
    row("C comments and directives", "C",
        QStringLiteral("#include \"a.h\" /* x */\n#define TEXT \"t\" // c\nint a; /* b\n*/"),
        QStringLiteral("...............ccccccc\n.............sss.cccc\nkkk....cccc\ncc"), true);
    // Where clang only reports an unknown character, the editor still
    // colours the literal up to its line end, and a comment to the end of
    // the file.
    row("C++ string left open", "C++", QStringLiteral("x = \"abc\ny = 'd';"), QStringLiteral("....ssss\n....sss."),
        false);
    // The open character takes "'s" up to the line end only, so the keyword on the next line is
    // not swallowed.
    row("C++ character left open", "C++", QStringLiteral("it's\nint i;"), QStringLiteral("..ss\nkkk..."), false);
    row("C++ comment left open", "C++", QStringLiteral("int a; /* open\nint b;"),
        QStringLiteral("kkk....ccccccc\ncccccc"), false);
    // An open raw string does go on past the line end. Neither )" nor )e" matches the delimiter
    // "d", so the "int" at the end is still text.
    row("C++ raw string left open", "C++", QStringLiteral("x = R\"d(open\n)\" )e\" int"),
        QStringLiteral("....ssssssss\nssssssssss"), false);
}

void OrvikCSyntaxTest::classes()
{
    QFETCH(QString, language);
    QFETCH(QString, source);
    QFETCH(QString, marks);
    QFETCH(bool, asClang);
    QCOMPARE(SyntaxMarks::joined(marker(language)->marksOf(source.split(QLatin1Char('\n')))), marks);

    // Rows with asClang false were never added to a reference, so there are no marks of clang to
    // ask for.
    if (!asClang)
        return;
    QString reference;
    const SyntaxMarks::Reference ran = (language == QLatin1String("C") ? cRows : cppRows).marks(source, reference);
    // A script that was started and failed is an error of the test. A missing one, or one that
    // gives no marks, only means that there is nothing to compare with.
    QVERIFY2(ran != SyntaxMarks::Reference::Failed, "the reference script failed");
    if (ran == SyntaxMarks::Reference::Missing || reference.isEmpty())
        QSKIP("no clang to compare with");
    // The expected marks stand in for the definition's own, which the first comparison has shown
    // to be equal.
    QCOMPARE(comparable(reference, marks), marks);
}

// Lines and the runs of the definition's attributes in them, as
// "text=attribute" for every run that is not normal text.
void OrvikCSyntaxTest::attributes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");

    // The base decides the attribute, and a suffix does not change it: "0u" is decimal although it
    // starts with a zero, "017" is octal.
    QTest::newRow("C++ numbers") << "C++" << "f(42, 0x1F, 017, 0b1'0, 1.5f, 1e9, 0u)"
                                 << QStringList{"42=Decimal", "0x1F=Hex",  "017=Octal", "0b1'0=Binary",
                                                "1.5f=Float", "1e9=Float", "0u=Decimal"};
    // Neighbouring escapes form one run. "\q" is no escape of the language and stays part of the
    // string.
    QTest::newRow("C++ escapes") << "C++" << "\"a\\n\\x4Fz\\q\""
                                 << QStringList{"\"a=String", "\\n\\x4F=Escape", "z\\q\"=String"};
    QTest::newRow("C++ raw string has no escapes") << "C++" << "R\"(\\n)\"" << QStringList{"R\"(\\n)\"=Raw String"};
    // The runs are compared with their blanks: the header's run includes the space on either side
    // of "<QString>".
    QTest::newRow("C++ include") << "C++" << "#include <QString> // why"
                                 << QStringList{"#include=Preprocessor", " <QString> =Header", "// why=Comment"};
    // The directive's run is broken by the number and resumes after it, so one directive gives
    // several pieces.
    QTest::newRow("C++ define") << "C++" << "#  define X(a) (a + 1)"
                                << QStringList{"#  define X(a) (a + =Preprocessor", "1=Decimal", ")=Preprocessor"};
    QTest::newRow("C++ keywords and types")
        << "C++" << "const auto *p = new char[2];"
        << QStringList{"const=Data Type", "auto=Data Type", "new=Keyword", "char=Data Type", "2=Decimal"};
    QTest::newRow("C++ comment alert") << "C++" << "x; // TODO: more"
                                       << QStringList{"// =Comment", "TODO=Alert", ": more=Comment"};
    QTest::newRow("C char and escape") << "C" << "c = '\\t';" << QStringList{"'=Char", "\\t=Escape", "'=Char"};
    QTest::newRow("C keywords") << "C" << "typedef struct s _Atomic;"
                                << QStringList{"typedef=Keyword", "struct=Keyword", "_Atomic=Keyword"};
}

void OrvikCSyntaxTest::attributes()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    QCOMPARE(marker(language)->pieces(text).join(QLatin1String(" | ")), pieces.join(QLatin1String(" | ")));
}

void OrvikCSyntaxTest::corpusAgreesWithClang_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("sampleSize");

    // The source root lies four folders above the folder of the tests.
    const QString source = QStringLiteral(VEXA_TEST_SOURCE_DIR "/../../../..");
    QStringList cppFiles = SyntaxMarks::filesBelow(
        {source + QStringLiteral("/zazod"), source + QStringLiteral("/platform"), source + QStringLiteral("/perusa")},
        {QStringLiteral("*.cpp"), QStringLiteral("*.h")});
    QTest::newRow("C++: the project's sources") << "C++" << cppFiles << 150;
    // Where the folder is missing or holds no subfolder, no folder is passed on at all. The
    // patterns take the headers with an extension only; names such as "vector" do not match.
    QTest::newRow("C++: the C++ library headers")
        << "C++"
        << SyntaxMarks::filesBelow(
               QDir(QStringLiteral("/usr/include/c++")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()
                   ? QStringList()
                   : QStringList{QStringLiteral("/usr/include/c++")},
               {QStringLiteral("*.h"), QStringLiteral("*.tcc")})
        << 80;
    QTest::newRow("C: the C library headers")
        << "C" << SyntaxMarks::filesBelow({QStringLiteral("/usr/include")}, {QStringLiteral("*.h")}, false) << 120;
}

// Every character that clang's lexer puts in a string, a comment, a number
// or a keyword has the definition's attributes of that class, and no other
// character does, over samples of real sources. The differences left are
// keywords: clang's lexer also takes its type-trait built-ins as keywords
// (__is_signed, __is_trivial, __has_trivial_destructor, ...), which the C++
// library uses as names of its own as well, and which no standard lists.
void OrvikCSyntaxTest::corpusAgreesWithClang()
{
    QFETCH(QString, language);
    QFETCH(QStringList, files);
    QFETCH(int, sampleSize);
    if (files.isEmpty())
        QSKIP("no sources of this kind installed");
    // Directive text is no code to clang: the definition may call its
    // words keywords or not.
    const SyntaxMarks::CorpusResult result = SyntaxMarks::compareCorpus(
        *marker(language), QStringLiteral("python3"), {script(), clangLanguage(language)},
        SyntaxMarks::sample(files, sampleSize), "sckn", {{'p', QByteArrayLiteral(".k")}});
    if (result.ran == SyntaxMarks::Reference::Missing)
        QSKIP("no python3 to run clang with");
    // Anything but a finished run is a failure at this point, and the examples are printed as the
    // message.
    QVERIFY2(result.ran == SyntaxMarks::Reference::Ran, qPrintable(result.examples.join(QLatin1Char('\n'))));
    // python3 ran but not one file was read, which is taken as a missing clang and not as a
    // disagreement.
    if (result.files == 0)
        QSKIP("no clang to compare with");
    const SyntaxMarks::Agreement &agreement = result.agreement;
    SyntaxMarks::logCorpus(result);
    // The limit is taken from the sample size asked for, not from the number of files found: for
    // 150 at least 76 files must have been read.
    QVERIFY2(result.files * 2 > sampleSize, "clang read less than half of the sample");
    QVERIFY2(result.lines >= 2000, "too small a corpus");
    // Each class has to reach the share by itself, so that a poor result for numbers cannot be
    // hidden by the many characters of comments.
    for (int i = 0; i < agreement.classes.size(); ++i)
        QVERIFY2(agreement.share(i) >= 0.995, qPrintable(agreement.report()));
}

// Hostile input is highlighted to its end, with the marks it must have; how
// long it takes is measured by the highlighting benchmark.
void OrvikCSyntaxTest::badInput_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("lastMarks");

    // Each line in between holds a near miss of the closing mark: ")end" without its quote for the
    // raw string, "* /" with a space for the comment. The last line has the real one, and "int"
    // after it must be a keyword.
    QStringList openRaw{QStringLiteral("auto s = R\"end(start")};
    QStringList openComment{QStringLiteral("int x; /* start")};
    for (int i = 0; i < 1000; ++i) {
        openRaw << QStringLiteral("  )end  still \" ' */ %1").arg(i);
        openComment << QStringLiteral("  still \" ' // %1 * /").arg(i);
    }
    openRaw << QStringLiteral(")end\" int");
    openComment << QStringLiteral("*/ int");
    QTest::newRow("raw string ends at its own delimiter only") << "C++" << openRaw << QStringLiteral("sssss.kkk");
    QTest::newRow("comment ends at its closing mark only") << "C" << openComment << QStringLiteral("cc.kkk");
    // 2000 pairs close and the last quote is left open, but an ordinary string stops at the line
    // end, so the "x" is plain.
    QTest::newRow("4001 double quotes") << "C++" << QStringList{QString(4001, QLatin1Char('"')), QStringLiteral("x")}
                                        << QStringLiteral(".");
    // The 20000 characters have no closing quote; the keyword on the next line shows that the
    // state was reset.
    QTest::newRow("a string open at the line end stops there")
        << "C" << QStringList{QStringLiteral("s = \"") + QString(20000, QLatin1Char('a')), QStringLiteral("int")}
        << QStringLiteral("kkk");
    // A raw string delimiter may have 16 characters at most and this one has 17. The "R" is
    // therefore a plain name and the 39 characters from quote to quote are an ordinary string.
    QTest::newRow("raw string delimiter too long is no raw string")
        << "C++" << QStringList{QStringLiteral("R\"12345678901234567(x)12345678901234567\" + 1")}
        << QStringLiteral(".sssssssssssssssssssssssssssssssssssssss...n");
    // Each lone backslash continues the directive by one more line, so the final "int" is still
    // directive text and gets no keyword mark.
    QStringList backslashes{QStringLiteral("#define A \\")};
    for (int i = 0; i < 1000; ++i)
        backslashes << QStringLiteral("\\");
    backslashes << QStringLiteral("int");
    QTest::newRow("a directive continued by 1000 backslashes") << "C++" << backslashes << QStringLiteral("...");
    // A tab counts as one character in the marks, whatever its width: the 16 dots cover everything
    // up to the character literal. That literal holds a written escape, the last string a real
    // tab.
    QTest::newRow("tabs and spaces mixed")
        << "C++" << QStringList{QStringLiteral("\t \t#\t define\tX \t'\\t'\t/*\t*/\t\"\t\"")}
        << QStringLiteral("................ssss.ccccc.sss");
}

void OrvikCSyntaxTest::badInput()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    QFETCH(QString, lastMarks);
    const Marks marks = marker(language)->marksOf(texts);
    // Only the last line is compared. It comes out right only if the state carried through all the
    // lines before it was right.
    QCOMPARE(QString::fromLatin1(marks.last()), lastMarks);
}

// The test class is declared in this source file, so the code moc makes for it has to be included
// here, below the class.
QTEST_MAIN(OrvikCSyntaxTest)
#include "orvikcsyntaxtest.moc"
