// The process-wide vi state: registers, key mappings, histories, macros and
// the round trip through the configuration group.

#include "orvikkeyparser.h"
#include "orvikviglobal.h"

#include <vconfig.h>
#include <vconfiggroup.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Turns readable notation such as "<c-a>" into the form in which mappings are looked up and macros
// are returned. completionForm() has a local variable of the same name, which hides this function
// there.
QString encoded(const QString &notation)
{
    return ZazodViKeyParser::self()->encodeKeySequence(notation);
}
}

// Each test works on its own ZazodViGlobal, so registers, mappings, histories and macros start
// empty every time. Where settings are involved, they go through a configuration group backed by a
// temporary directory and are read into a second object, so that nothing can be left over from the
// writing one. The system clipboard is the exception: it belongs to the whole process and keeps
// what a test puts there.
class OrvikViGlobalTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultRegister_data();
    void defaultRegister();
    void numberedRegisters();
    void specialRegisters();
    void mappings();
    void mappingsPerMode();
    void history();
    void macros();
    void configRoundTrip();
    void configDamaged();
    void mappingLengthBound_data();
    void mappingLengthBound();
    void configWithLongMapping();
    void completionForm_data();
    void completionForm();
    void macroCompletions();
    void macroCompletionsDamaged();
};

void OrvikViGlobalTest::defaultRegister_data()
{
    QTest::addColumn<QString>("filled");
    QTest::addColumn<bool>("becomesDefault");
    QTest::newRow("named") << "a" << false;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("one") << "1" << true;
    QTest::newRow("minus") << "-" << true;
    QTest::newRow("five") << "5" << false;
    // "_" drops its text, so there is nothing the default register could show.
    QTest::newRow("black hole") << "_" << false;
    QTest::newRow("quote itself") << "\"" << false;
}

void OrvikViGlobalTest::defaultRegister()
{
    QFETCH(QString, filled);
    QFETCH(bool, becomesDefault);
    ZazodViGlobal vi;
    const QChar quote(0x22);
    // A register that was never filled reads as a null string, not merely an empty one, and as
    // character-wise.
    QVERIFY(vi.getRegisterContent(quote).isNull());
    QCOMPARE(vi.getRegisterFlag(quote), CharWise);
    vi.fillRegister(filled.at(0), QStringLiteral("text"), LineWise);
    if (becomesDefault) {
        QCOMPARE(vi.getRegisterContent(quote), QStringLiteral("text"));
        // A numbered fill is kept character-wise.
        QCOMPARE(vi.getRegisterFlag(quote), filled == QLatin1String("1") ? CharWise : LineWise);
    } else {
        QVERIFY(vi.getRegisterContent(quote).isNull());
    }
}

void OrvikViGlobalTest::numberedRegisters()
{
    ZazodViGlobal vi;
    for (int i = 0; i < 3; ++i)
        vi.fillRegister(QLatin1Char('1'), QString::number(i));
    // The digit does not choose the slot: every text becomes "1".
    vi.fillRegister(QLatin1Char('5'), QStringLiteral("five"), LineWise);
    // The loop leaves "2", "1" and "0" in registers 1 to 3, and the fifth text pushes them one
    // further, so "0" is now in 4. The default register reads "five" below because it refers to
    // register 1 and holds no copy, which would still be "2".
    QCOMPARE(vi.getRegisterContent(QLatin1Char('1')), QStringLiteral("five"));
    QCOMPARE(vi.getRegisterFlag(QLatin1Char('1')), CharWise);
    QCOMPARE(vi.getRegisterContent(QLatin1Char('4')), QStringLiteral("0"));
    QVERIFY(vi.getRegisterContent(QLatin1Char('7')).isNull());
    // The default register stayed at the last "1".
    QCOMPARE(vi.getRegisterContent(QChar(0x22)), QStringLiteral("five"));

    // There are nine slots: after ten more texts, "n9" is in 1 and "n1" in 9, while "n0" and all
    // older ones have dropped out.
    for (int i = 0; i < 10; ++i)
        vi.addToNumberedRegister(QStringLiteral("n%1").arg(i));
    QCOMPARE(vi.getRegisterContent(QLatin1Char('1')), QStringLiteral("n9"));
    QCOMPARE(vi.getRegisterContent(QLatin1Char('9')), QStringLiteral("n1"));
}

