#ifndef ORVIK_PRINTER_H
#define ORVIK_PRINTER_H

// Printing of a document.

class ZazodDocument;

namespace ZazodPrinter
{
// Prints the document; false when nothing was printed.
bool print(ZazodDocument *doc);
}

#endif
