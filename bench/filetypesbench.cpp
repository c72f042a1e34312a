// File-type detection over a large registry (a match near the end of the
// list, and none, so that the content's MIME type is asked), the mask scan
// alone, rebuilding the registry from many definitions and stored types, and
// listing a schema store of many schemas.

#include "benchmain.h"
#include "syntaxbenchhome.h"

#include "orvikdocument.h"
#include "orvikhlmanager.h"
#include "orvikmodemanager.h"
#include "orvikschemamanager.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vurl.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Writes one temporary home of generated syntax definitions, stored file types and schemas, then
// times the registries that read it. The home is shared: the first benchmark that asks for it
// builds it, and later ones reuse the same files. Detection adds the managers and a document on
// top, so the detection benchmarks only pick a URL or name and repeat the lookup. Managers are
// constructed outside the timed loops, so the figures cover lookups, updates and listings alone.
const int definitionCount = 300;
// Stored groups: 50 named like definitions of the same version, 50 like
// definitions of another version, the rest types of their own; with the
// definitions over 500 types of five masks each.
const int storedCount = 300;
const int likeDefinitions = 50;
const int schemaCount = 50;
const char deepFolder[] = "/home/user/projects/vexa/zazod/part/mode/tests/data/deep/er/and/deeper/still";

// Joins five masks for one stem: d7 gives *.d7a;*.d7b;*.d7c;*.d7d;*.d7e. Definitions use stems in
// d and stored groups stems in u, so their masks never coincide. Detection looks for types with
// exactly five masks, so a change in the number of letters must be made there too.
QString masks(const QString &stem)
{
    QStringList list;
    for (const char c : {'a', 'b', 'c', 'd', 'e'})
        list << QStringLiteral("*.%1%2").arg(stem).arg(QLatin1Char(c));
    return list.join(QLatin1Char(';'));
}

struct Environment {
    Environment()
    {
        const QString folder = useSyntaxBenchHome(home);
        for (int i = 0; i < definitionCount; ++i) {
            // Closed by its destructor at the end of each pass, so the definition is on disk
            // before a registry looks for it.
            QFile file(QStringLiteral("%1/def%2.xml").arg(folder).arg(i));
            file.open(QIODevice::WriteOnly);
            file.write("<?xml version=\"1.0\"?>\n<language name=\"Def" + QByteArray::number(i) + "\" section=\"Section"
                       + QByteArray::number(i % 11) + "\" extensions=\"" + masks(QStringLiteral("d%1").arg(i)).toUtf8()
                       + "\" mimetype=\"text/x-def" + QByteArray::number(i) + "\" version=\"1\">\n"
                       + "<highlighting><contexts><context name=\"Normal\" attribute=\"Normal\"/></contexts>"
                         "<itemDatas><itemData name=\"Normal\" defStyleNum=\"dsNormal\"/></itemDatas>"
                         "</highlighting>\n</language>\n");
        }
        VConfig modes(QStringLiteral("orvikmoderc"), VConfig::NoGlobals);
        for (int i = 0; i < storedCount; ++i) {
            // Def0 to Def99 reuse names of definitions and User100 to User299 are new, which makes
            // 300 + 200 = 500 distinct names.
            const QString name = i < 2 * likeDefinitions ? QStringLiteral("Def%1").arg(i)
                                                         : QStringLiteral("User%1").arg(i);
            VConfigGroup group(&modes, name);
            group.writeEntry("Section", QStringLiteral("Section%1").arg(i % 13));
            group.writeXdgListEntry("Wildcards", masks(QStringLiteral("u%1").arg(i)).split(QLatin1Char(';')));
            group.writeEntry("Variables", "zazod: tab-width 4;");
            group.writeEntry("Highlighting", name);
            // The generated definitions all carry version 1, so Def10 agrees with its definition
            // while Def60, stored with 0, differs.
            group.writeEntry("Highlighting Version", i < likeDefinitions ? "1" : "0");
        }
        modes.sync();
        VConfig schemas(QStringLiteral("orvikschemarc"), VConfig::NoGlobals);
        for (int i = 0; i < schemaCount; ++i)
            schemas.group(QStringLiteral("Schema %1").arg(i)).writeEntry("Color Background", "1,2,3");
        schemas.sync();
    }

