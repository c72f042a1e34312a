/*
 * Keeps the misspelling marks of a document current while it is edited and scrolled. Edits are
 * recorded as moving ranges, handled on a later turn of the event loop, widened to whole words,
 * clipped to what the views show, and queued with a dictionary each. One range at a time leaves
 * the front of the queue, is decoded and goes to a background checker, whose signals add marks and
 * finish the range. Scrolling feeds the same queue line by line after a short pause. The ranges
 * are held by raw pointer and deleted here, so a deleted range must also leave the list that holds
 * it.
 */
#include "orvikonthefly.h"

#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikrendererconfig.h"
#include "orvikspellcheckmanager.h"
#include "orvikspellingmenu.h"
#include "orvikview.h"

#include <penna/attribute.h>
#include <penna/movingrange.h>
#include <rimeo/backgroundchecker.h>

#include <vdebug.h>

#include <QRegExp>
#include <QTimer>

#define ON_THE_FLY_DEBUG vDebug(ZazodOnTheFlyChecker::debugArea())

// Stands for "no check is running": isChecking() compares the current item with it, so ending a
// check means assigning it back.
const ZazodOnTheFlyChecker::SpellCheckItem ZazodOnTheFlyChecker::invalidSpellCheckQueueItem =
    ZazodOnTheFlyChecker::SpellCheckItem(nullptr, QString());

namespace
{
// A scrolled view's visible text is checked once scrolling pauses this long.
const int viewRefreshDelayMs = 100;

ZazodView *zazodView(Penna::View *view)
{
    // The cast is unchecked, so only views that really are ZazodView objects may reach this
    // function.
    return static_cast<ZazodView *>(view);
}

// The intersection, invalid when the two do not meet.
Penna::Range intersection(const Penna::Range &a, const Penna::Range &b)
{
    if (!a.isValid() || !b.isValid())
        return Penna::Range::invalid();
    return a.intersect(b);
}

// A queued range that ends where the removal starts, starts where it ends,
// or holds it.
bool touchesRemoval(Penna::MovingRange *movingRange, const Penna::Range &removed)
{
    // The moving range is compared as it stands now, after the edit. A queued range from column 0
    // to 10 meets a removal starting at column 10 of the same line through the first test,
    // although the two share no text.
    const Penna::Range r = movingRange->toRange();
    return r.end() == removed.start() || r.start() == removed.end() || movingRange->contains(removed);
}
}

ZazodOnTheFlyChecker::ZazodOnTheFlyChecker(ZazodDocument *document)
    : QObject(document)
    , m_document(document)
    , m_speller(QString())
    , m_currentlyCheckedItem(invalidSpellCheckQueueItem)
{
    ON_THE_FLY_DEBUG << "created";

    m_viewRefreshTimer = new QTimer(this);
    m_viewRefreshTimer->setSingleShot(true);
    connect(m_viewRefreshTimer, &QTimer::timeout, this, &ZazodOnTheFlyChecker::viewRefreshTimeout);

    connect(document, QOverload<Penna::Document *, const Penna::Range &>::of(&Penna::Document::textInserted), this,
            &ZazodOnTheFlyChecker::textInserted);
    connect(document, QOverload<Penna::Document *, const Penna::Range &>::of(&Penna::Document::textRemoved), this,
            &ZazodOnTheFlyChecker::textRemoved);
    connect(document, &Penna::Document::viewCreated, this, &ZazodOnTheFlyChecker::addView);
    connect(document, &Penna::Document::highlightingModeChanged, this, &ZazodOnTheFlyChecker::updateConfig);
    // The buffer's signal carries only line numbers, so the lambda supplies the document.
    connect(&document->buffer(), &ZazodBuffer::respellCheckBlock, this,
            [this](int start, int end) { handleRespellCheckBlock(m_document, start, end); });

    updateConfig();
    // Views created before the connection above never reach addView through the signal, so they
    // are added by hand.
    for (Penna::View *view : document->views())
        addView(document, view);
    refreshSpellCheck();
}

// Deleting a range walks the document's views, so the document must still be usable when the
// checker is destroyed.
ZazodOnTheFlyChecker::~ZazodOnTheFlyChecker()
{
    freeDocument();
}

int ZazodOnTheFlyChecker::debugArea()
{
    // The static local makes the area lookup happen once, on the first call.
    static const int area = vDebugAreaNumber(QStringLiteral("Zazod (On-The-Fly Spellcheck)"));
    return area;
}

// The pointers stay owned by the checker and die as soon as a mark is removed, so callers should
// not keep them across edits or scrolling.
QList<Penna::MovingRange *> ZazodOnTheFlyChecker::misspellingMarks() const
{
    QList<Penna::MovingRange *> marks;
    for (const SpellCheckItem &item : m_misspelledList)
        marks.append(item.first);
    return marks;
}

// Returns plain copies, next range to be checked first. The range under check is not among them,
// since performSpellCheck() takes it out of the queue.
QList<Penna::Range> ZazodOnTheFlyChecker::queuedRanges() const
{
    QList<Penna::Range> ranges;
    for (const SpellCheckItem &item : m_spellCheckQueue)
        ranges.append(item.first->toRange());
    return ranges;
}

