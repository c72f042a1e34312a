#include "orvikeditconfigtab.h"

#include "orvikcompletionconfigtab.h"
#include "orvikeditgeneralconfigtab.h"
#include "orvikindentconfigtab.h"
#include "orviknavigationconfigtab.h"
#include "orvikspellcheckconfigtab.h"
#include "orvikviinputmodeconfigtab.h"

#include <vlocalizedstring.h>

#include <QTabWidget>
#include <QVBoxLayout>

ZazodEditConfigTab::ZazodEditConfigTab(QWidget *parent)
    : ZazodConfigPage(parent)
    , m_editGeneralConfigTab(new ZazodEditGeneralConfigTab(this))
    , m_navigationConfigTab(new ZazodNavigationConfigTab(this))
    , m_indentConfigTab(new ZazodIndentConfigTab(this))
    , m_completionConfigTab(new ZazodCompletionConfigTab(this))
    , m_viInputModeConfigTab(new ZazodViInputModeConfigTab(this))
    , m_spellCheckConfigTab(new ZazodSpellCheckConfigTab(this))
{
    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QTabWidget *tabWidget = new QTabWidget(this);
    const QString labels[] = {i18n("General"),         i18n("Text Navigation"), i18n("Indentation"),
                              i18n("Auto Completion"), i18n("Vi Input Mode"),   i18n("Spellcheck")};
    const QList<ZazodConfigPage *> pages = tabs();
    for (int i = 0; i < pages.size(); ++i) {
        tabWidget->insertTab(i, pages.at(i), labels[i]);
        connect(pages.at(i), &Penna::ConfigPage::changed, this, &ZazodConfigPage::slotChanged);
    }
    layout->addWidget(tabWidget);
}

ZazodEditConfigTab::~ZazodEditConfigTab() = default;

QList<ZazodConfigPage *> ZazodEditConfigTab::tabs() const
{
    return {m_editGeneralConfigTab, m_navigationConfigTab,  m_indentConfigTab,
            m_completionConfigTab,  m_viInputModeConfigTab, m_spellCheckConfigTab};
}

void ZazodEditConfigTab::apply()
{
    // Each tab decides by its own changes.
    for (ZazodConfigPage *tab : tabs())
        tab->apply();
}

void ZazodEditConfigTab::reload()
{
    m_editGeneralConfigTab->reload();
    m_navigationConfigTab->reload();
    m_indentConfigTab->reload();
    m_completionConfigTab->reload();
    m_viInputModeConfigTab->reload();
}

void ZazodEditConfigTab::reset()
{
    for (ZazodConfigPage *tab : tabs())
        tab->reset();
}

void ZazodEditConfigTab::defaults()
{
    for (ZazodConfigPage *tab : tabs())
        tab->defaults();
}
