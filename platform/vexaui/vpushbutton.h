#ifndef VPUSHBUTTON_H
#define VPUSHBUTTON_H

// A push button that takes its look from a VGuiItem.

#include "vguiitem.h"

#include <QPushButton>

class QTimer;

class VPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit VPushButton(QWidget *parent = nullptr);
    explicit VPushButton(const QString &text, QWidget *parent = nullptr);
    VPushButton(const QIcon &icon, const QString &text, QWidget *parent = nullptr);
    explicit VPushButton(const VGuiItem &item, QWidget *parent = nullptr);
    ~VPushButton() override;

    void setGuiItem(const VGuiItem &item);
    // A menu shown when the button is held down for the style's pop-up
    // delay; a shorter press clicks the button as usual. Not owned.
    void setDelayedMenu(QMenu *menu);
    QMenu *delayedMenu() const;

private:
    void showDelayedMenu();

    QMenu *m_delayedMenu = nullptr;
    QTimer *m_delayTimer = nullptr;
};

#endif
