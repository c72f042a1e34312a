/*
 * Resolves each painting setting either from this instance or from the global one, and loads whole
 * colour schemas into the instance. Getters go through source(), which picks this instance once
 * the value's own set flag is true and the global instance otherwise, so a renderer overrides
 * values one by one. Setters return early when nothing changes, and otherwise store value and flag
 * between configStart() and configEnd(). loadSchema() fills colours, mark colours and font
 * together and sets all their flags, replacing what single setters stored before. updateConfig()
 * passes a change on to one renderer or, from the global instance, to the renderer of each view.
 */
#include "orvikrendererconfig.h"

#include "orvikdefaultcolors.h"
#include "orvikglobal.h"
#include "orvikrenderer.h"
#include "orvikschemamanager.h"
#include "orvikview.h"

#include <vconfiggroup.h>
#include <vglobal.h>
#include <vglobalsettings.h>

#include <QFontMetrics>

#include <algorithm>

ZazodRendererConfig *ZazodRendererConfig::s_global = nullptr;

namespace
{
// A stored colour: "r,g,b[,a]", a name or "#rrggbb"; anything else is an
// invalid colour. A missing key gives the default.
QColor readColor(const VConfigGroup &group, const char *key, const QColor &fallback)
{
    // A list of three or four numbers must be wholly valid: "10, 20, 30" gives an opaque colour
    // because alpha starts at 255, while "300,0,0" gives an invalid one. Any other count, such as
    // "1,2", falls through to the name check at the end.
    const QString name = QString::fromLatin1(key);
    if (!group.hasKey(name))
        return fallback;
    const QString text = group.readEntry(name, QString()).trimmed();
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() == 3 || parts.size() == 4) {
        int values[4] = {0, 0, 0, 255};
        for (int i = 0; i < parts.size(); ++i) {
            bool ok = false;
            values[i] = parts.at(i).trimmed().toInt(&ok);
            if (!ok || values[i] < 0 || values[i] > 255)
                return QColor();
        }
        return QColor(values[0], values[1], values[2], values[3]);
    }
    return QColor::isValidColor(text) ? QColor(text) : QColor();
}

QFont readFont(const VConfigGroup &group, const QFont &fallback)
{
    // Only a missing key gives the fallback; an entry that does not parse gives the application's
    // default QFont instead.
    if (!group.hasKey(QStringLiteral("Font")))
        return fallback;
    QFont font;
    if (!font.fromString(group.readEntry(QStringLiteral("Font"), QString())))
        return QFont();
    return font;
}

// The index of a mark-type flag: its highest set bit, -1 past the seventh.
int markIndex(uint type)
{
    // Zero has to leave here, since the loop below stops only at a set bit. For example, 16 gives
    // 4 and 64 gives 6, while 128 gives bit 7 and so -1.
    if (type == 0)
        return -1;
    int bit = 31;
    while (!(type & (1u << bit)))
        --bit;
    return bit < 7 ? bit : -1;
}
}

// Ties an index into m_colors to its key in the schema group and to the role number that
// ZazodDefaultColors takes for the default.
struct ColorEntry {
    int color;
    const char *key;
    int role;
};

#define CFG ZazodRendererConfig
// The role column does not follow the row order (HighlightedBracket is role 5, SearchHighlight
// role 3), so a new row needs its role looked up, not counted on. Together with s_templateKeys the
// rows cover each Color below ColorCount; a colour left out would never be filled by a schema
// load.
static const ColorEntry s_colorKeys[] = {{CFG::Background, "Color Background", 0},
                                         {CFG::Selection, "Color Selection", 1},
                                         {CFG::HighlightedLine, "Color Highlighted Line", 2},
                                         {CFG::HighlightedBracket, "Color Highlighted Bracket", 5},
                                         {CFG::WordWrapMarkerColor, "Color Word Wrap Marker", 9},
                                         {CFG::TabMarker, "Color Tab Marker", 6},
                                         {CFG::IndentationLine, "Color Indentation Line", 7},
                                         {CFG::IconBar, "Color Icon Bar", 10},
                                         {CFG::Folding, "Color Code Folding", 11},
                                         {CFG::LineNumber, "Color Line Number", 12},
                                         {CFG::Separator, "Color Separator", 13},
                                         {CFG::SpellingMistakeLine, "Color Spelling Mistake Line", 8},
                                         {CFG::ModifiedLine, "Color Modified Lines", 14},
                                         {CFG::SavedLine, "Color Saved Lines", 15},
                                         {CFG::SearchHighlight, "Color Search Highlight", 3},
                                         {CFG::ReplaceHighlight, "Color Replace Highlight", 4}};
