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
    // QMap iterates in key order, so the text does not depend on the order of assignments: foo
    // then baz gives "baz=qux,foo=bar", and capitals sort before small letters, as in
    // "Foo=1,foo=2". An empty map gives an empty string.
    QStringList pairs;
    const QMap<QString, QString> &vars = doc.storedVariables();
    for (auto it = vars.constBegin(); it != vars.constEnd(); ++it)
        pairs << it.key() + QLatin1Char('=') + it.value();
    return pairs.join(QLatin1Char(','));
}
}

// Qt Test runs the slots in the order of their declaration and calls each test once for every row
// of the slot with the same name plus _data. Each test builds its own MessageDocument, but some
// also write to the global configurations, and those values outlast the test.
class ZazodDocumentVariablesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // files left by an earlier one.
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
    void dirConfigOutOfRange();
    void viewNumbers_data();
    void viewNumbers();
    void repeatedModeAppliedOnce();
    void deprecatedNames_data();
    void deprecatedNames();

private:
    // Owns the folder of the current row. QTemporaryDir deletes its folder and the contents when
    // it is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void ZazodDocumentVariablesTest::init()
{
    // The new folder is made before reset() destroys the old one, so the two cannot share a path.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void ZazodDocumentVariablesTest::lineForms_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no marker") << "tab-width 4; foo bar" << "";
    QTest::newRow("plain form after a comment leader") << "# zazod: foo bar; baz qux" << "baz=qux,foo=bar";
    // Blanks around the value are dropped while those inside it stay, so "  a b c  " is stored as
    // "a b c".
    QTest::newRow("value with blanks, trimmed") << "zazod: foo  a b c  ;" << "foo=a b c";
    QTest::newRow("text after the last semicolon skipped") << "/* zazod: foo 1; bar 2; */" << "bar=2,foo=1";
    QTest::newRow("closer without semicolon joins the value") << "/* zazod: foo 4 */" << "foo=4 */";
    QTest::newRow("later assignment replaces") << "zazod: foo 1; foo 2;" << "foo=2";
    QTest::newRow("names are case-sensitive") << "zazod: Foo 1; foo 2;" << "Foo=1,foo=2";
    QTest::newRow("name without value ignored") << "zazod: lonely;" << "";
    QTest::newRow("marker with another case ignored") << "Zazod: foo 1;" << "";
    // The document has no name that fits *.none, so a stored foo shows that the plain marker later
    // in the line was used and the guard was not asked.
    QTest::newRow("plain form wins over a guard") << "zazod-wildcard(*.none): zazod: foo 1;" << "foo=1";
    // A hex escape in C++ takes in as many hex digits as follow it. Here the blank and the equals
    // sign end the last escape of each literal; a letter from a to f or a digit in that place
    // would change the name.
    QTest::newRow("unicode name") << QString::fromUtf8("zazod: f\xC3\xBC\xC3\x9F 1;")
                                  << QString::fromUtf8("f\xC3\xBC\xC3\x9F=1");
}

void ZazodDocumentVariablesTest::lineForms()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);

    MessageDocument doc;
    // The spy must exist before the line is read, as it records only signals sent after its
    // creation.
    QSignalSpy changed(&doc, &ZazodDocument::variableChanged);
    doc.readVariableLine(line);
    QCOMPARE(stored(doc), expected);
    // At least one signal is asked for, not an exact count, because a row may assign several
    // variables or the same one twice.
    if (!expected.isEmpty()) {
        QVERIFY2(changed.count() >= 1, qPrintable(QStringLiteral("%1 signals").arg(changed.count())));
        // QCOMPARE needs the same type on both sides, and the signal carries a Penna::Document
        // pointer, hence the cast of the document's address.
        QCOMPARE(changed.first().at(0).value<Penna::Document *>(), static_cast<Penna::Document *>(&doc));
    }
}

