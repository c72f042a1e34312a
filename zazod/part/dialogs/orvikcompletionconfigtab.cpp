#include "orvikcompletionconfigtab.h"

#include "orvikeditingconfigwidgets.h"
#include "orvikviewconfig.h"

#include <vintspinbox.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

ZazodCompletionConfigTab::ZazodCompletionConfigTab(QWidget *parent)
    : ZazodConfigPage(parent)
    , m_ui(new Ui_CompletionConfigTab)
{
    QVBoxLayout *layout = new QVBoxLayout;
    QWidget *inner = new QWidget(this);
    m_ui->setupUi(inner);
    reload();
    connect(m_ui->chkAutoCompletionEnabled, &QCheckBox::toggled, this, &ZazodConfigPage::slotChanged);
    connect(m_ui->gbWordCompletion, &QGroupBox::toggled, this, &ZazodConfigPage::slotChanged);
    connect(m_ui->gbKeywordCompletion, &QGroupBox::toggled, this, &ZazodConfigPage::slotChanged);
    connect(m_ui->minimalWordLength, QOverload<int>::of(&QSpinBox::valueChanged), this, &ZazodConfigPage::slotChanged);
    connect(m_ui->removeTail, &QCheckBox::toggled, this, &ZazodConfigPage::slotChanged);
    layout->addWidget(inner);
    setLayout(layout);
}

ZazodCompletionConfigTab::~ZazodCompletionConfigTab()
{
    delete m_ui;
}

void ZazodCompletionConfigTab::apply()
{
    if (!takeChanged())
        return;
    ZazodViewConfig *view = ZazodViewConfig::global();
    view->configStart();
    view->setAutomaticCompletionInvocation(m_ui->chkAutoCompletionEnabled->isChecked());
    view->setWordCompletion(m_ui->gbWordCompletion->isChecked());
    view->setWordCompletionMinimalWordLength(m_ui->minimalWordLength->value());
    view->setWordCompletionRemoveTail(m_ui->removeTail->isChecked());
    view->setKeywordCompletion(m_ui->gbKeywordCompletion->isChecked());
    view->configEnd();
}

void ZazodCompletionConfigTab::reload()
{
    ZazodViewConfig *view = ZazodViewConfig::global();
    m_ui->chkAutoCompletionEnabled->setChecked(view->automaticCompletionInvocation());
    m_ui->gbWordCompletion->setChecked(view->wordCompletion());
    m_ui->minimalWordLength->setValue(view->wordCompletionMinimalWordLength());
    m_ui->gbKeywordCompletion->setChecked(view->keywordCompletion());
    m_ui->removeTail->setChecked(view->wordCompletionRemoveTail());
}
