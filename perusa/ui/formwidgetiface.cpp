/*
 * Keeps a form widget and its field together and passes placing, sizing and showing on to the
 * widget; both pointers must be valid for as long as this object is used, and neither is deleted
 * here.
 */
#include "formwidgetiface.h"

#include "form.h"

#include <QWidget>

FormWidgetIface::FormWidgetIface(QWidget *widget, Perusa::FormField *field)
    : m_widget(widget)
    , m_field(field)
{
}

FormWidgetIface::~FormWidgetIface() = default;

Perusa::NormalizedRect FormWidgetIface::rect() const
{
    return m_field->rect();
}

void FormWidgetIface::setWidthHeight(int width, int height)
{
    m_widget->resize(width, height);
}

void FormWidgetIface::moveTo(int x, int y)
{
    m_widget->move(x, y);
}

bool FormWidgetIface::setVisibility(bool visible)
{
    if (!m_field->isVisible())
        return false;
    // Read before the widget is hidden, because hiding takes the focus away. Clearing it first
    // also keeps Qt from passing the focus on to the next widget in the tab order.
    const bool hadFocus = m_widget->hasFocus();
    if (hadFocus)
        m_widget->clearFocus();
    m_widget->setVisible(visible);
    return hadFocus;
}

void FormWidgetIface::setCanBeFilled(bool fill)
{
    if (m_widget->isEnabled())
        m_widget->setEnabled(fill);
}

void FormWidgetIface::setPageItem(PageViewItem *pageItem)
{
    m_pageItem = pageItem;
}

PageViewItem *FormWidgetIface::pageItem() const
{
    return m_pageItem;
}

Perusa::FormField *FormWidgetIface::formField() const
{
    return m_field;
}

void FormWidgetIface::setFormWidgetsController(FormWidgetsController *controller)
{
    m_controller = controller;
}

QAbstractButton *FormWidgetIface::button()
{
    return nullptr;
}
