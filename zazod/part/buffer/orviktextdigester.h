#ifndef ORVIK_TEXTDIGESTER_H
#define ORVIK_TEXTDIGESTER_H

// The MD5 digest of the chunks of a file handed to it, taken on a thread of
// its own while the caller decodes or writes them. Owned by one load or save.

#include <QByteArray>
#include <QCryptographicHash>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Zazod
{
class TextDigester
{
public:
    // At most waitingChunks chunks wait for the digest: one that falls
    // behind holds up the caller rather than a copy of the whole file.
    explicit TextDigester(size_t waitingChunks = 16);
    ~TextDigester();
    TextDigester(const TextDigester &) = delete;
    TextDigester &operator=(const TextDigester &) = delete;

    // The chunk is shared, not copied: the caller must not change it.
    void add(const QByteArray &chunk);
    // A chunk the digest is done with, to read the next one into without
    // fresh memory; null when there is none.
    QByteArray spareChunk();
    // Waits for every chunk added; nothing may be added after.
    QByteArray result();

private:
    void finish();
    void run();

    QCryptographicHash m_hash;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_taken;
    std::deque<QByteArray> m_chunks;
    // Kept only once a caller asks for them.
    std::deque<QByteArray> m_spareChunks;
    bool m_keepSpareChunks = false;
    const size_t m_waitingChunks;
    bool m_done = false;
    std::thread m_thread;
};
}

#endif
