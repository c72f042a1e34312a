#ifndef ORVIK_SEARCHBAR_H
#define ORVIK_SEARCHBAR_H

// The search-and-replace bar of one view, in its incremental or its power
// form: a bar widget the view makes on first use and owns. Its options and
// histories are the global view settings, so all views share them.

#include "orvikviewbar.h"

#include <penna/attribute.h>
#include <penna/cursor.h>
#include <penna/message.h>
#include <penna/range.h>
#include <penna/searchinterface.h>

#include <QList>
#include <QPointer>
#include <QVector>

class QComboBox;
class QVBoxLayout;
class Ui_IncrementalSearchBar;
class Ui_PowerSearchBar;
class ZazodView;
class ZazodViewConfig;

namespace Penna
{
class MovingRange;
class View;
}

class ZazodSearchBar : public ZazodViewBarWidget
{
    Q_OBJECT

public:
    enum SearchDirection { SearchForward = 0, SearchBackward = 1 };
    // The indices of the power form's search mode box.
    enum SearchMode { MODE_PLAIN_TEXT = 0, MODE_WHOLE_WORDS = 1, MODE_ESCAPE_SEQUENCES = 2, MODE_REGEX = 3 };
    enum MatchResult {
        MatchFound = 0,
        MatchWrappedForward = 1,
        MatchWrappedBackward = 2,
        MatchMismatch = 3,
        MatchNothing = 4,
        MatchNeutral = 5
    };

    ZazodSearchBar(bool initHintAsPower, ZazodView *view, ZazodViewConfig *config);
    ~ZazodSearchBar() override;

    void closed() override;

    QString searchPattern() const;
    QString replacementPattern() const;
    bool isPower() const { return m_powerUi != nullptr; }
    bool matchCase() const;
    bool selectionOnly() const;
    ZazodViewConfig *config() const { return m_config; }

    Penna::Search::SearchOptions searchOptions(SearchDirection searchDirection = SearchForward) const;
    // The texts of the capture groups 1 to 9 of a regular expression.
    QVector<QString> getCapturePatterns(const QString &pattern) const;
    // Shows the pattern field's (or the replacement field's) context menu
    // with its "Add..." sub-menu of pattern building blocks.
    void showExtendedContextMenu(bool forPattern, const QPoint &pos);

    // One search step; with a replacement the selected match is replaced
    // first. False only for an empty pattern.
    bool find(SearchDirection searchDirection = SearchForward, const QString *replacement = nullptr);
    // Finds (or replaces) and highlights all matches of a range; returns
    // their number. A long run can be cancelled with Escape (a
    // ZazodLongOperation): it then stops where it got to, with what it found
    // or replaced so far, and sets cancelled.
    int findAll(Penna::Range inputRange, const QString *replacement, bool *cancelled = nullptr);
    // The view's find-selected-text commands.
    static void nextMatchForSelection(ZazodView *view, SearchDirection searchDirection);

    static void selectRange(ZazodView *view, const Penna::Range &range);
    // Moves the box's current text to the top of its history.
    static void addCurrentTextToHistory(QComboBox *combo);

    // The moving ranges that highlight matches and replacements now.
    const QList<Penna::MovingRange *> &highlightRanges() const { return m_hlRanges; }
    Penna::Attribute::Ptr highlightMatchAttribute() const { return m_highlightMatchAttribute; }
    Penna::Attribute::Ptr highlightReplacementAttribute() const { return m_highlightReplacementAttribute; }
    // Where incremental search starts.
    Penna::Cursor incrementalStart() const { return m_incInitCursor; }
    Ui_IncrementalSearchBar *incrementalForm() const { return m_incUi; }
    Ui_PowerSearchBar *powerForm() const { return m_powerUi; }

    // Puts the text into the pattern box without searching: a command that
    // hands its pattern to the bar leaves the cursor and selection alone.
    void presetSearchPattern(const QString &searchPattern);

public Q_SLOTS:
    void setSearchPattern(const QString &searchPattern);
    void setReplacementPattern(const QString &replacementPattern);
    void setSearchMode(ZazodSearchBar::SearchMode mode);
    void setSelectionOnly(bool selectionOnly);
    void setMatchCase(bool matchCase);

