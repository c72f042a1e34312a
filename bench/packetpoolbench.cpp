// Acquire-and-release pairs of the packet pool on 1 to 8 threads, next to a
// mutex-guarded queue of free buffers doing the same; and the allocations
// either makes once it is built (there must be none).

#include "allocationcounter.h"
#include "packet.h"
#include "packetpool.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <new>

namespace
{
// Each thread takes one buffer and gives it back per iteration, either through the lifetime of a
// Packet bound to the pool or through a deque under a mutex. Both stores are function-local
// statics shared by the threads and built by the first caller, before that caller reads the
// allocation count. A thread holds at most one buffer, so 8 threads leave at least 56 of the 64
// free and neither store runs dry.
const int PacketSize = 4096;
const int PoolSize = 64;

Sonivo::PacketPool &sharedPool()
{
    static Sonivo::PacketPool pool(PacketSize, PoolSize);
    return pool;
}

void BM_PacketPoolAcquireRelease(benchmark::State &state)
{
    Sonivo::PacketPool &pool = sharedPool();
    const long long before = allocationCount.load();
    for (auto _ : state) {
        Sonivo::Packet packet(pool);
        benchmark::DoNotOptimize(packet.data());
    }
    // Counters set by several threads are added up, so only thread 0 reports; otherwise the same
    // allocations would be counted once per thread.
    if (state.thread_index() == 0)
        state.counters["allocations"] = double(allocationCount.load() - before);
}
BENCHMARK(BM_PacketPoolAcquireRelease)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();

struct LockedQueue {
    std::mutex mutex;
    std::deque<char *> free;
    char *memory;
    LockedQueue()
    {
        memory = static_cast<char *>(std::malloc(size_t(PacketSize) * PoolSize));
        for (int i = 0; i < PoolSize; ++i)
            free.push_back(memory + size_t(i) * PacketSize);
    }
};

LockedQueue &sharedQueue()
{
    static LockedQueue queue;
    return queue;
}

void BM_MutexDequeAcquireRelease(benchmark::State &state)
{
    LockedQueue &queue = sharedQueue();
    const long long before = allocationCount.load();
    for (auto _ : state) {
        char *buffer = nullptr;
        {
            // The lock covers the pop alone: the buffer is held unlocked, and each iteration locks
            // twice.
            std::lock_guard<std::mutex> lock(queue.mutex);
            if (!queue.free.empty()) {
                buffer = queue.free.front();
                queue.free.pop_front();
            }
        }
        benchmark::DoNotOptimize(buffer);
        if (buffer) {
            std::lock_guard<std::mutex> lock(queue.mutex);
            queue.free.push_back(buffer);
        }
    }
    if (state.thread_index() == 0)
        state.counters["allocations"] = double(allocationCount.load() - before);
}
BENCHMARK(BM_MutexDequeAcquireRelease)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();
}

BENCHMARK_MAIN();
