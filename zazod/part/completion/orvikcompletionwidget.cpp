/*
 * Runs code completion for a view: it asks the registered models for a range, merges their rows,
 * shows them in a popup with argument hints above it, and carries out the chosen item. Text
 * changes in the buffer collect the typed text and start a timer, which may start a completion;
 * cursor moves then update each model's range and filter. m_activeRanges is the central state: a
 * model takes part while it has an entry, and an empty map means that nothing runs. Content
 * changes lead to showing, hiding and resizing, and endings by abort, execution or model
 * destruction pass through endCompletion. The two lists are built on first use.
 */
#include "orvikcompletionwidget.h"

#include "orvikargumenthintmodel.h"
#include "orvikbuffer.h"
#include "orvikargumenthinttree.h"
#include "orvikcompletionconfig.h"
#include "orvikcompletionmodel.h"
#include "orvikcompletiontree.h"
#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orvikundomanager.h"
#include "orvikview.h"
#include "orvikviewconfig.h"

#include <penna/codecompletionmodelcontrollerinterface.h>
#include <penna/movingcursor.h>
#include <penna/movingrange.h>
#include <vdebug.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <memory>

namespace
{
// Serves every model that has no controller interface of its own.
Penna::CodeCompletionModelControllerInterface3 *defaultController()
{
    // One instance serves all popups and is never deleted by them, so it must keep no state for a
    // single view or completion.
    static Penna::CodeCompletionModelControllerInterface3 s_default;
    return &s_default;
}
}

ZazodCompletionWidget::ZazodCompletionWidget(ZazodView *parent)
    : QFrame(parent, Qt::ToolTip)
    , m_view(parent)
    , m_mergedModel(new ZazodCompletionModel(this))
    , m_invocationTimer(new QTimer(this))
{
    // The settings dialog is built when it is first shown; the model gets the
    // stored settings now, as building the dialog would give them.
    m_storedSettings = ZazodCompletionConfig::applyStoredSettings(m_mergedModel);

    // The view emits these; each handler passes the action on to the widget embedded in the
    // selected row.
    connect(parent, &ZazodView::navigateAccept, this, &ZazodCompletionWidget::navigateAccept);
    connect(parent, &ZazodView::navigateBack, this, &ZazodCompletionWidget::navigateBack);
    connect(parent, &ZazodView::navigateDown, this, &ZazodCompletionWidget::navigateDown);
    connect(parent, &ZazodView::navigateLeft, this, &ZazodCompletionWidget::navigateLeft);
    connect(parent, &ZazodView::navigateRight, this, &ZazodCompletionWidget::navigateRight);
    connect(parent, &ZazodView::navigateUp, this, &ZazodCompletionWidget::navigateUp);

    // Registers the type by name, which Qt needs to carry a cursor through a queued connection.
    qRegisterMetaType<Penna::Cursor>("Penna::Cursor");

    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);

    connect(parent, &Penna::View::focusOut, this, &ZazodCompletionWidget::viewFocusOut);
    connect(m_invocationTimer, &QTimer::timeout, this, &ZazodCompletionWidget::automaticInvocation);
    connect(parent, &Penna::View::cursorPositionChanged, this, &ZazodCompletionWidget::cursorPositionChanged);
    connect(parent, &ZazodView::verticalScrollPositionChanged, this, &ZazodCompletionWidget::updatePositionSlot);

    // Listening to the buffer catches each kind of change. Inserted text extends the typed word,
    // while wraps, unwraps and removals discard it.
    ZazodBuffer *buffer = &parent->doc()->buffer();
    connect(buffer, &Zazod::TextBuffer::lineWrapped, this, &ZazodCompletionWidget::wrapLine);
    connect(buffer, &Zazod::TextBuffer::lineUnwrapped, this, &ZazodCompletionWidget::unwrapLine);
    connect(buffer, &Zazod::TextBuffer::textInserted, this, &ZazodCompletionWidget::insertText);
    connect(buffer, &Zazod::TextBuffer::textRemoved, this, &ZazodCompletionWidget::removeText);
    connect(buffer, &Zazod::TextBuffer::linesRemoved, this, &ZazodCompletionWidget::removeLines);
    // Whole lines put in end what was typed, as the splits they stand for.
    connect(buffer, &Zazod::TextBuffer::linesInserted, this, [this] { wrapLine(Penna::Cursor::invalid()); });
    // Undoing an accepted completion puts the typed word back; that starts
    // no completion, nor does anything else an undo or redo puts back.
    ZazodUndoManager *undoManager = parent->doc()->undoManager();
    // Runs at both ends of an undo or redo. The flag covers the changes in between, and clearing
    // the text and timer at the end leaves nothing over that could start a completion.
    const auto undoOrRedo = [this](bool running) {
        m_undoingOrRedoing = running;
        m_typedText.clear();
        m_invocationTimer->stop();
    };
    connect(undoManager, &ZazodUndoManager::undoStart, this, [undoOrRedo] { undoOrRedo(true); });
    connect(undoManager, &ZazodUndoManager::redoStart, this, [undoOrRedo] { undoOrRedo(true); });
    connect(undoManager, &ZazodUndoManager::undoEnd, this, [undoOrRedo] { undoOrRedo(false); });
    connect(undoManager, &ZazodUndoManager::redoEnd, this, [undoOrRedo] { undoOrRedo(false); });

    // Typing always stays in the view.
    setFocusPolicy(Qt::ClickFocus);

    m_invocationTimer->setSingleShot(true);
    hide();
}

// Builds both lists and the hint model together, once. m_listTree is the mark that this has
// happened, so the members belonging to the hints are null exactly as long as it is.
void ZazodCompletionWidget::buildLists()
{
    if (m_listTree) {
        return;
    }
    // Made in the order in which their receivers must hear the merged
    // model's resets: the hint rows first, then the group expansion.
    m_listTree = new ZazodCompletionTree(this);
    m_hintModel = new ZazodArgumentHintModel(this);
    m_hintTree = new ZazodArgumentHintTree(this);

    m_listTree->setModel(m_mergedModel);
    m_listTree->setColumnWidth(0, 0);
    m_listTree->setColumnWidth(1, 0);
    m_listTree->setColumnWidth(2, 0);
    m_listTree->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    // A frameless tooltip window: the rectangle it is given is the one it takes.
    m_hintTree->setParent(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    m_hintTree->setModel(m_hintModel);

    connect(m_listTree, &QAbstractItemView::doubleClicked, this, &ZazodCompletionWidget::execute);
    // Widgets embedded in expanded rows are placed by the model, so it must hear when the rows
    // scroll.
    connect(m_listTree->verticalScrollBar(), &QScrollBar::valueChanged, m_mergedModel,
            &ExpandingWidgetModel::placeExpandingWidgets);
    connect(m_hintTree->verticalScrollBar(), &QScrollBar::valueChanged, m_hintModel,
            &ExpandingWidgetModel::placeExpandingWidgets);
    connect(m_mergedModel, &QAbstractItemModel::modelReset, this, &ZazodCompletionWidget::modelReset);
    connect(m_mergedModel, &QAbstractItemModel::rowsInserted, this, &ZazodCompletionWidget::rowsInserted);
    connect(m_hintModel, &ZazodArgumentHintModel::contentStateChanged, this,
            &ZazodCompletionWidget::argumentHintsChanged);

    // Typing always stays in the view.
    m_hintTree->setFocusPolicy(Qt::ClickFocus);
    // The hint tree left the popup when it was reparented above, so this sweep does not reach it;
    // that is why its policy is set separately.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children) {
        child->setFocusPolicy(Qt::NoFocus);
    }

    // Moves the list inside the popup's frame, which would otherwise be covered by it.
    m_listTree->move(frameWidth(), frameWidth());
}

