/*
 * Holds a text and the filter results for it, which VUriFilter, as a friend, can write directly
 * into the private fields.
 */
#include "vurifilterdata.h"

VUriFilterData::VUriFilterData() = default;

VUriFilterData::VUriFilterData(const QString &text)
    : m_text(text)
{
}

// Results belong to the previous text, so they are dropped with it; the search options survive the
// change.
void VUriFilterData::setData(const QString &text)
{
    m_text = text;
    m_uri = QUrl();
    m_type = Unknown;
    m_providerNames.clear();
    m_providers.clear();
}

QString VUriFilterData::typedString() const
{
    return m_text;
}

QUrl VUriFilterData::uri() const
{
    return m_uri;
}

VUriFilterData::UriTypes VUriFilterData::uriType() const
{
    return m_type;
}

void VUriFilterData::setSearchFilteringOptions(SearchFilterOptions options)
{
    m_options = options;
}

VUriFilterData::SearchFilterOptions VUriFilterData::searchFilteringOptions() const
{
    return m_options;
}

QStringList VUriFilterData::preferredSearchProviders() const
{
    return m_providerNames;
}

QIcon VUriFilterData::iconForPreferredSearchProvider(const QString &provider) const
{
    // An unknown provider gives a default entry, whose empty icon name ends as a null icon.
    const QString name = m_providers.value(provider).iconName;
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}

QString VUriFilterData::queryForPreferredSearchProvider(const QString &provider) const
{
    return m_providers.value(provider).query;
}
