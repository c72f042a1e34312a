/*
 * Exposes an embedded file to scripts as an object with getters and no setters. wrapFile ties the
 * EmbeddedFile pointer to the shared prototype, and the getters get that pointer back as void *
 * and read the file at the moment of access. initType has to run before the first wrapFile,
 * because it creates the prototype.
 */
#include "joss_data.h"

#include "embeddedfile.h"

#include "jossinterpreter.h"
#include "jossprototype.h"

namespace Perusa
{

namespace
{

JossPrototype *g_dataProto = nullptr;

// The cast is unchecked. It holds because wrapFile is the one place that builds objects from this
// prototype, and it takes an EmbeddedFile.
EmbeddedFile *fileOf(void *object)
{
    return static_cast<EmbeddedFile *>(object);
}

JossObject dataGetCreationDate(JossContext *context, void *object)
{
    return JossDate(context, fileOf(object)->creationDate());
}

JossObject dataGetDescription(JossContext *, void *object)
{
    return JossString(fileOf(object)->description());
}

// Serves both MIMEType and path, so a script reads an empty string there rather than undefined.
JossObject dataGetEmptyString(JossContext *, void *)
{
    return JossString(QString());
}

JossObject dataGetModDate(JossContext *context, void *object)
{
    return JossDate(context, fileOf(object)->modificationDate());
}

JossObject dataGetName(JossContext *, void *object)
{
    return JossString(fileOf(object)->name());
}

JossObject dataGetSize(JossContext *, void *object)
{
    return JossNumber(fileOf(object)->size());
}

}

void JSData::initType(JossContext *context)
{
    static bool initialized = false;
    if (initialized)
        return;
    initialized = true;

    if (!g_dataProto)
        g_dataProto = new JossPrototype;

    g_dataProto->defineProperty(context, QStringLiteral("creationDate"), dataGetCreationDate);
    g_dataProto->defineProperty(context, QStringLiteral("description"), dataGetDescription);
    g_dataProto->defineProperty(context, QStringLiteral("MIMEType"), dataGetEmptyString);
    g_dataProto->defineProperty(context, QStringLiteral("modDate"), dataGetModDate);
    g_dataProto->defineProperty(context, QStringLiteral("name"), dataGetName);
    g_dataProto->defineProperty(context, QStringLiteral("path"), dataGetEmptyString);
    g_dataProto->defineProperty(context, QStringLiteral("size"), dataGetSize);
}

JossObject JSData::wrapFile(JossContext *context, EmbeddedFile *file)
{
    return g_dataProto->constructObject(context, file);
}

}