// Builds the lists on demand, so the result is never null. Code that must not trigger the
// building, such as isCompletionActive, reads the members directly and checks them.
ZazodCompletionTree *ZazodCompletionWidget::treeView() const
{
    const_cast<ZazodCompletionWidget *>(this)->buildLists();
    return m_listTree;
}

ZazodArgumentHintTree *ZazodCompletionWidget::argumentHintTree() const
{
    const_cast<ZazodCompletionWidget *>(this)->buildLists();
    return m_hintTree;
}

ZazodArgumentHintModel *ZazodCompletionWidget::argumentHintModel() const
{
    const_cast<ZazodCompletionWidget *>(this)->buildLists();
    return m_hintModel;
}

ZazodCompletionWidget::~ZazodCompletionWidget()
{
    // The models must not call back into a popup that is going away.
    for (Penna::CodeCompletionModel *model : qAsConst(m_registeredModels)) {
        disconnect(model, nullptr, this, nullptr);
    }
    // The moving ranges were created by this widget and are owned by it, so they are deleted here
    // and not left to the document.
    for (auto it = m_activeRanges.begin(); it != m_activeRanges.end(); ++it) {
        delete it.value().movingRange;
    }
    m_activeRanges.clear();
    m_mergedModel->clearCompletionModels();
}

// ---------------------------------------------------------------------------
// Models

Penna::CodeCompletionModelControllerInterface3 *
ZazodCompletionWidget::controller(Penna::CodeCompletionModel *model) const
{
    // Models that declare only the newer interface answer only its cast.
    if (auto *iface4 = qobject_cast<Penna::CodeCompletionModelControllerInterface4 *>(model)) {
        return iface4;
    }
    if (auto *iface3 = qobject_cast<Penna::CodeCompletionModelControllerInterface3 *>(model)) {
        return iface3;
    }
    return defaultController();
}

// Needs both a range and something on screen. Between a start and the first showing this is
// therefore false, although m_activeRanges already has entries; callers that mean "started" must
// test the map instead.
bool ZazodCompletionWidget::isCompletionActive() const
{
    return !m_activeRanges.isEmpty() && ((isVisible() && !isHidden()) || (m_hintTree && m_hintTree->isVisible()));
}

// Null and repeated registrations are ignored, so a model is connected once and appears once in
// the list.
void ZazodCompletionWidget::registerCompletionModel(Penna::CodeCompletionModel *model)
{
    if (!model || m_registeredModels.contains(model)) {
        return;
    }
    connect(model, &QObject::destroyed, this, &ZazodCompletionWidget::modelDestroyed);
    connect(model, &QAbstractItemModel::modelReset, this, &ZazodCompletionWidget::completionModelReset);
    m_registeredModels.append(model);
    if (isCompletionActive()) {
        // It takes part in the running completion but gets a range only at
        // the next start.
        m_mergedModel->addCompletionModel(model);
    }
}

void ZazodCompletionWidget::unregisterCompletionModel(Penna::CodeCompletionModel *model)
{
    if (!model || !m_registeredModels.contains(model)) {
        return;
    }
    // Both connections made at registration are undone before the model leaves the list; a later
    // reset or destruction no longer reaches this widget.
    disconnect(model, &QObject::destroyed, this, &ZazodCompletionWidget::modelDestroyed);
    disconnect(model, &QAbstractItemModel::modelReset, this, &ZazodCompletionWidget::completionModelReset);
    m_registeredModels.removeAll(model);
    m_resetPending.remove(model);
    // Ends the whole completion, even when the model had no part in it. Its range, if it has one,
    // is still in the map here, so it is told about the abort like the others.
    abortCompletion();
}

bool ZazodCompletionWidget::isCompletionModelRegistered(Penna::CodeCompletionModel *model) const
{
    return m_registeredModels.contains(model);
}

// Deletes the range and its entry together, so that no entry is left with a dangling pointer. A
// model without an entry is ignored.
void ZazodCompletionWidget::dropCompletionRange(Penna::CodeCompletionModel *model)
{
    auto it = m_activeRanges.find(model);
    if (it != m_activeRanges.end()) {
        delete it.value().movingRange;
        m_activeRanges.erase(it);
    }
}

void ZazodCompletionWidget::modelDestroyed(QObject *object)
{
    // Only the QObject part of the model is left: it is found by address and
    // never called.
    Penna::CodeCompletionModel *model = nullptr;
    // destroyed() comes from the QObject destructor, when a qobject_cast to the model class would
    // already fail. Comparing addresses needs nothing from the derived part.
    for (Penna::CodeCompletionModel *m : qAsConst(m_registeredModels)) {
        if (static_cast<QObject *>(m) == object) {
            model = m;
            break;
        }
    }
    if (!model) {
        return;
    }
    // Must be read before the range is dropped: if this was the only model, the map is empty
    // afterwards and the view would not be told that the completion ended.
    const bool wasActive = isCompletionActive();
    m_registeredModels.removeAll(model);
    m_resetPending.remove(model);
    // The entry has to go before endCompletion, which calls aborted() through each model still in
    // the map.
    dropCompletionRange(model);
    m_mergedModel->removeCompletionModel(model);
    endCompletion(wasActive);
}

// ---------------------------------------------------------------------------
// Starting

void ZazodCompletionWidget::userInvokedCompletion()
{
    startCompletion(Penna::CodeCompletionModel::UserInvocation);
}

// A user's request starts from nothing, so the running completion is ended first. An automatic one
// leaves it alone and joins it.
void ZazodCompletionWidget::startCompletion(Penna::CodeCompletionModel::InvocationType invocationType,
                                            const QList<Penna::CodeCompletionModel *> &models)
{
    if (invocationType == Penna::CodeCompletionModel::UserInvocation) {
        abortCompletion();
    }
    // The invalid word makes each model choose its own range at the cursor.
    startCompletion(Penna::Range(Penna::Cursor(-1, -1), Penna::Cursor(-1, -1)), models, invocationType);
}

// Null stands for all registered models.
void ZazodCompletionWidget::startCompletion(const Penna::Range &word, Penna::CodeCompletionModel *model,
                                            Penna::CodeCompletionModel::InvocationType invocationType)
{
    QList<Penna::CodeCompletionModel *> models;
    if (model) {
        models << model;
    } else {
        models = m_registeredModels;
    }
    startCompletion(word, models, invocationType);
}

