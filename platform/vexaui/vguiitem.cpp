/*
 * Describes a button as a value that can be copied around and applied to a QPushButton later.
 * Copies share one data object, and a setter called on one of them detaches it first, so the
 * others keep their content.
 */
#include "vguiitem.h"

#include "vicon.h"

#include <QPushButton>
#include <QSharedData>

// The reference count that QSharedDataPointer needs comes from QSharedData. A new item is enabled
// and has empty strings.
class VGuiItemPrivate : public QSharedData
{
public:
    QString text;
    QString iconName;
    QString toolTip;
    QString whatsThis;
    bool enabled = true;
};

VGuiItem::VGuiItem()
    : d(new VGuiItemPrivate)
{
}

VGuiItem::VGuiItem(const QString &text, const QString &iconName, const QString &toolTip, const QString &whatsThis)
    : d(new VGuiItemPrivate)
{
    d->text = text;
    d->iconName = iconName;
    d->toolTip = toolTip;
    d->whatsThis = whatsThis;
}

// Defaulted here and not in the header because QSharedDataPointer needs the complete
// VGuiItemPrivate to copy or release it.
VGuiItem::VGuiItem(const VGuiItem &other) = default;
VGuiItem &VGuiItem::operator=(const VGuiItem &other) = default;
VGuiItem::~VGuiItem() = default;

QString VGuiItem::text() const
{
    return d->text;
}

QString VGuiItem::plainText() const
{
    QString plain;
    plain.reserve(d->text.size());
    for (int i = 0; i < d->text.size(); ++i) {
        // A double mark yields one "&" and skips its partner, while a single one is dropped, even
        // at the end of the text. "Save && &Close" becomes "Save & Close".
        if (d->text.at(i) == QLatin1Char('&')) {
            if (i + 1 < d->text.size() && d->text.at(i + 1) == QLatin1Char('&')) {
                plain += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        plain += d->text.at(i);
    }
    return plain;
}

QString VGuiItem::iconName() const
{
    return d->iconName;
}
QIcon VGuiItem::icon() const
{
    // An empty name skips the theme lookup and gives a null icon.
    return d->iconName.isEmpty() ? QIcon() : VIcon(d->iconName);
}
bool VGuiItem::hasIcon() const
{
    return !d->iconName.isEmpty();
}
QString VGuiItem::toolTip() const
{
    return d->toolTip;
}
QString VGuiItem::whatsThis() const
{
    return d->whatsThis;
}
bool VGuiItem::isEnabled() const
{
    return d->enabled;
}

void VGuiItem::setText(const QString &text)
{
    d->text = text;
}
void VGuiItem::setIconName(const QString &iconName)
{
    d->iconName = iconName;
}
void VGuiItem::setToolTip(const QString &toolTip)
{
    d->toolTip = toolTip;
}
void VGuiItem::setWhatsThis(const QString &whatsThis)
{
    d->whatsThis = whatsThis;
}
void VGuiItem::setEnabled(bool enabled)
{
    d->enabled = enabled;
}

// Overwrites all five properties, so empty fields clear what the button had and its enabled state
// follows the item. A null button is ignored.
void VGuiItem::apply(QPushButton *button) const
{
    if (!button) {
        return;
    }
    button->setText(d->text);
    button->setIcon(icon());
    button->setToolTip(d->toolTip);
    button->setWhatsThis(d->whatsThis);
    button->setEnabled(d->enabled);
}
