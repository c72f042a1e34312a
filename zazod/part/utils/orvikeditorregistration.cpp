// Makes the editor component known to hosts that ask the editor chooser for
// one: loading the component registers it under "orvikpart".

#include "orvikglobal.h"

#include <penna/editorchooser.h>

namespace
{
Penna::Editor *hostedEditor()
{
    // A host that obtained the component keeps it while its documents come
    // and go (the last document closing would otherwise take the editor
    // object with it); the component then lasts as long as the process.
    static ZazodGlobal *held = nullptr;
    ZazodGlobal *editor = ZazodGlobal::self();
    if (editor != held) {
        ZazodGlobal::takeReference();
        held = editor;
    }
    return editor;
}

struct EditorRegistration {
    EditorRegistration() { Penna::EditorChooser::registerEditor(QStringLiteral("orvikpart"), hostedEditor); }
};

const EditorRegistration registration;
}
