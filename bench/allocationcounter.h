#ifndef ALLOCATIONCOUNTER_H
#define ALLOCATIONCOUNTER_H

// Every allocation of the process is counted, so that benchmarks can report
// allocations and bytes per operation. Include it in one source file of a
// benchmark program: it replaces the global operators new and delete.

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> allocationCount{0};
inline std::atomic<long long> allocatedBytes{0};

void *operator new(std::size_t size)
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

#endif