void OrvikViGlobalTest::specialRegisters()
{
    ZazodViGlobal vi;
    // An upper-case name does not reach the lower-case register.
    vi.fillRegister(QLatin1Char('A'), QStringLiteral("upper"));
    QVERIFY(vi.getRegisterContent(QLatin1Char('a')).isNull());
    vi.fillRegister(QLatin1Char('_'), QStringLiteral("gone"));
    QVERIFY(vi.getRegisterContent(QLatin1Char('_')).isNull());
    QVERIFY2(!vi.namedRegisters().contains(QLatin1Char('_')), "the black hole register is stored");

    vi.fillRegister(QLatin1Char('+'), QStringLiteral("clip"), LineWise);
    QCOMPARE(QApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("clip"));
    // The text is changed behind the back of the vi state to show that "+" is read from the
    // clipboard each time. The clipboard carries no line-wise flag, so the flag of the fill above
    // is gone.
    QApplication::clipboard()->setText(QStringLiteral("changed"), QClipboard::Clipboard);
    QCOMPARE(vi.getRegisterContent(QLatin1Char('+')), QStringLiteral("changed"));
    QCOMPARE(vi.getRegisterFlag(QLatin1Char('+')), CharWise);
    QVERIFY2(!vi.namedRegisters().contains(QLatin1Char('+')), "the clipboard register is stored");
}

void OrvikViGlobalTest::mappings()
{
    ZazodViGlobal vi;
    const auto normal = ZazodViGlobal::NormalModeMapping;
    // A mapping without a left side is refused.
    vi.addMapping(normal, QString(), QStringLiteral("x"), ZazodViGlobal::Recursive);
    QVERIFY2(vi.getMappings(normal).isEmpty(), qPrintable(vi.getMappings(normal).join(QLatin1Char('|'))));

    // The left side is given in readable notation but stored encoded, so a lookup with the
    // readable form finds nothing. Passing true to the getters turns the result back into the
    // readable form.
    vi.addMapping(normal, QStringLiteral("<c-a>"), QStringLiteral("dd"), ZazodViGlobal::NonRecursive);
    QVERIFY2(vi.getMapping(normal, QStringLiteral("<c-a>")).isEmpty(),
             qPrintable(vi.getMapping(normal, QStringLiteral("<c-a>"))));
    QCOMPARE(vi.getMapping(normal, encoded(QStringLiteral("<c-a>"))), QStringLiteral("dd"));
    QVERIFY(!vi.isMappingRecursive(normal, encoded(QStringLiteral("<c-a>"))));
    QCOMPARE(vi.getMappings(normal, true), QStringList{"<c-a>"});
    QCOMPARE(vi.getMappings(normal, false), QStringList{encoded(QStringLiteral("<c-a>"))});

    // The second mapping of a left side replaces the first.
    vi.addMapping(normal, QStringLiteral("<c-a>"), QStringLiteral("<esc>"), ZazodViGlobal::Recursive);
    QCOMPARE(vi.getMapping(normal, encoded(QStringLiteral("<c-a>")), true), QStringLiteral("<esc>"));
    QVERIFY(vi.isMappingRecursive(normal, encoded(QStringLiteral("<c-a>"))));

    // Mapping a key to nothing is a real mapping and is counted. Its lookup is empty just like
    // that of an unmapped key, so only the list of mappings tells the two apart.
    vi.addMapping(normal, QStringLiteral("q"), QString(), ZazodViGlobal::Recursive);
    QCOMPARE(vi.getMappings(normal).size(), 2);
    QVERIFY2(vi.getMapping(normal, QStringLiteral("q")).isEmpty(),
             qPrintable(vi.getMapping(normal, QStringLiteral("q"))));

    QVERIFY2(vi.getMapping(normal, QStringLiteral("none")).isEmpty(),
             qPrintable(vi.getMapping(normal, QStringLiteral("none"))));
    // For an unmapped key the result is empty but not null, so isNull() cannot be used to test for
    // a mapping.
    QVERIFY(!vi.getMapping(normal, QStringLiteral("none")).isNull());
    QVERIFY(!vi.isMappingRecursive(normal, QStringLiteral("none")));
    vi.removeMapping(normal, QStringLiteral("q"));
    QCOMPARE(vi.getMappings(normal).size(), 1);
}

