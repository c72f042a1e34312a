#ifndef VACTIONMENU_H
#define VACTIONMENU_H

// An action that carries a drop-down menu of its own (owned by the action).

#include "vaction.h"

class VMenu;
class VActionMenuPrivate;

class VActionMenu : public VAction
{
    Q_OBJECT
public:
    explicit VActionMenu(QObject *parent = nullptr);
    VActionMenu(const QString &text, QObject *parent);
    VActionMenu(const QIcon &icon, const QString &text, QObject *parent);
    ~VActionMenu() override;

    void addAction(QAction *action);
    QAction *addSeparator();
    void insertAction(QAction *before, QAction *action);
    void removeAction(QAction *action);

    VMenu *menu();
    void setMenu(VMenu *menu);

    // A tool button shows the menu only after a delay when delayed, at once when sticky.
    bool delayed() const;
    void setDelayed(bool delayed);
    bool stickyMenu() const;
    void setStickyMenu(bool sticky);

private:
    void init();
    QScopedPointer<VActionMenuPrivate> d;
};

#endif
