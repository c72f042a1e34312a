#include "jossinterpreter.h"
#include "jossprototype.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

namespace
{

struct Counter {
    int value = 0;
};

JossObject counterValue(JossContext *, void *object)
{
    return JossNumber(static_cast<Counter *>(object)->value);
}

void setCounterValue(JossContext *context, void *object, const JossObject &value)
{
    static_cast<Counter *>(object)->value = value.toInt32(context);
}

JossObject counterName(JossContext *, void *)
{
    return JossString(QStringLiteral("counter"));
}

JossObject counterAdd(JossContext *context, void *object, const JossArguments &arguments)
{
    if (arguments.count() == 0)
        return context->throwException(QStringLiteral("Missing amount"));
    static_cast<Counter *>(object)->value += arguments.at(0).toInt32(context);
    return JossUndefined();
}

JossObject makeDate(JossContext *context, void *, const JossArguments &)
{
    return JossDate(context, QDateTime(QDate(2020, 2, 3), QTime(4, 5, 6), Qt::UTC));
}

JossObject makeList(JossContext *context, void *, const JossArguments &)
{
    JossArray list(context, 2);
    list.setProperty(context, QStringLiteral("0"), QStringLiteral("a"));
    list.setProperty(context, QStringLiteral("1"), 7);
    return list;
}

// The document-like global prototype and an object prototype, defined once
// for the whole test run as the viewer does.
JossPrototype *globalPrototype()
{
    static JossPrototype *prototype = new JossPrototype;
    return prototype;
}

JossPrototype *counterPrototype()
{
    static JossPrototype *prototype = nullptr;
    if (!prototype) {
        prototype = new JossPrototype;
        prototype->defineProperty(nullptr, QStringLiteral("value"), counterValue, setCounterValue);
        prototype->defineProperty(nullptr, QStringLiteral("name"), counterName);
        prototype->defineFunction(nullptr, QStringLiteral("add"), counterAdd);
    }
    return prototype;
}

void defineGlobalMembers(JossContext *context)
{
    static bool defined = false;
    if (defined)
        return;
    defined = true;
    globalPrototype()->defineProperty(context, QStringLiteral("count"), counterValue, setCounterValue);
    globalPrototype()->defineFunction(context, QStringLiteral("makeDate"), makeDate);
    globalPrototype()->defineFunction(context, QStringLiteral("makeList"), makeList);
}

// One interpreter with a Counter as its global's private data and a second
// Counter object under the name "counter".
struct Environment {
    Environment()
        : global(globalPrototype()->constructGlobalObject(&globalCounter))
        , interpreter(global)
    {
        defineGlobalMembers(interpreter.globalContext());
        JossObject counterObject = counterPrototype()->constructObject(interpreter.globalContext(), &counter);
        global.setProperty(interpreter.globalContext(), QStringLiteral("counter"), counterObject);
    }

    JossResult run(const QString &code) { return interpreter.evaluate(QStringLiteral("test.js"), 1, code, global); }

    QString text(const QString &code)
    {
        const JossResult result = run(code);
        return result.isException() ? QStringLiteral("exception: ") + result.errorMessage()
                                    : result.value().toString(interpreter.globalContext());
    }

    Counter globalCounter;
    Counter counter;
    JossGlobalObject global;
    JossInterpreter interpreter;
};

}

class JossInterpreterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void members_data();
    void members();
    void setterAndFunction();
    void globalsPersist();
    void prototypesPerInterpreter();
    void foreignThisRefused();
    void timeLimit_data();
    void timeLimit();
    void eventsWhileRunning();
    void guardKeepsMeaning_data();
    void guardKeepsMeaning();
};

