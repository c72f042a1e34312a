#include "snippetview.h"

#include "snippetstore.h"

#include <QTreeView>
#include <QVBoxLayout>

SnippetView::SnippetView(ZazodSnippetGlobal *plugin, QWidget *parent)
    : QWidget(parent)
    , m_plugin(plugin)
    , m_tree(new QTreeView(this))
{
    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    m_tree->setHeaderHidden(true);
    m_tree->setModel(SnippetStore::self());
}

SnippetView::~SnippetView() = default;
