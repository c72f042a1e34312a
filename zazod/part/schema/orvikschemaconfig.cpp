/*
 * Lets the user pick, create, delete, export and import colour schemas and edit the chosen one in
 * four tabs. A change of the schema combo runs through comboBoxIndexChanged to schemaChanged,
 * which passes the raw name to the tabs and keeps it in m_currentSchema. apply has the tabs store
 * their edits, syncs the store and updates the renderer, while reload reads everything again. Both
 * combos hold the same schemas in the same order, with the raw name as item data, and code that
 * adds or removes a row in one does so in the other.
 */
#include "orvikschemaconfig.h"

#include "orvikglobal.h"
#include "orvikhighlight.h"
#include "orvikhlmanager.h"
#include "orvikhowtoimportschema_p.h"
#include "orvikrendererconfig.h"
#include "orvikschemaconfigcolortab.h"
#include "orvikschemaconfigdefaultstylestab.h"
#include "orvikschemaconfigfonttab.h"
#include "orvikschemaconfighighlighttab.h"
#include "orvikschemaexportfile_p.h"
#include "orvikschemamanager.h"

#include <vconfig.h>
#include <vconfiggroup.h>
#include <vdialog.h>
#include <vfiledialog.h>
#include <vglobal.h>
#include <vinputdialog.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vprogressdialog.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
ZazodSchemaManager *store()
{
    return ZazodGlobal::self()->schemaManager();
}

QString schemaFilter()
{
    return QLatin1String("*.orvikschema|") + i18n("Zazod color schema");
}
}

ZazodSchemaConfigPage::ZazodSchemaConfigPage(QWidget *parent)
    : ZazodConfigPage(parent)
{
    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // The schema being edited, and what can be done with schemas.
    QHBoxLayout *headerLayout = new QHBoxLayout;
    layout->addLayout(headerLayout);

    QLabel *lHl = new QLabel(i18n("&Schema:"), this);
    headerLayout->addWidget(lHl);

    m_schemaCombo = new QComboBox(this);
    m_schemaCombo->setEditable(false);
    m_schemaCombo->setObjectName(QStringLiteral("schemaCombo"));
    lHl->setBuddy(m_schemaCombo);
    headerLayout->addWidget(m_schemaCombo);
    connect(m_schemaCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ZazodSchemaConfigPage::comboBoxIndexChanged);

    QPushButton *btnnew = new QPushButton(i18n("&New..."), this);
    btnnew->setObjectName(QStringLiteral("newSchema"));
    headerLayout->addWidget(btnnew);
    // The lambda drops the bool that clicked carries and calls newSchema without a name.
    connect(btnnew, &QPushButton::clicked, this, [this]() { newSchema(); });

    m_btndel = new QPushButton(i18n("&Delete"), this);
    m_btndel->setObjectName(QStringLiteral("deleteSchema"));
    headerLayout->addWidget(m_btndel);
    connect(m_btndel, &QPushButton::clicked, this, &ZazodSchemaConfigPage::deleteSchema);

    QPushButton *btnexport = new QPushButton(i18n("Export..."), this);
    btnexport->setObjectName(QStringLiteral("exportSchema"));
    headerLayout->addWidget(btnexport);
    connect(btnexport, &QPushButton::clicked, this, &ZazodSchemaConfigPage::exportFullSchema);

    QPushButton *btnimport = new QPushButton(i18n("Import..."), this);
    btnimport->setObjectName(QStringLiteral("importSchema"));
    headerLayout->addWidget(btnimport);
    connect(btnimport, &QPushButton::clicked, this, &ZazodSchemaConfigPage::importFullSchema);

    headerLayout->addStretch();

    // The four tabs.
    m_tabWidget = new QTabWidget(this);
    layout->addWidget(m_tabWidget);

    // The tabs are built in this order because later ones take pointers to earlier ones: default
    // styles needs the colour tab, highlighting needs both. addTab hands each to the tab widget,
    // which is why none gets a parent here.
    m_colorTab = new ZazodSchemaConfigColorTab();
    connect(m_colorTab, &ZazodSchemaConfigColorTab::changed, this, &ZazodConfigPage::slotChanged);
    m_tabWidget->addTab(m_colorTab, i18n("Colors"));

    m_fontTab = new ZazodSchemaConfigFontTab();
    connect(m_fontTab, &ZazodSchemaConfigFontTab::changed, this, &ZazodConfigPage::slotChanged);
    m_tabWidget->addTab(m_fontTab, i18n("Font"));

    m_defaultStylesTab = new ZazodSchemaConfigDefaultStylesTab(m_colorTab);
    connect(m_defaultStylesTab, &ZazodSchemaConfigDefaultStylesTab::changed, this, &ZazodConfigPage::slotChanged);
    m_tabWidget->addTab(m_defaultStylesTab, i18n("Default Text Styles"));

    m_highlightTab = new ZazodSchemaConfigHighlightTab(m_defaultStylesTab, m_colorTab);
    connect(m_highlightTab, &ZazodSchemaConfigHighlightTab::changed, this, &ZazodConfigPage::slotChanged);
    m_tabWidget->addTab(m_highlightTab, i18n("Highlighting Text Styles"));

    // The schema of new views.
    QHBoxLayout *hbHl = new QHBoxLayout;
    layout->addLayout(hbHl);
    QLabel *lblDefault = new QLabel(i18n("&Default schema for %1:", VGlobal::caption()), this);
    hbHl->addWidget(lblDefault);
    m_defaultSchemaCombo = new QComboBox(this);
    m_defaultSchemaCombo->setEditable(false);
    m_defaultSchemaCombo->setObjectName(QStringLiteral("defaultSchemaCombo"));
    hbHl->addWidget(m_defaultSchemaCombo);
    lblDefault->setBuddy(m_defaultSchemaCombo);

    // Has to wait until both combos, the delete button and the four tabs exist, since reload uses
    // them all.
    reload();

    // Filling the combo while the page is built is no change.
    connect(m_defaultSchemaCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ZazodConfigPage::slotChanged);
}

