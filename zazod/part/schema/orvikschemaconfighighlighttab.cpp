/*
 * Shows the styles of one highlighting under one schema and moves them between a cache, the
 * highlighting manager and colour files. m_hlDict maps schema name, then highlighting index, to a
 * style list; schemaChanged and loadAllHlsForSchema fill it on demand, and apply writes all of it.
 * Combo box positions double as highlighting indexes. Base styles come from the default styles tab
 * and preview colours from the colour tab, so both must have switched to a schema before this tab
 * does. Export and import work either on a config passed in by the caller or on a file the user
 * picks.
 */
#include "orvikschemaconfighighlighttab.h"

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikhighlight.h"
#include "orvikhlmanager.h"
#include "orvikschemaconfigcolortab.h"
#include "orvikschemaconfigdefaultstylestab.h"
#include "orvikschemaexportfile_p.h"
#include "orvikstyletreewidget.h"
#include "orvikview.h"

#include <penna/mdicontainer.h>
#include <vconfig.h>
#include <vconfiggroup.h>
#include <vfiledialog.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vprogressdialog.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

ZazodSchemaConfigHighlightTab::ZazodSchemaConfigHighlightTab(ZazodSchemaConfigDefaultStylesTab *page,
                                                             ZazodSchemaConfigColorTab *colorTab)
    : m_defaults(page)
    , m_colorTab(colorTab)
{
    QVBoxLayout *layout = new QVBoxLayout(this);

    QHBoxLayout *headerLayout = new QHBoxLayout;
    layout->addLayout(headerLayout);

    QLabel *lHl = new QLabel(i18n("H&ighlight:"), this);
    headerLayout->addWidget(lHl);

    m_hlCombo = new QComboBox(this);
    m_hlCombo->setEditable(false);
    m_hlCombo->setObjectName(QStringLiteral("hlCombo"));
    headerLayout->addWidget(m_hlCombo);
    lHl->setBuddy(m_hlCombo);
    // activated fires only on user choice, not on setCurrentIndex(), so code that sets the index
    // must call hlChanged itself.
    connect(m_hlCombo, QOverload<int>::of(&QComboBox::activated), this, &ZazodSchemaConfigHighlightTab::hlChanged);

    QPushButton *btnexport = new QPushButton(i18n("Export..."), this);
    btnexport->setObjectName(QStringLiteral("exportHl"));
    headerLayout->addWidget(btnexport);
    // The lambda drops the bool that clicked carries, which does not fit the parameters of
    // exportHl.
    connect(btnexport, &QPushButton::clicked, this, [this]() { exportHl(); });

    QPushButton *btnimport = new QPushButton(i18n("Import..."), this);
    btnimport->setObjectName(QStringLiteral("importHl"));
    headerLayout->addWidget(btnimport);
    connect(btnimport, &QPushButton::clicked, this, [this]() { importHl(); });

    headerLayout->addStretch();

    ZazodHlManager *manager = ZazodHlManager::self();
    // Entries are added in manager order and must stay unsorted, because hlChanged takes the combo
    // index as the highlighting index.
    for (int i = 0; i < manager->highlights(); ++i) {
        const QString section = manager->hlSection(i);
        if (section.isEmpty())
            m_hlCombo->addItem(manager->hlNameTranslated(i));
        else
            m_hlCombo->addItem(section + QLatin1Char('/') + manager->hlNameTranslated(i));
    }
    m_hlCombo->setCurrentIndex(0);

    m_styles = new ZazodStyleTreeWidget(this, true);
    connect(m_styles, &ZazodStyleTreeWidget::changed, this, &ZazodSchemaConfigHighlightTab::changed);
    layout->addWidget(m_styles, 999);

    // The highlighting of the host's active editor view, if there is one.
    int hl = 0;
    if (Penna::MdiContainer *mdi = qobject_cast<Penna::MdiContainer *>(ZazodGlobal::self()->container())) {
        if (ZazodView *view = qobject_cast<ZazodView *>(mdi->activeView())) {
            if (ZazodHighlighting *highlighting = view->doc()->highlight())
                hl = manager->nameFind(highlighting->name());
        }
    }
    // nameFind gives -1 for an unknown name; the first highlighting is shown then.
    if (hl < 0)
        hl = 0;
    m_hlCombo->setCurrentIndex(hl);
    hlChanged(hl);

    m_styles->setWhatsThis(
        i18n("<p>This list displays the contexts of the current syntax highlight mode and offers the means to edit "
             "them. The context name reflects the current style settings.</p><p>To edit using the keyboard, press "
             "<strong>&lt;SPACE&gt;</strong> and choose a property from the popup menu.</p><p>To edit the colors, "
             "click the colored squares, or select the color to edit from the popup menu.</p><p>You can unset the "
             "Background and Selected Background colors from the context menu when appropriate.</p>"));
}

