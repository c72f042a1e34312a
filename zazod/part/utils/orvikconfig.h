#ifndef ORVIK_CONFIG_H
#define ORVIK_CONFIG_H

// The settings objects of the editor component. ZazodConfig batches changes
// and tells the owner once, when the outermost batch closes. The kinds with
// owners (documents, views, renderers) keep one global instance, owned by
// the editor object, and one instance per owner that answers each key it has
// not set itself from the global instance. Values are plain fields next to
// their set flags: getters run on every keystroke and while painting.

#include <vencodingprober.h>

#include <QString>

class QTextCodec;
class VConfigGroup;
class ZazodDocument;

class ZazodConfig
{
public:
    ZazodConfig();
    virtual ~ZazodConfig();

    // Opens a batch; batches nest.
    void configStart();
    // Closes a batch; closing the outermost one calls updateConfig() once.
    // Without an open batch it does nothing.
    void configEnd();

    // Tells the owner or owners about a finished change.
    virtual void updateConfig() = 0;

private:
    ZazodConfig(const ZazodConfig &) = delete;
    ZazodConfig &operator=(const ZazodConfig &) = delete;

    uint m_configKeyChangeDepth = 0;
};

// The component-wide settings: which encoding detection loading uses and
// the encoding it falls back to. One instance, owned by the editor object.
class ZazodGlobalConfig : public ZazodConfig
{
public:
    // Registers itself as the instance and reads "Zazod Part Defaults".
    ZazodGlobalConfig();
    ~ZazodGlobalConfig() override;

    static ZazodGlobalConfig *global() { return s_global; }

    void readConfig(const VConfigGroup &config);
    void writeConfig(VConfigGroup &config);

    void updateConfig() override;

    VEncodingProber::ProberType proberType() const { return m_proberType; }
    void setProberType(VEncodingProber::ProberType proberType);

    // The stored name; empty only while none was ever accepted.
    QString fallbackEncoding() const { return m_fallbackEncoding; }
    // The codec of the stored name; "ISO 8859-15" while none is stored.
    QTextCodec *fallbackCodec() const;
    // False for a name the codec registry does not know (nothing changes);
    // an empty name stands for the current fallback codec.
    bool setFallbackEncoding(const QString &encoding);

private:
    VEncodingProber::ProberType m_proberType = VEncodingProber::Universal;
    QString m_fallbackEncoding;

    static ZazodGlobalConfig *s_global;
};

// The settings of one document: tabs and indentation, static word wrap,
// editing keys, trailing white space, encoding and line ends, backups, the
// swap file, spell checking and the line length limit.
class ZazodDocumentConfig : public ZazodConfig
{
public:
    // The global instance: registers itself, reads "Zazod Document Defaults".
    ZazodDocumentConfig();
    // A stand-alone instance read from the group; it notifies nobody.
    explicit ZazodDocumentConfig(const VConfigGroup &config);
    // The instance of a document: nothing set, everything from the global.
    explicit ZazodDocumentConfig(ZazodDocument *document);
    ~ZazodDocumentConfig() override;

    static ZazodDocumentConfig *global() { return s_global; }
    bool isGlobal() const { return this == s_global; }

    // The largest widths and column the setters take; larger values are
    // refused like those below 1. A Tab key press builds a string of
    // tab-width spaces and the indenter of indentation-width ones, so a
    // width from a modeline or a settings file must stay small; a wrap
    // column of thousands is wider than any window already.
    static constexpr int MaxTabWidth = 200;
    static constexpr int MaxIndentationWidth = 200;
    static constexpr int MaxWordWrapColumn = 4096;

    void readConfig(const VConfigGroup &config);
    void writeConfig(VConfigGroup &config);

    void updateConfig() override;

    int tabWidth() const { return own(TabWidthSet) ? m_tabWidth : s_global->tabWidth(); }
    void setTabWidth(int tabWidth);

    int indentationWidth() const
    {
        return own(IndentationWidthSet) ? m_indentationWidth : s_global->indentationWidth();
    }
    void setIndentationWidth(int indentationWidth);

    const QString &indentationMode() const
    {
        return own(IndentationModeSet) ? m_indentationMode : s_global->indentationMode();
    }
    void setIndentationMode(const QString &identifier);

