// The bounded XML reader against the bare DOM parser on the real kinds of
// file it guards: the shipped syntax definitions, a 1,000-snippet
// repository and a per-document data file of 10,000 annotations written by
// the viewer's own annotation writer. "dom" is the parser alone on the bytes
// and "dom device" on a device, as the readers called it before (the
// floors), "bounded" the reader as the system uses it, "pass" its bounds
// pass alone; bounded / dom device - 1 is what the bounds cost a reader.

#include "benchmain.h"

#include "annotations.h"
#include "annotationutils.h"

#include <vxmlreader.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

// Times four ways of getting through the same XML bytes, over three sets of inputs chosen by the
// benchmark argument. Each benchmark hands readAll a lambda; readAll turns the argument into a
// Kind, gets that kind's byte arrays from files and calls the lambda on each of them in the timed
// loop. The inputs are built before the loop and kept for later runs, so neither disk reads nor
// XML generation are timed. The values 0 to 2 tie together this enum, the switch in files, the
// name table in label and the registered ranges, which have to change together.
enum Kind { SyntaxDefinitions, SnippetRepository, DocumentData };

std::vector<QByteArray> syntaxDefinitions()
{
    std::vector<QByteArray> files;
    // QStringLiteral takes only a literal, so the build has to define SYNTAX_DATA_DIR with its
    // quotes.
    const QDir data(QStringLiteral(SYNTAX_DATA_DIR));
    for (const QString &set : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir folder(data.filePath(set + QStringLiteral("/syntax")));
        for (const QString &name : folder.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                files.push_back(file.readAll());
        }
    }
    return files;
}

QByteArray snippetRepository(int snippets)
{
    QByteArray xml = "<!DOCTYPE snippets>\n<snippets name=\"Bench\" filetypes=\"C++;C\" authors=\"Bench\" "
                     "license=\"BSD\">\n <script>function fileName() { return document.fileName(); }</script>\n";
    for (int s = 0; s < snippets; ++s) {
        const QByteArray name = "snippet" + QByteArray::number(s);
        // The name appears both as the match and inside the body, so no two items are equal. The
        // less-than sign of the loop is written as an entity because a bare one would start a tag
        // and make the file malformed.
        xml += " <item>\n  <displayprefix>int</displayprefix>\n  <match>" + name
               + "</match>\n  <displaypostfix/>\n  <displayarguments>(a, b)</displayarguments>\n  <shortcut/>\n"
                 "  <fillin>for (int ${i} = 0; ${i} &lt; ${count}; ++${i}) {\n    "
               + name + "(${i});\n}\n${cursor}</fillin>\n </item>\n";
    }
    xml += "</snippets>\n";
    return xml;
}

QByteArray documentData(int annotations)
{
    QDomDocument document(QStringLiteral("documentInfo"));
    QDomElement root = document.createElement(QStringLiteral("documentInfo"));
    root.setAttribute(QStringLiteral("url"), QStringLiteral("/home/reader/papers/long-report.pdf"));
    document.appendChild(root);
    QDomElement pageList = document.createElement(QStringLiteral("pageList"));
    root.appendChild(pageList);
    const int perPage = 50;
    // Rounds the page count up: 10,000 annotations fill pages 0 to 199, while 120 would give three
    // pages of 50, 50 and 20, the last one cut short by std::min below.
    for (int page = 0; page * perPage < annotations; ++page) {
        QDomElement pageElement = document.createElement(QStringLiteral("page"));
        pageElement.setAttribute(QStringLiteral("number"), page);
        pageList.appendChild(pageElement);
        QDomElement list = document.createElement(QStringLiteral("annotationList"));
        pageElement.appendChild(list);
        for (int i = page * perPage; i < std::min(annotations, (page + 1) * perPage); ++i) {
            // Owns the annotation through its base class; the branches keep a pointer of the
            // derived type just long enough to call the setters special to it.
            std::unique_ptr<Perusa::Annotation> annotation;
            if (i % 2 == 0) {
                auto *note = new Perusa::TextAnnotation;
                note->window().setTitle(QStringLiteral("Reviewer"));
                annotation.reset(note);
            } else {
                auto *ink = new Perusa::InkAnnotation;
                QLinkedList<Perusa::NormalizedPoint> path;
                // A zigzag of 20 points: x runs from 0.1 to 0.29 while y cycles through 0.20, 0.21
                // and 0.22.
                for (int p = 0; p < 20; ++p)
                    path.append(Perusa::NormalizedPoint(0.1 + p * 0.01, 0.2 + (p % 3) * 0.01));
                ink->setInkPaths({path});
                annotation.reset(ink);
            }
            annotation->setBoundingRectangle(Perusa::NormalizedRect(0.1, 0.2, 0.15, 0.23));
            annotation->setAuthor(QStringLiteral("Reviewer"));
            annotation->setContents(QStringLiteral("Check this figure again, remark %1").arg(i));
            annotation->setUniqueName(QStringLiteral("perusa-%1").arg(i));
            // A fixed time in UTC keeps the written date independent of the clock and the local
            // time zone.
            annotation->setModificationDate(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC));
            QDomElement element = document.createElement(QStringLiteral("annotation"));
            // Appending first is fine: a QDomElement is a handle to a shared node, so what
            // storeAnnotation adds afterwards still lands in the document.
            list.appendChild(element);
            Perusa::AnnotationUtils::storeAnnotation(annotation.get(), element, document);
        }
    }
    QDomElement general = document.createElement(QStringLiteral("generalInfo"));
    root.appendChild(general);
    return document.toByteArray(1);
}