// Switches the content handler on and off as a pair of signals. The unique connection keeps a
// second "on" from making the handler run twice per change.
void ZazodCompletionWidget::connectContentChanged(bool on)
{
    if (on) {
        connect(m_mergedModel, &QAbstractItemModel::layoutChanged, this, &ZazodCompletionWidget::modelContentChanged,
                Qt::UniqueConnection);
        connect(m_mergedModel, &QAbstractItemModel::modelReset, this, &ZazodCompletionWidget::modelContentChanged,
                Qt::UniqueConnection);
    } else {
        disconnect(m_mergedModel, &QAbstractItemModel::layoutChanged, this,
                   &ZazodCompletionWidget::modelContentChanged);
        disconnect(m_mergedModel, &QAbstractItemModel::modelReset, this, &ZazodCompletionWidget::modelContentChanged);
    }
}

// Does the actual start for the other overloads. It settles who takes part, asks each model for a
// range and invokes it, then hands the survivors to the merged model and filters them once. Models
// with an unchanged range are not invoked again, which lets an automatic start add models to a
// running completion without disturbing it.
void ZazodCompletionWidget::startCompletion(const Penna::Range &word, const QList<Penna::CodeCompletionModel *> &models,
                                            Penna::CodeCompletionModel::InvocationType invocationType)
{
    // Their receivers of the merged model's signals come before the ones
    // that a start connects.
    buildLists();
    m_listFocused = true;
    // Makes the next content change with rows go through updateAndShow, even when the popup is
    // already visible.
    m_showPending = true;
    // Joining a running completion keeps the choice made by tab(), which switches automatic hiding
    // off.
    if (m_activeRanges.isEmpty()) {
        m_autoHideOff = false;
    }
    m_invocationType = invocationType;

    // Filling the merged model emits resets. Handling them halfway would show or abort a
    // completion whose ranges are not complete yet, so the handler stays off until the end.
    connectContentChanged(false);
    // Hints stay hidden until the hint model has rows for this start.
    m_hintsHeldBack = true;

    QList<Penna::CodeCompletionModel *> working = models.isEmpty() ? m_registeredModels : models;
    // Models of the running completion are added to the requested ones; otherwise
    // setCompletionModels below would drop them from the list while they still held ranges.
    for (auto it = m_activeRanges.constBegin(); it != m_activeRanges.constEnd(); ++it) {
        if (!working.contains(it.key())) {
            working.append(it.key());
        }
    }

    // The filter on the window lets eventFilter move the popup along with it. The flag keeps it
    // from being installed again at each start.
    if (!m_windowFilterOn) {
        QWidget *window = QApplication::activeWindow();
        if (!window) {
            vWarning(ZazodDebugArea::Completion) << "No active window to install event filter on!!";
            return;
        }
        window->installEventFilter(this);
        m_windowFilterOn = true;
    }

    m_mergedModel->clearCompletionModels();
    // Without entries, no model can be passed over as unchanged below, so each one is invoked
    // afresh.
    if (invocationType == Penna::CodeCompletionModel::UserInvocation) {
        for (auto it = m_activeRanges.begin(); it != m_activeRanges.end(); ++it) {
            delete it.value().movingRange;
        }
        m_activeRanges.clear();
    }

    ZazodDocument *doc = m_view->doc();
    for (auto it = working.begin(); it != working.end();) {
        Penna::CodeCompletionModel *model = *it;
        Penna::CodeCompletionModelControllerInterface3 *iface = controller(model);
        // A valid word given by the caller overrides the range each model would choose.
        const Penna::Range range = word.isValid() ? word : iface->completionRange(m_view, m_view->cursorPosition());
        // A model without a valid range takes no part; a range left from before is dropped as
        // well, so the map and the working list agree.
        if (!range.isValid()) {
            dropCompletionRange(model);
            it = working.erase(it);
            continue;
        }
        auto old = m_activeRanges.find(model);
        if (old != m_activeRanges.end()) {
            // The same range means that the model's rows still apply, so it keeps its entry and is
            // not invoked again.
            if (old.value().movingRange->toRange() == range) {
                ++it;
                continue;
            }
            dropCompletionRange(model);
        }

        // completionInvoked is foreign code and may delete the model. The guard turns null then,
        // and the pointer must not be used again, not even for the disconnect.
        QPointer<QObject> guard(model);
        // Connected only around the call, so a model can announce here that its rows will follow
        // with a later reset.
        connect(model, &Penna::CodeCompletionModel::waitForReset, this, &ZazodCompletionWidget::waitForModelReset);
        model->completionInvoked(m_view, range, invocationType);
        if (!guard) {
            // The model went away inside its own call.
            it = working.erase(it);
            continue;
        }
        disconnect(model, &Penna::CodeCompletionModel::waitForReset, this, &ZazodCompletionWidget::waitForModelReset);

        CompletionRange entry;
        entry.movingRange = doc->newMovingRange(range, Penna::MovingRange::ExpandLeft | Penna::MovingRange::ExpandRight,
                                                Penna::MovingRange::AllowEmpty);
        // The cursor may not go left of this limit without ending the model's part. With a range
        // over columns 0 to 3 and the cursor at 3, an automatic start sets the limit to 3, so one
        // step back to 2 ends it. A user's start sets it to 0, and the whole word can be taken
        // back.
        entry.leftLimit = m_view->cursorPosition();
        if (invocationType != Penna::CodeCompletionModel::AutomaticInvocation && range.start() < entry.leftLimit) {
            entry.leftLimit = range.start();
        }
        m_activeRanges.insert(model, entry);

        if (!entry.movingRange || !entry.movingRange->toRange().isValid()) {
            vWarning(ZazodDebugArea::Completion)
                << "Could not construct valid smart-range from" << range << "instead got" << entry.movingRange;
            abortCompletion();
            return;
        }
        ++it;
    }

    m_mergedModel->setCompletionModels(working);
    // Applies the filters before anything is shown. It can also end the completion, which is why
    // the map is tested again afterwards.
    cursorPositionChanged();

    if (!m_activeRanges.isEmpty()) {
        connectContentChanged(true);
        // The signals sent while the handler was off were missed, so it is called once by hand.
        modelContentChanged();
    } else {
        abortCompletion();
    }
}

// For a given model, its range or the default of an empty entry. Without one, the range that
// starts furthest right: of two starting at columns 4 and 9 on a line, the second. The popup is
// placed at that start.
Penna::MovingRange *ZazodCompletionWidget::completionRange(Penna::CodeCompletionModel *model) const
{
    if (model) {
        return m_activeRanges.value(model).movingRange;
    }
    Penna::MovingRange *latest = nullptr;
    for (auto it = m_activeRanges.constBegin(); it != m_activeRanges.constEnd(); ++it) {
        Penna::MovingRange *r = it.value().movingRange;
        if (!latest || latest->start().toCursor() < r->start().toCursor()) {
            latest = r;
        }
    }
    return latest;
}

