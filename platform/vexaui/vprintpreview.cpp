#include "vprintpreview.h"

#include "vdialogresponder.h"

#include <QPointer>
#include <QPrintPreviewWidget>

VPrintPreview::VPrintPreview(QPrinter *printer, QWidget *parent)
    : QPrintPreviewDialog(printer, parent)
{
}

VPrintPreview::~VPrintPreview() = default;

QPrintPreviewWidget *VPrintPreview::previewWidget() const
{
    return findChild<QPrintPreviewWidget *>();
}

int VPrintPreview::exec()
{
    if (VDialogResponder *responder = VDialogResponder::current()) {
        // A dialog that is never shown never asks for its pages.
        if (QPrintPreviewWidget *widget = previewWidget())
            widget->updatePreview();
        VDialogResponder::Request request;
        request.kind = VDialogResponder::Dialog;
        request.variant = QLatin1String(metaObject()->className());
        request.caption = windowTitle();
        request.parent = parentWidget();
        request.dialog = this;
        QPointer<VPrintPreview> guard(this);
        const VDialogResponder::Answer answer = responder->respond(request);
        if (guard)
            setResult(answer.result);
        return answer.result;
    }
    return QPrintPreviewDialog::exec();
}
