#include "orvikeditingconfigwidgets.h"

#include "orvikformbuilder_p.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace ZazodForm;

namespace
{
QVBoxLayout *topLayout(QWidget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    QVBoxLayout *top = new QVBoxLayout(widget);
    top->setContentsMargins(0, 0, 0, 0);
    return top;
}
}

void Ui_EditConfigWidget::setupUi(QWidget *widget)
{
    QVBoxLayout *top = topLayout(widget, "EditConfigWidget");
    QVBoxLayout *wrap = nullptr;
    gbStaticWordWrap = group(top, "gbStaticWordWrap", i18n("Static Word Wrap"), &wrap);
    chkStaticWordWrap = add<QCheckBox>(wrap, "chkStaticWordWrap", i18n("Enable static &word wrap"));
    chkShowStaticWordWrapMarker = add<QCheckBox>(wrap, "chkShowStaticWordWrapMarker",
                                                 i18n("Show static word wra&p marker (if applicable)"));
    QHBoxLayout *at = row(wrap);
    lblWordWrap = ZazodForm::label(at, "lblWordWrap", i18n("W&rap words at:"));
    sbWordWrap = spin(at, "sbWordWrap", 20, 200);
    lblWordWrap->setBuddy(sbWordWrap);
    QVBoxLayout *misc = nullptr;
    gbMisc = group(top, "gbMisc", i18n("Misc"), &misc);
    chkSmartCopyCut = add<QCheckBox>(misc, "chkSmartCopyCut", i18n("Copy/Cut the current line if no selection"));
    top->addStretch();
}

void Ui_NavigationConfigWidget::setupUi(QWidget *widget)
{
    QVBoxLayout *top = topLayout(widget, "NavigationConfigWidget");
    QVBoxLayout *cursor = nullptr;
    gbCursorMovement = group(top, "gbCursorMovement", i18n("Text Cursor Movement"), &cursor);
    chkSmartHome = add<QCheckBox>(cursor, "chkSmartHome", i18n("Smart ho&me and smart end"));
    chkPagingMovesCursor = add<QCheckBox>(cursor, "chkPagingMovesCursor", i18n("&PageUp/PageDown moves cursor"));
    QHBoxLayout *center = row(cursor);
    lblAutoCenterCursor = ZazodForm::label(center, "lblAutoCenterCursor", i18n("&Autocenter cursor:"));
    sbAutoCenterCursor = spin(center, "sbAutoCenterCursor", 0, 99);
    sbAutoCenterCursor->setSpecialValueText(i18n("Disabled"));
    sbAutoCenterCursor->setSuffix(i18n(" lines"));
    sbAutoCenterCursor->setWhatsThis(
        i18n("Sets the number of lines to maintain visible above and below the cursor when possible."));
    lblAutoCenterCursor->setBuddy(sbAutoCenterCursor);
    QVBoxLayout *misc = nullptr;
    cbNavigationMisc = group(top, "cbNavigationMisc", i18n("Misc"), &misc);
    QHBoxLayout *selection = row(misc);
    lblTextSelectionMode = ZazodForm::label(selection, "lblTextSelectionMode", i18n("Text selection mode:"));
    cbTextSelectionMode = combo(selection, "cbTextSelectionMode", {i18n("Normal"), i18n("Persistent")});
    lblTextSelectionMode->setBuddy(cbTextSelectionMode);
    chkScrollPastEnd = add<QCheckBox>(misc, "chkScrollPastEnd", i18n("Allow scrolling past the end of the document"));
    top->addStretch();
}

