/*
 * Runs script text in a QJSEngine under a limit of time and memory and returns its value or error
 * as a JossResult. evaluate() has the text checked and instrumented, arms the watchdog and passes
 * the text to a function of the prelude. The watchdog's thread interrupts the engine when a limit
 * is passed; evaluate() then disarms it, reads the reason and clears the interrupt. The prelude
 * reaches the same checks through JossBridge. Two process-wide lists tell which interpreter is the
 * current one.
 */
#include "jossinterpreter.h"

#include "jossinterpreter_p.h"
#include "josscatchguard_p.h"

#include <QFile>
#include <QList>

#include <unistd.h>

namespace
{

// Built first, gone last; the evaluating ones on top.
QList<JossInterpreterPrivate *> &liveInterpreters()
{
    static QList<JossInterpreterPrivate *> list;
    return list;
}

// Holds an interpreter once for each evaluation in progress, so a nested one appears again.
QList<JossInterpreterPrivate *> &evaluatingInterpreters()
{
    static QList<JossInterpreterPrivate *> list;
    return list;
}

// How much the process may grow while one script runs, from the smallest
// it was since the script began. Past it the engine is stopped before the
// allocator or the engine's own limits end the process. The engine ends
// the process when one expression joins texts past 2^30 characters, and it
// cannot be stopped inside an expression; such a join needs a text of 2^28
// characters, whose 512 MB this bound stops while they are being copied.
const qint64 growthBound = qint64(384) << 20;

// How often the watchdog looks at the clock and the process's size.
const std::chrono::milliseconds watchInterval(5);

// The resident size of the process; 0 where the system does not tell.
qint64 processSize()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    // Without a size the memory check is off and only the deadline stops a script.
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field counts resident pages: 1200 pages of 4096 bytes make 4915200 bytes.
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

}

JossResult::JossResult()
    : m_value(JossUndefined())
    , m_exception(false)
{
}

JossResult::JossResult(const JossObject &value, bool exception, const QString &errorMessage)
    : m_value(value)
    , m_exception(exception)
    , m_errorMessage(errorMessage)
{
}

bool JossResult::isException() const
{
    return m_exception;
}

QString JossResult::errorMessage() const
{
    return m_errorMessage;
}

JossObject JossResult::value() const
{
    return m_value;
}

JossWatchdog::JossWatchdog(QJSEngine *engine)
    : engine(engine)
    , thread([this] { watch(); })
{
}

// The flag is set under the mutex so the thread cannot miss it between testing its condition and
// falling asleep. The join keeps the thread from outliving the members it uses.
JossWatchdog::~JossWatchdog()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        quitting = true;
    }
    wake.notify_one();
    thread.join();
}

// Starts the clock for one outermost evaluation and forgets the reason of the last stop. With 0
// milliseconds the deadline has already come, so the script is stopped at the watchdog's first
// look; 0 does not mean unlimited.
void JossWatchdog::arm(int milliseconds)
{
    // Read before locking, so the mutex is not held during file access.
    const qint64 size = processSize();
    {
        std::lock_guard<std::mutex> lock(mutex);
        armed = true;
        stopped = None;
        deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        startSize = size;
    }
    wake.notify_one();
}

// Once this returns, the thread cannot interrupt the engine until the next arm(), because it does
// so only while armed and holding the mutex. The reason itself stays readable.
JossWatchdog::Reason JossWatchdog::disarm()
{
    std::lock_guard<std::mutex> lock(mutex);
    armed = false;
    return stopped.load();
}

// Holds the mutex except while waiting. Unarmed, it sleeps until arm() or the destructor wakes it.
void JossWatchdog::watch()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return quitting || armed; });
        if (quitting)
            return;
        // Sleeps one interval, or less when the deadline is nearer: with 3 ms left it wakes after
        // 3.
        const auto until = std::min(deadline, std::chrono::steady_clock::now() + watchInterval);
        wake.wait_until(lock, until, [this] { return quitting || !armed; });
        if (quitting)
            return;
        if (!armed)
            continue;
        Reason reason = None;
        if (std::chrono::steady_clock::now() >= deadline)
            reason = Time;
        else if (startSize > 0) {
            // The baseline follows the size down: a start at 300 MB that shrinks to 200 MB puts
            // the limit at 584 MB. A failed reading of 0 changes no baseline and stops nothing.
            const qint64 size = processSize();
            if (size > 0)
                startSize = std::min(startSize, size);
            if (size - startSize > growthBound)
                reason = Memory;
        }
        if (reason != None) {
            // The reason is stored before the interrupt, so whoever sees the engine stopped also
            // finds out why.
            stopped = reason;
            armed = false;
            engine->setInterrupted(true);
        }
    }
}