    // Its destructor deletes the folder, so it belongs to the static instance and not to the
    // constructor.
    QTemporaryDir home;
};

Environment &environment()
{
    static Environment env;
    return env;
}

class UrlDocument : public ZazodDocument
{
public:
    void putUrl(const QString &path) { setUrl(VUrl::fromPath(path)); }
};

// A registry over the environment, and a file name that only the last type
// with masks in its sorted list matches.
struct Detection {
    Detection()
    {
        // Walks back from the end of the list and stops once matching is filled. If the type's
        // last mask is *.u299e, mid(1) drops the star and the path ends in /file.u299e. With no
        // five-mask type, matching stays empty.
        for (int i = modes.list().size() - 1; i >= 0 && matching.isEmpty(); --i) {
            const ZazodFileType *type = modes.list().at(i);
            if (type->wildcards.size() == 5)
                matching = QLatin1String(deepFolder) + QStringLiteral("/file") + type->wildcards.last().mid(1);
        }
        doc.setText(QStringLiteral("int main()\n{\n    return 0;\n}\n"));
    }

    // First, so that the registries read the generated files.
    Environment &env = environment();
    ZazodHlManager hl;
    ZazodModeManager modes;
    UrlDocument doc;
    QString matching;
    const QString missing = QLatin1String(deepFolder) + QStringLiteral("/file.nomatch");
};

void fileTypeMatchNearEnd(benchmark::State &state)
{
    Detection d;
    d.doc.putUrl(d.matching);
    // Checked once before timing, since a lookup without a result would measure the wrong case;
    // after the error the loop does not run.
    if (d.modes.fileType(&d.doc, QString()).isEmpty())
        state.SkipWithError("no type matches");
    for (auto _ : state)
        benchmark::DoNotOptimize(d.modes.fileType(&d.doc, QString()));
    state.counters["types"] = double(d.modes.list().size());
}
BENCHMARK(fileTypeMatchNearEnd)->Unit(benchmark::kMicrosecond);

void fileTypeNoMatch(benchmark::State &state)
{
    Detection d;
    // The generated masks end in a letter from a to e, so none of them fits .nomatch.
    d.doc.putUrl(d.missing);
    for (auto _ : state)
        benchmark::DoNotOptimize(d.modes.fileType(&d.doc, QString()));
    state.counters["types"] = double(d.modes.list().size());
}
BENCHMARK(fileTypeNoMatch)->Unit(benchmark::kMicrosecond);

void wildcardsFind(benchmark::State &state)
{
    Detection d;
    // Arg 1 picks the matching path and Arg 0 the missing one.
    const QString name = state.range(0) ? d.matching : d.missing;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.modes.wildcardsFind(name));
}
BENCHMARK(wildcardsFind)->Arg(1)->Arg(0)->ArgName("match")->Unit(benchmark::kMicrosecond);

void modeManagerUpdate(benchmark::State &state)
{
    // Called for its effect: the files must exist before the managers below are constructed.
    environment();
    ZazodHlManager hl;
    ZazodModeManager modes;
    for (auto _ : state) {
        modes.update();
        benchmark::DoNotOptimize(modes.list().size());
    }
    state.counters["types"] = double(modes.list().size());
}
BENCHMARK(modeManagerUpdate)->Unit(benchmark::kMillisecond);

void schemaList(benchmark::State &state)
{
    environment();
    // One store serves all passes; only list() is repeated.
    ZazodSchemaManager store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.list().size());
    state.counters["schemas"] = double(store.list().size());
}
BENCHMARK(schemaList)->Unit(benchmark::kMicrosecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
