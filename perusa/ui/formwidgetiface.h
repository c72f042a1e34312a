#ifndef PERUSA_FORMWIDGETIFACE_H
#define PERUSA_FORMWIDGETIFACE_H

#include "area.h"

class QWidget;
class FormWidgetsController;
class PageViewItem;

namespace Perusa {
class FormField;
}

// What every form-field widget over a page carries beside its widget class:
// the page view places, sizes and shows any of them through it. The widget
// owns it (as its second base); deleting it deletes the widget.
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

    Perusa::FormField *formField() const;

    // Only enables a widget that is enabled already; a read-only field's
    // widget stays disabled.
    void setCanBeFilled(bool fill);
    void setPageItem(PageViewItem *item);
    PageViewItem *pageItem() const;
    virtual void setFormWidgetsController(FormWidgetsController *controller);

private:
    QWidget *m_widget;
    Perusa::FormField *m_field;
    PageViewItem *m_pageItem = nullptr;
    FormWidgetsController *m_controller = nullptr;
};

#endif
