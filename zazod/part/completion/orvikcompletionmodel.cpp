/*
 * Merges the rows of several completion source models into one proxy: group headers with matching
 * items below them, or a flat list when no source has groups. createGroups() walks the source
 * trees, carries roles set on inner nodes down to the leaves, and files a leaf as an Item in a
 * Group. A Group keeps its pool in allItems and the rows that views see in visibleItems;
 * hideOrShowGroup() moves it between m_rowTable and m_emptyGroups as it fills or empties. Typed
 * text is kept per source model, and a change to it leads to matching, then sorting, then picking
 * the best matches, in that order.
 */
#include "orvikcompletionmodel.h"

#include "mergecustomhighlighting.h"
#include "orvikargumenthintmodel.h"
#include "orvikcompletiontree.h"
#include "orvikcompletionwidget.h"
#include "orvikdebugareas.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikview.h"

#include <penna/codecompletionmodelcontrollerinterface.h>
#include <vdebug.h>
#include <vlocalizedstring.h>

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QVarLengthArray>

#include <algorithm>

using CCM = Penna::CodeCompletionModel;

namespace
{
// Argument hints change while the user types: the best matches are looked
// for once typing pauses this long.
const int bestMatchesDelayMs = 200;
// At most this many rows are asked for their best-match quality each time,
// so that a long completion list never stalls typing.
const int bestMatchesBudget = 300;

// Whether a role value is a number, and which.
bool intValue(const QVariant &v, int *out)
{
    // An invalid variant, a string or a double is refused and *out keeps its old value, so a
    // caller can tell a source that gives no number from one that gives 0. QVariant::toInt()
    // without its flag would return 0 for both.
    switch (v.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        *out = v.toInt();
        return true;
    default:
        return false;
    }
}

// Needs i >= 1, because it looks at the character before i. In "fooBarBAZ" positions 3 and 6
// count, while A at 7 does not, since a capital stands before it; in "foo_bar" position 4 counts
// because of the underscore.
bool isWordStart(const QString &name, int i)
{
    const QChar prev = name.at(i - 1);
    if (prev == QLatin1Char('_')) {
        return true;
    }
    return name.at(i).category() == QChar::Letter_Uppercase && prev.category() != QChar::Letter_Uppercase;
}

// Walks typed from i; each character either continues the current word part (w, with k characters
// of it used) or jumps to the start of the next part. Both strings must be lower-cased already,
// and w is -1 before the first part. For "foobar" with starts 0 and 3, typed "fb" takes f at part
// 0, finds that o is not b, and jumps to part 1.
bool matchesAbbreviationHelper(const QString &word, const QString &typed, const QVarLengthArray<int, 32> &starts,
                               int &counter, int w, int i)
{
    // The recursion passes j + 1, which equals the length once the last typed character has opened
    // a part. Nothing is left to match then, so the branch has succeeded.
    if (i >= typed.length()) {
        return true;
    }
    // The jump to a part uses up its first letter, so matching inside the part goes on at offset
    // 1.
    int k = 1;
    for (int j = i; j < typed.length(); ++j) {
        const QChar ch = typed.at(j);
        if (w != -1 && starts[w] + k < word.length() && word.at(starts[w] + k) == ch) {
            // The character fits both here and at the start of the next part. The jump is tried
            // first by recursion, and staying in this part is the fallback when that fails.
            if (w + 1 < starts.size() && word.at(starts[w + 1]) == ch) {
                // The counter is shared by the whole recursion and allows 128 branches. Without
                // it, a word with many equal part letters could split again and again and take
                // exponential time while the user types. Once it is used up, the next branch point
                // gives up on its path.
                if (counter++ > 127) {
                    return false;
                }
                if (matchesAbbreviationHelper(word, typed, starts, counter, w + 1, j + 1)) {
                    return true;
                }
            }
            ++k;
            continue;
        }
        // Parts cannot be skipped: the jump goes to w + 1 or nowhere. For "fooXyzBar", with starts
        // 0, 3 and 6, typed "fb" fails here because the part after "foo" begins with x.
        if (w + 1 >= starts.size() || word.at(starts[w + 1]) != ch) {
            return false;
        }
        ++w;
        k = 1;
    }
    return true;
}
}

// ---------------------------------------------------------------------------
// HierarchicalModelHandler

HierarchicalModelHandler::HierarchicalModelHandler(Penna::CodeCompletionModel *model)
    : m_model(model)
{
}

void HierarchicalModelHandler::addValue(int role, const QVariant &value)
{
    m_roleValues[role] = value;
}

// Recurses to the top before it takes this node's own role, so an inner node overrides an outer
// one that sets the same role. slotRowsInserted() needs this because new rows may arrive deep in a
// source tree, where createItems() does not pass the nodes above them.
void HierarchicalModelHandler::collectRoles(const QModelIndex &index)
{
    if (index.parent().isValid()) {
        collectRoles(index.parent());
    }
    if (m_model->rowCount(index) != 0) {
        takeRole(index);
    }
}

// GroupRole says what an inner node stands for. Qt::DisplayRole makes the node a named custom
// group with its own sorting key; another value means that the node's data for that role applies
// to the leaves below it.
void HierarchicalModelHandler::takeRole(const QModelIndex &index)
{
    const QVariant v = index.data(CCM::GroupRole);
    bool ok = false;
    const int role = v.isValid() ? v.toInt(&ok) : 0;
    // Qt::DisplayRole is 0, the same number that a missing or unreadable GroupRole yields, so ok
    // has to be checked before role is compared. Otherwise such a node would open a custom group.
    if (!ok) {
        vDebug(ZazodDebugArea::Completion) << "Did not return valid GroupRole in hierarchical completion-model";
        return;
    }
    if (role == Qt::DisplayRole) {
        m_groupName = index.data(Qt::DisplayRole).toString();
        // createItem() reads a null name as "no custom group". The null is replaced here by a
        // non-null string, so that a node without a text still forms a group.
        if (m_groupName.isNull()) {
            m_groupName = QLatin1String("");
        }
        bool depthOk = false;
        const int key = index.data(CCM::InheritanceDepthRole).toInt(&depthOk);
        // When the depth is no number, the key set before stays, which may come from an outer
        // node.
        if (depthOk) {
            m_groupSortingKey = key;
        }
    } else {
        m_roleValues[role] = index.data(role);
    }
}

// A value gathered from a node above wins over what the leaf itself returns for that role; the
// leaf is asked only when no such node set it.
QVariant HierarchicalModelHandler::getData(int role, const QModelIndex &index) const
{
    auto it = m_roleValues.constFind(role);
    if (it != m_roleValues.constEnd()) {
        return it.value();
    }
    return index.data(role);
}

int HierarchicalModelHandler::inheritanceDepth(const QModelIndex &index) const
{
    return getData(CCM::InheritanceDepthRole, index).toInt();
}

// ---------------------------------------------------------------------------
// Item

ZazodCompletionModel::Item::Item(bool doInitialMatch, ZazodCompletionModel *model,
                                 const HierarchicalModelHandler &handler, const SourceRow &sourceRow)
    : m_model(model)
    , m_sourceRow(sourceRow)
    , m_matchType(MatchPrefix)
    , m_passesFilters(true)
    , m_exactMatch(false)
    , m_startsWithTyped(true)
    , m_minor(false)
{
    const QModelIndex source = sourceRow.second;
    // Depth, name and the minor flag are read once and kept, so that sorting and matching a long
    // list do not query the source for each comparison.
    m_inheritanceDepth = handler.inheritanceDepth(source);
    m_name = source.sibling(source.row(), CCM::Name).data(Qt::DisplayRole).toString();
    m_minor = source.data(CCM::MinorItemRole).toBool();
    if (doInitialMatch) {
        filter();
        match();
    }
}

bool ZazodCompletionModel::Item::isValid() const
{
    // A persistent index turns invalid, with row -1, once the source has dropped its row, and this
    // check then fails.
    return m_model && m_sourceRow.first && m_sourceRow.second.row() >= 0;
}

bool ZazodCompletionModel::Item::filter()
{
    // Starts out as failed, so that each early return below leaves the item marked as filtered
    // out. The flag is set to true again only where all enabled filters have let the item through.
    m_passesFilters = false;
    if (!m_model->m_filteringEnabled) {
        m_passesFilters = true;
        return true;
    }
    const QModelIndex source = m_sourceRow.second;
    const QModelIndex nameIndex = source.sibling(source.row(), CCM::Name);
    if (m_model->m_filterContextMatchesOnly) {
        bool ok = false;
        const int quality = nameIndex.data(CCM::MatchQualityRole).toInt(&ok);
        // Only a quality that is a number and equals 0 drops the item. A source that does not give
        // a number keeps its item in the list.
        if (ok && quality == 0) {
            return false;
        }
    }
    if (m_model->m_filterByAttribute) {
        // One bit shared with m_filterAttributes is enough to drop the item; the masks need not be
        // equal.
        if (nameIndex.data(CCM::PropertiesRole).toInt() & int(m_model->m_filterAttributes)) {
            return false;
        }
    }
    // A maximum of 0 or below switches the limit off. With a maximum of 2, an item at depth 2
    // stays and one at depth 3 goes.
    if (m_model->m_maximumInheritanceDepth > 0) {
        if (nameIndex.data(CCM::InheritanceDepthRole).toInt() > m_model->m_maximumInheritanceDepth) {
            return false;
        }
    }
    m_passesFilters = true;
    return true;
}

