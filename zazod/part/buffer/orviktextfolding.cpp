/*
 * Keeps a tree of folding ranges and, beside it, a flat list of the folded ranges that no folded
 * ancestor covers. Line mapping and visibility read only the flat list, which is ordered by
 * position, while lookups by id go through a hash. newFoldingRange() places a range in the tree;
 * folding and unfolding then rebuild the flat list through the two update methods, which emit
 * foldingRangesChanged() when they do so. The tree owns the ranges, and the list and the hash hold
 * plain pointers, so unfoldRange() and clear() take a range out of both before deleting it.
 */
#include "orviktextfolding.h"

#include "orviktextbuffer.h"
#include "orviktextcursor.h"

#include <QVariantMap>

#include <algorithm>
#include <cstdio>

namespace Zazod
{
TextFolding::FoldingRange::FoldingRange(TextBuffer &buffer, const Penna::Range &range, FoldingRangeFlags flags)
    : start(new TextCursor(buffer, range.start(), Penna::MovingCursor::MoveOnInsert))
    , end(new TextCursor(buffer, range.end(), Penna::MovingCursor::MoveOnInsert))
    , flags(flags)
{
}

// Deletes the whole subtree, so nested ranges that should survive must be taken out of
// nestedRanges first, as unfoldRange() does.
TextFolding::FoldingRange::~FoldingRange()
{
    delete start;
    delete end;
    qDeleteAll(nestedRanges);
}

Penna::Range TextFolding::FoldingRange::toRange() const
{
    return Penna::Range(start->toCursor(), end->toCursor());
}

int TextFolding::FoldingRange::startLine() const
{
    return start->line();
}

int TextFolding::FoldingRange::endLine() const
{
    return end->line();
}

TextFolding::TextFolding(TextBuffer &buffer)
    : m_buffer(buffer)
{
    connect(&m_buffer, &TextBuffer::cleared, this, &TextFolding::clear);
}

TextFolding::~TextFolding()
{
    qDeleteAll(m_foldingRanges);
}

void TextFolding::clear()
{
    // Ids start again at 0 after a clear, so an id handed out earlier may come to name another
    // range.
    m_idCounter = -1;
    if (m_foldingRanges.isEmpty())
        return;
    m_idToFoldingRange.clear();
    m_foldedFoldingRanges.clear();
    qDeleteAll(m_foldingRanges);
    m_foldingRanges.clear();
    emit foldingRangesChanged();
}

qint64 TextFolding::newFoldingRange(const Penna::Range &range, FoldingRangeFlags flags)
{
    if (!range.isValid() || range.isEmpty())
        return -1;

    FoldingRange *newRange = new FoldingRange(m_buffer, range, flags);
    // A cursor placed outside the buffer is invalid, which rules out ranges beyond the text. On
    // failure the new range has no nested ranges and no id yet, so deleting it leaves the tree and
    // the hash as they were.
    if (!newRange->start->isValid() || !newRange->end->isValid()
        || !insertNewFoldingRange(nullptr, m_foldingRanges, newRange)) {
        delete newRange;
        return -1;
    }

    newRange->id = ++m_idCounter;
    if (newRange->id < 0)
        newRange->id = m_idCounter = 0;
    m_idToFoldingRange.insert(newRange->id, newRange);

    // updateFoldedRangesForNewRange() emits the signal itself when it returns true, so it goes out
    // once per new range.
    if (!(newRange->flags & IsFolded) || !updateFoldedRangesForNewRange(newRange))
        emit foldingRangesChanged();
    return newRange->id;
}

Penna::Range TextFolding::foldingRange(qint64 id) const
{
    FoldingRange *range = m_idToFoldingRange.value(id);
    return range ? range->toRange() : Penna::Range::invalid();
}

bool TextFolding::foldRange(qint64 id)
{
    FoldingRange *range = m_idToFoldingRange.value(id);
    if (!range)
        return false;
    if (range->flags & IsFolded)
        return true;
    range->flags |= IsFolded;
    // Under a folded ancestor only the flag changes: the flat list stays as it is and no signal is
    // sent.
    updateFoldedRangesForNewRange(range);
    return true;
}

bool TextFolding::unfoldRange(qint64 id, bool remove)
{
    FoldingRange *range = m_idToFoldingRange.value(id);
    if (!range)
        return false;

    const bool folded = range->flags & IsFolded;
    if (!remove && !folded)
        return true;

    const bool takeOut = remove || !(range->flags & KeepWhenUnfolded);
    if (takeOut) {
        m_idToFoldingRange.remove(id);
        QVector<FoldingRange *> &siblings = range->parent ? range->parent->nestedRanges : m_foldingRanges;
        const int index = siblings.indexOf(range);
        siblings.remove(index);
        // The nested ranges take their parent's place in order: with siblings A, R, B and R
        // holding x and y, the result is A, x, y, B.
        for (int i = 0; i < range->nestedRanges.size(); ++i) {
            FoldingRange *nested = range->nestedRanges.at(i);
            nested->parent = range->parent;
            siblings.insert(index + i, nested);
        }
    }

    if (folded) {
        // The range keeps its parent and nestedRanges up to here, since the update climbs the one
        // and reads the other to find the folds that now show.
        range->flags &= ~FoldingRangeFlags(IsFolded);
        if (!updateFoldedRangesForRemovedRange(range))
            emit foldingRangesChanged();
    } else {
        emit foldingRangesChanged();
    }

    if (takeOut) {
        // Its nested ranges live on in its parent.
        range->nestedRanges.clear();
        delete range;
    }
    return true;
}

bool TextFolding::isLineVisible(int line, qint64 *foldedRangeId) const
{
    if (foldedRangeId)
        *foldedRangeId = -1;
    if (m_foldedFoldingRanges.isEmpty())
        return true;

    // The last folded range starting at or before the line is the only one
    // that may hide it.
    auto it = std::upper_bound(m_foldedFoldingRanges.cbegin(), m_foldedFoldingRanges.cend(), line,
                               [](int l, const FoldingRange *r) { return l < r->startLine(); });
    if (it != m_foldedFoldingRanges.cbegin())
        --it;
    // If no range starts at or before the line, this is the first one, which starts behind the
    // line and so cannot hide it.
    const FoldingRange *candidate = *it;
    const bool hidden = candidate->startLine() < line && line <= candidate->endLine();
    if (hidden && foldedRangeId)
        *foldedRangeId = candidate->id;
    return !hidden;
}

void TextFolding::ensureLineIsVisible(int line)
{
    qint64 id = -1;
    // Unfolding an outer range may bring a folded nested one into the list, so the line is tested
    // again. Each pass clears one IsFolded flag, which ends the loop.
    while (!isLineVisible(line, &id)) {
        if (!unfoldRange(id, false))
            break;
    }
}

int TextFolding::visibleLines() const
{
    int visible = m_buffer.lines();
    for (const FoldingRange *range : m_foldedFoldingRanges)
        visible -= range->endLine() - range->startLine();
    return visible;
}

int TextFolding::lineToVisibleLine(int line) const
{
    if (m_foldedFoldingRanges.isEmpty() || line == 0)
        return line;
    int hidden = 0;
    for (const FoldingRange *range : m_foldedFoldingRanges) {
        if (range->startLine() >= line)
            return line - hidden;
        if (line <= range->endLine())
            return range->startLine() - hidden;
        hidden += range->endLine() - range->startLine();
    }
    return line - hidden;
}

int TextFolding::visibleLineToLine(int visibleLine) const
{
    if (m_foldedFoldingRanges.isEmpty() || visibleLine == 0)
        return visibleLine;
    int hidden = 0;
    for (const FoldingRange *range : m_foldedFoldingRanges) {
        if (range->startLine() - hidden >= visibleLine)
            break;
        hidden += range->endLine() - range->startLine();
    }
    return visibleLine + hidden;
}

QVector<QPair<qint64, TextFolding::FoldingRangeFlags>> TextFolding::foldingRangesStartingOnLine(int line) const
{
    QVector<QPair<qint64, FoldingRangeFlags>> result;
    collectStartingOnLine(m_foldingRanges, line, result);
    return result;
}

// Relies on siblings being sorted and not overlapping, which lets two binary searches find those
// that start on the line.
void TextFolding::collectStartingOnLine(const QVector<FoldingRange *> &ranges, int line,
                                        QVector<QPair<qint64, FoldingRangeFlags>> &result)
{
    auto lower = std::lower_bound(ranges.cbegin(), ranges.cend(), line,
                                  [](const FoldingRange *r, int l) { return r->startLine() < l; });
    auto upper = std::upper_bound(ranges.cbegin(), ranges.cend(), line,
                                  [](int l, const FoldingRange *r) { return l < r->startLine(); });
    // The range just before may hold nested ranges that start on the line.
    if (lower != ranges.cbegin() && (*(lower - 1))->endLine() >= line)
        --lower;
    for (auto it = lower; it != upper; ++it) {
        if ((*it)->startLine() == line)
            result.append(qMakePair((*it)->id, (*it)->flags));
        collectStartingOnLine((*it)->nestedRanges, line, result);
    }
}

// Binary searches bound the siblings the new range touches; it then goes between them, down into
// the one that contains it, or around those it covers. No list changes before the outcome is
// certain, so a false return leaves the tree as it was.
bool TextFolding::insertNewFoldingRange(FoldingRange *parent, QVector<FoldingRange *> &existing, FoldingRange *newRange)
{
    const Penna::Cursor newStart = newRange->start->toCursor();
    const Penna::Cursor newEnd = newRange->end->toCursor();

    int lower = int(
        std::lower_bound(existing.cbegin(), existing.cend(), newStart,
                         [](const FoldingRange *r, const Penna::Cursor &c) { return r->start->toCursor() < c; })
        - existing.cbegin());
    const int upper = int(
        std::upper_bound(existing.cbegin(), existing.cend(), newEnd,
                         [](const Penna::Cursor &c, const FoldingRange *r) { return c < r->end->toCursor(); })
        - existing.cbegin());
    if (lower > 0 && existing.at(lower - 1)->end->toCursor() > newStart)
        --lower;

    if (lower == upper) {
        FoldingRange *u = upper < existing.size() ? existing.at(upper) : nullptr;
        const bool overlaps = u && newStart < u->end->toCursor() && newEnd > u->start->toCursor();
        if (!overlaps) {
            existing.insert(upper, newRange);
            newRange->parent = parent;
            return true;
        }
        // A sibling with the very same bounds is not handled here: its end is not past newEnd, so
        // upper lies beyond lower and the new range becomes its parent.
        if (u->start->toCursor() <= newStart && newEnd <= u->end->toCursor())
            return insertNewFoldingRange(u, u->nestedRanges, newRange);
    }

    // The new range becomes the parent of the siblings it covers.
    QVector<FoldingRange *> covered;
    for (int i = lower; i < existing.size(); ++i) {
        FoldingRange *r = existing.at(i);
        if (i == upper && r->start->toCursor() >= newEnd)
            break;
        // With siblings 2:0-4:0 and 6:0-8:0, a new range 1:0-7:0 covers the first but ends inside
        // the second, so it is refused.
        if (r->start->toCursor() < newStart || r->end->toCursor() > newEnd)
            return false; // the ranges cross
        covered.append(r);
        if (i == upper)
            break;
    }

    existing.remove(lower, covered.size());
    existing.insert(lower, newRange);
    newRange->nestedRanges = covered;
    for (FoldingRange *r : qAsConst(covered))
        r->parent = newRange;
    newRange->parent = parent;
    return true;
}

bool TextFolding::someParentFolded(const FoldingRange *range)
{
    for (const FoldingRange *p = range->parent; p; p = p->parent) {
        if (p->flags & IsFolded)
            return true;
    }
    return false;
}

// Rebuilds the flat list around a range just folded. Folds 3-4 and 8-9 with a new fold 2-5 give
// 2-5 and 8-9: the first lies inside the new range and drops out.
bool TextFolding::updateFoldedRangesForNewRange(FoldingRange *newRange)
{
    if (!(newRange->flags & IsFolded) || someParentFolded(newRange))
        return false;

    const Penna::Cursor start = newRange->start->toCursor();
    const Penna::Cursor end = newRange->end->toCursor();
    QVector<FoldingRange *> list;
    bool inserted = false;
    for (FoldingRange *r : qAsConst(m_foldedFoldingRanges)) {
        if (start <= r->start->toCursor() && r->end->toCursor() <= end)
            continue;
        if (!inserted && r->start->toCursor() >= end) {
            list.append(newRange);
            inserted = true;
        }
        list.append(r);
    }
    if (!inserted)
        list.append(newRange);
    m_foldedFoldingRanges = list;
    emit foldingRangesChanged();
    return true;
}

// Does not go below a folded range, because the folds nested in it are hidden along with it.
void TextFolding::appendFoldedRanges(QVector<FoldingRange *> &list, const QVector<FoldingRange *> &ranges)
{
    for (FoldingRange *r : ranges) {
        if (r->flags & IsFolded)
            list.append(r);
        else
            appendFoldedRanges(list, r->nestedRanges);
    }
}

// Expects IsFolded to be cleared already. The range's entry is replaced by the topmost folded
// ranges below it, which keeps the list in order.
bool TextFolding::updateFoldedRangesForRemovedRange(FoldingRange *oldRange)
{
    if ((oldRange->flags & IsFolded) || someParentFolded(oldRange))
        return false;

    QVector<FoldingRange *> list;
    for (FoldingRange *r : qAsConst(m_foldedFoldingRanges)) {
        if (r == oldRange)
            appendFoldedRanges(list, oldRange->nestedRanges);
        else
            list.append(r);
    }
    m_foldedFoldingRanges = list;
    emit foldingRangesChanged();
    return true;
}

QVariantList TextFolding::exportFoldingRanges() const
{
    QVariantList list;
    exportRanges(m_foldingRanges, list);
    return list;
}

// Parents are written before their nested ranges. Ids are left out, so an import hands out new
// ones.
void TextFolding::exportRanges(const QVector<FoldingRange *> &ranges, QVariantList &list)
{
    for (const FoldingRange *r : ranges) {
        QVariantMap map;
        map.insert(QStringLiteral("startLine"), r->start->line());
        map.insert(QStringLiteral("startColumn"), r->start->column());
        map.insert(QStringLiteral("endLine"), r->end->line());
        map.insert(QStringLiteral("endColumn"), r->end->column());
        map.insert(QStringLiteral("flags"), int(r->flags));
        list.append(map);
        exportRanges(r->nestedRanges, list);
    }
}

void TextFolding::importFoldingRanges(const QVariantList &folds)
{
    for (const QVariant &fold : folds) {
        // A missing key or an entry that is not a map reads as 0.
        const QVariantMap map = fold.toMap();
        const Penna::Range range(
            map.value(QStringLiteral("startLine")).toInt(), map.value(QStringLiteral("startColumn")).toInt(),
            map.value(QStringLiteral("endLine")).toInt(), map.value(QStringLiteral("endColumn")).toInt());
        // Both flags survive the round trip.
        const int flags = map.value(QStringLiteral("flags")).toInt() & (KeepWhenUnfolded | IsFolded);
        // Ranges that newFoldingRange() refuses are passed over; an entry without keys gives the
        // empty range 0:0-0:0 and is one of them. Ranges already in the tree stay.
        newFoldingRange(range, FoldingRangeFlags(flags));
    }
}

// A folded range from 1:0 to 3:4 with no nested ones reads [1:0 f 3:4].
QString TextFolding::dump(const QVector<FoldingRange *> &ranges, bool recurse)
{
    QStringList parts;
    for (const FoldingRange *r : ranges) {
        QString s = QStringLiteral("[%1:%2 %3%4 ")
                        .arg(r->start->line())
                        .arg(r->start->column())
                        .arg((r->flags & KeepWhenUnfolded) ? QStringLiteral("p") : QString())
                        .arg((r->flags & IsFolded) ? QStringLiteral("f") : QString());
        if (recurse && !r->nestedRanges.isEmpty())
            s += dump(r->nestedRanges, true) + QLatin1Char(' ');
        s += QStringLiteral("%1:%2]").arg(r->end->line()).arg(r->end->column());
        parts.append(s);
    }
    return parts.join(QLatin1Char(' '));
}

QString TextFolding::debugDump() const
{
    return QStringLiteral("tree %1 - folded %2").arg(dump(m_foldingRanges, true), dump(m_foldedFoldingRanges, false));
}

void TextFolding::debugPrint(const QString &title) const
{
    printf("%s\n    %s\n", title.toLocal8Bit().constData(), debugDump().toLocal8Bit().constData());
    fflush(stdout);
}
}
