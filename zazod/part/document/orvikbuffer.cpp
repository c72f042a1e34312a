#include "orvikbuffer.h"

#include "orvikconfig.h"
#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikhighlight.h"
#include "orvikhlmanager.h"

#include <penna/message.h>
#include <vdebug.h>
#include <vlocalizedstring.h>
#include <vregularfile.h>

#include <QFileInfo>
#include <QHash>
#include <QMetaMethod>
#include <QTextCodec>
#include <QVector>

#include <algorithm>

namespace
{
// The lines whose highlighting changed, as runs of consecutive lines for
// one announcement each; an empty line between two changed ones joins
// their runs, as it has nothing to check.
class ChangedLines
{
public:
    void note(int line, bool changed, bool empty)
    {
        const bool joins = !m_runs.isEmpty() && m_reach == line - 1;
        if (changed) {
            if (joins)
                m_runs.last().second = line;
            else
                m_runs.append(qMakePair(line, line));
            m_reach = line;
        } else if (empty && joins) {
            m_reach = line;
        }
    }
    const QVector<QPair<int, int>> &runs() const { return m_runs; }

private:
    QVector<QPair<int, int>> m_runs;
    // The last line of the last run, or of the empty lines right after it.
    int m_reach = 0;
};

// A line's kinds of text from column 0 to its end: the runs with the
// gaps between them as text of attribute 0, neighbours of one attribute
// joined.
struct Segment {
    int start;
    int end;
    short value;
    bool operator==(const Segment &o) const { return start == o.start && end == o.end && value == o.value; }
};

template <typename Runs> std::vector<Segment> segments(const Runs &runs, int length)
{
    std::vector<Segment> out;
    auto add = [&out](int start, int end, short value) {
        if (end <= start)
            return;
        if (!out.empty() && out.back().value == value && out.back().end == start)
            out.back().end = end;
        else
            out.push_back({start, end, value});
    };
    int at = 0;
    for (const Zazod::TextLineData::Attribute &run : runs) {
        const int start = qBound(at, run.offset, length);
        const int end = qBound(start, run.offset + run.length, length);
        add(at, start, 0);
        add(start, end, run.attributeValue);
        at = qMax(at, end);
    }
    add(at, length, 0);
    return out;
}

// The segments with the columns from..from+count taken out.
std::vector<Segment> without(const std::vector<Segment> &in, int from, int count)
{
    std::vector<Segment> out;
    auto map = [from, count](int column) { return column <= from ? column : qMax(from, column - count); };
    for (const Segment &segment : in) {
        const Segment moved{map(segment.start), map(segment.end), segment.value};
        if (moved.end <= moved.start)
            continue;
        if (!out.empty() && out.back().value == moved.value && out.back().end == moved.start)
            out.back().end = moved.end;
        else
            out.push_back(moved);
    }
    return out;
}
}

ZazodBuffer::ZazodBuffer(ZazodDocument *document)
    : Zazod::TextBuffer(document, 64)
    , m_doc(document)
{
    ZazodGlobal::takeReference();
}

ZazodBuffer::~ZazodBuffer()
{
    // The highlighting belongs to the registry, which goes with the editor
    // object: give it back before the last reference can delete that.
    if (m_highlight)
        m_highlight->release();
    m_highlight = nullptr;
    ZazodGlobal::releaseReference();
}

ZazodDocumentConfig *ZazodBuffer::config() const
{
    // The document's own settings once it has made them (the buffer comes
    // first in the document's constructor).
    if (m_doc && m_doc->config())
        return m_doc->config();
    return ZazodDocumentConfig::global();
}

void ZazodBuffer::copySettings()
{
    if (ZazodGlobalConfig *global = ZazodGlobalConfig::global()) {
        setEncodingProberType(global->proberType());
        setFallbackTextCodec(global->fallbackCodec());
    }
    if (ZazodDocumentConfig *settings = config()) {
        setTextCodec(settings->codec());
        setEndOfLineMode(settings->eol());
    }
}

