// The built-in commands: their names and ranges, the code of "char", the
// text of "date", the help texts.

#include "orvikappcommands.h"
#include "orvikcharactercommand.h"
#include "orvikcorecommands.h"
#include "orvikdatecommand.h"
#include "orviksedreplace.h"
#include "orvikvicommands.h"
#include "documentfixture.h"
#include "orvikconfig.h"
#include "pennatest.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikkeyparser.h"
#include "orvikviglobal.h"

#include <penna/view.h>

#include <QDateTime>

#include <memory>
#include <QtTest>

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
};

void OrvikCommandsTest::names()
{
    ZazodCommands::CoreCommands core;
    QCOMPARE(core.cmds().size(), 28);
    QCOMPARE(core.cmds().first(), QStringLiteral("indent"));
    QCOMPARE(core.cmds().last(), QStringLiteral("print"));
    ZazodCommands::ViCommands vi;
    QCOMPARE(vi.cmds().size(), 34);
    QCOMPARE(vi.cmds().at(21), QStringLiteral("cunmap"));
    QCOMPARE(vi.cmds().at(22), QStringLiteral("d"));
    QCOMPARE(ZazodCommands::SedReplace().cmds(), QStringList{"s"});
    QCOMPARE(ZazodCommands::AppCommands().cmds(), QStringList{"w"});
    QCOMPARE(ZazodCommands::Character().cmds(), QStringList{"char"});
    QCOMPARE(ZazodCommands::Date().cmds(), QStringList{"date"});
}

void OrvikCommandsTest::ranges_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("core");
    QTest::addColumn<bool>("vi");
    QTest::newRow("indent") << "indent" << true << false;
    QTest::newRow("tfold") << "tfold" << true << false;
    QTest::newRow("goto") << "goto" << false << false;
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
    QVERIFY(ZazodCommands::SedReplace().supportsRange(command));
}

void OrvikCommandsTest::characterCode_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("code");
    QTest::newRow("decimal") << "char 65" << 65;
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
    QTest::newRow("octal too large") << "char 0200000" << 0;
    QTest::newRow("five hex digits") << "char 0x10000" << 0;
    QTest::newRow("two numbers") << "char 6 5" << 0;
    QTest::newRow("upper X") << "char 0X41" << 0;
    QTest::newRow("octal digit 8") << "char 08" << 0;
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
    QTest::newRow("default") << "date" << "2026-01-31 09:05:07";
    QTest::newRow("one blank") << "date " << "2026-01-31 09:05:07";
    QTest::newRow("year") << "date yyyy" << "2026";
    QTest::newRow("two blanks") << "date  yyyy" << " 2026";
    // The format is "yyy": Qt gives the two-digit year and a "y".
    QTest::newRow("glued") << "dateyyyy" << "26y";
    QTest::newRow("not a date command") << "data yyyy" << QString();
}

void OrvikCommandsTest::dateText()
{
    QFETCH(QString, command);
    QFETCH(QString, text);
    const QDateTime now(QDate(2026, 1, 31), QTime(9, 5, 7));
    QCOMPARE(ZazodCommands::Date::format(command, now), text);
}

void OrvikCommandsTest::help_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("begins");
    QTest::newRow("char") << "char " << true << "<p> char <b>identifier</b>";
    QTest::newRow("date") << " date" << true << "<p>date or date <b>format</b></p>";
    QTest::newRow("w") << "w" << true << "<p><b>w/wa &mdash;";
    QTest::newRow("wa") << "wa" << false << "";
}

void OrvikCommandsTest::help()
{
    QFETCH(QString, command);
    QFETCH(bool, found);
    QFETCH(QString, begins);
    QList<Penna::Command *> commands{new ZazodCommands::Character, new ZazodCommands::Date,
                                     new ZazodCommands::AppCommands};
    QString text = QStringLiteral("before");
    bool any = false;
    for (Penna::Command *c : commands)
        any = c->help(nullptr, command, text) || any;
    qDeleteAll(commands);
    QCOMPARE(any, found);
    if (found)
        QVERIFY2(text.startsWith(begins), qPrintable(text));
    else
        QCOMPARE(text, QStringLiteral("before"));
}

void OrvikCommandsTest::withoutView()
{
    QString msg;
    QVERIFY(!ZazodCommands::CoreCommands().exec(nullptr, QStringLiteral("indent"), msg));
    QCOMPARE(msg, QStringLiteral("Could not access view"));
    msg.clear();
    QVERIFY(!ZazodCommands::Character().exec(nullptr, QStringLiteral("char 65"), msg));
    QVERIFY(!ZazodCommands::Date().exec(nullptr, QStringLiteral("date"), msg));
    QVERIFY(msg.isEmpty());
}

