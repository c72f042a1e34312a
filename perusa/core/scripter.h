#ifndef PERUSA_SCRIPTER_H
#define PERUSA_SCRIPTER_H

#include "action.h"

#include <QString>

namespace Perusa
{

class DocumentPrivate;
class ScripterPrivate;

// Runs the scripts a document carries against the open document: its own
// scripts at open and those of its actions. Owned by the document until the
// document closes.
class Scripter
{
public:
    explicit Scripter(DocumentPrivate *document);
    ~Scripter();

    // Always a null text: results and errors go to the debug stream only.
    // Types other than JavaScript are ignored.
    QString execute(ScriptType type, const QString &script);

private:
    Scripter(const Scripter &) = delete;
    Scripter &operator=(const Scripter &) = delete;

    ScripterPrivate *const d;
};

}

#endif
