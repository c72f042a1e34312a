/*
 * Turns a synopsis, which is a DOM tree, into a tree of heap items and serves that tree through
 * Qt's item model interface, each index carrying the pointer of its item. A fill drops the
 * previous tree, walks the synopsis and then picks the entries to expand: those expanded in a kept
 * old model if both trees are equal, otherwise those the synopsis flags as open. The expansion is
 * posted to the event loop and carried out by the model's parent object. Lists of item pointers
 * sit beside the tree, so they have to be emptied whenever its items are deleted.
 */
#include "tocmodel.h"

#include "document.h"
#include "documentsynopsis.h"
#include "page.h"
#include "pageitemdelegate.h"

#include "vicon.h"

#include <QApplication>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QMetaMethod>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

#include <vector>

class TOCItem;

// Owns the root, and through it the whole tree, as well as the kept old model. The item lists only
// borrow pointers into the tree.
class TOCModelPrivate
{
public:
    explicit TOCModelPrivate(TOCModel *q);
    ~TOCModelPrivate();

    // The synopsis is walked with a stack of its own, as is every walk of
    // the tree below: a document decides how deep its contents nest.
    void addChildren(const QDomNode &parentNode, TOCItem *parentItem);
    QModelIndex indexForItem(TOCItem *item) const;
    // The item of this tree at the place an item of an equal tree has;
    // known places are remembered in the map.
    TOCItem *itemForItem(TOCItem *oldItem, QHash<TOCItem *, TOCItem *> *known) const;
    void findViewport(const Perusa::DocumentViewport &viewport, QList<TOCItem *> *list) const;
    // Expands the entries in the parent object once control is back in the
    // event loop, unless they are gone by then.
    void queueExpansion(const QList<QModelIndex> &indexes);

    TOCModel *q;
    TOCItem *root;
    // True from a fill until the next clear, so that clearing an unfilled model does not reset the
    // views.
    bool dirty = false;
    Perusa::Document *document;
    // Collected by addChildren and used up by fill; nested entries come before the entry that
    // holds them.
    QList<TOCItem *> itemsToOpen;
    // The highlighted entries: at most one, because findViewport stops at its first match.
    QList<TOCItem *> currentPage;
    TOCModel *oldModel = nullptr;
    // These are indexes of oldModel, not of this model. They point at its items, so they are of
    // use only while it lives and are dropped together with it.
    QVector<QModelIndex> oldTocExpandedIndexes;
};

// One entry of the table of contents; the root holds the top-level ones.
class TOCItem
{
public:
    // The root.
    explicit TOCItem(TOCModelPrivate *model)
        : parent(nullptr)
        , model(model)
    {
    }

    // An entry read from a synopsis element, appended to parent's children.
    TOCItem(TOCItem *parent, const QDomElement &element);
    ~TOCItem();

    // Deletes the children and their descendants.
    void deleteChildren();

    QString text;
    Perusa::DocumentViewport viewport;
    QString extFileName;
    QString url;
    bool highlight = false;
    TOCItem *parent;
    QList<TOCItem *> children;
    TOCModelPrivate *model;
    // Its place among its parent's children, which never move.
    int row = 0;
};

TOCItem::TOCItem(TOCItem *parentItem, const QDomElement &element)
    : parent(parentItem)
    , model(parentItem->model)
{
    // Taken before the append, so the count is the index this item is about to get: with two
    // siblings already there it becomes row 2.
    row = parent->children.count();
    parent->children.append(this);

    // The synopsis carries an entry's title as the tag name of its element.
    text = element.tagName();
    // A viewport written in the element wins. A name is looked up only without one, and needs the
    // document to resolve it; an empty answer leaves the viewport as constructed.
    if (element.hasAttribute(QStringLiteral("Viewport"))) {
        viewport = Perusa::DocumentViewport(element.attribute(QStringLiteral("Viewport")));
    } else if (element.hasAttribute(QStringLiteral("ViewportName")) && model->document) {
        const QString name = element.attribute(QStringLiteral("ViewportName"));
        const QString answer = model->document->metaData(QStringLiteral("NamedViewport"), name).toString();
        if (!answer.isEmpty())
            viewport = Perusa::DocumentViewport(answer);
    }
    extFileName = element.attribute(QStringLiteral("ExternalFileName"));
    url = element.attribute(QStringLiteral("URL"));
}

TOCItem::~TOCItem()
{
    deleteChildren();
}

