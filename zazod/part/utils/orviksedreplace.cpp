#include "orviksedreplace.h"

#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orviklongoperation.h"
#include "orvikregexp.h"
#include "orvikview.h"
#include "orvikviemulatedcommandbar.h"
#include "orvikviewconfig.h"

#include <penna/range.h>
#include <vdebug.h>
#include <vlocalizedstring.h>

#include <QRegExp>
#include <QSharedPointer>

#include <algorithm>

namespace
{
// An s command taken apart: the delimiter, where the find and replace parts
// stand in the command and the flags after the closing delimiter.
struct SedParts {
    QString delimiter;
    int findBegin = -1;
    int findLength = 0;
    int replaceBegin = -1;
    int replaceLength = 0;
    QString flags;
};

bool splitSedCommand(const QString &command, SedParts &parts)
{
    QRegExp delimiterPattern(QStringLiteral("^s\\s*([^\\w\\s]|_)"));
    if (delimiterPattern.indexIn(command) < 0)
        return false;
    const QString delimiter = delimiterPattern.cap(1);
    const QString d = QRegExp::escape(delimiter);
    // Inside a part a backslash escapes any character, the delimiter too.
    const QString part = QStringLiteral("((?:[^\\\\%1]|\\\\.)*)").arg(d);
    QRegExp whole(QStringLiteral("^s\\s*%1%2%1%2(%1[igc]{0,3})?$").arg(d, part));
    if (!whole.exactMatch(command))
        return false;
    parts.delimiter = delimiter;
    parts.findBegin = whole.pos(1);
    parts.findLength = whole.cap(1).length();
    parts.replaceBegin = whole.pos(2);
    parts.replaceLength = whole.cap(2).length();
    parts.flags = whole.cap(3).mid(1);
    return true;
}

// Turns the escape backslash-letter into the character c wherever the
// backslash is not itself escaped (an odd run of backslashes before the
// letter); other escapes stay for the replacement builder.
QString replaceEscape(QString text, QChar letter, QChar c)
{
    bool escaped = false;
    for (int i = 0; i < text.length(); ++i) {
        const QChar here = text.at(i);
        if (here == QLatin1Char('\\')) {
            escaped = !escaped;
            continue;
        }
        if (escaped && here == letter) {
            text.replace(i - 1, 2, c);
            --i;
        }
        escaped = false;
    }
    return text;
}

// The position just after text inserted at position.
Penna::Cursor endOfInsertion(const Penna::Cursor &position, const QString &text)
{
    const int lineFeeds = text.count(QLatin1Char('\n'));
    if (lineFeeds == 0)
        return Penna::Cursor(position.line(), position.column() + text.length());
    return Penna::Cursor(position.line() + lineFeeds, text.length() - text.lastIndexOf(QLatin1Char('\n')) - 1);
}
}

