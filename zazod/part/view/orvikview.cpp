#include "orvikview.h"

#include "orvikdocument.h"

ZazodView::ZazodView(ZazodDocument *document, QWidget *parent)
    : QWidget(parent)
    , m_doc(document)
{
    connect(this, &ZazodView::delayedUpdateOfView, this, &ZazodView::slotDelayedUpdateOfView, Qt::QueuedConnection);
    if (m_doc)
        m_doc->addView(this);
}

ZazodView::~ZazodView()
{
    m_delayedUpdateTriggered = false;
    if (m_doc)
        m_doc->removeView(this);
}

Penna::View *ZazodView::pennaView() const
{
    // Stands for the editor interface's view until the view implements it:
    // an identity only, never dereferenced as a Penna::View.
    return reinterpret_cast<Penna::View *>(const_cast<ZazodView *>(this));
}

void ZazodView::notifyAboutRangeChange(int startLine, int endLine, bool rangeWithAttribute)
{
    if (!m_delayedUpdateTriggered) {
        m_delayedUpdateTriggered = true;
        m_lineToUpdateMin = -1;
        m_lineToUpdateMax = -1;
        if (rangeWithAttribute) {
            m_lineToUpdateMin = startLine;
            m_lineToUpdateMax = endLine;
        }
        emit delayedUpdateOfView();
        return;
    }

    if (!rangeWithAttribute)
        return;

    if (startLine != -1 && (m_lineToUpdateMin == -1 || startLine < m_lineToUpdateMin))
        m_lineToUpdateMin = startLine;
    if (endLine != -1 && endLine > m_lineToUpdateMax)
        m_lineToUpdateMax = endLine;
}

void ZazodView::slotDelayedUpdateOfView()
{
    if (!m_delayedUpdateTriggered)
        return;
    // Repainting the collected span joins with the text area.
    m_delayedUpdateTriggered = false;
    m_lineToUpdateMin = -1;
    m_lineToUpdateMax = -1;
}
