// The shipped CMake definition: a table of cases for comments, bracket
// comments and arguments, quoting, escapes and references, its commands
// against the list the installed cmake prints, the installed modules,
// which must all end outside any quote, bracket or reference, and hostile
// input.

#include "orviksyntaxdocument.h"
#include "syntaxmarks.h"

#include <QTest>

#include <algorithm>

namespace
{
// Marks each character of CMake text by the attribute the CMake definition gives it and compares
// the marks with strings written by hand. The tests share one registry and one marker, made in
// initTestCase(), and the marker is given markOf() to turn attribute names into marks. Two tests
// need an installed CMake and are skipped without it: one reads the definition's word lists
// through the registry's syntax reader, the other compares the context stack at the end of each
// module with that of a plain line.
char markOf(const QString &attribute)
{
    if (attribute == QLatin1String("String") || attribute == QLatin1String("Bracket Argument"))
        return 's';
    if (attribute == QLatin1String("Comment") || attribute == QLatin1String("Alert"))
        return 'c';
    if (attribute == QLatin1String("Command") || attribute == QLatin1String("Control"))
        return 'k';
    if (attribute == QLatin1String("Variable"))
        return 'v';
    if (attribute == QLatin1String("Escape"))
        return 'e';
    if (attribute == QLatin1String("Option"))
        return 'o';
    if (attribute == QLatin1String("Generator Expression"))
        return 'g';
    return '.';
}
}

// Qt Test calls initTestCase() before the tests and runs none of them if it fails, so they may use
// the marker unchecked.
class OrvikCMakeSyntaxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void classes_data();
    void classes();
    void commandsAreCMakes();
    void installedModulesEndOutsideQuotes();
    void badInput_data();
    void badInput();

private:
    // The marker is made from the registry and, being declared after it, is destroyed before it.
    std::unique_ptr<ZazodHlManager> registry;
    std::unique_ptr<SyntaxMarks::Marker> cmake;
};

void OrvikCMakeSyntaxTest::initTestCase()
{
    // Install first, then make the registry: a syntax reader collects the definition files at its
    // construction.
    QVERIFY(SyntaxMarks::install(QStringLiteral("cmake.xml")));
    registry.reset(new ZazodHlManager);
    cmake.reset(new SyntaxMarks::Marker(*registry, QStringLiteral("CMake"), markOf));
    QVERIFY(cmake->isValid());
}

// Lines (joined with "\n") and their marks: "s" quoted or bracket
// argument, "c" comment, "k" command, "v" variable reference, "e" escape,
// "o" upper-case keyword argument, "g" generator expression, "." anything
// else.
void OrvikCMakeSyntaxTest::classes_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("marks");

    QTest::newRow("command, options and a comment")
        << "add_library(foo STATIC a.cpp) # lib" << "kkkkkkkkkkk.....oooooo........ccccc";
    // The "X" gets an "o" because upper-case words in an argument list are marked as options,
    // whatever they mean to the command.
    QTest::newRow("commands in any case") << "IF(X)\nEndIf()" << "kk.o.\nkkkkk..";
    // The nested reference "${C${D}}" is one stretch of eight "v": the first "}" closes only the
    // inner one, and the text after the second is string again.
    QTest::newRow("quoted argument over lines with escapes and references") << "set(A \"one \\\"${B}\\n\nt${C${D}}wo\")"
                                                                            << "kkk.o.ssssseevvvvee\nsvvvvvvvvsss.";
    // The "]]" has no equals signs and does not match "[==[", so all 19 characters up to and
    // including "]==]" are "s", the quote and "${x}" among them.
    QTest::newRow("bracket argument keeps everything") << "message([==[a ]] \" ${x}]==])"
                                                       << "kkkkkkk.sssssssssssssssssss.";
    // The comment closes in the middle of the second line, and "set" after it must be a command
    // again.
    QTest::newRow("bracket comment over lines") << "#[=[ one\n]] two ]=] set(x)" << "cccccccc\ncccccccccc.kkk...";
    QTest::newRow("a hash in a quoted argument is text") << "set(x \"#no\") # yes" << "kkk...sssss..ccccc";
    QTest::newRow("environment and cache references")
        << "if($ENV{HOME} AND $CACHE{X})" << "kk.vvvvvvvvvv.ooo.vvvvvvvvv.";
    // The quoted "1" inside the expression keeps its string marks, and the ">" after it is "g"
    // again, so the string returns to the expression it stands in.
    QTest::newRow("generator expression") << "target_compile_definitions(t PRIVATE $<$<CONFIG:Debug>:D=\"1\">)"
                                          << "kkkkkkkkkkkkkkkkkkkkkkkkkk...ooooooo.ggggggggggggggggggggsssg.";
    QTest::newRow("escapes outside quotes") << "set(x a\\;b \\$c)" << "kkk....ee..ee..";
}

