#ifndef SNIPPETCOMPLETIONMODEL_H
#define SNIPPETCOMPLETIONMODEL_H

// The snippets of the enabled repositories for the file type at the cursor,
// offered in one group "Snippets" of the completion popup. One model serves
// every view; the snippet feature root owns it.

#include <penna/codecompletionmodel.h>
#include <penna/codecompletionmodelcontrollerinterface.h>
#include <penna/view.h>

#include <QList>
#include <QPointer>

class SnippetCompletionItem;

class SnippetCompletionModel : public Penna::CodeCompletionModel2, public Penna::CodeCompletionModelControllerInterface3
{
    Q_OBJECT
    Q_INTERFACES(Penna::CodeCompletionModelControllerInterface3)

public:
    SnippetCompletionModel();
    ~SnippetCompletionModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void completionInvoked(Penna::View *view, const Penna::Range &range, InvocationType invocationType) override;
    void executeCompletionItem2(Penna::Document *document, const Penna::Range &word,
                                const QModelIndex &index) const override;

    Penna::Range completionRange(Penna::View *view, const Penna::Cursor &position) override;
    bool shouldAbortCompletion(Penna::View *view, const Penna::Range &range, const QString &currentCompletion) override;

private:
    void clearItems();

    QList<SnippetCompletionItem *> m_snippets;
    QPointer<Penna::View> m_activeView;
};

#endif
