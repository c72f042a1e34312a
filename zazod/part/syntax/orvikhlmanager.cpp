/*
 * Turns the mode items that the syntax reader collects at construction into a sorted list of
 * highlightings, and serves lookups by position, name and definition path from that list and a
 * name hash over the same objects. A clock that can be replaced limits how often the dynamic
 * contexts are dropped. The second half deals with default text styles: built-in values come from
 * the platform colours, the fields stored for a schema are laid over them, and the result is kept
 * in a memo shared by the whole process. Writing styles only touches the configuration; the next
 * read notices the difference by itself.
 */
#include "orvikhlmanager.h"

#include "orvikglobal.h"
#include "orvikhighlight.h"
#include "orviksyntaxdocument.h"

#include "orvikstyleform_p.h"

#include "vcolorscheme.h"
#include "vconfig.h"
#include "vconfiggroup.h"
#include "vlocalizedstring.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>

#include <algorithm>

namespace
{
// A registry made on its own, outside the editor object.
ZazodHlManager *s_standalone = nullptr;

const qint64 resetInterval = 30000;

// Handed out by reference so that setClock() can replace the function in place; as a local static
// it exists from the first use on, whatever the order of static initialisation.
ZazodHlManager::Clock &clockFunction()
{
    static ZazodHlManager::Clock clock;
    return clock;
}

// Without a replacement clock the timer starts on the first call, so readings count from about 0
// at that moment and mean nothing outside this process.
qint64 now()
{
    if (clockFunction())
        return clockFunction()();
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}
}

class ZazodHlManagerPrivate
{
public:
    // Owns the highlightings; the destructor deletes them through this list. Index 0 is "None",
    // the rest follow compareZazodHighlighting().
    QList<ZazodHighlighting *> hlList;
    // Points at the objects hlList owns, under their exact, case-sensitive names. If two
    // definitions share a name, the one inserted later takes the key, while the list keeps both.
    QHash<QString, ZazodHighlighting *> hlDict;
    VConfig *config = nullptr;
    ZazodSyntaxDocument *syntax = nullptr;
    int dynamicCtxsCount = 0;
    qint64 lastCtxsReset = 0;
    bool forceNoDCReset = false;
};

// Must stay a strict "less than", because std::lower_bound relies on it: two entries that match in
// section and name have to give false both ways round. Sections "Scripts" and "scripts" count as
// one, and the name then decides.
bool compareZazodHighlighting(const ZazodHighlighting *left, const ZazodHighlighting *right)
{
    const int section = QString::compare(left->section(), right->section(), Qt::CaseInsensitive);
    if (section != 0)
        return section < 0;
    return QString::compare(left->nameTranslated(), right->nameTranslated(), Qt::CaseInsensitive) < 0;
}

ZazodHlManager::ZazodHlManager()
    : d(new ZazodHlManagerPrivate)
{
    // Set before the reader and the highlightings are built, so that a self() call during their
    // construction already finds this registry. A registry built later takes the place over.
    s_standalone = this;

    d->config = new VConfig(QStringLiteral("orviksyntaxhighlightingrc"), VConfig::NoGlobals, "config");
    d->syntax = new ZazodSyntaxDocument(d->config, false);

    const QList<ZazodSyntaxModeListItem *> &definitions = d->syntax->definitionList();
    d->hlList.reserve(definitions.size() + 1);
    d->hlDict.reserve(definitions.size() + 1);
    for (const ZazodSyntaxModeListItem *definition : definitions) {
        auto *hl = new ZazodHighlighting(definition);
        // Keeps the list sorted while it grows. With Markup/XML and Scripts/Perl present,
        // Markup/HTML is inserted at 0. The comparison uses translated texts, so the numbers
        // differ between languages and should not be stored in place of names.
        const auto at = std::lower_bound(d->hlList.begin(), d->hlList.end(), hl, compareZazodHighlighting);
        d->hlList.insert(at, hl);
        d->hlDict.insert(hl->name(), hl);
    }

    // Added after the sorted part is complete: it has to be entry 0 whatever its name or section,
    // and a later lower_bound over the list would no longer see a sorted range.
    auto *none = new ZazodHighlighting(nullptr);
    d->hlList.prepend(none);
    d->hlDict.insert(none->name(), none);

    // The waiting time runs from construction, so the first reset can come 30000 ms after this at
    // the earliest.
    d->lastCtxsReset = now();
}