void ZazodDocumentVariablesTest::settings_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("key");
    // The value the setting must have after the line, whether the line changed it or was refused.
    // It is compared as text.
    QTest::addColumn<QVariant>("value");
    // What must be left among the stored variables. Empty means that nothing was stored, either
    // because the settings took the values or because a bad one was dropped.
    QTest::addColumn<QString>("storedAfter");

    QTest::newRow("three at once") << "/* zazod: tab-width 4; indent-width 4; replace-tabs on; */" << "tab-width"
                                   << QVariant(4) << "";
    QTest::newRow("bad tab width is stored")
        << "/* zazod: tab-width 4 */" << "tab-width" << QVariant(8) << "tab-width=4 */";
    QTest::newRow("indent width") << "zazod: indent-width 3;" << "indent-width" << QVariant(3) << "";
    QTest::newRow("eol in capitals") << "zazod: eol DOS;" << "eol" << QVariant(1) << "";
    QTest::newRow("end-of-line mac") << "zazod: end-of-line mac;" << "eol" << QVariant(2) << "";
    // An unknown line ending is dropped without being stored, unlike a bad tab width. The 0
    // expected here is the value set before the line is read.
    QTest::newRow("eol cr changes and stores nothing") << "zazod: eol cr;" << "eol" << QVariant(0) << "";
    QTest::newRow("bom") << "zazod: bom on;" << "bom" << QVariant(true) << "";
    // A bad value for the byte order mark is dropped, while a bad word-wrap value a few rows below
    // is stored. The two must not be folded into one rule.
    QTest::newRow("bad bom ignored") << "zazod: byte-order-marker maybe;" << "bom" << QVariant(false) << "";
    QTest::newRow("word wrap column") << "zazod: word-wrap-column 72;" << "word-wrap-column" << QVariant(72) << "";
    QTest::newRow("word wrap column 0 is stored")
        << "zazod: word-wrap-column 0;" << "word-wrap-column" << QVariant(80) << "word-wrap-column=0";
    QTest::newRow("word wrap") << "zazod: word-wrap true;" << "word-wrap" << QVariant(true) << "";
    QTest::newRow("bad boolean falls through")
        << "zazod: word-wrap sometimes;" << "word-wrap" << QVariant(false) << "word-wrap=sometimes";
    // The text is taken over as the mode without a check against known modes at this point.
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
    // The UTF-8 expected here is the encoding that settings() sets first. The refused name is not
    // stored either.
    QTest::newRow("unknown encoding keeps the old")
        << "zazod: encoding bogus-codec;" << "encoding" << QVariant(QStringLiteral("UTF-8")) << "";
    QTest::newRow("dictionary") << "zazod: default-dictionary de_DE;" << "dictionary"
                                << QVariant(QStringLiteral("de_DE")) << "";
    QTest::newRow("show tabs") << "zazod: show-tabs off;" << "show-tabs" << QVariant(false) << "";
    QTest::newRow("newline at eof") << "zazod: newline-at-eof 1;" << "newline-at-eof" << QVariant(true) << "";

    // Numbers out of their range fail the check like any bad value.
    QTest::newRow("tab width 200") << "zazod: tab-width 200;" << "tab-width" << QVariant(200) << "";
    // The limit is inclusive: 200 in the row above is applied, 201 is refused, leaves the width at
    // 8 and ends up as a stored variable.
    QTest::newRow("tab width 201 is stored")
        << "zazod: tab-width 201;" << "tab-width" << QVariant(8) << "tab-width=201";
    // Only the refused pair is stored. The valid replace-tabs after it is taken as a setting, so
    // it does not show up in the expected text.
    QTest::newRow("tab width largest 32-bit is stored") << "// zazod: tab-width 2147483647; replace-tabs on;"
                                                        << "tab-width" << QVariant(8) << "tab-width=2147483647";
    // The number does not fit in 32 bits. It must be refused and stored with its digits unchanged,
    // not cut down to some smaller width.
    QTest::newRow("tab width largest 64-bit is stored") << "zazod: tab-width 9223372036854775807;"
                                                        << "tab-width" << QVariant(8)
                                                        << "tab-width=9223372036854775807";
    QTest::newRow("tab width 0 is stored") << "zazod: tab-width 0;" << "tab-width" << QVariant(8) << "tab-width=0";
    QTest::newRow("tab width -4 is stored")
        << "zazod: tab-width -4;" << "tab-width" << QVariant(8) << "tab-width=-4";
    // settings() sets no indent width before reading the line, so the expected 2 is the width the
    // document starts with. A different default needs a change here.
    QTest::newRow("indent width 100000000 is stored")
        << "zazod: indent-width 100000000;" << "indent-width" << QVariant(2) << "indent-width=100000000";
    QTest::newRow("indent width 200") << "zazod: indent-width 200;" << "indent-width" << QVariant(200) << "";
    QTest::newRow("word wrap column 4096")
        << "zazod: word-wrap-column 4096;" << "word-wrap-column" << QVariant(4096) << "";
    // The largest column is 4096. One more is refused, so the 80 set beforehand stays.
    QTest::newRow("word wrap column 4097 is stored")
        << "zazod: word-wrap-column 4097;" << "word-wrap-column" << QVariant(80) << "word-wrap-column=4097";
    // Each assignment stands by itself: 3 is applied, the second value is refused and stored, and
    // the refusal does not undo the 3.
    QTest::newRow("a bad value after a good one keeps the good one")
        << "zazod: tab-width 3; tab-width 2147483647;" << "tab-width" << QVariant(3) << "tab-width=2147483647";
    // 2000 repeats of the pair make 4000 assignments on one line. The last one is tab-width 5, so
    // 5 must remain.
    QTest::newRow("thousands of repeats, the last wins")
        << QStringLiteral("zazod:") + QStringLiteral(" tab-width 3; tab-width 5;").repeated(2000) << "tab-width"
        << QVariant(5) << "";
}

