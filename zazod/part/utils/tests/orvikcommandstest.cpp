// The built-in commands: their names and ranges, the code of "char", the
// text of "date", the help texts.

#include "orvikappcommands.h"
#include "orvikcharactercommand.h"
#include "orvikcorecommands.h"
#include "orvikdatecommand.h"
#include "orviksedreplace.h"
#include "orvikvicommands.h"
#include "documentfixture.h"
#include "editinghighlighting.h"
#include "orvikautoindent.h"
#include "orvikhlmanager.h"
#include "orvikview.h"
#include "orvikviinputmodemanager.h"
#include "orvikvinormalmode.h"
#include "vexatest.h"
#include "vscripteddialogresponder.h"
#include "orvikconfig.h"
#include "pennatest.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikkeyparser.h"
#include "orvikviglobal.h"

#include <penna/view.h>

#include <QDateTime>
#include <QTemporaryDir>
#include <vcompletion.h>

#include <memory>
#include <QtTest>

// Names, ranges and parsing are tested on temporary command objects; tests that change a document
// mostly go through the shared objects behind self(). The vi mappings and registers belong to the
// application and not to a document, so they survive from one test into the next. A test that
// needs a known state has to clear them first.
class OrvikCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void names();
    void ranges_data();
    void ranges();
    void characterCode_data();
    void characterCode();
    void dateText_data();
    void dateText();
    void help_data();
    void help();
    void withoutView();
    void mapCommands_data();
    void mapCommands();
    void mapAndShow();
    void insertAtCursor_data();
    void insertAtCursor();
    void coreCommands_data();
    void coreCommands();
    void coreHelp();
    void coreRanges();
    void coreCompletion_data();
    void coreCompletion();
    void indentModeChosenByUser();
    void coreWithoutRange_data();
    void coreWithoutRange();
    void coreRangePastEnd();
    void characterLikePython();
    void characterSurrogate();
    void write_data();
    void write();
    void writeFails();
    void marks_data();
    void marks();
    void mappingCompletion();
    void lineCommands_data();
    void lineCommands();
};

void OrvikCommandsTest::names()
{
    ZazodCommands::CoreCommands core;
    // The sizes and the names at fixed positions make an added, dropped or moved command show up
    // here.
    QCOMPARE(core.cmds().size(), 28);
    QCOMPARE(core.cmds().first(), QStringLiteral("indent"));
    QCOMPARE(core.cmds().last(), QStringLiteral("print"));
    ZazodCommands::ViCommands vi;
    QCOMPARE(vi.cmds().size(), 34);
    // Indexes 0 to 21 end with "cunmap", and "d" opens the remaining twelve. A name inserted ahead
    // of them shifts both.
    QCOMPARE(vi.cmds().at(21), QStringLiteral("cunmap"));
    QCOMPARE(vi.cmds().at(22), QStringLiteral("d"));
    QCOMPARE(ZazodCommands::SedReplace().cmds(), QStringList{"s"});
    QCOMPARE(ZazodCommands::AppCommands().cmds(), QStringList{"w"});
    QCOMPARE(ZazodCommands::Character().cmds(), QStringList{"char"});
    QCOMPARE(ZazodCommands::Date().cmds(), QStringList{"date"});
}

// The two flags are independent: a row with both false is a command that takes no range in either
// group, which includes names written in the wrong case.
void OrvikCommandsTest::ranges_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("core");
    QTest::addColumn<bool>("vi");
    QTest::newRow("indent") << "indent" << true << false;
    QTest::newRow("tfold") << "tfold" << true << false;
    QTest::newRow("goto") << "goto" << false << false;
    // Only the word in front of the argument counts, so "d x" is judged as "d".
    QTest::newRow("delete with argument") << "d x" << false << true;
    QTest::newRow("yank") << "yank" << false << true;
    QTest::newRow("map") << "nmap" << false << false;
    QTest::newRow("case") << "Indent" << false << false;
}

void OrvikCommandsTest::ranges()
{
    QFETCH(QString, command);
    QFETCH(bool, core);
    QFETCH(bool, vi);
    QCOMPARE(ZazodCommands::CoreCommands().supportsRange(command), core);
    QCOMPARE(ZazodCommands::ViCommands().supportsRange(command), vi);
    // The replacement command says yes to each row, even to names that are not its own, so its
    // answer tells nothing about whether it handles the command.
    QVERIFY(ZazodCommands::SedReplace().supportsRange(command));
}

// 0 is also the answer for text that is refused, so a caller cannot tell "char 0" from "char
// 65536" by the code. The prefix picks the base: x or 0x for hexadecimal, a leading 0 for octal,
// anything else decimal.
void OrvikCommandsTest::characterCode_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("code");
    QTest::newRow("decimal") << "char 65" << 65;
    // Octal 0101 is 64 + 1 and hexadecimal 41 is 4 * 16 + 1, so these spellings all mean 65.
    QTest::newRow("octal") << "char 0101" << 65;
    QTest::newRow("x") << "char x41" << 65;
    QTest::newRow("0x") << "char 0x41" << 65;
    QTest::newRow("no space") << "char65" << 65;
    QTest::newRow("hex lower") << "char 0x4a" << 0x4a;
    QTest::newRow("hex upper") << "char 0x4A" << 0x4a;
    QTest::newRow("largest") << "char 0xFFFF" << 0xFFFF;
    QTest::newRow("256") << "char 256" << 256;
    QTest::newRow("zero") << "char 0" << 0;
    QTest::newRow("octal zero") << "char 00" << 0;
    QTest::newRow("too large") << "char 65536" << 0;
    // Octal 200000 is 2 * 32768 = 65536, one more than the largest code 0xFFFF. The next row gives
    // the same number in hexadecimal.
    QTest::newRow("octal too large") << "char 0200000" << 0;
    QTest::newRow("five hex digits") << "char 0x10000" << 0;
    QTest::newRow("two numbers") << "char 6 5" << 0;
    QTest::newRow("upper X") << "char 0X41" << 0;
    // The leading 0 makes the number octal, and 8 is no octal digit. It is not read as decimal 8
    // instead.
    QTest::newRow("octal digit 8") << "char 08" << 0;
    // The codes 0xD800 to 0xDFFF are halves of a surrogate pair and no characters by themselves.
    // The rows take both ends of that block, the codes right outside it, and 56000, which is
    // 0xDAC0, to show that the base makes no difference.
    QTest::newRow("first surrogate") << "char 0xD800" << 0;
    QTest::newRow("last surrogate") << "char 0xdfff" << 0;
    QTest::newRow("decimal surrogate") << "char 56000" << 0;
    QTest::newRow("below the surrogates") << "char 0xD7FF" << 0xD7FF;
    QTest::newRow("above the surrogates") << "char 0xE000" << 0xE000;
}

