/*
 * Turns a typed page label into a page number: setPageLabels fills the lookup, Return runs
 * pageChosen, and an unknown label brings back the last text given to setText.
 */
#include "pagelabeledit.h"

#include "page.h"

#include "vcompletion.h"

PageLabelEdit::PageLabelEdit(MiniBar *parent)
    : PagesEdit(parent)
{
    // Stays hidden until MiniBarLogic::notifySetup finds labels that differ from the page numbers.
    setVisible(false);
    connect(this, &QLineEdit::returnPressed, this, &PageLabelEdit::pageChosen);
}

void PageLabelEdit::setText(const QString &newText)
{
    m_lastLabel = newText;
    PagesEdit::setText(newText);
}

void PageLabelEdit::setPageLabels(const QVector<Perusa::Page *> &pageVector)
{
    m_labelPageMap.clear();
    completionObject()->clear();
    for (const Perusa::Page *page : pageVector) {
        const QString label = page->label();
        if (label.isEmpty())
            continue;
        // A later page of the same label wins.
        m_labelPageMap.insert(label, page->number());
        bool ok;
        label.toInt(&ok);
        if (!ok)
            completionObject()->addItem(label);
    }
}

void PageLabelEdit::pageChosen()
{
    const QString newInput = text();
    // Page numbers start at 0, so -1 is free to mean an unknown label.
    const int pageNumber = m_labelPageMap.value(newInput, -1);
    if (pageNumber != -1)
        emit pageNumberChosen(pageNumber);
    else
        setText(m_lastLabel);
}
