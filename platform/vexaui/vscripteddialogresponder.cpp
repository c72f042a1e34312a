/*
 * Stands in for modal dialogs by playing a queue: expect() appends steps, and respond() takes one
 * off the front for each request, checks its kind and variant, and returns its answer.
 * Construction makes it the current responder, and destruction hands that place back.
 */
#include "vscripteddialogresponder.h"

#include <QtGlobal>

VScriptedDialogResponder::VScriptedDialogResponder()
    : m_previous(VDialogResponder::current())
{
    VDialogResponder::install(this);
}

VScriptedDialogResponder::~VScriptedDialogResponder()
{
    // Only the current responder steps down, so destroying this one does not displace another
    // installed after it.
    if (VDialogResponder::current() == this) {
        VDialogResponder::install(m_previous);
    }
}

VScriptedDialogResponder &VScriptedDialogResponder::expect(RequestKind kind, const Answer &answer,
                                                           const QString &variant)
{
    m_script.append(Step{kind, variant, answer});
    return *this;
}

VScriptedDialogResponder &VScriptedDialogResponder::expect(RequestKind kind, int result, const QString &variant)
{
    Answer answer;
    answer.result = result;
    return expect(kind, answer, variant);
}

QList<VDialogResponder::Request> VScriptedDialogResponder::requests() const
{
    return m_requests;
}

int VScriptedDialogResponder::pendingAnswers() const
{
    return m_script.size();
}

void VScriptedDialogResponder::clear()
{
    m_script.clear();
    m_requests.clear();
}

VDialogResponder::Answer VScriptedDialogResponder::respond(const Request &request)
{
    m_requests.append(request);
    if (m_script.isEmpty()) {
        qFatal("Unexpected modal request (no answer scripted): %s", qPrintable(describe(request)));
    }
    // Taken off before interact runs, so a request raised from inside it gets the next step, not
    // this one again.
    const Step step = m_script.takeFirst();
    if (step.kind != request.kind || (!step.variant.isEmpty() && step.variant != request.variant)) {
        qFatal("Unexpected modal request: %s; the script expected a %s%s", qPrintable(describe(request)),
               qPrintable(kindName(step.kind)),
               qPrintable(step.variant.isEmpty() ? QString() : QLatin1Char(' ') + step.variant));
    }
    Answer answer = step.answer;
    // The return value of interact replaces any scripted result.
    if (answer.interact) {
        answer.result = answer.interact(request.dialog);
    }
    return answer;
}