void OrvikCommandsTest::characterCode()
{
    QFETCH(QString, command);
    QFETCH(int, code);
    QCOMPARE(int(ZazodCommands::Character::parseCode(command)), code);
}

void OrvikCommandsTest::dateText_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::newRow("default") << "date"
                             << "2026-01-31 09:05:07";
    // A blank with nothing after it leaves an empty format, which counts as none given, so the
    // default is used.
    QTest::newRow("one blank") << "date "
                               << "2026-01-31 09:05:07";
    QTest::newRow("year") << "date yyyy"
                          << "2026";
    // "date" and one more character are taken off, whatever that character is. Two blanks
    // therefore leave " yyyy" and the second blank reaches the output; in the row below the first
    // y is lost the same way.
    QTest::newRow("two blanks") << "date  yyyy"
                                << " 2026";
    // The format is "yyy": Qt gives the two-digit year and a "y".
    QTest::newRow("glued") << "dateyyyy"
                           << "26y";
    // QCOMPARE treats a null and an empty string as equal, so this row asks for no text and not
    // for a null string in particular.
    QTest::newRow("not a date command") << "data yyyy" << QString();
}

void OrvikCommandsTest::dateText()
{
    QFETCH(QString, command);
    QFETCH(QString, text);
    // A fixed time keeps the result independent of the clock. Month, hour, minute and second have
    // one digit each, so a lost leading zero would show.
    const QDateTime now(QDate(2026, 1, 31), QTime(9, 5, 7));
    QCOMPARE(ZazodCommands::Date::format(command, now), text);
}

void OrvikCommandsTest::help_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("begins");
    // The blanks after "char" and before "date" show that the name is trimmed before it is
    // compared.
    QTest::newRow("char") << "char " << true << "<p> char <b>identifier</b>";
    QTest::newRow("date") << " date" << true << "<p>date or date <b>format</b></p>";
    QTest::newRow("w") << "w" << true << "<p><b>w/wa &mdash;";
    // The help text for "w" mentions "wa", but asking for "wa" itself finds nothing.
    QTest::newRow("wa") << "wa" << false << "";
}

void OrvikCommandsTest::help()
{
    QFETCH(QString, command);
    QFETCH(bool, found);
    QFETCH(QString, begins);
    QList<Penna::Command *> commands{new ZazodCommands::Character, new ZazodCommands::Date,
                                     new ZazodCommands::AppCommands};
    // Starts with known text, so the row without help proves that none of the three commands wrote
    // to it.
    QString text = QStringLiteral("before");
    bool any = false;
    for (Penna::Command *c : commands)
        any = c->help(nullptr, command, text) || any;
    // Done before the checks, because a failing QCOMPARE returns from the function and would skip
    // it.
    qDeleteAll(commands);
    QCOMPARE(any, found);
    if (found)
        QVERIFY2(text.startsWith(begins), qPrintable(text));
    else
        QCOMPARE(text, QStringLiteral("before"));
}

// All three refuse to run on a null view, but just the core command says why; the other two fail
// without a message.
void OrvikCommandsTest::withoutView()
{
    QString msg;
    QVERIFY(!ZazodCommands::CoreCommands().exec(nullptr, QStringLiteral("indent"), msg));
    QCOMPARE(msg, QStringLiteral("Could not access view"));
    // Without this the text of the core command would still be there, and the check for silence
    // below would fail.
    msg.clear();
    QVERIFY(!ZazodCommands::Character().exec(nullptr, QStringLiteral("char 65"), msg));
    QVERIFY(!ZazodCommands::Date().exec(nullptr, QStringLiteral("date"), msg));
    QCOMPARE(msg, QString());
}

void OrvikCommandsTest::mapCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("recursive");
    // The modes travel as int, a type the data table can store as it is; mapCommands() casts them
    // back.
    QTest::newRow("nn") << "nn" << int(ZazodViGlobal::NormalModeMapping) << false;
    QTest::newRow("vn") << "vn" << int(ZazodViGlobal::VisualModeMapping) << false;
    // "no" has no letter for a mode and is checked in normal mode, the same place "nn" writes to.
    QTest::newRow("no") << "no" << int(ZazodViGlobal::NormalModeMapping) << false;
    QTest::newRow("cm") << "cm" << int(ZazodViGlobal::CommandModeMapping) << true;
    QTest::newRow("imap") << "imap" << int(ZazodViGlobal::InsertModeMapping) << true;
    QTest::newRow("nmap") << "nmap" << int(ZazodViGlobal::NormalModeMapping) << true;
}

// Each row defines x in the shared vi state and leaves it there. "nn" and "no" set the normal mode
// mapping to non-recursive before "nmap" writes the same key, so the last row also shows that a
// new mapping replaces the flag of the old one.
void OrvikCommandsTest::mapCommands()
{
    QFETCH(QString, command);
    QFETCH(int, mode);
    QFETCH(bool, recursive);
    ZazodDocument doc;
    // Declared after the document, so the view is destroyed first. The tests below keep this
    // order.
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    QString msg;
    QVERIFY2(ZazodCommands::ViCommands::self()->exec(view.get(), command + QStringLiteral(" x y"), msg),
             qPrintable(msg));
    ZazodViGlobal *vi = ZazodGlobal::self()->viInputModeGlobal();
    QCOMPARE(vi->getMapping(ZazodViGlobal::MappingMode(mode), QStringLiteral("x")), QStringLiteral("y"));
    QCOMPARE(vi->isMappingRecursive(ZazodViGlobal::MappingMode(mode), QStringLiteral("x")), recursive);
}

