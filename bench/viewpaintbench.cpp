// One full repaint of a 120-column, 60-row offscreen view into an image, with
// plain lines and with lines that dynamic word wrap breaks.

#include "benchmain.h"

#include "orvikviewconfig.h"
#include "viewbenchsupport.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
const int columns = 120;
const int rows = 60;

struct PaintSetup {
    PaintSetup(int lineLength, bool wrap)
        : doc(new ZazodDocument)
    {
        QString text;
        for (int i = 0; text.size() < lineLength; ++i)
            text += QStringLiteral("token%1(x) ").arg(i % 50);
        text.truncate(lineLength);
        ViewBench::fill(*doc, 2000, [&text](int) { return text; });
        view = static_cast<ZazodView *>(doc->createView(nullptr));
        view->config()->setDynWordWrap(wrap);
        const int charWidth = qRound(view->renderer()->currentFontMetrics().horizontalAdvance(QLatin1Char('x')));
        ViewBench::showWithRows(view, columns * charWidth, rows);
        ZazodViewInternal *area = view->viewInternal();
        Penna::Cursor middle(1000, 0);
        area->scrollPos(middle);
        area->updateView(true);
        image = QImage(area->size(), QImage::Format_RGB32);
    }

    std::unique_ptr<ZazodDocument> doc;
    ZazodView *view = nullptr;
    QImage image;
};

PaintSetup &setup(bool wrap)
{
    static PaintSetup *plain = new PaintSetup(100, false);
    static PaintSetup *wrapped = new PaintSetup(300, true);
    return wrap ? *wrapped : *plain;
}

void BM_FullRepaint(benchmark::State &state)
{
    PaintSetup &s = setup(state.range(0));
    ZazodViewInternal *area = s.view->viewInternal();
    for (auto _ : state)
        area->render(&s.image, QPoint(), QRegion(area->rect()), QWidget::RenderFlags());
}
BENCHMARK(BM_FullRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
