/*
 * Stores a person's four texts in a shared private object that the constructors fill and the
 * getters only read, so copies of a person go on sharing it.
 */
#include "vaboutperson.h"

class VAboutPersonPrivate : public QSharedData
{
public:
    QString name;
    QString task;
    QString emailAddress;
    QString webAddress;
};

// Allocates even for an empty person, so that the getters can use d without a null check.
VAboutPerson::VAboutPerson()
    : d(new VAboutPersonPrivate)
{
}

VAboutPerson::VAboutPerson(const QString &name, const QString &task, const QString &emailAddress,
                           const QString &webAddress)
    : d(new VAboutPersonPrivate)
{
    d->name = name;
    d->task = task;
    d->emailAddress = emailAddress;
    d->webAddress = webAddress;
}

// These need the complete VAboutPersonPrivate, which the header only declares.
VAboutPerson::VAboutPerson(const VAboutPerson &other) = default;
VAboutPerson &VAboutPerson::operator=(const VAboutPerson &other) = default;
VAboutPerson::~VAboutPerson() = default;

QString VAboutPerson::name() const
{
    return d->name;
}
QString VAboutPerson::task() const
{
    return d->task;
}
QString VAboutPerson::emailAddress() const
{
    return d->emailAddress;
}
QString VAboutPerson::webAddress() const
{
    return d->webAddress;
}
