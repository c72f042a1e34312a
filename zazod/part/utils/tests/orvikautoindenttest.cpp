// The document's indenter: the mode list, leading white space from the tab
// settings, one line set or shifted, the indentation kept on a line break,
// ranges indented by levels, choosing modes, and the view's Indentation
// menu.

#include "autoindenttestsupport.h"
#include "documentfixture.h"
#include "orvikautoindent.h"
#include "orvikconfig.h"
#include "orvikglobal.h"
#include "orvikindentscript.h"
#include "orvikmodemanager.h"
#include "orvikscriptmanager.h"
#include "orvikviewindentationaction.h"

#include <messagecapture.h>
#include <pennatest.h>
#include <vactioncollection.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vmenu.h>

#include <QActionGroup>
#include <QtTest>

#include <climits>

using namespace AutoIndentTest;
using namespace DocumentFixture;

namespace
{

// Checks the document's indenter by running it on small documents and comparing the resulting
// lines, the undo count and the modified state. The table tests take one row of settings, input
// and expected result, build a fresh document for it, call the indenter and compare. Mode tests go
// through the document's configuration or call setMode directly, and capture the warnings. Menu
// tests open the view's menu through its signal and trigger an entry, then look at the setting and
// the indenter's mode. The file types written at the start are the one piece of state kept outside
// a single test.
ZazodViewIndentationAction *indentationAction(ZazodView *view)
{
    // The cast yields null when the action is missing or has another type, so callers check the
    // result before they use it.
    return qobject_cast<ZazodViewIndentationAction *>(
        view->actionCollection()->action(QStringLiteral("tools_indentation")));
}

// Opens the menu as the user does and returns its entries.
QList<QAction *> openMenu(ZazodViewIndentationAction *action)
{
    // The entries are built in answer to this signal, so it has to be emitted before the list is
    // read. No menu appears on screen, which lets the test run without user input.
    emit action->menu()->aboutToShow();
    return action->menu()->actions();
}

// Stores a file type as a group of the mode configuration, with the indenter that documents of
// this type should get.
void writeFileType(const QString &name, const QString &indenter)
{
    VConfig config(QStringLiteral("orvikmoderc"), VConfig::NoGlobals);
    VConfigGroup group(&config, name);
    group.writeEntry("Section", "TTypes");
    group.writeEntry("Indenter", indenter);
    // Writes the entries to disk, since the editor reads the file through a configuration object
    // of its own.
    config.sync();
}
}

// QtTest runs the private slots in the order of declaration, after initTestCase. A slot ending in
// _data fills the table for the slot of the same name, which then runs once per row, so both must
// be renamed together. The class has no fields; a test that needs a document creates its own.
class ZazodAutoIndentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void modeList();
    void tabString_data();
    void tabString();
    void doIndent_data();
    void doIndent();
    void unchangedLineGetsNoEdit();
    void doIndentRelative_data();
    void doIndentRelative();
    void keepIndent_data();
    void keepIndent();
    void returnThroughDocument();
    void changeIndent_data();
    void changeIndent();
    void linesOutsideTheDocument();
    void readOnlyDocument();
    void defaultsBeforeUpdateConfig();
    void setMode_data();
    void setMode();
    void setModeWithCurrentIdentifier();
    void updateConfigRereads();
    void menuEntries();
    void menuChoiceIsTheUsers();
};

void ZazodAutoIndentTest::initTestCase()
{
    // The file types come before the editor object reads them.
    writeFileType(QStringLiteral("TIndentNone"), QStringLiteral("none"));
    writeFileType(QStringLiteral("TIndentNormal"), QStringLiteral("normal"));
    // Asking for the script manager creates the global editor object, and also makes sure that the
    // mode list can be read in the tests that follow.
    QVERIFY(ZazodGlobal::self()->scriptManager());
}

