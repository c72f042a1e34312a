#ifndef PERUSA_FORMWIDGETIFACE_H
#define PERUSA_FORMWIDGETIFACE_H

#include "area.h"

class FormWidgetsController;
class PageViewItem;
class QAbstractButton;
class QWidget;

namespace Perusa
{
class FormField;
}

// What every form-field widget over a page carries beside its widget class:
// the page view places, sizes and shows any of them through it, and hands
// it the page item and the controller. The widget owns it (as its second
// base); deleting it deletes the widget.
class FormWidgetIface
{
public:
    FormWidgetIface(QWidget *widget, Perusa::FormField *field);
    virtual ~FormWidgetIface();

    // The field's rectangle on its page.
    Perusa::NormalizedRect rect() const;
    void setWidthHeight(int width, int height);
    void moveTo(int x, int y);
    // Shows or hides the widget, unless the field itself is invisible (then
    // nothing happens and the result is false). True when the widget had
    // the keyboard focus, which it gives up.
    bool setVisibility(bool visible);
    // Only switches an enabled widget: one made disabled (a read-only
    // field) stays so.
    void setCanBeFilled(bool fill);

    void setPageItem(PageViewItem *pageItem);
    PageViewItem *pageItem() const;
    Perusa::FormField *formField() const;

    virtual void setFormWidgetsController(FormWidgetsController *controller);
    // The check box or radio button itself; none for other widgets.
    virtual QAbstractButton *button();

protected:
    FormWidgetsController *m_controller = nullptr;

private:
    QWidget *m_widget;
    Perusa::FormField *m_field;
    PageViewItem *m_pageItem = nullptr;
};

#endif