// These four have public getters but no public setters, so loadSchema() is what gives them their
// values.
static const ColorEntry s_templateKeys[] = {
    {CFG::TemplateBackground, "Color Template Background", 16},
    {CFG::TemplateFocusedEditablePlaceholder, "Color Template Focused Editable Placeholder", 17},
    {CFG::TemplateEditablePlaceholder, "Color Template Editable Placeholder", 18},
    {CFG::TemplateNotEditablePlaceholder, "Color Template Not Editable Placeholder", 19}};
#undef CFG

ZazodRendererConfig::ZazodRendererConfig()
    : m_fontMetrics(new QFontMetricsF(QFont()))
    , m_lineMarkerColors(7)
    , m_lineMarkerColorSet(7, true)
{
    // Registered before reading, so that isGlobal() already holds when the setters and
    // updateConfig() run.
    s_global = this;
    readConfig(VConfigGroup(VGlobal::config(), QStringLiteral("Zazod Renderer Defaults")));
}

// Starts with no flag set, so values come from the global instance until they are set here. The
// metrics object is made all the same, because source() returns this instance when there is no
// global one and fontMetrics() dereferences the pointer.
ZazodRendererConfig::ZazodRendererConfig(ZazodRenderer *renderer)
    : m_fontMetrics(new QFontMetricsF(QFont()))
    , m_lineMarkerColors(7)
    , m_lineMarkerColorSet(7, false)
    , m_renderer(renderer)
{
}

ZazodRendererConfig::~ZazodRendererConfig()
{
    if (s_global == this)
        s_global = nullptr;
}

void ZazodRendererConfig::readConfig(const VConfigGroup &config)
{
    // The setters' own start and end calls nest inside this pair.
    configStart();
    setSchema(config.readEntry(QStringLiteral("Schema"), QStringLiteral("Normal")));
    setWordWrapMarker(config.readEntry(QStringLiteral("Word Wrap Marker"), false));
    setShowIndentationLines(config.readEntry(QStringLiteral("Show Indentation Lines"), false));
    setShowWholeBracketExpression(config.readEntry(QStringLiteral("Show Whole Bracket Expression"), false));
    setAnimateBracketMatching(config.readEntry(QStringLiteral("Animate Bracket Matching"), false));
    configEnd();
}

void ZazodRendererConfig::writeConfig(VConfigGroup &config)
{
    // The getters give resolved values, so an unset one is written as the global instance has it.
    // Colours and font are not written; a reload takes them from the schema named here.
    config.writeEntry(QStringLiteral("Schema"), schema());
    config.writeEntry(QStringLiteral("Word Wrap Marker"), wordWrapMarker());
    config.writeEntry(QStringLiteral("Show Indentation Lines"), showIndentationLines());
    config.writeEntry(QStringLiteral("Show Whole Bracket Expression"), showWholeBracketExpression());
    config.writeEntry(QStringLiteral("Animate Bracket Matching"), animateBracketMatching());
}

