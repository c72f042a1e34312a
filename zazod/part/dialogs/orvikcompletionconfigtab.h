#ifndef ORVIK_COMPLETIONCONFIGTAB_H
#define ORVIK_COMPLETIONCONFIGTAB_H

// The Auto Completion tab of the Editing page: automatic, word and keyword completion.

#include "orvikconfigpage.h"

class Ui_CompletionConfigTab;

class ZazodCompletionConfigTab : public ZazodConfigPage
{
    Q_OBJECT

public:
    explicit ZazodCompletionConfigTab(QWidget *parent);
    ~ZazodCompletionConfigTab() override;

    Ui_CompletionConfigTab *ui() const { return m_ui; }

public Q_SLOTS:
    void apply() override;
    void reload();
    void reset() override { }
    void defaults() override { }

private:
    Ui_CompletionConfigTab *m_ui;
};

#endif
