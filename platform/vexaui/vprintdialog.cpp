#include "vprintdialog.h"

#include "vdialogresponder.h"

VPrintDialog::VPrintDialog(QPrinter *printer, QWidget *parent)
    : QPrintDialog(printer, parent)
{
}

VPrintDialog::~VPrintDialog() = default;

int VPrintDialog::exec()
{
    if (VDialogResponder *responder = VDialogResponder::current()) {
        VDialogResponder::Request request;
        request.kind = VDialogResponder::PrintDialog;
        request.variant = QStringLiteral("print");
        request.caption = windowTitle();
        request.parent = parentWidget();
        request.dialog = this;
        const VDialogResponder::Answer answer = responder->respond(request);
        setResult(answer.result);
        return answer.result;
    }
    return QPrintDialog::exec();
}
