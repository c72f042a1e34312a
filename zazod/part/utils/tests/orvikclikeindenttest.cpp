// The shipped C-style indentation script ("clike"): the rules while typing (Return
// after an opening bracket, closing brackets and labels typed first on a
// line, continuation after an unclosed parenthesis, lines that begin with
// an operator, brackets in strings and comments ignored) and the same
// lines re-indented at once, real functions typed line by line, and a
// selection re-indented as one undo step.

#include "autoindenttestsupport.h"
#include "documentfixture.h"
#include "orvikautoindent.h"
#include "orvikconfig.h"
#include "orvikglobal.h"
#include "orvikscriptmanager.h"
#include "orvikviewconfig.h"
#include "orvikviinputmodemanager.h"
#include "scripttestsupport.h"

#include <vexatest.h>
#include <vurl.h>

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace AutoIndentTest;
using namespace DocumentFixture;
using ScriptTest::StderrCapture;

namespace
{
// A function of a source file: its lines as the file has them.
typedef QStringList Function;

// Gives the white space itself and not its width, so a tab and four spaces count as different. A
// line of nothing but white space comes back whole.
QString leading(const QString &line)
{
    int i = 0;
    while (i < line.size() && line.at(i).isSpace())
        ++i;
    return line.left(i);
}

// trimmed() also removes white space at the line's end, so an expected line must not end in a
// space. Empty lines stay as empty entries, which keeps the line numbers the same.
QStringList stripped(const QStringList &lines)
{
    QStringList result;
    for (const QString &line : lines)
        result << line.trimmed();
    return result;
}

// Types the lines into an empty document one character at a time, with
// Return between them, as a user does.
void typeLines(ZazodDocument &doc, ZazodView *view, const QStringList &lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        // Return comes before each line but the first, so no empty line is left at the end. An
        // empty entry is just a Return.
        if (i > 0)
            doc.newLine(view);
        // One call for each character, because the script reacts to single typed characters: a "}"
        // or the ":" of a label has to move its line at the moment it is typed.
        for (const QChar c : lines.at(i))
            doc.typeChars(view, QString(c));
    }
}

// Top-level functions of C++ sources: a line at column 0 that ends in ")"
// or ") const", a "{" line, the body and a "}" line, 6 to 60 lines long.
QVector<Function> cppFunctions(const QStringList &files)
{
    QVector<Function> functions;
    for (const QString &path : files) {
        const QStringList lines = QString::fromUtf8(VexaTest::readFile(path)).split(QLatin1Char('\n'));
        // Stops one line early because a heading is recognised together with the line after it.
        for (int i = 0; i + 1 < lines.size(); ++i) {
            // The order matters: at(0) may be read just after isEmpty() has ruled out an empty
            // line. A "{" at the end of the heading does not match, since the brace has to stand
            // alone on the next line.
            if (lines.at(i + 1) != QLatin1String("{") || lines.at(i).isEmpty() || lines.at(i).at(0).isSpace()
                || !QRegularExpression(QStringLiteral("\\)( const)?$")).match(lines.at(i)).hasMatch())
                continue;
            // Matches a line that is exactly "}", so indented braces inside the body and a closing
            // "};" are passed over.
            const int end = lines.indexOf(QStringLiteral("}"), i + 2);
            if (end < 0)
                continue;
            // end - i is the distance from heading to closing brace: a heading at index 10 and a
            // brace at 16 give 6, and mid() then takes 7 lines, both ends included.
            if (end - i >= 6 && end - i <= 60)
                functions << lines.mid(i, end - i + 1);
            // Goes on after the closing brace, also for a function left out for its length, so
            // lines of a body are not tried as headings.
            i = end;
        }
    }
    return functions;
}

// Top-level JavaScript functions: a line at column 0 that declares a
// function and ends in "{", up to the first "}" at column 0, 6 to 60
// lines long.
QVector<Function> jsFunctions(const QStringList &files)
{
    QVector<Function> functions;
    // The word boundary keeps a name such as "functions" from matching, and the brace has to be
    // the last character, so a function written on one line is left out.
    const QRegularExpression start(QStringLiteral("^(async )?function\\b.*\\{$"));
    for (const QString &path : files) {
        const QStringList lines = QString::fromUtf8(VexaTest::readFile(path)).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (!start.match(lines.at(i)).hasMatch())
                continue;
            const int end = lines.indexOf(QStringLiteral("}"), i + 1);
            if (end < 0)
                continue;
            // The lower limit is 5 here and 6 for C++, because the opening brace stands on the
            // heading's line and takes no line of its own.
            if (end - i >= 5 && end - i <= 60)
                functions << lines.mid(i, end - i + 1);
            i = end;
        }
    }
    return functions;
}