bool ZazodBuffer::openFile(const QString &fileName, bool enforceTextCodec)
{
    copySettings();
    if (ZazodDocumentConfig *settings = config())
        setLineLengthLimit(settings->lineLengthLimit());
    m_encodingErrors = false;
    m_longLinesWrapped = false;

    const bool local = !m_doc || m_doc->url().isEmpty() || m_doc->url().isLocalFile();
    const QFileInfo info(fileName);
    if (local && !info.exists()) {
        clear();
        if (m_doc) {
            Penna::Message *message = new Penna::Message(i18nc("short translation, user created new file", "New file"),
                                                         Penna::Message::Warning);
            message->setPosition(Penna::Message::TopInView);
            message->setAutoHide(1000);
            if (!m_doc->postMessage(message))
                delete message;
            m_doc->setOpeningError(true);
            const QString name = m_doc->url().isEmpty() ? fileName : m_doc->url().pathOrUrl();
            m_doc->setOpeningErrorMessage(i18n("The file %1 does not exist.", name));
        }
        return true;
    }

    if (!VRegularFile::isRegularFile(fileName)) {
        clear();
        return false;
    }

    if (!load(fileName, m_encodingErrors, m_longLinesWrapped, enforceTextCodec))
        return false;

    if (ZazodDocumentConfig *settings = config()) {
        if (textCodec())
            settings->setEncoding(QString::fromLatin1(textCodec()->name()));
        if (settings->allowEolDetection())
            settings->setEol(endOfLineMode());
        if (generateByteOrderMark())
            settings->setBom(true);
    }
    return true;
}

void ZazodBuffer::copySaveSettings()
{
    copySettings();
    if (ZazodDocumentConfig *settings = config()) {
        setGenerateByteOrderMark(settings->bom());
        setNewLineAtEof(settings->newLineAtEof());
    }
}

QByteArray ZazodBuffer::encodedTextForSave()
{
    copySaveSettings();
    return encodedText();
}

bool ZazodBuffer::saveFile(const QString &fileName)
{
    copySaveSettings();
    if (!save(fileName))
        return false;
    m_encodingErrors = false;
    m_longLinesWrapped = false;
    return true;
}

bool ZazodBuffer::canEncode()
{
    ZazodDocumentConfig *settings = config();
    QTextCodec *codec = settings ? settings->codec() : nullptr;
    if (!codec)
        return true;
    vDebug(ZazodDebugArea::Storage) << "ENC NAME: " << codec->name();
    const QByteArray name = codec->name();
    if (name == "UTF-8" || name == "ISO-10646-UCS-2")
        return true;
    for (int i = 0; i < lines(); ++i) {
        const QString text = line(i)->text();
        if (!codec->canEncode(text)) {
            vDebug(ZazodDebugArea::Storage) << "STRING LINE: " << text;
            vDebug(ZazodDebugArea::Storage) << "ENC WORKING: FALSE";
            return false;
        }
    }
    return true;
}

void ZazodBuffer::clear()
{
    Zazod::TextBuffer::clear();
    m_encodingErrors = false;
    m_longLinesWrapped = false;
    resetMark();
    m_highlightedOnce = 0;
}

void ZazodBuffer::editStart()
{
    if (startEditing()) {
        m_lineEdits.clear();
        m_lineEditsForgotten = false;
    }
}

void ZazodBuffer::editEnd()
{
    if (!finishEditing())
        return;
    if (!editingChangedBuffer() || !m_highlight)
        return;
    const int minimal = editingMinimalLineChanged();
    if (minimal < 0 || minimal > m_lineHighlighted)
        return;
    const int first = minimal > 0 ? minimal - 1 : minimal;
    if (deferredLineEdits()) {
        // A journal replay edits long lines many times over: highlighting
        // such a line at each transaction would cost the whole line each
        // time. The changed lines are highlighted when asked for.
        forgetLineEdits();
        lowerMark(first, first);
        return;
    }
    // The changed lines are not highlighted, whatever the mark says (lines
    // put in above it move it past them): of a change reaching further
    // only a look-ahead's worth past its first line is highlighted now, the
    // rest when it is asked for.
    const int changedEnd = editingMaximalLineChanged() + 1;
    const int last = qMin(changedEnd, minimal + highlightLookAhead);
    doHighlight(first, last, true);
    m_lineEdits.clear();
    // The changed lines past those highlighted now were not announced: they
    // are compared with what they carried when they are asked for.
    if (last < changedEnd)
        lowerMark(last + 1, last + 1);
}