ZazodSchemaConfigHighlightTab::~ZazodSchemaConfigHighlightTab() = default;

void ZazodSchemaConfigHighlightTab::hlChanged(int z)
{
    m_hl = z;
    schemaChanged(m_schema);
}

// Afterwards hlsForSchema lists every highlighting for this schema, and exportHl finds a list for
// each. Without this call, only those shown or imported so far are in the cache.
bool ZazodSchemaConfigHighlightTab::loadAllHlsForSchema(const QString &schema)
{
    ZazodHlManager *manager = ZazodHlManager::self();
    VProgressDialog prog(this, QString(), i18n("Loading all highlightings for schema"));
    prog.setWindowModality(Qt::WindowModal);
    prog.setAllowCancel(false);
    prog.progressBar()->setRange(0, manager->highlights());
    prog.show();

    QHash<int, QList<ZazodExtendedAttribute::Ptr>> &styles = m_hlDict[schema];
    for (int i = 0; i < manager->highlights(); ++i) {
        // Lists already cached are kept, since they may hold unapplied edits.
        if (!styles.contains(i)) {
            QList<ZazodExtendedAttribute::Ptr> list;
            manager->getHl(i)->getZazodExtendedAttributeListCopy(schema, list);
            styles.insert(i, list);
        }
        prog.progressBar()->setValue(prog.progressBar()->value() + 1);
    }
    prog.progressBar()->setValue(manager->highlights());
    return true;
}

void ZazodSchemaConfigHighlightTab::schemaChanged(const QString &schema)
{
    m_schema = schema;
    m_styles->clear();

    QHash<int, QList<ZazodExtendedAttribute::Ptr>> &styles = m_hlDict[m_schema];
    // The store is read just once per schema and highlighting; later visits show the cached list
    // with its edits.
    if (!styles.contains(m_hl)) {
        QList<ZazodExtendedAttribute::Ptr> list;
        ZazodHlManager::self()->getHl(m_hl)->getZazodExtendedAttributeListCopy(m_schema, list);
        styles.insert(m_hl, list);
    }

    // This is the list the default styles tab will apply, not a fresh read of the store, so both
    // tabs work from the same base styles.
    ZazodSchemaConfigDefaultStylesTab::AttributeList *l = m_defaults->attributeList(schema);
    updateColorPalette(l->at(0)->foreground().color());

    // Names "Prefix:Name" go under a group heading for Prefix.
    QHash<QString, QTreeWidgetItem *> prefixes;
    const QList<ZazodExtendedAttribute::Ptr> &items = styles[m_hl];
    for (const ZazodExtendedAttribute::Ptr &itemData : items) {
        const QString name = itemData->name();
        // The split is at the first colon: "A:B:C" goes under heading "A" as "B:C". A name without
        // a colon (c = -1) or starting with one (c = 0) stays at the top level under its full
        // name.
        const int c = name.indexOf(QLatin1Char(':'));
        // The index is clamped to the list: with 14 default styles, 20 becomes 13 and -1 becomes
        // 0.
        const Penna::Attribute::Ptr defaultStyle = l->at(qBound(0, itemData->defaultStyleIndex(), l->size() - 1));
        if (c > 0) {
            const QString prefix = name.left(c);
            const QString rest = name.mid(c + 1);
            QTreeWidgetItem *parent = prefixes.value(prefix);
            // The heading is created when its prefix first turns up and reused from then on, so
            // items sharing a prefix need not be adjacent.
            if (!parent) {
                parent = new QTreeWidgetItem(m_styles, QStringList() << prefix);
                m_styles->expandItem(parent);
                prefixes.insert(prefix, parent);
            }
            m_styles->addItem(parent, rest, defaultStyle, itemData);
        } else {
            m_styles->addItem(name, defaultStyle, itemData);
        }
    }
    m_styles->resizeColumns();
}

