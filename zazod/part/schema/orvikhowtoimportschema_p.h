/*
 * Lays out three radio buttons and a name field in the widget passed to setupUi, and keeps the
 * field enabled only while the new-schema button is checked. requestSchemaName adjusts the texts
 * and reads the answer through the public pointers.
 */
#ifndef ORVIKHOWTOIMPORTSCHEMA_P_H
#define ORVIKHOWTOIMPORTSCHEMA_P_H

// The form of the question how a whole schema is to be imported: over the
// current schema, over an existing one of the file's name, or as a new one.

#include "orvikformbuilder_p.h"

#include <QLineEdit>
#include <QSpacerItem>

// The pointers have no value until setupUi has run. The widgets behind them belong to the widget
// given to it, so they must not be used once that is gone.
class Ui_ZazodHowToImportSchema
{
public:
    QVBoxLayout *verticalLayout;
    QLabel *label;
    QRadioButton *radioReplaceCurrent;
    QRadioButton *radioReplaceExisting;
    QHBoxLayout *horizontalLayout;
    QRadioButton *radioAsNew;
    QLineEdit *newName;

    void setupUi(QWidget *widget)
    {
        widget->setObjectName(QStringLiteral("ZazodHowToImportSchema"));
        widget->resize(400, 300);
        verticalLayout = new QVBoxLayout(widget);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        label = ZazodForm::label(verticalLayout, "label", i18n("How do you want to import the schema?"));
        radioReplaceCurrent = ZazodForm::add<QRadioButton>(verticalLayout, "radioReplaceCurrent",
                                                           i18n("Replace current schema?"));
        radioReplaceCurrent->setChecked(true);
        // The %1 stays in the text here; requestSchemaName either replaces the whole text or hides
        // the button.
        radioReplaceExisting = ZazodForm::add<QRadioButton>(verticalLayout, "radioReplaceExisting",
                                                            i18n("Replace existing schema %1"));
        horizontalLayout = ZazodForm::row(verticalLayout);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        radioAsNew = ZazodForm::add<QRadioButton>(horizontalLayout, "radioAsNew", i18n("Import as new schema:"));
        newName = ZazodForm::add<QLineEdit>(horizontalLayout, "newName");
        // Matches the unchecked button at the start, since toggled fires only on a change.
        newName->setEnabled(false);
        verticalLayout->addItem(new QSpacerItem(20, 179, QSizePolicy::Minimum, QSizePolicy::Expanding));
        QObject::connect(radioAsNew, &QRadioButton::toggled, newName, &QLineEdit::setEnabled);
    }
};

#endif