void ZazodDocumentVariablesTest::settings()
{
    QFETCH(QString, line);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, storedAfter);

    MessageDocument doc;
    ZazodDocumentConfig *c = doc.config();
    // Known starting values, so that a refused assignment can be told from an applied one. Most
    // rows that expect a change expect something other than the value set here; show-tabs starts
    // at true because its row turns it off.
    c->setTabWidth(8);
    c->setEol(0);
    c->setBom(false);
    c->setWordWrapAt(80);
    c->setWordWrap(false);
    c->setShowTabs(true);
    c->setNewLineAtEof(false);
    // Checked because the row with the unknown encoding depends on UTF-8 really being in place.
    QVERIFY(doc.setEncoding(QStringLiteral("UTF-8")));
    QSignalSpy changed(&doc, &ZazodDocument::variableChanged);

    doc.readVariableLine(line);

    // Stays an invalid QVariant when a row names a key that the chain below lacks. Its text is
    // then empty and the comparison fails, so a new key in the table needs a branch here.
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
    // Compared as text because the getters return different types. A bool becomes "true" or
    // "false" and the number 1 becomes "1", so the table can hold plain QVariants.
    QCOMPARE(actual.toString(), value.toString());
    QCOMPARE(stored(doc), storedAfter);
    // The signal goes with storing and not with changing a setting. A row with two assignments of
    // which one is refused, such as tab-width 3 and then 2147483647, therefore counts one signal.
    QCOMPARE(changed.count(), storedAfter.isEmpty() ? 0 : 1);
}

void ZazodDocumentVariablesTest::replaceTabsAgainstSpaceIndent_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("replaceTabs");

    // An explicit replace-tabs beats space-indent in either order, so the decision cannot be made
    // while reading the first of the two.
    QTest::newRow("replace-tabs false then space-indent true")
        << "zazod: replace-tabs false; space-indent true;" << false;
    QTest::newRow("space-indent true then replace-tabs false")
        << "zazod: space-indent true; replace-tabs false;" << false;
    QTest::newRow("space-indent alone") << "zazod: space-indent on;" << true;
    // A refused value is no explicit choice, so space-indent still turns the replacing of tabs on.
    QTest::newRow("bad replace-tabs does not count") << "zazod: replace-tabs dunno; space-indent on;" << true;
}

void ZazodDocumentVariablesTest::replaceTabsAgainstSpaceIndent()
{
    QFETCH(QString, line);
    QFETCH(bool, replaceTabs);

    MessageDocument doc;
    // Start from the opposite of the expected value, so that a line without any effect fails the
    // test.
    doc.config()->setReplaceTabsDyn(!replaceTabs);
    doc.readVariableLine(line);
    QCOMPARE(doc.config()->replaceTabsDyn(), replaceTabs);
}

