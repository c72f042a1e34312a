#ifndef VORLAGE_SCRIPTABLEVARIABLE_H
#define VORLAGE_SCRIPTABLEVARIABLE_H

#include "variable.h"

#include <QObject>
#include <QScriptable>

class QScriptContext;
class QScriptEngine;
class QScriptValue;
class ScriptableContext;

// A template variable made by a script with the "Variable" constructor.
class ScriptableVariable : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    explicit ScriptableVariable(QObject *parent = nullptr);

    void setContent(const QString &content);

public Q_SLOTS:
    QVariant resolve(ScriptableContext *c);
    bool isTrue(ScriptableContext *c);

private:
    Vorlage::Variable m_variable;
};

// The script constructor "Variable".
QScriptValue ScriptableVariableConstructor(QScriptContext *context, QScriptEngine *engine);

#endif
