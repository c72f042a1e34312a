/*
 * Answers a query by building a VService from each desktop file found, dropping those that fail a
 * test, and sorting the rest. preferredService() is the head of that same list, so both agree on
 * the order. No results are kept between calls, so each query costs a full scan.
 */
#include "vservicetypetrader.h"

#include "vdebug.h"
#include "vlocalizedstring.h"
#include "vstandarddirs.h"
#include "vtraderconstraint.h"

#include <algorithm>

namespace
{
const int traderArea = 7014;
}

VServiceTypeTrader *VServiceTypeTrader::self()
{
    // Made on first use and never deleted, so it stays usable during exit.
    static VServiceTypeTrader *trader = new VServiceTypeTrader;
    return trader;
}

VService::List VServiceTypeTrader::query(const QString &serviceType, const QString &constraint) const
{
    VService::List result;
    const VTraderConstraint filter(constraint);
    // Checked before the scan, so a bad constraint costs no file reads.
    if (!filter.isValid()) {
        vWarning(traderArea) << "trader: invalid constraint" << constraint << ":" << filter.errorString();
        return result;
    }
    // The files are read on every query: plug-ins installed meanwhile count.
    const QStringList files = VGlobal::dirs()->findAllResources("services", QStringLiteral("*.desktop"),
                                                                VStandardDirs::NoDuplicates | VStandardDirs::Recursive);
    for (const QString &file : files) {
        VService::Ptr service(new VService(file));
        if (!service->isValid() || !service->hasServiceType(serviceType))
            continue;
        if (service->property(QStringLiteral("Hidden")).toString().toLower() == QLatin1String("true"))
            continue;
        if (!filter.matches(*service))
            continue;
        result.append(service);
    }
    // Stability keeps the search order among equals: a, b, c with preferences 1, 5, 1 become b, a,
    // c.
    std::stable_sort(result.begin(), result.end(), [](const VService::Ptr &a, const VService::Ptr &b) {
        return a->initialPreference() > b->initialPreference();
    });
    return result;
}

VService::Ptr VServiceTypeTrader::preferredService(const QString &serviceType) const
{
    const VService::List offers = query(serviceType);
    return offers.isEmpty() ? VService::Ptr() : offers.first();
}

QString VServiceTypeTrader::noOffersError(const QString &serviceType)
{
    return i18n("No service matching the requirements was found (service type %1)", serviceType);
}
