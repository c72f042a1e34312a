#include "authorgroupproxymodel.h"

#include "groupproxysource.h"

#include "annotationmodel.h"

#include <vicon.h>

#include <QHash>
#include <QItemSelection>

// One node of the grouped tree: the root, a page, an author or an
// annotation. Source indexes are plain copies, valid until the next rebuild.
class AuthorGroupItem
{
public:
    enum Type {
        Page,
        Author,
        Annotation,
    };

    AuthorGroupItem(AuthorGroupItem *parent, Type type = Page, const QModelIndex &index = QModelIndex())
        : mParent(parent)
        , mType(type)
        , mIndex(index)
    {
    }

    ~AuthorGroupItem() { qDeleteAll(mChilds); }

    AuthorGroupItem(const AuthorGroupItem &) = delete;
    AuthorGroupItem &operator=(const AuthorGroupItem &) = delete;

    void appendChild(AuthorGroupItem *child) { mChilds.append(child); }
    AuthorGroupItem *parent() const { return mParent; }
    AuthorGroupItem *child(int row) const { return mChilds.value(row); }
    int childCount() const { return mChilds.count(); }
    int row() const { return mParent ? mParent->mChilds.indexOf(const_cast<AuthorGroupItem *>(this)) : 0; }
    QModelIndex index() const { return mIndex; }
    Type type() const { return mType; }
    void setAuthor(const QString &author) { mAuthor = author; }
    QString author() const { return mAuthor; }

    // Depth first, parents before their children.
    AuthorGroupItem *findIndex(const QModelIndex &index)
    {
        if (index == mIndex)
            return this;
        for (AuthorGroupItem *child : qAsConst(mChilds)) {
            if (AuthorGroupItem *item = child->findIndex(index))
                return item;
        }
        return nullptr;
    }

private:
    AuthorGroupItem *mParent;
    Type mType;
    QModelIndex mIndex;
    QList<AuthorGroupItem *> mChilds;
    QString mAuthor;
};

class AuthorGroupProxyModel::Private
{
public:
    explicit Private(AuthorGroupProxyModel *parent)
        : mParent(parent)
    {
    }
    ~Private() { delete mRoot; }

    // Appends an annotation item under the author item of its author below
    // parent, made on first use and remembered in authors.
    void placeUnderAuthor(AuthorGroupItem *parent, QHash<QString, AuthorGroupItem *> &authors, const QModelIndex &index,
                          const QString &author) const
    {
        AuthorGroupItem *authorItem = authors.value(author);
        if (!authorItem) {
            authorItem = new AuthorGroupItem(parent, AuthorGroupItem::Author);
            authorItem->setAuthor(author);
            parent->appendChild(authorItem);
            authors.insert(author, authorItem);
        }
        authorItem->appendChild(new AuthorGroupItem(authorItem, AuthorGroupItem::Annotation, index));
    }

    AuthorGroupProxyModel *mParent;
    AuthorGroupItem *mRoot = nullptr;
    bool mGroupByAuthor = false;
};

AuthorGroupProxyModel::AuthorGroupProxyModel(QObject *parent)
    : QAbstractProxyModel(parent)
    , d(new Private(this))
{
}

AuthorGroupProxyModel::~AuthorGroupProxyModel()
{
    delete d;
}

int AuthorGroupProxyModel::columnCount(const QModelIndex &) const
{
    return 1;
}

int AuthorGroupProxyModel::rowCount(const QModelIndex &parentIndex) const
{
    const AuthorGroupItem *item = parentIndex.isValid() ? static_cast<AuthorGroupItem *>(parentIndex.internalPointer())
                                                        : d->mRoot;
    return item ? item->childCount() : 0;
}

QModelIndex AuthorGroupProxyModel::index(int row, int column, const QModelIndex &parentIndex) const
{
    if (row < 0 || column < 0 || row >= rowCount(parentIndex) || column >= columnCount(parentIndex))
        return QModelIndex();

    const AuthorGroupItem *parentItem = parentIndex.isValid()
                                            ? static_cast<AuthorGroupItem *>(parentIndex.internalPointer())
                                            : d->mRoot;
    return createIndex(row, column, parentItem->child(row));
}

QModelIndex AuthorGroupProxyModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();

    const AuthorGroupItem *childItem = static_cast<AuthorGroupItem *>(index.internalPointer());
    AuthorGroupItem *parentItem = childItem->parent();
    if (!parentItem || parentItem == d->mRoot)
        return QModelIndex();
    return createIndex(parentItem->row(), 0, parentItem);
}

QModelIndex AuthorGroupProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || !d->mRoot)
        return QModelIndex();

    AuthorGroupItem *item = d->mRoot->findIndex(sourceIndex);
    if (!item)
        return QModelIndex();
    return createIndex(item->row(), 0, item);
}

QModelIndex AuthorGroupProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid())
        return QModelIndex();

    const AuthorGroupItem *item = static_cast<AuthorGroupItem *>(proxyIndex.internalPointer());
    return item->index();
}