void OrvikCommandsTest::mapAndShow()
{
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    ZazodCommands::ViCommands *vi = ZazodCommands::ViCommands::self();
    QString msg;
    QVERIFY2(vi->exec(view.get(), QStringLiteral("nmap x dd"), msg), qPrintable(msg));
    // With one argument the command defines nothing and reports the mapping there is; the report
    // comes in the message although the call succeeds.
    QVERIFY2(vi->exec(view.get(), QStringLiteral("nmap x"), msg), qPrintable(msg));
    QCOMPARE(msg, QStringLiteral("\"x\" is mapped to \"dd\""));
    QVERIFY2(vi->exec(view.get(), QStringLiteral("nunmap x"), msg), qPrintable(msg));
    QVERIFY(!vi->exec(view.get(), QStringLiteral("nmap x"), msg));
    QCOMPARE(msg, QStringLiteral("No mapping found for \"x\""));
    QVERIFY(!vi->exec(view.get(), QStringLiteral("nmap"), msg));
    QCOMPARE(msg, QStringLiteral("Missing argument(s). Usage: nmap <from> [<to>]"));
    // The usage message also answers too many arguments: three words fit neither showing nor
    // defining.
    QVERIFY(!vi->exec(view.get(), QStringLiteral("nmap a b c"), msg));
    QCOMPARE(msg, QStringLiteral("Missing argument(s). Usage: nmap <from> [<to>]"));
    QVERIFY(!vi->exec(view.get(), QStringLiteral("iunmap"), msg));
    QCOMPARE(msg, QStringLiteral("Missing argument. Usage: iunmap <from>"));
    QVERIFY(!vi->exec(view.get(), QStringLiteral("dd"), msg));
    QCOMPARE(msg, QStringLiteral("Unknown command 'dd'"));
    // A side longer than the vi state keeps is refused, and said so.
    QVERIFY(!vi->exec(view.get(), QStringLiteral("nmap y ") + QString(65537, QLatin1Char('<')), msg));
    QCOMPARE(msg, QStringLiteral("A mapping may be at most 65536 characters long"));
    // Asking for y fails, so the refused definition did not leave a shortened mapping behind.
    QVERIFY(!vi->exec(view.get(), QStringLiteral("nmap y"), msg));
    // A mapping typed in vi notation shows in it again.
    QVERIFY2(vi->exec(view.get(), QStringLiteral("imap <c-a> <esc>"), msg), qPrintable(msg));
    // The key is passed in its encoded form this time and still finds the mapping typed as
    // "<c-a>", so both spellings lead to the same entry. Just the end of the message is compared,
    // which is the part that has to be back in vi notation.
    QVERIFY2(vi->exec(view.get(), QStringLiteral("imap ") + ZazodViKeyParser::self()->encodeKeySequence("<c-a>"), msg),
             qPrintable(msg));
    QVERIFY2(msg.endsWith(QStringLiteral("is mapped to \"<esc>\"")), qPrintable(msg));
    QVERIFY(vi->supportsRange(QStringLiteral("d 3")));
    // A leading blank is not trimmed here, so the name in front of it is empty and takes no range.
    QVERIFY(!vi->supportsRange(QStringLiteral(" d")));
}

void OrvikCommandsTest::insertAtCursor_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("line");
    QTest::newRow("char") << "char 65"
                          << "A";
    QTest::newRow("char above Latin-1") << "char 256" << QString(QChar(0x100));
    // 233 is 0xE9, written here as its two UTF-8 bytes. It has to arrive as one character and not
    // as two.
    QTest::newRow("char Latin-1") << "char 233" << QString::fromUtf8("\xc3\xa9");
    // exec goes by the real clock, unlike dateText() with its fixed time, so the expected year is
    // read from the clock too.
    QTest::newRow("date with a format") << "date yyyy" << QString::number(QDate::currentDate().year());
}

void OrvikCommandsTest::insertAtCursor()
{
    QFETCH(QString, command);
    QFETCH(QString, line);
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    QString msg;
    // The command is looked up in the shared registry from the whole line, so the test also fails
    // when it is not registered there.
    Penna::Command *handler = ZazodGlobal::self()->queryCommand(command);
    QVERIFY(handler);
    QVERIFY2(handler->exec(view.get(), command, msg), qPrintable(msg));
    QCOMPARE(doc.line(0), line);
    QCOMPARE(msg, QString());
}

void OrvikCommandsTest::coreCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    // The second number is ignored: success with an empty message, not a usage error.
    QTest::newRow("tab width") << "set-tab-width 4 8" << true << "";
    QTest::newRow("tab width 0") << "set-tab-width 0" << false << "Width must be at least 1.";
    QTest::newRow("tab width 4x") << "set-tab-width 4x" << false << "Failed to convert argument '4x' to integer.";
    QTest::newRow("tab width alone") << "set-tab-width" << false << "Missing argument. Usage: set-tab-width <value>";
    QTest::newRow("wrap column 1") << "set-word-wrap-column 1" << true << "";
    QTest::newRow("wrap column 0") << "set-word-wrap-column 0" << false << "Column must be at least 1.";
    // The settings refuse larger values: success would be a lie.
    QTest::newRow("tab width 200") << "set-tab-width 200" << true << "";
    QTest::newRow("tab width 201") << "set-tab-width 201" << false << "Width must be at most 200.";
    // The number fits an int, so it is the upper limit that refuses it and not the conversion.
    QTest::newRow("indent width largest 32-bit")
        << "set-indent-width 2147483647" << false << "Width must be at most 200.";
    QTest::newRow("wrap column 4097") << "set-word-wrap-column 4097" << false << "Column must be at most 4,096.";
    // The words for a switch are compared without regard to case, but "yes" is not one of them.
    QTest::newRow("switch ON") << "set-line-numbers ON" << true << "";
    QTest::newRow("switch True") << "set-show-tabs True" << true << "";
    QTest::newRow("switch yes") << "set-line-numbers yes" << false
                                << "Bad argument 'yes'. Usage: set-line-numbers on|off|1|0|true|false";
    // Without an argument the message is the usage alone; the "Bad argument" part needs an
    // argument to quote.
    QTest::newRow("switch alone") << "set-replace-tabs" << false << "Usage: set-replace-tabs on|off|1|0|true|false";
    QTest::newRow("spaces all now") << "set-remove-trailing-spaces all now" << false
                                    << "Usage: set-remove-trailing-spaces 0|-|none or 1|+|mod|modified or 2|*|all";
    // Any name is accepted, blanks included, with no check that such a mode exists. The
    // highlighting in the next row is checked.
    QTest::newRow("indent mode") << "set-indent-mode my style" << true << "";
    QTest::newRow("no such highlighting")
        << "set-highlight Nonexistent" << false << "No such highlighting 'Nonexistent'";
    // A name that is no core command is refused by exec itself, even though it looks like the
    // others.
    QTest::newRow("auto indent") << "set-auto-indent on" << false << "Unknown command 'set-auto-indent'";
}

void OrvikCommandsTest::coreCommands()
{
    QFETCH(QString, command);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    // Starts empty, so the rows that succeed also show that success writes no message.
    QString msg;
    QCOMPARE(ZazodCommands::CoreCommands::self()->exec(view.get(), command, msg), ok);
    QCOMPARE(msg, message);
}

