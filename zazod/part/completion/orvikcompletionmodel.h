/*
 * Wraps rows of the source models in Items, which remember their SourceRow and cache the results
 * of matching and filtering. Items are stored in Groups, and a child index of the merged model
 * carries its Group as internal pointer, so the parent can be found without a search. While a
 * source tree is walked, a HierarchicalModelHandler gathers role values and is then handed to the
 * Item constructor. Typed text is kept per source model, and an Item is visible only if it both
 * matches and passes the filters.
 */
#ifndef ORVIK_COMPLETIONMODEL_H
#define ORVIK_COMPLETIONMODEL_H

// The merged list of a completion popup: every row of every registered
// completion model, grouped, filtered and sorted as the user types. Owned by
// the popup.

#include "expandingwidgetmodel.h"

#include <penna/codecompletionmodel.h>

#include <QHash>
#include <QMultiHash>
#include <QPair>
#include <QPersistentModelIndex>
#include <QSet>
#include <QTimer>
#include <QVector>

// Used here only through pointers, so forward declarations suffice; code that calls into these
// classes must include their headers itself.
class ZazodCompletionWidget;
class ZazodView;
class QTreeView;

// Where a merged item comes from: the source model and its row. The index is
// persistent, so it follows insertions and removals in the source model.
typedef QPair<Penna::CodeCompletionModel *, QPersistentModelIndex> SourceRow;

// Reads the grouping roles of a tree-shaped source model while its rows are
// walked; copied at every level.
class HierarchicalModelHandler
{
public:
    explicit HierarchicalModelHandler(Penna::CodeCompletionModel *model);

    Penna::CodeCompletionModel *model() const { return m_model; }
    void addValue(int role, const QVariant &value);
    void collectRoles(const QModelIndex &index);
    void takeRole(const QModelIndex &index);
    QVariant getData(int role, const QModelIndex &index) const;
    int inheritanceDepth(const QModelIndex &index) const;
    // True as soon as one role value is stored; a custom group name or sorting key alone does not
    // count.
    bool hasHierarchicalRoles() const { return !m_roleValues.isEmpty(); }
    QString customGroup() const { return m_groupName; }
    int customGroupingKey() const { return m_groupSortingKey; }

private:
    // One value per role. Because the map is copied along with the handler, a value added to the
    // copy for a deeper level does not leak back to the parent level or to its siblings.
    QMap<int, QVariant> m_roleValues;
    QString m_groupName;
    // Without a key from the source model this stays at -1, which is then what customGroupingKey()
    // returns.
    int m_groupSortingKey = -1;
    // Not owned: the class has no destructor that deletes it and copies share the pointer, so the
    // source model must outlive the handlers made for it.
    Penna::CodeCompletionModel *m_model;
};

// Items and Groups point back to this model without owning it, so they must not be used once it is
// gone. Indexes of this model and of the source models are not interchangeable; cross over with
// mapToSource() and mapFromSource().
class ZazodCompletionModel : public ExpandingWidgetModel
{
    Q_OBJECT
public:
    // Separate bits, so methods can be combined: ScopeType | AccessType is 0x1 | 0x4 = 0x5. A new
    // method needs the next free bit, 0x10.
    enum gm { ScopeType = 0x1, Scope = 0x2, AccessType = 0x4, ItemType = 0x8 };
    Q_DECLARE_FLAGS(GroupingMethods, gm)

    enum MatchType { MatchNone = 0, MatchPerfect = 1, MatchPrefix = 2, MatchAbbreviation = 3, MatchWordStart = 4 };
    enum changeTypes { ChangeWiden = 0, ChangeNarrow = 1, ChangeReplace = 2 };

    class Group;

    // Declared movable at the end of the file, which lets QVector relocate Items by copying raw
    // memory. Do not add a member that points into the Item itself, as it would dangle after the
    // vector grows.
    class Item
    {
    public:
        Item(bool doInitialMatch, ZazodCompletionModel *model, const HierarchicalModelHandler &handler,
             const SourceRow &sourceRow);

