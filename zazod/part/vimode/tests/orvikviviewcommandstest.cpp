// The normal-mode commands that leave the text to others: undo and redo,
// the command line, marks, the repeat, scrolling and placing the view, the
// character code, jumps, views, the texts handed to the command line, the
// fold keys, leaving a visual selection and counted macros.

#include "vifixture.h"

#include "orvikcmd.h"
#include "orvikcmdlineedit.h"
#include "orvikundomanager.h"
#include "orvikcommandlinebar.h"
#include "orvikglobal.h"
#include "orviktextfolding.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"
#include "orvikvinormalmode.h"

#include <penna/command.h>
#include <penna/message.h>

#include <QtTest>

using ViFixture::Fixture;
// Types normal-mode keys into a Fixture and checks mainly what they do around the text: the undo
// history, the command line, marks, messages, the scroll position, the jump list, the focus and
// the lines handed to registered commands. Many tests take their keys and expectations from a
// table in the matching _data slot. Mappings, macros, the view configuration and the command
// registry are shared by the whole process. cleanup() therefore clears mappings and macros after
// each run, and the tests that touch the other two undo their change themselves.
typedef ZazodViInputModeManager Vi;

namespace
{
// Messages are found as child objects of the document. Children are kept in the order they were
// added, so the last is the newest. Without a message the result is a null string, which fails a
// comparison with an expected text.
QString lastMessage(Fixture &f)
{
    const QList<Penna::Message *> shown = f.doc->findChildren<Penna::Message *>();
    return shown.isEmpty() ? QString() : shown.last()->text();
}

// Each line carries its own index, as in "x0", "x1", "x2" for a count of 3 and the prefix "x".
// After a deletion the first line thus tells how many are gone.
QStringList numberedLines(int count, const QString &prefix = QString())
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << prefix + QString::number(i);
    return lines;
}

// Stands for the host's commands and notes the lines it is given.
class RecordingCommand : public Penna::Command
{
public:
    // The list is returned by reference, so it is static and outlives the call. It holds bare
    // names: "q!" and "bn 2" are looked up by their first word.
    const QStringList &cmds() override
    {
        static const QStringList names{QStringLiteral("split"), QStringLiteral("vsplit"), QStringLiteral("bn"),
                                       QStringLiteral("bp"),    QStringLiteral("wq"),     QStringLiteral("q")};
        return names;
    }
    // Notes the whole line with its arguments, and returns true to report the command as done.
    bool exec(Penna::View *, const QString &cmd, QString &) override
    {
        calls << cmd;
        return true;
    }
    bool help(Penna::View *, const QString &, QString &) override { return false; }
    QStringList calls;
};
}

class OrvikViViewCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void undoAndRedo();
    void undoInsideAMapping();
    void commandLine_data();
    void commandLine();
    void setMark();
    void repeatWithCount();
    void pageScrolling_data();
    void pageScrolling();
    void placeTheView_data();
    void placeTheView();
    void characterCode_data();
    void characterCode();
    void jumps();
    void switchViews();
    void commandTexts_data();
    void commandTexts();
    void foldKeys_data();
    void foldKeys();
    void abortVisualMode_data();
    void abortVisualMode();
};

// QTest runs this after each test function and each data row, also after a failed one. Without it
// the "Q" mapped in undoInsideAMapping() would still be there for later tests.
void OrvikViViewCommandsTest::cleanup()
{
    ZazodViGlobal *global = ZazodGlobal::self()->viInputModeGlobal();
    for (int mode = 0; mode < 4; ++mode)
        global->clearMappings(ZazodViGlobal::MappingMode(mode));
    global->clearAllMacros();
}

