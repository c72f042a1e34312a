#ifndef ORVIK_VINORMALMODE_H
#define ORVIK_VINORMALMODE_H

// The handler of a view's vi normal mode, owned by the view's vi controller.
// Its parser turns keys into counts, register prefixes, commands,
// operators and motions; commands and motions are member functions without
// arguments, bound to key patterns by its tables.

#include "orvikvimodebase.h"

#include <penna/attribute.h>
#include <penna/document.h>

#include <QHash>
#include <QRegExp>
#include <QSet>
#include <QVector>

#include <vector>

class ZazodDocument;
class ZazodViCommand;
class ZazodViMotion;

namespace Penna
{
class MovingRange;
}

class ZazodViNormalMode : public ZazodViModeBase
{
    Q_OBJECT

public:
    ZazodViNormalMode(ZazodViInputModeManager *viInputModeManager, ZazodView *view, ZazodViewInternal *viewInternal);
    ~ZazodViNormalMode() override;

    bool handleKeypress(const QKeyEvent *e) override;

    // Forgets the pending command.
    void resetParser();
    // Ends the pending command and the range of the last one.
    virtual void reset();
    // Moves the cursor to the end of a motion's range.
    virtual void goToPos(const ZazodViRange &r);

    // A lone "f", "t", "F", "T", "r", "q" or "@" waits for a character or a
    // register name.
    bool waitingForRegisterOrCharToSearch() const;
    bool commandSearchForward();
    bool commandSearchBackward();
    // Runs a complete command and keeps the bookkeeping around it.
    void executeCommand(const ZazodViCommand *cmd);
    OperationMode getOperationMode() const;

    // The column of the first non-blank of a line (the cursor's for a
    // negative line); 0 for a blank line.
    int getFirstNonBlank(int line = -1) const;

    // The document's changes keep the marks "[", "]" and ".".
    void beginMonitoringDocumentChanges();
    // The yank highlight of the view's normal mode.
    QSet<Penna::MovingRange *> &highlightedYankForDocument();
    // Replaces the yank highlight by one over range (a part per line for a
    // block).
    void highlightYank(const ZazodViRange &range, OperationMode mode = CharWise);
    void addHighlightYank(const Penna::Range &range);

    enum PasteLocation { PasteBefore = 0, PasteAfter = 1 };
    // Pastes the chosen register (count times); false when it is empty.
    bool paste(PasteLocation pasteLocation, bool isgPaste, bool isIndentedPaste);
    // Where the cursor would stand just after text inserted at pos.
    static Penna::Cursor cursorPosAtEndOfPaste(const Penna::Cursor &pos, const QString &text);

    const std::vector<ZazodViCommand *> &commands() const { return m_commands; }
    const std::vector<ZazodViMotion *> &motions() const { return m_motions; }
    Penna::Cursor searchStartPosition() const { return m_positionWhenIncrementalSearchBegan; }
    bool isUndoInProgress() const { return m_isUndo; }

    // ---- commands
    bool commandEnterInsertMode();
    bool commandEnterInsertModeAppend();
    bool commandEnterInsertModeAppendEOL();
    bool commandEnterInsertModeBeforeFirstNonBlankInLine();
    bool commandEnterInsertModeLast();
    bool commandEnterVisualMode();
    bool commandEnterVisualLineMode();
    bool commandEnterVisualBlockMode();
    bool commandReselectVisual();
    bool commandOpenNewLineUnder();
    bool commandOpenNewLineOver();
    bool commandJoinLines();
    bool commandChange();
    bool commandChangeToEOL();
    bool commandChangeLine();
    bool commandSubstituteChar();
    bool commandSubstituteLine();
    bool commandDeleteLine();
    bool commandDelete();
    bool commandDeleteToEOL();
    bool commandDeleteChar();
    bool commandDeleteCharBackward();
    bool commandMakeLowercase();
    bool commandMakeLowercaseLine();
    bool commandMakeUppercase();
    bool commandMakeUppercaseLine();
    bool commandYank();
    bool commandYankLine();
    bool commandYankToEOL();
    bool commandPaste();
    bool commandPasteBefore();
    bool commandgPaste();
    bool commandgPasteBefore();
    bool commandIndentedPaste();
    bool commandIndentedPasteBefore();
    bool commandPrependToBlock();
    bool commandAppendToBlock();
    bool commandReplaceCharacter();
    bool commandEnterReplaceMode();
    bool commandSwitchToCmdLine();
    bool commandUndo();
    bool commandRedo();
    bool commandSetMark();
    bool commandIndentLine();
    bool commandUnindentLine();
    bool commandIndentLines();
    bool commandUnindentLines();
    bool commandScrollPageDown();
    bool commandScrollPageUp();
    bool commandScrollHalfPageUp();
    bool commandScrollHalfPageDown();
    bool commandCenterViewOnNonBlank();
    bool commandCenterViewOnCursor();
    bool commandTopViewOnNonBlank();
    bool commandTopViewOnCursor();
    bool commandBottomViewOnNonBlank();
    bool commandBottomViewOnCursor();
    bool commandPrintCharacterCode();
    bool commandRepeatLastChange();
    bool commandAlignLine();
    bool commandAlignLines();
    bool commandChangeCase();
    bool commandChangeCaseRange();
    bool commandChangeCaseLine();
    bool commandAddToNumber();
    bool commandSubtractFromNumber();
    bool commandGoToPrevJump();
    bool commandGoToNextJump();
    bool commandSwitchToLeftView();
    bool commandSwitchToDownView();
    bool commandSwitchToUpView();
    bool commandSwitchToRightView();
    bool commandSwitchToNextView();
    bool commandSplitHoriz();
    bool commandSplitVert();
    bool commandSwitchToNextTab();
    bool commandSwitchToPrevTab();
    bool commandFormatLine();
    bool commandFormatLines();
    bool commandExpandLocal();
    bool commandCollapseLocal();
    bool commandToggleRegionVisibility();
    bool commandExpandAll();
    bool commandCollapseToplevelNodes();
    bool commandStartRecordingMacro();
    bool commandReplayMacro();
    bool commandCloseWrite();
    bool commandCloseNocheck();
    // Visual modes only: "o" swaps the selection's ends; Control+C and
    // Control+[ leave the mode with the cursor where it is.
    bool commandToOtherEnd();
    bool commandAbort();

