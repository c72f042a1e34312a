#ifndef VPRINTPREVIEW_H
#define VPRINTPREVIEW_H

// The print preview of a printer: the toolkit's preview dialog, which asks the
// program for the pages through paintRequested(QPrinter *) and shows what was
// drawn on that printer. Nothing reaches the real printer while it asks.
// exec() passes through the dialog responder; with one installed, the pages
// are asked for first, as showing the dialog would.

#include <QPrintPreviewDialog>

class QPrintPreviewWidget;

class VPrintPreview : public QPrintPreviewDialog
{
    Q_OBJECT
public:
    explicit VPrintPreview(QPrinter *printer, QWidget *parent = nullptr);
    ~VPrintPreview() override;

    // The widget that shows the pages.
    QPrintPreviewWidget *previewWidget() const;

    int exec() override;
};

#endif
