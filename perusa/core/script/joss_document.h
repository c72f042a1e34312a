#ifndef PERUSA_JOSS_DOCUMENT_H
#define PERUSA_JOSS_DOCUMENT_H

#include "jossobject.h"

class JossContext;

namespace Perusa
{

class DocumentPrivate;

// The document object "Doc" of document scripts, which is also their global
// object.
class JSDocument
{
public:
    static void initType(JossContext *context);
    // Makes the document prototype on first use.
    static JossGlobalObject wrapDocument(DocumentPrivate *document);
};

}

#endif
