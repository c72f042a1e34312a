/*
 * Holds the widget pointers of the two forms, so that the page can fill and read the fields
 * directly. The pointers have no initial value, which means setupUi() has to run before any is
 * used.
 */
#ifndef ORVIK_SAVECONFIGWIDGETS_H
#define ORVIK_SAVECONFIGWIDGETS_H

// The two forms of the Open/Save page.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class VComboBox;
class VIntSpinBox;
class VLineEdit;

// Everyday file settings. The widgets belong to the one given to setupUi(), not to this object.
class Ui_OpenSaveConfigWidget
{
public:
    QGroupBox *gbFileFormat;
    QLabel *lblEncoding;
    VComboBox *cmbEncoding;
    QLabel *lblEncodingDetection;
    VComboBox *cmbEncodingDetection;
    QLabel *lblEncodingDetection2;
    VComboBox *cmbEncodingFallback;
    QLabel *lblEOL;
    VComboBox *cmbEOL;
    QCheckBox *chkDetectEOL;
    QCheckBox *chkEnableBOM;
    QLabel *label;
    QSpinBox *lineLengthLimit;
    QGroupBox *gbCleanups;
    QLabel *lblRemoveTrailingSpaces;
    QComboBox *cbRemoveTrailingSpaces;
    QCheckBox *chkNewLineAtEof;

    void setupUi(QWidget *widget);
};

// Rarely changed settings, kept apart because the page shows them on a second tab.
class Ui_OpenSaveConfigAdvWidget
{
public:
    QGroupBox *gbConfigFile;
    QLabel *label;
    VIntSpinBox *sbConfigFileSearchDepth;
    QGroupBox *gbBackup;
    QCheckBox *chkBackupLocalFiles;
    QCheckBox *chkBackupRemoteFiles;
    QLabel *label_5;
    VLineEdit *edtBackupPrefix;
    QLabel *label_6;
    VLineEdit *edtBackupSuffix;
    QCheckBox *chkNoSync;

    void setupUi(QWidget *widget);
};

#endif
