#ifndef VTREEWIDGETSEARCHLINE_H
#define VTREEWIDGETSEARCHLINE_H

// A line edit that filters the items of tree widgets while the user types:
// an item is hidden unless one of its columns holds the text or one of its
// descendants is shown. Typing is coalesced: a pass runs 200 ms after the
// last change. Items added while a text is in force are hidden unless they
// match it. The tree widgets are not owned.

#include "vlineedit.h"

#include <QList>

class QModelIndex;
class QTreeWidget;
class VTreeWidgetSearchLinePrivate;

class VTreeWidgetSearchLine : public VLineEdit
{
    Q_OBJECT
    Q_PROPERTY(Qt::CaseSensitivity caseSensitity READ caseSensitivity WRITE setCaseSensitivity)
    Q_PROPERTY(bool keepParentsVisible READ keepParentsVisible WRITE setKeepParentsVisible)
public:
    explicit VTreeWidgetSearchLine(QWidget *parent = nullptr, QTreeWidget *treeWidget = nullptr);
    ~VTreeWidgetSearchLine() override;

    // Case-insensitive by default.
    Qt::CaseSensitivity caseSensitivity() const;
    bool keepParentsVisible() const;
    // Empty: every column.
    QList<int> searchColumns() const;
    // The tree widget when exactly one is attached, else null.
    QTreeWidget *treeWidget() const;
    QList<QTreeWidget *> treeWidgets() const;

public Q_SLOTS:
    void addTreeWidget(QTreeWidget *treeWidget);
    void removeTreeWidget(QTreeWidget *treeWidget);
    void setTreeWidget(QTreeWidget *treeWidget);
    void setCaseSensitivity(Qt::CaseSensitivity caseSensitivity);
    void setKeepParentsVisible(bool keep);
    void setSearchColumns(const QList<int> &columns);
    // A null pattern takes the current text.
    void updateSearch(const QString &pattern = QString());

protected:
    // Whether the row under parent of a tree widget's model matches.
    virtual bool itemMatches(const QModelIndex &parent, int row, const QString &pattern) const;

private:
    friend class VTreeWidgetSearchLinePrivate;
    VTreeWidgetSearchLinePrivate *const d;

    Q_PRIVATE_SLOT(d, void queueSearch(const QString &))
    Q_PRIVATE_SLOT(d, void activateSearch())
    Q_PRIVATE_SLOT(d, void rowsInserted(const QModelIndex &, int, int))
    Q_PRIVATE_SLOT(d, void treeWidgetDeleted(QObject *))
};

#endif
