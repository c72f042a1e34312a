/*
 * Builds the fixed list of configurable colours, overlays it with the values of a schema's config
 * group and shows the result in a colour tree. The tree holds the up-to-date colours of the
 * current schema, while m_schemas keeps those of schemas left earlier. schemaChanged moves data
 * between the two, which is why apply calls it before writing. reload drops the map and reads the
 * store again; an import replaces both the map entry and the tree. Edits are announced through
 * changed, which showItems holds back while it fills the tree.
 */
#include "orvikschemaconfigcolortab.h"

#include "orvikcolortreewidget.h"
#include "orvikdebugareas.h"
#include "orvikdefaultcolors.h"
#include "orvikglobal.h"
#include "orvikschemamanager.h"

#include <vconfiggroup.h>
#include <vdebug.h>
#include <vlocalizedstring.h>

#include <QGridLayout>
#include <QPushButton>

ZazodSchemaConfigColorTab::ZazodSchemaConfigColorTab()
    : m_ui(new ZazodColorTreeWidget(this))
    , m_defaultsButton(new QPushButton(i18n("Use Vexa Color Scheme"), this))
{
    QGridLayout *l = new QGridLayout(this);
    l->addWidget(m_ui, 0, 0, 1, 2);
    l->addWidget(m_defaultsButton, 1, 1);
    l->setColumnStretch(0, 1);
    l->setColumnStretch(1, 0);
    m_defaultsButton->setObjectName(QStringLiteral("useDefaultColors"));

    // The button drives the tree directly and no slot of the tab runs; the tab picks the result up
    // later through colorItems().
    connect(m_defaultsButton, &QPushButton::clicked, m_ui, &ZazodColorTreeWidget::selectDefaults);
    connect(m_ui, &ZazodColorTreeWidget::changed, this, &ZazodSchemaConfigColorTab::changed);
}

ZazodSchemaConfigColorTab::~ZazodSchemaConfigColorTab() = default;

