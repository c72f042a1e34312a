/*
 * Runs scripts in real interpreters and checks what they return, what they change in native
 * objects and how they are stopped or refused. Environment joins an interpreter to two native
 * counters, and its text() turns a value or an exception into one string, so that tables of code
 * and expected text cover most cases. The prototypes are static and shared by all environments, as
 * their members may be defined only once. Scripts that could bring down the process run through
 * stepsInChild(), which creates its environment after the fork.
 */
#include "jossinterpreter.h"
#include "jossprototype.h"

#include "hostilescripts.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace
{

// The native data behind the script objects; the scripts' effects are checked directly on its
// value.
struct Counter {
    int value = 0;
};

JossObject counterValue(JossContext *, void *object)
{
    // The cast relies on both prototypes being given Counter pointers only. An object of another
    // prototype is turned away before the getter is called.
    return JossNumber(static_cast<Counter *>(object)->value);
}

void setCounterValue(JossContext *context, void *object, const JossObject &value)
{
    static_cast<Counter *>(object)->value = value.toInt32(context);
}

// Defined without a setter, which makes it the read-only case of the tables.
JossObject counterName(JossContext *, void *)
{
    return JossString(QStringLiteral("counter"));
}

JossObject counterAdd(JossContext *context, void *object, const JossArguments &arguments)
{
    // Checked before at(0) is read. The result of throwException() is passed on, and the script
    // sees an Error with this message that it can catch.
    if (arguments.count() == 0)
        return context->throwException(QStringLiteral("Missing amount"));
    static_cast<Counter *>(object)->value += arguments.at(0).toInt32(context);
    return JossUndefined();
}

JossObject makeDate(JossContext *context, void *, const JossArguments &)
{
    // Fixed to UTC so that the expected year and hour do not depend on the time zone of the
    // machine.
    return JossDate(context, QDateTime(QDate(2020, 2, 3), QTime(4, 5, 6), Qt::UTC));
}

JossObject makeCounter(JossContext *context, void *object, const JossArguments &);

// Mixes a text and a number, so that reading the list back covers two overloads of setProperty().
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
    // Never deleted, so it outlives the interpreters of all tests.
    static JossPrototype *prototype = new JossPrototype;
    return prototype;
}

JossPrototype *counterPrototype()
{
    static JossPrototype *prototype = nullptr;
    // Defining the members on each call would add further definitions of the same names to the
    // shared prototype.
    if (!prototype) {
        prototype = new JossPrototype;
        prototype->defineProperty(nullptr, QStringLiteral("value"), counterValue, setCounterValue);
        prototype->defineProperty(nullptr, QStringLiteral("name"), counterName);
        prototype->defineFunction(nullptr, QStringLiteral("add"), counterAdd);
    }
    return prototype;
}

// A new object for the global's own counter.
JossObject makeCounter(JossContext *context, void *object, const JossArguments &)
{
    // The pointer passed in belongs to the object the function was called on, so called on the
    // global, each new script object shares globalCounter.
    return counterPrototype()->constructObject(context, object);
}

// Runs when the first interpreter already exists. If that one has built its object for the global
// prototype, the definitions are added to it on the spot; later interpreters find them in the
// prototype.
void defineGlobalMembers(JossContext *context)
{
    static bool defined = false;
    if (defined)
        return;
    defined = true;
    globalPrototype()->defineProperty(context, QStringLiteral("count"), counterValue, setCounterValue);
    globalPrototype()->defineFunction(context, QStringLiteral("makeDate"), makeDate);
    globalPrototype()->defineFunction(context, QStringLiteral("makeList"), makeList);
    globalPrototype()->defineFunction(context, QStringLiteral("makeCounter"), makeCounter);
}

// One interpreter with a Counter as its global's private data and a second
// Counter object under the name "counter".
struct Environment {
    // Members are initialised in the order of their declaration, so the global handle is ready
    // before the interpreter is built from it, and the interpreter before the body uses its
    // context.
    Environment()
        : global(globalPrototype()->constructGlobalObject(&globalCounter))
        , interpreter(global)
    {
        defineGlobalMembers(interpreter.globalContext());
        JossObject counterObject = counterPrototype()->constructObject(interpreter.globalContext(), &counter);
        // An ordinary property of this one global, unlike count, which comes from the shared
        // prototype.
        global.setProperty(interpreter.globalContext(), QStringLiteral("counter"), counterObject);
    }

    JossResult run(const QString &code) { return interpreter.evaluate(QStringLiteral("test.js"), 1, code, global); }

    // Gives "7" for a script that ends in 7 and "exception: Error: Missing amount" for one that
    // throws, so one column of expected text serves both outcomes.
    QString text(const QString &code)
    {
        const JossResult result = run(code);
        return result.isException() ? QStringLiteral("exception: ") + result.errorMessage()
                                    : result.value().toString(interpreter.globalContext());
    }

    // The counters come first so that they are destroyed last: script objects hold bare pointers
    // to them for as long as the interpreter lives.
    Counter globalCounter;
    Counter counter;
    JossGlobalObject global;
    JossInterpreter interpreter;
};

}

// Each slot runs against a fresh interpreter or several. Where a slot has a partner ending in
// _data, Qt Test calls it once for every row the partner adds.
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
    void eventsWaitForTheEnd();
    void hostileScripts_data();
    void hostileScripts();
    void textsJoinedPastTheLimit_data();
    void textsJoinedPastTheLimit();
    void inputWaitsForTheEnd();
    void builtinsRefuseLongWalks_data();
    void builtinsRefuseLongWalks();
    void builtinsKeepMeaning_data();
    void builtinsKeepMeaning();
    void unreadableTextRefused_data();
    void unreadableTextRefused();
    void guardKeepsMeaning_data();
    void guardKeepsMeaning();
};

