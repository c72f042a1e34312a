#ifndef PERUSA_FORM_H
#define PERUSA_FORM_H

#include "area.h"

#include <QString>

namespace Perusa {

class Action;
class FormFieldPrivate;

// One fillable field of a form on a page; back-ends derive from it and the
// page owns the fields it is given.
class FormField
{
public:
    enum FieldType {
        FormButton = 0,
        FormText = 1,
        FormChoice = 2
    };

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

}

#endif
