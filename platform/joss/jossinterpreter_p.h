#ifndef JOSS_JOSSINTERPRETER_P_H
#define JOSS_JOSSINTERPRETER_P_H

#include "jossinterpreter.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMetaType>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QScriptEngine>
#include <QScriptEngineAgent>
#include <QScriptValue>
#include <QVector>

class JossPrototypePrivate;
class JossInterpreterPrivate;

// What a script value is: the shared state behind every copy of a handle.
// A global object made before its interpreter carries its prototype and
// private pointer until the interpreter fills the value in.
struct JossObjectData {
    QScriptValue value;
    JossPrototypePrivate *globalPrototype = nullptr;
    void *globalPrivate = nullptr;
};

// Kept in an object's internal data: which prototype made it and the
// private pointer its callbacks receive.
struct JossObjectTag {
    const JossPrototypePrivate *prototype = nullptr;
    void *object = nullptr;
};
Q_DECLARE_METATYPE(JossObjectTag)

class JossEngine : public QScriptEngine
{
public:
    explicit JossEngine(JossInterpreterPrivate *owner)
        : owner(owner)
    {
    }

    JossInterpreterPrivate *const owner;
};

// Watches a running script from outside its code, so that code the script
// builds at run time (eval, Function) is stopped as well as its own text:
// the engine hands the event loop a turn now and then from inside its loops,
// and reports every exception thrown. Owned by the interpreter's private part.
class JossRunWatch : public QObject, public QScriptEngineAgent
{
public:
    explicit JossRunWatch(JossInterpreterPrivate *owner);

    // While the script's own code runs, the turns the engine hands out keep
    // the windows painted, but take no input, timers or socket traffic: what
    // those would start (a reload, a close, another document) must not run
    // under the script. Natives the script calls see every event.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void exceptionThrow(qint64 scriptId, const QScriptValue &exception, bool hasHandler) override;

    // Between the start and the end of an outermost evaluation; the end
    // delivers the input held meanwhile.
    void start();
    void stop();
    void dropHeld();

private:
    void deliverHeld();

    JossInterpreterPrivate *const owner;
    QMetaObject::Connection turns;
    // Input that came while the script's own code ran, with its receiver.
    QList<QPair<QPointer<QObject>, QEvent *>> heldEvents;
};

class JossInterpreterPrivate
{
public:
    explicit JossInterpreterPrivate(JossInterpreter *q);

    static JossInterpreterPrivate *get(JossInterpreter *interpreter) { return interpreter->d; }
    static JossInterpreterPrivate *of(QScriptEngine *engine) { return static_cast<JossEngine *>(engine)->owner; }
    // The interpreter running a script, else the one built last; null
    // without any.
    static JossInterpreterPrivate *current();

    // The engine object of a prototype in this interpreter, built on first use.
    QScriptValue prototypeObject(JossPrototypePrivate *prototype);
    // The private pointer of an object that the prototype made; false for
    // any other object.
    bool privateOf(const QScriptValue &object, const JossPrototypePrivate *prototype, void **result) const;
    // Called by the guard that evaluated code passes through: stops the
    // evaluation once it has run longer than the limit. mayTurn: a guard
    // call, which may give the event loop a turn as the engine's loops do.
    void checkTime(bool mayTurn);
    // Whether the engine is running script code now, not a native member
    // the script called.
    bool inScriptCode() const { return evaluationDepth > 0 && nativeDepth == 0; }
    // The script text with its guard calls, in *prepared; false when the
    // text is valid but cannot be read for them (it must not run then).
    bool prepare(const QString &code, QString *prepared);
    // Replaces the built-ins that compile code or walk a length they are
    // given by guarded ones.
    void guardBuiltins();
    // A native member as scripts call it.
    QScriptValue member(const QScriptValue &native);
    // Before the engine goes: the prototypes no longer build into it.
    void forgetPrototypes();

    JossInterpreter *const q;
    JossEngine engine;
    JossGlobalObject global;
    JossContext globalContext;
    JossPrototypePrivate *globalPrototype = nullptr;
    void *globalPrivate = nullptr;
    QHash<JossPrototypePrivate *, QScriptValue> prototypeObjects;
    // Scripts see the engine's inner global object as "this", while the
    // embedding's handle is a stand-in for it; these two script functions
    // hand scripts the inner one wherever the stand-in would reach them:
    // one wraps a native member, one stores the global object in a property.
    QScriptValue wrapMember;
    QScriptValue storeGlobal;
    QElapsedTimer clock;
    int timeLimit = JossInterpreter::DefaultTimeLimit;
    int evaluationDepth = 0;
    // Native members running, counted from the innermost evaluation.
    int nativeDepth = 0;
    bool timedOut = false;
    // When the event loop last had a turn, on the clock; in one now.
    qint64 lastTurn = 0;
    bool turning = false;
    JossRunWatch *watch = nullptr;
    // The built-ins that the guarded ones stand for.
    QVector<QScriptValue> originals;
    // The replacer that JSON.stringify is given, and the script's own
    // replacer of each running call with whether it saw its first value.
    QScriptValue checkedReplacer;
    QVector<QPair<QScriptValue, bool>> jsonReplacers;
};

#endif
