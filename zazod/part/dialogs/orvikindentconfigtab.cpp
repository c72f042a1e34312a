/*
 * Connects the indentation form with the global document configuration: reload copies the settings
 * into the widgets and apply writes them back. User changes pass through slotChanged, which keeps
 * the widths in step and emits changed(). The form's header is needed in full here, since the
 * class is only declared in the tab's own header and is created and deleted below.
 */
#include "orvikindentconfigtab.h"

#include "orvikautoindent.h"
#include "orvikconfig.h"
#include "orvikeditingconfigwidgets.h"

#include <vintspinbox.h>
#include <vlocalizedstring.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

ZazodIndentConfigTab::ZazodIndentConfigTab(QWidget *parent)
    : ZazodConfigPage(parent)
    , m_ui(new Ui_IndentationConfigWidget)
{
    QVBoxLayout *layout = new QVBoxLayout;
    QWidget *inner = new QWidget(this);
    m_ui->setupUi(inner);
    // The entries must stay in the order of listModes(), because apply and reload translate
    // between index and mode name with modeName and modeNumber.
    m_ui->cmbMode->addItems(ZazodAutoIndent::listModes());
    m_ui->label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_ui->label, &QLabel::linkActivated, this, &ZazodConfigPage::showWhatsThis);

    // Filling the widgets before the connections below are made keeps the initial values from
    // counting as user changes.
    reload();

    for (QCheckBox *box : {m_ui->chkKeepExtraSpaces, m_ui->chkIndentPaste, m_ui->chkBackspaceUnindents})
        connect(box, &QCheckBox::toggled, this, &ZazodIndentConfigTab::slotChanged);
    for (QRadioButton *radio : {m_ui->rbTabAdvances, m_ui->rbTabIndents, m_ui->rbTabSmart, m_ui->rbIndentWithTabs,
                                m_ui->rbIndentWithSpaces, m_ui->rbIndentMixed})
        connect(radio, &QRadioButton::toggled, this, &ZazodIndentConfigTab::slotChanged);
    // activated is emitted only for a choice by the user, unlike the spin boxes' valueChanged,
    // which also follows setValue from code.
    connect(m_ui->cmbMode, QOverload<int>::of(&QComboBox::activated), this, &ZazodIndentConfigTab::slotChanged);
    connect(m_ui->sbIndentWidth, QOverload<int>::of(&QSpinBox::valueChanged), this, &ZazodIndentConfigTab::slotChanged);
    connect(m_ui->sbTabWidth, QOverload<int>::of(&QSpinBox::valueChanged), this, &ZazodIndentConfigTab::slotChanged);

    layout->addWidget(inner);
    setLayout(layout);
}

ZazodIndentConfigTab::~ZazodIndentConfigTab()
{
    // Frees only the holder of the pointers; the form widget is a child of this page and goes with
    // it.
    delete m_ui;
}

void ZazodIndentConfigTab::slotChanged()
{
    // Setting a different width emits valueChanged and enters this slot again. With tab width 8
    // and indentation width 4, the inner call sets 8 once more, which emits nothing, so the
    // nesting ends there; changed() is then emitted twice.
    if (m_ui->rbIndentWithTabs->isChecked())
        m_ui->sbIndentWidth->setValue(m_ui->sbTabWidth->value());
    emit changed();
}

void ZazodIndentConfigTab::apply()
{
    // Without a pending change the global configuration is left untouched.
    if (!takeChanged())
        return;
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    // configStart and configEnd bracket the setters so that they form one change; a return added
    // in between would leave it open.
    document->configStart();
    document->setKeepExtraSpaces(m_ui->chkKeepExtraSpaces->isChecked());
    document->setBackspaceIndents(m_ui->chkBackspaceUnindents->isChecked());
    document->setIndentPastedText(m_ui->chkIndentPaste->isChecked());
    document->setIndentationWidth(m_ui->sbIndentWidth->value());
    document->setIndentationMode(ZazodAutoIndent::modeName(m_ui->cmbMode->currentIndex()));
    document->setTabWidth(m_ui->sbTabWidth->value());
    // Tabs and mixed are both stored as false here and differ only in the widths saved above.
    document->setReplaceTabsDyn(m_ui->rbIndentWithSpaces->isChecked());
    // The numbers must match those reload compares with; 2 is also the result when neither of the
    // first two buttons is checked.
    if (m_ui->rbTabAdvances->isChecked())
        document->setTabHandling(0);
    else if (m_ui->rbTabIndents->isChecked())
        document->setTabHandling(1);
    else
        document->setTabHandling(2);
    document->configEnd();
}

void ZazodIndentConfigTab::reload()
{
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    m_ui->sbTabWidth->setSuffix(ki18np(" character", " characters"));
    m_ui->sbIndentWidth->setSuffix(ki18np(" character", " characters"));
    m_ui->sbTabWidth->setValue(document->tabWidth());
    m_ui->sbIndentWidth->setValue(document->indentationWidth());

    m_ui->chkKeepExtraSpaces->setChecked(document->keepExtraSpaces());
    m_ui->chkIndentPaste->setChecked(document->indentPastedText());
    m_ui->chkBackspaceUnindents->setChecked(document->backspaceIndents());

    m_ui->rbTabAdvances->setChecked(document->tabHandling() == 0);
    m_ui->rbTabIndents->setChecked(document->tabHandling() == 1);
    m_ui->rbTabSmart->setChecked(document->tabHandling() == 2);

    m_ui->cmbMode->setCurrentIndex(ZazodAutoIndent::modeNumber(document->indentationMode()));

    // Without replacement by spaces the widths decide: 8 and 8 select tabs, indentation 4 with tab
    // width 8 selects mixed. A mixed choice saved with equal widths therefore comes back as tabs.
    if (document->replaceTabsDyn())
        m_ui->rbIndentWithSpaces->setChecked(true);
    else if (document->indentationWidth() == document->tabWidth())
        m_ui->rbIndentWithTabs->setChecked(true);
    else
        m_ui->rbIndentMixed->setChecked(true);
    m_ui->sbIndentWidth->setEnabled(!m_ui->rbIndentWithTabs->isChecked());
}
