#ifndef VORLAGE_SCRIPTABLENODE_H
#define VORLAGE_SCRIPTABLENODE_H

#include "node.h"

#include <QPointer>
#include <QScriptEngine>
#include <QScriptValue>

// A node built by a script with the "Node" constructor: rendering calls
// the script's render function. Its object name is the script node's.
class ScriptableNode : public Vorlage::Node
{
    Q_OBJECT

public:
    explicit ScriptableNode(QObject *parent = nullptr);

    void setScriptEngine(QScriptEngine *engine);
    void init(const QScriptValue &concreteNode, const QScriptValue &renderMethod);
    QScriptEngine *engine() const;

    void render(Vorlage::OutputStream *stream, Vorlage::Context *c) const override;

public Q_SLOTS:
    void setNodeList(const QString &name, const QObjectList &);

private:
    // Templates may outlive the engine that owns the script engine.
    QPointer<QScriptEngine> m_scriptEngine;
    QScriptValue m_concreteNode;
    QScriptValue m_renderMethod;
};

// The script constructor "Node": the name of the script node function,
// then that node's own arguments.
QScriptValue ScriptableNodeConstructor(QScriptContext *context, QScriptEngine *engine);

#endif
