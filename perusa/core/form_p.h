#ifndef PERUSA_FORM_P_H
#define PERUSA_FORM_P_H

#include "form.h"

#include <QString>

namespace Perusa
{

// The private part of a field: its kind, the value it had when the page
// received it, and the value as one text, read and written by kind.
class FormFieldPrivate
{
public:
    explicit FormFieldPrivate(FormField::FieldType type);
    virtual ~FormFieldPrivate();

    virtual void setValue(const QString &value) = 0;
    virtual QString value() const = 0;

    // Records the current value as the one to compare later edits with.
    void setDefault();

    FormField::FieldType m_type;
    QString m_default;
    Action *m_activateAction;
    FormField *q_ptr;

    Q_DECLARE_PUBLIC(FormField)
    Q_DISABLE_COPY(FormFieldPrivate)
};

// A button's value is its state as "true" or "false".
class FormFieldButtonPrivate : public FormFieldPrivate
{
public:
    FormFieldButtonPrivate();

    void setValue(const QString &value) override;
    QString value() const override;

    Q_DECLARE_PUBLIC(FormFieldButton)
};

// A text field's value is its text.
class FormFieldTextPrivate : public FormFieldPrivate
{
public:
    FormFieldTextPrivate();

    void setValue(const QString &value) override;
    QString value() const override;

    Q_DECLARE_PUBLIC(FormFieldText)
};

// A choice field's value is its current choices, ascending, joined by ";";
// a value without any number in it changes nothing.
class FormFieldChoicePrivate : public FormFieldPrivate
{
public:
    FormFieldChoicePrivate();

    void setValue(const QString &value) override;
    QString value() const override;

    Q_DECLARE_PUBLIC(FormFieldChoice)
};

}

#endif
