#include "lexer_p.h"

#include "benchmain.h"

#include <QCoreApplication>

// A template of about the given size with a tenth of its text in tags:
// indented block tags alone on their lines and variables inside text.
static QString generatedTemplate(int size)
{
    const QString lines[] = {
        QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod.\n"),
        QStringLiteral("    {% if user.active %}\n"),
        QStringLiteral("Tempor incididunt ut labore et dolore magna aliqua {{ user.name }} ut enim.\n"),
        QStringLiteral("Quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea commodo.\n"),
        QStringLiteral("    {% endif %}\n"),
        QStringLiteral("Duis aute irure dolor in reprehenderit in voluptate velit esse cillum do.\n"),
        QStringLiteral("Excepteur sint occaecat cupidatat {# a note #} non proident, sunt in culpa.\n"),
    };
    QString text;
    text.reserve(size + 100);
    for (int i = 0; text.size() < size; ++i)
        text += lines[i % 7];
    return text;
}

static void BM_Tokenize10MB(benchmark::State &state)
{
    const QString text = generatedTemplate(10 * 1024 * 1024);
    const auto mode = Vorlage::Lexer::TrimType(state.range(0));
    for (auto _ : state) {
        Vorlage::Lexer lexer(text);
        benchmark::DoNotOptimize(lexer.tokenize(mode));
    }
    // Bytes of UTF-16 text are counted as characters: MB/s of template text.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_Tokenize10MB)
    ->Arg(Vorlage::Lexer::NoSmartTrim)
    ->Arg(Vorlage::Lexer::SmartTrim)
    ->Unit(benchmark::kMillisecond);

static void BM_Tokenize1KBThousandTimes(benchmark::State &state)
{
    const QString text = generatedTemplate(1024).left(1024);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            Vorlage::Lexer lexer(text);
            benchmark::DoNotOptimize(lexer.tokenize(Vorlage::Lexer::SmartTrim));
        }
    }
}
BENCHMARK(BM_Tokenize1KBThousandTimes)->Unit(benchmark::kMillisecond);

VEXA_BENCHMARK_MAIN(QCoreApplication)
