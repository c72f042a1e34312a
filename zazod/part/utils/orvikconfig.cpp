/*
 * Holds the settings of the editor component and of its documents, and moves them between
 * configuration groups and the objects that use them. The setters store a value inside a batch,
 * and the close of the outermost batch calls updateConfig(), which tells one document, or all of
 * them when the global instance changed. readConfig() wraps its setters in one batch, so a whole
 * group leads to a single notification. The global instances register themselves in s_global
 * before they read their group, because the encoding setters look there to resolve an empty name.
 */
#include "orvikconfig.h"

#include "orvikdocument.h"
#include "orvikglobal.h"

#include <vcharsets.h>
#include <vconfiggroup.h>
#include <vglobal.h>
#include <vlocale.h>

#include <QTextCodec>

// The setter of a key with a set flag: nothing when the key is set with an
// equal value, else one batch that marks it set and stores the value.
#define ZAZOD_SET_KEY(flag, field, value)                                                                              \
    do {                                                                                                               \
        if (isSet(flag) && field == (value))                                                                           \
            return;                                                                                                    \
        configStart();                                                                                                 \
        m_set |= flag;                                                                                                 \
        field = (value);                                                                                               \
        configEnd();                                                                                                   \
    } while (false)

ZazodConfig::ZazodConfig() = default;

ZazodConfig::~ZazodConfig() = default;

void ZazodConfig::configStart()
{
    ++m_configKeyChangeDepth;
}

void ZazodConfig::configEnd()
{
    // The depth is unsigned, so an unmatched close would wrap it to a huge number and no later
    // batch would reach zero again.
    if (m_configKeyChangeDepth == 0)
        return;
    // Only the outermost close notifies: readConfig() raises the depth to 1, each setter inside
    // goes to 2 and back to 1, and the final close reaches 0. The depth is already 0 while
    // updateConfig() runs, so a setter called from there opens a batch of its own and notifies
    // again.
    if (--m_configKeyChangeDepth == 0)
        updateConfig();
}

// Part-wide settings.

ZazodGlobalConfig *ZazodGlobalConfig::s_global = nullptr;

ZazodGlobalConfig::ZazodGlobalConfig()
{
    // Registered before reading, since setFallbackEncoding() asks s_global for the current codec
    // when the entry is empty.
    s_global = this;
    readConfig(VConfigGroup(VGlobal::config(), QStringLiteral("Zazod Part Defaults")));
}

ZazodGlobalConfig::~ZazodGlobalConfig()
{
    // A newer instance may have replaced this one in s_global; its registration must survive this
    // destructor.
    if (s_global == this)
        s_global = nullptr;
}

void ZazodGlobalConfig::readConfig(const VConfigGroup &config)
{
    configStart();
    setProberType(VEncodingProber::ProberType(config.readEntry("Encoding Prober Type", 1)));
    setFallbackEncoding(config.readEntry("Fallback Encoding", QString()));
    configEnd();
}

void ZazodGlobalConfig::writeConfig(VConfigGroup &config)
{
    config.writeEntry("Encoding Prober Type", int(proberType()));
    config.writeEntry("Fallback Encoding", fallbackEncoding());
}

// Nobody is notified of part-wide changes; they show up the next time a getter is called.
void ZazodGlobalConfig::updateConfig() { }

void ZazodGlobalConfig::setProberType(VEncodingProber::ProberType proberType)
{
    configStart();
    m_proberType = proberType;
    configEnd();
}

QTextCodec *ZazodGlobalConfig::fallbackCodec() const
{
    // An empty name occurs only until the first successful setFallbackEncoding(). This default is
    // also what that first call resolves an empty entry to.
    if (m_fallbackEncoding.isEmpty())
        return QTextCodec::codecForName("ISO 8859-15");
    return VGlobal::charsets()->codecForName(m_fallbackEncoding);
}

bool ZazodGlobalConfig::setFallbackEncoding(const QString &encoding)
{
    QTextCodec *codec = nullptr;
    bool found = false;
    if (encoding.isEmpty()) {
        // An empty name is turned into a real codec here, so after reading a group without the
        // entry the field holds that codec's name and writeConfig() writes it out.
        codec = s_global ? s_global->fallbackCodec() : fallbackCodec();
        found = true;
    } else {
        codec = VGlobal::charsets()->codecForName(encoding, found);
    }
    // Leaving before the batch opens keeps the old name and notifies nobody. The null check also
    // protects the codec->name() call below.
    if (!found || !codec)
        return false;

    configStart();
    // The codec's own spelling is stored rather than the caller's, so different aliases of one
    // codec end up as the same name.
    m_fallbackEncoding = QString::fromLatin1(codec->name());
    configEnd();
    return true;
}