void JossInterpreterTest::members_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("getter on an object") << "counter.value" << "5";
    QTest::newRow("read-only property ignores assignment") << "counter.name = 'x'; counter.name" << "counter";
    QTest::newRow("global getter by bare name") << "count" << "9";
    QTest::newRow("global getter through this") << "this.count" << "9";
    QTest::newRow("built-ins stay reachable") << "typeof Math.max + ' ' + typeof Array + ' ' + typeof JSON"
                                              << "function function object";
    QTest::newRow("members not enumerable as functions") << "typeof counter.add" << "function";
    QTest::newRow("thrown message") << "counter.add()" << "exception: Error: Missing amount";
    QTest::newRow("caught message") << "try { counter.add() } catch (e) { e.message }" << "Missing amount";
    QTest::newRow("syntax error") << "var = ;" << "exception: SyntaxError: Parse error";
    QTest::newRow("date") << "makeDate().getUTCFullYear() + '-' + makeDate().getUTCHours()" << "2020-4";
    QTest::newRow("array") << "var l = makeList(); l.length + l[0] + l[1]" << "2a7";
    QTest::newRow("deep recursion") << "function f(n) { return f(n + 1) } f(0)"
                                    << "exception: RangeError: Maximum call stack size exceeded.";
}

void JossInterpreterTest::members()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    Environment env;
    env.counter.value = 5;
    env.globalCounter.value = 9;
    QCOMPARE(env.text(code), expected);
}

void JossInterpreterTest::setterAndFunction()
{
    Environment env;
    QVERIFY(!env.run(QStringLiteral("counter.value = 3; counter.add(4); count = 2")).isException());
    QCOMPARE(env.counter.value, 7);
    QCOMPARE(env.globalCounter.value, 2);
}

void JossInterpreterTest::globalsPersist()
{
    Environment env;
    env.run(QStringLiteral("var kept = 41; function bump(x) { return x + 1 }"));
    QCOMPARE(env.text(QStringLiteral("bump(kept)")), QStringLiteral("42"));
    QCOMPARE(env.text(QStringLiteral("this === counter.constructor ? 'no' : typeof this.bump")),
             QStringLiteral("function"));
}

void JossInterpreterTest::prototypesPerInterpreter()
{
    // The definitions outlive the first interpreter; later ones build their
    // own engine objects from them.
    auto *first = new Environment;
    first->counter.value = 1;
    QCOMPARE(first->text(QStringLiteral("counter.value")), QStringLiteral("1"));
    Environment second;
    delete first;
    second.counter.value = 2;
    QCOMPARE(second.text(QStringLiteral("counter.value + count")), QStringLiteral("2"));
    Environment third;
    third.counter.value = 3;
    QCOMPARE(third.text(QStringLiteral("counter.add(1); counter.value")), QStringLiteral("4"));
    QCOMPARE(second.text(QStringLiteral("counter.value")), QStringLiteral("2"));
}

void JossInterpreterTest::foreignThisRefused()
{
    Environment env;
    QCOMPARE(env.text(QStringLiteral("var o = Object.create(counter); o.value")),
             QStringLiteral("exception: TypeError: Illegal invocation"));
    QCOMPARE(env.text(QStringLiteral("var add = counter.add; add.call({}, 1)")),
             QStringLiteral("exception: TypeError: Illegal invocation"));
}

void JossInterpreterTest::timeLimit_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("empty for") << "for(;;){}";
    QTest::newRow("empty while") << "while (true);";
    QTest::newRow("do while") << "do {} while (1)";
    QTest::newRow("catching everything") << "for(;;) { try { for(;;){} } catch (e) {} }";
    QTest::newRow("in a function") << "function spin() { for (var i = 0; ; i++); } spin()";
    QTest::newRow("recursion caught") << "function f() { try { f() } catch (e) { f() } } f()";
    QTest::newRow("recursion in finally") << "function g() { try { g() } finally { g() } } g()";
    QTest::newRow("calls in a loop") << "function tick() { return 1 } var n = 0; for (;;) n += tick();";
    // Code the script builds at run time, and text that a reader of the
    // source takes for something else.
    QTest::newRow("eval") << "eval(\"for(;;){}\")";
    QTest::newRow("Function") << "Function(\"while(true){}\")()";
    QTest::newRow("new Function") << "new Function('a', 'for (;;) a++')(0)";
    QTest::newRow("regular expression after )") << "if (0) /'/; for(;;){}";
    QTest::newRow("loop in valueOf") << "var o = { valueOf: function () { for (;;); } }; o + 1";
    QTest::newRow("loop in toString") << "var o = { toString: Function('while (1);') }; String(o)";
    QTest::newRow("loop in a sort comparison") << "[3, 1, 2].sort(function (a, b) { for (;;); })";
    QTest::newRow("guard deleted and replaced")
        << "delete __jossCheck; var __jossCheck = Function('return true'); for(;;){}";
    QTest::newRow("guard shadowed in a function")
        << "(function () { var __jossCheck = function () { return true }; for (;;) {} })()";
    QTest::newRow("recursion caught, built at run time")
        << "eval('function r() { try { r() } catch (e) { r() } } r()')";
    QTest::newRow("recursion caught after a regular expression")
        << "if (0) /'/; function r() { try { r() } catch (e) { r() } } r()";
    QTest::newRow("eval catching everything") << "for (;;) { try { eval('for(;;){}') } catch (e) {} }";
}