        bool isValid() const;
        // Reads cached results and computes nothing. An Item with MatchPrefix (2) whose
        // m_passesFilters is false is not visible; nor is one that passes the filters with
        // MatchNone (0). After a change of typed text or filter settings the answer is stale until
        // both are worked out again.
        bool isVisible() const { return m_matchType != MatchNone && m_passesFilters; }
        bool isFiltered() const { return !m_passesFilters; }
        bool isMatching() const { return m_passesFilters; }
        bool isExactMatch() const { return m_exactMatch; }
        MatchType matchType() const { return MatchType(m_matchType); }

        bool filter();
        MatchType match();

        // Returned by reference into the Item, so copy it before doing anything that may remove
        // the Item or make its vector reallocate.
        const SourceRow &sourceRow() const { return m_sourceRow; }
        const QString &name() const { return m_name; }
        int inheritanceDepth() const { return m_inheritanceDepth; }

        // Must stay a strict weak ordering: for equal Items it has to return false both ways
        // round, or a standard sort using it has undefined behaviour.
        bool operator<(const Item &other) const;

    private:
        ZazodCompletionModel *m_model;
        SourceRow m_sourceRow;
        QString m_name;
        int m_inheritanceDepth;
        // Six bits hold 0 to 63, enough for the MatchType values up to 4. With the two flags that
        // follow, this makes 8 bits; the fields are packed because there is one Item per source
        // row and there can be very many.
        quint8 m_matchType : 6;
        bool m_passesFilters : 1;
        bool m_exactMatch : 1;
        // Cached per item: whether the name starts with its own model's typed
        // text (case-sensitive), and the unimportant-item role.
        bool m_startsWithTyped : 1;
        bool m_minor : 1;
    };

    class Group
    {
    public:
        Group(int properties, ZazodCompletionModel *model);

        void addItem(const Item &item, bool notify = false);
        // Whether a shown row was removed.
        bool removeItem(const SourceRow &row);
        void resort();
        void refilter();
        void clear();
        int orderNumber() const;
        bool orderBefore(Group *other) const;

        ZazodCompletionModel *model;
        int properties;
        QString title;
        QString scope;
        // Both vectors hold Items by value, so an Item present in both exists twice: updating the
        // match or filter state of one copy leaves the other unchanged.
        QVector<Item> visibleItems;
        QVector<Item> allItems;
        // A new group starts out hidden, so it has to be shown explicitly once it has something to
        // show.
        bool hidden = true;
        int sortKey = -1;
    };

    explicit ZazodCompletionModel(ZazodCompletionWidget *parent = nullptr);
    ~ZazodCompletionModel() override;

    // Registration of source models.
    QList<Penna::CodeCompletionModel *> completionModels() const { return m_completionModels; }
    void clearCompletionModels();
    void addCompletionModel(Penna::CodeCompletionModel *model);
    void setCompletionModel(Penna::CodeCompletionModel *model);
    void setCompletionModels(const QList<Penna::CodeCompletionModel *> &models);
    void removeCompletionModel(Penna::CodeCompletionModel *model);
    bool hasCompletionModel() const { return !m_completionModels.isEmpty(); }

    ZazodCompletionWidget *widget() const;
    ZazodView *view() const;

    // The typed text per source model.
    void setCurrentCompletion(Penna::CodeCompletionModel *model, const QString &completion);
    // Typed text is looked up by model because source models may start their completion at
    // different places, so the same cursor position can give different texts.
    QString currentCompletion(Penna::CodeCompletionModel *model) const;
    Qt::CaseSensitivity matchCaseSensitivity() const { return m_matchCaseSensitivity; }
    // Only stores the value; Items that are already matched keep their cached result until they
    // are matched again.
    void setMatchCaseSensitivity(Qt::CaseSensitivity cs) { m_matchCaseSensitivity = cs; }

    // The text Tab inserts after the typed text; null when nothing is shown.
    QString commonPrefix(QModelIndex selectedIndex) const;
    bool shouldMatchHideCompletionList() const;
    int filteredItemCount() const;

    static QString columnName(int column);
    int translateColumn(int sourceColumn) const;
    static QString propertyName(int property);
    static int countBits(int value);
    static bool matchesAbbreviation(const QString &word, const QString &typed);

    // Item model.
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    // This overload hides QObject::parent(), so code that wants the QObject parent of this model
    // must qualify the call.
    QModelIndex parent(const QModelIndex &index) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // QAbstractItemModel::hasIndex() is not virtual, so this one hides it: a call through a base
    // class pointer runs Qt's version instead.
    bool hasIndex(int row, int column, const QModelIndex &parent = QModelIndex()) const;