Penna::Range ZazodOnTheFlyChecker::currentRange() const
{
    return isChecking() ? m_currentlyCheckedItem.first->toRange() : Penna::Range::invalid();
}

bool ZazodOnTheFlyChecker::isChecking() const
{
    return m_currentlyCheckedItem != invalidSpellCheckQueueItem;
}

// Returns the checker to its idle state: queue, running check, marks and recorded edits all go.
// Queued ranges can be deleted the quick way because the whole queue is cleared right after the
// loop.
void ZazodOnTheFlyChecker::freeDocument()
{
    for (const SpellCheckItem &item : qAsConst(m_spellCheckQueue)) {
        ON_THE_FLY_DEBUG << "erasing range " << item.first << item.second;
        deleteMovingRangeQuickly(item.first);
    }
    m_spellCheckQueue.clear();
    if (isChecking())
        deleteMovingRangeQuickly(m_currentlyCheckedItem.first);
    m_currentDecToEncOffsetList.clear();
    // The item is reset before the checker is stopped, so a misspelling or done signal arriving
    // from here on finds isChecking() false and is ignored.
    m_currentlyCheckedItem = invalidSpellCheckQueueItem;
    if (m_backgroundChecker)
        m_backgroundChecker->stop();
    // deleteMovingRange() erases from m_misspelledList, so the loop runs over a copy to keep its
    // iterators valid.
    const MovingRangeList misspelled = m_misspelledList;
    for (const SpellCheckItem &item : misspelled)
        deleteMovingRange(item.first);
    m_misspelledList.clear();
    clearModificationList();
}

// Reloads the settings of the spellers only. The background checker exists only after the first
// non-empty text was checked, hence the test.
void ZazodOnTheFlyChecker::updateConfig()
{
    m_speller.restore();
    if (m_backgroundChecker)
        m_backgroundChecker->restore();
}

// A valid range is treated as if it had just been inserted, which checks its visible part again
// and leaves the rest alone.
void ZazodOnTheFlyChecker::refreshSpellCheck(const Penna::Range &range)
{
    if (range.isValid()) {
        textInserted(m_document, range);
        return;
    }
    // Without a valid range everything is dropped and the whole document takes the insertion path.
    // A performSpellCheck() call still pending from before then finds an empty queue and returns.
    freeDocument();
    textInserted(m_document, Penna::Range(Penna::Cursor(0, 0), m_document->documentEnd()));
}

// ---------------------------------------------------------------- views

void ZazodOnTheFlyChecker::addView(Penna::Document *document, Penna::View *view)
{
    Q_UNUSED(document);
    ZazodView *v = zazodView(view);
    // The key is taken here, while the view is whole: when destroyed() comes
    // the view is a bare QWidget, and casting it back to a view is undefined.
    connect(v, &QObject::destroyed, this, [this, view]() { m_displayRangeMap.remove(view); });
    connect(v, &ZazodView::displayRangeChanged, this, &ZazodOnTheFlyChecker::restartViewRefreshTimer);
    // Run at once, so that the lines the new view shows are queued without waiting for it to
    // scroll.
    updateInstalledMovingRanges(v);
}

// Forgets only what the view last showed; if it is refreshed again, it counts as seen for the
// first time.
void ZazodOnTheFlyChecker::removeView(Penna::View *view)
{
    m_displayRangeMap.remove(view);
}

// One timer serves all views and remembers a single waiting view. When another view starts to
// scroll, the waiting one is refreshed immediately, as its turn would otherwise be lost when
// m_refreshView is overwritten.
void ZazodOnTheFlyChecker::restartViewRefreshTimer(ZazodView *view)
{
    if (m_refreshView && m_refreshView != view)
        updateInstalledMovingRanges(m_refreshView);
    m_refreshView = view;
    // Starting a running timer begins the wait anew: with scroll signals at 0, 60 and 120 ms the
    // refresh comes at about 220 ms.
    m_viewRefreshTimer->start(viewRefreshDelayMs);
}

void ZazodOnTheFlyChecker::viewRefreshTimeout()
{
    if (m_refreshView)
        updateInstalledMovingRanges(m_refreshView);
    m_refreshView = nullptr;
}

