// libFuzzer harness of the exchange-rate cache reader: every input is the
// cached rate feed, fresh enough not to be fetched again, applied by a new
// currency category at its first conversion.

#include "fuzzcommon.h"

#include "categories/currency.h"
#include "value.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication();
    // No download ever: a stale cache would be fetched with a program that
    // only fails.
    Currency::setCopyProgramForTesting(QStringLiteral("false"));
    Currency::setFeedUrlForTesting(QStringLiteral("file:///nonexistent/feed.xml"));
    Currency currency;
    VexaFuzz::writeInputAt(data, size, currency.cachePath());
    const Mensura::UnitPtr euro = currency.unit(QStringLiteral("EUR"));
    for (const char *code : {"USD", "JPY", "GBP", "CHF", "DEM"}) {
        const Mensura::UnitPtr unit = currency.unit(QLatin1String(code));
        (void)currency.convert(Mensura::Value(100.0, unit), euro);
        (void)currency.hasRate(unit);
    }
    return 0;
}
