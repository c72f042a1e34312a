#ifndef VORLAGE_SCRIPTABLENODEFACTORY_H
#define VORLAGE_SCRIPTABLENODEFACTORY_H

#include "node.h"

#include <QPointer>
#include <QScriptEngine>
#include <QScriptValue>

// The factory of one script tag: calls the script's factory function with
// the tag's text and the parser. As the script global "AbstractNodeFactory"
// it gives scripts smartSplit.
class ScriptableNodeFactory : public Vorlage::AbstractNodeFactory
{
    Q_OBJECT

public:
    explicit ScriptableNodeFactory(QObject *parent = nullptr);

    void setScriptEngine(QScriptEngine *engine);
    void setFactory(QScriptValue factoryMethod);

    Vorlage::Node *getNode(const QString &tagContent, Vorlage::Parser *p) const override;
    void setEngine(Vorlage::Engine *engine) override;

private:
    QPointer<QScriptEngine> m_scriptEngine;
    QScriptValue m_factoryMethod;
};

#endif
