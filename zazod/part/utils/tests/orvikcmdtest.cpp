// The command registry: registering and unregistering, finding the command
// of a line, the history and the completion of names and arguments.

#include "orvikcmd.h"
#include "orvikcmdshellcompletion.h"
#include "orvikglobal.h"

#include <penna/command.h>

#include <QLoggingCategory>
#include <QtTest>

namespace
{
// A command that only has names.
class NamedCommand : public Penna::Command
{
public:
    explicit NamedCommand(const QStringList &names)
        : m_names(names)
    {
    }
    // The function returns a reference, so the list has to live in the object; one built inside
    // the call would dangle as soon as it returned.
    const QStringList &cmds() override { return m_names; }
    // No test in this file runs a command or asks for its help, so the results of these two
    // functions are mere fillers.
    bool exec(Penna::View *, const QString &, QString &) override { return true; }
    bool help(Penna::View *, const QString &, QString &) override { return false; }

private:
    QStringList m_names;
};
}

// Apart from self(), the registry tests each build a registry of their own, so nothing carries
// over from one to the next. Commands are handed over by address and are gone before the registry
// is destroyed, either as locals declared after it or through qDeleteAll. A registry destructor
// that called into its commands would read dead objects.
class OrvikCmdTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void takenName();
    void sameCommandTwice();
    void unregister();
    void freshCompletion();
    void nameListedTwice();
    void queryCommand_data();
    void queryCommand();
    void history_data();
    void history();
    void historyLimit();
    void splitText_data();
    void splitText();
    void shellCompletion();
    void self();
};

void OrvikCmdTest::initTestCase()
{
    // Runs once before the first test. Two tests announce debug messages with ignoreMessage, which
    // fails a test whose message never arrives, and a category with debug output switched off
    // prints nothing.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13050.debug=true"));
}

void OrvikCmdTest::takenName()
{
    ZazodCmd registry;
    NamedCommand first({QStringLiteral("a"), QStringLiteral("b")});
    // The taken name stands in the middle, so a registration that stopped halfway would show
    // through "c", and one that skipped the conflict and went on would show through "d".
    NamedCommand second({QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("d")});
    QVERIFY(registry.registerCommand(&first));
    // Taken before the refused call and compared at the end: a refusal must leave the completion
    // as untouched as the bindings.
    const QStringList items = registry.commandCompletionObject()->items();
    // Has to be announced before the call that prints it, and must match to the character: QDebug
    // puts quotes around a QString and a blank before the full stop.
    QTest::ignoreMessage(QtDebugMsg, "Command already registered: \"b\" . Aborting.");
    QVERIFY(!registry.registerCommand(&second));
    // Nothing of the refused command is bound, not even the name before the conflict.
    QVERIFY(!registry.queryCommand(QStringLiteral("c")));
    QVERIFY(!registry.queryCommand(QStringLiteral("d")));
    QCOMPARE(registry.queryCommand(QStringLiteral("b")), &first);
    QCOMPARE(registry.commandList(), (QStringList{"a", "b"}));
    QCOMPARE(registry.commandCompletionObject()->items(), items);
}

// The conflict is about the name, not about who owns it: even the command that already holds "a"
// is refused, and the list keeps one entry instead of two.
void OrvikCmdTest::sameCommandTwice()
{
    ZazodCmd registry;
    NamedCommand command({QStringLiteral("a")});
    QVERIFY(registry.registerCommand(&command));
    QTest::ignoreMessage(QtDebugMsg, "Command already registered: \"a\" . Aborting.");
    QVERIFY(!registry.registerCommand(&command));
    QCOMPARE(registry.commandList(), QStringList{"a"});
}

void OrvikCmdTest::unregister()
{
    ZazodCmd registry;
    NamedCommand command({QStringLiteral("a"), QStringLiteral("b")});
    NamedCommand other({QStringLiteral("c")});
    QVERIFY(registry.registerCommand(&command));
    QVERIFY(registry.registerCommand(&other));
    QVERIFY(registry.unregisterCommand(&command));
    QVERIFY(!registry.queryCommand(QStringLiteral("a")));
    QVERIFY(!registry.queryCommand(QStringLiteral("b")));
    QCOMPARE(registry.commandList(), QStringList{"c"});
    // "help" is in the completion without any command behind it, so it outlasts the unregistering;
    // of the registered names just "c" is left.
    QCOMPARE(registry.commandCompletionObject()->items(), (QStringList{"help", "c"}));
    // Nothing bound: still true.
    QVERIFY(registry.unregisterCommand(&command));
    // A different object takes the two freed names, in the other order. A binding left behind by
    // unregisterCommand would make this registration fail as a conflict.
    NamedCommand again({QStringLiteral("b"), QStringLiteral("a")});
    QVERIFY(registry.registerCommand(&again));
    QCOMPARE(registry.queryCommand(QStringLiteral("a")), &again);
}

