// Document variables: the three line forms, the assignments and their value
// checks, which document lines are read, the file-name and MIME guards, view
// and renderer variables, directory files, and the deprecated names.

#include "documentfixture.h"
#include "orvikconfig.h"
#include "orvikglobal.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikviewconfig.h"

#include <messagecapture.h>
#include <penna/message.h>
#include <vexatest.h>
#include <vurl.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using namespace DocumentFixture;

namespace
{
// name=value pairs of the stored variables, in name order.
QString stored(const ZazodDocument &doc)
{
    QStringList pairs;
    const QMap<QString, QString> &vars = doc.storedVariables();
    for (auto it = vars.constBegin(); it != vars.constEnd(); ++it)
        pairs << it.key() + QLatin1Char('=') + it.value();
    return pairs.join(QLatin1Char(','));
}
}

class ZazodDocumentVariablesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void lineForms_data();
    void lineForms();
    void settings_data();
    void settings();
    void replaceTabsAgainstSpaceIndent_data();
    void replaceTabsAgainstSpaceIndent();
    void viewVariablesNeverStored();
    void viewAndRendererVariables();
    void onlyViewAndRenderer();
    void windows_data();
    void windows();
    void wildcardGuard_data();
    void wildcardGuard();
    void mimeGuard();
    void colours_data();
    void colours();
    void booleans_data();
    void booleans();
    void setVariable();
    void dirConfigSearch_data();
    void dirConfigSearch();
    void dirConfigFirst32Lines();
    void dirConfigNotARegularFile_data();
    void dirConfigNotARegularFile();
    void deprecatedNames_data();
    void deprecatedNames();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void ZazodDocumentVariablesTest::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void ZazodDocumentVariablesTest::lineForms_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no marker") << "tab-width 4; foo bar" << "";
    QTest::newRow("plain form after a comment leader") << "# zazod: foo bar; baz qux" << "baz=qux,foo=bar";
    QTest::newRow("value with blanks, trimmed") << "zazod: foo  a b c  ;" << "foo=a b c";
    QTest::newRow("text after the last semicolon skipped") << "/* zazod: foo 1; bar 2; */" << "bar=2,foo=1";
    QTest::newRow("closer without semicolon joins the value") << "/* zazod: foo 4 */" << "foo=4 */";
    QTest::newRow("later assignment replaces") << "zazod: foo 1; foo 2;" << "foo=2";
    QTest::newRow("names are case-sensitive") << "zazod: Foo 1; foo 2;" << "Foo=1,foo=2";
    QTest::newRow("name without value ignored") << "zazod: lonely;" << "";
    QTest::newRow("marker with another case ignored") << "Zazod: foo 1;" << "";
    QTest::newRow("plain form wins over a guard") << "zazod-wildcard(*.none): zazod: foo 1;" << "foo=1";
    QTest::newRow("unicode name") << QString::fromUtf8("zazod: f\xC3\xBC\xC3\x9F 1;")
                                  << QString::fromUtf8("f\xC3\xBC\xC3\x9F=1");
}

void ZazodDocumentVariablesTest::lineForms()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);

    MessageDocument doc;
    QSignalSpy changed(&doc, &ZazodDocument::variableChanged);
    doc.readVariableLine(line);
    QCOMPARE(stored(doc), expected);
    if (!expected.isEmpty()) {
        QVERIFY2(changed.count() >= 1, qPrintable(QStringLiteral("%1 signals").arg(changed.count())));
        QCOMPARE(changed.first().at(0).value<Penna::Document *>(), static_cast<Penna::Document *>(&doc));
    }
}