void ZazodDocumentVariablesTest::viewVariablesNeverStored()
{
    // The document has no view here. The names must be known as view variables even so, or they
    // would be stored as unknown ones.
    MessageDocument doc;
    QSignalSpy changed(&doc, &ZazodDocument::variableChanged);
    // Two of the values are bad on purpose: "maybe" is no boolean and "bleu" no colour. Neither
    // good nor bad values of view variables may be stored or signalled.
    doc.readVariableLine(QStringLiteral("zazod: bookmark-sorting 1; dynamic-word-wrap-indicators 2; "
                                        "line-numbers maybe; background-color bleu;"));
    QCOMPARE(stored(doc), QString());
    QCOMPARE(changed.count(), 0);
}

void ZazodDocumentVariablesTest::viewAndRendererVariables()
{
    MessageDocument doc;
    // Two views, to show that one line in the document reaches each of them and not just the
    // first.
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

void ZazodDocumentVariablesTest::viewNumbers_data()
{
    // Rows leave out the marker and the last semicolon, which viewNumbers() adds. A row with two
    // assignments supplies the semicolon between them.
    QTest::addColumn<QString>("assignment");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("autoCenterLines");

    // The view starts with font size 11 and 2 auto-center lines.
    QTest::newRow("font size 1000") << "font-size 1000" << 1000 << 2;
    QTest::newRow("font size 1") << "font-size 1" << 1 << 2;
    // Font sizes run from 1 to 1000, both included. 1001 is refused and the view keeps its 11.
    QTest::newRow("font size 1001") << "font-size 1001" << 11 << 2;
    QTest::newRow("font size largest 32-bit") << "font-size 2147483647" << 11 << 2;
    QTest::newRow("font size largest 64-bit") << "font-size 9223372036854775807" << 11 << 2;
    QTest::newRow("font size 0") << "font-size 0" << 11 << 2;
    QTest::newRow("font size -12") << "font-size -12" << 11 << 2;
    QTest::newRow("font size big") << "font-size big" << 11 << 2;
    // 14 is applied first and the refused 0 leaves it alone. The view does not fall back to the 11
    // it started with.
    QTest::newRow("a bad font size after a good one") << "font-size 14; font-size 0" << 14 << 2;
    QTest::newRow("auto-center lines 5") << "auto-center-lines 5" << 11 << 5;
    QTest::newRow("auto-center lines -1") << "auto-center-lines -1" << 11 << 2;
    // Zero is a valid number of lines here, though not a valid font size. Only negative numbers
    // such as the -1 above are refused.
    QTest::newRow("auto-center lines 0 after 5") << "auto-center-lines 5; auto-center-lines 0" << 11 << 0;
}

void ZazodDocumentVariablesTest::viewNumbers()
{
    QFETCH(QString, assignment);
    QFETCH(int, fontSize);
    QFETCH(int, autoCenterLines);

    MessageDocument doc;
    // Declared after the document, so the view is destroyed first and the document is still there
    // while it goes.
    std::unique_ptr<ZazodView> view(static_cast<ZazodView *>(doc.createView(nullptr)));
    // This is a copy of the font, so the new size counts only once setFont() has handed it back.
    QFont font = view->renderer()->config()->font();
    font.setPointSize(11);
    view->renderer()->config()->setFont(font);
    view->config()->setAutoCenterLines(2);
    QSignalSpy changed(&doc, &ZazodDocument::variableChanged);

    doc.readVariableLine(QStringLiteral("zazod: %1;").arg(assignment));
    QCOMPARE(view->renderer()->config()->font().pointSize(), fontSize);
    QCOMPARE(view->config()->autoCenterLines(), autoCenterLines);
    // Refused view numbers are dropped. This differs from a refused tab width, which is stored and
    // signalled.
    QCOMPARE(stored(doc), QString());
    QCOMPARE(changed.count(), 0);
}

void ZazodDocumentVariablesTest::repeatedModeAppliedOnce()
{
    // Twenty lines of 4,000 characters that switch the file type back and
    // forth: the last choice is applied, once.
    MessageDocument doc;
    QStringList lines;
    // Twenty lines are exactly the first ten and the last ten that readVariables() looks at (see
    // windows_data()). With more lines, those in the middle would be skipped and the test would
    // cover less.
    for (int i = 0; i < 20; ++i) {
        QString text = QStringLiteral("// zazod:");
        // The marker has 9 characters and each piece 25, so 160 pieces are added and the line ends
        // at 4009. Over twenty lines this makes 6400 mode assignments.
        while (text.size() < 4000)
            text += QStringLiteral(" mode First; mode Second;");
        lines << text;
    }
    // Appended to the last line, so Third is the last choice in the whole document. The tab width
    // after it shows that the rest of the line still counts.
    lines.last() += QStringLiteral(" mode Third; tab-width 3;");
    fill(doc, lines);
    doc.config()->setTabWidth(8);

    // Created after the text is filled in, so that only mode changes made by readVariables() are
    // counted.
    QSignalSpy modes(&doc, &ZazodDocument::modeChanged);
    doc.readVariables();
    QCOMPARE(doc.mode(), QStringLiteral("Third"));
    QCOMPARE(modes.count(), 1);
    QCOMPARE(doc.config()->tabWidth(), 3);
}

void ZazodDocumentVariablesTest::onlyViewAndRenderer()
{
    MessageDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    doc.config()->setTabWidth(8);
    view->config()->setLineNumbers(false);
    // With true as the second argument, only view and renderer variables count. The tab width is
    // not applied and foo is not stored.
    doc.readVariableLine(QStringLiteral("zazod: tab-width 3; line-numbers on; foo bar;"), true);
    QVERIFY(view->config()->lineNumbers());
    QCOMPARE(doc.config()->tabWidth(), 8);
    QCOMPARE(stored(doc), QString());

    // A view added later gets the document's view variables, and only those.
    fill(doc, {QStringLiteral("zazod: icon-border on; tab-width 2; other x;")});
    // The global value is off, so an icon border in the new view can only come from the line in
    // the document.
    ZazodViewConfig::global()->setIconBar(false);
    auto *later = static_cast<ZazodView *>(doc.createView(nullptr));
    QVERIFY(later->config()->iconBar());
    QCOMPARE(doc.config()->tabWidth(), 8);
    QCOMPARE(stored(doc), QString());
}

void ZazodDocumentVariablesTest::windows_data()
{
    QTest::addColumn<int>("lineCount");
    // The line numbers expected in the order of reading, not just as a set.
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
    // Each line assigns a name of its own, such as line12, and mid(4) cuts off "line" to leave the
    // number 12. The connection is made after the text is filled in, so it reports only what the
    // call below reads.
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
    // Matching respects case, whatever the file system does.
    QTest::newRow("*.c;*.h MAIN.C") << "MAIN.C" << "*.c;*.h" << false;
    QTest::newRow("*.[ch] main.c") << "main.c" << "*.[ch]" << true;
    QTest::newRow("*.[ch] main.h") << "main.h" << "*.[ch]" << true;
    QTest::newRow("*.[ch] main.x") << "main.x" << "*.[ch]" << false;
    QTest::newRow("?.txt a.txt") << "a.txt" << "?.txt" << true;
    QTest::newRow("?.txt ab.txt") << "ab.txt" << "?.txt" << false;
    QTest::newRow("[!a]* b.txt") << "b.txt" << "[!a]*" << true;
    QTest::newRow("[!a]* a.txt") << "a.txt" << "[!a]*" << false;
    QTest::newRow("[a-c].txt b.txt") << "b.txt" << "[a-c].txt" << true;
    // A bracket that is not closed stands for itself, so the pattern a[b fits the file named a[b.
    QTest::newRow("unclosed [ is literal") << "a[b" << "a[b" << true;
    QTest::newRow("empty pieces dropped") << "main.c" << ";;*.c;" << true;
    // Once the empty pieces are dropped no pattern is left, and an empty list matches no file. It
    // does not mean that the guard is open.
    QTest::newRow("only empty pieces") << "main.c" << ";;" << false;
    // Each star tried at every place would take longer than a lifetime.
    QTest::newRow("many stars that fail at the end")
        << QString(120, QLatin1Char('a')) << QStringLiteral("*a").repeated(30) + QLatin1Char('b') << false;
    // The thirty "*a" pieces share the 120 letters and the last "*b" takes the final b. A match
    // must come as quickly as a failure.
    QTest::newRow("many stars that match") << QString(120, QLatin1Char('a')) + QLatin1Char('b')
                                           << QStringLiteral("*a").repeated(30) + QStringLiteral("*b") << true;
}

void ZazodDocumentVariablesTest::wildcardGuard()
{
    QFETCH(QString, fileName);
    QFETCH(QString, patterns);
    QFETCH(bool, applies);

    const QString path = m_dir->filePath(fileName);
    QVERIFY(VexaTest::writeFile(path, "text\n"));
    MessageDocument doc;
    // The guard needs a file name, and the document gets one by opening a real file.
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
    // The guards below depend on this type. If the MIME database of the system gives another one,
    // the test stops here with a clear reason.
    QCOMPARE(type, QStringLiteral("text/x-csrc"));

    // The semicolon inside the parentheses separates two types. Those that separate assignments
    // come after the colon.
    doc.readVariableLine(QStringLiteral("zazod-mimetype(text/x-csrc;text/x-chdr): exact yes;"));
    // No wildcards, no parents, no other case.
    doc.readVariableLine(QStringLiteral("zazod-mimetype(text/*): star yes;"));
    // C source is a kind of plain text in the MIME database, but the guard compares names only, so
    // the parent type does not match.
    doc.readVariableLine(QStringLiteral("zazod-mimetype(text/plain): parent yes;"));
    doc.readVariableLine(QStringLiteral("zazod-mimetype(TEXT/X-CSRC): upper yes;"));
    // One comparison covers the four lines: a guard that let too much through would add star,
    // parent or upper to the text.
    QCOMPARE(stored(doc), QStringLiteral("exact=yes"));
}

void ZazodDocumentVariablesTest::colours_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");

    QTest::newRow("#rgb") << "#123" << true;
    QTest::newRow("#rrggbb") << "#112233" << true;
    // Three digits each for red, green and blue; the row below has four each.
    QTest::newRow("9 digits") << "#111222333" << true;
    QTest::newRow("12 digits") << "#111122223333" << true;
    QTest::newRow("keyword") << "blue" << true;
    QTest::newRow("misspelt keyword") << "bleu" << false;
    // Five digits cannot be split evenly among three channels.
    QTest::newRow("5 digits") << "#12345" << false;
    QTest::newRow("empty") << "" << false;
}