void ZazodOnTheFlyChecker::updateInstalledMovingRanges(ZazodView *view)
{
    Penna::View *key = view;
    // A view seen for the first time counts as having shown the empty range
    // at the start, which holds no line.
    const auto known = m_displayRangeMap.constFind(key);
    const bool seenBefore = known != m_displayRangeMap.constEnd();
    const Penna::Range oldDisplayRange = seenBefore ? known.value() : Penna::Range(0, 0, 0, 0);
    const Penna::Range newDisplayRange = view->visibleRange();
    ON_THE_FLY_DEBUG << "new range: " << newDisplayRange;
    ON_THE_FLY_DEBUG << "old range: " << oldDisplayRange;

    const QList<ZazodView *> views = m_document->zazodViews();
    auto shownElsewhere = [&](auto &&test) {
        for (ZazodView *other : views) {
            if (other != view && test(other->visibleRange()))
                return true;
        }
        return false;
    };

    // Marks are collected first and deleted after the loop, because deleting one erases it from
    // the list being walked.
    QList<Penna::MovingRange *> toDelete;
    for (const SpellCheckItem &item : qAsConst(m_misspelledList)) {
        Penna::MovingRange *movingRange = item.first;
        if (movingRange->overlaps(newDisplayRange))
            continue;
        if (!shownElsewhere([&](const Penna::Range &r) { return movingRange->overlaps(r); }))
            toDelete.append(movingRange);
    }
    deleteMovingRanges(toDelete);

    // Stored before the early return below, so the next refresh has this range to compare with
    // even when nothing is queued now.
    m_displayRangeMap[key] = newDisplayRange;
    if (!oldDisplayRange.isValid())
        return;
    const bool emptyAtStart = m_spellCheckQueue.isEmpty();
    for (int line = newDisplayRange.end().line(); line >= newDisplayRange.start().line(); --line) {
        if (seenBefore && oldDisplayRange.containsLine(line))
            continue;
        // A line that another view shows is left out here; that view's own refresh and the edit
        // handlers take care of it.
        if (!shownElsewhere([&](const Penna::Range &r) { return r.containsLine(line); }))
            queueLineSpellCheck(m_document, line);
    }
    // A queue that already held something has a check running or scheduled, and spellCheckDone()
    // carries on from item to item. Only the step from empty to filled needs a new start.
    if (emptyAtStart && !m_spellCheckQueue.isEmpty())
        schedulePerformSpellCheck();
}

// ---------------------------------------------------------------- queueing

void ZazodOnTheFlyChecker::queueSpellCheckVisibleRange(const Penna::Range &range)
{
    // Text shown in two views is queued once for each, but addToSpellCheckQueue() drops queued
    // ranges that the newer one contains, so it is not checked twice.
    for (ZazodView *view : m_document->zazodViews())
        queueSpellCheckVisibleRange(view, range);
}

void ZazodOnTheFlyChecker::queueSpellCheckVisibleRange(ZazodView *view, const Penna::Range &range)
{
    const Penna::Range r = intersection(view->visibleRange(), range);
    if (!r.isValid() || r.isEmpty())
        return;
    // Old marks go at once, even where the manager returns no range to check, so text that is no
    // longer to be checked loses its underline too.
    deleteMovingRanges(installedMovingRanges(r));
    const ZazodSpellCheckManager::RangeDictionaryList ranges =
        ZazodGlobal::self()->spellCheckManager()->spellCheckRanges(m_document, r, true);
    // Walked backwards for the same reason as the lines of a scrolled view: each item is put at
    // the front, so the first range ends up first.
    for (int i = ranges.size() - 1; i >= 0; --i)
        queueLineSpellCheck(ranges.at(i).first, ranges.at(i).second);
}

// Takes the full line whether or not a view shows it; callers choose the lines.
void ZazodOnTheFlyChecker::queueLineSpellCheck(ZazodDocument *document, int line)
{
    const Penna::Range range(line, 0, line, document->lineLength(line));
    deleteMovingRanges(installedMovingRanges(range));
    const ZazodSpellCheckManager::RangeDictionaryList ranges =
        ZazodGlobal::self()->spellCheckManager()->spellCheckRanges(document, range, true);
    for (int i = ranges.size() - 1; i >= 0; --i)
        queueLineSpellCheck(ranges.at(i).first, ranges.at(i).second);
}

void ZazodOnTheFlyChecker::queueLineSpellCheck(const Penna::Range &range, const QString &dictionary)
{
    ON_THE_FLY_DEBUG << m_document << range;
    if (range.isEmpty())
        return;
    addToSpellCheckQueue(range, dictionary);
}

void ZazodOnTheFlyChecker::addToSpellCheckQueue(const Penna::Range &range, const QString &dictionary)
{
    addToSpellCheckQueue(newRange(range), dictionary);
}

// Takes ownership of the range and puts it at the front, so the latest request is checked first.
// Queued ranges lying inside it are deleted as superseded: adding columns 0 to 20 of a line
// removes a queued 4 to 8 there. Ranges that only partly overlap stay.
void ZazodOnTheFlyChecker::addToSpellCheckQueue(Penna::MovingRange *range, const QString &dictionary)
{
    range->setFeedback(this);
    for (auto it = m_spellCheckQueue.begin(); it != m_spellCheckQueue.end();) {
        Penna::MovingRange *queued = it->first;
        if (range->contains(queued->toRange())) {
            deleteMovingRangeQuickly(queued);
            it = m_spellCheckQueue.erase(it);
        } else {
            ++it;
        }
    }
    m_spellCheckQueue.prepend(SpellCheckItem(range, dictionary));
    ON_THE_FLY_DEBUG << "added" << range->toRange() << QLatin1Char('"') + dictionary + QLatin1Char('"')
                     << "to the queue, which has a length of" << m_spellCheckQueue.size();
}

