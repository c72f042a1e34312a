/*
 * Keeps the default shortcuts in the private object and leaves the active ones to QAction. The
 * shortcut setters write to each place whose flag is given, while the getters answer from one
 * place. QAction's own setters, called through a QAction pointer, reach just the active shortcuts.
 */
#include "vaction.h"

class VActionPrivate
{
public:
    QList<QKeySequence> defaultShortcuts;
    bool configurable = true;
};

VAction::VAction(QObject *parent)
    : QWidgetAction(parent)
    , d(new VActionPrivate)
{
}

VAction::VAction(const QString &text, QObject *parent)
    : QWidgetAction(parent)
    , d(new VActionPrivate)
{
    setText(text);
}

VAction::VAction(const QIcon &icon, const QString &text, QObject *parent)
    : QWidgetAction(parent)
    , d(new VActionPrivate)
{
    setIcon(icon);
    setText(text);
}

VAction::~VAction() = default;

QList<QKeySequence> VAction::shortcuts(ShortcutTypes type) const
{
    // With both flags set the default list wins; the two are not merged.
    if (type & DefaultShortcut) {
        return d->defaultShortcuts;
    }
    return QAction::shortcuts();
}

QKeySequence VAction::shortcut(ShortcutTypes type) const
{
    const QList<QKeySequence> all = shortcuts(type);
    return all.isEmpty() ? QKeySequence() : all.first();
}

void VAction::setShortcut(const QKeySequence &shortcut, ShortcutTypes type)
{
    // An empty sequence clears the list instead of leaving one entry that is empty.
    setShortcuts(shortcut.isEmpty() ? QList<QKeySequence>() : QList<QKeySequence>{shortcut}, type);
}

void VAction::setShortcuts(const QList<QKeySequence> &shortcuts, ShortcutTypes type)
{
    if (type & DefaultShortcut) {
        d->defaultShortcuts = shortcuts;
    }
    if (type & ActiveShortcut) {
        QAction::setShortcuts(shortcuts);
    }
}

bool VAction::isShortcutConfigurable() const
{
    return d->configurable;
}

void VAction::setShortcutConfigurable(bool configurable)
{
    d->configurable = configurable;
}

void VAction::setHelpText(const QString &text)
{
    setStatusTip(text);
    setToolTip(text);
    // Existing what's-this text stays, so a second call changes the tips but not this.
    if (whatsThis().isEmpty()) {
        setWhatsThis(text);
    }
}