void TOCItem::deleteChildren()
{
    // Flattened first, so that deleting never nests.
    std::vector<TOCItem *> doomed(children.cbegin(), children.cend());
    children.clear();
    // Counted by index because the insert may reallocate the vector. If A has the child A1 and B
    // has none, the list grows from A, B to A, B, A1 and the loop ends after A1.
    for (size_t i = 0; i < doomed.size(); ++i) {
        TOCItem *item = doomed[i];
        doomed.insert(doomed.end(), item->children.cbegin(), item->children.cend());
        // With its list emptied, an item's destructor finds no children to delete, which keeps the
        // deletes below flat and stops any item from being deleted twice.
        item->children.clear();
    }
    for (TOCItem *item : doomed)
        delete item;
}

TOCModelPrivate::TOCModelPrivate(TOCModel *q)
    : q(q)
    , root(new TOCItem(this))
    , document(nullptr)
{
}

TOCModelPrivate::~TOCModelPrivate()
{
    delete root;
    // Still set only if no fill or clearOldModelData has taken the kept model away.
    delete oldModel;
}

void TOCModelPrivate::addChildren(const QDomNode &parentNode, TOCItem *parentItem)
{
    // An entry asks to show open once its children are in.
    auto finish = [this](TOCItem *item, const QDomElement &element) {
        // The text is converted by QVariant's rules: empty, "0" and "false" count as false,
        // anything else as true.
        if (element.hasAttribute(QStringLiteral("Open"))
            && QVariant(element.attribute(QStringLiteral("Open"))).toBool())
            itemsToOpen.append(item);
    };
    // One level of the walk: the sibling to read next, the item that receives it, and that item's
    // own element, kept for the finish step.
    struct Frame {
        QDomNode next;
        TOCItem *item;
        QDomElement element;
    };
    std::vector<Frame> stack;
    stack.push_back({parentNode.firstChild(), parentItem, QDomElement()});
    while (!stack.empty()) {
        Frame &top = stack.back();
        // A level without further siblings is complete, so its item is finished after all its
        // descendants. The bottom level belongs to the caller's parentItem, which has no element
        // to ask.
        if (top.next.isNull()) {
            if (top.item != parentItem)
                finish(top.item, top.element);
            stack.pop_back();
            continue;
        }
        const QDomElement element = top.next.toElement();
        // Advanced before the push below, which may reallocate the stack and leave top dangling.
        top.next = top.next.nextSibling();
        auto *item = new TOCItem(top.item, element);
        if (element.hasChildNodes())
            stack.push_back({element.firstChild(), item, element});
        else
            finish(item, element);
    }
}

QModelIndex TOCModelPrivate::indexForItem(TOCItem *item) const
{
    // Qt stands for the invisible root with an invalid index, so the root and a null item give the
    // same answer.
    if (!item || item == root)
        return QModelIndex();
    return q->createIndex(item->row, 0, item);
}

TOCItem *TOCModelPrivate::itemForItem(TOCItem *oldItem, QHash<TOCItem *, TOCItem *> *known) const
{
    // Up to the first place already known (the root at worst), then down
    // again through this tree, remembering each place on the way.
    std::vector<TOCItem *> path;
    TOCItem *mapped = nullptr;
    // For an entry at row 2 below the top-level row 0, path becomes entry, parent. Read backwards,
    // it leads from this root to child 0 and on to that one's child 2.
    for (TOCItem *item = oldItem; item; item = item->parent) {
        if (!item->parent) {
            mapped = root;
            break;
        }
        auto it = known->constFind(item);
        if (it != known->constEnd()) {
            mapped = it.value();
            break;
        }
        path.push_back(item);
    }
    for (auto it = path.rbegin(); mapped && it != path.rend(); ++it) {
        // A row this tree does not have gives null, which ends the descent and is returned;
        // indexForItem turns it into an invalid index.
        mapped = (*it)->row < mapped->children.count() ? mapped->children.at((*it)->row) : nullptr;
        if (mapped)
            known->insert(*it, mapped);
    }
    return mapped;
}

void TOCModelPrivate::findViewport(const Perusa::DocumentViewport &viewport, QList<TOCItem *> *list) const
{
    // Children are pushed last first, so they come off in order: the
    // first entry found is the first in tree order.
    std::vector<TOCItem *> stack(root->children.crbegin(), root->children.crend());
    while (!stack.empty()) {
        TOCItem *item = stack.back();
        stack.pop_back();
        // Only the page counts, not the position on it. An entry is tested before its children, so
        // a chapter wins over a section starting on the same page.
        if (item->viewport.isValid() && item->viewport.pageNumber == viewport.pageNumber) {
            list->append(item);
            return;
        }
        stack.insert(stack.end(), item->children.crbegin(), item->children.crend());
    }
}