void ZazodDocumentVariablesTest::settings_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("storedAfter");

    QTest::newRow("three at once") << "/* zazod: tab-width 4; indent-width 4; replace-tabs on; */" << "tab-width"
                                   << QVariant(4) << "";
    QTest::newRow("bad tab width is stored")
        << "/* zazod: tab-width 4 */" << "tab-width" << QVariant(8) << "tab-width=4 */";
    QTest::newRow("indent width") << "zazod: indent-width 3;" << "indent-width" << QVariant(3) << "";
    QTest::newRow("eol in capitals") << "zazod: eol DOS;" << "eol" << QVariant(1) << "";
    QTest::newRow("end-of-line mac") << "zazod: end-of-line mac;" << "eol" << QVariant(2) << "";
    QTest::newRow("eol cr changes and stores nothing") << "zazod: eol cr;" << "eol" << QVariant(0) << "";
    QTest::newRow("bom") << "zazod: bom on;" << "bom" << QVariant(true) << "";
    QTest::newRow("bad bom ignored") << "zazod: byte-order-marker maybe;" << "bom" << QVariant(false) << "";
    QTest::newRow("word wrap column") << "zazod: word-wrap-column 72;" << "word-wrap-column" << QVariant(72) << "";
    QTest::newRow("word wrap column 0 is stored")
        << "zazod: word-wrap-column 0;" << "word-wrap-column" << QVariant(80) << "word-wrap-column=0";
    QTest::newRow("word wrap") << "zazod: word-wrap true;" << "word-wrap" << QVariant(true) << "";
    QTest::newRow("bad boolean falls through")
        << "zazod: word-wrap sometimes;" << "word-wrap" << QVariant(false) << "word-wrap=sometimes";
    QTest::newRow("indent mode any text")
        << "zazod: indent-mode cstyle;" << "indent-mode" << QVariant(QStringLiteral("cstyle")) << "";
    QTest::newRow("remove-trailing-spaces +")
        << "zazod: remove-trailing-spaces +;" << "remove-spaces" << QVariant(1) << "";
    QTest::newRow("remove-trailing-spaces mod")
        << "zazod: remove-trailing-spaces mod;" << "remove-spaces" << QVariant(1) << "";
    QTest::newRow("remove-trailing-spaces ALL")
        << "zazod: remove-trailing-spaces ALL;" << "remove-spaces" << QVariant(2) << "";
    QTest::newRow("remove-trailing-spaces *")
        << "zazod: remove-trailing-spaces *;" << "remove-spaces" << QVariant(2) << "";
    QTest::newRow("remove-trailing-spaces other is 0") << "zazod: remove-trailing-spaces 2; remove-trailing-spaces x;"
                                                       << "remove-spaces" << QVariant(0) << "";
    QTest::newRow("encoding") << "zazod: encoding ISO-8859-15;" << "encoding" << QVariant(QStringLiteral("ISO-8859-15"))
                              << "";
    QTest::newRow("unknown encoding keeps the old")
        << "zazod: encoding bogus-codec;" << "encoding" << QVariant(QStringLiteral("UTF-8")) << "";
    QTest::newRow("dictionary") << "zazod: default-dictionary de_DE;" << "dictionary"
                                << QVariant(QStringLiteral("de_DE")) << "";
    QTest::newRow("show tabs") << "zazod: show-tabs off;" << "show-tabs" << QVariant(false) << "";
    QTest::newRow("newline at eof") << "zazod: newline-at-eof 1;" << "newline-at-eof" << QVariant(true) << "";
}

