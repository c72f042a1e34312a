// Turning an A4 page image rendered at 300 dpi (2480 x 3508, ARGB32) by one,
// two and three quarter turns, as a rotation job does on a worker thread;
// and the GUI thread's only share, turning the pixmap into an image.

#include "benchmain.h"

#include "rotationjob.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

namespace
{

QImage a4Page()
{
    QImage image(2480, 3508, QImage::Format_ARGB32);
    image.fill(Qt::white);
    for (int y = 200; y < 3300; y += 40) {
        for (int x = 200; x < 2280; ++x)
            image.setPixel(x, y, qRgb(20, 20, 20));
    }
    return image;
}

void BM_RotationJobRun(benchmark::State &state)
{
    static const QImage source = a4Page();
    const Perusa::Rotation target = Perusa::Rotation(state.range(0));
    for (auto _ : state) {
        Perusa::RotationJob job(source, Perusa::Rotation0, target, nullptr);
        job.run();
        benchmark::DoNotOptimize(job.image().constBits());
    }
    state.SetLabel(QByteArray::number(int(target) * 90).append(" degrees").constData());
}

void BM_PixmapToImage(benchmark::State &state)
{
    static const QPixmap pixmap = QPixmap::fromImage(a4Page());
    for (auto _ : state) {
        QImage image = pixmap.toImage();
        benchmark::DoNotOptimize(image.constBits());
    }
}

}

BENCHMARK(BM_RotationJobRun)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PixmapToImage)->Unit(benchmark::kMillisecond);

VEXA_BENCHMARK_MAIN(QApplication)
