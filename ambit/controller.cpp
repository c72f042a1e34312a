#include "controller.h"
#include "manager_p.h"

namespace Ambit
{

ControllerPrivate::ControllerPrivate(Controller *parent)
    : q(parent)
{
}

Controller::Controller(QObject *parent)
    : Consumer(parent)
    , d(new ControllerPrivate(this))
{
}

Controller::~Controller()
{
    delete d;
}

void Controller::setActivityName(const QString &id, const QString &name)
{
    Manager::activities()->SetActivityName(id, name);
}

void Controller::setActivityIcon(const QString &id, const QString &icon)
{
    Manager::activities()->SetActivityIcon(id, icon);
}

void Controller::setActivityEncrypted(const QString &id, bool encrypted)
{
    Q_UNUSED(id);
    Q_UNUSED(encrypted);
}

bool Controller::setCurrentActivity(const QString &id)
{
    QDBusPendingReply<bool> reply = Manager::activities()->SetCurrentActivity(id);
    reply.waitForFinished();
    return !reply.isError() && reply.value();
}

QString Controller::addActivity(const QString &name)
{
    QDBusPendingReply<QString> reply = Manager::activities()->AddActivity(name);
    reply.waitForFinished();
    return reply.isError() ? QString() : reply.value();
}

void Controller::removeActivity(const QString &id)
{
    Manager::activities()->RemoveActivity(id);
}

void Controller::stopActivity(const QString &id)
{
    Manager::activities()->StopActivity(id);
}

void Controller::startActivity(const QString &id)
{
    Manager::activities()->StartActivity(id);
}

}
