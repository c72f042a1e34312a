#ifndef AMBIT_CACHEDVALUE_P_H
#define AMBIT_CACHEDVALUE_P_H

// One value cached from the activity manager and filled in the background.
// Fills are numbered: only the answer of the newest fill is stored, older
// answers are dropped. No lock is held across the event loop; every access
// takes the mutex briefly. A reader on the owning thread waits for the newest
// pending call (which runs its completion at once), a reader on another
// thread waits until the newest fill is stored. A signal can be handled
// before the completion of a fill whose answer was sent earlier, so changes
// made while a fill is pending are applied again on top of its answer (every
// change is one the value can take twice).

#include <QDBusPendingCallWatcher>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QWaitCondition>

#include <functional>

namespace Ambit
{

template <typename T> class CachedValue
{
public:
    explicit CachedValue(const T &initial = T())
        : m_value(initial)
    {
    }

    // Records a fill whose call is watched by `watcher`.
    void startFill(QDBusPendingCallWatcher *watcher)
    {
        QMutexLocker lock(&m_mutex);
        const quint64 serial = ++m_requested;
        watcher->setProperty("ambitFill", serial);
        m_pending = watcher;
    }

    // Stores the answer of `watcher` when it is the newest fill; returns
    // whether it was.
    bool finishFill(QDBusPendingCallWatcher *watcher, const T &value)
    {
        QMutexLocker lock(&m_mutex);
        const quint64 serial = watcher->property("ambitFill").toULongLong();
        if (serial != m_requested)
            return false;
        m_value = value;
        for (const auto &change : qAsConst(m_changesDuringFill))
            change(m_value);
        m_changesDuringFill.clear();
        m_stored = serial;
        m_pending = nullptr;
        m_storedCondition.wakeAll();
        return true;
    }

    // A fill that will never complete (its watcher went away) is given up.
    void abandonFills()
    {
        QMutexLocker lock(&m_mutex);
        m_stored = m_requested;
        m_pending = nullptr;
        m_changesDuringFill.clear();
        m_storedCondition.wakeAll();
    }

    bool fillPending() const
    {
        QMutexLocker lock(&m_mutex);
        return m_stored != m_requested;
    }

    T read(const QObject *owner) const
    {
        if (QThread::currentThread() == owner->thread()) {
            for (;;) {
                QPointer<QDBusPendingCallWatcher> pending;
                {
                    QMutexLocker lock(&m_mutex);
                    pending = m_pending;
                }
                if (!pending)
                    break;
                pending->waitForFinished();
                QMutexLocker lock(&m_mutex);
                if (m_pending == pending)
                    break; // not completed through its slot; take what is stored
            }
            QMutexLocker lock(&m_mutex);
            return m_value;
        }
        QMutexLocker lock(&m_mutex);
        while (m_stored != m_requested)
            m_storedCondition.wait(&m_mutex);
        return m_value;
    }

    T peek() const
    {
        QMutexLocker lock(&m_mutex);
        return m_value;
    }

    // Changes the value in place, under the lock; `change` must give the
    // same result when applied twice.
    void update(const std::function<void(T &)> &change)
    {
        QMutexLocker lock(&m_mutex);
        change(m_value);
        if (m_stored != m_requested)
            m_changesDuringFill << change;
    }

    void set(const T &value)
    {
        update([value](T &stored) { stored = value; });
    }

private:
    mutable QMutex m_mutex;
    mutable QWaitCondition m_storedCondition;
    T m_value;
    quint64 m_requested = 0;
    quint64 m_stored = 0;
    QPointer<QDBusPendingCallWatcher> m_pending;
    QList<std::function<void(T &)>> m_changesDuringFill;
};

}

#endif