void OrvikViGlobalTest::mappingsPerMode()
{
    ZazodViGlobal vi;
    vi.addMapping(ZazodViGlobal::NormalModeMapping, QStringLiteral("a"), QStringLiteral("1"), ZazodViGlobal::Recursive);
    vi.addMapping(ZazodViGlobal::InsertModeMapping, QStringLiteral("a"), QStringLiteral("2"), ZazodViGlobal::Recursive);
    QCOMPARE(vi.getMapping(ZazodViGlobal::NormalModeMapping, QStringLiteral("a")), QStringLiteral("1"));
    QCOMPARE(vi.getMapping(ZazodViGlobal::InsertModeMapping, QStringLiteral("a")), QStringLiteral("2"));
    // Clearing concerns one mode only; the same key stays mapped in normal mode.
    vi.clearMappings(ZazodViGlobal::InsertModeMapping);
    QVERIFY2(vi.getMappings(ZazodViGlobal::InsertModeMapping).isEmpty(),
             qPrintable(vi.getMappings(ZazodViGlobal::InsertModeMapping).join(QLatin1Char('|'))));
    QCOMPARE(vi.getMapping(ZazodViGlobal::NormalModeMapping, QStringLiteral("a")), QStringLiteral("1"));
}

void OrvikViGlobalTest::history()
{
    ZazodViGlobal vi;
    vi.appendSearchHistoryItem(QString());
    QVERIFY2(vi.searchHistory().isEmpty(), qPrintable(vi.searchHistory().join(QLatin1Char('|'))));
    vi.appendSearchHistoryItem(QStringLiteral("abc"));
    vi.appendSearchHistoryItem(QStringLiteral("x"));
    // A repeated item moves to the end and is not stored twice.
    vi.appendSearchHistoryItem(QStringLiteral("abc"));
    QCOMPARE(vi.searchHistory(), (QStringList{"x", "abc"}));
    QVERIFY2(vi.commandHistory().isEmpty(), qPrintable(vi.commandHistory().join(QLatin1Char('|'))));
    QVERIFY2(vi.replaceHistory().isEmpty(), qPrintable(vi.replaceHistory().join(QLatin1Char('|'))));

    for (int i = 0; i < 100; ++i)
        vi.appendCommandHistoryItem(QString::number(i));
    // The history is full with "0" to "99". Since "50" is already among them, it only moves to the
    // end and the oldest item stays; the new text after it pushes "0" out.
    vi.appendCommandHistoryItem(QStringLiteral("50"));
    QCOMPARE(vi.commandHistory().size(), 100);
    QCOMPARE(vi.commandHistory().first(), QStringLiteral("0"));
    vi.appendCommandHistoryItem(QStringLiteral("new"));
    QCOMPARE(vi.commandHistory().size(), 100);
    QCOMPARE(vi.commandHistory().first(), QStringLiteral("1"));
    QCOMPARE(vi.commandHistory().last(), QStringLiteral("new"));
}