void Ui_IndentationConfigWidget::setupUi(QWidget *widget)
{
    QVBoxLayout *top = topLayout(widget, "IndentationConfigWidget");
    QHBoxLayout *mode = row(top);
    lblMode = ZazodForm::label(mode, "lblMode", i18n("Default indentation mode:"));
    cmbMode = combo(mode, "cmbMode");
    lblMode->setBuddy(cmbMode);

    QVBoxLayout *using_ = nullptr;
    gbIndentationMode = group(top, "gbIndentationMode", i18n("Indent using"), &using_);
    rbIndentWithTabs = add<QRadioButton>(using_, "rbIndentWithTabs", i18n("&Tabulators"));
    rbIndentWithSpaces = add<QRadioButton>(using_, "rbIndentWithSpaces", i18n("&Spaces"));
    rbIndentMixed = add<QRadioButton>(using_, "rbIndentMixed", i18n("Tabulators &and Spaces"));
    QHBoxLayout *indent = row(using_);
    lblIndentWidth = ZazodForm::label(indent, "lblIndentWidth", i18n("&Indentation width:"));
    sbIndentWidth = spin(indent, "sbIndentWidth", 1, 16);
    lblIndentWidth->setBuddy(sbIndentWidth);
    QHBoxLayout *tab = row(using_);
    lblTabWidth = ZazodForm::label(tab, "lblTabWidth", i18n("Tab wi&dth:"));
    lblTabWidth->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sbTabWidth = spin(tab, "sbTabWidth", 1, 16);
    lblTabWidth->setBuddy(sbTabWidth);
    QObject::connect(rbIndentWithTabs, &QRadioButton::toggled, sbIndentWidth, &QWidget::setDisabled);

    QVBoxLayout *properties = nullptr;
    gbProperties = group(top, "gbProperties", i18n("Indentation Properties"), &properties);
    chkKeepExtraSpaces = add<QCheckBox>(properties, "chkKeepExtraSpaces", i18n("&Keep extra spaces"));
    chkIndentPaste = add<QCheckBox>(properties, "chkIndentPaste",
                                    i18n("Adjust indentation of code &pasted from the clipboard"));

    QVBoxLayout *keys = nullptr;
    gbKeys = group(top, "gbKeys", i18n("Indentation Actions"), &keys);
    chkBackspaceUnindents = add<QCheckBox>(keys, "chkBackspaceUnindents",
                                           i18n("&Backspace key in leading blank space unindents"));
    label = ZazodForm::label(
        keys, "label",
        i18n("Tab key action (if no selection exists) <a href=\"%1\">More ...</a>",
             i18n("If you want <b>Tab</b> to align the current line in the current code block like in emacs, make "
                  "<b>Tab</b> a shortcut to the action <b>Align</b>.")));
    label->setTextFormat(Qt::RichText);
    rbTabAdvances = add<QRadioButton>(keys, "rbTabAdvances", i18n("Always advance to the &next tab position"));
    rbTabIndents = add<QRadioButton>(keys, "rbTabIndents", i18n("Always increase indentation &level"));
    rbTabSmart = add<QRadioButton>(keys, "rbTabSmart", i18n("Increase indentation level if in l&eading blank space"));
    top->addStretch();
}

void Ui_CompletionConfigTab::setupUi(QWidget *widget)
{
    QVBoxLayout *top = topLayout(widget, "CompletionConfigTab");
    QVBoxLayout *general = nullptr;
    gbGeneral = group(top, "gbGeneral", i18n("General"), &general);
    chkAutoCompletionEnabled = add<QCheckBox>(general, "chkAutoCompletionEnabled", i18n("Enable &auto completion"));
    QVBoxLayout *words = nullptr;
    gbWordCompletion = group(top, "gbWordCompletion", i18n("Auto Word Completion"), &words);
    gbWordCompletion->setCheckable(true);
    QHBoxLayout *length = row(words);
    label = ZazodForm::label(length, "label", i18n("Minimal word length to complete:"));
    minimalWordLength = spin(length, "minimalWordLength", 0, 99);
    removeTail = add<QCheckBox>(words, "removeTail", i18n("Remove tail on complete"));
    removeTail->setToolTip(i18n("Remove tail of a previous word when completion item chosen from a list"));
    QVBoxLayout *keywords = nullptr;
    gbKeywordCompletion = group(top, "gbKeywordCompletion", i18n("Keyword completion"), &keywords);
    gbKeywordCompletion->setCheckable(true);
    label_2 = ZazodForm::label(keywords, "label_2",
                               i18n("Keyword completion provides suggestions based on the keywords which exist in "
                                    "the document's language."));
    label_2->setWordWrap(true);
    top->addStretch();
}

