// The document cursor of the editor interface, carried by the editor
// component for hosts and plug-ins.

#include <penna/document.h>
#include <penna/documentcursor.h>

namespace Penna
{
// Starts out invalid, so move and gotoNextLine return false until a position is set.
DocumentCursor::DocumentCursor(Document *document)
    : m_document(document)
    , m_position(Cursor::invalid())
{
}

DocumentCursor::DocumentCursor(Document *document, const Cursor &position)
    : m_document(document)
    , m_position(position)
{
}

DocumentCursor::DocumentCursor(Document *document, int line, int column)
    : m_document(document)
    , m_position(line, column)
{
}

DocumentCursor::DocumentCursor(const DocumentCursor &other) = default;
DocumentCursor &DocumentCursor::operator=(const DocumentCursor &other) = default;
DocumentCursor::~DocumentCursor() = default;

Document *DocumentCursor::document() const
{
    return m_document;
}

int DocumentCursor::line() const
{
    return m_position.line();
}

int DocumentCursor::column() const
{
    return m_position.column();
}

Cursor DocumentCursor::toCursor() const
{
    return m_position;
}

DocumentCursor::operator Cursor() const
{
    return m_position;
}

void DocumentCursor::setPosition(const Cursor &position)
{
    // An invalid position is stored as the one value Cursor::invalid(). The other setters pass
    // their numbers straight on.
    m_position = position.isValid() ? position : Cursor::invalid();
}

void DocumentCursor::setPosition(int line, int column)
{
    m_position.setPosition(line, column);
}

void DocumentCursor::setLine(int line)
{
    m_position.setLine(line);
}

void DocumentCursor::setColumn(int column)
{
    m_position.setColumn(column);
}

void DocumentCursor::makeValid()
{
    const int line = m_position.line();
    if (line < 0) {
        m_position = Cursor(0, 0);
    } else if (line >= m_document->lines()) {
        m_position = m_document->documentEnd();
    } else {
        const int length = m_document->lineLength(line);
        if (m_position.column() > length)
            m_position.setColumn(length);
    }
}

bool DocumentCursor::inText() const
{
    // The line is checked first, so a length is asked only for a line the document has. A column
    // equal to the length still counts, being the place after the last character.
    return m_position.isValid() && m_position.line() < m_document->lines()
           && m_position.column() <= m_document->lineLength(m_position.line());
}

bool DocumentCursor::atStartOfLine() const
{
    return inText() && m_position.column() == 0;
}

bool DocumentCursor::atEndOfLine() const
{
    return inText() && m_position.column() == m_document->lineLength(m_position.line());
}

bool DocumentCursor::atStartOfDocument() const
{
    return m_position.line() == 0 && m_position.column() == 0;
}

bool DocumentCursor::atEndOfDocument() const
{
    return m_position == m_document->documentEnd();
}

bool DocumentCursor::gotoNextLine()
{
    const bool ok = m_position.isValid() && m_position.line() + 1 < m_document->lines();
    if (ok)
        m_position = Cursor(m_position.line() + 1, 0);
    return ok;
}

bool DocumentCursor::gotoPreviousLine()
{
    const bool ok = m_position.line() > 0 && m_position.column() >= 0;
    if (ok)
        m_position = Cursor(m_position.line() - 1, 0);
    return ok;
}

// Walks a copy and stores it at the end, so a move that fails leaves the cursor unchanged.
// Crossing a line break counts as one character.
bool DocumentCursor::move(int chars, WrapBehavior wrapBehavior)
{
    if (!m_position.isValid())
        return false;

    Cursor c = m_position;
    auto lengthOf = [this](int line) { return m_document->lineLength(line); };
    if (chars > 0 && wrapBehavior == Wrap) {
        // A line the document does not have gives nothing to walk.
        if (c.line() >= m_document->lines())
            return false;
        // A column past the line's end would make rest negative below, and chars could then grow
        // instead of shrinking.
        if (c.column() > lengthOf(c.line()))
            c.setColumn(lengthOf(c.line()));
    }

    while (chars != 0) {
        if (chars > 0) {
            if (wrapBehavior == NoWrap) {
                c.setColumn(c.column() + chars);
                chars = 0;
            } else {
                const int rest = lengthOf(c.line()) - c.column();
                if (rest >= chars) {
                    c.setColumn(c.column() + chars);
                    chars = 0;
                } else if (c.line() + 1 < m_document->lines()) {
                    c = Cursor(c.line() + 1, 0);
                    // From column 3 of a 5-character line, a move by 4 uses 2 characters and the
                    // line break, which leaves 1 for the next line.
                    chars -= rest + 1;
                } else {
                    return false;
                }
            }
        } else {
            const int back = c.column();
            if (back >= -chars) {
                c.setColumn(c.column() + chars);
                chars = 0;
            } else if (c.line() > 0) {
                c = Cursor(c.line() - 1, lengthOf(c.line() - 1));
                // Here chars is negative and rises towards 0: from column 1, a move by -3 reaches
                // the previous line's end with -1 left.
                chars += back + 1;
            } else {
                return false;
            }
        }
    }

    if (c != m_position)
        setPosition(c);
    return true;
}
}
