// The pages' part of the per-document data, which the document model writes
// periodically while a document is open: 1,000 pages with 20 user
// annotations each saved into one XML document and serialised, then the
// pages restored from that text. Reports the process's peak memory.

#include "benchmain.h"
#include "perusabenchhome.h"
#include "processstatus.h"

#include "annotations.h"
#include "coretestaccess.h"
#include "document.h"
#include "page.h"
#include "page_p.h"

#include <QApplication>
#include <QDomDocument>
#include <QRandomGenerator>

namespace
{

// Times a round trip between annotated pages in memory and their XML text. Both benchmarks share
// one document, built on first use with a fixed seed, so its content is the same in each run.
// Saving walks the pages into a DOM tree and turns that into a string; restoring takes such a
// string first, then repeatedly empties the pages and fills them again from it. The restore leaves
// the shared document populated for whatever uses it next.
constexpr int pageCount = 1000;
constexpr int annotationsPerPage = 20;

Perusa::Annotation *makeAnnotation(QRandomGenerator &random, int page, int i)
{
    Perusa::Annotation *a = nullptr;
    // The index picks the kind, so 20 annotations per page give five each of text, geometry,
    // highlight and ink.
    switch (i % 4) {
    case 0: {
        auto *note = new Perusa::TextAnnotation;
        note->setContents(QStringLiteral("Check this figure again, remark %1").arg(i));
        a = note;
        break;
    }
    case 1: {
        auto *shape = new Perusa::GeomAnnotation;
        shape->setGeometricalInnerColor(QColor(0xff, 0xee, 0x00));
        a = shape;
        break;
    }
    case 2: {
        auto *highlight = new Perusa::HighlightAnnotation;
        Perusa::HighlightAnnotation::Quad quad;
        for (int corner = 0; corner < 4; ++corner)
            quad.setPoint(Perusa::NormalizedPoint(random.generateDouble(), random.generateDouble()), corner);
        highlight->highlightQuads().append(quad);
        a = highlight;
        break;
    }
    default: {
        auto *ink = new Perusa::InkAnnotation;
        QLinkedList<Perusa::NormalizedPoint> path;
        for (int p = 0; p < 20; ++p)
            path.append(Perusa::NormalizedPoint(random.generateDouble(), random.generateDouble()));
        ink->setInkPaths({path});
        a = ink;
        break;
    }
    }
    // An origin below 0.9 plus a width of 0.05 and a height of 0.03 keeps the rectangle inside the
    // normalised page, whose edges are at 1.
    const double left = random.generateDouble() * 0.9;
    const double top = random.generateDouble() * 0.9;
    a->setBoundingRectangle(Perusa::NormalizedRect(left, top, left + 0.05, top + 0.03));
    a->setAuthor(QStringLiteral("Reviewer"));
    // Page and index together make the name unique in the document, for example perusa-12-3.
    a->setUniqueName(QStringLiteral("perusa-%1-%2").arg(page).arg(i));
    a->setModificationDate(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC));
    a->style().setColor(QColor(0x20, 0x80, 0xe0));
    return a;
}

// A document of 1,000 pages with 20 annotations on each, made once.
Perusa::Document &annotatedDocument()
{
    // The initialiser runs once, and nothing deletes the document, so no destructor runs for it at
    // program exit.
    static Perusa::Document *document = [] {
        auto *doc = new Perusa::Document(nullptr);
        if (!PerusaBench::openFixture(*doc, QStringLiteral("pagedata.pfixture"),
                                      QByteArray("pages ") + QByteArray::number(pageCount) + " 595 842\n"))
            qFatal("the fixture document does not open");
        QRandomGenerator random(7);
        for (int page = 0; page < pageCount; ++page) {
            for (int i = 0; i < annotationsPerPage; ++i)
                CoreTestAccess::performAddPageAnnotation(doc, page, makeAnnotation(random, page, i));
        }
        return doc;
    }();
    return *document;
}

QString savedText(Perusa::Document &document)
{
    QDomDocument xml(QStringLiteral("documentInfo"));
    QDomElement root = xml.createElement(QStringLiteral("documentInfo"));
    xml.appendChild(root);
    QDomElement pageList = xml.createElement(QStringLiteral("pageList"));
    root.appendChild(pageList);
    // A QDomNode is a handle to a shared node, so what the pages append to parent ends up in
    // pageList.
    QDomNode parent = pageList;
    for (Perusa::Page *page : qAsConst(CoreTestAccess::pages(&document)))
        Perusa::PagePrivate::get(page)->saveLocalContents(parent, xml, Perusa::AllPageItems);
    // An indent of -1 adds no whitespace between the elements, so the size reflects the content
    // alone.
    return xml.toString(-1);
}

void BM_SavePages(benchmark::State &state)
{
    Perusa::Document &document = annotatedDocument();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QString text = savedText(document);
        bytes = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetItemsProcessed(state.iterations() * pageCount);
    // The size counts UTF-16 units of two bytes, hence the doubling: 1,048,576 characters are
    // reported as 2 MiB.
    state.counters["text MiB"] = double(bytes * 2) / (1024 * 1024);
    // The high-water mark belongs to the whole process and never falls, so it also covers building
    // the document and any benchmark that ran earlier.
    state.counters["peak MiB"] = double(processStatusBytes("VmHWM:")) / (1024 * 1024);
}
BENCHMARK(BM_SavePages)->Unit(benchmark::kMillisecond);

void BM_RestorePages(benchmark::State &state)
{
    Perusa::Document &document = annotatedDocument();
    // Must be taken before the loop, which deletes the annotations it describes.
    const QString text = savedText(document);
    const QVector<Perusa::Page *> &pages = CoreTestAccess::pages(&document);
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the pages is kept out of the timing. Without it, each pass would restore onto
        // the annotations of the one before.
        for (Perusa::Page *page : pages) {
            page->deleteAnnotations();
            Perusa::PagePrivate::get(page)->restoredLocalAnnotationList = QDomDocument();
        }
        state.ResumeTiming();

        // Parsing the text is part of the measured time, as is walking the page elements.
        QDomDocument xml;
        xml.setContent(text);
        const QDomElement pageList = xml.documentElement().firstChildElement(QStringLiteral("pageList"));
        for (QDomElement e = pageList.firstChildElement(QStringLiteral("page")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("page"))) {
            bool ok = false;
            const int number = e.attribute(QStringLiteral("number")).toInt(&ok);
            // A missing or non-numeric attribute clears ok, and a number such as 1000 is past the
            // last page; either way the element is skipped rather than indexing outside the
            // vector.
            if (ok && number >= 0 && number < pages.count())
                Perusa::PagePrivate::get(pages.at(number))->restoreLocalContents(e);
        }
    }
    // Guards against timing a restore that does nothing; the first page stands for the others.
    if (pages.first()->annotations().count() != annotationsPerPage)
        state.SkipWithError("the annotations did not come back");
    state.SetItemsProcessed(state.iterations() * pageCount);
    state.counters["peak MiB"] = double(processStatusBytes("VmHWM:")) / (1024 * 1024);
}
BENCHMARK(BM_RestorePages)->Unit(benchmark::kMillisecond);

}

VEXA_BENCHMARK_MAIN(QApplication)