// Every step-th function, count of them.
QVector<Function> spread(const QVector<Function> &all, int count)
{
    QVector<Function> chosen;
    // With 205 functions and a count of 20 the step is 10, which takes the indexes 0, 10, up to
    // 190; the size check then stops the loop before 200. With fewer functions than count the
    // division gives 0, qMax() makes it 1 and all of them are taken. count must not be 0.
    const int step = qMax(1, all.size() / count);
    for (int i = 0; i < all.size() && chosen.size() < count; i += step)
        chosen << all.at(i);
    return chosen;
}

// The function in one consistent 4-space style; empty when clang-format
// cannot be run.
Function formatted(const Function &function, const QString &language)
{
    // The options describe the style that whileTyping_data() expects from the script: case labels
    // level with their switch, access specifiers level with the class, arguments lined up after
    // the open parenthesis. Changing one here without the script lowers the share of matching
    // lines.
    const QString style = QStringLiteral(
        "{BasedOnStyle: LLVM, IndentWidth: 4, ContinuationIndentWidth: 4, ColumnLimit: 100, "
        "AccessModifierOffset: -4, IndentCaseLabels: false, AlignAfterOpenBracket: Align, "
        "BreakBeforeBraces: Custom, BraceWrapping: {AfterFunction: true}, AllowShortFunctionsOnASingleLine: None, "
        "AllowShortIfStatementsOnASingleLine: Never, AllowShortLoopsOnASingleLine: false, "
        "AllowShortBlocksOnASingleLine: Never, AllowShortLambdasOnASingleLine: None, "
        "AllowShortCaseLabelsOnASingleLine: false, BreakBeforeBinaryOperators: None, "
        "BinPackArguments: true, BinPackParameters: true, ReflowComments: false, SortIncludes: false}");
    QByteArray out;
    const QString name = language == QLatin1String("JavaScript") ? QStringLiteral("f.js") : QStringLiteral("f.cpp");
    if (VexaTest::runProgram(QStringLiteral("clang-format"),
                             {QStringLiteral("--style=") + style, QStringLiteral("--assume-filename=") + name},
                             function.join(QLatin1Char('\n')).toUtf8() + '\n', &out)
        != 0)
        return Function();
    QStringList lines = QString::fromUtf8(out).split(QLatin1Char('\n'));
    // The output ends in a line break, so split() leaves an empty last entry. It has to go,
    // because the caller compares the number of lines with what was typed.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
}

// whileTyping and reindent share one table of rows and one comparison, so typing and the align
// command are held to the same result. Each test makes its own document and view.
class OrvikCLikeIndentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void whileTyping_data();
    void whileTyping();
    void reindent_data();
    void reindent();
    void realFunctionsWhileTyping_data();
    void realFunctionsWhileTyping();
    void alignIsOneUndoStep_data();
    void alignIsOneUndoStep();
    void fileTypeChoosesTheScript_data();
    void fileTypeChoosesTheScript();

private:
    // A document of the highlighting with the script in use and 4 spaces.
    void prepare(ZazodDocument &doc, ZazodView *view, const QString &highlighting, int width = 4);
    // QFETCH looks columns up by name in the row that is running, so this helper can fetch them
    // for both tests that call it.
    void compareIndented(bool align);
};

void OrvikCLikeIndentTest::initTestCase()
{
    // Without the script each later test would fail for the same reason, so a missing script ends
    // the run here.
    QVERIFY(ZazodGlobal::self()->scriptManager()->indentationScript(QStringLiteral("clike")));
}

void OrvikCLikeIndentTest::prepare(ZazodDocument &doc, ZazodView *view, const QString &highlighting, int width)
{
    doc.setActiveView(view);
    apply(doc, Settings{8, width, true, false});
    // A failed check returns from prepare() alone. The test is marked as failed, but its caller
    // carries on with the document as it is.
    QVERIFY(doc.setHighlightingMode(highlighting));
    doc.config()->setIndentationMode(QStringLiteral("clike"));
    QCOMPARE(doc.autoIndent()->modeName(), QStringLiteral("clike"));
}

