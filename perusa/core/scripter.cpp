#include "scripter.h"

#include "debugarea_p.h"
#include "script/executor_joss.h"

#include "vdebug.h"

namespace Perusa
{

namespace
{
}

class ScripterPrivate
{
public:
    explicit ScripterPrivate(DocumentPrivate *doc)
        : m_doc(doc)
        , m_jsExecutor(nullptr)
    {
    }

    DocumentPrivate *m_doc;
    // Made with the first JavaScript script.
    ExecutorJoss *m_jsExecutor;
};

Scripter::Scripter(DocumentPrivate *document)
    : d(new ScripterPrivate(document))
{
}

Scripter::~Scripter()
{
    delete d->m_jsExecutor;
    delete d;
}

QString Scripter::execute(ScriptType type, const QString &script)
{
    // The script itself may hold anything; only that one runs is logged.
    vDebug(Perusa::DebugArea) << "executing the script:";
    if (type == ScriptJavaScript) {
        if (!d->m_jsExecutor)
            d->m_jsExecutor = new ExecutorJoss(d->m_doc);
        d->m_jsExecutor->execute(script);
    }
    return QString();
}

}
