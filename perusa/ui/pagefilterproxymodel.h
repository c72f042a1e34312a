#ifndef PAGEFILTERPROXYMODEL_H
#define PAGEFILTERPROXYMODEL_H

// Over the annotation model: with its switch on only the rows of the
// current page remain, the page's row with all its annotations.

#include <QSortFilterProxyModel>

class PageFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit PageFilterProxyModel(QObject *parent = nullptr);

    bool groupByCurrentPage() const { return m_groupByCurrentPage; }
    int currentPage() const { return m_currentPage; }

public Q_SLOTS:
    void groupByCurrentPage(bool value);
    // Filters again only while the switch is on.
    void setCurrentPage(int page);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool m_groupByCurrentPage = false;
    int m_currentPage = -1;
};

#endif