    // How the Tab key indents: 0 advance to the next tab position, 1 indent,
    // 2 indent in the leading blank space, advance elsewhere. A preference
    // of the global instance only.
    enum TabHandling { tabInsertsTab = 0, tabIndents = 1, tabSmart = 2 };
    uint tabHandling() const { return s_global ? s_global->m_tabHandling : m_tabHandling; }
    void setTabHandling(uint tabHandling);

    bool wordWrap() const { return own(WordWrapSet) ? m_wordWrap : s_global->wordWrap(); }
    void setWordWrap(bool on);

    int wordWrapAt() const { return own(WordWrapAtSet) ? m_wordWrapAt : s_global->wordWrapAt(); }
    void setWordWrapAt(int column);

    bool pageUpDownMovesCursor() const
    {
        return own(PageUpDownMovesCursorSet) ? m_pageUpDownMovesCursor : s_global->pageUpDownMovesCursor();
    }
    void setPageUpDownMovesCursor(bool on);

    bool smartHome() const { return own(SmartHomeSet) ? m_smartHome : s_global->smartHome(); }
    void setSmartHome(bool on);

    bool showTabs() const { return own(ShowTabsSet) ? m_showTabs : s_global->showTabs(); }
    void setShowTabs(bool on);

    bool tabIndentsEnabled() const { return own(TabIndentsSet) ? m_tabIndents : s_global->tabIndentsEnabled(); }
    void setTabIndents(bool on);

    bool keepExtraSpaces() const { return own(KeepExtraSpacesSet) ? m_keepExtraSpaces : s_global->keepExtraSpaces(); }
    void setKeepExtraSpaces(bool on);

    bool indentPastedText() const
    {
        return own(IndentPastedTextSet) ? m_indentPastedText : s_global->indentPastedText();
    }
    void setIndentPastedText(bool on);

    bool backspaceIndents() const
    {
        return own(BackspaceIndentsSet) ? m_backspaceIndents : s_global->backspaceIndents();
    }
    void setBackspaceIndents(bool on);

    bool showSpaces() const { return own(ShowSpacesSet) ? m_showSpaces : s_global->showSpaces(); }
    void setShowSpaces(bool on);

    bool replaceTabsDyn() const { return own(ReplaceTabsDynSet) ? m_replaceTabsDyn : s_global->replaceTabsDyn(); }
    void setReplaceTabsDyn(bool on);

    // Trailing spaces removed on save: 0 never, 1 on modified or saved
    // lines, 2 on all lines. Only the lowest two bits are kept.
    uint removeSpaces() const { return own(RemoveSpacesSet) ? m_removeSpaces : s_global->removeSpaces(); }
    void setRemoveSpaces(int mode);

    bool newLineAtEof() const { return own(NewLineAtEofSet) ? m_newLineAtEof : s_global->newLineAtEof(); }
    void setNewLineAtEof(bool on);

    bool ovr() const { return own(OverwriteModeSet) ? m_overwriteMode : s_global->ovr(); }
    void setOvr(bool on);

    // The name of the document's encoding, as the codec spells it.
    const QString &encoding() const { return own(EncodingSet) ? m_encoding : s_global->encoding(); }
    // False for a name the codec registry does not know (nothing changes);
    // an empty name stands for the global instance's encoding.
    bool setEncoding(const QString &encoding);
    bool isSetEncoding() const { return isSet(EncodingSet); }
    // The codec of the effective encoding; the locale's when none is named.
    QTextCodec *codec() const;

    // Line ends: 0 Unix, 1 DOS, 2 Mac.
    enum Eol { eolUnix = 0, eolDos = 1, eolMac = 2 };
    int eol() const { return own(EolSet) ? m_eol : s_global->eol(); }
    // "\r\n" for 1, "\r" for 2, "\n" for anything else.
    QString eolString() const;
    void setEol(int mode);

    bool allowEolDetection() const
    {
        return own(AllowEolDetectionSet) ? m_allowEolDetection : s_global->allowEolDetection();
    }
    void setAllowEolDetection(bool on);

    bool bom() const { return own(BomSet) ? m_bom : s_global->bom(); }
    void setBom(bool bom);

    bool allowSimpleMode() const { return own(AllowSimpleModeSet) ? m_allowSimpleMode : s_global->allowSimpleMode(); }
    void setAllowSimpleMode(bool on);

    enum BackupFlags { LocalFiles = 1, RemoteFiles = 2 };
    uint backupFlags() const { return own(BackupFlagsSet) ? m_backupFlags : s_global->backupFlags(); }
    void setBackupFlags(uint flags);

