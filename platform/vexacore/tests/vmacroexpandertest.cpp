/*
 * Checks macro expansion in two forms: into a shell command line, where a value must survive as
 * one argument, and into a single word, where it goes in as plain text. Each data function
 * supplies rows, and the test of the same name runs once for each of them. The shell rows are
 * judged by splitting the expanded text back into words, so they fix the resulting arguments and
 * not a particular style of quoting.
 */
#include "vmacroexpander.h"
#include "vshell.h"

#include <QtTest>

class VMacroExpanderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void expand_data();
    void expand();
    void expandWords_data();
    void expandWords();
};

void VMacroExpanderTest::expand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("words");

    // %f is "/tmp/my file's.tex", %l 10, %c 2.
    const QString path = QStringLiteral("/tmp/my file's.tex");
    QTest::newRow("bare") << "zazod --line %l %f" << true << QStringList{"zazod", "--line", "10", path};
    QTest::newRow("inside double quotes")
        << "scite %f \"-goto:%l,%c\"" << true << QStringList{"scite", path, "-goto:10,2"};
    QTest::newRow("a path in double quotes") << "ed \"%f\"" << true << QStringList{"ed", path};
    QTest::newRow("the escape twice") << "ed 100%% %l" << true << QStringList{"ed", "100%", "10"};
    QTest::newRow("an unknown macro stays") << "ed %x %l" << true << QStringList{"ed", "%x", "10"};
    // A macro inside single quotes makes the expansion return false. The word list of such a row
    // is not compared, since expand() returns before it splits.
    QTest::newRow("inside single quotes") << "ed '%f'" << false << QStringList();
    QTest::newRow("an open quote") << "ed \"%f" << false << QStringList();
    QTest::newRow("empty") << "" << true << QStringList();
}

void VMacroExpanderTest::expand()
{
    QFETCH(QString, command);
    QFETCH(bool, ok);
    QFETCH(QStringList, words);

    VMacroExpander expander;
    QCOMPARE(expander.escapeChar(), QLatin1Char('%'));
    expander.setMacro(QLatin1Char('f'), QStringLiteral("/tmp/my file's.tex"));
    expander.setMacro(QLatin1Char('l'), QStringLiteral("10"));
    expander.setMacro(QLatin1Char('c'), QStringLiteral("2"));
    QString text = command;
    QCOMPARE(expander.expandMacrosShellQuote(text), ok);
    if (!ok) {
        // A refused command has to come back as it was, with no macro in it already replaced.
        QCOMPARE(text, command);
        return;
    }
    VShell::Errors error = VShell::NoError;
    // The path holds a space and an apostrophe, so it comes back as one word only if the expansion
    // quoted it.
    QCOMPARE(VShell::splitArgs(text, VShell::NoOptions, &error), words);
    QCOMPARE(error, VShell::NoError);
}

void VMacroExpanderTest::expandWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expanded");
    QTest::newRow("the path as it is") << "%f" << "/tmp/my file's.tex";
    QTest::newRow("inside a word") << "--file=%f:%l" << "--file=/tmp/my file's.tex:10";
    // Shell rules do not apply here: the quotes are ordinary characters and the macro between them
    // is replaced, while expand() expects a refusal for the same form.
    QTest::newRow("quotes stay text") << "'%c'" << "'2'";
    QTest::newRow("the escape twice") << "100%%" << "100%";
    QTest::newRow("an unknown macro stays") << "%x%l" << "%x10";
    QTest::newRow("a lone escape at the end") << "50%" << "50%";
}

void VMacroExpanderTest::expandWords()
{
    QFETCH(QString, word);
    QFETCH(QString, expanded);
    VMacroExpander expander;
    expander.setMacro(QLatin1Char('f'), QStringLiteral("/tmp/my file's.tex"));
    expander.setMacro(QLatin1Char('l'), QStringLiteral("10"));
    expander.setMacro(QLatin1Char('c'), QStringLiteral("2"));
    expander.expandMacros(word);
    QCOMPARE(word, expanded);
}

QTEST_GUILESS_MAIN(VMacroExpanderTest)

#include "vmacroexpandertest.moc"
