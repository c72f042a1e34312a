#ifndef ORVIK_COMPLETIONWIDGET_H
#define ORVIK_COMPLETIONWIDGET_H

// The completion popup of one view, a child widget of the view made on
// first use.

#include <QFrame>
#include <QList>

class ZazodView;

namespace Penna
{
class Range;
}

namespace Penna
{
class CodeCompletionModel;
}

class ZazodCompletionWidget : public QFrame
{
    Q_OBJECT

public:
    explicit ZazodCompletionWidget(ZazodView *parent);

    ZazodView *view() const { return m_view; }
    // Completion ranges exist and a list is shown.
    bool isCompletionActive() const;

    // The models asked when completion starts; each one once.
    void registerCompletionModel(Penna::CodeCompletionModel *model);
    void unregisterCompletionModel(Penna::CodeCompletionModel *model);
    bool isCompletionModelRegistered(Penna::CodeCompletionModel *model) const;
    QList<Penna::CodeCompletionModel *> registeredCompletionModels() const { return m_sourceModels; }

    // Starts completing the word with the model and shows the popup.
    void startCompletion(const Penna::Range &word, Penna::CodeCompletionModel *model);
    // Starts completion with every registered model, as the user asked.
    void userInvokedCompletion();
    // Moves in the list; each counts as navigation.
    void pageUp();
    void pageDown();
    void top();
    void bottom();
    // Tab (false) or Shift+Tab (true); true when the popup took it.
    bool tab(bool shift);
    // Expands or collapses the selected item; true when it changed.
    bool toggleExpanded(bool mustExpand = false, bool mustCollapse = false);

public Q_SLOTS:
    // Ends completion and hides the popup.
    void abortCompletion();
    // Runs the selected item; without one completion ends.
    void execute();
    void cursorUp();
    void cursorDown();
    bool hadNavigation() const { return m_navigated; }
    void resetHadNavigation() { m_navigated = false; }

private:
    ZazodView *m_view;
    bool m_active = false;
    bool m_navigated = false;
    bool m_autoHideOff = false;
    QList<Penna::CodeCompletionModel *> m_sourceModels;
};

#endif
