#ifndef ORVIK_VIINPUTMODEMANAGER_H
#define ORVIK_VIINPUTMODEMANAGER_H

// The vi controller of one view: created by the view's text area on first
// use of vi input mode and owned by it.

#include <QString>

#include <memory>

class QKeyEvent;
class ZazodView;
class ZazodViReplaceMode;
class ZazodViewInternal;

class ZazodViInputModeManager
{
public:
    enum ViMode { NormalMode = 0, InsertMode = 1, VisualMode = 2, VisualLineMode = 3, VisualBlockMode = 4, ReplaceMode = 5 };

    // A code completion chosen while a change or a macro was recorded, so
    // that replaying it chooses the same one.
    class Completion
    {
    public:
        enum CompletionType { PlainText = 0, FunctionWithoutArgs = 1, FunctionWithArgs = 2 };
        // A function completion always replaces the word tail.
        Completion(const QString &completedText, bool removeTail, CompletionType completionType)
            : m_completedText(completedText)
            , m_removeTail(completionType == PlainText ? removeTail : true)
            , m_completionType(completionType)
        {
        }
        QString completedText() const { return m_completedText; }
        bool removeTail() const { return m_removeTail; }
        CompletionType completionType() const { return m_completionType; }

    private:
        QString m_completedText;
        bool m_removeTail;
        CompletionType m_completionType;
    };

    ZazodViInputModeManager(ZazodView *view, ZazodViewInternal *viewInternal);
    ~ZazodViInputModeManager();

    ZazodView *view() const { return m_view; }
    ZazodViewInternal *viewInternal() const { return m_viewInternal; }
    ViMode getCurrentViMode() const { return m_currentViMode; }
    // Offers a key press to the current mode; true when the key was used.
    bool handleKeypress(const QKeyEvent *event);
    ViMode getPreviousViMode() const { return m_previousViMode; }
    // The mode changes, and nothing else: the caller completes the switch.
    void changeViMode(ViMode mode);
    ZazodViReplaceMode *getViReplaceMode() const { return m_viReplaceMode.get(); }

private:
    ZazodView *m_view;
    ZazodViewInternal *m_viewInternal;
    ViMode m_currentViMode = NormalMode;
    ViMode m_previousViMode = NormalMode;
    std::unique_ptr<ZazodViReplaceMode> m_viReplaceMode;
};

#endif
