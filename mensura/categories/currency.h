#ifndef MENSURA_CURRENCY_H
#define MENSURA_CURRENCY_H

// The currency category (id 8): the euro, the currencies the euro replaced at
// their fixed rates, and the currencies of the daily euro reference rates,
// whose factors come from the published feed kept in a local cache file.

#include "unitcategory.h"

#include <QString>

// The address of the daily euro reference-rate feed.
extern const char currencyFeedUrl[];

class Currency : public Mensura::UnitCategory
{
public:
    Currency();
    ~Currency() override;

    using Mensura::UnitCategory::convert;
    // Makes sure the cached feed is there, no older than a day where the
    // network allows a download, and applied to the factors; then converts.
    // A currency whose rate is not known yet converts to the invalid value.
    Mensura::Value convert(const Mensura::Value &value, Mensura::UnitPtr to) override;

    QString cachePath() const;
    bool ratesPending() const;

    // For tests only: the feed address and the time limit of one download
    // (an empty address and a limit below 1 restore the defaults).
    static void setFeedUrlForTesting(const QString &url);
    static void setDownloadTimeLimitForTesting(int msecs);

private:
    bool cacheIsFresh() const;
    void download();
    void applyRates();
    QString feedUrl() const;

    QString m_cachePath;
    bool m_ratesPending;
};

#endif
