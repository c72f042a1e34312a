/*
 * Turns the mode manager's list into checkable menu entries and hands a picked one to the bound
 * document. Showing the menu first adds entries for types not listed yet, then clears the old
 * check marks and sets the one for the document's mode. An entry displays the translated name but
 * carries the untranslated one as its data, which both the marking and setType work with.
 */
#include "orvikmodemenu.h"

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikmodemanager.h"

#include <vmenu.h>

#include <QActionGroup>

ZazodModeMenu::ZazodModeMenu(const QString &text, QObject *parent)
    : VActionMenu(text, parent)
{
    init();
}

ZazodModeMenu::~ZazodModeMenu()
{
    // Deleting a submenu also removes its action from the drop-down, because addMenu did not take
    // ownership.
    qDeleteAll(m_subMenus);
}

void ZazodModeMenu::init()
{
    m_doc = nullptr;
    connect(menu(), &QMenu::triggered, this, &ZazodModeMenu::setType);
    connect(menu(), &QMenu::aboutToShow, this, &ZazodModeMenu::slotAboutToShow);
    m_actionGroup = new QActionGroup(menu());
}

void ZazodModeMenu::updateMenu(Penna::Document *doc)
{
    if (m_doc == doc)
        return;
    m_doc = doc;
}

void ZazodModeMenu::slotAboutToShow()
{
    ZazodModeManager *modes = ZazodGlobal::self()->modeManager();
    const QList<ZazodFileType *> &types = modes->list();
    for (int z = 0; z < types.size(); ++z) {
        const QString name = types.at(z)->name;
        const QString nameTranslated = types.at(z)->nameTranslated();
        const QString section = types.at(z)->sectionTranslated();
        // Entries are told apart by the translated name across all sections, so of two types that
        // display alike the first in list order gets the entry.
        if (m_names.contains(nameTranslated))
            continue;

        QMenu *target = menu();
        if (!section.isEmpty()) {
            int index = m_subMenusName.indexOf(section);
            if (index < 0) {
                QMenu *subMenu = new QMenu(section);
                connect(subMenu, &QMenu::triggered, this, &ZazodModeMenu::setType);
                m_subMenusName.append(section);
                m_subMenus.append(subMenu);
                menu()->addMenu(subMenu);
                index = m_subMenus.size() - 1;
            }
            target = m_subMenus.at(index);
        } else {
            // Top-level entries reach setType through the drop-down itself,
            // connected once however often it is shown.
            disconnect(menu(), &QMenu::triggered, this, &ZazodModeMenu::setType);
            connect(menu(), &QMenu::triggered, this, &ZazodModeMenu::setType);
        }

        m_names.append(nameTranslated);
        QAction *entry = target->addAction(nameTranslated);
        m_actionGroup->addAction(entry);
        entry->setCheckable(true);
        entry->setData(name);
    }

    ZazodDocument *doc = qobject_cast<ZazodDocument *>(m_doc.data());
    if (!doc)
        return;

    for (QMenu *subMenu : qAsConst(m_subMenus)) {
        for (QAction *action : subMenu->actions())
            action->setChecked(false);
    }
    for (QAction *action : menu()->actions())
        action->setChecked(false);

    const QString mode = doc->mode();
    auto check = [](QMenu *in, const QString &data) {
        for (QAction *action : in->actions()) {
            if (action->data().toString() == data)
                action->setChecked(true);
        }
    };
    // A document without a mode is shown as "Normal", which sits at the top level.
    if (mode.isEmpty() || mode == QLatin1String("Normal")) {
        check(menu(), QStringLiteral("Normal"));
        return;
    }
    // A section without a submenu gives -1, and the entry is then looked for at the top level.
    const int index = m_subMenusName.indexOf(modes->fileType(mode).sectionTranslated());
    check(index >= 0 ? m_subMenus.at(index) : menu(), mode);
}

void ZazodModeMenu::setType(QAction *action)
{
    // Null once the document is destroyed, since m_doc is a QPointer; the choice is then dropped.
    ZazodDocument *doc = qobject_cast<ZazodDocument *>(m_doc.data());
    if (!doc || !action)
        return;
    doc->updateFileType(action->data().toString(), true);
}
