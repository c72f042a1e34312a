// The visual modes typed as keys: the three selection shapes, the moving
// and the fixed end, leaving the mode by Escape and by commands, the marks
// "<" and ">", "gv", selections made by other means, the visual table and
// the block insert and append.

#include "vifixture.h"

#include "orvikvicommand.h"
#include "orvikvimotion.h"
#include "orvikvivisualmode.h"

#include <penna/message.h>

#include <QtTest>

using ViFixture::Fixture;
// Shortens the manager's name so that the expected modes read as Vi::VisualMode or Vi::NormalMode
// in the checks.
typedef ZazodViInputModeManager Vi;

namespace
{
ZazodViVisualMode *visual(Fixture &f)
{
    return f.vi()->getViVisualMode();
}

// Gives an empty string both for no selection and for a selection without text, so tests that must
// tell these apart also check the mode.
QString selected(Fixture &f)
{
    return f.view->selection() ? f.view->selectionText() : QString();
}

// The lines that the selection covers whole, as "first-last"; empty when
// it is not a selection of whole lines.
QString selectedLines(Fixture &f)
{
    const Penna::Range r = f.view->selectionRange();
    // The end may lie beyond the line's last character, hence "<" and not "!=". With "second
    // line", 11 characters long, an end column of 11 or more passes and 10 gives the empty string.
    if (!f.view->selection() || r.start().column() != 0 || r.end().column() < f.doc->lineLength(r.end().line()))
        return QString();
    return QStringLiteral("%1-%2").arg(r.start().line()).arg(r.end().line());
}

// Reads the messages as QObject children of the document and takes the last one, so it depends on
// the document being their ancestor.
QString lastMessage(Fixture &f)
{
    const QList<Penna::Message *> shown = f.doc->findChildren<Penna::Message *>();
    // With no message the result is an empty string, so a comparison with the expected text fails
    // cleanly instead of calling last() on an empty list.
    return shown.isEmpty() ? QString() : shown.last()->text();
}

// One expected table entry. The pattern is in the readable key notation, since table() decodes the
// handler's encoded pattern before comparing, and the flags are the raw value that flags() must
// return.
struct Record {
    const char *pattern;
    unsigned int flags;
};

// The order counts: table() compares entry by entry at the same index, so a command that is added,
// removed or moved in the handler needs the same change at the same place here.
const Record s_visualCommands[] = {
    {"J", 0x08},  {"c", 0x08},  {"s", 0x08},  {"C", 0x08},     {"S", 0x08},         {"d", 0x08},  {"<delete>", 0x08},
    {"D", 0x08},  {"x", 0x08},  {"X", 0x08},  {"gu", 0x08},    {"u", 0x08},         {"gU", 0x08}, {"g~", 0x08},
    {"U", 0x08},  {"y", 0x00},  {"Y", 0x00},  {"p", 0x08},     {"P", 0x08},         {"r.", 0x09}, {":", 0x04},
    {"m.", 0x05}, {">", 0x08},  {"<", 0x08},  {"<c-c>", 0x00}, {"<c-[>", 0x00},     {"ga", 0x04}, {"v", 0x04},
    {"V", 0x04},  {"o", 0x04},  {"=", 0x04},  {"~", 0x08},     {"I", 0x08},         {"A", 0x08},  {"gq", 0x08},
    {"q.", 0x05}, {"@.", 0x05}, {"z.", 0x00}, {"zz", 0x00},    {"z<return>", 0x00}, {"zt", 0x00}, {"z-", 0x00},
    {"zb", 0x00},
};

// Held to the handler's motions() in the same index order as the commands above. Text objects such
// as "iw" stand here too, because in visual mode they move the selection instead of waiting for an
// operator.
const Record s_visualMotions[] = {
    {"h", 0x00},      {"<left>", 0x00},     {"<backspace>", 0x00}, {"j", 0x00},         {"<down>", 0x00},
    {"k", 0x00},      {"<up>", 0x00},       {"l", 0x00},           {"<right>", 0x00},   {" ", 0x00},
    {"$", 0x00},      {"<end>", 0x00},      {"0", 0x00},           {"<home>", 0x00},    {"^", 0x00},
    {"f.", 0x01},     {"F.", 0x01},         {"t.", 0x01},          {"T.", 0x01},        {";", 0x00},
    {",", 0x00},      {"n", 0x00},          {"N", 0x00},           {"gg", 0x00},        {"G", 0x00},
    {"w", 0x00},      {"W", 0x00},          {"<c-right>", 0x10},   {"<c-left>", 0x10},  {"b", 0x00},
    {"B", 0x00},      {"e", 0x00},          {"E", 0x00},           {"ge", 0x00},        {"gE", 0x00},
    {"|", 0x00},      {"%", 0x00},          {"`.", 0x01},          {"'.", 0x01},        {"[[", 0x00},
    {"]]", 0x00},     {"[]", 0x00},         {"][", 0x00},          {"*", 0x00},         {"#", 0x00},
    {"<c-f>", 0x00},  {"<pagedown>", 0x00}, {"<c-b>", 0x00},       {"<pageup>", 0x00},  {"gj", 0x00},
    {"gk", 0x00},     {"(", 0x00},          {")", 0x00},           {"{", 0x00},         {"}", 0x00},
    {"iw", 0x00},     {"aw", 0x00},         {"iW", 0x00},          {"aW", 0x10},        {"is", 0x10},
    {"as", 0x10},     {"ip", 0x10},         {"ap", 0x10},          {"i\"", 0x20},       {"a\"", 0x00},
    {"i'", 0x20},     {"a'", 0x00},         {"i[()b]", 0x21},      {"a[()b]", 0x01},    {"i[{}B]", 0x31},
    {"a[{}B]", 0x11}, {"i[><]", 0x31},      {"i[\\[\\]]", 0x21},   {"a[\\[\\]]", 0x01}, {"i,", 0x00},
    {"a,", 0x00},     {"/<enter>", 0x00},   {"?<enter>", 0x00},
};
}

