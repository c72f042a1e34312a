/*
 * Keeps the host-side state of a part's browser extension: which actions are enabled and whether
 * dropped URLs are wanted. The part emits enableAction(), the constructor's own connection records
 * it, and isActionEnabled() answers from that record, so a host that connects late can still ask.
 */
#include "browserextension.h"

#include "readonlypart.h"

#include <QSet>

namespace Plexa
{
class BrowserExtensionPrivate
{
public:
    QSet<QByteArray> enabled;
    bool urlDropHandling = false;
};

BrowserExtension::BrowserExtension(ReadOnlyPart *parent)
    : QObject(parent)
    , d(new BrowserExtensionPrivate)
{
    // Keep track of what the part enabled, for isActionEnabled().
    connect(this, &BrowserExtension::enableAction, this, [this](const char *name, bool enabled) {
        // A null name is ignored here, and isActionEnabled() answers false for it.
        if (!name) {
            return;
        }
        if (enabled) {
            // QByteArray copies the characters, so the caller's string need not outlive the
            // signal.
            d->enabled.insert(QByteArray(name));
        } else {
            d->enabled.remove(QByteArray(name));
        }
    });
}

BrowserExtension::~BrowserExtension() = default;

BrowserExtension *BrowserExtension::childObject(QObject *object)
{
    // Looks at direct children alone, so the extension of a part nested deeper is not mistaken for
    // this object's.
    return object ? object->findChild<BrowserExtension *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool BrowserExtension::isActionEnabled(const char *name) const
{
    return name && d->enabled.contains(QByteArray(name));
}

void BrowserExtension::setURLDropHandlingEnabled(bool enable)
{
    d->urlDropHandling = enable;
}

bool BrowserExtension::isURLDropHandlingEnabled() const
{
    return d->urlDropHandling;
}
}
