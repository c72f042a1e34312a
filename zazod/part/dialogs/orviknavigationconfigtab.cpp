/*
 * Moves cursor and selection settings between a form and the global view and document
 * configurations. reload() fills the form from them, the connections report edits through
 * slotChanged(), and apply() writes the form back when a change was recorded.
 */
#include "orviknavigationconfigtab.h"

#include "orvikconfig.h"
#include "orvikeditingconfigwidgets.h"
#include "orvikviewconfig.h"

#include <vintspinbox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

ZazodNavigationConfigTab::ZazodNavigationConfigTab(QWidget *parent)
    : ZazodConfigPage(parent)
    , m_ui(new Ui_NavigationConfigWidget)
{
    QVBoxLayout *layout = new QVBoxLayout;
    QWidget *inner = new QWidget(this);
    m_ui->setupUi(inner);
    // Runs before the connections are made, because setting stored values emits the same signals
    // as an edit and would reach slotChanged().
    reload();
    connect(m_ui->cbTextSelectionMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ZazodConfigPage::slotChanged);
    connect(m_ui->chkSmartHome, &QCheckBox::toggled, this, &ZazodConfigPage::slotChanged);
    connect(m_ui->chkPagingMovesCursor, &QCheckBox::toggled, this, &ZazodConfigPage::slotChanged);
    connect(m_ui->sbAutoCenterCursor, QOverload<int>::of(&QSpinBox::valueChanged), this, &ZazodConfigPage::slotChanged);
    connect(m_ui->chkScrollPastEnd, &QCheckBox::toggled, this, &ZazodConfigPage::slotChanged);
    layout->addWidget(inner);
    setLayout(layout);
}

ZazodNavigationConfigTab::~ZazodNavigationConfigTab()
{
    delete m_ui;
}

void ZazodNavigationConfigTab::apply()
{
    if (!takeChanged())
        return;
    ZazodViewConfig *view = ZazodViewConfig::global();
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    // The setters run between configStart() and configEnd() on both objects, and the one started
    // last is ended first.
    view->configStart();
    document->configStart();
    document->setSmartHome(m_ui->chkSmartHome->isChecked());
    // A negative value is raised to 0: -3 is stored as 0, while 5 stays 5.
    view->setAutoCenterLines(qMax(0, m_ui->sbAutoCenterCursor->value()));
    document->setPageUpDownMovesCursor(m_ui->chkPagingMovesCursor->isChecked());
    // Entry 1 alone means a persistent selection; entry 0, or -1 for no entry, stores false.
    // reload() relies on the same order, so the entries can't be moved without changing both.
    view->setPersistentSelection(m_ui->cbTextSelectionMode->currentIndex() == 1);
    view->setScrollPastEnd(m_ui->chkScrollPastEnd->isChecked());
    document->configEnd();
    view->configEnd();
}

void ZazodNavigationConfigTab::reload()
{
    ZazodViewConfig *view = ZazodViewConfig::global();
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    m_ui->chkSmartHome->setChecked(document->smartHome());
    m_ui->chkPagingMovesCursor->setChecked(document->pageUpDownMovesCursor());
    m_ui->sbAutoCenterCursor->setValue(view->autoCenterLines());
    m_ui->cbTextSelectionMode->setCurrentIndex(view->persistentSelection() ? 1 : 0);
    m_ui->chkScrollPastEnd->setChecked(view->scrollPastEnd());
}
