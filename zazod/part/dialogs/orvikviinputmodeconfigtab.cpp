/*
 * Shows the vi mode switches and three tables of key mappings, and stores them in the view
 * settings and the shared vi state. A table row holds a command, its replacement and a check box
 * for a recursive mapping. The tables are a working copy: adding, removing and importing rows
 * changes only them, and apply carries them to the vi state by clearing a mode's mappings and
 * adding its rows again from the top down.
 */
#include "orvikviinputmodeconfigtab.h"

#include "orvikeditingconfigwidgets.h"
#include "orvikglobal.h"
#include "orvikkeyparser.h"
#include "orvikviewconfig.h"

#include <vfiledialog.h>
#include <vregularfile.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vurl.h>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextStream>
#include <QVBoxLayout>

namespace
{
// Makes the third cell of a row. The flags leave out Qt::ItemIsEditable, so the box can be ticked
// but no text can be typed beside it.
QTableWidgetItem *recursionItem(bool checked)
{
    QTableWidgetItem *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

ZazodViGlobal *viGlobal()
{
    return ZazodGlobal::self()->viInputModeGlobal();
}
}

ZazodViInputModeConfigTab::ZazodViInputModeConfigTab(QWidget *parent)
    : ZazodConfigPage(parent)
    , m_ui(new Ui_ViInputModeConfigWidget)
{
    QVBoxLayout *layout = new QVBoxLayout;
    QWidget *inner = new QWidget(this);
    m_ui->setupUi(inner);
    for (QTableWidget *table : {m_ui->tblNormalModeMappings, m_ui->tblInsertModeMappings, m_ui->tblVisualModeMappings})
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    // Filled before the connections below, so that loading the tables does not mark the tab
    // changed.
    reload();

    connect(m_ui->chkViInputModeDefault, &QCheckBox::toggled, this, &ZazodConfigPage::slotChanged);
    connect(m_ui->chkViCommandsOverride, &QCheckBox::toggled, this, &ZazodConfigPage::slotChanged);
    connect(m_ui->chkViRelLineNumbers, &QCheckBox::toggled, this, &ZazodConfigPage::slotChanged);
    connect(m_ui->tblNormalModeMappings, &QTableWidget::cellChanged, this, &ZazodConfigPage::slotChanged);
    // Qt calls the slots of one signal in the order they were connected, so the row exists by the
    // time the tab reports the change.
    connect(m_ui->btnAddNewRow, &QPushButton::clicked, this, &ZazodViInputModeConfigTab::addMappingRow);
    connect(m_ui->btnAddNewRow, &QPushButton::clicked, this, &ZazodConfigPage::slotChanged);
    connect(m_ui->btnRemoveSelectedRows, &QPushButton::clicked, this,
            &ZazodViInputModeConfigTab::removeSelectedMappingRows);
    connect(m_ui->btnRemoveSelectedRows, &QPushButton::clicked, this, &ZazodConfigPage::slotChanged);
    connect(m_ui->btnImportNormal, &QPushButton::clicked, this, &ZazodViInputModeConfigTab::importNormalMappingRow);
    connect(m_ui->btnImportNormal, &QPushButton::clicked, this, &ZazodConfigPage::slotChanged);

    layout->addWidget(inner);
    setLayout(layout);
}

ZazodViInputModeConfigTab::~ZazodViInputModeConfigTab()
{
    delete m_ui;
}

void ZazodViInputModeConfigTab::reloadTab(QTableWidget *table, ZazodViGlobal::MappingMode mode)
{
    ZazodViGlobal *vi = viGlobal();
    const ZazodViKeyParser *parser = ZazodViKeyParser::self();
    const QStringList froms = vi->getMappings(mode, false);
    table->setRowCount(froms.size());
    for (int i = 0; i < froms.size(); ++i) {
        // The command stays encoded for the two lookups by it; only the texts put in the cells are
        // decoded to readable key notation.
        const QString &from = froms.at(i);
        table->setItem(i, 0, new QTableWidgetItem(parser->decodeKeySequence(from)));
        table->setItem(i, 1, new QTableWidgetItem(parser->decodeKeySequence(vi->getMapping(mode, from, false))));
        table->setItem(i, 2, recursionItem(vi->isMappingRecursive(mode, from)));
    }
}

int ZazodViInputModeConfigTab::applyTab(QTableWidget *table, ZazodViGlobal::MappingMode mode)
{
    ZazodViGlobal *vi = viGlobal();
    // Clearing first is what makes the mapping of a removed row disappear. When two rows hold the
    // same command the lower one wins, since it is added last.
    vi->clearMappings(mode);
    int refused = 0;
    for (int i = 0; i < table->rowCount(); ++i) {
        QTableWidgetItem *from = table->item(i, 0);
        QTableWidgetItem *to = table->item(i, 1);
        QTableWidgetItem *recursive = table->item(i, 2);
        // A cell that was never filled has no item, as in a row just made by addMappingRow, and
        // such a row is skipped.
        if (!from || !to || !recursive)
            continue;
        const QString command = from->text();
        // addMapping also turns down an empty command, but such a row is blank and not too long,
        // so it is left out of the count for the message.
        if (!vi->addMapping(mode, command, to->text(),
                            recursive->checkState() == Qt::Checked ? ZazodViGlobal::Recursive
                                                                   : ZazodViGlobal::NonRecursive)
            && !command.isEmpty())
            ++refused;
    }
    return refused;
}

void ZazodViInputModeConfigTab::apply()
{
    if (!takeChanged())
        return;
    ZazodViewConfig *view = ZazodViewConfig::global();
    view->configStart();
    view->setViInputMode(m_ui->chkViInputModeDefault->isChecked());
    view->setViRelativeLineNumbers(m_ui->chkViRelLineNumbers->isChecked());
    view->setViInputModeStealKeys(m_ui->chkViCommandsOverride->isChecked());
    // Only these three modes are cleared and refilled. Command mode mappings have no table here
    // and stay as they are.
    int refused = applyTab(m_ui->tblNormalModeMappings, ZazodViGlobal::NormalModeMapping);
    refused += applyTab(m_ui->tblInsertModeMappings, ZazodViGlobal::InsertModeMapping);
    refused += applyTab(m_ui->tblVisualModeMappings, ZazodViGlobal::VisualModeMapping);
    view->configEnd();
    // Shown after configEnd, so that the batch is not held open while the box waits for the user.
    if (refused > 0)
        VMessageBox::sorry(this,
                           i18np("One mapping was not stored: a command or a replacement may be at most %2 "
                                 "characters long.",
                                 "%1 mappings were not stored: a command or a replacement may be at most %2 "
                                 "characters long.",
                                 refused, ZazodViGlobal::MaximumMappingLength),
                           i18n("Mapping too long"));
}

void ZazodViInputModeConfigTab::reload()
{
    ZazodViewConfig *view = ZazodViewConfig::global();
    m_ui->chkViInputModeDefault->setChecked(view->viInputMode());
    m_ui->chkViRelLineNumbers->setChecked(view->viRelativeLineNumbers());
    m_ui->chkViCommandsOverride->setChecked(view->viInputModeStealKeys());
    // The two dependent boxes are greyed out while vi mode is off, yet apply stores their state
    // all the same.
    m_ui->chkViCommandsOverride->setEnabled(view->viInputMode());
    m_ui->chkViRelLineNumbers->setEnabled(view->viInputMode());
    reloadTab(m_ui->tblNormalModeMappings, ZazodViGlobal::NormalModeMapping);
    reloadTab(m_ui->tblInsertModeMappings, ZazodViGlobal::InsertModeMapping);
    reloadTab(m_ui->tblVisualModeMappings, ZazodViGlobal::VisualModeMapping);
}

QTableWidget *ZazodViInputModeConfigTab::currentTable() const
{
    // The index follows the order of the tabs in the form: 0 normal, 1 insert, 2 visual. The
    // default also takes -1, which a tab widget without a current page gives.
    switch (m_ui->tabMappingModes->currentIndex()) {
    case 1:
        return m_ui->tblInsertModeMappings;
    case 2:
        return m_ui->tblVisualModeMappings;
    default:
        return m_ui->tblNormalModeMappings;
    }
}

void ZazodViInputModeConfigTab::addMappingRow()
{
    QTableWidget *table = currentTable();
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 2, recursionItem(false));
    table->setCurrentCell(row, 0);
    table->editItem(table->currentItem());
}

