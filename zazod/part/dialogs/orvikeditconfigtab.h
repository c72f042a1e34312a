#ifndef ORVIK_EDITCONFIGTAB_H
#define ORVIK_EDITCONFIGTAB_H

// The Editing page: six tabs (General, Text Navigation, Indentation, Auto
// Completion, Vi Input Mode, Spellcheck), each applied by its own changes.

#include "orvikconfigpage.h"

#include <QList>

class ZazodCompletionConfigTab;
class ZazodEditGeneralConfigTab;
class ZazodIndentConfigTab;
class ZazodNavigationConfigTab;
class ZazodSpellCheckConfigTab;
class ZazodViInputModeConfigTab;

class ZazodEditConfigTab : public ZazodConfigPage
{
    Q_OBJECT

public:
    explicit ZazodEditConfigTab(QWidget *parent);
    ~ZazodEditConfigTab() override;

    ZazodEditGeneralConfigTab *editGeneralConfigTab() const { return m_editGeneralConfigTab; }
    ZazodNavigationConfigTab *navigationConfigTab() const { return m_navigationConfigTab; }
    ZazodIndentConfigTab *indentConfigTab() const { return m_indentConfigTab; }
    ZazodCompletionConfigTab *completionConfigTab() const { return m_completionConfigTab; }
    ZazodViInputModeConfigTab *viInputModeConfigTab() const { return m_viInputModeConfigTab; }
    ZazodSpellCheckConfigTab *spellCheckConfigTab() const { return m_spellCheckConfigTab; }

public Q_SLOTS:
    void apply() override;
    void reload();
    void reset() override;
    void defaults() override;

private:
    QList<ZazodConfigPage *> tabs() const;

    ZazodEditGeneralConfigTab *m_editGeneralConfigTab;
    ZazodNavigationConfigTab *m_navigationConfigTab;
    ZazodIndentConfigTab *m_indentConfigTab;
    ZazodCompletionConfigTab *m_completionConfigTab;
    ZazodViInputModeConfigTab *m_viInputModeConfigTab;
    ZazodSpellCheckConfigTab *m_spellCheckConfigTab;
};

#endif
