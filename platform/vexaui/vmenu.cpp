#include "vmenu.h"

VMenu::VMenu(QWidget *parent)
    : QMenu(parent)
{
}

VMenu::VMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
}

VMenu::~VMenu() = default;

QAction *VMenu::addTitle(const QString &text, QAction *before)
{
    return addTitle(QIcon(), text, before);
}

QAction *VMenu::addTitle(const QIcon &icon, const QString &text, QAction *before)
{
    QAction *title = before ? insertSection(before, icon, text) : addSection(icon, text);
    title->setEnabled(false);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    return title;
}
