#ifndef VORLAGE_TEMPLATE_P_H
#define VORLAGE_TEMPLATE_P_H

#include "pluginpointer_p.h"
#include "template.h"

#include <QPointer>

namespace Vorlage
{

class TemplatePrivate
{
public:
    TemplatePrivate(const Engine *engine, bool smartTrim, TemplateImpl *t);

    NodeList compileString(const QString &str);
    void setError(Error type, const QString &message) const;

    TemplateImpl *const q_ptr;
    mutable Error m_error;
    mutable QString m_errorString;
    NodeList m_nodeList;
    const bool m_smartTrim;
    QPointer<Engine> m_engine;
    // The plug-ins that made this template's nodes and filters stay loaded
    // as long as the template lives, even when its engine is gone.
    QList<PluginPointer> m_plugins;
};

}

#endif
