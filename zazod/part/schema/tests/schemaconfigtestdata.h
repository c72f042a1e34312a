#ifndef SCHEMACONFIGTESTDATA_H
#define SCHEMACONFIGTESTDATA_H

// What the tests of the fonts-and-colours page and its tabs share: two small
// definitions written before the editor object reads them (one with grouped
// item names), a host container, and the stores and files they look at.

#include "catalogtestdata.h"
#include "orvikglobal.h"
#include "orvikhlmanager.h"
#include "orvikschemamanager.h"
#include "syntaxtestdata.h"

#include <activeviewcontainer.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vscripteddialogresponder.h>

#include <QDialog>
#include <QObject>
#include <QTest>
#include <QTreeWidget>

namespace SchemaConfigTest
{
inline QByteArray definition(const QByteArray &name, const QByteArray &items)
{
    return SyntaxTest::language("name=\"" + name + "\" section=\"TTest\" version=\"1\" extensions=\"*.t"
                                    + name.toLower() + "\"",
                                "<highlighting><contexts><context name=\"Normal\" attribute=\"Normal\"/></contexts>"
                                "<itemDatas>"
                                    + items + "</itemDatas></highlighting>");
}

// "TGroups": item names with and without prefixes; "TPlain": two items.
inline bool writeDefinitions()
{
    return !SyntaxTest::write(QStringLiteral("tgroups.xml"),
                              definition("TGroups", "<itemData name=\"Normal\" defStyleNum=\"dsNormal\"/>"
                                                    "<itemData name=\"Comment\" defStyleNum=\"dsComment\"/>"
                                                    "<itemData name=\"HTML:Comment\" defStyleNum=\"dsComment\"/>"
                                                    "<itemData name=\"HTML:Tag\" defStyleNum=\"dsKeyword\"/>"
                                                    "<itemData name=\":Comment\" defStyleNum=\"dsNormal\"/>"
                                                    "<itemData name=\"A:B:C\" defStyleNum=\"dsString\"/>"))
                .isEmpty()
           && !SyntaxTest::write(QStringLiteral("tplain.xml"),
                                 definition("TPlain",
                                            "<itemData name=\"Normal\" defStyleNum=\"dsNormal\"/>"
                                            "<itemData name=\"Keyword\" defStyleNum=\"dsKeyword\" bold=\"1\"/>"))
                   .isEmpty();
}

inline ZazodSchemaManager *store()
{
    return ZazodGlobal::self()->schemaManager();
}

inline VConfig *hlConfig()
{
    return ZazodHlManager::self()->config();
}

inline int hlNumber(const QString &name)
{
    return ZazodHlManager::self()->nameFind(name);
}

// Forgets every user schema and every stored style.
inline void cleanStores()
{
    for (const QString &group : store()->config().groupList()) {
        if (!store()->schemaData(group).shippedDefaultSchema)
            store()->config().deleteGroup(group);
    }
    store()->config().sync();
    for (const QString &group : hlConfig()->groupList()) {
        if (group.startsWith(QLatin1String("Highlighting ")) || group.startsWith(QLatin1String("Default Item Styles")))
            hlConfig()->deleteGroup(group);
    }
    hlConfig()->sync();
}

// Opens a cell of a tree as the edit key does.
inline void editCell(QTreeWidget *tree, QTreeWidgetItem *item, int column)
{
    tree->setCurrentItem(item, column);
    QTest::keyClick(tree, Qt::Key_F2);
}

// The first row, at any depth, whose name is name.
inline QTreeWidgetItem *rowNamed(QTreeWidget *tree, const QString &name)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
}

// A stored item style of a highlighting and schema.
inline QString itemEntry(const QString &hl, const QString &schema, const QString &item, VConfig *config = hlConfig())
{
    return VConfigGroup(config, QLatin1String("Highlighting ") + hl + QLatin1String(" - Schema ") + schema)
        .readEntry(item, QString());
}

inline VDialogResponder::Answer answer(int result, const QVariant &value = QVariant())
{
    VDialogResponder::Answer a;
    a.result = result;
    a.value = value;
    return a;
}

// A host whose active view the highlighting tab asks for.
using Container = VexaTest::ActiveViewContainer;
}

#endif