void OrvikCommandsTest::mapCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("recursive");
    QTest::newRow("nn") << "nn" << int(ZazodViGlobal::NormalModeMapping) << false;
    QTest::newRow("vn") << "vn" << int(ZazodViGlobal::VisualModeMapping) << false;
    QTest::newRow("no") << "no" << int(ZazodViGlobal::NormalModeMapping) << false;
    QTest::newRow("cm") << "cm" << int(ZazodViGlobal::CommandModeMapping) << true;
    QTest::newRow("imap") << "imap" << int(ZazodViGlobal::InsertModeMapping) << true;
    QTest::newRow("nmap") << "nmap" << int(ZazodViGlobal::NormalModeMapping) << true;
}

void OrvikCommandsTest::mapCommands()
{
    QFETCH(QString, command);
    QFETCH(int, mode);
    QFETCH(bool, recursive);
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    QString msg;
    QVERIFY(ZazodCommands::ViCommands::self()->exec(view.get(), command + QStringLiteral(" x y"), msg));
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
    QVERIFY(vi->exec(view.get(), QStringLiteral("nmap x dd"), msg));
    QVERIFY(vi->exec(view.get(), QStringLiteral("nmap x"), msg));
    QCOMPARE(msg, QStringLiteral("\"x\" is mapped to \"dd\""));
    QVERIFY(vi->exec(view.get(), QStringLiteral("nunmap x"), msg));
    QVERIFY(!vi->exec(view.get(), QStringLiteral("nmap x"), msg));
    QCOMPARE(msg, QStringLiteral("No mapping found for \"x\""));
    QVERIFY(!vi->exec(view.get(), QStringLiteral("nmap"), msg));
    QCOMPARE(msg, QStringLiteral("Missing argument(s). Usage: nmap <from> [<to>]"));
    QVERIFY(!vi->exec(view.get(), QStringLiteral("nmap a b c"), msg));
    QCOMPARE(msg, QStringLiteral("Missing argument(s). Usage: nmap <from> [<to>]"));
    QVERIFY(!vi->exec(view.get(), QStringLiteral("iunmap"), msg));
    QCOMPARE(msg, QStringLiteral("Missing argument. Usage: iunmap <from>"));
    QVERIFY(!vi->exec(view.get(), QStringLiteral("dd"), msg));
    QCOMPARE(msg, QStringLiteral("Unknown command 'dd'"));
    // A mapping typed in vi notation shows in it again.
    QVERIFY(vi->exec(view.get(), QStringLiteral("imap <c-a> <esc>"), msg));
    QVERIFY(vi->exec(view.get(), QStringLiteral("imap ") + ZazodViKeyParser::self()->encodeKeySequence("<c-a>"), msg));
    QVERIFY2(msg.endsWith(QStringLiteral("is mapped to \"<esc>\"")), qPrintable(msg));
    QVERIFY(vi->supportsRange(QStringLiteral("d 3")));
    QVERIFY(!vi->supportsRange(QStringLiteral(" d")));
}

void OrvikCommandsTest::insertAtCursor_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("line");
    QTest::newRow("char") << "char 65" << "A";
    QTest::newRow("char above Latin-1") << "char 256" << QString(QChar(0x100));
    QTest::newRow("date with a format") << "date yyyy" << QString::number(QDate::currentDate().year());
}

void OrvikCommandsTest::insertAtCursor()
{
    QFETCH(QString, command);
    QFETCH(QString, line);
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    QString msg;
    Penna::Command *handler = ZazodGlobal::self()->queryCommand(command);
    QVERIFY(handler);
    QVERIFY(handler->exec(view.get(), command, msg));
    QCOMPARE(doc.line(0), line);
    QVERIFY(msg.isEmpty());
}

