#ifndef ORVIK_INDENTCONFIGTAB_H
#define ORVIK_INDENTCONFIGTAB_H

// The Indentation tab of the Editing page: mode, widths, tabs and the Tab key.

#include "orvikconfigpage.h"

class Ui_IndentationConfigWidget;

class ZazodIndentConfigTab : public ZazodConfigPage
{
    Q_OBJECT

public:
    explicit ZazodIndentConfigTab(QWidget *parent);
    ~ZazodIndentConfigTab() override;

    Ui_IndentationConfigWidget *ui() const { return m_ui; }

public Q_SLOTS:
    void apply() override;
    void reload();
    void reset() override { }
    void defaults() override { }

protected Q_SLOTS:
    // With tabulators chosen the indentation width follows the tab width.
    void slotChanged();

private:
    Ui_IndentationConfigWidget *m_ui;
};

#endif