// Document settings.

ZazodDocumentConfig *ZazodDocumentConfig::s_global = nullptr;

namespace
{
// These strings are the entry names in the stored configuration, shared by readConfig() and
// writeConfig(). Changing one makes values saved under the old name unreachable, and the default
// is used instead.
const char KEY_TAB_WIDTH[] = "Tab Width";
const char KEY_INDENTATION_WIDTH[] = "Indentation Width";
const char KEY_INDENTATION_MODE[] = "Indentation Mode";
const char KEY_TAB_HANDLING[] = "Tab Handling";
const char KEY_WORD_WRAP[] = "Word Wrap";
const char KEY_WORD_WRAP_AT[] = "Word Wrap Column";
const char KEY_PAGEUP_DOWN_MOVES_CURSOR[] = "PageUp/PageDown Moves Cursor";
const char KEY_SMART_HOME[] = "Smart Home";
const char KEY_SHOW_TABS[] = "Show Tabs";
const char KEY_TAB_INDENTS[] = "Indent On Tab";
const char KEY_KEEP_EXTRA_SPACES[] = "Keep Extra Spaces";
const char KEY_INDENT_PASTED_TEXT[] = "Indent On Text Paste";
const char KEY_BACKSPACE_INDENTS[] = "Indent On Backspace";
const char KEY_SHOW_SPACES[] = "Show Spaces";
const char KEY_REPLACE_TABS_DYN[] = "ReplaceTabsDyn";
const char KEY_REMOVE_SPACES[] = "Remove Spaces";
const char KEY_NEWLINE_AT_EOF[] = "Newline At EOF";
const char KEY_OVR[] = "Overwrite Mode";
const char KEY_ENCODING[] = "Encoding";
const char KEY_EOL[] = "End of Line";
const char KEY_ALLOW_EOL_DETECTION[] = "Allow End of Line Detection";
const char KEY_BOM[] = "BOM";
const char KEY_ALLOW_SIMPLE_MODE[] = "Allow Simple Mode";
const char KEY_BACKUP_FLAGS[] = "Backup Flags";
const char KEY_SEARCH_DIR_CONFIG_DEPTH[] = "Search Dir Config Depth";
const char KEY_BACKUP_PREFIX[] = "Backup Prefix";
const char KEY_BACKUP_SUFFIX[] = "Backup Suffix";
const char KEY_SWAP_FILE_NO_SYNC[] = "No sync";
const char KEY_ON_THE_FLY_SPELLCHECK[] = "On-The-Fly Spellcheck";
const char KEY_LINE_LENGTH_LIMIT[] = "Line Length Limit";
}

// Bit-fields cannot take a default member initializer before C++20, so they get their values here,
// while the other fields are initialized in the class. The public constructors all delegate to
// this one; a bit-field added to the class needs a line here too.
ZazodDocumentConfig::ZazodDocumentConfig(Initial)
    : m_smartHome(false)
    , m_showTabs(false)
    , m_tabIndents(false)
    , m_keepExtraSpaces(false)
    , m_indentPastedText(false)
    , m_backspaceIndents(false)
    , m_showSpaces(false)
    , m_replaceTabsDyn(false)
    , m_removeSpaces(0)
    , m_newLineAtEof(false)
    , m_overwriteMode(false)
{
}

ZazodDocumentConfig::ZazodDocumentConfig()
    : ZazodDocumentConfig(Initial())
{
    // Must come before readConfig(): isGlobal() has to be true while the setters run, and an empty
    // encoding entry is resolved through s_global.
    s_global = this;
    readConfig(VConfigGroup(VGlobal::config(), QStringLiteral("Zazod Document Defaults")));
}

ZazodDocumentConfig::ZazodDocumentConfig(const VConfigGroup &config)
    : ZazodDocumentConfig(Initial())
{
    // Reading marks the keys as set, including those missing from the group, which get their
    // defaults. With no document and not being the global instance, the closing updateConfig() has
    // nobody to tell.
    readConfig(config);
}