// Builds the expected list from the script manager instead of fixed names, so the test holds for
// whatever number of scripts is installed.
void ZazodAutoIndentTest::modeList()
{
    const ZazodScriptManager *manager = ZazodGlobal::self()->scriptManager();
    QStringList identifiers{QStringLiteral("none"), QStringLiteral("normal")};
    QStringList names{QStringLiteral("None"), QStringLiteral("Normal")};
    // The two built-in modes take numbers 0 and 1, so the script with index i has mode number i +
    // 2. The lists must keep this order because a mode number is a position in them.
    for (int i = 0; i < manager->indentationScriptCount(); ++i) {
        identifiers << manager->indentationScriptByIndex(i)->indentHeader()->baseName();
        names << manager->indentationScriptByIndex(i)->indentHeader()->name();
    }
    QCOMPARE(ZazodAutoIndent::modeCount(), identifiers.size());
    QCOMPARE(ZazodAutoIndent::listIdentifiers(), identifiers);
    QCOMPARE(ZazodAutoIndent::listModes(), names);

    const int count = ZazodAutoIndent::modeCount();
    // Numbers just outside the list, -1 and count, fall back to mode 0 instead of reading past an
    // end.
    QCOMPARE(ZazodAutoIndent::modeName(-1), QStringLiteral("none"));
    QCOMPARE(ZazodAutoIndent::modeName(count), QStringLiteral("none"));
    QCOMPARE(ZazodAutoIndent::modeDescription(-1), QStringLiteral("None"));
    QCOMPARE(ZazodAutoIndent::modeDescription(count), QStringLiteral("None"));
    for (const int mode : {-1, 0, 1, count})
        QCOMPARE(ZazodAutoIndent::modeRequiredStyle(mode), QString());
    QCOMPARE(ZazodAutoIndent::modeNumber(QStringLiteral("none")), 0);
    QCOMPARE(ZazodAutoIndent::modeNumber(QStringLiteral("normal")), 1);
    // An unknown identifier gives 0, the number of "none". This differs from setMode, which falls
    // back to "normal" for the same name. The lookup takes the identifier with exact case, so the
    // display name "Normal" is not found either.
    QCOMPARE(ZazodAutoIndent::modeNumber(QStringLiteral("nosuch")), 0);
    QCOMPARE(ZazodAutoIndent::modeNumber(QStringLiteral("Normal")), 0);
}

void ZazodAutoIndentTest::tabString_data()
{
    QTest::addColumn<bool>("useSpaces");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("expected");
    // 32 tabs of 8 columns make 256 columns, the largest indentation the function returns for a
    // length.
    const QString tabs32 = QString(32, QLatin1Char('\t'));
    QTest::newRow("tabs, 10") << false << 10 << 0 << "\t  ";
    // The alignment is a column to reach, not an amount to add: one tab covers 8 columns and four
    // spaces lead on to column 12. The part up to the alignment is made of spaces even when tabs
    // are in use.
    QTest::newRow("tabs, 8 aligned to 12") << false << 8 << 12 << "\t    ";
    QTest::newRow("spaces, 10") << true << 10 << 0 << QString(10, QLatin1Char(' '));
    QTest::newRow("spaces, 4 aligned to 6") << true << 4 << 6 << QString(6, QLatin1Char(' '));
    QTest::newRow("300 is capped") << false << 300 << 0 << tabs32;
    // An alignment of 3 lies left of the length 10, so it changes nothing and the result is that
    // of the plain length.
    QTest::newRow("alignment below the length") << false << 10 << 3 << "\t  ";
    QTest::newRow("nothing") << false << 0 << 0 << "";
    QTest::newRow("negative length") << false << -5 << 0 << "";
    // The negative length counts as 0 before the alignment is applied, so three spaces come out,
    // not eight.
    QTest::newRow("negative length, aligned") << true << -5 << 3 << "   ";
    // Both values are limited separately: the length to 256 columns, here 32 tabs, and the
    // alignment to 256 columns beyond that. The extreme values also show that the sums do not
    // overflow.
    QTest::newRow("INT_MAX, INT_MAX") << false << INT_MAX << INT_MAX << tabs32 + QString(256, QLatin1Char(' '));
    QTest::newRow("0, INT_MAX") << true << 0 << INT_MAX << QString(256, QLatin1Char(' '));
    QTest::newRow("INT_MIN, INT_MIN") << false << INT_MIN << INT_MIN << "";
    QTest::newRow("INT_MAX, INT_MIN") << true << INT_MAX << INT_MIN << QString(256, QLatin1Char(' '));
}