// Tries a prefix, then a word start, then an abbreviation, and the first that fits becomes
// m_matchType, the key operator< looks at right after the minor flag. The typed text is that of
// the item's own source model, since each source may complete a different piece of text.
ZazodCompletionModel::MatchType ZazodCompletionModel::Item::match()
{
    const QString typed = m_model->currentCompletion(m_sourceRow.first);
    m_exactMatch = false;
    // Compared with exact case even when matching ignores case, so operator< can put names written
    // the way the user typed them ahead of the others.
    m_startsWithTyped = m_name.startsWith(typed, Qt::CaseSensitive);
    // With nothing typed the item is accepted. This check stands before the one on m_name, so an
    // item without a name is kept as well until typing starts.
    if (typed.isEmpty()) {
        return MatchPerfect;
    }
    if (m_name.isEmpty()) {
        return MatchNone;
    }
    const Qt::CaseSensitivity cs = m_model->m_matchCaseSensitivity;
    m_matchType = m_name.startsWith(typed, cs) ? MatchPrefix : MatchNone;
    if (m_matchType == MatchNone && m_name.length() >= 2) {
        // Position 0 was covered by the prefix test, and isWordStart() needs a character before i.
        // With case ignored, typed "bar" is found in "fooBar" at position 3.
        for (int i = 1; i < m_name.length(); ++i) {
            if (isWordStart(m_name, i) && m_name.midRef(i).startsWith(typed, cs)) {
                m_matchType = MatchWordStart;
                break;
            }
        }
    }
    // matchesAbbreviation() lower-cases both sides, so this last attempt ignores
    // m_matchCaseSensitivity.
    if (m_matchType == MatchNone && matchesAbbreviation(m_name, typed)) {
        m_matchType = MatchAbbreviation;
    }
    // Equal length lifts a match to a perfect one: with case ignored, "foo" typed against "Foo" is
    // exact. shouldMatchHideCompletionList() relies on the m_exactMatch flag set here.
    if (m_matchType != MatchNone && typed.length() == m_name.length()) {
        m_matchType = MatchPerfect;
        m_exactMatch = true;
    }
    return MatchType(m_matchType);
}

// A key counts only when all the keys before it are equal. The order must stay a strict weak
// ordering, because std::stable_sort and std::upper_bound are used with it and have undefined
// behaviour otherwise.
bool ZazodCompletionModel::Item::operator<(const Item &other) const
{
    if (m_minor != other.m_minor) {
        return !m_minor;
    }
    if (m_matchType != other.m_matchType) {
        return m_matchType < other.m_matchType;
    }
    if (m_model->m_sortingByInheritanceDepth && m_inheritanceDepth != other.m_inheritanceDepth) {
        return m_inheritanceDepth < other.m_inheritanceDepth;
    }
    if (m_model->m_sortingAlphabetical) {
        // With a case-insensitive sort "foo" and "Foo" compare as 0, and the decision falls to the
        // keys below instead of ending here.
        const int c = QString::compare(m_name, other.m_name, m_model->m_sortingCaseSensitivity);
        if (c != 0) {
            return c < 0;
        }
    }
    // Names that start with their own model's typed text come first; the key
    // belongs to each item alone, so the order stays a strict weak ordering.
    if (m_startsWithTyped != other.m_startsWithTyped) {
        return m_startsWithTyped;
    }
    // Leaves ties in source order. Rows of two sources, or under two parents, can share a row
    // number; they compare equal then, and the stable sort keeps them in the order they were
    // added.
    return m_sourceRow.second.row() < other.m_sourceRow.second.row();
}

// ---------------------------------------------------------------------------
// Group

ZazodCompletionModel::Group::Group(int properties, ZazodCompletionModel *model)
    : model(model)
    , properties(properties)
{
}

// There are two ways in. While createGroups() builds, items are just appended, as a model reset is
// open and no row needs announcing. Live rows come one at a time and go straight to their final
// place, with the insertion announced around the change to visibleItems.
void ZazodCompletionModel::Group::addItem(const Item &item, bool notify)
{
    if (model->m_bulkBuild) {
        // Appending and one stable sort afterwards give the upper-bound order.
        if (model->m_sortingEnabled || item.isVisible()) {
            allItems.append(item);
        }
        if (item.isVisible()) {
            visibleItems.append(item);
        }
        return;
    }
    // Nothing is announced for a group that is not shown, because its rows do not exist for the
    // views yet. They appear together with the header once hideOrShowGroup() lists the group.
    const bool doNotify = notify && model->isGroupShown(this);
    const QModelIndex parent = model->notificationParent(this);
    if (model->m_sortingEnabled) {
        // upper_bound puts an item behind those that compare equal, which is the order a stable
        // sort gives in the bulk build. Views do not see allItems, so this insertion needs no
        // announcement.
        allItems.insert(std::upper_bound(allItems.begin(), allItems.end(), item), item);
        if (item.isVisible()) {
            auto it = std::upper_bound(visibleItems.begin(), visibleItems.end(), item);
            const int row = int(it - visibleItems.begin());
            if (doNotify) {
                model->beginInsertRows(parent, row, row);
            }
            visibleItems.insert(row, item);
            if (doNotify) {
                model->endInsertRows();
            }
        }
    } else if (item.isVisible()) {
        // Unsorted: a visible item is shown at the end, so a rebuild does not
        // leave the list empty until the typed text changes.
        allItems.append(item);
        const int row = visibleItems.size();
        if (doNotify) {
            model->beginInsertRows(parent, row, row);
        }
        visibleItems.append(item);
        if (doNotify) {
            model->endInsertRows();
        }
    }
}

// Returns true only if a visible row went away. An item found in allItems alone is removed
// silently and gives false, so the result does not tell whether the group held the row.
bool ZazodCompletionModel::Group::removeItem(const SourceRow &row)
{
    int all = -1;
    for (int i = 0; i < allItems.size(); ++i) {
        if (allItems.at(i).sourceRow() == row) {
            all = i;
            break;
        }
    }
    int visible = -1;
    for (int i = 0; i < visibleItems.size(); ++i) {
        if (visibleItems.at(i).sourceRow() == row) {
            visible = i;
            break;
        }
    }
    if (visible == -1) {
        if (all != -1) {
            allItems.remove(all);
        }
        return false;
    }
    const bool doNotify = model->isGroupShown(this);
    if (doNotify) {
        model->beginRemoveRows(model->notificationParent(this), visible, visible);
    }
    visibleItems.remove(visible);
    // Best matches are put into visibleItems alone, so all can still be -1 for a row that was
    // visible.
    if (all != -1) {
        allItems.remove(all);
    }
    if (doNotify) {
        model->endRemoveRows();
    }
    return true;
}

// Sorts by the m_matchType that match() stored, so it has to run after matching. The header may
// come or go here without an announcement, so the caller must have a reset or a layout change
// open. For the argument hints the last call emits argumentHintsChanged() instead.
void ZazodCompletionModel::Group::resort()
{
    std::stable_sort(visibleItems.begin(), visibleItems.end());
    model->hideOrShowGroup(this, false);
}

// Rewrites the rows without announcing them, so the model-wide refilter() calls it inside a reset.
// The order is that of allItems.
void ZazodCompletionModel::Group::refilter()
{
    visibleItems.clear();
    for (const Item &item : qAsConst(allItems)) {
        if (!item.isFiltered()) {
            visibleItems.append(item);
        }
    }
}

void ZazodCompletionModel::Group::clear()
{
    allItems.clear();
    visibleItems.clear();
    // An emptied group counts as hidden, which agrees with clearGroups() putting the fixed groups
    // back into m_emptyGroups. The flag and the list must agree, or hideOrShowGroup() takes the
    // wrong branch.
    hidden = true;
}

// Smaller numbers stand higher in the list. A sortKey other than -1, as a custom group gets it
// from its source, beats the property bits. Among the bits the first test that hits decides, so a
// group with both local scope and public access gets 100, not 200.
int ZazodCompletionModel::Group::orderNumber() const
{
    if (this == model->m_ungrouped) {
        return 700;
    }
    if (sortKey != -1) {
        return sortKey;
    }
    // This is the bit the constructor gives m_bestMatches, which puts it above the groups ranked
    // by scope or access.
    if (properties & 0x800000) {
        return 1;
    }
    if (properties & CCM::LocalScope) {
        return 100;
    }
    if (properties & CCM::Public) {
        return 200;
    }
    if (properties & CCM::Protected) {
        return 300;
    }
    if (properties & CCM::Private) {
        return 400;
    }
    if (properties & CCM::NamespaceScope) {
        return 500;
    }
    if (properties & CCM::GlobalScope) {
        return 600;
    }
    return 700;
}

// Equal numbers give false both ways, so hideOrShowGroup() places a group behind those of the same
// rank already shown.
bool ZazodCompletionModel::Group::orderBefore(Group *other) const
{
    return orderNumber() < other->orderNumber();
}

// ---------------------------------------------------------------------------
// ZazodCompletionModel: construction and registration

ZazodCompletionModel::ZazodCompletionModel(ZazodCompletionWidget *parent)
    : ExpandingWidgetModel(parent)
    , m_updateBestMatchesTimer(new QTimer(this))
    , m_ungrouped(new Group(0, this))
    , m_argumentHints(new Group(-1, this))
    , m_bestMatches(new Group(0x800000, this))
{
    m_argumentHints->title = i18n("Argument-hints");
    m_bestMatches->title = i18n("Best matches");
    // These three groups live as long as the model: clearGroups() empties them but does not delete
    // them. They have no items yet and therefore begin in m_emptyGroups.
    m_emptyGroups << m_ungrouped << m_argumentHints << m_bestMatches;
    // Calling start() on a running single-shot timer begins the wait again, so a run of quick
    // changes leads to one timeout at its end.
    m_updateBestMatchesTimer->setSingleShot(true);
    connect(m_updateBestMatchesTimer, &QTimer::timeout, this, &ZazodCompletionModel::slotBestMatchesTimeout);
    // The keys must match those that clearGroups() enters again. Key 0 is what
    // groupingAttributes() returns for an item with none of the wanted bits, so fetchGroup() finds
    // m_ungrouped for it.
    m_groupHash.insert(0, m_ungrouped);
    m_groupHash.insert(-1, m_argumentHints);
    m_groupHash.insert(0x800000, m_bestMatches);
}