// The completion and the bindings are two separate stores. "help" can be completed from the start,
// while looking it up gives null and both lists are empty.
void OrvikCmdTest::freshCompletion()
{
    ZazodCmd registry;
    QCOMPARE(registry.commandCompletionObject()->items(), QStringList{"help"});
    QVERIFY(!registry.queryCommand(QStringLiteral("help")));
    QCOMPARE(registry.commandList(), QStringList());
    QCOMPARE(registry.commands().size(), 0);
    NamedCommand command({QStringLiteral("set-a"), QStringLiteral("set-b")});
    QVERIFY(registry.registerCommand(&command));
    // Both names match, and their common beginning is no longer than what was typed, so the text
    // comes back unchanged. "set-b" and "h" below have one match each and give the full name.
    QCOMPARE(registry.commandCompletionObject()->makeCompletion(QStringLiteral("set-")), QStringLiteral("set-"));
    QCOMPARE(registry.commandCompletionObject()->makeCompletion(QStringLiteral("set-b")), QStringLiteral("set-b"));
    QCOMPARE(registry.commandCompletionObject()->makeCompletion(QStringLiteral("h")), QStringLiteral("help"));

    // A command named "help" comes and goes; the completion keeps the name.
    NamedCommand help({QStringLiteral("help")});
    // The completion's own "help" does not count as a taken name, so a command may still claim it.
    QVERIFY(registry.registerCommand(&help));
    QCOMPARE(registry.queryCommand(QStringLiteral("help")), &help);
    QVERIFY(registry.unregisterCommand(&help));
    QVERIFY(!registry.queryCommand(QStringLiteral("help")));
    QVERIFY2(registry.commandCompletionObject()->items().contains(QStringLiteral("help")),
             qPrintable(registry.commandCompletionObject()->items().join(QLatin1Char('|'))));
}

// A name repeated within one command is no conflict, unlike a name bound by an earlier call. The
// list of names keeps the repetition, but the bindings cannot hold "a" twice.
void OrvikCmdTest::nameListedTwice()
{
    ZazodCmd registry;
    NamedCommand command({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")});
    NamedCommand other({QStringLiteral("c")});
    QVERIFY(registry.registerCommand(&command));
    QVERIFY(registry.registerCommand(&other));
    QCOMPARE(registry.commandList(), (QStringList{"a", "b", "a", "c"}));
    // One entry per bound name.
    const QList<Penna::Command *> commands = registry.commands();
    // The bound names are a, b and c: two lead to the first command and one to the other, so a
    // command appears as often as it has distinct names.
    QCOMPARE(commands.size(), 3);
    QCOMPARE(commands.count(&command), 2);
    QCOMPARE(commands.count(&other), 1);
}

void OrvikCmdTest::queryCommand_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name"); // the name looked up, "(none)" for one no command has
    // After a lone "s" the signs - and _ end the name, because they can separate the parts of a
    // replacement. Elsewhere they belong to the name, as the rows for "set-tab-width" and "a_b"
    // show.
    QTest::newRow("s with -") << "s-a-b-" << "s";
    QTest::newRow("s with _") << "s_a_b_" << "s";
    QTest::newRow("s alone") << "s" << "s";
    QTest::newRow("s with /") << "s/a/b/" << "s";
    QTest::newRow("s with a space") << "s a" << "s";
    QTest::newRow("upper-case S") << "S/a/b/" << "(none)";
    // Signs in front of the first letter are kept as part of the name, so "%s" and "s" are looked
    // up as different names.
    QTest::newRow("range before the name") << "%s/a/b/" << "%s";
    QTest::newRow("dollar before the name") << "$s/a/b/" << "$s";
    QTest::newRow("with an argument") << "set-tab-width 4" << "set-tab-width";
    QTest::newRow("bang ends the name") << "w!" << "w";
    QTest::newRow("digits continue the name") << "char65" << "char65";
    QTest::newRow("underscore continues the name") << "a_b c" << "a_b";
    QTest::newRow("digits alone") << "42" << "42";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("other script") << "\u00e9t\u00e9 x" << "\u00e9t\u00e9";
}

void OrvikCmdTest::queryCommand()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    // Every name of the table, each its own command, so that the answer
    // shows which name was looked up.
    const QStringList names{"s", "%s", "$s", "set-tab-width", "w", "char65", "a_b", "42", "", "\u00e9t\u00e9"};
    QList<NamedCommand *> commands;
    ZazodCmd registry;
    // Commands are appended in the order of the names, so one index serves both lists.
    for (const QString &each : names) {
        commands.append(new NamedCommand({each}));
        QVERIFY(registry.registerCommand(commands.last()));
    }
    Penna::Command *found = registry.queryCommand(line);
    // "(none)" is not among the names, so its index is -1 and null is expected. For "w!" the name
    // is "w", index 4, and the fifth command must come back.
    const int index = names.indexOf(name);
    QCOMPARE(found, index < 0 ? nullptr : commands.at(index));
    qDeleteAll(commands);
}