void ZazodDocumentVariablesTest::settings()
{
    QFETCH(QString, line);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, storedAfter);

    MessageDocument doc;
    ZazodDocumentConfig *c = doc.config();
    c->setTabWidth(8);
    c->setEol(0);
    c->setBom(false);
    c->setWordWrapAt(80);
    c->setWordWrap(false);
    c->setShowTabs(true);
    c->setNewLineAtEof(false);
    QVERIFY(doc.setEncoding(QStringLiteral("UTF-8")));
    QSignalSpy changed(&doc, &ZazodDocument::variableChanged);

    doc.readVariableLine(line);

    QVariant actual;
    if (key == QLatin1String("tab-width"))
        actual = c->tabWidth();
    else if (key == QLatin1String("indent-width"))
        actual = c->indentationWidth();
    else if (key == QLatin1String("eol"))
        actual = c->eol();
    else if (key == QLatin1String("bom"))
        actual = c->bom();
    else if (key == QLatin1String("word-wrap-column"))
        actual = c->wordWrapAt();
    else if (key == QLatin1String("word-wrap"))
        actual = c->wordWrap();
    else if (key == QLatin1String("indent-mode"))
        actual = c->indentationMode();
    else if (key == QLatin1String("remove-spaces"))
        actual = int(c->removeSpaces());
    else if (key == QLatin1String("encoding"))
        actual = doc.encoding();
    else if (key == QLatin1String("dictionary"))
        actual = doc.defaultDictionary();
    else if (key == QLatin1String("show-tabs"))
        actual = c->showTabs();
    else if (key == QLatin1String("newline-at-eof"))
        actual = c->newLineAtEof();
    QCOMPARE(actual.toString(), value.toString());
    QCOMPARE(stored(doc), storedAfter);
    QCOMPARE(changed.count(), storedAfter.isEmpty() ? 0 : 1);
}

void ZazodDocumentVariablesTest::replaceTabsAgainstSpaceIndent_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("replaceTabs");

    QTest::newRow("replace-tabs false then space-indent true")
        << "zazod: replace-tabs false; space-indent true;" << false;
    QTest::newRow("space-indent true then replace-tabs false")
        << "zazod: space-indent true; replace-tabs false;" << false;
    QTest::newRow("space-indent alone") << "zazod: space-indent on;" << true;
    QTest::newRow("bad replace-tabs does not count") << "zazod: replace-tabs dunno; space-indent on;" << true;
}

void ZazodDocumentVariablesTest::replaceTabsAgainstSpaceIndent()
{
    QFETCH(QString, line);
    QFETCH(bool, replaceTabs);

    MessageDocument doc;
    doc.config()->setReplaceTabsDyn(!replaceTabs);
    doc.readVariableLine(line);
    QCOMPARE(doc.config()->replaceTabsDyn(), replaceTabs);
}

void ZazodDocumentVariablesTest::viewVariablesNeverStored()
{
    MessageDocument doc;
    QSignalSpy changed(&doc, &ZazodDocument::variableChanged);
    doc.readVariableLine(QStringLiteral("zazod: bookmark-sorting 1; dynamic-word-wrap-indicators 2; "
                                        "line-numbers maybe; background-color bleu;"));
    QCOMPARE(stored(doc), QString());
    QCOMPARE(changed.count(), 0);
}

void ZazodDocumentVariablesTest::viewAndRendererVariables()
{
    MessageDocument doc;
    auto *first = static_cast<ZazodView *>(doc.createView(nullptr));
    auto *second = static_cast<ZazodView *>(doc.createView(nullptr));
    first->config()->setLineNumbers(false);

    // The schema first: choosing one reloads its colours.
    doc.readVariableLine(QStringLiteral("zazod: scheme Printing; line-numbers on; auto-center-lines 3; "
                                        "background-color #102030; font-size 17; dynamic-word-wrap off;"));
    for (ZazodView *view : {first, second}) {
        QVERIFY(view->config()->lineNumbers());
        QCOMPARE(view->config()->autoCenterLines(), 3);
        QVERIFY(!view->config()->dynWordWrap());
        QCOMPARE(view->renderer()->config()->backgroundColor(), QColor(0x10, 0x20, 0x30));
        QCOMPARE(view->renderer()->config()->font().pointSize(), 17);
        QCOMPARE(view->renderer()->config()->schema(), QStringLiteral("Printing"));
    }
}

void ZazodDocumentVariablesTest::onlyViewAndRenderer()
{
    MessageDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    doc.config()->setTabWidth(8);
    view->config()->setLineNumbers(false);
    doc.readVariableLine(QStringLiteral("zazod: tab-width 3; line-numbers on; foo bar;"), true);
    QVERIFY(view->config()->lineNumbers());
    QCOMPARE(doc.config()->tabWidth(), 8);
    QCOMPARE(stored(doc), QString());

    // A view added later gets the document's view variables, and only those.
    fill(doc, {QStringLiteral("zazod: icon-border on; tab-width 2; other x;")});
    ZazodViewConfig::global()->setIconBar(false);
    auto *later = static_cast<ZazodView *>(doc.createView(nullptr));
    QVERIFY(later->config()->iconBar());
    QCOMPARE(doc.config()->tabWidth(), 8);
    QCOMPARE(stored(doc), QString());
}