// Each call builds a new list, so callers may alter the items freely. The key strings are the
// entry names in stored schemas and in export files: after renaming one, existing values would no
// longer be found and would read as defaults.
QVector<ZazodColorItem> ZazodSchemaConfigColorTab::colorItemList() const
{
    const ZazodDefaultColors colors;
    QVector<ZazodColorItem> items;
    auto add = [&items](const QString &category, const QString &name, const char *key, const QColor &color,
                        const QString &whatsThis) {
        // item.color is left unset here; readConfig gives it a value on each of its branches.
        ZazodColorItem item;
        item.category = category;
        item.name = name;
        item.key = QLatin1String(key);
        item.whatsThis = whatsThis;
        item.defaultColor = color;
        item.useDefault = true;
        items.append(item);
    };

    const QString background = i18n("Editor Background Colors");
    add(background, i18n("Text Area"), "Color Background", colors.color(Zazod::Background),
        i18n("<p>Sets the background color of the editing area.</p>"));
    add(background, i18n("Selected Text"), "Color Selection", colors.color(Zazod::SelectionBackground),
        i18n("<p>Sets the background color of the selection.</p><p>To set the text color for selected text, use "
             "the &quot;<b>Configure Highlighting</b>&quot; dialog.</p>"));
    add(background, i18n("Current Line"), "Color Highlighted Line", colors.color(Zazod::HighlightedLineBackground),
        i18n("<p>Sets the background color of the currently active line, which means the line where your cursor "
             "is positioned.</p>"));
    add(background, i18n("Search Highlight"), "Color Search Highlight", colors.color(Zazod::SearchHighlight),
        i18n("<p>Sets the background color of search results.</p>"));
    add(background, i18n("Replace Highlight"), "Color Replace Highlight", colors.color(Zazod::ReplaceHighlight),
        i18n("<p>Sets the background color of replaced text.</p>"));

    const QString border = i18n("Icon Border");
    add(border, i18n("Background Area"), "Color Icon Bar", colors.color(Zazod::IconBar),
        i18n("<p>Sets the background color of the icon border.</p>"));
    add(border, i18n("Line Numbers"), "Color Line Number", colors.color(Zazod::LineNumber),
        i18n("<p>This color will be used to draw the line numbers (if enabled).</p>"));
    add(border, i18n("Separator"), "Color Separator", colors.color(Zazod::Separator),
        i18n("<p>This color will be used to draw the line between line numbers and the icon borders, if both are "
             "enabled.</p>"));
    add(border, i18n("Word Wrap Marker"), "Color Word Wrap Marker", colors.color(Zazod::WordWrapMarker),
        i18n("<p>Sets the color of Word Wrap-related markers:</p><dl><dt>Static Word Wrap</dt><dd>A vertical line "
             "which shows the column where text is going to be wrapped</dd><dt>Dynamic Word Wrap</dt><dd>An arrow "
             "shown to the left of visually-wrapped lines</dd></dl>"));
    add(border, i18n("Code Folding"), "Color Code Folding", colors.color(Zazod::CodeFolding),
        i18n("<p>Sets the color of the code folding bar.</p>"));
    add(border, i18n("Modified Lines"), "Color Modified Lines", colors.color(Zazod::ModifiedLine),
        i18n("<p>Sets the color of the line modification marker for modified lines.</p>"));
    add(border, i18n("Saved Lines"), "Color Saved Lines", colors.color(Zazod::SavedLine),
        i18n("<p>Sets the color of the line modification marker for saved lines.</p>"));

    const QString decorations = i18n("Text Decorations");
    add(decorations, i18n("Spelling Mistake Line"), "Color Spelling Mistake Line",
        colors.color(Zazod::SpellingMistakeLine),
        i18n("<p>Sets the color of the line that is used to indicate spelling mistakes.</p>"));
    add(decorations, i18n("Tab and Space Markers"), "Color Tab Marker", colors.color(Zazod::TabMarker),
        i18n("<p>Sets the color of the tabulator marks.</p>"));
    add(decorations, i18n("Indentation Line"), "Color Indentation Line", colors.color(Zazod::IndentationLine),
        i18n("<p>Sets the color of the vertical indentation lines.</p>"));
    add(decorations, i18n("Bracket Highlight"), "Color Highlighted Bracket", colors.color(Zazod::HighlightedBracket),
        i18n("<p>Sets the bracket matching color. This means, if you place the cursor e.g. at a <b>(</b>, the "
             "matching <b>)</b> will be highlighted with this color.</p>"));

    const QString markers = i18n("Marker Colors");
    const QString markerHelp = i18n("<p>Sets the background color of mark type.</p><p><b>Note</b>: The marker color "
                                    "is displayed lightly because of transparency.</p>");
    const QString markerNames[] = {i18n("Bookmark"),
                                   i18n("Active Breakpoint"),
                                   i18n("Reached Breakpoint"),
                                   i18n("Disabled Breakpoint"),
                                   i18n("Execution"),
                                   i18n("Warning"),
                                   i18n("Error")};
    // Keys count from 1, names and colors.mark() from 0: i = 0 gives "Color MarkType 1" for
    // Bookmark, i = 6 gives "Color MarkType 7" for Error. Position alone ties a name to its key,
    // so the order of markerNames must stay, and the bound must match its length.
    for (int i = 0; i < 7; ++i) {
        const QByteArray key = "Color MarkType " + QByteArray::number(i + 1);
        add(markers, markerNames[i], key.constData(), colors.mark(i), markerHelp);
    }

    const QString templates = i18n("Text Templates & Snippets");
    add(templates, i18n("Background"), "Color Template Background", colors.color(Zazod::TemplateBackground), QString());
    add(templates, i18n("Editable Placeholder"), "Color Template Editable Placeholder",
        colors.color(Zazod::TemplateEditablePlaceholder), QString());
    add(templates, i18n("Focused Editable Placeholder"), "Color Template Focused Editable Placeholder",
        colors.color(Zazod::TemplateFocusedEditablePlaceholder), QString());
    add(templates, i18n("Not Editable Placeholder"), "Color Template Not Editable Placeholder",
        colors.color(Zazod::TemplateNotEditablePlaceholder), QString());
    return items;
}

QVector<ZazodColorItem> ZazodSchemaConfigColorTab::readConfig(VConfigGroup &config, bool removeInvalid) const
{
    // Starting from the full list means the result holds every known colour, and entries with
    // other keys in the group are ignored.
    QVector<ZazodColorItem> items = colorItemList();
    for (ZazodColorItem &item : items) {
        if (!config.hasKey(item.key)) {
            item.useDefault = true;
            item.color = item.defaultColor;
            continue;
        }
        // The fallback has to be an invalid colour. With the default colour instead, a bad entry
        // would pass isValid() and be kept as a chosen colour.
        const QColor color = config.readEntry(item.key, QColor());
        if (!color.isValid()) {
            if (removeInvalid)
                config.deleteEntry(item.key);
            item.useDefault = true;
            item.color = item.defaultColor;
        } else {
            // The presence of a valid entry decides, not its value: a stored colour equal to the
            // default still counts as chosen here.
            item.useDefault = false;
            item.color = color;
        }
    }
    return items;
}

