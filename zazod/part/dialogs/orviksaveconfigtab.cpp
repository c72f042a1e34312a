/*
 * Connects two forms and a nested mode page, shown as three tabs, with the global and document
 * configurations. reload() fills the forms from the stored values, edits reach slotChanged(), and
 * apply() writes everything back between configStart() and configEnd(). Several combo boxes are
 * stored by index, so the order of their entries is part of the meaning of the stored value. The
 * encoding lists are built at run time, and there the entry's text is turned back into an encoding
 * name.
 */
#include "orviksaveconfigtab.h"

#include "orvikconfig.h"
#include "orvikmodeconfigpage.h"
#include "orviksaveconfigwidgets.h"

#include <vcharsets.h>
#include <vcombobox.h>
#include <vencodingprober.h>
#include <vglobal.h>
#include <vintspinbox.h>
#include <vlineedit.h>
#include <vlocale.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vtabwidget.h>

#include <QCheckBox>
#include <QSpinBox>
#include <QTextCodec>
#include <QVBoxLayout>

ZazodSaveConfigTab::ZazodSaveConfigTab(QWidget *parent)
    : ZazodConfigPage(parent)
    , m_modeConfigPage(new ModeConfigPage(this))
    , m_ui(new Ui_OpenSaveConfigWidget)
    , m_uiadv(new Ui_OpenSaveConfigAdvWidget)
{
    QVBoxLayout *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    VTabWidget *tabWidget = new VTabWidget(this);

    QWidget *general = new QWidget(tabWidget);
    QVBoxLayout *generalLayout = new QVBoxLayout(general);
    QWidget *generalHost = new QWidget(general);
    m_ui->setupUi(generalHost);
    QWidget *advanced = new QWidget(tabWidget);
    QVBoxLayout *advancedLayout = new QVBoxLayout(advanced);
    QWidget *advancedHost = new QWidget(advanced);
    m_uiadv->setupUi(advancedHost);

    // Fills the forms before any signal is connected, so that loading the stored values does not
    // count as an edit by the user.
    reload();

    // activated() is emitted for a choice by the user and not for setCurrentIndex(), so refilling
    // these boxes in reload() stays silent. The currentIndexChanged(), toggled() and
    // valueChanged() signals used below also fire when code changes the value.
    for (VComboBox *box : {m_ui->cmbEncoding, m_ui->cmbEncodingDetection, m_ui->cmbEncodingFallback, m_ui->cmbEOL})
        connect(box, QOverload<int>::of(&QComboBox::activated), this, &ZazodConfigPage::slotChanged);
    for (QCheckBox *box : {m_ui->chkDetectEOL, m_ui->chkEnableBOM, m_ui->chkNewLineAtEof, m_uiadv->chkBackupLocalFiles,
                           m_uiadv->chkBackupRemoteFiles, m_uiadv->chkNoSync})
        connect(box, &QCheckBox::toggled, this, &ZazodConfigPage::slotChanged);
    connect(m_ui->lineLengthLimit, QOverload<int>::of(&QSpinBox::valueChanged), this, &ZazodConfigPage::slotChanged);
    connect(m_ui->cbRemoveTrailingSpaces, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ZazodConfigPage::slotChanged);
    connect(m_uiadv->sbConfigFileSearchDepth, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ZazodConfigPage::slotChanged);
    connect(m_uiadv->edtBackupPrefix, &QLineEdit::textChanged, this, &ZazodConfigPage::slotChanged);
    connect(m_uiadv->edtBackupSuffix, &QLineEdit::textChanged, this, &ZazodConfigPage::slotChanged);

    generalLayout->addWidget(generalHost);
    advancedLayout->addWidget(advancedHost);
    tabWidget->insertTab(0, general, i18n("General"));
    tabWidget->insertTab(1, advanced, i18n("Advanced"));
    // The tab widget takes over the mode page as a child. The doubled ampersand shows as a single
    // one in the tab title instead of marking a shortcut.
    tabWidget->insertTab(2, m_modeConfigPage, i18n("Modes && Filetypes"));
    connect(m_modeConfigPage, &Penna::ConfigPage::changed, this, &ZazodConfigPage::slotChanged);
    layout->addWidget(tabWidget);
    setLayout(layout);
}

