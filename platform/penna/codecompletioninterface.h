#ifndef PENNA_CODECOMPLETIONINTERFACE_H
#define PENNA_CODECOMPLETIONINTERFACE_H

// The completion popup of a view: its models and how it is started.

#include <penna/range.h>
#include <QObject>

namespace Penna
{
class CodeCompletionModel;

class CodeCompletionInterface
{
public:
    CodeCompletionInterface();
    virtual ~CodeCompletionInterface();

    virtual bool isCompletionActive() const = 0;
    virtual void startCompletion(const Range &word, CodeCompletionModel *model) = 0;
    virtual void abortCompletion() = 0;
    virtual void forceCompletion() = 0;
    // The models are not owned.
    virtual void registerCompletionModel(CodeCompletionModel *model) = 0;
    virtual void unregisterCompletionModel(CodeCompletionModel *model) = 0;
    virtual bool isAutomaticInvocationEnabled() const = 0;
    virtual void setAutomaticInvocationEnabled(bool enabled = true) = 0;

    // Signals of the implementing object:
    //   void completionExecuted(Penna::View *view, const Penna::Cursor &position,
    //                           Penna::CodeCompletionModel *model, const QModelIndex &index);
    //   void completionAborted(Penna::View *view);
};
}

Q_DECLARE_INTERFACE(Penna::CodeCompletionInterface, "org.vexa.Penna.CodeCompletionInterface")

#endif
