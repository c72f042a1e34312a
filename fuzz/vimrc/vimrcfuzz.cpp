// libFuzzer harness of the vimrc import of the vi input mode's settings page:
// every input is a vimrc file chosen in the import's file dialog; the
// mappings read from it are applied to the vi state as the page's Apply does.

#include "fuzzcommon.h"

#include "orvikglobal.h"
#include "orvikviinputmodeconfigtab.h"

#include <vdialogresponder.h>
#include <vmessagebox.h>

#include <QDialog>

namespace
{
// Chooses the input's file in the file dialog; cancels everything else.
class ChooseInput : public VDialogResponder
{
public:
    Answer respond(const Request &request) override
    {
        Answer answer;
        if (request.kind == FileDialog) {
            answer.result = QDialog::Accepted;
            answer.value = path;
        } else {
            answer.result = request.kind == MessageBox ? int(VMessageBox::Cancel) : 0;
        }
        return answer;
    }
    QString path;
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication(true);
    static ChooseInput responder;
    VDialogResponder::install(&responder);
    (void)ZazodGlobal::self();
    responder.path = VexaFuzz::writeInput(data, size, QStringLiteral("vimrc"));
    ZazodViInputModeConfigTab tab(nullptr);
    tab.importNormalMappingRow();
    tab.apply();
    return 0;
}