void TOCModelPrivate::queueExpansion(const QList<QModelIndex> &indexes)
{
    // Qualified because the model's own parent(QModelIndex) hides the QObject one.
    QObject *target = q->QObject::parent();
    if (!target || indexes.isEmpty())
        return;
    // The parent may be any object; one without such a method is left alone instead of failing at
    // each call.
    if (target->metaObject()->indexOfMethod(QMetaObject::normalizedSignature("expand(QModelIndex)")) < 0)
        return;
    // Persistent indexes: a fill or clear before the call comes round must
    // not leave it holding entries that are gone.
    QList<QPersistentModelIndex> persistent;
    persistent.reserve(indexes.count());
    for (const QModelIndex &index : indexes)
        persistent.append(index);
    QPointer<QObject> guard(target);
    // With q as the context, the call is dropped if the model is destroyed first.
    QTimer::singleShot(0, q, [guard, persistent]() {
        for (const QPersistentModelIndex &index : persistent) {
            // Tested on each round, since an expand call runs code of the target that may end in
            // its deletion.
            if (!guard)
                return;
            if (index.isValid())
                QMetaObject::invokeMethod(guard.data(), "expand", Qt::DirectConnection, Q_ARG(QModelIndex, index));
        }
    });
}

TOCModel::TOCModel(Perusa::Document *document, QObject *parent)
    : QAbstractItemModel(parent)
    , d(new TOCModelPrivate(this))
{
    d->document = document;
    qRegisterMetaType<QModelIndex>("QModelIndex");
}

TOCModel::~TOCModel()
{
    delete d;
}

QModelIndex TOCModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column != 0)
        return QModelIndex();
    TOCItem *item = parent.isValid() ? static_cast<TOCItem *>(parent.internalPointer()) : d->root;
    if (row < item->children.count())
        return createIndex(row, column, item->children.at(row));
    return QModelIndex();
}

QModelIndex TOCModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    TOCItem *item = static_cast<TOCItem *>(index.internalPointer());
    TOCItem *parentItem = item->parent;
    // A top-level entry has the root as its parent, and the root is shown to views as an invalid
    // index.
    if (!parentItem || !parentItem->parent)
        return QModelIndex();
    return createIndex(parentItem->row, 0, parentItem);
}

int TOCModel::rowCount(const QModelIndex &parent) const
{
    TOCItem *item = parent.isValid() ? static_cast<TOCItem *>(parent.internalPointer()) : d->root;
    return item->children.count();
}

int TOCModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool TOCModel::hasChildren(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return true;
    return !static_cast<TOCItem *>(parent.internalPointer())->children.isEmpty();
}

QVariant TOCModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const TOCItem *item = static_cast<TOCItem *>(index.internalPointer());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return item->text;
    case Qt::DecorationRole:
        if (item->highlight) {
            return VIcon(QApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("arrow-left")
                                                                            : QStringLiteral("arrow-right"));
        }
        break;
    case PageItemDelegate::PageRole:
        // Page numbers count from 0 and are shown from 1: page 0 gives 1.
        if (item->viewport.isValid())
            return item->viewport.pageNumber + 1;
        break;
    case PageItemDelegate::PageLabelRole:
        // The number comes from the document's contents and may lie past the last page, so it is
        // checked before the page is fetched.
        if (item->viewport.isValid() && d->document && item->viewport.pageNumber < int(d->document->pages()))
            return d->document->page(item->viewport.pageNumber)->label();
        break;
    default:
        break;
    }
    return QVariant();
}

QVariant TOCModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("Topics");
    return QVariant();
}

