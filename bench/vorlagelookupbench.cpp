/*
 * Times a single lookup by name through MetaType::lookup, once on a QObject pointer and once on a
 * variant map.
 */
#include "metatype.h"

#include "benchmain.h"

#include <QCoreApplication>
#include <QTimer>

static void BM_LookupObjectProperty(benchmark::State &state)
{
    // A declared property, found by the scan over the meta-object.
    QTimer timer;
    timer.setInterval(250);
    const QVariant value = QVariant::fromValue<QObject *>(&timer);
    const QString name = QStringLiteral("interval");
    for (auto _ : state)
        benchmark::DoNotOptimize(Vorlage::MetaType::lookup(value, name));
}
BENCHMARK(BM_LookupObjectProperty);

static void BM_LookupMapKey(benchmark::State &state)
{
    QVariantMap map;
    // The keys run from key0 to key19, so the lookup of key7 is a hit.
    for (int i = 0; i < 20; ++i)
        map.insert(QStringLiteral("key%1").arg(i), i);
    // Wrapped before the loop, so the conversion to QVariant is not timed.
    const QVariant value = map;
    const QString name = QStringLiteral("key7");
    for (auto _ : state)
        benchmark::DoNotOptimize(Vorlage::MetaType::lookup(value, name));
}
BENCHMARK(BM_LookupMapKey);

VEXA_BENCHMARK_MAIN(QCoreApplication)
