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

// One script engine: its global object keeps the language's built-ins and
// takes the members of the prototype it was made from. Evaluations run
// synchronously; one that runs longer than the time limit is stopped and
// ends in an exception, whatever code it runs. Meanwhile the windows keep
// painting, but no input, timer or socket event is delivered until the
// script's own code has ended.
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
