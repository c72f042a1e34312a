// Template helper scripts: what a helper's answer becomes, errors on
// standard error, a broken source, and one script serving several views.

#include "orvikdocument.h"
#include "orviktemplatescript.h"
#include "orvikview.h"
#include "scripttestsupport.h"

#include <QtTest>

using ScriptTest::StderrCapture;

// Runs short JavaScript sources through ZazodTemplateScript::invoke() and compares the string it
// returns, and in two tests also the text on standard error. Qt Test calls the private slots in
// order, and answers() once for each row of answers_data(). Each test builds its own script
// object, so no state passes between them. A null view is passed wherever the helper doesn't touch
// the document; only the last test uses real views.
class ZazodTemplateScriptTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answers_data();
    void answers();
    void throwLeavesScriptUsable();
    void brokenSource();
    void servesSeveralViews();
};

void ZazodTemplateScriptTest::answers_data()
{
    // The column names and types must match the QFETCH lines in answers(), which look them up by
    // name at run time.
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("isNull");
    QTest::newRow("a text") << "upper" << "ABC" << false;
    QTest::newRow("an empty text") << "empty" << "" << false;
    QTest::newRow("a number") << "number" << "2.5" << false;
    // A helper that returns nothing gives the text "undefined", whereas the null of the next row
    // gives a null string.
    QTest::newRow("undefined") << "nothing" << "undefined" << false;
    QTest::newRow("null") << "none" << "" << true;
    QTest::newRow("a global that is no function") << "notAFunction" << "" << true;
    QTest::newRow("no such global") << "missing" << "" << true;
}

void ZazodTemplateScriptTest::answers()
{
    QFETCH(QString, function);
    QFETCH(QString, expected);
    QFETCH(bool, isNull);
    ZazodTemplateScript script(QStringLiteral("var calls = 0;\n"
                                              "function upper(t) { return t.toUpperCase(); }\n"
                                              "function empty(t) { return ''; }\n"
                                              "function number(t) { return 2.5; }\n"
                                              "function nothing(t) { }\n"
                                              "function none(t) { return null; }\n"
                                              "var notAFunction = 'x';\n"));
    const QString result = script.invoke(nullptr, function, QStringLiteral("abc"));
    // QString treats a null and an empty string as equal, so the comparison below can't tell the
    // "null" row from the "an empty text" row. This check does.
    QCOMPARE(result.isNull(), isNull);
    QCOMPARE(result, expected);
}

void ZazodTemplateScriptTest::throwLeavesScriptUsable()
{
    ZazodTemplateScript script(QStringLiteral("function bad(t) { throw new Error('helper broke'); }\n"
                                              "function good(t) { return t + '!'; }\n"));
    StderrCapture err;
    QVERIFY(script.invoke(nullptr, QStringLiteral("bad"), QStringLiteral("x")).isNull());
    // Reading the text also ends the capture, so the later call to good writes to the real
    // standard error again.
    const QByteArray text = err.text();
    QVERIFY2(text.startsWith("\033[31mError while calling helper function:\nError: helper broke\n"), text.constData());
    QCOMPARE(script.invoke(nullptr, QStringLiteral("good"), QStringLiteral("x")), QStringLiteral("x!"));
}

void ZazodTemplateScriptTest::brokenSource()
{
    ZazodTemplateScript script(QStringLiteral("function ("));
    // The capture starts after the constructor has run, so the loading error is seen only if the
    // first invoke() writes it.
    StderrCapture err;
    QVERIFY(script.invoke(nullptr, QStringLiteral("f"), QStringLiteral("x")).isNull());
    const QByteArray errors = err.text();
    QVERIFY2(errors.startsWith("\033[31mError loading script \n:\n"), errors.constData());
    StderrCapture later;
    QVERIFY(script.invoke(nullptr, QStringLiteral("f"), QStringLiteral("x")).isNull());
    // A second call still returns null but writes nothing: the loading error is reported once, not
    // on each call.
    QCOMPARE(later.text(), QByteArray());
}

void ZazodTemplateScriptTest::servesSeveralViews()
{
    ZazodDocument first;
    first.setText(QStringLiteral("one"));
    ZazodDocument second;
    second.setText(QStringLiteral("two\nlines"));
    ZazodView *firstView = static_cast<ZazodView *>(first.createView(nullptr));
    ZazodView *secondView = static_cast<ZazodView *>(second.createView(nullptr));
    ZazodTemplateScript script(QStringLiteral("function where(t) { return t + document.line(0) + document.lines(); }"));
    QCOMPARE(script.invoke(firstView, QStringLiteral("where"), QStringLiteral(":")), QStringLiteral(":one1"));
    QCOMPARE(script.invoke(secondView, QStringLiteral("where"), QStringLiteral(":")), QStringLiteral(":two2"));
    QCOMPARE(script.invoke(firstView, QStringLiteral("where"), QStringLiteral("-")), QStringLiteral("-one1"));
}

// Supplies main() with the application object that must exist before a test creates views.
QTEST_MAIN(ZazodTemplateScriptTest)
#include "orviktemplatescripttest.moc"