void OrvikViGlobalTest::macros()
{
    ZazodViGlobal vi;
    const QList<QKeyEvent> log{
        QKeyEvent(QEvent::KeyPress, Qt::Key_I, Qt::NoModifier, QStringLiteral("i")),
        QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")),
        QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")),
        QKeyEvent(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q")),
    };
    // The log still contains the "q" that ended the recording. storeMacro() drops the last key, so
    // three of the four events remain.
    vi.storeMacro(QLatin1Char('a'), log);
    QCOMPARE(vi.getMacro(QLatin1Char('a')), QStringLiteral("ix") + encoded(QStringLiteral("<esc>")));

    // This check has to come before getMacro(), because looking up an unknown register creates an
    // empty entry for it, as the check after the lookup shows.
    QVERIFY2(!vi.macroRegisters().contains(QLatin1Char('b')), "register b holds a macro");
    QVERIFY2(vi.getMacro(QLatin1Char('b')).isEmpty(), qPrintable(vi.getMacro(QLatin1Char('b'))));
    QVERIFY2(vi.macroRegisters().contains(QLatin1Char('b')), "register b is not among the macro registers");

    vi.clearAllMacros();
    QCOMPARE(vi.macroRegisters().size(), 0);
}

void OrvikViGlobalTest::configRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("virc"));
    {
        // The block ends the life of the first object and its configuration before the second pair
        // is made, so the values checked afterwards can only come from the file.
        ZazodViGlobal vi;
        vi.addMapping(ZazodViGlobal::NormalModeMapping, QStringLiteral("<c-a>"), QStringLiteral("dd"),
                      ZazodViGlobal::NonRecursive);
        vi.addMapping(ZazodViGlobal::CommandModeMapping, QStringLiteral("<f2>"), QStringLiteral("w<cr>"),
                      ZazodViGlobal::Recursive);
        // The closing "q" is there to be dropped, which leaves Ctrl+A as the whole macro. The
        // event has no text, so the key and its modifier must be what gets encoded.
        vi.storeMacro(QLatin1Char('q'), {QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QString()),
                                         QKeyEvent(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"))});
        VConfig config(path, VConfig::SimpleConfig);
        VConfigGroup group(&config, "Zazod Vi Input Mode Settings");
        vi.writeConfig(group);
        QCOMPARE(group.readEntry("Normal Mode Mapping Keys", QStringList()), QStringList{"<c-a>"});
        QCOMPARE(group.readEntry("Normal Mode Mappings", QStringList()), QStringList{"dd"});
        QCOMPARE(group.readEntry("Normal Mode Mappings Recursion", true), false);
        // The default of "x" tells an empty list that was written from a missing entry, which
        // would return the default.
        QVERIFY2(group.readEntry("Visual Mode Mapping Keys", QStringList{"x"}).isEmpty(),
                 qPrintable(group.readEntry("Visual Mode Mapping Keys", QStringList{"x"}).join(QLatin1Char('|'))));
        QCOMPARE(group.readEntry("Macro Registers", QStringList()), QStringList{"q"});
        QCOMPARE(group.readEntry("Macro Contents", QStringList()), QStringList{"<c-a>"});
        QCOMPARE(group.readEntry("Macro Completions", QStringList()), QStringList{"0"});
        // The entries have to be on disk before a second VConfig opens the same path.
        config.sync();
    }
    VConfig config(path, VConfig::SimpleConfig);
    ZazodViGlobal vi;
    vi.readConfig(VConfigGroup(&config, "Zazod Vi Input Mode Settings"));
    const QString ctrlA = encoded(QStringLiteral("<c-a>"));
    QCOMPARE(vi.getMapping(ZazodViGlobal::NormalModeMapping, ctrlA), QStringLiteral("dd"));
    QVERIFY(!vi.isMappingRecursive(ZazodViGlobal::NormalModeMapping, ctrlA));
    QCOMPARE(vi.getMapping(ZazodViGlobal::CommandModeMapping, encoded(QStringLiteral("<f2>")), true),
             QStringLiteral("w<cr>"));
    QVERIFY(vi.isMappingRecursive(ZazodViGlobal::CommandModeMapping, encoded(QStringLiteral("<f2>"))));
    // Reading must not drop a last key as storeMacro() does: the macro has one key, and it would
    // be lost.
    QCOMPARE(vi.getMacro(QLatin1Char('q')), ctrlA);
}

void OrvikViGlobalTest::configDamaged()
{
    QTemporaryDir dir;
    VConfig config(dir.filePath(QStringLiteral("virc")), VConfig::SimpleConfig);
    VConfigGroup group(&config, "Zazod Vi Input Mode Settings");
    // Insert mode: two keys but one mapping, so none loads.
    group.writeEntry("Insert Mode Mapping Keys", QStringList{"a", "b"});
    group.writeEntry("Insert Mode Mappings", QStringList{"x"});
    // Normal mode without a recursion list: all recursive.
    group.writeEntry("Normal Mode Mapping Keys", QStringList{"a", "b"});
    group.writeEntry("Normal Mode Mappings", QStringList{"x", "y"});
    // Visual mode with a short recursion list.
    group.writeEntry("Visual Mode Mapping Keys", QStringList{"a", "b"});
    group.writeEntry("Visual Mode Mappings", QStringList{"x", "y"});
    group.writeEntry("Visual Mode Mappings Recursion", QStringList{"false"});
    // Macros: lists of different lengths load none.
    group.writeEntry("Macro Registers", QStringList{"a", "b"});
    group.writeEntry("Macro Contents", QStringList{"x"});

    ZazodViGlobal vi;
    // The same group is read again without a sync, so the damaged entries come straight from
    // memory.
    vi.readConfig(group);
    QVERIFY2(vi.getMappings(ZazodViGlobal::InsertModeMapping).isEmpty(),
             qPrintable(vi.getMappings(ZazodViGlobal::InsertModeMapping).join(QLatin1Char('|'))));
    QVERIFY(vi.isMappingRecursive(ZazodViGlobal::NormalModeMapping, QStringLiteral("a")));
    QVERIFY(vi.isMappingRecursive(ZazodViGlobal::NormalModeMapping, QStringLiteral("b")));
    // The recursion list has one entry for two mappings: it applies to "a", and "b" falls back to
    // recursive.
    QVERIFY(!vi.isMappingRecursive(ZazodViGlobal::VisualModeMapping, QStringLiteral("a")));
    QVERIFY(vi.isMappingRecursive(ZazodViGlobal::VisualModeMapping, QStringLiteral("b")));
    QCOMPARE(vi.macroRegisters().size(), 0);
}

void OrvikViGlobalTest::mappingLengthBound_data()
{
    QTest::addColumn<int>("fromLength");
    QTest::addColumn<int>("toLength");
    QTest::addColumn<bool>("stored");

    const int bound = ZazodViGlobal::MaximumMappingLength;
    // The bound itself is still allowed, on both sides at once; one character more on either side
    // refuses the mapping.
    QTest::newRow("both at the bound") << bound << bound << true;
    QTest::newRow("replacement one past") << 1 << bound + 1 << false;
    QTest::newRow("command one past") << bound + 1 << 1 << false;
    QTest::newRow("replacement of a million") << 1 << (1 << 20) << false;
    QTest::newRow("empty replacement") << 1 << 0 << true;
    QTest::newRow("empty command") << 0 << 1 << false;
}

void OrvikViGlobalTest::mappingLengthBound()
{
    QFETCH(int, fromLength);
    QFETCH(int, toLength);
    QFETCH(bool, stored);

    ZazodViGlobal vi;
    // A run of "<" opens key notation again and again without completing it, so it stays plain
    // text and its length is the same after encoding.
    const QString from(fromLength, QLatin1Char('<'));
    QCOMPARE(vi.addMapping(ZazodViGlobal::NormalModeMapping, from, QString(toLength, QLatin1Char('<')),
                           ZazodViGlobal::Recursive),
             stored);
    QCOMPARE(vi.getMappings(ZazodViGlobal::NormalModeMapping).size(), stored ? 1 : 0);
    if (stored)
        QCOMPARE(vi.getMapping(ZazodViGlobal::NormalModeMapping, encoded(from)).size(), toLength);
}

// A settings file whose mapping is a million "<": the key notation is read
// in one pass, and the mapping is refused while its neighbours load.
void OrvikViGlobalTest::configWithLongMapping()
{
    QTemporaryDir dir;
    VConfig config(dir.filePath(QStringLiteral("virc")), VConfig::SimpleConfig);
    VConfigGroup group(&config, "Zazod Vi Input Mode Settings");
    const QString huge(1 << 20, QLatin1Char('<'));
    // The lists pair up by position: "a" gets the huge replacement and the huge key gets "z", so
    // both are refused and only "b" with "y" is left.
    group.writeEntry("Normal Mode Mapping Keys", QStringList{"a", "b", huge});
    group.writeEntry("Normal Mode Mappings", QStringList{huge, "y", "z"});
    group.writeEntry("Macro Registers", QStringList{"m"});
    group.writeEntry("Macro Contents", QStringList{huge});

    ZazodViGlobal vi;
    vi.readConfig(group);
    QCOMPARE(vi.getMappings(ZazodViGlobal::NormalModeMapping), QStringList{"b"});
    QCOMPARE(vi.getMapping(ZazodViGlobal::NormalModeMapping, QStringLiteral("b")), QStringLiteral("y"));
    // A macro is what was typed; it is kept whatever its length.
    QCOMPARE(vi.getMacro(QLatin1Char('m')), huge);
}

typedef ZazodViInputModeManager::Completion Completion;
Q_DECLARE_METATYPE(Completion::CompletionType)

void OrvikViGlobalTest::completionForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("removeTail");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("encoded");
    QTest::addColumn<QString>("readText");
    QTest::addColumn<int>("readType");
    QTest::addColumn<bool>("readRemoveTail");
    // The closing "|" is what reads back as the remove-tail flag. In these rows a plain text gets
    // it only if the flag is set, but a function gets it either way, so "foo();" is written with
    // false and read back with true.
    QTest::newRow("function with semicolon") << "foo();" << false << 1 << "foo();|" << "foo();" << 1 << true;
    // Arguments are marked by "(...)" in the written form. Reading turns this into "()" in the
    // text and keeps the difference in the type, here 2 and not 1.
    QTest::newRow("function with arguments") << "bar" << true << 2 << "bar(...)|" << "bar()|" << 2 << true;
    QTest::newRow("plain") << "baz" << false << 0 << "baz" << "baz" << 0 << false;
    QTest::newRow("plain keeping the tail") << "baz" << true << 0 << "baz|" << "baz" << 0 << true;
    // A plain text loses its "()" when written, since it would otherwise read back as a function.
    QTest::newRow("plain with parentheses") << "a()b" << false << 0 << "ab" << "ab" << 0 << false;
}

