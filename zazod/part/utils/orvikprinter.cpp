#include "orvikprinter.h"

#include "orvikdocument.h"

namespace ZazodPrinter
{
bool print(ZazodDocument *doc)
{
    // The page layout and the print dialog join with the renderer.
    Q_UNUSED(doc);
    return false;
}
}