// Follows one line through "bcdef", "Zbcdef" and "Zbcde", so that each undo or redo can be told by
// the text it leaves.
void OrvikViViewCommandsTest::undoAndRedo()
{
    Fixture f({QStringLiteral("abcdef")});
    // Empties the history first, as otherwise filling the document might count as a step, and the
    // first "u" would take the text away.
    f.doc->undoManager()->clearUndo();
    // Nothing to undo or redo.
    f.type(QStringLiteral("u<c-r>U"));
    QCOMPARE(f.text(), QStringLiteral("abcdef"));

    // Three steps: a removal, an insertion and a removal do not merge.
    f.type(QStringLiteral("xiZ<esc>$x"));
    QCOMPARE(f.text(), QStringLiteral("Zbcde"));
    // One step whatever the count; the change log is emptied.
    f.type(QStringLiteral("3u"));
    // Just the last removal is taken back. Had the count of 3 been used, the text would be
    // "abcdef" again.
    QCOMPARE(f.text(), QStringLiteral("Zbcdef"));
    QCOMPARE(f.vi()->currentChangeKeyEventsLog().size(), 0);
    f.type(QStringLiteral("U"));
    QCOMPARE(f.text(), QStringLiteral("Zbcde"));
    f.type(QStringLiteral("uu<c-r>"));
    // Two undos lead back to "bcdef", and the redo brings in the "Z" again.
    QCOMPARE(f.text(), QStringLiteral("Zbcdef"));
}

// The mapping deletes a line and undoes that at once, so it should leave the text as it found it,
// "ne" and "two". The "u" must not reach further back to the "x" typed before the mapping.
void OrvikViViewCommandsTest::undoInsideAMapping()
{
    Fixture f({QStringLiteral("one"), QStringLiteral("two")});
    f.type(QStringLiteral("x"));
    f.viGlobal()->addMapping(ZazodViGlobal::NormalModeMapping, QStringLiteral("Q"), QStringLiteral("ddu"),
                             ZazodViGlobal::Recursive);
    f.type(QStringLiteral("Q"));
    QCOMPARE(f.text(), QStringLiteral("ne\ntwo"));
    // An edit left open by the mapping would put later changes into the same group.
    QVERIFY(!f.doc->isEditRunning());
    // The earlier step is still there to undo.
    f.type(QStringLiteral("u"));
    QCOMPARE(f.text(), QStringLiteral("one\ntwo"));
}

// The count turns into a range of that many lines starting at the cursor's: 4 gives ".,.+3", the
// current line and three more. No count and a count of 1 both leave the command line empty.
void OrvikViViewCommandsTest::commandLine_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    QTest::newRow("no count") << ":" << "";
    QTest::newRow("count 1") << "1:" << "";
    QTest::newRow("count 4") << "4:" << ".,.+3";
    QTest::newRow("visual mode") << "vj:" << "'<,'>";
}

void OrvikViViewCommandsTest::commandLine()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);

    Fixture f(numberedLines(10, QStringLiteral("line ")));
    f.setCursor(1, 2);
    f.type(keys);
    QCOMPARE(f.view->cmdLineBar()->lineEdit()->text(), text);
    QVERIFY(f.view->cmdLineBar()->isVisible());
    if (text.startsWith(QLatin1Char('\''))) {
        QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('<')), Penna::Cursor(1, 2));
        QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('>')), Penna::Cursor(2, 2));
    }
}

// Checks the three traces of "ma": the position kept by the vi mode, the mark on the document's
// line and the message.
void OrvikViViewCommandsTest::setMark()
{
    Fixture f({QStringLiteral("abc"), QStringLiteral("def")});
    f.setCursor(1, 2);
    f.type(QStringLiteral("ma"));
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('a')), Penna::Cursor(1, 2));
    // The marks of a line are bits in one value, so the bit is tested instead of comparing the
    // whole.
    QVERIFY(f.doc->mark(1) & Penna::MarkInterface::markType01);
    QCOMPARE(lastMessage(f), QStringLiteral("Mark set: a"));
    // "gg" leaves the marked line first, otherwise the jump back would prove nothing.
    f.type(QStringLiteral("gg`a"));
    QCOMPARE(f.cursor(), Penna::Cursor(1, 2));
}

// The repeat is checked twice: a count for a change that had none, and a count that takes the
// place of an earlier one.
void OrvikViViewCommandsTest::repeatWithCount()
{
    Fixture f({QStringLiteral("a b c d e f"), QStringLiteral("p q r s t")});
    f.type(QStringLiteral("dw"));
    QCOMPARE(f.doc->line(0), QStringLiteral("b c d e f"));
    // An insertion between keeps the two deletions apart in the undo list.
    f.doc->insertText(Penna::Cursor(1, 9), QStringLiteral("!"));
    f.type(QStringLiteral("j03."));
    // The "0" is the motion to column 0 and not part of the count, so "3." deletes three words,
    // "p", "q" and "r".
    QCOMPARE(f.doc->line(1), QStringLiteral("s t!"));
    f.type(QStringLiteral("u"));
    QCOMPARE(f.text(), QStringLiteral("b c d e f\np q r s t!"));

    // The count replaces the one the change had.
    f.doc->setText(numberedLines(10).join(QLatin1Char('\n')));
    f.setCursor(0, 0);
    f.type(QStringLiteral("2dd"));
    f.type(QStringLiteral("3."));
    QCOMPARE(f.doc->lines(), 5);
    QCOMPARE(f.doc->line(0), QStringLiteral("5"));
}

