#ifndef ORVIKHIGHLIGHTINGMENU_H
#define ORVIKHIGHLIGHTINGMENU_H

// The "Highlighting" drop-down of a view: every highlighting of the registry
// that is not hidden, one submenu per section, the document's own checked.
// It fills itself each time it is about to be shown and only ever adds
// entries. The view owns one per view and binds it to its document.

#include <vactionmenu.h>

#include <QList>
#include <QPointer>
#include <QStringList>

class QActionGroup;
class QMenu;
class ZazodDocument;

class ZazodHighlightingMenu : public VActionMenu
{
    Q_OBJECT

public:
    ZazodHighlightingMenu(const QString &text, QObject *parent);
    ~ZazodHighlightingMenu() override;

    // The next showing marks, and the next choice sets, doc's highlighting.
    void updateMenu(ZazodDocument *doc);

public Q_SLOTS:
    void slotAboutToShow();
    // Called by an entry: its data names the highlighting.
    void setHl();

private:
    void init();

    QPointer<ZazodDocument> m_doc;
    // The sections that have a submenu, parallel to m_subMenus.
    QStringList m_subMenusName;
    // The translated names that have an entry.
    QStringList m_names;
    // Made without parent; deleted here.
    QList<QMenu *> m_subMenus;
    // Every entry, in submenus and at top level, in the order made.
    QList<QAction *> m_subActions;
    QActionGroup *m_actionGroup = nullptr;
};

#endif
