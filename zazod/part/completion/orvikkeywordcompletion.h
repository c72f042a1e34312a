#ifndef ORVIK_KEYWORDCOMPLETION_H
#define ORVIK_KEYWORDCOMPLETION_H

// The keywords the document's highlighting knows at the cursor, offered as
// completion items. One model serves every view; it is a child of the
// editor object.

#include <penna/codecompletionmodel.h>
#include <penna/codecompletionmodelcontrollerinterface.h>

#include <QIcon>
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

    void completionInvoked(Penna::View *view, const Penna::Range &range, InvocationType invocationType) override;
    Penna::Range completionRange(Penna::View *view, const Penna::Cursor &position) override;
    bool shouldStartCompletion(Penna::View *view, const QString &insertedText, bool userInsertion,
                               const Penna::Cursor &position) override;
    bool shouldAbortCompletion(Penna::View *view, const Penna::Range &range, const QString &currentCompletion) override;
    MatchReaction matchingItem(const QModelIndex &matched) override;
    bool shouldHideItemsWithEqualNames() const override;

    const QStringList &keywords() const { return m_items; }

    QModelIndex makeIndex(int row, int column, quintptr id) const { return createIndex(row, column, id); }

private:
    // Whether c is a word character for the definition that owns the
    // attribute left of position.
    bool isInWord(Penna::View *view, const Penna::Cursor &position, QChar c) const;

    QStringList m_items;
    mutable QIcon m_icon;
    mutable bool m_iconMade = false;
};

#endif
