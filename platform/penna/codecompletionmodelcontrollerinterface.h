#ifndef PENNA_CODECOMPLETIONMODELCONTROLLERINTERFACE_H
#define PENNA_CODECOMPLETIONMODELCONTROLLERINTERFACE_H

// How a completion model steers the popup: when to start and stop, which
// range is completed and which text filters the items. The operations have
// word-based defaults, which also serve models without this interface.

#include <penna/range.h>

#include <QModelIndex>
#include <QString>
#include <QObject>

namespace Penna
{
class View;

class CodeCompletionModelControllerInterface3
{
public:
    enum MatchReaction { None = 0, HideListIfAutomaticInvocation = 1, ForExtension = 0xffff };

    CodeCompletionModelControllerInterface3();
    virtual ~CodeCompletionModelControllerInterface3();

    // Whether typing insertedText at position starts automatic completion:
    // by default when the user typed a word character.
    virtual bool shouldStartCompletion(View *view, const QString &insertedText, bool userInsertion,
                                       const Cursor &position);
    // The range to complete at position: by default the word before it.
    virtual Range completionRange(View *view, const Cursor &position);
    // The range after the cursor moved: by default from its start to the cursor.
    virtual Range updateCompletionRange(View *view, const Range &range);
    // The text that filters the items: by default the range's text up to position.
    virtual QString filterString(View *view, const Range &range, const Cursor &position);
    // By default: the cursor left the range or the text is no longer one word.
    virtual bool shouldAbortCompletion(View *view, const Range &range, const QString &currentCompletion);
    virtual void aborted(View *view);
    // What happens when the typed text equals an item exactly.
    virtual MatchReaction matchingItem(const QModelIndex &matched);

    // Whether c belongs to a word for the defaults above.
    static bool isWordCharacter(QChar c);
};

class CodeCompletionModelControllerInterface4 : public CodeCompletionModelControllerInterface3
{
public:
    CodeCompletionModelControllerInterface4();
    ~CodeCompletionModelControllerInterface4() override;

    // Whether items whose names equal are shown once only.
    virtual bool shouldHideItemsWithEqualNames() const;
};
}

Q_DECLARE_INTERFACE(Penna::CodeCompletionModelControllerInterface3,
                    "org.vexa.Penna.CodeCompletionModelControllerInterface3")
Q_DECLARE_INTERFACE(Penna::CodeCompletionModelControllerInterface4,
                    "org.vexa.Penna.CodeCompletionModelControllerInterface4")

#endif
