#ifndef ORVIK_WORDCOMPLETION_H
#define ORVIK_WORDCOMPLETION_H

// The words already in the document, offered as completion items. One model
// serves every view; the editor object owns it.

#include <penna/codecompletionmodel.h>
#include <penna/codecompletionmodelcontrollerinterface.h>

#include <QPixmap>
#include <QStringList>

class ZazodWordCompletionModel : public Penna::CodeCompletionModel2,
                                 public Penna::CodeCompletionModelControllerInterface4
{
    Q_OBJECT
    Q_INTERFACES(Penna::CodeCompletionModelControllerInterface4)

public:
    explicit ZazodWordCompletionModel(QObject *parent);
    ~ZazodWordCompletionModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void completionInvoked(Penna::View *view, const Penna::Range &range, InvocationType invocationType) override;
    // Replaces the word by the chosen one and, when the settings say so, the
    // rest of the word after it.
    void executeCompletionItem2(Penna::Document *document, const Penna::Range &word,
                                const QModelIndex &index) const override;

    bool shouldStartCompletion(Penna::View *view, const QString &insertedText, bool userInsertion,
                               const Penna::Cursor &position) override;
    bool shouldAbortCompletion(Penna::View *view, const Penna::Range &range, const QString &currentCompletion) override;
    Penna::Range completionRange(Penna::View *view, const Penna::Cursor &position) override;
    MatchReaction matchingItem(const QModelIndex &matched) override;
    bool shouldHideItemsWithEqualNames() const override;

    // The document's words longer than the minimal word length (at least
    // 2), but not the one ending at the end of range; in no order.
    QStringList allMatches(Penna::View *view, const Penna::Range &range) const;
    void saveMatches(Penna::View *view, const Penna::Range &range);
    const QStringList &matches() const { return m_matches; }

    QModelIndex makeIndex(int row, int column, quintptr id) const { return createIndex(row, column, id); }

private:
    QStringList m_matches;
    bool m_automatic = false;
    mutable QPixmap m_icon;
};

#endif
