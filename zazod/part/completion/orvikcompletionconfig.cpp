#include "orvikcompletionconfig.h"

#include "orvikcompletionconfigwidget_p.h"
#include "orvikcompletionmodel.h"

#include <vconfiggroup.h>
#include <vglobal.h>
#include <vicon.h>
#include <vintnuminput.h>
#include <vlocalizedstring.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QSet>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace
{
const char groupName[] = "Zazod Code Completion Defaults";
const int lastProperty = 0x400000;

VConfigGroup storedGroup()
{
    return VConfigGroup(VGlobal::config(), QLatin1String(groupName));
}

bool checked(Qt::CheckState state)
{
    return state == Qt::Checked;
}

Qt::CheckState mark(bool on)
{
    return on ? Qt::Checked : Qt::Unchecked;
}

// Moves the current row of a tree one place up or down, keeping it current.
void moveTreeRow(QTreeWidget *tree, int delta)
{
    QTreeWidgetItem *item = tree->currentItem();
    if (!item)
        return;
    const int row = tree->indexOfTopLevelItem(item);
    const int target = row + delta;
    if (row < 0 || target < 0 || target >= tree->topLevelItemCount())
        return;
    tree->takeTopLevelItem(row);
    tree->insertTopLevelItem(target, item);
    tree->setCurrentItem(item);
}

// The rows of the column tree for a model's merges: each column once, merged
// ones first in their order, with whether it is marked as always merged.
QList<QPair<int, bool>> columnRows(const QList<QList<int>> &merges)
{
    QList<QPair<int, bool>> rows;
    if (merges.isEmpty()) {
        for (int column = 0; column < Penna::CodeCompletionModel::ColumnCount; ++column)
            rows.append({column, true});
        return rows;
    }
    QSet<int> placed;
    for (const QList<int> &merge : merges) {
        for (int column : merge) {
            rows.append({column, true});
            placed.insert(column);
        }
    }
    for (int column = 0; column < Penna::CodeCompletionModel::ColumnCount; ++column) {
        if (!placed.contains(column))
            rows.append({column, false});
    }
    return rows;
}

// What the form holds, so that the stored settings can reach a model with or
// without the form being built; readSettings() or the form fills every field.
struct Settings {
    bool sorting;
    bool sortingAlphabetical;
    bool sortingCaseSensitive;
    bool sortingInheritanceDepth;
    bool filtering;
    bool filteringContextMatchOnly;
    bool filteringHideAttributes;
    int attributes = 0;
    int maximumInheritanceDepth;
    bool grouping;
    bool groupingScopeType;
    bool groupingScope;
    bool groupingAccessType;
    bool groupingItemType;
    bool accessConst;
    bool accessStatic;
    bool accessSignalSlot;
    bool columnMerging;
    struct Column {
        int column;
        bool merged;
        bool shown;
    };
    QList<Column> columns; // in the order of the tree's rows
};

// Row n of the attribute list holds flag 1 << n and is stored in bit n - 1,
// row 0 in bit 31.
int maskBit(int row)
{
    return (row + 31) % 32;
}

int attributeRows()
{
    int rows = 0;
    for (int flag = 1; flag <= lastProperty; flag <<= 1)
        ++rows;
    return rows;
}

Settings readSettings(const VConfigGroup &config, const QList<int> &columnOrder)
{
    Settings s;
    s.sorting = config.readEntry("Sorting Enabled", true);
    s.sortingAlphabetical = config.readEntry("Sort Alphabetically", true);
    s.sortingCaseSensitive = config.readEntry("Case Sensitive Sort", false);
    s.sortingInheritanceDepth = config.readEntry("Sort by Inheritance Depth", true);

    s.filtering = config.readEntry("Filtering Enabled", false);
    s.filteringContextMatchOnly = config.readEntry("Filter by Context Match Only", false);
    s.filteringHideAttributes = config.readEntry("Hide Completions by Attribute", false);

    // Written as a signed int; an unsigned spelling of the same bits reads too.
    const uint mask = uint(config.readEntry("Filter Attribute Mask", qlonglong(0)));
    for (int row = 0; row < attributeRows(); ++row) {
        if (mask & (1u << maskBit(row)))
            s.attributes |= 1 << row;
    }

    // The input offers 0 to 20; a stored value outside is clamped.
    s.maximumInheritanceDepth = qBound(0, config.readEntry("Filter by Maximum Inheritance Depth", 0), 20);

    s.grouping = config.readEntry("Grouping Enabled", true);
    s.groupingScopeType = config.readEntry("Group by Scope Type", true);
    s.groupingScope = config.readEntry("Group by Scope", false);
    s.groupingAccessType = config.readEntry("Group by Access Type", true);
    s.groupingItemType = config.readEntry("Group by Item Type", false);

    s.accessConst = config.readEntry("Group by Const", false);
    s.accessStatic = config.readEntry("Group by Static", false);
    s.accessSignalSlot = config.readEntry("Group by Signals and Slots", false);

    s.columnMerging = config.readEntry("Column Merging Enabled", true);
    // The keys name the row, not the column the row holds.
    for (int i = 0; i < columnOrder.size(); ++i) {
        const bool mergedByDefault = i >= 2 && i <= 4;
        s.columns.append({columnOrder.at(i),
                          config.readEntry(QStringLiteral("Column %1 Merge").arg(i), mergedByDefault),
                          config.readEntry(QStringLiteral("Column %1 Show").arg(i), true)});
    }
    return s;
}

void applySettings(const Settings &s, ZazodCompletionModel *model)
{
    model->setSortingEnabled(s.sorting);
    model->setSortingAlphabetical(s.sortingAlphabetical);
    model->setSortingCaseSensitivity(s.sortingCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    model->setSortingByInheritanceDepth(s.sortingInheritanceDepth);

    model->setFilteringEnabled(s.filtering);
    model->setFilterContextMatchesOnly(s.filteringContextMatchOnly);
    model->setFilterByAttribute(s.filteringHideAttributes);
    model->setFilterAttributes(Penna::CodeCompletionModel::CompletionProperties(s.attributes));
    model->setMaximumInheritanceDepth(s.maximumInheritanceDepth);

    model->setGroupingEnabled(s.grouping);
    ZazodCompletionModel::GroupingMethods methods;
    if (s.groupingScopeType)
        methods |= ZazodCompletionModel::ScopeType;
    if (s.groupingScope)
        methods |= ZazodCompletionModel::Scope;
    if (s.groupingAccessType)
        methods |= ZazodCompletionModel::AccessType;
    if (s.groupingItemType)
        methods |= ZazodCompletionModel::ItemType;
    model->setGroupingMethod(methods);

    model->setAccessIncludeConst(s.accessConst);
    model->setAccessIncludeStatic(s.accessStatic);
    model->setAccessIncludeSignalSlot(s.accessSignalSlot);

    model->setColumnMergingEnabled(s.columnMerging);
    QList<QList<int>> merges;
    QList<int> current;
    for (const Settings::Column &column : s.columns) {
        // The Name column is always shown.
        if (column.column != Penna::CodeCompletionModel::Name && !column.shown)
            continue;
        if (!column.merged) {
            if (!current.isEmpty())
                merges << current;
            current.clear();
        }
        current << column.column;
    }
    if (!current.isEmpty())
        merges << current;
    model->setColumnMerges(merges);
}

// Shows the settings in the form; grouping holds the items of scope type,
// scope, access type and item type.
void fillForm(Ui_CompletionConfigWidget *ui, QTreeWidgetItem *const grouping[4], const Settings &s)
{
    ui->sorting->setChecked(s.sorting);
    ui->sortingAlphabetical->setChecked(s.sortingAlphabetical);
    ui->sortingCaseSensitive->setChecked(s.sortingCaseSensitive);
    ui->sortingInheritanceDepth->setChecked(s.sortingInheritanceDepth);

    ui->filtering->setChecked(s.filtering);
    ui->filteringContextMatchOnly->setChecked(s.filteringContextMatchOnly);
    ui->filteringHideAttributes->setChecked(s.filteringHideAttributes);
    for (int row = 0; row < ui->filteringAttributesList->count(); ++row)
        ui->filteringAttributesList->item(row)->setCheckState(mark(s.attributes & (1 << row)));
    ui->filteringMaximumInheritanceDepth->setValue(s.maximumInheritanceDepth);

    ui->grouping->setChecked(s.grouping);
    grouping[0]->setCheckState(0, mark(s.groupingScopeType));
    grouping[1]->setCheckState(0, mark(s.groupingScope));
    grouping[2]->setCheckState(0, mark(s.groupingAccessType));
    grouping[3]->setCheckState(0, mark(s.groupingItemType));

    ui->accessConst->setChecked(s.accessConst);
    ui->accessStatic->setChecked(s.accessStatic);
    ui->accessSignalSlot->setChecked(s.accessSignalSlot);

    ui->columnMerging->setChecked(s.columnMerging);
    for (int i = 0; i < ui->columnMergeTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ui->columnMergeTree->topLevelItem(i);
        item->setCheckState(1, mark(s.columns.at(i).merged));
        item->setCheckState(2, mark(s.columns.at(i).shown));
    }
}

void moveListRow(QListWidget *list, int delta)
{
    const int row = list->currentRow();
    const int target = row + delta;
    if (row < 0 || target < 0 || target >= list->count())
        return;
    QListWidgetItem *item = list->takeItem(row);
    list->insertItem(target, item);
    list->setCurrentRow(target);
}
}

struct ZazodCompletionStoredSettings {
    QList<QPair<int, bool>> columnRows;
    Settings settings;
};

ZazodCompletionConfig::ZazodCompletionConfig(ZazodCompletionModel *model, QWidget *parent)
    : VDialog(parent)
    , ui(new Ui_CompletionConfigWidget)
    , m_model(model)
{
    build(columnRows(m_model->columnMerges()));
    readConfig(storedGroup());
}

ZazodCompletionConfig::ZazodCompletionConfig(ZazodCompletionModel *model, QWidget *parent,
                                             const std::shared_ptr<const ZazodCompletionStoredSettings> &stored)
    : VDialog(parent)
    , ui(new Ui_CompletionConfigWidget)
    , m_model(model)
{
    build(stored->columnRows);
    configStart();
    QTreeWidgetItem *const grouping[4] = {m_groupingScopeType, m_groupingScope, m_groupingAccessType,
                                          m_groupingItemType};
    fillForm(ui, grouping, stored->settings);
    configEnd();
}

void ZazodCompletionConfig::build(const QList<QPair<int, bool>> &columnRows)
{
    setCaption(i18n("Code Completion Configuration"));
    setButtons(VDialog::Ok | VDialog::Cancel);
    setDefaultButton(VDialog::Ok);
    connect(this, &VDialog::okClicked, this, &ZazodCompletionConfig::apply);

    QWidget *mainWidget = new QWidget(this);
    ui->setupUi(mainWidget);
    setMainWidget(mainWidget);

    const QIcon up = VIcon(QStringLiteral("go-up"));
    const QIcon down = VIcon(QStringLiteral("go-down"));
    ui->groupingOrderUp->setIcon(up);
    ui->groupingOrderDown->setIcon(down);
    ui->groupingUp->setIcon(up);
    ui->groupingDown->setIcon(down);
    ui->columnUp->setIcon(up);
    ui->columnDown->setIcon(down);
    connect(ui->groupingOrderUp, &QAbstractButton::pressed, this, &ZazodCompletionConfig::moveGroupingOrderUp);
    connect(ui->groupingOrderDown, &QAbstractButton::pressed, this, &ZazodCompletionConfig::moveGroupingOrderDown);
    connect(ui->groupingUp, &QAbstractButton::pressed, this, &ZazodCompletionConfig::moveGroupingUp);
    connect(ui->groupingDown, &QAbstractButton::pressed, this, &ZazodCompletionConfig::moveGroupingDown);
    connect(ui->columnUp, &QAbstractButton::pressed, this, &ZazodCompletionConfig::moveColumnUp);
    connect(ui->columnDown, &QAbstractButton::pressed, this, &ZazodCompletionConfig::moveColumnDown);

    ui->filteringMaximumInheritanceDepth->setRange(0, 20);
    ui->filteringMaximumInheritanceDepth->setReferencePoint(0);

    for (int flag = 1; flag <= lastProperty; flag <<= 1) {
        new QListWidgetItem(ZazodCompletionModel::propertyName(flag), ui->filteringAttributesList, flag);
    }

    m_groupingScopeType = ui->groupingMethods->topLevelItem(0);
    m_groupingScope = ui->groupingMethods->topLevelItem(1);
    m_groupingAccessType = ui->groupingMethods->topLevelItem(2);
    m_groupingItemType = ui->groupingMethods->topLevelItem(3);

    for (const QPair<int, bool> &row : columnRows) {
        auto *item = new QTreeWidgetItem(ui->columnMergeTree, row.first);
        item->setText(0, ZazodCompletionModel::columnName(row.first) + QStringLiteral(" %1").arg(row.first));
        if (row.second && row.first == Penna::CodeCompletionModel::Name)
            item->setText(2, i18n("Always"));
    }
}

ZazodCompletionConfig::~ZazodCompletionConfig()
{
    delete ui;
}

std::shared_ptr<const ZazodCompletionStoredSettings>
ZazodCompletionConfig::applyStoredSettings(ZazodCompletionModel *model)
{
    auto stored = std::make_shared<ZazodCompletionStoredSettings>();
    stored->columnRows = columnRows(model->columnMerges());
    QList<int> columnOrder;
    for (const QPair<int, bool> &row : qAsConst(stored->columnRows))
        columnOrder << row.first;
    stored->settings = readSettings(storedGroup(), columnOrder);
    applySettings(stored->settings, model);
    return stored;
}

void ZazodCompletionConfig::readConfig(const VConfigGroup &config)
{
    configStart();
    QList<int> columnOrder;
    for (int i = 0; i < ui->columnMergeTree->topLevelItemCount(); ++i)
        columnOrder << ui->columnMergeTree->topLevelItem(i)->type();
    QTreeWidgetItem *const grouping[4] = {m_groupingScopeType, m_groupingScope, m_groupingAccessType,
                                          m_groupingItemType};
    fillForm(ui, grouping, readSettings(config, columnOrder));
    applyInternal();
    configEnd();
}

void ZazodCompletionConfig::writeConfig(VConfigGroup &config)
{
    config.writeEntry("Sorting Enabled", ui->sorting->isChecked());
    config.writeEntry("Sort Alphabetically", ui->sortingAlphabetical->isChecked());
    config.writeEntry("Case Sensitive Sort", ui->sortingCaseSensitive->isChecked());
    config.writeEntry("Sort by Inheritance Depth", ui->sortingInheritanceDepth->isChecked());

    config.writeEntry("Filtering Enabled", ui->filtering->isChecked());
    config.writeEntry("Filter by Context Match Only", ui->filteringContextMatchOnly->isChecked());
    config.writeEntry("Hide Completions by Attribute", ui->filteringHideAttributes->isChecked());

    uint mask = 0;
    for (int row = 0; row < ui->filteringAttributesList->count(); ++row) {
        if (checked(ui->filteringAttributesList->item(row)->checkState()))
            mask |= 1u << maskBit(row);
    }
    config.writeEntry("Filter Attribute Mask", int(mask));

    config.writeEntry("Filter by Maximum Inheritance Depth", ui->filteringMaximumInheritanceDepth->value());

    config.writeEntry("Grouping Enabled", ui->grouping->isChecked());
    config.writeEntry("Group by Scope Type", checked(m_groupingScopeType->checkState(0)));
    config.writeEntry("Group by Scope", checked(m_groupingScope->checkState(0)));
    config.writeEntry("Group by Access Type", checked(m_groupingAccessType->checkState(0)));
    config.writeEntry("Group by Item Type", checked(m_groupingItemType->checkState(0)));

    config.writeEntry("Group by Const", ui->accessConst->isChecked());
    config.writeEntry("Group by Static", ui->accessStatic->isChecked());
    config.writeEntry("Group by Signals and Slots", ui->accessSignalSlot->isChecked());

    config.writeEntry("Column Merging Enabled", ui->columnMerging->isChecked());
    for (int i = 0; i < ui->columnMergeTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ui->columnMergeTree->topLevelItem(i);
        config.writeEntry(QStringLiteral("Column %1 Merge").arg(i), checked(item->checkState(1)));
        config.writeEntry(QStringLiteral("Column %1 Show").arg(i), checked(item->checkState(2)));
    }

    config.sync();
}

void ZazodCompletionConfig::updateConfig() { }

void ZazodCompletionConfig::applyInternal()
{
    Settings s;
    s.sorting = ui->sorting->isChecked();
    s.sortingAlphabetical = ui->sortingAlphabetical->isChecked();
    s.sortingCaseSensitive = ui->sortingCaseSensitive->isChecked();
    s.sortingInheritanceDepth = ui->sortingInheritanceDepth->isChecked();

    s.filtering = ui->filtering->isChecked();
    s.filteringContextMatchOnly = ui->filteringContextMatchOnly->isChecked();
    s.filteringHideAttributes = ui->filteringHideAttributes->isChecked();
    for (int row = 0; row < ui->filteringAttributesList->count(); ++row) {
        QListWidgetItem *item = ui->filteringAttributesList->item(row);
        if (checked(item->checkState()))
            s.attributes |= item->type();
    }
    s.maximumInheritanceDepth = ui->filteringMaximumInheritanceDepth->value();

    s.grouping = ui->grouping->isChecked();
    s.groupingScopeType = checked(m_groupingScopeType->checkState(0));
    s.groupingScope = checked(m_groupingScope->checkState(0));
    s.groupingAccessType = checked(m_groupingAccessType->checkState(0));
    s.groupingItemType = checked(m_groupingItemType->checkState(0));

    s.accessConst = ui->accessConst->isChecked();
    s.accessStatic = ui->accessStatic->isChecked();
    s.accessSignalSlot = ui->accessSignalSlot->isChecked();

    s.columnMerging = ui->columnMerging->isChecked();
    for (int i = 0; i < ui->columnMergeTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ui->columnMergeTree->topLevelItem(i);
        // A partly checked mark counts as shown and as merged.
        s.columns.append({item->type(), item->checkState(1) != Qt::Unchecked, item->checkState(2) != Qt::Unchecked});
    }
    applySettings(s, m_model);
}

void ZazodCompletionConfig::apply()
{
    applyInternal();
    VConfigGroup config = storedGroup();
    writeConfig(config);
}

void ZazodCompletionConfig::moveColumnUp()
{
    moveTreeRow(ui->columnMergeTree, -1);
}

void ZazodCompletionConfig::moveColumnDown()
{
    moveTreeRow(ui->columnMergeTree, 1);
}

void ZazodCompletionConfig::moveGroupingUp()
{
    moveTreeRow(ui->groupingMethods, -1);
}

void ZazodCompletionConfig::moveGroupingDown()
{
    moveTreeRow(ui->groupingMethods, 1);
}

void ZazodCompletionConfig::moveGroupingOrderUp()
{
    moveListRow(ui->sortGroupingOrder, -1);
}

void ZazodCompletionConfig::moveGroupingOrderDown()
{
    moveListRow(ui->sortGroupingOrder, 1);
}
