/*
 * Hashes chunks on a worker thread fed through a bounded queue, or on the caller's thread if none
 * could be started. add() queues a chunk, run() digests in queue order, and result() ends and
 * joins the worker before it reads the hash. The mutex guards the queues and flags but not m_hash,
 * which the worker alone touches until the join.
 */
#include "orviktextdigester.h"

#include <system_error>

namespace Zazod
{
namespace
{
// Chunks kept for reuse at most.
constexpr size_t SpareChunks = 2;
}

// At least one chunk may wait, since with a limit of 0 add() would block forever.
TextDigester::TextDigester(size_t waitingChunks)
    : m_hash(QCryptographicHash::Md5)
    , m_waitingChunks(qMax<size_t>(waitingChunks, 1))
{
    // Where the process has no room left for a thread's stack, the chunks
    // are digested as they come, on the caller's thread.
    try {
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error &) {
    }
}

TextDigester::~TextDigester()
{
    finish();
}

void TextDigester::add(const QByteArray &chunk)
{
    if (!m_thread.joinable()) {
        m_hash.addData(chunk);
        return;
    }
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_taken.wait(lock, [this] { return m_chunks.size() < m_waitingChunks; });
        m_chunks.push_back(chunk);
    }
    m_wake.notify_one();
}

QByteArray TextDigester::spareChunk()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_keepSpareChunks = true;
    if (m_spareChunks.empty())
        return QByteArray();
    QByteArray chunk = std::move(m_spareChunks.front());
    m_spareChunks.pop_front();
    return chunk;
}

QByteArray TextDigester::result()
{
    finish();
    return m_hash.result();
}

void TextDigester::finish()
{
    // A second call, as from the destructor after result(), finds the thread joined already and
    // returns.
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void TextDigester::run()
{
    for (;;) {
        QByteArray chunk;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_done || !m_chunks.empty(); });
            // An empty queue here means that m_done is set; chunks still queued at finish() are
            // digested first.
            if (m_chunks.empty())
                return;
            chunk = m_chunks.front();
            m_chunks.pop_front();
        }
        m_taken.notify_one();
        m_hash.addData(chunk);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_keepSpareChunks && m_spareChunks.size() < SpareChunks)
            m_spareChunks.push_back(std::move(chunk));
    }
}
}
