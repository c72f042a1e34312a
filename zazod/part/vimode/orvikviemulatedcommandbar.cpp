#include "orvikviemulatedcommandbar.h"

#include "orvikcmd.h"
#include "orvikcmdlineedit.h"
#include "orvikcommandlinebar.h"
#include "orvikcommandrangeexpressionparser.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikjoinedlines.h"
#include "orvikkeyparser.h"
#include "orvikregexp.h"
#include "orvikregexpsearch.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikview.h"
#include "orvikviglobal.h"
#include "orvikviinputmodemanager.h"
#include "orvikvimodebase.h"
#include "orvikvinormalmode.h"
#include "orvikvirange.h"
#include "orvikvivisualmode.h"

#include <penna/movingrange.h>
#include <vcolorscheme.h>
#include <vcompletion.h>

#include <QAbstractItemView>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSet>
#include <QStringListModel>
#include <QTimer>

#include <algorithm>
#include <array>

namespace
{

// The text from begin to end, both included, and the text with that span
// replaced.
QString spanOf(const QString &text, int begin, int end)
{
    return text.mid(begin, end - begin + 1);
}

QString withSpanReplaced(const QString &text, int begin, int end, const QString &with)
{
    return text.left(begin) + with + text.mid(end + 1);
}

bool isCharEscaped(const QString &text, int pos)
{
    if (pos == 0)
        return false;
    int backslashes = 0;
    for (int i = pos - 1; i >= 0 && text.at(i) == QLatin1Char('\\'); --i)
        ++backslashes;
    return backslashes % 2 == 1;
}

// Cuts text at the given positions; each piece gets transform, the
// characters at the positions stay as they are.
QString transformedBetween(const QString &text, const QList<int> &positions, QString (*transform)(const QString &))
{
    QString result;
    int pieceStart = 0;
    for (const int pos : positions) {
        result += transform(text.mid(pieceStart, pos - pieceStart));
        result += text.at(pos);
        pieceStart = pos + 1;
    }
    result += transform(text.mid(pieceStart));
    return result;
}

QString toggledBraces(const QString &text)
{
    return toggledEscaped(toggledEscaped(text, QLatin1Char('{')), QLatin1Char('}'));
}

QString ensuredBracketsEscaped(const QString &text)
{
    return ensuredCharEscaped(ensuredCharEscaped(text, QLatin1Char('[')), QLatin1Char(']'));
}

QString convertBraces(const QString &text)
{
    bool seenCountedRepetition = false;
    QList<int> closingBraces;
    for (int i = 0; i < text.length(); ++i) {
        if (text.at(i) == QLatin1Char('{') && i > 0 && isCharEscaped(text, i))
            seenCountedRepetition = true;
        if (text.at(i) == QLatin1Char('}') && seenCountedRepetition && i > 0 && text.at(i - 1) != QLatin1Char('\\'))
            closingBraces << i;
    }
    if (closingBraces.isEmpty())
        return toggledBraces(text);
    return transformedBetween(text, closingBraces, toggledBraces);
}

QString convertBrackets(const QString &text)
{
    QList<int> pairPositions;
    int openingPos = -1;
    for (int i = 0; i < text.length(); ++i) {
        const QChar c = text.at(i);
        if (openingPos == -1) {
            if (c == QLatin1Char('[') && !isCharEscaped(text, i))
                openingPos = i;
        } else if (c == QLatin1Char(']') && !isCharEscaped(text, i)) {
            pairPositions << openingPos << i;
            openingPos = -1;
        }
    }
    if (pairPositions.isEmpty())
        return ensuredBracketsEscaped(text);
    return transformedBetween(text, pairPositions, ensuredBracketsEscaped);
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The word characters of the toolkit's "\w".
bool isPatternWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_');
}

QStringList reversed(const QStringList &list)
{
    QStringList result = list;
    std::reverse(result.begin(), result.end());
    return result;
}

ZazodViGlobal *viGlobal()
{
    return ZazodGlobal::self()->viInputModeGlobal();
}

// How many line feeds (lineBreaks) and characters (characters) one match of
// a pattern, with everything it looks at (look-aheads), can take at most:
// read over a pattern as the search engine runs it on joined lines ("." and
// "\s" already kept from line feeds), both in one pass. Anything it cannot
// bound (a repeated atom that can match a line feed, or any repeated atom
// for characters, a back reference to such a group, syntax it does not
// know) counts as unbounded. It may count more than a match really takes,
// never less.
class PatternReach
{
public:
    static constexpr int Unbounded = -1;
    // Beyond this a block would carry more lines than it searches, or a slice
    // of columns more columns: as good as unbounded.
    static constexpr int Limit = 4096;

    explicit PatternReach(const QString &pattern)
        : m_pattern(pattern)
    {
        const Spans span = alternatives();
        for (int kind : {LineBreaks, Characters}) {
            if (m_failed[kind] || m_pos != pattern.length() || span[kind] > Limit)
                m_reach[kind] = Unbounded;
            else
                m_reach[kind] = span[kind];
        }
    }

    int lineBreaks() const { return m_reach[LineBreaks]; }
    int characters() const { return m_reach[Characters]; }

private:
    // What is counted: the two are read over together, and the parse stops
    // only once neither can be bounded any more.
    enum Kind { LineBreaks = 0, Characters = 1 };
    using Spans = std::array<int, 2>;

    static int add(int a, int b) { return std::min(Limit + 1, a + b); }
    bool atEnd() const { return m_pos >= m_pattern.length(); }
    bool failed() const { return m_failed[LineBreaks] && m_failed[Characters]; }
    void fail() { m_failed = {true, true}; }
    QChar peek(int ahead = 0) const
    {
        return m_pos + ahead < m_pattern.length() ? m_pattern.at(m_pos + ahead) : QChar();
    }

    Spans alternatives()
    {
        Spans span = sequence();
        while (!failed() && !atEnd() && peek() == QLatin1Char('|')) {
            ++m_pos;
            const Spans other = sequence();
            for (int kind : {LineBreaks, Characters})
                span[kind] = std::max(span[kind], other[kind]);
        }
        return span;
    }

    Spans sequence()
    {
        Spans span = {0, 0};
        while (!failed() && !atEnd() && peek() != QLatin1Char('|') && peek() != QLatin1Char(')')) {
            const Spans next = repeated();
            for (int kind : {LineBreaks, Characters})
                span[kind] = add(span[kind], next[kind]);
        }
        return span;
    }

    Spans repeated()
    {
        Spans most = atom();
        while (!failed() && !atEnd()) {
            const QChar c = peek();
            if (c == QLatin1Char('*') || c == QLatin1Char('+')) {
                ++m_pos;
                for (int kind : {LineBreaks, Characters}) {
                    if (most[kind] > 0)
                        m_failed[kind] = true;
                }
            } else if (c == QLatin1Char('?')) {
                ++m_pos;
            } else if (c == QLatin1Char('{')) {
                const int close = m_pattern.indexOf(QLatin1Char('}'), m_pos);
                if (close == -1) {
                    fail();
                    break;
                }
                const QString bounds = m_pattern.mid(m_pos + 1, close - m_pos - 1);
                m_pos = close + 1;
                if (!QRegExp(QStringLiteral("\\d*(,\\d*)?")).exactMatch(bounds)) {
                    fail();
                    break;
                }
                const int comma = bounds.indexOf(QLatin1Char(','));
                const QString upper = comma == -1 ? bounds : bounds.mid(comma + 1);
                bool ok = false;
                const int times = upper.toInt(&ok);
                for (int kind : {LineBreaks, Characters}) {
                    if (!ok) {
                        // "{n,}": no upper bound.
                        if (most[kind] > 0)
                            m_failed[kind] = true;
                    } else if (most[kind] > 0) {
                        most[kind] = times > Limit ? Limit + 1 : std::min(Limit + 1, most[kind] * std::max(times, 0));
                    } else if (times < 0) {
                        m_failed[kind] = true;
                    }
                }
            } else {
                break;
            }
        }
        return most;
    }

    Spans atom()
    {
        const QChar c = peek();
        ++m_pos;
        if (c == QLatin1Char('(')) {
            int group = -1;
            if (peek() == QLatin1Char('?')) {
                const QChar type = peek(1);
                if (type != QLatin1Char(':') && type != QLatin1Char('=') && type != QLatin1Char('!')) {
                    fail();
                    return {0, 0};
                }
                m_pos += 2;
            } else {
                group = m_groups.size();
                m_groups.append({Limit + 1, Limit + 1});
            }
            // A look-ahead takes nothing, but what it looks at counts as if it did.
            const Spans span = alternatives();
            if (atEnd() || peek() != QLatin1Char(')')) {
                fail();
                return {0, 0};
            }
            ++m_pos;
            if (group != -1)
                m_groups[group] = span;
            return span;
        }
        if (c == QLatin1Char('['))
            return {characterClass(), 1};
        if (c == QLatin1Char('\\')) {
            if (atEnd())
                return {0, 1};
            const QChar e = peek();
            ++m_pos;
            if (e.isDigit() && e != QLatin1Char('0')) {
                const int group = e.digitValue() - 1;
                if (group >= m_groups.size())
                    fail();
                const Spans span = group < m_groups.size() ? m_groups.at(group) : Spans{0, 0};
                for (int kind : {LineBreaks, Characters}) {
                    if (span[kind] > Limit)
                        m_failed[kind] = true;
                }
                return span;
            }
            // Characters: all but the word boundaries take one. Line feeds: a
            // line feed, any character by its code, or a class with the line
            // feed in it.
            return {QStringLiteral("nx0DWs").contains(e) ? 1 : 0,
                    e == QLatin1Char('b') || e == QLatin1Char('B') ? 0 : 1};
        }
        if (c == QLatin1Char('.') || c == QLatin1Char('\n'))
            return {1, 1};
        if (c == QLatin1Char(')')) {
            fail();
            return {0, 0};
        }
        if (c == QLatin1Char('^') || c == QLatin1Char('$'))
            return {0, 0};
        return {0, 1};
    }

