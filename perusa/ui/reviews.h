#ifndef REVIEWS_H
#define REVIEWS_H

// The reviews panel of the side bar: every annotation of the document in a
// filterable tree, grouped by page and author on request, with a context
// menu for the selected rows. A document observer; the component registers
// it and owns it, and the document must outlive it.

#include "observer.h"

#include <QModelIndex>
#include <QTreeView>
#include <QWidget>

class AnnotationModel;
class AuthorGroupProxyModel;
class PageFilterProxyModel;
class PageGroupProxyModel;
class QToolBar;
class VTreeViewSearchLine;

namespace Perusa
{
class Annotation;
class Document;
}

// The tree of the panel; while the document has no annotations it paints a
// hint on how to make some instead.
class TreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit TreeView(Perusa::Document *document, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Perusa::Document *m_document;
};

class Reviews : public QWidget, public Perusa::DocumentObserver
{
    Q_OBJECT
public:
    Reviews(QWidget *parent, Perusa::Document *document);
    ~Reviews() override;

    void notifyCurrentPageChanged(int previous, int current) override;

    // Takes the filter options from the settings again.
    void reparseConfig();

    // The leaf indexes under index, in row order.
    QModelIndexList retrieveAnnotations(const QModelIndex &index) const;

Q_SIGNALS:
    void openAnnotationWindow(Perusa::Annotation *annotation, int pageNumber);

public Q_SLOTS:
    void slotPageEnabled(bool on);
    void slotAuthorEnabled(bool on);
    void slotCurrentPageOnly(bool on);
    void activated(const QModelIndex &index);
    void contextMenuRequested(const QPoint &pos);
    void saveSearchOptions();

private:
    // A row of the tree as a row of the annotation model.
    QModelIndex mapToAnnotationModel(const QModelIndex &index) const;

    VTreeViewSearchLine *m_searchLine = nullptr;
    TreeView *m_view = nullptr;
    Perusa::Document *m_document;
    AnnotationModel *m_model = nullptr;
    AuthorGroupProxyModel *m_authorProxy = nullptr;
    PageFilterProxyModel *m_filterProxy = nullptr;
    PageGroupProxyModel *m_groupProxy = nullptr;
};

#endif
