#ifndef CONFIGDIALOGBENCH_H
#define CONFIGDIALOGBENCH_H

// Shared by the configuration dialog benchmarks: runs the editor object's
// configuration dialog, work seeing it before it ends with result.

#include "orvikglobal.h"

#include <vscripteddialogresponder.h>

#include <QString>
#include <QWidget>

#include <functional>

namespace ConfigDialogBench
{
inline void runDialog(int result, const std::function<void(QWidget *)> &work)
{
    VDialogResponder::Answer answer;
    answer.interact = [result, work](QWidget *dialog) {
        work(dialog);
        return result;
    };
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::Dialog, answer, QStringLiteral("VPageDialog"));
    ZazodGlobal::self()->configDialog(nullptr);
}
}

#endif
