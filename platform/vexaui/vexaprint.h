#ifndef VEXAPRINT_H
#define VEXAPRINT_H

// Building the print dialog with the application's extra option pages.

#include <QList>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace VexaPrint
{
enum PageSelectPolicy { ApplicationSelectsPages = 0, SystemSelectsPages = 1 };

// A print dialog for the printer with the given option pages (the dialog owns
// them); the caller deletes the dialog. Its exec() goes through the dialog responder.
QPrintDialog *createPrintDialog(QPrinter *printer, PageSelectPolicy pageSelectPolicy,
                                const QList<QWidget *> &customTabs, QWidget *parent = nullptr);
QPrintDialog *createPrintDialog(QPrinter *printer, const QList<QWidget *> &customTabs, QWidget *parent = nullptr);
QPrintDialog *createPrintDialog(QPrinter *printer, QWidget *parent = nullptr);
}

#endif
