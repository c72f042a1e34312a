#include "orviksessionchooseritem.h"

#include <vlocalizedstring.h>

#include <QTreeWidget>

ZazodSessionChooserItem::ZazodSessionChooserItem(QTreeWidget *list, ZazodSession::Ptr s)
    : QTreeWidgetItem(list)
    , session(s)
{
    setText(0, session->sessionName());
    setText(1, QString::number(session->documents()));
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
    list->clear();
    for (const ZazodSession::Ptr &session : sessions) {
        new ZazodSessionChooserItem(list, session);
    }
    list->resizeColumnToContents(0);
}
