#ifndef VSERVICETYPETRADER_H
#define VSERVICETYPETRADER_H

// Finds the services of a service type among the desktop-entry files of
// the plug-in folders, filtered by a constraint (see VTraderConstraint).
// Offers come by "InitialPreference" (highest first), then in folder order
// and by file name; a file name met again in a later folder is skipped.

#include "vservice.h"

#include <QString>

class VServiceTypeTrader
{
public:
    static VServiceTypeTrader *self();

    // Every valid service of the type that passes the constraint; an
    // invalid constraint gives no offers (and a warning).
    VService::List query(const QString &serviceType, const QString &constraint = QString()) const;
    VService::Ptr preferredService(const QString &serviceType) const;

    template <class T>
    static T *createInstanceFromQuery(const QString &serviceType, const QString &constraint = QString(),
                                      QObject *parent = nullptr, const QVariantList &args = QVariantList(),
                                      QString *error = nullptr)
    {
        const VService::List offers = self()->query(serviceType, constraint);
        T *object = VService::createFirstInstance<T>(offers, nullptr, parent, args, error);
        if (!object && offers.isEmpty() && error)
            *error = noOffersError(serviceType);
        return object;
    }

private:
    VServiceTypeTrader() = default;
    static QString noOffersError(const QString &serviceType);
};

#endif
