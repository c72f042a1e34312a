/*
 * Runs a script file and turns what it registers into node factories and filters. The constructor
 * sets up one script engine and publishes the globals for scripts, among them "Library", which is
 * this object. A running script calls addFactory() and addFilter() on it, which only note names;
 * after the run getFactories() and getFilters() look those names up in the global object and wrap
 * what they find. Since nodeFactories() and filters() each run the file, a script's top-level code
 * runs once per call.
 */
#include "scriptabletaglibrary.h"

#include "engine.h"
#include "exception.h"
#include "scriptablecontext.h"
#include "scriptablefilter.h"
#include "scriptablefilterexpression.h"
#include "scriptablenode.h"
#include "scriptablenodefactory.h"
#include "scriptablesafestring.h"
#include "scriptabletemplate.h"
#include "scriptablevariable.h"
#include "scriptutils_p.h"
#include "token.h"

#include <QFile>
#include <QScriptEngine>
#include <QTextStream>

using namespace Vorlage;

namespace
{
QScriptValue tokenToScriptValue(QScriptEngine *engine, const Token &token)
{
    QScriptValue object = engine->newObject();
    object.setProperty(QStringLiteral("tokenType"), token.tokenType, QScriptValue::KeepExistingFlags);
    object.setProperty(QStringLiteral("content"), token.content, QScriptValue::KeepExistingFlags);
    return object;
}

// Missing properties read as 0 and an empty string, so an object with only content set gives a
// token of type 0.
void tokenFromScriptValue(const QScriptValue &object, Token &token)
{
    token.tokenType = object.property(QStringLiteral("tokenType")).toInt32();
    token.content = object.property(QStringLiteral("content")).toString();
}

QScriptValue nodeToScriptValue(QScriptEngine *engine, Node *const &node)
{
    return engine->newQObject(node);
}

void nodeFromScriptValue(const QScriptValue &value, Node *&node)
{
    node = qobject_cast<Node *>(value.toQObject());
}

void registerMetaTypes()
{
    // The static makes the registration run once per process, however many libraries are created.
    static const bool registered = [] {
        qRegisterMetaType<Token>();
        qRegisterMetaType<Token>("Token");
        qRegisterMetaType<Node *>("Vorlage::Node*");
        qRegisterMetaType<Engine *>("Engine*");
        return true;
    }();
    Q_UNUSED(registered)
}
}

ScriptableTagLibrary::ScriptableTagLibrary(QObject *parent)
    : QObject(parent)
    , m_scriptEngine(new QScriptEngine(this))
{
    registerMetaTypes();
    // Without this conversion a script would get a Token as an opaque variant, with no tokenType
    // or content to read.
    qScriptRegisterMetaType<Token>(m_scriptEngine, tokenToScriptValue, tokenFromScriptValue);
    qScriptRegisterMetaType<Node *>(m_scriptEngine, nodeToScriptValue, nodeFromScriptValue);

    QScriptValue global = m_scriptEngine->globalObject();
    const QScriptValue::PropertyFlags flags = QScriptValue::KeepExistingFlags;
    auto publishClass = [&](const QString &name, const QMetaObject *metaObject,
                            QScriptEngine::FunctionSignature constructor) {
        global.setProperty(name, m_scriptEngine->newQMetaObject(metaObject, m_scriptEngine->newFunction(constructor)),
                           flags);
    };
    publishClass(QStringLiteral("Node"), &ScriptableNode::staticMetaObject, ScriptableNodeConstructor);
    publishClass(QStringLiteral("Variable"), &ScriptableVariable::staticMetaObject, ScriptableVariableConstructor);
    publishClass(QStringLiteral("FilterExpression"), &ScriptableFilterExpression::staticMetaObject,
                 ScriptableFilterExpressionConstructor);
    publishClass(QStringLiteral("Template"), &ScriptableTemplate::staticMetaObject, ScriptableTemplateConstructor);
    global.setProperty(QStringLiteral("Library"), m_scriptEngine->newQObject(this), flags);
    // This instance is given no script engine, so its getNode() would throw; tags get their own
    // factories from getFactories().
    global.setProperty(QStringLiteral("AbstractNodeFactory"),
                       m_scriptEngine->newQObject(new ScriptableNodeFactory(this)), flags);
    global.setProperty(QStringLiteral("mark_safe"), m_scriptEngine->newFunction(markSafeFunction), flags);
}

QScriptEngine *ScriptableTagLibrary::scriptEngine() const
{
    return m_scriptEngine;
}

QHash<QString, AbstractNodeFactory *> ScriptableTagLibrary::nodeFactories(const QString &name)
{
    // Cleared first because filters() runs whole files too and so also fills this hash: after
    // filters() on a.qs, the tags of a.qs would otherwise come back with those of b.qs.
    m_factoryNames.clear();
    if (!evaluateScript(name))
        return QHash<QString, AbstractNodeFactory *>();
    return getFactories();
}

QHash<QString, Filter *> ScriptableTagLibrary::filters(const QString &name)
{
    m_filterNames.clear();
    if (!evaluateScript(name))
        return QHash<QString, Filter *>();
    return getFilters();
}

void ScriptableTagLibrary::addFactory(const QString &factoryName, const QString &tagname)
{
    // The tag is the key: one function can serve several tags, and a tag registered twice keeps
    // the later function.
    m_factoryNames.insert(tagname, factoryName);
}

void ScriptableTagLibrary::addFilter(const QString &filterName)
{
    m_filterNames << filterName;
}

bool ScriptableTagLibrary::evaluateScript(const QString &name)
{
    QFile file(name);
    // A file that cannot be opened leads to an empty hash for the caller, not to an exception.
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    const QString program = stream.readAll();
    file.close();

    m_scriptEngine->evaluate(program);
    throwPendingScriptError(m_scriptEngine);
    return true;
}

QHash<QString, AbstractNodeFactory *> ScriptableTagLibrary::getFactories()
{
    QHash<QString, AbstractNodeFactory *> factories;
    const QScriptValue global = m_scriptEngine->globalObject();
    for (auto it = m_factoryNames.constBegin(); it != m_factoryNames.constEnd(); ++it) {
        // Made without a parent, so whoever receives the hash has to see to their deletion, as
        // ScriptableLibraryContainer::clear() does.
        auto *factory = new ScriptableNodeFactory;
        factory->setScriptEngine(m_scriptEngine);
        factory->setFactory(global.property(it.value()));
        factories.insert(it.key(), factory);
    }
    return factories;
}

QHash<QString, Filter *> ScriptableTagLibrary::getFilters()
{
    QHash<QString, Filter *> filters;
    const QScriptValue global = m_scriptEngine->globalObject();
    for (const QString &filterName : qAsConst(m_filterNames)) {
        const QScriptValue filterObject = global.property(filterName);
        // The noted name is that of the script global; the hash key comes from its filterName
        // property. Without that property the key is "undefined", so two such filters share one
        // entry and the later one stays.
        QScriptValue nameValue = filterObject.property(QStringLiteral("filterName"));
        if (!nameValue.isValid())
            nameValue = m_scriptEngine->undefinedValue();
        const QString name = nameValue.toString();
        // An equal name replaces the earlier filter, which nobody else holds.
        delete filters.value(name);
        filters.insert(name, new ScriptableFilter(filterObject, m_scriptEngine));
    }
    // Reading a property can run a script getter and so leave an exception. The filters made so
    // far are in nobody else's hands and are deleted before the error is raised.
    if (m_scriptEngine->hasUncaughtException()) {
        qDeleteAll(filters);
        throwPendingScriptError(m_scriptEngine);
    }
    return filters;
}
