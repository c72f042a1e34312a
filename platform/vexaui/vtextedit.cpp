#include "vtextedit.h"

#include "vmenu.h"

#include <QContextMenuEvent>
#include <QMenu>

VTextEdit::VTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

VTextEdit::VTextEdit(const QString &text, QWidget *parent)
    : QTextEdit(text, parent)
{
}

VTextEdit::~VTextEdit() = default;

void VTextEdit::setCheckSpellingEnabled(bool check)
{
    m_checkSpelling = check;
}
bool VTextEdit::checkSpellingEnabled() const
{
    return m_checkSpelling;
}
void VTextEdit::setClickMessage(const QString &message)
{
    setPlaceholderText(message);
}
QString VTextEdit::clickMessage() const
{
    return placeholderText();
}

void VTextEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu(event->pos());
    if (!menu)
        return;
    emit aboutToShowContextMenu(menu);
    VMenu::execPopup(menu, event->globalPos());
    delete menu;
}
