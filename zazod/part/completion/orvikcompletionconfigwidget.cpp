/*
 * Builds the form's widget tree in one pass and then labels it. The templates at the top create
 * and name the widgets and layouts; setupUi uses them to fill four group boxes and stacks those in
 * the layout of the widget it is given. Texts are left to retranslateUi, which setupUi calls last
 * because it writes through the pointers set before. Qt parentage owns the widgets, so nothing is
 * deleted here. Apart from one enabling connection, no signals are connected, so the move buttons
 * do nothing until the form's user connects them.
 */
#include "orvikcompletionconfigwidget_p.h"

#include <vintnuminput.h>
#include <vlocalizedstring.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
// The parent owns the result, so callers may drop the pointer. Being a child does not place a
// widget: it still has to be added to a layout or, for a page, to the stack.
template <typename Widget> Widget *make(QWidget *parent, const char *name)
{
    Widget *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The layout starts without a parent, so the caller has to install it with setLayout or addLayout,
// which also hands over its ownership. A nested layout gets zero margins so that it does not add a
// second border inside the outer layout; otherwise the style's default margins stay.
template <typename Layout> Layout *layout(const char *name, bool nested)
{
    Layout *l = new Layout;
    l->setObjectName(QLatin1String(name));
    if (nested)
        l->setContentsMargins(0, 0, 0, 0);
    return l;
}

// Qt disables the children of a checkable box while it is unchecked, so a whole section starts
// greyed out until its title is ticked.
QGroupBox *groupBox(QWidget *parent, const char *name)
{
    QGroupBox *box = make<QGroupBox>(parent, name);
    box->setFlat(true);
    box->setCheckable(true);
    // Has to follow setCheckable(true), which turns the check mark on by itself.
    box->setChecked(false);
    return box;
}

// A column of the two move buttons beside a list.
QVBoxLayout *moveButtons(QWidget *parent, const char *layoutName, QToolButton **up, const char *upName,
                         QToolButton **down, const char *downName)
{
    // Both buttons are children of the box passed as parent, not of this layout. The new pointers
    // go out through up and down, which is how setupUi fills two members with one call. The
    // stretch at the end keeps the buttons at the top of the column.
    QVBoxLayout *buttons = layout<QVBoxLayout>(layoutName, true);
    *up = make<QToolButton>(parent, upName);
    *down = make<QToolButton>(parent, downName);
    buttons->addWidget(*up);
    buttons->addWidget(*down);
    buttons->addStretch();
    return buttons;
}

QLabel *boldLabel(QWidget *parent, const char *name)
{
    QLabel *label = make<QLabel>(parent, name);
    // font() gives a copy, so the change shows only after setFont.
    QFont font = label->font();
    font.setWeight(75);
    label->setFont(font);
    return label;
}
}