// Qt Test runs the private slots in the order declared and calls a slot ending in "_data" to feed
// the rows of its namesake. Each test, and each row of a data-driven one, builds its own Fixture,
// so text, cursor and mode start afresh. The registers come from the global object instead, so a
// test that reads one fills it first.
class OrvikViVisualModeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void table();
    void textObjectsMoveTheSelection();
    void lineSelection();
    void blockCommandRange();
    void leavingPutsTheCursor_data();
    void leavingPutsTheCursor();
    void rangeMarks();
    void selectionsMadeByOtherMeans();
    void commands_data();
    void commands();
    void deleteThenPendingOperator();
    void keysWithoutMeaningKeepTheMode();
    void markMotionTakesAnyKey();
    void findRepeatIsTheVisualOne();
    void switchingModes();
    void reselect();
    void reselectWithoutMarks();
    void reselectWithRestoredMarksOnly();
    void blockInsertAndAppend_data();
    void blockInsertAndAppend();
    void pasteReplacesSelection();
    void readOnlyDocument();
};

void OrvikViVisualModeTest::table()
{
    Fixture f({QStringLiteral("x")});
    const ZazodViVisualMode *v = visual(f);
    // The sizes are compared before the loops because a failed QCOMPARE returns from the test. The
    // loops can therefore index the expected arrays by the handler's own count without running
    // past their end.
    QCOMPARE(int(v->commands().size()), int(sizeof(s_visualCommands) / sizeof(Record)));
    QCOMPARE(int(v->motions().size()), int(sizeof(s_visualMotions) / sizeof(Record)));
    ZazodViKeyParser *parser = ZazodViKeyParser::self();
    for (int i = 0; i < int(v->commands().size()); ++i) {
        const ZazodViCommand *cmd = v->commands().at(i);
        // Decoding turns encoded special keys back into names such as "<c-f>", which lets the
        // expected table stay plain text.
        QCOMPARE(parser->decodeKeySequence(cmd->pattern()), QString::fromUtf8(s_visualCommands[i].pattern));
        QCOMPARE(cmd->flags(), s_visualCommands[i].flags);
    }
    for (int i = 0; i < int(v->motions().size()); ++i) {
        const ZazodViMotion *m = v->motions().at(i);
        QCOMPARE(parser->decodeKeySequence(m->pattern()), QString::fromUtf8(s_visualMotions[i].pattern));
        QCOMPARE(m->flags(), s_visualMotions[i].flags);
    }
    // The normal handler keeps its own table.
    QCOMPARE(int(f.vi()->getViNormalMode()->commands().size() + f.vi()->getViNormalMode()->motions().size()), 186);
}

