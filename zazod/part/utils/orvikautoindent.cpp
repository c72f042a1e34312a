#include "orvikautoindent.h"

#include "orvikdebugareas.h"

#include <vdebug.h>
#include <vlocalizedstring.h>

#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikhighlight.h"
#include "orvikindentscript.h"
#include "orvikscriptmanager.h"
#include "orviktextline.h"
#include "orvikview.h"

#include <climits>

namespace
{
// Leading white space is never longer than this, nor the alignment after it.
const int MaxIndentColumns = 256;

const QString &noneMode()
{
    static const QString none = QStringLiteral("none");
    return none;
}

const QString &normalMode()
{
    static const QString normal = QStringLiteral("normal");
    return normal;
}

ZazodScriptManager *scriptManager()
{
    return ZazodGlobal::self()->scriptManager();
}

// The script of a mode number from 2 on; null for the other numbers.
ZazodIndentScript *modeScript(int mode)
{
    ZazodScriptManager *manager = scriptManager();
    if (!manager || mode < 2)
        return nullptr;
    return manager->indentationScriptByIndex(mode - 2);
}

int clampToInt(qint64 value)
{
    return int(qBound<qint64>(INT_MIN, value, INT_MAX));
}
}

ZazodAutoIndent::ZazodAutoIndent(ZazodDocument *doc)
    : QObject(doc)
    , m_doc(doc)
{
    setObjectName(QStringLiteral("orvikautoindent"));
    if (ZazodScriptManager *manager = scriptManager())
        connect(manager, &ZazodScriptManager::reloaded, this, &ZazodAutoIndent::reloadScript);
}

ZazodAutoIndent::~ZazodAutoIndent() = default;

// ---------------------------------------------------------------- the modes

int ZazodAutoIndent::modeCount()
{
    ZazodScriptManager *manager = scriptManager();
    return 2 + (manager ? manager->indentationScriptCount() : 0);
}

QString ZazodAutoIndent::modeName(int mode)
{
    if (mode == 1)
        return normalMode();
    if (const ZazodIndentScript *script = modeScript(mode))
        return script->indentHeader()->baseName();
    return noneMode();
}

QString ZazodAutoIndent::modeDescription(int mode)
{
    if (mode == 1)
        return i18nc("Autoindent mode", "Normal");
    if (const ZazodIndentScript *script = modeScript(mode))
        return i18nc("Autoindent mode", script->indentHeader()->name().toUtf8().constData());
    return i18nc("Autoindent mode", "None");
}

QString ZazodAutoIndent::modeRequiredStyle(int mode)
{
    if (const ZazodIndentScript *script = modeScript(mode))
        return script->indentHeader()->requiredStyle();
    return QString();
}

int ZazodAutoIndent::modeNumber(const QString &identifier)
{
    const int count = modeCount();
    for (int mode = 0; mode < count; ++mode) {
        if (modeName(mode) == identifier)
            return mode;
    }
    return 0;
}

QStringList ZazodAutoIndent::listModes()
{
    QStringList modes;
    const int count = modeCount();
    for (int mode = 0; mode < count; ++mode)
        modes.append(modeDescription(mode));
    return modes;
}

QStringList ZazodAutoIndent::listIdentifiers()
{
    QStringList identifiers;
    const int count = modeCount();
    for (int mode = 0; mode < count; ++mode)
        identifiers.append(modeName(mode));
    return identifiers;
}

bool ZazodAutoIndent::isStyleProvided(const ZazodIndentScript *script, const ZazodHighlighting *highlighting)
{
    const QString &required = script->indentHeader()->requiredStyle();
    return required.isEmpty() || (highlighting && highlighting->style() == required);
}

void ZazodAutoIndent::setMode(const QString &identifier)
{
    if (!m_mode.isNull() && identifier == m_mode)
        return;
    m_script = nullptr;

    if (identifier.isEmpty() || identifier == noneMode()) {
        m_mode = noneMode();
        return;
    }
    if (identifier == normalMode()) {
        m_mode = normalMode();
        return;
    }

    ZazodScriptManager *manager = scriptManager();
    ZazodIndentScript *script = manager ? manager->indentationScript(identifier) : nullptr;
    if (script && isStyleProvided(script, m_doc->highlight())) {
        m_script = script;
        m_mode = identifier;
        vDebug(ZazodDebugArea::Indentation) << "mode:" << identifier << "accepted";
        return;
    }
    if (script) {
        m_script = script;
        warnStyleNotProvided(identifier);
        m_script = nullptr;
    } else {
        vWarning(ZazodDebugArea::Indentation) << "mode" << identifier << "does not exist";
    }
    m_mode = normalMode();
}

