// The page painter's work per repaint: a full viewport of two pages with
// highlights and black-and-white recolouring, the pixel steps per
// megapixel, nearest-neighbour scaling per megapixel, and a small area of a
// huge page image against the same area of a small one.

#include "benchmain.h"
#include "area.h"
#include "observer.h"
#include "page.h"
#include "page_p.h"
#include "pagepainter.h"
#include "pagepainter_p.h"
#include "settings.h"

#include <QApplication>
#include <QPainter>

#include <memory>

namespace
{

using Perusa::NormalizedRect;

// Drives the painter at two levels: whole calls that paint a page through a QPainter, and single
// pixel steps on a synthetic image. The whole-page benchmarks create the settings object first,
// then build pages whose pixmap is registered for a local observer, and pass that same observer
// when painting. Recolouring is switched through process-wide settings, so a benchmark that turns
// it on has to turn it off again. The pixel steps take their parameters directly and need neither
// settings nor pages.
void setUpSettings()
{
    static bool done = false;
    if (!done) {
        Perusa::Settings::instance(QStringLiteral("perusapagepainterbenchrc"));
        done = true;
    }
}

// Only the first setting follows the argument; the mode, contrast and threshold are written either
// way and stay set after switching off. Contrast 4 and threshold 127 are also what BM_BlackWhite
// passes, which keeps the two comparable.
void setBlackWhite(bool on)
{
    Perusa::SettingsCore::setChangeColors(on);
    Perusa::SettingsCore::setRenderMode(Perusa::SettingsCore::EnumRenderMode::BlackWhite);
    Perusa::Settings::setBWContrast(4);
    Perusa::Settings::setBWThreshold(127);
}

// A page of text-like stripes with its pixmap for the observer.
std::unique_ptr<Perusa::Page> makePage(Perusa::DocumentObserver *observer, int width, int height, int highlights)
{
    std::unique_ptr<Perusa::Page> page(new Perusa::Page(0, width, height, Perusa::Rotation0));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Dark bars 12 pixels high every 24 pixels, inside a margin, so about half of the rows carry
    // dark pixels.
    for (int y = 20; y < height - 20; y += 24)
        painter.fillRect(40, y, width - 80, 12, QColor(30, 30, 30));
    // Painting has to end before the image is converted into the pixmap.
    painter.end();
    page->setPixmap(observer, new QPixmap(QPixmap::fromImage(image)));
    for (int i = 0; i < highlights; ++i) {
        Perusa::RegularAreaRect area;
        // The product is a double before the division, so nothing is truncated: highlight 20 of 40
        // starts at 0.5. With 40 highlights the step is 0.0225 and the height 0.02, so they do not
        // overlap.
        const double top = 0.05 + 0.9 * i / highlights;
        area.append(NormalizedRect(0.1, top, 0.6, top + 0.02));
        Perusa::PagePrivate::get(page.get())->setHighlight(1, &area, QColor(255, 255, 0));
    }
    return page;
}

QImage testImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The masks wrap each channel into 0..255, for example x = 40 gives red 280 & 255 = 24.
        // qRgb() sets full alpha, which makes the values valid in a premultiplied format.
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 7) & 255, (y * 3) & 255, (x + y) & 255);
    }
    return image;
}

