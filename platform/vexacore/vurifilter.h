#ifndef VURIFILTER_H
#define VURIFILTER_H

// The platform's URI filters as far as the system uses them: the search
// filter, which finds the user's preferred search providers for a text,
// and the web-shortcut filter, which turns "<key>:<text>" into the
// provider's search URL.
//
// The providers live in "vurifilterrc": group "General", key
// "PreferredWebShortcuts" lists the keys in order; each key has a group
// "Provider <key>" with "Name", "Icon" and "Query". In the query "\{@}"
// stands for the text encoded as a form value (spaces as "+") and "\{0}"
// for the text percent-encoded as a path ("/" kept, spaces as "%20").

#include "vurifilterdata.h"

#include <QList>
#include <QString>

class VUriFilter
{
public:
    enum SearchFilterType { NormalTextFilter = 0x01, WebShortcutFilter = 0x02 };
    Q_DECLARE_FLAGS(SearchFilterTypes, SearchFilterType)

    static VUriFilter *self();

    // Fills data from its text; false when no filter made anything of it.
    bool filterSearchUri(VUriFilterData &data, SearchFilterTypes types);

    struct SearchProvider {
        QString key;
        QString name;
        QString iconName;
        QString query;
    };
    // The preferred providers, in order, as the configuration holds them.
    static QList<SearchProvider> preferredSearchProviders();
    // Replaces them in the configuration (tests, settings pages).
    static void setPreferredSearchProviders(const QList<SearchProvider> &providers);

private:
    VUriFilter() = default;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VUriFilter::SearchFilterTypes)

#endif