// Lines typed with Return after each (their own leading white space left
// out) and the lines the document holds afterwards.
void OrvikCLikeIndentTest::whileTyping_data()
{
    // The expected lines are the input too: their white space is stripped, the bare text is typed
    // or filled in, and the result has to match the original. A new row needs just the finished
    // lines.
    QTest::addColumn<QString>("highlighting");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("function body") << "C++" << QStringList{"int f()", "{", "    return 1;", "}", "int g;"};
    // "} else {" closes one block and opens the next, so it moves out itself while the line after
    // it moves in again.
    QTest::newRow("nested blocks") << "C++"
                                   << QStringList{"void f() {",   "    if (x) {", "        y();", "    } else {",
                                                  "        z();", "    }",        "    w();",     "}"};
    // "case A::B: {" has a "::" that must not end the label. Its "}" returns to the column of the
    // label, not to that of the statements.
    QTest::newRow("switch labels one level out")
        << "C++" << QStringList{"switch (x) {", "case 1:", "    f();", "    break;", "case A::B: {",
                                "    g();",     "}",       "default:", "    h();",   "}"};
    QTest::newRow("access specifiers one level out")
        << "C++"
        << QStringList{"class A {", "public:", "    void f();", "private slots:", "    void g();", "};", "int x;"};
    // "::", the colon of a range-based for and the one of a conditional all sit in indented lines
    // that must not be pulled out as labels.
    QTest::newRow("colons that are no labels")
        << "C++"
        << QStringList{"void f() {", "    std::string s;", "    for (auto c : s)", "        g(c ? 1 : 2);", "}"};
    // "b," goes to column 4, the width of "foo(". With two open parentheses the inner one counts:
    // "bar(x(" is 6 wide, so "2)," goes to column 6, and once it is closed "y);" is back at 4.
    QTest::newRow("continuation lines up after the parenthesis")
        << "C++" << QStringList{"foo(a,", "    b,", "    c);", "bar(x(1,", "      2),", "    y);", "z;"};
    QTest::newRow("parenthesis at the line end") << "C++" << QStringList{"foo(", "    a, b);", "z;"};
    QTest::newRow("closing parenthesis first") << "C++" << QStringList{"foo(", "    a", ");", "z;"};
    // Each of the first four lines has an opening bracket inside a string, character, raw string
    // or comment. Counting any one of them would indent the line after it.
    QTest::newRow("brackets in strings, characters and comments")
        << "C++" << QStringList{"s = \"{(\"; // {", "c = '(';", "t = R\"x({)x\";", "/* { */", "u = 1;"};
    // A body without braces is one statement long, so the line after it returns to the column of
    // the condition.
    QTest::newRow("braceless control statements")
        << "C++" << QStringList{"if (x)", "    y();", "z();", "while (a)", "    b();", "else", "    c();"};
    QTest::newRow("brace on its own line after a condition") << "C++" << QStringList{"if (x)", "{", "    y();", "}"};
    // Inside the body the argument lines up after "f(", at 4 + 2 = 6. When the statement ends,
    // "else" goes back to column 0, not to the body's column 4.
    QTest::newRow("braceless body over lines")
        << "C++" << QStringList{"if (x)", "    f(a,", "      b);", "else", "    g(c,", "      d);", "h();"};
    QTest::newRow("condition over lines") << "C++" << QStringList{"if (a &&", "    b) {", "    c();", "}", "d();"};
    // The brace opened last decides, not the parenthesis still open before it: the lambda's body
    // is one step in and not under the first argument.
    QTest::newRow("lambda argument") << "C++" << QStringList{"connect(a, [this]() {", "    f();", "});", "g();"};
    QTest::newRow("initializer list") << "C++" << QStringList{"int a[] = {", "    1, 2,", "    3};", "int b;"};
    // The directives go to column 0 themselves but do not count as the line above: g() still takes
    // its indentation from the open brace.
    QTest::newRow("preprocessor lines at column 0")
        << "C++" << QStringList{"void f() {", "#ifdef X", "    g();", "#endif", "}"};
    // After "x = a +" the operand goes to column 4, and a third line stays there instead of moving
    // further in. After "return" it lines up with the operand at column 7.
    QTest::newRow("expression broken after an operator")
        << "C++" << QStringList{"x = a +", "    b +", "    c;", "return d &&", "       e;", "f();"};
    // A line that begins with an operator continues the expression above
    // as the formatter breaks it: under the operand after "=", "return" or
    // the bracket, "?" one step further, ":" under its "?", "<<" under the
    // statement's first "<<", member chains one step in.
    QTest::newRow("stream continued under its first <<")
        << "C++" << QStringList{"qDebug() << \"a\" << b", "         << \"c\"", "         << d;", "f();"};
    QTest::newRow("arithmetic in a stream") << "C++" << QStringList{"out << a", "           + b", "    << c;", "f();"};
    // The first line has no "<<" to line up with, so the stream starts one step in and the next
    // "<<" follows that one.
    QTest::newRow("stream begun on the line below")
        << "C++" << QStringList{"vWarning(area)", "    << \"text\" << x", "    << y;", "f();"};
    QTest::newRow("condition over lines with && and ||")
        << "C++" << QStringList{"if (a", "    && b", "    || c) {", "    d();", "}", "e();"};
    // "while (" is 7 wide, so "&& f)" goes to column 7 while the body returns to 4. "*p = 1;"
    // begins with an operator character, yet it is the body and not a continuation of the
    // condition.
    QTest::newRow("braceless body after a condition over lines")
        << "C++" << QStringList{"if (a",       "    || b)", "    return;",  "if (c",    "    && d)",
                                "    *p = 1;", "while (e",  "       && f)", "    g();", "h();"};
    QTest::newRow("braceless body after a for over lines")
        << "C++" << QStringList{"for (int i = 0;", "     i < n;", "     ++i)", "    f(i);", "g();"};
    // "c));" closes parentheses opened on two different lines. The next statement has to go back
    // to where the outer call began, column 0, not to the column of bar at 4.
    QTest::newRow("statement after a line closing brackets of two lines")
        << "C++" << QStringList{"foo(a,", "    bar(b,", "        c));", "d();"};
    // A "?" that begins a line goes one step past the operand, 7 + 4 = 11. Where the "?" is inside
    // the line above, the ":" goes right under it, at column 9.
    QTest::newRow("? and : after return") << "C++" << QStringList{"return a",     "           ? b", "           : c;",
                                                                  "return a ? b", "         : c;",  "f();"};
    QTest::newRow("? and : after =") << "C++" << QStringList{"x = a",         "        ? b",    "        : c;",
                                                             "int r = a ? b", "          : c;", "f();"};
    QTest::newRow("+ after = and return")
        << "C++"
        << QStringList{"s = \"a\"", "    + QStringLiteral(\"b\")", "    + c;", "return a", "       + \"b\";", "f();"};
    // After "=" the step counts from the operand: "auto x = " is 9 wide, so ".b()" goes to 13.
    // After "return" it counts from the start of the statement, which gives 4.
    QTest::newRow("member chains one step in")
        << "C++" << QStringList{"object->a()",    "    ->b()",         "    ->c();",
                                "auto x = o.a()", "             .b()", "             .c();",
                                "return o.a()",   "    .b();",         "f();"};
    // The step counts from the operand behind the "!": 9 + 4 = 13 in the macro call, and 5 + 4 = 9
    // after "x = ".
    QTest::newRow("member chain of a negated call")
        << "C++" << QStringList{"QVERIFY(!f(a)", "             .isEmpty());", "x = !g(b)", "         .h();", "f();"};
    // In the first argument "+" goes right after the parenthesis, at column 4. In a later argument
    // it goes one step past the operand, 7 + 4 = 11.
    QTest::newRow("operators in a call's parentheses")
        << "C++" << QStringList{"foo(a", "    + b);",   "foo(x, a",      "           + b);",
                                "foo(c", "        ? a", "        : b);", "f();"};
    // The chain moves ".d()" to column 8, but the comma ends that argument, so "e" returns to
    // column 4 with the other arguments.
    QTest::newRow("next argument after a member chain")
        << "C++" << QStringList{"foo(a,", "    b.c()", "        .d(),", "    e);", "f();"};
    QTest::newRow("operand on the line after =")
        << "C++" << QStringList{"const int x =", "    (a && b)", "        ? c", "        : d;", "f();"};
    QTest::newRow("constructor initializers")
        << "C++" << QStringList{"A::A()", "    : b(1)", "    , c(2)", "{", "    d();", "}", "int e;"};
    // After a finished statement a leading "*", "++", "-" or "::" starts a new one and stays at
    // column 0. After "if (x)" the same "*p" is the body and goes one step in.
    QTest::newRow("operators that begin a statement")
        << "C++" << QStringList{"f();", "*p = 1;", "++i;", "-x;", "::close(fd);", "if (x)", "    *p = 2;", "g();"};
    // The same rules inside a function body: "+" goes under the operand at 4 + 8 = 12, and "?" one
    // step past the operand of return, 4 + 7 + 4 = 15.
    QTest::newRow("JavaScript operators")
        << "JavaScript" << QStringList{"function f(a) {",    "    var s = a",       "            + b;",
                                       "    p.then(a)",      "        .done(b);",   "    return a",
                                       "               ? 1", "               : 2;", "}"};
    // The template has a "{" that nothing closes, and the regular expression holds two opening
    // brackets. Neither may move the line that follows.
    QTest::newRow("JavaScript braces in templates and expressions")
        << "JavaScript"
        << QStringList{
               "function f(a) {", "    const s = `${a} {`;", "    const r = /[{(]/;", "    return s;", "}", "g();"};
    QTest::newRow("C") << "C" << QStringList{"int main(void)", "{", "    for (;;) {", "        break;", "    }", "}"};
    // JSON rows use an indentation of 2, which compareIndented() chooses by the highlighting's
    // name. The "{" inside a string must not count.
    QTest::newRow("JSON")
        << "JSON"
        << QStringList{"{", "  \"a\": [", "    1,", "    2", "  ],", "  \"b\": {\"c\": \"{\"},", "  \"d\": true", "}"};
}