// The range does not grow with text typed at its edges and may become empty without turning
// invalid. With the feedback set, the checker is told through rangeEmpty() and rangeInvalid(). The
// caller owns the result and must put it in a list or delete it.
Penna::MovingRange *ZazodOnTheFlyChecker::newRange(const Penna::Range &range)
{
    Penna::MovingRange *movingRange = m_document->newMovingRange(range, Penna::MovingRange::DoNotExpand,
                                                                 Penna::MovingRange::AllowEmpty);
    movingRange->setFeedback(this);
    return movingRange;
}

// Defers the check to the event loop, so callers can finish changing the queue first. Surplus
// calls do no harm, as performSpellCheck() returns when a check is running or the queue is empty.
void ZazodOnTheFlyChecker::schedulePerformSpellCheck()
{
    QTimer::singleShot(0, this, &ZazodOnTheFlyChecker::performSpellCheck);
}

// ---------------------------------------------------------------- checking

void ZazodOnTheFlyChecker::performSpellCheck()
{
    if (isChecking()) {
        ON_THE_FLY_DEBUG << "exited as a check is currently in progress";
        return;
    }
    if (m_spellCheckQueue.isEmpty()) {
        ON_THE_FLY_DEBUG << "exited as there is nothing to do";
        return;
    }
    // From here the range is held by the current item alone, which is why the removal code looks
    // there as well as in the queue.
    m_currentlyCheckedItem = m_spellCheckQueue.takeFirst();
    Penna::MovingRange *movingRange = m_currentlyCheckedItem.first;
    // A reference into the current item, so it must not be read after spellCheckDone() or
    // stopCurrentSpellCheck() has reset that item.
    const QString &dictionary = m_currentlyCheckedItem.second;
    ON_THE_FLY_DEBUG << "for the range " << movingRange->toRange();

    // Marks may have been set since the range was queued; without this a word could end up marked
    // twice.
    deleteMovingRanges(installedMovingRanges(movingRange->toRange()));

    // This offset list is a member because the misspelling signals that need it come later; the
    // reverse list is not needed after this function.
    m_currentDecToEncOffsetList.clear();
    ZazodDocument::OffsetList encToDec;
    const QString text = m_document->decodeCharacters(movingRange->toRange(), m_currentDecToEncOffsetList, encToDec);
    ON_THE_FLY_DEBUG << "next spell checking" << QLatin1Char('"') + text + QLatin1Char('"');
    // With no text the checker is not started and would send no done signal, so the item is
    // finished by hand and the queue moves on.
    if (text.isEmpty()) {
        spellCheckDone();
        return;
    }
    if (m_speller.language() != dictionary) {
        // A failed change of language is only logged; the check still runs with the speller as it
        // is.
        if (!m_speller.setLanguage(dictionary))
            vWarning(debugArea()) << "no dictionary" << dictionary << "for on-the-fly spell checking";
    }
    // Created on first need and reused for every later range, so the signals are connected once.
    if (!m_backgroundChecker) {
        m_backgroundChecker = new Rimeo::BackgroundChecker(m_speller, this);
        connect(m_backgroundChecker, &Rimeo::BackgroundChecker::misspelling, this, &ZazodOnTheFlyChecker::misspelling);
        connect(m_backgroundChecker, &Rimeo::BackgroundChecker::done, this, &ZazodOnTheFlyChecker::spellCheckDone);
        m_backgroundChecker->restore();
    }
    // The speller is set before the text, so that this range is checked with its own dictionary.
    m_backgroundChecker->setSpeller(m_speller);
    m_backgroundChecker->setText(text);
}

// Turns a position in the decoded text into a mark in the document. If decoding changed nothing, a
// range starting at column 4 and a five-letter word at position 6 give a mark from column 10 to
// 15.
void ZazodOnTheFlyChecker::misspelling(const QString &word, int start)
{
    if (!isChecking()) {
        ON_THE_FLY_DEBUG << "exited as no spell check is taking place";
        return;
    }
    const Penna::Range current = m_currentlyCheckedItem.first->toRange();
    // Both ends of the mark are put on the line where the checked range starts, so a queued range
    // has to lie within one line.
    const int line = current.start().line();
    const int beginColumn = current.start().column()
                            + ZazodDocument::computePositionWrtOffsets(m_currentDecToEncOffsetList, start);
    const int endColumn = current.start().column()
                          + ZazodDocument::computePositionWrtOffsets(m_currentDecToEncOffsetList,
                                                                     start + word.length());

    Penna::MovingRange *mark = newRange(Penna::Range(line, beginColumn, line, endColumn));
    Penna::Attribute::Ptr attribute(new Penna::Attribute());
    attribute->setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    attribute->setUnderlineColor(ZazodGlobal::self()->rendererConfig()->spellingMistakeLineColor());
    mark->setAttribute(attribute);
    mark->setAttributeOnlyForViews(true);
    // The dictionary is kept with the mark, so that the queries below can tell which one rejected
    // the word.
    m_misspelledList.append(SpellCheckItem(mark, m_currentlyCheckedItem.second));

    // The checker pauses at each misspelling and goes on only when told to.
    if (m_backgroundChecker)
        m_backgroundChecker->continueChecking();
}

