// The rich-text back-end base and the file printer: loading a large plain
// text into pages, one page's text boxes, one page image, and building a
// print command line.

#include "benchmain.h"

#include "fileprinter.h"
#include "page.h"
#include "pixmaprequest.h"
#include "textdocumentgenerator.h"
#include "textpage.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>

using namespace Perusa;

namespace
{

// Plain text on A4-sized pages of 595 x 842 units.
class PlainConverter : public TextDocumentConverter
{
public:
    // Returns null if the file cannot be opened. Otherwise the document is created without a
    // parent and no pointer to it is kept here, so it is the caller's to delete.
    QTextDocument *convert(const QString &fileName) override
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        auto *document = new QTextDocument;
        document->setPlainText(QString::fromUtf8(file.readAll()));
        // A page size is what makes QTextDocument break its layout into pages; without one the
        // text would be a single page of any height.
        document->setPageSize(QSizeF(595, 842));
        return document;
    }
};

// The using declarations make these base class methods public, so the benchmarks can call them
// directly.
class BenchGenerator : public TextDocumentGenerator
{
public:
    BenchGenerator()
        : TextDocumentGenerator(new PlainConverter, nullptr, QVariantList())
    {
    }
    using TextDocumentGenerator::doCloseDocument;
    using TextDocumentGenerator::image;
    using TextDocumentGenerator::textPage;
};

// Words of five letters and a space, 80-odd characters a line.
QString writeText(QTemporaryDir &dir, int bytes)
{
    // Whole lines are added until the size is reached, so the file runs slightly over. A line is
    // 14 * 6 = 84 characters plus its number and a line feed; asking for 3000 bytes gives 35 lines
    // and 3035 bytes. The 100 extra bytes reserved cover the last line.
    QByteArray text;
    text.reserve(bytes + 100);
    int line = 0;
    while (text.size() < bytes) {
        for (int word = 0; word < 14; ++word)
            text += "lorem ";
        text += QByteArray::number(line++) + '\n';
    }
    const QString path = dir.filePath(QStringLiteral("text.txt"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

// A generator with the text of about that many bytes loaded into pages.
struct LoadedText {
    // The members exist before this body runs, so the text goes into a ready folder and the pages
    // into a ready vector. The pages belong to this struct and are deleted before the generator
    // and the folder are destroyed.
    explicit LoadedText(int bytes) { generator.loadDocumentWithPassword(writeText(dir, bytes), pages, QString()); }
    ~LoadedText() { qDeleteAll(pages); }

    QTemporaryDir dir;
    BenchGenerator generator;
    QVector<Page *> pages;
};

void BM_LoadPlainText(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = writeText(dir, int(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        // Generator, pages and clean-up are all inside the loop, so a whole life of the document
        // is timed; only writing the text is left out. Pages are deleted here because the vector
        // holds plain pointers.
        BenchGenerator generator;
        QVector<Page *> pagesVector;
        generator.loadDocumentWithPassword(path, pagesVector, QString());
        pages = pagesVector.size();
        qDeleteAll(pagesVector);
        generator.doCloseDocument();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LoadPlainText)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// A page of about 3000 characters: the box of every character.
void BM_TextPage(benchmark::State &state)
{
    LoadedText loaded(3000);
    for (auto _ : state) {
        // Each call hands over an object that has to be deleted here, so the time includes freeing
        // it.
        TextPage *text = loaded.generator.textPage(loaded.pages.first());
        benchmark::DoNotOptimize(text);
        delete text;
    }
}
BENCHMARK(BM_TextPage)->Unit(benchmark::kMillisecond);

void BM_PageImage(benchmark::State &state)
{
    LoadedText loaded(20000);
    // One request serves all iterations. Its 1240 x 1754 has, to within a pixel, the proportions
    // of the 595 x 842 page.
    PixmapRequest request(nullptr, 1, 1240, 1754, 1, PixmapRequest::NoFeature);
    for (auto _ : state) {
        const QImage image = loaded.generator.image(&request);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PageImage)->Unit(benchmark::kMillisecond);

void BM_PrintArguments(benchmark::State &state)
{
    // The printer is set up once, outside the loop, with a name containing spaces, two copies and
    // a page range, so that the argument list has more than defaults to express.
    QPrinter printer;
    printer.setPrinterName(QStringLiteral("printer"));
    printer.setDocName(QStringLiteral("A document with a name of some length.pdf"));
    printer.setCopyCount(2);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(3, 9);
    for (auto _ : state) {
        // The list is only measured and never given to a process, so the loop itself starts no
        // print command.
        const QStringList arguments = FilePrinter::printArguments(printer, FilePrinter::PrinterDeletesFile,
                                                                  FilePrinter::PrinterSelectsPages, true, QString(),
                                                                  QStringLiteral("lpr"), QPrinter::Portrait);
        benchmark::DoNotOptimize(arguments.size());
    }
}
BENCHMARK(BM_PrintArguments)->Unit(benchmark::kMicrosecond);

}

VEXA_BENCHMARK_MAIN(QApplication)
