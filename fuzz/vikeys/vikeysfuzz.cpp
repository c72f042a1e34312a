// libFuzzer harness of the vi key notation: every input is read both as the
// notation a person or a mapping writes ("<c-x>ab<esc>") and as encoded keys.

#include "fuzzcommon.h"

#include "orvikkeyparser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication();
    ZazodViKeyParser *parser = ZazodViKeyParser::self();

    const QString notation = VexaFuzz::text(data, size);
    const QString encoded = parser->encodeKeySequence(notation);
    (void)parser->decodeKeySequence(encoded);
    (void)parser->vi2qt(notation);
    (void)parser->encoded2qt(notation);

    const QString units = VexaFuzz::units(data, size);
    const QString decoded = parser->decodeKeySequence(units);
    (void)parser->encodeKeySequence(decoded);
    (void)parser->encoded2qt(units);
    return 0;
}
