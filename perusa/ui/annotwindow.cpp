#include "annotwindow.h"

#include "annotations.h"

AnnotWindow::AnnotWindow(QWidget *parent, Perusa::Annotation *annotation, Perusa::Document *document,
                         int pageNumber)
    : QFrame(parent)
    , m_annotation(annotation)
    , m_document(document)
    , m_pageNumber(pageNumber)
{
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    reloadInfo();
    m_reloads = 0;
}

AnnotWindow::~AnnotWindow() = default;

Perusa::Annotation *AnnotWindow::annotation() const
{
    return m_annotation;
}

int AnnotWindow::pageNumber() const
{
    return m_pageNumber;
}

void AnnotWindow::reloadInfo()
{
    ++m_reloads;
    if (m_annotation) {
        setToolTip(m_annotation->author());
    }
}

int AnnotWindow::reloadCount() const
{
    return m_reloads;
}
