#ifndef ORVIK_TEXTRANGE_H
#define ORVIK_TEXTRANGE_H

// A moving range of a text buffer: two boundary cursors that follow every
// edit, plus what views need to paint it. Registered in the buffer and cached
// in the blocks its lines touch; owned by whoever created it.

#include "orviktextcursor.h"

#include <penna/movingrange.h>

namespace Zazod
{
class TextBlock;
class TextBuffer;

class TextRange : public Penna::MovingRange
{
    friend class TextBlock;
    friend class TextBuffer;

public:
    TextRange(TextBuffer &buffer, const Penna::Range &range, InsertBehaviors insertBehavior,
              EmptyBehavior emptyBehavior = AllowEmpty);
    ~TextRange() override;

    void setInsertBehaviors(InsertBehaviors insertBehaviors) override;
    InsertBehaviors insertBehaviors() const override;
    void setEmptyBehavior(EmptyBehavior emptyBehavior) override;
    EmptyBehavior emptyBehavior() const override { return m_invalidateIfEmpty ? InvalidateIfEmpty : AllowEmpty; }
    Penna::Document *document() const override;
    void setRange(const Penna::Range &range) override;
    using Penna::MovingRange::setRange;
    const Penna::MovingCursor &start() const override { return m_start; }
    const Penna::MovingCursor &end() const override { return m_end; }
    Penna::View *view() const override { return m_view; }
    void setView(Penna::View *view) override;
    Penna::Attribute::Ptr attribute() const override { return m_attribute; }
    void setAttribute(Penna::Attribute::Ptr attribute) override;
    bool attributeOnlyForViews() const override { return m_attributeOnlyForViews; }
    void setAttributeOnlyForViews(bool onlyForViews) override { m_attributeOnlyForViews = onlyForViews; }
    Penna::MovingRangeFeedback *feedback() const override { return m_feedback; }
    void setFeedback(Penna::MovingRangeFeedback *feedback) override;
    qreal zDepth() const override { return m_zDepth; }
    void setZDepth(qreal zDepth) override;

    const TextCursor &startInternal() const { return m_start; }
    const TextCursor &endInternal() const { return m_end; }
    Penna::Range toRange() const { return Penna::Range(m_start.toCursor(), m_end.toCursor()); }
    operator Penna::Range() const { return toRange(); }

    // Re-establishes the invariants after the boundaries moved; -1 for old
    // lines that are not known. endsOnly: the ends moved by an edit inside
    // their blocks, the only blocks whose lookup can then have changed;
    // editedBlock, when given, is the one block the edit changed and so the
    // only one whose lookup of this range can have changed.
    void checkValidity(int oldStartLine = -1, int oldEndLine = -1, bool notifyAboutChange = true, bool endsOnly = false,
                       TextBlock *editedBlock = nullptr);

private:
    void fixLookup(int oldStartLine, int oldEndLine, int startLine, int endLine, bool endsOnly = false,
                   TextBlock *editedBlock = nullptr);
    void notifyViews(Penna::View *view, bool rangeWithAttribute);

    TextBuffer &m_buffer;
    TextCursor m_start;
    TextCursor m_end;
    Penna::View *m_view = nullptr;
    Penna::Attribute::Ptr m_attribute;
    Penna::MovingRangeFeedback *m_feedback = nullptr;
    qreal m_zDepth = 0.0;
    bool m_attributeOnlyForViews = false;
    bool m_invalidateIfEmpty;
};
}

#endif