namespace ZazodCommands
{
SedReplace *SedReplace::m_instance = nullptr;

SedReplace::SedReplace() = default;

SedReplace::~SedReplace()
{
    if (m_instance == this)
        m_instance = nullptr;
}

const QStringList &SedReplace::cmds()
{
    static const QStringList names{QStringLiteral("s")};
    return names;
}

bool SedReplace::exec(Penna::View *view, const QString &cmd, QString &msg)
{
    return exec(view, cmd, msg, Penna::Range::invalid());
}

bool SedReplace::parse(const QString &sedReplaceString, QString &destDelim, int &destFindBeginPos, int &destFindEndPos,
                       int &destReplaceBeginPos, int &destReplaceEndPos)
{
    SedParts parts;
    if (!splitSedCommand(sedReplaceString, parts))
        return false;
    destDelim = parts.delimiter;
    // An empty part begins at -1 and ends at -2.
    destFindBeginPos = parts.findLength > 0 ? parts.findBegin : -1;
    destFindEndPos = destFindBeginPos + parts.findLength - 1;
    if (parts.findLength == 0)
        destFindEndPos = -2;
    destReplaceBeginPos = parts.replaceLength > 0 ? parts.replaceBegin : -1;
    destReplaceEndPos = destReplaceBeginPos + parts.replaceLength - 1;
    if (parts.replaceLength == 0)
        destReplaceEndPos = -2;
    return true;
}

bool SedReplace::exec(Penna::View *view, const QString &cmd, QString &msg, const Penna::Range &range)
{
    vDebug(ZazodDebugArea::Views) << "SedReplace::execCmd(" << cmd << ")";
    if (range.isValid())
        vDebug(ZazodDebugArea::Views) << "Range:" << range;

    SedParts parts;
    if (!splitSedCommand(cmd, parts))
        return false;
    const bool caseSensitive = !parts.flags.contains(QLatin1Char('i'));
    const bool onlyOnePerLine = !parts.flags.contains(QLatin1Char('g'));
    const bool interactive = parts.flags.contains(QLatin1Char('c'));

    const QString find = cmd.mid(parts.findBegin, parts.findLength);
    QString replace = cmd.mid(parts.replaceBegin, parts.replaceLength);
    replace = replaceEscape(replace, QLatin1Char('a'), QChar(0x07));
    replace = replaceEscape(replace, QLatin1Char('t'), QLatin1Char('\t'));
    replace = replaceEscape(replace, QLatin1Char('n'), QLatin1Char('\n'));
    vDebug(ZazodDebugArea::Views) << "Delimiter:" << parts.delimiter;
    vDebug(ZazodDebugArea::Views) << "Find:" << find;
    vDebug(ZazodDebugArea::Views) << "Replace:" << replace;

    if (find.isEmpty())
        return true;

    ZazodView *zazodView = qobject_cast<ZazodView *>(view);
    ZazodDocument *doc = zazodView ? zazodView->doc() : nullptr;
    if (!doc)
        return false;

    // A pattern the engine cannot compile would find nothing, and the run
    // would read as a success that replaced nothing.
    const ZazodRegExp regExp(find, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive, QRegExp::RegExp2);
    if (!regExp.isValid()) {
        msg = i18n("Invalid regular expression: %1", regExp.errorString());
        return false;
    }

    int startLine = view->cursorPosition().line();
    int endLine = startLine;
    if (range.isValid()) {
        startLine = range.start().line();
        endLine = range.end().line();
    }

    QSharedPointer<InteractiveSedReplacer> replacer(
        new InteractiveSedReplacer(doc, find, replace, caseSensitive, onlyOnePerLine, startLine, endLine));

    if (interactive) {
        // The vi command bar asks match by match; nothing else can.
        if (zazodView->viInputMode() && ZazodViewConfig::global()->viInputModeEmulateCommandBar()) {
            zazodView->viModeEmulatedCommandBar()->startInteractiveSearchAndReplace(replacer);
            return true;
        }
        vDebug(ZazodDebugArea::Views)
            << "Interactive sedreplace is only currently supported with Vi mode plus Vi emulated "
               "command bar.";
        return false;
    }

    zazodView->setSearchPattern(find);
    replacer->replaceAllRemaining();
    // Where vi leaves it: on the last line that got a replacement.
    const int lastLine = replacer->lastChangedLine();
    if (lastLine >= 0 && lastLine < doc->lines()) {
        const int firstChar = doc->plainZazodTextLine(lastLine)->firstChar();
        view->setCursorPosition(Penna::Cursor(lastLine, qMax(0, firstChar)));
    }
    msg = replacer->finalStatusReportMessage();
    // Cancelled, the command did not do all it was asked: it fails with the
    // report of what it did (the replacements so far stay, one undo step).
    return !replacer->wasCancelled();
}

bool SedReplace::help(Penna::View *view, const QString &cmd, QString &msg)
{
    Q_UNUSED(view);
    Q_UNUSED(cmd);
    Q_UNUSED(msg);
    return false;
}

bool SedReplace::supportsRange(const QString &cmd)
{
    Q_UNUSED(cmd);
    return true;
}

// ---------------------------------------------------------------- replacer

SedReplace::InteractiveSedReplacer::InteractiveSedReplacer(ZazodDocument *doc, const QString &findPattern,
                                                           const QString &replacePattern, bool caseSensitive,
                                                           bool onlyOnePerLine, int startLine, int endLine)
    : m_findPattern(findPattern)
    , m_replacePattern(replacePattern)
    , m_replaceIsLiteral(!replacePattern.contains(QLatin1Char('\\')))
    , m_onlyOnePerLine(onlyOnePerLine)
    , m_startLine(startLine)
    , m_endLine(endLine)
    , m_doc(doc)
    , m_regExpSearch(doc, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive)
    , m_caseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive)
    , m_multiLine(ZazodRegExp(findPattern).isMultiLine())
    , m_currentSearchPos(startLine, 0)
    , m_walk(doc)
{
}

