#ifndef JOSS_JOSSCONTEXT_H
#define JOSS_JOSSCONTEXT_H

#include "jossobject.h"

class JossInterpreter;
class QScriptContext;

// Where a native callback runs: the interpreter and, inside a call from a
// script, the script's call frame. The interpreter's global context has none.
class JossContext
{
public:
    JossContext(JossInterpreter *interpreter, QScriptContext *frame = nullptr);

    JossInterpreter *interpreter() const;
    // An uncaught exception is pending in the interpreter.
    bool hasException() const;
    // The value for the callback to return: the script then sees an
    // exception with this message.
    JossObject throwException(const QString &message);

    QScriptContext *frame() const;

private:
    JossInterpreter *m_interpreter;
    QScriptContext *m_frame;
};

// The arguments of a native function call.
class JossArguments
{
public:
    explicit JossArguments(QScriptContext *frame);

    int count() const;
    // Undefined past the last argument.
    JossObject at(int index) const;

private:
    QScriptContext *m_frame;
};

#endif