void ZazodDocumentVariablesTest::colours()
{
    QFETCH(QString, value);
    QFETCH(bool, valid);
    // A default QColor is invalid, so the second check below also shows that an accepted value was
    // really written to it.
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
    // Blanks around the word and its case are ignored.
    QTest::newRow("On") << " On " << true << true;
    QTest::newRow("TRUE") << "TRUE" << true << true;
    QTest::newRow("0") << "0" << true << false;
    QTest::newRow("off") << "off" << true << false;
    QTest::newRow("False") << "False" << true << false;
    QTest::newRow("yes") << "yes" << false << false;
    // Of the numbers only 0 and 1 count as booleans; other numbers are not taken as true.
    QTest::newRow("2") << "2" << false << false;
}

void ZazodDocumentVariablesTest::booleans()
{
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QFETCH(bool, result);
    // Starts as the opposite of the expected result, so a check that accepts the value without
    // writing it is caught. For refused values only the return value is tested.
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
    // A known setting goes to the configuration and is not stored, so there is no stored value to
    // return.
    const QString result = doc.setVariable(QStringLiteral("tab-width"), QStringLiteral("4"));
    // isNull() is stricter than a comparison with QString(), which an empty string would also
    // pass.
    QVERIFY(result.isNull());
    QCOMPARE(doc.config()->tabWidth(), 4);
    QVERIFY(doc.variable(QStringLiteral("missing")).isNull());
}

