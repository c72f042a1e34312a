#ifndef TOC_H
#define TOC_H

// The contents panel of the side bar: the document's table of contents as a
// filterable tree whose entries lead to their page, file or URL, the entry
// of the current page marked. A document observer; the component registers
// it and owns it, and the document must outlive it.

#include "observer.h"

#include <QModelIndex>
#include <QWidget>

class QTreeView;
class TOCModel;
class VTreeViewSearchLine;

namespace Perusa
{
class Document;
}

class TOC : public QWidget, public Perusa::DocumentObserver
{
    Q_OBJECT
public:
    TOC(QWidget *parent, Perusa::Document *document);
    ~TOC() override;

    void notifySetup(const QVector<Perusa::Page *> &pages, int setupFlags) override;
    void notifyCurrentPageChanged(int previous, int current) override;

    // Takes the filter options from the settings again.
    void reparseConfig();

    // Around a reload of the document: prepareForReload keeps the tree as
    // the user has expanded it, so that an unchanged table of contents
    // comes back the same; finishReload shows the new tree, rollbackReload
    // the old one again.
    void prepareForReload();
    void rollbackReload();
    void finishReload();

Q_SIGNALS:
    void hasTOC(bool has);

private Q_SLOTS:
    void slotExecuted(const QModelIndex &index);
    void saveSearchOptions();

private:
    // The expanded entries below parent, in tree order.
    QVector<QModelIndex> expandedNodes(const QModelIndex &parent = QModelIndex()) const;

    Perusa::Document *m_document;
    QTreeView *m_treeView;
    VTreeViewSearchLine *m_searchLine;
    TOCModel *m_model;
};

#endif