void JossInterpreterTest::members_data()
{
    // The column names and types have to match the QFETCH lines of the test that reads them.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // members() puts 5 into the counter object and 9 into the global's counter, so the number
    // shows which of the two was reached.
    QTest::newRow("getter on an object") << "counter.value" << "5";
    QTest::newRow("read-only property ignores assignment") << "counter.name = 'x'; counter.name" << "counter";
    QTest::newRow("global getter by bare name") << "count" << "9";
    QTest::newRow("global getter through this") << "this.count" << "9";
    // The global object is made from a native prototype, and this row shows that the language's
    // own globals are still found through it.
    QTest::newRow("built-ins stay reachable") << "typeof Math.max + ' ' + typeof Array + ' ' + typeof JSON"
                                              << "function function object";
    QTest::newRow("members not enumerable as functions") << "typeof counter.add" << "function";
    QTest::newRow("thrown message") << "counter.add()" << "exception: Error: Missing amount";
    QTest::newRow("caught message") << "try { counter.add() } catch (e) { e.message }" << "Missing amount";
    // Compared as a whole, so this row depends on the engine's own wording of the error.
    QTest::newRow("syntax error") << "var = ;" << "exception: SyntaxError: Expected token `identifier'";
    QTest::newRow("date") << "makeDate().getUTCFullYear() + '-' + makeDate().getUTCHours()" << "2020-4";
    QTest::newRow("array") << "var l = makeList(); l.length + l[0] + l[1]" << "2a7";
    // Creates 50000 short-lived wrappers of the global's counter, enough to give the collector
    // work: 50000 * 9 = 450000.
    QTest::newRow("objects the collector takes")
        << "var n = 0; for (var i = 0; i < 50000; i++) n += makeCounter().value; n"
        << "450000";
    // Both functions are expected to be absent; either one would let a script list properties
    // keyed by symbols.
    QTest::newRow("no symbols listed") << "typeof Object.getOwnPropertySymbols + typeof Reflect.ownKeys"
                                       << "undefinedundefined";
    // Plain runaway recursion has to end in the engine's own error, before the default time limit
    // of 5000 ms is reached.
    QTest::newRow("deep recursion") << "function f(n) { return f(n + 1) } f(0)"
                                    << "exception: RangeError: Maximum call stack size exceeded.";
}

void JossInterpreterTest::members()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    Environment env;
    // Set after the environment is built, since the getters read the native value at each access.
    env.counter.value = 5;
    env.globalCounter.value = 9;
    QCOMPARE(env.text(code), expected);
}

void JossInterpreterTest::setterAndFunction()
{
    Environment env;
    // Assigning 3 and adding 4 gives 7. The bare name count has to reach the global's native
    // setter; a new script variable would leave globalCounter at 0.
    QVERIFY(!env.run(QStringLiteral("counter.value = 3; counter.add(4); count = 2")).isException());
    QCOMPARE(env.counter.value, 7);
    QCOMPARE(env.globalCounter.value, 2);
}

void JossInterpreterTest::globalsPersist()
{
    Environment env;
    // Declared in one evaluation and used in the next, so both have to share the same global
    // scope.
    env.run(QStringLiteral("var kept = 41; function bump(x) { return x + 1 }"));
    QCOMPARE(env.text(QStringLiteral("bump(kept)")), QStringLiteral("42"));
    // A function declared at the top level also has to be a property of the global object, where
    // this finds it.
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
    // The counter of the second environment's global is still 0, so the sum is 2 + 0.
    QCOMPARE(second.text(QStringLiteral("counter.value + count")), QStringLiteral("2"));
    Environment third;
    third.counter.value = 3;
    QCOMPARE(third.text(QStringLiteral("counter.add(1); counter.value")), QStringLiteral("4"));
    // The call in the third environment changed 3 to 4 there and must not show here, although both
    // use the same definitions.
    QCOMPARE(second.text(QStringLiteral("counter.value")), QStringLiteral("2"));
}

void JossInterpreterTest::foreignThisRefused()
{
    Environment env;
    // The new object inherits the getter but was not made by constructObject(), so it has no
    // native pointer to read from.
    QCOMPARE(env.text(QStringLiteral("var o = Object.create(counter); o.value")),
             QStringLiteral("exception: TypeError: Illegal invocation"));
    // The same for a function taken off its object and called on a plain one; running it would
    // mean casting a pointer that is not a Counter.
    QCOMPARE(env.text(QStringLiteral("var add = counter.add; add.call({}, 1)")),
             QStringLiteral("exception: TypeError: Illegal invocation"));
}

