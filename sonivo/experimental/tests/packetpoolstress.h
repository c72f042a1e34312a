#ifndef SONIVO_PACKETPOOLSTRESS_H
#define SONIVO_PACKETPOOLSTRESS_H

// Several threads take packets from one pool and hand them to several
// others that let them go, so that releases run on many threads at once.
// Each packet carries an owner mark: taking a packet that somebody still
// holds is counted as a fault. Used by the ordinary test and by the
// ThreadSanitizer build of it.

#include "packet.h"
#include "packetpool.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

struct PacketPoolStressResult {
    long long acquired = 0;
    long long doubleOwnership = 0;
    long long dataCorrupted = 0;
    int unusedAtEnd = -1;
};

inline PacketPoolStressResult stressPacketPool(int poolSize, int acquirers, int releasers, int packetsPerAcquirer)
{
    const int packetSize = 64;
    Sonivo::PacketPool pool(packetSize, poolSize);
    std::vector<std::atomic<int>> owners(static_cast<size_t>(poolSize));
    for (auto &owner : owners)
        owner.store(0);

    std::mutex mutex;
    std::condition_variable ready;
    std::deque<Sonivo::Packet> handedOver;
    std::atomic<int> acquirersLeft{acquirers};
    std::atomic<long long> acquired{0}, doubleOwnership{0}, corrupted{0};
    const char *base = nullptr;
    {
        Sonivo::Packet first(pool);
        base = first.data();
    }
    // The packets are one block; the first one taken is not always at its
    // start, so find the lowest address.
    {
        std::vector<Sonivo::Packet> all;
        for (int i = 0; i < poolSize; ++i)
            all.emplace_back(pool);
        for (const auto &packet : all) {
            if (packet.data() < base)
                base = packet.data();
        }
    }

    auto acquire = [&](int id) {
        for (int n = 0; n < packetsPerAcquirer;) {
            Sonivo::Packet packet(pool);
            if (packet.isNull()) {
                std::this_thread::yield();
                continue;
            }
            const int index = int((packet.data() - base) / packetSize);
            int expected = 0;
            if (!owners[size_t(index)].compare_exchange_strong(expected, id))
                doubleOwnership.fetch_add(1);
            std::memset(packet.data(), id, packetSize);
            packet.setSize(packetSize);
            {
                std::lock_guard<std::mutex> lock(mutex);
                handedOver.push_back(packet);
            }
            ready.notify_one();
            ++n;
            acquired.fetch_add(1);
        }
        if (acquirersLeft.fetch_sub(1) == 1)
            ready.notify_all();
    };

    auto release = [&] {
        while (true) {
            Sonivo::Packet packet;
            {
                std::unique_lock<std::mutex> lock(mutex);
                ready.wait(lock, [&] { return !handedOver.empty() || acquirersLeft.load() == 0; });
                if (handedOver.empty())
                    return;
                packet = handedOver.front();
                handedOver.pop_front();
            }
            const int index = int((packet.data() - base) / packetSize);
            const int owner = owners[size_t(index)].load();
            for (int i = 0; i < packetSize; ++i) {
                if (packet.data()[i] != char(owner)) {
                    corrupted.fetch_add(1);
                    break;
                }
            }
            owners[size_t(index)].store(0);
            // The last handle goes here, on this thread.
            packet = Sonivo::Packet();
        }
    };

    std::vector<std::thread> threads;
    for (int i = 0; i < acquirers; ++i)
        threads.emplace_back(acquire, i + 1);
    for (int i = 0; i < releasers; ++i)
        threads.emplace_back(release);
    for (auto &thread : threads)
        thread.join();

    PacketPoolStressResult result;
    result.acquired = acquired.load();
    result.doubleOwnership = doubleOwnership.load();
    result.dataCorrupted = corrupted.load();
    result.unusedAtEnd = pool.unusedPackets();
    return result;
}

#endif
