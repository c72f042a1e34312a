#include "jossinterpreter.h"

#include "jossinterpreter_p.h"
#include "jossloopguard_p.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QInputMethodEvent>
#include <QCloseEvent>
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
    JossInterpreterPrivate::of(engine)->checkTime(true);
    return QScriptValue(true);
}

// The longest length that a built-in of the language may walk in one call.
// They walk it inside the engine, where no check reaches them, at up to
// 700 ns a step (sorting, moving the elements of an array-like): longer
// walks are refused, so that each call ends within about 50 ms, well within
// a turn of the event loop.
const quint32 builtinLengthBound = 1u << 16;

// The built-ins of arrays that walk the length of their object (or of their
// array arguments, for concat).
const char *const arrayWalkers[] = {"toString", "toLocaleString", "join",   "reverse", "sort",    "slice", "splice",
                                    "indexOf",  "lastIndexOf",    "every",  "some",    "forEach", "map",   "filter",
                                    "reduce",   "reduceRight",    "concat", "shift",   "unshift"};
const int arrayWalkerCount = sizeof(arrayWalkers) / sizeof(arrayWalkers[0]);
// Past the array built-ins in JossInterpreterPrivate::originals.
enum { ApplyOriginal = arrayWalkerCount, EvalOriginal, StringifyOriginal, TextOriginals };

// Whether a built-in may walk the length of value: a length that the walk
// reads is a plain value (a getter or an object's valueOf could answer the
// walk otherwise than this check) within the bound.
bool lengthWithinBound(const QScriptValue &value, QString *problem)
{
    if (!value.isObject())
        return true;
    QScriptValue holder = value;
    while (holder.isObject() && !holder.property(QStringLiteral("length"), QScriptValue::ResolveLocal).isValid())
        holder = holder.prototype();
    if (!holder.isObject())
        return true;
    if (holder.propertyFlags(QStringLiteral("length"))
        & (QScriptValue::PropertyGetter | QScriptValue::PropertySetter)) {
        *problem = QStringLiteral("TypeError");
        return false;
    }
    const QScriptValue length = holder.property(QStringLiteral("length"), QScriptValue::ResolveLocal);
    if (length.isObject()) {
        *problem = QStringLiteral("TypeError");
        return false;
    }
    if (length.toUInt32() > builtinLengthBound) {
        *problem = QStringLiteral("RangeError");
        return false;
    }
    return true;
}

QScriptValue refuseLength(QScriptContext *context, const QString &problem)
{
    if (problem == QLatin1String("TypeError"))
        return context->throwError(QScriptContext::TypeError,
                                   QStringLiteral("A built-in walks no length that is computed while it runs"));
    return context->throwError(QScriptContext::RangeError,
                               QStringLiteral("Length above %1 for a built-in").arg(builtinLengthBound));
}

QScriptValueList argumentsOf(QScriptContext *context, int from = 0)
{
    QScriptValueList arguments;
    for (int i = from; i < context->argumentCount(); ++i)
        arguments << context->argument(i);
    return arguments;
}

QScriptValue guardedArrayWalker(QScriptContext *context, QScriptEngine *engine, void *index)
{
    JossInterpreterPrivate *d = JossInterpreterPrivate::of(engine);
    const int which = int(reinterpret_cast<quintptr>(index));
    QString problem;
    QScriptValue self = context->thisObject();
    // A text, number or boolean is walked as its object, as the built-in
    // itself would; a call passes no other value as "this".
    if (self.isString() || self.isNumber() || self.isBool())
        self = engine->toObject(self);
    if (!lengthWithinBound(self, &problem))
        return refuseLength(context, problem);
    if (qstrcmp(arrayWalkers[which], "concat") == 0) {
        quint64 total = self.isArray() ? self.property(QStringLiteral("length")).toUInt32() : 1;
        for (int i = 0; i < context->argumentCount(); ++i) {
            const QScriptValue argument = context->argument(i);
            if (!argument.isArray())
                continue;
            if (!lengthWithinBound(argument, &problem))
                return refuseLength(context, problem);
            total += argument.property(QStringLiteral("length")).toUInt32();
        }
        if (total > builtinLengthBound)
            return refuseLength(context, QStringLiteral("RangeError"));
    }
    return d->originals[which].call(self, argumentsOf(context));
}

// The longest text that the built-ins driven by a pattern (splitting,
// replacing, matching) may walk in one call: they spend up to 300 ns a
// character and make a value for each match.
const int textLengthBound = 1 << 19;

// Which text each of them walks: "this" for the methods of texts, the first
// argument for those of regular expressions.
const char *const textWalkers[] = {"split", "replace", "match", "search"};
const char *const patternWalkers[] = {"exec", "test"};
const int textWalkerCount = sizeof(textWalkers) / sizeof(textWalkers[0]);
const int patternWalkerCount = sizeof(patternWalkers) / sizeof(patternWalkers[0]);

