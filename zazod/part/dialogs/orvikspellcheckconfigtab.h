#ifndef ORVIK_SPELLCHECKCONFIGTAB_H
#define ORVIK_SPELLCHECKCONFIGTAB_H

// The Spellcheck tab of the Editing page; applying it re-checks every document.

#include "orvikconfigpage.h"

class Ui_SpellCheckConfigWidget;

class ZazodSpellCheckConfigTab : public ZazodConfigPage
{
    Q_OBJECT

public:
    explicit ZazodSpellCheckConfigTab(QWidget *parent);
    ~ZazodSpellCheckConfigTab() override;

    Ui_SpellCheckConfigWidget *ui() const { return m_ui; }

public Q_SLOTS:
    void apply() override;
    void reload();
    void reset() override {}
    void defaults() override {}

private:
    Ui_SpellCheckConfigWidget *m_ui;
};

#endif