    // The join of "J" and the join and wrap of "gq" on given lines.
    void joinLines(unsigned int from, unsigned int to) const;
    void reformatLines(unsigned int from, unsigned int to) const;

    // ---- motions
    ZazodViRange motionLeft();
    ZazodViRange motionRight();
    ZazodViRange motionDown();
    ZazodViRange motionUp();
    ZazodViRange motionDownToFirstNonBlank();
    ZazodViRange motionUpToFirstNonBlank();
    ZazodViRange motionPageDown();
    ZazodViRange motionPageUp();
    ZazodViRange motionWordForward();
    ZazodViRange motionWordBackward();
    ZazodViRange motionWORDForward();
    ZazodViRange motionWORDBackward();
    ZazodViRange motionToEndOfWord();
    ZazodViRange motionToEndOfWORD();
    ZazodViRange motionToEndOfPrevWord();
    ZazodViRange motionToEndOfPrevWORD();
    ZazodViRange motionToEOL();
    ZazodViRange motionToColumn0();
    ZazodViRange motionToFirstCharacterOfLine();
    ZazodViRange motionFindChar();
    ZazodViRange motionFindCharBackward();
    ZazodViRange motionToChar();
    ZazodViRange motionToCharBackward();
    ZazodViRange motionRepeatlastTF();
    ZazodViRange motionRepeatlastTFBackward();
    ZazodViRange motionFindNext();
    ZazodViRange motionFindPrev();
    ZazodViRange motionToLineFirst();
    ZazodViRange motionToLineLast();
    ZazodViRange motionToScreenColumn();
    ZazodViRange motionToMatchingItem();
    ZazodViRange motionToMark();
    ZazodViRange motionToMarkLine();
    ZazodViRange motionToPreviousBraceBlockStart();
    ZazodViRange motionToNextBraceBlockStart();
    ZazodViRange motionToPreviousBraceBlockEnd();
    ZazodViRange motionToNextBraceBlockEnd();
    ZazodViRange motionToNextOccurrence();
    ZazodViRange motionToPrevOccurrence();
    ZazodViRange motionToFirstLineOfWindow();
    ZazodViRange motionToMiddleLineOfWindow();
    ZazodViRange motionToLastLineOfWindow();
    ZazodViRange motionToNextVisualLine();
    ZazodViRange motionToPrevVisualLine();
    ZazodViRange motionToPreviousSentence();
    ZazodViRange motionToNextSentence();
    ZazodViRange motionToBeforeParagraph();
    ZazodViRange motionToAfterParagraph();
    ZazodViRange motionToIncrementalSearchMatch();

    // ---- text objects
    ZazodViRange textObjectInnerWord();
    ZazodViRange textObjectAWord();
    ZazodViRange textObjectInnerWORD();
    ZazodViRange textObjectAWORD();
    ZazodViRange textObjectInnerSentence();
    ZazodViRange textObjectASentence();
    ZazodViRange textObjectInnerParagraph();
    ZazodViRange textObjectAParagraph();
    ZazodViRange textObjectInnerQuoteDouble();
    ZazodViRange textObjectAQuoteDouble();
    ZazodViRange textObjectInnerQuoteSingle();
    ZazodViRange textObjectAQuoteSingle();
    ZazodViRange textObjectInnerBackQuote();
    ZazodViRange textObjectABackQuote();
    ZazodViRange textObjectInnerParen();
    ZazodViRange textObjectAParen();
    ZazodViRange textObjectInnerCurlyBracket();
    ZazodViRange textObjectACurlyBracket();
    ZazodViRange textObjectInnerInequalitySign();
    ZazodViRange textObjectAInequalitySign();
    ZazodViRange textObjectInnerBracket();
    ZazodViRange textObjectABracket();
    ZazodViRange textObjectInnerComma();
    ZazodViRange textObjectAComma();

