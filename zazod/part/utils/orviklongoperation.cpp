#include "orviklongoperation.h"

#include "orvikdocument.h"
#include "orvikview.h"
#include "orvikvikeymapper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPair>
#include <QPointer>
#include <QVector>
#include <QWindow>

#include <vector>

namespace
{
// How many small steps go between two looks at the clock.
constexpr int SmallStepsPerLook = 16;

int s_firstTurnMs = ZazodLongOperation::DefaultFirstTurnMs;
int s_intervalMs = ZazodLongOperation::DefaultIntervalMs;

// Keys typed during the work, with where they went.
using HeldKeys = std::vector<QPair<QPointer<QObject>, QKeyEvent>>;

bool isCancelKey(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Escape || (e->modifiers() == Qt::ControlModifier && e->key() == Qt::Key_C);
}

// A new event with the key's data, neither posted nor spontaneous.
QKeyEvent copyOf(const QKeyEvent &e)
{
    return QKeyEvent(e.type(), e.key(), e.modifiers(), e.nativeScanCode(), e.nativeVirtualKey(), e.nativeModifiers(),
                     e.text(), e.isAutoRepeat(), e.count());
}

// Stands between the user and the editor during one turn of the event loop
// inside the work: the editor is in the middle of it and must not see a key,
// a click or a close request then. Keys are held for after the work, Escape
// and Control+C cancel it, other input is dropped; no shortcut fires. The
// timers of the documents, their views and the key mappers wait as well: a
// mapping decided by its timer, or anything else a view or document does
// on its own, would run in the middle of the work. Input for a modal dialog
// that opened meanwhile, away from the views, passes.
class InputGate : public QObject
{
public:
    InputGate(const QVector<QPointer<ZazodDocument>> &documents, HeldKeys &held)
        : m_documents(documents)
        , m_held(held)
    {
        qApp->installEventFilter(this);
    }
    ~InputGate() override { qApp->removeEventFilter(this); }

    bool cancelled() const { return m_cancelled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
            if (isForOtherModalDialog(watched))
                return false;
            // Taken by the gate: the platform then tries no shortcut.
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            if (isForOtherModalDialog(watched))
                return false;
            auto *key = static_cast<QKeyEvent *>(event);
            key->accept();
            if (isCancelKey(key)) {
                if (event->type() == QEvent::KeyPress)
                    m_cancelled = true;
                return true;
            }
            m_held.emplace_back(QPointer<QObject>(watched), copyOf(*key));
            return true;
        }
        case QEvent::Close:
            if (isForOtherModalDialog(watched))
                return false;
            // Refused: closing the window would take the view and its
            // document away in the middle of the work.
            event->ignore();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
        case QEvent::InputMethod:
        case QEvent::Gesture:
            if (isForOtherModalDialog(watched))
                return false;
            event->accept();
            return true;
        case QEvent::Timer:
            return waitsForWork(watched);
        default:
            return false;
        }
    }

private:
    bool isForOtherModalDialog(QObject *watched) const
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return false;
        // A dialog that holds one of the views is where the work runs.
        for (const QPointer<ZazodDocument> &document : m_documents) {
            if (!document)
                continue;
            for (ZazodView *view : document->zazodViews()) {
                if (modal == view || modal->isAncestorOf(view))
                    return false;
            }
        }
        if (QWidget *widget = qobject_cast<QWidget *>(watched))
            return widget == modal || modal->isAncestorOf(widget);
        return watched == static_cast<QObject *>(modal->windowHandle());
    }

    bool waitsForWork(QObject *watched) const
    {
        for (const QObject *o = watched; o; o = o->parent()) {
            if (qobject_cast<const ZazodViKeyMapper *>(o))
                return true;
            const ZazodView *view = qobject_cast<const ZazodView *>(o);
            const QObject *document = view ? view->doc() : o;
            for (const QPointer<ZazodDocument> &d : m_documents) {
                if (d && document == d.data())
                    return true;
            }
        }
        return false;
    }

    const QVector<QPointer<ZazodDocument>> &m_documents;
    HeldKeys &m_held;
    bool m_cancelled = false;
};
}