    // Whether the class starting before m_pos can match a line feed (1) or
    // not (0). A "]" right after the opening bracket is read differently by
    // different engines: such a class is not read at all.
    int characterClass()
    {
        const bool negated = peek() == QLatin1Char('^');
        if (negated)
            ++m_pos;
        if (peek() == QLatin1Char(']')) {
            fail();
            return 0;
        }
        bool lineFeed = false;
        bool other = false;
        while (!atEnd() && peek() != QLatin1Char(']')) {
            const QChar c = peek();
            ++m_pos;
            if (c == QLatin1Char('\\')) {
                const QChar e = peek();
                ++m_pos;
                if (e == QLatin1Char('n'))
                    lineFeed = true;
                else if (QStringLiteral("x0DWs").contains(e))
                    other = true;
                // An escape that starts a range may stand for a low code.
                if (peek() == QLatin1Char('-') && peek(1) != QLatin1Char(']'))
                    other = true;
            } else if (c == QLatin1Char('\n')) {
                lineFeed = true;
            } else if (peek() == QLatin1Char('-') && peek(1) != QLatin1Char(']') && c.unicode() <= '\n') {
                other = true;
            }
        }
        if (atEnd()) {
            fail();
            return 0;
        }
        ++m_pos;
        if (negated)
            return lineFeed ? 0 : 1;
        return lineFeed || other ? 1 : 0;
    }

    const QString m_pattern;
    int m_pos = 0;
    // Per kind: whether it can no longer be bounded.
    std::array<bool, 2> m_failed = {false, false};
    // The spans of each capturing group, for the back references to it.
    QVector<Spans> m_groups;
    Spans m_reach = {Unbounded, Unbounded};
};

// The lines around the cursor whose words the word completion offers.
constexpr int WordCompletionWindow = 4096;

// Lines of a block of the search as you type, and the characters it may
// hold at most; a line longer than a slice of columns is searched alone, a
// slice of start columns at a time.
constexpr int SearchBlockLines = 1024;
constexpr int SearchBlockCharacters = 1 << 18;
constexpr int SearchSliceColumns = 1 << 18;
// Up to this size a document is searched whole at once by a pattern that
// cannot be searched in slices.
constexpr int WholeSearchCharacters = 1 << 20;

bool hasAtMostCharacters(ZazodDocument *doc, int most)
{
    qint64 characters = 0;
    for (int line = 0; line < doc->lines(); ++line) {
        characters += doc->lineLength(line) + 1;
        if (characters > most)
            return false;
    }
    return true;
}

bool isLongLine(ZazodDocument *doc, int line)
{
    return doc->lineLength(line) > SearchSliceColumns;
}

bool hasLongLine(ZazodDocument *doc, int first, int last)
{
    for (int line = first; line <= last; ++line) {
        if (isLongLine(doc, line))
            return true;
    }
    return false;
}

// The last line of a block of lines from first on, not past last; it ends
// before a very long line.
int blockEndFrom(ZazodDocument *doc, int first, int last)
{
    int end = first;
    qint64 characters = doc->lineLength(first);
    while (end < last && end - first + 1 < SearchBlockLines) {
        const int length = doc->lineLength(end + 1);
        if (length > SearchSliceColumns || characters + length > SearchBlockCharacters)
            break;
        characters += length;
        ++end;
    }
    return end;
}

// The first line of a block of lines up to last, not before first; it
// starts after a very long line.
int blockStartFrom(ZazodDocument *doc, int last, int first)
{
    int start = last;
    qint64 characters = doc->lineLength(last);
    while (start > first && last - start + 1 < SearchBlockLines) {
        const int length = doc->lineLength(start - 1);
        if (length > SearchSliceColumns || characters + length > SearchBlockCharacters)
            break;
        characters += length;
        --start;
    }
    return start;
}

// The slices of a very long line read text only through views of it: a
// match that starts before a slice's bound and takes at most reach
// characters (with the one after it that "$" and "\b" look at) is the one
// the whole line gives, so the view goes that far past the bound. Only
// where a match starts and how long it is are read, never its captures,
// which would read the view.

// The first start from column from on, before bound (or anywhere when bound
// lies past the line), of a match in text; -1.
int firstStartBefore(QRegExp &re, const QString &text, int from, int bound, int reach)
{
    if (bound > text.length())
        return re.indexIn(text, from, QRegExp::CaretAtZero);
    const int end = std::min(int(text.length()), bound + reach + 1);
    const int found = re.indexIn(QString::fromRawData(text.constData(), end), from, QRegExp::CaretAtZero);
    return found < bound ? found : -1;
}

// The last start in [from, bound) of a match in text (bound at most its
// length + 1); -1. The view begins a character before from, where a word
// boundary looks; the caret matches only at the text's start.
int lastStartIn(QRegExp &re, const QString &text, int from, int bound, int reach)
{
    const int viewStart = std::max(0, from - 1);
    const int viewEnd = std::min(int(text.length()), bound + reach + 1);
    const QString view = QString::fromRawData(text.constData() + viewStart, viewEnd - viewStart);
    const int found = re.lastIndexIn(view, bound - 1 - viewStart,
                                     viewStart == 0 ? QRegExp::CaretAtZero : QRegExp::CaretWontMatch);
    return found != -1 && found + viewStart >= from ? found + viewStart : -1;
}

} // namespace

QString toggledEscaped(const QString &text, QChar c)
{
    QString result = text;
    int pos = 0;
    while ((pos = result.indexOf(c, pos)) != -1) {
        if (isCharEscaped(result, pos)) {
            result.remove(pos - 1, 1);
        } else {
            result.insert(pos, QLatin1Char('\\'));
            pos += 2;
        }
    }
    return result;
}

QString ensuredCharEscaped(const QString &text, QChar c)
{
    QString result = text;
    for (int i = 0; i < result.length(); ++i) {
        if (result.at(i) == c && !isCharEscaped(result, i)) {
            result.insert(i, QLatin1Char('\\'));
            ++i;
        }
    }
    return result;
}

QString vimRegexToQtRegexPattern(const QString &pattern)
{
    QString qtPattern = pattern;
    for (const char c : {'(', ')', '+', '|'})
        qtPattern = toggledEscaped(qtPattern, QLatin1Char(c));
    qtPattern = ensuredCharEscaped(qtPattern, QLatin1Char('?'));
    qtPattern = convertBraces(qtPattern);
    qtPattern = convertBrackets(qtPattern);
    qtPattern.replace(QLatin1String("\\>"), QLatin1String("\\b"));
    qtPattern.replace(QLatin1String("\\<"), QLatin1String("\\b"));
    return qtPattern;
}

QString withCaseSensitivityMarkersStripped(const QString &pattern)
{
    QString result = pattern;
    int i = 0;
    while (i < result.length()) {
        if (result.at(i) == QLatin1Char('C') && isCharEscaped(result, i)) {
            result.remove(i - 1, 2);
            --i;
        } else {
            ++i;
        }
    }
    return result;
}