// Frees only the two objects that hold the form pointers. The widgets themselves belong to their
// Qt parents and go with the page.
ZazodSaveConfigTab::~ZazodSaveConfigTab()
{
    delete m_uiadv;
    delete m_ui;
}

void ZazodSaveConfigTab::apply()
{
    // The nested page is applied before the check below, so it gets its call even when this page
    // has no recorded change.
    m_modeConfigPage->apply();
    if (!takeChanged())
        return;

    ZazodGlobalConfig *global = ZazodGlobalConfig::global();
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    global->configStart();
    document->configStart();

    // The form's help text gives the backup name as prefix, file name and suffix, so with both
    // empty it would equal the name of the file itself. The suffix is put into the field before
    // the setters below read it, so the form and the configuration agree.
    if (m_uiadv->edtBackupSuffix->text().isEmpty() && m_uiadv->edtBackupPrefix->text().isEmpty()) {
        VMessageBox::information(this, i18n("You did not provide a backup suffix or prefix. Using default suffix: '~'"),
                                 i18n("No Backup Suffix or Prefix"));
        m_uiadv->edtBackupSuffix->setText(QStringLiteral("~"));
    }

    // Bit 1 stands for local files and bit 2 for remote ones: local alone gives 1, remote alone 2,
    // both 3 and neither 0. reload() tests the same bits.
    uint flags = 0;
    if (m_uiadv->chkBackupLocalFiles->isChecked())
        flags |= 1;
    if (m_uiadv->chkBackupRemoteFiles->isChecked())
        flags |= 2;
    document->setBackupFlags(flags);
    document->setBackupPrefix(m_uiadv->edtBackupPrefix->text());
    document->setBackupSuffix(m_uiadv->edtBackupSuffix->text());
    document->setSwapFileNoSync(m_uiadv->chkNoSync->isChecked());
    document->setSearchDirConfigDepth(m_uiadv->sbConfigFileSearchDepth->value());
    document->setRemoveSpaces(m_ui->cbRemoveTrailingSpaces->currentIndex());
    document->setNewLineAtEof(m_ui->chkNewLineAtEof->isChecked());

    VCharsets *charsets = VGlobal::charsets();
    // An empty encoding on the global settings would resolve to the one
    // already stored there, so the default stands for the locale's codec.
    if (m_ui->cmbEncoding->currentIndex() == 0) {
        const QTextCodec *locale = VGlobal::locale()->codecForEncoding();
        document->setEncoding(locale ? QString::fromLatin1(locale->name()) : QString());
    } else {
        document->setEncoding(charsets->encodingForName(m_ui->cmbEncoding->currentText()));
    }
    // The index can be cast straight to the prober type because reload() adds the entries in the
    // order of the type values, starting from 0.
    global->setProberType(VEncodingProber::ProberType(m_ui->cmbEncodingDetection->currentIndex()));
    global->setFallbackEncoding(charsets->encodingForName(m_ui->cmbEncodingFallback->currentText()));

    document->setEol(m_ui->cmbEOL->currentIndex());
    document->setAllowEolDetection(m_ui->chkDetectEOL->isChecked());
    document->setBom(m_ui->chkEnableBOM->isChecked());
    document->setLineLengthLimit(m_ui->lineLengthLimit->value());

    document->configEnd();
    global->configEnd();
}

