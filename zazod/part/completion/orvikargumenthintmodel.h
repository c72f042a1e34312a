#ifndef ORVIK_ARGUMENTHINTMODEL_H
#define ORVIK_ARGUMENTHINTMODEL_H

// The argument hints of a completion popup: the calls the cursor stands in,
// shown in their own window above the popup. A flat two-column model over
// the merged model's argument-hints group, deepest call first, each depth
// led by a marker row. Owned by the popup.

#include "expandingwidgetmodel.h"
#include "orvikcompletionmodel.h"

class ZazodCompletionWidget;

class ZazodArgumentHintModel : public ExpandingWidgetModel
{
    Q_OBJECT
public:
    explicit ZazodArgumentHintModel(ZazodCompletionWidget *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const;

    QTreeView *treeView() const override;
    bool indexIsItem(const QModelIndex &index) const override;
    // How well the popup's selected item fits this hint; -1 for none.
    int contextMatchQuality(const QModelIndex &index) const override;

    void emitDataChanged(const QModelIndex &start, const QModelIndex &end);

    ZazodCompletionModel *model() const;
    ZazodCompletionModel::Group *group() const;

    // Forgets the rows and every expansion inside a model reset.
    void clear();

public Q_SLOTS:
    void buildRows();
    void parentModelReset();

Q_SIGNALS:
    void contentStateChanged(bool hasContent);

private:
    // The group item behind an item row, or null.
    const ZazodCompletionModel::Item *itemAt(int row) const;

    ZazodCompletionWidget *m_widget;
    QList<int> m_rows;
};

#endif
