#ifndef VORLAGE_SCRIPTABLESAFESTRING_H
#define VORLAGE_SCRIPTABLESAFESTRING_H

#include "safestring.h"

#include <QObject>

class QScriptContext;
class QScriptEngine;
class QScriptValue;

// A safe string as scripts see it: its text and its safety mark. Made by
// "mark_safe" and by script filters for their string values; the script
// engine owns those.
class ScriptableSafeString : public QObject
{
    Q_OBJECT

public:
    explicit ScriptableSafeString(QObject *parent = nullptr);

    void setContent(const Vorlage::SafeString &content);
    Vorlage::SafeString wrappedString() const;

public Q_SLOTS:
    bool isSafe() const;
    void setSafety(bool safeness);
    QString rawString() const;

private:
    Vorlage::SafeString m_safeString;
};

// The script function "mark_safe".
QScriptValue markSafeFunction(QScriptContext *context, QScriptEngine *engine);

#endif
