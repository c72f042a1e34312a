/*
 * Handles to script values, each holding shared state around a QJSValue. Conversions and property
 * access are passed on to that value, and the derived types differ only in the value they start
 * with. Plain values need no engine; objects, arrays and dates are made by one, taken from the
 * context or from the current interpreter, and stay undefined when there is none.
 */
#include "jossobject.h"

#include "josscontext.h"
#include "jossinterpreter_p.h"

#include <QDateTime>

namespace
{

// Each call makes separate state, even for the same script object; only copies of a handle share
// it.
std::shared_ptr<JossObjectData> dataFor(const QJSValue &value)
{
    auto data = std::make_shared<JossObjectData>();
    data->value = value;
    return data;
}

// The context's own interpreter comes first, then the current one. The result is null without
// either, so callers must check it.
QJSEngine *engineOf(JossContext *context)
{
    if (context && context->interpreter())
        return &JossInterpreterPrivate::get(context->interpreter())->engine;
    JossInterpreterPrivate *current = JossInterpreterPrivate::current();
    return current ? &current->engine : nullptr;
}

}

JossObject::JossObject()
{
    JossInterpreterPrivate *current = JossInterpreterPrivate::current();
    d = dataFor(current ? current->engine.newObject() : QJSValue(QJSValue::UndefinedValue));
}

JossObject::JossObject(const QJSValue &value)
    : d(dataFor(value))
{
}

JossObject::~JossObject() = default;

bool JossObject::isUndefined() const
{
    return d->value.isUndefined();
}

bool JossObject::isObject() const
{
    return d->value.isObject();
}

QString JossObject::toString(JossContext *) const
{
    return d->value.toString();
}

int JossObject::toInt32(JossContext *) const
{
    return d->value.toInt();
}

double JossObject::toNumber(JossContext *) const
{
    return d->value.toNumber();
}

bool JossObject::toBoolean(JossContext *) const
{
    return d->value.toBool();
}

void JossObject::setProperty(JossContext *context, const QString &name, const QString &value)
{
    setProperty(context, name, JossString(value));
}

// Without this overload a string literal would convert to bool, which C++ prefers over building a
// QString. The bytes are read as Latin-1.
void JossObject::setProperty(JossContext *context, const QString &name, const char *value)
{
    setProperty(context, name, JossString(QString::fromLatin1(value)));
}

void JossObject::setProperty(JossContext *context, const QString &name, bool value)
{
    setProperty(context, name, JossBoolean(value));
}

void JossObject::setProperty(JossContext *context, const QString &name, double value)
{
    setProperty(context, name, JossNumber(value));
}

void JossObject::setProperty(JossContext *context, const QString &name, int value)
{
    setProperty(context, name, JossNumber(value));
}

// The other overloads wrap their value and end here. A write to something that is not an object is
// dropped silently.
void JossObject::setProperty(JossContext *context, const QString &name, const JossObject &value)
{
    Q_UNUSED(context)
    if (!d->value.isObject())
        return;
    d->value.setProperty(name, value.d->value);
}

JossObject JossObject::property(JossContext *, const QString &name) const
{
    return JossObject(d->value.property(name));
}

QJSValue JossObject::value() const
{
    return d->value;
}

// Starts undefined rather than with a new object, which the default base constructor would create
// in whatever interpreter is current.
JossGlobalObject::JossGlobalObject()
    : JossObject(QJSValue())
{
}

JossGlobalObject::JossGlobalObject(const JossObject &other)
    : JossObject(other)
{
}

JossGlobalObject &JossGlobalObject::operator=(const JossObject &other)
{
    JossObject::operator=(other);
    return *this;
}

JossNumber::JossNumber(double value)
    : JossObject(QJSValue(value))
{
}

JossString::JossString(const QString &value)
    : JossObject(QJSValue(value))
{
}

JossBoolean::JossBoolean(bool value)
    : JossObject(QJSValue(value))
{
}

JossUndefined::JossUndefined()
    : JossObject(QJSValue(QJSValue::UndefinedValue))
{
}

JossArray::JossArray(JossContext *context, int length)
    : JossObject(QJSValue())
{
    // A negative length becomes 0; cast directly to uint, -1 would ask for 4294967295 elements.
    QJSEngine *engine = engineOf(context);
    if (engine)
        d->value = engine->newArray(uint(qMax(0, length)));
}

JossDate::JossDate(JossContext *context, const QDateTime &dateTime)
    : JossObject(QJSValue())
{
    // The engine turns the QDateTime into a script Date; without an engine the value stays
    // undefined.
    QJSEngine *engine = engineOf(context);
    if (engine)
        d->value = engine->toScriptValue(dateTime);
}
