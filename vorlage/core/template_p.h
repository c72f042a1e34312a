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
    // Replaces the node list; answers why not (and leaves it) when a node's
    // template cannot be kept alive by this one.
    QString replaceNodeList(const NodeList &list);
    bool keepsAlive(const TemplateImpl *t) const;

    TemplateImpl *const q_ptr;
    mutable Error m_error;
    mutable QString m_errorString;
    NodeList m_nodeList;
    const bool m_smartTrim;
    QPointer<Engine> m_engine;
    // The plug-ins that made this template's nodes and filters stay loaded
    // as long as the template lives, even when its engine is gone.
    QList<PluginPointer> m_plugins;
    // The templates whose nodes stand in the node list.
    QList<Template> m_nodeOwners;
};

}

#endif
