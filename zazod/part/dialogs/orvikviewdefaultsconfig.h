#ifndef ORVIK_VIEWDEFAULTSCONFIG_H
#define ORVIK_VIEWDEFAULTSCONFIG_H

// The Appearance page: how new views look (word wrap, whitespace markers,
// indentation guides, brackets, borders, scroll bar, bookmark menu order).

#include "orvikconfigpage.h"

class Ui_TextareaAppearanceConfigWidget;
class Ui_BordersAppearanceConfigWidget;

class ZazodViewDefaultsConfig : public ZazodConfigPage
{
    Q_OBJECT

public:
    explicit ZazodViewDefaultsConfig(QWidget *parent);
    ~ZazodViewDefaultsConfig() override;

    Ui_TextareaAppearanceConfigWidget *textareaUi() const { return m_textareaUi; }
    Ui_BordersAppearanceConfigWidget *bordersUi() const { return m_bordersUi; }

public Q_SLOTS:
    void apply() override;
    void reload();
    void reset() override;
    void defaults() override;

private:
    Ui_TextareaAppearanceConfigWidget *m_textareaUi;
    Ui_BordersAppearanceConfigWidget *m_bordersUi;
};

#endif