    // Finds where on a line a bracket or an item of the matching-item
    // table starts.
    QRegExp generateMatchingItemRegex() const;
    // The start of the sentence at the cursor, and the end of the sentence
    // at or after it.
    Penna::Cursor findSentenceStart();
    Penna::Cursor findSentenceEnd();
    // The first and last line of the paragraph (or run of empty lines) at
    // the cursor.
    Penna::Cursor findParagraphStart();
    Penna::Cursor findParagraphEnd();

public Q_SLOTS:
    void textInserted(Penna::Document *document, Penna::Range range);
    void textRemoved(Penna::Document *document, Penna::Range range);
    void undoBeginning();
    void undoEnded();
    void updateYankHighlightAttrib();
    void clearYankHighlight();
    void aboutToDeleteMovingInterfaceContent();

protected:
    // Registers the table of commands and motions.
    void initializeCommands();
    // Deletes the records of both tables.
    void clearCommands();

    QString m_keys;
    int m_countTemp = 0;
    std::vector<ZazodViCommand *> m_commands;
    std::vector<ZazodViMotion *> m_motions;
    std::vector<int> m_matchingCommands;
    std::vector<int> m_matchingMotions;
    QVector<int> m_awaitingMotionOrTextObject;
    int m_motionOperatorIndex = 0;
    bool m_linewiseCommand = true;
    bool m_commandWithMotion = false;
    bool m_lastMotionWasLinewiseInnerBlock = false;
    bool m_motionCanChangeWholeVisualModeSelection = false;
    bool m_commandShouldKeepSelection = false;
    bool m_deleteCommand = false;
    bool m_pendingResetIsDueToExit = false;
    Penna::Cursor m_positionWhenIncrementalSearchBegan;
    Penna::Cursor m_currentChangeEndMarker = Penna::Cursor::invalid();
    bool m_isUndo = false;
    QHash<QString, QString> m_matchingItems;
    QRegExp m_matchItemRegex;
    QChar m_defaultRegister;
    int m_scrollCountLimit = 1000;

    // The last "f", "F", "t" or "T", with its operator keys.
    QString m_lastTFcommand;
    // ";" or "," repeats a find: "t" and "T" start one column further.
    bool m_isRepeatedTFcommand = false;

    QSet<Penna::MovingRange *> m_highlightedYanks;
    Penna::Attribute::Ptr m_highlightYankAttribute;

private:
    typedef Penna::Cursor (ZazodViModeBase::*Finder)(int fromLine, int fromColumn, bool onlyCurrentLine) const;
    // count word (WORD) ends back; (0, 0) when none is left.
    ZazodViRange backToEndOf(Finder finder);
    // ";" and "," (reverse): the last find-character motion again.
    ZazodViRange repeatLastTF(bool reverse);
    // A motion run with the operator that waits for it.
    bool runMotionWithOperator(const ZazodViMotion *motion);
    // A motion run on its own.
    bool runMotion(const ZazodViMotion *motion);
    // A range that finds nothing.
    static ZazodViRange invalidRange();
    // Sets a change mark that is never shown.
    void setChangeMark(QChar mark, const Penna::Cursor &position, bool moveOnInsert = true);
    Penna::Cursor markPosition(QChar mark) const;
    // The lines from the cursor's that a count reaches, never past the end.
    int countedLines() const;
    // x, X: count whole characters after (before) the cursor, or the
    // pending range.
    ZazodViRange characterRange(bool backward) const;
    OperationMode characterOperationMode() const;
    // The narrowest argument around the cursor; invalid outside any.
    ZazodViRange textObjectComma(bool inner) const;
    // Narrows range to candidate when the candidate holds the cursor;
    // whether it did.
    bool shrinkRangeAroundCursor(ZazodViRange &range, const ZazodViRange &candidate) const;
    // The word objects with the word or the WORD finders.
    ZazodViRange innerWordObject(bool bigWord);
    ZazodViRange aWordObject(bool bigWord);
    // The case of a character toggled by its Unicode category.
    static QString toggleCase(const QString &text);
    // The text of the command range for a case change, and its
    // replacement by the changed text.
    void replaceCommandRange(const QString &text, OperationMode mode);
    // Replaces the text of range (oldText) by newText; text with the same
    // lines is replaced line by line, only where a line changed, so that a
    // change over many lines never takes the lines out and back in.
    void replaceInPlace(const Penna::Range &range, const QString &oldText, const QString &newText, bool block);
    // gu, gU: the command range in lower or upper case.
    void convertCommandRange(bool upper);
    // The brace-block motions: count lines on that side starting with c.
    ZazodViRange braceBlock(QChar c, bool forward);
    // The word-occurrence motions "*" and "#".
    ZazodViRange wordOccurrence(bool backwards);
    // o, O: insert mode on the line just opened.
    bool startInsertOnNewLine();
    // >, < over the command range's lines by that many levels.
    void shiftCommandRange(int levels);
    // After "v" or "V" switched between visual modes by a key.
    void reselectAfterSwitch(bool switching);
};

#endif