void ZazodSchemaConfigHighlightTab::reload()
{
    // The tree is emptied before the cached lists go. Edits not yet applied are dropped for all
    // schemas, not just the one shown.
    m_styles->clear();
    m_hlDict.clear();
    m_hl = m_hlCombo->currentIndex();
    // currentIndex() is -1 when the combo box has no selection.
    if (m_hl < 0)
        m_hl = 0;
    schemaChanged(m_schema);
}

void ZazodSchemaConfigHighlightTab::apply()
{
    ZazodHlManager *manager = ZazodHlManager::self();
    for (auto it = m_hlDict.begin(); it != m_hlDict.end(); ++it) {
        // Each cached list is written, changed or not, and the cache is kept.
        for (auto it2 = it.value().begin(); it2 != it.value().end(); ++it2)
            manager->getHl(it2.key())->setZazodExtendedAttributeList(it.key(), it2.value(), nullptr, false);
    }
}

QList<int> ZazodSchemaConfigHighlightTab::hlsForSchema(const QString &schema)
{
    // value() returns an empty hash for an unknown schema, where operator[] would add an entry to
    // the cache.
    return m_hlDict.value(schema).keys();
}

void ZazodSchemaConfigHighlightTab::updateColorPalette(const QColor &textColor)
{
    m_styles->setPreviewColors(m_colorTab->backgroundColor(), m_colorTab->selectionColor(), textColor);
}

void ZazodSchemaConfigHighlightTab::showEvent(QShowEvent *event)
{
    // As in the default styles tab, background and selection colours may have changed while this
    // tab was hidden.
    if (!event->spontaneous()) {
        ZazodSchemaConfigDefaultStylesTab::AttributeList *l = m_defaults->attributeList(m_schema);
        updateColorPalette(l->at(0)->foreground().color());
    }
    QWidget::showEvent(event);
}

void ZazodSchemaConfigHighlightTab::exportHl(QString schema, int hl, VConfig *cfg)
{
    if (schema.isEmpty())
        schema = m_schema;
    if (hl == -1)
        hl = m_hl;

    ZazodHlManager *manager = ZazodHlManager::self();
    // Only the cache is consulted: a highlighting not loaded for this schema gives an empty list,
    // so callers exporting several must load them first.
    QList<ZazodExtendedAttribute::Ptr> items = m_hlDict.value(schema).value(hl);
    // With a config passed in, the styles are added to it and nothing else happens: no dialog, no
    // header group, and writing the file is left to the caller.
    if (cfg) {
        manager->getHl(hl)->setZazodExtendedAttributeList(schema, items, cfg, false);
        return;
    }

    const QString hlName = manager->getHl(hl)->name();
    const QString destName = VFileDialog::getSaveFileName(
        VUrl(hlName + QLatin1String(".orvikhlcolor")), QLatin1String("*.orvikhlcolor|") + i18n("Zazod color schema"),
        this, i18n("Exporting colors for single highlighting: %1", hlName), VFileDialog::ConfirmOverwrite);
    // An empty name means the dialog was cancelled.
    if (destName.isEmpty())
        return;

    VConfig config(destName, VConfig::SimpleConfig);
    // The user may pick an existing file, so clearing has to come before the first entry is
    // written.
    ZazodSchemaExport::clear(config);
    VConfigGroup cg(&config, QStringLiteral("ZazodHLColors"));
    cg.writeEntry("highlight", hlName);
    cg.writeEntry("schema", schema);
    // importHl accepts a file only if this entry reads "false" in any letter case; a missing entry
    // counts as "true" and is refused.
    cg.writeEntry("full schema", "false");
    manager->getHl(hl)->setZazodExtendedAttributeList(schema, items, &config, true);
    ZazodSchemaExport::write(config, destName, this);
}

