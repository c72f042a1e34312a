/*
 * Holds the data of one page and announces changes to it, so that whoever displays the page can
 * refresh. The setters store the value and emit changed(), most of them without comparing it to
 * the old one. The widget is only watched, not owned, and the enabled state is passed on to it.
 */
#include "vpagewidgetitem.h"

#include <QPointer>
#include <QWidget>

class VPageWidgetItemPrivate
{
public:
    // Turns null by itself when the widget is deleted elsewhere, so widget() can return null later
    // on.
    QPointer<QWidget> widget;
    QString name;
    QString header;
    // Tells a header set to an empty string, which stays empty, from one never set, which falls
    // back to the name.
    bool headerSet = false;
    VIcon icon;
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
};

VPageWidgetItem::VPageWidgetItem(QWidget *widget, const QString &name)
    : d(new VPageWidgetItemPrivate)
{
    d->widget = widget;
    d->name = name;
}

VPageWidgetItem::~VPageWidgetItem() = default;

QWidget *VPageWidgetItem::widget() const
{
    return d->widget;
}

void VPageWidgetItem::setName(const QString &name)
{
    d->name = name;
    emit changed();
}

QString VPageWidgetItem::name() const
{
    return d->name;
}

void VPageWidgetItem::setHeader(const QString &header)
{
    d->header = header;
    d->headerSet = true;
    emit changed();
}

QString VPageWidgetItem::header() const
{
    return d->headerSet ? d->header : d->name;
}

void VPageWidgetItem::setIcon(const VIcon &icon)
{
    d->icon = icon;
    emit changed();
}

VIcon VPageWidgetItem::icon() const
{
    return d->icon;
}

void VPageWidgetItem::setCheckable(bool checkable)
{
    d->checkable = checkable;
    emit changed();
}

bool VPageWidgetItem::isCheckable() const
{
    return d->checkable;
}
bool VPageWidgetItem::isChecked() const
{
    return d->checked;
}
bool VPageWidgetItem::isEnabled() const
{
    return d->enabled;
}

void VPageWidgetItem::setChecked(bool checked)
{
    // Ignored unless the page is checkable, and toggled() is sent only when the state really
    // changes.
    if (!d->checkable || d->checked == checked) {
        return;
    }
    d->checked = checked;
    emit toggled(checked);
    emit changed();
}

void VPageWidgetItem::setEnabled(bool enabled)
{
    d->enabled = enabled;
    if (d->widget) {
        d->widget->setEnabled(enabled);
    }
    emit changed();
}