void ZazodAutoIndentTest::tabString()
{
    QFETCH(bool, useSpaces);
    QFETCH(int, length);
    QFETCH(int, alignment);
    QFETCH(QString, expected);
    // The fields not set here keep the defaults of Settings, and the table counts on a default tab
    // width of 8.
    ZazodDocument doc;
    Settings s;
    s.useSpaces = useSpaces;
    apply(doc, s);
    QCOMPARE(doc.autoIndent()->tabString(length, alignment), expected);
}

void ZazodAutoIndentTest::doIndent_data()
{
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("expected");
    // The four values are the tab width, the indentation width, whether spaces are used, and
    // whether extra spaces are kept.
    Settings keep{4, 4, false, true};
    Settings plain{4, 4, false, false};
    Settings keepNarrow{4, 2, false, true};
    // The depth is the total width wanted, not an addition. Both this row and the next reach 8
    // columns from six spaces, but with extra spaces kept the existing spaces stay spaces and are
    // not turned into tabs.
    QTest::newRow("extra spaces kept") << keep << "      x" << 8 << 0 << "        x";
    QTest::newRow("extra spaces off") << plain << "      x" << 8 << 0 << "\t\tx";
    // The tab covers 4 columns and four spaces fill up to 8, so the spaces that followed the tab
    // remain spaces.
    QTest::newRow("kept spaces after a tab") << keep << "\t  x" << 8 << 0 << "\t    x";
    // With a width of 2 and tabs of 4, keeping the spaces does not apply, and depth 8 becomes two
    // tabs as if the setting were off.
    QTest::newRow("width not a multiple of the tab width") << keepNarrow << "      x" << 8 << 0 << "\t\tx";
    // A given alignment takes precedence over keeping the old spaces: two tabs reach depth 8 and
    // two spaces lead on to column 10.
    QTest::newRow("alignment given") << keep << "      x" << 8 << 10 << "\t\t  x";
    // A negative depth counts as 0 and removes the leading white space; the next row shows that an
    // alignment still applies then.
    QTest::newRow("negative depth") << plain << "\t x" << -3 << 0 << "x";
    QTest::newRow("negative depth, aligned") << plain << "\t x" << -3 << 2 << "  x";
    QTest::newRow("blank line") << plain << "   " << 4 << 0 << "\t";
    QTest::newRow("empty line") << plain << "" << 5 << 0 << "\t ";
}

void ZazodAutoIndentTest::doIndent()
{
    QFETCH(Settings, settings);
    QFETCH(QString, line);
    QFETCH(int, depth);
    QFETCH(int, alignment);
    QFETCH(QString, expected);
    ZazodDocument doc;
    apply(doc, settings);
    // The line under test is the second one, so that the comparison also shows that its neighbour
    // stays untouched.
    fill(doc, {QStringLiteral("above"), line});
    QVERIFY(doc.autoIndent()->doIndent(1, depth, alignment));
    QCOMPARE(linesOf(doc), QStringList({QStringLiteral("above"), expected}));
}