void ZazodDocumentVariablesTest::dirConfigSearch_data()
{
    // How many folders the search may climb above the file's own: 0 looks only there, 1 also in
    // the parent, and a negative number turns the search off.
    QTest::addColumn<int>("depth");
    // Each entry is a folder, a colon and the text of its file.
    QTest::addColumn<QStringList>("configs");
    QTest::addColumn<QString>("expected");

    // The file lies in a/b/c; configs name the folders that have a file.
    QTest::newRow("nearest wins even without a valid line")
        << 9 << QStringList{"a/b/c:nothing here", "a/b:from b x;"} << "";
    QTest::newRow("parent found") << 9 << QStringList{"a/b:from b x;"} << "from=b x";
    QTest::newRow("depth 0: own folder only") << 0 << QStringList{"a/b:from b x;"} << "";
    QTest::newRow("depth 0: own folder") << 0 << QStringList{"a/b/c:from c;"} << "from=c";
    QTest::newRow("depth 1 reaches the parent") << 1 << QStringList{"a/b:from b;"} << "from=b";
    // From a/b/c one step up reaches a/b. The file in a is two steps away and is not found.
    QTest::newRow("depth 1 stops before the grandparent") << 1 << QStringList{"a:from a;"} << "";
    QTest::newRow("depth -1: none") << -1 << QStringList{"a/b/c:from c;"} << "";
}