ZazodDocumentConfig::ZazodDocumentConfig(ZazodDocument *document)
    : ZazodDocumentConfig(Initial())
{
    // Assigned directly, without a batch, so the document is not called back while it is still
    // creating its settings.
    m_doc = document;
}

ZazodDocumentConfig::~ZazodDocumentConfig()
{
    // Once s_global is null, own() is true for every flag, and the getters built on it answer from
    // their own fields instead of following the pointer.
    if (s_global == this)
        s_global = nullptr;
}

// A missing entry is stored as its default, not left unset, so a document instance that reads a
// group stops inheriting those keys from the global instance. A width or wrap column out of range
// is refused by its setter and leaves that key as it was.
void ZazodDocumentConfig::readConfig(const VConfigGroup &config)
{
    configStart();

    setTabWidth(config.readEntry(KEY_TAB_WIDTH, 8));
    setIndentationWidth(config.readEntry(KEY_INDENTATION_WIDTH, 2));
    setIndentationMode(config.readEntry(KEY_INDENTATION_MODE, "normal"));
    setTabHandling(uint(config.readEntry(KEY_TAB_HANDLING, int(tabSmart))));
    setWordWrap(config.readEntry(KEY_WORD_WRAP, false));
    setWordWrapAt(config.readEntry(KEY_WORD_WRAP_AT, 80));
    setPageUpDownMovesCursor(config.readEntry(KEY_PAGEUP_DOWN_MOVES_CURSOR, false));
    setSmartHome(config.readEntry(KEY_SMART_HOME, true));
    setShowTabs(config.readEntry(KEY_SHOW_TABS, true));
    setTabIndents(config.readEntry(KEY_TAB_INDENTS, true));
    setKeepExtraSpaces(config.readEntry(KEY_KEEP_EXTRA_SPACES, false));
    setIndentPastedText(config.readEntry(KEY_INDENT_PASTED_TEXT, false));
    setBackspaceIndents(config.readEntry(KEY_BACKSPACE_INDENTS, false));
    setShowSpaces(config.readEntry(KEY_SHOW_SPACES, false));
    setReplaceTabsDyn(config.readEntry(KEY_REPLACE_TABS_DYN, false));
    setRemoveSpaces(config.readEntry(KEY_REMOVE_SPACES, 0));
    setNewLineAtEof(config.readEntry(KEY_NEWLINE_AT_EOF, false));
    setOvr(config.readEntry(KEY_OVR, false));
    setEncoding(config.readEntry(KEY_ENCODING, QString()));
    setEol(config.readEntry(KEY_EOL, 0));
    setAllowEolDetection(config.readEntry(KEY_ALLOW_EOL_DETECTION, true));
    setBom(config.readEntry(KEY_BOM, false));
    setAllowSimpleMode(config.readEntry(KEY_ALLOW_SIMPLE_MODE, true));
    setBackupFlags(uint(config.readEntry(KEY_BACKUP_FLAGS, 0)));
    setSearchDirConfigDepth(config.readEntry(KEY_SEARCH_DIR_CONFIG_DEPTH, 9));
    setBackupPrefix(config.readEntry(KEY_BACKUP_PREFIX, QString()));
    setBackupSuffix(config.readEntry(KEY_BACKUP_SUFFIX, QStringLiteral("~")));
    setSwapFileNoSync(config.readEntry(KEY_SWAP_FILE_NO_SYNC, false));
    setOnTheFlySpellCheck(config.readEntry(KEY_ON_THE_FLY_SPELLCHECK, false));
    setLineLengthLimit(config.readEntry(KEY_LINE_LENGTH_LIMIT, 4096));

    configEnd();
}

