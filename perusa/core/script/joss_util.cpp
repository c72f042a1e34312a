/*
 * Offers scripts crackURL, which splits a URL into an object with one property per part. object
 * hands out instances of the prototype that initType creates, so initType comes first.
 */
#include "joss_util.h"

#include "jossinterpreter.h"
#include "jossprototype.h"
#include "vurl.h"

namespace Perusa
{

namespace
{

JossPrototype *g_utilProto = nullptr;

JossObject utilCrackURL(JossContext *context, void *, const JossArguments &arguments)
{
    // The checks run in the order argument, validity, scheme. The first failure throws into the
    // script and returns before a result object is built.
    if (arguments.count() < 1)
        return context->throwException(QStringLiteral("Missing URL argument"));
    const VUrl url(arguments.at(0).toString(context));
    if (!url.isValid())
        return context->throwException(QStringLiteral("Invalid URL"));
    const QString scheme = url.scheme();
    // Only these three schemes pass; an ftp URL throws "Protocol not valid: 'ftp'".
    if (scheme != QLatin1String("file") && scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return context->throwException(QStringLiteral("Protocol not valid: '") + scheme + QLatin1Char('\''));

    JossObject result;
    result.setProperty(context, QStringLiteral("cScheme"), scheme);
    // User, password and fragment are set only when the URL has them, so a script can test for the
    // property. Scheme, host and port are set for every accepted URL.
    if (!url.userName().isEmpty())
        result.setProperty(context, QStringLiteral("cUser"), url.userName());
    if (!url.password().isEmpty())
        result.setProperty(context, QStringLiteral("cPassword"), url.password());
    result.setProperty(context, QStringLiteral("cHost"), url.host());
    result.setProperty(context, QStringLiteral("nPort"), url.port(80));
    if (url.hasFragment())
        result.setProperty(context, QStringLiteral("cFragments"), url.fragment());
    return result;
}

}

void JSUtil::initType(JossContext *context)
{
    static bool initialized = false;
    if (initialized)
        return;
    initialized = true;

    if (!g_utilProto)
        g_utilProto = new JossPrototype;

    g_utilProto->defineFunction(context, QStringLiteral("crackURL"), utilCrackURL);
}

JossObject JSUtil::object(JossContext *context)
{
    return g_utilProto->constructObject(context, nullptr);
}

}