QScriptValue guardedTextWalker(QScriptContext *context, QScriptEngine *engine, void *index)
{
    JossInterpreterPrivate *d = JossInterpreterPrivate::of(engine);
    const int which = int(reinterpret_cast<quintptr>(index));
    const bool pattern = which >= textWalkerCount;
    QScriptValue subject = pattern ? context->argument(0) : context->thisObject();
    // An object's text is made once, here, and that text is what is walked.
    QScriptValueList arguments = argumentsOf(context);
    if (!subject.isString()) {
        subject = QScriptValue(subject.toString());
        if (engine->hasUncaughtException())
            return engine->uncaughtException();
        if (pattern && !arguments.isEmpty())
            arguments[0] = subject;
    }
    if (subject.toString().size() > textLengthBound)
        return context->throwError(QScriptContext::RangeError,
                                   QStringLiteral("Text longer than %1 for a built-in").arg(textLengthBound));
    // A call takes only an object as "this": the text's own object.
    return d->originals[TextOriginals + which].call(pattern ? context->thisObject() : engine->toObject(subject),
                                                    arguments);
}

// Function.prototype.apply spreads its array over the engine's stack, which
// it does not check for lengths of 2^31 and more.
QScriptValue guardedApply(QScriptContext *context, QScriptEngine *engine)
{
    JossInterpreterPrivate *d = JossInterpreterPrivate::of(engine);
    QString problem;
    if (context->argumentCount() > 1 && !lengthWithinBound(context->argument(1), &problem))
        return refuseLength(context, problem);
    return d->originals[ApplyOriginal].call(context->thisObject(), argumentsOf(context));
}

// JSON.stringify walks every array it meets. Its replacer sees each value
// just before it is written, so a replacer of ours checks the lengths; the
// script's replacer, a function or a list of names, comes first.
QScriptValue checkedReplacer(QScriptContext *context, QScriptEngine *engine)
{
    JossInterpreterPrivate *d = JossInterpreterPrivate::of(engine);
    const QScriptValue key = context->argument(0);
    QScriptValue value = context->argument(1);
    const QScriptValue holder = context->thisObject();
    if (d->jsonReplacers.isEmpty())
        return value;
    QScriptValue replacer = d->jsonReplacers.last().first;
    // The first value is the one given, under the empty name.
    const bool root = !d->jsonReplacers.last().second;
    d->jsonReplacers.last().second = true;
    if (replacer.isFunction()) {
        value = replacer.call(holder, QScriptValueList{key, value});
        if (engine->hasUncaughtException())
            return value;
    } else if (replacer.isArray() && !root && holder.isObject() && !holder.isArray()) {
        // A list of names keeps only those properties of objects.
        const quint32 count = replacer.property(QStringLiteral("length")).toUInt32();
        bool listed = false;
        for (quint32 i = 0; i < count && i <= builtinLengthBound && !listed; ++i)
            listed = replacer.property(i).toString() == key.toString();
        if (!listed)
            return QScriptValue(QScriptValue::UndefinedValue);
    }
    QString problem;
    if (value.isArray() && !lengthWithinBound(value, &problem))
        return refuseLength(context, problem);
    return value;
}

QScriptValue guardedStringify(QScriptContext *context, QScriptEngine *engine)
{
    JossInterpreterPrivate *d = JossInterpreterPrivate::of(engine);
    QScriptValue replacer = context->argument(1);
    QString problem;
    if (replacer.isArray() && !lengthWithinBound(replacer, &problem))
        return refuseLength(context, problem);
    if (!replacer.isFunction() && !replacer.isArray())
        replacer = QScriptValue();
    d->jsonReplacers.append(qMakePair(replacer, false));
    QScriptValueList arguments{context->argument(0), d->checkedReplacer};
    if (context->argumentCount() > 2)
        arguments << context->argument(2);
    const QScriptValue result = d->originals[StringifyOriginal].call(context->thisObject(), arguments);
    d->jsonReplacers.removeLast();
    return result;
}

// Code built at run time passes the same guard as the script's own text.
// eval runs its code in the global scope, as an indirect eval does.
QScriptValue guardedEval(QScriptContext *context, QScriptEngine *engine)
{
    JossInterpreterPrivate *d = JossInterpreterPrivate::of(engine);
    const QScriptValue code = context->argument(0);
    if (!code.isString())
        return code;
    QString prepared;
    if (!d->prepare(code.toString(), &prepared))
        return context->throwError(QScriptContext::SyntaxError, QStringLiteral("Code that cannot be prepared to run"));
    return d->originals[EvalOriginal].call(QScriptValue(), QScriptValueList{QScriptValue(prepared)});
}