void ZazodAutoIndent::warnStyleNotProvided(const QString &identifier) const
{
    vWarning(ZazodDebugArea::Indentation)
        << "mode" << identifier << "requires a different highlight style: document style '" << m_doc->highlightingMode()
        << "', but script require '" << m_script->indentHeader()->requiredStyle() << "'";
}

void ZazodAutoIndent::checkRequiredStyle()
{
    if (!m_script || isStyleProvided(m_script, m_doc->highlight()))
        return;
    warnStyleNotProvided(m_mode);
    m_doc->config()->setIndentationMode(normalMode());
    // The setting may have said "normal" already, or its update may wait
    // for the end of a settings batch: the script goes now either way.
    if (m_script)
        setMode(normalMode());
}

void ZazodAutoIndent::reloadScript()
{
    m_script = nullptr;
    const QString mode = m_mode;
    if (mode.isNull())
        return;
    m_mode.clear();
    setMode(mode);
}

void ZazodAutoIndent::updateConfig()
{
    const ZazodDocumentConfig *config = m_doc->config();
    if (!config)
        return;
    m_useSpaces = config->replaceTabsDyn();
    m_keepExtraSpaces = config->keepExtraSpaces();
    m_tabWidth = qMax(1, config->tabWidth());
    m_indentWidth = qMax(1, config->indentationWidth());
}

// ---------------------------------------------------------------- typing and ranges

void ZazodAutoIndent::userTypedChar(ZazodView *view, const Penna::Cursor &position, QChar typedChar)
{
    const bool lineBreak = typedChar == QLatin1Char('\n');
    dropStoppedScript();
    if (m_mode == normalMode()) {
        if (!lineBreak)
            return;
        const Zazod::TextLine line = m_doc->plainZazodTextLine(position.line());
        if (!line)
            return;
        const QString oldText = line->text();
        const int oldLength = line->leadingWhitespace().length();
        const Penna::Cursor cursor = view ? view->cursorPosition() : Penna::Cursor::invalid();
        keepIndent(position.line());
        if (m_doc->line(position.line()) != oldText)
            followIndentation(view, position.line(), cursor, oldLength);
        return;
    }
    if (m_script && (lineBreak || m_script->triggerCharacters().contains(typedChar)) && !m_script->stopped())
        scriptIndent(view, position, typedChar);
    // A script stopped on this character leaves it to the normal indenter.
    if (dropStoppedScript())
        userTypedChar(view, position, typedChar);
}

bool ZazodAutoIndent::dropStoppedScript()
{
    if (!m_script || !m_script->stopped())
        return false;
    setMode(normalMode());
    return true;
}

bool ZazodAutoIndent::changeIndent(const Penna::Range &range, int levels)
{
    const int change = clampToInt(qint64(levels) * m_indentWidth);
    const int start = qMax(range.start().line(), 0);
    QVector<int> setAside;
    for (int line = start; line <= qMin(range.end().line(), m_doc->lines() - 1); ++line) {
        if (m_doc->lineLength(line) == 0 || (line == range.end().line() && range.end().column() == 0)) {
            setAside.append(line);
            continue;
        }
        doIndentRelative(line, change);
    }
    const int end = qMin(range.end().line(), m_doc->lines() - 1);
    if (setAside.size() > qint64(end) - start) {
        for (const int line : qAsConst(setAside))
            doIndentRelative(line, change);
    }
    return true;
}

void ZazodAutoIndent::indent(ZazodView *view, const Penna::Range &range)
{
    if (!m_script)
        return;
    m_doc->setUndoMergeAllEdits(true);
    // One entry into the script's engine for the range, a time limit for
    // each line.
    ZazodIndentScript *script = m_script;
    script->runEachLimited([&] {
        for (int line = qMax(range.start().line(), 0); line <= qMin(range.end().line(), m_doc->lines() - 1); ++line)
            scriptIndent(view, Penna::Cursor(line, 0), QChar());
    });
    m_doc->setUndoMergeAllEdits(false);
    dropStoppedScript();
}

