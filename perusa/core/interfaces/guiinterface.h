#ifndef PERUSA_GUIINTERFACE_H
#define PERUSA_GUIINTERFACE_H

#include "vxmlguiclient.h"

#include <QObject>

namespace Perusa
{

// The extension of a back-end that adds actions of its own to the viewer's
// menus and tool bars.
class GuiInterface : protected VXMLGUIClient
{
public:
    ~GuiInterface() override = default;

    VXMLGUIClient *guiClient() { return this; }
};

}

Q_DECLARE_INTERFACE(Perusa::GuiInterface, "org.vexa.perusa.GuiInterface/0.1")

#endif
