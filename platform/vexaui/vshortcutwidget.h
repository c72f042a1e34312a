/*
 * A row of two key editors, read and set together as one shortcut value.
 */
#ifndef VSHORTCUTWIDGET_H
#define VSHORTCUTWIDGET_H

// Lets the user record a primary and an alternate key sequence.

#include "vshortcut.h"

#include <QWidget>

class QKeySequenceEdit;

class VShortcutWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VShortcutWidget(QWidget *parent = nullptr);
    ~VShortcutWidget() override;

    VShortcut shortcut() const;

public Q_SLOTS:
    void setShortcut(const VShortcut &shortcut);
    void clearShortcut();

Q_SIGNALS:
    // Carries both sequences, whether the user typed one or code set the pair.
    void shortcutChanged(const VShortcut &shortcut);

private:
    QKeySequenceEdit *m_primary = nullptr;
    QKeySequenceEdit *m_alternate = nullptr;
    // True while setShortcut() fills the editors, holding back their own change signals.
    bool m_setting = false;
};

#endif