void ZazodAutoIndent::scriptIndent(ZazodView *view, const Penna::Cursor &position, QChar typedChar)
{
    if (!m_script)
        return;
    const Zazod::TextLine before = m_doc->plainZazodTextLine(position.line());
    const QString oldText = before ? before->text() : QString();
    const int oldLength = before ? before->leadingWhitespace().length() : 0;
    const Penna::Cursor cursor = view ? view->cursorPosition() : Penna::Cursor::invalid();

    // Whatever transactions the script opens or closes, the depth is the
    // caller's again afterwards.
    m_doc->pushEditState();
    m_doc->editStart();
    const QPair<int, int> answer = m_script->indent(view, position, typedChar, m_indentWidth);
    if (answer.first == -1)
        keepIndent(position.line());
    else if (answer.first >= 0)
        doIndent(position.line(), answer.first, answer.second);
    m_doc->editEnd();
    m_doc->popEditState();

    if (before && m_doc->line(position.line()) != oldText)
        followIndentation(view, position.line(), cursor, oldLength);
}

void ZazodAutoIndent::followIndentation(ZazodView *view, int line, const Penna::Cursor &cursor, int oldLength)
{
    if (!view || view->doc() != m_doc || cursor.line() != line)
        return;
    const Zazod::TextLine l = m_doc->plainZazodTextLine(line);
    if (!l)
        return;
    const int newLength = l->leadingWhitespace().length();
    const int column = cursor.column() <= oldLength ? newLength : cursor.column() + newLength - oldLength;
    const Penna::Cursor wanted(line, column);
    if (view->cursorPosition() != wanted)
        view->setCursorPosition(wanted);
}

// ---------------------------------------------------------------- one line

bool ZazodAutoIndent::doIndent(int line, int depth, int alignment)
{
    const Zazod::TextLine l = m_doc->plainZazodTextLine(line);
    if (!l)
        return false;
    const QString old = l->leadingWhitespace();
    depth = qMax(depth, 0);

    // The run of spaces that ends the old indentation stays as alignment;
    // the rest is written with tabs.
    if (!m_useSpaces && m_keepExtraSpaces && m_indentWidth % m_tabWidth == 0 && alignment == 0) {
        int spaces = 0;
        for (int i = old.length() - 1; i >= 0 && old.at(i) == QLatin1Char(' '); --i)
            ++spaces;
        alignment = depth;
        depth = qMax(depth - spaces, 0);
    }

    const QString indentation = tabString(depth, alignment);
    if (indentation != old) {
        m_doc->editStart();
        if (!old.isEmpty())
            m_doc->editRemoveText(line, 0, old.length());
        if (!indentation.isEmpty())
            m_doc->editInsertText(line, 0, indentation);
        m_doc->editEnd();
    }
    return true;
}

bool ZazodAutoIndent::doIndentRelative(int line, int change)
{
    const Zazod::TextLine l = m_doc->plainZazodTextLine(line);
    if (!l)
        return false;
    const int depth = l->indentDepth(m_tabWidth);
    qint64 wanted = qint64(depth) + change;
    const int rest = depth % m_indentWidth;
    if (!m_keepExtraSpaces && rest > 0) {
        if (change >= 0)
            wanted -= rest;
        else
            wanted += m_indentWidth - rest;
    }
    return doIndent(line, clampToInt(wanted), 0);
}

void ZazodAutoIndent::keepIndent(int line)
{
    if (line <= 0)
        return;
    const Zazod::TextLine l = m_doc->plainZazodTextLine(line);
    if (!l)
        return;
    int above = line - 1;
    while (above >= 0 && m_doc->lineLength(above) < 1)
        --above;
    if (above < 0)
        return;

    const QString copied = m_doc->plainZazodTextLine(above)->leadingWhitespace();
    const QString own = l->leadingWhitespace();
    if (m_keepExtraSpaces ? copied.isEmpty() : copied == own)
        return;
    m_doc->editStart();
    if (!m_keepExtraSpaces && !own.isEmpty())
        m_doc->editRemoveText(line, 0, own.length());
    if (!copied.isEmpty())
        m_doc->editInsertText(line, 0, copied);
    m_doc->editEnd();
}

QString ZazodAutoIndent::tabString(int length, int alignment) const
{
    length = qBound(0, length, MaxIndentColumns);
    const int extra = int(qBound<qint64>(0, qint64(alignment) - length, MaxIndentColumns));
    if (m_useSpaces)
        return QString(length + extra, QLatin1Char(' '));
    return QString(length / m_tabWidth, QLatin1Char('\t')) + QString(length % m_tabWidth + extra, QLatin1Char(' '));
}
