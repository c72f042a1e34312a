#ifndef PERUSATTS_H
#define PERUSATTS_H

#include <QObject>
#include <QStringList>

// The client of the desktop's text-to-speech service; the page view creates
// one on first use as its child.
class PerusaTTS : public QObject
{
    Q_OBJECT
public:
    explicit PerusaTTS(QObject *parent);
    ~PerusaTTS() override;

    // Queues a text for speaking.
    void say(const QString &text);
    // Stops everything queued or speaking.
    void stopAllSpeechs();
    QStringList queued() const;

Q_SIGNALS:
    void hasSpeechs(bool has);
    void errorMessage(const QString &message);

private:
    QStringList m_queued;
};

#endif
