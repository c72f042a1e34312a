#include "orvikview.h"

#include "orvikdocument.h"

ZazodView::ZazodView(ZazodDocument *document, QWidget *parent)
    : QWidget(parent)
    , m_doc(document)
{
    connect(this, &ZazodView::delayedUpdateOfView, this, &ZazodView::slotDelayedUpdateOfView, Qt::QueuedConnection);
    if (m_doc) {
        m_doc->addView(this);
        m_editable = m_doc->isReadWrite();
    }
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

bool ZazodView::setCursorPosition(const Penna::Cursor &position)
{
    if (!position.isValid())
        return false;
    if (m_cursor == position)
        return true;
    m_cursor = position;
    emit cursorPositionChanged(this, m_cursor);
    return true;
}

bool ZazodView::setSelection(const Penna::Range &selection)
{
    if (m_selection == selection)
        return true;
    m_selection = selection;
    emit selectionChanged(this);
    return true;
}

bool ZazodView::removeSelection()
{
    if (!m_selection.isValid())
        return false;
    m_selection = Penna::Range::invalid();
    emit selectionChanged(this);
    return true;
}

void ZazodView::editStart()
{
    ++m_editSessionNumber;
}

void ZazodView::editEnd(int editTagLineStart, int editTagLineEnd, bool tagFrom)
{
    if (m_editSessionNumber == 0)
        return;
    --m_editSessionNumber;
    m_tagStart = editTagLineStart;
    m_tagEnd = editTagLineEnd;
    m_tagToEnd = tagFrom;
}

void ZazodView::slotUpdateUndo()
{
    if (!m_doc)
        return;
    m_undoAvailable = m_doc->isReadWrite() && m_doc->undoCount() > 0;
    m_redoAvailable = m_doc->isReadWrite() && m_doc->redoCount() > 0;
}

void ZazodView::slotReadWriteChanged()
{
    if (m_doc)
        m_editable = m_doc->isReadWrite();
}

void ZazodView::updateDocumentConfig()
{
}

void ZazodView::reflectOnTheFlySpellCheckStatus(bool enabled)
{
    m_spellCheckOnTheFly = enabled;
}

void ZazodView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_doc)
        m_doc->setActiveView(this);
    emit focusIn(this);
}
