// Splitting command lines: one table of lines, checked against the words
// Python's shlex (POSIX mode) makes of them, bad quoting exactly where
// shlex refuses the line.

#include "vshell.h"

#include "vexatest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

// Runs each row of the table through VShell::splitArgs and then hands the same line to a python3
// child process, so two independent splitters must give the expected words. The data slot and the
// test slot are tied together by the column names line, expected and bad, which QFETCH looks up by
// name and type. A bad row carries an empty list, because the words are compared even when an
// error is expected.
class VShellTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitArgs_data();
    void splitArgs();
};

void VShellTest::splitArgs_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("bad");
    QTest::newRow("plain words") << "sort-lines a b" << QStringList{"sort-lines", "a", "b"} << false;
    QTest::newRow("runs of blanks") << "  a \t b  " << QStringList{"a", "b"} << false;
    QTest::newRow("empty") << "" << QStringList() << false;
    QTest::newRow("single quotes") << "f 'a b' c" << QStringList{"f", "a b", "c"} << false;
    QTest::newRow("double quotes") << "f \"a b\"" << QStringList{"f", "a b"} << false;
    QTest::newRow("backslash in single quotes") << "f 'a\\b'" << QStringList{"f", "a\\b"} << false;
    QTest::newRow("escaped quote in double quotes") << "f \"a\\\"b\"" << QStringList{"f", "a\"b"} << false;
    QTest::newRow("escaped backslash in double quotes") << "f \"a\\\\b\"" << QStringList{"f", "a\\b"} << false;
    // The line holds a real backslash followed by n. Between double quotes the backslash escapes a
    // quote or another backslash, but before n it stays, so the word is the four characters a,
    // backslash, n, b.
    QTest::newRow("other backslash in double quotes") << "f \"a\\nb\"" << QStringList{"f", "a\\nb"} << false;
    QTest::newRow("escaped blank") << "f a\\ b" << QStringList{"f", "a b"} << false;
    QTest::newRow("escaped single quote") << "f it\\'s" << QStringList{"f", "it's"} << false;
    QTest::newRow("empty quoted words") << "f '' \"\"" << QStringList{"f", "", ""} << false;
    // Quoted and bare pieces join into one word until a blank outside quotes: a, then b c, then d,
    // then e f give the single word "ab cde f".
    QTest::newRow("quotes inside a word") << "a'b c'd\"e f\"" << QStringList{"ab cde f"} << false;
    QTest::newRow("single quote in double quotes") << "f \"it's\"" << QStringList{"f", "it's"} << false;
    QTest::newRow("unterminated single quote") << "f 'abc" << QStringList() << true;
    QTest::newRow("unterminated double quote") << "f \"abc" << QStringList() << true;
    QTest::newRow("unescaped single quote") << "f it's" << QStringList() << true;
    // The last quote is escaped and belongs to the word, so the quotation opened before abc is
    // still open at the end of the line.
    QTest::newRow("escaped closing double quote") << "f \"abc\\\"" << QStringList() << true;
    QTest::newRow("backslash at the end") << "f a\\" << QStringList() << true;
}

void VShellTest::splitArgs()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    QFETCH(bool, bad);
    VShell::Errors error = VShell::NoError;
    const QStringList words = VShell::splitArgs(line, VShell::NoOptions, &error);
    QCOMPARE(error, bad ? VShell::BadQuoting : VShell::NoError);
    QCOMPARE(words, expected);

    // shlex agrees on the words, and refuses exactly the badly quoted lines.
    QByteArray out;
    // The line travels on standard input, so its quotes and backslashes need no second round of
    // escaping. The script catches the ValueError of a refused line and prints null, so the exit
    // status is 0 for good and bad lines alike.
    const int status = VexaTest::runProgram(
        QStringLiteral("python3"),
        {QStringLiteral("-c"), QStringLiteral("import json, shlex, sys\n"
                                              "try:\n"
                                              "    print(json.dumps(shlex.split(sys.stdin.read(), posix=True)))\n"
                                              "except ValueError:\n"
                                              "    print('null')\n")},
        line.toUtf8(), &out);
    QCOMPARE(status, 0);
    const QJsonDocument json = QJsonDocument::fromJson(out);
    if (bad) {
        // A QJsonDocument holds an array or an object, and a bare null is neither, so the raw
        // output is accepted as well.
        QVERIFY2(json.isNull() || out.trimmed() == "null", out.constData());
    } else {
        QStringList fromShlex;
        for (const QJsonValue &v : json.array())
            fromShlex << v.toString();
        QCOMPARE(fromShlex, expected);
    }
}

QTEST_GUILESS_MAIN(VShellTest)
#include "vshelltest.moc"