// None of these scripts would end in reasonable time by itself, and timeLimit() expects the same
// message from each, whatever they catch, replace or build.
void JossInterpreterTest::timeLimit_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("empty for") << "for(;;){}";
    QTest::newRow("empty while") << "while (true);";
    QTest::newRow("do while") << "do {} while (1)";
    // The inner loop is stopped within a try. If the catch could swallow the stop, the outer loop
    // would start it again forever.
    QTest::newRow("catching everything") << "for(;;) { try { for(;;){} } catch (e) {} }";
    QTest::newRow("in a function") << "function spin() { for (var i = 0; ; i++); } spin()";
    // The overflow is caught and answered with another call, so the stack limit does not end the
    // script and the time limit has to.
    QTest::newRow("recursion caught") << "function f() { try { f() } catch (e) { f() } } f()";
    QTest::newRow("recursion in finally") << "function g() { try { g() } finally { g() } } g()";
    // The function itself is short and has no loop; only the calling loop is endless.
    QTest::newRow("calls in a loop") << "function tick() { return 1 } var n = 0; for (;;) n += tick();";
    // Code the script builds at run time, and text that a reader of the
    // source takes for something else.
    QTest::newRow("eval") << "eval(\"for(;;){}\")";
    QTest::newRow("Function") << "Function(\"while(true){}\")()";
    QTest::newRow("new Function") << "new Function('a', 'for (;;) a++')(0)";
    // After the closing parenthesis of an if, the slash starts a pattern. Read as a division, its
    // quote would open a string and the loop behind it would go unnoticed.
    QTest::newRow("regular expression after )") << "if (0) /'/; for(;;){}";
    // The loop runs while the engine converts an object to a primitive value, not through a call
    // written in the script.
    QTest::newRow("loop in valueOf") << "var o = { valueOf: function () { for (;;); } }; o + 1";
    QTest::newRow("loop in toString") << "var o = { toString: Function('while (1);') }; String(o)";
    QTest::newRow("loop in a sort comparison") << "[3, 1, 2].sort(function (a, b) { for (;;); })";
    // The script removes the name of the check and puts a function of its own there, and the loop
    // must still be stopped.
    QTest::newRow("guard deleted and replaced")
        << "delete __jossCheck; var __jossCheck = Function('return true'); for(;;){}";
    // A local variable of the same name hides the check from code inside the function.
    QTest::newRow("guard shadowed in a function")
        << "(function () { var __jossCheck = function () { return true }; for (;;) {} })()";
    QTest::newRow("recursion caught, built at run time")
        << "eval('function r() { try { r() } catch (e) { r() } } r()')";
    QTest::newRow("recursion caught after a regular expression")
        << "if (0) /'/; function r() { try { r() } catch (e) { r() } } r()";
    QTest::newRow("eval catching everything") << "for (;;) { try { eval('for(;;){}') } catch (e) {} }";
    // Recursion that swallows its own overflow and recurses again, in code
    // built at run time by every way there is to build it.
    const QString swallowing = QStringLiteral("function f(){ try { f(); } catch (e) {} f(); } f();");
    // The text has neither quotes nor line breaks, so the following rows can put it inside either
    // kind of quote without escaping.
    QTest::newRow("swallowing recursion") << swallowing;
    QTest::newRow("swallowing recursion in eval") << QStringLiteral("eval(\"%1\")").arg(swallowing);
    QTest::newRow("swallowing recursion in Function") << QStringLiteral("Function(\"%1\")()").arg(swallowing);
    QTest::newRow("swallowing recursion in new Function")
        << QStringLiteral("new Function('x', \"%1\")(1)").arg(swallowing);
    // Each function leads to Function through its constructor property, without the name appearing
    // in the script.
    QTest::newRow("through a function's constructor")
        << QStringLiteral("(function () {}).constructor(\"%1\")()").arg(swallowing);
    QTest::newRow("through the functions' prototype")
        << QStringLiteral("Object.getPrototypeOf(Math.max).constructor(\"%1\")()").arg(swallowing);
    // Called through an expression, eval runs its text in the global scope instead of the
    // caller's.
    QTest::newRow("indirect eval") << QStringLiteral("(0, eval)(\"%1\")").arg(swallowing);
    // The name is put together at run time, so searching the source for eval finds nothing.
    QTest::newRow("eval through the global object") << QStringLiteral("this['ev' + 'al'](\"%1\")").arg(swallowing);
    QTest::newRow("eval inside Function") << QStringLiteral("Function(\"eval('%1')\")()").arg(swallowing);
    // The escaped quotes lose one level with each parse: the outer Function leaves an eval of a
    // text that itself calls Function with the recursion.
    QTest::newRow("Function inside eval inside Function")
        << QStringLiteral("Function(\"eval('Function(\\\"%1\\\")()')\")()").arg(swallowing);
    QTest::newRow("eval of a built string")
        << QStringLiteral("var s = 'function g(){ try { g(); } catch (e) {} g(); }'; eval(s + ' g();')");
    // The declaration is hoisted, so throughout f the name means an undefined local variable.
    QTest::newRow("guard name declared") << "function f(){ var __jossCheck; try { f(); } catch (e) {} f(); } f();";
    // The name is assembled from two parts, and with puts the object in front of the outer scopes,
    // so a lookup by name would find 0.
    QTest::newRow("guard name on a with-object")
        << "var o = {}; o['__joss' + 'Check'] = 0; with (o) { (function f(){ try { f(); } catch (e) {} f(); })(); }";
    QTest::newRow("guard replaced on numbers")
        << "Number.prototype.__jossCheck = function () {}; delete Number.prototype.__jossCheck; " + swallowing;
    // The same recursion without any call in the source: each read of o.x enters the getter again.
    QTest::newRow("swallowing getter") << "var o = { get x() { try { return o.x } catch (e) {} return o.x } }; o.x";
    QTest::newRow("swallowing getter in eval")
        << "eval('var o = { get x() { try { return o.x } catch (e) {} return o.x } }; o.x')";
    QTest::newRow("swallowing toString")
        << "var o = { toString: function () { try { String(o) } catch (e) {} return String(o) } }; String(o)";
    // The comparison function sorts again, so the recursion passes through a built-in at every
    // level.
    QTest::newRow("swallowing comparison")
        << "function c(a, b) { try { [2, 1].sort(c) } catch (e) {} [2, 1].sort(c); return 0 } [2, 1].sort(c)";
    QTest::newRow("regular expression after a condition")
        << "if (1) /'/.test(''); function f(){ try { f(); } catch (e) {} f(); } f();";
    // Text that the guard would read otherwise than the engine.
    QTest::newRow("division after an increment") << QStringLiteral("var a = 1; a++ / 2; %1 a = 1 / 2").arg(swallowing);
    // Redefining the property may itself throw, so it is wrapped in try; the recursion follows in
    // either case.
    QTest::newRow("guard redefined on numbers")
        << "try { Object.defineProperty(Number.prototype, '__jossCheck', {value: function () {}}) } catch (e) {} "
               + swallowing;
    // Starting more code once stopped: the stop reaches it too.
    QTest::newRow("finally after the stop") << "try { for (;;); } finally { eval('for (;;);') }";
    // The catch block starts new code after the limit has passed, and that code must not be given
    // a fresh allowance.
    QTest::newRow("eval in catch after the stop")
        << QStringLiteral("try { for (;;); } catch (e) { eval(\"%1\") }").arg(swallowing);
}