void ZazodViInputModeConfigTab::removeSelectedMappingRows()
{
    QTableWidget *table = currentTable();
    QList<int> rows;
    for (const QTableWidgetSelectionRange &range : table->selectedRanges()) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            // Two ranges can touch the same row, such as two separate cells of it, and a row must
            // be removed only once.
            if (!rows.contains(row))
                rows.append(row);
        }
    }
    // From the bottom up, because removing a row shifts those below it: with rows 1 and 3
    // selected, removing 1 first would leave the old row 4 at index 3.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : qAsConst(rows))
        table->removeRow(row);
}

// Appends rows to the normal mode table, whichever tab is in front; nothing reaches the vi state
// before apply. An empty file name means that the dialog was cancelled. A file picked twice adds
// its rows twice.
void ZazodViInputModeConfigTab::importNormalMappingRow()
{
    const QString fileName = VFileDialog::getOpenFileName(VUrl(), QString(), nullptr, QString());
    if (fileName.isEmpty())
        return;
    // Only a regular file is read: a FIFO would wait for a writer for ever,
    // and a device may never end.
    const QFileInfo info(fileName);
    // A missing file passes this check and fails at the open below, which gives the message that
    // it cannot be opened.
    if (info.exists() && !VRegularFile::isRegularFile(fileName)) {
        VMessageBox::error(this, i18n("%1 is not a regular file and cannot be imported.", fileName),
                           i18n("Unable to open file"));
        return;
    }
    QFile file(fileName);
    if (!VRegularFile::open(file)) {
        VMessageBox::error(this, i18n("Unable to open the config file for reading."), i18n("Unable to open file"));
        return;
    }
    // Read to one byte past the bound: the size the file reports may change.
    const QByteArray content = file.read(MaximumVimrcSize + 1);
    if (content.size() > MaximumVimrcSize) {
        VMessageBox::error(this, i18n("%1 is larger than %2 bytes and cannot be imported.", fileName, MaximumVimrcSize),
                           i18n("File too large"));
        return;
    }
    QTableWidget *table = m_ui->tblNormalModeMappings;
    QTextStream stream(content, QIODevice::ReadOnly | QIODevice::Text);
    while (!stream.atEnd()) {
        // Single spaces separate and empty words are kept, so two spaces after the command name
        // give an empty word 1. A tab does not separate.
        const QStringList words = stream.readLine().split(QLatin1Char(' '));
        if (words.size() < 3)
            continue;
        // The match is exact, including case. These are the non-recursive forms that reach normal
        // mode, which is why the rows get a cleared check box.
        static const QStringList commands{QStringLiteral("noremap"), QStringLiteral("no"), QStringLiteral("nnoremap"),
                                          QStringLiteral("nn")};
        if (!commands.contains(words.at(0)))
            continue;
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(words.at(1)));
        table->setItem(row, 1, new QTableWidgetItem(words.at(2)));
        table->setItem(row, 2, recursionItem(false));
    }
}
