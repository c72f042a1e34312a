#ifndef PERUSA_SCRIPTER_H
#define PERUSA_SCRIPTER_H

#include "action.h"

#include <QString>

namespace Perusa {

class DocumentPrivate;

// Runs the scripts a document carries against the open document. Created
// when the document has scripts; owned by the document.
class Scripter
{
public:
    explicit Scripter(DocumentPrivate *document);
    ~Scripter();

    // The script's result as text; empty for a type it cannot run.
    QString execute(ScriptType type, const QString &script);

private:
    Scripter(const Scripter &) = delete;
    Scripter &operator=(const Scripter &) = delete;

    DocumentPrivate *m_document;
};

}

#endif
