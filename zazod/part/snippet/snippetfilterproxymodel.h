#ifndef SNIPPETFILTERPROXYMODEL_H
#define SNIPPETFILTERPROXYMODEL_H

// Sits between the snippet store and a panel's tree: hides snippets whose
// name lacks the filter text (repositories always stay) and shows each
// snippet with its prefix, arguments and postfix. Never sorts.

#include <QSortFilterProxyModel>

class SnippetFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit SnippetFilterProxyModel(QObject *parent = nullptr);
    ~SnippetFilterProxyModel() override;

    QVariant data(const QModelIndex &index, int role) const override;

public Q_SLOTS:
    void changeFilter(const QString &filter);
    // A renamed or changed row is filtered again.
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_filter;
};

#endif
