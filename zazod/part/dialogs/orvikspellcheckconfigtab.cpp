#include "orvikspellcheckconfigtab.h"

#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikeditingconfigwidgets.h"

#include <rimeo/configwidget.h>
#include <vglobal.h>

#include <QVBoxLayout>

ZazodSpellCheckConfigTab::ZazodSpellCheckConfigTab(QWidget *parent)
    : ZazodConfigPage(parent)
    , m_ui(new Ui_SpellCheckConfigWidget)
{
    QVBoxLayout *layout = new QVBoxLayout;
    m_configWidget = new Rimeo::ConfigWidget(VGlobal::config().data(), this);
    layout->addWidget(m_configWidget);
    QWidget *inner = new QWidget(this);
    m_ui->setupUi(inner);
    layout->addWidget(inner);
    setLayout(layout);

    // The speller's settings are all this tab edits.
    connect(m_configWidget, &Rimeo::ConfigWidget::configChanged, this, &ZazodConfigPage::slotChanged);
}

ZazodSpellCheckConfigTab::~ZazodSpellCheckConfigTab()
{
    delete m_ui;
}

void ZazodSpellCheckConfigTab::apply()
{
    if (!takeChanged())
        return;
    // Closing the batch lets every document take the new speller settings,
    // its on-the-fly checking included.
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    document->configStart();
    m_configWidget->save();
    document->configEnd();
    // Every document checks its whole text again, also those whose on-the-fly
    // checking is off.
    const QList<ZazodDocument *> documents = ZazodGlobal::self()->zazodDocuments();
    for (ZazodDocument *doc : documents)
        doc->refreshOnTheFlyCheck(Penna::Range::invalid());
}

void ZazodSpellCheckConfigTab::reload() { }
