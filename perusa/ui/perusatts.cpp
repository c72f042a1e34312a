/*
 * Sends text to a speech service on the session bus and follows the jobs it gets back. say()
 * connects on demand and records the job number returned; the service's state signals then lead
 * first to a removal request for a finished job and later to forgetting it. When the service
 * leaves the bus the proxy is dropped, so the next say() connects afresh.
 */
#include "perusatts.h"

#include "orgvexavspeechinterface.h"

#include "vlocalizedstring.h"
#include "vtoolinvocation.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QSet>

namespace
{
const char speechService[] = "org.vexa.vttsd";
const char speechPath[] = "/VSpeech";
// Job states the service reports.
const int jobFinished = 6;
const int jobDeleted = 7;
}

class PerusaTTS::Private
{
public:
    explicit Private(PerusaTTS *qq)
        : q(qq)
        , watcher(QString::fromLatin1(speechService), QDBusConnection::sessionBus(),
                  QDBusServiceWatcher::WatchForUnregistration)
    {
    }

    // Makes the proxy, starting the service first when it is not on the bus.
    void setupIface();

    PerusaTTS *q;
    OrgVexaVSpeechInterface *speech = nullptr;
    // Numbers returned by say(); one leaves the set when the service reports that job deleted, not
    // when it finishes.
    QSet<int> jobs;
    QDBusServiceWatcher watcher;
};

void PerusaTTS::Private::setupIface()
{
    if (speech)
        return;
    const QString service = QString::fromLatin1(speechService);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // interface() is null without a bus connection; the default reply then holds false and the
    // start below is attempted.
    const QDBusReply<bool> reply = bus.interface() ? bus.interface()->isServiceRegistered(service) : QDBusReply<bool>();
    if (!reply.isValid() || !reply.value()) {
        QString error;
        // On failure speech stays null, so say() gives up quietly after the message and a later
        // call tries the start again.
        if (VToolInvocation::startServiceByDesktopName(QStringLiteral("vttsd"), QStringList(), &error) != 0) {
            emit q->errorMessage(i18n("Starting Loquela Text-to-Speech service Failed: %1", error));
            return;
        }
    }
    speech = new OrgVexaVSpeechInterface(service, QString::fromLatin1(speechPath), bus, q);
    speech->setApplicationName(QStringLiteral("Perusa"));
    QObject::connect(speech, &OrgVexaVSpeechInterface::jobStateChanged, q, &PerusaTTS::slotJobStateChanged);
}

PerusaTTS::PerusaTTS(QObject *parent)
    : QObject(parent)
    , d(new Private(this))
{
    connect(&d->watcher, &QDBusServiceWatcher::serviceUnregistered, this, &PerusaTTS::slotServiceUnregistered);
}

PerusaTTS::~PerusaTTS()
{
    // The slot uses d, so the watcher is cut off before it is destroyed together with d.
    disconnect(&d->watcher, nullptr, this, nullptr);
    delete d;
}

void PerusaTTS::say(const QString &text)
{
    if (text.isEmpty())
        return;
    d->setupIface();
    if (!d->speech)
        return;
    QDBusPendingReply<int> reply = d->speech->say(text, 1);
    // Blocks the calling thread until the service answers, because the job number is needed at
    // once; a failed call is dropped without a signal.
    reply.waitForFinished();
    if (reply.isValid() && !reply.isError()) {
        d->jobs.insert(reply.value());
        emit hasSpeechs(true);
    }
}

void PerusaTTS::stopAllSpeechs()
{
    if (!d->speech)
        return;
    // The job set is left alone here; it shrinks as the deletions are reported.
    d->speech->removeAllJobs();
}

void PerusaTTS::slotServiceUnregistered(const QString &service)
{
    if (service == QLatin1String(speechService)) {
        delete d->speech;
        // setupIface() returns early while this pointer is set, so it must be null for a
        // reconnection to happen.
        d->speech = nullptr;
    }
}

void PerusaTTS::slotJobStateChanged(const QString &appId, int jobNum, int state)
{
    // Jobs of other programs are none of ours.
    if (appId != QDBusConnection::sessionBus().baseService() || !d->speech)
        return;
    // With jobs 4 and 5 pending, the end of 4 only requests its removal; its deletion then leaves
    // 5 and signals true, and the deletion of 5 signals false.
    switch (state) {
    case jobFinished:
        d->speech->removeJob(jobNum);
        break;
    case jobDeleted:
        d->jobs.remove(jobNum);
        emit hasSpeechs(!d->jobs.isEmpty());
        break;
    default:
        break;
    }
}
