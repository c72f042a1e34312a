/*
 * Answers which services can open a MIME type. A query widens the type into a ranked list of
 * names, gathers candidates from the service type trader and, for applications, from the desktop's
 * folders, then picks the candidates that list each name in turn. The order of the result is
 * therefore the ranking, and the preferred service is simply its first entry. The desktop folders
 * are walked again on each query for applications.
 */
#include "vmimetypetrader.h"

#include "vlocalizedstring.h"
#include "vservicetypetrader.h"
#include "vtraderconstraint.h"

#include <QDir>
#include <QDirIterator>
#include <QMimeDatabase>
#include <QMimeType>
#include <QSet>

namespace
{
// The data folders of the desktop, the user's first: $XDG_DATA_HOME (or
// ~/.local/share), then each of $XDG_DATA_DIRS (or /usr/local/share:/usr/share).
QStringList desktopDataDirs()
{
    QStringList dirs;
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    dirs << (home.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : home);
    QString system = qEnvironmentVariable("XDG_DATA_DIRS");
    if (system.isEmpty())
        system = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString &dir : system.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // The comparison is by text, so "/usr/share" and "/usr/share/" both stay. The second then
        // adds nothing, as its entries have paths already seen.
        if (!dirs.contains(dir))
            dirs << dir;
    }
    return dirs;
}

// The applications installed for the desktop: every "applications" folder
// of the data folders, below it too. An entry's identity is its path below
// that folder, and the first folder that has it wins, so a user's copy hides
// the system's. Hidden entries stay out.
VService::List desktopApplications()
{
    VService::List result;
    QSet<QString> seen;
    for (const QString &dataDir : desktopDataDirs()) {
        const QString root = dataDir + QStringLiteral("/applications");
        QStringList files;
        QDirIterator it(root, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // QDirIterator promises no order; sorting keeps the order of equally near applications the
        // same from run to run.
        files.sort();
        const QDir base(root);
        for (const QString &file : qAsConst(files)) {
            // For example, "/usr/share/applications/office/edit.desktop" gets the identity
            // "office/edit.desktop".
            const QString id = base.relativeFilePath(file);
            if (seen.contains(id))
                continue;
            // The identity is taken before the entry is examined, so a user's copy that is marked
            // Hidden, or that gives no service, still masks the system's entry.
            seen.insert(id);
            VService::Ptr service = VService::serviceByDesktopPath(file);
            if (!service || service->type() != QLatin1String("Application")
                || service->property(QStringLiteral("Hidden"), QVariant::Bool).toBool())
                continue;
            result << service;
        }
    }
    return result;
}
}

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
    // An alias resolves to the type's real name, which is added after the alias, so services
    // listing either one match. For a name the database does not know, only the name as given is
    // searched.
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    if (type.isValid()) {
        if (type.name() != mimeType)
            names.append(type.name());
        QStringList level = type.parentMimeTypes();
        // Goes up one generation per round, which gives the nearest-first order. Skipping names
        // already listed keeps a type reached by two ways at its nearest place, and also ends the
        // loop if types name each other as parents.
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
    VService::List offers = VServiceTypeTrader::self()->query(genericServiceType, constraint);
    // Applications are also the desktop's.
    if (genericServiceType == QLatin1String("Application")) {
        // The trader was given the constraint for its own offers, but the desktop's entries have
        // not passed through it, so it is applied here. A constraint that is not valid lets none
        // of them in.
        const VTraderConstraint filter(constraint);
        for (const VService::Ptr &service : desktopApplications()) {
            if (constraint.isEmpty() || (filter.isValid() && filter.matches(*service)))
                offers << service;
        }
    }
    // Names are the outer loop so that nearness outranks the order of the offers. If A lists
    // "text/plain" and B lists "text/x-csrc", a query for "text/x-csrc" gives B, then A, even when
    // A was offered first.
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
