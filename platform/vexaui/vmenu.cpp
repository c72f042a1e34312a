/*
 * Adds bold titles and per-entry context menus to QMenu, and lets a responder answer a popup in
 * place of the user. execPopup sends the responder the entry texts as slash-separated paths, finds
 * the entry named in the answer and triggers it; without a responder it runs the menu normally. A
 * right click on an entry passes through showContextMenu, where slots fill the context menu before
 * it is run by execPopup too.
 */
#include "vmenu.h"

#include "vdialogresponder.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QStyle>

VMenu::VMenu(QWidget *parent)
    : QMenu(parent)
{
}

VMenu::VMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
}

VMenu::~VMenu() = default;

QAction *VMenu::addTitle(const QString &text, QAction *before)
{
    return addTitle(QIcon(), text, before);
}

QAction *VMenu::addTitle(const QIcon &icon, const QString &text, QAction *before)
{
    QAction *title = before ? insertSection(before, icon, text) : addSection(icon, text);
    // A title is a section, which Qt treats as a separator, so the listing, the lookup and the
    // context menu below pass over it.
    title->setEnabled(false);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    // The menu measures a section as a line, whatever its text: without a
    // minimum width a title longer than the entries below it is cut.
    const QFontMetrics metrics(font.resolve(this->font()));
    // Only bold is set in the title's font; resolve takes the rest from the menu's font. For a
    // text of 100 pixels, an average character of 7, no margin and a panel width of 1, this gives
    // 100 + 22 + 2 = 124; a 16 pixel icon makes it 144.
    int width = metrics.horizontalAdvance(text) + 2 * (metrics.averageCharWidth() + 4)
                + 2
                      * (style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this)
                         + style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this));
    if (!icon.isNull())
        width += style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + 4;
    // The minimum only grows, so the widest of several titles decides.
    if (width > minimumWidth())
        setMinimumWidth(width);
    return title;
}

namespace
{
void collectTexts(const QMenu *menu, const QString &prefix, QStringList &texts)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        // Disabled entries are listed as well; a hidden submenu drops out with everything in it.
        if (action->isSeparator() || !action->isVisible())
            continue;
        // A submenu "Recent" holding "a.txt" gives "Recent" and then "Recent/a.txt".
        texts << prefix + action->text();
        if (QMenu *sub = action->menu())
            collectTexts(sub, prefix + action->text() + QLatin1Char('/'), texts);
    }
}

// The enabled entry whose text, or the part of it before a tab, is name.
QAction *findEntry(const QMenu *menu, const QString &name)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        // Skipping a disabled submenu here makes its entries unreachable too.
        if (action->isSeparator() || !action->isEnabled())
            continue;
        const QString text = action->text();
        if (QMenu *sub = action->menu()) {
            const QString prefix = text + QLatin1Char('/');
            if (name.startsWith(prefix)) {
                // The rest of the path is looked up in the submenu: "Recent/a.txt" searches
                // "Recent" for "a.txt". If that fails, the loop goes on, as a later submenu may
                // have the same text.
                if (QAction *found = findEntry(sub, name.mid(prefix.length())))
                    return found;
            }
            continue;
        }
        // A text such as "Copy", a tab and "Ctrl+C" is found by the whole text or by "Copy" alone.
        // The first match wins.
        if (text == name || text.section(QLatin1Char('\t'), 0, 0) == name)
            return action;
    }
    return nullptr;
}
}

QStringList VMenu::entryTexts(const QMenu *menu)
{
    QStringList texts;
    if (menu)
        collectTexts(menu, QString(), texts);
    return texts;
}

QAction *VMenu::execPopup(QMenu *menu, const QPoint &globalPos, QAction *at)
{
    if (!menu)
        return nullptr;
    VDialogResponder *responder = VDialogResponder::current();
    // The at entry matters only here; a responder's request does not include it.
    if (!responder)
        return menu->QMenu::exec(globalPos, at);

    VDialogResponder::Request request;
    request.kind = VDialogResponder::PopupMenu;
    request.variant = QStringLiteral("popupMenu");
    request.caption = menu->title();
    request.buttons = entryTexts(menu);
    request.initialValue = globalPos;
    request.parent = menu->parentWidget();
    request.dialog = menu;
    const VDialogResponder::Answer answer = responder->respond(request);
    const QString name = answer.value.toString();
    // An empty answer means the menu was dismissed: nothing is triggered and the result is null,
    // as with a real popup.
    if (name.isEmpty())
        return nullptr;
    QAction *chosen = findEntry(menu, name);
    if (!chosen) {
        // qFatal ends the program, so an answer naming no enabled entry cannot pass for a
        // dismissed menu. The message lists the texts that were offered.
        qFatal("Popup menu answered with \"%s\", which it does not offer enabled: %s", qPrintable(name),
               qPrintable(request.buttons.join(QStringLiteral(" | "))));
    }
    // Triggers the action as a click would, so its slots run before this returns.
    chosen->activate(QAction::Trigger);
    return chosen;
}

QMenu *VMenu::contextMenu()
{
    if (!m_contextMenu)
        m_contextMenu = new QMenu(this);
    return m_contextMenu;
}

void VMenu::showContextMenu(QAction *action, const QPoint &globalPos)
{
    if (!action || action->isSeparator())
        return;
    QMenu *menu = contextMenu();
    // Emitted before the check for entries, so directly connected slots can still fill the menu;
    // if it stays empty, no popup appears.
    emit aboutToShowContextMenu(this, action, menu);
    if (!menu->actions().isEmpty())
        execPopup(menu, globalPos);
}

void VMenu::contextMenuEvent(QContextMenuEvent *event)
{
    QAction *action = actionAt(event->pos());
    if (!action || action->isSeparator()) {
        QMenu::contextMenuEvent(event);
        return;
    }
    // Accepting stops the event from going on to the parent widget.
    event->accept();
    showContextMenu(action, event->globalPos());
}
