/*
 * Holds plain pointers to the widgets of the form. setupUi creates the widgets and sets the
 * pointers, and retranslateUi writes the texts through them, so it can run only afterwards.
 * Forward declarations are enough here; code that uses a widget includes its Qt header itself.
 */
#ifndef ORVIK_COMPLETIONCONFIGWIDGET_P_H
#define ORVIK_COMPLETIONCONFIGWIDGET_P_H

// The form of the completion settings dialog, built by hand: sorting,
// filtering, grouping and column merging in four checkable group boxes.

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QWidget;
class VIntNumInput;

// The pointers are indeterminate until setupUi has run. The widgets belong to the widget passed to
// it, and the pointers dangle once that is destroyed.
class Ui_CompletionConfigWidget
{
public:
    QGroupBox *sorting;
    QCheckBox *sortingAlphabetical;
    QCheckBox *sortingReverse;
    QCheckBox *sortingCaseSensitive;
    QCheckBox *sortingInheritanceDepth;
    QLabel *label_2;
    QListWidget *sortGroupingOrder;
    QToolButton *groupingOrderUp;
    QToolButton *groupingOrderDown;
    QGroupBox *filtering;
    QCheckBox *filteringContextMatchOnly;
    QCheckBox *filteringHideAttributes;
    QListWidget *filteringAttributesList;
    VIntNumInput *filteringMaximumInheritanceDepth;
    QGroupBox *grouping;
    QTreeWidget *groupingMethods;
    QToolButton *groupingUp;
    QToolButton *groupingDown;
    QStackedWidget *stackedWidget;
    QWidget *accessGrouping;
    QLabel *label;
    QCheckBox *accessConst;
    QCheckBox *accessStatic;
    QCheckBox *accessSignalSlot;
    QWidget *page_2;
    QLabel *label_3;
    QCheckBox *itemTemplate;
    QGroupBox *columnMerging;
    QTreeWidget *columnMergeTree;
    QToolButton *columnUp;
    QToolButton *columnDown;

    void setupUi(QWidget *widget);
    void retranslateUi(QWidget *widget);
};

#endif
