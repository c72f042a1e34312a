#ifndef ORVIK_TEXTBUFFER_H
#define ORVIK_TEXTBUFFER_H

// The text of one document as lines in blocks. The single place where text
// changes, through four elementary edits (split a line, join two lines,
// insert text, remove text); keeps the revision, the history, nested edit
// transactions and the registries of moving cursors and ranges. Owned by the
// document (or, in tests, by its creator).

#include "orviktexthistory.h"
#include "orviktextline.h"
#include "orviktextlinerun.h"

#include <penna/cursor.h>
#include <penna/range.h>

#include <vencodingprober.h>

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QIODevice;
class QTextCodec;

class ZazodDocument;

namespace Penna
{
class View;
}

namespace Zazod
{
class TextBlock;
class TextCursor;
class TextDigester;
class TextRange;

class TextBuffer : public QObject
{
    Q_OBJECT
    friend class TextBlock;
    friend class TextCursor;
    friend class TextRange;

public:
    explicit TextBuffer(ZazodDocument *parent, int blockSize = 64);
    ~TextBuffer() override;

    virtual void clear();

    // Reads the file, trying the codec, then the byte-order mark or the
    // prober, then the fallback codec, then the codec again accepting
    // errors (only the codec, accepting errors, when it is enforced). False
    // when the file cannot be read; the buffer then holds one empty line.
    // Sets tooLongLinesWrapped when a line was split, never clears it.
    virtual bool load(const QString &filename, bool &encodingErrors, bool &tooLongLinesWrapped, bool enforceTextCodec);
    // Writes the lines with the codec, byte-order mark and line ends; true
    // when the file was written and committed.
    virtual bool save(const QString &filename);
    // The bytes a save would write, before any compression: the codec, the
    // byte-order mark, the end-of-line mode and the newline at the end.
    QByteArray encodedText() const;

    int lines() const { return m_lines; }
    // The line's shared data. A line outside [0, lines()[ stops the process.
    TextLine line(int line) const;
    // The same line's data without taking a share of it: valid until the
    // line is next changed.
    const TextLineData *lineData(int line) const;
    QString text() const;
    // The texts of the lines from..to, both inside the buffer.
    QStringList lineTexts(int from, int to) const;
    int blockForLine(int line) const;

    virtual bool startEditing();
    virtual bool finishEditing();
    int editingTransactions() const { return m_editingTransactions; }
    bool editingChangedBuffer() const { return m_editingLastRevision != m_revision; }
    bool editingChangedNumberOfLines() const { return m_editingLastLines != m_lines; }
    int editingMinimalLineChanged() const { return m_editingMinimalLineChanged; }
    int editingMaximalLineChanged() const { return m_editingMaximalLineChanged; }

    // Between these two, the edits of long lines are held as pieces and a
    // line's string is made only when it is read or at the end: a journal
    // replay edits one long line many times without reading it. They nest.
    void beginDeferredLineEdits();
    void endDeferredLineEdits();
    // The pieces while edits are deferred, else null.
    TextLineEdits *deferredLineEdits() const { return m_deferredLineEdits.get(); }

    // Callers keep positions and lines inside the buffer; columns of
    // wrapLine/insertText between 0 and the line length; inserted text
    // without line breaks; removed ranges on one line inside it; no
    // unwrapLine(0).
    virtual void wrapLine(const Penna::Cursor &position);
    virtual void unwrapLine(int line);
    virtual void insertText(const Penna::Cursor &position, const QString &text);
    virtual void removeText(const Penna::Range &range);

    // Joining the next line onto a line the way the document joins lines:
    // the next line's leading white space goes and a space goes in at its
    // start unless the line is empty or ends in white space; a blank next
    // line leaves nothing. How many characters go, and whether a space
    // goes in.
    static void joinEdits(const TextLineData *line, const TextLineData *next, int &removed, bool &space);
    // Told of each join of joinLines before it, with both lines as they
    // stand and the edits joinEdits gives.
    using JoinObserver =
        std::function<void(const TextLineData *line, const TextLineData *next, int removed, bool space)>;
    // Up to count such joins onto line, of the lines after it in its block,
    // in one pass: the same text, line markers, history entries and
    // revisions as the edits made one by one. Only while none of the edit
    // signals has a receiver and no cursor stands in the block; the number
    // of lines joined, 0 when none could be joined so.
    virtual int joinLines(int line, int count, const JoinObserver &observer);

