/*
 * Mirrors the document's annotations in a tree of AnnItem nodes and answers the item model's
 * queries from it. The private class is the document's observer: a new document clears and refills
 * the tree, while a change on one page edits just that page's branch. The model's indexes carry
 * the node's address as internal pointer, so data() and parent() work from the index without a
 * search, and a removed node must be announced to views before it is deleted. The nodes own their
 * child nodes but merely refer to the annotations.
 */
#include "annotationmodel.h"

#include "annotations.h"
#include "document.h"
#include "guiutils.h"
#include "observer.h"
#include "page.h"

#include <vicon.h>
#include <vlocalizedstring.h>

#include <QPointer>

#include <algorithm>

using namespace Perusa;

// One node of the model's tree: the root, a page or an annotation.
struct AnnItem {
    AnnItem();
    AnnItem(AnnItem *parent, int page);
    AnnItem(AnnItem *parent, Annotation *ann);
    ~AnnItem();

    // A copy would hold the same child pointers, and both destructors would delete them.
    AnnItem(const AnnItem &) = delete;
    AnnItem &operator=(const AnnItem &) = delete;

    // Null for the root alone, which is how indexForItem() recognises it.
    AnnItem *parent;
    QList<AnnItem *> children;
    // Null for the root and for page rows; data() tells the two kinds of row apart by this. The
    // node does not delete it.
    Annotation *annotation;
    // Counted from zero, -1 for the root. An annotation node takes the number from its page node.
    int page;
};

AnnItem::AnnItem()
    : parent(nullptr)
    , annotation(nullptr)
    , page(-1)
{
}

// Creating a node also appends it to its parent's list, so callers need not store the pointer. The
// constructor announces nothing to views; that is left to the caller.
AnnItem::AnnItem(AnnItem *_parent, int _page)
    : parent(_parent)
    , annotation(nullptr)
    , page(_page)
{
    parent->children.append(this);
}

AnnItem::AnnItem(AnnItem *_parent, Annotation *ann)
    : parent(_parent)
    , annotation(ann)
    , page(_parent->page)
{
    parent->children.append(this);
}

// Deletes the whole branch below, but does not take the node out of its parent's list. Whoever
// deletes a single node has to remove that entry as well.
AnnItem::~AnnItem()
{
    qDeleteAll(children);
}

class AnnotationModelPrivate : public DocumentObserver
{
public:
    explicit AnnotationModelPrivate(AnnotationModel *qq);
    ~AnnotationModelPrivate() override;

    void notifySetup(const QVector<Page *> &pages, int setupFlags) override;
    void notifyPageChanged(int page, int flags) override;

    QModelIndex indexForItem(AnnItem *item) const;
    void rebuildTree(const QVector<Page *> &pages);
    AnnItem *findItem(int page, int *index) const;

    AnnotationModel *q;
    AnnItem *root;
    // Becomes null by itself when the document is destroyed, so the model may outlive it.
    QPointer<Document> document;
};

AnnotationModelPrivate::AnnotationModelPrivate(AnnotationModel *qq)
    : q(qq)
    , root(new AnnItem)
{
}

AnnotationModelPrivate::~AnnotationModelPrivate()
{
    delete root;
}

void AnnotationModelPrivate::notifySetup(const QVector<Page *> &pages, int setupFlags)
{
    // Other kinds of setup leave the nodes, and with them the indexes views hold, untouched.
    if (!(setupFlags & DocumentObserver::NewDocument))
        return;

    q->beginResetModel();
    qDeleteAll(root->children);
    root->children.clear();
    q->endResetModel();

    rebuildTree(pages);
}

