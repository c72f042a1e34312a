#ifndef SNIPPETVIEW_H
#define SNIPPETVIEW_H

// The snippet panel: a filter line over the tree of all repositories and
// their snippets, with the actions that manage them. Any number of panels
// work on the one store; a click on a snippet inserts it.

#include "snippetviewbase.h"

#include <QModelIndex>
#include <QWidget>

class QAction;
class QStandardItem;
class SnippetFilterProxyModel;
class VAction;
class ZazodSnippetGlobal;

class SnippetView : public QWidget, public Ui_SnippetViewBase
{
    Q_OBJECT

public:
    explicit SnippetView(ZazodSnippetGlobal *plugin, QWidget *parent = nullptr);
    ~SnippetView() override;

    SnippetFilterProxyModel *proxy() const { return m_proxy; }

public Q_SLOTS:
    void slotAddRepo();
    void slotEditRepo();
    void slotRemoveRepo();
    // Inserts the snippet at a (proxy) index; for hosts.
    void slotSnippetClicked(const QModelIndex &index);
    void slotEditSnippet();
    void slotRemoveSnippet();
    void slotAddSnippet();
    void slotGleaner();
    void slotSnippetToGleaner();
    void slotFilterChanged();
    void contextMenu(const QPoint &pos);
    void validateActions();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The store's item of the tree's current row, or null.
    QStandardItem *currentItem() const;
    // The store's item of a row of the filtered tree.
    QStandardItem *itemAt(const QModelIndex &proxyIndex) const;
    VAction *makeAction(const QString &text, const QString &icon, void (SnippetView::*slot)());

    ZazodSnippetGlobal *m_plugin;
    SnippetFilterProxyModel *m_proxy;

    VAction *m_addRepoAction;
    VAction *m_editRepoAction;
    VAction *m_removeRepoAction;
    VAction *m_putNewStuffAction;
    QAction *m_addSnippetSeparator;
    VAction *m_addSnippetAction;
    VAction *m_editSnippetAction;
    VAction *m_removeSnippetAction;
    QAction *m_getNewStuffSeparator;
    VAction *m_getNewStuffAction;
};

#endif