void OrvikViGlobalTest::completionForm()
{
    QFETCH(QString, text);
    QFETCH(bool, removeTail);
    QFETCH(int, type);
    QFETCH(QString, encoded);
    QFETCH(QString, readText);
    QFETCH(int, readType);
    QFETCH(bool, readRemoveTail);
    ZazodViGlobal vi;
    const Completion completion(text, removeTail, Completion::CompletionType(type));
    QCOMPARE(vi.encodeMacroCompletionForConfig(completion), encoded);
    const Completion read = vi.decodeMacroCompletionFromConfig(encoded);
    // The table shows the text with its bar, which is never part of the completed text, so the bar
    // is taken out before comparing.
    QCOMPARE(read.completedText(), readText.remove(QLatin1Char('|')));
    QCOMPARE(int(read.completionType()), readType);
    QCOMPARE(read.removeTail(), readRemoveTail);
    // What reads back as a plain text with "()" is a function.
    QCOMPARE(int(vi.decodeMacroCompletionFromConfig(QStringLiteral("x()")).completionType()), 1);
    QCOMPARE(vi.decodeMacroCompletionFromConfig(QStringLiteral("a|b")).completedText(), QStringLiteral("ab"));
}

void OrvikViGlobalTest::macroCompletions()
{
    QTemporaryDir dir;
    VConfig config(dir.filePath(QStringLiteral("virc")), VConfig::SimpleConfig);
    VConfigGroup group(&config, "Zazod Vi Input Mode Settings");
    const QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    {
        ZazodViGlobal vi;
        // Two events are logged because the last one is dropped; the macro is a single "q".
        // Register b below has only the dropped one and ends up empty.
        vi.storeMacro(QLatin1Char('a'), {q, q},
                      {Completion(QStringLiteral("one"), false, Completion::PlainText),
                       Completion(QStringLiteral("two"), false, Completion::FunctionWithArgs)});
        vi.storeMacro(QLatin1Char('b'), {q});
        // Looked up for a replay only: written with no keys and no completions.
        vi.getMacro(QLatin1Char('c'));
        vi.writeConfig(group);
        const QStringList registers = group.readEntry("Macro Registers", QStringList());
        QCOMPARE(registers.size(), 3);
        QStringList expected;
        // The expected list is built in the order in which the registers were written, so the test
        // does not depend on that order. Each register gives its count followed by that many
        // completions, here "2", "one", "two(...)|" for a.
        for (const QString &reg : registers) {
            if (reg == QLatin1String("a"))
                expected << "2" << "one" << "two(...)|";
            else
                expected << "0";
        }
        QCOMPARE(group.readEntry("Macro Completions", QStringList()), expected);
    }
    ZazodViGlobal vi;
    vi.readConfig(group);
    QCOMPARE(vi.getMacro(QLatin1Char('a')), QStringLiteral("q"));
    QVERIFY2(vi.getMacro(QLatin1Char('c')).isEmpty(), qPrintable(vi.getMacro(QLatin1Char('c'))));
    const QList<Completion> a = vi.getMacroCompletions(QLatin1Char('a'));
    QCOMPARE(a.size(), 2);
    QCOMPARE(a.at(1).completedText(), QStringLiteral("two()"));
    QCOMPARE(int(a.at(1).completionType()), 2);
    QCOMPARE(vi.getMacroCompletions(QLatin1Char('b')).size(), 0);

    // Clearing the macros keeps the completions; a new recording replaces them.
    vi.clearAllMacros();
    QCOMPARE(vi.getMacroCompletions(QLatin1Char('a')).size(), 2);
    vi.storeMacro(QLatin1Char('a'), {q}, {});
    QCOMPARE(vi.getMacroCompletions(QLatin1Char('a')).size(), 0);
}

