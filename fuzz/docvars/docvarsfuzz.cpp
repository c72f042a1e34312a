// libFuzzer harness of document variables: every input is the text of a
// document with one view, whose modelines ("zazod: tab-width 4;") are read
// as at opening, and each of its first lines is read as a variable line.

#include "fuzzcommon.h"

#include "orvikdocument.h"
#include "orvikundomanager.h"
#include "orvikview.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication(true);
    static ZazodDocument *doc = [] {
        auto *d = new ZazodDocument;
        d->setActiveView(new ZazodView(d, nullptr));
        return d;
    }();
    const QString text = VexaFuzz::text(data, size);
    doc->setText(text);
    // The history of earlier inputs would only grow.
    doc->undoManager()->clearUndo();
    doc->undoManager()->clearRedo();
    doc->readVariables();
    doc->readVariables(true);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size() && i < 4; ++i)
        doc->readVariableLine(lines.at(i));
    return 0;
}