void ZazodSchemaConfigHighlightTab::importHl(const QString &fromSchemaName, QString schema, int hl, VConfig *cfg)
{
    if (schema.isEmpty())
        schema = m_schema;

    ZazodHlManager *manager = ZazodHlManager::self();
    QString source = fromSchemaName;
    QString name;
    VConfig *config = cfg;
    // Owns only a config opened here, so every return path frees it, while a config from the
    // caller is never deleted.
    QScopedPointer<VConfig> ownConfig;

    if (!cfg) {
        // This index merely suggests a file name. The highlighting that receives the colours is
        // the one named in the file, even if another is on show.
        const int startHl = hl == -1 ? m_hl : hl;
        const QString srcName = VFileDialog::getOpenFileName(
            VUrl(manager->getHl(startHl)->name() + QLatin1String(".orvikhlcolor")),
            QLatin1String("*.orvikhlcolor|") + i18n("Zazod color schema"), this,
            i18n("Importing colors for single highlighting"));
        if (srcName.isEmpty())
            return;

        ownConfig.reset(new VConfig(srcName, VConfig::SimpleConfig));
        config = ownConfig.data();
        const VConfigGroup group(config, QStringLiteral("ZazodHLColors"));
        name = group.readEntry("highlight", QString());
        source = group.readEntry("schema", QString());
        const QString fullSchema = group.readEntry("full schema", "true").toUpper();
        // The names must be present as well: one selects the highlighting, the other the schema to
        // read the styles from.
        if (fullSchema != QLatin1String("FALSE") || name.isEmpty() || source.isEmpty()) {
            VMessageBox::information(this, i18n("File is not a single highlighting color file"),
                                     i18n("Fileformat error"));
            // Failure is signalled by an index of -1 or an empty source, which the check before
            // the import tests, so the cleanup at the end is still reached.
            hl = -1;
            source.clear();
        } else {
            hl = manager->nameFind(name);
            if (hl == -1) {
                VMessageBox::information(
                    this, i18n("The selected file contains colors for a non existing highlighting:%1", name),
                    i18n("Import failure"));
                source.clear();
            }
        }
    }

    const bool imported = hl != -1 && !source.isEmpty();
    if (imported) {
        QList<ZazodExtendedAttribute::Ptr> list;
        ZazodHighlighting *highlighting = manager->getHl(hl);
        // Styles are read under the schema name used in the file and stored under the target
        // schema, so the two may differ.
        highlighting->getZazodExtendedAttributeListCopy(source, list, config);
        highlighting->setZazodExtendedAttributeList(schema, list, nullptr, false);
        // The cached list is replaced too; otherwise the next apply would write the old styles
        // over the imported ones.
        m_hlDict[schema].insert(hl, list);
    }

    if (!cfg) {
        apply();
        // The file was only read; nothing of it is written back.
        ownConfig->markAsClean();
        ownConfig.reset();
        if (imported) {
            // The tree still shows the styles from before the import; this refills it from the
            // cache. The highlighting shown stays the same, even if the file was for another.
            hlChanged(m_hl);
            VMessageBox::information(this, i18n("Colors have been imported for highlighting: %1", name),
                                     i18n("Import has finished"));
        }
    }
}
