/*
 * Keeps the settings of a view as numbers in one table, indexed by the private Key enum. A typed
 * getter casts the slot it reads through value(), and the setters take the same type that the
 * matching getter returns. The maximum history size, the mark menu flag and the two history models
 * lie outside that table as members of their own. The static pointer s_global ties the instances
 * together, so the global instance has to exist before a view's instance can answer an unset key.
 */
#ifndef ORVIK_VIEWCONFIG_H
#define ORVIK_VIEWCONFIG_H

// The settings of an editor view (group "Zazod View Defaults"): word wrap,
// borders and scroll bar, marks, the search bar's options and histories,
// vi input mode and completion. One global instance owned by the editor
// object; one per view that answers unset keys from the global one.

#include "orvikconfig.h"

#include <QStringList>

class QStringListModel;
class VConfigGroup;
class ZazodView;

class ZazodViewConfig : public ZazodConfig
{
public:
    // The global instance: registers itself and reads its defaults group.
    ZazodViewConfig();
    // The instance of one view: nothing set.
    explicit ZazodViewConfig(ZazodView *view);
    ~ZazodViewConfig() override;

    // Hands out the pointer as it stands and creates nothing, so the global instance must have
    // been constructed before a caller uses the result.
    static ZazodViewConfig *global() { return s_global; }
    // Compares addresses instead of keeping a flag, so an instance counts as global from the
    // moment s_global points at it and not before.
    bool isGlobal() const { return this == s_global; }

    void readConfig(const VConfigGroup &config);
    void writeConfig(VConfigGroup &config);
    void updateConfig() override;

    // The cast turns any number other than 0 into true. In the setters below, the parameter named
    // value hides the member function value(), so a setter body that wants the current setting has
    // to write this->value(...).
    bool dynWordWrap() const { return bool(value(DynWordWrap)); }
    void setDynWordWrap(bool value);
    int dynWordWrapIndicators() const { return int(value(DynWordWrapIndicators)); }
    void setDynWordWrapIndicators(int value);
    int dynWordWrapAlignIndent() const { return int(value(DynWordWrapAlignIndent)); }
    void setDynWordWrapAlignIndent(int value);
    bool lineNumbers() const { return bool(value(LineNumbers)); }
    void setLineNumbers(bool value);
    bool scrollBarMarks() const { return bool(value(ScrollBarMarks)); }
    void setScrollBarMarks(bool value);
    bool scrollBarMiniMap() const { return bool(value(ScrollBarMiniMap)); }
    void setScrollBarMiniMap(bool value);
    bool scrollBarMiniMapAll() const { return bool(value(ScrollBarMiniMapAll)); }
    void setScrollBarMiniMapAll(bool value);
    int scrollBarMiniMapWidth() const { return int(value(ScrollBarMiniMapWidth)); }
    void setScrollBarMiniMapWidth(int value);
    int showScrollbars() const { return int(value(ShowScrollbars)); }
    void setShowScrollbars(int value);
    bool iconBar() const { return bool(value(IconBar)); }
    void setIconBar(bool value);
    bool foldingBar() const { return bool(value(FoldingBar)); }
    void setFoldingBar(bool value);
    bool lineModification() const { return bool(value(LineModification)); }
    void setLineModification(bool value);
    int bookmarkSort() const { return int(value(BookmarkSort)); }
    void setBookmarkSort(int value);
    int autoCenterLines() const { return int(value(AutoCenterLines)); }
    void setAutoCenterLines(int value);
    // Returned at the full width of the table, so flags above bit 31 are not cut off as a cast to
    // int would do.
    qint64 searchFlags() const { return qint64(value(SearchFlags)); }
    void setSearchFlags(qint64 value);
    // A qint64 slot holds the whole range of uint: 4294967295 is stored as that positive number
    // and comes back unchanged.
    uint defaultMarkType() const { return uint(value(DefaultMarkType)); }
    void setDefaultMarkType(uint value);
    bool persistentSelection() const { return bool(value(PersistentSelection)); }
    void setPersistentSelection(bool value);
    bool viInputMode() const { return bool(value(ViInputMode)); }
    void setViInputMode(bool value);
    bool viInputModeStealKeys() const { return bool(value(ViInputModeStealKeys)); }
    void setViInputModeStealKeys(bool value);
    bool viRelativeLineNumbers() const { return bool(value(ViRelativeLineNumbers)); }
    void setViRelativeLineNumbers(bool value);
    bool viInputModeEmulateCommandBar() const { return bool(value(ViInputModeEmulateCommandBar)); }
    void setViInputModeEmulateCommandBar(bool value);
    bool automaticCompletionInvocation() const { return bool(value(AutomaticCompletionInvocation)); }
    void setAutomaticCompletionInvocation(bool value);
    bool wordCompletion() const { return bool(value(WordCompletion)); }
    void setWordCompletion(bool value);
    bool keywordCompletion() const { return bool(value(KeywordCompletion)); }
    void setKeywordCompletion(bool value);
    int wordCompletionMinimalWordLength() const { return int(value(WordCompletionMinimalWordLength)); }
    void setWordCompletionMinimalWordLength(int value);
    bool wordCompletionRemoveTail() const { return bool(value(WordCompletionRemoveTail)); }
    void setWordCompletionRemoveTail(bool value);
    bool smartCopyCut() const { return bool(value(SmartCopyCut)); }
    void setSmartCopyCut(bool value);
    bool scrollPastEnd() const { return bool(value(ScrollPastEnd)); }
    void setScrollPastEnd(bool value);
    bool foldFirstLine() const { return bool(value(FoldFirstLine)); }
    void setFoldFirstLine(bool value);