int findPosOfSearchConfigMarker(const QString &text, bool isSearchBackwards)
{
    const QChar marker = isSearchBackwards ? QLatin1Char('?') : QLatin1Char('/');
    for (int i = 0; i < text.length(); ++i) {
        if (text.at(i) == marker && !isCharEscaped(text, i))
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------- the bar

ZazodViEmulatedCommandBar::ZazodViEmulatedCommandBar(ZazodView *view, QWidget *parent)
    : ZazodViewBarWidget(false, parent)
    , m_view(view)
{
    auto *layout = new QHBoxLayout(centralWidget());
    layout->setContentsMargins(0, 0, 0, 0);

    m_barTypeIndicator = new QLabel(this);
    m_barTypeIndicator->setObjectName(QStringLiteral("bartypeindicator"));
    layout->addWidget(m_barTypeIndicator);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("commandtext"));
    layout->addWidget(m_edit);

    m_commandResponseMessageDisplay = new QLabel(this);
    m_commandResponseMessageDisplay->setObjectName(QStringLiteral("commandresponsemessage"));
    m_commandResponseMessageDisplay->setAlignment(Qt::AlignLeft);
    layout->addWidget(m_commandResponseMessageDisplay);

    m_waitingForRegisterIndicator = new QLabel(this);
    m_waitingForRegisterIndicator->setObjectName(QStringLiteral("waitingforregisterindicator"));
    m_waitingForRegisterIndicator->setText(QStringLiteral("\""));
    m_waitingForRegisterIndicator->setVisible(false);
    layout->addWidget(m_waitingForRegisterIndicator);

    m_interactiveSedReplaceLabel = new QLabel(this);
    m_interactiveSedReplaceLabel->setObjectName(QStringLiteral("interactivesedreplace"));
    layout->addWidget(m_interactiveSedReplaceLabel);

    updateMatchHighlightAttrib();
    matchHighlightRange();
    connect(m_view, &ZazodView::configChanged, this, &ZazodViEmulatedCommandBar::updateMatchHighlightAttrib);
    connect(m_view->doc(), &ZazodDocument::aboutToDeleteMovingInterfaceContent, this,
            &ZazodViEmulatedCommandBar::clearMatchHighlightRange);

    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, &ZazodViEmulatedCommandBar::editTextChanged);

    m_completionModel = new QStringListModel(this);
    m_completer = new QCompleter(QStringList(), m_edit);
    m_completer->setObjectName(QStringLiteral("completer"));
    m_completer->setWidget(m_edit);
    m_completer->setModel(m_completionModel);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->popup()->installEventFilter(this);
    if (auto *list = qobject_cast<QListView *>(m_completer->popup()))
        list->setUniformItemSizes(true);

    m_commandResponseMessageDisplayHide = new QTimer(this);
    m_commandResponseMessageDisplayHide->setSingleShot(true);
    connect(m_commandResponseMessageDisplayHide, &QTimer::timeout, this, &ZazodViEmulatedCommandBar::hideMe);
    // The response stays while the user is elsewhere and gets its full time
    // again on return.
    connect(m_view, &Penna::View::focusOut, m_commandResponseMessageDisplayHide, &QTimer::stop);
    connect(m_view, &Penna::View::focusIn, this, &ZazodViEmulatedCommandBar::startHideCommandResponseTimer);

    m_pendingSearchTimer = new QTimer(this);
    m_pendingSearchTimer->setSingleShot(true);
    m_pendingSearchTimer->setInterval(0);
    connect(m_pendingSearchTimer, &QTimer::timeout, this, &ZazodViEmulatedCommandBar::continuePendingSearch);

    centralWidget()->setFocusProxy(m_edit);
}

ZazodViEmulatedCommandBar::~ZazodViEmulatedCommandBar()
{
    delete m_highlightedMatch;
}

Penna::MovingRange *ZazodViEmulatedCommandBar::matchHighlightRange()
{
    if (!m_highlightedMatch) {
        m_highlightedMatch = m_view->doc()->newMovingRange(Penna::Range::invalid(), Penna::MovingRange::DoNotExpand,
                                                           Penna::MovingRange::AllowEmpty);
        m_highlightedMatch->setView(m_view);
        m_highlightedMatch->setAttributeOnlyForViews(true);
        m_highlightedMatch->setZDepth(-10000.0);
        m_highlightedMatch->setAttribute(m_highlightMatchAttribute);
    }
    return m_highlightedMatch;
}

void ZazodViEmulatedCommandBar::clearMatchHighlightRange(Penna::Document *)
{
    // The document frees its ranges itself; the next use makes a new one.
    m_highlightedMatch = nullptr;
}

void ZazodViEmulatedCommandBar::updateMatchHighlightAttrib()
{
    const QColor color = m_view->renderer()->config()->searchHighlightColor();
    if (!m_highlightMatchAttribute)
        m_highlightMatchAttribute = new Penna::Attribute;
    m_highlightMatchAttribute->setBackground(QBrush(color));
    Penna::Attribute::Ptr mouseInAttribute(new Penna::Attribute());
    mouseInAttribute->setBackground(QBrush(color));
    m_highlightMatchAttribute->setDynamicAttribute(Penna::Attribute::ActivateMouseIn, mouseInAttribute);
}

void ZazodViEmulatedCommandBar::updateMatchHighlight(const Penna::Range &matchRange)
{
    if (Penna::MovingRange *range = matchHighlightRange())
        range->setRange(matchRange);
}

void ZazodViEmulatedCommandBar::init(Mode mode, const QString &initialText)
{
    m_currentCompletionType = None;
    m_mode = mode;
    m_isActive = true;
    m_wasAborted = true;

    showBarTypeIndicator(mode);
    setBarBackground(Normal);

    dropPendingSearch();
    m_startingCursorPos = m_view->cursorPosition();

    m_interactiveSedReplaceActive = false;
    m_interactiveSedReplaceLabel->hide();

    m_edit->setFocus(Qt::OtherFocusReason);
    m_edit->setText(initialText);
    m_edit->show();

    m_commandResponseMessageDisplay->hide();
    m_commandResponseMessageDisplayHide->stop();

    // The bar must be laid out and shown before the next key arrives. One
    // pass over what is pending, without the user's input: a timer or an
    // animation that keeps posting would hold a loop "until nothing is
    // pending" inside this key press for ever.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ZazodViEmulatedCommandBar::showBarTypeIndicator(Mode mode)
{
    QChar barTypeIndicator = QChar::Null;
    switch (mode) {
    case SearchForward:
        barTypeIndicator = QLatin1Char('/');
        break;
    case SearchBackward:
        barTypeIndicator = QLatin1Char('?');
        break;
    case Command:
        barTypeIndicator = QLatin1Char(':');
        break;
    default:
        break;
    }
    m_barTypeIndicator->setText(barTypeIndicator);
    m_barTypeIndicator->show();
}

void ZazodViEmulatedCommandBar::setBarBackground(BarBackgroundStatus status)
{
    QPalette barBackground(m_edit->palette());
    switch (status) {
    case MatchFound:
        VColorScheme::adjustBackground(barBackground, VColorScheme::PositiveBackground, QPalette::Base,
                                       VColorScheme::View);
        break;
    case NoMatchFound:
        VColorScheme::adjustBackground(barBackground, VColorScheme::NegativeBackground, QPalette::Base,
                                       VColorScheme::View);
        break;
    case Normal:
        barBackground = QPalette();
        break;
    }
    m_edit->setPalette(barBackground);
}

bool ZazodViEmulatedCommandBar::eventFilter(QObject *object, QEvent *event)
{
    Q_UNUSED(object);
    if (m_suspendEditEventFiltering || event->type() != QEvent::KeyPress)
        return false;
    return m_view->getViInputModeManager()->handleKeypress(static_cast<QKeyEvent *>(event));
}

void ZazodViEmulatedCommandBar::closed()
{
    // A commit takes the match the whole search finds.
    if (m_pendingSearch.active && !m_wasAborted && searchSlice(-1))
        showSearchResult(m_pendingSearch.match, false);
    dropPendingSearch();
    if (m_startingCursorPos.isValid() && m_wasAborted)
        moveCursorTo(m_startingCursorPos);
    m_startingCursorPos = Penna::Cursor::invalid();
    updateMatchHighlight(Penna::Range::invalid());
    m_completer->popup()->hide();
    m_isActive = false;

    ZazodViInputModeManager *vi = m_view->getViInputModeManager();
    if (m_mode == SearchForward || m_mode == SearchBackward) {
        // The pending "/" or "?" of the mode handler ends with this key:
        // keypad Enter runs the search motion, key 0 drops it.
        QKeyEvent searchCompleted(QEvent::KeyPress, m_wasAborted ? 0 : Qt::Key_Enter, Qt::NoModifier);
        m_isSendingSyntheticSearchCompletedKeypress = true;
        QApplication::sendEvent(m_view->focusProxy(), &searchCompleted);
        m_isSendingSyntheticSearchCompletedKeypress = false;
        // A search given from insert mode for one command and dropped: back
        // to typing, as after any other command.
        if (m_wasAborted && vi->getTemporaryNormalMode()
            && vi->getCurrentViMode() == ZazodViInputModeManager::NormalMode)
            vi->getViNormalMode()->startInsertMode();

        if (!m_wasAborted) {
            vi->setLastSearchPattern(m_currentSearchPattern);
            vi->setLastSearchBackwards(m_currentSearchIsBackwards);
            vi->setLastSearchCaseSensitive(m_currentSearchIsCaseSensitive);
            vi->setLastSearchPlacesCursorAtEndOfMatch(m_currentSearchPlacesCursorAtEndOfMatch);
        }
        viGlobal()->appendSearchHistoryItem(m_edit->text());
    } else if (m_mode == Command && m_wasAborted) {
        // After a commit the command is in the history already.
        viGlobal()->appendCommandHistoryItem(m_edit->text());
        m_view->clearSelection();
    }
}

void ZazodViEmulatedCommandBar::moveCursorTo(const Penna::Cursor &cursorPos)
{
    m_view->setCursorPosition(cursorPos);
    ZazodViInputModeManager *vi = m_view->getViInputModeManager();
    const ZazodViInputModeManager::ViMode mode = vi->getCurrentViMode();
    if (mode == ZazodViInputModeManager::VisualMode || mode == ZazodViInputModeManager::VisualLineMode) {
        ZazodViRange range;
        range.endLine = cursorPos.line();
        range.endColumn = cursorPos.column();
        vi->getViVisualMode()->goToPos(range);
    }
}

bool ZazodViEmulatedCommandBar::handleKeyPress(const QKeyEvent *keyEvent)
{
    const bool control = keyEvent->modifiers() == Qt::ControlModifier;
    const int key = keyEvent->key();

    // Escape is taken here, not left to the widgets around the field: passed
    // on, it could reach the mode behind the bar and leave insert mode too.
    if (key == Qt::Key_Escape && keyEvent->modifiers() == Qt::NoModifier && !m_waitingForRegister) {
        emit hideMe();
        return true;
    }
    if (control && (key == Qt::Key_C || key == Qt::Key_BracketLeft) && !m_waitingForRegister) {
        if (m_currentCompletionType != None && m_completer->popup()->isVisible())
            abortCompletionAndResetToPreCompletion();
        else
            emit hideMe();
        return true;
    }
    if (m_interactiveSedReplaceActive)
        return handleInteractiveReplaceKey(keyEvent);
    if (control && key == Qt::Key_Space) {
        activateWordFromDocumentCompletion();
        return true;
    }
    if (control && key == Qt::Key_P) {
        nextCompletion();
        return true;
    }
    if (control && key == Qt::Key_N) {
        previousCompletion();
        return true;
    }
    if (m_waitingForRegister) {
        insertRegister(keyEvent);
        return true;
    }
    if (key == Qt::Key_Backspace || (control && key == Qt::Key_H)) {
        if (m_edit->text().isEmpty())
            emit hideMe();
        m_edit->backspace();
        return true;
    }
    if (control && key == Qt::Key_B) {
        m_edit->setCursorPosition(0);
        return true;
    }
    if (control && (key == Qt::Key_D || key == Qt::Key_F)) {
        if (m_mode != Command)
            return true;
        const ParsedSedExpression parsed = parseAsSedExpression();
        if (parsed.parsedSuccessfully) {
            const bool findTerm = key == Qt::Key_D;
            const int begin = findTerm ? parsed.findBeginPos : parsed.replaceBeginPos;
            const int end = findTerm ? parsed.findEndPos : parsed.replaceEndPos;
            m_edit->setSelection(begin, end - begin + 1);
            m_edit->insert(QString());
        }
        return true;
    }
    if (control && (key == Qt::Key_R || key == Qt::Key_G)) {
        m_waitingForRegister = true;
        m_waitingForRegisterIndicator->setVisible(true);
        if (key == Qt::Key_G)
            m_insertedTextShouldBeEscapedForSearchingAsLiteral = true;
        return true;
    }
    if (control && key == Qt::Key_W) {
        deleteSpacesToLeftOfCursor();
        if (!deleteNonWordCharsToLeftOfCursor())
            deleteWordCharsToLeftOfCursor();
        return true;
    }
    if (control)
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        commit();
        return true;
    }
    resendKeyToLineEdit(keyEvent);
    return true;
}

