/*
 * Reads the schema manager's list afresh at each opening, by way of aboutToShow, so entries follow
 * the store without a change signal. updateMenu only records the view; slotAboutToShow first adds
 * entries for new names and then sets the check marks from that view's renderer config. Each entry
 * carries the raw name as its data, which both the check comparison and setSchema read.
 */
#include "orvikviewschemaaction.h"

#include "orvikglobal.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikschemamanager.h"
#include "orvikview.h"

#include <vmenu.h>

#include <QActionGroup>

ZazodViewSchemaAction::ZazodViewSchemaAction(const QString &text, QObject *parent)
    : VActionMenu(text, parent)
{
    init();
}

ZazodViewSchemaAction::~ZazodViewSchemaAction() = default;

void ZazodViewSchemaAction::init()
{
    m_group = nullptr;
    m_view = nullptr;
    connect(menu(), &QMenu::aboutToShow, this, &ZazodViewSchemaAction::slotAboutToShow);
}

void ZazodViewSchemaAction::updateMenu(ZazodView *view)
{
    if (m_view == view)
        return;
    m_view = view;
}

void ZazodViewSchemaAction::slotAboutToShow()
{
    const QList<ZazodSchema> schemas = ZazodGlobal::self()->schemaManager()->list();
    if (!m_group) {
        m_group = new QActionGroup(menu());
        m_group->setExclusive(true);
    }
    for (const ZazodSchema &schema : schemas) {
        const QString name = schema.translatedName();
        // A name seen at an earlier opening gets no second entry; of two schemas with the same
        // translated name, only the first listed can be chosen.
        if (m_names.contains(name))
            continue;
        m_names.append(name);
        QAction *entry = menu()->addAction(name, this, &ZazodViewSchemaAction::setSchema);
        entry->setData(schema.rawName);
        entry->setCheckable(true);
        m_group->addAction(entry);
    }

    if (!m_view)
        return;
    const QString current = m_view->renderer()->config()->schema();
    for (QAction *action : menu()->actions())
        action->setChecked(action->data().toString() == current);
}

void ZazodViewSchemaAction::setSchema()
{
    // sender() is null on a direct call, which then changes nothing.
    QAction *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    // The view's own renderer settings alone; the global schema and the
    // other views keep theirs.
    if (m_view)
        m_view->renderer()->config()->setSchema(action->data().toString());
}
