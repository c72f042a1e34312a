#ifndef ORVIK_SAVECONFIGTAB_H
#define ORVIK_SAVECONFIGTAB_H

// The Open/Save page: encodings, end of line, cleanups on save, the folder
// configuration file, backups, swap-file syncing, and the file types.

#include "orvikconfigpage.h"

class ModeConfigPage;
class Ui_OpenSaveConfigAdvWidget;
class Ui_OpenSaveConfigWidget;

class ZazodSaveConfigTab : public ZazodConfigPage
{
    Q_OBJECT

public:
    explicit ZazodSaveConfigTab(QWidget *parent);
    ~ZazodSaveConfigTab() override;

    Ui_OpenSaveConfigWidget *ui() const { return m_ui; }
    Ui_OpenSaveConfigAdvWidget *uiadv() const { return m_uiadv; }
    ModeConfigPage *modeConfigPage() const { return m_modeConfigPage; }

public Q_SLOTS:
    void apply() override;
    void reload();
    void reset() override;
    void defaults() override;

private:
    ModeConfigPage *m_modeConfigPage;
    Ui_OpenSaveConfigWidget *m_ui;
    Ui_OpenSaveConfigAdvWidget *m_uiadv;
};

#endif