// Values come from the getters, so a document instance writes what is in effect, inherited values
// included. Reading that group back turns them into values of its own.
void ZazodDocumentConfig::writeConfig(VConfigGroup &config)
{
    config.writeEntry(KEY_TAB_WIDTH, tabWidth());
    config.writeEntry(KEY_INDENTATION_WIDTH, indentationWidth());
    config.writeEntry(KEY_INDENTATION_MODE, indentationMode());
    config.writeEntry(KEY_TAB_HANDLING, tabHandling());
    config.writeEntry(KEY_WORD_WRAP, wordWrap());
    config.writeEntry(KEY_WORD_WRAP_AT, wordWrapAt());
    config.writeEntry(KEY_PAGEUP_DOWN_MOVES_CURSOR, pageUpDownMovesCursor());
    config.writeEntry(KEY_SMART_HOME, smartHome());
    config.writeEntry(KEY_SHOW_TABS, showTabs());
    config.writeEntry(KEY_TAB_INDENTS, tabIndentsEnabled());
    config.writeEntry(KEY_KEEP_EXTRA_SPACES, keepExtraSpaces());
    config.writeEntry(KEY_INDENT_PASTED_TEXT, indentPastedText());
    config.writeEntry(KEY_BACKSPACE_INDENTS, backspaceIndents());
    config.writeEntry(KEY_SHOW_SPACES, showSpaces());
    config.writeEntry(KEY_REPLACE_TABS_DYN, replaceTabsDyn());
    // Written as int to match the int that readConfig() reads; only 0 to 3 can appear, as the
    // field has two bits.
    config.writeEntry(KEY_REMOVE_SPACES, int(removeSpaces()));
    config.writeEntry(KEY_NEWLINE_AT_EOF, newLineAtEof());
    config.writeEntry(KEY_OVR, ovr());
    config.writeEntry(KEY_ENCODING, encoding());
    config.writeEntry(KEY_EOL, eol());
    config.writeEntry(KEY_ALLOW_EOL_DETECTION, allowEolDetection());
    config.writeEntry(KEY_BOM, bom());
    config.writeEntry(KEY_ALLOW_SIMPLE_MODE, allowSimpleMode());
    config.writeEntry(KEY_BACKUP_FLAGS, backupFlags());
    config.writeEntry(KEY_SEARCH_DIR_CONFIG_DEPTH, searchDirConfigDepth());
    config.writeEntry(KEY_BACKUP_PREFIX, backupPrefix());
    config.writeEntry(KEY_BACKUP_SUFFIX, backupSuffix());
    config.writeEntry(KEY_SWAP_FILE_NO_SYNC, swapFileNoSync());
    config.writeEntry(KEY_ON_THE_FLY_SPELLCHECK, onTheFlySpellCheck());
    config.writeEntry(KEY_LINE_LENGTH_LIMIT, lineLengthLimit());
}

void ZazodDocumentConfig::updateConfig()
{
    // A document's own instance tells that document alone. The global branch below reaches every
    // document, since any of them may inherit the changed key.
    if (m_doc) {
        m_doc->updateConfig();
        return;
    }
    // exists() is checked first because self() would create the editor object if there were none.
    if (isGlobal() && ZazodGlobal::exists()) {
        // A document may go away while it is told; the list is read anew.
        const QList<ZazodDocument *> &documents = ZazodGlobal::self()->zazodDocuments();
        for (int i = 0; i < documents.size(); ++i)
            documents.at(i)->updateConfig();
    }
}

void ZazodDocumentConfig::setTabWidth(int tabWidth)
{
    // A refused width changes neither the value nor the set flag: 0 and 201 are ignored, 1 and 200
    // are taken. A document that had not set its width goes on inheriting it.
    if (tabWidth < 1 || tabWidth > MaxTabWidth)
        return;
    // The flag is tested along with the value because a document's unset field already holds 8.
    // Calling setTabWidth(8) on it must still set the flag, so that the document keeps 8 when the
    // global width is 4 or changes later.
    ZAZOD_SET_KEY(TabWidthSet, m_tabWidth, tabWidth);
}

void ZazodDocumentConfig::setIndentationWidth(int indentationWidth)
{
    if (indentationWidth < 1 || indentationWidth > MaxIndentationWidth)
        return;
    ZAZOD_SET_KEY(IndentationWidthSet, m_indentationWidth, indentationWidth);
}

void ZazodDocumentConfig::setIndentationMode(const QString &identifier)
{
    // Any identifier is stored as given; nothing here checks that an indenter of that name exists.
    ZAZOD_SET_KEY(IndentationModeSet, m_indentationMode, identifier);
}

void ZazodDocumentConfig::setTabHandling(uint tabHandling)
{
    // This key has no set flag, so there is no test for an equal value and each call notifies.
    // tabHandling() reads the global instance's field while there is one, so a value set on a
    // document's instance does not show there.
    configStart();
    m_tabHandling = tabHandling;
    configEnd();
}

