#ifndef SNIPPETFORMHELPERS_H
#define SNIPPETFORMHELPERS_H

// What the forms of the two snippet editors build their rows with: named
// labels and line edits, and a label-and-field row whose label is the
// field's buddy.

#include <vlineedit.h>

#include <QFormLayout>
#include <QLabel>

namespace SnippetForm
{
inline QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

inline VLineEdit *lineEdit(QWidget *parent, const char *name, const QString &toolTip = QString())
{
    auto *edit = new VLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (!toolTip.isEmpty())
        edit->setToolTip(toolTip);
    return edit;
}

inline void addRow(QFormLayout *form, int row, QLabel *label, QWidget *field)
{
    form->setWidget(row, QFormLayout::LabelRole, label);
    form->setWidget(row, QFormLayout::FieldRole, field);
    label->setBuddy(field);
}
}

#endif