Penna::Range SedReplace::InteractiveSedReplacer::currentMatch()
{
    const QVector<Penna::Range> match = fullCurrentMatch();
    if (match.isEmpty() || match.first().start().line() > m_endLine)
        return Penna::Range::invalid();
    return match.first();
}

QVector<Penna::Range> SedReplace::InteractiveSedReplacer::fullCurrentMatch()
{
    const qint64 revision = m_doc->revision();
    if (m_cachedMatch.position == m_currentSearchPos && m_cachedMatch.previousMatchEnd == m_walk.lastMatchEnd()
        && m_cachedMatch.endLine == m_endLine && m_cachedMatch.revision == revision)
        return m_cachedMatch.match;
    m_cachedMatch.position = m_currentSearchPos;
    m_cachedMatch.previousMatchEnd = m_walk.lastMatchEnd();
    m_cachedMatch.endLine = m_endLine;
    m_cachedMatch.revision = revision;
    m_cachedMatch.match = searchFromCurrentPosition();
    return m_cachedMatch.match;
}

QVector<Penna::Range> SedReplace::InteractiveSedReplacer::searchFromCurrentPosition()
{
    const QVector<Penna::Range> match = searchFrom(m_currentSearchPos);
    // s/.*/x/g gives one x per line, not two.
    if (!match.isEmpty() && m_walk.continuesLastMatch(match.first()))
        return searchFrom(m_walk.pastEmptyMatch(match.first().start()));
    return match;
}

QVector<Penna::Range> SedReplace::InteractiveSedReplacer::searchFrom(const Penna::Cursor &position)
{
    const Penna::Cursor documentEnd = m_doc->documentEnd();
    if (position > documentEnd)
        return QVector<Penna::Range>();
    // Matches of a single-line pattern never start after the end line, so
    // the search need not look further.
    Penna::Cursor searchEnd = documentEnd;
    if (!m_multiLine && m_endLine < documentEnd.line())
        searchEnd = Penna::Cursor(qMax(m_endLine, position.line()),
                                  m_doc->lineLength(qMax(m_endLine, position.line())));
    if (searchEnd == position)
        return matchAtPosition(position);
    const QVector<Penna::Range> match = m_regExpSearch.search(m_findPattern, Penna::Range(position, searchEnd));
    if (match.isEmpty() || !match.first().isValid())
        return QVector<Penna::Range>();
    return match;
}

QVector<Penna::Range> SedReplace::InteractiveSedReplacer::matchAtPosition(const Penna::Cursor &position) const
{
    ZazodRegExp re(m_findPattern, m_caseSensitivity);
    bool multiLine = false;
    re.repairPattern(multiLine);
    if (re.isEmpty() || !re.isValid())
        return QVector<Penna::Range>();
    const QString text = m_doc->line(position.line());
    const int column = position.column();
    if (re.indexIn(text, column, column) != column)
        return QVector<Penna::Range>();
    QVector<Penna::Range> match{Penna::Range(position, position)};
    for (int i = 1; i <= re.numCaptures(); ++i)
        match.append(re.pos(i) < 0 ? Penna::Range::invalid() : Penna::Range(position, position));
    return match;
}

QString SedReplace::InteractiveSedReplacer::replacementTextForCurrentMatch()
{
    // No match need be read for a replacement that refers to none of it.
    if (m_replaceIsLiteral)
        return m_replacePattern;
    const QVector<Penna::Range> match = fullCurrentMatch();
    QStringList captured;
    captured.reserve(match.size());
    for (const Penna::Range &range : match)
        captured << (range.isValid() ? m_doc->text(range) : QString());
    return ZazodRegExpSearch::buildReplacement(m_replacePattern, captured, 0);
}