ZazodSchemaConfigPage::~ZazodSchemaConfigPage() = default;

void ZazodSchemaConfigPage::exportFullSchema()
{
    // Each tab adds its part to the same config, which is handed to ZazodSchemaExport::write at
    // the end. An empty file name means that the user cancelled.
    const QString schemaName = m_currentSchema;

    const QString destName = VFileDialog::getSaveFileName(
        VUrl(schemaName + QLatin1String(".orvikschema")), schemaFilter(), this,
        i18n("Exporting color schema: %1", schemaName), VFileDialog::ConfirmOverwrite);
    if (destName.isEmpty())
        return;

    VConfig cfg(destName, VConfig::SimpleConfig);
    ZazodSchemaExport::clear(cfg);
    VConfigGroup colorConfigGroup(&cfg, QStringLiteral("Editor Colors"));
    m_colorTab->exportSchema(colorConfigGroup);
    m_defaultStylesTab->exportSchema(schemaName, &cfg);

    // Loading comes first because the list read next decides which highlightings are exported and
    // how far the progress bar runs.
    m_highlightTab->loadAllHlsForSchema(schemaName);
    const QList<int> hls = m_highlightTab->hlsForSchema(schemaName);

    VProgressDialog prog(this, QString(), i18n("Exporting schema"));
    prog.setWindowModality(Qt::WindowModal);
    prog.setAllowCancel(false);
    // Without a cancel button the dialog can still be closed: that stops.
    bool closed = false;
    connect(&prog, &QDialog::rejected, this, [&closed]() { closed = true; });
    prog.progressBar()->setRange(0, hls.size());
    prog.show();

    QStringList hlList;
    int cnt = 0;
    // A name joins the list together with its export, and the test for a stop comes after both, so
    // the list matches what was exported. A close noticed after the third of ten leaves three
    // names, and the file is still written with them.
    for (int hl : hls) {
        hlList << ZazodHlManager::self()->hlName(hl);
        m_highlightTab->exportHl(schemaName, hl, &cfg);
        ++cnt;
        prog.progressBar()->setValue(cnt);
        if (prog.wasCancelled() || closed)
            break;
    }
    prog.progressBar()->setValue(prog.progressBar()->maximum());

    // importFullSchema reads these entries back: the first marks the file as a full schema, the
    // second tells which highlightings to import, and the third gives the name the schema had at
    // export. The font shares this group.
    VConfigGroup grp(&cfg, QStringLiteral("ZazodSchema"));
    grp.writeEntry("full schema", "true");
    grp.writeEntry("highlightings", hlList);
    grp.writeEntry("schema", schemaName);
    m_fontTab->exportSchema(grp);

    ZazodSchemaExport::write(cfg, destName, this);
}

