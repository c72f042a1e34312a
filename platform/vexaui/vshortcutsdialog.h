#ifndef VSHORTCUTSDIALOG_H
#define VSHORTCUTSDIALOG_H

// The shortcut editor: the actions of one or more action collections, each
// collection under its title, with their shortcuts; choosing an action and
// typing a key sequence gives it that shortcut. Accepting stores the changed
// shortcuts in each collection's configuration group.

#include "vdialog.h"

class QKeySequenceEdit;
class QTreeWidget;
class QTreeWidgetItem;
class VActionCollection;

class VShortcutsDialog : public VDialog
{
    Q_OBJECT
public:
    enum ActionType {
        WidgetAction = 0x1,
        WindowAction = 0x2,
        ApplicationAction = 0x4,
        GlobalAction = 0x8,
        AllActions = 0xf
    };
    Q_DECLARE_FLAGS(ActionTypes, ActionType)
    enum LetterShortcuts { LetterShortcutsDisallowed = 0, LetterShortcutsAllowed = 1 };

    explicit VShortcutsDialog(ActionTypes types = AllActions,
                              LetterShortcuts allowLetterShortcuts = LetterShortcutsAllowed, QWidget *parent = nullptr);
    ~VShortcutsDialog() override;

    // Lists the collection's actions under title (the program name when empty).
    void addCollection(VActionCollection *collection, const QString &title = QString());
    QList<VActionCollection *> collections() const { return m_collections; }

    // Runs the dialog; when accepted, the new shortcuts are applied and, with
    // saveSettings, stored. The dialog's result.
    int configure(bool saveSettings = true);

    QTreeWidget *actionTree() const { return m_tree; }
    QKeySequenceEdit *sequenceEdit() const { return m_edit; }

private:
    void applyChanges();

    LetterShortcuts m_letters;
    QList<VActionCollection *> m_collections;
    QTreeWidget *m_tree;
    QKeySequenceEdit *m_edit;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VShortcutsDialog::ActionTypes)

#endif