void ZazodSaveConfigTab::reload()
{
    m_modeConfigPage->reload();

    ZazodGlobalConfig *global = ZazodGlobalConfig::global();
    ZazodDocumentConfig *document = ZazodDocumentConfig::global();
    VCharsets *charsets = VGlobal::charsets();

    m_ui->cmbEncoding->clear();
    m_ui->cmbEncoding->addItem(i18n("Vexa Default"));
    m_ui->cmbEncoding->setCurrentIndex(0);
    m_ui->cmbEncodingFallback->clear();
    // Counts the names accepted so far. The encoding box has the default entry at index 0, so the
    // third accepted name is at index 3 there but at index 2 in the fallback box, hence n and n -
    // 1 below.
    int n = 0;
    for (const QString &name : charsets->descriptiveEncodingNames()) {
        bool found = false;
        QTextCodec *codec = charsets->codecForName(charsets->encodingForName(name), found);
        // Names without a usable codec are left out of both boxes and not counted, which keeps n
        // in step with the entries.
        if (!found || !codec)
            continue;
        m_ui->cmbEncoding->addItem(name);
        m_ui->cmbEncodingFallback->addItem(name);
        ++n;
        // If several names lead to the stored codec, the last of them ends up selected. If none
        // does, the default entry chosen above stays.
        if (QString::fromLatin1(codec->name()) == document->encoding())
            m_ui->cmbEncoding->setCurrentIndex(n);
        if (codec == global->fallbackCodec())
            m_ui->cmbEncodingFallback->setCurrentIndex(n - 1);
    }

    m_ui->cmbEncodingDetection->clear();
    bool selected = false;
    // Has no upper bound of its own: the first type value without a name ends the list. Entry i is
    // therefore type i, with no gaps.
    for (int i = 0;; ++i) {
        const QString name = VEncodingProber::nameForProberType(VEncodingProber::ProberType(i));
        if (name.isEmpty())
            break;
        m_ui->cmbEncodingDetection->addItem(name);
        if (i == int(global->proberType())) {
            m_ui->cmbEncodingDetection->setCurrentIndex(i);
            selected = true;
        }
    }
    // Entry 1 is the choice when the stored type is not among the listed ones.
    if (!selected)
        m_ui->cmbEncodingDetection->setCurrentIndex(1);

    m_ui->cmbEOL->setCurrentIndex(document->eol());
    m_ui->chkDetectEOL->setChecked(document->allowEolDetection());
    m_ui->chkEnableBOM->setChecked(document->bom());
    m_ui->lineLengthLimit->setValue(document->lineLengthLimit());
    m_ui->cbRemoveTrailingSpaces->setCurrentIndex(document->removeSpaces());
    m_ui->chkNewLineAtEof->setChecked(document->newLineAtEof());

    m_uiadv->sbConfigFileSearchDepth->setValue(document->searchDirConfigDepth());
    const uint flags = document->backupFlags();
    m_uiadv->chkBackupLocalFiles->setChecked(flags & 1);
    m_uiadv->chkBackupRemoteFiles->setChecked(flags & 2);
    m_uiadv->edtBackupPrefix->setText(document->backupPrefix());
    m_uiadv->edtBackupSuffix->setText(document->backupSuffix());
    m_uiadv->chkNoSync->setChecked(document->swapFileNoSync());
}

void ZazodSaveConfigTab::reset()
{
    m_modeConfigPage->reset();
}

// Changes the fields of this page's forms but not the stored configuration. A field that really
// changes emits its signal and so reaches slotChanged(), and the values are written by the next
// apply().
void ZazodSaveConfigTab::defaults()
{
    m_modeConfigPage->defaults();
    m_ui->cbRemoveTrailingSpaces->setCurrentIndex(0);
    m_uiadv->chkBackupLocalFiles->setChecked(true);
    m_uiadv->chkBackupRemoteFiles->setChecked(false);
    m_uiadv->edtBackupPrefix->setText(QString());
    m_uiadv->edtBackupSuffix->setText(QStringLiteral("~"));
    m_uiadv->chkNoSync->setChecked(false);
}
