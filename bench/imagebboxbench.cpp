// The content box of a rendered A4 page at 300 dpi (2480 x 3508): an
// all-white page, which every pixel must be looked at for, and a page of
// text lines inside margins.

#include "benchmain.h"

#include "utils.h"

#include <QGuiApplication>
#include <QImage>

namespace
{

QImage page(bool withText)
{
    QImage image(2480, 3508, QImage::Format_ARGB32);
    image.fill(Qt::white);
    if (withText) {
        for (int y = 300; y < 3200; y += 50) {
            for (int x = 295; x < 2185; x += 3)
                image.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    return image;
}

void BM_ImageBoundingBoxWhite(benchmark::State &state)
{
    static const QImage image = page(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(Perusa::Utils::imageBoundingBox(&image));
}

void BM_ImageBoundingBoxMargins(benchmark::State &state)
{
    static const QImage image = page(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(Perusa::Utils::imageBoundingBox(&image));
}

}

BENCHMARK(BM_ImageBoundingBoxWhite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageBoundingBoxMargins)->Unit(benchmark::kMillisecond);

VEXA_BENCHMARK_MAIN(QGuiApplication)