// Checks that a text object typed in visual mode sets both ends of the selection, not just the
// moving one.
void OrvikViVisualModeTest::textObjectsMoveTheSelection()
{
    Fixture f({QStringLiteral("call(alpha beta) end")});
    f.setCursor(0, 7);
    f.type(QStringLiteral("viw"));
    // "v" was typed at column 7, inside "alpha", which covers columns 5 to 9. The fixed end has to
    // move back to 5, or the selection would begin in the middle of the word.
    QCOMPARE(visual(f)->getStart(), Penna::Cursor(0, 5));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 9));
    QCOMPARE(selected(f), QStringLiteral("alpha"));
    f.type(QStringLiteral("<esc>"));

    f.setCursor(0, 7);
    f.type(QStringLiteral("vi("));
    QCOMPARE(selected(f), QStringLiteral("alpha beta"));
    f.type(QStringLiteral("i("));
    // The selection already fills the parentheses, columns 5 to 14. With no outer pair to grow
    // into, typing the object again leaves it unchanged and stays in visual mode.
    QCOMPARE(selected(f), QStringLiteral("alpha beta"));
    QCOMPARE(f.mode(), Vi::VisualMode);
}

void OrvikViVisualModeTest::lineSelection()
{
    Fixture f({QStringLiteral("first"), QStringLiteral("second line"), QStringLiteral("third")});
    f.setCursor(1, 3);
    f.type(QStringLiteral("V"));
    QCOMPARE(f.mode(), Vi::VisualLineMode);
    QCOMPARE(selectedLines(f), QStringLiteral("1-1"));
    f.type(QStringLiteral("j"));
    QCOMPARE(selectedLines(f), QStringLiteral("1-2"));
    f.type(QStringLiteral("kk"));
    QCOMPARE(selectedLines(f), QStringLiteral("0-1"));
    // Beyond the last line the cursor stays on it.
    f.type(QStringLiteral("<esc>"));
    f.setCursor(1, 0);
    f.type(QStringLiteral("v5j"));
    QCOMPARE(f.cursor().line(), 2);
}

void OrvikViVisualModeTest::blockCommandRange()
{
    QStringList lines;
    for (int i = 0; i < 7; ++i)
        lines << QStringLiteral("0123456789");
    Fixture f(lines);
    f.setCursor(5, 2);
    f.type(QStringLiteral("<c-v>"));
    QCOMPARE(f.mode(), Vi::VisualBlockMode);
    f.type(QStringLiteral("2k6l"));
    QCOMPARE(f.cursor(), Penna::Cursor(3, 8));
    f.type(QStringLiteral("y"));
    QCOMPARE(f.reg(QLatin1Char('0')), QStringLiteral("2345678\n2345678\n2345678"));
    // The register keeps the shape beside the text, since the text alone could equally be a
    // characterwise yank over three lines.
    QCOMPARE(f.regFlag(QLatin1Char('0')), Block);
    // Leaving goes to the earlier of the two ends, the moving one here.
    QCOMPARE(f.cursor(), Penna::Cursor(3, 8));
}

void OrvikViVisualModeTest::leavingPutsTheCursor_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Penna::Cursor>("cursor");
    // Each row starts at (0, 4). Here "ll" moves to column 6 and Escape leaves the cursor there,
    // whereas the yank of the same selection further down returns it to column 4.
    QTest::newRow("escape keeps the moved end") << "vll<esc>" << Penna::Cursor(0, 6);
    QTest::newRow("ctrl+c keeps the moved end") << "vll<c-c>" << Penna::Cursor(0, 6);
    QTest::newRow("ctrl+[ keeps the moved end") << "vll<c-[>" << Penna::Cursor(0, 6);
    QTest::newRow("v again goes to the start") << "vllv" << Penna::Cursor(0, 4);
    // "hh" puts the moving end at column 2, before the fixed end at 4, so the earlier end is where
    // the cursor already stands.
    QTest::newRow("yank backwards goes to the earlier end") << "vhhy" << Penna::Cursor(0, 2);
    QTest::newRow("yank forwards goes to the start") << "vlly" << Penna::Cursor(0, 4);
    QTest::newRow("line yank from below goes to column 0") << "Vjky" << Penna::Cursor(0, 4);
}