ZazodCompletionModel::~ZazodCompletionModel()
{
    // Returns at once when no source is set, so groups can be left over and are deleted below. The
    // fixed three are skipped in both loops, because they sit in one of the lists and are deleted
    // by name at the end.
    clearCompletionModels();
    for (Group *g : qAsConst(m_rowTable)) {
        if (g != m_ungrouped && g != m_argumentHints && g != m_bestMatches) {
            delete g;
        }
    }
    for (Group *g : qAsConst(m_emptyGroups)) {
        if (g != m_ungrouped && g != m_argumentHints && g != m_bestMatches) {
            delete g;
        }
    }
    delete m_argumentHints;
    delete m_ungrouped;
    delete m_bestMatches;
}

ZazodCompletionWidget *ZazodCompletionModel::widget() const
{
    // Gives null when the parent is not a completion widget; view() and treeView() pass that null
    // on, so their callers have to check for it.
    return qobject_cast<ZazodCompletionWidget *>(QObject::parent());
}

ZazodView *ZazodCompletionModel::view() const
{
    ZazodCompletionWidget *w = widget();
    return w ? w->view() : nullptr;
}

QTreeView *ZazodCompletionModel::treeView() const
{
    ZazodCompletionWidget *w = widget();
    return w ? w->treeView() : nullptr;
}

void ZazodCompletionModel::connectModel(Penna::CodeCompletionModel *model)
{
    connect(model, &QAbstractItemModel::rowsInserted, this, &ZazodCompletionModel::slotRowsInserted);
    // Items are dropped while their persistent indexes still name the rows.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ZazodCompletionModel::slotRowsRemoved);
    connect(model, &QAbstractItemModel::modelReset, this, &ZazodCompletionModel::slotModelReset);
}

// The source models are disconnected, not deleted, so they stay with whoever created them. The
// typed text is dropped too and has to be set again for the next sources.
void ZazodCompletionModel::clearCompletionModels()
{
    if (m_completionModels.isEmpty()) {
        return;
    }
    beginResetModel();
    for (Penna::CodeCompletionModel *model : qAsConst(m_completionModels)) {
        model->disconnect(this);
    }
    m_completionModels.clear();
    m_currentMatch.clear();
    clearGroups();
    endResetModel();
}

void ZazodCompletionModel::addCompletionModel(Penna::CodeCompletionModel *model)
{
    // A source already present is ignored. Connecting it a second time would run the row slots
    // twice for one change and list its items twice.
    if (!model || m_completionModels.contains(model)) {
        return;
    }
    m_completionModels.append(model);
    connectModel(model);
    createGroups();
}

void ZazodCompletionModel::setCompletionModel(Penna::CodeCompletionModel *model)
{
    clearCompletionModels();
    addCompletionModel(model);
}

void ZazodCompletionModel::setCompletionModels(const QList<Penna::CodeCompletionModel *> &models)
{
    clearCompletionModels();
    m_completionModels = models;
    for (Penna::CodeCompletionModel *model : models) {
        connectModel(model);
    }
    createGroups();
}

void ZazodCompletionModel::removeCompletionModel(Penna::CodeCompletionModel *model)
{
    if (!model || !m_completionModels.contains(model)) {
        return;
    }
    // The groups are emptied while the source is still known, since their items point to it. This
    // reset has to end before createGroups(), which opens one of its own. When the last source
    // leaves, the model simply stays empty.
    beginResetModel();
    m_currentMatch.remove(model);
    clearGroups();
    model->disconnect(this);
    m_completionModels.removeAll(model);
    endResetModel();
    if (!m_completionModels.isEmpty()) {
        createGroups();
    }
}

// ---------------------------------------------------------------------------
// Building

void ZazodCompletionModel::clearGroups()
{
    clearExpanding();
    // The fixed groups are taken out of both lists before qDeleteAll(), which would otherwise
    // delete them. Callers must have a reset open, because an item index holds a Group pointer
    // that dies here.
    for (Group *g : {m_ungrouped, m_argumentHints, m_bestMatches}) {
        g->clear();
        m_rowTable.removeAll(g);
        m_emptyGroups.removeAll(g);
    }
    qDeleteAll(m_rowTable);
    qDeleteAll(m_emptyGroups);
    m_rowTable.clear();
    m_emptyGroups.clear();
    m_groupHash.clear();
    m_customGroupHash.clear();
    m_emptyGroups << m_ungrouped << m_argumentHints << m_bestMatches;
    m_groupHash.insert(0, m_ungrouped);
    m_groupHash.insert(-1, m_argumentHints);
    m_groupHash.insert(0x800000, m_bestMatches);
}

void ZazodCompletionModel::createGroups()
{
    beginResetModel();
    clearGroups();
    // Settled before any item is made, because createItem() and fetchGroup() choose the group by
    // hasGroups(). One source with groups is enough to switch grouping on for all of them.
    m_hasGroups = false;
    for (Penna::CodeCompletionModel *model : qAsConst(m_completionModels)) {
        if (model->hasGroups()) {
            m_hasGroups = true;
        }
    }
    m_bulkBuild = true;
    for (Penna::CodeCompletionModel *model : qAsConst(m_completionModels)) {
        for (int i = 0; i < model->rowCount(); ++i) {
            // A new handler for each top-level row keeps the roles of one branch from reaching the
            // next.
            createItems(HierarchicalModelHandler(model), model->index(i, 0), false);
        }
    }
    m_bulkBuild = false;
    // Sorting waits until all sources have delivered, as items of several sources may share a
    // group.
    if (m_sortingEnabled) {
        QList<Group *> all = m_rowTable;
        all += m_emptyGroups;
        for (Group *g : qAsConst(all)) {
            std::stable_sort(g->allItems.begin(), g->allItems.end());
            std::stable_sort(g->visibleItems.begin(), g->visibleItems.end());
        }
    }
    // A copy, because hideOrShowGroup() changes m_rowTable and m_emptyGroups while the loop runs;
    // the loop after this one copies for the same reason.
    const QList<Group *> shown = m_rowTable;
    for (Group *g : shown) {
        hideOrShowGroup(g, false);
    }
    const QList<Group *> hidden = m_emptyGroups;
    for (Group *g : hidden) {
        hideOrShowGroup(g, false);
    }
    // Runs before the best matches are picked, so that a duplicate dropped here cannot turn up
    // among them.
    makeGroupItemsUnique(false);
    updateBestMatches();
    endResetModel();
}

// Descends to the leaves and returns the groups that received an item, so that slotRowsInserted()
// can show those whose header was missing. createGroups() does not use the result, since it goes
// through all groups anyway.
ZazodCompletionModel::GroupSet ZazodCompletionModel::createItems(const HierarchicalModelHandler &handler,
                                                                 const QModelIndex &i, bool notifyModel)
{
    // Working on a copy lets a role taken at this node reach its children but not its siblings,
    // which receive the caller's handler.
    HierarchicalModelHandler handlerCopy = handler;
    GroupSet ret;
    const QAbstractItemModel *model = i.model();
    if (model && model->rowCount(i) != 0) {
        handlerCopy.takeRole(i);
        for (int row = 0; row < model->rowCount(i); ++row) {
            ret += createItems(handlerCopy, model->index(row, 0, i), notifyModel);
        }
    } else if (model) {
        ret.insert(createItem(handlerCopy, i, notifyModel));
    }
    return ret;
}

ZazodCompletionModel::Group *ZazodCompletionModel::createItem(const HierarchicalModelHandler &handler,
                                                              const QModelIndex &sourceIndex, bool notifyModel)
{
    // Asked through the handler, so a property set once on a group node counts for all leaves
    // below it.
    const int completionFlags = handler.getData(CCM::PropertiesRole, sourceIndex).toInt();
    QString scopeIfNeeded;
    if (m_groupingMethod & Scope) {
        scopeIfNeeded = sourceIndex.sibling(sourceIndex.row(), CCM::Scope).data(Qt::DisplayRole).toString();
    }
    const int argumentHintDepth = handler.getData(CCM::HintDepthRole, sourceIndex).toInt();

    Group *g;
    // Any depth other than 0 makes the row an argument hint, whatever group its nodes or
    // properties ask for.
    if (argumentHintDepth) {
        g = m_argumentHints;
    } else if (!handler.customGroup().isNull() && hasGroups()) {
        g = m_customGroupHash.value(handler.customGroup());
        if (!g) {
            // Custom groups are found by name, so nodes with the same name share one group even
            // across sources, and the first of them sets its sort key. A new group waits in
            // m_emptyGroups until hideOrShowGroup() finds visible items in it.
            g = new Group(0, this);
            g->title = handler.customGroup();
            g->sortKey = handler.customGroupingKey();
            m_emptyGroups.append(g);
            m_customGroupHash.insert(handler.customGroup(), g);
        }
    } else {
        g = fetchGroup(completionFlags, scopeIfNeeded);
    }

    // An argument hint is neither filtered nor matched: it counts as visible.
    Item item(g != m_argumentHints, this, handler, modelRowPair(sourceIndex));
    g->addItem(item, notifyModel);
    return g;
}

ZazodCompletionModel::GroupSet ZazodCompletionModel::deleteItems(const QModelIndex &index)
{
    GroupSet ret;
    const QAbstractItemModel *model = index.model();
    if (!model) {
        return ret;
    }
    if (model->rowCount(index) != 0) {
        for (int row = 0; row < model->rowCount(index); ++row) {
            ret += deleteItems(model->index(row, 0, index));
        }
        return ret;
    }
    // Every group is searched, so items the filter hides go as well and never
    // come back when the typed text widens.
    const SourceRow row = modelRowPair(index);
    QList<Group *> groups = m_rowTable;
    groups += m_emptyGroups;
    for (Group *g : qAsConst(groups)) {
        // removeItem() reports visible rows only, so the sizes show whether either list lost the
        // item. The search goes on after a hit, because a row may stand in the best matches as
        // well as in its own group.
        const int before = g->allItems.size() + g->visibleItems.size();
        g->removeItem(row);
        if (g->allItems.size() + g->visibleItems.size() != before) {
            ret.insert(g);
        }
    }
    return ret;
}