void OrvikCommandsTest::coreHelp()
{
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    ZazodCommands::CoreCommands *core = ZazodCommands::CoreCommands::self();
    QString msg;
    QVERIFY2(core->exec(view.get(), QStringLiteral("set-tab-width 3"), msg), qPrintable(msg));
    QCOMPARE(doc.config()->tabWidth(), 3);
    // Upper case and the short form both work. The value becomes 1 here, so that the fall back to
    // 0 for the unknown word below can be seen.
    QVERIFY2(core->exec(view.get(), QStringLiteral("set-remove-trailing-spaces MOD"), msg), qPrintable(msg));
    QCOMPARE(doc.config()->removeSpaces(), 1u);
    QVERIFY2(core->exec(view.get(), QStringLiteral("set-remove-trailing-spaces foo"), msg), qPrintable(msg));
    QCOMPARE(doc.config()->removeSpaces(), 0u);
    QVERIFY2(core->exec(view.get(), QStringLiteral("set-indent-mode my style"), msg), qPrintable(msg));
    QCOMPARE(doc.config()->indentationMode(), QStringLiteral("my style"));

    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("x");
    DocumentFixture::fill(doc, ten);
    const QList<QPair<QString, int>> gotos{{"goto 1", 0}, {"goto 0", 0},  {"goto -100", 0}, {"goto 99999", 9},
                                           {"goto 6", 5}, {"goto +2", 7}, {"goto -2", 5}};
    for (const auto &step : gotos) {
        QVERIFY2(core->exec(view.get(), step.first, msg), qPrintable(step.first));
        QCOMPARE(view->cursorPosition(), Penna::Cursor(step.second, 0));
    }

    msg = QStringLiteral("kept");
    // "fold" is a core command without a help text; the call fails and leaves the text alone.
    QVERIFY(!core->help(view.get(), QStringLiteral("fold"), msg));
    QCOMPARE(msg, QStringLiteral("kept"));
    QVERIFY2(core->help(view.get(), QStringLiteral(" goto "), msg), qPrintable(msg));
    QCOMPARE(msg, QStringLiteral(
                      "<p>goto <b>line number</b></p><p>This command navigates to the specified line number.</p>"));
    QVERIFY2(core->help(view.get(), QStringLiteral("set-highlight"), msg), qPrintable(msg));
    // The text contains a right arrow, U+2192. It would be missing if the help text were read in
    // the wrong encoding.
    QVERIFY2(msg.contains(QChar(0x2192)), qPrintable(msg));
}

void OrvikCommandsTest::coreRanges()
{
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    ZazodCommands::CoreCommands *core = ZazodCommands::CoreCommands::self();
    DocumentFixture::fill(doc, {"l0", "l1", "l2", "l3", "l4", "l5"});
    QString msg;
    // For commands on lines a range includes its last line, even when it ends there in column 0: 3
    // to 5 are three lines.
    const Penna::Range lines3to5(Penna::Cursor(3, 0), Penna::Cursor(5, 0));
    // Filling the document may have made undo steps of its own, so the test counts from here. The
    // three deletions then have to come as one step.
    const int undoBefore = doc.undoCount();
    QVERIFY2(core->exec(view.get(), QStringLiteral("kill-line"), msg, lines3to5), qPrintable(msg));
    QCOMPARE(DocumentFixture::linesOf(doc), (QStringList{"l0", "l1", "l2"}));
    QCOMPARE(doc.undoCount(), undoBefore + 1);

    // Folding: "fold" without range or selection fails; over a range it
    // folds; "unfold" on its first line opens it, and fails on a line
    // where no folded range starts.
    QVERIFY(!core->exec(view.get(), QStringLiteral("fold"), msg));
    QVERIFY2(
        core->exec(view.get(), QStringLiteral("tfold"), msg, Penna::Range(Penna::Cursor(0, 1), Penna::Cursor(2, 1))),
        qPrintable(msg));
    // "unfold" acts on the line of the cursor and has to find the start of the folded range there.
    view->setCursorPosition(Penna::Cursor(0, 0));
    QVERIFY2(core->exec(view.get(), QStringLiteral("unfold"), msg), qPrintable(msg));
    // The fold is open now, so the same command fails, and it does so without a message.
    QVERIFY(!core->exec(view.get(), QStringLiteral("unfold"), msg));
    QCOMPARE(msg, QString());
}

// An empty list stands for a command that gives no completion object at all.
void OrvikCommandsTest::coreCompletion_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("trailing spaces") << "set-remove-trailing-spaces" << QStringList{"none", "modified", "all"};
    QTest::newRow("indent mode") << "set-indent-mode" << ZazodAutoIndent::listIdentifiers();
    QTest::newRow("goto") << "goto" << QStringList();
    QTest::newRow("case matters in the name") << "Set-indent-mode" << QStringList();
}

void OrvikCommandsTest::coreCompletion()
{
    QFETCH(QString, command);
    QFETCH(QStringList, items);
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    // The caller owns the object that completionObject returns, so the test has to delete it.
    std::unique_ptr<VCompletion> completion(ZazodCommands::CoreCommands::self()->completionObject(view.get(), command));
    QCOMPARE(bool(completion), !items.isEmpty());
    if (!completion)
        return;
    QCOMPARE(completion->items(), items);
    QVERIFY(completion->ignoreCase());
    // Whole lines come back.
    const QString completed = completion->makeCompletion(command + QLatin1Char(' ') + items.at(1).left(3).toUpper());
    // Compared in lower case, because the result may keep the letters as they were typed.
    QCOMPARE(completed.toLower(), QString(command + QLatin1Char(' ') + items.at(1)).toLower());
}

// The document remembers that the user picked the mode. The flag changes only when the command
// succeeds: the call without an argument fails and leaves it false.
void OrvikCommandsTest::indentModeChosenByUser()
{
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    ZazodCommands::CoreCommands *core = ZazodCommands::CoreCommands::self();
    QString msg;
    QVERIFY(!doc.indentationModeChosenByUser());
    QVERIFY(!core->exec(view.get(), QStringLiteral("set-indent-mode"), msg));
    QVERIFY(!doc.indentationModeChosenByUser());
    // The words are joined again with one blank each, so three blanks in the line become one in
    // the setting.
    QVERIFY2(core->exec(view.get(), QStringLiteral("set-indent-mode my   style"), msg), qPrintable(msg));
    QCOMPARE(doc.config()->indentationMode(), QStringLiteral("my style"));
    QVERIFY(doc.indentationModeChosenByUser());

    // The highlighting names, "None" first, for set-highlight.
    std::unique_ptr<VCompletion> names(core->completionObject(view.get(), QStringLiteral("set-highlight")));
    QVERIFY(names);
    QCOMPARE(names->items().size(), ZazodHlManager::self()->highlights());
    QCOMPARE(names->items().first(), QStringLiteral("None"));
    // "no" finds "None" because case is ignored, and no other highlighting name may begin with
    // these letters or the result would stop at "no".
    QCOMPARE(names->makeCompletion(QStringLiteral("set-highlight no")), QStringLiteral("set-highlight None"));
}

void OrvikCommandsTest::coreWithoutRange_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    const QStringList three{"a", "  b", "c"};
    // Indenting goes to the next multiple of the width 4 and does not add 4: two blanks become
    // four.
    QTest::newRow("indent") << "indent" << three << QStringList{"a", "    b", "c"};
    QTest::newRow("unindent") << "unindent" << three << QStringList{"a", "b", "c"};
    // The tab after one blank reaches column 8, and tabs are replaced, so eight blanks stand in
    // front of b.
    QTest::newRow("cleanindent") << "cleanindent" << QStringList{"a", " \tb", "c"}
                                 << QStringList{"a", "        b", "c"};
    // The mark is "//" and a blank, put at the very start of the line; the two blanks that were
    // there follow it, which makes three.
    QTest::newRow("comment") << "comment" << three << QStringList{"a", "//   b", "c"};
    QTest::newRow("uncomment") << "uncomment" << QStringList{"a", "// b", "c"} << QStringList{"a", "b", "c"};
    QTest::newRow("kill-line") << "kill-line" << three << QStringList{"a", "c"};
}

