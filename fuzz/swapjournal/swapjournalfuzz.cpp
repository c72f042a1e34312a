// libFuzzer harness of the crash journal's replay: every input is a journal
// replayed into a document of a few lines, reset before each input.

#include "fuzzcommon.h"
#include "fuzzresponder.h"

#include "orvikdocument.h"
#include "orvikundomanager.h"
#include "orvikswapfile.h"

#include <QDataStream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication(true);
    VexaFuzz::installCancelResponder();
    static ZazodDocument *doc = new ZazodDocument;
    doc->setText(QStringLiteral("line 0\nline 1\nline 2 with more text\n\nline 4"));
    QByteArray bytes = VexaFuzz::bytes(data, size);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    (void)doc->swapFile()->recover(stream, false);
    // The history of earlier inputs would only grow.
    doc->undoManager()->clearUndo();
    doc->undoManager()->clearRedo();
    return 0;
}