// What the operations of one piece of work share: the outermost one owns it.
struct ZazodLongOperation::Run {
    QElapsedTimer clock;
    qint64 nextTurnMs = 0;
    int smallStepsToLook = SmallStepsPerLook;
    bool cancelled = false;
    bool turning = false;
    QVector<QPointer<ZazodDocument>> documents;
    HeldKeys held;
};

ZazodLongOperation::Run *ZazodLongOperation::s_current = nullptr;
QVector<ZazodLongOperation::Run *> ZazodLongOperation::s_live;

ZazodLongOperation::ZazodLongOperation(ZazodDocument *document)
    : m_run(s_current ? s_current : new Run)
    , m_outermost(!s_current)
{
    if (m_outermost) {
        m_run->clock.start();
        m_run->nextTurnMs = s_firstTurnMs;
        s_current = m_run;
        s_live.append(m_run);
    }
    if (document && !m_run->documents.contains(QPointer<ZazodDocument>(document))) {
        m_run->documents.append(document);
        if (!m_outermost)
            m_addedDocument = document;
    }
}

ZazodLongOperation::~ZazodLongOperation()
{
    // Gone before the keys it held are handed on.
    m_gate.reset();
    if (!m_outermost) {
        if (m_addedDocument)
            m_run->documents.removeAll(QPointer<ZazodDocument>(m_addedDocument));
        return;
    }
    // One made during a turn of another's event loop found none running and
    // leaves none; that turn puts its own back.
    s_current = nullptr;
    s_live.removeOne(m_run);
    HeldKeys held;
    held.swap(m_run->held);
    delete m_run;
    // The keys typed meanwhile come now, in the order typed.
    for (const auto &key : held) {
        if (key.first)
            QCoreApplication::postEvent(key.first, new QKeyEvent(copyOf(key.second)));
    }
}

bool ZazodLongOperation::proceed()
{
    return step(*m_run);
}

bool ZazodLongOperation::proceedSmallStep()
{
    return smallStep(*m_run);
}

bool ZazodLongOperation::isCancelled() const
{
    return m_run->cancelled || (m_gate && static_cast<const InputGate *>(m_gate.get())->cancelled());
}

void ZazodLongOperation::gateEveryTurn()
{
    if (!m_gate)
        m_gate.reset(new InputGate(m_run->documents, m_run->held));
}

bool ZazodLongOperation::isWorkingOn(const ZazodDocument *document)
{
    for (const Run *run : qAsConst(s_live)) {
        for (const QPointer<ZazodDocument> &d : run->documents) {
            if (d && d.data() == document)
                return true;
        }
    }
    return false;
}

void ZazodLongOperation::setPacing(int firstTurnMs, int intervalMs)
{
    s_firstTurnMs = firstTurnMs < 0 ? DefaultFirstTurnMs : firstTurnMs;
    s_intervalMs = intervalMs < 0 ? DefaultIntervalMs : intervalMs;
}

bool ZazodLongOperation::smallStep(Run &run)
{
    if (run.cancelled)
        return false;
    if (--run.smallStepsToLook > 0)
        return true;
    run.smallStepsToLook = SmallStepsPerLook;
    return step(run);
}

bool ZazodLongOperation::step(Run &run)
{
    if (run.cancelled)
        return false;
    if (run.turning || run.clock.elapsed() < run.nextTurnMs)
        return true;
    turn(run);
    return !run.cancelled;
}

void ZazodLongOperation::turn(Run &run)
{
    run.turning = true;
    // Whatever runs in the turn (a timer elsewhere, a modal dialog) is no
    // part of the work: a search it makes must not be cut short by the
    // cancel, nor turn the loop again.
    Run *const current = s_current;
    s_current = nullptr;
    bool cancelled = false;
    {
        InputGate gate(run.documents, run.held);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        cancelled = gate.cancelled();
    }
    s_current = current;
    run.turning = false;
    if (cancelled)
        run.cancelled = true;
    run.nextTurnMs = run.clock.elapsed() + s_intervalMs;
}