void OrvikCommandsTest::coreWithoutRange()
{
    QFETCH(QString, command);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    // Declared ahead of the documents, so it outlives the buffers that use it.
    EditingTest::EditingHighlighting highlighting(0);
    // The command and the view's own operation, each on its own document.
    QStringList results;
    // The first pass runs the command, the second calls the view's operation with no command
    // involved. Each starts from the same text, settings and cursor, so a difference can come only
    // from the way taken.
    for (int way = 0; way < 2; ++way) {
        ZazodDocument doc;
        doc.buffer().setHighlighting(highlighting.get());
        doc.config()->setIndentationWidth(4);
        doc.config()->setReplaceTabsDyn(true);
        std::unique_ptr<ZazodView> view(static_cast<ZazodView *>(doc.createView(nullptr)));
        DocumentFixture::fill(doc, lines);
        view->setCursorPosition(Penna::Cursor(1, 1));
        if (way == 0) {
            QString msg;
            QVERIFY2(ZazodCommands::CoreCommands::self()->exec(view.get(), command, msg), qPrintable(msg));
            QCOMPARE(msg, QString());
        } else {
            // The operations are called by name, and two of them differ from the command in their
            // capitals: "unindent" is "unIndent", and "kill-line" has no dash. invokeMethod
            // returns false when there is no such method, so a renamed one fails here and not in
            // the comparison.
            const QHash<QString, const char *> operations{{"indent", "indent"},           {"unindent", "unIndent"},
                                                          {"cleanindent", "cleanIndent"}, {"comment", "comment"},
                                                          {"uncomment", "uncomment"},     {"kill-line", "killLine"}};
            QVERIFY(QMetaObject::invokeMethod(view.get(), operations.value(command)));
        }
        results << DocumentFixture::linesOf(doc).join(QLatin1Char('|'));
    }
    QCOMPARE(results.at(0), expected.join(QLatin1Char('|')));
    // The first check pins the command to the table, the second ties the view's operation to the
    // command.
    QCOMPARE(results.at(1), results.at(0));
}

void OrvikCommandsTest::coreRangePastEnd()
{
    EditingTest::EditingHighlighting highlighting(0);
    ZazodDocument doc;
    doc.buffer().setHighlighting(highlighting.get());
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    DocumentFixture::fill(doc, {"l0", "l1", "l2", "l3", "l4", "l5"});
    ZazodCommands::CoreCommands *core = ZazodCommands::CoreCommands::self();
    QString msg;

    // Lines 3 to 5: one undo step each.
    QVERIFY2(core->exec(view.get(), QStringLiteral("indent"), msg, Penna::Range(3, 0, 5, 0)), qPrintable(msg));
    // The three lines were changed in one step, so a single undo brings back the whole text.
    QCOMPARE(doc.undoCount(), 1);
    doc.undo();
    QCOMPARE(DocumentFixture::linesOf(doc), (QStringList{"l0", "l1", "l2", "l3", "l4", "l5"}));
    QVERIFY2(core->exec(view.get(), QStringLiteral("comment"), msg, Penna::Range(3, 0, 5, 0)), qPrintable(msg));
    const QStringList commented = DocumentFixture::linesOf(doc);
    QCOMPARE(commented.mid(0, 3), (QStringList{"l0", "l1", "l2"}));
    for (int line = 3; line <= 5; ++line)
        QVERIFY2(commented.at(line).startsWith(QLatin1String("//")), qPrintable(commented.at(line)));

    // Ranges reaching past the end change the lines there are.
    QVERIFY2(core->exec(view.get(), QStringLiteral("uncomment"), msg, Penna::Range(4, 0, 900000, 0)), qPrintable(msg));
    QVERIFY2(core->exec(view.get(), QStringLiteral("unindent"), msg, Penna::Range(3, 0, 900000, 0)), qPrintable(msg));
    QCOMPARE(DocumentFixture::linesOf(doc).mid(4), (QStringList{"l4", "l5"}));
    // The range lies wholly behind the last line: the command succeeds and has nothing to change.
    QVERIFY2(core->exec(view.get(), QStringLiteral("indent"), msg, Penna::Range(20, 0, 30, 0)), qPrintable(msg));
    // Counting through such a range line by line would take two thousand million steps, so the end
    // has to be cut to the document before any loop.
    QVERIFY2(core->exec(view.get(), QStringLiteral("kill-line"), msg, Penna::Range(2, 0, 2000000000, 0)),
             qPrintable(msg));
    QCOMPARE(DocumentFixture::linesOf(doc), (QStringList{"l0", "l1"}));
    // Two lines are left and the range starts at 7. Moving the start back to the last line as well
    // would delete "l1".
    QVERIFY2(core->exec(view.get(), QStringLiteral("kill-line"), msg, Penna::Range(7, 0, 9, 0)), qPrintable(msg));
    QCOMPARE(DocumentFixture::linesOf(doc), (QStringList{"l0", "l1"}));
}

// Inserts a long series of characters one by one, saves them as UTF-8 and compares the bytes with
// what Python writes for the same codes. The expected bytes thus come from a program that shares
// no code with the editor.
void OrvikCommandsTest::characterLikePython()
{
    QList<int> codes;
    // Starts at 1, because the code 0 is the same as a refusal. All codes of one byte are taken,
    // control characters and line ends included.
    for (int code = 1; code < 256; ++code)
        codes << code;
    // Above that a sample is enough: each 97th code, without the surrogates, which the command
    // refuses and Python cannot encode.
    for (int code = 256; code < 65536; code += 97) {
        if (!QChar::isSurrogate(uint(code)))
            codes << code;
    }
    // The codes at the edges, which the steps of 97 might miss: both sides of the surrogate block,
    // the byte order mark and the end of the range.
    codes << 0xD7FF << 0xE000 << 0xFEFF << 0xFFFD << 0xFFFE << 0xFFFF;

    // After -c Python keeps the further arguments in sys.argv from index 1 on. The bytes go to
    // stdout.buffer, since the text layer could change line ends or the encoding.
    QStringList arguments{QStringLiteral("-c"),
                          QStringLiteral("import sys; sys.stdout.buffer.write(b''.join(chr(int(n)).encode() for n in "
                                         "sys.argv[1:]))")};
    for (int code : qAsConst(codes))
        arguments << QString::number(code);
    QByteArray expected;
    // Without a Python to run there is nothing to compare with, so the test is skipped and does
    // not fail.
    if (VexaTest::runProgram(QStringLiteral("python3"), arguments, QByteArray(), &expected) != 0)
        QSKIP("no python3 to compare with");

    QTemporaryDir dir;
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    QVERIFY(doc.setEncoding(QStringLiteral("UTF-8")));
    ZazodCommands::Character *character = ZazodCommands::Character::self();
    QString msg;
    for (int code : qAsConst(codes)) {
        // Put at the end for each character. Some of them, such as the line feed, start a new
        // line, and the cursor must be behind all the text so that the order of the codes is kept.
        view->setCursorPosition(doc.documentEnd());
        const QString command = QStringLiteral("char %1").arg(code);
        QVERIFY2(character->exec(view.get(), command, msg), qPrintable(command));
    }
    const QString path = dir.filePath(QStringLiteral("chars.txt"));
    QVERIFY(doc.saveAs(VUrl::fromPath(path)));
    QByteArray saved = VexaTest::readFile(path);
    // The file's final line end is the document's, not a character's.
    if (saved.size() == expected.size() + 1 && saved.endsWith('\n'))
        saved.chop(1);
    // Shown as hexadecimal with blanks, so that a difference can be read even among control
    // characters.
    QCOMPARE(saved.toHex(' '), expected.toHex(' '));
}