void ZazodViEmulatedCommandBar::resendKeyToLineEdit(const QKeyEvent *keyEvent)
{
    QKeyEvent copy(keyEvent->type(), keyEvent->key(), keyEvent->modifiers(), keyEvent->text(), keyEvent->isAutoRepeat(),
                   keyEvent->count());
    m_suspendEditEventFiltering = true;
    QApplication::instance()->notify(m_edit, &copy);
    m_suspendEditEventFiltering = false;
}

void ZazodViEmulatedCommandBar::insertRegister(const QKeyEvent *keyEvent)
{
    if (keyEvent->key() == Qt::Key_Shift || keyEvent->key() == Qt::Key_Control)
        return;

    QString textToInsert;
    if (keyEvent->modifiers() == Qt::ControlModifier && keyEvent->key() == Qt::Key_W) {
        textToInsert = m_view->doc()->getWord(m_view->cursorPosition());
    } else {
        const QChar reg = ZazodViKeyParser::self()->KeyEventToQChar(*keyEvent).toLower();
        textToInsert = viGlobal()->getRegisterContent(reg);
    }
    if (m_insertedTextShouldBeEscapedForSearchingAsLiteral) {
        textToInsert.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        for (const char c : {'$', '^', '.', '*', '/', '[', ']'})
            textToInsert.replace(QLatin1Char(c), QString(QLatin1Char('\\')) + QLatin1Char(c));
        textToInsert.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        m_insertedTextShouldBeEscapedForSearchingAsLiteral = false;
    }
    const int cursorPos = m_edit->cursorPosition();
    m_edit->setText(m_edit->text().insert(cursorPos, textToInsert));
    m_edit->setCursorPosition(cursorPos + textToInsert.length());
    m_waitingForRegister = false;
    m_waitingForRegisterIndicator->setVisible(false);
}

void ZazodViEmulatedCommandBar::commit()
{
    if (m_completer->popup()->isVisible() && m_currentCompletionType == WordFromDocument) {
        // Return only takes the completed word.
        deactivateCompletion();
        return;
    }
    m_wasAborted = false;
    deactivateCompletion();

    if (m_mode != Command) {
        emit hideMe();
        return;
    }

    const QString typedText = m_edit->text();
    QString commandToExecute = typedText;
    const ParsedSedExpression parsed = parseAsSedExpression();
    if (parsed.parsedSuccessfully) {
        const QString originalFindTerm = spanOf(typedText, parsed.findBeginPos, parsed.findEndPos);
        commandToExecute = withSpanReplaced(typedText, parsed.findBeginPos, parsed.findEndPos,
                                            vimRegexToQtRegexPattern(originalFindTerm));
        viGlobal()->appendSearchHistoryItem(originalFindTerm);
        viGlobal()->appendReplaceHistoryItem(spanOf(typedText, parsed.replaceBeginPos, parsed.replaceEndPos));
    }
    const QString commandResponseMessage = executeCommand(commandToExecute);
    if (!m_interactiveSedReplaceActive) {
        if (commandResponseMessage.isEmpty())
            emit hideMe();
        else
            switchToCommandResponseDisplay(commandResponseMessage);
    }
    viGlobal()->appendCommandHistoryItem(typedText);
}

QString ZazodViEmulatedCommandBar::executeCommand(const QString &command)
{
    ZazodCommandLineBar *commandLine = m_view->cmdLineBar();
    commandLine->setText(QString(), true);
    commandLine->execute(command);
    return commandLine->lineEdit()->text();
}

void ZazodViEmulatedCommandBar::switchToCommandResponseDisplay(const QString &commandResponseMessage)
{
    // Keys go to the vi modes again while the response shows.
    m_isActive = false;
    m_edit->hide();
    m_interactiveSedReplaceLabel->hide();
    m_barTypeIndicator->hide();
    m_commandResponseMessageDisplay->show();
    m_commandResponseMessageDisplay->setText(commandResponseMessage);
    m_commandResponseMessageDisplayHide->start(int(m_commandResponseMessageTimeOutMS));
}

void ZazodViEmulatedCommandBar::startHideCommandResponseTimer()
{
    if (m_commandResponseMessageDisplay->isVisible() && !m_commandResponseMessageDisplayHide->isActive())
        m_commandResponseMessageDisplayHide->start(int(m_commandResponseMessageTimeOutMS));
}

QString ZazodViEmulatedCommandBar::rangeExpression() const
{
    QString rangeExpression;
    QString unused;
    CommandRangeExpressionParser::parseRangeExpression(m_edit->text(), m_view, rangeExpression, unused);
    return rangeExpression;
}

QString ZazodViEmulatedCommandBar::withoutRangeExpression() const
{
    return m_edit->text().mid(rangeExpression().length());
}

void ZazodViEmulatedCommandBar::deleteSpacesToLeftOfCursor()
{
    while (m_edit->cursorPosition() != 0 && m_edit->text().at(m_edit->cursorPosition() - 1) == QLatin1Char(' '))
        m_edit->backspace();
}

bool ZazodViEmulatedCommandBar::deleteNonWordCharsToLeftOfCursor()
{
    bool deleted = false;
    while (m_edit->cursorPosition() != 0) {
        const QChar c = m_edit->text().at(m_edit->cursorPosition() - 1);
        if (isWordChar(c) || c == QLatin1Char(' '))
            break;
        m_edit->backspace();
        deleted = true;
    }
    return deleted;
}

void ZazodViEmulatedCommandBar::deleteWordCharsToLeftOfCursor()
{
    while (m_edit->cursorPosition() != 0 && isWordChar(m_edit->text().at(m_edit->cursorPosition() - 1)))
        m_edit->backspace();
}

// ---------------------------------------------------------------- search as you type