    void findNext();
    void findPrevious();
    void findAll();
    void replaceNext();
    void replaceAll();

    void enterPowerMode();
    void enterIncrementalMode();

    bool clearHighlights();
    void updateHighlightColors();
    void slotReadWriteChanged();

private Q_SLOTS:
    void onIncPatternChanged(const QString &pattern);
    void onMatchCaseToggled(bool matchCase);
    void onReturnPressed();
    void updateSelectionOnly();
    void updateIncInitCursor();
    void onPowerPatternChanged(const QString &pattern);
    void onPowerModeChanged(int index);
    void onPowerPatternContextMenuRequest();
    void onPowerPatternContextMenuRequest(const QPoint &pos);
    void onPowerReplacmentContextMenuRequest();
    void onPowerReplacmentContextMenuRequest(const QPoint &pos);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Drops the form that is up (remembering its options) and makes the
    // widget the next form is built into.
    void newFormWidget();
    void fixForSingleLine(Penna::Range &range, SearchDirection searchDirection);
    void selectRange2(const Penna::Range &range);
    void highlightMatch(const Penna::Range &range);
    void highlightReplacement(const Penna::Range &range);
    void highlight(const Penna::Range &range, const Penna::Attribute::Ptr &attribute);
    void indicateMatch(MatchResult matchResult);
    void updateMessage(QPointer<Penna::Message> &message, bool show, const QString &text,
                       Penna::Message::MessageType type, Penna::Message::MessagePosition position,
                       Penna::Message::AutoHideMode autoHideMode, int durationMs, bool blink);
    void showInfoMessage(const QString &text);
    void sendConfig();
    void backupConfig(bool ofPower);
    void givePatternFeedback();
    bool isPatternValid() const;
    // The check of the current pattern in the current mode, made once for
    // each pattern and mode however often it is asked for: a long
    // expression takes the engine a while to read.
    struct PatternCheck {
        QString pattern;
        int mode = -1;
        bool valid = false;
        // Why a regular expression is not valid, in the engine's words.
        QString error;
    };
    const PatternCheck &patternCheck() const;
    // Says why a regular expression the engine cannot take is not searched
    // and returns true; false, withdrawing that message, for any other.
    bool refuseInvalidRegExp();
    // The search mode of the power form; plain text without it.
    int searchModeIndex() const;
    // Watching the view's selection and cursor, cut while the bar selects.
    void connectSelectionChanged(bool on);
    void connectCursorPositionChanged(bool on);

    ZazodView *const m_view;
    ZazodViewConfig *const m_config;
    QList<Penna::MovingRange *> m_hlRanges;
    QPointer<Penna::Message> m_infoMessage;
    // Takes the "replacements made" message away when the replacement is undone.
    QMetaObject::Connection m_replaceUndoWatch;
    QPointer<Penna::Message> m_wrappedTopMessage;
    QPointer<Penna::Message> m_wrappedBottomMessage;
    QPointer<Penna::Message> m_notFoundMessage;
    QPointer<Penna::Message> m_invalidPatternMessage;
    mutable PatternCheck m_patternCheck;

    QVBoxLayout *m_layout = nullptr;
    QWidget *m_widget = nullptr;

    Ui_IncrementalSearchBar *m_incUi = nullptr;
    Penna::Cursor m_incInitCursor;

    Ui_PowerSearchBar *m_powerUi = nullptr;

    Penna::Attribute::Ptr m_highlightMatchAttribute;
    Penna::Attribute::Ptr m_highlightReplacementAttribute;

    // Each form's options while it is not up, and the carried flags.
    bool m_incHighlightAll = false; // flag 2
    bool m_incFromCursor = false; // flag 4
    bool m_incMatchCase = false; // flag 1
    bool m_powerMatchCase = false; // flag 8
    bool m_powerFromCursor = false; // flag 32
    bool m_powerHighlightAll = false; // flag 16
    unsigned m_powerMode = 0; // flags 128 to 1024
};

#endif
