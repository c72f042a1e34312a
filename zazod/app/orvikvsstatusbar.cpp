#include "orvikvsstatusbar.h"

#include "orvikdocmanager.h"
#include "orvikviewspace.h"

#include <penna/document.h>
#include <penna/view.h>
#include <vicon.h>
#include <viconloader.h>
#include <vglobal.h>
#include <vlocale.h>
#include <vmenu.h>
#include <vsqueezedtextlabel.h>
#include <vstringhandler.h>
#include <vxmlguiclient.h>
#include <vxmlguifactory.h>

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>
#include <QSizeGrip>
#include <QTimer>

namespace
{
// How long an information message of the view replaces the document name.
const int InformationMessageMs = 4000;
// The document name is shortened at its start to this many characters.
const int DocumentNameLength = 64;

// The numbers the position and characters items make room for at least.
const int LineColumnWidthNumber = 4444;
const int ColumnWidthNumber = 44;

QString formatInteger(qint64 number)
{
    return VGlobal::locale()->formatNumber(double(number), 0);
}

// Every number in the locale's format: a line count of 96601 reads as the
// line number beside it does.
QString positionText(qint64 line, qint64 lines, qint64 column)
{
    return ZazodVSStatusBar::tr(" Line: %1 of %2 Col: %3 ")
        .arg(formatInteger(line), formatInteger(lines), formatInteger(column));
}

// Grows a label's minimum width to its text, never shrinks it: the text is
// never cut, and moving the cursor does not make the bar jump back and forth.
void fitMinimumWidth(QLabel *label)
{
    const int width = label->fontMetrics().horizontalAdvance(label->text());
    if (width > label->minimumWidth()) {
        label->setMinimumWidth(width);
    }
}
}

ZazodVSStatusBar::ZazodVSStatusBar(ZazodViewSpace *parent)
    : VStatusBar(parent)
    , m_viewSpace(parent)
{
    setObjectName(QStringLiteral("ZazodVSStatusBar"));
    installEventFilter(this);

    m_lineColLabel = new QLabel(this);
    m_lineColLabel->setObjectName(QStringLiteral("lineColumn"));
    // Room for the whole text of a document of some thousand lines, so that
    // the bar never cuts it at the window's smallest size.
    m_lineColLabel->setMinimumWidth(m_lineColLabel->fontMetrics().horizontalAdvance(
        positionText(LineColumnWidthNumber, LineColumnWidthNumber, ColumnWidthNumber)));
    addWidget(m_lineColLabel, 0);
    m_lineColLabel->installEventFilter(this);

    m_charsLabel = new QLabel(this);
    m_charsLabel->setObjectName(QStringLiteral("characters"));
    m_charsLabel->setMinimumWidth(m_charsLabel->fontMetrics().horizontalAdvance(
        tr(" Characters: %1 ").arg(formatInteger(LineColumnWidthNumber))));
    addWidget(m_charsLabel, 0);
    m_charsLabel->installEventFilter(this);

    m_modifiedLabel = new QLabel(this);
    m_modifiedLabel->setObjectName(QStringLiteral("modified"));
    m_modifiedLabel->setFixedSize(16, 16);
    m_modifiedLabel->setAlignment(Qt::AlignCenter);
    addWidget(m_modifiedLabel, 0);
    m_modifiedLabel->installEventFilter(this);

    m_selectModeLabel = new QLabel(tr(" LINE "), this);
    m_selectModeLabel->setObjectName(QStringLiteral("selectMode"));
    m_selectModeLabel->setAlignment(Qt::AlignCenter);
    addWidget(m_selectModeLabel, 0);
    m_selectModeLabel->installEventFilter(this);

    m_insertModeLabel = new QLabel(tr(" INS "), this);
    m_insertModeLabel->setObjectName(QStringLiteral("insertMode"));
    m_insertModeLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    addWidget(m_insertModeLabel, 0);
    m_insertModeLabel->installEventFilter(this);

    m_fileNameLabel = new VSqueezedTextLabel(this);
    m_fileNameLabel->setObjectName(QStringLiteral("documentName"));
    addPermanentWidget(m_fileNameLabel, 1);
    m_fileNameLabel->setTextFormat(Qt::PlainText);
    m_fileNameLabel->setMinimumSize(0, 0);
    m_fileNameLabel->setSizePolicy(QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed));
    m_fileNameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_fileNameLabel->installEventFilter(this);

    m_encodingLabel = new QLabel(QString(), this);
    m_encodingLabel->setObjectName(QStringLiteral("encoding"));
    addPermanentWidget(m_encodingLabel, 0);
    m_encodingLabel->setAlignment(Qt::AlignCenter);
    m_encodingLabel->installEventFilter(this);

    setSizeGripEnabled(false);
    addPermanentWidget(new QSizeGrip(this));

    m_modPm = VIcon(QStringLiteral("document-save")).pixmap(16, 16);
    m_modDiscPm = VIcon(QStringLiteral("dialog-warning")).pixmap(16, 16);
    m_modmodPm = VIcon(QStringLiteral("document-save"), VIconLoader::global(),
                       QStringList() << QStringLiteral("emblem-important"))
                     .pixmap(16, 16);
}

ZazodVSStatusBar::~ZazodVSStatusBar() = default;

