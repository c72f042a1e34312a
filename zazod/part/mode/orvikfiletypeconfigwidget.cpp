#include "orvikfiletypeconfigwidget.h"

#include "orvikvariablelineedit.h"

#include <vcombobox.h>
#include <vintspinbox.h>
#include <vlineedit.h>
#include <vlocalizedstring.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
template <typename Widget> Widget *named(const char *name)
{
    Widget *widget = new Widget;
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A labelled row of the form; the label is the field's buddy.
template <typename Widget> Widget *formRow(QFormLayout *form, const char *labelName, const char *name, QLabel **label)
{
    Widget *widget = named<Widget>(name);
    *label = named<QLabel>(labelName);
    (*label)->setBuddy(widget);
    form->addRow(*label, widget);
    return widget;
}
}

void Ui_FileTypeConfigWidget::setupUi(QWidget *widget)
{
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("FileTypeConfigWidget"));
    QVBoxLayout *top = new QVBoxLayout(widget);
    top->setContentsMargins(0, 0, 0, 0);

    QHBoxLayout *typeRow = new QHBoxLayout;
    lblFiletype = named<QLabel>("lblFiletype");
    cmbFiletypes = named<VComboBox>("cmbFiletypes");
    btnNew = named<QPushButton>("btnNew");
    btnDelete = named<QPushButton>("btnDelete");
    lblFiletype->setBuddy(cmbFiletypes);
    typeRow->addWidget(lblFiletype);
    typeRow->addWidget(cmbFiletypes);
    typeRow->addWidget(btnNew);
    typeRow->addWidget(btnDelete);
    typeRow->addStretch();
    top->addLayout(typeRow);

    gbProperties = named<QGroupBox>("gbProperties");
    QFormLayout *form = new QFormLayout(gbProperties);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    edtName = formRow<VLineEdit>(form, "lblName", "edtName", &lblName);
    edtSection = formRow<VLineEdit>(form, "lblSection", "edtSection", &lblSection);
    edtVariables = formRow<VariableLineEdit>(form, "lblVariables", "edtVariables", &lblVariables);
    cmbHl = formRow<VComboBox>(form, "lblHl", "cmbHl", &lblHl);
    cmbIndenter = formRow<VComboBox>(form, "lblIndenter", "cmbIndenter", &lblIndenter);
    edtFileExtensions = formRow<VLineEdit>(form, "lblExtensions", "edtFileExtensions", &lblExtensions);

    QHBoxLayout *mimeRow = new QHBoxLayout;
    edtMimeTypes = named<VLineEdit>("edtMimeTypes");
    btnMimeTypes = named<QToolButton>("btnMimeTypes");
    mimeRow->addWidget(edtMimeTypes);
    mimeRow->addWidget(btnMimeTypes);
    lblMimeTypes = named<QLabel>("lblMimeTypes");
    lblMimeTypes->setBuddy(edtMimeTypes);
    form->addRow(lblMimeTypes, mimeRow);

    sbPriority = formRow<VIntSpinBox>(form, "lblPriority", "sbPriority", &lblPriority);
    top->addWidget(gbProperties);

    QHBoxLayout *downloadRow = new QHBoxLayout;
    downloadRow->addStretch();
    btnDownload = named<QPushButton>("btnDownload");
    downloadRow->addWidget(btnDownload);
    top->addLayout(downloadRow);
    top->addStretch();

    retranslateUi(widget);
}

void Ui_FileTypeConfigWidget::retranslateUi(QWidget *)
{
    lblFiletype->setText(i18n("&Filetype:"));
    cmbFiletypes->setWhatsThis(i18n("Select the filetype you want to change."));
    btnNew->setText(i18n("&New"));
    btnNew->setWhatsThis(i18n("Create a new file type."));
    btnDelete->setText(i18n("&Delete"));
    btnDelete->setWhatsThis(i18n("Delete the current file type."));
    gbProperties->setTitle(i18n("Properties"));
    lblName->setText(i18n("&Name:"));
    edtName->setWhatsThis(i18n("The name of the filetype will be the text of the corresponding menu item."));
    lblSection->setText(i18n("&Section:"));
    edtSection->setWhatsThis(i18n("The section name is used to organize the file types in menus."));
    lblVariables->setText(i18n("&Variables:"));
    edtVariables->setWhatsThis(
        i18n("<p>This string allows to configure Zazod's settings for the files selected by this mimetype using "
             "Zazod variables. Almost any configuration option can be set, such as highlight, indent-mode, "
             "encoding, etc.</p><p>For a full list of known variables, see the manual.</p>"));
    lblHl->setText(i18n("&Highlighting:"));
    lblIndenter->setText(i18n("&Indentation Mode:"));
    lblExtensions->setText(i18n("File e&xtensions:"));
    edtFileExtensions->setWhatsThis(
        i18n("The wildcards mask allows to select files by filename. A typical mask uses an asterisk and the file "
             "extension, for example <code>*.txt; *.text</code>. The string is a semicolon-separated list of "
             "masks."));
    lblMimeTypes->setText(i18n("MIME &types:"));
    edtMimeTypes->setWhatsThis(
        i18n("The mime type mask allows to select files by mimetype. The string is a semicolon-separated list of "
             "mimetypes, for example <code>text/plain; text/english</code>."));
    btnMimeTypes->setWhatsThis(i18n("Displays a wizard that helps you easily select mimetypes."));
    lblPriority->setText(i18n("P&riority:"));
    sbPriority->setWhatsThis(i18n("Sets priority for this file type. If more than one file type selects the same "
                                  "file, the one with the highest priority will be used."));
    btnDownload->setText(i18n("Download Highlighting Files..."));
}