    int searchDirConfigDepth() const
    {
        return own(SearchDirConfigDepthSet) ? m_searchDirConfigDepth : s_global->searchDirConfigDepth();
    }
    void setSearchDirConfigDepth(int depth);

    const QString &backupPrefix() const { return own(BackupPrefixSet) ? m_backupPrefix : s_global->backupPrefix(); }
    void setBackupPrefix(const QString &prefix);

    const QString &backupSuffix() const { return own(BackupSuffixSet) ? m_backupSuffix : s_global->backupSuffix(); }
    void setBackupSuffix(const QString &suffix);

    bool swapFileNoSync() const { return own(SwapFileNoSyncSet) ? m_swapFileNoSync : s_global->swapFileNoSync(); }
    void setSwapFileNoSync(bool on);

    // The global instance answers the platform's spelling setting each time.
    bool onTheFlySpellCheck() const;
    void setOnTheFlySpellCheck(bool on);

    int lineLengthLimit() const { return own(LineLengthLimitSet) ? m_lineLengthLimit : s_global->lineLengthLimit(); }
    void setLineLengthLimit(int limit);

private:
    // The values before anything is read; nothing set, no owner.
    struct Initial {
    };
    explicit ZazodDocumentConfig(Initial);

    int m_indentationWidth = 2;
    int m_tabWidth = 8;
    uint m_tabHandling = tabSmart;
    int m_wordWrapAt = 80;
    bool m_wordWrap = false;
    bool m_pageUpDownMovesCursor = false;
    bool m_allowEolDetection = false;
    bool m_allowSimpleMode = false;
    bool m_bom = false;
    bool m_swapFileNoSync = false;
    bool m_onTheFlySpellCheck = false;
    int m_eol = 0;
    uint m_backupFlags = 0;
    int m_searchDirConfigDepth = 0;
    int m_lineLengthLimit = 0;
    QString m_indentationMode;
    QString m_encoding;
    QString m_backupPrefix;
    QString m_backupSuffix;

    // The booleans of the display and editing keys as bits.
    bool m_smartHome : 1;
    bool m_showTabs : 1;
    bool m_tabIndents : 1;
    bool m_keepExtraSpaces : 1;
    bool m_indentPastedText : 1;
    bool m_backspaceIndents : 1;
    bool m_showSpaces : 1;
    bool m_replaceTabsDyn : 1;
    uint m_removeSpaces : 2;
    bool m_newLineAtEof : 1;
    bool m_overwriteMode : 1;

    // One set flag per key (tab handling has none).
    enum SetFlag : quint32 {
        TabWidthSet = 1u << 0,
        IndentationWidthSet = 1u << 1,
        IndentationModeSet = 1u << 2,
        WordWrapSet = 1u << 3,
        WordWrapAtSet = 1u << 4,
        PageUpDownMovesCursorSet = 1u << 5,
        SmartHomeSet = 1u << 6,
        ShowTabsSet = 1u << 7,
        TabIndentsSet = 1u << 8,
        KeepExtraSpacesSet = 1u << 9,
        IndentPastedTextSet = 1u << 10,
        BackspaceIndentsSet = 1u << 11,
        ShowSpacesSet = 1u << 12,
        ReplaceTabsDynSet = 1u << 13,
        RemoveSpacesSet = 1u << 14,
        NewLineAtEofSet = 1u << 15,
        OverwriteModeSet = 1u << 16,
        EncodingSet = 1u << 17,
        EolSet = 1u << 18,
        AllowEolDetectionSet = 1u << 19,
        BomSet = 1u << 20,
        AllowSimpleModeSet = 1u << 21,
        BackupFlagsSet = 1u << 22,
        SearchDirConfigDepthSet = 1u << 23,
        BackupPrefixSet = 1u << 24,
        BackupSuffixSet = 1u << 25,
        SwapFileNoSyncSet = 1u << 26,
        OnTheFlySpellCheckSet = 1u << 27,
        LineLengthLimitSet = 1u << 28,
    };
    bool isSet(SetFlag flag) const { return m_set & flag; }
    // Whether this instance answers the key itself: set here, the global
    // instance, or no global instance to ask.
    bool own(SetFlag flag) const { return (m_set & flag) || this == s_global || !s_global; }
    quint32 m_set = 0;

    ZazodDocument *m_doc = nullptr;

    static ZazodDocumentConfig *s_global;
};

#endif
