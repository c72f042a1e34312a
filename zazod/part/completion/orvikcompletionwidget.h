#ifndef ORVIK_COMPLETIONWIDGET_H
#define ORVIK_COMPLETIONWIDGET_H

// The code-completion popup of one view, a tool-tip window made by the view
// on first use and owned by it. It keeps the view's completion models, the
// range each running model completes as a moving range of the document, and
// shows their merged items in its list and the argument hints in a window of
// their own.

#include <penna/codecompletionmodel.h>
#include <penna/cursor.h>
#include <penna/range.h>

#include <QFrame>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QSet>

#include <memory>

class QTimer;
class ZazodArgumentHintModel;
class ZazodArgumentHintTree;
class ZazodCompletionConfig;
struct ZazodCompletionStoredSettings;
class ZazodCompletionModel;
class ZazodCompletionTree;
class ZazodView;

namespace Penna
{
class CodeCompletionModelControllerInterface3;
class MovingRange;
}

class ZazodCompletionWidget : public QFrame
{
    Q_OBJECT

public:
    explicit ZazodCompletionWidget(ZazodView *parent);
    ~ZazodCompletionWidget() override;

    ZazodView *view() const { return m_view; }
    ZazodCompletionModel *model() const { return m_mergedModel; }
    // The list, the hint window and its model are built on first use (at
    // the latest when completion first starts) and kept.
    ZazodCompletionTree *treeView() const;
    ZazodArgumentHintTree *argumentHintTree() const;
    ZazodArgumentHintModel *argumentHintModel() const;
    ZazodCompletionConfig *settingsDialog() const;

    // Completion runs and the popup or the hint window is shown.
    bool isCompletionActive() const;

    // The models asked when completion starts; each one once.
    void registerCompletionModel(Penna::CodeCompletionModel *model);
    void unregisterCompletionModel(Penna::CodeCompletionModel *model);
    bool isCompletionModelRegistered(Penna::CodeCompletionModel *model) const;
    QList<Penna::CodeCompletionModel *> registeredCompletionModels() const { return m_registeredModels; }

    // The user asked for completion: every model starts afresh.
    void userInvokedCompletion();
    // Starts the models (all registered ones for an empty list) at the cursor.
    void startCompletion(Penna::CodeCompletionModel::InvocationType invocationType,
                         const QList<Penna::CodeCompletionModel *> &models = QList<Penna::CodeCompletionModel *>());
    // Completes word with the model (every registered one when null).
    void startCompletion(
        const Penna::Range &word, Penna::CodeCompletionModel *model,
        Penna::CodeCompletionModel::InvocationType invocationType = Penna::CodeCompletionModel::ManualInvocation);
    void startCompletion(
        const Penna::Range &word, const QList<Penna::CodeCompletionModel *> &models,
        Penna::CodeCompletionModel::InvocationType invocationType = Penna::CodeCompletionModel::ManualInvocation);

    struct CompletionRange {
        Penna::MovingRange *movingRange = nullptr;
        // Moving the cursor before this ends the model's completion.
        Penna::Cursor leftLimit;
    };
    // The model's range, or for none the running range that starts last.
    Penna::MovingRange *completionRange(Penna::CodeCompletionModel *model = nullptr) const;
    QMap<Penna::CodeCompletionModel *, CompletionRange> completionRanges() const { return m_activeRanges; }

    // Placement and height. updatePosition reports whether the popup was
    // shifted to stay on the screen.
    bool updatePosition(bool force = false);
    void updateHeight();
    void updateArgumentHintGeometry();

    int automaticInvocationDelay() const { return m_invocationDelay; }
    void setAutomaticInvocationDelay(int delay) { m_invocationDelay = delay; }

    // Moves in the focused list.
    void pageUp();
    void pageDown();
    void top();
    void bottom();
    // Tab inserts the common prefix; Shift+Tab takes typed characters back
    // until the shown items change.
    void tab(bool shift);

    // Expansion of the selected item.
    bool toggleExpanded(bool mustExpand = false, bool mustCollapse = false);
    bool canExpandCurrentItem() const;
    bool canCollapseCurrentItem() const;
    void setCurrentItemExpanded(bool expanded);
    QWidget *currentEmbeddedWidget();
    // The selected index of the focused list; invalid unless completion is active.
    QModelIndex selectedIndex() const;

    // The typed run that automatic invocation looks at, for tests.
    QString typedText() const { return m_typedText; }
    bool isAutomaticInvocationPending() const;
    bool isWaitingForReset() const { return !m_resetPending.isEmpty(); }

    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    void execute();
    void cursorDown();
    void cursorUp();
    void waitForModelReset();
    void abortCompletion();
    void showConfig();
    void updatePositionSlot();
    void automaticInvocation();
    void argumentHintsChanged(bool hasContent);
    bool navigateUp();
    bool navigateDown();
    bool navigateLeft();
    bool navigateRight();
    bool navigateAccept();
    bool navigateBack();
    bool hadNavigation() const;
    void resetHadNavigation();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void completionModelReset();
    void modelDestroyed(QObject *model);
    void modelContentChanged();
    void cursorPositionChanged();
    void modelReset();
    void rowsInserted(const QModelIndex &parent, int row, int rowEnd);
    void viewFocusOut();
    void wrapLine(const Penna::Cursor &position);
    void unwrapLine(int line);
    void insertText(const Penna::Cursor &position, const QString &text);
    void removeText(const Penna::Range &range);
    void removeLines();

private:
    void buildLists();
    void updateAndShow();
    void clear();
    void switchList();
    enum SelectionMove { MoveDown, MoveUp, MovePageDown, MovePageUp, MoveTop, MoveBottom };
    void moveSelection(SelectionMove move);
    // Removes a model's running state; the model is not called.
    void dropCompletionRange(Penna::CodeCompletionModel *model);
    // Ends completion; the view hears of it when it was active.
    void endCompletion(bool wasActive);
    Penna::CodeCompletionModelControllerInterface3 *controller(Penna::CodeCompletionModel *model) const;
    int lineHeight() const;
    QRect screenGeometry() const;
    bool viewHasFocus() const;
    void connectContentChanged(bool on);

    ZazodView *m_view;
    QList<Penna::CodeCompletionModel *> m_registeredModels;
    ZazodCompletionModel *m_mergedModel;
    QMap<Penna::CodeCompletionModel *, CompletionRange> m_activeRanges;
    QSet<Penna::CodeCompletionModel *> m_resetPending;
    ZazodCompletionTree *m_listTree = nullptr;
    ZazodArgumentHintModel *m_hintModel = nullptr;
    ZazodArgumentHintTree *m_hintTree = nullptr;
    QTimer *m_invocationTimer;
    Penna::Cursor m_typedAt;
    QString m_typedText;
    int m_invocationDelay = 100;
    bool m_windowFilterOn = false;
    mutable ZazodCompletionConfig *m_settingsDialog = nullptr;
    // What the model got from the stored settings, for the dialog built later.
    std::shared_ptr<const ZazodCompletionStoredSettings> m_storedSettings;
    bool m_typedByUser = false;
    bool m_listFocused = false;
    bool m_hintsHeldBack = false;
    bool m_showPending = false;
    bool m_navigated = false;
    bool m_autoHideOff = false;
    bool m_executing = false;
    // An undo or redo is running: the text it puts back was not typed.
    bool m_undoingOrRedoing = false;
    int m_lastHeight = 0;
    Penna::CodeCompletionModel::InvocationType m_invocationType = Penna::CodeCompletionModel::AutomaticInvocation;
};

#endif
