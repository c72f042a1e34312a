// The syntax definitions the project ships: each builds without a warning,
// and the Python keywords are those of the Python that runs here.

#include "orvikhighlight.h"
#include "orvikhighlight_p.h"
#include "orvikhighlighthelpers.h"
#include "orvikhlmanager.h"
#include "orvikmodemanager.h"
#include "orviksyntaxdocument.h"
#include "orviktextline.h"
#include "syntaxtestdata.h"

#include "vexatest.h"
#include "vscripteddialogresponder.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <algorithm>

// Each test makes its own registry, so the tests share nothing but the files that initTestCase
// copies, and each can run alone.
class OrvikShippedSyntaxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void definitionsBuildCleanly_data();
    void definitionsBuildCleanly();
    void hostileInputEnds_data();
    void hostileInputEnds();
    void fileTypes_data();
    void fileTypes();
    void pythonKeywords();
    void pythonLine_data();
    void pythonLine();
};

// The shipped files, put where the registry looks for them.
void OrvikShippedSyntaxTest::initTestCase()
{
    const QDir shipped(QStringLiteral(VEXA_TEST_SOURCE_DIR "/../data/revuvidur/syntax"));
    const QStringList files = shipped.entryList({QStringLiteral("*.xml")}, QDir::Files);
    // A wrong directory would give an empty list and copy nothing; stopping here names the cause
    // at once.
    QVERIFY(!files.isEmpty());
    for (const QString &file : files) {
        const QByteArray content = VexaTest::readFile(shipped.filePath(file));
        // The file keeps its name, which definitionsBuildCleanly later looks for at the end of the
        // identifier.
        QVERIFY(VexaTest::writeFile(SyntaxTest::syntaxDir() + QLatin1Char('/') + file, content));
    }
}

void OrvikShippedSyntaxTest::definitionsBuildCleanly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("section");
    QTest::newRow("Python") << "Python" << "python.xml" << "Scripts";
    QTest::newRow("INI Files") << "INI Files" << "ini.xml" << "Configuration";
    QTest::newRow("C") << "C" << "c.xml" << "Sources";
    QTest::newRow("C++") << "C++" << "cpp.xml" << "Sources";
    QTest::newRow("JSON") << "JSON" << "json.xml" << "Markup";
    QTest::newRow("JavaScript") << "JavaScript" << "javascript.xml" << "Scripts";
    QTest::newRow("Bash") << "Bash" << "bash.xml" << "Scripts";
    QTest::newRow("CMake") << "CMake" << "cmake.xml" << "Other";
    QTest::newRow("XML") << "XML" << "xml.xml" << "Markup";
    QTest::newRow("YAML") << "YAML" << "yaml.xml" << "Markup";
    QTest::newRow("Diff") << "Diff" << "diff.xml" << "Other";
    QTest::newRow("Markdown") << "Markdown" << "markdown.xml" << "Markup";
}

void OrvikShippedSyntaxTest::definitionsBuildCleanly()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(QString, section);
    // Any box, a warning box included, stops the test.
    VScriptedDialogResponder responder;
    ZazodHlManager registry;
    const int n = registry.nameFind(name);
    // Zero is refused as well as a negative number, so the name must lead to a real entry of the
    // list.
    QVERIFY2(n > 0, qPrintable(name));
    ZazodHighlighting *hl = registry.getHl(n);
    // Shows that the definition comes from the expected file and not from another one that bears
    // the same name.
    QVERIFY2(hl->getIdentifier().endsWith(QStringLiteral("/revuvidur/syntax/") + file),
             qPrintable(hl->getIdentifier()));
    // The Highlighting menu lists it under its section.
    QCOMPARE(registry.hlSection(n), section);
    hl->use();
    // Lets queued events run before the boxes are counted, so that a box opened from a queued call
    // is noticed as well.
    QCoreApplication::processEvents();
    QVERIFY(!hl->noHighlighting());
    QVERIFY2(ZazodHighlightingPrivate::get(hl)->contexts.size() > 1,
             qPrintable(QStringLiteral("%1 contexts").arg(ZazodHighlightingPrivate::get(hl)->contexts.size())));
    QCOMPARE(responder.requests().size(), 0);
    hl->release();
}

