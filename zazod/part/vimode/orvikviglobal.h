#ifndef ORVIK_VIGLOBAL_H
#define ORVIK_VIGLOBAL_H

// The process-wide state of the vi input mode, shared by every view: the
// registers, the key mappings of the four mapping modes, the search,
// command and replace histories and the recorded macros. The mappings and
// macros are kept in the group "Zazod Vi Input Mode Settings". The editor
// object makes the one instance and deletes it.

#include "orvikviinputmodemanager.h"
#include "orvikvirange.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class QKeyEvent;
class VConfigGroup;

class ZazodView;

class ZazodViGlobal
{
public:
    ZazodViGlobal();
    ~ZazodViGlobal();

    // ---- configuration
    void writeConfig(VConfigGroup &config) const;
    void readConfig(const VConfigGroup &config);

    // ---- registers
    typedef QPair<QString, OperationMode> ZazodViRegister;
    // The null string, character-wise, for a register that holds nothing.
    QString getRegisterContent(const QChar &reg) const;
    OperationMode getRegisterFlag(const QChar &reg) const;
    void addToNumberedRegister(const QString &text, OperationMode flag = CharWise);
    void fillRegister(const QChar &reg, const QString &text, OperationMode flag = CharWise);
    const QMap<QChar, ZazodViRegister> &namedRegisters() const { return m_registers; }

    // ---- key mappings
    enum MappingRecursion { Recursive = 0, NonRecursive = 1 };
    enum MappingMode { NormalModeMapping = 0, VisualModeMapping = 1, InsertModeMapping = 2, CommandModeMapping = 3 };
    struct Mapping {
        QString mappedKeyPresses;
        bool isRecursive = false;
    };
    // The longest side of a mapping, in the key notation, that is stored: a
    // mapping is typed keys, and a longer one can only come from a damaged
    // or hostile settings file.
    static constexpr int MaximumMappingLength = 65536;
    // from and to in key notation. Stores nothing, and gives false, for an
    // empty from and for a side longer than MaximumMappingLength.
    bool addMapping(MappingMode mode, const QString &from, const QString &to, MappingRecursion recursion);
    // from in encoded form.
    void removeMapping(MappingMode mode, const QString &from);
    QString getMapping(MappingMode mode, const QString &from, bool decode = false) const;
    QStringList getMappings(MappingMode mode, bool decode = false) const;
    // The mode's table (encoded left side to mapping), for a scan of every
    // left side without copying them.
    const QHash<QString, Mapping> &mappingTable(MappingMode mode) const;
    bool isMappingRecursive(MappingMode mode, const QString &from) const;
    void clearMappings(MappingMode mode);
    // The mode whose mappings apply to the keys the view receives now: the
    // command mappings while its vi command bar is active.
    static MappingMode mappingModeForCurrentViMode(ZazodView *view);

    // ---- histories: oldest first, at most 100 entries, none empty or twice
    class History
    {
    public:
        void appendItem(const QString &item);
        void clear() { m_items.clear(); }
        const QStringList &items() const { return m_items; }

    private:
        QStringList m_items;
    };
    QStringList searchHistory() const { return m_searchHistory.items(); }
    void clearSearchHistory() { m_searchHistory.clear(); }
    void appendSearchHistoryItem(const QString &item) { m_searchHistory.appendItem(item); }
    QStringList commandHistory() const { return m_commandHistory.items(); }
    void clearCommandHistory() { m_commandHistory.clear(); }
    void appendCommandHistoryItem(const QString &item) { m_commandHistory.appendItem(item); }
    QStringList replaceHistory() const { return m_replaceHistory.items(); }
    void clearReplaceHistory() { m_replaceHistory.clear(); }
    void appendReplaceHistoryItem(const QString &item) { m_replaceHistory.appendItem(item); }

    // ---- macros, one string of encoded keys per register
    void clearMacro(QChar reg);
    // Leaves out the log's last key, the one that ended the recording.
    void storeMacro(
        QChar reg, const QList<QKeyEvent> &macroKeyEventLog,
        const QList<ZazodViInputModeManager::Completion> &completions = QList<ZazodViInputModeManager::Completion>());
    // Looking a register up makes it a macro register (with no keys).
    QString getMacro(QChar reg);
    QList<ZazodViInputModeManager::Completion> getMacroCompletions(QChar reg);
    QList<QChar> macroRegisters() const { return m_macroForRegister.keys(); }
    void clearAllMacros() { m_macroForRegister.clear(); }

    // One completion in the form the configuration keeps it.
    QString encodeMacroCompletionForConfig(const ZazodViInputModeManager::Completion &completion) const;
    ZazodViInputModeManager::Completion decodeMacroCompletionFromConfig(const QString &text);
    // Reads the completions of reg from list at index; the first index not
    // used.
    int readMacroCompletions(QChar reg, const QStringList &list, int index);

private:
    ZazodViRegister getRegister(const QChar &reg) const;
    void writeMappingsToConfig(VConfigGroup &config, const QString &modeName, MappingMode mode) const;
    void readMappingsFromConfig(const VConfigGroup &config, const QString &modeName, MappingMode mode);

    QList<ZazodViRegister> m_numberedRegisters;
    QMap<QChar, ZazodViRegister> m_registers;
    QChar m_defaultRegister;
    QHash<MappingMode, QHash<QString, Mapping>> m_mappings;
    History m_searchHistory;
    History m_commandHistory;
    History m_replaceHistory;
    QHash<QChar, QString> m_macroForRegister;
    QHash<QChar, QList<ZazodViInputModeManager::Completion>> m_macroCompletionsForRegister;
};

#endif
