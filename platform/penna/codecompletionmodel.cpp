#include "codecompletionmodel.h"

#include "document.h"

namespace Penna
{
class CodeCompletionModelPrivate
{
public:
    int rowCount = 0;
    bool hasGroups = false;
};

CodeCompletionModel::CodeCompletionModel(QObject *parent)
    : QAbstractItemModel(parent)
    , d(new CodeCompletionModelPrivate)
{
}

CodeCompletionModel::~CodeCompletionModel() = default;

int CodeCompletionModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QModelIndex CodeCompletionModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || row >= d->rowCount || column < 0 || column >= ColumnCount || parent.isValid()) {
        return QModelIndex();
    }
    return createIndex(row, column);
}

QMap<int, QVariant> CodeCompletionModel::itemData(const QModelIndex &index) const
{
    QMap<int, QVariant> roles = QAbstractItemModel::itemData(index);
    for (int role = PropertiesRole; role <= LastExtraItemDataRole; ++role) {
        const QVariant value = data(index, role);
        if (value.isValid()) {
            roles.insert(role, value);
        }
    }
    return roles;
}

QModelIndex CodeCompletionModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int CodeCompletionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : d->rowCount;
}

void CodeCompletionModel::setRowCount(int rowCount)
{
    d->rowCount = qMax(0, rowCount);
}

void CodeCompletionModel::completionInvoked(View *, const Range &, InvocationType) { }

void CodeCompletionModel::executeCompletionItem(Document *document, const Range &word, int row) const
{
    if (!document) {
        return;
    }
    const QString text = data(index(row, Name, QModelIndex())).toString();
    document->replaceText(word, text);
}

bool CodeCompletionModel::hasGroups() const
{
    return d->hasGroups;
}

void CodeCompletionModel::setHasGroups(bool hasGroups)
{
    if (d->hasGroups == hasGroups) {
        return;
    }
    d->hasGroups = hasGroups;
    emit hasGroupsChanged(this, hasGroups);
}

CodeCompletionModel2::CodeCompletionModel2(QObject *parent)
    : CodeCompletionModel(parent)
{
}

CodeCompletionModel2::~CodeCompletionModel2() = default;

void CodeCompletionModel2::executeCompletionItem2(Document *document, const Range &word, const QModelIndex &index) const
{
    // Items may stand under group rows: take the Name text of the item's own
    // row, not of the top-level row with the same number.
    if (!document)
        return;
    if (index.parent().isValid()) {
        document->replaceText(word, data(index.sibling(index.row(), Name)).toString());
        return;
    }
    executeCompletionItem(document, word, index.row());
}
}
