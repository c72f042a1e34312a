#include "orvikviglobal.h"

#include "orvikdebugareas.h"
#include "orvikkeyparser.h"
#include "orvikview.h"
#include "orvikviemulatedcommandbar.h"
#include "orvikviinputmodemanager.h"

#include <vconfiggroup.h>
#include <vdebug.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

namespace
{
const QChar s_quote(0x22);

const char *const s_modeNames[] = {"Normal", "Visual", "Insert", "Command"};

// A boolean of a written list: what reads as false there, or true.
bool isTrue(const QString &entry)
{
    const QString text = entry.trimmed().toLower();
    return !(text == QLatin1String("false") || text == QLatin1String("0") || text == QLatin1String("no")
             || text == QLatin1String("off"));
}
}

ZazodViGlobal::ZazodViGlobal() = default;
ZazodViGlobal::~ZazodViGlobal() = default;

// ---------------------------------------------------------------- configuration

void ZazodViGlobal::writeConfig(VConfigGroup &config) const
{
    for (int mode = NormalModeMapping; mode <= CommandModeMapping; ++mode)
        writeMappingsToConfig(config, QString::fromLatin1(s_modeNames[mode]), MappingMode(mode));

    QStringList registers;
    QStringList contents;
    QStringList completions;
    for (auto it = m_macroForRegister.cbegin(); it != m_macroForRegister.cend(); ++it) {
        registers.append(QString(it.key()));
        contents.append(ZazodViKeyParser::self()->decodeKeySequence(it.value()));
        const QList<ZazodViInputModeManager::Completion> recorded = m_macroCompletionsForRegister.value(it.key());
        completions.append(QString::number(recorded.size()));
        for (const ZazodViInputModeManager::Completion &completion : recorded)
            completions.append(encodeMacroCompletionForConfig(completion));
    }
    config.writeEntry("Macro Registers", registers);
    config.writeEntry("Macro Contents", contents);
    config.writeEntry("Macro Completions", completions);
}

void ZazodViGlobal::readConfig(const VConfigGroup &config)
{
    for (int mode = NormalModeMapping; mode <= CommandModeMapping; ++mode)
        readMappingsFromConfig(config, QString::fromLatin1(s_modeNames[mode]), MappingMode(mode));

    const QStringList registers = config.readEntry("Macro Registers", QStringList());
    const QStringList contents = config.readEntry("Macro Contents", QStringList());
    const QStringList completions = config.readEntry("Macro Completions", QStringList());
    if (registers.size() != contents.size())
        return;
    int completionIndex = 0;
    for (int i = 0; i < registers.size(); ++i) {
        const QChar reg = registers.at(i).isEmpty() ? QChar() : registers.at(i).at(0);
        m_macroForRegister[reg] = ZazodViKeyParser::self()->encodeKeySequence(contents.at(i));
        completionIndex = readMacroCompletions(reg, completions, completionIndex);
    }
}

void ZazodViGlobal::writeMappingsToConfig(VConfigGroup &config, const QString &modeName, MappingMode mode) const
{
    config.writeEntry(modeName + QLatin1String(" Mode Mapping Keys"), getMappings(mode, true));
    QStringList mappings;
    QStringList recursion;
    for (const QString &from : getMappings(mode)) {
        mappings.append(ZazodViKeyParser::self()->decodeKeySequence(getMapping(mode, from)));
        recursion.append(isMappingRecursive(mode, from) ? QStringLiteral("true") : QStringLiteral("false"));
    }
    config.writeEntry(modeName + QLatin1String(" Mode Mappings"), mappings);
    config.writeEntry(modeName + QLatin1String(" Mode Mappings Recursion"), recursion);
}

void ZazodViGlobal::readMappingsFromConfig(const VConfigGroup &config, const QString &modeName, MappingMode mode)
{
    const QStringList keys = config.readEntry(modeName + QLatin1String(" Mode Mapping Keys"), QStringList());
    const QStringList mappings = config.readEntry(modeName + QLatin1String(" Mode Mappings"), QStringList());
    const QStringList recursion = config.readEntry(modeName + QLatin1String(" Mode Mappings Recursion"), QStringList());
    if (keys.size() != mappings.size())
        return;
    for (int i = 0; i < keys.size(); ++i) {
        const bool recursive = i >= recursion.size() || isTrue(recursion.at(i));
        if (!addMapping(mode, keys.at(i), mappings.at(i), recursive ? Recursive : NonRecursive)
            && !keys.at(i).isEmpty())
            vWarning(ZazodDebugArea::General) << "vi mapping" << i << "of" << modeName << "mode refused: longer than"
                                              << MaximumMappingLength << "characters";
    }
}