void ZazodDocumentVariablesTest::windows_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QList<int>>("read");

    QTest::newRow("30 lines: the first ten and the last ten")
        << 30 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    QTest::newRow("15 lines: each once") << 15 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    QTest::newRow("3 lines") << 3 << QList<int>{0, 1, 2};
}

void ZazodDocumentVariablesTest::windows()
{
    QFETCH(int, lineCount);
    QFETCH(QList<int>, read);

    MessageDocument doc;
    QStringList lines;
    for (int i = 0; i < lineCount; ++i)
        lines << QStringLiteral("zazod: line%1 x;").arg(i);
    fill(doc, lines);

    QList<int> seen;
    connect(&doc, &ZazodDocument::variableChanged, &doc,
            [&](Penna::Document *, const QString &name, const QString &) { seen << name.mid(4).toInt(); });
    doc.readVariables();
    QCOMPARE(seen, read);
}

void ZazodDocumentVariablesTest::wildcardGuard_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<bool>("applies");

    // The same answers as a shell's (Python's fnmatch.fnmatchcase) matching.
    QTest::newRow("*.c;*.h main.c") << "main.c" << "*.c;*.h" << true;
    QTest::newRow("*.c;*.h main.h") << "main.h" << "*.c;*.h" << true;
    QTest::newRow("*.c;*.h main.cpp") << "main.cpp" << "*.c;*.h" << false;
    QTest::newRow("*.c;*.h MAIN.C") << "MAIN.C" << "*.c;*.h" << false;
    QTest::newRow("*.[ch] main.c") << "main.c" << "*.[ch]" << true;
    QTest::newRow("*.[ch] main.h") << "main.h" << "*.[ch]" << true;
    QTest::newRow("*.[ch] main.x") << "main.x" << "*.[ch]" << false;
    QTest::newRow("?.txt a.txt") << "a.txt" << "?.txt" << true;
    QTest::newRow("?.txt ab.txt") << "ab.txt" << "?.txt" << false;
    QTest::newRow("[!a]* b.txt") << "b.txt" << "[!a]*" << true;
    QTest::newRow("[!a]* a.txt") << "a.txt" << "[!a]*" << false;
    QTest::newRow("[a-c].txt b.txt") << "b.txt" << "[a-c].txt" << true;
    QTest::newRow("unclosed [ is literal") << "a[b" << "a[b" << true;
    QTest::newRow("empty pieces dropped") << "main.c" << ";;*.c;" << true;
    QTest::newRow("only empty pieces") << "main.c" << ";;" << false;
}

void ZazodDocumentVariablesTest::wildcardGuard()
{
    QFETCH(QString, fileName);
    QFETCH(QString, patterns);
    QFETCH(bool, applies);

    const QString path = m_dir->filePath(fileName);
    QVERIFY(VexaTest::writeFile(path, "text\n"));
    MessageDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    doc.readVariableLine(QStringLiteral("// zazod-wildcard(%1): probe yes;").arg(patterns));
    QCOMPARE(doc.variable(QStringLiteral("probe")), applies ? QStringLiteral("yes") : QString());
}

void ZazodDocumentVariablesTest::mimeGuard()
{
    const QString path = m_dir->filePath(QStringLiteral("main.c"));
    QVERIFY(VexaTest::writeFile(path, "int main() { return 0; }\n"));
    MessageDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    const QString type = doc.mimeType();
    QCOMPARE(type, QStringLiteral("text/x-csrc"));

    doc.readVariableLine(QStringLiteral("zazod-mimetype(text/x-csrc;text/x-chdr): exact yes;"));
    // No wildcards, no parents, no other case.
    doc.readVariableLine(QStringLiteral("zazod-mimetype(text/*): star yes;"));
    doc.readVariableLine(QStringLiteral("zazod-mimetype(text/plain): parent yes;"));
    doc.readVariableLine(QStringLiteral("zazod-mimetype(TEXT/X-CSRC): upper yes;"));
    QCOMPARE(stored(doc), QStringLiteral("exact=yes"));
}