// The first call builds all three sets, whichever kind it asks for. They are static, so the
// returned reference stays valid for the rest of the process.
const std::vector<QByteArray> &files(Kind kind)
{
    static const std::vector<QByteArray> syntax = syntaxDefinitions();
    static const std::vector<QByteArray> snippets{snippetRepository(1000)};
    static const std::vector<QByteArray> data{documentData(10000)};
    switch (kind) {
    case SyntaxDefinitions:
        return syntax;
    case SnippetRepository:
        return snippets;
    case DocumentData:
        break;
    }
    return data;
}

// Has to run after the timed loop, when iterations() holds the final count. The argument indexes
// names directly and must therefore stay within 0 to 2.
void label(benchmark::State &state, const std::vector<QByteArray> &inputs)
{
    qint64 bytes = 0;
    for (const QByteArray &input : inputs)
        bytes += input.size();
    state.SetBytesProcessed(state.iterations() * bytes);
    static const char *names[] = {"syntax definitions", "1,000 snippets", "10,000 annotations"};
    state.SetLabel(names[state.range(0)]);
}

// Reads every file of the kind once per iteration; read says whether the
// file got through.
template <typename Read> void readAll(benchmark::State &state, Read read)
{
    const std::vector<QByteArray> &inputs = files(Kind(state.range(0)));
    for (auto _ : state) {
        for (const QByteArray &input : inputs) {
            // One failed file turns the run into an error, as a parse that gave up early would
            // otherwise show up as a fast one.
            if (!read(input))
                state.SkipWithError("a file does not get through");
        }
    }
    label(state, inputs);
}

void BM_XmlDom(benchmark::State &state)
{
    // The document is local to the lambda, so freeing the tree is timed along with building it.
    readAll(state, [](const QByteArray &input) {
        QDomDocument document;
        return document.setContent(input);
    });
}

// The parser alone as the file readers called it before: on a device.
void BM_XmlDomDevice(benchmark::State &state)
{
    readAll(state, [](const QByteArray &input) {
        QBuffer buffer;
        // The buffer shares the input's bytes instead of copying them, so the difference from
        // BM_XmlDom comes from going through a device.
        buffer.setData(input);
        buffer.open(QIODevice::ReadOnly);
        QDomDocument document;
        return document.setContent(&buffer);
    });
}

void BM_XmlBounded(benchmark::State &state)
{
    readAll(state, [](const QByteArray &input) {
        QDomDocument document;
        return VXmlReader().read(&document, input);
    });
}

void BM_XmlPass(benchmark::State &state)
{
    // No document is passed in, so this run has no tree to fill or free.
    readAll(state, [](const QByteArray &input) { return VXmlReader().check(input); });
}

} // namespace

// The four registrations use the same range, giving twelve results that can be compared kind by
// kind.
BENCHMARK(BM_XmlDom)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlDomDevice)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlBounded)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XmlPass)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

VEXA_BENCHMARK_MAIN(QCoreApplication)
