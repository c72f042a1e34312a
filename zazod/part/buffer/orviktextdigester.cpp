#include "orviktextdigester.h"

namespace Zazod
{
TextDigester::TextDigester()
    : m_hash(QCryptographicHash::Md5)
    , m_thread([this] { run(); })
{
}

TextDigester::~TextDigester()
{
    finish();
}

namespace
{
// Chunks waiting at most: a digest that falls behind holds up the caller
// rather than a copy of the whole file.
constexpr size_t MaxWaitingChunks = 16;
}

void TextDigester::add(const QByteArray &chunk)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_taken.wait(lock, [this] { return m_chunks.size() < MaxWaitingChunks; });
        m_chunks.push_back(chunk);
    }
    m_wake.notify_one();
}

QByteArray TextDigester::result()
{
    finish();
    return m_hash.result();
}

void TextDigester::finish()
{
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
            if (m_chunks.empty())
                return;
            chunk = m_chunks.front();
            m_chunks.pop_front();
        }
        m_taken.notify_one();
        m_hash.addData(chunk);
    }
}
}
