// The shipped shell definition: a table of cases for quoting, comments,
// expansions and here-documents (each valid case also accepted by
// "bash -n"), the shell scripts installed on the machine, which must all
// end outside any quote or here-document, the "#!" line that gives a file
// without an extension its file type, and hostile input.

#include "orvikdocument.h"
#include "orvikmodemanager.h"
#include "syntaxmarks.h"

#include <QTemporaryDir>
#include <QTest>

using SyntaxMarks::Marks;

namespace
{
// Turns the attributes the Bash definition gives to shell text into one mark per character and
// compares the marks with strings written by hand, with the verdict of "bash -n" beside them.
// initTestCase() makes the registry and the marker that the later tests share; the marker is given
// markOf(), where an attribute name not listed counts as plain text. Installed scripts are judged
// differently, by the context stack left after their last line. Tests that need a file on disk
// write it into one temporary folder owned by the test object.
char markOf(const QString &attribute)
{
    if (attribute == QLatin1String("String") || attribute == QLatin1String("Here Document"))
        return 's';
    if (attribute == QLatin1String("Comment") || attribute == QLatin1String("Alert"))
        return 'c';
    if (attribute == QLatin1String("Keyword") || attribute == QLatin1String("Builtin"))
        return 'k';
    if (attribute == QLatin1String("Variable"))
        return 'v';
    if (attribute == QLatin1String("Number"))
        return 'n';
    if (attribute == QLatin1String("Escape"))
        return 'e';
    if (attribute == QLatin1String("Substitution"))
        return '$';
    if (attribute == QLatin1String("Redirection"))
        return 'r';
    return '.';
}

// Whether bash reads the text without a syntax error; -1 without bash.
int bashAccepts(const QString &path)
{
    // With -n bash reads the script without running it, which is what allows scripts found on the
    // machine to be passed here.
    const int status = VexaTest::runProgram(QStringLiteral("bash"), {QStringLiteral("-n"), path});
    // Shells use status 127 for a command that was not found, so it counts as a missing bash and
    // not as a rejected script. Callers must test for -1 first, since -1 is also true in a
    // condition.
    if (status < 0 || status == 127)
        return -1;
    return status == 0 ? 1 : 0;
}

// Shell scripts by their first line, below the folders given.
QStringList shellScripts(const QStringList &folders)
{
    QStringList scripts;
    for (const QString &folder : folders) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            // Files over 300000 bytes and files that cannot be opened are passed over without an
            // error.
            if (file.size() > 300000 || !file.open(QIODevice::ReadOnly))
                continue;
            // The limit of 200 bytes keeps a binary file without line ends from being read whole
            // just to look at its start.
            const QByteArray first = file.readLine(200);
            // Only the start of the line is compared, so options after the interpreter still
            // match: "#!/bin/sh -e" is taken, "#!/usr/bin/perl" is not.
            if (first.startsWith("#!/bin/sh") || first.startsWith("#!/bin/bash") || first.startsWith("#! /bin/sh")
                || first.startsWith("#!/usr/bin/env bash") || first.startsWith("#!/usr/bin/env sh"))
                scripts << path;
        }
    }
    // A folder walk promises no order; sorting gives the same list on each run as long as the
    // files stay the same.
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}
}

// Qt Test runs initTestCase() first and no test at all if it fails, so the tests use sh without
// checking it. A slot ending in _data fills the table for the slot of the same name, which then
// runs once per row.
class OrvikBashSyntaxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void classes_data();
    void classes();
    void installedScriptsEndOutsideQuotes();
    void firstLineGivesTheFileType_data();
    void firstLineGivesTheFileType();
    void badInput_data();
    void badInput();

private:
    // Members are destroyed in reverse order, so the marker goes before the registry it was made
    // from. Keep this order.
    std::unique_ptr<ZazodHlManager> registry;
    std::unique_ptr<SyntaxMarks::Marker> sh;
    QTemporaryDir rowFiles;
};

void OrvikBashSyntaxTest::initTestCase()
{
    // The definition is installed before the registry is made, because a syntax reader lists the
    // definition files when it is constructed.
    QVERIFY(SyntaxMarks::install(QStringLiteral("bash.xml")));
    registry.reset(new ZazodHlManager);
    sh.reset(new SyntaxMarks::Marker(*registry, QStringLiteral("Bash"), markOf));
    QVERIFY(sh->isValid());
}