ZazodHlManager::~ZazodHlManager()
{
    if (s_standalone == this)
        s_standalone = nullptr;
    // The reader's destructor deletes the mode items the highlightings were built from, so a
    // highlighting's destructor must not use its item. The configuration goes after the reader,
    // which keeps a pointer to it.
    delete d->syntax;
    qDeleteAll(d->hlList);
    delete d->config;
    delete d;
}

ZazodHlManager *ZazodHlManager::self()
{
    if (s_standalone)
        return s_standalone;
    return ZazodGlobal::self()->hlManager();
}

VConfig *ZazodHlManager::config()
{
    return d->config;
}

ZazodSyntaxDocument *ZazodHlManager::syntaxReader()
{
    return d->syntax;
}

int ZazodHlManager::highlights() const
{
    return d->hlList.size();
}

ZazodHighlighting *ZazodHlManager::getHl(int n) const
{
    // Lets the -1 of nameFind() be passed straight in: an unknown name then ends at "None". Entry
    // 0 exists once the constructor is done.
    if (n < 0 || n >= d->hlList.size())
        n = 0;
    return d->hlList.at(n);
}

int ZazodHlManager::nameFind(const QString &name) const
{
    for (int i = 0; i < d->hlList.size(); ++i) {
        if (d->hlList.at(i)->name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Unlike getHl(), this and the three accessors below do not correct the number, so a -1 from
// nameFind() has to be caught by the caller.
QString ZazodHlManager::hlName(int n) const
{
    return d->hlList.at(n)->name();
}

QString ZazodHlManager::hlNameTranslated(int n) const
{
    return d->hlList.at(n)->nameTranslated();
}

QString ZazodHlManager::hlSection(int n) const
{
    return d->hlList.at(n)->section();
}

bool ZazodHlManager::hlHidden(int n) const
{
    return d->hlList.at(n)->hidden();
}

// Looks in the hash and therefore respects case: "c++" does not find "C++" here, though nameFind()
// would.
QString ZazodHlManager::identifierForName(const QString &name) const
{
    if (ZazodHighlighting *hl = d->hlDict.value(name))
        return hl->getIdentifier();
    return QString();
}

// Walks the hash in its own unspecified order; if several names had the same identifier, which one
// is returned would not be fixed.
QString ZazodHlManager::nameForIdentifier(const QString &identifier) const
{
    for (auto it = d->hlDict.constBegin(); it != d->hlDict.constEnd(); ++it) {
        if (it.value()->getIdentifier() == identifier)
            return it.key();
    }
    return QString();
}

bool ZazodHlManager::resetDynamicCtxs()
{
    if (d->forceNoDCReset)
        return false;
    // The limit itself passes: after a reset at 5000, a call at 34999 is refused and one at 35000
    // goes through.
    if (now() - d->lastCtxsReset < resetInterval)
        return false;

    // Goes over the list rather than the hash, so that highlightings whose name was taken by a
    // later one are reset too.
    for (ZazodHighlighting *hl : qAsConst(d->hlList))
        hl->dropDynamicContexts();
    d->dynamicCtxsCount = 0;
    d->lastCtxsReset = now();
    return true;
}

int ZazodHlManager::dynamicContextCount() const
{
    return d->dynamicCtxsCount;
}

void ZazodHlManager::incrementDynamicContexts()
{
    ++d->dynamicCtxsCount;
}

void ZazodHlManager::setResetForbidden(bool forbidden)
{
    d->forceNoDCReset = forbidden;
}

// Leaves lastCtxsReset as it is, so an existing registry compares the new clock with a time taken
// from the old one. Put the clock in before building the registry to have both readings on one
// scale.
void ZazodHlManager::setClock(const Clock &clock)
{
    clockFunction() = clock;
}

// ---------------------------------------------------------------------------
// Default styles.

int ZazodHlManager::defaultStyles()
{
    // The name table, the role table and the style numbers in computeDefaults() all depend on this
    // count and its order; they have to change together.
    return 14;
}

// Both lists are filled on the first call, so the translations stay in the language active then.
// The untranslated names also serve as configuration keys: renaming one would cut off the styles
// users have stored under it.
QString ZazodHlManager::defaultStyleName(int n, bool translateNames)
{
    static QStringList names;
    static QStringList translatedNames;
    if (names.isEmpty()) {
        static const char *const styles[] = {
            "Normal", "Keyword", "Data Type", "Decimal/Value", "Base-N Integer", "Floating Point", "Character",
            "String", "Comment", "Others",    "Alert",         "Function",       "Region Marker",  "Error"};
        for (const char *style : styles) {
            names << QString::fromLatin1(style);
            translatedNames << i18nc("@item:intable Text context", style);
        }
    }
    return translateNames ? translatedNames.at(n) : names.at(n);
}

namespace
{
// The 14 default styles of one schema as last computed, with what they were
// computed from: every renderer of a new editor object asks for them again,
// and they change only with the platform colours or the schema's stored
// group.
struct DefaultsMemo {
    qint64 paletteKey = 0;
    // The raw entries of the schema's group. Comparing them in full also catches changes written
    // by other means than setDefaults(), and a different configuration passed for the same schema.
    QMap<QString, QString> stored;
    // Held by value, so that no pointer into the memo can reach a caller.
    QList<Penna::Attribute> styles;
};

QHash<QString, DefaultsMemo> &defaultsMemos()
{
    static QHash<QString, DefaultsMemo> memos;
    return memos;
}

// The built-in default styles of the platform colours with what group
// stores applied over the list's first 14 entries.
void computeDefaults(const VConfigGroup &group, QList<VSharedPtr<Penna::Attribute>> &list)
{
    const VColorScheme view(QPalette::Active, VColorScheme::View);
    const VColorScheme selection(QPalette::Active, VColorScheme::Selection);

    // Foreground role of each style; the selected foreground takes the same
    // role of the selection colours.
    static const VColorScheme::ForegroundRole roles[] = {
        VColorScheme::NormalText,   VColorScheme::NormalText,   VColorScheme::LinkText,     VColorScheme::NeutralText,
        VColorScheme::NeutralText,  VColorScheme::NeutralText,  VColorScheme::ActiveText,   VColorScheme::NegativeText,
        VColorScheme::InactiveText, VColorScheme::PositiveText, VColorScheme::NegativeText, VColorScheme::VisitedText,
        VColorScheme::LinkText,     VColorScheme::NegativeText};

    for (int i = 0; i < ZazodHlManager::defaultStyles(); ++i) {
        VSharedPtr<Penna::Attribute> attribute(new Penna::Attribute);
        attribute->setForeground(view.foreground(roles[i]).color());
        attribute->setSelectedForeground(selection.foreground(roles[i]).color());
        switch (i) {
        case 1:
            attribute->setFontBold(true);
            break;
        case 10:
            attribute->setFontBold(true);
            attribute->setBackground(view.background(VColorScheme::NegativeBackground).color());
            break;
        case 12:
            attribute->setBackground(view.background(VColorScheme::LinkBackground).color());
            break;
        case 13:
            attribute->setUnderlineStyle(QTextCharFormat::SingleUnderline);
            break;
        default:
            break;
        }
        list.append(attribute);
    }

    // Fields are, in order: foreground, selected foreground, bold, italic, strike-out, underline,
    // background, selected background, font family. An empty field keeps the built-in value. For
    // example "ff0000ff", "", "1" gives an opaque blue foreground and bold, and leaves the rest
    // alone.
    for (int i = 0; i < ZazodHlManager::defaultStyles(); ++i) {
        QStringList fields = group.readEntry(ZazodHlManager::defaultStyleName(i), QStringList());
        if (fields.isEmpty())
            continue;
        // Entries may be shorter than nine fields; padding with empty ones keeps the at() calls
        // below in range and means "not stored".
        while (fields.size() < 9)
            fields << QString();
        Penna::Attribute &a = *list[i];
        if (!fields.at(0).isEmpty())
            a.setForeground(ZazodStyleForm::colorFromText(fields.at(0)));
        if (!fields.at(1).isEmpty())
            a.setSelectedForeground(ZazodStyleForm::colorFromText(fields.at(1)));
        if (!fields.at(2).isEmpty())
            a.setFontBold(fields.at(2) != QLatin1String("0"));
        if (!fields.at(3).isEmpty())
            a.setFontItalic(fields.at(3) != QLatin1String("0"));
        if (!fields.at(4).isEmpty())
            a.setFontStrikeOut(fields.at(4) != QLatin1String("0"));
        if (!fields.at(5).isEmpty())
            ZazodStyleForm::setUnderline(a, fields.at(5));
        // "-" differs from empty: for style 10, which has a built-in background, "-" removes it
        // and an empty field keeps it.
        if (fields.at(6) == QLatin1String("-"))
            a.clearBackground();
        else if (!fields.at(6).isEmpty())
            a.setBackground(ZazodStyleForm::colorFromText(fields.at(6)));
        if (fields.at(7) == QLatin1String("-"))
            a.clearProperty(Penna::Attribute::SelectedBackground);
        else if (!fields.at(7).isEmpty())
            a.setSelectedBackground(ZazodStyleForm::colorFromText(fields.at(7)));
        if (!fields.at(8).isEmpty() && fields.at(8) != QLatin1String("---"))
            a.setFontFamily(fields.at(8));
    }
}
}

void ZazodHlManager::getDefaults(const QString &schema, QList<VSharedPtr<Penna::Attribute>> &list, VConfig *config)
{
    const VConfigGroup group(config ? config : d->config, QLatin1String("Default Item Styles - Schema ") + schema);
    // A list that already holds styles takes the stored values on its old
    // entries; that rare call is computed as it stands.
    if (!list.isEmpty()) {
        computeDefaults(group, list);
        return;
    }
    const qint64 paletteKey = QApplication::palette().cacheKey();
    const QMap<QString, QString> stored = group.entryMap();
    // Creates an empty memo for a new schema, which the isEmpty() test recognises. The reference
    // stays valid because nothing below inserts into the hash.
    DefaultsMemo &memo = defaultsMemos()[schema];
    if (memo.styles.isEmpty() || memo.paletteKey != paletteKey || memo.stored != stored) {
        QList<VSharedPtr<Penna::Attribute>> computed;
        computeDefaults(group, computed);
        memo.paletteKey = paletteKey;
        memo.stored = stored;
        // Without this a recomputation would append to the old styles and hand out 28 instead of
        // 14.
        memo.styles.clear();
        for (const VSharedPtr<Penna::Attribute> &style : qAsConst(computed))
            memo.styles.append(*style);
    }
    // Styles of their own: callers edit what they are given.
    list.reserve(memo.styles.size());
    for (const Penna::Attribute &style : qAsConst(memo.styles))
        list.append(VSharedPtr<Penna::Attribute>(new Penna::Attribute(style)));
}

void ZazodHlManager::setDefaults(const QString &schema, QList<VSharedPtr<Penna::Attribute>> &list, VConfig *config)
{
    VConfigGroup group(config ? config : d->config, QLatin1String("Default Item Styles - Schema ") + schema);
    // A shorter list writes only the entries it has; what is stored for the remaining styles
    // stays.
    for (int i = 0; i < defaultStyles() && i < list.size(); ++i) {
        const Penna::Attribute &a = *list.at(i);
        const QStringList fields{
            ZazodStyleForm::brushText(a, QTextFormat::ForegroundBrush),
            ZazodStyleForm::brushText(a, Penna::Attribute::SelectedForeground),
            ZazodStyleForm::boldText(a),
            ZazodStyleForm::flagText(a, QTextFormat::FontItalic),
            ZazodStyleForm::flagText(a, QTextFormat::FontStrikeOut),
            ZazodStyleForm::underlineText(a),
            ZazodStyleForm::brushText(a, QTextFormat::BackgroundBrush, QStringLiteral("-")),
            ZazodStyleForm::brushText(a, Penna::Attribute::SelectedBackground, QStringLiteral("-")),
            a.hasProperty(QTextFormat::FontFamily) ? a.fontFamily() : QString(),
            QStringLiteral("---")};
        group.writeEntry(defaultStyleName(i), fields);
    }
    // The memo needs no clearing here: the next getDefaults() finds other stored entries and
    // computes anew.
    Q_EMIT changed();
}