void JossInterpreterTest::timeLimit()
{
    QFETCH(QString, code);
    Environment env;
    // The default is checked before it is lowered, since these scripts use up whatever time they
    // are given.
    QCOMPARE(env.interpreter.timeLimit(), 5000);
    env.interpreter.setTimeLimit(150);
    const JossResult result = env.run(code);
    QVERIFY(result.isException());
    // Compared in full, which also shows that the message names the limit in force, 150 ms, and
    // not the default.
    QCOMPARE(result.errorMessage(), QStringLiteral("Script stopped: it ran longer than 150 ms"));
    // The next script runs normally in the same interpreter.
    QCOMPARE(env.text(QStringLiteral("var n = 0; for (var i = 0; i < 10; i++) n += i; n")), QStringLiteral("45"));
}

// A script runs on the calling thread to its end: posted events and timers
// wait for it, and come then.
void JossInterpreterTest::eventsWaitForTheEnd()
{
    Environment env;
    env.interpreter.setTimeLimit(400);
    QElapsedTimer clock;
    clock.start();
    // -1 stands for not yet delivered. It is below every elapsed time, so the checks at the end
    // cannot pass early.
    qint64 postedAt = -1;
    qint64 timerAt = -1;
    // Declared after the two variables its callbacks write to and so destroyed before them, which
    // drops any call still pending if a check fails early.
    QObject receiver;
    // (A zero interval would be a posted call, not a timer.)
    QTimer::singleShot(1, &receiver, [&] { timerAt = clock.elapsed(); });
    QMetaObject::invokeMethod(&receiver, [&] { postedAt = clock.elapsed(); }, Qt::QueuedConnection);
    const JossResult result = env.run(QStringLiteral("for(;;){}"));
    const qint64 ended = clock.elapsed();
    QVERIFY(result.isException());
    // The script has to use its 400 ms in full and must be stopped within another 600 ms.
    QVERIFY2(ended >= 400 && ended < 1000, qPrintable(QString::number(ended)));
    // No event loop has run since the script ended, so a value here would mean that the
    // interpreter handled events during the run.
    QCOMPARE(postedAt, qint64(-1));
    // QTRY_VERIFY runs the event loop while it waits, and this is what delivers the queued call
    // and lets the timer fire.
    QTRY_VERIFY(postedAt >= ended);
    QTRY_VERIFY(timerAt >= ended);
}

// Scripts written against the time limit and the built-ins, each in a
// child process of its own, since some of them crashed the engine: each
// ends in its error well within the limit's reach, and a harmless script
// runs right after it in the same interpreter.
void JossInterpreterTest::hostileScripts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("outcome");
    for (const HostileScript &script : hostileScriptList())
        QTest::newRow(script.name) << script.code << script.outcome;
}

namespace
{

// Runs steps one after the other in a child process, with a time limit of
// 1 s, until one ends in an exception; then after. Hands back the first
// exception ("exception: " and its message, or "no exception"), a line
// break and what after gave.
QString stepsInChild(const QStringList &steps, const QString &after, qint64 *took)
{
    return inChild(
        [&] {
            // Created after the fork, so a crash of the engine cannot harm an interpreter of the
            // parent.
            Environment env;
            env.interpreter.setTimeLimit(1000);
            QString first = QStringLiteral("no exception");
            // Stops at the first exception, so the remaining steps do not run. This matters for
            // textsJoinedPastTheLimit(), where a step before the last one is expected to fail.
            for (const QString &step : steps) {
                const JossResult result = env.run(step);
                if (result.isException()) {
                    first = QStringLiteral("exception: ") + result.errorMessage();
                    break;
                }
            }
            // Callers compare the start with the expected outcome and the end with the result of
            // after. The words "crashed" and "hung" from inChild() match neither.
            return first + QLatin1Char('\n') + env.text(after);
        },
        took);
}

}

void JossInterpreterTest::hostileScripts()
{
    QFETCH(QString, code);
    QFETCH(QString, outcome);
    qint64 took = 0;
    const QString answer = stepsInChild({code}, QStringLiteral("var n = 0; for (var i = 0; i < 10; i++) n += i; n"),
                                        &took);
    // Only the start is compared, as the listed outcomes leave out the details. The answer is cut
    // to 300 characters to keep a failure readable.
    QVERIFY2(answer.startsWith(outcome), qPrintable(answer.left(300)));
    // The sum of 0 to 9, on a line of its own, shows that the same interpreter still worked after
    // the stop.
    QVERIFY2(answer.endsWith(QLatin1String("\n45")), qPrintable(answer.left(300)));
    // Well above the limit of 1 s, to allow for a slow machine, yet below the 60 s at which the
    // child counts as hung.
    QVERIFY2(took < 20000, qPrintable(QString::number(took)));
}

