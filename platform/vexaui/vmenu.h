#ifndef VMENU_H
#define VMENU_H

// A popup menu that can carry title entries.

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
};

#endif
