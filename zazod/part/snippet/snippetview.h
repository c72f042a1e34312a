#ifndef SNIPPETVIEW_H
#define SNIPPETVIEW_H

// The snippet panel: the tree of repositories and their snippets.

#include <QWidget>

class QTreeView;
class ZazodSnippetGlobal;

class SnippetView : public QWidget
{
    Q_OBJECT

public:
    explicit SnippetView(ZazodSnippetGlobal *plugin, QWidget *parent = nullptr);
    ~SnippetView() override;

private:
    ZazodSnippetGlobal *m_plugin;
    QTreeView *m_tree;
};

#endif