// ---------------------------------------------------------------- registers

ZazodViGlobal::ZazodViRegister ZazodViGlobal::getRegister(const QChar &reg) const
{
    const QChar name = reg == s_quote ? m_defaultRegister : reg;
    const ZazodViRegister nothing(QString(), CharWise);
    if (name >= QLatin1Char('1') && name <= QLatin1Char('9')) {
        const int index = name.digitValue() - 1;
        return index < m_numberedRegisters.size() ? m_numberedRegisters.at(index) : nothing;
    }
    if (name == QLatin1Char('+'))
        return ZazodViRegister(QApplication::clipboard()->text(QClipboard::Clipboard), CharWise);
    if (name == QLatin1Char('*'))
        return ZazodViRegister(QApplication::clipboard()->text(QClipboard::Selection), CharWise);
    return m_registers.value(name, nothing);
}

QString ZazodViGlobal::getRegisterContent(const QChar &reg) const
{
    return getRegister(reg).first;
}

OperationMode ZazodViGlobal::getRegisterFlag(const QChar &reg) const
{
    return getRegister(reg).second;
}

void ZazodViGlobal::addToNumberedRegister(const QString &text, OperationMode flag)
{
    if (m_numberedRegisters.size() == 9)
        m_numberedRegisters.removeLast();
    m_numberedRegisters.prepend(ZazodViRegister(text, flag));
}

void ZazodViGlobal::fillRegister(const QChar &reg, const QString &text, OperationMode flag)
{
    if (reg == QLatin1Char('_'))
        return;
    if (reg >= QLatin1Char('1') && reg <= QLatin1Char('9'))
        addToNumberedRegister(text, CharWise);
    else if (reg == QLatin1Char('+'))
        QApplication::clipboard()->setText(text, QClipboard::Clipboard);
    else if (reg == QLatin1Char('*'))
        QApplication::clipboard()->setText(text, QClipboard::Selection);
    else
        m_registers.insert(reg, ZazodViRegister(text, flag));

    if (reg == QLatin1Char('0') || reg == QLatin1Char('1') || reg == QLatin1Char('-'))
        m_defaultRegister = reg;
}

// ---------------------------------------------------------------- key mappings

bool ZazodViGlobal::addMapping(MappingMode mode, const QString &from, const QString &to, MappingRecursion recursion)
{
    if (from.isEmpty() || from.length() > MaximumMappingLength || to.length() > MaximumMappingLength)
        return false;
    const ZazodViKeyParser *parser = ZazodViKeyParser::self();
    Mapping mapping;
    mapping.mappedKeyPresses = parser->encodeKeySequence(to);
    mapping.isRecursive = recursion == Recursive;
    m_mappings[mode][parser->encodeKeySequence(from)] = mapping;
    return true;
}

void ZazodViGlobal::removeMapping(MappingMode mode, const QString &from)
{
    auto table = m_mappings.find(mode);
    if (table != m_mappings.end())
        table->remove(from);
}

QString ZazodViGlobal::getMapping(MappingMode mode, const QString &from, bool decode) const
{
    const QString to = m_mappings.value(mode).value(from).mappedKeyPresses;
    if (to.isNull())
        return QStringLiteral("");
    return decode ? ZazodViKeyParser::self()->decodeKeySequence(to) : to;
}

QStringList ZazodViGlobal::getMappings(MappingMode mode, bool decode) const
{
    QStringList froms;
    const QHash<QString, Mapping> table = m_mappings.value(mode);
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        froms.append(decode ? ZazodViKeyParser::self()->decodeKeySequence(it.key()) : it.key());
    return froms;
}

const QHash<QString, ZazodViGlobal::Mapping> &ZazodViGlobal::mappingTable(MappingMode mode) const
{
    static const QHash<QString, Mapping> noMappings;
    const auto it = m_mappings.constFind(mode);
    return it == m_mappings.cend() ? noMappings : it.value();
}

bool ZazodViGlobal::isMappingRecursive(MappingMode mode, const QString &from) const
{
    return m_mappings.value(mode).value(from).isRecursive;
}

