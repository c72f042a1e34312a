#ifndef JOSS_JOSSINTERPRETER_P_H
#define JOSS_JOSSINTERPRETER_P_H

#include "jossinterpreter.h"
#include "jossprototype.h"

#include <QHash>
#include <QJSEngine>
#include <QJSValue>
#include <QObject>
#include <QPair>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class JossPrototypePrivate;
class JossInterpreterPrivate;

// One member of a prototype; lives as long as the prototype, so that every
// interpreter's script functions for it can name it.
struct JossDefinition {
    JossPrototypePrivate *owner;
    QString name;
    JossPrototype::PropertyGetter getter = nullptr;
    JossPrototype::PropertySetter setter = nullptr;
    JossPrototype::Function function = nullptr;
};

// What a script value is: the shared state behind every copy of a handle.
// A global object made before its interpreter carries its prototype and
// private pointer until the interpreter fills the value in.
struct JossObjectData {
    QJSValue value;
    JossPrototypePrivate *globalPrototype = nullptr;
    void *globalPrivate = nullptr;
};

// Which prototype made an object and the private pointer its callbacks
// receive. Scripts see only the number of a tag, kept for each object
// where no script reaches it.
struct JossObjectTag {
    const JossPrototypePrivate *prototype = nullptr;
    void *object = nullptr;
};

// The one way from script code into native members and into the checks of
// the built-ins; scripts never see it, only the functions made around it.
class JossBridge : public QObject
{
    Q_OBJECT
public:
    explicit JossBridge(JossInterpreterPrivate *owner, QObject *parent)
        : QObject(parent)
        , owner(owner)
    {
    }

    Q_INVOKABLE QJSValue call(int definition, int tag, const QJSValue &arguments);
    Q_INVOKABLE QJSValue get(int definition, int tag);
    Q_INVOKABLE void set(int definition, int tag, const QJSValue &value);
    // The text as the engine may compile it; throws a SyntaxError for a
    // text it may not compile.
    Q_INVOKABLE QJSValue prepare(const QString &source);
    Q_INVOKABLE bool isFunctionParts(const QString &parameters, const QString &body);
    Q_INVOKABLE bool patternTooDeep(const QString &pattern);
    // The running script is stopped: the catch guard throws.
    Q_INVOKABLE bool stopped();

private:
    JossInterpreterPrivate *const owner;
};

// Stops the engine from another thread: once an evaluation has run longer
// than its time, or the process has grown by more than a bound from the
// smallest it was since the evaluation began. The engine honours the
// request at every loop, every call and after every addition, through
// catch and finally blocks, whatever the script's text.
class JossWatchdog
{
public:
    enum Reason { None, Time, Memory };

    explicit JossWatchdog(QJSEngine *engine);
    ~JossWatchdog();

    void arm(int milliseconds);
    // Why the evaluation was stopped, if it was.
    Reason disarm();
    Reason reason() const { return stopped.load(); }

private:
    void watch();

    QJSEngine *const engine;
    std::mutex mutex;
    std::condition_variable wake;
    bool armed = false;
    bool quitting = false;
    std::atomic<Reason> stopped{None};
    std::chrono::steady_clock::time_point deadline;
    // The smallest size of the process seen in this evaluation.
    qint64 startSize = 0;
    std::thread thread;
};

class JossInterpreterPrivate
{
public:
    explicit JossInterpreterPrivate(JossInterpreter *q);
    ~JossInterpreterPrivate();

    static JossInterpreterPrivate *get(JossInterpreter *interpreter) { return interpreter->d; }
    // The interpreter running a script, else the one built last; null
    // without any.
    static JossInterpreterPrivate *current();

    // The engine object of a prototype in this interpreter, built on first use.
    QJSValue prototypeObject(JossPrototypePrivate *prototype);
    // Puts a member on an engine object of its prototype.
    void install(QJSValue &object, JossDefinition *definition);
    // Empty when the engine may compile the text; else why not. prepared:
    // the text with its guard calls.
    QString prepare(const QString &source, QString *prepared);
    // Marks an object as made by prototype, carrying object.
    void tag(const QJSValue &value, const JossPrototypePrivate *prototype, void *object);
    // Before the engine goes: the prototypes no longer build into it.
    void forgetPrototypes();

    JossInterpreter *const q;
    QJSEngine engine;
    QObject bridgeOwner;
    JossBridge *bridge = nullptr;
    JossWatchdog watchdog;
    JossGlobalObject global;
    JossContext globalContext;
    JossPrototypePrivate *globalPrototype = nullptr;
    QHash<JossPrototypePrivate *, QJSValue> prototypeObjects;
    // The members installed, by the number their script functions carry.
    QVector<JossDefinition *> definitions;
    QHash<JossDefinition *, int> definitionNumbers;
    QVector<JossObjectTag> tags;
    QHash<QPair<const void *, void *>, int> tagNumbers;
    // The script functions of the prelude: tagging an object, defining a
    // member, running a script's text.
    QJSValue setTag;
    QJSValue defineFunction;
    QJSValue defineAccessor;
    QJSValue run;
    QJSValue runWithThis;
    int timeLimit = JossInterpreter::DefaultTimeLimit;
    int evaluationDepth = 0;
};

namespace JossBuiltins
{
// The module whose default export runs once in each engine before any
// other script: it bounds the work and the size of what one call of a
// built-in may do, and returns the prelude's functions (see
// JossInterpreterPrivate).
const char preludeModule[] = ":/joss/jossprelude.mjs";

// Deepest nesting of groups that a regular expression may have: the
// engine compiles and matches patterns by native recursion.
const int patternDepthBound = 4096;
// Longest text that a script, eval or the Function constructor compiles.
const int sourceLengthBound = 1 << 20;

bool patternTooDeep(const QString &pattern);
// Whether text could hold a regular-expression literal nested too deep.
bool sourceMayHoldDeepPattern(const QString &text);
}

#endif
