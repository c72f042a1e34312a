#ifndef TOOLACTION_H
#define TOOLACTION_H

#include "vaction.h"

#include <QList>
#include <QPointer>

class QToolButton;

// A tool-bar action gathering several mouse-mode actions under one button
// per tool bar: a click uses the mode chosen last, a held press offers all.
// Parented to the page view.
class ToolAction : public VAction
{
    Q_OBJECT
public:
    explicit ToolAction(QObject *parent = nullptr);
    ~ToolAction() override;

    void addAction(QAction *action);
    QList<QAction *> toolActions() const;

protected:
    QWidget *createWidget(QWidget *parent) override;

private Q_SLOTS:
    void slotNewDefaultAction(QAction *action);

private:
    QList<QPointer<QToolButton>> m_buttons;
    QList<QAction *> m_actions;
};

#endif
