#ifndef VURIFILTERDATA_H
#define VURIFILTERDATA_H

// A text handed to the URI filters and what they made of it: the URL it
// stands for and, for the search filter, the user's preferred search
// providers with the query each one would run for the text.

#include <QIcon>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

class VUriFilterData
{
public:
    enum UriTypes { NetProtocol = 0, LocalFile, LocalDir, Executable, Help, Shell, Blocked, Error, Unknown };
    enum SearchFilterOption {
        SearchFilterOptionNone = 0x00,
        RetrieveSearchProvidersOnly = 0x01,
        RetrievePreferredSearchProvidersOnly = 0x02,
        RetrieveAvailableSearchProvidersOnly = 0x04,
    };
    Q_DECLARE_FLAGS(SearchFilterOptions, SearchFilterOption)

    VUriFilterData();
    explicit VUriFilterData(const QString &text);

    void setData(const QString &text);
    QString typedString() const;
    QUrl uri() const;
    UriTypes uriType() const;

    void setSearchFilteringOptions(SearchFilterOptions options);
    SearchFilterOptions searchFilteringOptions() const;

    // The names of the preferred providers, in the user's order.
    QStringList preferredSearchProviders() const;
    QIcon iconForPreferredSearchProvider(const QString &provider) const;
    // A web shortcut ("<key>:<text>") the web-shortcut filter turns into the
    // provider's search URL.
    QString queryForPreferredSearchProvider(const QString &provider) const;

private:
    friend class VUriFilter;

    struct Provider {
        QString iconName;
        QString query;
    };
    QString m_text;
    QUrl m_uri;
    UriTypes m_type = Unknown;
    SearchFilterOptions m_options = SearchFilterOptionNone;
    QStringList m_providerNames;
    QMap<QString, Provider> m_providers;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VUriFilterData::SearchFilterOptions)

#endif