// Reduces an item's properties to the bits the grouping method asks for, at most one per kind plus
// static and const, and the result is the key of m_groupHash. A public virtual function gives just
// Public when grouping by access alone. If a source sets two bits of one kind, a warning is logged
// and the first one tested wins.
int ZazodCompletionModel::groupingAttributes(int attribute) const
{
    int ret = 0;
    if (m_groupingMethod & ScopeType) {
        if (countBits(attribute & 0x380000) > 1) {
            vWarning(ZazodDebugArea::General)
                << "Invalid completion model metadata: more than one scope type modifier provided.";
        }
        if (attribute & CCM::GlobalScope) {
            ret |= CCM::GlobalScope;
        } else if (attribute & CCM::NamespaceScope) {
            ret |= CCM::NamespaceScope;
        } else if (attribute & CCM::LocalScope) {
            ret |= CCM::LocalScope;
        }
    }
    if (m_groupingMethod & AccessType) {
        if (countBits(attribute & 0x7) > 1) {
            vWarning(ZazodDebugArea::General)
                << "Invalid completion model metadata: more than one access type modifier provided.";
        }
        if (attribute & CCM::Public) {
            ret |= CCM::Public;
        } else if (attribute & CCM::Protected) {
            ret |= CCM::Protected;
        } else if (attribute & CCM::Private) {
            ret |= CCM::Private;
        }
        if (m_accessStatic && (attribute & CCM::Static)) {
            ret |= CCM::Static;
        }
        if (m_accessConst && (attribute & CCM::Const)) {
            ret |= CCM::Const;
        }
    }
    if (m_groupingMethod & ItemType) {
        if (countBits(attribute & 0xFE0) > 1) {
            vWarning(ZazodDebugArea::General)
                << "Invalid completion model metadata: more than one item type modifier provided.";
        }
        // The first type in this list that is set decides. fetchGroup() tests the types in the
        // same order for the title, and the two must stay in step or a group's title would not fit
        // its key.
        static const int itemTypes[] = {CCM::Namespace, CCM::Class,    CCM::Struct, CCM::Union,
                                        CCM::Function,  CCM::Variable, CCM::Enum};
        for (int type : itemTypes) {
            if (attribute & type) {
                ret |= type;
                break;
            }
        }
    }
    return ret;
}

ZazodCompletionModel::Group *ZazodCompletionModel::fetchGroup(int attribute, const QString &scope, bool forceGrouping)
{
    if (!hasGroups() && !forceGrouping) {
        return m_ungrouped;
    }
    const int groupingAttribute = groupingAttributes(attribute);
    if (m_groupHash.contains(groupingAttribute)) {
        // With scope grouping one key may stand for several groups, one per scope. When none has
        // this scope, control falls through and a further group is entered under the same key.
        if (m_groupingMethod & Scope) {
            // values() gives the most recently entered first; take the earliest match.
            const QList<Group *> candidates = m_groupHash.values(groupingAttribute);
            for (int i = candidates.size() - 1; i >= 0; --i) {
                if (candidates.at(i)->scope == scope) {
                    return candidates.at(i);
                }
            }
        } else {
            return m_groupHash.value(groupingAttribute);
        }
    }

    QString st, at, it;
    // The title is put together from the active grouping kinds. With all four, a public function
    // in global scope and scope text "Foo" gives "Global Foo, Public Functions".
    QString title;
    if (m_groupingMethod & ScopeType) {
        if (attribute & CCM::GlobalScope) {
            st = QStringLiteral("Global");
        } else if (attribute & CCM::NamespaceScope) {
            st = QStringLiteral("Namespace");
        } else if (attribute & CCM::LocalScope) {
            st = QStringLiteral("Local");
        }
        title = st;
    }
    if (m_groupingMethod & Scope) {
        if (!title.isEmpty()) {
            title.append(QLatin1Char(' '));
        }
        title.append(scope);
    }
    if (m_groupingMethod & AccessType) {
        if (attribute & CCM::Public) {
            at = QStringLiteral("Public");
        } else if (attribute & CCM::Protected) {
            at = QStringLiteral("Protected");
        } else if (attribute & CCM::Private) {
            at = QStringLiteral("Private");
        }
        if (m_accessStatic && (attribute & CCM::Static)) {
            at.append(QStringLiteral(" Static"));
        }
        if (m_accessConst && (attribute & CCM::Const)) {
            at.append(QStringLiteral(" Const"));
        }
        if (!at.isEmpty()) {
            if (!title.isEmpty()) {
                title.append(QStringLiteral(", "));
            }
            title.append(at);
        }
    }
    if (m_groupingMethod & ItemType) {
        if (attribute & CCM::Namespace) {
            it = i18n("Namespaces");
        } else if (attribute & CCM::Class) {
            it = i18n("Classes");
        } else if (attribute & CCM::Struct) {
            it = i18n("Structs");
        } else if (attribute & CCM::Union) {
            it = i18n("Unions");
        } else if (attribute & CCM::Function) {
            it = i18n("Functions");
        } else if (attribute & CCM::Variable) {
            it = i18n("Variables");
        } else if (attribute & CCM::Enum) {
            it = i18n("Enumerations");
        }
        if (!it.isEmpty()) {
            if (!title.isEmpty()) {
                title.append(QLatin1Char(' '));
            }
            title.append(it);
        }
    }

    // The group keeps the full properties of its first item, not the reduced key. orderNumber()
    // reads scope and access bits from them, even when the grouping method leaves those out of the
    // key.
    Group *ret = new Group(attribute, this);
    ret->title = title;
    ret->scope = scope;
    m_emptyGroups.append(ret);
    m_groupHash.insert(groupingAttribute, ret);
    return ret;
}

bool ZazodCompletionModel::isGroupShown(Group *g) const
{
    // With groups, the rows of a group exist for views only while its header is listed. Without
    // groups, the ungrouped items are the top-level rows, whether or not m_rowTable holds the
    // group at that moment.
    return hasGroups() ? m_rowTable.contains(g) : g == m_ungrouped;
}

QModelIndex ZazodCompletionModel::notificationParent(Group *g) const
{
    // A group that is not listed gives an invalid index, which views would read as the top level.
    // Callers therefore check isGroupShown() before they announce rows under this parent.
    return hasGroups() ? indexForGroup(g) : QModelIndex();
}

// Brings the hidden flag and the list a group stands in into line with whether it has visible
// items. It may be called when nothing has changed and then does nothing, except for the argument
// hints. Pass notify as false inside a reset or a layout change.
void ZazodCompletionModel::hideOrShowGroup(Group *g, bool notify)
{
    // The argument hints get no header row in this model and stay in m_emptyGroups even when
    // filled. Their listeners are told instead, and the best matches, which depend on the hints,
    // are looked up again after the delay.
    if (g == m_argumentHints) {
        emit argumentHintsChanged();
        m_updateBestMatchesTimer->start(bestMatchesDelayMs);
        return;
    }
    // Without groups the rows are the ungrouped group's items, announced as
    // they are added, so only header rows are announced here.
    const bool announce = notify && hasGroups();
    if (g->hidden) {
        if (g->visibleItems.isEmpty()) {
            return;
        }
        g->hidden = false;
        int row = m_rowTable.size();
        // With groups of order 1, 200 and 600 shown, one of order 100 goes to row 1 and another of
        // order 200 to row 2, behind its equal.
        for (int i = 0; i < m_rowTable.size(); ++i) {
            if (g->orderBefore(m_rowTable.at(i))) {
                row = i;
                break;
            }
        }
        if (announce) {
            beginInsertRows(QModelIndex(), row, row);
        }
        m_rowTable.insert(row, g);
        if (announce) {
            endInsertRows();
        }
        m_emptyGroups.removeAll(g);
    } else if (g->visibleItems.isEmpty()) {
        g->hidden = true;
        const int row = m_rowTable.indexOf(g);
        if (row == -1) {
            vWarning(ZazodDebugArea::General) << "Group " << static_cast<void *>(g) << " not found in row table!!";
            return;
        }
        if (announce) {
            beginRemoveRows(QModelIndex(), row, row);
        }
        m_rowTable.removeAt(row);
        if (announce) {
            endRemoveRows();
        }
        m_emptyGroups.append(g);
    }
}

// Works for sources that ask to have equal names hidden. An item of such a source is dropped when
// the same name was met before from another source; equal names within one source, such as
// overloads, stay. The record of names spans all groups, so the groups filtered first keep their
// items.
void ZazodCompletionModel::makeGroupItemsUnique(bool onlyFiltered)
{
    QList<Penna::CodeCompletionModel *> needShadowing;
    for (Penna::CodeCompletionModel *model : qAsConst(m_completionModels)) {
        auto *v4 = qobject_cast<Penna::CodeCompletionModelControllerInterface4 *>(model);
        if (v4 && v4->shouldHideItemsWithEqualNames()) {
            needShadowing.append(model);
        }
    }
    if (needShadowing.isEmpty()) {
        return;
    }

    QHash<QString, Penna::CodeCompletionModel *> had;
    auto filterList = [&](QVector<Item> &items) {
        QVector<Item> kept;
        kept.reserve(items.size());
        for (const Item &item : qAsConst(items)) {
            auto it = had.constFind(item.name());
            // If "foo" comes from source A and then from B, the one from B goes when B asked for
            // hiding. If B did not ask, its item stays and B is recorded as the holder of the
            // name.
            if (it != had.constEnd() && it.value() != item.sourceRow().first
                && needShadowing.contains(item.sourceRow().first)) {
                continue;
            }
            had.insert(item.name(), item.sourceRow().first);
            kept.append(item);
        }
        items = kept;
    };
    auto filterGroup = [&](Group *g) {
        // Equal sizes are taken to mean that both lists hold the same items, so one pass is enough
        // and its result is used for both.
        if (g->allItems.size() == g->visibleItems.size()) {
            filterList(g->visibleItems);
            if (!onlyFiltered) {
                g->allItems = g->visibleItems;
            }
        } else {
            filterList(g->visibleItems);
            if (!onlyFiltered) {
                filterList(g->allItems);
            }
        }
        // A group emptied here loses its header at once. This edits m_rowTable, and the loop below
        // therefore runs over a copy.
        if (g->visibleItems.isEmpty()) {
            hideOrShowGroup(g, false);
        }
    };
    // The ungrouped group is in the row table too when shown; filtering it a
    // second time would drop the earlier item of a name as well.
    const QList<Group *> groups = m_rowTable;
    filterGroup(m_ungrouped);
    for (Group *g : groups) {
        if (g != m_ungrouped) {
            filterGroup(g);
        }
    }
}