void ZazodDocumentVariablesTest::dirConfigSearch()
{
    QFETCH(int, depth);
    QFETCH(QStringList, configs);
    QFETCH(QString, expected);

    for (const QString &config : configs) {
        // Only the first colon splits the entry. "a/b:from b x;" gives the folder a/b and the text
        // "from b x;", which is written as "zazod: from b x;" and read as from with the value "b
        // x".
        const QString folder = config.section(QLatin1Char(':'), 0, 0);
        const QString text = config.section(QLatin1Char(':'), 1);
        // Text without a semicolon is written without the marker, which makes a file that exists
        // but sets nothing.
        const QString line = text.contains(QLatin1Char(';')) ? QStringLiteral("zazod: ") + text : text;
        QVERIFY(VexaTest::writeFile(m_dir->filePath(folder + QLatin1String("/.orvikconfig")), line.toUtf8() + "\n"));
    }
    const QString path = m_dir->filePath(QStringLiteral("a/b/c/file.txt"));
    // The opened file has no variables of its own, so what is stored must come from a directory
    // file. The test makes no folders itself and relies on writeFile() for a/b/c.
    QVERIFY(VexaTest::writeFile(path, "text\n"));

    MessageDocument doc;
    // Must be set before openUrl(), because the search takes place while the file is opened.
    doc.config()->setSearchDirConfigDepth(depth);
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    QCOMPARE(stored(doc), expected);
}

void ZazodDocumentVariablesTest::dirConfigFirst32Lines()
{
    QByteArray text;
    // Forty lines with names v0 to v39, of which the first 32, v0 to v31, may be read.
    for (int i = 0; i < 40; ++i)
        text += "zazod: v" + QByteArray::number(i) + " x;\n";
    QVERIFY(VexaTest::writeFile(m_dir->filePath(QStringLiteral(".orvikconfig")), text));
    const QString path = m_dir->filePath(QStringLiteral("file.txt"));
    QVERIFY(VexaTest::writeFile(path, "text\n"));

    MessageDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    // The count alone would not tell which lines were read, so the names on both sides of the
    // limit are checked as well.
    QCOMPARE(doc.storedVariables().size(), 32);
    QVERIFY2(doc.storedVariables().contains(QStringLiteral("v31")),
             qPrintable(QStringList(doc.storedVariables().keys()).join(QLatin1Char('|'))));
    QVERIFY2(!doc.storedVariables().contains(QStringLiteral("v32")),
             qPrintable(QStringList(doc.storedVariables().keys()).join(QLatin1Char('|'))));
}

void ZazodDocumentVariablesTest::dirConfigNotARegularFile_data()
{
    // For a sparse file the size in bytes follows the colon.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a folder") << "folder" << "from=parent";
    QTest::newRow("a FIFO") << "fifo" << "from=parent";
    // A few lines of variables, not a file to fill the memory with.
    QTest::newRow("a sparse file over 1 MiB") << "sparse:1048577" << "from=parent";
    QTest::newRow("a sparse file of 1 GiB") << "sparse:1073741824" << "from=parent";
    // Exactly 1 MiB is still accepted. The row with one byte more is skipped and the parent's file
    // is used.
    QTest::newRow("a file of 1 MiB is read") << "sparse:1048576" << "from=nearest";
}