void ZazodDocumentVariablesTest::colours_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");

    QTest::newRow("#rgb") << "#123" << true;
    QTest::newRow("#rrggbb") << "#112233" << true;
    QTest::newRow("9 digits") << "#111222333" << true;
    QTest::newRow("12 digits") << "#111122223333" << true;
    QTest::newRow("keyword") << "blue" << true;
    QTest::newRow("misspelt keyword") << "bleu" << false;
    QTest::newRow("5 digits") << "#12345" << false;
    QTest::newRow("empty") << "" << false;
}

void ZazodDocumentVariablesTest::colours()
{
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QColor colour;
    QCOMPARE(ZazodDocument::checkColorValue(value, colour), valid);
    QCOMPARE(colour.isValid(), valid);
}

void ZazodDocumentVariablesTest::booleans_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("result");

    QTest::newRow("1") << "1" << true << true;
    QTest::newRow("On") << " On " << true << true;
    QTest::newRow("TRUE") << "TRUE" << true << true;
    QTest::newRow("0") << "0" << true << false;
    QTest::newRow("off") << "off" << true << false;
    QTest::newRow("False") << "False" << true << false;
    QTest::newRow("yes") << "yes" << false << false;
    QTest::newRow("2") << "2" << false << false;
}

void ZazodDocumentVariablesTest::booleans()
{
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QFETCH(bool, result);
    bool b = !result;
    QCOMPARE(ZazodDocument::checkBoolValue(value, &b), valid);
    if (valid)
        QCOMPARE(b, result);
}

void ZazodDocumentVariablesTest::setVariable()
{
    MessageDocument doc;
    QCOMPARE(doc.setVariable(QStringLiteral("foo"), QStringLiteral("bar")), QStringLiteral("bar"));
    QCOMPARE(doc.variable(QStringLiteral("foo")), QStringLiteral("bar"));

    doc.config()->setTabWidth(8);
    const QString result = doc.setVariable(QStringLiteral("tab-width"), QStringLiteral("4"));
    QVERIFY(result.isNull());
    QCOMPARE(doc.config()->tabWidth(), 4);
    QVERIFY(doc.variable(QStringLiteral("missing")).isNull());
}

void ZazodDocumentVariablesTest::dirConfigSearch_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<QStringList>("configs");
    QTest::addColumn<QString>("expected");

    // The file lies in a/b/c; configs name the folders that have a file.
    QTest::newRow("nearest wins even without a valid line")
        << 9 << QStringList{"a/b/c:nothing here", "a/b:from b x;"} << "";
    QTest::newRow("parent found") << 9 << QStringList{"a/b:from b x;"} << "from=b x";
    QTest::newRow("depth 0: own folder only") << 0 << QStringList{"a/b:from b x;"} << "";
    QTest::newRow("depth 0: own folder") << 0 << QStringList{"a/b/c:from c;"} << "from=c";
    QTest::newRow("depth 1 reaches the parent") << 1 << QStringList{"a/b:from b;"} << "from=b";
    QTest::newRow("depth 1 stops before the grandparent") << 1 << QStringList{"a:from a;"} << "";
    QTest::newRow("depth -1: none") << -1 << QStringList{"a/b/c:from c;"} << "";
}

