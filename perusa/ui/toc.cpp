/*
 * Shows the document's synopsis as a searchable tree and, when an entry is clicked or activated,
 * follows its link or moves the document's viewport. A new document refills m_model, and page
 * changes pass the current viewport to it. A reload starts with prepareForReload(), which sets up
 * a second model while the view keeps the old one; finishReload() then switches the view over, or
 * rollbackReload() brings the old model back.
 */
#include "toc.h"

#include "action.h"
#include "document.h"
#include "pageitemdelegate.h"
#include "settings.h"
#include "tocmodel.h"
#include "vtreeviewsearchline.h"

#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>

#include <vector>

TOC::TOC(QWidget *parent, Perusa::Document *document)
    : QWidget(parent)
    , m_document(document)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    m_searchLine = new VTreeViewSearchLine(this);
    layout->addWidget(m_searchLine);
    m_searchLine->setCaseSensitivity(Perusa::Settings::contentsSearchCaseSensitive() ? Qt::CaseSensitive
                                                                                     : Qt::CaseInsensitive);
    m_searchLine->setRegularExpression(Perusa::Settings::contentsSearchRegularExpression());
    // Connected after both options are set. Otherwise applying the first would save the second
    // from the line before its stored value had been read.
    connect(m_searchLine, &VTreeViewSearchLine::searchOptionsChanged, this, &TOC::saveSearchOptions);

    m_treeView = new QTreeView(this);
    layout->addWidget(m_treeView);
    m_model = new TOCModel(document, m_treeView);
    m_treeView->setModel(m_model);
    m_treeView->setSortingEnabled(false);
    m_treeView->setRootIsDecorated(true);
    m_treeView->setAlternatingRowColors(true);
    m_treeView->setItemDelegate(new PageItemDelegate(m_treeView));
    m_treeView->header()->hide();
    m_treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(m_treeView, &QTreeView::clicked, this, &TOC::slotExecuted);
    connect(m_treeView, &QTreeView::activated, this, &TOC::slotExecuted);
    m_searchLine->addTreeView(m_treeView);
}

TOC::~TOC()
{
    m_document->removeObserver(this);
}

void TOC::notifySetup(const QVector<Perusa::Page *> &, int setupFlags)
{
    // Setups for the same document leave the tree as it is.
    if (!(setupFlags & Perusa::DocumentObserver::NewDocument))
        return;

    m_model->clear();
    if (const Perusa::DocumentSynopsis *synopsis = m_document->documentSynopsis()) {
        m_model->fill(synopsis);
        emit hasTOC(!m_model->isEmpty());
    } else {
        if (m_document->isOpened())
            m_model->setOldModelData(nullptr, QVector<QModelIndex>());
        emit hasTOC(false);
    }
}

void TOC::notifyCurrentPageChanged(int, int)
{
    m_model->setCurrentViewport(m_document->viewport());
}

void TOC::reparseConfig()
{
    // Both read first: applying one option saves both from the line, which
    // would put the other's old value back into the settings.
    const bool caseSensitive = Perusa::Settings::contentsSearchCaseSensitive();
    const bool regularExpression = Perusa::Settings::contentsSearchRegularExpression();
    m_searchLine->setCaseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    m_searchLine->setRegularExpression(regularExpression);
    m_treeView->update();
}

void TOC::prepareForReload()
{
    if (m_model->isEmpty())
        return;
    // Collected before m_model is replaced, because expandedNodes() asks the view about indexes of
    // m_model and the two must belong together.
    const QVector<QModelIndex> expanded = expandedNodes();
    TOCModel *previous = m_model;
    m_model = new TOCModel(m_document, m_treeView);
    m_model->setOldModelData(previous, expanded);
    // The view goes on showing the old model, but must no longer own it: the new model now holds
    // it for a rollback.
    previous->setParent(nullptr);
}

void TOC::rollbackReload()
{
    if (!m_model->hasOldModelData())
        return;
    // The old model is taken back before the new one is deleted. The view was never switched, so
    // it needs no setModel() here.
    TOCModel *previous = m_model->clearOldModelData();
    previous->setParent(m_treeView);
    delete m_model;
    m_model = previous;
}

void TOC::finishReload()
{
    m_treeView->setModel(m_model);
    m_model->setParent(m_treeView);
}

// A URL comes first, then a target in another file, then a position in this document. An entry
// with none of these does nothing.
void TOC::slotExecuted(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QString url = m_model->urlForIndex(index);
    if (!url.isEmpty()) {
        const Perusa::BrowseAction action(url);
        m_document->processAction(&action);
        return;
    }
    const QString externalFileName = m_model->externalFileNameForIndex(index);
    const Perusa::DocumentViewport viewport = m_model->viewportForIndex(index);
    if (!externalFileName.isEmpty()) {
        const Perusa::GotoAction action(externalFileName, viewport);
        m_document->processAction(&action);
    } else if (viewport.isValid()) {
        m_document->setViewport(viewport);
    }
}

void TOC::saveSearchOptions()
{
    Perusa::Settings::setContentsSearchRegularExpression(m_searchLine->regularExpression());
    Perusa::Settings::setContentsSearchCaseSensitive(m_searchLine->caseSensitivity() == Qt::CaseSensitive);
    Perusa::Settings::self()->writeConfig();
}

// Lists expanded nodes with each parent before its children. Children of collapsed nodes are
// visited too, since the view remembers their state.
QVector<QModelIndex> TOC::expandedNodes(const QModelIndex &parent) const
{
    // Walked with a stack of its own: the document decides the depth.
    QVector<QModelIndex> list;
    struct Frame {
        QModelIndex parent;
        int rows;
        int next;
    };
    std::vector<Frame> stack;
    stack.push_back({parent, m_model->rowCount(parent), 0});
    while (!stack.empty()) {
        Frame &top = stack.back();
        if (top.next >= top.rows) {
            stack.pop_back();
            continue;
        }
        // The counter moves on before a child is pushed: push_back() may reallocate the stack and
        // leave top dangling, so top must not be used after it.
        const QModelIndex index = m_model->index(top.next++, 0, top.parent);
        if (m_treeView->isExpanded(index))
            list.append(index);
        if (m_model->hasChildren(index))
            stack.push_back({index, m_model->rowCount(index), 0});
    }
    return list;
}
