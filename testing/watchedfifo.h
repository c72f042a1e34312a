#ifndef WATCHEDFIFO_H
#define WATCHEDFIFO_H

// A named pipe for tests of code that must never wait for one. Whenever
// something holds it open for reading (an open that waits for a writer, or
// a read), a writer comes at once and goes again, so that the fault shows
// as a failed check instead of a test that hangs; wasOpened() tells.

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace VexaTest
{
class WatchedFifo
{
public:
    // Makes the pipe at path; isValid() tells whether that worked.
    explicit WatchedFifo(const QString &path);
    ~WatchedFifo();

    bool isValid() const { return m_valid; }
    QString path() const { return m_path; }
    // Whether anything opened the pipe for reading.
    bool wasOpened() const { return m_opened; }

private:
    void watch();

    QString m_path;
    bool m_valid = false;
    std::atomic<bool> m_opened{false};
    bool m_stop = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
};
}

#endif
