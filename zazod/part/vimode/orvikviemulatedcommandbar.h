#ifndef ORVIK_VIEMULATEDCOMMANDBAR_H
#define ORVIK_VIEMULATEDCOMMANDBAR_H

// The vi-style bar for searches and commands of one view: "/", "?" and ":"
// with search as you type, register insertion, completion and the
// step-by-step s command. The view creates it on first use and owns it.

#include "orvikviewbar.h"
#include "orviksedreplace.h"

#include <penna/attribute.h>
#include <penna/cursor.h>
#include <penna/range.h>

#include <QHash>
#include <QRegExp>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

class QCompleter;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QStringListModel;
class QTimer;

class ZazodView;

namespace Penna
{
class Document;
class MovingRange;
}

// Text functions of vi patterns. A character is escaped when an odd run of
// backslashes stands right before it.

// Escaped occurrences of c lose their backslash, the others get one.
QString toggledEscaped(const QString &text, QChar c);
// Occurrences of c that are not escaped get a backslash.
QString ensuredCharEscaped(const QString &text, QChar c);
// A pattern in vi notation as the toolkit's regular expression.
QString vimRegexToQtRegexPattern(const QString &pattern);
// The pattern without its case markers ("\C").
QString withCaseSensitivityMarkersStripped(const QString &pattern);
// The first "/" (forward) or "?" (backward) that is not escaped; -1.
int findPosOfSearchConfigMarker(const QString &text, bool isSearchBackwards);

class ZazodViEmulatedCommandBar : public ZazodViewBarWidget
{
    Q_OBJECT

public:
    enum Mode { NoMode = 0, SearchForward = 1, SearchBackward = 2, Command = 3 };
    enum BarBackgroundStatus { Normal = 0, MatchFound = 1, NoMatchFound = 2 };
    enum BarCompletionType {
        None = 0,
        SearchHistory = 1,
        WordFromDocument = 2,
        Commands = 3,
        CommandHistory = 4,
        SedFindHistory = 5,
        SedReplaceHistory = 6
    };

    // The find and replace terms of an s expression in the bar text; the
    // positions count in the whole text, its range included. An empty term
    // ends one before it begins.
    struct ParsedSedExpression {
        bool parsedSuccessfully = false;
        int findBeginPos = -1;
        int findEndPos = -1;
        int replaceBeginPos = -1;
        int replaceEndPos = -1;
        QChar delimiter;
    };

    ZazodViEmulatedCommandBar(ZazodView *view, QWidget *parent = nullptr);
    ~ZazodViEmulatedCommandBar() override;

    ZazodView *view() const { return m_view; }

    // Opens the bar for a search or a command with an initial text.
    void init(Mode mode, const QString &initialText = QString());
    Mode mode() const { return m_mode; }

    // The bar takes the keys of its view while it is active.
    bool isActive() const { return m_isActive; }
    bool isSendingSyntheticSearchCompletedKeypress() const { return m_isSendingSyntheticSearchCompletedKeypress; }
    // How long a command's response stays shown.
    void setCommandResponseMessageTimeout(long ms) { m_commandResponseMessageTimeOutMS = ms; }
    // True when the key was consumed.
    bool handleKeyPress(const QKeyEvent *keyEvent);

    // Asks match by match whether to replace; the s command hands over its
    // replacer when it runs with the flag "c".
    void startInteractiveSearchAndReplace(
        QSharedPointer<ZazodCommands::SedReplace::InteractiveSedReplacer> interactiveSedReplace);

    bool eventFilter(QObject *object, QEvent *event) override;