QScriptValue guardedFunction(QScriptContext *context, QScriptEngine *engine)
{
    JossInterpreterPrivate *d = JossInterpreterPrivate::of(engine);
    QStringList parameters;
    QString body;
    const int count = context->argumentCount();
    for (int i = 0; i < count; ++i) {
        const QString text = context->argument(i).toString();
        if (engine->hasUncaughtException())
            return engine->uncaughtException();
        if (i + 1 < count)
            parameters << text;
        else
            body = text;
    }
    const QString parameterList = parameters.join(QLatin1Char(','));
    // The parts must stay a parameter list and a body: the function is
    // built as one expression from them.
    if (!JossLoopGuard::isParameterList(parameterList) || !JossLoopGuard::isBlockContent(body))
        return context->throwError(QScriptContext::SyntaxError, QStringLiteral("Parse error"));
    QString prepared;
    if (!d->prepare(QStringLiteral("(function anonymous(%1\n) {\n%2\n})").arg(parameterList, body), &prepared))
        return context->throwError(QScriptContext::SyntaxError, QStringLiteral("Parse error"));
    return d->originals[EvalOriginal].call(QScriptValue(), QScriptValueList{QScriptValue(prepared)});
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
            if (owner->inScriptCode()) {
                owner->lastTurn = owner->clock.elapsed();
                owner->checkTime(false);
            }
        });
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

void JossRunWatch::stop()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
    deliverHeld();
}

void JossRunWatch::deliverHeld()
{
    // In the order they came, before anything that comes after them.
    const QList<QPair<QPointer<QObject>, QEvent *>> held = std::move(heldEvents);
    heldEvents.clear();
    for (const auto &entry : held) {
        if (entry.first)
            QCoreApplication::postEvent(entry.first, entry.second);
        else
            delete entry.second;
    }
}

void JossRunWatch::dropHeld()
{
    for (const auto &entry : qAsConst(heldEvents))
        delete entry.second;
    heldEvents.clear();
}

bool JossRunWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (!owner->inScriptCode())
        return false;
    // Input waits for the script's end and is then delivered as it came;
    // what only reports a state (moves, hovering) is dropped.
    QEvent *copy = nullptr;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        copy = new QKeyEvent(*static_cast<QKeyEvent *>(event));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        copy = new QMouseEvent(*static_cast<QMouseEvent *>(event));
        break;
    case QEvent::Wheel:
        copy = new QWheelEvent(*static_cast<QWheelEvent *>(event));
        break;
    case QEvent::InputMethod:
        copy = new QInputMethodEvent(*static_cast<QInputMethodEvent *>(event));
        break;
    case QEvent::Close:
        copy = new QCloseEvent(*static_cast<QCloseEvent *>(event));
        break;
    case QEvent::Quit:
        copy = new QEvent(QEvent::Quit);
        break;
    default:
        break;
    }
    if (copy) {
        heldEvents.append(qMakePair(QPointer<QObject>(watched), copy));
        return true;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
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
    owner->checkTime(false);
}

JossInterpreterPrivate *JossInterpreterPrivate::current()
{
    if (!evaluatingInterpreters().isEmpty())
        return evaluatingInterpreters().last();
    return liveInterpreters().isEmpty() ? nullptr : liveInterpreters().last();
}