void ZazodOnTheFlyChecker::spellCheckDone()
{
    ON_THE_FLY_DEBUG << "on-the-fly spell check done, queue length " << m_spellCheckQueue.size();
    if (!isChecking())
        return;
    // The pointer is saved first because stopCurrentSpellCheck() resets the item that holds it.
    Penna::MovingRange *movingRange = m_currentlyCheckedItem.first;
    stopCurrentSpellCheck();
    deleteMovingRangeQuickly(movingRange);
    if (!m_spellCheckQueue.isEmpty())
        schedulePerformSpellCheck();
}

// Neither deletes the range nor starts the next check. The caller has to do both, keeping its own
// pointer to the range from before the call.
void ZazodOnTheFlyChecker::stopCurrentSpellCheck()
{
    m_currentDecToEncOffsetList.clear();
    m_currentlyCheckedItem = invalidSpellCheckQueueItem;
    if (m_backgroundChecker)
        m_backgroundChecker->stop();
}

// ---------------------------------------------------------------- removal of ranges

QList<Penna::MovingRange *> ZazodOnTheFlyChecker::installedMovingRanges(const Penna::Range &range) const
{
    ON_THE_FLY_DEBUG << range;
    QList<Penna::MovingRange *> list;
    for (const SpellCheckItem &item : m_misspelledList) {
        if (item.first->overlaps(range))
            list.append(item.first);
    }
    return list;
}

void ZazodOnTheFlyChecker::deleteMovingRanges(const QList<Penna::MovingRange *> &list)
{
    for (Penna::MovingRange *range : list)
        deleteMovingRange(range);
}

// Use this one for a range that may still be in a list: it is taken out everywhere before it is
// deleted, so no list keeps a dangling pointer.
void ZazodOnTheFlyChecker::deleteMovingRange(Penna::MovingRange *range)
{
    ON_THE_FLY_DEBUG << range;
    removeRangeFromEverything(range);
    deleteMovingRangeQuickly(range);
}

// Leaves the lists alone, so the caller must remove the entry itself. The feedback is cleared
// first so that deletion cannot call back into the checker, and each view's menu is told so that
// it can let go of the pointer.
void ZazodOnTheFlyChecker::deleteMovingRangeQuickly(Penna::MovingRange *range)
{
    range->setFeedback(nullptr);
    for (ZazodView *view : m_document->zazodViews()) {
        if (ZazodSpellingMenu *menu = view->spellingMenu())
            menu->rangeDeleted(range);
    }
    delete range;
}

// A range belongs to one list at a time, so the search ends at the first list that held it. Marks
// are looked up last.
void ZazodOnTheFlyChecker::removeRangeFromEverything(Penna::MovingRange *range)
{
    ON_THE_FLY_DEBUG << range->start().toCursor() << range->end().toCursor() << "(" << range->toRange() << ")";
    if (removeRangeFromModificationList(range))
        return;
    if (removeRangeFromSpellCheckQueue(range))
        return;
    for (auto it = m_misspelledList.begin(); it != m_misspelledList.end();) {
        if (it->first == range)
            it = m_misspelledList.erase(it);
        else
            ++it;
    }
}

