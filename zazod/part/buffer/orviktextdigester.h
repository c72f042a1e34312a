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
    TextDigester();
    ~TextDigester();
    TextDigester(const TextDigester &) = delete;
    TextDigester &operator=(const TextDigester &) = delete;

    // The chunk is shared, not copied: the caller must not change it.
    void add(const QByteArray &chunk);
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
    bool m_done = false;
    std::thread m_thread;
};
}

#endif
