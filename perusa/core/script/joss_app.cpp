/*
 * Provides the app object that document scripts use to ask about the viewer, sound a beep and move
 * through the viewport history. One prototype, filled by initType(), serves the app objects of all
 * documents; what differs is the document pointer that object() attaches to each. The script
 * engine hands that pointer back to the callbacks as void*, and those that act on the document
 * turn it back with documentOf(). Most of the answers about the viewer are fixed values.
 */
#include "joss_app.h"

#include "document.h"
// The script's app object shares the document object's wrapped pointer,
// the document's private part, and reaches the Document through it.
#include "document_p.h"

#include "jossinterpreter.h"
#include "jossprototype.h"
#include "vglobal.h"
#include "vlocale.h"
#include "vnotification.h"

namespace Perusa
{

namespace
{

// Null until initType() first runs, then kept and shared by all interpreters.
JossPrototype *g_appProto = nullptr;

// The plug-ins the viewer says it has.
const char *const s_fake_plugins[] = {"Annots", "EFS", "EScript", "Forms", "ReadOutLoud", "WebLink"};
// Counted from the array, at present 6. The reported number, the length of the plugIns array and
// the index check all use it, so a new name needs adding in one place only.
const int s_num_fake_plugins = int(sizeof(s_fake_plugins) / sizeof(s_fake_plugins[0]));

// The cast from void* checks nothing, so object() must go on attaching a DocumentPrivate and no
// other type.
Document *documentOf(void *object)
{
    return static_cast<DocumentPrivate *>(object)->owner;
}

JossObject appGetFormsVersion(JossContext *, void *)
{
    return JossNumber(8);
}

JossObject appGetLanguage(JossContext *, void *)
{
    // The language comes from the application's locale, not from the document.
    return JossString(JSApp::languageCode(VGlobal::locale()->language()));
}

JossObject appGetNumPlugins(JossContext *, void *)
{
    return JossNumber(s_num_fake_plugins);
}

JossObject appGetPlatform(JossContext *, void *)
{
    return JossString(QStringLiteral("MAC"));
}

JossObject appGetPlugIns(JossContext *context, void *)
{
    // Builds a new array on each call, with one plain object per name stored under the decimal
    // index, "0" to "5".
    JossArray plugins(context, s_num_fake_plugins);
    for (int i = 0; i < s_num_fake_plugins; ++i) {
        JossObject plugin;
        plugin.setProperty(context, QStringLiteral("certified"), true);
        plugin.setProperty(context, QStringLiteral("loaded"), true);
        plugin.setProperty(context, QStringLiteral("name"), s_fake_plugins[i]);
        plugin.setProperty(context, QStringLiteral("path"), QString());
        plugin.setProperty(context, QStringLiteral("version"), 8);
        plugins.setProperty(context, QString::number(i), plugin);
    }
    return plugins;
}

// Serves both printColorProfiles and printerNames, so scripts find an array of length 0 rather
// than an undefined property.
JossObject appGetEmptyArray(JossContext *context, void *)
{
    return JossArray(context, 0);
}

// Answers for viewerType and viewerVariation alike.
JossObject appGetReader(JossContext *, void *)
{
    return JossString(QStringLiteral("Reader"));
}

JossObject appGetViewerVersion(JossContext *, void *)
{
    return JossNumber(8);
}

JossObject appBeep(JossContext *context, void *, const JossArguments &arguments)
{
    // The beep type must be present but its value is not read, so each type makes the same sound.
    if (arguments.count() < 1)
        return context->throwException(QStringLiteral("Missing beep type"));
    VNotification::beep();
    return JossUndefined();
}

JossObject appGetNthPlugInName(JossContext *context, void *, const JossArguments &arguments)
{
    if (arguments.count() < 1)
        return context->throwException(QStringLiteral("Missing plugin index"));
    const int index = arguments.at(0).toInt32(context);
    // With 6 names, indexes 0 to 5 are valid; -1 or 6 raises a script exception instead of reading
    // outside the array.
    if (index < 0 || index >= s_num_fake_plugins)
        return context->throwException(QStringLiteral("PlugIn index out of bounds"));
    return JossString(QString::fromLatin1(s_fake_plugins[index]));
}

JossObject appGoBack(JossContext *, void *object, const JossArguments &)
{
    Document *document = documentOf(object);
    // At the start of the history the call does nothing and raises no exception; appGoForward()
    // treats the end the same way.
    if (!document->historyAtBegin())
        document->setPrevViewport();
    return JossUndefined();
}

JossObject appGoForward(JossContext *, void *object, const JossArguments &)
{
    Document *document = documentOf(object);
    if (!document->historyAtEnd())
        document->setNextViewport();
    return JossUndefined();
}

}

// Maps a locale to a three-letter language code by the first table entry that fits. An entry
// without a country accepts any, so "de" with country AT gives DEU. Portuguese and Chinese need
// their country: "pt" with BR gives PTB, but "pt" with PT matches nothing and falls through to
// ENU, as does any language not in the table.
QString JSApp::languageCode(const QString &locale)
{
    QString language, country, modifier, charset;
    VLocale::splitLocale(locale, language, country, modifier, charset);
    static const struct {
        const char *language;
        const char *country;
        const char *code;
    } codes[] = {
        {"da", nullptr, "DAN"}, {"de", nullptr, "DEU"}, {"en", nullptr, "ENU"}, {"es", nullptr, "ESP"},
        {"fr", nullptr, "FRA"}, {"it", nullptr, "ITA"}, {"ko", nullptr, "KOR"}, {"ja", nullptr, "JPN"},
        {"nl", nullptr, "NLD"}, {"pt", "BR", "PTB"},    {"fi", nullptr, "SUO"}, {"sv", nullptr, "SVE"},
        {"zh", "CN", "CHS"},    {"zh", "TW", "CHT"},
    };
    for (const auto &entry : codes) {
        // The null test must come first, since most entries have no country to compare. Case is
        // ignored for the country but not for the language.
        if (language == QLatin1String(entry.language)
            && (!entry.country || country.compare(QLatin1String(entry.country), Qt::CaseInsensitive) == 0))
            return QString::fromLatin1(entry.code);
    }
    return QStringLiteral("ENU");
}

void JSApp::initType(JossContext *context)
{
    // The flag is static because the prototype is shared: when a second document sets up its
    // interpreter, the call returns here and the properties are not defined twice.
    static bool initialized = false;
    if (initialized)
        return;
    initialized = true;

    if (!g_appProto)
        g_appProto = new JossPrototype;

    g_appProto->defineProperty(context, QStringLiteral("formsVersion"), appGetFormsVersion);
    g_appProto->defineProperty(context, QStringLiteral("language"), appGetLanguage);
    g_appProto->defineProperty(context, QStringLiteral("numPlugIns"), appGetNumPlugins);
    g_appProto->defineProperty(context, QStringLiteral("platform"), appGetPlatform);
    g_appProto->defineProperty(context, QStringLiteral("plugIns"), appGetPlugIns);
    g_appProto->defineProperty(context, QStringLiteral("printColorProfiles"), appGetEmptyArray);
    g_appProto->defineProperty(context, QStringLiteral("printerNames"), appGetEmptyArray);
    g_appProto->defineProperty(context, QStringLiteral("viewerType"), appGetReader);
    g_appProto->defineProperty(context, QStringLiteral("viewerVariation"), appGetReader);
    g_appProto->defineProperty(context, QStringLiteral("viewerVersion"), appGetViewerVersion);

    g_appProto->defineFunction(context, QStringLiteral("beep"), appBeep);
    g_appProto->defineFunction(context, QStringLiteral("getNthPlugInName"), appGetNthPlugInName);
    g_appProto->defineFunction(context, QStringLiteral("goBack"), appGoBack);
    g_appProto->defineFunction(context, QStringLiteral("goForward"), appGoForward);
}

JossObject JSApp::object(JossContext *context, DocumentPrivate *document)
{
    // Needs initType() to have run, as the prototype is null before that. The document pointer
    // passed here is the one the callbacks receive, so the document must outlive the scripts' use
    // of the object.
    return g_appProto->constructObject(context, document);
}

}
