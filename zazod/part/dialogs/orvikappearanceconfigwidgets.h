#ifndef ORVIK_APPEARANCECONFIGWIDGETS_H
#define ORVIK_APPEARANCECONFIGWIDGETS_H

// The two forms of the Appearance page.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class VIntSpinBox;

class Ui_TextareaAppearanceConfigWidget
{
public:
    QGroupBox *gbWordWrap;
    QLabel *lblDynamicWordWrapIndicators;
    QComboBox *cmbDynamicWordWrapIndicator;
    QLabel *lblDynamicWordWrapIndicators_2;
    VIntSpinBox *sbDynamicWordWrapDepth;
    QGroupBox *gbWhitespaceHighlighting;
    QCheckBox *chkShowTabs;
    QCheckBox *chkShowSpaces;
    QGroupBox *groupBox;
    QCheckBox *chkDeveloperMode;
    QCheckBox *chkShowIndentationLines;
    QCheckBox *chkShowWholeBracketExpression;
    QCheckBox *chkAnimateBracketMatching;
    QCheckBox *chkFoldFirstLine;

    void setupUi(QWidget *widget);
};

class Ui_BordersAppearanceConfigWidget
{
public:
    QGroupBox *gbBorders;
    QCheckBox *chkShowFoldingMarkers;
    QCheckBox *chkIconBorder;
    QCheckBox *chkLineNumbers;
    QCheckBox *chkShowLineModification;
    QCheckBox *chkScrollbarMarks;
    QCheckBox *chkScrollbarMiniMap;
    QWidget *miniMapConfigs;
    QCheckBox *chkScrollbarMiniMapAll;
    QLabel *labelMiniMapWidth;
    VIntSpinBox *spBoxMiniMapWidth;
    QLabel *lblShowScrollbars;
    QComboBox *cmbShowScrollbars;
    QGroupBox *gbSortBookmarks;
    QRadioButton *rbSortBookmarksByCreation;
    QRadioButton *rbSortBookmarksByPosition;

    void setupUi(QWidget *widget);
};

#endif
