#ifndef VTREEVIEWSEARCHLINE_H
#define VTREEVIEWSEARCHLINE_H

// The filter line over the tree views of the side-bar panels: while the
// user types, rows whose cells do not hold the pattern are hidden, a row
// staying visible while a descendant matches. Its context menu offers case
// sensitivity, regular expressions and the columns to search. The views are
// not owned; the panel that holds the line is its parent.

#include "vlineedit.h"

#include <QList>

class QModelIndex;
class QTreeView;

class VTreeViewSearchLine : public VLineEdit
{
    Q_OBJECT
    Q_PROPERTY(Qt::CaseSensitivity caseSensitity READ caseSensitivity WRITE setCaseSensitivity)
    Q_PROPERTY(bool keepParentsVisible READ keepParentsVisible WRITE setKeepParentsVisible)
public:
    explicit VTreeViewSearchLine(QWidget *parent = nullptr, QTreeView *treeView = nullptr);
    VTreeViewSearchLine(QWidget *parent, const QList<QTreeView *> &treeViews);
    ~VTreeViewSearchLine() override;

    Qt::CaseSensitivity caseSensitivity() const;
    bool regularExpression() const;
    bool keepParentsVisible() const;
    // Empty means every column (and is all there is while the views offer
    // no choice of columns).
    QList<int> searchColumns() const;
    // The view when exactly one is attached, else null.
    QTreeView *treeView() const;
    QList<QTreeView *> treeViews() const;

public Q_SLOTS:
    void addTreeView(QTreeView *treeView);
    void removeTreeView(QTreeView *treeView);
    // A null pattern takes the field's current text.
    virtual void updateSearch(const QString &pattern = QString());
    void setCaseSensitivity(Qt::CaseSensitivity caseSensitivity);
    void setRegularExpression(bool value);
    void setKeepParentsVisible(bool value);
    void setSearchColumns(const QList<int> &columns);
    void setTreeView(QTreeView *treeView);
    void setTreeViews(const QList<QTreeView *> &treeViews);

Q_SIGNALS:
    // The case rule or the regular-expression option changed.
    void searchOptionsChanged();

protected:
    // Whether row under parent matches; rows at the top, whose parent names
    // no model, are read through the model of the view being filtered.
    virtual bool itemMatches(const QModelIndex &parent, int row, const QString &pattern) const;
    // One filter pass over one view.
    virtual void updateSearch(QTreeView *treeView);
    virtual void connectTreeView(QTreeView *treeView);
    virtual void disconnectTreeView(QTreeView *treeView);
    // Whether the views allow a choice of columns: two or more, with the
    // same header texts in every view.
    virtual bool canChooseColumnsCheck();

    void contextMenuEvent(QContextMenuEvent *event) override;

protected Q_SLOTS:
    void queueSearch(const QString &search);
    void activateSearch();

private:
    class Private;
    Private *const d;

    Q_PRIVATE_SLOT(d, void rowsInserted(const QModelIndex &, int, int))
    Q_PRIVATE_SLOT(d, void treeViewDeleted(QObject *))
    Q_PRIVATE_SLOT(d, void slotColumnActivated(QAction *))
    Q_PRIVATE_SLOT(d, void slotAllVisibleColumns())
    Q_PRIVATE_SLOT(d, void slotCaseSensitive())
    Q_PRIVATE_SLOT(d, void slotRegularExpression())
};

#endif
