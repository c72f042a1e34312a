/*
 * Holds the view settings as integers in an array indexed by key, with a bit mask that records
 * which keys were set on this object. One object serves as the global configuration and the others
 * belong to a view; a key not set on a view is read from the global one, so views follow it until
 * they get a value of their own. Setters for keyed settings pass through setValue(), which stores
 * the value between configStart() and configEnd(), and updateConfig() passes a change on to one
 * view or to all. The search histories are shared through the global object, and reading and
 * writing use the same entry names.
 */
#include "orvikviewconfig.h"

#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikview.h"

#include <vconfiggroup.h>
#include <vglobal.h>

#include <QStringListModel>

// Set by the constructor without a view and cleared when that object is destroyed. While it is
// null, each configuration answers from its own values and its own history models.
ZazodViewConfig *ZazodViewConfig::s_global = nullptr;

namespace
{
bool isSetKeyBit(quint64 set, int key)
{
    // The 1 is widened before the shift: shifting a plain 32-bit int by 32 or more would be
    // undefined. Key numbers have to stay below 64 to fit the mask. For example, a mask of 5
    // (binary 101) means that keys 0 and 2 are set.
    return set & (quint64(1) << key);
}
}

// Reads m_set of the current object, so it can be used in member functions alone.
#define isSetKey(key) isSetKeyBit(m_set, key)

// The value of every key before any configuration is read.
void ZazodViewConfig::setBuiltInDefaults()
{
    // Values go straight into the array instead of through setValue(), which leaves m_set
    // untouched. Setting the bits here would cut every view off from the global configuration from
    // the start. A new key needs a line here, and the same default in readConfig(), or the two
    // starting values differ.
    m_values[DynWordWrap] = 0;
    m_values[DynWordWrapIndicators] = 1;
    m_values[DynWordWrapAlignIndent] = 80;
    m_values[LineNumbers] = 0;
    m_values[ScrollBarMarks] = 0;
    m_values[ScrollBarMiniMap] = 0;
    m_values[ScrollBarMiniMapAll] = 0;
    m_values[ScrollBarMiniMapWidth] = 60;
    m_values[ShowScrollbars] = 0;
    m_values[IconBar] = 0;
    m_values[FoldingBar] = 1;
    m_values[LineModification] = 0;
    m_values[BookmarkSort] = 0;
    m_values[AutoCenterLines] = 0;
    m_values[SearchFlags] = 140;
    m_values[DefaultMarkType] = 1;
    m_values[PersistentSelection] = 0;
    m_values[ViInputMode] = 0;
    m_values[ViInputModeStealKeys] = 0;
    m_values[ViRelativeLineNumbers] = 0;
    m_values[ViInputModeEmulateCommandBar] = 0;
    m_values[AutomaticCompletionInvocation] = 1;
    m_values[WordCompletion] = 1;
    m_values[KeywordCompletion] = 1;
    m_values[WordCompletionMinimalWordLength] = 3;
    m_values[WordCompletionRemoveTail] = 1;
    m_values[SmartCopyCut] = 0;
    m_values[ScrollPastEnd] = 0;
    m_values[FoldFirstLine] = 0;
}

ZazodViewConfig::ZazodViewConfig()
    : m_patternHistoryModel(new QStringListModel)
    , m_replacementHistoryModel(new QStringListModel)
{
    setBuiltInDefaults();
    // Set before readConfig(), so that the code run while reading already treats this object as
    // the global one; the histories are loaded for that object alone.
    s_global = this;
    readConfig(VConfigGroup(VGlobal::config(), QStringLiteral("Zazod View Defaults")));
}

ZazodViewConfig::ZazodViewConfig(ZazodView *view)
    : m_patternHistoryModel(new QStringListModel)
    , m_replacementHistoryModel(new QStringListModel)
    , m_view(view)
{
    // Nothing is read from the configuration here. With no key set, the view shows the global
    // values, and these built-in ones count while no global object exists.
    setBuiltInDefaults();
}