// Scripts (lines joined with "\n") and their marks: "s" quoted text or
// here-document, "c" comment, "k" reserved word or builtin, "v"
// variable or parameter, "n" number, "e" escape, "$" the marks of a substitution, "r"
// a here-document's operator and end, "." anything else; the last column
// says whether bash -n must accept the script.
void OrvikBashSyntaxTest::classes_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("valid");

    // A "#" inside a word is no comment: "echo a#b # real" gives four "k", five "." for " a#b "
    // and six "c". In "$#" and "${#x}" it belongs to the variable.
    QTest::newRow("comment only where a word begins") << "echo a#b # real\nx=1 #c;d\necho $# ${#x}"
                                                      << "kkkk.....cccccc\nvv..cccc\nkkkk.vv.vvvvv" << true;
    QTest::newRow("single quotes keep everything") << "echo 'a \"$x\" \\' # no" << "kkkk.ssssssssss.cccc" << true;
    QTest::newRow("single quotes over lines") << "echo 'one\ntwo $x' end" << "kkkk.ssss\nsssssss...." << true;
    QTest::newRow("double quotes with escapes and expansions") << "echo \"a \\\"$x\\$ ${y:-z} $(date) `id`\""
                                                               << "kkkk.ssseevveesvvvvvvvs$$....$s$..$s" << true;
    QTest::newRow("dollar quote escapes") << "printf $'a\\tb\\'c\\n'" << "kkkkkk.ssseeseesees" << true;
    // The ")" inside 'f)' is quoted text and must not close the inner substitution; the two real
    // closing marks are the "$" on either side of the last "s".
    QTest::newRow("command substitution nests quotes") << "x=$(echo \"$(cat 'f)')\") # c"
                                                       << "vv$$kkkk.s$$....ssss$s$.ccc" << true;
    QTest::newRow("arithmetic") << "n=$(( (a + 2) * 3 ))" << "vv$$$......n....n.$$" << true;
    // The operator's mark runs on to the end of its line, 14 characters from "<<EOF" to "x". The
    // indented "  EOF" is still text, as a plain "<<" needs its delimiter at the line start.
    QTest::newRow("here-document with expansions")
        << "cat <<EOF | grep x\nhello $USER \\$HOME\n  EOF\nEOF\necho done"
        << "....rrrrrrrrrrrrrr\nssssssvvvvvseessss\nsssss\nrrr\nkkkk.kkkk" << true;
    QTest::newRow("quoted here-document expands nothing") << "cat <<'END'\n$x `y` \\n\nEND\nls"
                                                          << "....rrrrrrr\nsssssssss\nrrr\n.." << true;
    // With "<<-" the delimiter may follow tabs, and the end mark covers the tab too: "\tEOS" is
    // four "r".
    QTest::newRow("tab-stripped here-document") << "if true; then\n\tcat <<-EOS\n\t\tbody\n\tEOS\nfi"
                                                << "kk.kkkk..kkkk\n.....rrrrrr\nssssss\nrrrr\nkk" << true;
    // The second line proves the point: were "<<<" taken for a here-document, "echo" would be
    // marked "s".
    QTest::newRow("here-string is no here-document") << "cat <<< \"$x\"\necho" << "....rrr.svvs\nkkkk" << true;
    QTest::newRow("reserved words and builtins") << "for f in *; do case $f in a) break;; esac; done"
                                                 << "kkk...kk....kk.kkkk.vv.kk....kkkkk...kkkk..kkkk" << true;
    // The last column is false here, so classes() compares the marks and returns before bash is
    // asked.
    QTest::newRow("words that only hold keywords") << "doit undone if-x echo-y" << "......................." << false;
    QTest::newRow("a line continued by a backslash") << "echo a \\\n  b" << "kkkk...e\n..." << true;
}

void OrvikBashSyntaxTest::classes()
{
    QFETCH(QString, source);
    QFETCH(QString, marks);
    QFETCH(bool, valid);
    // The marks are compared before bash is looked for, so this half of the test counts even where
    // the row is then skipped.
    QCOMPARE(SyntaxMarks::joined(sh->marksOf(source.split(QLatin1Char('\n')))), marks);
    if (!valid)
        return;
    // Each row overwrites the same file.
    const QString path = rowFiles.filePath(QStringLiteral("row.sh"));
    QVERIFY(VexaTest::writeFile(path, source.toUtf8() + '\n'));
    const int accepted = bashAccepts(path);
    if (accepted < 0)
        QSKIP("no bash to compare with");
    QVERIFY2(accepted == 1, "bash -n rejects the case");
}