// Brings one page's branch in line with the page's present annotations. There are three cases: the
// branch goes, a branch is created, or an existing one is merged row by row.
void AnnotationModelPrivate::notifyPageChanged(int page, int flags)
{
    if (!(flags & DocumentObserver::AnnotationsChanged) || !document)
        return;

    // A page the document cannot supply is treated like one without annotations, so its branch is
    // removed.
    const Page *p = document->page(page);
    const QLinkedList<Annotation *> annots = p ? filterOutWidgetAnnotations(p->annotations())
                                               : QLinkedList<Annotation *>();
    int annItemIndex = -1;
    AnnItem *annItem = findItem(page, &annItemIndex);

    // No annotations left on the page: its branch goes.
    if (annots.isEmpty()) {
        if (annItem) {
            q->beginRemoveRows(QModelIndex(), annItemIndex, annItemIndex);
            delete root->children.at(annItemIndex);
            root->children.removeAt(annItemIndex);
            q->endRemoveRows();
        }
        return;
    }

    // The first annotations of the page: a new branch in page order.
    if (!annItem) {
        // Finds the first branch of a later page. With branches for pages 1 and 5, a change on
        // page 3 stops at i = 1, between the two.
        int i = 0;
        while (i < root->children.count() && root->children.at(i)->page < page)
            ++i;

        q->beginInsertRows(QModelIndex(), i, i);
        // The constructor has put the node at the end of the list, so it is taken off there and
        // inserted at the announced row i. The node itself is not deleted by this.
        annItem = new AnnItem(root, page);
        root->children.removeLast();
        root->children.insert(i, annItem);
        q->endInsertRows();

        // The index can be made only now, as it depends on the node's final row. The annotations
        // then follow as insertions below a row that views already know.
        const QModelIndex parentIndex = indexForItem(annItem);
        int newid = 0;
        for (Annotation *annot : annots) {
            q->beginInsertRows(parentIndex, newid, newid);
            new AnnItem(annItem, annot);
            q->endInsertRows();
            ++newid;
        }
        return;
    }

    // An existing branch: whatever left the page goes (last to first, so
    // the rows still to visit keep their numbers), whatever is new is
    // appended, and what stays is reported changed. Comparing counts alone
    // would keep a row of an annotation that was replaced by another.
    const QModelIndex parentIndex = indexForItem(annItem);
    for (int i = annItem->children.count() - 1; i >= 0; --i) {
        if (!annots.contains(annItem->children.at(i)->annotation)) {
            q->beginRemoveRows(parentIndex, i, i);
            delete annItem->children.takeAt(i);
            q->endRemoveRows();
        }
    }
    // Counted before anything is appended, so the search and the change reports below cover just
    // the surviving rows. If the rows were A, B, C and the page now holds A, C, D, then B is
    // removed, kept is 2, D is added at row 2, and rows 0 and 1 are reported changed.
    const int kept = annItem->children.count();
    for (Annotation *annot : annots) {
        bool found = false;
        for (int i = 0; !found && i < kept; ++i)
            found = annItem->children.at(i)->annotation == annot;
        if (found)
            continue;
        const int row = annItem->children.count();
        q->beginInsertRows(parentIndex, row, row);
        new AnnItem(annItem, annot);
        q->endInsertRows();
    }
    for (int i = 0; i < kept; ++i) {
        const QModelIndex index = indexForItem(annItem->children.at(i));
        emit q->dataChanged(index, index);
    }
}

// Looks up the node's row in its parent's list, at a cost that grows with the number of siblings.
// The root gives the invalid index, which is Qt's way of naming the top level.
QModelIndex AnnotationModelPrivate::indexForItem(AnnItem *item) const
{
    if (item->parent) {
        const int id = item->parent->children.indexOf(item);
        if (id >= 0 && id < item->parent->children.count())
            return q->createIndex(id, 0, item);
    }
    return QModelIndex();
}

// Appends to whatever the root holds, so notifySetup() empties it first. Page order comes from the
// order of the vector, and pages without annotations get no node.
void AnnotationModelPrivate::rebuildTree(const QVector<Page *> &pages)
{
    if (pages.isEmpty())
        return;

    emit q->layoutAboutToBeChanged();
    for (Page *page : pages) {
        const QLinkedList<Annotation *> annots = filterOutWidgetAnnotations(page->annotations());
        if (annots.isEmpty())
            continue;

        auto *annItem = new AnnItem(root, page->number());
        for (Annotation *annot : annots)
            new AnnItem(annItem, annot);
    }
    emit q->layoutChanged();
}

