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

ZazodCompletionConfig::ZazodCompletionConfig(ZazodCompletionModel *model, QWidget *parent)
    : VDialog(parent)
    , ui(new Ui_CompletionConfigWidget)
    , m_model(model)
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
    connect(ui->groupingOrderDown, &QAbstractButton::pressed, this,
            &ZazodCompletionConfig::moveGroupingOrderDown);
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

    auto addColumn = [this](int column, bool always) {
        auto *item = new QTreeWidgetItem(ui->columnMergeTree, column);
        item->setText(0, ZazodCompletionModel::columnName(column) + QStringLiteral(" %1").arg(column));
        if (always && column == Penna::CodeCompletionModel::Name)
            item->setText(2, i18n("Always"));
    };
    const QList<QList<int>> merges = m_model->columnMerges();
    if (merges.isEmpty()) {
        for (int column = 0; column < Penna::CodeCompletionModel::ColumnCount; ++column)
            addColumn(column, true);
    } else {
        QSet<int> placed;
        for (const QList<int> &merge : merges) {
            for (int column : merge) {
                addColumn(column, true);
                placed.insert(column);
            }
        }
        for (int column = 0; column < Penna::CodeCompletionModel::ColumnCount; ++column) {
            if (!placed.contains(column))
                addColumn(column, false);
        }
    }

    readConfig(storedGroup());
}

ZazodCompletionConfig::~ZazodCompletionConfig()
{
    delete ui;
}

void ZazodCompletionConfig::readConfig(const VConfigGroup &config)
{
    configStart();

    ui->sorting->setChecked(config.readEntry("Sorting Enabled", true));
    ui->sortingAlphabetical->setChecked(config.readEntry("Sort Alphabetically", true));
    ui->sortingCaseSensitive->setChecked(config.readEntry("Case Sensitive Sort", false));
    ui->sortingInheritanceDepth->setChecked(config.readEntry("Sort by Inheritance Depth", true));

    ui->filtering->setChecked(config.readEntry("Filtering Enabled", false));
    ui->filteringContextMatchOnly->setChecked(config.readEntry("Filter by Context Match Only", false));
    ui->filteringHideAttributes->setChecked(config.readEntry("Hide Completions by Attribute", false));

    // Written as a signed int; an unsigned spelling of the same bits reads too.
    const uint mask = uint(config.readEntry("Filter Attribute Mask", qlonglong(0)));
    for (int row = 0; row < ui->filteringAttributesList->count(); ++row) {
        const int bit = (row + 31) % 32;
        ui->filteringAttributesList->item(row)->setCheckState(mark(mask & (1u << bit)));
    }

    // The input offers 0 to 20; a stored value outside is clamped.
    ui->filteringMaximumInheritanceDepth->setValue(
        qBound(0, config.readEntry("Filter by Maximum Inheritance Depth", 0), 20));

    ui->grouping->setChecked(config.readEntry("Grouping Enabled", true));
    m_groupingScopeType->setCheckState(0, mark(config.readEntry("Group by Scope Type", true)));
    m_groupingScope->setCheckState(0, mark(config.readEntry("Group by Scope", false)));
    m_groupingAccessType->setCheckState(0, mark(config.readEntry("Group by Access Type", true)));
    m_groupingItemType->setCheckState(0, mark(config.readEntry("Group by Item Type", false)));

    ui->accessConst->setChecked(config.readEntry("Group by Const", false));
    ui->accessStatic->setChecked(config.readEntry("Group by Static", false));
    ui->accessSignalSlot->setChecked(config.readEntry("Group by Signals and Slots", false));

    ui->columnMerging->setChecked(config.readEntry("Column Merging Enabled", true));
    for (int i = 0; i < ui->columnMergeTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ui->columnMergeTree->topLevelItem(i);
        const bool mergedByDefault = i >= 2 && i <= 4;
        item->setCheckState(1, mark(config.readEntry(QStringLiteral("Column %1 Merge").arg(i), mergedByDefault)));
        item->setCheckState(2, mark(config.readEntry(QStringLiteral("Column %1 Show").arg(i), true)));
    }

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

    // Row n is stored in bit n - 1, row 0 in bit 31.
    uint mask = 0;
    for (int row = 0; row < ui->filteringAttributesList->count(); ++row) {
        if (checked(ui->filteringAttributesList->item(row)->checkState()))
            mask |= 1u << ((row + 31) % 32);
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

void ZazodCompletionConfig::updateConfig()
{
}

void ZazodCompletionConfig::applyInternal()
{
    m_model->setSortingEnabled(ui->sorting->isChecked());
    m_model->setSortingAlphabetical(ui->sortingAlphabetical->isChecked());
    m_model->setSortingCaseSensitivity(ui->sortingCaseSensitive->isChecked() ? Qt::CaseSensitive
                                                                              : Qt::CaseInsensitive);
    m_model->setSortingByInheritanceDepth(ui->sortingInheritanceDepth->isChecked());

    m_model->setFilteringEnabled(ui->filtering->isChecked());
    m_model->setFilterContextMatchesOnly(ui->filteringContextMatchOnly->isChecked());
    m_model->setFilterByAttribute(ui->filteringHideAttributes->isChecked());

    int attributes = 0;
    for (int row = 0; row < ui->filteringAttributesList->count(); ++row) {
        QListWidgetItem *item = ui->filteringAttributesList->item(row);
        if (checked(item->checkState()))
            attributes |= item->type();
    }
    m_model->setFilterAttributes(Penna::CodeCompletionModel::CompletionProperties(attributes));
    m_model->setMaximumInheritanceDepth(ui->filteringMaximumInheritanceDepth->value());

    m_model->setGroupingEnabled(ui->grouping->isChecked());
    ZazodCompletionModel::GroupingMethods methods;
    if (checked(m_groupingScopeType->checkState(0)))
        methods |= ZazodCompletionModel::ScopeType;
    if (checked(m_groupingScope->checkState(0)))
        methods |= ZazodCompletionModel::Scope;
    if (checked(m_groupingAccessType->checkState(0)))
        methods |= ZazodCompletionModel::AccessType;
    if (checked(m_groupingItemType->checkState(0)))
        methods |= ZazodCompletionModel::ItemType;
    m_model->setGroupingMethod(methods);

    m_model->setAccessIncludeConst(ui->accessConst->isChecked());
    m_model->setAccessIncludeStatic(ui->accessStatic->isChecked());
    m_model->setAccessIncludeSignalSlot(ui->accessSignalSlot->isChecked());

    m_model->setColumnMergingEnabled(ui->columnMerging->isChecked());
    QList<QList<int>> merges;
    QList<int> current;
    for (int i = 0; i < ui->columnMergeTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ui->columnMergeTree->topLevelItem(i);
        const int column = item->type();
        // A partly checked mark counts as shown; the Name column always is.
        if (column != Penna::CodeCompletionModel::Name && item->checkState(2) == Qt::Unchecked)
            continue;
        if (item->checkState(1) == Qt::Unchecked) {
            if (!current.isEmpty())
                merges << current;
            current.clear();
        }
        current << column;
    }
    if (!current.isEmpty())
        merges << current;
    m_model->setColumnMerges(merges);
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
