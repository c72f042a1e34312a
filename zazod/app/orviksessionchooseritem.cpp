/*
 * Builds the rows that the session dialogs show, with the name in column 0 and the document count
 * in column 1. The columns set up by setupList() and the texts set by the constructor have to stay
 * in the same order.
 */
#include "orviksessionchooseritem.h"

#include "orvikdocmanager.h"
#include "orviksessionmanager.h"

#include <vlocalizedstring.h>

#include <QTreeWidget>

ZazodSessionChooserItem::ZazodSessionChooserItem(QTreeWidget *list, ZazodSession::Ptr s)
    : QTreeWidgetItem(list)
    , session(s)
{
    setText(0, session->sessionName());
    // The file of the active session tells what it held when last saved; the
    // session has what is open now, and what a restore is still bringing.
    ZazodSessionManager *manager = ZazodSessionManager::self();
    ZazodDocManager *documents = ZazodDocManager::self();
    int count = session->documents();
    // With 2 documents open and 1 restore pending the active session shows 3, even if its file
    // says 5. Comparing pointers works because updateSessionList() lists the active session's own
    // object.
    if (manager && documents && session == manager->activeSession()) {
        count = int(documents->documents()) + documents->pendingRestores();
    }
    setText(1, QString::number(count));
}

void ZazodSessionChooserItem::setupList(QTreeWidget *list)
{
    list->setHeaderLabels(QStringList{i18n("Session Name"), i18nc("The number of open documents", "Open Documents")});
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
}

void ZazodSessionChooserItem::fillList(QTreeWidget *list, const QList<ZazodSession::Ptr> &sessions)
{
    // Deletes the old rows, so item pointers taken earlier are invalid afterwards.
    list->clear();
    for (const ZazodSession::Ptr &session : sessions) {
        // The list owns the new row, which adds itself in the base constructor.
        new ZazodSessionChooserItem(list, session);
    }
    list->resizeColumnToContents(0);
}