// A line that already has the wanted white space must not be rewritten, or a call without effect
// would mark the document as modified and add an undo step. The calls still return true, because
// the line is as asked.
void ZazodAutoIndentTest::unchangedLineGetsNoEdit()
{
    ZazodDocument doc;
    apply(doc, Settings{4, 4, false, false});
    fill(doc, {QStringLiteral("\t\tx"), QStringLiteral("      y")});
    ZazodAutoIndent *indenter = doc.autoIndent();
    // Two tabs of width 4 are already depth 8.
    QVERIFY(indenter->doIndent(0, 8, 0));
    QVERIFY(indenter->doIndentRelative(0, 0));
    // Keep extra spaces: six spaces at depth 6 stay six spaces.
    apply(doc, Settings{4, 4, false, true});
    QVERIFY(indenter->doIndent(1, 6, 0));
    QCOMPARE(linesOf(doc), QStringList({QStringLiteral("\t\tx"), QStringLiteral("      y")}));
    QCOMPARE(doc.undoCount(), 0);
    QVERIFY(!doc.isModified());
}

void ZazodAutoIndentTest::doIndentRelative_data()
{
    QTest::addColumn<bool>("keepExtraSpaces");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("expected");
    const QString six(6, QLatin1Char(' '));
    // Without extra spaces kept, the result is brought to a multiple of the width 4, towards the
    // old depth: 6 + 4 = 10 goes down to 8, and 6 - 4 = 2 goes up to 4. With them kept, 10 and 2
    // stand as they are.
    QTest::newRow("6 +4") << false << six << 4 << QString(8, QLatin1Char(' '));
    QTest::newRow("6 -4") << false << six << -4 << QString(4, QLatin1Char(' '));
    QTest::newRow("6 +4, extra spaces kept") << true << six << 4 << QString(10, QLatin1Char(' '));
    QTest::newRow("6 -4, extra spaces kept") << true << six << -4 << QString(2, QLatin1Char(' '));
    // The old depth is counted in columns, not characters: the tab is 8 wide, and 8 + 4 gives 12.
    QTest::newRow("a tab counts its width") << false << "\t" << 4 << QString(12, QLatin1Char(' '));
    QTest::newRow("below nothing") << false << "  " << -4 << "";
    // INT_MAX ends at the limit of 256 columns and INT_MIN at none, so adding the change to the
    // old depth must not overflow.
    QTest::newRow("a huge change") << false << "" << INT_MAX << QString(256, QLatin1Char(' '));
    QTest::newRow("a huge negative change") << false << six << INT_MIN << "";
}

void ZazodAutoIndentTest::doIndentRelative()
{
    QFETCH(bool, keepExtraSpaces);
    QFETCH(QString, line);
    QFETCH(int, change);
    QFETCH(QString, expected);
    ZazodDocument doc;
    apply(doc, Settings{8, 4, true, keepExtraSpaces});
    fill(doc, {line + QLatin1Char('x')});
    QVERIFY(doc.autoIndent()->doIndentRelative(0, change));
    QCOMPARE(doc.line(0), expected + QLatin1Char('x'));
}

void ZazodAutoIndentTest::keepIndent_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("keepExtraSpaces");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    const QString normal = QStringLiteral("normal");
    QTest::newRow("copies the line above") << normal << false << QStringList{"\t  a", "b"} << 1 << "\n"
                                           << QStringList{"\t  a", "\t  b"};
    // The search goes upwards past lines without any characters until it finds one to copy from.
    QTest::newRow("passes over empty lines") << normal << false << QStringList{"  a", "", "", "b"} << 3 << "\n"
                                             << QStringList{"  a", "", "", "  b"};
    // A line holding only spaces is not empty, so its three spaces are copied and not the four of
    // the line further up.
    QTest::newRow("a line of spaces counts") << normal << false << QStringList{"    a", "   ", "", "b"} << 3 << "\n"
                                             << QStringList{"    a", "   ", "", "   b"};
    QTest::newRow("own white space replaced") << normal << false << QStringList{"  a", "\t\tb"} << 1 << "\n"
                                              << QStringList{"  a", "  b"};
    // With extra spaces kept, the copied white space goes in front of the line's own, so the tab
    // survives behind the two spaces.
    QTest::newRow("own white space kept after") << normal << true << QStringList{"  a", "\tb"} << 1 << "\n"
                                                << QStringList{"  a", "  \tb"};
    // When all lines above are empty there is nothing to copy, and the line keeps its own white
    // space. An unindented line above is different: its empty indentation is copied, and the next
    // row loses its two spaces.
    QTest::newRow("nothing above") << normal << false << QStringList{"", "", "  b"} << 2 << "\n"
                                   << QStringList{"", "", "  b"};
    QTest::newRow("unindented above") << normal << false << QStringList{"a", "  b"} << 1 << "\n"
                                      << QStringList{"a", "b"};
    QTest::newRow("line 0") << normal << false << QStringList{"  a"} << 0 << "\n" << QStringList{"  a"};
    // Normal mode acts on the line break alone; other typed characters leave the line as it is.
    QTest::newRow("a letter") << normal << false << QStringList{"  a", "b"} << 1 << "b" << QStringList{"  a", "b"};
    QTest::newRow("mode none") << QStringLiteral("none") << false << QStringList{"  a", "b"} << 1 << "\n"
                               << QStringList{"  a", "b"};
    QTest::newRow("a line past the end") << normal << false << QStringList{"  a"} << 4 << "\n" << QStringList{"  a"};
}

