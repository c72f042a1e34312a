#include "document.h"
#include "document_p.h"

#include "annotations.h"
#include "annotations_p.h"
#include "page.h"
#include "pagecontroller.h"

namespace Perusa {

DocumentPrivate::DocumentPrivate(Document *parent)
    : owner(parent)
    , pageController(nullptr)
{
}

DocumentPrivate::~DocumentPrivate()
{
    delete pageController;
}

void DocumentPrivate::performAddPageAnnotation(int page, Annotation *annotation)
{
    if (!annotation || page < 0 || page >= pages.count())
        return;
    Page *perusaPage = pages.at(page);
    if (!perusaPage || annotation->d_ptr->m_page)
        return;
    perusaPage->addAnnotation(annotation);
}

Document::Document(QWidget *widget)
    : QObject(nullptr)
    , d(new DocumentPrivate(this))
{
    Q_UNUSED(widget);
}

Document::~Document()
{
    delete d;
}

namespace {

bool isUserEditableSubType(const Annotation *annotation)
{
    const int type = annotation->subType();
    return type >= Annotation::AText && type <= Annotation::AInk;
}

}

bool Document::canModifyPageAnnotation(const Annotation *annotation) const
{
    if (!annotation || (annotation->flags() & Annotation::DenyWrite))
        return false;
    // Annotations of the document file need a back-end that saves them.
    if (annotation->flags() & Annotation::External)
        return false;
    return isUserEditableSubType(annotation);
}

bool Document::canRemovePageAnnotation(const Annotation *annotation) const
{
    if (!annotation || (annotation->flags() & Annotation::DenyDelete))
        return false;
    if (annotation->flags() & Annotation::External)
        return false;
    return isUserEditableSubType(annotation);
}

}