// Whatever the way out, normal mode must be on and the selection gone; only the cursor position
// differs between the rows.
void OrvikViVisualModeTest::leavingPutsTheCursor()
{
    QFETCH(QString, keys);
    QFETCH(Penna::Cursor, cursor);
    Fixture f({QStringLiteral("abcdefghij"), QStringLiteral("klmnopqrst")});
    f.setCursor(0, 4);
    f.type(keys);
    QCOMPARE(f.mode(), Vi::NormalMode);
    QVERIFY(!f.view->selection());
    QCOMPARE(f.cursor(), cursor);
}

void OrvikViVisualModeTest::rangeMarks()
{
    Fixture f({QStringLiteral("abcdefghij")});
    f.setCursor(0, 1);
    f.type(QStringLiteral("vlly"));
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('<')), Penna::Cursor(0, 1));
    // The mark ">" is on the last selected character, column 3, and not one past it as the end of
    // a range would be.
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('>')), Penna::Cursor(0, 3));

    f.setCursor(0, 6);
    f.type(QStringLiteral("vld"));
    QCOMPARE(f.text(), QStringLiteral("abcdefij"));
    // The delete removed columns 6 and 7, yet both marks still hold the positions of the earlier
    // yank.
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('<')), Penna::Cursor(0, 1));
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('>')), Penna::Cursor(0, 3));
}

void OrvikViVisualModeTest::selectionsMadeByOtherMeans()
{
    Fixture f({QStringLiteral("abcdefghij"), QStringLiteral("klmnopqrst")});
    f.setCursor(0, 7);
    // The cursor is placed first because the handler takes the end of the range away from the
    // cursor as the fixed one. With the cursor at 7 and the range 2 to 7, that is column 2.
    f.view->setSelection(Penna::Range(0, 2, 0, 7));
    QCOMPARE(f.mode(), Vi::VisualMode);
    QCOMPARE(visual(f)->getStart(), Penna::Cursor(0, 2));

    // From visual line mode a selection made by other means is plain visual.
    f.type(QStringLiteral("<esc>"));
    f.type(QStringLiteral("V"));
    QCOMPARE(f.mode(), Vi::VisualLineMode);
    f.setCursor(1, 1);
    f.view->setSelection(Penna::Range(1, 1, 1, 5));
    QCOMPARE(f.mode(), Vi::VisualMode);
    // The reverse case: the cursor stands at the beginning of the range, column 1, so the fixed
    // end is column 5.
    QCOMPARE(visual(f)->getStart(), Penna::Cursor(1, 5));

    // Clearing the selection ends visual mode where the cursor stands.
    f.view->removeSelection();
    QCOMPARE(f.mode(), Vi::NormalMode);
    QCOMPARE(f.cursor(), Penna::Cursor(1, 1));
}