void BM_FullViewportRepaint(benchmark::State &state)
{
    setUpSettings();
    setBlackWhite(true);
    Perusa::DocumentObserver observer;
    // Two pages side by side in a 1920 × 1080 viewport, 40 highlights each.
    const int pageWidth = 940;
    const int pageHeight = 1216;
    std::unique_ptr<Perusa::Page> left = makePage(&observer, pageWidth, pageHeight, 40);
    std::unique_ptr<Perusa::Page> right = makePage(&observer, pageWidth, pageHeight, 40);
    QImage viewport(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    // In page pixels: rows 60 to 1139 of 1216, as if scrolled down by 60. The translation by -60
    // below brings row 60 to the top of the viewport.
    const QRect limits(0, 60, pageWidth, 1080);
    for (auto _ : state) {
        QPainter painter(&viewport);
        painter.translate(10, -60);
        PagePainter::paintPageOnPainter(&painter, left.get(), &observer, 63, pageWidth, pageHeight, limits);
        // Translations add up, so the right page starts at x = 10 + 960 = 970 and ends at 1909,
        // within the 1920 columns.
        painter.translate(pageWidth + 20, 0);
        PagePainter::paintPageOnPainter(&painter, right.get(), &observer, 63, pageWidth, pageHeight, limits);
        painter.end();
        benchmark::DoNotOptimize(viewport.constBits());
    }
    state.counters["Mpixels"] = 2.0 * pageWidth * 1080 / 1e6;
    // BM_SmallAreaOfPage reads the same settings without setting them, so leaving this on would
    // change what it measures.
    setBlackWhite(false);
}
BENCHMARK(BM_FullViewportRepaint)->Unit(benchmark::kMillisecond);

// Per megapixel: the image is 1000 × 1000.
void BM_Invert(benchmark::State &state)
{
    QImage image = testImage(1000, 1000);
    for (auto _ : state) {
        PagePainterPrivate::invert(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_Invert)->Unit(benchmark::kMillisecond);

void BM_BlackWhite(benchmark::State &state)
{
    const QImage source = testImage(1000, 1000);
    QImage image = source;
    for (auto _ : state) {
        state.PauseTiming();
        // The assignment only shares the pixels, and detach() makes the real copy while the clock
        // is stopped. Without it the first write would copy inside the timed call; without the
        // reset, later passes would work on pixels already recoloured.
        image = source;
        image.detach();
        state.ResumeTiming();
        PagePainterPrivate::blackWhite(image, 4, 127);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_BlackWhite)->Unit(benchmark::kMillisecond);

void BM_MultiplyBlend(benchmark::State &state)
{
    // Not reset between iterations, so each blend starts from the result of the one before.
    QImage image = testImage(1000, 1000);
    for (auto _ : state) {
        PagePainterPrivate::multiply(image, image.rect(), QColor(255, 255, 200), true);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_MultiplyBlend)->Unit(benchmark::kMillisecond);

// One megapixel of output, scaled up by 1.5 from a 1000 × 1000 pixmap.
void BM_ScalePixmapOnImage(benchmark::State &state)
{
    const QPixmap pixmap = QPixmap::fromImage(testImage(1000, 1000));
    QImage dest;
    for (auto _ : state) {
        // The rectangle is the middle of the 1500 × 1500 result, with 250 pixels left out on each
        // side. The destination is kept across iterations and is null only for the first.
        PagePainter::scalePixmapOnImage(dest, &pixmap, 1500, 1500, QRect(250, 250, 1000, 1000));
        benchmark::DoNotOptimize(dest.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_ScalePixmapOnImage)->Unit(benchmark::kMillisecond);

// A 100 × 100 area of a page image at its own size; arg 0 the page size,
// arg 1 whether a highlight makes the painter use its back buffer.
void BM_SmallAreaOfPage(benchmark::State &state)
{
    setUpSettings();
    const int size = int(state.range(0));
    Perusa::DocumentObserver observer;
    std::unique_ptr<Perusa::Page> page = makePage(&observer, size, size, state.range(1) ? 1 : 0);
    QImage canvas(100, 100, QImage::Format_ARGB32_Premultiplied);
    // Starts at the page's centre: 200 to 299 for size 400, 2000 to 2099 for size 4000. Both sizes
    // thus paint the same number of pixels, and the translation by the negated corner puts them at
    // the canvas origin.
    const QRect limits(size / 2, size / 2, 100, 100);
    for (auto _ : state) {
        QPainter painter(&canvas);
        painter.translate(-limits.topLeft());
        PagePainter::paintPageOnPainter(&painter, page.get(), &observer, 63, size, size, limits);
        painter.end();
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_SmallAreaOfPage)
    ->Args({400, 0})
    ->Args({4000, 0})
    ->Args({400, 1})
    ->Args({4000, 1})
    ->Unit(benchmark::kMicrosecond);

}

VEXA_BENCHMARK_MAIN(QApplication)
