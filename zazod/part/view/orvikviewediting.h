#ifndef ORVIK_VIEWEDITING_H
#define ORVIK_VIEWEDITING_H

// The editing commands at a view's cursor and selection: typing, new lines,
// deleting, tabs, pasting, re-indenting, comments and case changes. They
// honour the view's selection (persistent or not, block or not), overwrite
// mode and vi replace mode, and change the text through the document's edit
// primitives. Made for one command; owns nothing.

#include "orvikdocument.h"

#include <penna/cursor.h>
#include <penna/range.h>

class QString;
class ZazodView;

class ZazodViewEditing
{
public:
    // The view may be null for the commands that also work without one
    // (typeChars then does nothing, comment and transform act at the line or
    // position given).
    ZazodViewEditing(ZazodDocument *document, ZazodView *view);

    // Keeps printable characters and tabs; false when nothing was inserted.
    bool typeChars(const QString &chars);
    void newLine();
    void backspace(const Penna::Cursor &position);
    void del(const Penna::Cursor &position);
    void insertTab(const Penna::Cursor &position);
    void paste(const QString &text);
    // Recomputes the indentation of the range's lines with the indenter.
    void align(const Penna::Range &range);

    // Change above 0 comments, below 0 uncomments, 0 toggles the line or the
    // view's selection.
    void comment(int line, int column, int change);
    void addStartLineCommentToSelection(int attribute);
    bool removeStartLineCommentFromSelection(int attribute);
    void addStartStopCommentToSelection(int attribute);
    bool removeStartStopCommentFromSelection(int attribute);

    // Changes case in the view's selection, else of the character at position.
    void transform(const Penna::Cursor &position, ZazodDocument::TextTransform how);

private:
    ZazodDocument *const m_doc;
    ZazodView *const m_view;
};

#endif
