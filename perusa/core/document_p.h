#ifndef PERUSA_DOCUMENT_P_H
#define PERUSA_DOCUMENT_P_H

#include <QVector>

namespace Perusa {

class Annotation;
class Document;
class Page;
class PageController;

// The private part of the document model, which pages and the other core
// classes reach directly.
class DocumentPrivate
{
public:
    explicit DocumentPrivate(Document *parent);
    ~DocumentPrivate();

    // Adds the annotation to the page (which then owns it) when the page
    // exists and the annotation is on no page yet; otherwise the caller
    // keeps it.
    void performAddPageAnnotation(int page, Annotation *annotation);

    Document *owner;
    // Created when a document is opened; queues the pages' rotation jobs.
    PageController *pageController;
    QVector<Page *> pages;
};

}

#endif