    // Removes the whole lines from..to (0 <= from <= to < lines(), and
    // more than one line) in one edit: the same text, line markers, cursors
    // and ranges as removing the text of each line, last line first, and
    // then joining the emptied lines away (each line after them joins onto
    // them; at the end of the buffer they join onto the line before, and of
    // a whole buffer one empty line stays). One history entry and one
    // revision; announced by linesRemoved alone. The lines' data as they
    // were go to removedLines when given.
    virtual void removeLines(int from, int to, QVector<TextLine> *removedLines = nullptr);
    // Puts the lines in before line at (0 <= at <= lines()) in one edit:
    // the same text, line markers, cursors and ranges as putting each one in
    // by itself, first to last: the line before split at its end (at 0,
    // line 0 split at its start) and the line's text put in on the new line.
    // The buffer takes the line objects as they are, with their markers.
    // One history entry and one revision; announced by linesInserted alone.
    virtual void insertLines(int at, QVector<TextLine> lines);
    // The same edit for lines kept as a load keeps them (a journal's
    // lines): the run's text goes into blocks of their own without a copy,
    // and their line objects are made on demand, with the run's markers.
    virtual void insertLines(int at, TextLineRun lines);

    qint64 revision() const { return m_revision; }
    TextHistory &history() { return m_history; }
    const TextHistory &history() const { return m_history; }

    void invalidateRanges();
    QList<TextRange *> rangesForLine(int line, Penna::View *view, bool rangesWithAttributeOnly) const;
    // Whether the range is alive (a pointer not in the set is a deleted range).
    bool isValidTextRange(TextRange *range) const { return m_ranges.contains(range); }
    const QSet<TextRange *> &ranges() const { return m_ranges; }
    const QSet<TextCursor *> &invalidCursors() const { return m_invalidCursors; }
    void notifyAboutRangeChange(Penna::View *view, int startLine, int endLine, bool rangeWithAttribute);

    void markModifiedLinesAsSaved();
    // Takes the modified and saved marks off every line, as a load leaves
    // them; lines whose object was never made are not made for it.
    void clearModificationMarks();
    void debugPrint(const QString &title) const;

    ZazodDocument *document() const { return m_document; }
    int blockSize() const { return m_blockSize; }
    // The arena of the running load with room for at least needed
    // characters; for the blocks taking loaded lines.
    std::shared_ptr<TextArena> loadArena(int needed);
    const QVector<TextBlock *> &blocks() const { return m_blocks; }

    // Settings for loading and saving.
    QTextCodec *textCodec() const { return m_textCodec; }
    // A UTF-16 or UTF-32 codec also turns the byte-order mark on.
    void setTextCodec(QTextCodec *codec);
    QTextCodec *fallbackTextCodec() const { return m_fallbackTextCodec; }
    void setFallbackTextCodec(QTextCodec *codec) { m_fallbackTextCodec = codec; }
    VEncodingProber::ProberType encodingProberType() const { return m_encodingProberType; }
    void setEncodingProberType(VEncodingProber::ProberType type) { m_encodingProberType = type; }
    // The MD5 hash of the file's bytes as last loaded or saved (decompressed).
    const QByteArray &digest() const { return m_digest; }
    void setDigest(const QByteArray &digest) { m_digest = digest; }
    bool generateByteOrderMark() const { return m_generateByteOrderMark; }
    void setGenerateByteOrderMark(bool generate) { m_generateByteOrderMark = generate; }
    int endOfLineMode() const { return m_endOfLineMode; }
    void setEndOfLineMode(int mode) { m_endOfLineMode = mode; }
    bool newLineAtEof() const { return m_newLineAtEof; }
    void setNewLineAtEof(bool newLine) { m_newLineAtEof = newLine; }
    int lineLengthLimit() const { return m_lineLengthLimit; }
    void setLineLengthLimit(int limit) { m_lineLengthLimit = limit; }
    QString mimeTypeForFilterDev() const { return m_mimeTypeForFilterDev; }

Q_SIGNALS:
    void cleared();
    void loaded(const QString &filename, bool encodingErrors);
    void saved(const QString &filename);
    void editingStarted();
    void editingFinished();
    void lineWrapped(const Penna::Cursor &position);
    void lineUnwrapped(int line);
    void textInserted(const Penna::Cursor &position, const QString &text);
    void textRemoved(const Penna::Range &range, const QString &text);
    // After removeLines(from, to): the lines from..to are gone; the line
    // after them took the place of line from, or at the end of the buffer
    // the line before them (line 0, emptied, of a whole buffer) stays.
    void linesRemoved(int from, int to);
    // After insertLines: the lines from..to are new, the line that stood at
    // from follows them.
    void linesInserted(int from, int to);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    // The edit signals that ever had a receiver. One nobody listens to is
    // not emitted: emitting it costs about a tenth of a small edit.
    enum EditSignal {
        LineWrappedSignal = 1,
        LineUnwrappedSignal = 2,
        TextInsertedSignal = 4,
        TextRemovedSignal = 8,
        LinesRemovedSignal = 16,
        LinesInsertedSignal = 32,
    };
    int m_connectedEditSignals = 0;