void OrvikCmdTest::history_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("the same line twice") << QStringList{"a", "a"} << QStringList{"a"};
    // Only a repetition of the line just before is dropped; the same text further back does not
    // keep a line from being stored.
    QTest::newRow("an older line again") << QStringList{"a", "b", "a"} << QStringList{"a", "b", "a"};
    QTest::newRow("empty") << QStringList{} << QStringList{};
}

void OrvikCmdTest::history()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, stored);
    ZazodCmd registry;
    for (const QString &line : lines)
        registry.appendHistory(line);
    QCOMPARE(registry.historyLength(), stored.size());
    for (int i = 0; i < stored.size(); ++i)
        QCOMPARE(registry.fromHistory(i), stored.at(i));
    // Both ends are probed just outside the valid range, and both give an empty string. In the
    // empty row the second probe is index 0.
    QCOMPARE(registry.fromHistory(-1), QString());
    QCOMPARE(registry.fromHistory(stored.size()), QString());
}

void OrvikCmdTest::historyLimit()
{
    ZazodCmd registry;
    // The lines are "0" to "256", one more than the history holds. The oldest, "0", has to go,
    // which moves "1" to index 0 and puts "256" at index 255.
    for (int i = 0; i < 257; ++i)
        registry.appendHistory(QString::number(i));
    QCOMPARE(registry.historyLength(), 256);
    QCOMPARE(registry.fromHistory(0), QStringLiteral("1"));
    QCOMPARE(registry.fromHistory(255), QStringLiteral("256"));
}

// In each row start and rest joined give the text again, so nothing is lost by splitting. The
// break comes after the last run of blanks that is neither escaped, nor inside quotes, nor at the
// end of the text.
void OrvikCmdTest::splitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("rest");
    QTest::newRow("command and word") << "set-indent-mode cs" << "set-indent-mode " << "cs";
    QTest::newRow("two spaces") << "a  b" << "a  " << "b";
    QTest::newRow("trailing space is no break") << "a b " << "a " << "b ";
    QTest::newRow("escaped space") << "a\\ b" << "" << "a\\ b";
    QTest::newRow("single quotes") << "nn 'x y" << "nn " << "'x y";
    // The blank between b and c is inside the quotes and does not split; the one after the closing
    // quote does.
    QTest::newRow("double quotes") << "a \"b c\" d" << "a \"b c\" " << "d";
    QTest::newRow("other quote inside quotes") << "a \"b ' c" << "a " << "\"b ' c";
    QTest::newRow("one space") << " " << "" << " ";
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("escaped quote") << "a\\\" b" << "a\\\" " << "b";
}

void OrvikCmdTest::splitText()
{
    QFETCH(QString, text);
    QFETCH(QString, start);
    QFETCH(QString, rest);
    // Both results start with other text, so the rows that expect an empty string prove that
    // splitText overwrites its arguments.
    QString textStart = QStringLiteral("old");
    QString textToComplete = QStringLiteral("old");
    ZazodCmdShellCompletion::splitText(text, textStart, textToComplete);
    QCOMPARE(textStart, start);
    QCOMPARE(textToComplete, rest);
}

void OrvikCmdTest::shellCompletion()
{
    ZazodCmdShellCompletion completion;
    completion.setItems({QStringLiteral("none"), QStringLiteral("normal"), QStringLiteral("cstyle")});
    // The items are single words, yet whole lines come back: the last word is completed and the
    // start put in front again. "no" fits "none" and "normal", which share no more than "no", so
    // the line stays as typed.
    QCOMPARE(completion.makeCompletion(QStringLiteral("set-indent-mode no")), QStringLiteral("set-indent-mode no"));
    QCOMPARE(completion.allMatches(), (QStringList{"set-indent-mode none", "set-indent-mode normal"}));
    QCOMPARE(completion.allWeightedMatches().list(false),
             (QStringList{"set-indent-mode none", "set-indent-mode normal"}));
    QCOMPARE(completion.makeCompletion(QStringLiteral("set-indent-mode nor")),
             QStringLiteral("set-indent-mode normal"));
    QCOMPARE(completion.nextMatch(), QStringLiteral("set-indent-mode normal"));
    // The one match of the last word.
    ZazodCmdShellCompletion modes;
    modes.setItems({QStringLiteral("normal"), QStringLiteral("cstyle")});
    QCOMPARE(modes.makeCompletion(QStringLiteral("set-indent-mode no")), QStringLiteral("set-indent-mode normal"));
    // No match: nothing to put a start in front of.
    QCOMPARE(completion.makeCompletion(QStringLiteral("set-indent-mode x")), QString());
}

void OrvikCmdTest::self()
{
    QCOMPARE(ZazodCmd::self(), ZazodGlobal::self()->cmdManager());
    // The shared registry has the built-in commands in it, and they are found from a whole line
    // with its argument.
    QVERIFY(ZazodCmd::self()->queryCommand(QStringLiteral("set-tab-width 4")));
}

// The class with Q_OBJECT is declared in this source file, so the code moc generates for it has to
// be included here.
QTEST_MAIN(OrvikCmdTest)
#include "orvikcmdtest.moc"
