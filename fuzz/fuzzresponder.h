#ifndef VEXA_FUZZRESPONDER_H
#define VEXA_FUZZRESPONDER_H

// For harnesses of readers that report a damaged file in a message box:
// every modal request is answered at once with Cancel (a dialog rejected),
// so that no input waits for a person.

#include <vdialogresponder.h>
#include <vmessagebox.h>

namespace VexaFuzz
{
class CancelResponder : public VDialogResponder
{
public:
    Answer respond(const Request &request) override
    {
        Answer answer;
        answer.result = request.kind == MessageBox ? int(VMessageBox::Cancel) : 0;
        return answer;
    }
};

inline void installCancelResponder()
{
    static CancelResponder responder;
    if (VDialogResponder::current() != &responder)
        VDialogResponder::install(&responder);
}
}

#endif
