#ifndef PENNA_DOCUMENTCURSOR_H
#define PENNA_DOCUMENTCURSOR_H

// A plain position bound to a document: it does not follow edits, but it can
// answer questions that need the text (start or end of its line, of the
// document) and step character by character across line ends. It reads the
// document only through lines(), lineLength() and documentEnd(). The editor
// component carries the implementation.

#include <penna/cursor.h>

namespace Penna
{
class Document;

class DocumentCursor
{
public:
    enum WrapBehavior {
        Wrap = 0, // moves cross line ends
        NoWrap = 1, // forward moves stay on the line, past its end if need be
    };

    // At the invalid position (-1, -1).
    explicit DocumentCursor(Document *document);
    // At that position, unchecked.
    DocumentCursor(Document *document, const Cursor &position);
    DocumentCursor(Document *document, int line, int column);
    DocumentCursor(const DocumentCursor &other);
    DocumentCursor &operator=(const DocumentCursor &other);
    ~DocumentCursor();

    Document *document() const;
    int line() const;
    int column() const;
    Cursor toCursor() const;
    operator Cursor() const;

    // Takes a valid position (line and column 0 or more); anything else
    // makes the cursor invalid.
    void setPosition(const Cursor &position);
    // Takes both unchecked.
    void setPosition(int line, int column);
    void setLine(int line);
    void setColumn(int column);

    // Moves the position into the text: a negative line to (0, 0), a line
    // past the text to the document end, a column past its line's end to
    // that end. A negative column on an existing line stays.
    void makeValid();

    // The position lies in the text and at the start (end) of its line.
    bool atStartOfLine() const;
    bool atEndOfLine() const;
    bool atStartOfDocument() const;
    bool atEndOfDocument() const;

    // Column 0 of the next (previous) line; false and no change when there
    // is none or the position is not usable.
    bool gotoNextLine();
    bool gotoPreviousLine();

    // Moves by that many characters (negative: backwards), a line end
    // counting as one character when moves wrap; backward moves always cross
    // line starts. False, and no change, when the document's start or end is
    // in the way or the position is invalid.
    bool move(int chars, WrapBehavior wrapBehavior = Wrap);

    friend bool operator==(const DocumentCursor &a, const DocumentCursor &b)
    {
        return a.m_document == b.m_document && a.m_position == b.m_position;
    }
    friend bool operator!=(const DocumentCursor &a, const DocumentCursor &b) { return !(a == b); }

private:
    // The position is a valid text position: in a line of the document, the
    // column at most the line's length.
    bool inText() const;

    Document *m_document;
    Cursor m_position;
};
}

#endif