void Ui_ViInputModeConfigWidget::setupUi(QWidget *widget)
{
    QVBoxLayout *top = topLayout(widget, "ViInputModeConfigWidget");
    QVBoxLayout *general = nullptr;
    gbViInputMode = group(top, "gbViInputMode", i18n("General"), &general);
    chkViInputModeDefault = add<QCheckBox>(general, "chkViInputModeDefault", i18n("Use Vi input mode"));
    chkViCommandsOverride = add<QCheckBox>(general, "chkViCommandsOverride",
                                           i18n("Let Vi commands override Zazod shortcuts"));
    chkViRelLineNumbers = add<QCheckBox>(general, "chkViRelLineNumbers", i18n("Display relative line numbers"));
    QObject::connect(chkViInputModeDefault, &QCheckBox::toggled, chkViCommandsOverride, &QWidget::setEnabled);
    QObject::connect(chkViInputModeDefault, &QCheckBox::toggled, chkViRelLineNumbers, &QWidget::setEnabled);

    QVBoxLayout *mapping = nullptr;
    groupBox = group(top, "groupBox", i18n("Key Mapping"), &mapping);
    groupBox->setWhatsThis(
        i18n("<p>Key mapping is used to change the meaning of typed keys. This allows you to move commands to "
             "other keys or make special keys for doing a series of commands.</p><p>Example:</p><p>\"&lt;F2&gt;\" "
             "&rarr; \"I-- &lt;esc&gt;\"</p><p>This will prepend \"-- \" to a line when pressing F2.</p>"));
    tabMappingModes = new QTabWidget;
    tabMappingModes->setObjectName(QStringLiteral("tabMappingModes"));
    mapping->addWidget(tabMappingModes);
    const char *const tabNames[] = {"normalTab", "insertTab", "visualTab"};
    const char *const tableNames[] = {"tblNormalModeMappings", "tblInsertModeMappings", "tblVisualModeMappings"};
    const QString tabTexts[] = {i18n("Normal mode"), i18n("Insert mode"), i18n("Visual mode")};
    QTableWidget **tables[] = {&tblNormalModeMappings, &tblInsertModeMappings, &tblVisualModeMappings};
    for (int i = 0; i < 3; ++i) {
        QWidget *tab = new QWidget;
        tab->setObjectName(QLatin1String(tabNames[i]));
        QVBoxLayout *layout = new QVBoxLayout(tab);
        QTableWidget *table = new QTableWidget(0, 3);
        table->setObjectName(QLatin1String(tableNames[i]));
        table->setHorizontalHeaderLabels({i18n("Command"), i18n("Replacement"), i18n("Recursive?")});
        table->setAlternatingRowColors(true);
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        layout->addWidget(table);
        *tables[i] = table;
        tabMappingModes->addTab(tab, tabTexts[i]);
    }
    tabMappingModes->setCurrentIndex(0);
    QHBoxLayout *buttons = row(mapping);
    btnRemoveSelectedRows = add<QPushButton>(buttons, "btnRemoveSelectedRows", i18n("Remove selected"));
    btnAddNewRow = add<QPushButton>(buttons, "btnAddNewRow", i18n("Add new mapping"));
    btnImportNormal = add<QPushButton>(buttons, "btnImportNormal", i18n("Import from vimrc file"));
    btnImportNormal->setToolTip(i18n("Read a vimrc file and try to import mappings declared with the \"noremap\" "
                                     "command."));
}

void Ui_SpellCheckConfigWidget::setupUi(QWidget *widget)
{
    QVBoxLayout *top = topLayout(widget, "SpellCheckConfigWidget");
    top->addStretch();
}
