#ifndef TOOLACTION_H
#define TOOLACTION_H

#include "vaction.h"

#include <QList>
#include <QPointer>

// A tool-bar action gathering several mouse-mode actions under one button;
// the first added is the default one. Parented to the page view.
class ToolAction : public VAction
{
    Q_OBJECT
public:
    explicit ToolAction(QObject *parent);
    ~ToolAction() override;

    void addAction(QAction *action);
    QList<QAction *> toolActions() const;

private:
    QList<QPointer<QAction>> m_actions;
};

#endif
