// libFuzzer harness of the bookmark store's reader: every input is a
// bookmarks file read by a store of its own, whose tree is walked (the
// viewer's page references read from each address) and found again by
// address.

#include "fuzzcommon.h"

#include "documentviewport.h"

#include <vbookmark.h>
#include <vbookmarkgroup.h>
#include <vbookmarkmanager.h>
#include <vurl.h>

namespace
{
void walk(const VBookmarkGroup &group, VBookmarkManager *store, int depth, int &budget)
{
    for (VBookmark b = group.first(); !b.isNull() && budget > 0; b = group.next(b), --budget) {
        (void)b.fullText();
        (void)b.icon();
        (void)b.isSeparator();
        const VUrl url = b.url();
        (void)Perusa::DocumentViewport(url.htmlRef());
        (void)store->findByAddress(b.address());
        if (b.isGroup() && depth < 8)
            walk(b.toGroup(), store, depth + 1, budget);
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication(true);
    static int n = 0;
    // The stores are kept per file for the process's life: one name per input.
    const QString path = VexaFuzz::writeInput(data, size, QStringLiteral("bookmarks-%1.xml").arg(++n));
    VBookmarkManager *store = VBookmarkManager::managerForFile(path, QStringLiteral("fuzz"));
    int budget = 2000;
    walk(store->root(), store, 0, budget);
    (void)store->findByAddress(QStringLiteral("/0/1/2"));
    delete store;
    QFile::remove(path);
    return 0;
}