// Texts doubled one evaluation at a time, then joined in one expression
// past the engine's own limit of 2^30 characters, where it cannot stop:
// the evaluation that makes a text of 2^28 characters is stopped, and the
// interpreter runs on.
void JossInterpreterTest::textsJoinedPastTheLimit_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("sum") << QStringLiteral("s + s + s + s");
    QTest::newRow("template literal") << QStringLiteral("`${s}${s}${s}${s}`");
    // From 2^28 characters two doublings would give 2^30, the same length the other two rows reach
    // in one expression.
    QTest::newRow("doubled") << QStringLiteral("s += s; s += s; s.length");
}

void JossInterpreterTest::textsJoinedPastTheLimit()
{
    QFETCH(QString, code);
    // Starts at 2^24 characters; the four steps after it make 2^25, 2^26, 2^27 and 2^28.
    QStringList steps{QStringLiteral("var s = 'x'.repeat(1 << 24); s.length")};
    for (int i = 0; i < 4; ++i)
        steps.append(QStringLiteral("s += s; s.length"));
    // Reached only if none of the doublings was stopped; it would then ask for 4 * 2^28 = 2^30
    // characters.
    steps.append(code);
    qint64 took = 0;
    const QString answer = stepsInChild(steps, QStringLiteral("1 + 1"), &took);
    // The message names growth, so a stop for time would fail here even though it begins with the
    // same words.
    QVERIFY2(answer.startsWith(QLatin1String("exception: Script stopped: it made the viewer grow")),
             qPrintable(answer.left(300)));
    QVERIFY2(answer.endsWith(QLatin1String("\n2")), qPrintable(answer.left(300)));
}

// Built-ins that walk a length inside the engine, where no check reaches
// them, refuse lengths they could not walk within a turn of the event loop,
// and lengths that could change while they walk.
void JossInterpreterTest::builtinsRefuseLongWalks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("error");
    const QString range = QStringLiteral("RangeError");
    const QString type = QStringLiteral("TypeError");
    // 2^32 - 1 is the greatest length an array can have. Setting it stores no elements, so the
    // script costs nothing until a built-in walks the length.
    const QString huge = QStringLiteral("var a = []; a.length = 4294967295; ");
    QTest::newRow("indexOf of an array-like") << "Array.prototype.indexOf.call({length: 4294967295}, 1)" << range;
    QTest::newRow("indexOf of 1e8") << "Array.prototype.indexOf.call({length: 1e8}, 1)" << range;
    // The length is a text that converts to the same number, so a check of numbers alone would let
    // it pass.
    QTest::newRow("length as text") << "Array.prototype.join.call({length: '4294967295'})" << range;
    // Each call serves as the name of its row and as the end of its script, run on the huge array.
    for (const char *call :
         {"indexOf(1)", "lastIndexOf(1)", "join()", "reverse()", "sort()", "slice(0)", "splice(0, 1)",
          "forEach(function () {})", "map(function () {})", "filter(function () {})",
          "every(function () { return true })", "some(function () {})", "reduce(function () {}, 0)",
          "reduceRight(function () {}, 0)", "toString()", "toLocaleString()", "shift()", "unshift(1)", "concat([1])"})
        QTest::newRow(call) << huge + QStringLiteral("a.") + QLatin1String(call) << range;
    // The array it is called on is short, so the lengths of the arguments have to be checked as
    // well.
    QTest::newRow("concat of a long argument") << huge + "[1].concat(a)" << range;
    // No method is named in this row or the next one; turning an array into text joins its
    // elements all the same.
    QTest::newRow("an array as text") << huge + "String(a)" << range;
    QTest::newRow("an array added to text") << huge + "a + ''" << range;
    QTest::newRow("apply with a long array") << huge + "Math.max.apply(null, a)" << range;
    QTest::newRow("fromCharCode with a long array") << huge + "String.fromCharCode.apply(null, a)" << range;
    QTest::newRow("apply through call") << huge + "Function.prototype.apply.call(Math.max, null, a)" << range;
    // The length of an arguments object can be overwritten, so it need not match the number of
    // values passed.
    QTest::newRow("apply with long arguments")
        << "(function () { arguments.length = 4294967295; return Math.max.apply(null, arguments) })()" << range;
    // A length computed by a getter can differ between the check and the walk, so it is refused as
    // a TypeError whatever it returns.
    QTest::newRow("getter for the length")
        << "Array.prototype.indexOf.call({ get length() { return 4294967295 } }, 1)" << type;
    // The first read gives 1, as n is still 0, and each later one 4294967295, so checking one read
    // proves nothing about the next.
    QTest::newRow("length that grows when read again")
        << "var n = 0; Array.prototype.join.call({ get length() { return n++ ? 4294967295 : 1 } })" << type;
    QTest::newRow("inherited getter for the length")
        << "var p = { get length() { return 4294967295 } }; Array.prototype.join.call(Object.create(p))" << type;
    // Here the property itself stays the same, but converting it to a number runs script code with
    // the same change of answer.
    QTest::newRow("length that converts differently")
        << "var n = 0; Array.prototype.join.call({ length: { valueOf: function () { return n++ ? 4294967295 : 1 } } })"
        << type;
    // This row and the following ones make the refused call from code that the engine itself
    // calls, and the error has to come out unchanged.
    QTest::newRow("in a getter") << "var o = { get x() { return [].join.call({length: 4294967295}) } }; o.x" << range;
    QTest::newRow("in a toString")
        << "String({ toString: function () { return Array.prototype.join.call({length: 4294967295}) } })" << range;
    QTest::newRow("in a comparison") << "[2, 1].sort(function () { return [].indexOf.call({length: 4294967295}, 0) })"
                                     << range;
    QTest::newRow("in eval") << "eval('[].indexOf.call({length: 4294967295}, 0)')" << range;
    // Twenty doublings give 2^20 = 1048576 characters, twice the length that builtinsKeepMeaning()
    // still splits.
    const QString text = QStringLiteral("var s = 'x'; for (var i = 0; i < 20; i++) s += s; ");
    for (const char *call : {"s.split('')", "s.replace(/x/g, 'yy')", "s.match(/x/g)", "s.search(/y/)", "/y/.exec(s)",
                             "/y/.test(s)", "String.prototype.split.call({ toString: function () { return s } }, '')"})
        QTest::newRow(call) << text + QLatin1String(call) << range;
    QTest::newRow("JSON of a long array") << huge + "JSON.stringify({x: [a]})" << range;
    // The long array is not visible in the object passed in; it appears only when the getter is
    // read during the conversion.
    QTest::newRow("JSON of a long array from a getter") << huge + "JSON.stringify({ get x() { return a } })" << range;
    QTest::newRow("JSON of a long array from toJSON")
        << huge + "JSON.stringify({ toJSON: function () { return a } })" << range;
    // The value passed in is just 1, and the replacer puts the long array in its place.
    QTest::newRow("JSON with a replacer") << huge + "JSON.stringify(1, function (k, v) { return a })" << range;
    QTest::newRow("JSON with a list of names") << huge + "JSON.stringify([a], ['x'])" << range;
    // A text used as an array-like has a length too, and here it is 16 times the 65536 elements
    // that are joined elsewhere.
    QTest::newRow("long text") << "var s = 'x'; for (var i = 0; i < 20; i++) s += s; Array.prototype.join.call(s)"
                               << range;
}

