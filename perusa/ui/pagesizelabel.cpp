/*
 * Follows the document's page changes by setting the new page's size as its text. The text stays
 * as it was when there are no pages, or when neither side of the common size is negative.
 */
#include "pagesizelabel.h"

#include "document.h"

PageSizeLabel::PageSizeLabel(QWidget *parent, Perusa::Document *document)
    : VSqueezedTextLabel(parent)
    , m_document(document)
{
    setAlignment(Qt::AlignRight);
}

PageSizeLabel::~PageSizeLabel()
{
    m_document->removeObserver(this);
}

void PageSizeLabel::notifyCurrentPageChanged(int previous, int current)
{
    Q_UNUSED(previous)
    if (m_document->pages() == 0)
        return;
    // Pages of one size: the document's own information says it already.
    const QSizeF common = m_document->allPagesSize();
    if (common.width() >= 0 && common.height() >= 0)
        return;
    setText(m_document->pageSizeString(current));
}