void ZazodBuffer::lowerMark(int line, int announcedUpTo)
{
    const int oldMark = m_lineHighlighted;
    if (line >= oldMark)
        return;
    m_lineHighlighted = line;
    // Lines from the old mark on were stale before; those announced then
    // stay announced when this announcement reaches them.
    if (announcedUpTo >= oldMark)
        m_respellAnnouncedUpTo = qMax(m_respellAnnouncedUpTo, announcedUpTo);
    else
        m_respellAnnouncedUpTo = qMax(line, announcedUpTo);
}

void ZazodBuffer::wrapLine(const Penna::Cursor &position)
{
    forgetLineEdits();
    Zazod::TextBuffer::wrapLine(position);
    moveMarks([&](int &mark) {
        if (mark > position.line() + 1)
            ++mark;
    });
}

void ZazodBuffer::unwrapLine(int line)
{
    forgetLineEdits();
    Zazod::TextBuffer::unwrapLine(line);
    lowerMarksPast(line);
}

int ZazodBuffer::joinLines(int line, int count, const JoinObserver &observer)
{
    forgetLineEdits();
    const int joined = Zazod::TextBuffer::joinLines(line, count, observer);
    // As many unwraps of the next line, each lowering the mark by one.
    moveMarks([&](int &mark) {
        if (joined > 0 && mark > line + 1)
            mark = qMax(line + 1, mark - joined);
    });
    return joined;
}

void ZazodBuffer::removeLines(int from, int to, QVector<Zazod::TextLine> *removedLines)
{
    forgetLineEdits();
    // The highlighted mark goes down as with each join of unwrapLines.
    int lineCount = lines();
    for (int line = to; line >= from && line >= 0; --line) {
        if (line + 1 < lineCount) {
            lowerMarksPast(line + 1);
            --lineCount;
        } else if (line > 0) {
            lowerMarksPast(line);
            --lineCount;
        }
    }
    Zazod::TextBuffer::removeLines(from, to, removedLines);
}

void ZazodBuffer::insertLines(int at, QVector<Zazod::TextLine> lines)
{
    const int count = lines.size();
    forgetLineEdits();
    Zazod::TextBuffer::insertLines(at, std::move(lines));
    raiseMarksForInsertion(at, count);
}

void ZazodBuffer::insertLines(int at, Zazod::TextLineRun lines)
{
    const int count = lines.lines();
    forgetLineEdits();
    Zazod::TextBuffer::insertLines(at, std::move(lines));
    raiseMarksForInsertion(at, count);
}

void ZazodBuffer::raiseMarksForInsertion(int at, int count)
{
    // Each split of the line before raises the highlighted mark once it
    // lies past the new line; the first split is at the end of line at - 1
    // (at the start of line 0 when the lines go first).
    moveMarks([&](int &mark) {
        if (mark > qMax(at, 1))
            mark += count;
    });
}

void ZazodBuffer::insertText(const Penna::Cursor &position, const QString &text)
{
    if (!text.isEmpty())
        noteLineEdit(position.line(), position.column(), text.size());
    Zazod::TextBuffer::insertText(position, text);
}

void ZazodBuffer::removeText(const Penna::Range &range)
{
    if (!range.isEmpty() && range.onSingleLine())
        noteLineEdit(range.start().line(), range.start().column(), range.start().column() - range.end().column());
    Zazod::TextBuffer::removeText(range);
}

