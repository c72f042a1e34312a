/*
 * Inserts the translation catalog when the engine asks the plug-in for its types, then makes the
 * three items creatable from QML as version 0.1 of the URI passed in.
 */
#include "perusaplugin.h"

#include "documentitem.h"
#include "pageitem.h"
#include "thumbnailitem.h"

#include <vglobal.h>
#include <vlocale.h>

#include <QtQml>

PerusaPlugin::PerusaPlugin(QObject *parent)
    : QQmlExtensionPlugin(parent)
{
}

PerusaPlugin::~PerusaPlugin() = default;

void PerusaPlugin::registerTypes(const char *uri)
{
    VGlobal::locale()->insertCatalog(QStringLiteral("org.vexa.perusa"));
    qmlRegisterType<DocumentItem>(uri, 0, 1, "DocumentItem");
    qmlRegisterType<PageItem>(uri, 0, 1, "PageItem");
    qmlRegisterType<ThumbnailItem>(uri, 0, 1, "ThumbnailItem");
}
