// libFuzzer harness of the XML GUI reader: every input is a GUI file, once
// the window's own (menus, tool bars, action lists built at once) and once a
// client's merged into a window with a fixed GUI and removed again.

#include "fuzzcommon.h"

#include <vaction.h>
#include <vactioncollection.h>
#include <vxmlguiclient.h>
#include <vxmlguifactory.h>
#include <vxmlguiwindow.h>

#include <QAction>

namespace
{
const char *const s_actions[] = {"file_new", "file_open", "file_save", "view_split", "tool", "edit_undo"};

class Client : public VXMLGUIClient
{
public:
    explicit Client(const QString &xml)
    {
        for (const char *name : s_actions)
            actionCollection()->addAction(QLatin1String(name))->setText(QLatin1String(name));
        setXML(xml);
    }
};

const char s_shell[] =
    "<gui name=\"shell\"><MenuBar><Menu name=\"file\"><text>&amp;File</text><Action name=\"file_new\"/>"
    "<Separator/><Action name=\"file_open\"/></Menu><Menu name=\"view\"><Action name=\"view_split\"/>"
    "<ActionList name=\"extra\"/></Menu></MenuBar><ToolBar name=\"mainToolBar\"><Action name=\"file_new\"/>"
    "</ToolBar><Menu name=\"popup\"><Action name=\"view_split\"/></Menu></gui>";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication(true);
    const QString xml = VexaFuzz::text(data, size);
    {
        VXmlGuiWindow window;
        for (const char *name : s_actions)
            window.actionCollection()->addAction(QLatin1String(name));
        window.setXML(xml);
        window.createShellGUI(true);
        QAction plugged(QStringLiteral("plugged"), nullptr);
        plugged.setObjectName(QStringLiteral("plugged"));
        window.plugActionList(QStringLiteral("extra"), {&plugged});
        window.unplugActionList(QStringLiteral("extra"));
    }
    {
        VXmlGuiWindow window;
        for (const char *name : s_actions)
            window.actionCollection()->addAction(QLatin1String(name));
        window.setXML(QString::fromLatin1(s_shell));
        window.createShellGUI(true);
        Client client(xml);
        window.guiFactory()->addClient(&client);
        window.guiFactory()->removeClient(&client);
    }
    return 0;
}