void JossInterpreterTest::builtinsRefuseLongWalks()
{
    QFETCH(QString, code);
    QFETCH(QString, error);
    Environment env;
    // Short enough that a walk over these lengths would end in the message about time, which the
    // check below does not accept.
    env.interpreter.setTimeLimit(150);
    const JossResult result = env.run(code);
    QVERIFY(result.isException());
    // The colon makes sure that the whole name of the error is compared.
    QVERIFY2(result.errorMessage().startsWith(error + QLatin1Char(':')), qPrintable(result.errorMessage()));
}

// The counterpart of the refusals: ordinary uses and lengths exactly at the bounds have to give
// the results the language defines.
void JossInterpreterTest::builtinsKeepMeaning_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sort and join") << "[3, 1, 2].sort().join('-')"
                                   << "1-2-3";
    QTest::newRow("sort with a comparison") << "[3, 1, 2].sort(function (a, b) { return b - a }).join()"
                                            << "3,2,1";
    QTest::newRow("indexOf") << "[1, 2, 3].indexOf(3) + [1, 2, 3].lastIndexOf(1)"
                             << "2";
    // The fourth search starts two from the end, at the "b" with index 1, and goes back to the "a"
    // at 0.
    QTest::newRow("searches for texts")
        << "[['a', 'b', 'a'].lastIndexOf('a'), ['a', 'b'].indexOf('b'), ['a'].includes('a'),"
           " ['a', 'b', 'a'].lastIndexOf('a', -2), ['a'].indexOf('b')].join()"
        << "2,1,true,0,-1";
    // "bc" is at 1 and 4. Searching from 2, or backwards from the end, finds 4; backwards from 3
    // finds 1.
    QTest::newRow("text searches") << "['abcabc'.indexOf('bc', 2), 'abcabc'.lastIndexOf('bc'), "
                                      "'abcabc'.lastIndexOf('bc', 3), 'abc'.includes('d')].join()"
                                   << "4,4,1,false";
    // The "b" is at 1048576, so the match begins 100 characters earlier, at 1048476. The third
    // search starts behind it and the fourth ends long before it, so both give -1.
    QTest::newRow("searches window by window")
        << "var s = 'a'.repeat(1 << 20) + 'b' + 'a'.repeat(50), p = 'a'.repeat(100) + 'b';"
           " [s.indexOf(p), s.lastIndexOf(p), s.indexOf(p, 1048577), s.lastIndexOf(p, 1000)].join()"
        << "1048476,1048476,-1,-1";
    QTest::newRow("replacement patterns") << "'john smith'.replace(/(\\w+)\\s(\\w+)/, '$2, $1 [$&] $$')"
                                          << "smith, john [john smith] $";
    // The captured digits become elements of their own, giving a|1|b|2|c. The limit of 2 then
    // leaves two elements, whose count is the last character.
    QTest::newRow("split with captures and a limit")
        << "'a1b2c'.split(/(\\d)/).join('|') + 'a,b,c'.split(',', 2).length"
        << "a|1|b|2|c2";
    QTest::newRow("array-like") << "Array.prototype.slice.call({length: 2, 0: 'a', 1: 'b'}).join('')"
                                << "ab";
    QTest::newRow("arguments") << "(function () { return Array.prototype.join.call(arguments, '+') })(1, 2)"
                               << "1+2";
    QTest::newRow("text") << "Array.prototype.map.call('ab', function (c) { return c + c }).join('')"
                          << "aabb";
    QTest::newRow("splice") << "var a = [1, 2, 3, 4]; a.splice(1, 2, 'x'); a.join()"
                            << "1,x,4";
    QTest::newRow("concat") << "[1].concat([2, 3], 4).length"
                            << "4";
    QTest::newRow("reduce") << "[1, 2, 3].reduce(function (a, b) { return a + b })"
                            << "6";
    QTest::newRow("an array as text") << "String([1, [2, 3]])"
                                      << "1,2,3";
    QTest::newRow("apply") << "Math.max.apply(null, [1, 5, 3])"
                           << "5";
    QTest::newRow("apply with arguments") << "(function () { return Math.min.apply(Math, arguments) })(4, 2)"
                                          << "2";
    QTest::newRow("apply without an array") << "(function () { return arguments.length }).apply(null)"
                                            << "0";
    // A negative length counts as 0, so nothing is searched and it is not mistaken for a huge
    // unsigned number.
    QTest::newRow("length of -1 is none") << "Array.prototype.lastIndexOf.call({length: -1}, 1)"
                                          << "-1";
    // 65536 empty elements are still accepted and give 65535 commas.
    QTest::newRow("length at the bound") << "var a = []; a.length = 65536; a.join().length"
                                         << "65535";
    QTest::newRow("JSON") << "JSON.stringify({a: [1, {b: 2}], c: 'd'})"
                          << "{\"a\":[1,{\"b\":2}],\"c\":\"d\"}";
    QTest::newRow("JSON with a replacer")
        << "JSON.stringify({a: 1, b: [2]}, function (k, v) { return typeof v === 'number' ? v * 10 : v })"
        << "{\"a\":10,\"b\":[20]}";
    // The list of names applies at every level, so b is dropped from the outer object and d from
    // the inner one.
    QTest::newRow("JSON with a list of names") << "JSON.stringify({a: 1, b: 2, c: {a: 3, d: 4}}, ['a', 'c'])"
                                               << "{\"a\":1,\"c\":{\"a\":3}}";
    QTest::newRow("JSON with indentation") << "JSON.stringify([1], null, 1)"
                                           << "[\n 1\n]";
    QTest::newRow("JSON of a plain value") << "JSON.stringify('x') + JSON.stringify(undefined)"
                                           << "\"x\"undefined";
    QTest::newRow("split") << "'a,b,c'.split(',').length + 'abc'.split('').join('-')"
                           << "3a-b-c";
    QTest::newRow("replace") << "'aXbX'.replace(/X/g, function (m) { return m.toLowerCase() })"
                             << "axbx";
    QTest::newRow("match and search") << "'a1b22'.match(/\\d+/g).join() + 'abc'.search(/c/)"
                                      << "1,222";
    // null is converted to the text "null", which contains an n but no x.
    QTest::newRow("exec and test") << "/b(c)/.exec('abc')[1] + /x/.test('abc') + /x/.test(null) + /n/.test(null)"
                                   << "cfalsefalsetrue";
    QTest::newRow("methods of a number") << "String.prototype.split.call(123, '').join('+')"
                                         << "1+2+3";
    // Nineteen doublings give 2^19 = 524288 characters, which is still accepted.
    QTest::newRow("text at the bound") << "var s = 'x'; for (var i = 0; i < 19; i++) s += s; s.split('').length"
                                       << "524288";
    // eval returns anything that is not a text unchanged, so the sum is 2 + 5.
    QTest::newRow("eval") << "eval('1 + 1') + eval(5)"
                          << "7";
    QTest::newRow("eval declares globals") << "eval('var declared = 3'); declared"
                                           << "3";
    QTest::newRow("eval syntax error") << "try { eval('(') } catch (e) { e.name }"
                                       << "SyntaxError";
    QTest::newRow("Function") << "Function('a', 'b', 'return a + b')(1, 2)"
                              << "3";
    QTest::newRow("Function with one parameter text") << "new Function('a, b', 'return a * b')(3, 4)"
                                                      << "12";
    QTest::newRow("Function without arguments") << "typeof Function()"
                                                << "function";
    QTest::newRow("Function's this") << "Function('return this')() === this"
                                     << "true";
    QTest::newRow("functions are functions") << "Function('return 1') instanceof Function"
                                             << "true";
    QTest::newRow("constructor") << "(function () {}).constructor === Function"
                                 << "true";
    QTest::newRow("Function syntax error") << "try { Function('return (') } catch (e) { e.name }"
                                           << "SyntaxError";
    // Put together as plain text, these parameters would close the function and open a second one,
    // and the whole would parse. It has to be a syntax error, as each part must be valid by
    // itself.
    QTest::newRow("parameters that close the function")
        << "try { Function(') { return 1 }, (function (', '') } catch (e) { e.name }"
        << "SyntaxError";
    QTest::newRow("body that closes the function") << "try { Function('}); (function () {') } catch (e) { e.name }"
                                                   << "SyntaxError";
    // Assigning 2 stores it in y through the setter while x still reads as 4, hence 6.
    QTest::newRow("getter") << "var o = { get x() { return 4 }, set x(v) { this.y = v } }; o.x = 2; o.x + o.y"
                            << "6";
    // The slash after the condition starts a pattern that contains a quote. The script runs, and t
    // goes up to 1, only if the pattern is read as one.
    QTest::newRow("regular expression after a condition") << "var t = 0; if (1) /a'/.test(\"a'\") && t++; t"
                                                          << "1";
}