void ZazodVSStatusBar::showEvent(QShowEvent *event)
{
    VStatusBar::showEvent(event);
    // A splitter passes a change of its panes' minimum size on only while
    // it is shown: what changed while the window was built or hidden has to
    // reach the window now, or the window could be made smaller than the
    // bar and cut its items.
    for (QWidget *widget = this; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        widget->updateGeometry();
    }
}

void ZazodVSStatusBar::updateStatus()
{
    Penna::View *view = m_viewSpace->currentView();
    if (!view) {
        return;
    }
    viewModeChanged(view);
    cursorPositionChanged(view);
    selectionChanged(view);
    modifiedChanged();
    documentNameChanged();
    documentConfigChanged();
}

void ZazodVSStatusBar::viewModeChanged(Penna::View *view)
{
    if (!view || view != m_viewSpace->currentView()) {
        return;
    }
    m_insertModeLabel->setText(QStringLiteral(" %1 ").arg(view->viewMode()));
}

void ZazodVSStatusBar::cursorPositionChanged(Penna::View *view)
{
    if (!view || view != m_viewSpace->currentView()) {
        return;
    }
    const Penna::Cursor position = view->cursorPositionVirtual();
    Penna::Document *document = view->document();
    m_lineColLabel->setText(positionText(position.line() + 1, document->lines(), position.column() + 1));
    fitMinimumWidth(m_lineColLabel);
    // Counting the characters walks the whole document: only while shown.
    if (!m_charsLabel->isHidden()) {
        m_charsLabel->setText(tr(" Characters: %1 ").arg(formatInteger(document->totalCharacters())));
        fitMinimumWidth(m_charsLabel);
    }
}

void ZazodVSStatusBar::documentTextChanged(Penna::Document *document)
{
    // A load or an edit through another pane changes the figures without
    // moving this pane's cursor.
    Penna::View *view = m_viewSpace->currentView();
    if (view && view->document() == document) {
        cursorPositionChanged(view);
    }
}

void ZazodVSStatusBar::selectionChanged(Penna::View *view)
{
    if (!view || view != m_viewSpace->currentView()) {
        return;
    }
    m_selectModeLabel->setText(view->blockSelection() ? tr(" BLOCK ") : tr(" LINE "));
}

void ZazodVSStatusBar::modifiedChanged()
{
    Penna::View *view = m_viewSpace->currentView();
    if (!view) {
        return;
    }
    Penna::Document *document = view->document();
    const bool modified = document->isModified();
    ZazodDocManager *manager = ZazodDocManager::self();
    const ZazodDocumentInfo *info = manager ? manager->documentInfo(document) : nullptr;
    const bool onDisk = info && info->modifiedOnDisk;
    if (modified && onDisk) {
        m_modifiedLabel->setPixmap(m_modmodPm);
    } else if (modified) {
        m_modifiedLabel->setPixmap(m_modPm);
    } else if (onDisk) {
        m_modifiedLabel->setPixmap(m_modDiscPm);
    } else {
        m_modifiedLabel->setPixmap(QPixmap());
    }
}

void ZazodVSStatusBar::documentNameChanged()
{
    Penna::View *view = m_viewSpace->currentView();
    if (!view) {
        return;
    }
    m_fileNameLabel->setText(VStringHandler::lsqueeze(view->document()->documentName(), DocumentNameLength));
}

void ZazodVSStatusBar::documentConfigChanged()
{
    Penna::View *view = m_viewSpace->currentView();
    if (!view) {
        return;
    }
    m_encodingLabel->setText(QStringLiteral(" %1 ").arg(view->document()->encoding()));
}

void ZazodVSStatusBar::informationMessage(Penna::View *view, const QString &message)
{
    if (!view || view != m_viewSpace->currentView()) {
        return;
    }
    m_fileNameLabel->setText(message);
    QTimer::singleShot(InformationMessageMs, this, &ZazodVSStatusBar::documentNameChanged);
}

void ZazodVSStatusBar::cursorPositionItemVisibilityChanged(bool visible)
{
    m_lineColLabel->setVisible(visible);
}

void ZazodVSStatusBar::charactersCountItemVisibilityChanged(bool visible)
{
    m_charsLabel->setVisible(visible);
    if (visible) {
        updateStatus();
    }
}

void ZazodVSStatusBar::insertModeItemVisibilityChanged(bool visible)
{
    m_insertModeLabel->setVisible(visible);
}

void ZazodVSStatusBar::selectModeItemVisibilityChanged(bool visible)
{
    m_selectModeLabel->setVisible(visible);
}

void ZazodVSStatusBar::encodingItemVisibilityChanged(bool visible)
{
    m_encodingLabel->setVisible(visible);
}

void ZazodVSStatusBar::documentNameItemVisibilityChanged(bool visible)
{
    m_fileNameLabel->setVisible(visible);
}

bool ZazodVSStatusBar::eventFilter(QObject *obj, QEvent *event)
{
    Q_UNUSED(obj);
    if (event->type() != QEvent::MouseButtonPress) {
        return false;
    }
    if (Penna::View *view = m_viewSpace->currentView()) {
        view->setFocus(Qt::OtherFocusReason);
    }
    if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        showMenu();
    }
    return true;
}

void ZazodVSStatusBar::showMenu()
{
    auto *client = dynamic_cast<VXMLGUIClient *>(window());
    if (!client || !client->factory()) {
        return;
    }
    auto *menu = qobject_cast<QMenu *>(client->factory()->container(QStringLiteral("viewspace_popup"), client));
    if (menu) {
        VMenu::execPopup(menu, QCursor::pos());
    }
}
