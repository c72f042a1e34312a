#include "codecompletionmodelcontrollerinterface.h"

#include "document.h"
#include "view.h"

namespace Penna
{
CodeCompletionModelControllerInterface3::CodeCompletionModelControllerInterface3() = default;
CodeCompletionModelControllerInterface3::~CodeCompletionModelControllerInterface3() = default;

bool CodeCompletionModelControllerInterface3::isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool CodeCompletionModelControllerInterface3::shouldStartCompletion(View *, const QString &insertedText,
                                                                    bool userInsertion, const Cursor &)
{
    return userInsertion && !insertedText.isEmpty() && isWordCharacter(insertedText.at(insertedText.size() - 1));
}

Range CodeCompletionModelControllerInterface3::completionRange(View *view, const Cursor &position)
{
    if (!view || !view->document() || !position.isValid()) {
        return Range::invalid();
    }
    const QString text = view->document()->line(position.line());
    int start = qMin(position.column(), text.size());
    while (start > 0 && isWordCharacter(text.at(start - 1))) {
        --start;
    }
    return Range(Cursor(position.line(), start), position);
}

Range CodeCompletionModelControllerInterface3::updateCompletionRange(View *view, const Range &range)
{
    if (!view || !range.isValid()) {
        return range;
    }
    const Cursor cursor = view->cursorPosition();
    if (cursor.line() != range.start().line() || cursor < range.start()) {
        return range;
    }
    return Range(range.start(), cursor);
}

QString CodeCompletionModelControllerInterface3::filterString(View *view, const Range &range, const Cursor &position)
{
    if (!view || !view->document() || !range.isValid() || position < range.start()) {
        return QString();
    }
    return view->document()->text(Range(range.start(), position));
}

bool CodeCompletionModelControllerInterface3::shouldAbortCompletion(View *view, const Range &range,
                                                                    const QString &currentCompletion)
{
    if (!view || !range.isValid()) {
        return true;
    }
    const Cursor cursor = view->cursorPosition();
    if (cursor < range.start() || cursor.line() != range.start().line()) {
        return true;
    }
    for (const QChar c : currentCompletion) {
        if (!isWordCharacter(c)) {
            return true;
        }
    }
    return false;
}

void CodeCompletionModelControllerInterface3::aborted(View *) { }

CodeCompletionModelControllerInterface3::MatchReaction
CodeCompletionModelControllerInterface3::matchingItem(const QModelIndex &)
{
    return HideListIfAutomaticInvocation;
}

CodeCompletionModelControllerInterface4::CodeCompletionModelControllerInterface4() = default;
CodeCompletionModelControllerInterface4::~CodeCompletionModelControllerInterface4() = default;

bool CodeCompletionModelControllerInterface4::shouldHideItemsWithEqualNames() const
{
    return false;
}
}
