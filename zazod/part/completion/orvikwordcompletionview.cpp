/*
 * Completes the word left of the cursor from the document text in two ways: stepping through words
 * above or below that begin with it, and inserting what the matching words have in common. A
 * stepping run begins when complete finds searchRange invalid; it keeps the typed prefix there and
 * swaps only the suffix held by lastInserted. slotCursorMoved ends the run on a cursor move that
 * this swap did not cause. shellComplete turns to popupCompletionList when the candidates share
 * nothing beyond the typed text.
 */
#include "orvikwordcompletionview.h"

#include "orvikdebugareas.h"
#include "orvikglobal.h"
#include "orvikview.h"
#include "orvikwordcompletion.h"

#include <penna/attribute.h>
#include <penna/codecompletioninterface.h>
#include <penna/document.h>
#include <penna/movinginterface.h>
#include <penna/movingrange.h>
#include <penna/view.h>
#include <vaction.h>
#include <vactioncollection.h>
#include <vcolorscheme.h>
#include <vdebug.h>
#include <vlocalizedstring.h>
#include <vnotification.h>

#include <QRegExp>

class ZazodWordCompletionViewPrivate
{
public:
    // Made with the first run: most views never reuse a word.
    Penna::MovingRange *inserted(Penna::View *view);

    Penna::MovingRange *lastInserted = nullptr;
    // Valid while a stepping run is going on; it covers the typed prefix without the inserted
    // suffix.
    Penna::Range searchRange = Penna::Range::invalid();
    Penna::Cursor searchCursor;
    QRegExp pattern;
    // Counts steps away from the typed prefix, forwards positive and backwards negative. Two steps
    // forward give 2, one back gives 1, and the next one back removes the suffix.
    int step = 0;
    // Set around the replacement in complete, so that the cursor move it causes does not end the
    // run.
    bool completing = false;
};

Penna::MovingRange *ZazodWordCompletionViewPrivate::inserted(Penna::View *view)
{
    if (lastInserted)
        return lastInserted;
    auto *moving = qobject_cast<Penna::MovingInterface *>(view->document());
    Q_ASSERT(moving);
    lastInserted = moving->newMovingRange(Penna::Range::invalid(), Penna::MovingRange::DoNotExpand,
                                          Penna::MovingRange::AllowEmpty);
    const VColorScheme scheme(QPalette::Active, VColorScheme::View);
    Penna::Attribute::Ptr attribute(new Penna::Attribute());
    attribute->setBackground(scheme.background(VColorScheme::ActiveBackground));
    attribute->setForeground(scheme.foreground(VColorScheme::ActiveText));
    lastInserted->setAttribute(attribute);
    return lastInserted;
}

ZazodWordCompletionView::ZazodWordCompletionView(Penna::View *view, VActionCollection *ac)
    : QObject(view)
    , m_view(view)
    , m_model(ZazodGlobal::self()->wordCompletionModel())
    , d(new ZazodWordCompletionViewPrivate)
{
    // An editor view registers the editor's word model itself, as its
    // settings say, once it is built: registered here too, the model would
    // be taken out and put back in the same construction.
    if (!qobject_cast<ZazodView *>(view)) {
        if (auto *cci = qobject_cast<Penna::CodeCompletionInterface *>(view))
            cci->registerCompletionModel(m_model);
    }
    if (ac)
        createActions(ac);
}

void ZazodWordCompletionView::createActions(VActionCollection *ac)
{
    // Offered only with a completion interface, which popupCompletionList needs to show its list.
    if (qobject_cast<Penna::CodeCompletionInterface *>(m_view)) {
        auto *action = new VAction(i18n("Shell Completion"), this);
        ac->addAction(QStringLiteral("doccomplete_sh"), action);
        connect(action, &QAction::triggered, this, &ZazodWordCompletionView::shellComplete);
    }

    auto *action = new VAction(i18n("Reuse Word Above"), this);
    ac->addAction(QStringLiteral("doccomplete_bw"), action);
    action->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_8));
    connect(action, &QAction::triggered, this, &ZazodWordCompletionView::completeBackwards);

    action = new VAction(i18n("Reuse Word Below"), this);
    ac->addAction(QStringLiteral("doccomplete_fw"), action);
    action->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_9));
    connect(action, &QAction::triggered, this, &ZazodWordCompletionView::completeForwards);
}

