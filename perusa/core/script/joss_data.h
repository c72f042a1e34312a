#ifndef PERUSA_JOSS_DATA_H
#define PERUSA_JOSS_DATA_H

#include "jossobject.h"

class JossContext;

namespace Perusa
{

class EmbeddedFile;

// The data objects of a document's embedded files, as scripts see them.
class JSData
{
public:
    static void initType(JossContext *context);
    static JossObject wrapFile(JossContext *context, EmbeddedFile *file);
};

}

#endif