void Ui_CompletionConfigWidget::setupUi(QWidget *widget)
{
    // A name the caller has already given is kept.
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("CompletionConfigWidget"));
    QVBoxLayout *vboxLayout = layout<QVBoxLayout>("vboxLayout", false);
    widget->setLayout(vboxLayout);

    // Sorting: the check boxes on the left, the grouping order on the right.
    sorting = groupBox(widget, "sorting");
    QHBoxLayout *hboxLayout = layout<QHBoxLayout>("hboxLayout", false);
    sorting->setLayout(hboxLayout);
    QVBoxLayout *vboxLayout1 = layout<QVBoxLayout>("vboxLayout1", true);
    sortingAlphabetical = make<QCheckBox>(sorting, "sortingAlphabetical");
    sortingReverse = make<QCheckBox>(sorting, "sortingReverse");
    sortingCaseSensitive = make<QCheckBox>(sorting, "sortingCaseSensitive");
    sortingInheritanceDepth = make<QCheckBox>(sorting, "sortingInheritanceDepth");
    vboxLayout1->addWidget(sortingAlphabetical);
    vboxLayout1->addWidget(sortingReverse);
    vboxLayout1->addWidget(sortingCaseSensitive);
    vboxLayout1->addWidget(sortingInheritanceDepth);
    vboxLayout1->addStretch();
    hboxLayout->addLayout(vboxLayout1);
    QVBoxLayout *vboxLayout2 = layout<QVBoxLayout>("vboxLayout2", true);
    label_2 = make<QLabel>(sorting, "label_2");
    // Lets the long sentence break over several lines instead of forcing the column to its full
    // width.
    label_2->setWordWrap(true);
    vboxLayout2->addWidget(label_2);
    QHBoxLayout *hboxLayout1 = layout<QHBoxLayout>("hboxLayout1", true);
    sortGroupingOrder = make<QListWidget>(sorting, "sortGroupingOrder");
    hboxLayout1->addWidget(sortGroupingOrder);
    hboxLayout1->addLayout(moveButtons(sorting, "vboxLayout3", &groupingOrderUp, "groupingOrderUp", &groupingOrderDown,
                                       "groupingOrderDown"));
    vboxLayout2->addLayout(hboxLayout1);
    hboxLayout->addLayout(vboxLayout2);
    vboxLayout->addWidget(sorting);

    // Filtering: stacked vertically.
    filtering = groupBox(widget, "filtering");
    QVBoxLayout *vboxLayout4 = layout<QVBoxLayout>("vboxLayout4", false);
    filtering->setLayout(vboxLayout4);
    filteringContextMatchOnly = make<QCheckBox>(filtering, "filteringContextMatchOnly");
    filteringHideAttributes = make<QCheckBox>(filtering, "filteringHideAttributes");
    filteringAttributesList = make<QListWidget>(filtering, "filteringAttributesList");
    // Matches the unchecked filteringHideAttributes: toggled fires only on a change, so the
    // connection below would not set this first state. Being disabled explicitly, the list also
    // stays grey when the filtering box itself is ticked.
    filteringAttributesList->setEnabled(false);
    filteringMaximumInheritanceDepth = make<VIntNumInput>(filtering, "filteringMaximumInheritanceDepth");
    vboxLayout4->addWidget(filteringContextMatchOnly);
    vboxLayout4->addWidget(filteringHideAttributes);
    vboxLayout4->addWidget(filteringAttributesList);
    vboxLayout4->addWidget(filteringMaximumInheritanceDepth);
    QObject::connect(filteringHideAttributes, &QCheckBox::toggled, filteringAttributesList, &QWidget::setEnabled);
    vboxLayout->addWidget(filtering);

    // Grouping: the method tree, its buttons, the property pages.
    grouping = groupBox(widget, "grouping");
    QHBoxLayout *hboxLayout2 = layout<QHBoxLayout>("hboxLayout2", false);
    grouping->setLayout(hboxLayout2);
    groupingMethods = make<QTreeWidget>(grouping, "groupingMethods");
    groupingMethods->setRootIsDecorated(false);
    groupingMethods->setColumnCount(1);
    // The tree takes ownership of each item and appends it, giving rows 0 to 3. They stay blank
    // until retranslateUi names them by index, so this count and the indices there must change
    // together.
    for (int i = 0; i < 4; ++i)
        new QTreeWidgetItem(groupingMethods);
    hboxLayout2->addWidget(groupingMethods);
    hboxLayout2->addLayout(
        moveButtons(grouping, "vboxLayout5", &groupingUp, "groupingUp", &groupingDown, "groupingDown"));
    stackedWidget = make<QStackedWidget>(grouping, "stackedWidget");
    accessGrouping = make<QWidget>(stackedWidget, "accessGrouping");
    QVBoxLayout *vboxLayout7 = layout<QVBoxLayout>("vboxLayout7", true);
    accessGrouping->setLayout(vboxLayout7);
    label = boldLabel(accessGrouping, "label");
    accessConst = make<QCheckBox>(accessGrouping, "accessConst");
    accessStatic = make<QCheckBox>(accessGrouping, "accessStatic");
    accessSignalSlot = make<QCheckBox>(accessGrouping, "accessSignalSlot");
    vboxLayout7->addWidget(label);
    vboxLayout7->addWidget(accessConst);
    vboxLayout7->addWidget(accessStatic);
    vboxLayout7->addWidget(accessSignalSlot);
    vboxLayout7->addStretch();
    stackedWidget->addWidget(accessGrouping);
    // Added second, so this page has index 1 in the stack and accessGrouping has index 0; code
    // that switches pages by number depends on this order.
    page_2 = make<QWidget>(stackedWidget, "page_2");
    QVBoxLayout *vboxLayout8 = layout<QVBoxLayout>("vboxLayout8", false);
    page_2->setLayout(vboxLayout8);
    label_3 = boldLabel(page_2, "label_3");
    itemTemplate = make<QCheckBox>(page_2, "itemTemplate");
    vboxLayout8->addWidget(label_3);
    vboxLayout8->addWidget(itemTemplate);
    vboxLayout8->addStretch();
    stackedWidget->addWidget(page_2);
    stackedWidget->setCurrentIndex(0);
    hboxLayout2->addWidget(stackedWidget);
    vboxLayout->addWidget(grouping);

    // Column merging: the column tree and its buttons.
    columnMerging = groupBox(widget, "columnMerging");
    QHBoxLayout *hboxLayout3 = layout<QHBoxLayout>("hboxLayout3", false);
    columnMerging->setLayout(hboxLayout3);
    columnMergeTree = make<QTreeWidget>(columnMerging, "columnMergeTree");
    columnMergeTree->setRootIsDecorated(false);
    // One column for each of the three header texts set in retranslateUi. No rows are created
    // here, and sortGroupingOrder and filteringAttributesList are left empty as well.
    columnMergeTree->setColumnCount(3);
    columnMergeTree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    hboxLayout3->addWidget(columnMergeTree);
    hboxLayout3->addLayout(moveButtons(columnMerging, "vboxLayout9", &columnUp, "columnUp", &columnDown, "columnDown"));
    vboxLayout->addWidget(columnMerging);

    // Has to come after all four sections, since it dereferences their widgets and the rows of
    // groupingMethods.
    retranslateUi(widget);
}

