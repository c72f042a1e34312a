/*
 * Declares plain holders of widget pointers, one class per settings form, which a tab page
 * creates, fills through setupUi and then reads and writes directly. The pointers have no initial
 * value, so none may be used before setupUi has run. No class here has a destructor of its own, so
 * deleting a holder leaves the widgets alone.
 */
#ifndef ORVIK_EDITINGCONFIGWIDGETS_H
#define ORVIK_EDITINGCONFIGWIDGETS_H

// The forms of the tabs of the Editing page.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class VIntSpinBox;

class Ui_EditConfigWidget
{
public:
    QGroupBox *gbStaticWordWrap;
    QCheckBox *chkStaticWordWrap;
    QCheckBox *chkShowStaticWordWrapMarker;
    QLabel *lblWordWrap;
    VIntSpinBox *sbWordWrap;
    QGroupBox *gbMisc;
    QCheckBox *chkSmartCopyCut;

    void setupUi(QWidget *widget);
};

class Ui_NavigationConfigWidget
{
public:
    QGroupBox *gbCursorMovement;
    QCheckBox *chkSmartHome;
    QCheckBox *chkPagingMovesCursor;
    QLabel *lblAutoCenterCursor;
    VIntSpinBox *sbAutoCenterCursor;
    // A group box, although its prefix is the one the combo box below also carries.
    QGroupBox *cbNavigationMisc;
    QLabel *lblTextSelectionMode;
    QComboBox *cbTextSelectionMode;
    QCheckBox *chkScrollPastEnd;

    void setupUi(QWidget *widget);
};

class Ui_IndentationConfigWidget
{
public:
    QLabel *lblMode;
    // ZazodIndentConfigTab fills this from ZazodAutoIndent::listModes() and uses the index as the
    // mode number, so entries must keep that order.
    QComboBox *cmbMode;
    QGroupBox *gbIndentationMode;
    // Only the choice of spaces is stored as such; when loading, tabs and mixed are told apart by
    // comparing the two widths.
    QRadioButton *rbIndentWithTabs;
    QRadioButton *rbIndentWithSpaces;
    QRadioButton *rbIndentMixed;
    QLabel *lblIndentWidth;
    VIntSpinBox *sbIndentWidth;
    QLabel *lblTabWidth;
    VIntSpinBox *sbTabWidth;
    QGroupBox *gbProperties;
    QCheckBox *chkKeepExtraSpaces;
    QCheckBox *chkIndentPaste;
    QGroupBox *gbKeys;
    QCheckBox *chkBackspaceUnindents;
    // Holds a link: the tab makes it clickable and passes it to showWhatsThis.
    QLabel *label;
    // This button and the next two stand for the tab handling values 0, 1 and 2.
    QRadioButton *rbTabAdvances;
    QRadioButton *rbTabIndents;
    QRadioButton *rbTabSmart;

    void setupUi(QWidget *widget);
};

class Ui_CompletionConfigTab
{
public:
    QGroupBox *gbGeneral;
    QCheckBox *chkAutoCompletionEnabled;
    QGroupBox *gbWordCompletion;
    QLabel *label;
    VIntSpinBox *minimalWordLength;
    QCheckBox *removeTail;
    QGroupBox *gbKeywordCompletion;
    QLabel *label_2;

    void setupUi(QWidget *widget);
};

class Ui_ViInputModeConfigWidget
{
public:
    QGroupBox *gbViInputMode;
    QCheckBox *chkViInputModeDefault;
    QCheckBox *chkViCommandsOverride;
    QCheckBox *chkViRelLineNumbers;
    QGroupBox *groupBox;
    QTabWidget *tabMappingModes;
    QTableWidget *tblNormalModeMappings;
    QTableWidget *tblInsertModeMappings;
    QTableWidget *tblVisualModeMappings;
    QPushButton *btnRemoveSelectedRows;
    QPushButton *btnAddNewRow;
    QPushButton *btnImportNormal;

    void setupUi(QWidget *widget);
};

class Ui_SpellCheckConfigWidget
{
public:
    void setupUi(QWidget *widget);
};

#endif