void OrvikCMakeSyntaxTest::classes()
{
    QFETCH(QString, source);
    QFETCH(QString, marks);
    QCOMPARE(SyntaxMarks::joined(cmake->marksOf(source.split(QLatin1Char('\n')))), marks);
}

// The commands are those of the installed cmake, no more and no fewer.
void OrvikCMakeSyntaxTest::commandsAreCMakes()
{
    QByteArray out;
    // A status other than 0 covers both a missing cmake and one that fails; either way there is no
    // list to compare with.
    if (VexaTest::runProgram(QStringLiteral("cmake"), {QStringLiteral("--help-command-list")}, QByteArray(), &out) != 0)
        QSKIP("no cmake to compare with");
    QStringList expected = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::sort(expected.begin(), expected.end());
    // This is the reader that the highlighting builds share. setIdentifier() replaces the
    // definition it holds unless this one is loaded already.
    ZazodSyntaxDocument *reader = registry->syntaxReader();
    QVERIFY(reader->setIdentifier(registry->identifierForName(QStringLiteral("CMake"))));
    // words must be a copy and not a reference: finddata() returns the reader's own list, which
    // the second call clears and fills anew.
    QStringList words = reader->finddata(QStringLiteral("highlighting"), QStringLiteral("commands"));
    words += reader->finddata(QStringLiteral("highlighting"), QStringLiteral("control"));
    // Both lists are sorted because only the set of commands matters, not its order. A command
    // named in both "commands" and "control" would appear twice and fail the comparison.
    std::sort(words.begin(), words.end());
    QCOMPARE(words, expected);
}

// Every installed module ends, in the definition, where it began: outside
// any argument list, quote, bracket or reference.
void OrvikCMakeSyntaxTest::installedModulesEndOutsideQuotes()
{
    QStringList modules;
    // Several versions of CMake may be installed side by side, each in a folder of its own; the
    // modules of all of them are gathered.
    for (const QString &folder : QDir(QStringLiteral("/usr/share")).entryList({QStringLiteral("cmake-*")}, QDir::Dirs))
        modules += SyntaxMarks::filesBelow({QStringLiteral("/usr/share/") + folder + QStringLiteral("/Modules")},
                                           {QStringLiteral("*.cmake")}, false);
    if (modules.isEmpty())
        QSKIP("no CMake modules installed");
    // The stack after a plain word stands for the state outside everything; a module left inside
    // an argument list or a quote ends with another one.
    const QString base = HlTest::stack(*cmake->highlighted({QStringLiteral("x")}).last());
    qint64 lines = 0;
    QStringList open;
    for (const QString &path : modules) {
        const QStringList texts = SyntaxMarks::fileLines(path);
        lines += texts.size();
        if (HlTest::stack(*cmake->highlighted(texts).last()) != base)
            open << path;
    }
    qInfo("%d modules, %lld lines; %d end inside an argument list, quote or bracket", int(modules.size()), lines,
          int(open.size()));
    QVERIFY2(lines >= 2000, "too small a corpus");
    // No module may end open, not even a small share of them.
    QVERIFY2(open.isEmpty(), qPrintable(open.join(QLatin1Char('\n'))));
}

void OrvikCMakeSyntaxTest::badInput_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("lastMarks");
    // The 1000 lines hold brackets with no and with one equals sign, a quote and a ")", none of
    // which may end the argument. After "]==]" and ")" the "if" is a command, so the argument list
    // was closed as well.
    QStringList bracket{QStringLiteral("set(x [==[")};
    for (int i = 0; i < 1000; ++i)
        bracket << QStringLiteral("]] ]=] \" ) %1").arg(i);
    bracket << QStringLiteral("]==]) if()");
    QTest::newRow("a bracket argument ends at its own bracket only") << bracket << QStringLiteral("ssss..kk..");
    // 1000 openings meet 1000 closings on one line. If a level were left open, the "if" on the
    // next line would not be marked as a command.
    QTest::newRow("1000 nested references") << QStringList{
        QStringLiteral("set(") + QString(1000, QLatin1Char('{')).replace(QLatin1String("{"), QLatin1String("${"))
            + QString(1000, QLatin1Char('}')) + QStringLiteral(")"),
        QStringLiteral("if()")} << QStringLiteral("kk..");
}

void OrvikCMakeSyntaxTest::badInput()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, lastMarks);
    QCOMPARE(QString::fromLatin1(cmake->marksOf(texts).last()), lastMarks);
}

QTEST_MAIN(OrvikCMakeSyntaxTest)
#include "orvikcmakesyntaxtest.moc"
