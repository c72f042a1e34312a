#ifndef PERUSA_JOSS_APP_H
#define PERUSA_JOSS_APP_H

#include "jossobject.h"

#include <QString>

class JossContext;

namespace Perusa
{

class DocumentPrivate;

// The application object "app" of document scripts: fixed answers about the
// viewer and its plug-ins, the beep and history steps.
class JSApp
{
public:
    static void initType(JossContext *context);
    static JossObject object(JossContext *context, DocumentPrivate *document);
    // The three-letter code of a locale's language ("pt_BR" gives "PTB").
    static QString languageCode(const QString &locale);
};

}

#endif
