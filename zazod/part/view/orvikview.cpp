#include "orvikview.h"

#include "orvikdocument.h"
#include "orvikglobal.h"

#include <QMenu>

ZazodView::ZazodView(ZazodDocument *document, QWidget *parent)
    : Penna::View(parent)
    , m_doc(document)
    , m_renderer(new ZazodRenderer(document, this))
{
    ZazodGlobal::self()->registerView(this);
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
    // Last: giving back the last reference deletes the editor object.
    if (ZazodGlobal::exists())
        ZazodGlobal::self()->deregisterView(this);
}

Penna::Document *ZazodView::document() const
{
    return m_doc;
}

QString ZazodView::viewMode() const
{
    if (!m_doc || !m_doc->isReadWrite())
        return tr("R/O");
    return tr("INS");
}

Penna::View::EditMode ZazodView::viewEditMode() const
{
    return EditInsert;
}

void ZazodView::setContextMenu(QMenu *menu)
{
    m_contextMenu = menu;
}

QMenu *ZazodView::contextMenu() const
{
    return m_contextMenu;
}

QMenu *ZazodView::defaultContextMenu(QMenu *menu) const
{
    return menu;
}

Penna::Cursor ZazodView::cursorPositionVirtual() const
{
    return m_cursor;
}

QPoint ZazodView::cursorToCoordinate(const Penna::Cursor &) const
{
    return QPoint(-1, -1);
}

QPoint ZazodView::cursorPositionCoordinates() const
{
    return QPoint(-1, -1);
}

bool ZazodView::setMouseTrackingEnabled(bool)
{
    return false;
}

QString ZazodView::selectionText() const
{
    if (!m_doc || !selection())
        return QString();
    return m_doc->text(m_selection, m_blockSelection);
}

bool ZazodView::removeSelectionText()
{
    if (!m_doc || !selection())
        return false;
    const Penna::Range range = m_selection;
    removeSelection();
    return m_doc->removeText(range, m_blockSelection);
}

bool ZazodView::setBlockSelection(bool on)
{
    m_blockSelection = on;
    return true;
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

bool ZazodView::setCursorPosition(Penna::Cursor position)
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

// ---------------------------------------------------------------- called by the document

void ZazodView::clear()
{
    m_cursor = Penna::Cursor(0, 0);
    m_selection = Penna::Range::invalid();
}

void ZazodView::tagAll()
{
    update();
}

bool ZazodView::tagLines(int start, int end, bool realLines)
{
    Q_UNUSED(realLines);
    if (end < start)
        return false;
    update();
    return true;
}

void ZazodView::repaintText(bool paintOnlyDirty)
{
    Q_UNUSED(paintOnlyDirty);
    update();
}

void ZazodView::updateView(bool changed)
{
    Q_UNUSED(changed);
    update();
}
