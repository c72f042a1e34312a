#ifndef SIDEBARITEM_H
#define SIDEBARITEM_H

// One entry of the side bar's icon list, pointing to the panel it shows.
// The list owns the entry; the side bar's stack owns the panel.

#include <QListWidgetItem>

class SidebarItem : public QListWidgetItem
{
public:
    enum { ItemType = QListWidgetItem::UserType + 1 };

    SidebarItem(QWidget *widget, const QIcon &icon, const QString &text);

    QWidget *widget() const { return m_widget; }

private:
    QWidget *m_widget;
};

#endif
