// Makes the editor component known to hosts that ask the editor chooser for
// one: loading the component registers it under "orvikpart".

#include "orvikglobal.h"

#include <penna/editorchooser.h>

namespace
{
struct EditorRegistration {
    EditorRegistration()
    {
        Penna::EditorChooser::registerEditor(QStringLiteral("orvikpart"),
                                             []() -> Penna::Editor * { return ZazodGlobal::self(); });
    }
};

const EditorRegistration registration;
}
