#ifndef SNIPPETCOMPLETIONITEM_H
#define SNIPPETCOMPLETIONITEM_H

// One snippet as an entry of the completion popup: what the columns show,
// and the insertion as a template. Copies the snippet's texts when made.

#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QVariant>

class Snippet;
class SnippetRepository;
namespace Penna
{
class CodeCompletionModel2;
class Range;
class View;
}

class SnippetCompletionItem
{
public:
    SnippetCompletionItem(Snippet *snippet, SnippetRepository *repository);
    ~SnippetCompletionItem();

    QVariant data(const QModelIndex &index, int role, const Penna::CodeCompletionModel2 *model) const;
    // Replaces the word by the fill-in text, inserted as a template.
    void execute(Penna::View *view, const Penna::Range &word);

private:
    QString m_name;
    QString m_snippet;
    QString m_prefix;
    QString m_arguments;
    QString m_postfix;
    // The repository may be removed before the entry is executed; its
    // script is then left out.
    QPointer<SnippetRepository> m_repo;
};

#endif