void OrvikViViewCommandsTest::pageScrolling_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("half");

    QTest::newRow("control f") << "<c-f>" << true << false;
    QTest::newRow("page down") << "<pagedown>" << true << false;
    QTest::newRow("control b") << "<c-b>" << false << false;
    QTest::newRow("page up") << "<pageup>" << false << false;
    QTest::newRow("control d") << "<c-d>" << true << true;
    QTest::newRow("control u") << "<c-u>" << false << true;
}

// Measures how far one key press moves the cursor, and then uses that step to check the counted
// forms.
void OrvikViViewCommandsTest::pageScrolling()
{
    QFETCH(QString, key);
    QFETCH(bool, down);
    QFETCH(bool, half);

    // Long enough that 999 pages stay inside it.
    const int lines = 40000;
    Fixture f(numberedLines(lines));
    f.setRows(10);
    // Scrolling up starts from the last line, so that there is room for all the pages in either
    // direction.
    const int start = down ? 0 : lines - 1;
    f.setCursor(start, 0);
    f.type(key);
    const int step = qAbs(f.cursor().line() - start);
    // The exact step depends on how many lines the view shows, so just its limits are fixed: up to
    // 10 lines for a page and 5 for half a page.
    QVERIFY2(step > 0 && step <= (half ? 5 : 10), qPrintable(QString::number(step)));

    f.setCursor(start, 0);
    f.type(QStringLiteral("1000") + key);
    // A count of 1000 is refused outright, not cut to 999. The cursor does not move at all.
    QCOMPARE(f.cursor().line(), start);

    f.type(QStringLiteral("999") + key);
    // 999 is the largest count that works. Even with a step of 10 it moves 9990 lines, well inside
    // the 40000, so the end of the document cannot shorten it.
    QCOMPARE(f.cursor().line(), down ? start + 999 * step : start - 999 * step);
}

void OrvikViViewCommandsTest::placeTheView_data()
{
    QTest::addColumn<QString>("keys");
    // Where the cursor's line stands: 0 top, 1 middle, 2 bottom.
    QTest::addColumn<int>("place");
    // Whether the command also moves the cursor to the first non-blank. If not, the column must be
    // kept.
    QTest::addColumn<bool>("firstNonBlank");

    QTest::newRow("zt") << "zt" << 0 << false;
    QTest::newRow("z<return>") << "z<return>" << 0 << true;
    QTest::newRow("zz") << "zz" << 1 << false;
    QTest::newRow("z.") << "z." << 1 << true;
    QTest::newRow("zb") << "zb" << 2 << false;
    QTest::newRow("z-") << "z-" << 2 << true;
}

void OrvikViViewCommandsTest::placeTheView()
{
    QFETCH(QString, keys);
    QFETCH(int, place);
    QFETCH(bool, firstNonBlank);

    Fixture f(numberedLines(200, QStringLiteral("    x")));
    f.setRows(10);
    f.setCursor(100, 6);
    f.type(keys);
    ZazodViewInternal *area = f.area();
    QCOMPARE(f.cursor(), Penna::Cursor(100, firstNonBlank ? 4 : 6));
    if (place == 0)
        QCOMPARE(area->startLine(), 100);
    else if (place == 1)
        QCOMPARE(area->startLine(), 100 - area->linesDisplayed() / 2);
    else
        QCOMPARE(area->endLine(), 100);
}

