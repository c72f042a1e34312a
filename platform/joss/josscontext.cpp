/*
 * Gives native callbacks their surroundings: JossContext raises script exceptions through the
 * interpreter's engine, and JossArguments reads the call's arguments with bounds.
 */
#include "josscontext.h"

#include "jossinterpreter_p.h"

JossContext::JossContext(JossInterpreter *interpreter, bool inCall)
    : m_interpreter(interpreter)
    , m_inCall(inCall)
{
}

JossInterpreter *JossContext::interpreter() const
{
    return m_interpreter;
}

bool JossContext::hasException() const
{
    return m_thrown;
}

// Outside a call from a script nothing is thrown and hasException() stays false; the result is
// undefined either way.
JossObject JossContext::throwException(const QString &message)
{
    if (m_inCall && m_interpreter) {
        JossInterpreterPrivate::get(m_interpreter)->engine.throwError(message);
        m_thrown = true;
    }
    return JossUndefined();
}

// Anything but an object counts as no arguments, and a length above 65536 is cut to that.
JossArguments::JossArguments(const QJSValue &arguments)
    : m_arguments(arguments)
    , m_count(arguments.isObject() ? int(qBound(0u, arguments.property(QStringLiteral("length")).toUInt(), 65536u)) : 0)
{
}

int JossArguments::count() const
{
    return m_count;
}

JossObject JossArguments::at(int index) const
{
    if (index < 0 || index >= m_count)
        return JossUndefined();
    return JossObject(m_arguments.property(quint32(index)));
}
