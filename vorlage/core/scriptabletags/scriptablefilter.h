#ifndef VORLAGE_SCRIPTABLEFILTER_H
#define VORLAGE_SCRIPTABLEFILTER_H

#include "filter.h"

#include <QPointer>
#include <QScriptEngine>
#include <QScriptValue>

// A filter written as a script function. The function's "isSafe" property
// says whether safe input stays safe.
class ScriptableFilter : public Vorlage::Filter
{
public:
    ScriptableFilter(QScriptValue filterObject, QScriptEngine *engine);
    ~ScriptableFilter() override;

    QVariant doFilter(const QVariant &input, const QVariant &argument, bool autoescape) const override;
    bool isSafe() const override;

private:
    QScriptValue m_filterObject;
    // Templates may outlive the engine that owns the script engine.
    QPointer<QScriptEngine> m_scriptEngine;
};

#endif