// The rows stand on both sides of the points where the format changes. Hex is unpadded up to code
// 128 ("80") and has four digits from 129 on ("0081"). Octal has at least three digits, as in
// "011" for 9, and grows as needed, up to "10000" for 4096.
void OrvikViViewCommandsTest::characterCode_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");

    QTest::newRow("a") << "a" << "'a' 97,  Hex 61,  Octal 141";
    QTest::newRow("empty line") << "" << "NUL";
    QTest::newRow("tab") << "\t" << "'\t' 9,  Hex 9,  Octal 011";
    QTest::newRow("code 8") << QString(QChar(8)) << QString("'") + QChar(8) + "' 8,  Hex 8,  Octal 010";
    QTest::newRow("code 128") << QString(QChar(128)) << QString("'") + QChar(128) + "' 128,  Hex 80,  Octal 200";
    QTest::newRow("code 129") << QString(QChar(129)) << QString("'") + QChar(129) + "' 129,  Hex 0081,  Octal 201";
    QTest::newRow("code 233") << QString(QChar(233)) << QString("'") + QChar(233) + "' 233,  Hex 00e9,  Octal 351";
    QTest::newRow("code 4095") << QString(QChar(4095)) << QString("'") + QChar(4095) + "' 4095,  Hex 0fff,  Octal 7777";
    QTest::newRow("code 4096") << QString(QChar(4096))
                               << QString("'") + QChar(4096) + "' 4096,  Hex 1000,  Octal 10000";
}

void OrvikViViewCommandsTest::characterCode()
{
    QFETCH(QString, line);
    QFETCH(QString, message);

    Fixture f({line});
    f.type(QStringLiteral("ga"));
    QCOMPARE(lastMessage(f), message);
    // No keys may be left waiting, or the next one typed would be read as part of "ga".
    QCOMPARE(f.vi()->getViNormalMode()->getVerbatimKeys(), QString());
}

void OrvikViViewCommandsTest::jumps()
{
    Fixture f(numberedLines(20));
    f.setCursor(3, 0);
    // A jump typed without an operator notes where it left from.
    f.type(QStringLiteral("G"));
    QCOMPARE(f.cursor().line(), 19);
    QCOMPARE(f.vi()->jumps().size(), 1);
    QCOMPARE(f.vi()->jumps().first().line, 3);
    f.type(QStringLiteral("<c-o>"));
    QCOMPARE(f.cursor().line(), 3);
    f.type(QStringLiteral("<c-i>"));
    QCOMPARE(f.cursor().line(), 19);
    // Plain motions are no jumps.
    f.type(QStringLiteral("k"));
    QCOMPARE(f.vi()->jumps().size(), 2);

    f.vi()->getViNormalMode()->addCurrentPositionToJumpList();
    // "k" moved from 19 to 18, and the direct call notes that line although no jump was made.
    QCOMPARE(f.vi()->jumps().last().line, 18);
}

// Moves the focus between two views side by side by the window keys, with directions, an arrow and
// the cycling forms.
void OrvikViViewCommandsTest::switchViews()
{
    // Both settings are made before the views are created, so the views find them in place from
    // the start.
    ZazodViewConfig::global()->setViInputMode(true);
    ZazodViewConfig::global()->setViInputModeStealKeys(true);
    ViFixture::SideBySide views;
    ZazodView *left = views.left;
    ZazodView *right = views.right;
    auto owns = [&views](ZazodView *view) { return views.owns(view); };
    // Encodes the notation to one character per key and sends each as a key press straight to the
    // given view, so the keys arrive there whichever view has the focus.
    auto typeInto = [](ZazodView *view, const QString &notation) {
        for (const QChar c : ZazodViKeyParser::self()->encodeKeySequence(notation)) {
            QKeyEvent press = ViFixture::keyEventFor(c);
            QApplication::sendEvent(view->viewInternal(), &press);
        }
    };

    left->setFocus();
    // A focus change may need the event loop to run, so the check is tried again until it holds or
    // times out.
    QTRY_VERIFY(owns(left));
    // The left view has no neighbour above, below or to its left, so all three moves must leave
    // the focus where it is.
    typeInto(left, QStringLiteral("<c-w>k<c-w>j<c-w>h"));
    QVERIFY(owns(left));
    typeInto(left, QStringLiteral("<c-w>l"));
    QTRY_VERIFY(owns(right));
    typeInto(right, QStringLiteral("<c-w><left>"));
    QTRY_VERIFY(owns(left));
    // "w" goes on to the next view. With two views, the same step from the right one comes round
    // to the left, as the last case shows.
    typeInto(left, QStringLiteral("<c-w>w"));
    QTRY_VERIFY(owns(right));
    typeInto(right, QStringLiteral("<c-w><c-w>"));
    QTRY_VERIFY(owns(left));
    ZazodViewConfig::global()->setViInputMode(false);
}