void OrvikCLikeIndentTest::whileTyping()
{
    compareIndented(false);
}

// The same lines with their indentation taken away, re-indented at once
// by the align command: the indentation typing gives them.
void OrvikCLikeIndentTest::reindent_data()
{
    whileTyping_data();
}

void OrvikCLikeIndentTest::reindent()
{
    compareIndented(true);
}

// The row's lines without their leading white space, typed or aligned,
// against the row's lines.
void OrvikCLikeIndentTest::compareIndented(bool align)
{
    QFETCH(QString, highlighting);
    QFETCH(QStringList, expected);
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    prepare(doc, view, highlighting, highlighting == QLatin1String("JSON") ? 2 : 4);
    // Capturing starts after prepare(), so it covers just the indenting. Anything written to
    // stderr meanwhile fails the row, even if the lines come out right.
    StderrCapture err;
    if (align) {
        fill(doc, stripped(expected));
        doc.align(view, Penna::Range(0, 0, expected.size() - 1, 0));
    } else {
        typeLines(doc, view, stripped(expected));
    }
    QCOMPARE(err.text(), QByteArray());
    // The lines are joined so that a failure prints both texts instead of one differing entry. A
    // missing or extra line shows up as well.
    QCOMPARE(linesOf(doc).join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
}

void OrvikCLikeIndentTest::realFunctionsWhileTyping_data()
{
    QTest::addColumn<QString>("highlighting");
    QTest::addColumn<QVector<Function>>("functions");

    // The project's own sources, a spread of them.
    QStringList files;
    // cleanPath() resolves the ".." parts. If they stayed and the source directory lay below a
    // tests directory, each path would contain "/tests/" and the filter below would drop all the
    // files.
    QDirIterator it(QDir::cleanPath(QStringLiteral(VEXA_TEST_SOURCE_DIR "/../..")), {QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QLatin1String("/tests/")))
            files << path;
    }
    // QDirIterator promises no order. Sorted, the same sources give the same choice of functions
    // on each run.
    std::sort(files.begin(), files.end());
    QTest::newRow("20 C++ functions of the project") << "C++" << spread(cppFunctions(files), 20);

    // The scripts Debian installs for jQuery and gitweb.
    const QStringList scripts{QStringLiteral("/usr/share/javascript/jquery/jquery.js"),
                              QStringLiteral("/usr/share/gitweb/static/gitweb.js")};
    QTest::newRow("10 JavaScript functions") << "JavaScript" << spread(jsFunctions(scripts), 10);
}