// ---------------------------------------------------------------------------
// Automatic invocation

void ZazodCompletionWidget::insertText(const Penna::Cursor &position, const QString &text)
{
    // Text put in by execute() does not count as typed; the flag is handed to the models, which
    // may treat the two differently.
    m_typedByUser = !m_executing;
    if (m_undoingOrRedoing || !m_view->config()->automaticCompletionInvocation()) {
        m_typedText.clear();
        m_invocationTimer->stop();
        return;
    }
    // Only insertions that continue each other form a word. After "fo" ending at column 12, an "o"
    // inserted at 12 gives "foo" ending at 13, while an insertion anywhere else starts over.
    if (position != m_typedAt) {
        m_typedText.clear();
    }
    m_typedText += text;
    m_typedAt = Penna::Cursor(position.line(), position.column() + text.length());
    if (!m_typedText.isEmpty()) {
        // Restarting the timer with each insertion delays the question to the models until typing
        // pauses.
        m_invocationTimer->start(m_invocationDelay);
    } else {
        m_invocationTimer->stop();
    }
}

void ZazodCompletionWidget::wrapLine(const Penna::Cursor &)
{
    m_typedByUser = !m_executing;
    m_typedText.clear();
    m_invocationTimer->stop();
}

void ZazodCompletionWidget::unwrapLine(int)
{
    m_typedByUser = !m_executing;
    m_typedText.clear();
    m_invocationTimer->stop();
}

void ZazodCompletionWidget::removeText(const Penna::Range &)
{
    m_typedByUser = !m_executing;
    m_typedText.clear();
    m_invocationTimer->stop();
}

void ZazodCompletionWidget::removeLines()
{
    removeText(Penna::Range::invalid());
}

bool ZazodCompletionWidget::isAutomaticInvocationPending() const
{
    return m_invocationTimer->isActive();
}

void ZazodCompletionWidget::automaticInvocation()
{
    // The cursor has left the end of the typed text since the timer started, so that text no
    // longer describes the place where a completion would open.
    if (m_view->cursorPosition() != m_typedAt) {
        return;
    }
    QList<Penna::CodeCompletionModel *> models;
    // Iterates over a copy, because the models called in the loop may change the registrations.
    const QList<Penna::CodeCompletionModel *> registered = m_registeredModels;
    for (Penna::CodeCompletionModel *model : registered) {
        // Already taking part; cursorPositionChanged keeps its filter up to date.
        if (m_activeRanges.contains(model)) {
            continue;
        }
        if (controller(model)->shouldStartCompletion(m_view, m_typedText, m_typedByUser, m_view->cursorPosition())) {
            models << model;
        }
    }
    if (!models.isEmpty()) {
        startCompletion(Penna::CodeCompletionModel::AutomaticInvocation, models);
    }
}

// ---------------------------------------------------------------------------
// Following the cursor

void ZazodCompletionWidget::cursorPositionChanged()
{
    if (m_activeRanges.isEmpty()) {
        return;
    }

    // The selection is kept as a source index, since filtering may move or remove rows of the
    // merged model.
    QModelIndex oldCurrentSourceIndex;
    if (m_listFocused && treeView()->currentIndex().isValid()) {
        oldCurrentSourceIndex = m_mergedModel->mapToSource(treeView()->currentIndex());
    }

    const Penna::Cursor cursor = m_view->cursorPosition();
    // Walks a copy of the keys because entries are dropped in the loop. The check for each key
    // covers models that went away during a call to an earlier one.
    const QList<Penna::CodeCompletionModel *> models = m_activeRanges.keys();
    for (Penna::CodeCompletionModel *model : models) {
        if (!m_activeRanges.contains(model)) {
            continue;
        }
        Penna::CodeCompletionModelControllerInterface3 *iface = controller(model);
        Penna::MovingRange *range = m_activeRanges[model].movingRange;
        range->setRange(iface->updateCompletionRange(m_view, range->toRange()));
        const QString filter = iface->filterString(m_view, range->toRange(), m_view->cursorPosition());
        const bool abort = iface->shouldAbortCompletion(m_view, range->toRange(), filter);
        const bool inBounds = !(cursor < m_activeRanges[model].leftLimit);
        if (!abort && inBounds) {
            m_mergedModel->setCurrentCompletion(model, filter);
        } else if (m_activeRanges.count() == 1) {
            abortCompletion();
            return;
        } else {
            // The range goes first, so a call back from aborted() no longer finds this model among
            // the active ones.
            dropCompletionRange(model);
            iface->aborted(m_view);
            m_mergedModel->removeCompletionModel(model);
        }
    }

    // Comes after the filtering, since modelContentChanged selects the first item when it handles
    // a change made there. A row that was filtered out maps to nothing, and the selection stays as
    // it is.
    if (oldCurrentSourceIndex.isValid()) {
        const QModelIndex idx = m_mergedModel->mapFromSource(oldCurrentSourceIndex);
        if (idx.isValid()) {
            treeView()->setCurrentIndex(idx.sibling(idx.row(), 0));
        }
    }

    treeView()->scheduleUpdate();
}

// ---------------------------------------------------------------------------
// Waiting for resets

void ZazodCompletionWidget::waitForModelReset()
{
    Penna::CodeCompletionModel *model = qobject_cast<Penna::CodeCompletionModel *>(sender());
    if (!model) {
        vWarning(ZazodDebugArea::General) << "waitForReset signal from bad model";
        return;
    }
    m_resetPending.insert(model);
}

void ZazodCompletionWidget::completionModelReset()
{
    Penna::CodeCompletionModel *model = qobject_cast<Penna::CodeCompletionModel *>(sender());
    if (!model) {
        vWarning(ZazodDebugArea::General) << "bad sender";
        return;
    }
    // Resets that were not announced by waitForReset are left to the merged model and its
    // handlers.
    if (!m_resetPending.contains(model)) {
        return;
    }
    m_resetPending.remove(model);
    // Once the last awaited model has its rows and nothing is shown yet, the content is looked at
    // again. The call is queued so that it runs after the other receivers of this reset have
    // updated themselves.
    if (m_resetPending.isEmpty() && !isCompletionActive()) {
        QMetaObject::invokeMethod(this, "modelContentChanged", Qt::QueuedConnection);
    }
}

// ---------------------------------------------------------------------------
// Content and showing

bool ZazodCompletionWidget::viewHasFocus() const
{
    return m_view->hasFocus();
}

