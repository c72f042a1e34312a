#include "vexaprint.h"

#include "vprintdialog.h"

#include <QVariant>
#include <QWidget>

namespace VexaPrint
{
QPrintDialog *createPrintDialog(QPrinter *printer, PageSelectPolicy pageSelectPolicy,
                                const QList<QWidget *> &customTabs, QWidget *parent)
{
    auto *dialog = new VPrintDialog(printer, parent);
    // Either way the dialog offers a page range; with SystemSelectsPages the
    // printing system applies it and the application prints every page.
    dialog->setProperty("vexaPageSelectPolicy", QVariant(int(pageSelectPolicy)));
    if (!customTabs.isEmpty()) {
        dialog->setOptionTabs(customTabs);
    }
    return dialog;
}

QPrintDialog *createPrintDialog(QPrinter *printer, const QList<QWidget *> &customTabs, QWidget *parent)
{
    return createPrintDialog(printer, ApplicationSelectsPages, customTabs, parent);
}

QPrintDialog *createPrintDialog(QPrinter *printer, QWidget *parent)
{
    return createPrintDialog(printer, ApplicationSelectsPages, QList<QWidget *>(), parent);
}
}
