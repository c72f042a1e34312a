#include "magnifierview.h"

#include "document.h"

MagnifierView::MagnifierView(Perusa::Document *document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
{
}

MagnifierView::~MagnifierView()
{
    if (m_document) {
        m_document->removeObserver(this);
    }
}

void MagnifierView::notifySetup(const QVector<Perusa::Page *> &pages, int setupFlags)
{
    Q_UNUSED(setupFlags);
    m_pages = pages;
}