// Sets texts only, and leaves check marks and list contents alone. The grouping rows are named by
// position, so it expects them in the order setupUi created them; topLevelItem returns null for a
// row that does not exist.
void Ui_CompletionConfigWidget::retranslateUi(QWidget *)
{
    sorting->setTitle(i18n("Sorting"));
    sortingAlphabetical->setText(i18n("Alphabetical"));
    sortingReverse->setText(i18n("Reverse"));
    sortingCaseSensitive->setText(i18n("Case sensitive"));
    sortingInheritanceDepth->setText(i18n("Inheritance depth"));
    label_2->setText(i18n("Order of Groupings (select a grouping method to configure):"));
    for (QToolButton *up : {groupingOrderUp, groupingUp, columnUp})
        up->setText(i18n("^"));
    // The doubled backslash is a C++ escape: the button shows a backslash and a slash, forming a
    // down arrow to match the caret above.
    for (QToolButton *down : {groupingOrderDown, groupingDown, columnDown})
        down->setText(i18n("\\/"));
    filtering->setTitle(i18n("Filtering"));
    filteringContextMatchOnly->setText(i18n("Suitable context matches only"));
    filteringHideAttributes->setText(i18n("Hide completions with the following attributes:"));
    filteringMaximumInheritanceDepth->setLabel(i18n("Maximum inheritance depth:"), Qt::AlignLeft | Qt::AlignTop);
    filteringMaximumInheritanceDepth->setSpecialValueText(i18n("Infinity"));
    grouping->setTitle(i18n("Grouping"));
    groupingMethods->headerItem()->setText(0, i18n("Grouping Method"));
    groupingMethods->topLevelItem(0)->setText(0, i18n("Scope type (local, namespace, global)"));
    groupingMethods->topLevelItem(1)->setText(0, i18n("Scope (eg. per class)"));
    groupingMethods->topLevelItem(2)->setText(0, i18n("Access type (public etc.)"));
    groupingMethods->topLevelItem(3)->setText(0, i18n("Item type (function etc.)"));
    label->setText(i18n("Access Grouping Properties"));
    accessConst->setText(i18n("Include const in grouping"));
    accessStatic->setText(i18n("Include static in grouping"));
    accessSignalSlot->setText(i18n("Include signals and slots in grouping"));
    label_3->setText(i18n("Item Grouping properties"));
    itemTemplate->setText(i18n("Include templates in grouping"));
    columnMerging->setTitle(i18n("Column Merging"));
    columnMergeTree->headerItem()->setText(0, i18n("Columns"));
    columnMergeTree->headerItem()->setText(1, i18n("Merged"));
    columnMergeTree->headerItem()->setText(2, i18n("Shown"));
}
