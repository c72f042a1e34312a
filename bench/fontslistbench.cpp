// The fonts page of the properties dialog: fonts arriving one by one
// through the dynamically sorting proxy that the page's tree view shows.
// Run at 1000 and 5000 fonts, the time per font shows whether keeping the
// rows sorted grows with the list.

#include "benchmain.h"
#include "fontslistmodel.h"

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QVector>

namespace
{

QVector<Perusa::FontInfo> makeFonts(int count)
{
    QVector<Perusa::FontInfo> fonts;
    fonts.reserve(count);
    // Names in no order, so that each new row lands somewhere inside.
    for (int i = 0; i < count; ++i) {
        Perusa::FontInfo font;
        font.setName(QStringLiteral("Font %1").arg((i * 7919) % count, 6, 10, QLatin1Char('0')));
        font.setType(Perusa::FontInfo::FontType(i % 16));
        font.setEmbedType(Perusa::FontInfo::EmbedType(i % 3));
        font.setFile(QStringLiteral("/usr/share/fonts/font%1.ttf").arg(i));
        fonts.append(font);
    }
    return fonts;
}

void BM_AddFontsSorted(benchmark::State &state)
{
    const QVector<Perusa::FontInfo> fonts = makeFonts(int(state.range(0)));
    for (auto _ : state) {
        FontsListModel model;
        QSortFilterProxyModel proxy;
        proxy.setDynamicSortFilter(true);
        proxy.setSortCaseSensitivity(Qt::CaseInsensitive);
        proxy.setSourceModel(&model);
        proxy.sort(0, Qt::AscendingOrder);
        for (const Perusa::FontInfo &font : fonts)
            model.addFont(font);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddFontsSorted)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}

VEXA_BENCHMARK_MAIN(QApplication)