    void rowSelected(const QModelIndex &index) override;
    QTreeView *treeView() const override;
    bool indexIsItem(const QModelIndex &index) const override;
    int contextMatchQuality(const QModelIndex &index) const override;
    // Works on the source row directly, so quality can be asked for before the row has an index in
    // this model. A subclass that overrides just one of the two overloads hides the other from
    // callers using the subclass type.
    virtual int contextMatchQuality(const SourceRow &sourceRow) const;

    QModelIndex mapToSource(const QModelIndex &proxyIndex) const;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const;
    static SourceRow modelRowPair(const QModelIndex &index);

    QModelIndex indexForRow(Group *group, int row) const;
    QModelIndex indexForGroup(Group *group) const;
    Group *groupForIndex(const QModelIndex &index) const;
    // An unchecked cast: pass only indexes created by this model, since another model's internal
    // pointer would be taken for a Group. An invalid index gives null.
    Group *groupOfParent(const QModelIndex &child) const { return static_cast<Group *>(child.internalPointer()); }

    // Settings.
    bool hasGroups() const { return m_groupingEnabled && m_hasGroups; }
    bool isSortingEnabled() const { return m_sortingEnabled; }
    bool isSortingAlphabetical() const { return m_sortingAlphabetical; }
    bool isSortingByInheritanceDepth() const { return m_sortingByInheritanceDepth; }
    Qt::CaseSensitivity sortingCaseSensitivity() const { return m_sortingCaseSensitivity; }
    void setSortingAlphabetical(bool alphabetical);
    void setSortingCaseSensitivity(Qt::CaseSensitivity cs);
    // Only stores the flag and sorts nothing, so rows already in place keep their order until the
    // next resort.
    void setSortingByInheritanceDepth(bool byIneritance) { m_sortingByInheritanceDepth = byIneritance; }
    bool isFilteringEnabled() const { return m_filteringEnabled; }
    bool filterContextMatchesOnly() const { return m_filterContextMatchesOnly; }
    void setFilterContextMatchesOnly(bool filter);
    bool filterByAttribute() const { return m_filterByAttribute; }
    void setFilterByAttribute(bool filter);
    Penna::CodeCompletionModel::CompletionProperties filterAttributes() const { return m_filterAttributes; }
    void setFilterAttributes(Penna::CodeCompletionModel::CompletionProperties attributes);
    int maximumInheritanceDepth() const { return m_maximumInheritanceDepth; }
    void setMaximumInheritanceDepth(int maxDepth);
    bool isGroupingEnabled() const { return m_groupingEnabled; }
    GroupingMethods groupingMethod() const { return m_groupingMethod; }
    void setGroupingMethod(GroupingMethods m);
    bool accessIncludeConst() const { return m_accessConst; }
    bool accessIncludeStatic() const { return m_accessStatic; }
    bool accessIncludeSignalSlot() const { return m_accesSignalSlot; }
    void setAccessIncludeConst(bool include);
    void setAccessIncludeStatic(bool include);
    void setAccessIncludeSignalSlot(bool include);
    bool isColumnMergingEnabled() const { return m_columnMergingEnabled; }
    const QList<QList<int>> &columnMerges() const { return m_columnMerges; }
    void setColumnMerges(const QList<QList<int>> &columnMerges);

    // For tests and statistics.
    const QList<Group *> &rowTable() const { return m_rowTable; }
    const QList<Group *> &hiddenGroups() const { return m_emptyGroups; }
    Group *ungroupedGroup() const { return m_ungrouped; }
    Group *argumentHintsGroup() const { return m_argumentHints; }
    Group *bestMatchesGroup() const { return m_bestMatches; }
    bool isBestMatchesTimerActive() const { return m_updateBestMatchesTimer->isActive(); }
    int bestMatchesTimerInterval() const { return m_updateBestMatchesTimer->interval(); }
    void debugStats();