void ZazodAutoIndentTest::keepIndent()
{
    QFETCH(QString, mode);
    QFETCH(bool, keepExtraSpaces);
    QFETCH(QStringList, lines);
    QFETCH(int, line);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    ZazodDocument doc;
    Settings s;
    s.keepExtraSpaces = keepExtraSpaces;
    apply(doc, s);
    doc.config()->setIndentationMode(mode);
    // Makes sure that the mode took effect, since a row that expects no change would also pass
    // with the wrong mode.
    QCOMPARE(doc.autoIndent()->modeName(), mode);
    fill(doc, lines);
    // Calls the indenter directly, without a view, as if the character had just been typed and the
    // cursor stood in the new line.
    doc.autoIndent()->userTypedChar(nullptr, Penna::Cursor(line, 0), typed.at(0));
    QCOMPARE(linesOf(doc), expected);
}

// Follows the whole path from the document's line break to the indenter, including the cursor,
// which has to end up behind the copied white space.
void ZazodAutoIndentTest::returnThroughDocument()
{
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    doc.config()->setIndentationMode(QStringLiteral("normal"));
    fill(doc, {QStringLiteral("    foo")});
    view->setCursorPosition(Penna::Cursor(0, 7));
    doc.newLine(view);
    QCOMPARE(linesOf(doc), QStringList({QStringLiteral("    foo"), QStringLiteral("    ")}));
    QCOMPARE(view->cursorPosition(), Penna::Cursor(1, 4));

    // Typed text goes behind the white space.
    fill(doc, {QStringLiteral("  a"), QStringLiteral("b")});
    view->setCursorPosition(Penna::Cursor(0, 3));
    doc.newLine(view);
    // If the cursor stayed at column 0 after the line break, the result would be "x  " instead of
    // "  x".
    doc.typeChars(view, QStringLiteral("x"));
    QCOMPARE(linesOf(doc), QStringList({QStringLiteral("  a"), QStringLiteral("  x"), QStringLiteral("b")}));
}

