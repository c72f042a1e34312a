#ifndef ORVIK_TEXTCURSOR_H
#define ORVIK_TEXTCURSOR_H

// A moving cursor of a text buffer: registered in the block that holds its
// line, which moves it during every edit. Free cursors are owned by whoever
// created them; a range owns its two boundary cursors.

#include <penna/movingcursor.h>

namespace Zazod
{
class TextBlock;
class TextBuffer;
class TextRange;

class TextCursor : public Penna::MovingCursor
{
    friend class TextBlock;
    friend class TextBuffer;
    friend class TextRange;

public:
    TextCursor(TextBuffer &buffer, const Penna::Cursor &position, InsertBehavior insertBehavior);
    ~TextCursor() override;

    void setInsertBehavior(InsertBehavior insertBehavior) override;
    InsertBehavior insertBehavior() const override;
    Penna::Document *document() const override;
    Penna::MovingRange *range() const override;
    // An invalid position, or one outside the buffer, makes the cursor
    // invalid. The column is kept as given, also past the line end.
    void setPosition(const Penna::Cursor &position) override;
    int line() const override;
    int column() const override { return m_column; }

    using Penna::MovingCursor::setPosition;

    TextBuffer &textBuffer() const { return m_buffer; }
    TextRange *textRange() const { return m_range; }
    TextBlock *block() const { return m_block; }
    int lineInBlock() const { return m_line; }
    bool moveOnInsert() const { return m_moveOnInsert; }

private:
    // A boundary of a range.
    TextCursor(TextBuffer &buffer, TextRange *range, const Penna::Cursor &position, InsertBehavior insertBehavior);

    void place(const Penna::Cursor &position, bool init);
    // Takes over another cursor's block, line and column (range cursors).
    void setPosition(const TextCursor &position);

    TextBuffer &m_buffer;
    TextRange *m_range = nullptr;
    TextBlock *m_block = nullptr;
    int m_line = -1;
    int m_column = -1;
    bool m_moveOnInsert = false;
};
}

#endif
