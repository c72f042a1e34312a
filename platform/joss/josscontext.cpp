#include "josscontext.h"

#include "jossinterpreter_p.h"

#include <QScriptContext>

JossContext::JossContext(JossInterpreter *interpreter, QScriptContext *frame)
    : m_interpreter(interpreter)
    , m_frame(frame)
{
}

JossInterpreter *JossContext::interpreter() const
{
    return m_interpreter;
}

bool JossContext::hasException() const
{
    return m_interpreter && JossInterpreterPrivate::get(m_interpreter)->engine.hasUncaughtException();
}

JossObject JossContext::throwException(const QString &message)
{
    if (m_frame)
        return JossObject(m_frame->throwError(message));
    return JossUndefined();
}

QScriptContext *JossContext::frame() const
{
    return m_frame;
}

JossArguments::JossArguments(QScriptContext *frame)
    : m_frame(frame)
{
}

int JossArguments::count() const
{
    return m_frame ? m_frame->argumentCount() : 0;
}

JossObject JossArguments::at(int index) const
{
    if (!m_frame || index < 0 || index >= m_frame->argumentCount())
        return JossUndefined();
    return JossObject(m_frame->argument(index));
}