void OrvikCommandsTest::characterSurrogate()
{
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    QString msg;
    // The first and last code of each half of the block, and one in octal: 0155000 is 0xDA00. The
    // document must stay empty after each, and no message is given.
    for (const char *command : {"char 0xD800", "char 0xDBFF", "char 0xDC00", "char 0xDFFF", "char 0155000"}) {
        QVERIFY2(!ZazodCommands::Character::self()->exec(view.get(), QString::fromLatin1(command), msg), command);
        QCOMPARE(doc.text(), QString());
    }
    QCOMPARE(msg, QString());
}

void OrvikCommandsTest::write_data()
{
    QTest::addColumn<QString>("file"); // the document's file, relative to a fresh folder; empty for none
    QTest::addColumn<QString>("command"); // @DIR@ stands for the folder
    QTest::addColumn<QString>("written"); // relative to the folder; @HOME@ for the home folder

    QTest::newRow("the document's file") << "doc.txt"
                                         << "w"
                                         << "doc.txt";
    // Everything after "w " is the file name, blanks included, and a relative name starts from the
    // folder of the document's file.
    QTest::newRow("next to the file") << "doc.txt"
                                      << "w other.txt"
                                      << "other.txt";
    QTest::newRow("name with a blank") << "doc.txt"
                                       << "w a b"
                                       << "a b";
    // The signs # ? % and : have a meaning in a URL. Here they must stay plain characters: "a%41"
    // is not "aA", and "c:x" has no scheme called c.
    QTest::newRow("hash") << "doc.txt"
                          << "w notes#2.txt"
                          << "notes#2.txt";
    QTest::newRow("question mark") << "doc.txt"
                                   << "w a?b"
                                   << "a?b";
    QTest::newRow("percent") << "doc.txt"
                             << "w a%41"
                             << "a%41";
    QTest::newRow("colon") << "doc.txt"
                           << "w c:x"
                           << "c:x";
    // The document lies in sub, so ".." leads to the fresh folder itself.
    QTest::newRow("sub-folder") << "sub/doc.txt"
                                << "w ../up#1.txt"
                                << "up#1.txt";
    QTest::newRow("absolute") << "doc.txt"
                              << "w @DIR@/abs?%23 x.txt"
                              << "abs?%23 x.txt";
    // A document without a file has no folder to start from, and a relative name goes to the home
    // folder.
    QTest::newRow("new document: home folder") << ""
                                               << "w new#1.txt"
                                               << "@HOME@/new#1.txt";
    QTest::newRow("new document, absolute") << ""
                                            << "w @DIR@/a:b"
                                            << "a:b";
}

void OrvikCommandsTest::write()
{
    QFETCH(QString, file);
    QFETCH(QString, command);
    QFETCH(QString, written);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    command.replace(QLatin1String("@DIR@"), dir.path());
    // The marker has six characters, so mid(6) leaves "/new#1.txt" to be put behind the home
    // folder.
    const QString target = written.startsWith(QLatin1String("@HOME@")) ? QDir::homePath() + written.mid(6)
                                                                       : dir.filePath(written);

    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    if (!file.isEmpty()) {
        QVERIFY(VexaTest::writeFile(dir.filePath(file), "old\n"));
        QVERIFY(doc.openUrl(VUrl::fromPath(dir.filePath(file))));
    }
    // Makes the text differ from the file, so that "new " at the start proves the save took the
    // current contents. A new document has no "old" behind it, hence the check of the beginning
    // only.
    QVERIFY(doc.editInsertText(0, 0, QStringLiteral("new ")));
    QString msg;
    QVERIFY2(ZazodCommands::AppCommands::self()->exec(view.get(), command, msg), qPrintable(msg));
    QCOMPARE(msg, QStringLiteral("Document written to disk"));
    QVERIFY2(QFile::exists(target), qPrintable(target));
    const QByteArray contents = VexaTest::readFile(target);
    QVERIFY2(contents.startsWith("new "), contents.constData());
    // Writing under another name also moves the document there: its URL is the new file
    // afterwards.
    QCOMPARE(doc.url().toLocalFile(), target);
    // Nothing else was written.
    QStringList expectedFiles{QFileInfo(target).fileName()};
    // The document's own file is expected as well if it lies in the same folder and is not the
    // target. For sub/doc.txt the folders differ, so "up#1.txt" has to be alone.
    if (!file.isEmpty() && QFileInfo(dir.filePath(file)).absolutePath() == QFileInfo(target).absolutePath()
        && QFileInfo(file).fileName() != expectedFiles.first())
        expectedFiles << QFileInfo(file).fileName();
    // For the row with the home folder this lists the files there, so that row needs a home folder
    // without other visible files.
    QStringList present = QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files);
    // A backup of the document's file, its name with ~ behind it, may or may not exist and does
    // not count.
    present.removeAll(QFileInfo(file).fileName() + QLatin1Char('~'));
    std::sort(present.begin(), present.end());
    std::sort(expectedFiles.begin(), expectedFiles.end());
    QCOMPARE(present, expectedFiles);
    // The temporary folder removes itself with its files; one in the home folder has to be deleted
    // here.
    if (target.startsWith(QDir::homePath()))
        QFile::remove(target);
}