void OrvikViVisualModeTest::commands_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("from");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Penna::Cursor>("cursor");
    // The mode travels as an int, and commands() casts the current mode the same way before it
    // compares.
    QTest::addColumn<int>("mode");

    const QStringList words{QStringLiteral("Hello World"), QStringLiteral("second line")};
    const Penna::Cursor origin(0, 0);
    QTest::newRow("d deletes at once") << words << origin << "vlld" << "lo World\nsecond line" << origin
                                       << int(Vi::NormalMode);
    QTest::newRow("u lowers") << words << origin << "veu" << "hello World\nsecond line" << origin
                              << int(Vi::NormalMode);
    QTest::newRow("U raises") << words << origin << "veU" << "HELLO World\nsecond line" << origin
                              << int(Vi::NormalMode);
    // Columns 4 to 6 hold "o W", which becomes "O w". The character under the moving end is
    // included.
    QTest::newRow("~ toggles with the later end")
        << words << Penna::Cursor(0, 4) << "vll~"
        << "HellO world\nsecond line" << Penna::Cursor(0, 4) << int(Vi::NormalMode);
    // The same three characters selected from the right give the same text, and the cursor ends at
    // the earlier end, column 4.
    QTest::newRow("~ backwards") << words << Penna::Cursor(0, 6) << "vhh~" << "HellO world\nsecond line"
                                 << Penna::Cursor(0, 4) << int(Vi::NormalMode);
    QTest::newRow("line ~") << words << Penna::Cursor(1, 3) << "V~" << "Hello World\nSECOND LINE" << Penna::Cursor(1, 0)
                            << int(Vi::NormalMode);
    QTest::newRow("g~ over lines") << words << origin << "Vjg~" << "hELLO wORLD\nSECOND LINE" << origin
                                   << int(Vi::NormalMode);
    QTest::newRow("o keeps visual mode") << words << origin << "vllo" << "Hello World\nsecond line" << origin
                                         << int(Vi::VisualMode);
    // "Hello World" has 11 characters, so column 11 is the space put in between the joined lines.
    QTest::newRow("J joins the lines") << words << origin << "VjJ" << "Hello World second line" << Penna::Cursor(0, 11)
                                       << int(Vi::NormalMode);
    QTest::newRow("r replaces the selection")
        << words << origin << "verx" << "xxxxx World\nsecond line" << origin << int(Vi::NormalMode);
    // The selection runs from (0, 8) to (1, 8): "rld" gives three dashes, columns 0 to 8 of the
    // next line give nine, and the line feed between them is not replaced.
    QTest::newRow("r over lines keeps the line feeds")
        << words << Penna::Cursor(0, 8) << "vjr-"
        << "Hello Wo---\n---------ne" << Penna::Cursor(0, 8) << int(Vi::NormalMode);
    // Two indents of four spaces make eight. This relies on the indentation settings made in
    // commands().
    QTest::newRow("> with a count indents twice")
        << words << origin << "Vj2>"
        << "        Hello World\n        second line" << origin << int(Vi::NormalMode);
    QTest::newRow("c changes the selection")
        << words << origin << "vec" << " World\nsecond line" << origin << int(Vi::InsertMode);
    // The line feed is kept, as the second line stays separate. "Hello " is then six characters
    // long, and the cursor steps back to 5 because normal mode rests on a character, not after the
    // last one.
    QTest::newRow("x deletes the selection to the end of the line")
        << words << Penna::Cursor(0, 6) << "v$x"
        << "Hello \nsecond line" << Penna::Cursor(0, 5) << int(Vi::NormalMode);
}

void OrvikViVisualModeTest::commands()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, from);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(Penna::Cursor, cursor);
    QFETCH(int, mode);
    Fixture f(lines);
    // Width and spaces are fixed here so that the indent row does not depend on the default
    // configuration.
    f.doc->config()->setIndentationWidth(4);
    f.doc->config()->setReplaceTabsDyn(true);
    f.setCursor(from.line(), from.column());
    f.type(keys);
    QCOMPARE(f.text(), text);
    QCOMPARE(f.cursor(), cursor);
    QCOMPARE(int(f.mode()), mode);
}

void OrvikViVisualModeTest::deleteThenPendingOperator()
{
    // "vl" selects "on" and the first "d" deletes it at once, leaving "e two three". Only the key
    // after that may count as a normal mode operator.
    Fixture f({QStringLiteral("one two three")});
    f.type(QStringLiteral("vldd"));
    QCOMPARE(f.text(), QStringLiteral("e two three"));
    QCOMPARE(f.mode(), Vi::NormalMode);
    // The second "d" waits for its motion in normal mode.
    QCOMPARE(f.vi()->getVerbatimKeys(), QStringLiteral("d"));
    // The pending "d" takes "w" as its motion and removes "e ". If the visual delete had swallowed
    // the second "d", "w" would only move the cursor.
    f.type(QStringLiteral("w"));
    QCOMPARE(f.text(), QStringLiteral("two three"));
}

