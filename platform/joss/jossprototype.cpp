/*
 * Keeps the native members of a prototype as one list of definitions and turns them into engine
 * objects separately for each interpreter. Scripts reach the native code through the bridge with
 * two numbers, one for the member and one for the object, which index the interpreter's tables and
 * must agree on the prototype before a function runs. Prototype and interpreter refer to each
 * other, so the prototype's destructor and forgetPrototypes() each take their own entry out of the
 * other side.
 */
#include "jossprototype.h"

#include "josscontext.h"
#include "jossinterpreter_p.h"

#include <QSet>

#include <memory>
#include <vector>

class JossPrototypePrivate
{
public:
    void add(std::unique_ptr<JossDefinition> definition);

    // Held by pointer so that a definition keeps its address when the vector grows; interpreters
    // use that address as a key.
    std::vector<std::unique_ptr<JossDefinition>> definitions;
    // The interpreters holding an engine object of this prototype.
    QSet<JossInterpreterPrivate *> interpreters;
};

// With no interpreter registered the definition is only stored, and prototypeObject() installs it
// later. Interpreters that have already built their object get it here.
void JossPrototypePrivate::add(std::unique_ptr<JossDefinition> definition)
{
    JossDefinition *added = definition.get();
    definitions.push_back(std::move(definition));
    for (JossInterpreterPrivate *interpreter : qAsConst(interpreters)) {
        // The copied QJSValue still refers to the same engine object, so the member appears on the
        // object in the table.
        QJSValue object = interpreter->prototypeObjects.value(this);
        interpreter->install(object, added);
    }
}

JossPrototype::JossPrototype()
    : d(new JossPrototypePrivate)
{
}

JossPrototype::~JossPrototype()
{
    // Without this an interpreter would keep an object under a freed address, and a new prototype
    // allocated there would be handed it.
    for (JossInterpreterPrivate *interpreter : qAsConst(d->interpreters))
        interpreter->prototypeObjects.remove(d);
    delete d;
}

void JossPrototype::defineProperty(JossContext *, const QString &name, PropertyGetter getter, PropertySetter setter)
{
    auto definition = std::make_unique<JossDefinition>();
    definition->owner = d;
    definition->name = name;
    definition->getter = getter;
    definition->setter = setter;
    d->add(std::move(definition));
}

void JossPrototype::defineFunction(JossContext *, const QString &name, Function function)
{
    auto definition = std::make_unique<JossDefinition>();
    definition->owner = d;
    definition->name = name;
    definition->function = function;
    d->add(std::move(definition));
}

JossObject JossPrototype::constructObject(JossContext *context, void *object)
{
    // Members may be defined and objects built with a null context; the current interpreter then
    // stands in.
    JossInterpreterPrivate *interpreter = context && context->interpreter()
                                              ? JossInterpreterPrivate::get(context->interpreter())
                                              : JossInterpreterPrivate::current();
    if (!interpreter)
        return JossUndefined();
    QJSValue result = interpreter->engine.newObject();
    result.setPrototype(interpreter->prototypeObject(d));
    interpreter->tag(result, d, object);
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

QJSValue JossInterpreterPrivate::prototypeObject(JossPrototypePrivate *prototype)
{
    // Built once per interpreter, so objects of one type share one prototype object.
    auto it = prototypeObjects.constFind(prototype);
    if (it != prototypeObjects.constEnd())
        return it.value();
    QJSValue object = engine.newObject();
    for (const auto &definition : prototype->definitions)
        install(object, definition.get());
    prototypeObjects.insert(prototype, object);
    // Lets add() reach this interpreter with members defined later.
    prototype->interpreters.insert(this);
    return object;
}

void JossInterpreterPrivate::install(QJSValue &object, JossDefinition *definition)
{
    // The number is the index in definitions, so the fourth one gets 3. A definition installed
    // again keeps its number.
    int number = definitionNumbers.value(definition, -1);
    if (number < 0) {
        number = definitions.size();
        definitions.append(definition);
        definitionNumbers.insert(definition, number);
    }
    const QJSValueList arguments{object, QJSValue(definition->name), QJSValue(number)};
    if (definition->function)
        defineFunction.call(arguments);
    else
        defineAccessor.call(arguments);
}

void JossInterpreterPrivate::tag(const QJSValue &value, const JossPrototypePrivate *prototype, void *object)
{
    // The key is a pair, since one native object can be wrapped under two prototypes. Wrapping the
    // same pair 50000 times adds a single entry.
    const QPair<const void *, void *> key(prototype, object);
    int number = tagNumbers.value(key, -1);
    if (number < 0) {
        number = tags.size();
        tags.append(JossObjectTag{prototype, object});
        tagNumbers.insert(key, number);
    }
    setTag.call(QJSValueList{value, QJSValue(number)});
}

void JossInterpreterPrivate::forgetPrototypes()
{
    for (auto it = prototypeObjects.constBegin(); it != prototypeObjects.constEnd(); ++it)
        it.key()->interpreters.remove(this);
    prototypeObjects.clear();
}

namespace
{

// The member a script function names, with the private pointer of the
// object it was called on; null, with a TypeError thrown, for an object of
// another kind or a member without what is asked of it.
const JossDefinition *memberOf(JossInterpreterPrivate *owner, int definition, int tag, void **object,
                               JossPrototype::Function JossDefinition::*needed = nullptr)
{
    const JossDefinition *found = nullptr;
    // Both numbers come in from the script's side, so a negative or too large one is turned away
    // before at() is reached.
    if (definition >= 0 && definition < owner->definitions.size() && tag >= 0 && tag < owner->tags.size()) {
        found = owner->definitions.at(definition);
        const JossObjectTag &objectTag = owner->tags.at(tag);
        *object = objectTag.object;
        // A member taken to an object of another kind has no private
        // pointer of its kind.
        if (objectTag.prototype != found->owner || (needed && !(found->*needed)))
            found = nullptr;
    }
    if (!found)
        owner->engine.throwError(QJSValue::TypeError, QStringLiteral("Illegal invocation"));
    return found;
}

}

QJSValue JossBridge::call(int definition, int tag, const QJSValue &arguments)
{
    void *object = nullptr;
    // Naming the function field makes memberOf() throw for a plain property, which has no function
    // to call.
    const JossDefinition *found = memberOf(owner, definition, tag, &object, &JossDefinition::function);
    if (!found)
        return QJSValue();
    JossContext context(owner->q, true);
    return found->function(&context, object, JossArguments(arguments)).value();
}

QJSValue JossBridge::get(int definition, int tag)
{
    void *object = nullptr;
    const JossDefinition *found = memberOf(owner, definition, tag, &object);
    // A member without a getter reads as undefined and throws nothing; only a failed lookup
    // throws.
    if (!found || !found->getter)
        return QJSValue();
    JossContext context(owner->q, true);
    return found->getter(&context, object).value();
}

void JossBridge::set(int definition, int tag, const QJSValue &value)
{
    void *object = nullptr;
    const JossDefinition *found = memberOf(owner, definition, tag, &object);
    // A read-only property takes assignments, and drops them.
    if (!found || !found->setter)
        return;
    JossContext context(owner->q, true);
    found->setter(&context, object, JossObject(value));
}