void OrvikCommandsTest::writeFails()
{
    QTemporaryDir dir;
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    QVERIFY(VexaTest::writeFile(dir.filePath(QStringLiteral("doc.txt")), "old\n"));
    QVERIFY(doc.openUrl(VUrl::fromPath(dir.filePath(QStringLiteral("doc.txt")))));
    QVERIFY(doc.editInsertText(0, 0, QStringLiteral("new ")));
    ZazodCommands::AppCommands *write = ZazodCommands::AppCommands::self();
    QString msg;

    // No forced write: nothing saved.
    QVERIFY(!write->exec(view.get(), QStringLiteral("w!"), msg));
    QCOMPARE(msg, QStringLiteral("Unknown command 'w!'"));
    QCOMPARE(VexaTest::readFile(dir.filePath(QStringLiteral("doc.txt"))), QByteArray("old\n"));

    // A folder that is not there: the document tells why, the command that
    // nothing was written.
    VScriptedDialogResponder responder;
    // The answer is queued before the command runs, since the message box comes up inside exec. No
    // pending answer afterwards proves that the box was really shown.
    responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
    msg.clear();
    QVERIFY(!write->exec(view.get(), QStringLiteral("w missing/x.txt"), msg));
    QCOMPARE(msg, QStringLiteral("Document not written to disk"));
    QCOMPARE(responder.pendingAnswers(), 0);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing/x.txt"))));
    // The failed write did not move the document; it still belongs to its old file.
    QCOMPARE(doc.url().toLocalFile(), dir.filePath(QStringLiteral("doc.txt")));

    // A folder nobody may write to.
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(locked));
    // Without the right to write, the folder can be entered and read but takes no new file.
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    // On Unix such permissions do not stop root, so the failure can be tested only if this call
    // succeeds. The overrides are restored before going on.
    if (VexaTest::suspendPermissionOverrides()) {
        responder.expect(VDialogResponder::MessageBox, 0, QStringLiteral("error"));
        msg.clear();
        QVERIFY(!write->exec(view.get(), QStringLiteral("w locked/x.txt"), msg));
        QCOMPARE(msg, QStringLiteral("Document not written to disk"));
        VexaTest::restorePermissionOverrides();
    }
    // Gives the right to write back, so that the temporary folder can be cleaned up at the end.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!QFile::exists(locked + QStringLiteral("/x.txt")));

    // A new document whose save-as dialog is cancelled.
    ZazodDocument fresh;
    std::unique_ptr<Penna::View> freshView(fresh.createView(nullptr));
    // "w" without a name on a document without a file asks where to save. The user cancelling
    // counts as not written, with the same message as an error.
    responder.expect(VDialogResponder::EncodingFileDialog, 0, QStringLiteral("getSaveUrlAndEncoding"));
    msg.clear();
    QVERIFY(!write->exec(freshView.get(), QStringLiteral("w"), msg));
    QCOMPARE(msg, QStringLiteral("Document not written to disk"));
    QCOMPARE(responder.pendingAnswers(), 0);
}

namespace
{
// "line 0" to "line 9".
QStringList tenLines()
{
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines;
}

// The ten lines without those from first to last.
QString tenLinesWithout(int first, int last)
{
    QStringList lines = tenLines();
    if (first >= 0)
        lines.erase(lines.begin() + first, lines.begin() + last + 1);
    return lines.join(QLatin1Char('\n'));
}
}

// Success does not mean that a mark was set: some rows expect true, no message and no mark.
void OrvikCommandsTest::marks_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("first"); // -1: no range
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("markLine"); // the line of mark a, -1 for none
    QTest::newRow("cursor line") << "ma a" << -1 << -1 << true << "" << 4;
    QTest::newRow("range's last line") << "ma a" << 3 << 7 << true << "" << 7;
    QTest::newRow("range given end first") << "k a" << 7 << 3 << true << "" << 7;
    QTest::newRow("mark") << "mark a" << -1 << -1 << true << "" << 4;
    QTest::newRow("first character counts") << "mark abc" << -1 << -1 << true << "" << 4;
    QTest::newRow("upper case sets none") << "ma A" << -1 << -1 << true << "" << -1;
    QTest::newRow("digit sets none") << "ma 1" << -1 << -1 << true << "" << -1;
    QTest::newRow("ma alone") << "ma" << -1 << -1 << false << "Wrong arguments" << -1;
    QTest::newRow("k alone") << "k" << -1 << -1 << false << "Wrong arguments" << -1;
    // Without an argument "mark" succeeds and does nothing, while "ma" and "k" report wrong
    // arguments.
    QTest::newRow("mark alone") << "mark" << -1 << -1 << true << "" << -1;
    QTest::newRow("two arguments") << "ma a b" << -1 << -1 << false << "Wrong arguments" << -1;
}

void OrvikCommandsTest::marks()
{
    QFETCH(QString, command);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    QFETCH(int, markLine);
    ZazodDocument doc;
    std::unique_ptr<ZazodView> view(static_cast<ZazodView *>(doc.createView(nullptr)));
    DocumentFixture::fill(doc, tenLines());
    // Column 3 is chosen on purpose: the mark has to land in column 0 of the line and not where
    // the cursor is.
    view->setCursorPosition(Penna::Cursor(4, 3));
    QString msg;
    const Penna::Range range = first < 0 ? Penna::Range::invalid() : Penna::Range(first, 0, last, 0);
    QCOMPARE(ZazodCommands::ViCommands::self()->exec(view.get(), command, msg, range), ok);
    QCOMPARE(msg, message);
    const Penna::Cursor mark = view->getViInputModeManager()->getMarkPosition(QLatin1Char('a'));
    QCOMPARE(mark, markLine < 0 ? Penna::Cursor::invalid() : Penna::Cursor(markLine, 0));
    // Checked for each row, so "ma A" sets neither the mark a nor one under the capital letter.
    QCOMPARE(view->getViInputModeManager()->getMarkPosition(QLatin1Char('A')).isValid(), false);
}

void OrvikCommandsTest::mappingCompletion()
{
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    ZazodViGlobal *vi = ZazodGlobal::self()->viInputModeGlobal();
    // mapCommands() leaves a mapping for x in the shared state, which would otherwise be among the
    // items.
    vi->clearMappings(ZazodViGlobal::NormalModeMapping);
    vi->addMapping(ZazodViGlobal::NormalModeMapping, QStringLiteral("gx"), QStringLiteral("dd"),
                   ZazodViGlobal::Recursive);
    vi->addMapping(ZazodViGlobal::NormalModeMapping, QStringLiteral("gY"), QStringLiteral("yy"),
                   ZazodViGlobal::NonRecursive);
    // A mapping of another mode, there to show that it is not offered to the commands for normal
    // mode.
    vi->addMapping(ZazodViGlobal::VisualModeMapping, QStringLiteral("gv"), QStringLiteral("y"),
                   ZazodViGlobal::Recursive);
    ZazodCommands::ViCommands *commands = ZazodCommands::ViCommands::self();
    for (const QString &name : {QStringLiteral("nn"), QStringLiteral("nnoremap")}) {
        std::unique_ptr<VCompletion> completion(commands->completionObject(view.get(), name));
        QVERIFY(completion);
        QStringList items = completion->items();
        // Sorted because the test does not rely on the order of the items. Capitals come before
        // small letters, so "gY" stands first.
        std::sort(items.begin(), items.end());
        QCOMPARE(items, (QStringList{"gY", "gx"}));
        // Keys differ by case in a mapping, so completion has to respect it, unlike for the core
        // commands: "gy" finds nothing although "gY" exists.
        QVERIFY(!completion->ignoreCase());
        QCOMPARE(completion->makeCompletion(name + QStringLiteral(" gy")), QString());
        QCOMPARE(completion->makeCompletion(name + QStringLiteral(" gY")), name + QStringLiteral(" gY"));
    }
    // Of the names tried here "nmap" gets no completion, and neither does "nn" without a view.
    QVERIFY(!commands->completionObject(view.get(), QStringLiteral("nmap")));
    QVERIFY(!commands->completionObject(nullptr, QStringLiteral("nn")));
    vi->clearMappings(ZazodViGlobal::NormalModeMapping);
    vi->clearMappings(ZazodViGlobal::VisualModeMapping);
}