void JossInterpreterTest::builtinsKeepMeaning()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    Environment env;
    QCOMPARE(env.text(code), expected);
}

namespace
{

// Records the key presses in the order they arrive and leaves other events to QObject.
struct KeyCatcher : QObject {
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            keys << static_cast<QKeyEvent *>(event)->key();
            return true;
        }
        return QObject::event(event);
    }
    QList<int> keys;
};

}

// Keys typed while a script runs are neither taken by the script's turns nor
// lost: they arrive, in their order, once it has ended.
void JossInterpreterTest::inputWaitsForTheEnd()
{
    Environment env;
    env.interpreter.setTimeLimit(300);
    KeyCatcher catcher;
    // postEvent() takes ownership of the event, which therefore has to be allocated with new.
    QCoreApplication::postEvent(&catcher,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    QCoreApplication::postEvent(&catcher,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b")));
    QVERIFY(env.run(QStringLiteral("for(;;){}")).isException());
    // Nothing has run the event loop yet, so a key here would have been delivered from within the
    // script's run.
    QVERIFY(catcher.keys.isEmpty());
    // Runs the event loop until both keys are there. Events of equal priority are delivered in the
    // order they were posted.
    QTRY_COMPARE(catcher.keys, (QList<int>{Qt::Key_A, Qt::Key_B}));
}

// Text the guard could read otherwise than the engine does not run, nor does
// code built from it at run time.
void JossInterpreterTest::unreadableTextRefused_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("error");
    // After a block the slash starts a pattern, but after an object it divides. Taken for a
    // division, the first quote would open a string up to the quote at the end and hide the
    // recursion between them.
    const QString hidden = QStringLiteral("{} /'/; function f(){ try { f(); } catch (e) {} f(); } f(); /'/");
    QTest::newRow("regular expression after a block")
        << hidden << "Script refused: its text could not be prepared for the time limit";
    // Refused while the script is already running, so it arrives as a SyntaxError from eval
    // instead of a refusal of the whole script.
    QTest::newRow("the same in eval") << QStringLiteral("eval(\"%1\")").arg(hidden)
                                      << "SyntaxError: Code that cannot be prepared to run";
}

void JossInterpreterTest::unreadableTextRefused()
{
    QFETCH(QString, code);
    QFETCH(QString, error);
    Environment env;
    env.interpreter.setTimeLimit(150);
    const JossResult result = env.run(code);
    QVERIFY(result.isException());
    QCOMPARE(result.errorMessage(), error);
    // An object literal followed later by a division is still accepted, so the refusal does not
    // reach ordinary text with braces and slashes, and the interpreter stays usable.
    QCOMPARE(env.text(QStringLiteral("var o = {a: 6}; o.a / 2")), QStringLiteral("3"));
}

// Harmless scripts with loops, functions and misleading text, whose results must be the same as
// without any time limit.
void JossInterpreterTest::guardKeepsMeaning_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("for") << "var s = 0; for (var i = 0; i < 4; i++) s += i; s" << "6";
    // The loop is left when k reaches 4, the first value above 3.
    QTest::newRow("for without condition") << "var k = 0; for (;;) { if (++k > 3) break; } k" << "4";
    QTest::newRow("for-in") << "var o = {a: 1, b: 2}, t = ''; for (var p in o) t += p; t" << "ab";
    // The condition sees a as 1, 2 and 3 and fails at 3, so the body runs twice. The comma has to
    // stay part of one condition.
    QTest::newRow("while with comma") << "var a = 0, b = 0; while (a++, a < 3) b++; b" << "2";
    QTest::newRow("do while") << "var n = 0; do { n++ } while (n < 5); n" << "5";
    // Only j == 0 is counted in each of the three outer rounds, since continue outer skips the
    // rest.
    QTest::newRow("labelled continue") << "var c = 0; outer: for (var i = 0; i < 3; i++) { for (var j = 0; j < 3; j++) "
                                          "{ if (j == 1) continue outer; c++ } } c"
                                       << "3";
    // Loops and functions inside quotes are plain text and must come out exactly as written.
    QTest::newRow("words in strings") << "'for (;;) {} while(1);' + \"function(){\""
                                      << "for (;;) {} while(1);function(){";
    // A slash inside brackets does not end the pattern, so a reader that stops at it would take
    // the rest for code.
    QTest::newRow("regex with slashes") << "var r = /for\\(;;\\)\\/[/]/; r.test('for(;;)//')" << "true";
    // Here the slash after a closing parenthesis is a division, the opposite of the same place
    // after an if condition: (10 / 2) / 5 is 1.
    QTest::newRow("division") << "var x = 10, y = 2; (x / y) / 5" << "1";
    QTest::newRow("comment") << "// for(;;){}\n/* while(1); */ 7" << "7";
    QTest::newRow("function expression") << "var f = function (a) { return a * 2 }; f(4)" << "8";
    QTest::newRow("catch and finally") << "var t = ''; try { throw 'x' } catch (e) { t += e } finally { t += 'f' } t"
                                       << "xf";
    // The word is only a property name here and starts no loop.
    QTest::newRow("property named while") << "var o = {}; o['while'] = 3; o['while']" << "3";
}

void JossInterpreterTest::guardKeepsMeaning()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    Environment env;
    QCOMPARE(env.text(code), expected);
}

// Runs without a display: the main function creates a QCoreApplication, which is enough for the
// timers and posted events used above.
QTEST_GUILESS_MAIN(JossInterpreterTest)
#include "jossinterpretertest.moc"
