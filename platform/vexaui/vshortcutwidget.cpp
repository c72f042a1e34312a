/*
 * Shows two key editors side by side and treats them as one VShortcut. The editors themselves hold
 * the value: typing in either emits shortcutChanged with both sequences, while setShortcut() fills
 * both and emits once.
 */
#include "vshortcutwidget.h"

#include <QHBoxLayout>
#include <QKeySequenceEdit>

VShortcutWidget::VShortcutWidget(QWidget *parent)
    : QWidget(parent)
{
    qRegisterMetaType<VShortcut>("VShortcut");
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_primary = new QKeySequenceEdit(this);
    m_alternate = new QKeySequenceEdit(this);
    layout->addWidget(m_primary);
    layout->addWidget(m_alternate);
    auto changed = [this]() {
        if (!m_setting) {
            emit shortcutChanged(shortcut());
        }
    };
    connect(m_primary, &QKeySequenceEdit::keySequenceChanged, this, changed);
    connect(m_alternate, &QKeySequenceEdit::keySequenceChanged, this, changed);
}

VShortcutWidget::~VShortcutWidget() = default;

VShortcut VShortcutWidget::shortcut() const
{
    return VShortcut(m_primary->keySequence(), m_alternate->keySequence());
}

void VShortcutWidget::setShortcut(const VShortcut &shortcut)
{
    // Setting an equal value emits nothing, which also ends the loop when two such objects are
    // connected to each other.
    if (shortcut == this->shortcut()) {
        return;
    }
    // Filling the editors makes them emit in turn; without the flag, listeners would first see the
    // new primary paired with the old alternate.
    m_setting = true;
    m_primary->setKeySequence(shortcut.primary());
    m_alternate->setKeySequence(shortcut.alternate());
    m_setting = false;
    emit shortcutChanged(shortcut);
}

void VShortcutWidget::clearShortcut()
{
    setShortcut(VShortcut());
}