void SedReplace::InteractiveSedReplacer::skipCurrentMatch()
{
    const Penna::Range match = currentMatch();
    if (!match.isValid())
        return;
    m_currentSearchPos = m_walk.nextStart(match, match.end());
    if (m_onlyOnePerLine && match.start().line() == m_currentSearchPos.line())
        m_currentSearchPos = Penna::Cursor(m_currentSearchPos.line() + 1, 0);
}

void SedReplace::InteractiveSedReplacer::replaceCurrentMatch()
{
    const Penna::Range match = currentMatch();
    if (!match.isValid())
        return;
    const QString replacement = replacementTextForCurrentMatch();

    m_doc->editStart();
    m_doc->removeText(match);
    m_doc->insertText(match.start(), replacement);
    m_doc->editEnd();

    // The search goes on behind what was inserted, so that an empty pattern
    // does not match again right there.
    const Penna::Cursor inserted = endOfInsertion(match.start(), replacement);
    m_regExpSearch.matchReplaced(match, inserted);
    const Penna::Cursor next = m_walk.nextStart(match, inserted);

    const int lineFeedsAdded = replacement.count(QLatin1Char('\n'));
    // The match's text holds a line feed for each line it reaches into.
    const int lineFeedsRemoved = match.end().line() - match.start().line();
    m_endLine += lineFeedsAdded - lineFeedsRemoved;
    ++m_numReplacementsDone;
    // A match spans lineFeedsRemoved + 1 lines of the text as it was; when it
    // starts on the line the previous replacement ended on, that first line
    // is counted already, but the lines it joins to it are not.
    m_numLinesTouched += lineFeedsRemoved;
    if (m_lastChangedLineNum != match.start().line())
        ++m_numLinesTouched;
    m_lastChangedLineNum = inserted.line();

    m_currentSearchPos = next;
    if (m_onlyOnePerLine)
        m_currentSearchPos = Penna::Cursor(inserted.line() + 1, 0);
}

void SedReplace::InteractiveSedReplacer::replaceAllRemaining()
{
    // A long run lets the window answer and stops at Escape.
    ZazodLongOperation operation(m_doc);
    m_doc->editStart();
    if (m_multiLine) {
        while (operation.proceed() && currentMatch().isValid())
            replaceCurrentMatch();
    } else {
        replaceLineByLine(operation);
    }
    m_doc->editEnd();
    if (operation.isCancelled()) {
        m_cancelled = true;
        // The search that the cancel cut short found nothing, which says
        // nothing of the text.
        m_cachedMatch = CachedMatch();
    }
}