void OrvikShippedSyntaxTest::hostileInputEnds_data()
{
    // Reuses the list of definitions, so one added there is also given the hostile input. Only the
    // name column is fetched by the test.
    definitionsBuildCleanly_data();
}

// 100,000 lines of quotes, brackets, comment and here-document marks and
// escapes in every mix, and one line of a million such characters, are
// highlighted to their end by every definition, the long line's runs
// inside it; how long that takes the highlighting benchmark measures.
void OrvikShippedSyntaxTest::hostileInputEnds()
{
    QFETCH(QString, name);
    ZazodHlManager registry;
    ZazodHighlighting *hl = registry.getHl(registry.nameFind(name));
    hl->use();
    const QStringList pieces{"\"", "'",  "`",  "/*",    "*/",   "<!--", "-->",       "[[",  "]]",    "${",
                             "$(", "((", "{",  "}",     "(",    ")",    "[",         "]",   "<<EOF", "EOF",
                             "#",  "//", "\\", "R\"x(", ")x\"", "|",    ">",         "---", "@@",    "```",
                             " ",  "\t", "a",  "1",     ":",    "- ",   "<![CDATA[", "%",   "&"};
    QVector<QSharedPointer<Zazod::TextLineData>> lines;
    // A fixed start value gives every definition the same text on every run, so a failure can be
    // repeated.
    quint32 seed = 1;
    for (int i = 0; i < 100000; ++i) {
        QString text;
        for (int k = 0; k < 8; ++k) {
            // The multiplication wraps at 32 bits, which is well defined for unsigned numbers. The
            // piece is picked by the upper half, since the low bits of such a generator repeat
            // after a few steps. The first step gives 1103527590, its upper half 16838, and modulo
            // the 39 pieces that is 29, the three backquotes.
            seed = seed * 1103515245u + 12345u;
            text += pieces.at(int((seed >> 16) % quint32(pieces.size())));
        }
        lines << QSharedPointer<Zazod::TextLineData>::create(text);
    }
    QString huge;
    // Continues with the same seed. The last piece may carry the line a few characters past a
    // million.
    while (huge.size() < 1000000) {
        seed = seed * 1103515245u + 12345u;
        huge += pieces.at(int((seed >> 16) % quint32(pieces.size())));
    }
    lines << QSharedPointer<Zazod::TextLineData>::create(huge);
    // Stands in for the following line when the last one is highlighted.
    const Zazod::TextLineData empty;
    // The lines go strictly from first to last, because each call is given the line before it,
    // which must already be highlighted for an open string or comment to carry on.
    for (int i = 0; i < lines.size(); ++i) {
        bool changed = false;
        hl->doHighlight(i ? lines.at(i - 1).data() : nullptr, lines[i].data(),
                        i + 1 < lines.size() ? lines.at(i + 1).data() : &empty, changed, 4);
    }
    // The runs of the long line lie inside it, in order.
    int end = 0;
    for (const Zazod::TextLineData::Attribute &run : lines.last()->attributesList()) {
        // A run may leave a gap after the one before it but must not overlap it: after a run that
        // ends at 3, the next may start at 3 or 5, not at 2.
        QVERIFY2(
            run.offset >= end && run.length >= 0,
            qPrintable(QStringLiteral("run at %1 of length %2 after %3").arg(run.offset).arg(run.length).arg(end)));
        end = run.offset + run.length;
    }
    // The checks in the loop keep end from ever decreasing, so comparing the last end with the
    // length covers all the runs.
    QVERIFY2(end <= lines.last()->length(),
             qPrintable(QStringLiteral("runs end at %1 of %2").arg(end).arg(lines.last()->length())));
    hl->release();
}

// The file types generated from the shipped definitions claim the names
// programmers open most.
void OrvikShippedSyntaxTest::fileTypes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("type");
    QTest::newRow("C++ source") << "/src/main.cpp" << "C++";
    // Both the C and the C++ definition are installed here, and a plain .h has to go to C++.
    QTest::newRow("header as C++") << "/src/main.h" << "C++";
    QTest::newRow("C source") << "/src/main.c" << "C";
    QTest::newRow("JSON") << "/web/package.json" << "JSON";
    QTest::newRow("JavaScript") << "/web/app.js" << "JavaScript";
    QTest::newRow("CMakeLists.txt") << "/src/CMakeLists.txt" << "CMake";
    QTest::newRow("CMake module") << "/src/cmake/FindFoo.cmake" << "CMake";
    QTest::newRow(".bashrc") << "/home/user/.bashrc" << "Bash";
    QTest::newRow("shell script") << "/src/build.sh" << "Bash";
    QTest::newRow("Python") << "/src/setup.py" << "Python";
    // An empty type means that no definition claims the name.
    QTest::newRow("plain text stays plain") << "/src/notes.txt" << "";
}

