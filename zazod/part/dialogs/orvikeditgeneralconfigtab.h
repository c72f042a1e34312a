#ifndef ORVIK_EDITGENERALCONFIGTAB_H
#define ORVIK_EDITGENERALCONFIGTAB_H

// The General tab of the Editing page: static word wrap and smart copy/cut.

#include "orvikconfigpage.h"

class Ui_EditConfigWidget;

class ZazodEditGeneralConfigTab : public ZazodConfigPage
{
    Q_OBJECT

public:
    explicit ZazodEditGeneralConfigTab(QWidget *parent);
    ~ZazodEditGeneralConfigTab() override;

    Ui_EditConfigWidget *ui() const { return m_ui; }

public Q_SLOTS:
    void apply() override;
    void reload();
    void reset() override { }
    void defaults() override { }

private:
    Ui_EditConfigWidget *m_ui;
};

#endif