void TOCModel::fill(const Perusa::DocumentSynopsis *toc)
{
    if (!toc)
        return;

    clear();
    // The tree is empty at this point, so no persistent index needs moving; the closing signal
    // makes the views read the new entries.
    emit layoutAboutToBeChanged();
    d->addChildren(*toc, d->root);
    d->dirty = true;
    emit layoutChanged();

    QList<QModelIndex> toExpand;
    // Equal trees have the same shape, so the rows leading to an old entry lead to its counterpart
    // here. The synopsis' open flags are then ignored: what the user had collapsed stays
    // collapsed.
    if (d->oldModel && equals(d->oldModel)) {
        QHash<TOCItem *, TOCItem *> known;
        for (const QModelIndex &oldIndex : qAsConst(d->oldTocExpandedIndexes)) {
            if (!oldIndex.isValid() || oldIndex.model() != d->oldModel)
                continue;
            TOCItem *item = d->itemForItem(static_cast<TOCItem *>(oldIndex.internalPointer()), &known);
            const QModelIndex index = d->indexForItem(item);
            if (index.isValid())
                toExpand.append(index);
        }
    } else {
        for (TOCItem *item : qAsConst(d->itemsToOpen)) {
            const QModelIndex index = d->indexForItem(item);
            if (index.isValid())
                toExpand.append(index);
        }
    }
    d->queueExpansion(toExpand);

    d->itemsToOpen.clear();
    // Deleted only now, because the loop above reads the old items through the stored indexes.
    delete d->oldModel;
    d->oldModel = nullptr;
    d->oldTocExpandedIndexes.clear();
}

void TOCModel::clear()
{
    if (!d->dirty)
        return;
    beginResetModel();
    d->root->deleteChildren();
    // Both lists point at items just deleted; left filled, the next setCurrentViewport would touch
    // freed memory.
    d->currentPage.clear();
    d->itemsToOpen.clear();
    endResetModel();
    d->dirty = false;
}

void TOCModel::setCurrentViewport(const Perusa::DocumentViewport &viewport)
{
    // The old mark is taken off before the search, so moving to a page without an entry leaves
    // nothing marked.
    for (TOCItem *item : qAsConst(d->currentPage)) {
        const QModelIndex index = d->indexForItem(item);
        if (!index.isValid())
            continue;
        item->highlight = false;
        emit dataChanged(index, index);
    }
    d->currentPage.clear();

    d->findViewport(viewport, &d->currentPage);
    for (TOCItem *item : qAsConst(d->currentPage)) {
        const QModelIndex index = d->indexForItem(item);
        if (!index.isValid())
            continue;
        item->highlight = true;
        emit dataChanged(index, index);
    }
}

bool TOCModel::isEmpty() const
{
    return d->root->children.isEmpty();
}

bool TOCModel::equals(const TOCModel *model) const
{
    if (!model)
        return false;
    // Pairs of places, one in each tree, whose children are compared.
    std::vector<std::pair<const TOCItem *, const TOCItem *>> stack;
    stack.emplace_back(d->root, model->d->root);
    while (!stack.empty()) {
        const auto pair = stack.back();
        stack.pop_back();
        const QList<TOCItem *> &mine = pair.first->children;
        const QList<TOCItem *> &theirs = pair.second->children;
        if (mine.count() != theirs.count())
            return false;
        for (int i = 0; i < mine.count(); ++i) {
            const TOCItem *a = mine.at(i);
            const TOCItem *b = theirs.at(i);
            // Comparing emptiness here settles leaves at once, and only pairs that both have
            // children are pushed. Their counts are compared when the pair comes off the stack.
            if (a->text != b->text || a->children.isEmpty() != b->children.isEmpty())
                return false;
            if (!a->children.isEmpty())
                stack.emplace_back(a, b);
        }
    }
    return true;
}

void TOCModel::setOldModelData(TOCModel *model, const QVector<QModelIndex> &list)
{
    // Passing the model already kept only replaces the list; deleting it here would leave a
    // dangling pointer.
    if (d->oldModel != model)
        delete d->oldModel;
    d->oldModel = model;
    d->oldTocExpandedIndexes = list;
}

bool TOCModel::hasOldModelData() const
{
    return d->oldModel;
}

TOCModel *TOCModel::clearOldModelData() const
{
    TOCModel *model = d->oldModel;
    // Let go without a delete, so that neither the next fill nor the destructor frees what the
    // caller now owns. The result is null if nothing was kept.
    d->oldModel = nullptr;
    d->oldTocExpandedIndexes.clear();
    return model;
}

QString TOCModel::externalFileNameForIndex(const QModelIndex &index) const
{
    if (!index.isValid())
        return QString();
    return static_cast<TOCItem *>(index.internalPointer())->extFileName;
}

Perusa::DocumentViewport TOCModel::viewportForIndex(const QModelIndex &index) const
{
    if (!index.isValid())
        return Perusa::DocumentViewport();
    return static_cast<TOCItem *>(index.internalPointer())->viewport;
}

QString TOCModel::urlForIndex(const QModelIndex &index) const
{
    if (!index.isValid())
        return QString();
    return static_cast<TOCItem *>(index.internalPointer())->url;
}
