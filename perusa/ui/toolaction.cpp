#include "toolaction.h"

ToolAction::ToolAction(QObject *parent)
    : VAction(parent)
{
    setText(tr("Selection Tools"));
}

ToolAction::~ToolAction() = default;

void ToolAction::addAction(QAction *action)
{
    if (action) {
        m_actions.append(action);
    }
}

QList<QAction *> ToolAction::toolActions() const
{
    QList<QAction *> list;
    for (const QPointer<QAction> &action : m_actions) {
        if (action) {
            list.append(action);
        }
    }
    return list;
}
