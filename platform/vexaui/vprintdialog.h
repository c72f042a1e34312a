#ifndef VPRINTDIALOG_H
#define VPRINTDIALOG_H

// The toolkit's print dialog whose exec() passes through the dialog responder.

#include <QPrintDialog>

class VPrintDialog : public QPrintDialog
{
    Q_OBJECT
public:
    explicit VPrintDialog(QPrinter *printer, QWidget *parent = nullptr);
    ~VPrintDialog() override;

    int exec() override;
};

#endif