void OrvikShippedSyntaxTest::fileTypes()
{
    QFETCH(QString, path);
    QFETCH(QString, type);
    // The types come from the definitions, so the registry is made before the mode manager and, as
    // a local declared earlier, is destroyed after it.
    ZazodHlManager registry;
    ZazodModeManager modes;
    QCOMPARE(modes.wildcardsFind(path), type);
}

void OrvikShippedSyntaxTest::pythonKeywords()
{
    QByteArray out;
    // Asks the interpreter for its own keyword list. Any result but 0 skips the test, as there is
    // then nothing to compare with.
    if (VexaTest::runProgram(QStringLiteral("python3"),
                             {QStringLiteral("-c"), QStringLiteral("import keyword; print(' '.join(keyword.kwlist))")},
                             QByteArray(), &out)
        != 0)
        QSKIP("no python3 to compare with");
    // The output ends in a newline, which would otherwise stick to the last word.
    QStringList expected = QString::fromUtf8(out).simplified().split(QLatin1Char(' '));
    std::sort(expected.begin(), expected.end());

    ZazodHlManager registry;
    ZazodSyntaxDocument *reader = registry.syntaxReader();
    QVERIFY(reader->setIdentifier(registry.identifierForName(QStringLiteral("Python"))));
    // Python's list also holds None, True and False, which the definition keeps under constants,
    // so both lists are joined. Soft keywords such as match are not in kwlist and would make the
    // comparison fail if they stood in either list.
    QStringList words = reader->finddata(QStringLiteral("highlighting"), QStringLiteral("keywords"));
    words += reader->finddata(QStringLiteral("highlighting"), QStringLiteral("constants"));
    // Only the order is evened out. A word listed twice, or in both lists, still makes the
    // comparison fail.
    std::sort(words.begin(), words.end());
    QCOMPARE(words, expected);
}

void OrvikShippedSyntaxTest::pythonLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");

    QTest::newRow("keyword and number") << "if x == 0x1F:" << QStringList{"if=Keyword", "0x1F=Number"};
    // The escape splits the string into three pieces, and the alert word is separated from the
    // rest of its comment.
    QTest::newRow("string and comment") << "s = 'a\\n'  # TODO"
                                        << QStringList{"'a=String", "\\n=Escape", "'=String", "# =Comment",
                                                       "TODO=Alert"};
    QTest::newRow("constants") << "return None" << QStringList{"return=Keyword", "None=Constant"};
}

void OrvikShippedSyntaxTest::pythonLine()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    ZazodHlManager registry;
    ZazodHighlighting *hl = registry.getHl(registry.nameFind(QStringLiteral("Python")));
    hl->use();
    const auto &items = ZazodHighlightingPrivate::get(hl)->itemDataAttributes;
    Zazod::TextLineData line(text);
    bool changed = false;
    // The line stands alone, without neighbours, so it is highlighted as the first line of a text.
    hl->doHighlight(nullptr, &line, nullptr, changed);
    QStringList actual;
    for (const Zazod::TextLineData::Attribute &run : line.attributesList()) {
        // Normal text, attribute 0, and empty runs are not listed in the rows.
        if (run.attributeValue == 0 || run.length == 0)
            continue;
        // Drops the definition's name in front of the first colon: "Python:Keyword" becomes
        // "Keyword".
        actual << text.mid(run.offset, run.length) + QLatin1Char('=')
                      + items.at(run.attributeValue)->name().section(QLatin1Char(':'), 1);
    }
    QCOMPARE(actual, pieces);
    hl->release();
}

QTEST_MAIN(OrvikShippedSyntaxTest)
#include "orvikshippedsyntaxtest.moc"