ZazodViewConfig::~ZazodViewConfig()
{
    // The models were created without a parent, so they are freed here. Pointers handed out by
    // patternHistoryModel() and replacementHistoryModel() end with the object that owns them,
    // which is normally the global one.
    delete m_patternHistoryModel;
    delete m_replacementHistoryModel;
    // Destroying a view's configuration must leave the global pointer alone.
    if (s_global == this)
        s_global = nullptr;
}

qint64 ZazodViewConfig::value(Key key) const
{
    // The object's own value wins when its bit is set. With line numbers on globally, a view
    // without the bit reads 1; after setLineNumbers(false) on that view the bit is set and it
    // reads 0, whatever the global value becomes.
    if (isSetKey(key) || this == s_global || !s_global)
        return m_values[key];
    return s_global->m_values[key];
}

void ZazodViewConfig::setValue(Key key, qint64 value)
{
    // An equal value is skipped only when the key is already set here. If a view inherits a mini
    // map width of 60 and is given 60, the value is still stored, and a later global change to 90
    // no longer reaches that view.
    if (isSetKey(key) && m_values[key] == value)
        return;
    configStart();
    // The bit and the value are both stored before configEnd(), so whatever runs from there reads
    // the new setting.
    m_set |= quint64(1) << key;
    m_values[key] = value;
    configEnd();
}

void ZazodViewConfig::readConfig(const VConfigGroup &config)
{
    // This pair encloses the whole read, and each keyed setter opens and closes its own pair
    // inside it, so the calls have to stay balanced. Since the values go through the setters,
    // their limits apply to stored entries too, and a key's bit is set even when its entry is
    // absent and the default is used. Reading into a view's configuration therefore detaches it
    // from the global values.
    configStart();
    setDynWordWrap(config.readEntry(QStringLiteral("Dynamic Word Wrap"), false));
    setDynWordWrapIndicators(config.readEntry(QStringLiteral("Dynamic Word Wrap Indicators"), 1));
    setDynWordWrapAlignIndent(config.readEntry(QStringLiteral("Dynamic Word Wrap Align Indent"), 80));
    setLineNumbers(config.readEntry(QStringLiteral("Line Numbers"), false));
    setScrollBarMarks(config.readEntry(QStringLiteral("Scroll Bar Marks"), false));
    setScrollBarMiniMap(config.readEntry(QStringLiteral("Scroll Bar Mini Map"), false));
    setScrollBarMiniMapAll(config.readEntry(QStringLiteral("Scroll Bar Mini Map All"), false));
    setScrollBarMiniMapWidth(config.readEntry(QStringLiteral("Scroll Bar Mini Map Width"), 60));
    setShowScrollbars(config.readEntry(QStringLiteral("Show Scrollbars"), 0));
    setIconBar(config.readEntry(QStringLiteral("Icon Bar"), false));
    setFoldingBar(config.readEntry(QStringLiteral("Folding Bar"), true));
    setLineModification(config.readEntry(QStringLiteral("Line Modification"), false));
    setBookmarkSort(config.readEntry(QStringLiteral("Bookmark Menu Sorting"), 0));
    setAutoCenterLines(config.readEntry(QStringLiteral("Auto Center Lines"), 0));
    setSearchFlags(qint64(config.readEntry(QStringLiteral("Search/Replace Flags"), 140)));
    // A plain member without a key: it has no bit in m_set and no fallback through value().
    m_maxHistorySize = config.readEntry(QStringLiteral("Maximum Search History Size"), 100);
    setDefaultMarkType(uint(config.readEntry(QStringLiteral("Default Mark Type"), 1)));
    setAllowMarkMenu(config.readEntry(QStringLiteral("Allow Mark Menu"), true));
    setPersistentSelection(config.readEntry(QStringLiteral("Persistent Selection"), false));
    setViInputMode(config.readEntry(QStringLiteral("Vi Input Mode"), false));
    setViInputModeStealKeys(config.readEntry(QStringLiteral("Vi Input Mode Steal Keys"), false));
    setViRelativeLineNumbers(config.readEntry(QStringLiteral("Vi Relative Line Numbers"), false));
    setViInputModeEmulateCommandBar(config.readEntry(QStringLiteral("Vi Input Mode Emulate Command Bar"), false));
    setAutomaticCompletionInvocation(config.readEntry(QStringLiteral("Auto Completion"), true));
    setWordCompletion(config.readEntry(QStringLiteral("Word Completion"), true));
    setKeywordCompletion(config.readEntry(QStringLiteral("Keyword Completion"), true));
    setWordCompletionMinimalWordLength(config.readEntry(QStringLiteral("Word Completion Minimal Word Length"), 3));
    setWordCompletionRemoveTail(config.readEntry(QStringLiteral("Word Completion Remove Tail"), true));
    setSmartCopyCut(config.readEntry(QStringLiteral("Smart Copy Cut"), false));
    setScrollPastEnd(config.readEntry(QStringLiteral("Scroll Past End"), false));
    setFoldFirstLine(config.readEntry(QStringLiteral("Fold First Line"), false));
    // Views are handed the global object's models, so the histories are loaded once, there.
    if (isGlobal()) {
        m_patternHistoryModel->setStringList(config.readEntry(QStringLiteral("Search Pattern History"), QStringList()));
        m_replacementHistoryModel->setStringList(
            config.readEntry(QStringLiteral("Replacement Text History"), QStringList()));
    }
    configEnd();
}