void ZazodBuffer::noteLineEdit(int line, int column, int length)
{
    if (m_lineEditsForgotten || line >= m_highlightedOnce || !respellListened())
        return;
    // An edit at the end highlights at most a look-ahead's worth of lines:
    // a transaction that edits many lines, a replacement in each, has them
    // compared as they are.
    if (m_lineEdits.size() >= 4 * highlightLookAhead) {
        forgetLineEdits();
        return;
    }
    for (LineEdit &edit : m_lineEdits) {
        if (edit.line == line) {
            // A second edit of the line: it is compared as it is.
            edit.length = 0;
            return;
        }
    }
    m_lineEdits.push_back({line, column, length});
}

const ZazodBuffer::LineEdit *ZazodBuffer::lineEdit(int line) const
{
    if (m_lineEditsForgotten)
        return nullptr;
    for (const LineEdit &edit : m_lineEdits) {
        if (edit.line == line)
            return edit.length ? &edit : nullptr;
    }
    return nullptr;
}

void ZazodBuffer::unwrapLines(int from, int to)
{
    for (int line = to; line >= from && line >= 0; --line) {
        if (line + 1 < lines())
            ZazodBuffer::unwrapLine(line + 1);
        else if (line > 0)
            ZazodBuffer::unwrapLine(line);
    }
}

void ZazodBuffer::setTabWidth(int width)
{
    if (width < 1 || width == m_tabWidth)
        return;
    m_tabWidth = width;
    // Indentation depths follow the tab width.
    if (m_highlight && m_highlight->foldingIndentationSensitive())
        resetMark();
}

void ZazodBuffer::setHighlight(int index)
{
    ZazodHlManager *registry = ZazodHlManager::self();
    if (!registry)
        return;
    setHighlighting(registry->getHl(index));
}

void ZazodBuffer::setHighlighting(ZazodHighlighting *highlighting)
{
    if (!highlighting || highlighting == m_highlight)
        return;
    if (m_highlight) {
        m_highlight->release();
        resetMark();
    } else if (!highlighting->noHighlighting()) {
        resetMark();
    }
    highlighting->use();
    m_highlight = highlighting;

    // Attribute numbers of another highlighting mean other things: every
    // line handed out so far is to be checked again, whatever its runs. It
    // is announced before the views repaint, which highlights lines anew.
    const int handedOut = qMin(m_highlightedOnce, lines());
    if (handedOut > 0 && respellListened()) {
        m_respellAnnouncedUpTo = handedOut;
        emit respellCheckBlock(0, handedOut - 1);
    }

    if (m_doc)
        m_doc->bufferHlChanged();
    const QString mode = highlighting->indentation();
    if (!mode.isEmpty()) {
        if (ZazodDocumentConfig *settings = config())
            settings->setIndentationMode(mode);
    }
}

bool ZazodBuffer::respellListened() const
{
    static const QMetaMethod respell = QMetaMethod::fromSignal(&ZazodBuffer::respellCheckBlock);
    return isSignalConnected(respell);
}

bool ZazodBuffer::isNone() const
{
    return !m_highlight || m_highlight->noHighlighting();
}

void ZazodBuffer::ensureHighlighted(int line, int lookAhead)
{
    if (line < 0 || line >= lines() || line < m_lineHighlighted)
        return;
    const int to = qMin(line + lookAhead, lines() - 1);
    if (isNone()) {
        // Nothing to highlight, but the lines are shown and checked as
        // they are: a highlighting set later changes them.
        m_highlightedOnce = qMax(m_highlightedOnce, to + 1);
        return;
    }
    doHighlight(m_lineHighlighted, to, false);
}

