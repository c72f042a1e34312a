// libFuzzer harness of the annotation XML reader: every input is an XML
// document whose top elements are read as annotations; each one read is
// written back and read once more, as undo snapshots and the data file do.

#include "fuzzcommon.h"

#include "annotations.h"
#include "annotationutils.h"

#include <QDomDocument>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VexaFuzz::ensureApplication(true);
    QDomDocument input;
    if (!input.setContent(VexaFuzz::bytes(data, size)))
        return 0;
    int budget = 50;
    for (QDomNode node = input.documentElement().firstChild(); !node.isNull() && budget-- > 0;
         node = node.nextSibling()) {
        std::unique_ptr<Perusa::Annotation> annotation(Perusa::AnnotationUtils::createAnnotation(node.toElement()));
        if (!annotation)
            continue;
        (void)Perusa::AnnotationUtils::annotationGeometry(annotation.get(), 300, 400);
        QDomDocument out;
        QDomElement element = out.createElement(QStringLiteral("annotation"));
        out.appendChild(element);
        Perusa::AnnotationUtils::storeAnnotation(annotation.get(), element, out);
        std::unique_ptr<Perusa::Annotation> again(Perusa::AnnotationUtils::createAnnotation(element));
    }
    return 0;
}