// Returns the raw name to import into, or an empty string on cancel, which importFullSchema takes
// as the end of the import. Each round builds a new dialog, because the suggested name can change
// between rounds.
QString ZazodSchemaConfigPage::requestSchemaName(const QString &suggestedName)
{
    QString schemaName = suggestedName;
    for (;;) {
        VDialog howToImportDialog(this);
        Ui_ZazodHowToImportSchema howToImport;
        QWidget *w = new QWidget(&howToImportDialog);
        howToImport.setupUi(w);
        howToImportDialog.setMainWidget(w);
        howToImportDialog.setButtons(VDialog::Ok | VDialog::Cancel);

        // For a taken name, replacing that schema is preselected. For a free one that button is
        // hidden, the name field is filled, and the choice made in setupUi, replacing the current
        // schema, stands.
        if (store()->config().hasGroup(schemaName)) {
            howToImport.radioReplaceExisting->show();
            howToImport.radioReplaceExisting->setText(i18n("Replace existing schema %1", schemaName));
            howToImport.radioReplaceExisting->setChecked(true);
        } else {
            howToImport.radioReplaceExisting->hide();
            howToImport.newName->setText(schemaName);
        }

        if (howToImportDialog.exec() == QDialog::Rejected)
            return QString();

        if (howToImport.radioReplaceExisting->isChecked())
            return schemaName;
        if (howToImport.radioReplaceCurrent->isChecked())
            return m_currentSchema;
        if (howToImport.radioAsNew->isChecked()) {
            schemaName = howToImport.newName->text();
            // A typed name that is taken starts another round with that name as the suggestion:
            // typing Dark while a group Dark exists brings the offer to replace Dark.
            if (store()->config().hasGroup(schemaName))
                continue;
            return schemaName;
        }
    }
}

void ZazodSchemaConfigPage::importFullSchema()
{
    const QString srcName = VFileDialog::getOpenFileName(VUrl(), schemaFilter(), this, i18n("Importing Color Schema"));
    if (srcName.isEmpty())
        return;

    // The file is only read: nothing of it is ever written back.
    VConfig cfg(srcName, VConfig::SimpleConfig);
    const VConfigGroup schemaGroup(&cfg, QStringLiteral("ZazodSchema"));
    // The value is compared in upper case, so true and True both pass; a file without the entry
    // reads as false and is refused.
    if (schemaGroup.readEntry("full schema", "false").toUpper() != QLatin1String("TRUE")) {
        VMessageBox::sorry(this, i18n("The file does not contain a full color schema."), i18n("Fileformat error"));
        return;
    }

    const QStringList highlightings = schemaGroup.readEntry("highlightings", QStringList());
    const QString fromSchemaName = schemaGroup.readEntry("schema", i18n("Name unspecified"));

    const QString schemaName = requestSchemaName(fromSchemaName);
    if (schemaName.isEmpty())
        return;

    if (m_schemaCombo->findData(schemaName) == -1)
        newSchema(schemaName);
    else
        m_schemaCombo->setCurrentIndex(m_schemaCombo->findData(schemaName));
    // A blank name refused by newSchema leaves nothing to import into.
    if (m_schemaCombo->findData(schemaName) == -1) {
        cfg.markAsClean();
        return;
    }

    // Called outright because selecting the row that is already current sends no signal. The
    // colour and font imports below take no schema name, so the tabs must be on the target schema
    // first.
    schemaChanged(schemaName);

    VConfigGroup colorConfigGroup(&cfg, QStringLiteral("Editor Colors"));
    m_colorTab->importSchema(colorConfigGroup);
    VConfigGroup fontConfigGroup(&cfg, QStringLiteral("ZazodSchema"));
    m_fontTab->importSchema(fontConfigGroup);
    // Both names are passed because the target may be called something else than the schema in the
    // file.
    m_defaultStylesTab->importSchema(fromSchemaName, schemaName, &cfg);

    ZazodHlManager *manager = ZazodHlManager::self();
    // The file lists highlightings by name, while importHl takes their number in this manager.
    // Should two share a name, the later number wins.
    QHash<QString, int> nameToId;
    for (int i = 0; i < manager->highlights(); ++i)
        nameToId.insert(manager->hlName(i), i);

    VProgressDialog prog(this, QString(), i18n("Importing schema"));
    prog.setWindowModality(Qt::WindowModal);
    prog.setAllowCancel(false);
    prog.progressBar()->setRange(0, highlightings.size());
    prog.show();

    int cnt = 0;
    for (const QString &hl : highlightings) {
        const auto it = nameToId.constFind(hl);
        // A highlighting unknown here is skipped but still counted: with one unknown among three,
        // two are imported and the bar still reaches 3.
        if (it != nameToId.constEnd())
            m_highlightTab->importHl(fromSchemaName, schemaName, it.value(), &cfg);
        ++cnt;
        prog.progressBar()->setValue(cnt);
    }
    prog.progressBar()->setValue(prog.progressBar()->maximum());
    cfg.markAsClean();
}

