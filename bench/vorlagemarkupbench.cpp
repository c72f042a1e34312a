// Converting a large rich-text document to HTML and to plain text, against
// Qt's own HTML export of the same document.

#include "benchmain.h"

#include "markupdirector.h"
#include "plaintextmarkupbuilder.h"
#include "texthtmlbuilder.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <memory>

namespace
{
// 10,000 paragraphs of mixed character formats, with a list, a link and a
// small table every so often.
std::unique_ptr<QTextDocument> makeDocument(int paragraphs)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(75);
    // Copied from bold before italic is set, so this format carries both and the builders meet
    // overlapping styles.
    QTextCharFormat italicBold = bold;
    italicBold.setFontItalic(true);
    QTextCharFormat coloured;
    coloured.setForeground(QColor(0x80, 0x20, 0x20));
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org/page"));

    for (int i = 0; i < paragraphs; ++i) {
        // The explicit empty block format matters after a list: insertBlock() without one copies
        // the format of the current block, and the next paragraph would become another list item.
        // The document's own first block stays empty, ahead of paragraph 0.
        cursor.insertBlock(QTextBlockFormat(), plain);
        cursor.insertText(QStringLiteral("Paragraph %1 has ").arg(i), plain);
        cursor.insertText(QStringLiteral("bold words, "), bold);
        cursor.insertText(QStringLiteral("some italic bold ones "), italicBold);
        cursor.insertText(QStringLiteral("and a coloured phrase"), coloured);
        cursor.insertText(QStringLiteral(" before a "), plain);
        cursor.insertText(QStringLiteral("link"), link);
        // The ampersand and the angle brackets make the HTML output escape something in each
        // paragraph.
        cursor.insertText(QStringLiteral(" & <plain> text to close it."), plain);
        // True for paragraphs 10, 60, 110 and so on, which makes 200 lists in 10,000 paragraphs.
        if (i % 50 == 10) {
            cursor.insertBlock(QTextBlockFormat(), plain);
            cursor.createList(QTextListFormat::ListDecimal);
            for (int item = 0; item < 3; ++item) {
                // createList() has already turned the current block into the first item. Later
                // items need a block of their own, and the plain insertBlock() keeps them in the
                // same list.
                if (item)
                    cursor.insertBlock();
                cursor.insertText(QStringLiteral("item %1").arg(item), item == 1 ? bold : plain);
            }
        }
        // True for paragraphs 100, 300, 500 and so on, 50 tables in all, and not for a paragraph
        // that also gets a list.
        if (i % 200 == 100) {
            QTextTable *table = cursor.insertTable(3, 3);
            // Cells are filled row by row: cell 5 goes to row 1, column 2.
            for (int cell = 0; cell < 9; ++cell)
                table->cellAt(cell / 3, cell % 3).firstCursorPosition().insertText(QString::number(cell));
            // insertTable() leaves the cursor in the first cell, so without this move the
            // following paragraphs would land inside the table.
            cursor.movePosition(QTextCursor::End);
        }
    }
    return document;
}

QTextDocument *sharedDocument()
{
    // Built once and used by all three benchmarks, so their times refer to the same content.
    static std::unique_ptr<QTextDocument> document = makeDocument(10000);
    return document.get();
}

void BM_QtToHtml(benchmark::State &state)
{
    QTextDocument *document = sharedDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(document->toHtml());
}
BENCHMARK(BM_QtToHtml)->Unit(benchmark::kMillisecond);

void BM_HtmlBuilder(benchmark::State &state)
{
    QTextDocument *document = sharedDocument();
    for (auto _ : state) {
        // Builder and director are made anew for each pass, so their construction is part of the
        // time.
        Vorlage::TextHTMLBuilder builder;
        Vorlage::MarkupDirector director(&builder);
        director.processDocument(document);
        benchmark::DoNotOptimize(builder.getResult());
    }
}
BENCHMARK(BM_HtmlBuilder)->Unit(benchmark::kMillisecond);

void BM_PlainTextBuilder(benchmark::State &state)
{
    QTextDocument *document = sharedDocument();
    for (auto _ : state) {
        Vorlage::PlainTextMarkupBuilder builder;
        Vorlage::MarkupDirector director(&builder);
        director.processDocument(document);
        benchmark::DoNotOptimize(builder.getResult());
    }
}
BENCHMARK(BM_PlainTextBuilder)->Unit(benchmark::kMillisecond);
}

VEXA_BENCHMARK_MAIN(QGuiApplication)
