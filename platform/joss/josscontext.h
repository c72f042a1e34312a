#ifndef JOSS_JOSSCONTEXT_H
#define JOSS_JOSSCONTEXT_H

#include "jossobject.h"

#include <QJSValue>

class JossInterpreter;

// Where a native callback runs: the interpreter and whether it is inside a
// call from a script. The interpreter's global context is not.
class JossContext
{
public:
    explicit JossContext(JossInterpreter *interpreter, bool inCall = false);

    JossInterpreter *interpreter() const;
    // An exception is pending: the callback of this context threw one.
    bool hasException() const;
    // The value for the callback to return: the script then sees an
    // exception with this message.
    JossObject throwException(const QString &message);

private:
    JossInterpreter *m_interpreter;
    bool m_inCall;
    bool m_thrown = false;
};

// The arguments of a native function call.
class JossArguments
{
public:
    explicit JossArguments(const QJSValue &arguments);

    int count() const;
    // Undefined past the last argument.
    JossObject at(int index) const;

private:
    QJSValue m_arguments;
    int m_count;
};

#endif