ZazodWordCompletionView::~ZazodWordCompletionView()
{
    if (auto *cci = qobject_cast<Penna::CodeCompletionInterface *>(m_view))
        cci->unregisterCompletionModel(m_model);
    // The view is still a view here and its document still exists.
    delete d->lastInserted;
}

Penna::MovingRange *ZazodWordCompletionView::lastInserted() const
{
    return d->inserted(m_view);
}

void ZazodWordCompletionView::completeBackwards()
{
    complete(false);
}

void ZazodWordCompletionView::completeForwards()
{
    complete(true);
}

// Takes the word model's own rule for a word. During a run this includes the inserted suffix,
// which is why complete keeps the prefix apart in searchRange.
Penna::Range ZazodWordCompletionView::range() const
{
    return m_model->completionRange(m_view, m_view->cursorPosition());
}

QString ZazodWordCompletionView::word() const
{
    return m_view->document()->text(range());
}

void ZazodWordCompletionView::complete(bool forward)
{
    Penna::MovingRange *last = d->inserted(m_view);
    Penna::Document *doc = m_view->document();
    const Penna::Range r = range();
    const int inc = forward ? 1 : -1;

    if (d->searchRange.isValid()) {
        if ((forward && d->step == -1) || (!forward && d->step == 1)) {
            // Back where the run started: only the typed prefix remains.
            if (last->columnWidth() > 0)
                doc->removeText(last->toRange());
            last->setRange(Penna::Range::invalid());
            d->searchCursor = r.end();
            d->step = 0;
            return;
        }
        // The column still marks the start of the last match; adding the suffix length moves the
        // forward search on from there.
        if (forward)
            d->searchCursor.setColumn(d->searchCursor.column() + last->columnWidth());
        d->step += inc;
    } else {
        d->searchRange = r;
        last->setRange(Penna::Range::invalid());
        d->searchCursor = r.start();
        d->step = inc;
        last->setView(m_view);
        connect(m_view, &Penna::View::cursorPositionChanged, this, &ZazodWordCompletionView::slotCursorMoved,
                Qt::UniqueConnection);
    }

    // Matches a word that begins with the prefix and goes on for at least one character, and
    // captures the rest: for "pre", "prefix" gives "fix" and a lone "pre" nothing. The prefix
    // needs no escaping, as range() accepts only letters, numbers, marks and the underscore.
    d->pattern = QRegExp(QLatin1String("\\b") + doc->text(d->searchRange) + QLatin1String("(\\w+)"));
    QString text = doc->line(d->searchCursor.line());

    for (;;) {
        const int pos = forward ? d->pattern.indexIn(text, d->searchCursor.column())
                                : d->pattern.lastIndexIn(text, d->searchCursor.column());
        if (pos >= 0) {
            const QString m = d->pattern.cap(1);
            const QString inserted = last->toRange().isValid() ? doc->text(last->toRange()) : QString();
            // With a suffix behind it the typed word matches the pattern itself, so a hit at its
            // own start is passed over.
            const bool isPrefix = d->searchCursor.line() == d->searchRange.start().line()
                                  && pos == d->searchRange.start().column();
            // A suffix equal to the one already inserted is skipped, so repeated occurrences of
            // one word do not cost a step without effect.
            if (m != inserted && !isPrefix) {
                d->completing = true;
                // The first step inserts at the end of the typed word; later ones replace the
                // suffix of the step before.
                const Penna::Range target = last->toRange().isValid() ? last->toRange()
                                                                      : Penna::Range(r.end(), r.end());
                doc->replaceText(target, m);
                const Penna::Cursor from = d->searchRange.end();
                last->setRange(Penna::Range(from, Penna::Cursor(from.line(), from.column() + m.length())));
                d->searchCursor.setColumn(pos);
                d->completing = false;
                return;
            }
            // A rejected hit moves the search on, or the loop would find it again: forwards by the
            // suffix length, backwards to the column before the hit or, from column 0, to the end
            // of the line above.
            d->searchCursor.setColumn(pos);
            if (forward) {
                d->searchCursor.setColumn(pos + m.length());
            } else if (pos > 0) {
                d->searchCursor.setColumn(pos - 1);
            } else if (d->searchCursor.line() > 0) {
                d->searchCursor.setLine(d->searchCursor.line() - 1);
                text = doc->line(d->searchCursor.line());
                d->searchCursor.setColumn(text.length());
            } else {
                VNotification::beep(QString(), nullptr);
                return;
            }
            continue;
        }
        // The search does not wrap round; it beeps at the end of the document it was heading for.
        if (forward ? d->searchCursor.line() >= doc->lines() : d->searchCursor.line() == 0) {
            VNotification::beep(QString(), nullptr);
            return;
        }
        d->searchCursor.setLine(d->searchCursor.line() + inc);
        text = doc->line(d->searchCursor.line());
        d->searchCursor.setColumn(forward ? 0 : text.length());
    }
}

