/*
 * Implements what a view can do through its own virtual functions: selecting by length and
 * inserting at the cursor. Both ask document() first and return false when it is null.
 */
#include "view.h"

#include "document.h"

namespace Penna
{
class ViewPrivate
{
};

View::View(QWidget *parent)
    : QWidget(parent)
    , d(new ViewPrivate)
{
    qRegisterMetaType<Penna::View *>("Penna::View*");
}

// Defined here because QScopedPointer needs the complete ViewPrivate to delete it.
View::~View() = default;

bool View::setSelection(const Cursor &position, int length, bool wrap)
{
    Document *doc = document();
    if (!doc || !position.isValid() || !doc->cursorInText(position)) {
        return false;
    }
    Cursor end(position.line(), position.column() + length);
    if (wrap) {
        // Walk over line ends, counting each as one character.
        int line = position.line();
        int column = position.column() + length;
        if (length >= 0) {
            while (line < doc->lines() - 1 && column > doc->lineLength(line)) {
                column -= doc->lineLength(line) + 1;
                ++line;
            }
        } else {
            while (line > 0 && column < 0) {
                --line;
                column += doc->lineLength(line) + 1;
            }
        }
        end = Cursor(line, qBound(0, column, doc->lineLength(line)));
    } else {
        end.setColumn(qBound(0, end.column(), doc->lineLength(end.line())));
    }
    return setSelection(Range(position, end));
}

bool View::insertText(const QString &text)
{
    Document *doc = document();
    if (!doc) {
        return false;
    }
    return doc->insertText(cursorPosition(), text, blockSelection());
}
}
