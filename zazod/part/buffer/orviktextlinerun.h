#ifndef ORVIK_TEXTLINERUN_H
#define ORVIK_TEXTLINERUN_H

// Whole lines on their way into a text buffer in one edit, kept the way a
// load keeps lines: their text back to back in arenas, a block's share of
// lines in one piece of one arena, and no line object yet. Filled by its
// maker (a journal's replay), then handed to TextBuffer::insertLines, whose
// blocks take the arenas over without copying the text.

#include "orviktextarena.h"

#include <QChar>
#include <QString>
#include <QVector>

#include <memory>

namespace Zazod
{
class TextBuffer;

class TextLineRun
{
    friend class TextBuffer;

public:
    // Pieces of pieceLines lines each (the block size of the buffer the run
    // goes to); lines made from the run carry lineFlags (the modification
    // flags of TextLineData). expectedCharacters, when not -1, bounds the
    // characters still to come and so the arenas' size.
    TextLineRun(int pieceLines, quint32 lineFlags, qint64 expectedCharacters = -1);
    ~TextLineRun();
    TextLineRun(TextLineRun &&) noexcept;
    TextLineRun &operator=(TextLineRun &&) noexcept;
    TextLineRun(const TextLineRun &) = delete;
    TextLineRun &operator=(const TextLineRun &) = delete;

    // Room for this many lines in all, so that filling the run does not
    // leave the heap with the smaller rooms it outgrew.
    void reserve(int lines);
    void append(const QChar *text, int length);
    // Appends the text decoded from UTF-8 as QString::fromUtf8 decodes it.
    void appendUtf8(const char *bytes, int size);

    int lines() const { return m_ends.size(); }
    bool isEmpty() const { return m_ends.isEmpty(); }
    int lengthOf(int line) const { return m_ends.at(line) - startOf(line); }
    QString textOf(int line) const;
    quint32 lineFlags() const { return m_lineFlags; }
    int pieceLines() const { return m_pieceLines; }

private:
    // The lines of piece k are k * pieceLines up to the next piece's first;
    // their text lies in one arena from text on.
    struct Piece {
        std::shared_ptr<TextArena> arena;
        const QChar *text = nullptr;
    };

    int startOf(int line) const { return line % m_pieceLines == 0 ? 0 : m_ends.at(line - 1); }
    // Room for length more characters at the end of the last piece, which
    // stays in one piece of one arena; where they go.
    QChar *take(int length);

    int m_pieceLines;
    quint32 m_lineFlags;
    TextArenaSizes m_arenaSizes;
    std::shared_ptr<TextArena> m_arena;
    QVector<Piece> m_pieces;
    // Where each line's text ends, from the start of its piece's text.
    QVector<int> m_ends;
};
}

#endif
