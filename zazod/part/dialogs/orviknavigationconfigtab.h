#ifndef ORVIK_NAVIGATIONCONFIGTAB_H
#define ORVIK_NAVIGATIONCONFIGTAB_H

// The Text Navigation tab of the Editing page: cursor movement and selection.

#include "orvikconfigpage.h"

class Ui_NavigationConfigWidget;

class ZazodNavigationConfigTab : public ZazodConfigPage
{
    Q_OBJECT

public:
    explicit ZazodNavigationConfigTab(QWidget *parent);
    ~ZazodNavigationConfigTab() override;

    Ui_NavigationConfigWidget *ui() const { return m_ui; }

public Q_SLOTS:
    void apply() override;
    void reload();
    void reset() override { }
    void defaults() override { }

private:
    Ui_NavigationConfigWidget *m_ui;
};

#endif
