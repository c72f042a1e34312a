/*
 * Builds the widgets of the repository form and lays them out in two columns, with the file type
 * list across the full width below. EditRepository inherits this class, so it uses the widget
 * pointers as its own members. They are unset until setupUi() has run, which must therefore come
 * before any other use. The widgets are created here, while their contents, validation and signal
 * connections are left to the dialog.
 */
#ifndef EDITREPOSITORYBASE_H
#define EDITREPOSITORYBASE_H

// The form of the repository editor: name, namespace, licence, authors and
// the file types the snippets apply to.

#include "snippetformhelpers.h"

#include <vlineedit.h>
#include <vlocalizedstring.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>

class Ui_EditRepositoryBase
{
public:
    QVBoxLayout *verticalLayout_2;
    QWidget *widget;
    QFormLayout *formLayout;
    QLabel *repoNameLabel;
    VLineEdit *repoNameEdit;
    QLabel *repoNamespaceLabel;
    VLineEdit *repoNamespaceEdit;
    QLabel *repoLicenseLabel;
    QComboBox *repoLicenseEdit;
    QLabel *repoAuthorsLabel;
    VLineEdit *repoAuthorsEdit;
    QLabel *repoFileTypesLabel;
    QLabel *repoFileTypesListLabel;
    QListWidget *repoFileTypesList;

    void setupUi(QWidget *base)
    {
        base->setObjectName(QStringLiteral("EditRepositoryBase"));
        base->resize(500, 323);
        base->setMinimumWidth(500);
        // Passing the base widget installs this as its layout, which is how the dialog can reach
        // it through form->layout() to remove the margins.
        verticalLayout_2 = new QVBoxLayout(base);
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        widget = new QWidget(base);
        widget->setObjectName(QStringLiteral("widget"));
        formLayout = new QFormLayout(widget);
        formLayout->setObjectName(QStringLiteral("formLayout"));
        // Fields whose size policy is expanding take up the extra width when the dialog is
        // enlarged; others stay at their size hint.
        formLayout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);

        repoNameLabel = SnippetForm::label(widget, "repoNameLabel", i18n("&Name:"));
        repoNameEdit = SnippetForm::lineEdit(widget, "repoNameEdit");
        // EditRepository::validate() enforces this rule by disabling OK and Apply.
        repoNameEdit->setToolTip(i18n("The name of the repository. Must not be empty or contain forward slashes (/)."));
        SnippetForm::addRow(formLayout, 0, repoNameLabel, repoNameEdit);

        repoNamespaceLabel = SnippetForm::label(widget, "repoNamespaceLabel", i18n("Na&mespace:"));
        repoNamespaceEdit = SnippetForm::lineEdit(widget, "repoNamespaceEdit");
        repoNamespaceEdit->setToolTip(
            i18n("<p>If non-empty this will be used as a prefix for all snippets in this repository during code "
                 "completion.</p>\n<p><b>Note:</b> No spaces allowed.</p>"));
        SnippetForm::addRow(formLayout, 1, repoNamespaceLabel, repoNamespaceEdit);

        repoLicenseLabel = SnippetForm::label(widget, "repoLicenseLabel", i18n("&License:"));
        // Left empty here; the dialog adds the licences and makes the box editable.
        repoLicenseEdit = new QComboBox(widget);
        repoLicenseEdit->setObjectName(QStringLiteral("repoLicenseEdit"));
        SnippetForm::addRow(formLayout, 2, repoLicenseLabel, repoLicenseEdit);

        repoAuthorsLabel = SnippetForm::label(widget, "repoAuthorsLabel", i18n("&Authors:"));
        repoAuthorsEdit = SnippetForm::lineEdit(widget, "repoAuthorsEdit");
        SnippetForm::addRow(formLayout, 3, repoAuthorsLabel, repoAuthorsEdit);

        repoFileTypesLabel = SnippetForm::label(widget, "repoFileTypesLabel", i18n("&File types:"));
        // Has no text yet: EditRepository::updateFileTypes() shows the selected types here, or a
        // hint when none is selected.
        repoFileTypesListLabel = new QLabel(widget);
        repoFileTypesListLabel->setObjectName(QStringLiteral("repoFileTypesListLabel"));
        formLayout->setWidget(4, QFormLayout::LabelRole, repoFileTypesLabel);
        formLayout->setWidget(4, QFormLayout::FieldRole, repoFileTypesListLabel);

        repoFileTypesList = new QListWidget(widget);
        repoFileTypesList->setObjectName(QStringLiteral("repoFileTypesList"));
        // Row 5 spans both columns, below the caption and summary that share row 4.
        formLayout->setWidget(5, QFormLayout::SpanningRole, repoFileTypesList);
        // The caption's neighbour in row 4 is only a label, so the buddy is set by hand to let the
        // "&F" shortcut move the focus to the list.
        repoFileTypesLabel->setBuddy(repoFileTypesList);

        verticalLayout_2->addWidget(widget);
    }
};

#endif
