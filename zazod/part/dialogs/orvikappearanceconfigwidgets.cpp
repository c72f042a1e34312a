#include "orvikappearanceconfigwidgets.h"

#include "orvikformbuilder_p.h"

using namespace ZazodForm;

void Ui_TextareaAppearanceConfigWidget::setupUi(QWidget *widget)
{
    widget->setObjectName(QStringLiteral("TextareaAppearanceConfigWidget"));
    QVBoxLayout *top = new QVBoxLayout(widget);
    top->setContentsMargins(0, 0, 0, 0);

    QVBoxLayout *wrap = nullptr;
    gbWordWrap = group(top, "gbWordWrap", i18n("&Dynamic Word Wrap"), &wrap);
    gbWordWrap->setCheckable(true);
    QHBoxLayout *indicators = row(wrap);
    lblDynamicWordWrapIndicators = label(indicators, "lblDynamicWordWrapIndicators",
                                         i18n("Dynamic &word wrap indicators (if applicable):"));
    cmbDynamicWordWrapIndicator = combo(indicators, "cmbDynamicWordWrapIndicator");
    lblDynamicWordWrapIndicators->setBuddy(cmbDynamicWordWrapIndicator);
    QHBoxLayout *depth = row(wrap);
    lblDynamicWordWrapIndicators_2 = label(depth, "lblDynamicWordWrapIndicators_2",
                                           i18n("Align dynamically wrapped lines to indentation depth:"));
    sbDynamicWordWrapDepth = spin(depth, "sbDynamicWordWrapDepth", 0, 80, 10);
    sbDynamicWordWrapDepth->setSpecialValueText(i18n("Disabled"));
    sbDynamicWordWrapDepth->setSuffix(i18n("% of View Width"));
    lblDynamicWordWrapIndicators_2->setBuddy(sbDynamicWordWrapDepth);
    QObject::connect(gbWordWrap, &QGroupBox::toggled, cmbDynamicWordWrapIndicator, &QWidget::setEnabled);
    QObject::connect(gbWordWrap, &QGroupBox::toggled, sbDynamicWordWrapDepth, &QWidget::setEnabled);

    QVBoxLayout *whitespace = nullptr;
    gbWhitespaceHighlighting = group(top, "gbWhitespaceHighlighting", i18n("Whitespace Highlighting"), &whitespace);
    chkShowTabs = add<QCheckBox>(whitespace, "chkShowTabs", i18n("&Highlight tabulators"));
    chkShowSpaces = add<QCheckBox>(whitespace, "chkShowSpaces", i18n("Highlight trailing &spaces"));

    QVBoxLayout *advanced = nullptr;
    groupBox = group(top, "groupBox", i18n("Advanced"), &advanced);
    chkDeveloperMode = add<QCheckBox>(advanced, "chkDeveloperMode", i18n("Enable power user mode (Vexa 3 mode)"));
    chkDeveloperMode->setToolTip(i18n("Changing this mode affects only newly opened / created documents. In "
                                      "Lettora a restart is recommended."));
    chkShowIndentationLines = add<QCheckBox>(advanced, "chkShowIndentationLines", i18n("Show i&ndentation lines"));
    chkShowWholeBracketExpression = add<QCheckBox>(advanced, "chkShowWholeBracketExpression",
                                                   i18n("Highlight range between selected brackets"));
    chkAnimateBracketMatching = add<QCheckBox>(advanced, "chkAnimateBracketMatching", i18n("Animate bracket matching"));
    chkAnimateBracketMatching->setToolTip(i18n("Flash matching brackets"));
    chkFoldFirstLine = add<QCheckBox>(advanced, "chkFoldFirstLine", i18n("Fold First Line"));
    chkFoldFirstLine->setToolTip(i18n("If enabled, a comment block that starts on the first line of the document "
                                      "is folded, hiding licence headers."));
    top->addStretch();
}

void Ui_BordersAppearanceConfigWidget::setupUi(QWidget *widget)
{
    widget->setObjectName(QStringLiteral("BordersAppearanceConfigWidget"));
    QVBoxLayout *top = new QVBoxLayout(widget);
    top->setContentsMargins(0, 0, 0, 0);

    QVBoxLayout *borders = nullptr;
    gbBorders = group(top, "gbBorders", i18n("Borders"), &borders);
    chkShowFoldingMarkers = add<QCheckBox>(borders, "chkShowFoldingMarkers", i18n("Show &folding markers"));
    chkIconBorder = add<QCheckBox>(borders, "chkIconBorder", i18n("Show &icon border"));
    chkLineNumbers = add<QCheckBox>(borders, "chkLineNumbers", i18n("Show &line numbers"));
    chkShowLineModification = add<QCheckBox>(borders, "chkShowLineModification",
                                             i18n("Show line modification markers"));
    chkScrollbarMarks = add<QCheckBox>(borders, "chkScrollbarMarks", i18n("Show &scrollbar marks"));
    chkScrollbarMiniMap = add<QCheckBox>(borders, "chkScrollbarMiniMap", i18n("Show scrollbar mini-map"));
    miniMapConfigs = new QWidget;
    miniMapConfigs->setObjectName(QStringLiteral("miniMapConfigs"));
    QHBoxLayout *miniMap = new QHBoxLayout(miniMapConfigs);
    chkScrollbarMiniMapAll = add<QCheckBox>(miniMap, "chkScrollbarMiniMapAll", i18n("Map the whole document"));
    chkScrollbarMiniMapAll->setEnabled(false);
    chkScrollbarMiniMapAll->setChecked(true);
    labelMiniMapWidth = label(miniMap, "labelMiniMapWidth", i18n("Minimap Width"));
    spBoxMiniMapWidth = spin(miniMap, "spBoxMiniMapWidth", 40, 100, 5);
    labelMiniMapWidth->setBuddy(spBoxMiniMapWidth);
    miniMapConfigs->setEnabled(false);
    borders->addWidget(miniMapConfigs);
    QObject::connect(chkScrollbarMiniMap, &QCheckBox::toggled, miniMapConfigs, &QWidget::setEnabled);
    QHBoxLayout *scrollbars = row(borders);
    lblShowScrollbars = label(scrollbars, "lblShowScrollbars", i18n("Scrollbars visibility:"));
    cmbShowScrollbars = combo(scrollbars, "cmbShowScrollbars",
                              {i18n("Always On"), i18n("Show When Needed"), i18n("Always Off")});
    lblShowScrollbars->setBuddy(cmbShowScrollbars);

    QVBoxLayout *sort = nullptr;
    gbSortBookmarks = group(top, "gbSortBookmarks", i18n("Sort Bookmarks Menu"), &sort);
    rbSortBookmarksByCreation = add<QRadioButton>(sort, "rbSortBookmarksByCreation", i18n("By c&reation"));
    rbSortBookmarksByPosition = add<QRadioButton>(sort, "rbSortBookmarksByPosition", i18n("By &position"));
    top->addStretch();
}
