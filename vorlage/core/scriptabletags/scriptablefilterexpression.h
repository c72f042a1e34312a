#ifndef VORLAGE_SCRIPTABLEFILTEREXPRESSION_H
#define VORLAGE_SCRIPTABLEFILTEREXPRESSION_H

#include "filterexpression.h"

#include <QObject>
#include <QScriptable>

class QScriptContext;
class QScriptEngine;
class QScriptValue;
class ScriptableContext;

// A filter expression made by a script with the "FilterExpression"
// constructor; the script engine owns it.
class ScriptableFilterExpression : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    explicit ScriptableFilterExpression(QObject *parent = nullptr);

    void init(const QString &content, Vorlage::Parser *parser);

public Q_SLOTS:
    QVariant resolve(ScriptableContext *c);
    bool isTrue(ScriptableContext *c);
    bool equals(ScriptableFilterExpression *other, ScriptableContext *scriptableC);

private:
    Vorlage::FilterExpression m_filterExpression;
};

// The script constructor "FilterExpression". The parser argument may be
// the engine's parser or the parser object a script tag factory receives.
QScriptValue ScriptableFilterExpressionConstructor(QScriptContext *context, QScriptEngine *engine);

#endif
