/*
 * Implements the shared part of form fields and the defaults a back-end may leave as they are.
 * Each public field owns a private part of its kind, which presents the field's state as one text.
 * setValue() and value() reach through q_ptr to the virtual setters and getters of the public
 * field, so the back-end holds the real state. The base setters ignore their argument, so a text
 * set on a field without an override changes nothing.
 */
#include "form.h"
#include "form_p.h"

#include "action.h"

#include <QVariant>

#include <algorithm>

namespace Perusa
{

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

// value() is virtual and asks the back-end's own getters through q_ptr, so call this on a fully
// constructed field, not from a constructor.
void FormFieldPrivate::setDefault()
{
    m_default = value();
}

// Takes ownership of dd, which must come from new because the destructor deletes it. Until q_ptr
// is set in the body, the private part cannot reach the field.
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
    // Setting the action already held must end here, or the delete below would leave the field
    // pointing at a freed object. Null is accepted and just drops the old action.
    if (d->m_activateAction == action)
        return;
    delete d->m_activateAction;
    d->m_activateAction = action;
}

// ---- buttons

FormFieldButtonPrivate::FormFieldButtonPrivate()
    : FormFieldPrivate(FormField::FormButton)
{
}

// QVariant reads an empty text, "0" and "false" in any letter case as false and other texts as
// true, so what value() wrote restores the same state.
void FormFieldButtonPrivate::setValue(const QString &value)
{
    Q_Q(FormFieldButton);
    q->setState(QVariant(value).toBool());
}

QString FormFieldButtonPrivate::value() const
{
    Q_Q(const FormFieldButton);
    return QVariant(q->state()).toString();
}

FormFieldButton::FormFieldButton()
    : FormField(*new FormFieldButtonPrivate)
{
}

FormFieldButton::~FormFieldButton() = default;

void FormFieldButton::setState(bool state)
{
    Q_UNUSED(state);
}

// ---- texts

FormFieldTextPrivate::FormFieldTextPrivate()
    : FormFieldPrivate(FormField::FormText)
{
}

void FormFieldTextPrivate::setValue(const QString &value)
{
    Q_Q(FormFieldText);
    q->setText(value);
}

QString FormFieldTextPrivate::value() const
{
    Q_Q(const FormFieldText);
    return q->text();
}

FormFieldText::FormFieldText()
    : FormField(*new FormFieldTextPrivate)
{
}

FormFieldText::~FormFieldText() = default;

void FormFieldText::setText(const QString &text)
{
    Q_UNUSED(text);
}

bool FormFieldText::isPassword() const
{
    return false;
}

bool FormFieldText::isRichText() const
{
    return false;
}

int FormFieldText::maximumLength() const
{
    return -1;
}

Qt::Alignment FormFieldText::textAlignment() const
{
    return Qt::AlignVCenter | Qt::AlignLeft;
}

bool FormFieldText::canBeSpellChecked() const
{
    return false;
}

// ---- choices

FormFieldChoicePrivate::FormFieldChoicePrivate()
    : FormFieldPrivate(FormField::FormChoice)
{
}

// For "3;x;1" the parts are 3, x and 1; x fails the conversion and is skipped, so the choices 3
// and 1 are set, in that order.
void FormFieldChoicePrivate::setValue(const QString &value)
{
    Q_Q(FormFieldChoice);
    QList<int> choices;
    const QStringList parts = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int index = part.toInt(&ok, 10);
        if (ok)
            choices.append(index);
    }
    if (!choices.isEmpty())
        q->setCurrentChoices(choices);
}

QString FormFieldChoicePrivate::value() const
{
    Q_Q(const FormFieldChoice);
    QList<int> choices = q->currentChoices();
    // Sorts a local copy as numbers, so the order of selection does not show: 10 and 2 give
    // "2;10". Without this an unchanged selection could differ from the recorded default.
    std::sort(choices.begin(), choices.end());
    QStringList parts;
    parts.reserve(choices.size());
    for (int index : qAsConst(choices))
        parts.append(QString::number(index));
    return parts.join(QLatin1Char(';'));
}

FormFieldChoice::FormFieldChoice()
    : FormField(*new FormFieldChoicePrivate)
{
}

FormFieldChoice::~FormFieldChoice() = default;

bool FormFieldChoice::isEditable() const
{
    return false;
}

bool FormFieldChoice::multiSelect() const
{
    return false;
}

void FormFieldChoice::setCurrentChoices(const QList<int> &choices)
{
    Q_UNUSED(choices);
}

QString FormFieldChoice::editChoice() const
{
    return QString();
}

void FormFieldChoice::setEditChoice(const QString &text)
{
    Q_UNUSED(text);
}

Qt::Alignment FormFieldChoice::textAlignment() const
{
    return Qt::AlignVCenter | Qt::AlignLeft;
}

bool FormFieldChoice::canBeSpellChecked() const
{
    return false;
}

}