void OrvikViGlobalTest::macroCompletionsDamaged()
{
    ZazodViGlobal vi;
    // The list is read in runs of a count and its entries, starting at the given index, and the
    // return value is the index where the next register begins.
    const QStringList list{"x", "2", "p", "q", "5", "r"};
    // A count that is no number empties the register and the next entry is
    // the next register's count.
    QCOMPARE(vi.readMacroCompletions(QLatin1Char('a'), list, 0), 1);
    QCOMPARE(vi.getMacroCompletions(QLatin1Char('a')).size(), 0);
    // The count at index 1 is 2, so "p" and "q" are taken and reading goes on at 4. There the
    // count is 5 but only "r" is left, so one completion is stored and the end, 6, is returned.
    QCOMPARE(vi.readMacroCompletions(QLatin1Char('b'), list, 1), 4);
    QCOMPARE(vi.getMacroCompletions(QLatin1Char('b')).size(), 2);
    // A list that runs out stops early.
    QCOMPARE(vi.readMacroCompletions(QLatin1Char('c'), list, 4), 6);
    QCOMPARE(vi.getMacroCompletions(QLatin1Char('c')).size(), 1);
    // Past the end nothing changes.
    QCOMPARE(vi.readMacroCompletions(QLatin1Char('b'), list, 6), 6);
    QCOMPARE(vi.getMacroCompletions(QLatin1Char('b')).size(), 2);
}

// The clipboard test needs the application object that this main function creates. The moc file
// has to be included after the class, because a Q_OBJECT class defined in a source file gets its
// meta-object code that way.
QTEST_MAIN(OrvikViGlobalTest)

#include "orvikviglobaltest.moc"