void ZazodViEmulatedCommandBar::editTextChanged(const QString &newText)
{
    if (!m_isNextTextChangeDueToCompletionChange) {
        m_textToRevertToIfCompletionAborted = newText;
        m_cursorPosToRevertToIfCompletionAborted = m_edit->cursorPosition();
    }

    if (m_mode == SearchForward || m_mode == SearchBackward) {
        ZazodViInputModeManager *vi = m_view->getViInputModeManager();
        const bool searchBackwards = m_mode == SearchBackward;
        const int markerPos = findPosOfSearchConfigMarker(newText, searchBackwards);
        const bool placeCursorAtEndOfMatch = markerPos != -1 && markerPos + 1 < newText.length()
                                             && newText.at(markerPos + 1) == QLatin1Char('e');
        QString qtPattern;
        if (markerPos == 0)
            qtPattern = vi->getLastSearchPattern();
        else
            qtPattern = vimRegexToQtRegexPattern(markerPos == -1 ? newText : newText.left(markerPos));
        const bool caseSensitive = qtPattern.toLower() != qtPattern;
        qtPattern = withCaseSensitivityMarkersStripped(qtPattern);

        m_currentSearchPattern = qtPattern;
        m_currentSearchIsCaseSensitive = caseSensitive;
        m_currentSearchIsBackwards = searchBackwards;
        m_currentSearchPlacesCursorAtEndOfMatch = placeCursorAtEndOfMatch;

        // An empty pattern would match everywhere: it stands for no search.
        dropPendingSearch();
        Penna::Range match = Penna::Range::invalid();
        if (qtPattern.isEmpty() || startSearch(qtPattern, searchBackwards, caseSensitive, match)) {
            showSearchResult(match, newText.isEmpty());
        } else {
            // Until the search is through the cursor waits at its start; one
            // left for the commit shows neither found nor not found.
            moveCursorTo(m_startingCursorPos);
            updateMatchHighlight(Penna::Range::invalid());
            if (m_pendingSearch.deferred)
                setBarBackground(Normal);
        }
    }

    if (m_mode == Command && m_currentCompletionType == None && !withoutRangeExpression().isEmpty())
        activateCommandCompletion();
    if (m_isNextTextChangeDueToCompletionChange)
        return;

    if (m_mode == Command && m_currentCompletionType == Commands
        && m_edit->cursorPosition() - commandBeforeCursor().length() != rangeExpression().length())
        deactivateCompletion();
    if (m_completer->popup()->currentIndex().row() != -1)
        deactivateCompletion();
    if (m_currentCompletionType != None)
        updateCompletionPrefix();
}

void ZazodViEmulatedCommandBar::showSearchResult(const Penna::Range &match, bool emptyText)
{
    if (match.isValid()) {
        Penna::Cursor matchEnd(match.end().line(), match.end().column() - 1);
        if (matchEnd.column() == -1) {
            // The match took the line break before its end line.
            const int line = std::max(0, matchEnd.line() - 1);
            matchEnd = Penna::Cursor(line, m_view->doc()->lineLength(line));
        }
        moveCursorTo(m_currentSearchPlacesCursorAtEndOfMatch ? matchEnd : match.start());
        setBarBackground(MatchFound);
    } else {
        moveCursorTo(m_startingCursorPos);
        setBarBackground(emptyText ? Normal : NoMatchFound);
    }
    updateMatchHighlight(match);
}

bool ZazodViEmulatedCommandBar::startSearch(const QString &pattern, bool backwards, bool caseSensitive,
                                            Penna::Range &match)
{
    ZazodViModeBase *handler = m_view->getViInputModeManager()->getCurrentViModeHandler();
    const int count = handler->effectiveCount();
    const Qt::CaseSensitivity sensitivity = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    ZazodRegExp expression(pattern, sensitivity, QRegExp::RegExp2);
    bool multiLine = false;
    if (expression.isValid() && !expression.isEmpty())
        expression.repairPattern(multiLine);
    const PatternReach reach(expression.pattern());
    const int lineSpan = multiLine ? reach.lineBreaks() : 0;
    // What the engine refuses at once needs no slices. A pattern whose
    // matches can take any number of lines can only be searched whole: at
    // once in a small document, else when the bar is committed.
    const bool wholeOnly = lineSpan == PatternReach::Unbounded;
    if (count < 1 || !expression.isValid() || expression.isEmpty()
        || (wholeOnly && hasAtMostCharacters(m_view->doc(), WholeSearchCharacters))) {
        match = handler->findPattern(pattern, backwards, caseSensitive, m_startingCursorPos, -1);
        return true;
    }
    m_pendingSearch = PendingSearch();
    m_pendingSearch.active = true;
    m_pendingSearch.pattern = pattern;
    m_pendingSearch.caseSensitive = caseSensitive;
    m_pendingSearch.backwards = backwards;
    m_pendingSearch.count = count;
    m_pendingSearch.multiLine = multiLine;
    m_pendingSearch.lineSpan = lineSpan;
    m_pendingSearch.characterSpan = reach.characters();
    m_pendingSearch.expression = QRegExp(expression.pattern(), sensitivity, QRegExp::RegExp2);
    if (searchSlice(qint64(m_searchSliceMicroseconds) * 1000)) {
        match = m_pendingSearch.match;
        dropPendingSearch();
        return true;
    }
    if (!m_pendingSearch.deferred)
        m_pendingSearchTimer->start();
    return false;
}

bool ZazodViEmulatedCommandBar::searchSlice(qint64 budget)
{
    ZazodDocument *doc = m_view->doc();
    PendingSearch &search = m_pendingSearch;
    if (search.revision != doc->revision()) {
        // New, or the text changed under it: from the start again.
        search.revision = doc->revision();
        search.matches.clear();
        search.seen.clear();
        search.deferred = search.lineSpan == PatternReach::Unbounded;
        beginSearchStep(m_startingCursorPos);
    }

    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (search.deferred) {
            if (budget >= 0)
                return false;
            search.match = m_view->getViInputModeManager()->getCurrentViModeHandler()->findPattern(
                search.pattern, search.backwards, search.caseSensitive, m_startingCursorPos, search.count);
            return true;
        }
        if (search.multiLine ? searchMultiLineBlock() : searchBlock()) {
            const Penna::Range found = search.match;
            if (!found.isValid())
                return true;
            // The next match depends only on the start of the one before: once
            // a start comes again, the rest of the count goes round the same
            // matches.
            const int step = search.matches.size();
            const auto it = search.seen.constFind(found.start());
            if (it != search.seen.constEnd()) {
                const int first = it.value();
                search.match = search.matches.at(first + (search.count - 1 - first) % (step - first));
                return true;
            }
            if (step + 1 == search.count)
                return true;
            search.seen.insert(found.start(), step);
            search.matches.append(found);
            beginSearchStep(found.start());
        }
        if (budget >= 0 && timer.nsecsElapsed() >= budget)
            return false;
    }
}

void ZazodViEmulatedCommandBar::beginSearchStep(const Penna::Cursor &origin)
{
    ZazodDocument *doc = m_view->doc();
    PendingSearch &search = m_pendingSearch;
    // Forwards the first match after the origin is searched from the next
    // character on; backwards from the origin's line up.
    Penna::Cursor from(origin.line(), origin.column() + 1);
    if (from.column() > doc->lineLength(from.line()))
        from = from.line() + 1 < doc->lines() ? Penna::Cursor(from.line() + 1, 0) : doc->documentEnd();
    search.origin = origin;
    search.from = from;
    search.next = search.backwards ? Penna::Cursor(origin.line(), doc->lineLength(origin.line())) : from;
    search.columnBound = -1;
    search.wrapped = false;
    search.match = Penna::Range::invalid();
}

