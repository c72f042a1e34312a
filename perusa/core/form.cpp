#include "form.h"
#include "form_p.h"

#include "action.h"

#include <QStringList>
#include <QVariant>

#include <algorithm>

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

namespace Perusa {

namespace {

// The value of a field as one text, by kind.
class FormFieldButtonPrivate : public FormFieldPrivate
{
public:
    FormFieldButtonPrivate()
        : FormFieldPrivate(FormField::FormButton)
    {
    }

    FormFieldButton *button() const { return static_cast<FormFieldButton *>(q_ptr); }
    void setValue(const QString &value) override { button()->setState(QVariant(value).toBool()); }
    QString value() const override { return QVariant(button()->state()).toString(); }
};

class FormFieldTextPrivate : public FormFieldPrivate
{
public:
    FormFieldTextPrivate()
        : FormFieldPrivate(FormField::FormText)
    {
    }

    FormFieldText *field() const { return static_cast<FormFieldText *>(q_ptr); }
    void setValue(const QString &value) override { field()->setText(value); }
    QString value() const override { return field()->text(); }
};

class FormFieldChoicePrivate : public FormFieldPrivate
{
public:
    FormFieldChoicePrivate()
        : FormFieldPrivate(FormField::FormChoice)
    {
    }

    FormFieldChoice *field() const { return static_cast<FormFieldChoice *>(q_ptr); }

    void setValue(const QString &value) override
    {
        QList<int> choices;
        for (const QString &part : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int index = part.toInt(&ok);
            if (ok)
                choices.append(index);
        }
        if (!choices.isEmpty())
            field()->setCurrentChoices(choices);
    }

    QString value() const override
    {
        QList<int> choices = field()->currentChoices();
        std::sort(choices.begin(), choices.end());
        QStringList parts;
        for (int index : qAsConst(choices))
            parts.append(QString::number(index));
        return parts.join(QLatin1Char(';'));
    }
};

}

FormFieldButton::FormFieldButton()
    : FormField(*new FormFieldButtonPrivate)
{
}

FormFieldButton::~FormFieldButton() = default;

void FormFieldButton::setState(bool)
{
}

FormFieldText::FormFieldText()
    : FormField(*new FormFieldTextPrivate)
{
}

FormFieldText::~FormFieldText() = default;

void FormFieldText::setText(const QString &)
{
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
    return Qt::AlignLeft | Qt::AlignVCenter;
}

bool FormFieldText::canBeSpellChecked() const
{
    return false;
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

void FormFieldChoice::setCurrentChoices(const QList<int> &)
{
}

QString FormFieldChoice::editChoice() const
{
    return QString();
}

void FormFieldChoice::setEditChoice(const QString &)
{
}

Qt::Alignment FormFieldChoice::textAlignment() const
{
    return Qt::AlignLeft | Qt::AlignVCenter;
}

bool FormFieldChoice::canBeSpellChecked() const
{
    return false;
}

}