void OrvikCommandsTest::lineCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("first"); // -1: no range
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("reg");
    QTest::addColumn<QString>("content");
    QTest::addColumn<Penna::Cursor>("cursor");

    const QString all = tenLinesWithout(-1, -1);
    // One line deleted without a register is looked for under "-"; the rows that delete several
    // lines look under "0".
    QTest::newRow("d") << "d" << -1 << -1 << tenLinesWithout(4, 4) << QChar('-') << "line 4\n" << Penna::Cursor(4, 3);
    // A number is a count that starts with the cursor's line: 4, 5 and 6. A letter, as in the next
    // row, names the register.
    QTest::newRow("d 3") << "d 3" << -1 << -1 << tenLinesWithout(4, 6) << QChar('0') << "line 4\nline 5\nline 6\n"
                         << Penna::Cursor(4, 3);
    QTest::newRow("d a") << "d a" << -1 << -1 << tenLinesWithout(4, 4) << QChar('a') << "line 4\n"
                         << Penna::Cursor(4, 3);
    // With a range the cursor goes to the start of its first line. Without one it keeps its
    // column.
    QTest::newRow("delete with a range") << "delete" << 2 << 5 << tenLinesWithout(2, 5) << QChar('0')
                                         << "line 2\nline 3\nline 4\nline 5\n"
                                         << Penna::Cursor(2, 0);
    QTest::newRow("range given end first")
        << "d" << 5 << 2 << tenLinesWithout(2, 5) << QChar('0') << "line 2\nline 3\nline 4\nline 5\n"
        << Penna::Cursor(2, 0);
    QTest::newRow("range and a count") << "d 3" << 2 << 3 << tenLinesWithout(2, 5) << QChar('0')
                                       << "line 2\nline 3\nline 4\nline 5\n"
                                       << Penna::Cursor(2, 0);
    QTest::newRow("d with a huge count") << "d 123456789012345678901234567890" << -1 << -1 << tenLinesWithout(4, 9)
                                         << QChar('0') << "line 4\nline 5\nline 6\nline 7\nline 8\nline 9\n"
                                         << Penna::Cursor(3, 3);
    QTest::newRow("d past the end") << "d 99" << -1 << -1 << tenLinesWithout(4, 9) << QChar('0')
                                    << "line 4\nline 5\nline 6\nline 7\nline 8\nline 9\n"
                                    << Penna::Cursor(3, 3);
    QTest::newRow("y 2 keeps the cursor") << "y 2" << -1 << -1 << all << QChar('0') << "line 4\nline 5\n"
                                          << Penna::Cursor(4, 3);
    QTest::newRow("yank a") << "yank a" << -1 << -1 << all << QChar('a') << "line 4\n" << Penna::Cursor(4, 3);
    QTest::newRow("j") << "j" << -1 << -1
                       << QString(all).replace(QStringLiteral("line 4\nline 5"), QStringLiteral("line 4 line 5"))
                       << QChar() << QString() << Penna::Cursor(4, 6);
    // The count is the number of lines joined, so 3 makes two joins. The cursor is at the last
    // blank: 6 + 1 + 6 = 13.
    QTest::newRow("j 3") << "j 3" << -1 << -1
                         << QString(all).replace(QStringLiteral("line 4\nline 5\nline 6"),
                                                 QStringLiteral("line 4 line 5 line 6"))
                         << QChar() << QString() << Penna::Cursor(4, 13);
    // The line is emptied but stays, so the register gets its text without a line end, unlike for
    // "d".
    QTest::newRow("c") << "c" << -1 << -1 << QString(all).replace(QStringLiteral("line 4"), QString()) << QChar('-')
                       << "line 4" << Penna::Cursor(4, 0);
    QTest::newRow("> then the text") << ">" << -1 << -1
                                     << QString(all).replace(QStringLiteral("\nline 4"), QStringLiteral("\n    line 4"))
                                     << QChar() << QString() << Penna::Cursor(4, 0);
}

void OrvikCommandsTest::lineCommands()
{
    QFETCH(QString, command);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, text);
    QFETCH(QChar, reg);
    QFETCH(QString, content);
    QFETCH(Penna::Cursor, cursor);

    ZazodDocument doc;
    std::unique_ptr<ZazodView> view(static_cast<ZazodView *>(doc.createView(nullptr)));
    // The row for ">" expects four blanks, which needs this width and tabs replaced by blanks.
    doc.config()->setIndentationWidth(4);
    doc.config()->setReplaceTabsDyn(true);
    DocumentFixture::fill(doc, tenLines());
    view->setCursorPosition(Penna::Cursor(4, 3));
    QString msg;
    const Penna::Range range = first < 0 ? Penna::Range::invalid() : Penna::Range(first, 0, last, 0);
    QVERIFY2(ZazodCommands::ViCommands::self()->exec(view.get(), command, msg, range), qPrintable(msg));
    QCOMPARE(msg, QString());
    QCOMPARE(doc.text(), text);
    if (!reg.isNull())
        QCOMPARE(ZazodGlobal::self()->viInputModeGlobal()->getRegisterContent(reg), content);
    // The cursor given for ">" is just a placeholder and is not compared.
    if (command != QLatin1String(">"))
        QCOMPARE(view->cursorPosition(), cursor);
    // The count and the register are the command's alone.
    ZazodViNormalMode *normal = view->getViInputModeManager()->getViNormalMode();
    // A count or register left over would apply to the next key typed in normal mode.
    // getChosenRegister returns its argument when none is chosen, so getting "0" back means that
    // nothing is pending.
    QCOMPARE(normal->getCount(), 0);
    QCOMPARE(normal->getChosenRegister(QLatin1Char('0')), QLatin1Char('0'));
}

QTEST_MAIN(OrvikCommandsTest)

#include "orvikcommandstest.moc"
