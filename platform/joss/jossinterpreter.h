#ifndef JOSS_JOSSINTERPRETER_H
#define JOSS_JOSSINTERPRETER_H

#include "josscontext.h"
#include "jossobject.h"

#include <QString>

class JossInterpreterPrivate;

// The outcome of one evaluation.
class JossResult
{
public:
    JossResult();
    JossResult(const JossObject &value, bool exception, const QString &errorMessage);

    bool isException() const;
    // The text of the uncaught exception; empty without one.
    QString errorMessage() const;
    // The completion value, or the exception.
    JossObject value() const;

private:
    JossObject m_value;
    bool m_exception;
    QString m_errorMessage;
};

// One script engine (Qt's JavaScript engine): its global object keeps the
// language's built-ins and takes the members of the prototype it was made
// from. Evaluations run synchronously on the calling thread; the engine
// itself stops one that runs longer than the time limit, or makes the
// process grow by more than 384 MB, and it ends in an exception,
// whatever code it runs. The built-ins that walk or build much in one
// native call do it in pieces the engine can stop, or refuse.
class JossInterpreter
{
public:
    // Five seconds.
    static const int DefaultTimeLimit = 5000;

    explicit JossInterpreter(const JossGlobalObject &globalObject);
    ~JossInterpreter();

    JossGlobalObject globalObject() const;
    JossContext *globalContext();

    JossResult evaluate(const QString &sourceName, int firstLine, const QString &code, const JossObject &thisValue);

    // In milliseconds.
    int timeLimit() const;
    void setTimeLimit(int milliseconds);

private:
    JossInterpreter(const JossInterpreter &) = delete;
    JossInterpreter &operator=(const JossInterpreter &) = delete;

    friend class JossInterpreterPrivate;
    JossInterpreterPrivate *const d;
};

#endif
