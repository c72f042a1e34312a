// libFuzzer harness of the replacement-template builder of search and
// replace: an input is a template, then after a NUL byte the captured texts
// of a match, one per line. Built with and without case conversion and the
// counter, and as escaped plain text.

#include "fuzzcommon.h"

#include "orvikregexpsearch.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication();
    const QString input = VexaFuzz::text(data, size);
    const int split = input.indexOf(QChar(0));
    const QString replacement = split < 0 ? input : input.left(split);
    const QStringList captures = split < 0 ? QStringList{QStringLiteral("match")}
                                           : input.mid(split + 1).split(QLatin1Char('\n'));
    const int counter = size > 0 ? int(data[0]) - 100 : 1;

    (void)ZazodRegExpSearch::buildReplacement(replacement, captures, counter, true);
    (void)ZazodRegExpSearch::buildReplacement(replacement, captures, counter, false);
    (void)ZazodRegExpSearch::buildReplacement(replacement, QStringList(), counter);
    (void)ZazodRegExpSearch::escapePlaintext(replacement);
    return 0;
}