// Each line typed after Return gets the indentation that the formatted
// function gives it, for at least 95% of the non-empty lines.
void OrvikCLikeIndentTest::realFunctionsWhileTyping()
{
    QFETCH(QString, highlighting);
    QFETCH(QVector<Function>, functions);
    // Ten functions are enough to go on, also for the C++ row that asks for 20. With fewer, the
    // row is skipped and does not fail.
    if (functions.size() < 10)
        QSKIP("fewer than 10 functions of this language installed");
    int lines = 0;
    int same = 0;
    QStringList misses;
    for (const Function &function : functions) {
        const Function expected = formatted(function, highlighting);
        if (expected.isEmpty())
            QSKIP("no clang-format to bring the functions into one style");
        ZazodDocument doc;
        auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
        prepare(doc, view, highlighting);
        typeLines(doc, view, stripped(expected));
        const QStringList actual = linesOf(doc);
        // The loop below reads both lists with one index, so differing lengths have to stop the
        // test first.
        QCOMPARE(actual.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            if (expected.at(i).trimmed().isEmpty())
                continue;
            ++lines;
            if (leading(actual.at(i)) == leading(expected.at(i)))
                ++same;
            else if (misses.size() < 20)
                misses << QStringLiteral("%1 | %2").arg(expected.at(i), actual.at(i));
        }
    }
    qInfo("%d of %d lines indented as formatted", same, lines);
    if (!misses.isEmpty())
        qInfo("%s", qPrintable(QStringLiteral("formatted | typed\n") + misses.join(QLatin1Char('\n'))));
    // Whole numbers avoid rounding: with 1000 lines, 950 matching ones pass (95000 >= 95000) and
    // 949 do not.
    QVERIFY2(same * 100 >= lines * 95, qPrintable(QStringLiteral("%1 of %2").arg(same).arg(lines)));
}

