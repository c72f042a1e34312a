#ifndef VORLAGE_SCRIPTABLETEMPLATE_H
#define VORLAGE_SCRIPTABLETEMPLATE_H

#include "template.h"

#include <QObject>
#include <QScriptable>

class QScriptContext;
class QScriptEngine;
class QScriptValue;
class ScriptableContext;

// A template made by a script with the "Template" constructor; keeps the
// template alive as long as the wrapper lives.
class ScriptableTemplate : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    explicit ScriptableTemplate(Vorlage::Template t, QObject *parent = nullptr);

public Q_SLOTS:
    QString render(ScriptableContext *c) const;
    QObjectList nodeList() const;
    void setNodeList(const QObjectList &list);

private:
    Vorlage::Template m_template;
};

// The script constructor "Template": content, name, parent object.
QScriptValue ScriptableTemplateConstructor(QScriptContext *context, QScriptEngine *engine);

#endif
