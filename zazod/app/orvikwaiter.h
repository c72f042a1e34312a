#ifndef ORVIK_WAITER_H
#define ORVIK_WAITER_H

// Keeps a process that handed documents to a running instance alive until
// that instance has closed them all, exits, or leaves the session bus.

#include <QObject>
#include <QStringList>

class QCoreApplication;

class ZazodWaiter : public QObject
{
    Q_OBJECT
public:
    ZazodWaiter(QCoreApplication *app, const QString &service, const QStringList &tokens);

public Q_SLOTS:
    void exiting();
    void documentClosed(const QString &token);
    void serviceOwnerChanged(const QString &name, const QString &oldOwner, const QString &newOwner);

private:
    QCoreApplication *m_app;
    QString m_serviceName;
    QStringList m_tokens;
};

#endif