void ZazodAutoIndentTest::changeIndent_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<int>("levels");
    QTest::addColumn<QStringList>("expected");
    const QStringList five{"l0", "l1", "l2", "l3", "l4"};
    QTest::newRow("ends at column 0") << five << Penna::Range(2, 0, 4, 0) << 1
                                      << QStringList{"l0", "l1", "  l2", "  l3", "l4"};
    QTest::newRow("ends inside the end line")
        << five << Penna::Range(2, 1, 4, 1) << 1 << QStringList{"l0", "l1", "  l2", "  l3", "  l4"};
    QTest::newRow("empty lines stay empty")
        << QStringList{"a", "", "b"} << Penna::Range(0, 0, 2, 1) << 1 << QStringList{"  a", "", "  b"};
    // Empty lines and an end line at column 0 are passed over only while some other line remains.
    // Here both lines would be skipped, so both are indented after all; the same rule covers the
    // single cursor at column 0.
    QTest::newRow("only empty lines") << QStringList{"", "", "x"} << Penna::Range(0, 0, 1, 0) << 1
                                      << QStringList{"  ", "  ", "x"};
    QTest::newRow("a cursor at column 0")
        << QStringList{"a", "b"} << Penna::Range(1, 0, 1, 0) << 1 << QStringList{"a", "  b"};
    // Two levels of width 2 take away 4 columns: 6 becomes 2, and 1 stops at 0.
    QTest::newRow("unindent two levels") << QStringList{"      a", " b"} << Penna::Range(0, 0, 1, 2) << -2
                                         << QStringList{"  a", "b"};
    QTest::newRow("start below 0, end past the last line")
        << QStringList{"a", "b"} << Penna::Range(Penna::Cursor(-3, 0), Penna::Cursor(9, 0)) << 1
        << QStringList{"  a", "  b"};
    QTest::newRow("past the last line, only empty lines")
        << QStringList{"", ""} << Penna::Range(Penna::Cursor(0, 0), Penna::Cursor(9, 0)) << 1
        << QStringList{"  ", "  "};
}

void ZazodAutoIndentTest::changeIndent()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Range, range);
    QFETCH(int, levels);
    QFETCH(QStringList, expected);
    ZazodDocument doc;
    apply(doc, Settings{8, 2, true, false});
    fill(doc, lines);
    QVERIFY(doc.autoIndent()->changeIndent(range, levels));
    QCOMPARE(linesOf(doc), expected);
}

void ZazodAutoIndentTest::linesOutsideTheDocument()
{
    ZazodDocument doc;
    fill(doc, {QStringLiteral("  a")});
    ZazodAutoIndent *indenter = doc.autoIndent();
    for (const int line : {-1, 1, INT_MAX, INT_MIN}) {
        QVERIFY(!indenter->doIndent(line, 4, 0));
        QVERIFY(!indenter->doIndentRelative(line, 4));
        indenter->keepIndent(line);
    }
    QCOMPARE(linesOf(doc), QStringList{QStringLiteral("  a")});
    QCOMPARE(doc.undoCount(), 0);
}

void ZazodAutoIndentTest::readOnlyDocument()
{
    ZazodDocument doc;
    doc.config()->setIndentationMode(QStringLiteral("normal"));
    fill(doc, {QStringLiteral("  a"), QStringLiteral("b")});
    // Comes after the mode and the text are set, as both have to be in place before the document
    // is locked.
    doc.setReadWrite(false);
    ZazodAutoIndent *indenter = doc.autoIndent();
    // The results are not checked, as what counts is that neither the indenter nor the document's
    // own indent changes a line, adds an undo step or sets the modified state.
    indenter->doIndent(1, 4, 0);
    indenter->doIndentRelative(1, 4);
    indenter->keepIndent(1);
    indenter->changeIndent(Penna::Range(0, 0, 1, 1), 1);
    doc.indent(Penna::Range(0, 0, 1, 1), 1);
    QCOMPARE(linesOf(doc), QStringList({QStringLiteral("  a"), QStringLiteral("b")}));
    QCOMPARE(doc.undoCount(), 0);
    QVERIFY(!doc.isModified());
}

void ZazodAutoIndentTest::defaultsBeforeUpdateConfig()
{
    ZazodDocument doc;
    // The settings differ from the indenter's defaults, so that a fresh indenter reading them too
    // early would give ten spaces and a four-column step.
    apply(doc, Settings{4, 4, true, false});
    // An indenter that never read the settings: tab width 8, width 2.
    ZazodAutoIndent fresh(&doc);
    QCOMPARE(fresh.tabString(10, 0), QStringLiteral("\t  "));
    fill(doc, {QStringLiteral("a")});
    QVERIFY(fresh.changeIndent(Penna::Range(0, 0, 0, 1), 1));
    QCOMPARE(doc.line(0), QStringLiteral("  a"));
}