// ---------------------------------------------------------------------------
// Live rows

void ZazodCompletionModel::slotRowsInserted(const QModelIndex &parent, int start, int end)
{
    auto *source = qobject_cast<Penna::CodeCompletionModel *>(sender());
    if (!source) {
        return;
    }
    HierarchicalModelHandler handler(source);
    // The roles of the parent and of the nodes above it are gathered first, so that new rows land
    // in the same groups a full build would choose.
    if (parent.isValid()) {
        handler.collectRoles(parent);
    }
    GroupSet affected;
    for (int i = start; i <= end; ++i) {
        affected += createItems(handler, parent.isValid() ? parent.model()->index(i, 0, parent) : source->index(i, 0),
                                true);
    }
    // Items that went into a shown group have been announced already. A group that has just got
    // its first visible item receives its header here, and its rows appear with it.
    for (Group *g : qAsConst(affected)) {
        hideOrShowGroup(g, true);
    }
}

void ZazodCompletionModel::slotRowsRemoved(const QModelIndex &parent, int start, int end)
{
    auto *source = qobject_cast<Penna::CodeCompletionModel *>(sender());
    if (!source) {
        return;
    }
    GroupSet affected;
    // The source has not removed anything yet, so row numbers stay fixed through the loop and
    // going upwards is fine.
    for (int i = start; i <= end; ++i) {
        const QModelIndex index = parent.isValid() ? parent.model()->index(i, 0, parent) : source->index(i, 0);
        if (!index.isValid()) {
            continue;
        }
        affected += deleteItems(index);
    }
    // Runs after the item rows are gone, so a group that lost its last visible item now gives up
    // its header too.
    for (Group *g : qAsConst(affected)) {
        hideOrShowGroup(g, true);
    }
}

void ZazodCompletionModel::slotModelReset()
{
    // A reset invalidates the persistent indexes that the items hold, so there is nothing left to
    // patch. The typed text is kept, and the new items are matched against it as they are created.
    createGroups();
}

// ---------------------------------------------------------------------------
// Index structure

QModelIndex ZazodCompletionModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= columnCount(QModelIndex())) {
        return QModelIndex();
    }
    if (!parent.isValid() && hasGroups()) {
        if (row < m_rowTable.size()) {
            // A header index carries a null internal pointer and an item index carries its Group.
            // Telling headers from items depends on this, and so do parent() and mapToSource().
            return createIndex(row, column, nullptr);
        }
        return QModelIndex();
    }
    Group *g = nullptr;
    if (!parent.isValid()) {
        g = m_ungrouped;
    } else {
        // Only column 0 of a header has children. An item as parent is refused, which limits the
        // tree to two levels.
        if (parent.column() != 0 || groupOfParent(parent)) {
            return QModelIndex();
        }
        g = parent.row() < m_rowTable.size() ? m_rowTable.at(parent.row()) : m_ungrouped;
    }
    if (row < g->visibleItems.size()) {
        return createIndex(row, column, g);
    }
    return QModelIndex();
}

QModelIndex ZazodCompletionModel::parent(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return QModelIndex();
    }
    if (Group *g = groupOfParent(index)) {
        if (!hasGroups()) {
            return QModelIndex();
        }
        // The header row is looked up on each call, because it shifts as other groups appear and
        // vanish; the index itself holds just the Group pointer.
        const int row = m_rowTable.indexOf(g);
        if (row == -1) {
            vWarning(ZazodDebugArea::General) << "Couldn't find parent for index" << index;
            return QModelIndex();
        }
        return createIndex(row, 0, nullptr);
    }
    return QModelIndex();
}

QModelIndex ZazodCompletionModel::sibling(int row, int column, const QModelIndex &idx) const
{
    return index(row, column, parent(idx));
}

int ZazodCompletionModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid()) {
        return hasGroups() ? m_rowTable.size() : m_ungrouped->visibleItems.size();
    }
    if (parent.column() != 0 || groupOfParent(parent)) {
        return 0;
    }
    Group *g = groupForIndex(parent);
    return g ? g->visibleItems.size() : 0;
}

int ZazodCompletionModel::columnCount(const QModelIndex &) const
{
    // A merged column takes the place of its source columns: merges of {{0}, {1, 2}} give two
    // columns.
    if (m_columnMergingEnabled && !m_columnMerges.isEmpty()) {
        return m_columnMerges.size();
    }
    return CCM::ColumnCount;
}

bool ZazodCompletionModel::hasChildren(const QModelIndex &parent) const
{
    if (!hasCompletionModel()) {
        return false;
    }
    if (!parent.isValid()) {
        return hasGroups() ? true : !m_ungrouped->visibleItems.isEmpty();
    }
    if (parent.column() != 0 || !hasGroups() || groupOfParent(parent)) {
        return false;
    }
    Group *g = groupForIndex(parent);
    return g && !g->visibleItems.isEmpty();
}

bool ZazodCompletionModel::hasIndex(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= columnCount(QModelIndex())) {
        return false;
    }
    if (!parent.isValid() && hasGroups()) {
        return row < m_rowTable.size();
    }
    if (parent.isValid() && (parent.column() != 0 || groupOfParent(parent))) {
        return false;
    }
    Group *g = parent.isValid() ? groupForIndex(parent) : m_ungrouped;
    return g && row < g->visibleItems.size();
}

Qt::ItemFlags ZazodCompletionModel::flags(const QModelIndex &index) const
{
    if (!hasCompletionModel() || !index.isValid()) {
        return Qt::NoItemFlags;
    }
    if (!indexIsItem(index)) {
        // Headers are enabled but cannot be selected, so a selection lands on an item that can be
        // completed.
        return Qt::ItemIsEnabled;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// A view's request to sort is ignored. The order comes from Item::operator< and from the group
// ranks.
void ZazodCompletionModel::sort(int, Qt::SortOrder) { }

bool ZazodCompletionModel::indexIsItem(const QModelIndex &index) const
{
    if (!hasGroups()) {
        return true;
    }
    return groupOfParent(index) != nullptr;
}

QModelIndex ZazodCompletionModel::indexForRow(Group *group, int row) const
{
    if (row < 0 || row >= group->visibleItems.size()) {
        return QModelIndex();
    }
    return createIndex(row, 0, group);
}

QModelIndex ZazodCompletionModel::indexForGroup(Group *group) const
{
    if (!hasGroups()) {
        return QModelIndex();
    }
    const int row = m_rowTable.indexOf(group);
    if (row == -1) {
        return QModelIndex();
    }
    return createIndex(row, 0, nullptr);
}

// Expects a header index and gives null for an item, so a caller with an item has to use
// groupOfParent(). An invalid index stands for the flat list and gives the ungrouped group when
// grouping is off.
ZazodCompletionModel::Group *ZazodCompletionModel::groupForIndex(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return hasGroups() ? nullptr : m_ungrouped;
    }
    if (groupOfParent(index)) {
        return nullptr;
    }
    if (index.row() < 0 || index.row() >= m_rowTable.size()) {
        return m_ungrouped;
    }
    return m_rowTable.at(index.row());
}

// The persistent index follows its row when the source inserts or removes others, so the pair goes
// on naming the same item. removeItem() and slotBestMatchesTimeout() compare items by it.
SourceRow ZazodCompletionModel::modelRowPair(const QModelIndex &index)
{
    return qMakePair(qobject_cast<Penna::CodeCompletionModel *>(const_cast<QAbstractItemModel *>(index.model())),
                     QPersistentModelIndex(index));
}

QModelIndex ZazodCompletionModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid()) {
        return QModelIndex();
    }
    Group *g = groupOfParent(proxyIndex);
    if (!g) {
        return QModelIndex();
    }
    if (proxyIndex.row() >= g->visibleItems.size()) {
        vDebug(ZazodDebugArea::Completion) << "Invalid proxy-index";
        return QModelIndex();
    }
    const QModelIndex source = g->visibleItems.at(proxyIndex.row()).sourceRow().second;
    if (!source.model()) {
        return QModelIndex();
    }
    // The proxy column is read as a source column, with no regard to merges. While merging, data()
    // therefore builds an index with the source column it wants before it calls this function.
    if (proxyIndex.column() == source.column()) {
        return source;
    }
    return source.sibling(source.row(), proxyIndex.column());
}

QModelIndex ZazodCompletionModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid()) {
        return QModelIndex();
    }
    // Items keep the index of column 0, so the column is set to 0 for the comparison and put back
    // in the result. The search is linear. A row that also stands in the best matches gives the
    // place in whichever group comes first in m_rowTable.
    const QModelIndex key = sourceIndex.sibling(sourceIndex.row(), 0);
    auto find = [&](Group *g) {
        for (int i = 0; i < g->visibleItems.size(); ++i) {
            if (g->visibleItems.at(i).sourceRow().second == key) {
                return i;
            }
        }
        return -1;
    };
    if (!hasGroups()) {
        const int row = find(m_ungrouped);
        return row == -1 ? QModelIndex() : index(row, sourceIndex.column(), QModelIndex());
    }
    for (const QList<Group *> *list : {&m_rowTable, &m_emptyGroups}) {
        for (Group *g : *list) {
            const int row = find(g);
            if (row != -1) {
                return index(row, sourceIndex.column(), indexForGroup(g));
            }
        }
    }
    return QModelIndex();
}

