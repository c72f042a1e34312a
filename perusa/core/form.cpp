#include "form.h"
#include "form_p.h"

#include "action.h"

namespace Perusa {

FormFieldPrivate::FormFieldPrivate(FormField::FieldType type)
    : m_type(type)
    , m_activateAction(nullptr)
    , q_ptr(nullptr)
{
}

FormFieldPrivate::~FormFieldPrivate()
{
    delete m_activateAction;
}

void FormFieldPrivate::setDefault()
{
    m_default = value();
}

FormField::FormField(FormFieldPrivate &dd)
    : d_ptr(&dd)
{
    d_ptr->q_ptr = this;
}

FormField::~FormField()
{
    delete d_ptr;
}

bool FormField::isReadOnly() const
{
    return false;
}

bool FormField::isVisible() const
{
    return true;
}

FormField::FieldType FormField::type() const
{
    Q_D(const FormField);
    return d->m_type;
}

Action *FormField::activationAction() const
{
    Q_D(const FormField);
    return d->m_activateAction;
}

void FormField::setActivationAction(Action *action)
{
    Q_D(FormField);
    if (d->m_activateAction == action)
        return;
    delete d->m_activateAction;
    d->m_activateAction = action;
}

}