void ZazodBuffer::doHighlight(int from, int to, bool invalidate)
{
    if (isNone())
        return;

    ZazodHlManager *registry = ZazodHlManager::self();
    if (registry && registry->dynamicContextCount() >= m_maxDynamicContexts) {
        if (registry->resetDynamicCtxs()) {
            registry->setResetForbidden(true);
            if (ZazodGlobal::exists()) {
                const QList<ZazodDocument *> documents = ZazodGlobal::self()->zazodDocuments();
                for (ZazodDocument *document : documents)
                    document->makeAttribs(true);
            }
            // This buffer starts again from the top whether or not its
            // document is registered.
            resetMark();
            doHighlight(m_lineHighlighted, to, false);
            m_lineHighlighted = to;
            registry->setResetForbidden(false);
            return;
        }
        m_maxDynamicContexts *= 2;
    }

    const int count = lines();
    if (to > count - 1)
        to = count - 1;
    Zazod::TextLine previous;
    if (from >= 1 && from <= count)
        previous = line(from - 1);

    int current = qMax(from, 0);
    int firstChanged = -1;
    int lastUnchanged = -1;
    bool contextChanged = false;
    const Zazod::TextLineData emptyNext;
    const int stop = qMin(to + 1, count);

    // Lines highlighted again are compared with what they carried when the
    // spell checker listens: only lines that carried highlighting, and not
    // the stale ones it already heard about. An edit announces its lines by
    // their contexts below; of them only the stale ones are compared.
    const int compareEnd = respellListened() ? qMin(m_highlightedOnce, stop) : 0;
    const int announcedFrom = m_lineHighlighted;
    const int announcedTo = m_respellAnnouncedUpTo;
    ChangedLines changed;

    for (; current < stop; ++current) {
        Zazod::TextLine textLine = line(current);
        Zazod::TextLine next;
        if (current + 1 < count)
            next = line(current + 1);
        const bool stale = invalidate ? current >= qMax(announcedFrom, announcedTo)
                                      : current < announcedFrom || current >= announcedTo;
        // The lines an edit highlights hold its changed text: a line with
        // one edit is checked again whole when text away from the edit took
        // another kind (code turned comment by a "//" typed before it); its
        // context at the line's end, announced below, need not change. A
        // line edited otherwise is checked again when its runs changed.
        const bool compare = current < compareEnd && (stale || invalidate);
        if (compare)
            m_previousRuns.assign(textLine->attributesList().cbegin(), textLine->attributesList().cend());
        contextChanged = false;
        m_highlight->doHighlight(previous.data(), textLine.data(), next ? next.data() : &emptyNext, contextChanged,
                                 m_tabWidth);
        if (compare) {
            const QVector<Zazod::TextLineData::Attribute> &runs = textLine->attributesList();
            bool differs;
            const LineEdit *edit = stale ? nullptr : lineEdit(current);
            if (edit) {
                // Without what the edit put in or took out, every other
                // character is to have the kind it had.
                const int length = textLine->length();
                const int oldLength = length - edit->length;
                differs = edit->length > 0 ? without(segments(runs, length), edit->column, edit->length)
                                                 != segments(m_previousRuns, oldLength)
                                           : without(segments(m_previousRuns, oldLength), edit->column, -edit->length)
                                                 != segments(runs, length);
            } else {
                differs = !std::equal(m_previousRuns.cbegin(), m_previousRuns.cend(), runs.cbegin(), runs.cend());
            }
            changed.note(current, differs, textLine->length() == 0);
        }
        if (contextChanged && firstChanged < 0)
            firstChanged = current;
        else if (!contextChanged && firstChanged >= 0)
            lastUnchanged = current;
        previous = textLine;
    }

    const int end = qMax(current, from);
    const int oldMark = m_lineHighlighted;
    m_highlightedOnce = qMax(m_highlightedOnce, end);
    // From the first changed context on, up to the last line that kept its
    // context; when the last highlighted line changed its context, every
    // line below it that was highlighted changes too, whatever lines kept
    // theirs in between.
    const int respellLast = invalidate && firstChanged >= 0
                                ? qMin(contextChanged ? qMax(end, oldMark) : lastUnchanged, count - 1)
                                : -1;
    const int announcedUpTo = respellLast >= 0 ? respellLast + 1 : end;
    if (end < oldMark && contextChanged) {
        lowerMark(end, announcedUpTo);
    } else {
        if (contextChanged || end > oldMark)
            m_lineHighlighted = end;
        // The announcement may reach stale lines from the mark on.
        if (announcedUpTo > m_lineHighlighted)
            m_respellAnnouncedUpTo = qMax(m_respellAnnouncedUpTo, announcedUpTo);
    }

    if (invalidate) {
        emit tagLines(from, qMax(end, oldMark));
        if (respellLast >= 0)
            emit respellCheckBlock(firstChanged, respellLast);
    }
    for (const QPair<int, int> &run : changed.runs()) {
        // What the announcement by contexts covered is not announced twice.
        if (respellLast < 0 || run.second < firstChanged || run.first > respellLast) {
            emit respellCheckBlock(run.first, run.second);
            continue;
        }
        if (run.first < firstChanged)
            emit respellCheckBlock(run.first, firstChanged - 1);
        if (run.second > respellLast)
            emit respellCheckBlock(respellLast + 1, run.second);
    }
}