// ---------------------------------------------------------------------------
// Presentation

QVariant ZazodCompletionModel::data(const QModelIndex &index, int role) const
{
    if (!hasCompletionModel() || !index.isValid()) {
        return QVariant();
    }
    // Comes before the source is asked, so an expandable row shows the expander in column 0
    // instead of an icon of its own.
    if (role == Qt::DecorationRole && index.column() == 0 && isExpandable(index)) {
        cacheIcons();
        return isExpanded(index) ? expandedIcon() : collapsedIcon();
    }

    if (hasGroups() && !groupOfParent(index)) {
        Group *g = groupForIndex(index);
        if (!g || g->hidden) {
            return QVariant();
        }
        switch (role) {
        case Qt::DisplayRole:
            return QString(QLatin1Char(' ') + g->title);
        case Qt::FontRole:
            if (index.column() == 0) {
                ZazodView *v = view();
                QFont font = v && v->renderer() ? v->renderer()->config()->font() : QApplication::font();
                font.setWeight(75);
                return font;
            }
            return QVariant();
        case Qt::BackgroundRole:
            return QApplication::palette().color(QPalette::ToolTipBase);
        case Qt::ForegroundRole:
            return QApplication::palette().color(QPalette::ToolTipText);
        default:
            return QVariant();
        }
    }

    const bool merging = m_columnMergingEnabled && !m_columnMerges.isEmpty();
    if (merging && index.column() >= m_columnMerges.size()) {
        return QVariant();
    }
    auto sourceColumn = [&](int column) {
        // Made with createIndex() because index() refuses a column at or beyond the merged column
        // count, and a source column may well lie there. The internal pointer is passed on so that
        // the group is known.
        return mapToSource(createIndex(index.row(), column, index.internalPointer()));
    };

    if (merging && role == Qt::DisplayRole) {
        QString text;
        // The texts are joined in the order of the merge with nothing in between. The custom
        // highlighting below is merged over the same texts in the same order, and the two must
        // stay in step.
        for (int column : m_columnMerges.at(index.column())) {
            text += sourceColumn(column).data(Qt::DisplayRole).toString();
        }
        return text;
    }
    if (role == Qt::TextAlignmentRole) {
        if (merging) {
            const QList<int> &merge = m_columnMerges.at(index.column());
            if (merge.size() == 1 && merge.first() == CCM::Scope) {
                return int(Qt::AlignRight);
            }
        } else if (index.column() == CCM::Scope) {
            return int(Qt::AlignRight);
        }
    }
    // One source column with custom highlighting makes the whole merged cell custom. Without one,
    // the role stays unset.
    if (merging && role == CCM::HighlightMethodRole) {
        for (int column : m_columnMerges.at(index.column())) {
            int method = 0;
            if (intValue(sourceColumn(column).data(CCM::HighlightMethodRole), &method)
                && method == CCM::CustomHighlightFlag) {
                return int(CCM::CustomHighlightFlag);
            }
        }
        return QVariant();
    }
    if (merging && role == CCM::CustomHighlightRole) {
        QStringList strings;
        QList<QVariantList> highlights;
        for (int column : m_columnMerges.at(index.column())) {
            const QModelIndex source = sourceColumn(column);
            strings << source.data(Qt::DisplayRole).toString();
            highlights << source.data(CCM::CustomHighlightRole).toList();
        }
        return QVariant(mergeCustomHighlighting(strings, highlights, 0));
    }

    const QModelIndex source = mapToSource(index);
    if (source.model()) {
        const QVariant v = source.data(role);
        if (v.isValid()) {
            return v;
        }
    }
    // The base class answers only where the source has no valid value for the role.
    return ExpandingWidgetModel::data(index, role);
}

int ZazodCompletionModel::contextMatchQuality(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return 0;
    }
    Group *g = groupOfParent(index);
    if (!g || index.row() >= g->visibleItems.size()) {
        return 0;
    }
    return contextMatchQuality(g->visibleItems.at(index.row()).sourceRow());
}

int ZazodCompletionModel::contextMatchQuality(const SourceRow &source) const
{
    // -1 means that no quality was found. Since updateBestMatches() accepts values above 0 only,
    // -1 and 0 both keep an item out of the best matches.
    int ret = -1;
    for (const Item &hint : qAsConst(m_argumentHints->visibleItems)) {
        // Only hints of the item's own source at depth 1 count, and with several of them the
        // highest quality wins.
        if (hint.sourceRow().first != source.first) {
            continue;
        }
        const QModelIndex hintIndex = hint.sourceRow().second;
        int depth = 0;
        if (!intValue(hintIndex.data(CCM::HintDepthRole), &depth) || depth != 1) {
            continue;
        }
        // The value is dropped, so only the act of asking can matter to the source. It names the
        // hint, and has to stay ahead of the MatchQualityRole read below.
        hintIndex.data(CCM::MatchContextRole);
        int quality = 0;
        if (intValue(source.second.data(CCM::MatchQualityRole), &quality)) {
            ret = qMax(ret, quality);
        }
    }
    // With no hints visible, the item's own quality stands. If there are hints but none from this
    // source at depth 1, this is skipped and the result stays -1.
    if (m_argumentHints->visibleItems.isEmpty()) {
        int quality = 0;
        if (intValue(source.second.data(CCM::MatchQualityRole), &quality)) {
            ret = qMax(ret, quality);
        }
    }
    return ret;
}

// In a flat list the best rows move to the top; with groups they are copied into m_bestMatches and
// also stay in their own groups. No row is announced, so the caller must have a reset or a layout
// change open.
void ZazodCompletionModel::updateBestMatches()
{
    // A pending timeout is dropped, since its work is done here. This matters after resort(),
    // where the argument hints group has just started the timer.
    m_updateBestMatchesTimer->stop();
    int budget = bestMatchesBudget;

    if (!hasGroups()) {
        QVector<QPair<int, int>> found; // quality, row
        QVector<Item> &items = m_ungrouped->visibleItems;
        for (int row = 0; row < items.size(); ++row) {
            int count = 0;
            if (intValue(items.at(row).sourceRow().second.data(CCM::BestMatchCountRole), &count) && count > 0) {
                const int quality = contextMatchQuality(items.at(row).sourceRow());
                if (quality > 0) {
                    found.append(qMakePair(quality, row));
                }
            }
            if (budget <= 0) {
                break;
            }
            --budget;
        }
        if (found.isEmpty()) {
            return;
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const QPair<int, int> &a, const QPair<int, int> &b) { return a.first > b.first; });
        // The rows found go first by falling quality, and the rest follow in their old order:
        // qualities of 3, 0 and 8 at rows 0, 1 and 2 give the order 2, 0, 1.
        QVector<bool> moved(items.size(), false);
        QVector<Item> reordered;
        reordered.reserve(items.size());
        for (const auto &f : qAsConst(found)) {
            reordered.append(items.at(f.second));
            moved[f.second] = true;
        }
        for (int row = 0; row < items.size(); ++row) {
            if (!moved.at(row)) {
                reordered.append(items.at(row));
            }
        }
        items = reordered;
        return;
    }

    struct Candidate {
        int quality;
        int count;
        SourceRow row;
    };
    QVector<Candidate> found;
    for (Group *g : qAsConst(m_rowTable)) {
        // The items in this group are copies from the last run; counting them would pick the same
        // rows twice.
        if (g == m_bestMatches) {
            continue;
        }
        for (const Item &item : qAsConst(g->visibleItems)) {
            int count = 0;
            if (!intValue(item.sourceRow().second.data(CCM::BestMatchCountRole), &count) || count <= 0) {
                continue;
            }
            const int quality = contextMatchQuality(item.sourceRow());
            if (quality > 0) {
                found.append({quality, count, item.sourceRow()});
            }
            // Only items with a positive count use up the budget here, whereas in the flat list
            // above each row does.
            --budget;
            if (budget < 0) {
                break;
            }
        }
        if (budget < 0) {
            break;
        }
    }
    // The sort is stable, so among equal qualities the order of groups and rows decides.
    std::stable_sort(found.begin(), found.end(),
                     [](const Candidate &a, const Candidate &b) { return a.quality > b.quality; });

    int shown = 0;
    int sum = 0;
    for (const Candidate &c : qAsConst(found)) {
        ++shown;
        sum += c.count;
        // The group grows until it holds more items than the mean of their counts, in integer
        // division. With counts of 3 throughout, the fourth item ends it, as 4 > 12 / 4; with
        // counts of 1, the second does. If the candidates run out first, all of them are shown.
        if (shown > sum / shown) {
            break;
        }
    }

    // Only visibleItems is filled. When changeCompletions() starts over from allItems, the old
    // best matches vanish, and the resort() that follows picks new ones.
    m_bestMatches->visibleItems.clear();
    for (int i = 0; i < shown; ++i) {
        m_bestMatches->visibleItems.append(
            Item(true, this, HierarchicalModelHandler(found.at(i).row.first), found.at(i).row));
    }
    hideOrShowGroup(m_bestMatches, false);
}

