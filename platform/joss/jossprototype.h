#ifndef JOSS_JOSSPROTOTYPE_H
#define JOSS_JOSSPROTOTYPE_H

#include "jossobject.h"

#include <QString>

class JossArguments;
class JossContext;
class JossInterpreter;
class JossPrototypePrivate;

// The members shared by every object of one script type: native getters,
// setters and functions, each handed the private pointer of the object it
// is called on. The definitions are kept once; each interpreter gets its
// own engine objects for them, built the first time it needs them, since a
// script value belongs to one engine.
class JossPrototype
{
public:
    typedef JossObject (*PropertyGetter)(JossContext *context, void *object);
    typedef void (*PropertySetter)(JossContext *context, void *object, const JossObject &value);
    typedef JossObject (*Function)(JossContext *context, void *object, const JossArguments &arguments);

    JossPrototype();
    ~JossPrototype();

    // Without a setter the property is read-only.
    void defineProperty(JossContext *context, const QString &name, PropertyGetter getter,
                        PropertySetter setter = nullptr);
    void defineFunction(JossContext *context, const QString &name, Function function);

    JossObject constructObject(JossContext *context, void *object);
    // The interpreter built from the result uses it as its global object.
    JossGlobalObject constructGlobalObject(void *object);

private:
    JossPrototype(const JossPrototype &) = delete;
    JossPrototype &operator=(const JossPrototype &) = delete;

    friend class JossInterpreter;
    JossPrototypePrivate *const d;
};

#endif