// Decides, after each change of the rows, whether the popup and the hints are shown, which row is
// current and how tall the list is. It does nothing while the view lacks focus or a reset is
// awaited; in the second case completionModelReset calls it again.
void ZazodCompletionWidget::modelContentChanged()
{
    if (m_activeRanges.isEmpty()) {
        abortCompletion();
        return;
    }
    if (!viewHasFocus() || !m_resetPending.isEmpty()) {
        return;
    }

    // Counts the rows of the source models and not the filtered ones, so a start whose rows are
    // all filtered out still passes through updateAndShow.
    int realItemCount = 0;
    const QList<Penna::CodeCompletionModel *> models = m_mergedModel->completionModels();
    for (Penna::CodeCompletionModel *model : models) {
        realItemCount += model->rowCount();
    }
    if (realItemCount != 0 && (m_showPending || (isHidden() && argumentHintTree()->isHidden()))) {
        m_showPending = false;
        updateAndShow();
    }

    if (argumentHintModel()->rowCount() == 0) {
        argumentHintTree()->hide();
    }
    if (m_mergedModel->rowCount() == 0) {
        hide();
    }

    QModelIndex first = m_mergedModel->index(0, 0);
    // With grouping the first row is a header, so its first child is taken.
    if (first.isValid() && !m_mergedModel->indexIsItem(first)) {
        first = m_mergedModel->index(0, 0, first);
    }
    treeView()->setCurrentIndex(first);

    updateHeight();

    if (argumentHintTree()->isHidden() && !m_hintsHeldBack && argumentHintModel()->rowCount()) {
        argumentHintTree()->show();
    }

    // An automatic completion hides its list when the merged model reports a match that calls for
    // it, unless tab() was used. Once that no longer holds and rows remain, the list comes back
    // without a new start.
    if (!m_autoHideOff && !isHidden() && m_invocationType == Penna::CodeCompletionModel::AutomaticInvocation
        && m_mergedModel->shouldMatchHideCompletionList()) {
        hide();
    } else if (isHidden() && !m_mergedModel->shouldMatchHideCompletionList() && m_mergedModel->rowCount()) {
        show();
    }
}

// Prepares everything with updates off, then shows it: expand the groups, build the hint rows,
// settle place and size, and finally decide on visibility. Doing it in this order avoids showing
// the popup at an old place or size.
void ZazodCompletionWidget::updateAndShow()
{
    if (!viewHasFocus()) {
        vDebug(ZazodDebugArea::Completion) << "view does not have focus";
        return;
    }

    setUpdatesEnabled(false);
    modelReset();

    argumentHintModel()->buildRows();
    if (argumentHintModel()->rowCount() != 0) {
        m_hintsHeldBack = false;
        updateArgumentHintGeometry();
    }

    // Placing and fitting depend on each other: twice settles both.
    updatePosition(true);
    treeView()->resizeColumns(true, true);
    updatePosition(true);
    treeView()->resizeColumns(true, true);

    setUpdatesEnabled(true);

    if (argumentHintModel()->rowCount() != 0) {
        // The first call ran before the popup had its final position and width, which the hint
        // rectangle is derived from.
        updateArgumentHintGeometry();
        argumentHintTree()->show();
    } else {
        argumentHintTree()->hide();
    }

    if (m_mergedModel->rowCount() == 0) {
        hide();
    } else if (m_mergedModel->shouldMatchHideCompletionList()) {
        if (m_invocationType == Penna::CodeCompletionModel::AutomaticInvocation) {
            hide();
        } else {
            show();
        }
    } else {
        show();
    }

    // The last fit may have moved the Name column or changed the width while
    // the popup was still hidden, when placing it did nothing.
    if (isVisible()) {
        updatePosition(false);
    }
}

void ZazodCompletionWidget::modelReset()
{
    setUpdatesEnabled(false);
    // Without animation the groups have their full height at once, and the measuring that follows
    // sees the final rows.
    treeView()->setAnimated(false);
    argumentHintTree()->setAnimated(false);
    for (int row = 0; row < argumentHintModel()->rowCount(); ++row) {
        const QModelIndex index(argumentHintModel()->index(row, 0));
        if (!argumentHintTree()->isExpanded(index)) {
            argumentHintTree()->expand(index);
        }
    }
    for (int row = 0; row < treeView()->model()->rowCount(); ++row) {
        const QModelIndex index(treeView()->model()->index(row, 0));
        if (!treeView()->isExpanded(index)) {
            treeView()->expand(index);
        }
    }
    setUpdatesEnabled(true);
}

void ZazodCompletionWidget::rowsInserted(const QModelIndex &parent, int row, int rowEnd)
{
    treeView()->setAnimated(false);
    if (!m_mergedModel->isGroupingEnabled()) {
        return;
    }
    // Only new top-level rows can be groups; rows inserted below one appear in a group that is
    // already open.
    if (!parent.isValid()) {
        for (int i = row; i <= rowEnd; ++i) {
            treeView()->expand(m_mergedModel->index(i, 0, parent));
        }
    }
}

void ZazodCompletionWidget::argumentHintsChanged(bool hasContent)
{
    // Set first, because updateArgumentHintGeometry returns at once while hints are held back.
    m_hintsHeldBack = !hasContent;
    if (hasContent) {
        updateArgumentHintGeometry();
    } else {
        argumentHintTree()->hide();
    }
}

void ZazodCompletionWidget::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
}

void ZazodCompletionWidget::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // Reads the members directly: the accessors would build the lists, and an event that comes
    // before the first completion should not do that.
    if (m_hintModel && !m_hintsHeldBack && m_hintModel->rowCount()) {
        m_hintTree->show();
    }
}

// ---------------------------------------------------------------------------
// Ending

void ZazodCompletionWidget::viewFocusOut()
{
    abortCompletion();
}

// Empties the models and gives up the ranges, without touching visibility or telling the view. The
// models hear aborted() while the entries still exist; the ranges are deleted after that.
void ZazodCompletionWidget::clear()
{
    m_mergedModel->clearCompletionModels();
    // Lists never built hold nothing to clear.
    if (m_listTree) {
        m_hintTree->clearCompletion();
        m_hintModel->clear();
    }

    const QList<Penna::CodeCompletionModel *> models = m_activeRanges.keys();
    for (Penna::CodeCompletionModel *model : models) {
        controller(model)->aborted(m_view);
    }
    for (auto it = m_activeRanges.begin(); it != m_activeRanges.end(); ++it) {
        delete it.value().movingRange;
    }
    m_activeRanges.clear();
}

void ZazodCompletionWidget::abortCompletion()
{
    // The argument is evaluated before the call, so it holds the state from before clear() empties
    // the map.
    endCompletion(isCompletionActive());
}

// The common end. Callers pass whether a completion was on screen, as that can no longer be
// determined after clear(); the view is told of an abort only in that case.
void ZazodCompletionWidget::endCompletion(bool wasActive)
{
    // An announced reset stays awaited: the model's rows are about to change
    // whether or not this completion goes on, and only its reset (or its
    // leaving the view) ends the wait.
    clear();
    if (!isHidden()) {
        hide();
    }
    if (m_hintTree && !m_hintTree->isHidden()) {
        m_hintTree->hide();
    }
    if (wasActive) {
        m_view->sendCompletionAborted();
    }
}

ZazodCompletionConfig *ZazodCompletionWidget::settingsDialog() const
{
    // Made at the first request and kept. It receives the settings read by the constructor, so it
    // starts from the values the model already uses.
    if (!m_settingsDialog)
        m_settingsDialog = new ZazodCompletionConfig(m_mergedModel, m_view, m_storedSettings);
    return m_settingsDialog;
}

