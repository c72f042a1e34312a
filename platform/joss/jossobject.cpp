#include "jossobject.h"

#include "josscontext.h"
#include "jossinterpreter_p.h"

#include <QDateTime>

namespace
{

std::shared_ptr<JossObjectData> dataFor(const QScriptValue &value)
{
    auto data = std::make_shared<JossObjectData>();
    data->value = value;
    return data;
}

QScriptEngine *engineOf(JossContext *context)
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
    d = dataFor(current ? current->engine.newObject() : QScriptValue(QScriptValue::UndefinedValue));
}

JossObject::JossObject(const QScriptValue &value)
    : d(dataFor(value))
{
}

JossObject::~JossObject() = default;

bool JossObject::isUndefined() const
{
    return !d->value.isValid() || d->value.isUndefined();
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
    return d->value.toInt32();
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

void JossObject::setProperty(JossContext *context, const QString &name, const JossObject &value)
{
    if (!d->value.isObject())
        return;
    QScriptEngine *engine = engineOf(context);
    // The global object as scripts see it, not the embedding's stand-in.
    if (engine && value.d->value.isObject() && value.d->value.strictlyEquals(engine->globalObject())) {
        JossInterpreterPrivate::of(engine)->storeGlobal.call(QScriptValue(),
                                                             QScriptValueList{d->value, QScriptValue(name)});
        return;
    }
    d->value.setProperty(name, value.d->value);
}

JossObject JossObject::property(JossContext *, const QString &name) const
{
    return JossObject(d->value.property(name));
}

QScriptValue JossObject::value() const
{
    return d->value;
}

JossGlobalObject::JossGlobalObject()
    : JossObject(QScriptValue())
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
    : JossObject(QScriptValue(value))
{
}

JossString::JossString(const QString &value)
    : JossObject(QScriptValue(value))
{
}

JossBoolean::JossBoolean(bool value)
    : JossObject(QScriptValue(value))
{
}

JossUndefined::JossUndefined()
    : JossObject(QScriptValue(QScriptValue::UndefinedValue))
{
}

JossArray::JossArray(JossContext *context, int length)
    : JossObject(QScriptValue())
{
    QScriptEngine *engine = engineOf(context);
    if (engine)
        d->value = engine->newArray(uint(qMax(0, length)));
}

JossDate::JossDate(JossContext *context, const QDateTime &dateTime)
    : JossObject(QScriptValue())
{
    QScriptEngine *engine = engineOf(context);
    if (engine)
        d->value = engine->newDate(dateTime);
}
