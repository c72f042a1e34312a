// libFuzzer harness of the readers of script text: every input is read as
// a document script is before it runs (the catch guard's reading, the
// search for patterns nested too deep), and as the parts of a function
// built at run time.

#include "fuzzcommon.h"

#include "josscatchguard_p.h"
#include "jossinterpreter_p.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication();
    const QString text = VexaFuzz::text(data, size);
    bool readable = true;
    JossCatchGuard::instrument(text, QStringLiteral("__jossCheck"), &readable);
    JossCatchGuard::isParameterList(text);
    JossCatchGuard::isBlockContent(text);
    JossBuiltins::patternTooDeep(text);
    JossBuiltins::sourceMayHoldDeepPattern(text);
    return 0;
}