void ZazodRendererConfig::updateConfig()
{
    if (m_renderer) {
        m_renderer->updateConfig();
        return;
    }
    // Each view's renderer is told, even one that overrides the changed value.
    if (isGlobal() && ZazodGlobal::exists()) {
        // A view may go away while it is told; the list is read anew.
        const QList<ZazodView *> &views = ZazodGlobal::self()->views();
        for (int i = 0; i < views.size(); ++i)
            views.at(i)->renderer()->updateConfig();
    }
}

void ZazodRendererConfig::reloadSchema()
{
    if (isGlobal()) {
        loadSchema(m_schema);
        if (ZazodGlobal::exists()) {
            const QList<ZazodView *> views = ZazodGlobal::self()->views();
            for (ZazodView *view : views)
                view->renderer()->config()->reloadSchema();
        }
        return;
    }
    // A renderer without a schema of its own has nothing to reload, and loading one would set its
    // flags and cut it off from the global colours.
    if (m_renderer && m_schemaSet)
        loadSchema(m_schema);
}

QString ZazodRendererConfig::schema() const
{
    return source(m_schemaSet)->m_schema;
}

void ZazodRendererConfig::setSchema(const QString &schema)
{
    // The flag is tested as well as the name: choosing the schema the global instance happens to
    // use still has to pin it here.
    if (m_schemaSet && m_schema == schema)
        return;
    configStart();
    loadSchema(schema);
    configEnd();
}

void ZazodRendererConfig::loadSchema(const QString &name)
{
    // From reloadSchema() the name is m_schema itself, so the assignment then changes nothing.
    m_schemaSet = true;
    m_schema = name;

    VConfigGroup group;
    std::unique_ptr<ZazodSchemaManager> ownStore;
    ZazodSchemaManager *store = ZazodGlobal::exists() ? ZazodGlobal::self()->schemaManager() : nullptr;
    // Without an editor object a temporary manager serves the read. It is held outside the block
    // so that it lives until the group has been read.
    if (!store) {
        ownStore.reset(new ZazodSchemaManager);
        store = ownStore.get();
    }
    group = store->schema(name);
    const ZazodDefaultColors defaults;

    for (const ColorEntry &e : s_colorKeys) {
        m_colors[e.color] = readColor(group, e.key, defaults.color(Zazod::ColorRole(e.role)));
        // Set even when the stored text gave an invalid colour, which is then returned as it is,
        // not replaced by the global one.
        m_colorSet[e.color] = true;
    }
    for (int i = 0; i < 7; ++i) {
        // Keys count from 1 and the table from 0: "Color MarkType 1" fills entry 0, the colour of
        // flag 1.
        const QByteArray key = "Color MarkType " + QByteArray::number(i + 1);
        m_lineMarkerColors[i] = readColor(group, key.constData(), defaults.mark(i));
        m_lineMarkerColorSet[i] = true;
    }
    m_font = readFont(group, VGlobalSettings::fixedFont());
    // Metrics and cached row height belong to m_font and must change with it, here as in
    // setFont().
    m_fontMetrics.reset(new QFontMetricsF(m_font));
    m_lineHeight = -1;
    m_fontSet = true;
    for (const ColorEntry &e : s_templateKeys) {
        m_colors[e.color] = readColor(group, e.key, defaults.color(Zazod::ColorRole(e.role)));
        m_colorSet[e.color] = true;
    }
}

QFont ZazodRendererConfig::font() const
{
    return source(m_fontSet)->m_font;
}

const QFontMetricsF &ZazodRendererConfig::fontMetrics() const
{
    // The reference lasts only until the font of the answering instance is set or its schema
    // loaded, as both replace the metrics object.
    return *source(m_fontSet)->m_fontMetrics;
}

int ZazodRendererConfig::lineHeight() const
{
    // The height is cached in the instance that owns the font, so renderers without their own font
    // share the global one's result.
    const ZazodRendererConfig *own = source(m_fontSet);
    if (own->m_lineHeight < 0) {
        int height = int(own->m_fontMetrics->height());
        QFont italic = own->m_font;
        italic.setItalic(true);
        height = std::max(height, QFontMetrics(italic).height());
        QFont bold = own->m_font;
        bold.setWeight(75);
        height = std::max(height, QFontMetrics(bold).height());
        own->m_lineHeight = height;
    }
    return own->m_lineHeight;
}

