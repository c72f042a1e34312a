#ifndef FAKEINSTANCE_H
#define FAKEINSTANCE_H

// Another editor application instance as this process sees it over the
// session bus: "/MainApplication" with the instance interface's
// activeSession property and activate() method, served under a service name
// of its own from a thread of its own, so that blocking calls from the test's
// thread are answered.

#include <QObject>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include <atomic>

class FakeInstanceObject : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vexa.Zazod.Application")
    Q_PROPERTY(QString activeSession READ activeSession)
public:
    QString activeSession() const
    {
        if (answerDelay > 0) {
            wake.tryAcquire(1, answerDelay);
        }
        return session;
    }

    QString session;
    std::atomic<int> activations{0};
    // While set, activeSession is only answered after this many milliseconds
    // (or when the fake goes away).
    int answerDelay = 0;
    mutable QSemaphore wake;

public Q_SLOTS:
    void activate() { ++activations; }
};

class FakeInstance
{
public:
    // serviceName: "org.vexa.zazod-" and a number, as a real instance claims it.
    FakeInstance(const QString &serviceName, const QString &session, int answerDelay = 0);
    ~FakeInstance();

    QString serviceName() const { return m_serviceName; }
    bool registered() const { return m_registered; }
    int activations() const { return m_object->activations; }

private:
    Q_DISABLE_COPY(FakeInstance)
    QString m_serviceName;
    QString m_connectionName;
    QThread m_thread;
    FakeInstanceObject *m_object;
    bool m_registered = false;
};

#endif
