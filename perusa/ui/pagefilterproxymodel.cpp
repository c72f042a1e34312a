/*
 * Drops the source rows of other pages while grouping by the current page is on. Both setters run
 * the filter again only after a real change that can alter the result.
 */
#include "pagefilterproxymodel.h"

#include "annotationmodel.h"

PageFilterProxyModel::PageFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

void PageFilterProxyModel::groupByCurrentPage(bool value)
{
    if (m_groupByCurrentPage == value)
        return;

    m_groupByCurrentPage = value;
    invalidateFilter();
}

void PageFilterProxyModel::setCurrentPage(int page)
{
    if (m_currentPage == page)
        return;

    m_currentPage = page;

    // No need to re-filter while every page is shown.
    if (m_groupByCurrentPage)
        invalidateFilter();
}

bool PageFilterProxyModel::filterAcceptsRow(int row, const QModelIndex &sourceParent) const
{
    if (!m_groupByCurrentPage)
        return true;

    const QModelIndex pageIndex = sourceModel()->index(row, 0, sourceParent);
    // Page rows and annotation rows both pass this test, so the source has to answer PageRole on
    // either level.
    const int page = sourceModel()->data(pageIndex, AnnotationModel::PageRole).toInt();
    return page == m_currentPage;
}