void SedReplace::InteractiveSedReplacer::replaceLineByLine(ZazodLongOperation &operation)
{
    // Match by match, every replacement would shift the rest of its line and
    // every search would start on a line grown by the replacements before
    // it: a line of a million matches would take hours. A pattern that
    // cannot cross a line is matched on each line as it was, the line is
    // built anew in one pass and changed in one edit. The next match is
    // still looked for behind the text the last one covered, as the steps
    // of an interactive run do.
    ZazodRegExp re(m_findPattern, m_caseSensitivity, QRegExp::RegExp2);
    bool matchesLineBreak = false;
    re.repairPattern(matchesLineBreak);
    if (re.isEmpty() || !re.isValid())
        return;

    int line = m_currentSearchPos.line();
    int column = m_currentSearchPos.column();
    while (line <= m_endLine && line >= 0 && line < m_doc->lines() && operation.proceedSmallStep()) {
        const QString text = m_doc->line(line);
        const int length = text.length();
        QString rebuilt;
        // Each match as it stood on the line, and where the text replacing
        // it ends in rebuilt.
        struct Piece {
            int start;
            int end;
            int rebuiltEnd;
        };
        QVector<Piece> pieces;
        int firstStart = -1;
        int copiedUpTo = 0;
        // Where the last match that was not empty ended on this line; on the
        // first, one that an interactive run replaced or skipped before.
        int lastMatchEnd = m_walk.lastMatchEnd().line() == line ? m_walk.lastMatchEnd().column() : -1;
        // Cancelled in the middle of a line, the line keeps the replacements
        // made on it so far.
        while (column <= length && operation.proceedSmallStep()) {
            int found = re.indexIn(text, column, length);
            // An empty match right behind a match belongs to that match.
            if (found >= 0 && found == lastMatchEnd && re.matchedLength() == 0)
                found = found < length ? re.indexIn(text, found + 1, length) : -1;
            if (found < 0)
                break;
            const int matched = re.matchedLength();
            QString replacement = m_replacePattern;
            if (!m_replaceIsLiteral) {
                QStringList captured;
                captured.reserve(re.numCaptures() + 1);
                for (int i = 0; i <= re.numCaptures(); ++i)
                    captured << (re.pos(i) < 0 ? QString() : re.cap(i));
                replacement = ZazodRegExpSearch::buildReplacement(m_replacePattern, captured, 0);
            }
            if (firstStart < 0) {
                firstStart = found;
                copiedUpTo = found;
            }
            rebuilt.append(text.midRef(copiedUpTo, found - copiedUpTo));
            rebuilt.append(replacement);
            copiedUpTo = found + matched;
            pieces.append(Piece{found, copiedUpTo, int(rebuilt.length())});
            ++m_numReplacementsDone;

            if (m_onlyOnePerLine)
                break;
            if (matched > 0) {
                lastMatchEnd = found + matched;
                column = lastMatchEnd;
            } else {
                column = found + 1;
            }
        }

        int nextLine = line + 1;
        if (firstStart >= 0) {
            // A view's cursor in the changed part goes where the replacements
            // one by one would have taken it: behind the text that replaced a
            // match it stood in, or as far on as the text before it grew.
            QVector<QPair<Penna::View *, int>> cursors;
            for (Penna::View *view : m_doc->views()) {
                const Penna::Cursor cursor = view->cursorPosition();
                if (cursor.line() == line && cursor.column() >= firstStart)
                    cursors.append(qMakePair(view, cursor.column()));
            }
            m_doc->editStart();
            m_doc->removeText(Penna::Range(Penna::Cursor(line, firstStart), Penna::Cursor(line, copiedUpTo)));
            m_doc->insertText(Penna::Cursor(line, firstStart), rebuilt);
            m_doc->editEnd();
            for (const auto &viewCursor : qAsConst(cursors)) {
                const int column = viewCursor.second;
                const auto after = std::upper_bound(pieces.cbegin(), pieces.cend(), column,
                                                    [](int c, const Piece &piece) { return c < piece.start; });
                const Piece &piece = *(after - 1);
                const int offset = column <= piece.end ? piece.rebuiltEnd : piece.rebuiltEnd + column - piece.end;
                const int inRebuilt = qMin(offset, int(rebuilt.length()));
                const int lineFeeds = rebuilt.leftRef(inRebuilt).count(QLatin1Char('\n'));
                const int lastLineFeed = lineFeeds > 0 ? rebuilt.lastIndexOf(QLatin1Char('\n'), inRebuilt - 1) : -1;
                const int mappedColumn = lineFeeds > 0 ? offset - lastLineFeed - 1 : firstStart + offset;
                viewCursor.first->setCursorPosition(Penna::Cursor(line + lineFeeds, mappedColumn));
            }
            const int lineFeedsAdded = rebuilt.count(QLatin1Char('\n'));
            // The line the replacements ended on: the lines they split off
            // count as the one they came from.
            if (m_lastChangedLineNum != line)
                ++m_numLinesTouched;
            m_lastChangedLineNum = line + lineFeedsAdded;
            m_endLine += lineFeedsAdded;
            nextLine += lineFeedsAdded;
        }
        line = nextLine;
        column = 0;
    }
    m_currentSearchPos = Penna::Cursor(line, 0);
}

QString SedReplace::InteractiveSedReplacer::currentMatchReplacementConfirmationMessage()
{
    QString replacement = replacementTextForCurrentMatch();
    replacement.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return i18n("replace with %1?", replacement);
}

QString SedReplace::InteractiveSedReplacer::finalStatusReportMessage()
{
    const QString lines =
        ki18ncp("substituted into the previous message", "1 line", "%1 lines").subsCount(m_numLinesTouched).toString();
    const QString report = ki18ncp("%2 is the translation of the next message", "1 replacement done on %2",
                                   "%1 replacements done on %2")
                               .subsCount(m_numReplacementsDone)
                               .subs(lines)
                               .toString();
    if (m_cancelled)
        return i18nc("%1 is the report of the replacements done", "cancelled: %1", report);
    return report;
}
}