void OrvikViVisualModeTest::keysWithoutMeaningKeepTheMode()
{
    Fixture f({QStringLiteral("abc"), QStringLiteral("  def")});
    for (const QString &key : {QStringLiteral("H"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("-"),
                               QStringLiteral("<return>")}) {
        f.setCursor(0, 1);
        f.type(QStringLiteral("vl"));
        f.type(key);
        QVERIFY2(f.mode() == Vi::VisualMode, qPrintable(key));
        QCOMPARE(f.cursor(), Penna::Cursor(0, 2));
        // An unmatched key must also leave the key buffer, or it would become the prefix of the
        // next one typed.
        QVERIFY2(f.vi()->getVerbatimKeys().isEmpty(), qPrintable(f.vi()->getVerbatimKeys()));
        // Back to normal mode before the next key is tried; otherwise the "v" of the next round
        // would leave visual mode instead of entering it.
        f.type(QStringLiteral("<esc>"));
    }
}

void OrvikViVisualModeTest::markMotionTakesAnyKey()
{
    Fixture f({QStringLiteral("abcdefgh")});
    // A comma serves as the mark name because it is not a letter, which shows that the visual
    // pattern "`." accepts whatever key follows.
    f.vi()->addMark(f.doc.get(), QLatin1Char(','), Penna::Cursor(0, 6));
    f.setCursor(0, 1);
    f.type(QStringLiteral("v`,"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 6));
    QCOMPARE(f.mode(), Vi::VisualMode);
    f.type(QStringLiteral("<esc>"));
    // In normal mode the same keys match nothing.
    f.setCursor(0, 1);
    f.type(QStringLiteral("`,"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 1));
}

void OrvikViVisualModeTest::findRepeatIsTheVisualOne()
{
    Fixture f({QStringLiteral("a.b,c.d,e.f,g")});
    f.type(QStringLiteral("f,"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 3));
    f.setCursor(0, 0);
    f.type(QStringLiteral("vf."));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 1));
    f.type(QStringLiteral(";"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 5));
    f.type(QStringLiteral("<esc>"));
    f.setCursor(0, 0);
    f.type(QStringLiteral(";"));
    // Commas are at columns 3, 7 and 11, dots at 1, 5 and 9. Landing on 3 shows that normal mode
    // still repeats its own "f,"; had it picked up the visual "f.", the cursor would be at 1.
    QCOMPARE(f.cursor(), Penna::Cursor(0, 3));
}

void OrvikViVisualModeTest::switchingModes()
{
    Fixture f({QStringLiteral("abcdef"), QStringLiteral("ghijkl")});
    f.setCursor(0, 2);
    f.type(QStringLiteral("vj"));
    f.type(QStringLiteral("V"));
    QCOMPARE(f.mode(), Vi::VisualLineMode);
    // Line mode shows whole lines but the fixed end keeps its column 2, which is needed to restore
    // the characterwise selection on the next switch.
    QCOMPARE(visual(f)->getStart(), Penna::Cursor(0, 2));
    QCOMPARE(selectedLines(f), QStringLiteral("0-1"));
    f.type(QStringLiteral("v"));
    QCOMPARE(f.mode(), Vi::VisualMode);
    QCOMPARE(visual(f)->getStart(), Penna::Cursor(0, 2));
    QCOMPARE(selected(f), QStringLiteral("cdef\nghi"));
    // The key of the mode that is already on leaves visual mode, while the key of another shape
    // only switches to it.
    f.type(QStringLiteral("v"));
    QCOMPARE(f.mode(), Vi::NormalMode);
    QVERIFY(!f.view->selection());
}

