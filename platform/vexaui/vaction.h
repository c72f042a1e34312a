/*
 * Declares an action with two shortcut lists chosen by flags. Reading uses the active list unless
 * told otherwise, but writing goes to both, so a plain setShortcut() also moves the default. Pass
 * ActiveShortcut alone for a user's change.
 */
#ifndef VACTION_H
#define VACTION_H

// The platform's action: a QAction that also keeps a default shortcut beside
// the active one, so a user-changed shortcut can be reset.

#include <QFlags>
#include <QKeySequence>
#include <QList>
#include <QWidgetAction>

class VActionPrivate;

class VAction : public QWidgetAction
{
    Q_OBJECT
public:
    // Bit values, so they can be combined: 0x1 | 0x2 is 0x3.
    enum ShortcutType { ActiveShortcut = 0x1, DefaultShortcut = 0x2 };
    Q_DECLARE_FLAGS(ShortcutTypes, ShortcutType)

    explicit VAction(QObject *parent = nullptr);
    VAction(const QString &text, QObject *parent);
    VAction(const QIcon &icon, const QString &text, QObject *parent);
    // Defined in the source file, where VActionPrivate is complete, as QScopedPointer needs to
    // delete it.
    ~VAction() override;

    QList<QKeySequence> shortcuts(ShortcutTypes type = ActiveShortcut) const;
    QKeySequence shortcut(ShortcutTypes type = ActiveShortcut) const;
    void setShortcut(const QKeySequence &shortcut,
                     ShortcutTypes type = ShortcutTypes(ActiveShortcut | DefaultShortcut));
    void setShortcuts(const QList<QKeySequence> &shortcuts,
                      ShortcutTypes type = ShortcutTypes(ActiveShortcut | DefaultShortcut));
    bool isShortcutConfigurable() const;
    void setShortcutConfigurable(bool configurable);
    void setHelpText(const QString &text);

private:
    QScopedPointer<VActionPrivate> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VAction::ShortcutTypes)

#endif