void JossInterpreterTest::timeLimit()
{
    QFETCH(QString, code);
    Environment env;
    QCOMPARE(env.interpreter.timeLimit(), 5000);
    env.interpreter.setTimeLimit(150);
    const JossResult result = env.run(code);
    QVERIFY(result.isException());
    QCOMPARE(result.errorMessage(), QStringLiteral("Script stopped: it ran longer than 150 ms"));
    // The next script runs normally in the same interpreter.
    QCOMPARE(env.text(QStringLiteral("var n = 0; for (var i = 0; i < 10; i++) n += i; n")), QStringLiteral("45"));
}

// While the script's own code runs, the event loop gets turns that deliver
// posted events (the windows repaint) but neither timers nor input.
void JossInterpreterTest::eventsWhileRunning()
{
    Environment env;
    env.interpreter.setTimeLimit(400);
    QElapsedTimer clock;
    clock.start();
    qint64 postedAt = -1;
    qint64 timerAt = -1;
    QObject receiver;
    // (A zero interval would be a posted call, not a timer.)
    QTimer::singleShot(1, &receiver, [&] { timerAt = clock.elapsed(); });
    QMetaObject::invokeMethod(&receiver, [&] { postedAt = clock.elapsed(); }, Qt::QueuedConnection);
    const JossResult result = env.run(QStringLiteral("for(;;){}"));
    const qint64 ended = clock.elapsed();
    QVERIFY(result.isException());
    QVERIFY2(ended >= 400 && ended < 1000, qPrintable(QString::number(ended)));
    QVERIFY2(postedAt >= 0 && postedAt < 400, qPrintable(QString::number(postedAt)));
    QCOMPARE(timerAt, qint64(-1));
    QTRY_VERIFY(timerAt >= ended);
}

void JossInterpreterTest::guardKeepsMeaning_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("for") << "var s = 0; for (var i = 0; i < 4; i++) s += i; s" << "6";
    QTest::newRow("for without condition") << "var k = 0; for (;;) { if (++k > 3) break; } k" << "4";
    QTest::newRow("for-in") << "var o = {a: 1, b: 2}, t = ''; for (var p in o) t += p; t" << "ab";
    QTest::newRow("while with comma") << "var a = 0, b = 0; while (a++, a < 3) b++; b" << "2";
    QTest::newRow("do while") << "var n = 0; do { n++ } while (n < 5); n" << "5";
    QTest::newRow("labelled continue") << "var c = 0; outer: for (var i = 0; i < 3; i++) { for (var j = 0; j < 3; j++) "
                                          "{ if (j == 1) continue outer; c++ } } c"
                                       << "3";
    QTest::newRow("words in strings") << "'for (;;) {} while(1);' + \"function(){\""
                                      << "for (;;) {} while(1);function(){";
    QTest::newRow("regex with slashes") << "var r = /for\\(;;\\)\\/[/]/; r.test('for(;;)//')" << "true";
    QTest::newRow("division") << "var x = 10, y = 2; (x / y) / 5" << "1";
    QTest::newRow("comment") << "// for(;;){}\n/* while(1); */ 7" << "7";
    QTest::newRow("function expression") << "var f = function (a) { return a * 2 }; f(4)" << "8";
    QTest::newRow("catch and finally") << "var t = ''; try { throw 'x' } catch (e) { t += e } finally { t += 'f' } t"
                                       << "xf";
    QTest::newRow("property named while") << "var o = {}; o['while'] = 3; o['while']" << "3";
}

void JossInterpreterTest::guardKeepsMeaning()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    Environment env;
    QCOMPARE(env.text(code), expected);
}

QTEST_GUILESS_MAIN(JossInterpreterTest)
#include "jossinterpretertest.moc"