void ZazodViewConfig::writeConfig(VConfigGroup &config)
{
    // Each name must match the one in readConfig() letter for letter. If one side is renamed
    // alone, the saved setting is no longer found and the default comes back at the next read.
    config.writeEntry(QStringLiteral("Dynamic Word Wrap"), dynWordWrap());
    config.writeEntry(QStringLiteral("Dynamic Word Wrap Indicators"), dynWordWrapIndicators());
    config.writeEntry(QStringLiteral("Dynamic Word Wrap Align Indent"), dynWordWrapAlignIndent());
    config.writeEntry(QStringLiteral("Line Numbers"), lineNumbers());
    config.writeEntry(QStringLiteral("Scroll Bar Marks"), scrollBarMarks());
    config.writeEntry(QStringLiteral("Scroll Bar Mini Map"), scrollBarMiniMap());
    config.writeEntry(QStringLiteral("Scroll Bar Mini Map All"), scrollBarMiniMapAll());
    config.writeEntry(QStringLiteral("Scroll Bar Mini Map Width"), scrollBarMiniMapWidth());
    config.writeEntry(QStringLiteral("Show Scrollbars"), showScrollbars());
    config.writeEntry(QStringLiteral("Icon Bar"), iconBar());
    config.writeEntry(QStringLiteral("Folding Bar"), foldingBar());
    config.writeEntry(QStringLiteral("Line Modification"), lineModification());
    config.writeEntry(QStringLiteral("Bookmark Menu Sorting"), bookmarkSort());
    config.writeEntry(QStringLiteral("Auto Center Lines"), autoCenterLines());
    // Narrowed to int, the type of the default that readConfig() passes for this entry.
    config.writeEntry(QStringLiteral("Search/Replace Flags"), int(searchFlags()));
    config.writeEntry(QStringLiteral("Maximum Search History Size"), m_maxHistorySize);
    config.writeEntry(QStringLiteral("Default Mark Type"), uint(defaultMarkType()));
    config.writeEntry(QStringLiteral("Allow Mark Menu"), allowMarkMenu());
    config.writeEntry(QStringLiteral("Persistent Selection"), persistentSelection());
    config.writeEntry(QStringLiteral("Auto Completion"), automaticCompletionInvocation());
    config.writeEntry(QStringLiteral("Word Completion"), wordCompletion());
    config.writeEntry(QStringLiteral("Keyword Completion"), keywordCompletion());
    config.writeEntry(QStringLiteral("Word Completion Minimal Word Length"), wordCompletionMinimalWordLength());
    config.writeEntry(QStringLiteral("Word Completion Remove Tail"), wordCompletionRemoveTail());
    config.writeEntry(QStringLiteral("Smart Copy Cut"), smartCopyCut());
    config.writeEntry(QStringLiteral("Scroll Past End"), scrollPastEnd());
    config.writeEntry(QStringLiteral("Fold First Line"), foldFirstLine());
    config.writeEntry(QStringLiteral("Vi Input Mode"), viInputMode());
    config.writeEntry(QStringLiteral("Vi Input Mode Steal Keys"), viInputModeStealKeys());
    config.writeEntry(QStringLiteral("Vi Relative Line Numbers"), viRelativeLineNumbers());
    config.writeEntry(QStringLiteral("Vi Input Mode Emulate Command Bar"), viInputModeEmulateCommandBar());
    // Matches the condition in readConfig(); a view's own models are not the ones in use while a
    // global object exists.
    if (isGlobal()) {
        config.writeEntry(QStringLiteral("Search Pattern History"), m_patternHistoryModel->stringList());
        config.writeEntry(QStringLiteral("Replacement Text History"), m_replacementHistoryModel->stringList());
    }
}

