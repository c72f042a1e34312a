#include "vtoggleaction.h"

class VToggleActionPrivate
{
public:
    bool hasCheckedItem = false;
    VGuiItem checkedItem;
    QString uncheckedText;
    QIcon uncheckedIcon;
};

VToggleAction::VToggleAction(QObject *parent)
    : VAction(parent)
    , d(new VToggleActionPrivate)
{
    init();
}

VToggleAction::VToggleAction(const QString &text, QObject *parent)
    : VAction(text, parent)
    , d(new VToggleActionPrivate)
{
    init();
}

VToggleAction::VToggleAction(const QIcon &icon, const QString &text, QObject *parent)
    : VAction(icon, text, parent)
    , d(new VToggleActionPrivate)
{
    init();
}

VToggleAction::~VToggleAction() = default;

void VToggleAction::init()
{
    setCheckable(true);
    connect(this, &QAction::toggled, this, &VToggleAction::slotToggled);
}

void VToggleAction::setCheckedState(const VGuiItem &checkedItem)
{
    if (!d->hasCheckedItem) {
        d->uncheckedText = text();
        d->uncheckedIcon = icon();
    }
    d->checkedItem = checkedItem;
    d->hasCheckedItem = !checkedItem.text().isEmpty();
    updateLook(isChecked());
}

void VToggleAction::updateLook(bool checked)
{
    if (!d->hasCheckedItem) {
        return;
    }
    if (checked) {
        setText(d->checkedItem.text());
        if (d->checkedItem.hasIcon()) {
            setIcon(d->checkedItem.icon());
        }
        if (!d->checkedItem.toolTip().isEmpty()) {
            setToolTip(d->checkedItem.toolTip());
        }
    } else {
        setText(d->uncheckedText);
        setIcon(d->uncheckedIcon);
    }
}

void VToggleAction::slotToggled(bool checked)
{
    updateLook(checked);
}