// The expected text is the whole line given to the command. A count for "gt" or "gT" is appended
// as an argument, and without one the bare name is sent.
void OrvikViViewCommandsTest::commandTexts_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("command");

    QTest::newRow("<c-w>s") << "<c-w>s" << "split";
    QTest::newRow("<c-w>S") << "<c-w>S" << "split";
    QTest::newRow("<c-w><c-s>") << "<c-w><c-s>" << "split";
    QTest::newRow("<c-w>v") << "<c-w>v" << "vsplit";
    QTest::newRow("<c-w><c-v>") << "<c-w><c-v>" << "vsplit";
    QTest::newRow("gt") << "gt" << "bn";
    QTest::newRow("2gt") << "2gt" << "bn 2";
    QTest::newRow("gT") << "gT" << "bp";
    QTest::newRow("3gT") << "3gT" << "bp 3";
    QTest::newRow("ZZ") << "ZZ" << "wq";
    QTest::newRow("ZQ") << "ZQ" << "q!";
}

void OrvikViViewCommandsTest::commandTexts()
{
    QFETCH(QString, keys);
    QFETCH(QString, command);

    RecordingCommand recorder;
    // Must be done before typing, since the command is looked up when the keys run. It fails if
    // one of the names is already taken.
    QVERIFY2(ZazodCmd::self()->registerCommand(&recorder), "a command of the same name is registered already");
    Fixture f({QStringLiteral("abc")});
    f.type(keys);
    // Comes before the comparisons because a failing QCOMPARE leaves the function at once. The
    // registry would then keep a pointer to a local object that is gone.
    ZazodCmd::self()->unregisterCommand(&recorder);
    // Comparing the whole list also makes sure that the command ran exactly once.
    QCOMPARE(recorder.calls, QStringList{command});
    QCOMPARE(f.text(), QStringLiteral("abc"));
}

void OrvikViViewCommandsTest::foldKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("za") << "za";
    QTest::newRow("zm") << "zm";
    QTest::newRow("zo") << "zo";
    QTest::newRow("zc") << "zc";
    QTest::newRow("zr") << "zr";
}

// The fold keys are accepted but hide nothing here: all three lines stay visible and the text is
// the same.
void OrvikViViewCommandsTest::foldKeys()
{
    QFETCH(QString, keys);

    Fixture f({QStringLiteral("{"), QStringLiteral("  a"), QStringLiteral("}")});
    f.type(keys);
    QCOMPARE(f.vi()->getViNormalMode()->getVerbatimKeys(), QString());
    QCOMPARE(f.view->textFolding().visibleLines(), 3);
    QCOMPARE(f.text(), QStringLiteral("{\n  a\n}"));
    // The keys were taken: "x" after them is a command of its own.
    f.type(QStringLiteral("x"));
    QCOMPARE(f.text(), QStringLiteral("\n  a\n}"));
}

// Two ways to leave visual mode, and one selection made backwards, where the moved end lies before
// the start.
void OrvikViViewCommandsTest::abortVisualMode_data()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("control c") << "vll<c-c>";
    QTest::newRow("control [") << "vll<c-[>";
    QTest::newRow("backwards, control c") << "$vhh<c-c>";
}

// "vll" from column 0 ends at column 2. "$vhh" starts at column 5 and ends at column 3, which is
// why the expected column depends on the leading "$".
void OrvikViViewCommandsTest::abortVisualMode()
{
    QFETCH(QString, keys);

    Fixture f({QStringLiteral("abcdef")});
    f.type(keys);
    QCOMPARE(f.mode(), Vi::NormalMode);
    // The cursor stays at the moved end of the selection.
    QCOMPARE(f.cursor(), Penna::Cursor(0, keys.startsWith(QLatin1Char('$')) ? 3 : 2));
    QVERIFY(!f.view->selection());
}

// Defines a main() of its own, so this test has to be built as a program separate from the other
// one.
QTEST_MAIN(OrvikViViewCommandsTest)

#include "orvikviviewcommandstest.moc"