void ZazodSchemaConfigPage::apply()
{
    const QString schemaName = m_schemaCombo->itemData(m_schemaCombo->currentIndex()).toString();

    // The tabs go first so that the sync takes along what they write to the store. The attribute
    // arrays are cleared before the renderer batch below tells the views.
    m_colorTab->apply();
    m_fontTab->apply();
    m_defaultStylesTab->apply();
    m_highlightTab->apply();

    store()->config().sync();
    store()->config().reparseConfiguration();

    ZazodHlManager *manager = ZazodHlManager::self();
    for (int i = 0; i < manager->highlights(); ++i)
        manager->getHl(i)->clearAttributeArrays();

    // One batch: its end tells every view's renderer, also when the name
    // stayed and only the schema's font or colours changed (a reload alone
    // tells nobody).
    ZazodRendererConfig *renderer = ZazodRendererConfig::global();
    renderer->configStart();
    renderer->setSchema(m_defaultSchemaCombo->itemData(m_defaultSchemaCombo->currentIndex()).toString());
    renderer->reloadSchema();
    renderer->configEnd();

    manager->config()->sync();

    // The refill picks up schemas created or deleted meanwhile and keeps both selections where
    // they still exist. It sends no signals, so schemaChanged has to tell the tabs.
    refillCombos(m_schemaCombo->itemData(m_schemaCombo->currentIndex()).toString(),
                 m_defaultSchemaCombo->itemData(m_defaultSchemaCombo->currentIndex()).toString());
    schemaChanged(schemaName);
    takeChanged();
}

void ZazodSchemaConfigPage::reload()
{
    store()->config().reparseConfiguration();

    // The global renderer's schema becomes the choice in both combos, whichever schema was being
    // edited. refillCombos is silent, hence the direct call of schemaChanged before the tabs
    // reload.
    const QString schema = ZazodRendererConfig::global()->schema();
    refillCombos(schema, schema);

    schemaChanged(m_schemaCombo->itemData(m_schemaCombo->currentIndex()).toString());

    m_colorTab->reload();
    m_fontTab->reload();
    m_defaultStylesTab->reload();
    m_highlightTab->reload();
}

