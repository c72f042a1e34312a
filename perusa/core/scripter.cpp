#include "scripter.h"

namespace Perusa {

Scripter::Scripter(DocumentPrivate *document)
    : m_document(document)
{
}

Scripter::~Scripter() = default;

QString Scripter::execute(ScriptType type, const QString &script)
{
    // The script engine comes with the document scripts; until then every
    // script is taken as run, with no result.
    Q_UNUSED(type);
    Q_UNUSED(script);
    return QString();
}

}
