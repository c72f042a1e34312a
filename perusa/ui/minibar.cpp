/*
 * Builds a small navigation bar with previous and next buttons, editors for the page and a button
 * for the page count. Entered pages go straight to the document obtained from the shared logic
 * object, while the arrow buttons only emit signals for others to act on. The bar registers with
 * that logic object on construction and unregisters on destruction, so the logic must outlive it.
 * When placed in a tool bar, it follows that tool bar's icon size.
 */
#include "minibar.h"

#include "document.h"
#include "hoverbutton.h"
#include "minibarlogic.h"
#include "pagelabeledit.h"
#include "pagenumberedit.h"

#include "vicon.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>

MiniBar::MiniBar(QWidget *parent, MiniBarLogic *miniBarLogic)
    : QWidget(parent)
    , m_miniBarLogic(miniBarLogic)
{
    setObjectName(QStringLiteral("miniBar"));

    m_miniBarLogic->addMiniBar(this);

    QHBoxLayout *horLayout = new QHBoxLayout(this);
    horLayout->setContentsMargins(0, 0, 0, 0);
    horLayout->setSpacing(3);

    const QSize buttonSize(22, 22);
    // A right-to-left layout mirrors the row, so the arrows are swapped to keep pointing outwards.
    // The direction is read once; a later change does not swap the icons.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_prevButton = new HoverButton(this);
    m_prevButton->setIcon(VIcon(rtl ? QStringLiteral("arrow-right") : QStringLiteral("arrow-left")));
    m_prevButton->setIconSize(buttonSize);
    horLayout->addWidget(m_prevButton);

    m_pageNumberEdit = new PageNumberEdit(this);
    horLayout->addWidget(m_pageNumberEdit);
    m_pageNumberEdit->installEventFilter(this);

    m_pageLabelEdit = new PageLabelEdit(this);
    horLayout->addWidget(m_pageLabelEdit);
    m_pageLabelEdit->setVisible(false);
    m_pageLabelEdit->installEventFilter(this);

    m_pageNumberLabel = new QLabel(this);
    m_pageNumberLabel->setAlignment(Qt::AlignCenter);
    horLayout->addWidget(m_pageNumberLabel);

    horLayout->addSpacing(5);
    horLayout->addWidget(new QLabel(QCoreApplication::translate("Layouted like: '5 [pages] of 10'", "of"), this));

    m_pagesButton = new HoverButton(this);
    horLayout->addWidget(m_pagesButton);

    m_nextButton = new HoverButton(this);
    m_nextButton->setIcon(VIcon(rtl ? QStringLiteral("arrow-left") : QStringLiteral("arrow-right")));
    m_nextButton->setIconSize(buttonSize);
    horLayout->addWidget(m_nextButton);

    setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    // Gives the fields a one-digit width until the real page count is passed in.
    resizeForPage(0);

    // slotChangePage is overloaded, so the casts pick the version whose arguments match the
    // signal.
    connect(m_pageNumberEdit, &QLineEdit::returnPressed, this,
            static_cast<void (MiniBar::*)()>(&MiniBar::slotChangePage));
    connect(m_pageLabelEdit, &PageLabelEdit::pageNumberChosen, this,
            static_cast<void (MiniBar::*)(int)>(&MiniBar::slotChangePage));
    connect(m_pagesButton, &QToolButton::clicked, this, &MiniBar::gotoPage);
    connect(m_prevButton, &QToolButton::clicked, this, &MiniBar::prevPage);
    connect(m_nextButton, &QToolButton::clicked, this, &MiniBar::nextPage);

    resize(minimumSizeHint());

    // The slots use the logic's document without a null check, so the bar starts disabled and
    // should be enabled only once there is a document.
    setEnabled(false);
}

MiniBar::~MiniBar()
{
    m_miniBarLogic->removeMiniBar(this);
}

void MiniBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ParentChange) {
        QToolBar *tb = qobject_cast<QToolBar *>(parent());
        // Comparing with the remembered tool bar avoids a second connection to the same one, and
        // the old one is disconnected before it is replaced.
        if (tb != m_oldToolBarParent) {
            if (m_oldToolBarParent)
                disconnect(m_oldToolBarParent, &QToolBar::iconSizeChanged, this, &MiniBar::slotToolBarIconSizeChanged);
            m_oldToolBarParent = tb;
            if (tb) {
                connect(tb, &QToolBar::iconSizeChanged, this, &MiniBar::slotToolBarIconSizeChanged);
                // The signal reports only later changes, so the present size is taken over at
                // once. After leaving a tool bar the buttons keep their last size.
                slotToolBarIconSizeChanged();
            }
        }
    }
    QWidget::changeEvent(event);
}

bool MiniBar::eventFilter(QObject *target, QEvent *event)
{
    if ((target == m_pageNumberEdit || target == m_pageLabelEdit) && event->type() == QEvent::KeyPress) {
        QKeyEvent *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            // The event is passed by pointer and lives only during this delivery, so receivers
            // must handle it directly, not through a queued connection. Returning true keeps the
            // key from the editor.
            emit forwardKeyPressEvent(keyEvent);
            return true;
        }
    }
    return false;
}

// Sizes the fields by the digits of the page count: if "120" is 24 pixels wide, each gets a
// minimum of 34 and a maximum of 68.
void MiniBar::resizeForPage(int pages)
{
    const int width = fontMetrics().horizontalAdvance(QString::number(pages));
    const int minWidth = width + 10;
    const int maxWidth = 2 * minWidth;
    for (QWidget *widget : {static_cast<QWidget *>(m_pageNumberEdit), static_cast<QWidget *>(m_pageLabelEdit),
                            static_cast<QWidget *>(m_pageNumberLabel), static_cast<QWidget *>(m_pagesButton)}) {
        widget->setMinimumWidth(minWidth);
        widget->setMaximumWidth(maxWidth);
    }
}

void MiniBar::slotChangePage()
{
    Perusa::Document *document = m_miniBarLogic->document();
    bool ok;
    const int number = m_pageNumberEdit->text().toInt(&ok, 10);
    // The text counts from 1, the document from 0: "5" leads to page 4. Text that is no number, is
    // out of range or names the current page changes nothing and leaves the focus in the editor.
    if (!ok || number <= 0 || number > int(document->pages()) || number - 1 == m_miniBarLogic->currentPage())
        return;
    document->setViewportPage(number - 1);
    m_pageNumberEdit->clearFocus();
    m_pageLabelEdit->clearFocus();
}

// Takes a page counted from 0 and passes it on without a range check, so the sender must supply a
// valid one.
void MiniBar::slotChangePage(int page)
{
    m_miniBarLogic->document()->setViewportPage(page);
    m_pageNumberEdit->clearFocus();
    m_pageLabelEdit->clearFocus();
}

// Emits the same signal as the next button, which is connected to the signal directly and does not
// pass through here.
void MiniBar::slotEmitNextPage()
{
    emit nextPage();
}

void MiniBar::slotEmitPrevPage()
{
    emit prevPage();
}

void MiniBar::slotToolBarIconSizeChanged()
{
    if (!m_oldToolBarParent)
        return;
    const QSize size = m_oldToolBarParent->iconSize();
    m_prevButton->setIconSize(size);
    m_nextButton->setIconSize(size);
}
