// Unit conversion: conversions, lookups, values, building the record of
// categories, and currencies with a cached or freshly downloaded feed.

#include "categories/currency.h"
#include "converter.h"
#include "converter_p.h"
#include "unitcategory.h"
#include "value.h"

#include <networking.h>
#include <threadedhttpserver.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "allocationcounter.h"
#include "benchmain.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include <utime.h>

using namespace Mensura;

namespace
{
QString feedFixture()
{
    return QStringLiteral(MENSURA_TEST_DATA "/eurofxref-daily.xml");
}

// Sets the access and modification times to the given number of seconds before now, so a cache
// file can be made to look fresh (10) or days old without waiting.
bool setAge(const QString &path, qint64 seconds)
{
    const time_t when = time_t(QDateTime::currentMSecsSinceEpoch() / 1000 - seconds);
    struct utimbuf times = {when, when};
    return utime(QFile::encodeName(path).constData(), &times) == 0;
}

void BM_ConvertByName(benchmark::State &state)
{
    const Value km(1.0, QStringLiteral("km"));
    const QString mile = QStringLiteral("mi");
    for (auto _ : state)
        benchmark::DoNotOptimize(km.convertTo(mile).number());
}
// Runs with 1, 2, 4 and 8 threads, each with its own Value. Wall time shows whether the threads
// hold each other up, which CPU time would hide when they wait on a lock.
BENCHMARK(BM_ConvertByName)->ThreadRange(1, 8)->UseRealTime();

void BM_ConvertById(benchmark::State &state)
{
    const Value km(1.0, QStringLiteral("km"));
    for (auto _ : state)
        benchmark::DoNotOptimize(km.convertTo(2024).number());
}
BENCHMARK(BM_ConvertById)->ThreadRange(1, 8)->UseRealTime();

void BM_ConvertByUnit(benchmark::State &state)
{
    const Value km(1.0, QStringLiteral("km"));
    // The target unit is looked up before the loop, so searching for it by name is not part of the
    // measured time.
    const UnitPtr mile = Converter().unit(QStringLiteral("mi"));
    for (auto _ : state)
        benchmark::DoNotOptimize(km.convertTo(mile).number());
}
BENCHMARK(BM_ConvertByUnit)->ThreadRange(1, 8)->UseRealTime();

// A name found in length (id 0), late ones (fuel efficiency 11, time 10,
// frequency 15) and one found nowhere, after all 18 categories.
void BM_UnitLookup(benchmark::State &state, const char *name)
{
    // Converter and text are made once, outside the loop, which leaves only the search in the
    // timing.
    const Converter converter;
    const QString text = QString::fromUtf8(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.unit(text).data());
}
BENCHMARK_CAPTURE(BM_UnitLookup, length_km, "km");
BENCHMARK_CAPTURE(BM_UnitLookup, time_second, "second");
BENCHMARK_CAPTURE(BM_UnitLookup, fuel_l100km, "L/100 km");
BENCHMARK_CAPTURE(BM_UnitLookup, frequency_rpm, "RPM");
BENCHMARK_CAPTURE(BM_UnitLookup, nowhere, "no such unit");

void BM_ValueConstruction(benchmark::State &state)
{
    const UnitPtr metre = Converter().unit(2010);
    // The counter runs for the whole process, so the value before the loop is subtracted and the
    // rest divided by the iterations: a rise of 1000 over 500 iterations is reported as 2.
    const long long before = allocationCount.load();
    for (auto _ : state) {
        Value value(2.5, metre);
        benchmark::DoNotOptimize(value.number());
    }
    state.counters["allocations/value"] = benchmark::Counter(double(allocationCount.load() - before),
                                                             benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ValueConstruction);

void BM_BuildRecord(benchmark::State &state)
{
    Converter warmUp; // the catalogue and the functors exist once per process
    const long long bytesBefore = allocatedBytes.load();
    const long long countBefore = allocationCount.load();
    int units = 0;
    for (auto _ : state) {
        auto record = std::make_unique<ConverterPrivate>();
        // Starts again for each record, so that the counter after the loop holds the units of one
        // record and not the sum over all iterations.
        units = 0;
        for (UnitCategory *category : qAsConst(record->categories))
            units += category->units().size();
        benchmark::DoNotOptimize(units);
    }
    state.counters["units"] = units - 1; // without the invalid unit
    state.counters["bytes/record"] = benchmark::Counter(double(allocatedBytes.load() - bytesBefore),
                                                        benchmark::Counter::kAvgIterations);
    state.counters["allocations/record"] = benchmark::Counter(double(allocationCount.load() - countBefore),
                                                              benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildRecord)->Unit(benchmark::kMillisecond);

// With a fresh cache: one lock and one file-status query per conversion.
void BM_CurrencyConvertFreshCache(benchmark::State &state)
{
    // With the network reported as down, the rates have to come from the cache file written below.
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Unconnected);
    Currency currency;
    // QFile::copy does not overwrite an existing file, so a cache left by another benchmark has to
    // go first.
    QFile::remove(currency.cachePath());
    if (!QFile::copy(feedFixture(), currency.cachePath()) || !setAge(currency.cachePath(), 10)) {
        state.SkipWithError("cannot write the cache");
        return;
    }
    const Value dollars(10, currency.unit(QStringLiteral("USD")));
    const UnitPtr euro = currency.unit(QStringLiteral("EUR"));
    for (auto _ : state)
        benchmark::DoNotOptimize(currency.convert(dollars, euro).number());
    // Conversions that yield an invalid value would still produce a timing, so one more result is
    // checked outside the loop.
    if (!currency.convert(dollars, euro).isValid())
        state.SkipWithError("the cached rates were not applied");
}
BENCHMARK(BM_CurrencyConvertFreshCache);

// The first conversion of a new category reads the cache: 33 rates.
void BM_CurrencyParseFeed(benchmark::State &state)
{
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Unconnected);
    std::unique_ptr<Currency> currency;
    for (auto _ : state) {
        // Making the category, the cache file and the two units is preparation and is kept out of
        // the timing. Only the conversion, which has to read the feed, is measured.
        state.PauseTiming();
        currency = std::make_unique<Currency>();
        QFile::remove(currency->cachePath());
        QFile::copy(feedFixture(), currency->cachePath());
        setAge(currency->cachePath(), 10);
        const Value dollars(10, currency->unit(QStringLiteral("USD")));
        const UnitPtr euro = currency->unit(QStringLiteral("EUR"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(currency->convert(dollars, euro).number());
        state.PauseTiming();
        // The category is destroyed while the clock is stopped, so its teardown is not charged to
        // the conversion.
        currency.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CurrencyParseFeed)->Unit(benchmark::kMicrosecond);

// A stale cache: the project's conduitclient fetches the feed from a
// loopback server; mostly the program's start.
void BM_CurrencyRefresh(benchmark::State &state)
{
    VexaTest::ThreadedHttpServer server;
    if (!server.listen()) {
        state.SkipWithError("no port on 127.0.0.1");
        return;
    }
    QFile fixture(feedFixture());
    fixture.open(QIODevice::ReadOnly);
    server.setResource("/stats/eurofxref/eurofxref-daily.xml", fixture.readAll());
    // Points the download at the loopback server. The setting is static, so it outlives this
    // function unless it is reset.
    Currency::setFeedUrlForTesting(server.url(QStringLiteral("/stats/eurofxref/eurofxref-daily.xml")).toString());
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Connected);
    Currency currency;
    const Value dollars(10, currency.unit(QStringLiteral("USD")));
    const UnitPtr euro = currency.unit(QStringLiteral("EUR"));
    for (auto _ : state) {
        state.PauseTiming();
        // The file is copied in only when it is missing. Later iterations can keep the one already
        // there, because its age is set again below.
        if (!QFile::exists(currency.cachePath()))
            QFile::copy(feedFixture(), currency.cachePath());
        // 3 * 86400 is 259200 seconds, or three days. It is applied in every iteration, since a
        // refresh would leave a new file that the next conversion could use as it is.
        setAge(currency.cachePath(), 3 * 86400);
        state.ResumeTiming();
        benchmark::DoNotOptimize(currency.convert(dollars, euro).number());
    }
    // Without a single request the loop would have timed conversions from the old cache, so such a
    // run is marked as an error.
    if (server.requestCount("/stats/eurofxref/eurofxref-daily.xml") == 0)
        state.SkipWithError("nothing was downloaded");
    // Network status and feed address are shared by the whole process, so both are put back for
    // whatever runs next. The early return above comes before either is changed.
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Unconnected);
    Currency::setFeedUrlForTesting(QString());
}
// The download runs in a separate program, so wall time is the one that includes it. The iteration
// count is fixed at 20 because each one starts that program.
BENCHMARK(BM_CurrencyRefresh)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
}

int main(int argc, char **argv)
{
    // Nothing of the user's is touched and nothing reaches the internet: a
    // data folder of its own, the build's copy client first on PATH, and the
    // network reported as down except for the loopback refresh.
    QTemporaryDir dataHome;
    // The environment is set before the application object and the benchmarks exist, so they and
    // the programs they start see these values. The folder lives until main returns and is then
    // removed.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    // The build's folder is put in front and the user's PATH kept behind it, so other programs are
    // still found.
    qputenv("PATH", QByteArray(CONDUITCLIENT_DIR) + ':' + qgetenv("PATH"));
    Stratum::NetworkingTesting::setStatus(Stratum::Networking::Unconnected);
    QCoreApplication app(argc, argv);

    return VexaBenchmark::runSpecified(argc, argv);
}
