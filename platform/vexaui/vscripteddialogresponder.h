#ifndef VSCRIPTEDDIALOGRESPONDER_H
#define VSCRIPTEDDIALOGRESPONDER_H

// A dialog responder for headless tests: records every modal request and
// answers it from a script, in order. A request the script does not expect
// (none left, or of another kind) stops the process at once with a message
// that names the request's caption and text, so a test never hangs on a dialog.

#include "vdialogresponder.h"

#include <QList>

class VScriptedDialogResponder : public VDialogResponder
{
public:
    // Installs itself; the destructor puts back the responder it replaced.
    VScriptedDialogResponder();
    ~VScriptedDialogResponder() override;

    // The next request must be of this kind (and, unless variant is empty,
    // of this variant); it gets this answer.
    VScriptedDialogResponder &expect(RequestKind kind, const Answer &answer, const QString &variant = QString());
    VScriptedDialogResponder &expect(RequestKind kind, int result, const QString &variant = QString());

    // Every request answered so far, oldest first.
    QList<Request> requests() const;
    // Scripted answers not used yet.
    int pendingAnswers() const;
    void clear();

    Answer respond(const Request &request) override;

private:
    struct Step {
        RequestKind kind;
        QString variant;
        Answer answer;
    };
    QList<Step> m_script;
    QList<Request> m_requests;
    VDialogResponder *m_previous;
};

#endif