void ZazodDocumentConfig::setWordWrap(bool on)
{
    ZAZOD_SET_KEY(WordWrapSet, m_wordWrap, on);
}

void ZazodDocumentConfig::setWordWrapAt(int column)
{
    // Takes 1 to 4096. Zero is refused too, so wrapping is switched off with setWordWrap(false)
    // and not through the column.
    if (column < 1 || column > MaxWordWrapColumn)
        return;
    ZAZOD_SET_KEY(WordWrapAtSet, m_wordWrapAt, column);
}

void ZazodDocumentConfig::setPageUpDownMovesCursor(bool on)
{
    ZAZOD_SET_KEY(PageUpDownMovesCursorSet, m_pageUpDownMovesCursor, on);
}

void ZazodDocumentConfig::setSmartHome(bool on)
{
    ZAZOD_SET_KEY(SmartHomeSet, m_smartHome, on);
}

void ZazodDocumentConfig::setShowTabs(bool on)
{
    ZAZOD_SET_KEY(ShowTabsSet, m_showTabs, on);
}

void ZazodDocumentConfig::setTabIndents(bool on)
{
    ZAZOD_SET_KEY(TabIndentsSet, m_tabIndents, on);
}

void ZazodDocumentConfig::setKeepExtraSpaces(bool on)
{
    ZAZOD_SET_KEY(KeepExtraSpacesSet, m_keepExtraSpaces, on);
}

void ZazodDocumentConfig::setIndentPastedText(bool on)
{
    ZAZOD_SET_KEY(IndentPastedTextSet, m_indentPastedText, on);
}

void ZazodDocumentConfig::setBackspaceIndents(bool on)
{
    ZAZOD_SET_KEY(BackspaceIndentsSet, m_backspaceIndents, on);
}

void ZazodDocumentConfig::setShowSpaces(bool on)
{
    ZAZOD_SET_KEY(ShowSpacesSet, m_showSpaces, on);
}

void ZazodDocumentConfig::setReplaceTabsDyn(bool on)
{
    ZAZOD_SET_KEY(ReplaceTabsDynSet, m_replaceTabsDyn, on);
}

void ZazodDocumentConfig::setRemoveSpaces(int mode)
{
    // The stored two bits are compared with the whole value, so a value
    // beyond them is stored (again) every time.
    if (isSet(RemoveSpacesSet) && int(m_removeSpaces) == mode)
        return;
    configStart();
    m_set |= RemoveSpacesSet;
    // The modulo fits the value to the two-bit field: 5 is stored as 1, and -1, converted to
    // unsigned first, as 3.
    m_removeSpaces = uint(mode) % 4;
    configEnd();
}

void ZazodDocumentConfig::setNewLineAtEof(bool on)
{
    ZAZOD_SET_KEY(NewLineAtEofSet, m_newLineAtEof, on);
}

void ZazodDocumentConfig::setOvr(bool on)
{
    ZAZOD_SET_KEY(OverwriteModeSet, m_overwriteMode, on);
}

QTextCodec *ZazodDocumentConfig::codec() const
{
    // The order is the instance's own name, then the global instance's, then the locale's codec.
    // Without a global instance this one stands in for it, so an empty name still ends at the
    // locale.
    if (isSet(EncodingSet) && !m_encoding.isEmpty())
        return VGlobal::charsets()->codecForName(m_encoding);
    const ZazodDocumentConfig *global = s_global ? s_global : this;
    if (global->m_encoding.isEmpty())
        return VGlobal::locale()->codecForEncoding();
    return VGlobal::charsets()->codecForName(global->m_encoding);
}