    void createGroups();
    void hideOrShowGroup(Group *g, bool notify = false);
    void resort();
    void refilter();

public Q_SLOTS:
    void setSortingEnabled(bool enable);
    void setFilteringEnabled(bool enable) { m_filteringEnabled = enable; }
    // Only stores the flag, yet hasGroups() reads it directly and so may change its answer at
    // once, with no signal to the views from here.
    void setGroupingEnabled(bool enable) { m_groupingEnabled = enable; }
    void setColumnMergingEnabled(bool enable) { m_columnMergingEnabled = enable; }
    void updateBestMatches();
    void makeGroupItemsUnique(bool onlyFiltered = false);

Q_SIGNALS:
    void expandIndex(const QModelIndex &index);
    void argumentHintsChanged();

private Q_SLOTS:
    void slotRowsInserted(const QModelIndex &parent, int start, int end);
    void slotRowsRemoved(const QModelIndex &parent, int start, int end);
    void slotModelReset();
    void slotBestMatchesTimeout();

private:
    // Collects the groups touched by a batch of rows, so follow-up work runs once per group: 50
    // rows landing in 2 groups leave 2 entries. A QSet has no defined order, so that work must not
    // depend on one.
    typedef QSet<Group *> GroupSet;

    GroupSet createItems(const HierarchicalModelHandler &handler, const QModelIndex &i, bool notifyModel = false);
    Group *createItem(const HierarchicalModelHandler &handler, const QModelIndex &i, bool notifyModel = false);
    GroupSet deleteItems(const QModelIndex &index);
    Group *fetchGroup(int attribute, const QString &scope = QString(), bool forceGrouping = false);
    int groupingAttributes(int attribute) const;
    void clearGroups();
    void changeCompletions(Group *g, changeTypes changeType, bool notify);
    QString commonPrefixInternal(const QString &forcePrefix) const;
    void connectModel(Penna::CodeCompletionModel *model);
    bool isGroupShown(Group *g) const;
    QModelIndex notificationParent(Group *g) const;
    void resortInReset();
    // Takes the flag by reference so that one routine can serve the const, static and signal/slot
    // settings alike.
    void setAccessFlag(bool &flag, bool include);

    bool m_hasGroups = false;
    // While a rebuild runs, items are appended and each group sorted once.
    bool m_bulkBuild = false;
    QList<Penna::CodeCompletionModel *> m_completionModels;
    // Keyed by raw pointer: an entry that outlived its model could be picked up by a new model
    // allocated at the same address.
    QHash<Penna::CodeCompletionModel *, QString> m_currentMatch;
    Qt::CaseSensitivity m_matchCaseSensitivity = Qt::CaseInsensitive;
    QTimer *m_updateBestMatchesTimer;

    // These three groups and the timer above have no default value here, so the constructor must
    // set them before an accessor is used.
    Group *m_ungrouped;
    Group *m_argumentHints;
    Group *m_bestMatches;
    QList<Group *> m_rowTable;
    QList<Group *> m_emptyGroups;
    // A multi-hash, as groups with the same attributes can differ in scope; a lookup by attribute
    // alone may find several. The custom groups below are keyed by name, with one group per name.
    QMultiHash<int, Group *> m_groupHash;
    QHash<QString, Group *> m_customGroupHash;

    bool m_sortingEnabled = false;
    bool m_sortingAlphabetical = false;
    bool m_sortingByInheritanceDepth = false;
    Qt::CaseSensitivity m_sortingCaseSensitivity = Qt::CaseInsensitive;
    bool m_filteringEnabled = false;
    bool m_filterContextMatchesOnly = false;
    bool m_filterByAttribute = false;
    Penna::CodeCompletionModel::CompletionProperties m_filterAttributes;
    int m_maximumInheritanceDepth = 0;
    bool m_groupingEnabled = false;
    GroupingMethods m_groupingMethod;
    bool m_accessConst = false;
    bool m_accessStatic = false;
    bool m_accesSignalSlot = false;
    bool m_columnMergingEnabled = false;
    QList<QList<int>> m_columnMerges;
};

// Has to stand outside the class. It makes combining two methods with | give a GroupingMethods
// value instead of a plain int, which setGroupingMethod() would not accept.
Q_DECLARE_OPERATORS_FOR_FLAGS(ZazodCompletionModel::GroupingMethods)
Q_DECLARE_TYPEINFO(ZazodCompletionModel::Item, Q_MOVABLE_TYPE);

#endif