bool ZazodOnTheFlyChecker::removeRangeFromModificationList(Penna::MovingRange *range)
{
    bool found = false;
    for (auto it = m_modificationList.begin(); it != m_modificationList.end();) {
        if (it->second == range) {
            it = m_modificationList.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found;
}

bool ZazodOnTheFlyChecker::removeRangeFromSpellCheckQueue(Penna::MovingRange *range)
{
    // Dropping the range under check breaks the chain that spellCheckDone() would continue, so the
    // next check has to be scheduled here. The range itself is left for the caller to delete.
    if (isChecking() && m_currentlyCheckedItem.first == range) {
        stopCurrentSpellCheck();
        if (!m_spellCheckQueue.isEmpty())
            schedulePerformSpellCheck();
        return true;
    }
    bool found = false;
    for (auto it = m_spellCheckQueue.begin(); it != m_spellCheckQueue.end();) {
        if (it->first == range) {
            it = m_spellCheckQueue.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found;
}

// Unlike removeRangeFromSpellCheckQueue(), this does not schedule the next check.
bool ZazodOnTheFlyChecker::removeRangeFromCurrentSpellCheck(Penna::MovingRange *range)
{
    if (isChecking() && m_currentlyCheckedItem.first == range) {
        stopCurrentSpellCheck();
        return true;
    }
    return false;
}

// A call of handleModifiedRanges() that is already scheduled will then find an empty list and do
// nothing.
void ZazodOnTheFlyChecker::clearModificationList()
{
    for (const ModificationItem &item : qAsConst(m_modificationList))
        deleteMovingRangeQuickly(item.second);
    m_modificationList.clear();
}

// ---------------------------------------------------------------- feedback

void ZazodOnTheFlyChecker::rangeEmpty(Penna::MovingRange *range)
{
    ON_THE_FLY_DEBUG << range->start().toCursor() << range->end().toCursor() << "(" << range->toRange() << ")";
    // The range is deleted inside its own callback and must not be touched afterwards. If it was
    // being checked, that check is stopped and the next one scheduled.
    deleteMovingRange(range);
}

void ZazodOnTheFlyChecker::rangeInvalid(Penna::MovingRange *range)
{
    ON_THE_FLY_DEBUG << range->start().toCursor() << range->end().toCursor() << "(" << range->toRange() << ")";
    deleteMovingRange(range);
}

// This and the next three callbacks pass the event to the menu of the view it came from, and drop
// it when the view has none.
void ZazodOnTheFlyChecker::mouseEnteredRange(Penna::MovingRange *range, Penna::View *view)
{
    if (ZazodSpellingMenu *menu = zazodView(view)->spellingMenu())
        menu->mouseEnteredMisspelledRange(range);
}

void ZazodOnTheFlyChecker::mouseExitedRange(Penna::MovingRange *range, Penna::View *view)
{
    if (ZazodSpellingMenu *menu = zazodView(view)->spellingMenu())
        menu->mouseExitedMisspelledRange(range);
}

void ZazodOnTheFlyChecker::caretEnteredRange(Penna::MovingRange *range, Penna::View *view)
{
    if (ZazodSpellingMenu *menu = zazodView(view)->spellingMenu())
        menu->caretEnteredMisspelledRange(range);
}

void ZazodOnTheFlyChecker::caretExitedRange(Penna::MovingRange *range, Penna::View *view)
{
    if (ZazodSpellingMenu *menu = zazodView(view)->spellingMenu())
        menu->caretExitedMisspelledRange(range);
}

// ---------------------------------------------------------------- queries

QPair<Penna::Range, QString> ZazodOnTheFlyChecker::getMisspelledItem(const Penna::Cursor &cursor) const
{
    // The first mark that holds the cursor wins; with none, the result is an invalid range and an
    // empty dictionary name.
    for (const SpellCheckItem &item : m_misspelledList) {
        if (item.first->contains(cursor))
            return qMakePair(item.first->toRange(), item.second);
    }
    return qMakePair(Penna::Range::invalid(), QString());
}

// Needs exactly the range of a mark, such as getMisspelledItem() returns; a range that merely
// overlaps one gives an empty string.
QString ZazodOnTheFlyChecker::dictionaryForMisspelledRange(const Penna::Range &range) const
{
    for (const SpellCheckItem &item : m_misspelledList) {
        if (item.first->toRange() == range)
            return item.second;
    }
    return QString();
}

// Compares the marked text exactly, so case matters. It removes present marks only, and a later
// check may mark the word again. The copy is needed because deleting a mark changes the member
// list.
void ZazodOnTheFlyChecker::clearMisspellingForWord(const QString &word)
{
    const MovingRangeList misspelled = m_misspelledList;
    for (const SpellCheckItem &item : misspelled) {
        if (m_document->text(item.first->toRange()) == word)
            deleteMovingRange(item.first);
    }
}

// ---------------------------------------------------------------- edit tracking

void ZazodOnTheFlyChecker::textInserted(Penna::Document *document, const Penna::Range &range)
{
    Q_UNUSED(document);
    recordModification(TEXT_INSERTED, range);
}

void ZazodOnTheFlyChecker::textRemoved(Penna::Document *document, const Penna::Range &range)
{
    Q_UNUSED(document);
    recordModification(TEXT_REMOVED, range);
}

// An edit is recorded once for each view that shows some of it; an edit that
// no view shows is not recorded.
void ZazodOnTheFlyChecker::recordModification(ModificationType type, const Penna::Range &range)
{
    if (!range.isValid())
        return;
    // Only the edit that finds the list empty schedules the handler, so a burst of edits is
    // handled in one go.
    const bool listWasEmpty = m_modificationList.isEmpty();
    // After a removal the given range can reach beyond the present end of the document, so it is
    // clipped first.
    const Penna::Range r = intersection(range, Penna::Range(Penna::Cursor(0, 0), m_document->documentEnd()));
    if (!r.isValid())
        return;
    for (ZazodView *view : m_document->zazodViews()) {
        const Penna::Range visible = view->visibleRange();
        const Penna::Range i = intersection(r, visible);
        if (!i.isValid())
            continue;
        // A moving range follows further edits made before the handler runs; a plain range would
        // then point at the wrong text.
        Penna::MovingRange *movingRange = newRange(i);
        m_modificationList.append(ModificationItem(type, movingRange));
        if (type == TEXT_REMOVED)
            ON_THE_FLY_DEBUG << "added" << movingRange->toRange() << visible;
        else
            ON_THE_FLY_DEBUG << "added" << movingRange->toRange();
    }
    if (listWasEmpty && !m_modificationList.isEmpty())
        QTimer::singleShot(0, this, &ZazodOnTheFlyChecker::handleModifiedRanges);
}

void ZazodOnTheFlyChecker::handleRespellCheckBlock(ZazodDocument *document, int start, int end)
{
    ON_THE_FLY_DEBUG << start << end;
    const bool listWasEmpty = m_modificationList.isEmpty();
    Penna::MovingRange *movingRange = newRange(Penna::Range(start, 0, end, document->lineLength(end)));
    m_modificationList.append(ModificationItem(TEXT_INSERTED, movingRange));
    ON_THE_FLY_DEBUG << "added" << movingRange->toRange();
    if (listWasEmpty)
        QTimer::singleShot(0, this, &ZazodOnTheFlyChecker::handleModifiedRanges);
}

void ZazodOnTheFlyChecker::handleModifiedRanges()
{
    // The list is emptied before the items are handled, so an edit recorded from now on finds it
    // empty and schedules a call of its own.
    const ModificationList modifications = m_modificationList;
    m_modificationList.clear();
    for (const ModificationItem &item : modifications) {
        // The position is copied out before the moving range is deleted.
        const Penna::Range range = item.second->toRange();
        deleteMovingRangeQuickly(item.second);
        if (item.first == TEXT_REMOVED)
            handleRemovedText(range);
        else
            handleInsertedText(range);
    }
}

// Whether the range being checked or queued and the inserted range meet: it
// holds the insertion (which then grows to it), the insertion holds it, or
// the two overlap (the insertion is widened over it).
bool ZazodOnTheFlyChecker::mergeWithInsertion(Penna::Range &consideredRange, Penna::MovingRange *movingRange)
{
    // True tells the caller to drop the moving range, as consideredRange now covers it. An
    // insertion at columns 5 to 6 inside a queued 0 to 30 becomes 0 to 30, so none of the queued
    // text is lost.
    const Penna::Range r = movingRange->toRange();
    if (movingRange->contains(consideredRange)) {
        consideredRange = r;
        return true;
    }
    if (consideredRange.contains(r))
        return true;
    if (consideredRange.overlaps(r)) {
        consideredRange.expandToRange(r);
        return true;
    }
    return false;
}

// Folds the running check and every queued range that meets the insertion into one range, then
// queues that anew. The range can grow with each merge, so later queue items are tested against
// the widened one.
void ZazodOnTheFlyChecker::handleInsertedText(const Penna::Range &range)
{
    ON_THE_FLY_DEBUG << m_document << range;
    Penna::Range consideredRange = range;
    bool restart = false;

    if (isChecking()) {
        Penna::MovingRange *current = m_currentlyCheckedItem.first;
        if (mergeWithInsertion(consideredRange, current)) {
            stopCurrentSpellCheck();
            deleteMovingRangeQuickly(current);
            restart = true;
        }
    }

    for (auto it = m_spellCheckQueue.begin(); it != m_spellCheckQueue.end();) {
        Penna::MovingRange *queued = it->first;
        if (mergeWithInsertion(consideredRange, queued)) {
            ON_THE_FLY_DEBUG << "erasing range " << queued->toRange() << it->second;
            it = m_spellCheckQueue.erase(it);
            deleteMovingRangeQuickly(queued);
        } else {
            ++it;
        }
    }

    // Widened to whole words, since a single typed letter can make or mend a mistake in the word
    // around it.
    const Penna::Range wordRange = findWordBoundaries(consideredRange.start(), consideredRange.end());
    // Read after the merging above, so a queue emptied by it counts as empty and gets a new start.
    const bool emptyAtStart = m_spellCheckQueue.isEmpty();
    queueSpellCheckVisibleRange(wordRange);
    if (restart || (emptyAtStart && !m_spellCheckQueue.isEmpty()))
        schedulePerformSpellCheck();
}

// Queued and running ranges that touch the removal are dropped and queued again from their present
// positions. The word at the removal point follows and, after a removal across lines, so does the
// text that moved up into view.
void ZazodOnTheFlyChecker::handleRemovedText(const Penna::Range &range)
{
    ON_THE_FLY_DEBUG << range;
    QList<Penna::Range> rangesToReCheck;
    for (auto it = m_spellCheckQueue.begin(); it != m_spellCheckQueue.end();) {
        Penna::MovingRange *queued = it->first;
        if (touchesRemoval(queued, range)) {
            ON_THE_FLY_DEBUG << "erasing range " << queued->toRange() << it->second;
            const Penna::Range r = queued->toRange();
            if (!r.isEmpty())
                rangesToReCheck.append(r);
            it = m_spellCheckQueue.erase(it);
            deleteMovingRangeQuickly(queued);
        } else {
            ++it;
        }
    }

    const bool emptyAtStart = m_spellCheckQueue.isEmpty();
    bool restart = false;
    if (isChecking()) {
        Penna::MovingRange *current = m_currentlyCheckedItem.first;
        // Assumes the running check will be dropped; the last branch takes this back when the
        // removal does not concern it.
        restart = true;
        ON_THE_FLY_DEBUG << current->toRange();
        const Penna::Range documentRange(Penna::Cursor(0, 0), m_document->documentEnd());
        if (documentRange.contains(current->toRange()) && touchesRemoval(current, range) && !current->isEmpty()) {
            // Copied before the range is deleted below; a current range that has become empty is
            // dropped without being queued again.
            rangesToReCheck.append(current->toRange());
            ON_THE_FLY_DEBUG << "added the range " << current->toRange();
            stopCurrentSpellCheck();
            deleteMovingRangeQuickly(current);
        } else if (current->isEmpty()) {
            stopCurrentSpellCheck();
            deleteMovingRangeQuickly(current);
        } else {
            restart = false;
        }
    }

    for (const Penna::Range &r : qAsConst(rangesToReCheck))
        queueSpellCheckVisibleRange(r);

    // The removed text is gone, so only its start matters. Removing the space from "foo bar"
    // leaves "foobar" joined at column 3, and the range becomes columns 0 to 6.
    const Penna::Range wordRange = findWordBoundaries(range.start(), range.start());
    queueSpellCheckVisibleRange(wordRange);

    if (range.numberOfLines() > 0) {
        // Starts one line below the word just queued, because everything under the removal has
        // shifted up and may show lines not seen before.
        const Penna::Cursor below(wordRange.end().line() + 1, 0);
        const Penna::Cursor documentEnd = m_document->documentEnd();
        if (below < documentEnd) {
            for (ZazodView *view : m_document->zazodViews()) {
                const Penna::Range visible = intersection(view->visibleRange(), Penna::Range(below, documentEnd));
                if (visible.isValid())
                    queueSpellCheckVisibleRange(view, visible);
            }
        }
    }
    ON_THE_FLY_DEBUG << "finished";
    if (restart || (emptyAtStart && !m_spellCheckQueue.isEmpty()))
        schedulePerformSpellCheck();
}

// Returns the range widened to the left of begin and to the right of end until whole words are
// covered. The search runs on decoded text, so columns are converted to decoded positions and the
// results back.
Penna::Range ZazodOnTheFlyChecker::findWordBoundaries(const Penna::Cursor &begin, const Penna::Cursor &end)
{
    // The quote patterns keep words with an apostrophe whole. QRegExp objects store the state of
    // their last match, so the shared constants are copied for each search.
    static const QRegExp boundaryRegExp(QStringLiteral("\\b"));
    static const QRegExp boundaryQuoteRegExp(QStringLiteral("\\b\\w+'\\w*$"));
    static const QRegExp extendedBoundaryRegExp(QStringLiteral("(\\W|$)"));
    static const QRegExp extendedBoundaryQuoteRegExp(QStringLiteral("^\\w*'\\w+\\b"));

    ZazodDocument::OffsetList decToEnc;
    ZazodDocument::OffsetList encToDec;
    QString text = m_document->decodeCharacters(
        Penna::Range(begin.line(), 0, begin.line(), m_document->lineLength(begin.line())), decToEnc, encToDec);

    const int beginDecoded = ZazodDocument::computePositionWrtOffsets(encToDec, begin.column());
    const QString before = text.left(beginDecoded);
    int match = -1;
    // The search starts one position before the end, as the end itself is often a boundary: for
    // "foo" it gives 0, not 3. For "don't" the quote pattern gives 0 where the plain one would
    // stop at 4. With nothing before, the start is column 0.
    if (!before.isEmpty()) {
        match = QRegExp(boundaryQuoteRegExp).lastIndexIn(before, before.length() - 1);
        if (match < 0)
            match = QRegExp(boundaryRegExp).lastIndexIn(before, before.length() - 1);
    }
    // Worked out before decToEnc may be refilled for another line, since it needs the offsets of
    // the first line.
    const int startColumn = match >= 0 ? ZazodDocument::computePositionWrtOffsets(decToEnc, match) : 0;

    if (end.line() != begin.line()) {
        decToEnc.clear();
        encToDec.clear();
        text = m_document->decodeCharacters(Penna::Range(end.line(), 0, end.line(), m_document->lineLength(end.line())),
                                            decToEnc, encToDec);
    }
    const int endDecoded = ZazodDocument::computePositionWrtOffsets(encToDec, end.column());
    const QString after = text.mid(endDecoded);
    int extension = -1;
    QRegExp quote(extendedBoundaryQuoteRegExp);
    // With the cursor after "do" in "don't go", the rest is "n't go" and the match is 3 long, so
    // the end is column 5. The plain pattern would stop at the apostrophe, column 3.
    if (quote.indexIn(after) == 0) {
        extension = quote.matchedLength();
    } else {
        extension = QRegExp(extendedBoundaryRegExp).indexIn(after);
    }
    // qMax keeps a failed search, which gives -1, from moving the end to the left of the given
    // position.
    const int endColumn = ZazodDocument::computePositionWrtOffsets(decToEnc, endDecoded + qMax(extension, 0));
    return Penna::Range(begin.line(), startColumn, end.line(), endColumn);
}
