#ifndef EXPANDINGWIDGETMODEL_H
#define EXPANDINGWIDGETMODEL_H

// The base of the completion list models whose rows can grow: full expansion
// with an embedded widget, partial expansion of the current row with a notice
// text, and the match-quality tint of rows. Owned by its parent widget.

#include <QAbstractTableModel>
#include <QIcon>
#include <QMap>
#include <QPointer>

class QTreeView;
class QWidget;

class ExpandingWidgetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum ExpandingType { RowNotExpandable = 0, RowExpandable = 1, RowExpanded = 2 };
    enum ExpansionType { PartialNone = 0, PartialBelow = 1, PartialAbove = 2 };

    explicit ExpandingWidgetModel(QWidget *parent);
    ~ExpandingWidgetModel() override;

    // Whether the row can be fully expanded; the model is asked once per row.
    bool isExpandable(const QModelIndex &index) const;
    bool isExpanded(const QModelIndex &index) const;
    void setExpanded(QModelIndex index, bool expanded);
    QWidget *expandingWidget(const QModelIndex &index) const;
    // Summed heights of the widgets of expanded rows.
    int expandingWidgetsHeight() const;
    void placeExpandingWidget(const QModelIndex &index);

    // The tree's current row changed to index (possibly invalid).
    virtual void rowSelected(const QModelIndex &index);
    QModelIndex partiallyExpandedRow() const;
    ExpansionType isPartiallyExpanded(const QModelIndex &index) const;
    void partiallyUnExpand(const QModelIndex &index);
    QString partialExpandText(const QModelIndex &index) const;
    QRect partialExpandRect(const QModelIndex &index) const;
    int basicRowHeight(const QModelIndex &index) const;
    int partiallyExpandWidgetHeight() const;
    // The row's tint as ARGB, 0 for none.
    uint matchColor(const QModelIndex &index) const;

    // The background role only; derived models answer the rest.
    QVariant data(const QModelIndex &index, int role) const override;

    // Forgets every expansion; widgets are deleted from the event loop.
    void clearExpanding();

    static void cacheIcons();
    static QIcon expandedIcon();
    static QIcon collapsedIcon();

    virtual QTreeView *treeView() const = 0;
    virtual bool indexIsItem(const QModelIndex &index) const = 0;
    virtual int contextMatchQuality(const QModelIndex &index) const = 0;

public Q_SLOTS:
    void placeExpandingWidgets();

private:
    QModelIndex firstColumn(const QModelIndex &index) const;
    QModelIndex lastColumn(const QModelIndex &index) const;
    QColor doAlternate(const QColor &color) const;

    QMap<QModelIndex, ExpansionType> m_partiallyExpanded;
    mutable QMap<QModelIndex, ExpandingType> m_expandState;
    QMap<QModelIndex, QPointer<QWidget>> m_expandingWidgets;
};

#endif
