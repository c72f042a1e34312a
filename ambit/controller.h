#ifndef AMBIT_CONTROLLER_H
#define AMBIT_CONTROLLER_H

// A consumer that can also change activities: create, remove, start, stop,
// rename, set the icon and switch the current one.

#include "consumer.h"

namespace Ambit
{

class ControllerPrivate;

class Controller : public Consumer
{
    Q_OBJECT
    Q_PROPERTY(QString currentActivity READ currentActivity WRITE setCurrentActivity)

public:
    explicit Controller(QObject *parent = nullptr);
    ~Controller() override;

    void setActivityName(const QString &id, const QString &name);
    void setActivityIcon(const QString &id, const QString &icon);
    void setActivityEncrypted(const QString &id, bool encrypted);
    bool setCurrentActivity(const QString &id);
    QString addActivity(const QString &name);
    void removeActivity(const QString &id);
    void stopActivity(const QString &id);
    void startActivity(const QString &id);

private:
    ControllerPrivate *const d;
};

class ControllerPrivate : public QObject
{
    Q_OBJECT
public:
    explicit ControllerPrivate(Controller *parent);

    Controller *const q;
};

}

#endif
