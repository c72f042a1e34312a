#ifndef MULTIARCHREBASER_H
#define MULTIARCHREBASER_H

// One Mach-O file (thin or fat) mapped whole, with a rebaser for each slice
// that can be moved. The rebasers point into the mapping and live as long as it.

#include "abstractrebaser.h"
#include "protectedbytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class MultiArchRebaser
{
public:
    // Maps path (shared and writable when writable, else private and read-only)
    // and creates the rebasers. Throws an error text when the file cannot be
    // opened, examined or mapped, is too small or is malformed; slices that
    // cannot be moved are reported as warnings and left out.
    MultiArchRebaser(const char *path, bool writable);
    ~MultiArchRebaser();
    MultiArchRebaser(const MultiArchRebaser &) = delete;
    MultiArchRebaser &operator=(const MultiArchRebaser &) = delete;

    const std::vector<std::unique_ptr<AbstractRebaser>> &rebasers() const { return fRebasers; }

    // Pushes the changes of a writable mapping out to the file (asynchronously).
    void commit();
    // Waits until the changes of a writable mapping have reached the file.
    void flush();

private:
    template <typename A> void addRebaser(uint8_t *header, uint8_t *end, const char *path);
    void protectHeader(const uint8_t *header, const uint8_t *end);

    ProtectedBytes fGuard;
    std::vector<std::unique_ptr<AbstractRebaser>> fRebasers;
    uint8_t *fMapping = nullptr;
    size_t fLength = 0;
};

#endif