    // Whether a search as you type is still going on in slices between
    // events; committing the bar finishes it first.
    bool searchInProgress() const { return m_pendingSearch.active && !m_pendingSearch.deferred; }
    // Whether search as you type stopped short of a pattern it cannot search
    // in slices with the whole search's result (matches over any number of
    // lines in a large document, over any number of columns of a very long
    // line, or over several lines backwards from a very long line): the
    // cursor waits at its start with no highlight and the bar in its normal
    // colour, and Return runs the whole search.
    bool searchWaitsForCommit() const { return m_pendingSearch.active && m_pendingSearch.deferred; }
    // How long one slice of search as you type may run before the bar gives
    // the event loop its turn (at least a block of lines is always searched).
    void setSearchSliceMicroseconds(int microseconds) { m_searchSliceMicroseconds = microseconds; }

public Q_SLOTS:
    void closed() override;

private Q_SLOTS:
    void editTextChanged(const QString &newText);
    void updateMatchHighlightAttrib();
    void startHideCommandResponseTimer();
    // The document is about to delete every moving range, ours too.
    void clearMatchHighlightRange(Penna::Document *document);
    void continuePendingSearch();

private:
    QString executeCommand(const QString &command);
    void switchToCommandResponseDisplay(const QString &commandResponseMessage);
    void moveCursorTo(const Penna::Cursor &cursorPos);
    void updateMatchHighlight(const Penna::Range &matchRange);
    // Made on first use, and again after the document deleted its ranges.
    Penna::MovingRange *matchHighlightRange();
    void showBarTypeIndicator(Mode mode);
    void setBarBackground(BarBackgroundStatus status);
    void resendKeyToLineEdit(const QKeyEvent *keyEvent);
    void insertRegister(const QKeyEvent *keyEvent);
    void commit();

    // ---- search as you type in slices
    // Starts the search of a pattern as you type; false when it goes on
    // between events, else match holds the result.
    bool startSearch(const QString &pattern, bool backwards, bool caseSensitive, Penna::Range &match);
    // Searches on for at most budget nanoseconds (-1: to the end); true when
    // the search is over, with its match in m_pendingSearch.
    bool searchSlice(qint64 budget);
    // Sets the step of the count that starts at origin going.
    void beginSearchStep(const Penna::Cursor &origin);
    // One block of the step under way; true when the step is over, with its
    // match (invalid when there is none) in m_pendingSearch.match.
    bool searchBlock();
    bool searchMultiLineBlock();
    // One slice of start columns of the very long line the step stands on:
    // the step's match found, slices left (or the search deferred), or the
    // line through without a match.
    enum class LongLineStep { Found, More, Through };
    LongLineStep searchLongLine();
    void showSearchResult(const Penna::Range &match, bool emptyText);
    void dropPendingSearch();

    QString rangeExpression() const;
    QString withoutRangeExpression() const;
    void deleteSpacesToLeftOfCursor();
    bool deleteNonWordCharsToLeftOfCursor();
    void deleteWordCharsToLeftOfCursor();

    // ---- s expressions in the bar text
    ParsedSedExpression parseAsSedExpression() const;
    QString sedFindTerm() const;
    QString sedReplaceTerm() const;
    QString withSedFindTermReplacedWith(const QString &newFindTerm) const;
    QString withSedReplaceTermReplacedWith(const QString &newReplaceTerm) const;
    QString withSedDelimiterEscaped(const QString &text) const;
    bool isCursorInFindTermOfSed() const;
    bool isCursorInReplaceTermOfSed() const;

    // ---- completion
    void activateSearchHistoryCompletion();
    void activateWordFromDocumentCompletion();
    void activateCommandCompletion();
    void activateCommandHistoryCompletion();
    void activateSedFindHistoryCompletion();
    void activateSedReplaceHistoryCompletion();
    void deactivateCompletion();
    void abortCompletionAndResetToPreCompletion();
    void updateCompletionPrefix();
    void setCompletionIndex(int index);
    void currentCompletionChanged();
    void nextCompletion();
    void previousCompletion();
    QString wordBeforeCursor() const;
    QString commandBeforeCursor() const;
    void replaceWordBeforeCursorWith(const QString &newWord);
    void replaceCommandBeforeCursorWith(const QString &newCommand);

    // ---- interactive replace
    void updateInteractiveSedReplaceLabelText();
    void finishInteractiveSedReplace();
    bool handleInteractiveReplaceKey(const QKeyEvent *keyEvent);