void ZazodWordCompletionView::shellComplete()
{
    const Penna::Range r = range();
    const int typed = r.columnWidth();
    const QString prefix = m_view->document()->text(r);
    QStringList candidates;
    const QStringList all = m_model->allMatches(m_view, r);
    for (const QString &candidate : all) {
        if (candidate.startsWith(prefix))
            candidates.append(candidate);
    }
    if (candidates.isEmpty())
        return;
    const QString partial = findLongestUnique(candidates, typed);
    if (partial.isEmpty()) {
        popupCompletionList();
        return;
    }
    m_view->document()->insertText(r.end(), partial.mid(typed));
    Penna::MovingRange *last = d->inserted(m_view);
    last->setView(m_view);
    last->setRange(Penna::Range(r.end(), Penna::Cursor(r.end().line(), r.end().column() + partial.length() - typed)));
    // Connected once the text is in, so that a later cursor move clears the highlight. searchRange
    // is not set here, so no stepping run begins.
    connect(m_view, &Penna::View::cursorPositionChanged, this, &ZazodWordCompletionView::slotCursorMoved,
            Qt::UniqueConnection);
}

// Shortens the first word until every word begins with it: "foobar" and "foobaz" with two
// characters typed give "fooba", while "foobar" and "fold" shrink to "fo" and give an empty
// string.
QString ZazodWordCompletionView::findLongestUnique(const QStringList &words, int typedLength)
{
    if (words.isEmpty())
        return QString();
    QString partial = words.first();
    for (const QString &word : words) {
        while (!word.startsWith(partial)) {
            partial.chop(1);
            if (partial.length() <= typedLength)
                return QString();
        }
    }
    return partial;
}

void ZazodWordCompletionView::popupCompletionList()
{
    vDebug(ZazodDebugArea::WordCompletion) << "entered ...";
    const Penna::Range r = range();
    auto *cci = qobject_cast<Penna::CodeCompletionInterface *>(m_view);
    if (!cci || cci->isCompletionActive())
        return;
    // Filled before the start, so that an empty result opens no list.
    m_model->saveMatches(m_view, r);
    vDebug(ZazodDebugArea::WordCompletion) << "after save matches ...";
    if (m_model->rowCount(QModelIndex()) > 0)
        cci->startCompletion(r, m_model);
}

void ZazodWordCompletionView::slotCursorMoved()
{
    Penna::MovingRange *last = d->inserted(m_view);
    if (d->completing)
        return;
    // Invalidating searchRange ends the run, and the next call of complete starts from the word
    // then at the cursor. The inserted text stays in the document; only its highlight goes.
    d->searchRange = Penna::Range::invalid();
    disconnect(m_view, &Penna::View::cursorPositionChanged, this, &ZazodWordCompletionView::slotCursorMoved);
    last->setView(nullptr);
    last->setRange(Penna::Range::invalid());
}
