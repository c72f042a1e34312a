#ifndef EDITSNIPPETBASE_H
#define EDITSNIPPETBASE_H

// The form of the snippet editor: a warning bar, the fields shown during
// completion and the shortcut above two tabs for the snippet text and the
// repository's script.

#include "snippetformhelpers.h"

#include <vlineedit.h>
#include <vlocalizedstring.h>
#include <vmessagewidget.h>
#include <vshortcutwidget.h>
#include <vtabwidget.h>

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

class Ui_EditSnippetBase
{
public:
    QVBoxLayout *verticalLayout;
    VMessageWidget *messageWidget;
    QFormLayout *formLayout;
    QLabel *snippetName;
    VLineEdit *snippetNameEdit;
    QLabel *snippetPrefixLabel;
    VLineEdit *snippetPrefixEdit;
    QLabel *snippetArgumentsLabel;
    VLineEdit *snippetArgumentsEdit;
    QLabel *snippetPostfixLabel;
    VLineEdit *snippetPostfixEdit;
    QLabel *snippetShortcutLabel;
    VShortcutWidget *snippetShortcutWidget;
    VTabWidget *editorTabs;
    QWidget *snippetTab;
    QWidget *scriptTab;

    void setupUi(QWidget *base)
    {
        base->setObjectName(QStringLiteral("EditSnippetBase"));
        base->resize(500, 525);
        base->setMinimumWidth(500);
        verticalLayout = new QVBoxLayout(base);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

        messageWidget = new VMessageWidget(base);
        messageWidget->setObjectName(QStringLiteral("messageWidget"));
        messageWidget->setCloseButtonVisible(false);
        messageWidget->setMessageType(VMessageWidget::Warning);
        messageWidget->hide();
        verticalLayout->addWidget(messageWidget);

        formLayout = new QFormLayout;
        formLayout->setObjectName(QStringLiteral("formLayout"));
        formLayout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
        snippetName = SnippetForm::label(base, "snippetName", i18n("&Name:"));
        snippetNameEdit = SnippetForm::lineEdit(
            base, "snippetNameEdit",
            i18n("<p>The name will also be used as the identifier during code completion.</p>\n"
                 "<p><b>Note:</b> No spaces allowed.</p>"));
        SnippetForm::addRow(formLayout, 0, snippetName, snippetNameEdit);
        snippetPrefixLabel = SnippetForm::label(base, "snippetPrefixLabel", i18n("Display &Prefix:"));
        snippetPrefixEdit = SnippetForm::lineEdit(base, "snippetPrefixEdit",
                                                  i18n("The display prefix will be shown during code completion."));
        SnippetForm::addRow(formLayout, 1, snippetPrefixLabel, snippetPrefixEdit);
        snippetArgumentsLabel = SnippetForm::label(base, "snippetArgumentsLabel", i18n("Display &Arguments:"));
        snippetArgumentsEdit = SnippetForm::lineEdit(base, "snippetArgumentsEdit",
                                                     i18n("The arguments will be shown during code completion."));
        SnippetForm::addRow(formLayout, 2, snippetArgumentsLabel, snippetArgumentsEdit);
        snippetPostfixLabel = SnippetForm::label(base, "snippetPostfixLabel", i18n("Display P&ostfix:"));
        snippetPostfixEdit = SnippetForm::lineEdit(base, "snippetPostfixEdit",
                                                   i18n("The postfix will be shown during code completion."));
        SnippetForm::addRow(formLayout, 3, snippetPostfixLabel, snippetPostfixEdit);
        snippetShortcutLabel = SnippetForm::label(base, "snippetShortcutLabel", i18n("Shortcut:"));
        snippetShortcutWidget = new VShortcutWidget(base);
        snippetShortcutWidget->setObjectName(QStringLiteral("snippetShortcutWidget"));
        formLayout->setWidget(4, QFormLayout::LabelRole, snippetShortcutLabel);
        formLayout->setWidget(4, QFormLayout::FieldRole, snippetShortcutWidget);
        verticalLayout->addLayout(formLayout);

        editorTabs = new VTabWidget(base);
        editorTabs->setObjectName(QStringLiteral("editorTabs"));
        snippetTab = new QWidget;
        snippetTab->setObjectName(QStringLiteral("snippetTab"));
        editorTabs->addTab(snippetTab, i18n("&Snippet"));
        scriptTab = new QWidget;
        scriptTab->setObjectName(QStringLiteral("scriptTab"));
        editorTabs->addTab(scriptTab, i18n("S&cripts"));
        editorTabs->setCurrentIndex(0);
        verticalLayout->addWidget(editorTabs);

        QWidget::setTabOrder(snippetPrefixEdit, snippetArgumentsEdit);
        QWidget::setTabOrder(snippetArgumentsEdit, snippetPostfixEdit);
    }
};

#endif
