#include "snippetcompletionitem.h"

#include "snippet.h"
#include "snippetrepository.h"

#include <penna/codecompletionmodel.h>
#include <penna/document.h>
#include <penna/templateinterface2.h>
#include <penna/view.h>

#include <QTextEdit>

SnippetCompletionItem::SnippetCompletionItem(Snippet *snippet, SnippetRepository *repository)
    : m_name(snippet->data(Qt::DisplayRole).toString())
    , m_snippet(snippet->snippet())
    , m_prefix(snippet->prefix())
    , m_arguments(snippet->arguments())
    , m_postfix(snippet->postfix())
    , m_repo(repository)
{
    if (repository)
        m_name.insert(0, repository->completionNamespace());
}

SnippetCompletionItem::~SnippetCompletionItem() = default;

QVariant SnippetCompletionItem::data(const QModelIndex &index, int role, const Penna::CodeCompletionModel2 *model) const
{
    Q_UNUSED(model);
    switch (role) {
    case Penna::CodeCompletionModel::ExpandWidgetRole: {
        // The popup takes the widget over.
        auto *text = new QTextEdit;
        text->setPlainText(m_snippet);
        text->setReadOnly(true);
        text->setLineWrapMode(QTextEdit::NoWrap);
        text->resize(text->width(), 100);
        return QVariant::fromValue<QWidget *>(text);
    }
    case Penna::CodeCompletionModel::ExpandableRole:
        return true;
    case Qt::DisplayRole:
        switch (index.column()) {
        case Penna::CodeCompletionModel::Prefix:
            return m_prefix;
        case Penna::CodeCompletionModel::Name:
            return m_name;
        case Penna::CodeCompletionModel::Arguments:
            return m_arguments;
        case Penna::CodeCompletionModel::Postfix:
            return m_postfix;
        default:
            return QVariant();
        }
    default:
        return QVariant();
    }
}

void SnippetCompletionItem::execute(Penna::View *view, const Penna::Range &word)
{
    if (!view)
        return;
    auto *templates = qobject_cast<Penna::TemplateInterface2 *>(view);
    if (!templates)
        return;
    view->document()->removeText(word);
    templates->insertTemplateText(word.start(), m_snippet, QMap<QString, QString>(),
                                  m_repo ? m_repo->registeredScript() : nullptr);
}