void ZazodViGlobal::clearMappings(MappingMode mode)
{
    m_mappings.remove(mode);
}

ZazodViGlobal::MappingMode ZazodViGlobal::mappingModeForCurrentViMode(ZazodView *view)
{
    if (view->viModeEmulatedCommandBar()->isActive())
        return CommandModeMapping;
    switch (view->getCurrentViMode()) {
    case ZazodViInputModeManager::InsertMode:
    case ZazodViInputModeManager::ReplaceMode:
        return InsertModeMapping;
    case ZazodViInputModeManager::VisualMode:
    case ZazodViInputModeManager::VisualLineMode:
    case ZazodViInputModeManager::VisualBlockMode:
        return VisualModeMapping;
    case ZazodViInputModeManager::NormalMode:
    default:
        return NormalModeMapping;
    }
}

// ---------------------------------------------------------------- histories

void ZazodViGlobal::History::appendItem(const QString &item)
{
    if (item.isEmpty())
        return;
    m_items.removeAll(item);
    if (m_items.size() == 100)
        m_items.removeFirst();
    m_items.append(item);
}

// ---------------------------------------------------------------- macros

void ZazodViGlobal::clearMacro(QChar reg)
{
    m_macroForRegister[reg] = QString();
}

void ZazodViGlobal::storeMacro(QChar reg, const QList<QKeyEvent> &macroKeyEventLog,
                               const QList<ZazodViInputModeManager::Completion> &completions)
{
    clearMacro(reg);
    QString &macro = m_macroForRegister[reg];
    for (int i = 0; i + 1 < macroKeyEventLog.size(); ++i)
        macro.append(ZazodViKeyParser::self()->KeyEventToQChar(macroKeyEventLog.at(i)));
    m_macroCompletionsForRegister[reg] = completions;
}

QList<ZazodViInputModeManager::Completion> ZazodViGlobal::getMacroCompletions(QChar reg)
{
    return m_macroCompletionsForRegister[reg];
}

QString ZazodViGlobal::encodeMacroCompletionForConfig(const ZazodViInputModeManager::Completion &completion) const
{
    const QString text = completion.completedText();
    QString encoded = text;
    encoded.remove(QStringLiteral("()"));
    encoded.remove(QLatin1Char(';'));
    if (completion.completionType() == ZazodViInputModeManager::Completion::FunctionWithArgs)
        encoded += QLatin1String("(...)");
    else if (completion.completionType() == ZazodViInputModeManager::Completion::FunctionWithoutArgs)
        encoded += QLatin1String("()");
    if (text.endsWith(QLatin1Char(';')))
        encoded += QLatin1Char(';');
    if (completion.removeTail())
        encoded += QLatin1Char('|');
    return encoded;
}

ZazodViInputModeManager::Completion ZazodViGlobal::decodeMacroCompletionFromConfig(const QString &text)
{
    typedef ZazodViInputModeManager::Completion Completion;
    const bool removeTail = text.endsWith(QLatin1Char('|'));
    Completion::CompletionType type = Completion::PlainText;
    if (text.contains(QLatin1String("(...)")))
        type = Completion::FunctionWithArgs;
    else if (text.contains(QLatin1String("()")))
        type = Completion::FunctionWithoutArgs;
    QString completed = text;
    completed.replace(QLatin1String("(...)"), QLatin1String("()"));
    completed.remove(QLatin1Char('|'));
    return Completion(completed, removeTail, type);
}

int ZazodViGlobal::readMacroCompletions(QChar reg, const QStringList &list, int index)
{
    if (index >= list.size())
        return index;
    bool ok = false;
    int count = list.at(index).toInt(&ok);
    if (!ok)
        count = 0;
    QList<ZazodViInputModeManager::Completion> &completions = m_macroCompletionsForRegister[reg];
    completions.clear();
    int next = index + 1;
    for (int i = 0; i < count && next < list.size(); ++i, ++next)
        completions.append(decodeMacroCompletionFromConfig(list.at(next)));
    return next;
}

QString ZazodViGlobal::getMacro(QChar reg)
{
    auto it = m_macroForRegister.find(reg);
    if (it == m_macroForRegister.end())
        it = m_macroForRegister.insert(reg, QStringLiteral(""));
    return it.value();
}
