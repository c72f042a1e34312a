#ifndef PENNA_TEMPLATESCRIPTREGISTRAR_H
#define PENNA_TEMPLATESCRIPTREGISTRAR_H

// Registers the scripts that templates may call.

#include <QString>
#include <QObject>

class QObject;

namespace Penna
{
class TemplateScript;

class TemplateScriptRegistrar
{
public:
    TemplateScriptRegistrar();
    virtual ~TemplateScriptRegistrar();

    // A handle of the script; it lives until unregistered or until owner goes.
    virtual TemplateScript *registerTemplateScript(QObject *owner, const QString &script) = 0;
    virtual void unregisterTemplateScript(TemplateScript *templateScript) = 0;
};
}

Q_DECLARE_INTERFACE(Penna::TemplateScriptRegistrar, "org.vexa.Penna.TemplateScriptRegistrar")

#endif
