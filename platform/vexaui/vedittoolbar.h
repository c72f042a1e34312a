#ifndef VEDITTOOLBAR_H
#define VEDITTOOLBAR_H

// The tool-bar editor of a window: one of its tool bars at a time, with
// every action of the window's GUI clients ticked when that bar shows it.
// Ok and Apply put the ticked actions on the bar (those it had keep their
// places, new ones go at the end) and emit newToolBarConfig().

#include "vdialog.h"

class QComboBox;
class QListWidget;
class QToolBar;
class VXMLGUIFactory;

class VEditToolBar : public VDialog
{
    Q_OBJECT
public:
    explicit VEditToolBar(VXMLGUIFactory *factory, QWidget *parent = nullptr);
    ~VEditToolBar() override;

    QComboBox *toolBarCombo() const { return m_bars; }
    QListWidget *actionList() const { return m_actions; }
    // Applies the ticks to the chosen bar and emits newToolBarConfig().
    void apply();

Q_SIGNALS:
    void newToolBarConfig();

protected Q_SLOTS:
    void slotButtonClicked(int button) override;

private:
    void fillActions();
    QToolBar *currentBar() const;

    QList<QToolBar *> m_toolBars;
    QList<QAction *> m_allActions;
    QComboBox *m_bars;
    QListWidget *m_actions;
};

#endif