void ZazodDocumentVariablesTest::dirConfigSearch()
{
    QFETCH(int, depth);
    QFETCH(QStringList, configs);
    QFETCH(QString, expected);

    for (const QString &config : configs) {
        const QString folder = config.section(QLatin1Char(':'), 0, 0);
        const QString text = config.section(QLatin1Char(':'), 1);
        const QString line = text.contains(QLatin1Char(';')) ? QStringLiteral("zazod: ") + text : text;
        QVERIFY(VexaTest::writeFile(m_dir->filePath(folder + QLatin1String("/.orvikconfig")), line.toUtf8() + "\n"));
    }
    const QString path = m_dir->filePath(QStringLiteral("a/b/c/file.txt"));
    QVERIFY(VexaTest::writeFile(path, "text\n"));

    MessageDocument doc;
    doc.config()->setSearchDirConfigDepth(depth);
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    QCOMPARE(stored(doc), expected);
}

void ZazodDocumentVariablesTest::dirConfigFirst32Lines()
{
    QByteArray text;
    for (int i = 0; i < 40; ++i)
        text += "zazod: v" + QByteArray::number(i) + " x;\n";
    QVERIFY(VexaTest::writeFile(m_dir->filePath(QStringLiteral(".orvikconfig")), text));
    const QString path = m_dir->filePath(QStringLiteral("file.txt"));
    QVERIFY(VexaTest::writeFile(path, "text\n"));

    MessageDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    QCOMPARE(doc.storedVariables().size(), 32);
    QVERIFY2(doc.storedVariables().contains(QStringLiteral("v31")),
             qPrintable(QStringList(doc.storedVariables().keys()).join(QLatin1Char('|'))));
    QVERIFY2(!doc.storedVariables().contains(QStringLiteral("v32")),
             qPrintable(QStringList(doc.storedVariables().keys()).join(QLatin1Char('|'))));
}

void ZazodDocumentVariablesTest::dirConfigNotARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a FIFO") << "fifo";
}

void ZazodDocumentVariablesTest::dirConfigNotARegularFile()
{
    QFETCH(QString, kind);

    QVERIFY(VexaTest::writeFile(m_dir->filePath(QStringLiteral(".orvikconfig")), "zazod: from parent;\n"));
    const QString blocker = m_dir->filePath(QStringLiteral("sub/.orvikconfig"));
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("sub"))));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(blocker));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(blocker).constData(), 0600), 0);
    const QString path = m_dir->filePath(QStringLiteral("sub/file.txt"));
    QVERIFY(VexaTest::writeFile(path, "text\n"));

    // Skipped without blocking; the search goes on upwards.
    MessageDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    QCOMPARE(stored(doc), QStringLiteral("from=parent"));
}

void ZazodDocumentVariablesTest::deprecatedNames_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("warning");

    QTest::newRow("remove-trailing-space")
        << "zazod: remove-trailing-space on;" << 1
        << "Using deprecated modeline 'remove-trailing-space'. Please replace with 'remove-trailing-spaces "
           "modified;', see ";
    QTest::newRow("replace-trailing-space-save")
        << "zazod: replace-trailing-space-save true;" << 2
        << "Using deprecated modeline 'replace-trailing-space-save'. Please replace with 'remove-trailing-spaces "
           "all;', see ";
}

void ZazodDocumentVariablesTest::deprecatedNames()
{
    QFETCH(QString, line);
    QFETCH(int, mode);
    QFETCH(QString, warning);

    MessageDocument doc;
    doc.config()->setRemoveSpaces(0);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    VexaTest::MessageCapture capture;
    doc.readVariableLine(line);
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(int(doc.config()->removeSpaces()), mode);

    const QStringList warnings = capture.texts(QtWarningMsg);
    bool found = false;
    for (const QString &text : warnings) {
        if (text.contains(warning) && text.contains(QLatin1String("#variable-remove-trailing-spaces")))
            found = true;
    }
    QVERIFY2(found, qPrintable(warnings.join(QLatin1Char('\n'))));
    bool logged = false;
    for (const VexaTest::MessageCapture::Message &m : capture.messages()) {
        if (m.text.contains(QLatin1String("normal variable line zazod: matched: ")))
            logged = true;
    }
    QVERIFY(logged);
}

QTEST_MAIN(ZazodDocumentVariablesTest)

#include "orvikdocumentvariablestest.moc"