void ZazodAutoIndentTest::setMode_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("warnings");
    // An empty identifier means "none" and gives no warning, unlike an unknown one, which falls
    // back to "normal" with one.
    QTest::newRow("empty") << "" << "none" << QStringList();
    QTest::newRow("none") << "none" << "none" << QStringList();
    QTest::newRow("normal") << "normal" << "normal" << QStringList();
    QTest::newRow("no such script") << "nosuch" << "normal" << QStringList{"mode \"nosuch\" does not exist"};
    QTest::newRow("a space inside") << "my style" << "normal" << QStringList{"mode \"my style\" does not exist"};
    QTest::newRow("case matters") << "Normal" << "normal" << QStringList{"mode \"Normal\" does not exist"};
}

void ZazodAutoIndentTest::setMode()
{
    QFETCH(QString, identifier);
    QFETCH(QString, mode);
    QFETCH(QStringList, warnings);
    ZazodDocument doc;
    // Start from another mode than the one asked for.
    doc.config()->setIndentationMode(mode == QLatin1String("none") ? QStringLiteral("normal") : QStringLiteral("none"));
    // Starts after the first change of mode, so that only messages from the change under test are
    // collected.
    VexaTest::MessageCapture capture;
    doc.config()->setIndentationMode(identifier);
    QCOMPARE(doc.autoIndent()->modeName(), mode);
    QCOMPARE(indenterMessages(capture), warnings);
    // The setting keeps what was asked for.
    QCOMPARE(doc.config()->indentationMode(), identifier);
}

// Setting the mode that is already active must do nothing, and above all not warn. The test calls
// setMode itself, so the configuration cannot filter out the repeated value first.
void ZazodAutoIndentTest::setModeWithCurrentIdentifier()
{
    ZazodDocument doc;
    ZazodAutoIndent *indenter = doc.autoIndent();
    indenter->setMode(QStringLiteral("none"));
    QCOMPARE(indenter->modeName(), QStringLiteral("none"));
    indenter->setMode(QStringLiteral("normal"));
    VexaTest::MessageCapture capture;
    indenter->setMode(QStringLiteral("normal"));
    QCOMPARE(indenter->modeName(), QStringLiteral("normal"));
    QCOMPARE(capture.messages().size(), 0);
    // Falling back to normal mode leaves the mode "normal", so asking for the
    // missing script once more looks it up again.
    indenter->setMode(QStringLiteral("nosuch"));
    indenter->setMode(QStringLiteral("nosuch"));
    // Two warnings, one for each call, show that the second request was not taken for the current
    // mode.
    QCOMPARE(indenterMessages(capture).size(), 2);
}

void ZazodAutoIndentTest::updateConfigRereads()
{
    ZazodDocument doc;
    apply(doc, Settings{8, 2, false, false});
    fill(doc, {QStringLiteral("a")});
    // The pointer is fetched once and used after each change of settings, so the same indenter has
    // to pick up the new values.
    ZazodAutoIndent *indenter = doc.autoIndent();
    QCOMPARE(indenter->tabString(9, 0), QStringLiteral("\t "));
    indenter->changeIndent(Penna::Range(0, 0, 0, 1), 1);
    QCOMPARE(doc.line(0), QStringLiteral("  a"));

    apply(doc, Settings{4, 3, true, true});
    QCOMPARE(indenter->tabString(9, 0), QString(9, QLatin1Char(' ')));
    indenter->changeIndent(Penna::Range(0, 0, 0, 1), 1);
    // Two spaces plus one level of 3 give 5. This needs both new values: the old width would give
    // 4, and without extra spaces kept the result would be brought to 3.
    QCOMPARE(doc.line(0), QStringLiteral("     a"));
    apply(doc, Settings{4, 4, false, false});
    QCOMPARE(indenter->tabString(9, 0), QStringLiteral("\t\t "));
}

