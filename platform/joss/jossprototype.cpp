#include "jossprototype.h"

#include "josscontext.h"
#include "jossinterpreter_p.h"

#include <QScriptContext>
#include <QSet>

#include <memory>
#include <vector>

class JossPrototypePrivate
{
public:
    enum Kind { Getter, Setter, Function };

    // One member; lives as long as the prototype, so that the engine
    // functions built for it can point at it.
    struct Definition {
        JossPrototypePrivate *owner;
        QString name;
        JossPrototype::PropertyGetter getter = nullptr;
        JossPrototype::PropertySetter setter = nullptr;
        JossPrototype::Function function = nullptr;
    };

    void add(std::unique_ptr<Definition> definition);
    static void install(JossInterpreterPrivate *interpreter, QScriptValue &object, Definition *definition);
    static QScriptValue call(QScriptContext *frame, QScriptEngine *engine, void *definition);

    std::vector<std::unique_ptr<Definition>> definitions;
    // The interpreters holding an engine object of this prototype.
    QSet<JossInterpreterPrivate *> interpreters;
};

void JossPrototypePrivate::add(std::unique_ptr<Definition> definition)
{
    Definition *added = definition.get();
    definitions.push_back(std::move(definition));
    for (JossInterpreterPrivate *interpreter : qAsConst(interpreters)) {
        QScriptValue object = interpreter->prototypeObjects.value(this);
        install(interpreter, object, added);
    }
}

void JossPrototypePrivate::install(JossInterpreterPrivate *interpreter, QScriptValue &object, Definition *definition)
{
    const QScriptValue function = interpreter->member(
        interpreter->engine.newFunction(&JossPrototypePrivate::call, definition));
    if (definition->function) {
        object.setProperty(definition->name, function, QScriptValue::SkipInEnumeration);
        return;
    }
    // A read-only property still takes assignments, and drops them: without
    // a setter the engine would shadow the getter with a plain property.
    object.setProperty(definition->name, function, QScriptValue::PropertyGetter | QScriptValue::PropertySetter);
}

QScriptValue JossPrototypePrivate::call(QScriptContext *frame, QScriptEngine *engine, void *data)
{
    const Definition *definition = static_cast<const Definition *>(data);
    JossInterpreterPrivate *interpreter = JossInterpreterPrivate::of(engine);
    void *object = nullptr;
    // A member taken to another object has no private pointer of its kind.
    if (!interpreter->privateOf(frame->thisObject(), definition->owner, &object))
        return frame->throwError(QScriptContext::TypeError, QStringLiteral("Illegal invocation"));
    JossContext context(interpreter->q, frame);
    struct NativeRun {
        int &depth;
        explicit NativeRun(int &depth)
            : depth(depth)
        {
            ++depth;
        }
        ~NativeRun() { --depth; }
    } run(interpreter->nativeDepth);
    if (definition->function)
        return definition->function(&context, object, JossArguments(frame)).value();
    if (frame->argumentCount() == 1) {
        if (definition->setter)
            definition->setter(&context, object, JossObject(frame->argument(0)));
        return QScriptValue(QScriptValue::UndefinedValue);
    }
    return definition->getter(&context, object).value();
}

JossPrototype::JossPrototype()
    : d(new JossPrototypePrivate)
{
}

JossPrototype::~JossPrototype()
{
    for (JossInterpreterPrivate *interpreter : qAsConst(d->interpreters))
        interpreter->prototypeObjects.remove(d);
    delete d;
}

void JossPrototype::defineProperty(JossContext *, const QString &name, PropertyGetter getter, PropertySetter setter)
{
    auto definition = std::make_unique<JossPrototypePrivate::Definition>();
    definition->owner = d;
    definition->name = name;
    definition->getter = getter;
    definition->setter = setter;
    d->add(std::move(definition));
}

void JossPrototype::defineFunction(JossContext *, const QString &name, Function function)
{
    auto definition = std::make_unique<JossPrototypePrivate::Definition>();
    definition->owner = d;
    definition->name = name;
    definition->function = function;
    d->add(std::move(definition));
}

JossObject JossPrototype::constructObject(JossContext *context, void *object)
{
    JossInterpreterPrivate *interpreter = context && context->interpreter()
                                              ? JossInterpreterPrivate::get(context->interpreter())
                                              : JossInterpreterPrivate::current();
    if (!interpreter)
        return JossUndefined();
    QScriptValue result = interpreter->engine.newObject();
    result.setPrototype(interpreter->prototypeObject(d));
    JossObjectTag tag;
    tag.prototype = d;
    tag.object = object;
    result.setData(interpreter->engine.newVariant(QVariant::fromValue(tag)));
    return JossObject(result);
}

JossGlobalObject JossPrototype::constructGlobalObject(void *object)
{
    JossGlobalObject global;
    global.d->globalPrototype = d;
    global.d->globalPrivate = object;
    return global;
}

// ---- the interpreter's side -------------------------------------------------

QScriptValue JossInterpreterPrivate::prototypeObject(JossPrototypePrivate *prototype)
{
    auto it = prototypeObjects.constFind(prototype);
    if (it != prototypeObjects.constEnd())
        return it.value();
    QScriptValue object = engine.newObject();
    for (const auto &definition : prototype->definitions)
        JossPrototypePrivate::install(this, object, definition.get());
    prototypeObjects.insert(prototype, object);
    prototype->interpreters.insert(this);
    return object;
}

bool JossInterpreterPrivate::privateOf(const QScriptValue &object, const JossPrototypePrivate *prototype,
                                       void **result) const
{
    if (object.strictlyEquals(engine.globalObject())) {
        *result = globalPrivate;
        return globalPrototype == prototype;
    }
    const QScriptValue data = object.data();
    if (!data.isVariant())
        return false;
    const QVariant variant = data.toVariant();
    if (!variant.canConvert<JossObjectTag>())
        return false;
    const JossObjectTag tag = variant.value<JossObjectTag>();
    *result = tag.object;
    return tag.prototype == prototype;
}

void JossInterpreterPrivate::forgetPrototypes()
{
    for (auto it = prototypeObjects.constBegin(); it != prototypeObjects.constEnd(); ++it)
        it.key()->interpreters.remove(this);
    prototypeObjects.clear();
}
