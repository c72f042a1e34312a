#ifndef JOSS_JOSSINTERPRETER_P_H
#define JOSS_JOSSINTERPRETER_P_H

#include "jossinterpreter.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMetaType>
#include <QScriptEngine>
#include <QScriptValue>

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
    // evaluation once it has run longer than the limit.
    void checkTime();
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
    bool timedOut = false;
};

#endif