void ZazodCompletionModel::slotBestMatchesTimeout()
{
    // Nobody else announces this update, so the rows are re-mapped around it.
    emit layoutAboutToBeChanged();
    // Read after the signal above, because views may create persistent indexes in answer to it.
    // For each one the group and the source row are noted, since row numbers mean nothing once the
    // update has run.
    const QModelIndexList before = persistentIndexList();
    struct Place {
        Group *group;
        bool header;
        SourceRow row;
    };
    QVector<Place> places;
    places.reserve(before.size());
    for (const QModelIndex &p : before) {
        Group *g = groupOfParent(p);
        if (!g) {
            places.append({groupForIndex(p), true, SourceRow()});
        } else {
            places.append(
                {g, false, p.row() < g->visibleItems.size() ? g->visibleItems.at(p.row()).sourceRow() : SourceRow()});
        }
    }
    // Groups may change lists in this call, but none is deleted, so the Group pointers noted above
    // still hold.
    updateBestMatches();
    QModelIndexList after;
    after.reserve(before.size());
    for (int i = 0; i < before.size(); ++i) {
        const Place &place = places.at(i);
        const int column = before.at(i).column();
        QModelIndex to;
        if (place.header) {
            const QModelIndex header = place.group ? indexForGroup(place.group) : QModelIndex();
            to = header.isValid() ? index(header.row(), column) : QModelIndex();
        } else if (place.row.second.isValid()) {
            // The item is first sought in the group it was in, as the same source row may stand
            // both there and in the best matches. Only if it has left that group does
            // mapFromSource() look for it elsewhere.
            for (int r = 0; r < place.group->visibleItems.size(); ++r) {
                if (place.group->visibleItems.at(r).sourceRow() == place.row) {
                    to = index(r, column, notificationParent(place.group));
                    break;
                }
            }
            if (!to.isValid()) {
                to = mapFromSource(place.row.second);
            }
        }
        // An index with no new place gets an invalid entry rather than none, because
        // changePersistentIndexList() pairs the two lists by position.
        after.append(to);
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void ZazodCompletionModel::rowSelected(const QModelIndex &index)
{
    ExpandingWidgetModel::rowSelected(index);
    // The hints' tint follows the selected item.
    ZazodCompletionWidget *popup = widget();
    ZazodArgumentHintModel *hints = popup ? popup->argumentHintModel() : nullptr;
    if (hints && hints->rowCount() != 0)
        hints->emitDataChanged(hints->index(0, 0), hints->index(hints->rowCount() - 1, 0));
}

// ---------------------------------------------------------------------------
// Typed text

QString ZazodCompletionModel::currentCompletion(Penna::CodeCompletionModel *model) const
{
    // A source without an entry gives a null string, which match() treats as nothing typed.
    return m_currentMatch.value(model);
}

void ZazodCompletionModel::setCurrentCompletion(Penna::CodeCompletionModel *model, const QString &completion)
{
    QString &entry = m_currentMatch[model];
    const QString old = entry;
    if (old == completion) {
        return;
    }
    if (m_completionModels.isEmpty()) {
        entry = completion;
        return;
    }
    // From "fo" to "foo" narrows, from "foo" to "fo" widens, and from "foo" to "bar" replaces. The
    // prefix tests use the matching case sensitivity, so with case ignored "Fo" to "foo" narrows
    // too.
    changeTypes changeType = ChangeReplace;
    if (old.length() > completion.length() && old.startsWith(completion, m_matchCaseSensitivity)) {
        changeType = ChangeWiden;
    } else if (old.length() < completion.length() && completion.startsWith(old, m_matchCaseSensitivity)) {
        changeType = ChangeNarrow;
    }
    // Stored before any item is matched, because match() reads the typed text back through
    // currentCompletion().
    entry = completion;

    // Narrowing works on the rows still shown and only drops some, so these can be announced as
    // removals. The other two kinds start again from allItems, where a reset is simpler than
    // announcing each row.
    const bool notify = changeType == ChangeNarrow;
    if (!notify) {
        beginResetModel();
    }
    if (hasGroups()) {
        const QList<Group *> shown = m_rowTable;
        for (Group *g : shown) {
            // Argument hints are not matched against the typed text, so a change to it must not
            // thin them out.
            if (g != m_argumentHints) {
                changeCompletions(g, changeType, notify);
            }
        }
        const QList<Group *> hidden = m_emptyGroups;
        for (Group *g : hidden) {
            if (g != m_argumentHints) {
                changeCompletions(g, changeType, notify);
            }
        }
    } else {
        changeCompletions(m_ungrouped, changeType, notify);
    }
    if (notify) {
        // The resort reorders rows and may show or hide the best matches.
        emit layoutAboutToBeChanged();
    }
    // Matching may have changed the kind of match of the items that stay, and that is an early
    // sort key.
    resort();
    if (!notify) {
        endResetModel();
        // Gives the layoutChanged() at the end its counterpart on this path too.
        emit layoutAboutToBeChanged();
    }
    clearExpanding();
    emit layoutChanged();
}

// Matches the items of one group again. Narrowing tests only the visible ones; otherwise the whole
// pool is taken back first, so that items dropped earlier can return.
void ZazodCompletionModel::changeCompletions(Group *g, changeTypes changeType, bool notify)
{
    if (changeType != ChangeNarrow) {
        g->visibleItems = g->allItems;
    }
    QVector<Item> &items = g->visibleItems;
    const bool doNotify = notify && isGroupShown(g);
    if (!doNotify) {
        QVector<Item> kept;
        kept.reserve(items.size());
        // Taken by reference, because match() stores the new kind of match in the item and the
        // copy that is kept must carry it.
        for (Item &item : items) {
            if (item.match() != MatchNone) {
                kept.append(item);
            }
        }
        items = kept;
    } else {
        // Runs of removed rows are announced from the bottom up.
        const QModelIndex parent = notificationParent(g);
        auto removeRun = [&](int first, int last) {
            beginRemoveRows(parent, first, last);
            items.erase(items.begin() + first, items.begin() + last + 1);
            endRemoveRows();
        };
        int removeUntil = -1;
        // Going from the last row to the first leaves the rows still to be tested at their old
        // positions. With rows a, b, c and d where b and c fail, removeUntil becomes 2 at c, and
        // when a matches at 0, rows 1 to 2 go in one step.
        for (int i = items.size() - 1; i >= 0; --i) {
            if (items[i].match() != MatchNone) {
                if (removeUntil != -1) {
                    removeRun(i + 1, removeUntil);
                    removeUntil = -1;
                }
            } else if (removeUntil == -1) {
                removeUntil = i;
            }
        }
        // A run that reaches row 0 has no matching row above it to close it, so it is removed
        // here.
        if (removeUntil != -1) {
            removeRun(0, removeUntil);
        }
    }
    hideOrShowGroup(g, notify);
}

void ZazodCompletionModel::resort()
{
    const QList<Group *> shown = m_rowTable;
    for (Group *g : shown) {
        g->resort();
    }
    const QList<Group *> hidden = m_emptyGroups;
    for (Group *g : hidden) {
        g->resort();
    }
    // Has to follow the sorting: in a flat list it moves the best rows to the top, and a later
    // sort would undo that.
    updateBestMatches();
}

void ZazodCompletionModel::refilter()
{
    beginResetModel();
    m_ungrouped->refilter();
    const QList<Group *> shown = m_rowTable;
    for (Group *g : shown) {
        if (g != m_argumentHints) {
            g->refilter();
        }
    }
    const QList<Group *> hidden = m_emptyGroups;
    for (Group *g : hidden) {
        if (g != m_argumentHints) {
            g->refilter();
        }
    }
    updateBestMatches();
    clearExpanding();
    endResetModel();
}

// Finds the longest text that the visible items share after what is typed. With "fo" typed,
// "fooBar" and "fooBaz" leave the tails "oBar" and "oBaz" and give "oBa". A non-empty forcePrefix
// limits this to tails that begin with it.
QString ZazodCompletionModel::commonPrefixInternal(const QString &forcePrefix) const
{
    QString result;
    bool anyShown = false;
    QList<Group *> groups = m_rowTable;
    // The ungrouped group may be in m_rowTable already. Seeing its items twice does not change a
    // common prefix.
    groups << m_ungrouped;
    for (Group *g : qAsConst(groups)) {
        for (const Item &item : qAsConst(g->visibleItems)) {
            anyShown = true;
            const QString typed = currentCompletion(item.sourceRow().first);
            // Word-start and abbreviation matches have no tail after the typed text.
            if (!item.name().startsWith(typed, m_matchCaseSensitivity)) {
                continue;
            }
            const QString tail = item.name().mid(typed.length());
            if (!tail.startsWith(forcePrefix, Qt::CaseSensitive)) {
                continue;
            }
            // A null result marks that no tail has been taken yet, so a null tail is stored as a
            // non-null string. Otherwise the next tail would replace it instead of being compared
            // with it.
            if (result.isNull()) {
                result = tail.isNull() ? QString::fromLatin1("") : tail;
            } else {
                // Cutting to the length of the tail first keeps tail.at(i) in range in the loop
                // below.
                result.truncate(tail.length());
                for (int i = 0; i < result.length(); ++i) {
                    if (result.at(i) != tail.at(i)) {
                        result.truncate(i);
                        break;
                    }
                }
            }
        }
    }
    if (result.isNull() && anyShown) {
        return QString::fromLatin1("");
    }
    return result;
}

QString ZazodCompletionModel::commonPrefix(QModelIndex selectedIndex) const
{
    QString prefix = commonPrefixInternal(QString());
    // When the items share nothing, the selected one sets the direction. With nothing typed and
    // "alpha", "alps" and "beta" listed, selecting "alpha" forces "a", which leaves out "beta" and
    // gives "alp".
    if (prefix.isEmpty() && selectedIndex.isValid()) {
        Group *g = hasGroups() ? groupOfParent(selectedIndex) : m_ungrouped;
        if (g && selectedIndex.row() < g->visibleItems.size()) {
            const Item &item = g->visibleItems.at(selectedIndex.row());
            const QString typed = currentCompletion(item.sourceRow().first);
            if (item.name().startsWith(typed, m_matchCaseSensitivity)) {
                const QString tail = item.name().mid(typed.length());
                prefix = commonPrefixInternal(tail.left(1));
            }
        }
    }
    return prefix;
}

// The list may close when an exact match is visible, its source agrees, and no item from another
// source is left to choose. If several exact matches qualify, the last one found decides which
// source counts.
bool ZazodCompletionModel::shouldMatchHideCompletionList() const
{
    bool doHide = false;
    Penna::CodeCompletionModel *hideModel = nullptr;
    for (Group *g : qAsConst(m_rowTable)) {
        for (const Item &item : qAsConst(g->visibleItems)) {
            if (!item.isExactMatch()) {
                continue;
            }
            Penna::CodeCompletionModel *model = item.sourceRow().first;
            if (!model) {
                doHide = true;
                hideModel = nullptr;
                continue;
            }
            // Models that declare only the newer interface answer it too.
            Penna::CodeCompletionModelControllerInterface3
                *iface3 = qobject_cast<Penna::CodeCompletionModelControllerInterface4 *>(model);
            if (!iface3) {
                iface3 = qobject_cast<Penna::CodeCompletionModelControllerInterface3 *>(model);
            }
            // A source with the interface decides for its own match; for one without it, an exact
            // match is reason enough to hide the list.
            if (iface3) {
                if (iface3->matchingItem(item.sourceRow().second)
                    == Penna::CodeCompletionModelControllerInterface3::HideListIfAutomaticInvocation) {
                    doHide = true;
                    hideModel = model;
                }
            } else {
                doHide = true;
                hideModel = model;
            }
        }
    }
    if (!doHide) {
        return false;
    }
    for (Group *g : qAsConst(m_rowTable)) {
        for (const Item &item : qAsConst(g->visibleItems)) {
            if (item.sourceRow().first != hideModel) {
                return false;
            }
        }
    }
    return true;
}

int ZazodCompletionModel::filteredItemCount() const
{
    int ret = 0;
    // Counts rows, not distinct items, so an item that also stands in the best matches counts
    // twice. This covers the flat list as well, because hideOrShowGroup() enters the ungrouped
    // group into m_rowTable too.
    for (Group *g : m_rowTable) {
        ret += g->visibleItems.size();
    }
    return ret;
}

bool ZazodCompletionModel::matchesAbbreviation(const QString &word, const QString &typed)
{
    if (word.isEmpty() || typed.isEmpty()) {
        return false;
    }
    if (word.at(0).toLower() != typed.at(0).toLower()) {
        return false;
    }
    const QString lowerWord = word.toLower();
    const QString lowerTyped = typed.toLower();
    // A cheap test before the recursion: the typed letters have to occur in the word in this
    // order. p is not moved past a hit, so a doubled letter may use one character twice; the
    // helper has the last word on what passes.
    int p = 0;
    for (const QChar ch : lowerTyped) {
        while (p < lowerWord.length() && lowerWord.at(p) != ch) {
            ++p;
        }
        if (p >= lowerWord.length()) {
            return false;
        }
    }
    QVarLengthArray<int, 32> starts;
    // Starting with true makes position 0 a start unless it is an underscore. In "fooBar_baz" the
    // starts are 0, 3 and 7. They are found in the original word, because lower-casing would lose
    // the capitals, and each capital in a run counts, unlike in isWordStart().
    bool afterUnderscore = true;
    for (int i = 0; i < word.length(); ++i) {
        const QChar c = word.at(i);
        if (c == QLatin1Char('_')) {
            afterUnderscore = true;
        } else if (afterUnderscore || c.category() == QChar::Letter_Uppercase) {
            starts.append(i);
            afterUnderscore = false;
        }
    }
    int counter = 0;
    return matchesAbbreviationHelper(lowerWord, lowerTyped, starts, counter, -1, 0);
}

// ---------------------------------------------------------------------------
// Settings

void ZazodCompletionModel::resortInReset()
{
    beginResetModel();
    resort();
    endResetModel();
}

void ZazodCompletionModel::setAccessFlag(bool &flag, bool include)
{
    if (flag != include) {
        flag = include;
        // Static and const enter the group keys only when grouping by access, so otherwise storing
        // the flag is enough and no rebuild is needed.
        if (m_groupingMethod & AccessType) {
            createGroups();
        }
    }
}

void ZazodCompletionModel::setSortingEnabled(bool enable)
{
    if (m_sortingEnabled != enable) {
        m_sortingEnabled = enable;
        resortInReset();
    }
}

void ZazodCompletionModel::setSortingAlphabetical(bool alphabetical)
{
    if (m_sortingAlphabetical != alphabetical) {
        m_sortingAlphabetical = alphabetical;
        resortInReset();
    }
}

void ZazodCompletionModel::setSortingCaseSensitivity(Qt::CaseSensitivity cs)
{
    if (m_sortingCaseSensitivity != cs) {
        m_sortingCaseSensitivity = cs;
        resortInReset();
    }
}

void ZazodCompletionModel::setFilterContextMatchesOnly(bool filter)
{
    if (m_filterContextMatchesOnly != filter) {
        m_filterContextMatchesOnly = filter;
        refilter();
    }
}

void ZazodCompletionModel::setFilterByAttribute(bool filter)
{
    if (m_filterByAttribute != filter) {
        m_filterByAttribute = filter;
        refilter();
    }
}

void ZazodCompletionModel::setFilterAttributes(Penna::CodeCompletionModel::CompletionProperties attributes)
{
    if (m_filterAttributes != attributes) {
        m_filterAttributes = attributes;
        refilter();
    }
}

void ZazodCompletionModel::setMaximumInheritanceDepth(int maxDepth)
{
    if (m_maximumInheritanceDepth != maxDepth) {
        m_maximumInheritanceDepth = maxDepth;
        refilter();
    }
}

void ZazodCompletionModel::setGroupingMethod(GroupingMethods m)
{
    m_groupingMethod = m;
    // A new method can change the key of any item, so all groups are built again from the sources;
    // the typed text is kept.
    createGroups();
}

void ZazodCompletionModel::setAccessIncludeConst(bool include)
{
    setAccessFlag(m_accessConst, include);
}

void ZazodCompletionModel::setAccessIncludeStatic(bool include)
{
    setAccessFlag(m_accessStatic, include);
}

void ZazodCompletionModel::setAccessIncludeSignalSlot(bool include)
{
    setAccessFlag(m_accesSignalSlot, include);
}

void ZazodCompletionModel::setColumnMerges(const QList<QList<int>> &columnMerges)
{
    // The number of columns follows from the merges, so views have to start over. Each inner list
    // names the source columns of one shown column, in the order in which their texts are joined.
    beginResetModel();
    m_columnMerges = columnMerges;
    endResetModel();
}

// ---------------------------------------------------------------------------
// Names and statistics

QString ZazodCompletionModel::columnName(int column)
{
    switch (column) {
    case CCM::Prefix:
        return i18n("Prefix");
    case CCM::Icon:
        return i18n("Icon");
    case CCM::Scope:
        return i18n("Scope");
    case CCM::Name:
        return i18n("Name");
    case CCM::Arguments:
        return i18n("Arguments");
    case CCM::Postfix:
        return i18n("Postfix");
    default:
        return QString();
    }
}

int ZazodCompletionModel::translateColumn(int sourceColumn) const
{
    if (m_columnMerges.isEmpty()) {
        return sourceColumn;
    }
    // Turns a source column into the shown one. With merges of {{0}, {1, 2}}, source column 2 is
    // shown in column 1, and a column in no merge gives -1, which callers have to check.
    for (int i = 0; i < m_columnMerges.size(); ++i) {
        if (m_columnMerges.at(i).contains(sourceColumn)) {
            return i;
        }
    }
    return -1;
}

QString ZazodCompletionModel::propertyName(int property)
{
    // Expects a single property bit; a combination such as Public | Static falls through to the
    // default text.
    switch (property) {
    case CCM::Public:
        return i18n("Public");
    case CCM::Protected:
        return i18n("Protected");
    case CCM::Private:
        return i18n("Private");
    case CCM::Static:
        return i18n("Static");
    case CCM::Const:
        return i18n("Constant");
    case CCM::Namespace:
        return i18n("Namespace");
    case CCM::Class:
        return i18n("Class");
    case CCM::Struct:
        return i18n("Struct");
    case CCM::Union:
        return i18n("Union");
    case CCM::Function:
        return i18n("Function");
    case CCM::Variable:
        return i18n("Variable");
    case CCM::Enum:
        return i18n("Enumeration");
    case CCM::Template:
        return i18n("Template");
    case CCM::Virtual:
        return i18n("Virtual");
    case CCM::Override:
        return i18n("Override");
    case CCM::Inline:
        return i18n("Inline");
    case CCM::Friend:
        return i18n("Friend");
    case CCM::Signal:
        return i18n("Signal");
    case CCM::Slot:
        return i18n("Slot");
    case CCM::LocalScope:
        return i18n("Local Scope");
    case CCM::NamespaceScope:
        return i18n("Namespace Scope");
    case CCM::GlobalScope:
        return i18n("Global Scope");
    default:
        return i18n("Unknown Property");
    }
}

int ZazodCompletionModel::countBits(int value)
{
    int count = 0;
    for (int i = 0; i < 32; ++i) {
        // Both sides are unsigned, so bit 31 can be tested without shifting into a sign bit; -1
        // gives 32.
        if (uint(value) & (1u << i)) {
            ++count;
        }
    }
    return count;
}

void ZazodCompletionModel::debugStats()
{
    if (!hasGroups()) {
        vDebug(ZazodDebugArea::Completion) << "Model groupless, " << m_ungrouped->visibleItems.size() << " items.";
    } else {
        vDebug(ZazodDebugArea::Completion) << "Model grouped (" << m_rowTable.size() << " groups):";
        for (Group *g : qAsConst(m_rowTable)) {
            vDebug(ZazodDebugArea::Completion)
                << "Group" << static_cast<void *>(g) << "count" << g->visibleItems.size();
        }
    }
}