void ZazodCompletionWidget::showConfig()
{
    // The dialog changes the same merged model, so no completion may be using it meanwhile.
    abortCompletion();
    settingsDialog()->exec();
}

// ---------------------------------------------------------------------------
// Placement and height

int ZazodCompletionWidget::lineHeight() const
{
    return int(m_view->renderer()->config()->fontMetrics().height());
}

QRect ZazodCompletionWidget::screenGeometry() const
{
    QScreen *screen = m_view->screen();
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

void ZazodCompletionWidget::updatePositionSlot()
{
    updatePosition(false);
}

// Puts the popup below the line where the range starts, so that the text of the Name column lines
// up with the word. Returns whether a screen edge pushed it aside; resizeColumns uses that to fit
// once more. Unless forced, it does nothing while no completion is on screen.
bool ZazodCompletionWidget::updatePosition(bool force)
{
    if (!force && !isCompletionActive()) {
        return false;
    }
    Penna::MovingRange *range = completionRange();
    if (!range) {
        return false;
    }
    const QPoint p = m_view->cursorToCoordinate(range->start().toCursor());
    // The view has no coordinate for the start of the range, for instance after it was scrolled
    // out of sight, so there is no place left for the popup.
    if (p == QPoint(-1, -1)) {
        abortCompletion();
        return false;
    }
    const QPoint g = m_view->mapToGlobal(p);
    const int nameColumn = m_mergedModel->translateColumn(Penna::CodeCompletionModel::Name);
    // With the word at 500, the Name text 60 into the viewport and the viewport at 0, x becomes
    // 436. Vertically, a start at 200 with a font height of 16 gives 220.
    int x = g.x() - 4 - treeView()->columnTextViewportPosition(nameColumn) - treeView()->viewport()->x();
    const int y = int(g.y() + m_view->renderer()->config()->fontMetrics().height() + 4.0);

    bool shifted = false;
    const QRect screen = screenGeometry();
    // On a screen whose right edge is 1919, a popup 400 wide at 1600 would reach 2000, so it moves
    // to 1519. The left edge is checked afterwards and wins when the popup is wider than the
    // screen.
    if (x + width() > screen.right()) {
        x = screen.right() - width();
        shifted = true;
    }
    if (x < screen.left()) {
        x = screen.left();
        shifted = true;
    }

    move(QPoint(x, y));
    // The room below depends on the new top, and the hints depend on the popup's rectangle, so
    // both follow the move.
    updateHeight();
    updateArgumentHintGeometry();
    return shifted;
}

// Computes the height in three steps: the rows up to 300, then extra room for embedded widgets,
// then a cut at the bottom of the screen. The list is resized together with the popup and stays
// inside its frame.
void ZazodCompletionWidget::updateHeight()
{
    QRect geom = geometry();
    const int maxBaseHeight = 300;
    int baseHeight = 0;
    int uncapped = 0;

    int rows = 0;
    // Counts headers and their children and stops past 15. One group with 20 items gives 21, which
    // is enough to skip the measuring.
    for (int row = 0; row < m_mergedModel->rowCount() && rows <= 15; ++row) {
        ++rows;
        const QModelIndex index = m_mergedModel->index(row, 0);
        if (index.isValid()) {
            rows += m_mergedModel->rowCount(index);
        }
    }

    if (rows > 15) {
        // A long list is as tall as allowed without measuring a row.
        baseHeight = maxBaseHeight;
    } else {
        for (int row = 0; row < m_mergedModel->rowCount() && baseHeight <= maxBaseHeight; ++row) {
            baseHeight += treeView()->sizeHintForRow(row);
            const QModelIndex index = m_mergedModel->index(row, 0);
            if (!index.isValid()) {
                continue;
            }
            for (int child = 0; child < m_mergedModel->rowCount(index) && baseHeight <= maxBaseHeight; ++child) {
                int h = 0;
                for (int column = 0; column < m_mergedModel->columnCount(index); ++column) {
                    h = qMax(h, treeView()->sizeHintForIndex(m_mergedModel->index(child, column, index)).height());
                }
                baseHeight += h;
            }
        }
        // Keeps the measured sum before the frame and the cap are applied. It stays 0 for a long
        // list, which was not measured.
        uncapped = baseHeight;
    }

    baseHeight += 2 * frameWidth();
    if (treeView()->horizontalScrollBar()->isVisible()) {
        baseHeight += treeView()->horizontalScrollBar()->height();
    }
    // Even an empty list gets a height that can be shown.
    baseHeight = qMax(baseHeight, 10);

    if (baseHeight >= maxBaseHeight + 1) {
        treeView()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        baseHeight = maxBaseHeight;
    } else {
        treeView()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    int extra = 0;
    if (baseHeight == maxBaseHeight) {
        // Only a list at the cap gets extra room. With rows of 360 and widgets of 100, 60 is
        // enough to show everything; with an unmeasured list, the full 100 is added.
        const int widgets = m_mergedModel->expandingWidgetsHeight();
        if (widgets == 0) {
            extra = 0;
        } else if (uncapped > maxBaseHeight && uncapped < maxBaseHeight + widgets) {
            extra = uncapped - maxBaseHeight;
        } else {
            extra = widgets;
        }
    }

    // A height that swings by one pixel would make the popup flicker.
    if (qAbs(baseHeight - m_lastHeight) == 1) {
        baseHeight = m_lastHeight;
    }

    const QRect screen = screenGeometry();
    // Extra may turn negative here and then shortens the list itself. With the top at 700, a
    // height of 300 and the screen ending at 899, extra becomes -101 and the final height 199.
    if (geom.top() + baseHeight + extra > screen.bottom()) {
        extra = screen.bottom() - geom.top() - baseHeight;
    }

    const int finalHeight = baseHeight + extra;
    // Too little room for a usable list: the popup keeps its height, and the list is only matched
    // to it.
    if (finalHeight < 10) {
        treeView()->resize(treeView()->width(), height() - 2 * frameWidth());
        return;
    }

    m_lastHeight = height();
    geom.setHeight(finalHeight);
    // Resizing makes the list scroll by itself; ignoring that keeps the rows where they are.
    treeView()->setScrollingEnabled(false);
    if (geometry() != geom) {
        setGeometry(geom);
    }
    const QSize listSize(treeView()->width(), finalHeight - 2 * frameWidth());
    if (treeView()->size() != listSize) {
        treeView()->resize(listSize);
    }
    treeView()->setScrollingEnabled(true);
}

// Places the hints above the line being edited, as wide as the popup. With the popup at 220 and
// lines of 16, the hints end at 188, which is 12 above the 200 the popup was placed from. For a
// height of 50 the top is 139, since a QRect includes its last pixel.
void ZazodCompletionWidget::updateArgumentHintGeometry()
{
    if (m_hintsHeldBack) {
        return;
    }
    const int bottom = y() - 2 * lineHeight();
    const int h = argumentHintTree()->height();
    QRect rect(x(), bottom - h + 1, width(), h);
    argumentHintTree()->updateGeometry(rect);
}

bool ZazodCompletionWidget::eventFilter(QObject *watched, QEvent *event)
{
    const bool ret = QFrame::eventFilter(watched, event);
    // The popup is a window of its own and does not follow the editor window by itself. Its own
    // moves are left out, since updatePosition causes them.
    if (watched != this && event->type() == QEvent::Move) {
        updatePosition(false);
    }
    return ret;
}

// ---------------------------------------------------------------------------
// Execution

QModelIndex ZazodCompletionWidget::selectedIndex() const
{
    if (!isCompletionActive()) {
        return QModelIndex();
    }
    return m_listFocused ? treeView()->currentIndex() : argumentHintTree()->currentIndex();
}

void ZazodCompletionWidget::execute()
{
    if (!isCompletionActive()) {
        return;
    }
    const QModelIndex index = selectedIndex();
    if (!index.isValid()) {
        abortCompletion();
        return;
    }

    // The row may come from the list or from the hints; each model can only map its own indexes.
    const QModelIndex source = index.model() == m_mergedModel ? m_mergedModel->mapToSource(index)
                                                              : argumentHintModel()->mapToSource(index);
    if (!source.isValid()) {
        vWarning(ZazodDebugArea::General)
            << "Could not map index" << treeView()->selectionModel()->currentIndex() << "to source index.";
        abortCompletion();
        return;
    }

    Penna::CodeCompletionModel *model = static_cast<Penna::CodeCompletionModel *>(
        const_cast<QAbstractItemModel *>(source.model()));
    Penna::MovingRange *movingRange = m_activeRanges.value(model).movingRange;
    if (!movingRange) {
        // A model registered while this completion ran has no range to
        // replace: nothing is executed.
        abortCompletion();
        return;
    }

    ZazodDocument *doc = m_view->doc();
    // Groups the changes of the item into one edit. m_executing is set for the same stretch, so
    // the buffer handlers do not take the inserted text for typing.
    doc->editStart();
    m_executing = true;

    // This cursor stays put when text is inserted at it, so afterwards it marks the beginning of
    // what the item inserted.
    std::unique_ptr<Penna::MovingCursor> before(
        doc->newMovingCursor(m_view->cursorPosition(), Penna::MovingCursor::StayOnInsert));
    // Copied now, because abortCompletion deletes the moving range before the view is told where
    // the item was executed.
    const Penna::Cursor start = movingRange->start().toCursor();
    const Penna::Range range = movingRange->toRange();

    // Models with the second interface receive the full index. For the others, a row inside a
    // group cannot be named by its row number alone, so its Name text replaces the range;
    // top-level rows are executed by number.
    if (Penna::CodeCompletionModel2 *model2 = qobject_cast<Penna::CodeCompletionModel2 *>(model)) {
        model2->executeCompletionItem2(doc, range, source);
    } else if (source.parent().isValid()) {
        const QString name = source.sibling(source.row(), Penna::CodeCompletionModel::Name).data().toString();
        doc->replaceText(range, name);
    } else {
        model->executeCompletionItem(doc, range, source.row());
    }

    doc->editEnd();
    m_executing = false;

    // The completion ends before the signal, so a receiver may start a new one without it being
    // torn down here.
    abortCompletion();

    m_view->sendCompletionExecuted(start, model, source);

    const Penna::Cursor after = m_view->cursorPosition();
    // Text inserted up to the cursor is treated as a typed word, so a model may offer the next
    // completion for it. With the marker at column 0 and the cursor at 6, those six characters
    // become m_typedText. It is marked as not typed by the user.
    if (before->toCursor() < after) {
        m_typedAt = after;
        m_typedText = doc->text(Penna::Range(before->toCursor(), after));
        m_typedByUser = false;
        m_invocationTimer->start();
    }
}

// Forward, it inserts what the matching items have in common after the filter. With shift, it
// takes characters back until the list offers a different number of items.
void ZazodCompletionWidget::tab(bool shift)
{
    m_autoHideOff = true;
    if (!shift) {
        const QModelIndex index = m_listFocused ? treeView()->currentIndex() : QModelIndex();
        const QString prefix = m_mergedModel->commonPrefix(index);
        if (!prefix.isEmpty()) {
            m_view->insertText(prefix);
        }
        return;
    }

    // Taking characters back does not end a completion whose range still
    // holds the cursor.
    for (auto it = m_activeRanges.begin(); it != m_activeRanges.end(); ++it) {
        it.value().leftLimit = it.value().movingRange->start().toCursor();
    }

    ZazodDocument *doc = m_view->doc();
    const int count = m_mergedModel->filteredItemCount();
    // Stops at the start of the line, before a space, when the item count changes or when the
    // completion ends. With 12 items at first, characters go one by one while there are still 12.
    // The map is tested each round because the removal itself can end the completion.
    while (!m_activeRanges.isEmpty()) {
        const Penna::Cursor cursor = m_view->cursorPosition();
        if (cursor.column() <= 0) {
            break;
        }
        if (m_mergedModel->filteredItemCount() != count) {
            break;
        }
        const Penna::Cursor previous(cursor.line(), cursor.column() - 1);
        if (doc->character(previous).isSpace()) {
            break;
        }
        // A document that refuses the edit would keep the loop going forever.
        if (!doc->removeText(Penna::Range(previous, cursor))) {
            break;
        }
        // Delivers events posted during the removal, so that their effect on the items is included
        // in the next comparison.
        QCoreApplication::sendPostedEvents();
    }
}

// ---------------------------------------------------------------------------
// Navigation

void ZazodCompletionWidget::moveSelection(SelectionMove move)
{
    // A partially expanded row changes the list's height.
    const bool wasPartial = m_mergedModel->partiallyExpandedRow().isValid();
    if (m_listFocused) {
        bool moved = true;
        switch (move) {
        case MoveDown:
            treeView()->nextCompletion();
            break;
        case MoveUp:
            moved = treeView()->previousCompletion();
            break;
        case MovePageDown:
            treeView()->pageDown();
            break;
        case MovePageUp:
            moved = treeView()->pageUp();
            break;
        case MoveTop:
            treeView()->top();
            break;
        case MoveBottom:
            treeView()->bottom();
            break;
        }
        // The argument hints stand above the list.
        if (!moved) {
            switchList();
        }
    } else {
        bool moved = true;
        switch (move) {
        case MoveDown:
            moved = argumentHintTree()->nextCompletion();
            break;
        case MoveUp:
            argumentHintTree()->previousCompletion();
            break;
        case MovePageDown:
            moved = argumentHintTree()->pageDown();
            break;
        case MovePageUp:
            argumentHintTree()->pageUp();
            break;
        case MoveTop:
            argumentHintTree()->top();
            break;
        case MoveBottom:
            argumentHintTree()->bottom();
            break;
        }
        if (!moved) {
            switchList();
        }
    }
    if (wasPartial != m_mergedModel->partiallyExpandedRow().isValid()) {
        updateHeight();
    }
}

void ZazodCompletionWidget::cursorDown()
{
    moveSelection(MoveDown);
}

void ZazodCompletionWidget::cursorUp()
{
    moveSelection(MoveUp);
}

void ZazodCompletionWidget::pageDown()
{
    moveSelection(MovePageDown);
}

void ZazodCompletionWidget::pageUp()
{
    moveSelection(MovePageUp);
}

void ZazodCompletionWidget::top()
{
    moveSelection(MoveTop);
}

void ZazodCompletionWidget::bottom()
{
    moveSelection(MoveBottom);
}

// Hands the selection to the other list and clears it in the one left, so only one row is
// highlighted. If the other list is empty, nothing changes.
void ZazodCompletionWidget::switchList()
{
    if (m_listFocused) {
        if (argumentHintModel()->rowCount() == 0) {
            return;
        }
        treeView()->setCurrentIndex(QModelIndex());
        // The last hint is the row nearest to the list below.
        argumentHintTree()->setCurrentIndex(argumentHintModel()->index(argumentHintModel()->rowCount() - 1, 0));
        m_listFocused = false;
    } else {
        if (m_mergedModel->rowCount() == 0) {
            return;
        }
        argumentHintTree()->setCurrentIndex(QModelIndex());
        treeView()->setCurrentIndex(m_mergedModel->index(0, 0));
        // Row 0 is a header when there are groups, so the selection goes on to the first item.
        if (m_mergedModel->hasGroups()) {
            treeView()->nextCompletion();
        }
        m_listFocused = true;
    }
}

// Works for both lists, since their models are asked through the common base class. Null when
// nothing is selected or the row is not expanded.
QWidget *ZazodCompletionWidget::currentEmbeddedWidget()
{
    const QModelIndex index = selectedIndex();
    if (!index.isValid()) {
        return nullptr;
    }
    const ExpandingWidgetModel *model = qobject_cast<const ExpandingWidgetModel *>(index.model());
    if (!model || !model->isExpanded(index)) {
        return nullptr;
    }
    return model->expandingWidget(index);
}

namespace
{
// Embedded widgets may have any class, so the slot is looked up by name, and widgets without it
// are skipped silently. The lookup needs the full signature but invokeMethod the bare name:
// "embeddedWidgetUp()" loses its last two characters.
void invokeOnWidget(QWidget *widget, const char *slot)
{
    if (widget && widget->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(slot)) != -1) {
        QByteArray name(slot);
        name.chop(2);
        QMetaObject::invokeMethod(widget, name.constData());
    }
}
}

bool ZazodCompletionWidget::navigateAccept()
{
    m_navigated = true;
    invokeOnWidget(currentEmbeddedWidget(), "embeddedWidgetAccept()");
    const QModelIndex index = selectedIndex();
    if (index.isValid()) {
        // The value is not used; the query itself tells the source model of the action through its
        // role.
        index.data(Penna::CodeCompletionModel::NavigateAcceptRole);
    }
    // True when a row was selected, whether or not a widget or the model reacted. The same holds
    // for left and right.
    return index.isValid();
}

bool ZazodCompletionWidget::navigateLeft()
{
    m_navigated = true;
    invokeOnWidget(currentEmbeddedWidget(), "embeddedWidgetLeft()");
    const QModelIndex index = selectedIndex();
    if (index.isValid()) {
        index.data(Penna::CodeCompletionModel::NavigatePreviousRole);
    }
    return index.isValid();
}

bool ZazodCompletionWidget::navigateRight()
{
    m_navigated = true;
    invokeOnWidget(currentEmbeddedWidget(), "embeddedWidgetRight()");
    const QModelIndex index = selectedIndex();
    if (index.isValid()) {
        index.data(Penna::CodeCompletionModel::NavigateNextRole);
    }
    return index.isValid();
}

// Only the embedded widget hears of this move; no role is queried, and the result is false even
// when the widget has reacted. Down and back work the same way.
bool ZazodCompletionWidget::navigateUp()
{
    m_navigated = true;
    invokeOnWidget(currentEmbeddedWidget(), "embeddedWidgetUp()");
    return false;
}

bool ZazodCompletionWidget::navigateDown()
{
    m_navigated = true;
    invokeOnWidget(currentEmbeddedWidget(), "embeddedWidgetDown()");
    return false;
}

bool ZazodCompletionWidget::navigateBack()
{
    m_navigated = true;
    invokeOnWidget(currentEmbeddedWidget(), "embeddedWidgetBack()");
    return false;
}

// Stays true from the first navigation call until resetHadNavigation, across several completions
// if nobody resets it.
bool ZazodCompletionWidget::hadNavigation() const
{
    return m_navigated;
}

void ZazodCompletionWidget::resetHadNavigation()
{
    m_navigated = false;
}

// ---------------------------------------------------------------------------
// Expansion

bool ZazodCompletionWidget::canExpandCurrentItem() const
{
    if (m_listFocused) {
        const QModelIndex index = treeView()->currentIndex();
        return index.isValid() && m_mergedModel->isExpandable(index) && !m_mergedModel->isExpanded(index);
    }
    const QModelIndex index = argumentHintTree()->currentIndex();
    return index.isValid() && argumentHintModel()->isExpandable(index) && !argumentHintModel()->isExpanded(index);
}

bool ZazodCompletionWidget::canCollapseCurrentItem() const
{
    if (m_listFocused) {
        const QModelIndex index = treeView()->currentIndex();
        return index.isValid() && m_mergedModel->isExpandable(index) && m_mergedModel->isExpanded(index);
    }
    const QModelIndex index = argumentHintTree()->currentIndex();
    return index.isValid() && argumentHintModel()->isExpandable(index) && argumentHintModel()->isExpanded(index);
}

void ZazodCompletionWidget::setCurrentItemExpanded(bool expanded)
{
    if (m_listFocused) {
        const QModelIndex index = treeView()->currentIndex();
        if (!index.isValid()) {
            return;
        }
        m_mergedModel->setExpanded(index, expanded);
        // An expanded row needs more room in the popup; hints have a window of their own and do
        // not change this height.
        updateHeight();
    } else {
        const QModelIndex index = argumentHintTree()->currentIndex();
        if (!index.isValid()) {
            return;
        }
        argumentHintModel()->setExpanded(index, expanded);
    }
}

// Without flags it opens a closed row and closes an open one. A flag forces the direction, and
// mustCollapse wins over mustExpand. The result tells whether the row could change, so it is read
// before the change: forcing an open row open returns false.
bool ZazodCompletionWidget::toggleExpanded(bool mustExpand, bool mustCollapse)
{
    if ((canExpandCurrentItem() || mustExpand) && !mustCollapse) {
        const bool ret = canExpandCurrentItem();
        setCurrentItemExpanded(true);
        return ret;
    }
    if (canCollapseCurrentItem() || mustCollapse) {
        const bool ret = canCollapseCurrentItem();
        setCurrentItemExpanded(false);
        return ret;
    }
    return false;
}