void ZazodDocumentVariablesTest::dirConfigNotARegularFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);

    // The fallback one folder up. Finding its value shows that the nearer entry was passed over
    // and the search went on.
    QVERIFY(VexaTest::writeFile(m_dir->filePath(QStringLiteral(".orvikconfig")), "zazod: from parent;\n"));
    const QString blocker = m_dir->filePath(QStringLiteral("sub/.orvikconfig"));
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("sub"))));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(blocker));
    } else if (kind == QLatin1String("fifo")) {
        // Opening a FIFO for reading blocks until some process opens it for writing, and nothing
        // does so here. If the search opened it that way, the test would hang instead of failing.
        QCOMPARE(::mkfifo(QFile::encodeName(blocker).constData(), 0600), 0);
    } else {
        // A valid first line, then a hole of zeros up to the size.
        QVERIFY(VexaTest::writeFile(blocker, "zazod: from nearest;\n"));
        QFile file(blocker);
        // Growing the file by resize() writes no data, so on a file system with holes even the 1
        // GiB row takes next to no disk space.
        QVERIFY(file.resize(kind.section(QLatin1Char(':'), 1).toLongLong()));
    }
    const QString path = m_dir->filePath(QStringLiteral("sub/file.txt"));
    QVERIFY(VexaTest::writeFile(path, "text\n"));

    // Skipped without blocking; the search goes on upwards.
    MessageDocument doc;
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    QCOMPARE(stored(doc), expected);
}

void ZazodDocumentVariablesTest::dirConfigOutOfRange()
{
    // Three numbers are beyond their limits and replace-tabs is valid, so the file must be read
    // and only the bad values refused.
    QVERIFY(VexaTest::writeFile(m_dir->filePath(QStringLiteral(".orvikconfig")),
                                "// zazod: tab-width 2147483647; indent-width 100000000; replace-tabs on;\n"
                                "// zazod: word-wrap-column 2147483647;\n"));
    const QString path = m_dir->filePath(QStringLiteral("file.txt"));
    QVERIFY(VexaTest::writeFile(path, "text\n"));

    MessageDocument doc;
    // The document gets no widths of its own here, so the global ones must show through after the
    // refusals. They are not put back afterwards; settings(), which expects an indent width of 2,
    // is declared earlier and so runs before this.
    ZazodDocumentConfig::global()->setTabWidth(8);
    ZazodDocumentConfig::global()->setIndentationWidth(4);
    ZazodDocumentConfig::global()->setWordWrapAt(80);
    QVERIFY(doc.openUrl(VUrl::fromPath(path)));
    QCOMPARE(doc.config()->tabWidth(), 8);
    QCOMPARE(doc.config()->indentationWidth(), 4);
    QCOMPARE(doc.config()->wordWrapAt(), 80);
    QVERIFY(doc.config()->replaceTabsDyn());

    // A Tab typed in the document puts in a tab stop's spaces at most.
    std::unique_ptr<ZazodView> view(static_cast<ZazodView *>(doc.createView(nullptr)));
    // Column 4 is the end of "text".
    view->setCursorPosition(Penna::Cursor(0, 4));
    doc.typeChars(view.get(), QStringLiteral("\t"));
    // From column 4 the next tab stop at a width of 8 is column 8, so four spaces are added.
    QCOMPARE(doc.line(0), QStringLiteral("text    "));
}

void ZazodDocumentVariablesTest::deprecatedNames_data()
{
    QTest::addColumn<QString>("line");
    // The numbers are those of remove-trailing-spaces in settings_data(): 1 for modified lines, 2
    // for the whole text.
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
    // Start from 0, so that the expected 1 or 2 must come from the old name.
    doc.config()->setRemoveSpaces(0);
    // Lets debug messages through in each category, so that they can reach the capture below.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    VexaTest::MessageCapture capture;
    doc.readVariableLine(line);
    // The rules hold for the whole process. They are put back before the first check, since a
    // failing check returns from the function at once and would leave them on for the tests that
    // follow.
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(int(doc.config()->removeSpaces()), mode);

    const QStringList warnings = capture.texts(QtWarningMsg);
    bool found = false;
    for (const QString &text : warnings) {
        // The two ends of the warning are looked for separately, so the address between them is
        // not tied down by this test.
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

// The macro supplies main() and creates the application object that the views need before any slot
// runs. The moc file must be included because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(ZazodDocumentVariablesTest)

#include "orvikdocumentvariablestest.moc"
