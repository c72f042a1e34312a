// Printing a generated 10,000-line highlighted document to PDF, with and
// without "%P" in the footer (the page-count pass lays every line out once
// more), and the legend of a highlighting with 200 item styles.

#include "benchmain.h"
#include "syntaxbenchhome.h"

#include "orvikdocument.h"
#include "orvikprinter.h"

#include <vconfiggroup.h>
#include <vglobal.h>
#include <vscripteddialogresponder.h>

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace
{
// Made at the first call and shared by both benchmarks; the folder and its contents are removed
// when the program ends.
QTemporaryDir &home()
{
    static QTemporaryDir dir;
    return dir;
}

// Stores the print options in the global configuration, so call it before printing. The entries
// stay set for later benchmarks, which is why both choices are written each time, including the
// ones that are off.
void writeFooter(bool pageCount, bool legend)
{
    const VConfigGroup settings(VGlobal::config(), QStringLiteral("Zazod Print Settings"));
    VConfigGroup hf(&settings, QStringLiteral("HeaderFooter"));
    hf.writeEntry("FooterFormatRight", pageCount ? QStringLiteral("%p of %P") : QStringLiteral("%p"));
    VConfigGroup text(&settings, QStringLiteral("Text"));
    text.writeEntry("LineNumbers", true);
    text.writeEntry("Legend", legend);
}

// Prints once to a PDF in the bench's home; returns the pages written.
bool printOnce(ZazodDocument &doc)
{
    // Answers the print dialog in place of a user: the callback switches the dialog's printer to
    // PDF output and accepts. It must be registered before print is called, and the responder has
    // to live until print returns. Every call prints to the same file name.
    VScriptedDialogResponder responder;
    VDialogResponder::Answer accept;
    const QString pdf = home().filePath(QStringLiteral("bench.pdf"));
    accept.interact = [pdf](QWidget *widget) {
        QPrintDialog *dialog = qobject_cast<QPrintDialog *>(widget);
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    };
    responder.expect(VDialogResponder::PrintDialog, accept);
    return ZazodPrinter::print(&doc);
}

QString generatedSource(int lines)
{
    QString text;
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("def function_%1(value, other=\"text %1\"):  # comment %1\n").arg(i);
    return text;
}

// The argument selects the footer: 0 prints "%p" alone, 1 prints "%p of %P". Text, mode and
// settings are prepared outside the timed loop.
void BM_PrintDocument(benchmark::State &state)
{
    useSyntaxBenchHome(home());
    ZazodDocument doc;
    doc.setText(generatedSource(10000));
    doc.setMode(QStringLiteral("Python"));
    writeFooter(state.range(0) != 0, false);
    for (auto _ : state) {
        if (!printOnce(doc))
            state.SkipWithError("printing failed");
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    state.SetLabel(state.range(0) ? "with %P" : "without %P");
}
BENCHMARK(BM_PrintDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrintLegend(benchmark::State &state)
{
    const QString folder = useSyntaxBenchHome(home());
    writeSyntaxBenchDefinitions(folder, 1, [](int) {
        QByteArray body = "<contexts><context name=\"Normal\" attribute=\"Style 0\"/></contexts>\n<itemDatas>\n";
        // Gives each style its own colour. Starting at 0x100000 keeps the hexadecimal text at six
        // digits: style 0 is 100000 and style 199 is 130703.
        for (int i = 0; i < 200; ++i)
            body += "<itemData name=\"Style " + QByteArray::number(i) + "\" defStyleNum=\"dsNormal\" color=\"#"
                    + QByteArray::number(0x100000 + i * 997, 16) + "\"/>\n";
        return body + "</itemDatas>\n";
    });
    ZazodDocument doc;
    // A single line keeps the printed text small, so the legend makes up most of the content.
    doc.setText(QStringLiteral("one line\n"));
    doc.setMode(QStringLiteral("Def0"));
    writeFooter(false, true);
    for (auto _ : state) {
        if (!printOnce(doc))
            state.SkipWithError("printing failed");
    }
}
BENCHMARK(BM_PrintLegend)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QApplication)
