#ifndef MENSURA_CURRENCY_H
#define MENSURA_CURRENCY_H

// The currency category (id 8): the euro, the currencies the euro replaced at
// their fixed rates, and the currencies of the daily euro reference rates,
// whose factors come from the published feed kept in a local cache file.

#include "unitcategory.h"

#include <QString>

#include <vector>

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
    // A conversion between two fixed rates (the euro and the currencies it
    // replaced) never downloads: it only applies a cache that is there.
    // A currency whose rate is not known yet converts to the invalid value.
    Mensura::Value convert(const Mensura::Value &value, Mensura::UnitPtr to) override;

    QString cachePath() const;
    bool ratesPending() const;
    // Whether the rates are pending because the cache file is there but could
    // not be opened or is not well-formed (rather than missing).
    bool cacheUnreadable() const;
    // Whether, among those, what stands at the cache path is no regular
    // file (a FIFO, a device, a folder): such a file is never read, nor
    // replaced by a download.
    bool cacheNotRegular() const;
    // Whether a unit of this category has a factor to convert with: a fixed
    // rate or one read from the feed.
    bool hasRate(const Mensura::UnitPtr &unit) const;

    // For tests only: the feed address, the copy program (a path or a name
    // looked up like the real one) and the time limit of one download (an
    // empty address or program and a limit below 1 restore the defaults).
    static void setFeedUrlForTesting(const QString &url);
    static void setCopyProgramForTesting(const QString &program);
    static void setDownloadTimeLimitForTesting(int msecs);

private:
    bool cacheIsFresh() const;
    void download();
    void applyRates();
    QString feedUrl() const;
    bool rateKnown(const Mensura::UnitPtr &unit) const;

    QString m_cachePath;
    // By table row: whether the unit has a rate to convert with, a fixed one
    // or one read from the feed. Kept apart from the factors, since any
    // factor (the placeholder's too) may come from a rate in the feed.
    std::vector<bool> m_rateKnown;
    bool m_ratesPending;
    bool m_cacheUnreadable;
    bool m_cacheNotRegular;
};

#endif
