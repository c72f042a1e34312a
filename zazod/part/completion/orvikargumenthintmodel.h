#ifndef ORVIK_ARGUMENTHINTMODEL_H
#define ORVIK_ARGUMENTHINTMODEL_H

// The argument hints of a completion popup: the calls the cursor stands in,
// shown in their own window above the popup. Owned by the popup. Its rows
// are not built yet: the model stays empty.

#include "expandingwidgetmodel.h"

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
    int contextMatchQuality(const QModelIndex &index) const override;

    // Forgets the rows and every expansion; announces nothing.
    void clear();

public Q_SLOTS:
    void buildRows();

Q_SIGNALS:
    void contentStateChanged(bool hasContent);

private:
    ZazodCompletionWidget *m_widget;
    QList<int> m_rows;
};

#endif
