#include "reviews.h"

#include "document.h"

#include <QVBoxLayout>

TreeView::TreeView(Perusa::Document *document, QWidget *parent)
    : QTreeView(parent)
    , m_document(document)
{
}

void TreeView::paintEvent(QPaintEvent *event)
{
    QTreeView::paintEvent(event);
}

Reviews::Reviews(QWidget *parent, Perusa::Document *document)
    : QWidget(parent)
    , m_document(document)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_view = new TreeView(m_document, this);
    layout->addWidget(m_view);
}

Reviews::~Reviews()
{
    m_document->removeObserver(this);
}

void Reviews::notifyCurrentPageChanged(int, int)
{
}

void Reviews::reparseConfig()
{
    m_view->update();
}

QModelIndexList Reviews::retrieveAnnotations(const QModelIndex &) const
{
    return {};
}

void Reviews::slotPageEnabled(bool)
{
}

void Reviews::slotAuthorEnabled(bool)
{
}

void Reviews::slotCurrentPageOnly(bool)
{
}

void Reviews::activated(const QModelIndex &)
{
}

void Reviews::contextMenuRequested(const QPoint &)
{
}

void Reviews::saveSearchOptions()
{
}
