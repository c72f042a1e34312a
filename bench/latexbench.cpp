// One formula through the real latex and dvipng, for comparison with the
// two programs run by hand; not part of the CI run, and skipped where TeX
// is not installed.

#include "benchmain.h"

#include "latexrenderer.h"

#include "vstandarddirs.h"

#include <QApplication>

namespace
{

void BM_RenderFormula(benchmark::State &state)
{
    if (VStandardDirs::findExe(QStringLiteral("latex")).isEmpty()
        || VStandardDirs::findExe(QStringLiteral("dvipng")).isEmpty()) {
        state.SkipWithError("latex and dvipng are not installed");
        return;
    }
    GuiUtils::LatexRenderer renderer;
    for (auto _ : state) {
        QString html = QStringLiteral("<p>$$\\frac{a}{b} + x^2$$</p>");
        QString output;
        if (renderer.renderLatexInHtml(html, Qt::black, 12, 150, output) != GuiUtils::LatexRenderer::Ok)
            state.SkipWithError("rendering failed");
    }
}
BENCHMARK(BM_RenderFormula)->Unit(benchmark::kMillisecond)->Iterations(10);

}

VEXA_BENCHMARK_MAIN(QApplication)
