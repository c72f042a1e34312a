#ifndef PERUSA_CONFIGINTERFACE_H
#define PERUSA_CONFIGINTERFACE_H

#include <QObject>

class VConfigDialog;

namespace Perusa
{

// The extension of a back-end with settings pages of its own in the viewer's
// settings dialog. A back-end derives from it beside Generator and lists it
// with Q_INTERFACES.
class ConfigInterface
{
public:
    virtual ~ConfigInterface() = default;

    // Re-reads the back-end's settings; true when rendering changed.
    virtual bool reparseConfig() = 0;
    virtual void addPages(VConfigDialog *dialog) = 0;
};

}

Q_DECLARE_INTERFACE(Perusa::ConfigInterface, "org.vexa.perusa.ConfigInterface/0.1")

#endif