bool ZazodDocumentConfig::setEncoding(const QString &encoding)
{
    QTextCodec *codec = nullptr;
    bool found = false;
    if (encoding.isEmpty()) {
        const ZazodDocumentConfig *global = s_global ? s_global : this;
        // An empty name is resolved now and stored as a real name below, so a document given an
        // empty name keeps the present global encoding and does not follow later changes of it.
        codec = global->m_encoding.isEmpty() ? VGlobal::locale()->codecForEncoding()
                                             : VGlobal::charsets()->codecForName(global->m_encoding);
        found = true;
    } else {
        codec = VGlobal::charsets()->codecForName(encoding, found);
    }
    // An unknown name returns before the flag is set, so a document that inherited its encoding
    // still does.
    if (!found || !codec)
        return false;

    // Unlike the setters using the macro, this one does not compare with the stored name; setting
    // the same encoding again notifies again.
    configStart();
    m_set |= EncodingSet;
    m_encoding = QString::fromLatin1(codec->name());
    // Only the editor object's own instance tells it; asking for one here
    // would build an editor object with a second global instance.
    if (isGlobal() && ZazodGlobal::exists())
        ZazodGlobal::self()->setDefaultEncoding(m_encoding);
    // The editor object gets the new default before the batch closes, so documents told by that
    // close already find it in place.
    configEnd();
    return true;
}

QString ZazodDocumentConfig::eolString() const
{
    // eol() yields the inherited mode when this instance has none of its own. The default case
    // covers Unix as well as numbers outside the enum, which setEol() accepts.
    switch (eol()) {
    case eolDos:
        return QStringLiteral("\r\n");
    case eolMac:
        return QStringLiteral("\r");
    default:
        return QStringLiteral("\n");
    }
}

void ZazodDocumentConfig::setEol(int mode)
{
    ZAZOD_SET_KEY(EolSet, m_eol, mode);
}

void ZazodDocumentConfig::setAllowEolDetection(bool on)
{
    ZAZOD_SET_KEY(AllowEolDetectionSet, m_allowEolDetection, on);
}

void ZazodDocumentConfig::setBom(bool bom)
{
    ZAZOD_SET_KEY(BomSet, m_bom, bom);
}

void ZazodDocumentConfig::setAllowSimpleMode(bool on)
{
    ZAZOD_SET_KEY(AllowSimpleModeSet, m_allowSimpleMode, on);
}

void ZazodDocumentConfig::setBackupFlags(uint flags)
{
    // The flags replace the old set as a whole. To back up both local and remote files, pass
    // LocalFiles | RemoteFiles, which is 3; passing RemoteFiles alone drops the local bit.
    ZAZOD_SET_KEY(BackupFlagsSet, m_backupFlags, flags);
}

void ZazodDocumentConfig::setSearchDirConfigDepth(int depth)
{
    ZAZOD_SET_KEY(SearchDirConfigDepthSet, m_searchDirConfigDepth, depth);
}

void ZazodDocumentConfig::setBackupPrefix(const QString &prefix)
{
    // An empty prefix counts as a value: it sets the flag, so the document uses no prefix even if
    // the global instance has one. The suffix works the same way.
    ZAZOD_SET_KEY(BackupPrefixSet, m_backupPrefix, prefix);
}

void ZazodDocumentConfig::setBackupSuffix(const QString &suffix)
{
    ZAZOD_SET_KEY(BackupSuffixSet, m_backupSuffix, suffix);
}

void ZazodDocumentConfig::setSwapFileNoSync(bool on)
{
    ZAZOD_SET_KEY(SwapFileNoSyncSet, m_swapFileNoSync, on);
}

bool ZazodDocumentConfig::onTheFlySpellCheck() const
{
    // The global instance's own field is not consulted, so the entry read by readConfig() does not
    // affect this answer, and a change of the platform setting needs no notification to be seen.
    if (isGlobal()) {
        // The platform's spelling setting decides, asked each time.
        const VConfigGroup spelling(VGlobal::config(), QStringLiteral("Spelling"));
        return spelling.readEntry("checkerEnabledByDefault", false);
    }
    // A document without its own value asks the global instance, whose call takes the branch above
    // and so ends after one step.
    return isSet(OnTheFlySpellCheckSet) ? m_onTheFlySpellCheck : s_global->onTheFlySpellCheck();
}

void ZazodDocumentConfig::setOnTheFlySpellCheck(bool on)
{
    ZAZOD_SET_KEY(OnTheFlySpellCheckSet, m_onTheFlySpellCheck, on);
}

void ZazodDocumentConfig::setLineLengthLimit(int limit)
{
    // No range check is made here, unlike for the widths and the wrap column, so code using
    // lineLengthLimit() has to expect zero and negative numbers as well.
    ZAZOD_SET_KEY(LineLengthLimitSet, m_lineLengthLimit, limit);
}
