#ifndef PENNA_CONFIGINTERFACE_H
#define PENNA_CONFIGINTERFACE_H

// Settings of a document or view addressed by key ("line-numbers", "backup-on-save-local", ...).

#include <QStringList>
#include <QVariant>
#include <QObject>

namespace Penna
{
class ConfigInterface
{
public:
    ConfigInterface();
    virtual ~ConfigInterface();

    virtual QStringList configKeys() const = 0;
    // An invalid variant for an unknown key.
    virtual QVariant configValue(const QString &key) = 0;
    // Unknown keys and values of the wrong type are ignored.
    virtual void setConfigValue(const QString &key, const QVariant &value) = 0;
};
}

Q_DECLARE_INTERFACE(Penna::ConfigInterface, "org.vexa.Penna.ConfigInterface")

#endif