// Signals are blocked so that clearing and filling cause neither a schema switch nor a change
// notice; callers run schemaChanged themselves.
void ZazodSchemaConfigPage::refillCombos(const QString &schemaName, const QString &defaultSchemaName)
{
    const bool schemaBlocked = m_schemaCombo->blockSignals(true);
    const bool defaultBlocked = m_defaultSchemaCombo->blockSignals(true);

    m_schemaCombo->clear();
    m_defaultSchemaCombo->clear();
    for (const ZazodSchema &s : store()->list()) {
        m_schemaCombo->addItem(s.translatedName(), s.rawName);
        m_defaultSchemaCombo->addItem(s.translatedName(), s.rawName);
    }

    // A name no longer in the list, such as that of a deleted schema, gives -1 and falls back to
    // Normal.
    int schemaIndex = m_schemaCombo->findData(schemaName);
    if (schemaIndex == -1)
        schemaIndex = m_schemaCombo->findData(QStringLiteral("Normal"));
    int defaultSchemaIndex = m_defaultSchemaCombo->findData(defaultSchemaName);
    if (defaultSchemaIndex == -1)
        defaultSchemaIndex = m_defaultSchemaCombo->findData(QStringLiteral("Normal"));

    m_defaultSchemaCombo->setCurrentIndex(defaultSchemaIndex);
    m_schemaCombo->setCurrentIndex(schemaIndex);

    m_schemaCombo->blockSignals(schemaBlocked);
    m_defaultSchemaCombo->blockSignals(defaultBlocked);
}

void ZazodSchemaConfigPage::reset()
{
    reload();
}

void ZazodSchemaConfigPage::defaults()
{
    reload();
}

void ZazodSchemaConfigPage::deleteSchema()
{
    const int comboIndex = m_schemaCombo->currentIndex();
    const QString schemaNameToDelete = m_schemaCombo->itemData(comboIndex).toString();

    if (store()->schemaData(schemaNameToDelete).shippedDefaultSchema)
        return;

    store()->config().deleteGroup(schemaNameToDelete);

    // Normal is selected before the row goes, which moves the tabs and m_currentSchema off the
    // deleted schema. One index serves both removals because the combos hold the same rows in the
    // same order.
    m_schemaCombo->setCurrentIndex(m_schemaCombo->findData(QStringLiteral("Normal")));
    if (m_defaultSchemaCombo->itemData(m_defaultSchemaCombo->currentIndex()).toString() == schemaNameToDelete)
        m_defaultSchemaCombo->setCurrentIndex(m_defaultSchemaCombo->findData(QStringLiteral("Normal")));

    m_schemaCombo->removeItem(comboIndex);
    m_defaultSchemaCombo->removeItem(comboIndex);

    // The deleted schema's unapplied colours must not come back at apply.
    m_colorTab->reload();
}

// Adds the schema to both combos and selects it, which runs schemaChanged through the combo's
// signal; the method itself writes no group to the store. An empty argument means ask for a name.
// Returns false on cancel, for a blank name and for one already in the store.
bool ZazodSchemaConfigPage::newSchema(const QString &newName)
{
    QString schemaName = newName;
    if (newName.isEmpty()) {
        bool ok = false;
        schemaName = VInputDialog::getText(i18n("Name for New Schema"), i18n("Name:"), i18n("New Schema"), &ok, this);
        if (!ok)
            return false;
    }

    // A schema without a name would have its keys outside any group.
    if (schemaName.trimmed().isEmpty())
        return false;

    if (store()->config().hasGroup(schemaName)) {
        VMessageBox::information(
            this, i18n("<p>The schema %1 already exists.</p><p>Please choose a different schema name.</p>", schemaName),
            i18n("New Schema"));
        return false;
    }

    m_schemaCombo->addItem(schemaName, schemaName);
    m_defaultSchemaCombo->addItem(schemaName, schemaName);
    m_schemaCombo->setCurrentIndex(m_schemaCombo->count() - 1);
    return true;
}

void ZazodSchemaConfigPage::schemaChanged(const QString &schema)
{
    m_btndel->setEnabled(!store()->schemaData(schema).shippedDefaultSchema);

    // The order follows the dependence between the tabs: default styles was built with the colour
    // tab, highlighting with both, so each is told after those it relies on.
    m_colorTab->schemaChanged(schema);
    m_fontTab->schemaChanged(schema);
    m_defaultStylesTab->schemaChanged(schema);
    m_highlightTab->schemaChanged(schema);

    // exportFullSchema and requestSchemaName read the current schema from this member, not from
    // the combo.
    m_currentSchema = schema;
}

void ZazodSchemaConfigPage::comboBoxIndexChanged(int currentIndex)
{
    schemaChanged(m_schemaCombo->itemData(currentIndex).toString());
}