void OrvikViVisualModeTest::reselect()
{
    Fixture f({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    f.type(QStringLiteral("Vj<esc>"));
    QCOMPARE(f.mode(), Vi::NormalMode);
    // Moves away from the old selection, so that "gv" must restore both ends from what was stored
    // and not from the cursor.
    f.setCursor(2, 1);
    f.type(QStringLiteral("gv"));
    QCOMPARE(f.mode(), Vi::VisualLineMode);
    QCOMPARE(selectedLines(f), QStringLiteral("0-1"));
    // The moving end comes back as well: "Vj" from (0, 0) had left it at (1, 0).
    QCOMPARE(f.cursor(), Penna::Cursor(1, 0));
}

void OrvikViVisualModeTest::reselectWithoutMarks()
{
    Fixture f({QStringLiteral("one")});
    f.type(QStringLiteral("gv"));
    QCOMPARE(f.mode(), Vi::NormalMode);
    QCOMPARE(lastMessage(f), QStringLiteral("No previous visual selection"));
}

void OrvikViVisualModeTest::reselectWithRestoredMarksOnly()
{
    // Marks that came back with a session, before any visual mode was used.
    Fixture f({QStringLiteral("abcdef")});
    f.vi()->addMark(f.doc.get(), QLatin1Char('<'), Penna::Cursor(0, 1));
    f.vi()->addMark(f.doc.get(), QLatin1Char('>'), Penna::Cursor(0, 3));
    f.type(QStringLiteral("gv"));
    // With no earlier visual mode to take a shape from, the marks are selected characterwise, both
    // ends included: columns 1 to 3 are "bcd".
    QCOMPARE(f.mode(), Vi::VisualMode);
    QCOMPARE(selected(f), QStringLiteral("bcd"));
}

void OrvikViVisualModeTest::blockInsertAndAppend_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    const QStringList expectedPrepend{QStringLiteral("a-bcd"), QStringLiteral("e-fghij"), QStringLiteral("k-l")};
    // The block is the single column 1 on three lines. The text typed on the first line appears
    // before that column on the others once Escape ends the insert.
    QTest::newRow("I") << "<c-v>jjIx-<esc>" << "ax-bcd\nex-fghij\nkx-l";
    QTest::newRow("A") << "<c-v>jjA+<esc>" << "ab+cd\nef+ghij\nkl+";
    // After "$" the text goes to the end of each line, at columns 4, 6 and 2, and not to one
    // common column.
    QTest::newRow("A after $") << "<c-v>jj$A;<esc>" << "abcd;\nefghij;\nkl;";
    // The block column "b", "f", "l" is deleted first and the typed text takes its place on each
    // line.
    QTest::newRow("c prepends") << "<c-v>jjc_<esc>" << "a_cd\ne_ghij\nk_";
}

void OrvikViVisualModeTest::blockInsertAndAppend()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    Fixture f({QStringLiteral("abcd"), QStringLiteral("efghij"), QStringLiteral("kl")});
    f.setCursor(0, 1);
    f.type(keys);
    QCOMPARE(f.text(), text);
    QCOMPARE(f.mode(), Vi::NormalMode);
}

void OrvikViVisualModeTest::pasteReplacesSelection()
{
    Fixture f({QStringLiteral("one two three")});
    f.viGlobal()->fillRegister(QLatin1Char('a'), QStringLiteral("XY"), CharWise);
    f.setCursor(0, 4);
    f.type(QStringLiteral("viw\"ap"));
    QCOMPARE(f.text(), QStringLiteral("one XY three"));
    // The replaced word "two" must not overwrite the register named for the paste, so the same
    // text can be pasted again.
    QCOMPARE(f.reg(QLatin1Char('a')), QStringLiteral("XY"));
    QCOMPARE(f.mode(), Vi::NormalMode);
}

void OrvikViVisualModeTest::readOnlyDocument()
{
    Fixture f({QStringLiteral("abc def")});
    // Set only after the fixture has filled in its text.
    f.doc->setReadWrite(false);
    f.setCursor(0, 2);
    f.type(QStringLiteral("vhd"));
    QCOMPARE(f.text(), QStringLiteral("abc def"));
    // The refused delete still ends visual mode, and the cursor goes to the earlier end, column 1,
    // as it does after a command that succeeds.
    QCOMPARE(f.mode(), Vi::NormalMode);
    QCOMPARE(f.cursor(), Penna::Cursor(0, 1));
}

// Supplies main() with the application object that the views and key events need. The .moc include
// below belongs with it, because a Q_OBJECT class defined in a .cpp file needs its generated code
// in the same file.
QTEST_MAIN(OrvikViVisualModeTest)
#include "orvikvivisualmodetest.moc"
