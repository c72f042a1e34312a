/*
 * Keeps the preferred web search providers in a configuration file and uses them to turn typed
 * text into a search URL. The "General" group lists the provider keys in order, and each key leads
 * to a "Provider" group with the details. filterSearchUri reads the file on each call with
 * non-blank text, so saved changes need no reload. Its normal-text result offers "key:text"
 * strings, the form that its shortcut branch resolves.
 */
#include "vurifilter.h"

#include "vconfig.h"
#include "vconfiggroup.h"

namespace
{
const QString configFile()
{
    return QStringLiteral("vurifilterrc");
}

QString providerGroup(const QString &key)
{
    return QStringLiteral("Provider ") + key;
}

// The provider's URL for a search text; empty when the query is no URL.
QUrl searchUrl(const QString &query, const QString &text)
{
    QString url = query;
    // Spaces are left out of the encoding and then become "+", while a typed plus is already
    // "%2B": "a+b c" gives "a%2Bb+c".
    url.replace(QLatin1String("\\{@}"),
                QString::fromLatin1(QUrl::toPercentEncoding(text, " ")).replace(QLatin1Char(' '), QLatin1Char('+')));
    // This placeholder keeps "/" and writes a space as "%20". Text inserted by the step before
    // can't form a placeholder here, as its braces and backslashes are encoded.
    url.replace(QLatin1String("\\{0}"), QString::fromLatin1(QUrl::toPercentEncoding(text, "/")));
    const QUrl result(url, QUrl::StrictMode);
    if (!result.isValid() || (result.scheme() != QLatin1String("http") && result.scheme() != QLatin1String("https")))
        return QUrl();
    return result;
}
}

VUriFilter *VUriFilter::self()
{
    static VUriFilter filter;
    return &filter;
}

QList<VUriFilter::SearchProvider> VUriFilter::preferredSearchProviders()
{
    VConfig config(configFile(), VConfig::SimpleConfig);
    const QStringList keys = config.group(QStringLiteral("General")).readEntry("PreferredWebShortcuts", QStringList());
    QList<SearchProvider> providers;
    for (const QString &key : keys) {
        const VConfigGroup group = config.group(providerGroup(key));
        SearchProvider provider;
        provider.key = key;
        provider.name = group.readEntry("Name", key);
        provider.iconName = group.readEntry("Icon", QString());
        provider.query = group.readEntry("Query", QString());
        // A listed key without a query is skipped, while a missing name falls back to the key.
        if (!key.isEmpty() && !provider.query.isEmpty())
            providers.append(provider);
    }
    return providers;
}

void VUriFilter::setPreferredSearchProviders(const QList<SearchProvider> &providers)
{
    VConfig config(configFile(), VConfig::SimpleConfig);
    VConfigGroup general = config.group(QStringLiteral("General"));
    // The old list has to be read before it is overwritten below; it is what finds the groups of
    // providers that are no longer listed.
    for (const QString &key : general.readEntry("PreferredWebShortcuts", QStringList()))
        config.deleteGroup(providerGroup(key));
    QStringList keys;
    for (const SearchProvider &provider : providers) {
        keys << provider.key;
        VConfigGroup group = config.group(providerGroup(provider.key));
        group.writeEntry("Name", provider.name);
        group.writeEntry("Icon", provider.iconName);
        group.writeEntry("Query", provider.query);
    }
    general.writeEntry("PreferredWebShortcuts", keys);
    config.sync();
}

bool VUriFilter::filterSearchUri(VUriFilterData &data, SearchFilterTypes types)
{
    const QString text = data.m_text;
    if (text.trimmed().isEmpty())
        return false;
    const QList<SearchProvider> providers = preferredSearchProviders();

    if (types & WebShortcutFilter) {
        const int colon = text.indexOf(QLatin1Char(':'));
        // A colon at the start would mean an empty key. Only the first colon splits: "gg:qt:list"
        // has the key "gg" and the text "qt:list".
        if (colon > 0) {
            const QString key = text.left(colon);
            for (const SearchProvider &provider : providers) {
                if (provider.key != key)
                    continue;
                const QUrl url = searchUrl(provider.query, text.mid(colon + 1));
                // A known key whose query gives no usable URL ends the filtering; the text isn't
                // then tried as normal text.
                if (url.isEmpty())
                    return false;
                data.m_uri = url;
                data.m_type = VUriFilterData::NetProtocol;
                return true;
            }
        }
    }

    if (types & NormalTextFilter) {
        if (providers.isEmpty())
            return false;
        data.m_providerNames.clear();
        data.m_providers.clear();
        for (const SearchProvider &provider : providers) {
            // The map is keyed by name, so of two providers with the same name the first wins, and
            // the name list stays in line with the map.
            if (data.m_providers.contains(provider.name))
                continue;
            data.m_providerNames << provider.name;
            data.m_providers.insert(provider.name, {provider.iconName, provider.key + QLatin1Char(':') + text});
        }
        return true;
    }
    return false;
}
