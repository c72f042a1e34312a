/*
 * Keeps every registered page bar in step with the document. A new document arrives through
 * notifySetup, which sets the counts, the labels and the entry mode and leaves both step buttons
 * disabled; notifyCurrentPageChanged then fills in the page and enables them. Both walk the same
 * set of bars, so a bar added later stays unfilled until the next notification.
 */
#include "minibarlogic.h"

#include "document.h"
#include "hoverbutton.h"
#include "minibar.h"
#include "page.h"
#include "pagelabeledit.h"
#include "pagenumberedit.h"

#include <QLabel>

MiniBarLogic::MiniBarLogic(QObject *parent, Perusa::Document *document)
    : QObject(parent)
    , m_document(document)
{
}

MiniBarLogic::~MiniBarLogic()
{
    // The document is still called here, so it must outlive this object.
    m_document->removeObserver(this);
}

void MiniBarLogic::addMiniBar(MiniBar *miniBar)
{
    m_miniBars.insert(miniBar);
}

void MiniBarLogic::removeMiniBar(MiniBar *miniBar)
{
    m_miniBars.remove(miniBar);
}

Perusa::Document *MiniBarLogic::document() const
{
    return m_document;
}

int MiniBarLogic::currentPage() const
{
    return m_document->currentPage();
}

void MiniBarLogic::notifySetup(const QVector<Perusa::Page *> &pageVector, int setupFlags)
{
    if (!(setupFlags & Perusa::DocumentObserver::NewDocument))
        return;

    // A document without pages only disables the bars; what they showed before stays.
    if (pageVector.isEmpty()) {
        for (MiniBar *miniBar : qAsConst(m_miniBars))
            miniBar->setEnabled(false);
        return;
    }

    // Number mode unless some page is labelled otherwise than by its number.
    bool labelsDiffer = false;
    for (const Perusa::Page *page : pageVector) {
        const QString label = page->label();
        if (label.isEmpty())
            continue;
        // Page numbers are 0-based, so the label "3" matches page 2, while "iv" converts to 0 and
        // matches no page.
        if (label.toInt() != page->number() + 1)
            labelsDiffer = true;
    }

    const int pages = pageVector.count();
    const QString pagesString = QString::number(pages);
    for (MiniBar *miniBar : qAsConst(m_miniBars)) {
        miniBar->resizeForPage(pages);
        miniBar->m_pageLabelEdit->setPageLabels(pageVector);
        miniBar->m_pageNumberEdit->setPagesNumber(pages);
        miniBar->m_pagesButton->setText(pagesString);
        miniBar->m_prevButton->setEnabled(false);
        miniBar->m_nextButton->setEnabled(false);
        miniBar->m_pageLabelEdit->setVisible(labelsDiffer);
        miniBar->m_pageNumberLabel->setVisible(labelsDiffer);
        miniBar->m_pageNumberEdit->setVisible(!labelsDiffer);
        // Comes after the visibility changes, since these can alter the size hint.
        miniBar->resize(miniBar->minimumSizeHint());
        miniBar->setEnabled(true);
    }
}

void MiniBarLogic::notifyCurrentPageChanged(int previous, int current)
{
    Q_UNUSED(previous)
    const int pages = int(m_document->pages());
    if (pages <= 0)
        return;
    const QString pageNumber = QString::number(current + 1);
    const Perusa::Page *page = m_document->page(current);
    const QString pageLabel = page ? page->label() : QString();
    for (MiniBar *miniBar : qAsConst(m_miniBars)) {
        // With 5 pages, current 4 is shown as 5 and only the previous button is enabled.
        miniBar->m_prevButton->setEnabled(current > 0);
        miniBar->m_nextButton->setEnabled(current < pages - 1);
        miniBar->m_pageNumberEdit->setText(pageNumber);
        miniBar->m_pageNumberLabel->setText(pageNumber);
        miniBar->m_pageLabelEdit->setText(pageLabel);
    }
}