void OrvikCommandsTest::coreCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::newRow("tab width") << "set-tab-width 4 8" << true << "";
    QTest::newRow("tab width 0") << "set-tab-width 0" << false << "Width must be at least 1.";
    QTest::newRow("tab width 4x") << "set-tab-width 4x" << false << "Failed to convert argument '4x' to integer.";
    QTest::newRow("tab width alone") << "set-tab-width" << false << "Missing argument. Usage: set-tab-width <value>";
    QTest::newRow("wrap column 1") << "set-word-wrap-column 1" << true << "";
    QTest::newRow("wrap column 0") << "set-word-wrap-column 0" << false << "Column must be at least 1.";
    QTest::newRow("switch ON") << "set-line-numbers ON" << true << "";
    QTest::newRow("switch True") << "set-show-tabs True" << true << "";
    QTest::newRow("switch yes") << "set-line-numbers yes" << false
                                << "Bad argument 'yes'. Usage: set-line-numbers on|off|1|0|true|false";
    QTest::newRow("switch alone") << "set-replace-tabs" << false << "Usage: set-replace-tabs on|off|1|0|true|false";
    QTest::newRow("spaces all now") << "set-remove-trailing-spaces all now" << false
                                    << "Usage: set-remove-trailing-spaces 0|-|none or 1|+|mod|modified or 2|*|all";
    QTest::newRow("indent mode") << "set-indent-mode my style" << true << "";
    QTest::newRow("no such highlighting") << "set-highlight Nonexistent" << false
                                          << "No such highlighting 'Nonexistent'";
    QTest::newRow("auto indent") << "set-auto-indent on" << false << "Unknown command 'set-auto-indent'";
}

void OrvikCommandsTest::coreCommands()
{
    QFETCH(QString, command);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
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
    QVERIFY(core->exec(view.get(), QStringLiteral("set-tab-width 3"), msg));
    QCOMPARE(doc.config()->tabWidth(), 3);
    QVERIFY(core->exec(view.get(), QStringLiteral("set-remove-trailing-spaces MOD"), msg));
    QCOMPARE(doc.config()->removeSpaces(), 1u);
    QVERIFY(core->exec(view.get(), QStringLiteral("set-remove-trailing-spaces foo"), msg));
    QCOMPARE(doc.config()->removeSpaces(), 0u);
    QVERIFY(core->exec(view.get(), QStringLiteral("set-indent-mode my style"), msg));
    QCOMPARE(doc.config()->indentationMode(), QStringLiteral("my style"));

    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("x");
    DocumentFixture::fill(doc, ten);
    const QList<QPair<QString, int>> gotos{{"goto 1", 0}, {"goto 0", 0}, {"goto -100", 0}, {"goto 99999", 9},
                                           {"goto 6", 5}, {"goto +2", 7}, {"goto -2", 5}};
    for (const auto &step : gotos) {
        QVERIFY2(core->exec(view.get(), step.first, msg), qPrintable(step.first));
        QCOMPARE(view->cursorPosition(), Penna::Cursor(step.second, 0));
    }

    msg = QStringLiteral("kept");
    QVERIFY(!core->help(view.get(), QStringLiteral("fold"), msg));
    QCOMPARE(msg, QStringLiteral("kept"));
    QVERIFY(core->help(view.get(), QStringLiteral(" goto "), msg));
    QCOMPARE(msg, QStringLiteral("<p>goto <b>line number</b></p><p>This command navigates to the specified line number.</p>"));
    QVERIFY(core->help(view.get(), QStringLiteral("set-highlight"), msg));
    QVERIFY(msg.contains(QChar(0x2192)));
}

void OrvikCommandsTest::coreRanges()
{
    ZazodDocument doc;
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    ZazodCommands::CoreCommands *core = ZazodCommands::CoreCommands::self();
    DocumentFixture::fill(doc, {"l0", "l1", "l2", "l3", "l4", "l5"});
    QString msg;
    const Penna::Range lines3to5(Penna::Cursor(3, 0), Penna::Cursor(5, 0));
    const int undoBefore = doc.undoCount();
    QVERIFY(core->exec(view.get(), QStringLiteral("kill-line"), msg, lines3to5));
    QCOMPARE(DocumentFixture::linesOf(doc), (QStringList{"l0", "l1", "l2"}));
    QCOMPARE(doc.undoCount(), undoBefore + 1);

    // Folding: "fold" without range or selection fails; over a range it
    // folds; "unfold" on its first line opens it, and fails on a line
    // where no folded range starts.
    QVERIFY(!core->exec(view.get(), QStringLiteral("fold"), msg));
    QVERIFY(core->exec(view.get(), QStringLiteral("tfold"), msg,
                       Penna::Range(Penna::Cursor(0, 1), Penna::Cursor(2, 1))));
    view->setCursorPosition(Penna::Cursor(0, 0));
    QVERIFY(core->exec(view.get(), QStringLiteral("unfold"), msg));
    QVERIFY(!core->exec(view.get(), QStringLiteral("unfold"), msg));
    QVERIFY(msg.isEmpty());
}

QTEST_MAIN(OrvikCommandsTest)

#include "orvikcommandstest.moc"
