#ifndef VTOGGLEACTION_H
#define VTOGGLEACTION_H

// A checkable action; it may show another text and icon while checked.

#include "vaction.h"
#include "vguiitem.h"

class VToggleActionPrivate;

class VToggleAction : public VAction
{
    Q_OBJECT
public:
    explicit VToggleAction(QObject *parent = nullptr);
    VToggleAction(const QString &text, QObject *parent);
    VToggleAction(const QIcon &icon, const QString &text, QObject *parent);
    ~VToggleAction() override;

    // The look while checked; an empty item keeps the normal look.
    void setCheckedState(const VGuiItem &checkedItem);

protected Q_SLOTS:
    // Runs on every toggle; derived actions override it and call the base.
    virtual void slotToggled(bool checked);

private:
    void init();
    void updateLook(bool checked);
    QScopedPointer<VToggleActionPrivate> d;
};

#endif
