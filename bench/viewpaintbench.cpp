// One full repaint of a 120-column, 60-row offscreen view into an image, with
// plain lines and with lines that dynamic word wrap breaks.

#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orvikiconborder.h"
#include "orvikrenderer.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
const int columns = 120;
const int rows = 60;

void fill(ZazodDocument &doc, int lines, int length)
{
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += QStringLiteral("token%1(x) ").arg(i % 50);
    text.truncate(length);
    ZazodBuffer &buffer = doc.buffer();
    buffer.startEditing();
    buffer.insertText(Penna::Cursor(0, 0), text);
    for (int i = 1; i < lines; ++i) {
        buffer.wrapLine(Penna::Cursor(i - 1, length));
        buffer.insertText(Penna::Cursor(i, 0), text);
    }
    buffer.finishEditing();
}

struct PaintSetup {
    PaintSetup(int lineLength, bool wrap)
        : doc(new ZazodDocument)
    {
        fill(*doc, 2000, lineLength);
        view = static_cast<ZazodView *>(doc->createView(nullptr));
        view->config()->setDynWordWrap(wrap);
        view->resize(800, 600);
        view->show();
        QCoreApplication::processEvents();
        ZazodViewInternal *area = view->viewInternal();
        const int charWidth = qRound(view->renderer()->currentFontMetrics().horizontalAdvance(QLatin1Char('x')));
        const int extraWidth = view->width() - area->width();
        const int extraHeight = view->height() - area->height();
        view->resize(columns * charWidth + extraWidth, rows * view->renderer()->lineHeight() + extraHeight);
        QCoreApplication::processEvents();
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

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
