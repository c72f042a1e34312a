#ifndef ORVIK_FILETYPECONFIGWIDGET_H
#define ORVIK_FILETYPECONFIGWIDGET_H

// The form of the file-type page.

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class VComboBox;
class VIntSpinBox;
class VLineEdit;
class VariableLineEdit;

class Ui_FileTypeConfigWidget
{
public:
    QLabel *lblFiletype;
    VComboBox *cmbFiletypes;
    QPushButton *btnNew;
    QPushButton *btnDelete;
    QGroupBox *gbProperties;
    QLabel *lblName;
    VLineEdit *edtName;
    QLabel *lblSection;
    VLineEdit *edtSection;
    QLabel *lblVariables;
    VariableLineEdit *edtVariables;
    QLabel *lblHl;
    VComboBox *cmbHl;
    QLabel *lblIndenter;
    VComboBox *cmbIndenter;
    QLabel *lblExtensions;
    VLineEdit *edtFileExtensions;
    QLabel *lblMimeTypes;
    VLineEdit *edtMimeTypes;
    QToolButton *btnMimeTypes;
    QLabel *lblPriority;
    VIntSpinBox *sbPriority;
    QPushButton *btnDownload;

    void setupUi(QWidget *widget);
    void retranslateUi(QWidget *widget);
};

#endif
