#ifndef ORVIK_KEYWORDCOMPLETION_H
#define ORVIK_KEYWORDCOMPLETION_H

// The keywords the document's highlighting knows at the cursor, offered as
// completion items. One model serves every view; it is a child of the
// editor object.

#include <penna/codecompletionmodel.h>
#include <penna/codecompletionmodelcontrollerinterface.h>

#include <QStringList>

class ZazodKeywordCompletionModel : public Penna::CodeCompletionModel2,
                                    public Penna::CodeCompletionModelControllerInterface4
{
    Q_OBJECT
    Q_INTERFACES(Penna::CodeCompletionModelControllerInterface4)

public:
    explicit ZazodKeywordCompletionModel(QObject *parent);
    ~ZazodKeywordCompletionModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    bool shouldHideItemsWithEqualNames() const override;

    const QStringList &keywords() const { return m_items; }

    QModelIndex makeIndex(int row, int column, quintptr id) const { return createIndex(row, column, id); }

private:
    QStringList m_items;
};

#endif
