#ifndef MENUTESTDATA_H
#define MENUTESTDATA_H

// What the highlighting and file-type menu tests share: their definitions
// and catalogue, written before the editor object reads them, and ways to
// open a drop-down and to read its entries.

#include "catalogtestdata.h"
#include "syntaxtestdata.h"

#include <vactionmenu.h>
#include <vmenu.h>

#include <QAction>
#include <QMenu>

namespace MenuTest
{
// A definition that builds: one context, one style.
inline QByteArray definition(const QByteArray &name, const QByteArray &section, const QByteArray &extra = QByteArray())
{
    return SyntaxTest::language("name=\"" + name + "\" section=\"" + section + "\" version=\"1\" " + extra,
                                "<highlighting><contexts><context name=\"Normal\" attribute=\"Normal\"/></contexts>"
                                "<itemDatas><itemData name=\"Normal\" defStyleNum=\"dsNormal\"/></itemDatas>"
                                "</highlighting>");
}

// Definitions in the section "TTest" (shown as "Tested"): two whose names
// both translate to "TDup", a hidden one, and one without a section.
inline bool writeDefinitions()
{
    using SyntaxTest::write;
    if (!CatalogTest::useEditorCatalog({{"Language", "TDupOne", "TDup"},
                                        {"Language", "TDupTwo", "TDup"},
                                        {"Language Section", "TTest", "Tested"}}))
        return false;
    return !write(QStringLiteral("talpha.xml"), definition("TAlpha", "TTest")).isEmpty()
           && !write(QStringLiteral("tdupone.xml"), definition("TDupOne", "TTest")).isEmpty()
           && !write(QStringLiteral("tduptwo.xml"), definition("TDupTwo", "TTest")).isEmpty()
           && !write(QStringLiteral("thidden.xml"), definition("THidden", "TTest", "hidden=\"true\"")).isEmpty()
           && !write(QStringLiteral("tloose.xml"), definition("TLoose", "")).isEmpty();
}

// Shows the drop-down the way a user opening it does.
inline void showMenu(VActionMenu &action)
{
    action.menu()->popup(QPoint(0, 0));
    action.menu()->hide();
}

inline QMenu *subMenu(VActionMenu &action, const QString &title)
{
    for (QAction *entry : action.menu()->actions()) {
        if (entry->menu() && entry->menu()->title() == title)
            return entry->menu();
    }
    return nullptr;
}

// "text=data" of every entry of a menu that is not a submenu, with a '*'
// after a checked one.
inline QStringList entries(QMenu *menu)
{
    QStringList result;
    if (!menu)
        return result;
    for (QAction *entry : menu->actions()) {
        if (!entry->menu())
            result << entry->text() + QLatin1Char('=') + entry->data().toString()
                          + (entry->isChecked() ? QStringLiteral("*") : QString());
    }
    return result;
}

// Every checked entry, in submenus too, as its data.
inline QStringList checked(VActionMenu &action)
{
    QStringList result;
    for (QAction *entry : action.menu()->actions()) {
        const QList<QAction *> inner = entry->menu() ? entry->menu()->actions() : QList<QAction *>{entry};
        for (QAction *a : inner) {
            if (a->isChecked())
                result << a->data().toString();
        }
    }
    return result;
}

inline QAction *entry(QMenu *menu, const QString &data)
{
    if (!menu)
        return nullptr;
    for (QAction *a : menu->actions()) {
        if (!a->menu() && a->data().toString() == data)
            return a;
    }
    return nullptr;
}
}

#endif