Penna::Range ZazodBuffer::computeFoldingRangeForStartLine(int startLine)
{
    if (isNone() || startLine < 0 || startLine >= lines())
        return Penna::Range::invalid();
    ensureHighlighted(startLine, highlightLookAhead);
    const Zazod::TextLine start = line(startLine);
    if (start->hasFlag(Zazod::TextLineData::FoldingStartIndentation))
        return indentationFoldingRange(startLine);
    if (start->hasFlag(Zazod::TextLineData::FoldingStartAttribute))
        return regionFoldingRange(startLine);
    return Penna::Range::invalid();
}

Penna::Range ZazodBuffer::indentationFoldingRange(int startLine)
{
    const int startDepth = line(startLine)->indentDepth(m_tabWidth);
    const int count = lines();
    int last = startLine;
    for (int l = startLine + 1; l < count; ++l) {
        const Zazod::TextLine textLine = line(l);
        if (textLine->indentDepth(m_tabWidth) > startDepth || m_highlight->isEmptyLine(textLine.data()))
            last = l;
        else
            break;
    }
    while (last > startLine && m_highlight->isEmptyLine(line(last).data()))
        --last;
    if (last == startLine)
        return Penna::Range::invalid();
    return Penna::Range(Penna::Cursor(startLine, 0), Penna::Cursor(last, line(last)->length()));
}

Penna::Range ZazodBuffer::regionFoldingRange(int startLine)
{
    struct Open {
        int column;
        int count;
    };
    QHash<int, Open> open;
    for (const Zazod::TextLineData::Attribute &run : line(startLine)->attributesList()) {
        const int value = run.foldingValue;
        if (value < 0) {
            auto it = open.find(-value);
            if (it != open.end()) {
                if (it->count == 1)
                    open.erase(it);
                else
                    --it->count;
            }
        } else if (value > 0) {
            auto it = open.find(value);
            if (it != open.end())
                ++it->count;
            else
                open.insert(value, Open{run.offset, 1});
        }
    }
    if (open.isEmpty())
        return Penna::Range::invalid();

    int region = 0;
    int column = -1;
    for (auto it = open.constBegin(); it != open.constEnd(); ++it) {
        if (column < 0 || it->column < column || (it->column == column && it.key() < region)) {
            column = it->column;
            region = it.key();
        }
    }

    int depth = 1;
    for (int l = startLine + 1; l < lines(); ++l) {
        ensureHighlighted(l, highlightLookAhead);
        const Zazod::TextLine textLine = line(l);
        for (const Zazod::TextLineData::Attribute &run : textLine->attributesList()) {
            if (run.foldingValue == -region) {
                if (--depth == 0) {
                    Penna::Cursor end(l, run.offset);
                    if (run.offset == 0 && l > 0)
                        end = Penna::Cursor(l - 1, line(l - 1)->length());
                    return Penna::Range(Penna::Cursor(startLine, column), end);
                }
            } else if (run.foldingValue == region) {
                ++depth;
            }
        }
    }
    const int lastLine = lines() - 1;
    return Penna::Range(Penna::Cursor(startLine, column), Penna::Cursor(lastLine, line(lastLine)->length()));
}