// The align command, and vi's "=" over the same lines, give a selection the
// indentation typing would, in one undo step.
void OrvikCLikeIndentTest::alignIsOneUndoStep_data()
{
    QTest::addColumn<QString>("viKeys");
    // An empty key string makes the test call align() directly instead of feeding keys to the vi
    // input mode.
    QTest::newRow("align command") << QString();
    QTest::newRow("vi =G") << "=G";
}

void OrvikCLikeIndentTest::alignIsOneUndoStep()
{
    QFETCH(QString, viKeys);
    const QStringList expected{"int f(int x)",
                               "{",
                               "    switch (x) {",
                               "    case 1:",
                               "        return g(x,",
                               "                 2);",
                               "    default:",
                               "        break;",
                               "    }",
                               "    return 0;",
                               "}"};
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    prepare(doc, view, QStringLiteral("C++"));
    QStringList flat = stripped(expected);
    // The "case 1:" line starts with 9 spaces, so the command has to take indentation away here
    // and not just add it. The final undo must bring these 9 spaces back.
    flat[3] = QStringLiteral("         ") + flat[3];
    fill(doc, flat);
    if (viKeys.isEmpty()) {
        doc.align(view, Penna::Range(0, 0, expected.size() - 1, 0));
    } else {
        view->config()->setViInputMode(true);
        // "=" works from the cursor to where the motion ends, and "G" goes to the last line, so
        // the cursor has to start on the first line to cover them all.
        view->setCursorPosition(Penna::Cursor(0, 0));
        view->getViInputModeManager()->feedKeyPresses(viKeys);
    }
    QCOMPARE(linesOf(doc).join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
    // This counts the undo steps of the whole document, so it also relies on fill() leaving none
    // behind.
    QCOMPARE(doc.undoCount(), 1);
    doc.undo();
    QCOMPARE(linesOf(doc), flat);
}

void OrvikCLikeIndentTest::fileTypeChoosesTheScript_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("highlighting");
    QTest::newRow("C++") << "main.cpp" << "C++";
    QTest::newRow("C header as C++") << "util.h" << "C++";
    QTest::newRow("C") << "main.c" << "C";
    QTest::newRow("JavaScript") << "app.js" << "JavaScript";
    QTest::newRow("JSON") << "package.json" << "JSON";
}

// Opening a file of these languages gives it their highlighting and this
// script, through the file type its definition generates.
void OrvikCLikeIndentTest::fileTypeChoosesTheScript()
{
    QFETCH(QString, fileName);
    QFETCH(QString, highlighting);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    // The content says nothing about the language, so the file name has to decide.
    QVERIFY(VexaTest::writeFile(path, "x\n"));
    ZazodDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromLocalFile(path)));
    QCOMPARE(doc.highlightingMode(), highlighting);
    // prepare() is not used here: neither the highlighting nor the indentation mode is set by
    // hand, so both come from opening the file.
    QCOMPARE(doc.autoIndent()->modeName(), QStringLiteral("clike"));
}

QTEST_MAIN(OrvikCLikeIndentTest)
#include "orvikclikeindenttest.moc"
