#ifndef ORVIKMODEMENU_H
#define ORVIKMODEMENU_H

// The "Mode" drop-down of a view: every file type of the registry, one
// submenu per section, the document's own checked. It fills itself each
// time it is about to be shown and only ever adds entries. The view owns
// one per view and binds it to its document.

#include <vactionmenu.h>

#include <QList>
#include <QPointer>
#include <QStringList>

class QActionGroup;
class QMenu;

namespace Penna
{
class Document;
}

class ZazodModeMenu : public VActionMenu
{
    Q_OBJECT

public:
    ZazodModeMenu(const QString &text, QObject *parent);
    ~ZazodModeMenu() override;

    // The next showing marks, and the next choice sets, doc's file type.
    void updateMenu(Penna::Document *doc);

public Q_SLOTS:
    void slotAboutToShow();
    // Applies the file type the action's data names, as the user's choice.
    void setType(QAction *action);

private:
    void init();

    QPointer<Penna::Document> m_doc;
    // The translated sections that have a submenu, parallel to m_subMenus.
    QStringList m_subMenusName;
    // The translated names that have an entry.
    QStringList m_names;
    // Made without parent; deleted here.
    QList<QMenu *> m_subMenus;
    QActionGroup *m_actionGroup = nullptr;
};

#endif
