#ifndef ORVIK_SESSIONCHOOSERITEM_H
#define ORVIK_SESSIONCHOOSERITEM_H

// One row of the session dialogs' lists: a session's name and its document
// count, the stored one or, for the active session, the one it has now.
// Holds the session, so that it lives as long as the row.

#include "orviksession.h"

#include <QList>
#include <QTreeWidgetItem>

class QTreeWidget;

class ZazodSessionChooserItem : public QTreeWidgetItem
{
public:
    // Appends the item to the list.
    ZazodSessionChooserItem(QTreeWidget *list, ZazodSession::Ptr session);

    ZazodSession::Ptr session;

    // Gives a list the columns and selection behaviour of the session dialogs.
    static void setupList(QTreeWidget *list);
    // Clears the list and adds one item per session, in the given order.
    static void fillList(QTreeWidget *list, const QList<ZazodSession::Ptr> &sessions);
};

#endif
