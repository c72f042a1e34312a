#include "snippetcompletionmodel.h"

#include "snippet.h"
#include "snippetcompletionitem.h"
#include "snippetrepository.h"
#include "snippetstore.h"

#include <penna/document.h>
#include <penna/highlightinterface.h>

#include <vlocalizedstring.h>

namespace
{
// Internal ids: the group row, and the snippet rows below it.
const quintptr GroupId = 0;
const quintptr ItemId = 1;
}

SnippetCompletionModel::SnippetCompletionModel()
    : Penna::CodeCompletionModel2(nullptr)
{
    setHasGroups(false);
}

SnippetCompletionModel::~SnippetCompletionModel()
{
    clearItems();
}

void SnippetCompletionModel::clearItems()
{
    qDeleteAll(m_snippets);
    m_snippets.clear();
}

QVariant SnippetCompletionModel::data(const QModelIndex &index, int role) const
{
    // Below the word and keyword entries in a popup that orders by depth.
    if (role == InheritanceDepthRole)
        return 11000;
    if (index.parent().isValid()) {
        if (!index.isValid() || index.row() >= m_snippets.count())
            return QVariant();
        return m_snippets.at(index.row())->data(index, role, this);
    }
    if (role == GroupRole)
        return int(Qt::DisplayRole);
    if (role == Qt::DisplayRole)
        return i18n("Snippets");
    return QVariant();
}

void SnippetCompletionModel::executeCompletionItem2(Penna::Document *document, const Penna::Range &word,
                                                    const QModelIndex &index) const
{
    Q_UNUSED(document);
    if (!index.parent().isValid() || index.row() < 0 || index.row() >= m_snippets.count() || !m_activeView)
        return;
    m_snippets.at(index.row())->execute(m_activeView, word);
}

void SnippetCompletionModel::completionInvoked(Penna::View *view, const Penna::Range &range,
                                               InvocationType invocationType)
{
    Q_UNUSED(range);
    Q_UNUSED(invocationType);
    m_activeView = view;

    QString mode;
    if (auto *highlighting = qobject_cast<Penna::HighlightInterface *>(view->document()))
        mode = highlighting->highlightingModeAt(view->cursorPosition());
    if (mode.isEmpty())
        mode = view->document()->highlightingMode();

    beginResetModel();
    clearItems();
    SnippetStore *store = SnippetStore::self();
    // A store made just now still waits to read its files.
    if (store)
        store->parsePendingRepositories();
    for (int i = 0; store && i < store->rowCount(); ++i) {
        auto *repository = dynamic_cast<SnippetRepository *>(store->item(i));
        if (!repository || repository->data(Qt::CheckStateRole).toInt() != Qt::Checked)
            continue;
        if (!repository->fileTypes().isEmpty() && !repository->fileTypes().contains(mode))
            continue;
        for (int j = 0; j < repository->rowCount(); ++j) {
            if (auto *snippet = dynamic_cast<Snippet *>(repository->child(j)))
                m_snippets.append(new SnippetCompletionItem(snippet, repository));
        }
    }
    endResetModel();
}

QModelIndex SnippetCompletionModel::parent(const QModelIndex &index) const
{
    if (index.internalId() != GroupId)
        return createIndex(0, 0, GroupId);
    return QModelIndex();
}

QModelIndex SnippetCompletionModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid()) {
        if (parent.parent().isValid())
            return QModelIndex();
        if (row < 0 || row >= m_snippets.count() || column < 0 || column >= ColumnCount)
            return QModelIndex();
        return createIndex(row, column, ItemId);
    }
    if (row == 0)
        return createIndex(row, column, GroupId);
    return QModelIndex();
}

int SnippetCompletionModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_snippets.isEmpty() ? 0 : 1;
    if (parent.internalId() == GroupId)
        return m_snippets.count();
    return 0;
}

Penna::Range SnippetCompletionModel::completionRange(Penna::View *view, const Penna::Cursor &position)
{
    const QString text = view->document()->line(position.line());
    int start = qMin(position.column(), text.length());
    int end = start;
    while (start > 0 && !text.at(start - 1).isSpace())
        --start;
    while (end < text.length() && !text.at(end).isSpace())
        ++end;
    return Penna::Range(Penna::Cursor(position.line(), start), Penna::Cursor(position.line(), end));
}

bool SnippetCompletionModel::shouldAbortCompletion(Penna::View *view, const Penna::Range &range,
                                                   const QString &currentCompletion)
{
    const Penna::Cursor cursor = view->cursorPosition();
    if (cursor < range.start() || cursor > range.end())
        return true;
    for (const QChar c : currentCompletion) {
        if (c.isSpace())
            return true;
    }
    return false;
}