    // Start lines are kept for a prefix of the blocks only: an edit that
    // changes a block's number of lines shortens the prefix to that block,
    // and a read beyond it extends the prefix up to the block read.
    int startLineOfBlock(int index) const;
    // The block's place in the list, found near where it last stood.
    int blockIndex(const TextBlock *block) const;
    // Every change of a block's number of lines is told here.
    void blockLinesChanged(const TextBlock *block);
    void insertBlockAfter(const TextBlock *block, TextBlock *newBlock);
    void removeBlock(int index);
    // The hints of the blocks moved since the last renumbering are set anew
    // once enough splits and merges have happened.
    void blocksMoved(int fromIndex);
    void balanceBlock(int index);
    // The edit of both insertLines: lengthOf(j) the length of line j of
    // the run, place(block, index, split line) putting the lines in before
    // the block's line index and giving back the blocks to add after it.
    template <typename Length, typename Place>
    void insertLineRun(int at, int count, const Length &lengthOf, const Place &place);
    // The history entries, revisions and changed lines of one join of
    // joinLines, as its edits would record them.
    void recordJoinEdits(int line, int removed, bool space, int nextLength, int lineLength);
    // The revision and the changed lines of the transaction after the text
    // of a line changed, and after a line joined the one before it.
    void lineTextEdited(int line);
    void lineJoinedPrevious(int line);
    TextBlock *blockAt(int line) const { return m_blocks.at(blockForLine(line)); }
    // Drops every block but the first and empties that one.
    void clearForLoad();
    void appendLoadedLine(const QChar *text, int length);
    void appendLoadedLines(const QChar *text, const int *offsets, const int *lengths, int count);
    void appendEmptyLoadedLines(int count);
    // Puts count lines of a load into the last block and into the blocks it
    // adds after it, fill(block, lines) putting in each block's share.
    template <typename Fill> void appendLoaded(int count, const Fill &fill);
    // The tries of a load, each with its codec, after the buffer was cleared.
    bool loadTries(const QString &filename, bool &encodingErrors, bool &tooLongLinesWrapped, bool enforceTextCodec);
    // Appends the front of a line over the length limit as lines of at
    // most the limit; returns the rest, its length left in length.
    const QChar *appendOverlongLine(const QChar *text, int &length, bool &tooLongLinesWrapped);
    // Encodes and, for a compressed type unless compress is off, compresses
    // the lines into device, handing the bytes before compression to the
    // digester when there is one.
    bool writeContent(QIODevice *device, bool compress = true, TextDigester *digester = nullptr) const;

    QByteArray m_digest;
    ZazodDocument *m_document;
    TextHistory m_history;
    const int m_blockSize;
    QVector<TextBlock *> m_blocks;
    // Per block, beside m_blocks: its start line (right up to
    // m_validStartLines) and its number of lines.
    mutable QVector<int> m_startLines;
    QVector<int> m_blockLines;
    mutable int m_validStartLines = 0;
    int m_movedBlocksFrom = 0;
    int m_blockMoves = 0;
    int m_lines = 0;
    // The arena the running load fills; the characters the load still
    // expects beyond it, from the file's size (-1 once past them); the size
    // of the next arena past them.
    std::shared_ptr<TextArena> m_loadArena;
    // The largest arena of a load: an edited document then holds little
    // loaded text that no line shows any more.
    static constexpr qint64 maxLoadArenaCharacters = qint64(8) << 20;
    TextArenaSizes m_arenaSizes{maxLoadArenaCharacters};
    mutable int m_lastUsedBlock = 0;
    qint64 m_revision = 0;
    int m_editingTransactions = 0;
    std::unique_ptr<TextLineEdits> m_deferredLineEdits;
    int m_deferredLineEditsDepth = 0;
    qint64 m_editingLastRevision = 0;
    int m_editingLastLines = 0;
    int m_editingMinimalLineChanged = -1;
    int m_editingMaximalLineChanged = -1;
    QSet<TextCursor *> m_invalidCursors;
    QSet<TextRange *> m_ranges;
    VEncodingProber::ProberType m_encodingProberType = VEncodingProber::Universal;
    QTextCodec *m_fallbackTextCodec = nullptr;
    QTextCodec *m_textCodec = nullptr;
    QString m_mimeTypeForFilterDev;
    bool m_generateByteOrderMark = false;
    int m_endOfLineMode = 0;
    bool m_newLineAtEof = false;
    int m_lineLengthLimit = 4096;
};
}

#endif
