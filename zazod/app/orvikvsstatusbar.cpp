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
#include <QSizeGrip>
#include <QTimer>

namespace
{
// How long an information message of the view replaces the document name.
const int InformationMessageMs = 4000;
// The document name is shortened at its start to this many characters.
const int DocumentNameLength = 64;

QString formatInteger(qint64 number)
{
    return VGlobal::locale()->formatNumber(double(number), 0);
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
    m_lineColLabel->setMinimumWidth(m_lineColLabel->fontMetrics().horizontalAdvance(
        tr(" Line: %1 Col: %2 ").arg(formatInteger(4444), formatInteger(44))));
    addWidget(m_lineColLabel, 0);
    m_lineColLabel->installEventFilter(this);

    m_charsLabel = new QLabel(this);
    m_charsLabel->setObjectName(QStringLiteral("characters"));
    m_charsLabel->setMinimumWidth(
        m_charsLabel->fontMetrics().horizontalAdvance(tr(" Characters: %1 ").arg(formatInteger(4444))));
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
    m_lineColLabel->setText(tr(" Line: %1 of %2 Col: %3 ")
                                .arg(formatInteger(position.line() + 1))
                                .arg(document->lines())
                                .arg(formatInteger(position.column() + 1)));
    // Counting the characters walks the whole document: only while shown.
    if (!m_charsLabel->isHidden()) {
        m_charsLabel->setText(tr(" Characters: %1 ").arg(formatInteger(document->totalCharacters())));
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