void ZazodAutoIndentTest::menuEntries()
{
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    ZazodViewIndentationAction *action = indentationAction(view);
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("&Indentation"));
    doc.config()->setIndentationMode(QStringLiteral("normal"));

    const QList<QAction *> entries = openMenu(action);
    QCOMPARE(entries.size(), ZazodAutoIndent::modeCount());
    QCOMPARE(entries.at(0)->text(), QStringLiteral("&None"));
    QCOMPARE(entries.at(1)->text(), QStringLiteral("&Normal"));
    for (int i = 0; i < entries.size(); ++i) {
        QAction *entry = entries.at(i);
        QVERIFY(entry->isCheckable());
        // The entry carries its mode number, which is also its place in the menu, so the two must
        // stay in step when entries are added.
        QCOMPARE(entry->data().toInt(), i);
        QVERIFY(entry->actionGroup());
        QVERIFY(entry->actionGroup()->isExclusive());
        QCOMPARE(entry->actionGroup(), entries.at(0)->actionGroup());
        QCOMPARE(entry->isChecked(), i == 1);
    }

    // A setting that names no mode checks nothing; opening again rebuilds.
    doc.config()->setIndentationMode(QStringLiteral("nosuch"));
    const QList<QAction *> again = openMenu(action);
    QCOMPARE(again.size(), ZazodAutoIndent::modeCount());
    // The group holds the new entries alone; if those of the first opening stayed in it, it would
    // have more actions than the menu.
    QCOMPARE(again.at(0)->actionGroup()->actions().size(), again.size());
    // The indenter itself runs in "normal" after the unknown name, yet that entry is unchecked
    // too, since the check mark follows the setting and not the active mode.
    for (QAction *entry : again)
        QVERIFY(!entry->isChecked());
}

void ZazodAutoIndentTest::menuChoiceIsTheUsers()
{
    ZazodDocument doc;
    auto *view = static_cast<ZazodView *>(doc.createView(nullptr));
    ZazodViewIndentationAction *action = indentationAction(view);
    QVERIFY(action);

    // Without the user's choice the file type brings its indenter.
    QVERIFY(!doc.indentationModeChosenByUser());
    doc.updateFileType(QStringLiteral("TIndentNone"));
    QCOMPARE(doc.config()->indentationMode(), QStringLiteral("none"));

    // This first opening is there so that the menu is built twice before an entry is triggered,
    // which would reveal connections added at each opening.
    openMenu(action);
    // Each write of the setting is counted; a handler sets it back once, so
    // that a second connection to the menu would write it once more.
    int writes = 0;
    bool setBack = false;
    connect(&doc, &ZazodDocument::configChanged, this, [&] {
        ++writes;
        if (!setBack) {
            // Set before the write below, because that write emits configChanged again and
            // re-enters this handler; otherwise it would write without end.
            setBack = true;
            doc.config()->setIndentationMode(QStringLiteral("none"));
        }
    });
    const QList<QAction *> entries = openMenu(action);
    entries.at(1)->trigger();
    // One write comes from the menu and one from the handler. The menu's value "normal" is
    // replaced by "none", so a second connection would bring a real change and a third count.
    QCOMPARE(writes, 2);
    QCOMPARE(doc.config()->indentationMode(), QStringLiteral("none"));
    // The handler's write through the configuration does not take back the mark that the user
    // chose the mode.
    QVERIFY(doc.indentationModeChosenByUser());
    // The handler refers to local variables that are destroyed before the document, so it must not
    // stay connected until the document goes away.
    disconnect(&doc, &ZazodDocument::configChanged, this, nullptr);

    openMenu(action).at(1)->trigger();
    QCOMPARE(doc.config()->indentationMode(), QStringLiteral("normal"));
    QCOMPARE(doc.autoIndent()->modeName(), QStringLiteral("normal"));
    // A later file type keeps the user's mode.
    doc.updateFileType(QStringLiteral("TIndentNone"));
    QCOMPARE(doc.config()->indentationMode(), QStringLiteral("normal"));
}

// Defines main with the application object that views and menus need. The include after it is
// required because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(ZazodAutoIndentTest)
#include "orvikautoindenttest.moc"