    // This instance's own value; only the global instance reads the key.
    int maxHistorySize() const { return m_maxHistorySize; }
    // This instance's own flag; setting it notifies nobody.
    bool allowMarkMenu() const { return m_allowMarkMenu; }
    void setAllowMarkMenu(bool allow);

    // The search bar's histories: always the global instance's models.
    QStringListModel *patternHistoryModel();
    QStringListModel *replacementHistoryModel();

private:
    // The numbers are indexes into m_values, so they have to run from 0 without gaps or
    // duplicates. KeyCount takes the last number plus one, here 28 + 1 = 29, and sizes the array;
    // a new key therefore goes directly before it.
    enum Key {
        DynWordWrap = 0,
        DynWordWrapIndicators = 1,
        DynWordWrapAlignIndent = 2,
        LineNumbers = 3,
        ScrollBarMarks = 4,
        ScrollBarMiniMap = 5,
        ScrollBarMiniMapAll = 6,
        ScrollBarMiniMapWidth = 7,
        ShowScrollbars = 8,
        IconBar = 9,
        FoldingBar = 10,
        LineModification = 11,
        BookmarkSort = 12,
        AutoCenterLines = 13,
        SearchFlags = 14,
        DefaultMarkType = 15,
        PersistentSelection = 16,
        ViInputMode = 17,
        ViInputModeStealKeys = 18,
        ViRelativeLineNumbers = 19,
        ViInputModeEmulateCommandBar = 20,
        AutomaticCompletionInvocation = 21,
        WordCompletion = 22,
        KeywordCompletion = 23,
        WordCompletionMinimalWordLength = 24,
        WordCompletionRemoveTail = 25,
        SmartCopyCut = 26,
        ScrollPastEnd = 27,
        FoldFirstLine = 28,
        KeyCount
    };
    void setBuiltInDefaults();
    qint64 value(Key key) const;
    void setValue(Key key, qint64 value);

    // Has no initialiser here, unlike m_set below, so a slot means nothing until it has been
    // written.
    qint64 m_values[KeyCount];
    quint64 m_set = 0;
    int m_maxHistorySize = 100;
    bool m_allowMarkMenu = true;
    // Neither model pointer has a default here, so both constructors have to set them.
    QStringListModel *m_patternHistoryModel;
    QStringListModel *m_replacementHistoryModel;
    // Stays null in an instance made without a view, such as the one from the default constructor.
    ZazodView *m_view = nullptr;

    static ZazodViewConfig *s_global;
};

#endif