JossInterpreterPrivate::JossInterpreterPrivate(JossInterpreter *q)
    : q(q)
    , watchdog(&engine)
    , globalContext(q)
{
}

JossInterpreterPrivate::~JossInterpreterPrivate() = default;

// The innermost running evaluation wins, then the interpreter built last; null when there is none.
JossInterpreterPrivate *JossInterpreterPrivate::current()
{
    if (!evaluatingInterpreters().isEmpty())
        return evaluatingInterpreters().last();
    return liveInterpreters().isEmpty() ? nullptr : liveInterpreters().last();
}

// Returns the problem, or an empty string when the text may run.
QString JossInterpreterPrivate::prepare(const QString &source, QString *prepared)
{
    // Checked first, which bounds the work of the scans after it.
    if (source.size() > JossBuiltins::sourceLengthBound)
        return QStringLiteral("Script text longer than %1 characters").arg(JossBuiltins::sourceLengthBound);
    if (JossBuiltins::sourceMayHoldDeepPattern(source))
        return QStringLiteral("Regular expression nested deeper than %1 groups").arg(JossBuiltins::patternDepthBound);
    prepared->clear();
    bool readable = true;
    *prepared = JossCatchGuard::instrument(source, QStringLiteral("__jossCheck"), &readable);
    return readable ? QString() : QStringLiteral("Code that cannot be prepared to run");
}

// A refused text becomes a SyntaxError in the calling script, so the undefined value returned with
// it carries no meaning.
QJSValue JossBridge::prepare(const QString &source)
{
    QString prepared;
    const QString problem = owner->prepare(source, &prepared);
    if (problem.isEmpty())
        return QJSValue(prepared);
    owner->engine.throwError(QJSValue::SyntaxError, problem);
    return QJSValue();
}

// The parts are checked one by one, since together they could look balanced: a body "} x(); {" is
// refused because its first brace closes nothing.
bool JossBridge::isFunctionParts(const QString &parameters, const QString &body)
{
    return JossCatchGuard::isParameterList(parameters) && JossCatchGuard::isBlockContent(body);
}

bool JossBridge::patternTooDeep(const QString &pattern)
{
    return JossBuiltins::patternTooDeep(pattern);
}

// The depth is tested too because the reason outlives its evaluation until the next arm(); a call
// between evaluations would otherwise see the old stop.
bool JossBridge::stopped()
{
    return owner->evaluationDepth > 0 && owner->watchdog.reason() != JossWatchdog::None;
}

JossInterpreter::JossInterpreter(const JossGlobalObject &globalObject)
    : d(new JossInterpreterPrivate(this))
{
    liveInterpreters().append(d);
    d->bridge = new JossBridge(d, &d->bridgeOwner);
    QJSValue global = d->engine.globalObject();
    QJSValue prelude = d->engine.importModule(QLatin1String(JossBuiltins::preludeModule))
                           .property(QStringLiteral("default"));
    // A prelude that failed to load is no function, and its text then serves as the assertion's
    // message.
    Q_ASSERT_X(prelude.isCallable(), "JossInterpreter", qPrintable(prelude.toString()));
    const QJSValue functions = prelude.call(QJSValueList{d->engine.newQObject(d->bridge)});
    d->setTag = functions.property(QStringLiteral("setTag"));
    d->defineFunction = functions.property(QStringLiteral("defineFunction"));
    d->defineAccessor = functions.property(QStringLiteral("defineAccessor"));
    d->run = functions.property(QStringLiteral("run"));
    d->runWithThis = functions.property(QStringLiteral("runWithThis"));

    d->global = globalObject;
    d->globalPrototype = globalObject.d->globalPrototype;
    // The built-ins stay on the global object itself; the prototype's members
    // come after them in the lookup.
    if (d->globalPrototype) {
        QJSValue members = d->prototypeObject(d->globalPrototype);
        // The old prototype has to be hooked in before the next line replaces it, or its members
        // would drop out of the lookup.
        members.setPrototype(global.prototype());
        global.setPrototype(members);
        d->tag(global, d->globalPrototype, globalObject.d->globalPrivate);
    }
    d->global.d->value = global;
    d->global.d->globalPrototype = nullptr;
}

