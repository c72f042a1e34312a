#ifndef ORVIK_MATCHWALK_H
#define ORVIK_MATCHWALK_H

// The rule of a search that goes on from match to match through a document
// (the search bar's find all and replace all, the s command): where the
// next try starts, so that "^", "$", "x*" and look-aheads neither match the
// same place again nor skip a match. An empty match right where the match
// before it ended belongs to that match, as in sed and vi (x* on "xxa" is
// one match before the a, not two), and after an empty match the next try
// starts a character further on. The caller keeps one for its walk and
// searches where it says; it reads the document, owns nothing of it.

#include <penna/cursor.h>
#include <penna/range.h>

namespace Penna
{
class Document;
}

class ZazodMatchWalk
{
public:
    explicit ZazodMatchWalk(const Penna::Document *document);

    // Whether match, as just found, is an empty match right where the last
    // match ended: no match of its own. The walk steps over it as over any
    // empty match (nextStart), or tries again from
    // pastEmptyMatch(match.start()) and keeps what it remembers.
    bool continuesLastMatch(const Penna::Range &match) const;
    // Where the next try starts after match, as it was found, whose text
    // (replaced or not) now ends at end.
    Penna::Cursor nextStart(const Penna::Range &match, const Penna::Cursor &end);
    // One character on from position, at a line's end the start of the next
    // line; after the document's last line, past the document's end.
    Penna::Cursor pastEmptyMatch(const Penna::Cursor &position) const;

    // Where the last match ended when it was not empty; invalid before the
    // first match and after an empty one.
    Penna::Cursor lastMatchEnd() const { return m_lastMatchEnd; }

private:
    const Penna::Document *m_document;
    Penna::Cursor m_lastMatchEnd = Penna::Cursor::invalid();
};

#endif
