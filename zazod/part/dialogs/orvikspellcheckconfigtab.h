#ifndef ORVIK_SPELLCHECKCONFIGTAB_H
#define ORVIK_SPELLCHECKCONFIGTAB_H

// The Spellcheck tab of the Editing page; applying it re-checks every document.

#include "orvikconfigpage.h"

class Ui_SpellCheckConfigWidget;

namespace Rimeo
{
class ConfigWidget;
}

class ZazodSpellCheckConfigTab : public ZazodConfigPage
{
    Q_OBJECT

public:
    explicit ZazodSpellCheckConfigTab(QWidget *parent);
    ~ZazodSpellCheckConfigTab() override;

    Ui_SpellCheckConfigWidget *ui() const { return m_ui; }
    Rimeo::ConfigWidget *configWidget() const { return m_configWidget; }

public Q_SLOTS:
    void apply() override;
    void reload();
    void reset() override { }
    void defaults() override { }

private:
    Ui_SpellCheckConfigWidget *m_ui;
    Rimeo::ConfigWidget *m_configWidget = nullptr;
};

#endif