bool ZazodViEmulatedCommandBar::searchBlock()
{
    ZazodDocument *doc = m_view->doc();
    PendingSearch &search = m_pendingSearch;
    const Penna::Cursor origin = search.origin;
    Penna::Search::SearchOptions options = Penna::Search::Regex;
    if (!search.caseSensitive)
        options |= Penna::Search::CaseInsensitive;
    // Single-line patterns are searched line by line, so the blocks give the
    // same match as one search over the whole span.
    const int lastLine = doc->lines() - 1;
    const bool longLine = isLongLine(doc, search.next.line());
    LongLineStep step = LongLineStep::Through;
    if (longLine) {
        step = searchLongLine();
        if (step != LongLineStep::Through)
            return step == LongLineStep::Found;
    }
    if (!search.backwards) {
        // The wrapped part ends with the origin's line, searched whole.
        const int spanEnd = search.wrapped ? search.from.line() : lastLine;
        // A block ends with a whole line. An empty block (the origin at the
        // document's end, or wrapped round to an empty origin line) finds
        // nothing the search from the origin has not ruled out.
        const int blockEnd = longLine ? search.next.line()
                                      : std::min(spanEnd, blockEndFrom(doc, search.next.line(), spanEnd));
        if (!longLine) {
            const Penna::Cursor end(blockEnd, doc->lineLength(blockEnd));
            const QVector<Penna::Range> found = doc->searchText(Penna::Range(search.next, end), search.pattern,
                                                                options);
            if (!found.isEmpty() && found.first().isValid()) {
                search.match = found.first();
                return true;
            }
        }
        if (blockEnd >= spanEnd)
            return search.spanEnded(Penna::Cursor(0, 0));
        search.next = Penna::Cursor(blockEnd + 1, 0);
        return false;
    }
    if (!search.wrapped) {
        // The last match that starts before the origin, as the whole text
        // gives it: first on the origin's line alone, then over the blocks of
        // whole lines above it.
        const int line = search.next.line();
        const bool originLine = line == origin.line();
        const int blockStart = longLine || originLine ? line : blockStartFrom(doc, line, 0);
        QVector<Penna::Range> found;
        if (originLine && !longLine) {
            ZazodRegExpSearch searcher(doc, search.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
            found = searcher.searchBefore(search.pattern, origin, line);
        } else if (!longLine) {
            found = doc->searchText(Penna::Range(Penna::Cursor(blockStart, 0), search.next), search.pattern,
                                    options | Penna::Search::Backwards);
        }
        if (!found.isEmpty() && found.first().isValid()) {
            search.match = found.first();
            return true;
        }
        if (blockStart == 0) {
            search.wrapped = true;
            search.next = Penna::Cursor(lastLine, 0);
        } else {
            search.next = Penna::Cursor(blockStart - 1, doc->lineLength(blockStart - 1));
        }
        return false;
    }
    // Wrapped: the document's last match, from its end up to the origin's
    // line; above it nothing matched.
    const int blockEnd = search.next.line();
    const int blockStart = longLine ? blockEnd : blockStartFrom(doc, blockEnd, std::min(origin.line(), blockEnd));
    if (!longLine) {
        const QVector<Penna::Range> found = doc->searchText(
            Penna::Range(Penna::Cursor(blockStart, 0), Penna::Cursor(blockEnd, doc->lineLength(blockEnd))),
            search.pattern, options | Penna::Search::Backwards);
        if (!found.isEmpty() && found.first().isValid()) {
            search.match = found.first();
            return true;
        }
    }
    if (blockStart <= origin.line()) {
        search.match = Penna::Range::invalid();
        return true;
    }
    search.next = Penna::Cursor(blockStart - 1, 0);
    return false;
}

ZazodViEmulatedCommandBar::LongLineStep ZazodViEmulatedCommandBar::searchLongLine()
{
    ZazodDocument *doc = m_view->doc();
    PendingSearch &search = m_pendingSearch;
    const int reach = search.characterSpan;
    if (reach == PatternReach::Unbounded) {
        // A match could take the rest of the line: no slice is sure of it.
        search.deferred = true;
        return LongLineStep::More;
    }
    const int line = search.next.line();
    const QString text = doc->line(line);
    QRegExp &re = search.expression;
    if (!search.backwards) {
        // Forwards every line is searched to its end, from the step's start
        // column on its first line.
        const int from = search.next.column();
        int bound = from + SearchSliceColumns;
        if (bound + reach + 1 >= text.length())
            bound = text.length() + 1;
        const int found = firstStartBefore(re, text, from, bound, reach);
        if (found != -1) {
            search.match = Penna::Range(line, found, line, found + re.matchedLength());
            return LongLineStep::Found;
        }
        if (bound > text.length())
            return LongLineStep::Through;
        search.next = Penna::Cursor(line, bound);
        return LongLineStep::More;
    }
    // Backwards the whole line is searched from its last start down, on the
    // origin's line from the last start before the origin. The slices are
    // counted from the line's end; the first is the one that holds the
    // first start to try.
    const int end = text.length();
    const bool originLine = !search.wrapped && line == search.origin.line();
    const int startLimit = originLine ? std::min(search.origin.column(), end + 1) : end + 1;
    int bound = search.columnBound;
    if (bound < 0) {
        if (startLimit <= 0)
            return LongLineStep::Through;
        bound = end + 1 - (end + 1 - startLimit) / SearchSliceColumns * SearchSliceColumns;
    }
    const int from = std::max(0, bound - SearchSliceColumns);
    const int found = lastStartIn(re, text, from, std::min(bound, startLimit), reach);
    if (found == -1) {
        search.columnBound = from;
        if (from > 0)
            return LongLineStep::More;
        search.columnBound = -1;
        return LongLineStep::Through;
    }
    search.columnBound = -1;
    search.match = Penna::Range(line, found, line, found + re.matchedLength());
    return LongLineStep::Found;
}

namespace
{
// Lines first.line() to last joined as the search engine joins the lines of
// a range, with the line feed before them when that range goes on above
// (first is then a line's start) and the one after them when it goes on
// below (the last line then whole): the expression then sees the characters
// around the lines as it does in the whole range. The text then begins at
// the end of the line above and ends with the start of the line below.
ZazodJoinedLines joinedLines(ZazodDocument *doc, const Penna::Cursor &first, int last, int endColumn, bool before,
                             bool after, qint64 maxLength)
{
    const Penna::Cursor from = before ? Penna::Cursor(first.line() - 1, doc->lineLength(first.line() - 1)) : first;
    return ZazodJoinedLines(doc, from, after ? last + 1 : last, after ? 0 : endColumn, maxLength);
}
}

namespace
{
// How long the text joinedLines gives for a block from first to blockEnd
// needs to be: as far as a match of reach characters that starts in the
// block can look, or -1 for a pattern that takes any number of them.
qint64 reachableLength(ZazodDocument *doc, const Penna::Cursor &first, int blockEnd, bool before, int reach)
{
    if (reach == PatternReach::Unbounded)
        return -1;
    return (before ? 1 : 0) + ZazodJoinedLines::endOfLine(doc, first, blockEnd) + reach + 2;
}
}

bool ZazodViEmulatedCommandBar::searchMultiLineBlock()
{
    // The engine searches a range for such a pattern once, on all its lines
    // joined: a match may start anywhere and the caret stands only at the
    // range's start. Here a block is the start lines of matches, searched
    // with the span of lines after it that a match from it can reach; a
    // match that starts in the block is the one the whole range gives, and
    // one after it is left to the next block.
    ZazodDocument *doc = m_view->doc();
    PendingSearch &search = m_pendingSearch;
    QRegExp &re = search.expression;
    const Penna::Cursor origin = search.origin;
    const Penna::Cursor documentEnd = doc->documentEnd();
    const int lastLine = doc->lines() - 1;
    const int span = search.lineSpan;

    if (!search.backwards) {
        // The search from just after the origin to the end, then the wrapped
        // one over the whole document; positions after the start of the
        // first are the same in both, so the wrapped one goes up to there.
        const Penna::Cursor rangeStart = search.wrapped ? Penna::Cursor(0, 0) : search.from;
        const int spanEnd = search.wrapped ? search.from.line() : lastLine;
        if (rangeStart == documentEnd) {
            // An empty range: the engine finds nothing in it.
            return search.spanEnded(Penna::Cursor(0, 0));
        }
        const int line = search.next.line();
        const bool longLine = isLongLine(doc, line);
        const int reach = search.characterSpan;
        if (longLine && reach == PatternReach::Unbounded) {
            search.deferred = true;
            return false;
        }
        // A very long line is searched a slice of start columns at a time,
        // each with the characters after it a match can reach; only the last
        // slice carries the lines after the line.
        const int from = search.next.column();
        const int bound = longLine ? from + SearchSliceColumns : -1;
        const bool lastSlice = !longLine || bound + reach + 1 > doc->lineLength(line);
        const int blockEnd = longLine ? line : std::min(spanEnd, blockEndFrom(doc, line, spanEnd));
        const int textEnd = lastSlice ? std::min(lastLine, blockEnd + span) : line;
        if (reach == PatternReach::Unbounded && hasLongLine(doc, blockEnd + 1, textEnd)) {
            // The lines carried after a block can only be cut when a match
            // takes a bounded number of characters.
            search.deferred = true;
            return false;
        }
        // Within the line the text begins a character before the slice, for
        // a word boundary to look at, and the caret is never reached.
        const bool inLine = longLine && from > 0 && search.next != rangeStart;
        const Penna::Cursor first(line, inLine ? from - 1 : from);
        const bool before = search.next != rangeStart && !inLine;
        const qint64 maxLength = reachableLength(doc, first, blockEnd, before, reach);
        const ZazodJoinedLines joined = joinedLines(doc, first, textEnd, lastSlice ? -1 : bound + reach + 1, before,
                                                    lastSlice && textEnd < lastLine, maxLength);
        const int begin = joined.lineOffset(line);
        const int found = re.indexIn(joined.text(), begin + (inLine ? 1 : 0), QRegExp::CaretAtZero);
        const int lastStart = lastSlice ? joined.endOfLine(blockEnd) : begin + bound - 1 - first.column();
        if (found != -1 && found <= lastStart) {
            search.match = joined.range(found, re.matchedLength());
            return true;
        }
        if (!lastSlice) {
            search.next = Penna::Cursor(line, bound);
            return false;
        }
        if (blockEnd >= spanEnd)
            return search.spanEnded(Penna::Cursor(0, 0));
        search.next = Penna::Cursor(blockEnd + 1, 0);
        return false;
    }

    // Backwards: the last match that starts before the origin, as the whole
    // document gives it, from the origin's line up; wrapped, the last match
    // of the whole document, down to where the matches would start before
    // the origin.
    const int stopLine = search.wrapped ? std::max(0, origin.line() - span) : 0;
    if (documentEnd == Penna::Cursor(0, 0)) {
        // An empty document: the engine finds nothing in it.
        search.match = Penna::Range::invalid();
        return true;
    }
    const int blockEnd = search.next.line();
    const int blockStart = std::max(stopLine, blockStartFrom(doc, blockEnd, stopLine));
    const int textEnd = std::min(lastLine, blockEnd + span);
    const int reach = search.characterSpan;
    if (isLongLine(doc, blockEnd) || (reach == PatternReach::Unbounded && hasLongLine(doc, blockEnd + 1, textEnd))) {
        // Joined lines are not searched backwards in slices of columns.
        search.deferred = true;
        return false;
    }
    const Penna::Cursor first(blockStart, 0);
    const bool before = blockStart > 0;
    const qint64 maxLength = reachableLength(doc, first, blockEnd, before, reach);
    const ZazodJoinedLines joined = joinedLines(doc, first, textEnd, -1, before, textEnd < lastLine, maxLength);
    const int begin = joined.lineOffset(blockStart);
    int limit = joined.endOfLine(blockEnd);
    if (!search.wrapped && blockEnd == origin.line()) {
        // On the origin's line only the starts before it.
        limit = joined.lineOffset(blockEnd) + std::min(origin.column(), doc->lineLength(blockEnd) + 1) - 1;
    }
    const int found = limit >= begin ? re.lastIndexIn(joined.text(), limit, QRegExp::CaretAtZero) : -1;
    if (found != -1 && found >= begin) {
        search.match = joined.range(found, re.matchedLength());
        return true;
    }
    if (blockStart <= stopLine)
        return search.spanEnded(Penna::Cursor(lastLine, 0));
    search.next = Penna::Cursor(blockStart - 1, 0);
    return false;
}

void ZazodViEmulatedCommandBar::continuePendingSearch()
{
    if (!m_pendingSearch.active)
        return;
    if (!searchSlice(qint64(m_searchSliceMicroseconds) * 1000)) {
        if (m_pendingSearch.deferred)
            setBarBackground(Normal);
        else
            m_pendingSearchTimer->start();
        return;
    }
    const Penna::Range match = m_pendingSearch.match;
    dropPendingSearch();
    showSearchResult(match, false);
}

void ZazodViEmulatedCommandBar::dropPendingSearch()
{
    m_pendingSearch.active = false;
    m_pendingSearch.revision = -1;
    m_pendingSearchTimer->stop();
}

// ---------------------------------------------------------------- s expressions

ZazodViEmulatedCommandBar::ParsedSedExpression ZazodViEmulatedCommandBar::parseAsSedExpression() const
{
    const QString rangeExpr = rangeExpression();
    const QString commandWithoutRange = m_edit->text().mid(rangeExpr.length());
    ParsedSedExpression parsed;
    QString delimiter;
    int findBegin = -1;
    int findEnd = -1;
    int replaceBegin = -1;
    int replaceEnd = -1;
    if (!ZazodCommands::SedReplace::parse(commandWithoutRange, delimiter, findBegin, findEnd, replaceBegin, replaceEnd))
        return parsed;
    parsed.parsedSuccessfully = true;
    parsed.delimiter = delimiter.at(0);
    if (replaceBegin == -1) {
        if (findBegin == -1) {
            // Both terms empty: the replace term stands right before the
            // third delimiter.
            const int first = commandWithoutRange.indexOf(parsed.delimiter, 1);
            const int second = commandWithoutRange.indexOf(parsed.delimiter, first + 1);
            const int third = commandWithoutRange.indexOf(parsed.delimiter, second + 1);
            replaceBegin = third;
            replaceEnd = third - 1;
        } else {
            const int delimiterPos = commandWithoutRange.indexOf(parsed.delimiter, findEnd);
            replaceBegin = delimiterPos + 1;
            replaceEnd = delimiterPos;
        }
    }
    if (findBegin == -1) {
        const int delimiterPos = commandWithoutRange.indexOf(parsed.delimiter, 0);
        findBegin = delimiterPos + 1;
        findEnd = delimiterPos;
    }
    const int offset = rangeExpr.length();
    parsed.findBeginPos = findBegin + offset;
    parsed.findEndPos = findEnd + offset;
    parsed.replaceBeginPos = replaceBegin + offset;
    parsed.replaceEndPos = replaceEnd + offset;
    return parsed;
}

QString ZazodViEmulatedCommandBar::sedFindTerm() const
{
    const ParsedSedExpression parsed = parseAsSedExpression();
    return spanOf(m_edit->text(), parsed.findBeginPos, parsed.findEndPos);
}

QString ZazodViEmulatedCommandBar::sedReplaceTerm() const
{
    const ParsedSedExpression parsed = parseAsSedExpression();
    return spanOf(m_edit->text(), parsed.replaceBeginPos, parsed.replaceEndPos);
}

QString ZazodViEmulatedCommandBar::withSedFindTermReplacedWith(const QString &newFindTerm) const
{
    const ParsedSedExpression parsed = parseAsSedExpression();
    return withSpanReplaced(m_edit->text(), parsed.findBeginPos, parsed.findEndPos, newFindTerm);
}

QString ZazodViEmulatedCommandBar::withSedReplaceTermReplacedWith(const QString &newReplaceTerm) const
{
    const ParsedSedExpression parsed = parseAsSedExpression();
    return withSpanReplaced(m_edit->text(), parsed.replaceBeginPos, parsed.replaceEndPos, newReplaceTerm);
}

QString ZazodViEmulatedCommandBar::withSedDelimiterEscaped(const QString &text) const
{
    return ensuredCharEscaped(text, parseAsSedExpression().delimiter);
}

bool ZazodViEmulatedCommandBar::isCursorInFindTermOfSed() const
{
    const ParsedSedExpression parsed = parseAsSedExpression();
    const int cursorPos = m_edit->cursorPosition();
    return parsed.parsedSuccessfully && cursorPos >= parsed.findBeginPos && cursorPos <= parsed.findEndPos + 1;
}

bool ZazodViEmulatedCommandBar::isCursorInReplaceTermOfSed() const
{
    const ParsedSedExpression parsed = parseAsSedExpression();
    const int cursorPos = m_edit->cursorPosition();
    return parsed.parsedSuccessfully && cursorPos >= parsed.replaceBeginPos && cursorPos <= parsed.replaceEndPos + 1;
}

// ---------------------------------------------------------------- completion

void ZazodViEmulatedCommandBar::activateSearchHistoryCompletion()
{
    m_currentCompletionType = SearchHistory;
    m_completionModel->setStringList(reversed(viGlobal()->searchHistory()));
    updateCompletionPrefix();
    m_completer->complete();
}

void ZazodViEmulatedCommandBar::activateCommandHistoryCompletion()
{
    m_currentCompletionType = CommandHistory;
    m_completionModel->setStringList(reversed(viGlobal()->commandHistory()));
    updateCompletionPrefix();
    m_completer->complete();
}

void ZazodViEmulatedCommandBar::activateWordFromDocumentCompletion()
{
    m_currentCompletionType = WordFromDocument;
    ZazodDocument *doc = m_view->doc();
    const int cursorLine = m_view->cursorPosition().line();
    const int firstLine = std::max(0, cursorLine - WordCompletionWindow);
    const int endLine = std::min(doc->lines(), cursorLine + WordCompletionWindow);

    // The words stay references into the lines until they are known to be
    // new: most words of a window are repeats.
    QVector<QString> lines;
    lines.reserve(endLine - firstLine);
    QSet<QStringRef> seen;
    QVector<QString> words;
    for (int lineNum = firstLine; lineNum < endLine; ++lineNum) {
        lines.append(doc->line(lineNum));
        const QString &line = lines.last();
        int i = 0;
        while (i < line.length()) {
            if (!isPatternWordChar(line.at(i))) {
                ++i;
                continue;
            }
            const int wordStart = i;
            while (i < line.length() && isPatternWordChar(line.at(i)))
                ++i;
            const QStringRef word = line.midRef(wordStart, i - wordStart);
            const int sizeBefore = seen.size();
            seen.insert(word);
            if (seen.size() != sizeBefore)
                words.append(word.toString());
        }
    }

    // Sorted by the lower-case forms, each made once.
    QVector<QPair<QString, QString>> keyed;
    keyed.reserve(words.size());
    for (const QString &word : qAsConst(words))
        keyed.append(qMakePair(word.toLower(), word));
    std::sort(keyed.begin(), keyed.end(),
              [](const QPair<QString, QString> &a, const QPair<QString, QString> &b) { return a.first < b.first; });
    QStringList wordList;
    wordList.reserve(keyed.size());
    for (const auto &entry : qAsConst(keyed))
        wordList.append(entry.second);

    m_completionModel->setStringList(wordList);
    updateCompletionPrefix();
    m_completer->complete();
}

void ZazodViEmulatedCommandBar::activateCommandCompletion()
{
    m_completionModel->setStringList(ZazodCmd::self()->commandCompletionObject()->items());
    m_currentCompletionType = Commands;
}

void ZazodViEmulatedCommandBar::activateSedFindHistoryCompletion()
{
    const QStringList history = viGlobal()->searchHistory();
    if (history.isEmpty())
        return;
    m_currentCompletionType = SedFindHistory;
    m_completionModel->setStringList(reversed(history));
    m_completer->setCompletionPrefix(sedFindTerm());
    m_completer->complete();
}

void ZazodViEmulatedCommandBar::activateSedReplaceHistoryCompletion()
{
    const QStringList history = viGlobal()->replaceHistory();
    if (history.isEmpty())
        return;
    m_currentCompletionType = SedReplaceHistory;
    m_completionModel->setStringList(reversed(history));
    m_completer->setCompletionPrefix(sedReplaceTerm());
    m_completer->complete();
}

void ZazodViEmulatedCommandBar::deactivateCompletion()
{
    m_completer->popup()->hide();
    m_currentCompletionType = None;
}

void ZazodViEmulatedCommandBar::abortCompletionAndResetToPreCompletion()
{
    deactivateCompletion();
    m_isNextTextChangeDueToCompletionChange = true;
    m_edit->setText(m_textToRevertToIfCompletionAborted);
    m_edit->setCursorPosition(m_cursorPosToRevertToIfCompletionAborted);
    m_isNextTextChangeDueToCompletionChange = false;
}

void ZazodViEmulatedCommandBar::updateCompletionPrefix()
{
    switch (m_currentCompletionType) {
    case SearchHistory:
    case CommandHistory:
        m_completer->setCompletionPrefix(m_edit->text());
        break;
    case WordFromDocument:
        m_completer->setCompletionPrefix(wordBeforeCursor());
        break;
    case Commands:
        m_completer->setCompletionPrefix(commandBeforeCursor());
        break;
    default:
        // The s-expression histories keep the prefix they opened with.
        break;
    }
    m_completer->complete();
}

void ZazodViEmulatedCommandBar::setCompletionIndex(int index)
{
    const QModelIndex modelIndex = m_completer->popup()->model()->index(index, 0);
    m_completer->popup()->setCurrentIndex(modelIndex);
    m_completer->setCurrentRow(modelIndex.row());
    m_completer->popup()->scrollTo(modelIndex);
    currentCompletionChanged();
}

void ZazodViEmulatedCommandBar::nextCompletion()
{
    int row;
    if (m_completer->popup()->isVisible()) {
        row = m_completer->popup()->currentIndex().row() + 1;
        if (row == m_completer->completionCount())
            row = 0;
    } else {
        if (m_mode == Command) {
            if (isCursorInFindTermOfSed())
                activateSedFindHistoryCompletion();
            else if (isCursorInReplaceTermOfSed())
                activateSedReplaceHistoryCompletion();
            else
                activateCommandHistoryCompletion();
        } else {
            activateSearchHistoryCompletion();
        }
        if (m_currentCompletionType == None)
            return;
        row = 0;
    }
    setCompletionIndex(row);
}

void ZazodViEmulatedCommandBar::previousCompletion()
{
    int row;
    if (m_completer->popup()->isVisible()) {
        const int current = m_completer->popup()->currentIndex().row();
        row = (current <= 0 ? m_completer->completionCount() : current) - 1;
    } else {
        if (m_mode == Command)
            activateCommandHistoryCompletion();
        else
            activateSearchHistoryCompletion();
        row = m_completer->completionCount() - 1;
    }
    setCompletionIndex(row);
}

void ZazodViEmulatedCommandBar::currentCompletionChanged()
{
    const QString newCompletion = m_completer->currentCompletion();
    if (newCompletion.isEmpty())
        return;
    m_isNextTextChangeDueToCompletionChange = true;
    switch (m_currentCompletionType) {
    case SearchHistory:
    case CommandHistory:
        m_edit->setText(newCompletion);
        break;
    case WordFromDocument:
        replaceWordBeforeCursorWith(newCompletion);
        break;
    case Commands: {
        const int oldCursorPos = m_edit->cursorPosition();
        const int commandLength = commandBeforeCursor().length();
        replaceCommandBeforeCursorWith(newCompletion);
        m_edit->setCursorPosition(oldCursorPos + newCompletion.length() - commandLength);
        break;
    }
    case SedFindHistory: {
        const QString findTerm = withCaseSensitivityMarkersStripped(withSedDelimiterEscaped(newCompletion));
        m_edit->setText(withSedFindTermReplacedWith(findTerm));
        m_edit->setCursorPosition(parseAsSedExpression().findEndPos + 1);
        break;
    }
    case SedReplaceHistory: {
        m_edit->setText(withSedReplaceTermReplacedWith(withSedDelimiterEscaped(newCompletion)));
        m_edit->setCursorPosition(parseAsSedExpression().replaceEndPos + 1);
        break;
    }
    default:
        break;
    }
    m_isNextTextChangeDueToCompletionChange = false;
}

QString ZazodViEmulatedCommandBar::wordBeforeCursor() const
{
    const QString text = m_edit->text();
    int wordStart = m_edit->cursorPosition();
    while (wordStart > 0 && isWordChar(text.at(wordStart - 1)))
        --wordStart;
    return text.mid(wordStart, m_edit->cursorPosition() - wordStart);
}

QString ZazodViEmulatedCommandBar::commandBeforeCursor() const
{
    const QString textWithoutRange = withoutRangeExpression();
    const int cursorPos = m_edit->cursorPosition() - rangeExpression().length();
    int commandStart = std::min(std::max(cursorPos, 0), int(textWithoutRange.length()));
    const int commandEnd = commandStart;
    while (commandStart > 0
           && (isWordChar(textWithoutRange.at(commandStart - 1))
               || textWithoutRange.at(commandStart - 1) == QLatin1Char('-')))
        --commandStart;
    return textWithoutRange.mid(commandStart, commandEnd - commandStart);
}

void ZazodViEmulatedCommandBar::replaceWordBeforeCursorWith(const QString &newWord)
{
    const QString text = m_edit->text();
    const int cursorPos = m_edit->cursorPosition();
    const int wordLength = wordBeforeCursor().length();
    m_edit->setText(text.left(cursorPos - wordLength) + newWord + text.mid(cursorPos));
    m_edit->setCursorPosition(cursorPos + newWord.length() - wordLength);
}

void ZazodViEmulatedCommandBar::replaceCommandBeforeCursorWith(const QString &newCommand)
{
    const QString text = m_edit->text();
    const int cursorPos = m_edit->cursorPosition();
    const int commandLength = commandBeforeCursor().length();
    m_edit->setText(text.left(cursorPos - commandLength) + newCommand + text.mid(cursorPos));
}

// ---------------------------------------------------------------- interactive replace

void ZazodViEmulatedCommandBar::startInteractiveSearchAndReplace(
    QSharedPointer<ZazodCommands::SedReplace::InteractiveSedReplacer> interactiveSedReplace)
{
    if (!m_isActive) {
        // Started from the classic command line: the answers need the bar
        // shown and taking keys, and nothing to go back to when it closes.
        m_view->showViModeEmulatedCommandBar();
        m_isActive = true;
        m_mode = Command;
        m_wasAborted = false;
        m_startingCursorPos = Penna::Cursor::invalid();
    }
    m_interactiveSedReplaceActive = true;
    m_interactiveSedReplacer = interactiveSedReplace;
    const Penna::Range match = m_interactiveSedReplacer->currentMatch();
    if (!match.isValid()) {
        finishInteractiveSedReplace();
        return;
    }
    m_commandResponseMessageDisplay->hide();
    m_edit->hide();
    m_barTypeIndicator->hide();
    m_interactiveSedReplaceLabel->show();
    updateMatchHighlight(match);
    updateInteractiveSedReplaceLabelText();
    moveCursorTo(match.start());
}

bool ZazodViEmulatedCommandBar::handleInteractiveReplaceKey(const QKeyEvent *keyEvent)
{
    if (!m_interactiveSedReplacer)
        return false;
    const QString answer = keyEvent->text();
    if (answer == QLatin1String("y") || answer == QLatin1String("n")) {
        const Penna::Cursor decidedMatchStart = m_interactiveSedReplacer->currentMatch().start();
        if (answer == QLatin1String("y"))
            m_interactiveSedReplacer->replaceCurrentMatch();
        else
            m_interactiveSedReplacer->skipCurrentMatch();
        const Penna::Range match = m_interactiveSedReplacer->currentMatch();
        updateMatchHighlight(match);
        if (!match.isValid()) {
            moveCursorTo(decidedMatchStart);
            finishInteractiveSedReplace();
            return true;
        }
        updateInteractiveSedReplaceLabelText();
        moveCursorTo(match.start());
        return true;
    }
    if (answer == QLatin1String("l")) {
        m_interactiveSedReplacer->replaceCurrentMatch();
        finishInteractiveSedReplace();
        return true;
    }
    if (answer == QLatin1String("q")) {
        finishInteractiveSedReplace();
        return true;
    }
    if (answer == QLatin1String("a")) {
        m_interactiveSedReplacer->replaceAllRemaining();
        finishInteractiveSedReplace();
        return true;
    }
    return false;
}

void ZazodViEmulatedCommandBar::updateInteractiveSedReplaceLabelText()
{
    m_interactiveSedReplaceLabel->setText(m_interactiveSedReplacer->currentMatchReplacementConfirmationMessage()
                                          + QLatin1String(" (y/n/a/q/l)"));
}

void ZazodViEmulatedCommandBar::finishInteractiveSedReplace()
{
    const QString report = m_interactiveSedReplacer->finalStatusReportMessage();
    // The match decided last no longer stands for anything.
    updateMatchHighlight(Penna::Range::invalid());
    switchToCommandResponseDisplay(report);
    m_interactiveSedReplacer.clear();
}
