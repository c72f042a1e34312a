/*
 * Fills a menu with the indentation modes just before it shows and hands the picked mode to the
 * document. The mode number travels as the action's data from slotAboutToShow() to setMode(),
 * which turns it back into a name, so the numbering has to stay the same while the menu is open.
 */
#include "orvikviewindentationaction.h"

#include <vmenu.h>

#include "orvikautoindent.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikhighlight.h"

#include <QActionGroup>

ZazodViewIndentationAction::ZazodViewIndentationAction(ZazodDocument *doc, const QString &text, QObject *parent)
    : VActionMenu(text, parent)
    , m_doc(doc)
{
    connect(menu(), &QMenu::aboutToShow, this, &ZazodViewIndentationAction::slotAboutToShow);
    m_actionGroup = new QActionGroup(menu());
}

void ZazodViewIndentationAction::slotAboutToShow()
{
    for (QAction *action : m_actionGroup->actions())
        m_actionGroup->removeAction(action);
    menu()->clear();

    const ZazodHighlighting *highlighting = m_doc->highlight();
    const QString style = highlighting ? highlighting->style() : QString();
    const QString current = m_doc->config()->indentationMode();
    const int count = ZazodAutoIndent::modeCount();
    for (int mode = 0; mode < count; ++mode) {
        QString text = ZazodAutoIndent::modeDescription(mode);
        // A doubled ampersand shows as a character, while the single one put in front below marks
        // the shortcut letter: "A&B" becomes "&A&&B".
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *action = menu()->addAction(QLatin1Char('&') + text);
        m_actionGroup->addAction(action);
        action->setCheckable(true);
        action->setData(mode);
        const QString required = ZazodAutoIndent::modeRequiredStyle(mode);
        action->setEnabled(required.isEmpty() || required == style);
        if (current == ZazodAutoIndent::modeName(mode))
            action->setChecked(true);
    }

    // The menu outlives an opening, so without the disconnect a second opening would make one
    // click call setMode() twice.
    disconnect(menu(), &QMenu::triggered, this, &ZazodViewIndentationAction::setMode);
    connect(menu(), &QMenu::triggered, this, &ZazodViewIndentationAction::setMode);
}

void ZazodViewIndentationAction::setMode(QAction *action)
{
    m_doc->config()->setIndentationMode(ZazodAutoIndent::modeName(action->data().toInt()));
    m_doc->setIndentationModeChosenByUser();
}
