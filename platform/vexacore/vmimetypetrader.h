#ifndef VMIMETYPETRADER_H
#define VMIMETYPETRADER_H

// Finds the services of a service type that handle a MIME type: those that
// list the type itself come first, then those that list one of the types it
// derives from ("text/x-csrc" is also "text/plain"), nearest first; each
// part in the order of the service type trader.

#include "vservice.h"

#include <QString>

class VMimeTypeTrader
{
public:
    static VMimeTypeTrader *self();

    VService::List query(const QString &mimeType, const QString &genericServiceType = QStringLiteral("Application"),
                         const QString &constraint = QString()) const;
    VService::Ptr preferredService(const QString &mimeType,
                                   const QString &genericServiceType = QStringLiteral("Application")) const;

    // The first offer of "Plexa/ReadOnlyPart" for the MIME type that gives
    // an object of interface T.
    template <class T>
    static T *createPartInstanceFromQuery(const QString &mimeType, QWidget *parentWidget = nullptr,
                                          QObject *parent = nullptr, const QString &constraint = QString(),
                                          const QVariantList &args = QVariantList(), QString *error = nullptr)
    {
        return createInstanceFromQuery<T>(mimeType, QStringLiteral("Plexa/ReadOnlyPart"), parentWidget, parent,
                                          constraint, args, error);
    }

    template <class T>
    static T *createInstanceFromQuery(const QString &mimeType, const QString &serviceType,
                                      QWidget *parentWidget = nullptr, QObject *parent = nullptr,
                                      const QString &constraint = QString(), const QVariantList &args = QVariantList(),
                                      QString *error = nullptr)
    {
        const VService::List offers = self()->query(mimeType, serviceType, constraint);
        T *object = VService::createFirstInstance<T>(offers, parentWidget, parent, args, error);
        if (!object && offers.isEmpty() && error)
            *error = noOffersError(mimeType, serviceType);
        return object;
    }

private:
    VMimeTypeTrader() = default;
    static QString noOffersError(const QString &mimeType, const QString &serviceType);
};

#endif