void ZazodViewConfig::updateConfig()
{
    // A view's configuration concerns that view alone, so the others are not told.
    if (m_view) {
        m_view->updateConfig();
        return;
    }
    // Without a ZazodGlobal there is no list of views to tell, so its existence is checked before
    // self() is used.
    if (isGlobal() && ZazodGlobal::exists()) {
        // A view may go away while it is told; the list is read anew.
        const QList<ZazodView *> &views = ZazodGlobal::self()->views();
        for (int i = 0; i < views.size(); ++i)
            views.at(i)->updateConfig();
    }
}

void ZazodViewConfig::setAllowMarkMenu(bool allow)
{
    // Not a keyed setting: it is stored directly, without configStart() and configEnd(), so
    // changing it does not go through the path that setValue() takes, and a view does not inherit
    // it.
    m_allowMarkMenu = allow;
}

QStringListModel *ZazodViewConfig::patternHistoryModel()
{
    // All views share one search history. The object's own model is a fallback for the time
    // without a global configuration.
    return s_global ? s_global->m_patternHistoryModel : m_patternHistoryModel;
}

QStringListModel *ZazodViewConfig::replacementHistoryModel()
{
    return s_global ? s_global->m_replacementHistoryModel : m_replacementHistoryModel;
}

void ZazodViewConfig::setDynWordWrap(bool value)
{
    setValue(DynWordWrap, qint64(value));
}

void ZazodViewConfig::setDynWordWrapIndicators(int value)
{
    // Clamped, not rejected: -5 is stored as 0 and 200 as 80. The comparison in setValue() sees
    // the clamped value, so 200 after 80 changes nothing.
    setValue(DynWordWrapIndicators, qBound(0, value, 80));
}

void ZazodViewConfig::setDynWordWrapAlignIndent(int value)
{
    // Stored as given, with no limits applied here.
    setValue(DynWordWrapAlignIndent, qint64(value));
}

void ZazodViewConfig::setLineNumbers(bool value)
{
    setValue(LineNumbers, qint64(value));
}

void ZazodViewConfig::setScrollBarMarks(bool value)
{
    setValue(ScrollBarMarks, qint64(value));
}

void ZazodViewConfig::setScrollBarMiniMap(bool value)
{
    setValue(ScrollBarMiniMap, qint64(value));
}

void ZazodViewConfig::setScrollBarMiniMapAll(bool value)
{
    // Independent of ScrollBarMiniMap: it is stored whether or not the mini map is switched on.
    setValue(ScrollBarMiniMapAll, qint64(value));
}

void ZazodViewConfig::setScrollBarMiniMapWidth(int value)
{
    // No lower or upper bound here, so a reader of the width has to cope with any int.
    setValue(ScrollBarMiniMapWidth, qint64(value));
}

void ZazodViewConfig::setShowScrollbars(int value)
{
    // Held within 0 to 80, which also covers an out-of-range entry coming from readConfig().
    setValue(ShowScrollbars, qBound(0, value, 80));
}

