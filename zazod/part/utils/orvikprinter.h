#ifndef ORVIK_PRINTER_H
#define ORVIK_PRINTER_H

// Printing of a document, or of the selection of its active view: the
// print dialog with the option pages, then every line painted page by page
// with a renderer of its own in the colour schema chosen for printing,
// with header, footer, line numbers, box and legend as the pages say.

class QPrinter;
class ZazodDocument;

namespace ZazodPrinter
{
// Asks the user and prints; false when the dialog was cancelled or the
// printer could not be written.
bool print(ZazodDocument *doc);

// The page margins, in millimetres, in the application's configuration.
void readSettings(QPrinter &printer);
void writeSettings(QPrinter &printer);
}

#endif