JossInterpreter::~JossInterpreter()
{
    d->forgetPrototypes();
    liveInterpreters().removeAll(d);
    evaluatingInterpreters().removeAll(d);
    // Cleared while the engine, a member of d, still exists.
    d->global.d->value = QJSValue();
    delete d;
}

JossGlobalObject JossInterpreter::globalObject() const
{
    return d->global;
}

// Points into d, so it lives only as long as the interpreter. It is not inside a call, so
// throwException() on it throws nothing.
JossContext *JossInterpreter::globalContext()
{
    return &d->globalContext;
}

int JossInterpreter::timeLimit() const
{
    return d->timeLimit;
}

void JossInterpreter::setTimeLimit(int milliseconds)
{
    d->timeLimit = qMax(0, milliseconds);
}

JossResult JossInterpreter::evaluate(const QString &sourceName, int firstLine, const QString &code,
                                     const JossObject &thisValue)
{
    Q_UNUSED(sourceName)
    Q_UNUSED(firstLine)
    QString prepared;
    const QString problem = d->prepare(code, &prepared);
    // The checks for length and patterns leave prepared empty, while text that could not be read
    // comes back unchanged in it; this picks the message.
    if (!problem.isEmpty())
        return JossResult(JossUndefined(), true,
                          prepared.isEmpty() ? QStringLiteral("Script refused: %1").arg(problem)
                                             : QStringLiteral("Script refused: its text could not be prepared for "
                                                              "the time limit"));

    // A nested evaluation shares the outer one's clock.
    const bool outermost = d->evaluationDepth++ == 0;
    // Arming again for a nested script would extend the limit: with 1000 ms, one started at 900 ms
    // has 100 ms left.
    if (outermost)
        d->watchdog.arm(d->timeLimit);
    evaluatingInterpreters().append(d);

    // The script runs inside a function of the prelude that tells its
    // completion value from what it throws; a stop is no exception it can
    // catch.
    const QJSValue self = thisValue.value();
    // Anything but an object, and the global object itself, runs without a this value of its own.
    const QJSValue outcome = !self.isObject() || self.strictlyEquals(d->engine.globalObject())
                                 ? d->run.call(QJSValueList{prepared})
                                 : d->runWithThis.call(QJSValueList{prepared, self});

    evaluatingInterpreters().removeOne(d);
    --d->evaluationDepth;
    JossWatchdog::Reason stopped = d->watchdog.reason();
    // A nested evaluation leaves the interrupt set, so the outer script stops as well. The
    // outermost disarms first; in the other order the watchdog could interrupt again after the
    // clearing.
    if (outermost) {
        stopped = d->watchdog.disarm();
        d->engine.setInterrupted(false);
    }
    // A stop is reported before the outcome is looked at, whatever the broken-off call returned.
    if (stopped == JossWatchdog::Time)
        return JossResult(JossUndefined(), true,
                          QStringLiteral("Script stopped: it ran longer than %1 ms").arg(d->timeLimit));
    if (stopped == JossWatchdog::Memory)
        return JossResult(
            JossUndefined(), true,
            QStringLiteral("Script stopped: it made the viewer grow by more than %1 MB").arg(growthBound >> 20));
    if (outcome.isError())
        return JossResult(JossObject(outcome), true, outcome.toString());
    // Tested by presence, not by value, so that a script throwing undefined still counts as an
    // exception.
    if (outcome.hasOwnProperty(QStringLiteral("thrown"))) {
        const QJSValue thrown = outcome.property(QStringLiteral("thrown"));
        return JossResult(JossObject(thrown), true, thrown.toString());
    }
    return JossResult(JossObject(outcome.property(QStringLiteral("value"))), false, QString());
}