void ZazodViewConfig::setIconBar(bool value)
{
    setValue(IconBar, qint64(value));
}

void ZazodViewConfig::setFoldingBar(bool value)
{
    setValue(FoldingBar, qint64(value));
}

void ZazodViewConfig::setLineModification(bool value)
{
    setValue(LineModification, qint64(value));
}

void ZazodViewConfig::setBookmarkSort(int value)
{
    setValue(BookmarkSort, qint64(value));
}

void ZazodViewConfig::setAutoCenterLines(int value)
{
    // A negative value is ignored and the earlier one stays, unlike the clamping setters. A
    // negative stored entry therefore leaves the key's bit unset, and 0 is accepted.
    if (value < 0)
        return;
    setValue(AutoCenterLines, value);
}

void ZazodViewConfig::setSearchFlags(qint64 value)
{
    // The flags are kept as one number, so a caller has to pass the complete set; bits left out
    // are lost.
    setValue(SearchFlags, qint64(value));
}

void ZazodViewConfig::setDefaultMarkType(uint value)
{
    // The wider signed type holds the whole uint range: 4294967295 stays positive.
    setValue(DefaultMarkType, qint64(value));
}

void ZazodViewConfig::setPersistentSelection(bool value)
{
    setValue(PersistentSelection, qint64(value));
}

void ZazodViewConfig::setViInputMode(bool value)
{
    // Repeats the test in setValue() because more than the value changes here. Without it, setting
    // false twice would reach into the document a second time.
    if (isSetKey(ViInputMode) && bool(m_values[ViInputMode]) == value)
        return;
    // The outer pair keeps the document's undo change inside the same configuration change;
    // setValue() nests its own pair in it. The global object has no view, so switching vi mode off
    // there does not touch a document at this point.
    configStart();
    setValue(ViInputMode, value);
    // Leaving vi mode ends the merging of all edits into one undo step.
    if (!value && m_view && m_view->doc())
        m_view->doc()->setUndoMergeAllEdits(false);
    configEnd();
}

void ZazodViewConfig::setViInputModeStealKeys(bool value)
{
    // Stored even while vi mode is off, so the choice is there when the mode is switched on.
    setValue(ViInputModeStealKeys, qint64(value));
}

void ZazodViewConfig::setViRelativeLineNumbers(bool value)
{
    setValue(ViRelativeLineNumbers, qint64(value));
}

void ZazodViewConfig::setViInputModeEmulateCommandBar(bool value)
{
    setValue(ViInputModeEmulateCommandBar, qint64(value));
}

void ZazodViewConfig::setAutomaticCompletionInvocation(bool value)
{
    // This key, word completion and keyword completion are stored separately; setting one leaves
    // the other two as they are.
    setValue(AutomaticCompletionInvocation, qint64(value));
}

void ZazodViewConfig::setWordCompletion(bool value)
{
    setValue(WordCompletion, qint64(value));
}

void ZazodViewConfig::setKeywordCompletion(bool value)
{
    setValue(KeywordCompletion, qint64(value));
}

void ZazodViewConfig::setWordCompletionMinimalWordLength(int value)
{
    // Not bounded here, so zero and negative lengths are stored as they come.
    setValue(WordCompletionMinimalWordLength, qint64(value));
}

void ZazodViewConfig::setWordCompletionRemoveTail(bool value)
{
    setValue(WordCompletionRemoveTail, qint64(value));
}

void ZazodViewConfig::setSmartCopyCut(bool value)
{
    setValue(SmartCopyCut, qint64(value));
}

void ZazodViewConfig::setScrollPastEnd(bool value)
{
    setValue(ScrollPastEnd, qint64(value));
}

void ZazodViewConfig::setFoldFirstLine(bool value)
{
    // Switches are stored as 0 or 1, so passing the same bool again compares equal in setValue()
    // and ends there once the key is set.
    setValue(FoldFirstLine, qint64(value));
}
