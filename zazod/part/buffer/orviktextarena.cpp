/*
 * Allocates an arena's storage and frees it the same way, by a mapping for large sizes and by
 * malloc for small ones or when mapping fails.
 */
#include "orviktextarena.h"

#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

namespace Zazod
{
namespace
{
// From this size on an arena is a mapping of its own.
constexpr size_t MappedBytes = size_t(4) << 20;
}

TextArena::TextArena(int capacity)
    : m_capacity(capacity)
{
    const size_t bytes = size_t(capacity) * sizeof(QChar);
    if (bytes >= MappedBytes) {
        void *mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped != MAP_FAILED) {
#ifdef MADV_HUGEPAGE
            ::madvise(mapped, bytes, MADV_HUGEPAGE);
#endif
            m_data = static_cast<QChar *>(mapped);
            // Nonzero tells the destructor to use munmap instead of free.
            m_mappedBytes = bytes;
            return;
        }
    }
    // malloc(0) may return null, which the check below would take for a failure.
    m_data = static_cast<QChar *>(std::malloc(qMax<size_t>(bytes, 1)));
    Q_CHECK_PTR(m_data);
}

TextArena::~TextArena()
{
    if (m_mappedBytes)
        ::munmap(m_data, m_mappedBytes);
    else
        std::free(m_data);
}
}
