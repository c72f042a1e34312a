#ifndef PERUSA_FORM_H
#define PERUSA_FORM_H

#include "area.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Perusa
{

class Action;
class FormFieldPrivate;
class FormFieldButtonPrivate;
class FormFieldTextPrivate;
class FormFieldChoicePrivate;

// One fillable field of a form on a page; back-ends derive from it and the
// page owns the fields it is given.
class FormField
{
public:
    enum FieldType { FormButton = 0, FormText = 1, FormChoice = 2 };

    virtual ~FormField();

    virtual NormalizedRect rect() const = 0;
    virtual int id() const = 0;
    virtual QString name() const = 0;
    virtual QString uiName() const = 0;
    virtual bool isReadOnly() const;
    virtual bool isVisible() const;

    FieldType type() const;
    Action *activationAction() const;
    void setActivationAction(Action *action);

protected:
    explicit FormField(FormFieldPrivate &dd);

    FormFieldPrivate *const d_ptr;

private:
    Q_DECLARE_PRIVATE(FormField)
    Q_DISABLE_COPY(FormField)
    friend class PagePrivate;
    friend class Page;
};

// A push button, check box or radio button.
class FormFieldButton : public FormField
{
public:
    enum ButtonType { Push = 0, CheckBox = 1, Radio = 2 };

    ~FormFieldButton() override;

    virtual ButtonType buttonType() const = 0;
    virtual QString caption() const = 0;
    virtual bool state() const = 0;
    // Does nothing unless a back-end makes the button changeable.
    virtual void setState(bool state);
    // The identifiers of the buttons of this one's group.
    virtual QList<int> siblings() const = 0;

protected:
    FormFieldButton();

private:
    Q_DECLARE_PRIVATE(FormFieldButton)
    Q_DISABLE_COPY(FormFieldButton)
};

// A line, a block of text or a file name to fill in.
class FormFieldText : public FormField
{
public:
    enum TextType { Normal = 0, Multiline = 1, FileSelect = 2 };

    ~FormFieldText() override;

    virtual TextType textType() const = 0;
    virtual QString text() const = 0;
    // Does nothing unless a back-end makes the text changeable.
    virtual void setText(const QString &text);
    virtual bool isPassword() const;
    virtual bool isRichText() const;
    // -1 for no limit.
    virtual int maximumLength() const;
    virtual Qt::Alignment textAlignment() const;
    virtual bool canBeSpellChecked() const;

protected:
    FormFieldText();

private:
    Q_DECLARE_PRIVATE(FormFieldText)
    Q_DISABLE_COPY(FormFieldText)
};

// A combo box or a list box; the current choices index into choices().
class FormFieldChoice : public FormField
{
public:
    enum ChoiceType { ComboBox = 0, ListBox = 1 };

    ~FormFieldChoice() override;

    virtual ChoiceType choiceType() const = 0;
    virtual QStringList choices() const = 0;
    virtual bool isEditable() const;
    virtual bool multiSelect() const;
    virtual QList<int> currentChoices() const = 0;
    // Does nothing unless a back-end makes the choice changeable.
    virtual void setCurrentChoices(const QList<int> &choices);
    virtual QString editChoice() const;
    virtual void setEditChoice(const QString &text);
    virtual Qt::Alignment textAlignment() const;
    virtual bool canBeSpellChecked() const;

protected:
    FormFieldChoice();

private:
    Q_DECLARE_PRIVATE(FormFieldChoice)
    Q_DISABLE_COPY(FormFieldChoice)
};

}

#endif