void AuthorGroupProxyModel::setSourceModel(QAbstractItemModel *model)
{
    followGroupedSource(sourceModel(), this, false);
    QAbstractProxyModel::setSourceModel(model);
    followGroupedSource(sourceModel(), this, true);
    rebuildIndexes();
}

static bool isAuthorItemIndex(const QModelIndex &index)
{
    if (!index.isValid())
        return false;
    const AuthorGroupItem *item = static_cast<AuthorGroupItem *>(index.internalPointer());
    return item->type() == AuthorGroupItem::Author;
}

bool AuthorGroupProxyModel::isAuthorItem(const QModelIndex &index) const
{
    return index.model() == this && isAuthorItemIndex(index);
}

QItemSelection AuthorGroupProxyModel::mapSelectionToSource(const QItemSelection &selection) const
{
    const QModelIndexList proxyIndexes = selection.indexes();
    QItemSelection sourceSelection;
    for (const QModelIndex &proxyIndex : proxyIndexes) {
        if (!isAuthorItemIndex(proxyIndex))
            sourceSelection << QItemSelectionRange(mapToSource(proxyIndex));
    }
    return sourceSelection;
}

QItemSelection AuthorGroupProxyModel::mapSelectionFromSource(const QItemSelection &selection) const
{
    return QAbstractProxyModel::mapSelectionFromSource(selection);
}

QVariant AuthorGroupProxyModel::data(const QModelIndex &proxyIndex, int role) const
{
    if (isAuthorItemIndex(proxyIndex)) {
        const AuthorGroupItem *item = static_cast<AuthorGroupItem *>(proxyIndex.internalPointer());
        if (role == Qt::DisplayRole)
            return item->author();
        if (role == Qt::DecorationRole)
            return VIcon(item->author().isEmpty() ? QStringLiteral("user-away") : QStringLiteral("user-identity"));
        return QVariant();
    }
    return QAbstractProxyModel::data(proxyIndex, role);
}

QMap<int, QVariant> AuthorGroupProxyModel::itemData(const QModelIndex &index) const
{
    if (isAuthorItemIndex(index))
        return QMap<int, QVariant>();
    return QAbstractProxyModel::itemData(index);
}

Qt::ItemFlags AuthorGroupProxyModel::flags(const QModelIndex &index) const
{
    if (isAuthorItemIndex(index))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return QAbstractProxyModel::flags(index);
}

void AuthorGroupProxyModel::groupByAuthor(bool value)
{
    if (d->mGroupByAuthor == value)
        return;

    d->mGroupByAuthor = value;
    rebuildIndexes();
}

void AuthorGroupProxyModel::rebuildIndexes()
{
    beginResetModel();
    delete d->mRoot;
    d->mRoot = new AuthorGroupItem(nullptr);

    QAbstractItemModel *source = sourceModel();
    const int rows = source ? source->rowCount() : 0;
    QHash<QString, AuthorGroupItem *> topAuthors;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex idx = source->index(row, 0);
        // A top-level row with children is a page of a source grouped by
        // page; one without is an annotation of a flat source, whatever
        // its author (an empty author is an author too).
        const int childCount = source->rowCount(idx);
        if (childCount == 0) {
            if (d->mGroupByAuthor) {
                d->placeUnderAuthor(d->mRoot, topAuthors, idx,
                                    source->data(idx, AnnotationModel::AuthorRole).toString());
            } else {
                d->mRoot->appendChild(new AuthorGroupItem(d->mRoot, AuthorGroupItem::Annotation, idx));
            }
            continue;
        }

        auto *pageItem = new AuthorGroupItem(d->mRoot, AuthorGroupItem::Page, idx);
        d->mRoot->appendChild(pageItem);
        QHash<QString, AuthorGroupItem *> pageAuthors;
        for (int subRow = 0; subRow < childCount; ++subRow) {
            const QModelIndex annIdx = source->index(subRow, 0, idx);
            if (d->mGroupByAuthor) {
                d->placeUnderAuthor(pageItem, pageAuthors, annIdx,
                                    source->data(annIdx, AnnotationModel::AuthorRole).toString());
            } else {
                pageItem->appendChild(new AuthorGroupItem(pageItem, AuthorGroupItem::Annotation, annIdx));
            }
        }
    }
    endResetModel();
}

void AuthorGroupProxyModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                              const QVector<int> &roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid() || !d->mRoot)
        return;

    const QModelIndex sourceParent = topLeft.parent();
    QModelIndexList changed;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex sourceIndex = sourceModel()->index(row, 0, sourceParent);
        AuthorGroupItem *item = d->mRoot->findIndex(sourceIndex);
        if (!item)
            continue;
        // An annotation whose author changed belongs under another author row.
        const AuthorGroupItem *parent = item->parent();
        if (parent && parent->type() == AuthorGroupItem::Author
            && parent->author() != sourceModel()->data(sourceIndex, AnnotationModel::AuthorRole).toString()) {
            rebuildIndexes();
            return;
        }
        changed.append(createIndex(item->row(), 0, item));
    }
    for (const QModelIndex &index : qAsConst(changed))
        emit dataChanged(index, index, roles);
}
