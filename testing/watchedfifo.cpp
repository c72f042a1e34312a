#include "watchedfifo.h"

#include <QFile>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VexaTest
{
WatchedFifo::WatchedFifo(const QString &path)
    : m_path(path)
{
    m_valid = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (m_valid)
        m_thread = std::thread(&WatchedFifo::watch, this);
}

WatchedFifo::~WatchedFifo()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void WatchedFifo::watch()
{
    const QByteArray name = QFile::encodeName(m_path);
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_wake.wait_for(lock, std::chrono::milliseconds(50), [this]() { return m_stop; })) {
        // Without a reader this open fails at once (ENXIO); with one it
        // succeeds, and closing again gives the reader an end of file.
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_opened = true;
            ::close(fd);
        }
    }
}
}
