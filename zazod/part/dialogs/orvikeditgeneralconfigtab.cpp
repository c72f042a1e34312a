#include "orvikeditgeneralconfigtab.h"

#include "orvikconfig.h"
#include "orvikeditingconfigwidgets.h"
#include "orvikrendererconfig.h"
#include "orvikviewconfig.h"

#include <vintspinbox.h>
#include <vlocalizedstring.h>

#include <QCheckBox>
#include <QVBoxLayout>

ZazodEditGeneralConfigTab::ZazodEditGeneralConfigTab(QWidget *parent)
    : ZazodConfigPage(parent)
    , m_ui(new Ui_EditConfigWidget)
{
    QVBoxLayout *layout = new QVBoxLayout;
    QWidget *inner = new QWidget(this);
    m_ui->setupUi(inner);
    reload();
    connect(m_ui->chkStaticWordWrap, &QCheckBox::toggled, this, &ZazodConfigPage::slotChanged);
    connect(m_ui->chkShowStaticWordWrapMarker, &QCheckBox::toggled, this, &ZazodConfigPage::slotChanged);
    connect(m_ui->sbWordWrap, QOverload<int>::of(&QSpinBox::valueChanged), this, &ZazodConfigPage::slotChanged);
    connect(m_ui->chkSmartCopyCut, &QCheckBox::toggled, this, &ZazodConfigPage::slotChanged);
    layout->addWidget(inner);
    setLayout(layout);
}

ZazodEditGeneralConfigTab::~ZazodEditGeneralConfigTab()
{
    delete m_ui;
}

void ZazodEditGeneralConfigTab::apply()
{
    if (!takeChanged())
        return;
    ZazodViewConfig *view = ZazodViewConfig::global();
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    view->configStart();
    document->configStart();
    document->setWordWrapAt(m_ui->sbWordWrap->value());
    document->setWordWrap(m_ui->chkStaticWordWrap->isChecked());
    ZazodRendererConfig::global()->setWordWrapMarker(m_ui->chkShowStaticWordWrapMarker->isChecked());
    document->configEnd();
    view->setSmartCopyCut(m_ui->chkSmartCopyCut->isChecked());
    view->configEnd();
}

void ZazodEditGeneralConfigTab::reload()
{
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    m_ui->chkStaticWordWrap->setChecked(document->wordWrap());
    m_ui->chkShowStaticWordWrapMarker->setChecked(ZazodRendererConfig::global()->wordWrapMarker());
    m_ui->sbWordWrap->setSuffix(ki18ncp("Wrap words at", " character", " characters"));
    m_ui->sbWordWrap->setValue(document->wordWrapAt());
    m_ui->chkSmartCopyCut->setChecked(ZazodViewConfig::global()->smartCopyCut());
}