void ZazodRendererConfig::setFont(const QFont &font)
{
    if (m_fontSet && m_font == font)
        return;
    configStart();
    m_fontSet = true;
    m_font = font;
    m_fontMetrics.reset(new QFontMetricsF(font));
    m_lineHeight = -1;
    configEnd();
}

bool ZazodRendererConfig::switchValue(Switch which) const
{
    return source(m_switchSet[which])->m_switches[which];
}

void ZazodRendererConfig::setSwitch(Switch which, bool on)
{
    // An unset switch is stored even if the value is equal: setting false over the initial false
    // makes a renderer stop following the global instance.
    if (m_switchSet[which] && m_switches[which] == on)
        return;
    configStart();
    m_switchSet[which] = true;
    m_switches[which] = on;
    configEnd();
}

bool ZazodRendererConfig::wordWrapMarker() const
{
    return switchValue(WordWrapMarker);
}
void ZazodRendererConfig::setWordWrapMarker(bool on)
{
    setSwitch(WordWrapMarker, on);
}
bool ZazodRendererConfig::showIndentationLines() const
{
    return switchValue(ShowIndentationLines);
}
void ZazodRendererConfig::setShowIndentationLines(bool on)
{
    setSwitch(ShowIndentationLines, on);
}
bool ZazodRendererConfig::showWholeBracketExpression() const
{
    return switchValue(ShowWholeBracketExpression);
}
void ZazodRendererConfig::setShowWholeBracketExpression(bool on)
{
    setSwitch(ShowWholeBracketExpression, on);
}

bool ZazodRendererConfig::animateBracketMatching() const
{
    return s_global ? s_global->m_animateBracketMatching : m_animateBracketMatching;
}

void ZazodRendererConfig::setAnimateBracketMatching(bool on)
{
    // There is no set flag for this value. A call on a renderer's instance changes the global one
    // and notifies through it, so the change reaches all views.
    ZazodRendererConfig *target = s_global ? s_global : this;
    if (target->m_animateBracketMatching == on)
        return;
    target->configStart();
    target->m_animateBracketMatching = on;
    target->configEnd();
}

bool ZazodRendererConfig::colorSet(Color which) const
{
    // The four template colours share one flag, set only by a schema load.
    return m_colorSet[which];
}

QColor ZazodRendererConfig::color(Color which) const
{
    return source(colorSet(which))->m_colors[which];
}

void ZazodRendererConfig::setColor(Color which, const QColor &color)
{
    if (m_colorSet[which] && m_colors[which] == color)
        return;
    configStart();
    m_colorSet[which] = true;
    m_colors[which] = color;
    configEnd();
}

QColor ZazodRendererConfig::lineMarkerColor(uint type) const
{
    const int index = markIndex(type);
    if (index < 0)
        return QColor();
    // The flag is looked up per mark, so one mark can be overridden while the others still follow
    // the global instance.
    return source(m_lineMarkerColorSet.at(index))->m_lineMarkerColors.at(index);
}

void ZazodRendererConfig::setLineMarkerColor(const QColor &color, uint type)
{
    // Only the seven mark-type flags name an entry of the table.
    const int index = markIndex(type);
    // Clearing the lowest set bit must leave zero: 4 & 3 is 0 and names entry 2, while 6 & 5 is 4,
    // so 6 is refused.
    if (index < 0 || (type & (type - 1)) != 0)
        return;
    if (m_lineMarkerColorSet.at(index) && m_lineMarkerColors.at(index) == color)
        return;
    configStart();
    m_lineMarkerColorSet[index] = true;
    m_lineMarkerColors[index] = color;
    configEnd();
}
