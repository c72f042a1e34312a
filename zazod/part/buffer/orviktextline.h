#ifndef ORVIK_TEXTLINE_H
#define ORVIK_TEXTLINE_H

// One line of a document: its text, the attribute runs and context stack the
// highlighting leaves on it, and its line flags. Lines are owned by the
// buffer's blocks and shared by pointer (Zazod::TextLine) with everyone who
// reads them; edits change the shared object in place.

#include "orviktextlineedits.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>

namespace Zazod
{
class TextLineData
{
public:
    // Line flags.
    enum Flag : quint32 {
        HighlightContinues = 0x01,
        AutoWrapped = 0x02,
        FoldingStartAttribute = 0x04,
        FoldingStartIndentation = 0x08,
        Modified = 0x10,
        SavedOnDisk = 0x20,
    };

    // One run of text with one highlighting attribute.
    class Attribute
    {
    public:
        Attribute(int offset = 0, int length = 0, short attributeValue = 0, short foldingValue = 0)
            : offset(offset)
            , length(length)
            , attributeValue(attributeValue)
            , foldingValue(foldingValue)
        {
        }

        bool operator==(const Attribute &o) const
        {
            return offset == o.offset && length == o.length && attributeValue == o.attributeValue
                   && foldingValue == o.foldingValue;
        }

        int offset;
        int length;
        short attributeValue;
        // Folding marker of the run; 0 for none.
        short foldingValue;
    };

    TextLineData();
    explicit TextLineData(const QString &text);
    // A copy takes the text of a line whose edits are deferred as it reads.
    TextLineData(const TextLineData &other);
    TextLineData &operator=(const TextLineData &other);
    ~TextLineData();

    const QString &text() const
    {
        if (Q_UNLIKELY(m_held))
            TextLineEdits::release(this);
        return m_text;
    }
    // The text for in-place edits by the blocks.
    QString &textRef()
    {
        if (Q_UNLIKELY(m_held))
            TextLineEdits::release(this);
        return m_text;
    }
    int length() const { return Q_UNLIKELY(m_held) ? TextLineEdits::lengthOf(this) : m_text.length(); }
    // Part of the text; for a line whose edits are deferred, without
    // making its whole string.
    QString mid(int column, int length) const
    {
        return Q_UNLIKELY(m_held) ? TextLineEdits::midOf(this, column, length) : m_text.mid(column, length);
    }
    // The character at a column, a null character outside the text.
    QChar at(int column) const
    {
        const QString &t = text();
        return (column >= 0 && column < t.length()) ? t.at(column) : QChar();
    }

    const QVector<Attribute> &attributesList() const { return m_attributesList; }
    void clearAttributes() { m_attributesList.clear(); }
    // Appends a run, merged into the last one when both carry no folding
    // marker, share the attribute value and join without a gap.
    void addAttribute(const Attribute &attribute);
    // The attribute value at a column, 0 when no run covers it.
    short attribute(int column) const;

    const QVector<short> &contextStack() const { return m_contextStack; }
    void setContextStack(const QVector<short> &stack) { m_contextStack = stack; }

    quint32 flags() const { return m_flags; }
    bool hasFlag(Flag flag) const { return m_flags & flag; }
    // For the flags without rules; use the mark functions for the
    // modification flags.
    void setFlag(Flag flag, bool on = true);

    bool markedAsModified() const { return m_flags & Modified; }
    bool markedAsSavedOnDisk() const { return m_flags & SavedOnDisk; }
    // Modified sets 0x10 and clears 0x20; not modified clears 0x10 only.
    void markAsModified(bool modified);
    // Saved sets 0x20 and clears 0x10; not saved clears 0x20 only.
    void markAsSavedOnDisk(bool saved);

    bool hlLineContinue() const { return m_flags & HighlightContinues; }
    void setHlLineContinue(bool cont) { setFlag(HighlightContinues, cont); }
    bool isAutoWrapped() const { return m_flags & AutoWrapped; }
    void setAutoWrapped(bool wrapped) { setFlag(AutoWrapped, wrapped); }
    bool markedAsFoldingStartAttribute() const { return m_flags & FoldingStartAttribute; }
    bool markedAsFoldingStartIndentation() const { return m_flags & FoldingStartIndentation; }
    void markAsFoldingStartAttribute()
    {
        clearMarkedAsFoldingStart();
        setFlag(FoldingStartAttribute);
    }
    void markAsFoldingStartIndentation()
    {
        clearMarkedAsFoldingStart();
        setFlag(FoldingStartIndentation);
    }
    void clearMarkedAsFoldingStart() { m_flags &= ~quint32(FoldingStartAttribute | FoldingStartIndentation); }

    // Columns count UTF-16 code units from 0. White space is the Unicode
    // White_Space property; only the tab expands in virtual columns.
    int firstChar() const;
    int lastChar() const;
    int nextNonSpaceChar(int column) const;
    int previousNonSpaceChar(int column) const;
    QString leadingWhitespace() const;
    int indentDepth(int tabWidth) const;
    bool matchesAt(int column, const QString &match) const;
    int toVirtualColumn(int column, int tabWidth) const;
    int fromVirtualColumn(int column, int tabWidth) const;
    // The first column at or after from whose virtual column lies at least
    // width past from's; past the text every column is one wide. Unlike
    // fromVirtualColumn, a virtual column inside a tab answers the column
    // after the tab.
    int columnAfterVirtualWidth(int from, int width, int tabWidth) const;
    int virtualLength(int tabWidth) const;

private:
    friend class TextLineEdits;

    // Stale while the line is held by a buffer's deferred edits.
    mutable QString m_text;
    QVector<Attribute> m_attributesList;
    QVector<short> m_contextStack;
    quint32 m_flags = 0;
    // The text is held as pieces by TextLineEdits.
    mutable bool m_held = false;
};

// The shared handle of a line.
typedef QSharedPointer<TextLineData> TextLine;
}

Q_DECLARE_TYPEINFO(Zazod::TextLineData::Attribute, Q_PRIMITIVE_TYPE);

#endif