void JossInterpreterPrivate::checkTime(bool mayTurn)
{
    if (evaluationDepth == 0)
        return;
    const qint64 elapsed = clock.elapsed();
    // Again at every check once late: a script that catches the stack
    // overflow of its own recursion must not get past the first request.
    if (elapsed > timeLimit) {
        timedOut = true;
        engine.abortEvaluation();
        return;
    }
    // Recursion runs no loop, where the engine hands out the event loop's
    // turns; its guard calls give them instead.
    if (mayTurn && !turning && elapsed - lastTurn >= turnInterval && inScriptCode()) {
        turning = true;
        lastTurn = elapsed;
        QCoreApplication::processEvents();
        turning = false;
    }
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
    // Every number carries the guard, fixed: no script can replace or hide it.
    global.property(QStringLiteral("Number"))
        .property(QStringLiteral("prototype"))
        .setProperty(QLatin1String(guardName), d->engine.newFunction(guard),
                     QScriptValue::ReadOnly | QScriptValue::Undeletable | QScriptValue::SkipInEnumeration);
    const QScriptValue wrapper = d->engine.evaluate(
        QStringLiteral("(function (inner) { return function (standIn, native) {"
                       " return function () { var r = native.apply(this, arguments);"
                       " return r === standIn ? inner : r; }; }; })(this)"));
    d->wrapMember = wrapper;
    d->storeGlobal = d->engine.evaluate(
        QStringLiteral("(function (inner) { return function (o, n) { o[n] = inner; }; })(this)"));
    d->guardBuiltins();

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

void JossInterpreterPrivate::guardBuiltins()
{
    originals.resize(TextOriginals + textWalkerCount + patternWalkerCount);
    QScriptValue global = engine.globalObject();
    QScriptValue arrayPrototype = global.property(QStringLiteral("Array")).property(QStringLiteral("prototype"));
    for (int i = 0; i < arrayWalkerCount; ++i) {
        const QString name = QLatin1String(arrayWalkers[i]);
        originals[i] = arrayPrototype.property(name);
        QScriptValue wrapper = engine.newFunction(guardedArrayWalker, reinterpret_cast<void *>(quintptr(i)));
        wrapper.setProperty(QStringLiteral("length"), originals[i].property(QStringLiteral("length")));
        arrayPrototype.setProperty(name, wrapper, QScriptValue::SkipInEnumeration);
    }
    QScriptValue stringPrototype = global.property(QStringLiteral("String")).property(QStringLiteral("prototype"));
    QScriptValue regExpPrototype = global.property(QStringLiteral("RegExp")).property(QStringLiteral("prototype"));
    for (int i = 0; i < textWalkerCount + patternWalkerCount; ++i) {
        const bool pattern = i >= textWalkerCount;
        QScriptValue &prototype = pattern ? regExpPrototype : stringPrototype;
        const QString name = QLatin1String(pattern ? patternWalkers[i - textWalkerCount] : textWalkers[i]);
        originals[TextOriginals + i] = prototype.property(name);
        prototype.setProperty(name, engine.newFunction(guardedTextWalker, reinterpret_cast<void *>(quintptr(i))),
                              QScriptValue::SkipInEnumeration);
    }
    QScriptValue functionConstructor = global.property(QStringLiteral("Function"));
    QScriptValue functionPrototype = functionConstructor.property(QStringLiteral("prototype"));
    originals[ApplyOriginal] = functionPrototype.property(QStringLiteral("apply"));
    functionPrototype.setProperty(QStringLiteral("apply"), engine.newFunction(guardedApply, 2),
                                  QScriptValue::SkipInEnumeration);
    QScriptValue json = global.property(QStringLiteral("JSON"));
    originals[StringifyOriginal] = json.property(QStringLiteral("stringify"));
    json.setProperty(QStringLiteral("stringify"), engine.newFunction(guardedStringify, 3),
                     QScriptValue::SkipInEnumeration);
    checkedReplacer = engine.newFunction(::checkedReplacer, 2);
    originals[EvalOriginal] = global.property(QStringLiteral("eval"));
    global.setProperty(QStringLiteral("eval"), engine.newFunction(guardedEval, 1), QScriptValue::SkipInEnumeration);
    // Made with the functions' prototype, whose constructor it becomes: every
    // way to the constructor (Function, f.constructor) leads here.
    const QScriptValue builder = engine.newFunction(guardedFunction, functionPrototype, 1);
    global.setProperty(QStringLiteral("Function"), builder, QScriptValue::SkipInEnumeration);
    functionPrototype.setProperty(QStringLiteral("constructor"), builder, QScriptValue::SkipInEnumeration);
}

bool JossInterpreterPrivate::prepare(const QString &code, QString *prepared)
{
    bool readable = true;
    *prepared = JossLoopGuard::instrument(code, QLatin1String(guardName), &readable);
    if (readable && (*prepared == code || engine.checkSyntax(*prepared).state() == QScriptSyntaxCheckResult::Valid))
        return true;
    // Code that is not valid as it stands runs nowhere either: its own error
    // is the answer.
    if (engine.checkSyntax(code).state() != QScriptSyntaxCheckResult::Valid) {
        *prepared = code;
        return true;
    }
    return false;
}

QScriptValue JossInterpreterPrivate::member(const QScriptValue &native)
{
    // The members pass their arguments on with the language's own apply,
    // which the engine runs fastest, and which only spreads the arguments
    // of a call here. No script reaches the native itself.
    QScriptValue function = native;
    function.setProperty(QStringLiteral("apply"), originals[ApplyOriginal],
                         QScriptValue::ReadOnly | QScriptValue::Undeletable | QScriptValue::SkipInEnumeration);
    return wrapMember.call(QScriptValue(), QScriptValueList{engine.globalObject(), native});
}

JossInterpreter::~JossInterpreter()
{
    d->forgetPrototypes();
    liveInterpreters().removeAll(d);
    evaluatingInterpreters().removeAll(d);
    d->global.d->value = QScriptValue();
    d->engine.setAgent(nullptr);
    d->watch->dropHeld();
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
    QString guarded;
    if (!d->prepare(code, &guarded))
        return JossResult(JossUndefined(), true,
                          QStringLiteral("Script refused: its text could not be prepared for the time limit"));

    // A nested evaluation shares the outer one's clock.
    if (d->evaluationDepth++ == 0) {
        d->timedOut = false;
        d->clock.start();
        d->lastTurn = 0;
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
