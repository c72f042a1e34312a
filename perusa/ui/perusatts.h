#ifndef PERUSATTS_H
#define PERUSATTS_H

#include <QObject>

// The client of the desktop's text-to-speech service on the session bus;
// the page view creates one on first use as its child. It starts the
// service when it is not running, sends each text as one job and tells
// with hasSpeechs whether jobs of its own are still pending.
class PerusaTTS : public QObject
{
    Q_OBJECT
public:
    explicit PerusaTTS(QObject *parent);
    ~PerusaTTS() override;

    // Speaks the text; nothing for an empty one or when no service can be
    // reached. Waits for the service to accept the job.
    void say(const QString &text);
    // Asks the service to drop this client's jobs; nothing when not
    // connected.
    void stopAllSpeechs();

Q_SIGNALS:
    void hasSpeechs(bool has);
    // Only when the service could not be started.
    void errorMessage(const QString &message);

private Q_SLOTS:
    void slotServiceUnregistered(const QString &service);
    void slotJobStateChanged(const QString &appId, int jobNum, int state);

private:
    class Private;
    Private *d;
};

#endif