// Searches by page number, because a row number is not a page number: pages without annotations
// have no row. The index pointer may be null.
AnnItem *AnnotationModelPrivate::findItem(int page, int *index) const
{
    for (int i = 0; i < root->children.count(); ++i) {
        AnnItem *tmp = root->children.at(i);
        if (tmp->page == page) {
            if (index)
                *index = i;
            return tmp;
        }
    }
    if (index)
        *index = -1;
    return nullptr;
}

AnnotationModel::AnnotationModel(Document *document, QObject *parent)
    : QAbstractItemModel(parent)
    , d(new AnnotationModelPrivate(this))
{
    d->document = document;
    d->document->addObserver(d);
}

AnnotationModel::~AnnotationModel()
{
    // The observer must be unregistered before it is deleted, or the document would keep a
    // dangling pointer. If the document is already gone there is nothing to unregister from.
    if (d->document)
        d->document->removeObserver(d);
    delete d;
}

int AnnotationModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant AnnotationModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();

    const AnnItem *item = static_cast<AnnItem *>(index.internalPointer());
    if (!item->annotation) {
        // The text counts pages from one while PageRole stays zero-based: page 0 reads "Page 1".
        if (role == Qt::DisplayRole)
            return i18n("Page %1", item->page + 1);
        if (role == Qt::DecorationRole)
            return VIcon(QStringLiteral("text-plain"));
        if (role == PageRole)
            return item->page;
        return QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        return GuiUtils::captionForAnnotation(item->annotation);
    case Qt::DecorationRole:
        return VIcon(QStringLiteral("perusa"));
    case Qt::ToolTipRole:
        return GuiUtils::prettyToolTip(item->annotation);
    case AuthorRole:
        return item->annotation->author();
    case PageRole:
        return item->page;
    }
    return QVariant();
}

bool AnnotationModel::hasChildren(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return true;

    const AnnItem *item = static_cast<AnnItem *>(parent.internalPointer());
    return !item->children.isEmpty();
}

QVariant AnnotationModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();

    if (section == 0 && role == Qt::DisplayRole)
        return QString::fromLatin1("Annotations");

    return QVariant();
}

QModelIndex AnnotationModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column != 0)
        return QModelIndex();

    // An invalid parent stands for the hidden root, whose children are the page rows.
    const AnnItem *item = parent.isValid() ? static_cast<AnnItem *>(parent.internalPointer()) : d->root;
    if (row < item->children.count())
        return createIndex(row, column, item->children.at(row));

    return QModelIndex();
}

QModelIndex AnnotationModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();

    const AnnItem *item = static_cast<AnnItem *>(index.internalPointer());
    // For a page row the parent is the root, which indexForItem() turns into the invalid index.
    return d->indexForItem(item->parent);
}

int AnnotationModel::rowCount(const QModelIndex &parent) const
{
    const AnnItem *item = parent.isValid() ? static_cast<AnnItem *>(parent.internalPointer()) : d->root;
    return item->children.count();
}

bool AnnotationModel::isAnnotation(const QModelIndex &index) const
{
    return annotationForIndex(index);
}

Annotation *AnnotationModel::annotationForIndex(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;

    const AnnItem *item = static_cast<AnnItem *>(index.internalPointer());
    return item->annotation;
}

QLinkedList<Annotation *> filterOutWidgetAnnotations(const QLinkedList<Annotation *> &annotations)
{
    QLinkedList<Annotation *> result;
    for (Annotation *annotation : annotations) {
        if (annotation->subType() == Annotation::AWidget)
            continue;
        result.append(annotation);
    }
    return result;
}
