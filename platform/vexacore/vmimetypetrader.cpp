#include "vmimetypetrader.h"

#include "vlocalizedstring.h"
#include "vservicetypetrader.h"

#include <QMimeDatabase>
#include <QMimeType>

VMimeTypeTrader *VMimeTypeTrader::self()
{
    static VMimeTypeTrader *trader = new VMimeTypeTrader;
    return trader;
}

VService::List VMimeTypeTrader::query(const QString &mimeType, const QString &genericServiceType,
                                      const QString &constraint) const
{
    VService::List result;
    if (mimeType.isEmpty())
        return result;
    // The type itself, then its ancestors, nearest first.
    QStringList names{mimeType};
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    if (type.isValid()) {
        if (type.name() != mimeType)
            names.append(type.name());
        QStringList level = type.parentMimeTypes();
        while (!level.isEmpty()) {
            QStringList next;
            for (const QString &parent : qAsConst(level)) {
                if (names.contains(parent))
                    continue;
                names.append(parent);
                next += QMimeDatabase().mimeTypeForName(parent).parentMimeTypes();
            }
            level = next;
        }
    }
    const VService::List offers = VServiceTypeTrader::self()->query(genericServiceType, constraint);
    for (const QString &name : qAsConst(names)) {
        for (const VService::Ptr &service : offers) {
            if (service->hasMimeType(name) && !result.contains(service))
                result.append(service);
        }
    }
    return result;
}

VService::Ptr VMimeTypeTrader::preferredService(const QString &mimeType, const QString &genericServiceType) const
{
    const VService::List offers = query(mimeType, genericServiceType);
    return offers.isEmpty() ? VService::Ptr() : offers.first();
}

QString VMimeTypeTrader::noOffersError(const QString &mimeType, const QString &serviceType)
{
    return i18n("No service of type %1 handles the MIME type %2", serviceType, mimeType);
}
