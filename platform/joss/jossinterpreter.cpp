#include "jossinterpreter.h"

#include "jossinterpreter_p.h"
#include "jossloopguard_p.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QScriptContext>

namespace
{

// Built first, gone last; the evaluating ones on top.
QList<JossInterpreterPrivate *> &liveInterpreters()
{
    static QList<JossInterpreterPrivate *> list;
    return list;
}

QList<JossInterpreterPrivate *> &evaluatingInterpreters()
{
    static QList<JossInterpreterPrivate *> list;
    return list;
}

// The native function that guarded function bodies call.
const char guardName[] = "__jossCheck";

// Asks the engine for event-loop turns while a script runs. The engine then
// hands one out at each of its own time checks inside loops (about every
// millisecond); the interval itself, in milliseconds, only has to be set.
const int turnInterval = 40;

QScriptValue guard(QScriptContext *, QScriptEngine *engine)
{
    JossInterpreterPrivate::of(engine)->checkTime();
    return QScriptValue(true);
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

JossInterpreterPrivate::JossInterpreterPrivate(JossInterpreter *q)
    : q(q)
    , engine(this)
    , globalContext(q)
{
}

JossRunWatch::JossRunWatch(JossInterpreterPrivate *owner)
    : QScriptEngineAgent(&owner->engine)
    , owner(owner)
{
    owner->engine.setAgent(this);
    // Loops of every kind give the engine's turns; the check sits at the
    // start of each turn, before any event is delivered.
    owner->engine.setProcessEventsInterval(turnInterval);
}

void JossRunWatch::start()
{
    // The event loop may have come after the interpreter.
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!turns && dispatcher)
        turns = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
            // A native's own event loop (a message box) is left alone; the
            // next turn of the script's code stops it once it returns.
            if (owner->inScriptCode())
                owner->checkTime();
        });
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

void JossRunWatch::stop()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool JossRunWatch::eventFilter(QObject *, QEvent *event)
{
    if (!owner->inScriptCode())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::Gesture:
    case QEvent::NativeGesture:
    case QEvent::InputMethod:
    case QEvent::Close:
    case QEvent::Quit:
    case QEvent::FileOpen:
    case QEvent::Timer:
    case QEvent::ZeroTimerEvent:
    case QEvent::SockAct:
    case QEvent::SockClose:
        return true;
    default:
        return false;
    }
}

void JossRunWatch::exceptionThrow(qint64, const QScriptValue &, bool)
{
    // Recursion that catches its own stack overflow runs no loop; its
    // throws are where it can be stopped.
    owner->checkTime();
}

JossInterpreterPrivate *JossInterpreterPrivate::current()
{
    if (!evaluatingInterpreters().isEmpty())
        return evaluatingInterpreters().last();
    return liveInterpreters().isEmpty() ? nullptr : liveInterpreters().last();
}

void JossInterpreterPrivate::checkTime()
{
    // Again at every check once late: a script that catches the stack
    // overflow of its own recursion must not get past the first request.
    if (evaluationDepth == 0 || clock.elapsed() <= timeLimit)
        return;
    timedOut = true;
    engine.abortEvaluation();
}

JossInterpreter::JossInterpreter(const JossGlobalObject &globalObject)
    : d(new JossInterpreterPrivate(this))
{
    liveInterpreters().append(d);
    d->watch = new JossRunWatch(d);
    QScriptValue global = d->engine.globalObject();
    // The engine's own helpers are no part of the script environment.
    for (const char *helper : {"print", "gc", "version"})
        global.setProperty(QLatin1String(helper), QScriptValue());
    global.setProperty(QLatin1String(guardName), d->engine.newFunction(guard),
                       QScriptValue::ReadOnly | QScriptValue::Undeletable | QScriptValue::SkipInEnumeration);

    const QScriptValue wrapper = d->engine.evaluate(
        QStringLiteral("(function (inner) { return function (standIn, native) {"
                       " return function () { var r = native.apply(this, arguments);"
                       " return r === standIn ? inner : r; }; }; })(this)"));
    d->wrapMember = wrapper;
    d->storeGlobal = d->engine.evaluate(
        QStringLiteral("(function (inner) { return function (o, n) { o[n] = inner; }; })(this)"));

    d->global = globalObject;
    d->globalPrototype = globalObject.d->globalPrototype;
    d->globalPrivate = globalObject.d->globalPrivate;
    // The built-ins stay on the global object itself; the prototype's members
    // come after them in the lookup.
    if (d->globalPrototype) {
        QScriptValue members = d->prototypeObject(d->globalPrototype);
        members.setPrototype(global.prototype());
        global.setPrototype(members);
    }
    d->global.d->value = global;
    d->global.d->globalPrototype = nullptr;
}

QScriptValue JossInterpreterPrivate::member(const QScriptValue &native)
{
    return wrapMember.call(QScriptValue(), QScriptValueList{engine.globalObject(), native});
}

JossInterpreter::~JossInterpreter()
{
    d->forgetPrototypes();
    liveInterpreters().removeAll(d);
    evaluatingInterpreters().removeAll(d);
    d->global.d->value = QScriptValue();
    d->engine.setAgent(nullptr);
    delete d->watch;
    delete d;
}

JossGlobalObject JossInterpreter::globalObject() const
{
    return d->global;
}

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
    QString guarded = JossLoopGuard::instrument(code, QLatin1String(guardName));
    if (guarded != code && d->engine.checkSyntax(guarded).state() != QScriptSyntaxCheckResult::Valid)
        guarded = code;

    // A nested evaluation shares the outer one's clock.
    if (d->evaluationDepth++ == 0) {
        d->timedOut = false;
        d->clock.start();
        d->watch->start();
    }
    // A script run from a native member starts in script code again.
    const int outerNativeDepth = d->nativeDepth;
    d->nativeDepth = 0;
    evaluatingInterpreters().append(d);

    QScriptValue result;
    const QScriptValue self = thisValue.value();
    if (!self.isObject() || self.strictlyEquals(d->engine.globalObject())) {
        result = d->engine.evaluate(guarded, sourceName, firstLine);
    } else {
        QScriptContext *frame = d->engine.pushContext();
        frame->setThisObject(self);
        result = d->engine.evaluate(guarded, sourceName, firstLine);
        d->engine.popContext();
    }

    evaluatingInterpreters().removeOne(d);
    d->nativeDepth = outerNativeDepth;
    const bool outermost = --d->evaluationDepth == 0;
    if (outermost)
        d->watch->stop();
    if (d->timedOut) {
        if (outermost)
            d->engine.clearExceptions();
        return JossResult(JossUndefined(), true,
                          QStringLiteral("Script stopped: it ran longer than %1 ms").arg(d->timeLimit));
    }
    if (d->engine.hasUncaughtException()) {
        const QScriptValue exception = d->engine.uncaughtException();
        d->engine.clearExceptions();
        return JossResult(JossObject(exception), true, exception.toString());
    }
    return JossResult(JossObject(result), false, QString());
}
