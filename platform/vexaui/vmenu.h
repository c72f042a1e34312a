#ifndef VMENU_H
#define VMENU_H

// A popup menu that can carry title entries, and the way every popup menu
// of the platform is run: through the dialog responder when one is
// installed, so that a test chooses an entry by its text.

#include <QMenu>

class VMenu : public QMenu
{
    Q_OBJECT
public:
    explicit VMenu(QWidget *parent = nullptr);
    VMenu(const QString &title, QWidget *parent = nullptr);
    ~VMenu() override;

    // A non-clickable title entry, before the given action or at the end.
    QAction *addTitle(const QString &text, QAction *before = nullptr);
    QAction *addTitle(const QIcon &icon, const QString &text, QAction *before = nullptr);

    // Shows menu at globalPos and waits for the user's choice; returns the
    // chosen entry (already triggered) or null. With an installed responder
    // the menu is not shown: the responder names the entry.
    static QAction *execPopup(QMenu *menu, const QPoint &globalPos, QAction *at = nullptr);

    using QMenu::exec;
    QAction *exec(const QPoint &globalPos, QAction *at = nullptr) { return execPopup(this, globalPos, at); }

    // The texts of the menu's entries, a sub-menu's entries after the
    // sub-menu's own as "Sub-menu/Entry"; separators are left out.
    static QStringList entryTexts(const QMenu *menu);

    // The menu shown on a right click on one of the entries; made on first
    // use, owned by this menu. Listeners of aboutToShowContextMenu fill it.
    QMenu *contextMenu();
    // Asks the listeners to fill the context menu of action and shows it
    // at globalPos when it has entries (as a right click on the entry does).
    void showContextMenu(QAction *action, const QPoint &globalPos);

Q_SIGNALS:
    void aboutToShowContextMenu(VMenu *menu, QAction *menuAction, QMenu *contextMenu);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QMenu *m_contextMenu = nullptr;
};

#endif
