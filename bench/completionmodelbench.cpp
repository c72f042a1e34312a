// Costs of the merged completion model over synthetic source models of
// 5,000 and 50,000 items (and ten models of 5,000): the rebuild with grouping
// on, one narrowing and one widening keystroke, and a resort with the best
// matches.

#include "benchmain.h"

#include "orvikcompletionmodel.h"

#include <penna/codecompletionmodel.h>

#include <QApplication>

#include <memory>
#include <vector>

namespace
{
// A flat source model of generated identifiers with property flags.
class SyntheticModel : public Penna::CodeCompletionModel
{
public:
    // The generator is seeded from the model's number and wraps modulo 2^32, so each run of the
    // program gets the same names. With seed 0, x starts at 1: the first name gets 2 + 1 % 3 = 3
    // parts, and one step of the generator makes "index" the first of them. Names may repeat
    // within a model.
    SyntheticModel(int count, int seed)
    {
        static const char *const parts[] = {"get",   "set", "value", "name", "item", "list",   "Model", "View",
                                            "index", "Row", "count", "data", "add",  "remove", "find",  "Text"};
        static const int types[] = {Function, Variable, Class, Enum};
        static const int access[] = {Public, Protected, Private};
        names.reserve(count);
        quint32 x = quint32(seed) * 2654435761u + 1;
        for (int i = 0; i < count; ++i) {
            QString name;
            const int n = 2 + int(x % 3);
            for (int p = 0; p < n; ++p) {
                x = x * 1664525u + 1013904223u;
                name += QLatin1String(parts[(x >> 16) % 16]);
            }
            names << name;
            properties << (types[(x >> 8) % 4] | access[(x >> 12) % 3]);
            quality << int((x >> 20) % 11);
        }
        // The row count comes last, once the three lists hold an entry for every row it announces.
        setRowCount(count);
        setHasGroups(true);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // An invalid index has row -1, which the lists' at() must not be given.
        if (!index.isValid()) {
            return QVariant();
        }
        switch (role) {
        case Qt::DisplayRole:
            return index.column() == Name ? QVariant(names.at(index.row())) : QVariant();
        case PropertiesRole:
            return properties.at(index.row());
        case MatchQualityRole:
            return quality.at(index.row());
        case BestMatchCountRole:
            // Rows 0, 50, 100 and so on report best matches: 100 of 5,000 rows.
            return index.row() % 50 == 0 ? 3 : 0;
        default:
            return QVariant();
        }
    }
    QStringList names;
    QVector<int> properties;
    QVector<int> quality;
};

// The sources own the models and list holds plain pointers to them in the same order. The merged
// model is declared last and so is destroyed first, while its sources still exist.
struct Setup {
    Setup(int models, int items)
    {
        for (int i = 0; i < models; ++i) {
            sources.emplace_back(new SyntheticModel(items, i));
            list << sources.back().get();
        }
        // Sorting and grouping are set before a benchmark hands over the list, so the first build
        // already uses them.
        model.setSortingEnabled(true);
        model.setSortingAlphabetical(true);
        model.setGroupingEnabled(true);
        model.setGroupingMethod(ZazodCompletionModel::AccessType | ZazodCompletionModel::ItemType);
    }
    // The filter text is kept per source, so one keystroke over ten models is ten calls.
    void type(const QString &text)
    {
        for (Penna::CodeCompletionModel *source : qAsConst(list)) {
            model.setCurrentCompletion(source, text);
        }
    }
    std::vector<std::unique_ptr<SyntheticModel>> sources;
    QList<Penna::CodeCompletionModel *> list;
    ZazodCompletionModel model;
};

void BM_CreateGroups(benchmark::State &state)
{
    Setup s(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        s.model.setCompletionModels(s.list);
    }
    state.SetComplexityN(state.range(0) * state.range(1));
}
// {10, 5000} has the same 50,000 items as {1, 50000}; comparing the two shows what the number of
// models costs.
BENCHMARK(BM_CreateGroups)->Args({1, 5000})->Args({1, 50000})->Args({10, 5000})->Unit(benchmark::kMillisecond);

void BM_NarrowKeystroke(benchmark::State &state)
{
    Setup s(int(state.range(0)), int(state.range(1)));
    s.model.setCompletionModels(s.list);
    for (auto _ : state) {
        // Going back to "g" is not timed, so each timed step narrows from "g" to "ge".
        state.PauseTiming();
        s.type(QStringLiteral("g"));
        state.ResumeTiming();
        s.type(QStringLiteral("ge"));
    }
}
BENCHMARK(BM_NarrowKeystroke)->Args({1, 5000})->Args({1, 50000})->Args({10, 5000})->Unit(benchmark::kMillisecond);

void BM_WidenKeystroke(benchmark::State &state)
{
    Setup s(int(state.range(0)), int(state.range(1)));
    s.model.setCompletionModels(s.list);
    for (auto _ : state) {
        // The mirror of the narrowing case: "ge" is set untimed, and the timed step widens to "g".
        state.PauseTiming();
        s.type(QStringLiteral("ge"));
        state.ResumeTiming();
        s.type(QStringLiteral("g"));
    }
}
BENCHMARK(BM_WidenKeystroke)->Args({1, 5000})->Args({1, 50000})->Args({10, 5000})->Unit(benchmark::kMillisecond);

void BM_ResortWithBestMatches(benchmark::State &state)
{
    Setup s(int(state.range(0)), int(state.range(1)));
    s.model.setCompletionModels(s.list);
    // Typed once before the loop, so each resort works on the same filtered items.
    s.type(QStringLiteral("g"));
    for (auto _ : state) {
        s.model.resort();
    }
}
BENCHMARK(BM_ResortWithBestMatches)->Args({1, 5000})->Args({1, 50000})->Args({10, 5000})->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
