#ifndef VTREEVIEWSEARCHLINEWIDGET_H
#define VTREEVIEWSEARCHLINEWIDGET_H

// A filter line over a tree view with a "Search:" label in front of it.
// The children are built when control first returns to the event loop.

#include <QWidget>

class QTreeView;
class VTreeViewSearchLine;

class VTreeViewSearchLineWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VTreeViewSearchLineWidget(QWidget *parent = nullptr, QTreeView *treeView = nullptr);
    ~VTreeViewSearchLineWidget() override;

    // Created on first use.
    VTreeViewSearchLine *searchLine() const;

protected Q_SLOTS:
    virtual void createWidgets();

protected:
    // A new filter line, child of this widget, over the view.
    virtual VTreeViewSearchLine *createSearchLine(QTreeView *treeView) const;

private:
    class Private;
    Private *const d;
};

#endif
