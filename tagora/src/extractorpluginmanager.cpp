/*
 * Creates the extractor plug-ins the service trader offers, files them by MIME type and looks them
 * up. The constructor does all the loading, so an existing manager does not see plug-ins installed
 * later. Two containers hold the same pointers: m_owned decides their lifetime, m_extractors only
 * serves lookups.
 */
#include "extractorpluginmanager.h"

#include "extractorplugin.h"
#include "vdebug.h"
#include "vservicetypetrader.h"

#include <QMultiHash>
#include <QSet>

namespace Tagora
{

class ExtractorPluginManager::Private
{
public:
    // One instance of every plug-in that could be created, in offer order.
    QList<ExtractorPlugin *> allExtractors() const;

    QMultiHash<QString, ExtractorPlugin *> m_extractors;
    // Every plug-in made, each once, whether it stands under several types
    // or under none.
    QList<ExtractorPlugin *> m_owned;
};

QList<ExtractorPlugin *> ExtractorPluginManager::Private::allExtractors() const
{
    QList<ExtractorPlugin *> extractors;
    const VService::List offers = VServiceTypeTrader::self()->query(QStringLiteral("TagoraExtractor"), QString());
    for (const VService::Ptr &service : offers) {
        QString error;
        ExtractorPlugin *extractor = service->createInstance<ExtractorPlugin>(nullptr, nullptr, QVariantList(), &error);
        if (extractor) {
            extractors.append(extractor);
        } else {
            // A plug-in that cannot be created is logged and skipped, so the remaining offers are
            // still tried.
            vDebugStream(QtCriticalMsg, 0) << "Could not create Extractor: " << service->library();
            vDebugStream(QtCriticalMsg, 0) << error;
        }
    }
    return extractors;
}

ExtractorPluginManager::ExtractorPluginManager(QObject *parent)
    : QObject(parent)
    , d(new Private)
{
    d->m_owned = d->allExtractors();
    for (ExtractorPlugin *extractor : qAsConst(d->m_owned)) {
        const QStringList types = extractor->mimetypes();
        for (const QString &type : types)
            d->m_extractors.insert(type, extractor);
    }
}

ExtractorPluginManager::~ExtractorPluginManager()
{
    // Deletes through m_owned, since m_extractors can hold one plug-in under several keys and
    // would delete it twice.
    qDeleteAll(d->m_owned);
    delete d;
}

QList<ExtractorPlugin *> ExtractorPluginManager::fetchExtractors(const QString &mimetype) const
{
    QList<ExtractorPlugin *> plugins = d->m_extractors.values(mimetype);
    if (plugins.isEmpty()) {
        // The hash is unsorted, so the prefix search visits every entry; a key "text/" serves
        // "text/html" this way.
        for (auto it = d->m_extractors.constBegin(); it != d->m_extractors.constEnd(); ++it) {
            if (mimetype.startsWith(it.key(), Qt::CaseSensitive))
                plugins.append(it.value());
        }
    }
    return plugins;
}

}