// Every installed script that bash reads without a syntax error ends, in
// the definition, where it began: outside any quote, substitution or
// here-document. The ones that do not are listed.
void OrvikBashSyntaxTest::installedScriptsEndOutsideQuotes()
{
    const QStringList scripts = SyntaxMarks::sample(
        shellScripts({QStringLiteral("/usr/bin"), QStringLiteral("/usr/sbin"), QStringLiteral("/usr/lib"),
                      QStringLiteral("/usr/share"), QStringLiteral("/etc")}),
        300);
    if (scripts.isEmpty())
        QSKIP("no shell scripts installed");
    // The stack after a harmless one-word line is the resting state. A script that closes all it
    // opens must come back to exactly this stack.
    const QString base = HlTest::stack(*sh->highlighted({QStringLiteral("x")}).last());
    int files = 0;
    qint64 lines = 0;
    QStringList open;
    for (const QString &path : scripts) {
        const int accepted = bashAccepts(path);
        if (accepted < 0)
            QSKIP("no bash to compare with");
        // A script bash rejects may really end inside a quote, so it says nothing about the
        // definition and is left out of the counts.
        if (accepted == 0)
            continue;
        const QStringList texts = SyntaxMarks::fileLines(path);
        const QVector<HlTest::Line> highlighted = sh->highlighted(texts);
        ++files;
        lines += texts.size();
        if (HlTest::stack(*highlighted.last()) != base)
            open << path;
    }
    qInfo("%d scripts, %lld lines; %d end inside a quote or here-document", files, lines, int(open.size()));
    if (!open.isEmpty())
        qInfo("%s", qPrintable(open.join(QLatin1Char('\n'))));
    QVERIFY2(lines >= 2000, "too small a corpus");
    // This allows 5 open ends per 1000 scripts, in whole numbers: with 200 files one is accepted
    // (1000 <= 1000), with 199 none is (1000 > 995).
    QVERIFY2(open.size() * 1000 <= files * 5, qPrintable(open.join(QLatin1Char('\n'))));
}

void OrvikBashSyntaxTest::firstLineGivesTheFileType_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("#!/bin/sh") << QByteArray("#!/bin/sh\necho hi\n");
    QTest::newRow("#!/usr/bin/env bash") << QByteArray("#!/usr/bin/env bash\nset -e\n");
    QTest::newRow("#!/bin/bash") << QByteArray("#!/bin/bash\nexit 0\n");
}

// A file without an extension gets the shell's file type from the MIME
// type of its content.
void OrvikBashSyntaxTest::firstLineGivesTheFileType()
{
    QFETCH(QByteArray, content);
    // The name has no extension to go by, and the file must exist on disk with its content before
    // the type is asked for.
    const QString path = rowFiles.filePath(QStringLiteral("build-tool"));
    QVERIFY(VexaTest::writeFile(path, content));
    ZazodDocument doc;
    ZazodModeManager modes;
    QCOMPARE(modes.fileType(&doc, path), QStringLiteral("Bash"));
}

void OrvikBashSyntaxTest::badInput_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("lastMarks");
    // Each of the 1000 body lines holds the delimiter twice and a lone quote of both kinds, yet
    // only the bare "END" may close the document; "ls" is then plain again.
    QStringList doc{QStringLiteral("cat <<END")};
    for (int i = 0; i < 1000; ++i)
        doc << QStringLiteral(" END %1 ' \" END").arg(i);
    doc << QStringLiteral("END") << QStringLiteral("ls");
    QTest::newRow("a here-document ends only at its delimiter alone") << doc << QStringLiteral("..");
    // The odd count matters: 2000 pairs close and the last quote stays open, so the "x" on the
    // next line is quoted text.
    QTest::newRow("4001 single quotes") << QStringList{QString(4001, QLatin1Char('\'')), QStringLiteral("x")}
                                        << QStringLiteral("s");
    // One "(" per level is replaced by "$(", giving 1000 openings on the first line and 1000
    // closings on the second. The plain marks of " ls" show that all levels were left.
    QTest::newRow("1000 nested substitutions")
        << QStringList{QString(1000, QLatin1Char('(')).replace(QLatin1String("("), QLatin1String("$(")),
                       QString(1000, QLatin1Char(')')) + QStringLiteral(" ls")}
        << QString(1000, QLatin1Char('$')) + QStringLiteral("...");
}

void OrvikBashSyntaxTest::badInput()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, lastMarks);
    QCOMPARE(QString::fromLatin1(sh->marksOf(texts).last()), lastMarks);
}

QTEST_MAIN(OrvikBashSyntaxTest)
#include "orvikbashsyntaxtest.moc"
