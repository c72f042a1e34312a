#include "orvikhighlightingmenu.h"

#include "orvikdocument.h"
#include "orvikhlmanager.h"

#include <vmenu.h>

#include <QActionGroup>

ZazodHighlightingMenu::ZazodHighlightingMenu(const QString &text, QObject *parent)
    : VActionMenu(text, parent)
{
    init();
}

ZazodHighlightingMenu::~ZazodHighlightingMenu()
{
    qDeleteAll(m_subMenus);
}

void ZazodHighlightingMenu::init()
{
    m_doc = nullptr;
    connect(menu(), &QMenu::aboutToShow, this, &ZazodHighlightingMenu::slotAboutToShow);
    m_actionGroup = new QActionGroup(menu());
}

void ZazodHighlightingMenu::updateMenu(ZazodDocument *doc)
{
    if (m_doc == doc)
        return;
    m_doc = doc;
}

void ZazodHighlightingMenu::slotAboutToShow()
{
    ZazodHlManager *registry = ZazodHlManager::self();
    const int count = registry ? registry->highlights() : 0;
    for (int z = 0; z < count; ++z) {
        const QString name = registry->hlNameTranslated(z);
        const QString section = registry->hlSection(z);
        if (registry->hlHidden(z) || m_names.contains(name))
            continue;

        QMenu *target = menu();
        if (!section.isEmpty()) {
            int index = m_subMenusName.indexOf(section);
            if (index < 0) {
                QMenu *subMenu = new QMenu(QLatin1Char('&') + section);
                m_subMenusName.append(section);
                m_subMenus.append(subMenu);
                menu()->addMenu(subMenu);
                index = m_subMenus.size() - 1;
            }
            target = m_subMenus.at(index);
        }

        m_names.append(name);
        QAction *entry = target->addAction(QLatin1Char('&') + name, this, &ZazodHighlightingMenu::setHl);
        m_actionGroup->addAction(entry);
        entry->setData(registry->hlName(z));
        entry->setCheckable(true);
        m_subActions.append(entry);
    }

    if (!m_doc)
        return;
    const QString mode = m_doc->highlightingMode();
    for (QAction *entry : qAsConst(m_subActions))
        entry->setChecked(entry->data().toString() == mode);
}

void ZazodHighlightingMenu::setHl()
{
    QAction *action = qobject_cast<QAction *>(sender());
    if (!m_doc || !action)
        return;
    m_doc->setHighlightingMode(action->data().toString());
    // The user's choice: applying a file type later keeps this highlighting.
    m_doc->setDontChangeHlOnSave();
}