void ZazodSchemaConfigColorTab::showItems(const QVector<ZazodColorItem> &items)
{
    // The tree's changed is forwarded by this widget's changed, so blocking this widget is enough
    // to keep a refill from looking like an edit. The former state is restored rather than plain
    // false, so that a block set by a caller survives.
    const bool blocked = blockSignals(true);
    m_ui->clear();
    m_ui->addColorItems(items);
    blockSignals(blocked);
}

void ZazodSchemaConfigColorTab::schemaChanged(const QString &newSchema)
{
    // The tree is saved under the old name before m_currentSchema moves on; later, the edits would
    // land on the new schema. With A shown, schemaChanged("B") stores the tree as A, reads B
    // unless the map has it, and shows B. An empty name means no schema has been shown yet, and an
    // entry for it would be written by apply.
    if (!m_currentSchema.isEmpty())
        m_schemas[m_currentSchema] = m_ui->colorItems();
    // Returning only after the save makes a call with the current name a plain flush of the tree
    // into the map.
    if (newSchema == m_currentSchema)
        return;
    m_currentSchema = newSchema;

    // A schema already in the map may carry unapplied edits, which reading its group again would
    // lose.
    if (!m_schemas.contains(newSchema)) {
        VConfigGroup config = ZazodGlobal::self()->schemaManager()->schema(newSchema);
        m_schemas[newSchema] = readConfig(config, true);
    }
    showItems(m_schemas[m_currentSchema]);
}

void ZazodSchemaConfigColorTab::apply()
{
    // Without this flush, edits made to the schema on show would still be in the tree only and
    // would not be written.
    schemaChanged(m_currentSchema);
    ZazodSchemaManager *store = ZazodGlobal::self()->schemaManager();
    for (auto it = m_schemas.constBegin(); it != m_schemas.constEnd(); ++it) {
        VConfigGroup config = store->schema(it.key());
        vDebug(ZazodDebugArea::TextArea) << "writing 'Color' tab: scheme =" << it.key()
                                         << "and config group =" << config.name();
        // Removing the key of a default colour lets readConfig resolve it to whatever the default
        // is at the time of reading.
        for (const ZazodColorItem &item : it.value()) {
            if (item.useDefault)
                config.deleteEntry(item.key);
            else
                config.writeEntry(item.key, item.color);
        }
        // A schema with every colour at its default still needs its group.
        config.writeEntry("dummy", "prevent-empty-group");
    }
    // The tree goes on showing the current schema, and the next schemaChanged puts it back into
    // the map. Other schemas are read from the store again when next shown.
    m_schemas.clear();
}

void ZazodSchemaConfigColorTab::reload()
{
    m_schemas.clear();
    // The colours read go to the tree alone; the next schemaChanged or apply takes them from
    // there.
    VConfigGroup config = ZazodGlobal::self()->schemaManager()->schema(m_currentSchema);
    showItems(readConfig(config, true));
}

void ZazodSchemaConfigColorTab::importSchema(VConfigGroup &config)
{
    // Colours the file lacks become defaults rather than keeping the values shown before. Map and
    // tree are both replaced, because the next schemaChanged overwrites the map entry with the
    // tree's items.
    m_schemas[m_currentSchema] = readConfig(config, false);
    showItems(m_schemas[m_currentSchema]);
}

void ZazodSchemaConfigColorTab::exportSchema(VConfigGroup &config)
{
    // The items come from the tree, so unapplied edits are exported. As defaults are written out
    // as well, importing the file marks those colours as chosen.
    for (const ZazodColorItem &item : m_ui->colorItems())
        config.writeEntry(item.key, item.colorInForce());
}

// Other tabs use this for their previews, so it asks the tree and not the store. The key must
// match the one in colorItemList.
QColor ZazodSchemaConfigColorTab::backgroundColor() const
{
    return m_ui->findColor(QStringLiteral("Color Background"));
}

QColor ZazodSchemaConfigColorTab::selectionColor() const
{
    return m_ui->findColor(QStringLiteral("Color Selection"));
}