    bool m_isActive = false;
    Mode m_mode = NoMode;
    ZazodView *m_view;
    QLabel *m_barTypeIndicator;
    QLineEdit *m_edit;
    QLabel *m_commandResponseMessageDisplay;
    QLabel *m_waitingForRegisterIndicator;
    QLabel *m_interactiveSedReplaceLabel;
    Penna::Cursor m_startingCursorPos = Penna::Cursor(0, 0);
    bool m_wasAborted = true;
    bool m_suspendEditEventFiltering = false;
    bool m_waitingForRegister = false;
    bool m_insertedTextShouldBeEscapedForSearchingAsLiteral = false;
    QTimer *m_commandResponseMessageDisplayHide;
    long m_commandResponseMessageTimeOutMS = 4000;
    bool m_interactiveSedReplaceActive = false;
    QSharedPointer<ZazodCommands::SedReplace::InteractiveSedReplacer> m_interactiveSedReplacer;

    QCompleter *m_completer;
    QStringListModel *m_completionModel;
    BarCompletionType m_currentCompletionType = None;
    bool m_isNextTextChangeDueToCompletionChange = false;
    QString m_textToRevertToIfCompletionAborted;
    int m_cursorPosToRevertToIfCompletionAborted = 0;

    Penna::Attribute::Ptr m_highlightMatchAttribute;
    Penna::MovingRange *m_highlightedMatch = nullptr;

    QString m_currentSearchPattern;
    bool m_currentSearchIsCaseSensitive = false;
    bool m_currentSearchIsBackwards = false;
    bool m_currentSearchPlacesCursorAtEndOfMatch = false;
    bool m_isSendingSyntheticSearchCompletedKeypress = false;

    // The count-th match from the start, found in slices: one nearest match
    // after the other, each from the start of the one before, as the mode
    // handler's pattern search finds them. The nearest match goes through the
    // document a block of lines at a time: forwards from just after the
    // origin to the end, then, wrapped, from the top to the origin's line;
    // backwards from the origin up to the top, then from the end up to the
    // origin's line. A very long line is a block of its own, searched a
    // slice of start columns at a time, each with the columns after it that
    // a match can reach. A pattern that can span lines is searched on the
    // lines joined with line feeds, each block with as many lines after it
    // as a match can reach.
    struct PendingSearch {
        bool active = false;
        QString pattern;
        bool caseSensitive = false;
        bool backwards = false;
        qint64 revision = -1;
        // The steps of the count: the matches found so far, and where each
        // started (a start seen again closes a round of matches).
        int count = 1;
        QVector<Penna::Range> matches;
        QHash<Penna::Cursor, int> seen;
        // The step under way: its origin and where it stands.
        Penna::Cursor origin;
        Penna::Cursor from;
        Penna::Cursor next;
        bool wrapped = false;
        Penna::Range match = Penna::Range::invalid();
        // The slice of start columns of a very long line still to search
        // backwards lies before this column (-1: from the line's last start,
        // on the origin's line from the last start before the origin).
        int columnBound = -1;
        // The expression as the engine runs it (on joined lines for a
        // multi-line pattern), and how many line feeds and characters a
        // match (with what it looks at) can take at most.
        bool multiLine = false;
        int lineSpan = 0;
        int characterSpan = 0;
        QRegExp expression;
        // Stopped at what cannot be searched in slices: Return runs the
        // whole search.
        bool deferred = false;

        // The step has searched to the end of its span: wrapped, it ends
        // without a match; not yet, it wraps and goes on from wrapTo.
        // Answers whether the step is done.
        bool spanEnded(const Penna::Cursor &wrapTo)
        {
            if (wrapped) {
                match = Penna::Range::invalid();
                return true;
            }
            wrapped = true;
            next = wrapTo;
            return false;
        }
    } m_pendingSearch;
    QTimer *m_pendingSearchTimer;
    int m_searchSliceMicroseconds = 15000;
};

#endif
