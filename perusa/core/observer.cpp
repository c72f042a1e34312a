/*
 * Gives each notification an empty default body, so an observer overrides just those it needs;
 * canUnloadPixmap answers true, leaving its page images open to eviction unless it objects.
 */
#include "observer.h"

namespace Perusa
{

DocumentObserver::DocumentObserver() = default;

DocumentObserver::~DocumentObserver() = default;

void DocumentObserver::notifySetup(const QVector<Perusa::Page *> &, int) { }

void DocumentObserver::notifyViewportChanged(bool) { }

void DocumentObserver::notifyPageChanged(int, int) { }

void DocumentObserver::notifyContentsCleared(int) { }

void DocumentObserver::notifyVisibleRectsChanged() { }

void DocumentObserver::notifyZoom(int) { }

bool DocumentObserver::canUnloadPixmap(int) const
{
    return true;
}

void DocumentObserver::notifyCurrentPageChanged(int, int) { }

}
