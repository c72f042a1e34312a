#include "textpage.h"
#include "textpage_p.h"

#include "area.h"
#include "area_p.h"
#include "page.h"
#include "page_p.h"
#include "textselection.h"

#include <QTransform>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numeric>

namespace Perusa
{

namespace
{

QString normalizedKC(QStringView text)
{
    return text.toString().normalized(QString::NormalizationForm_KC);
}

// The text with white space trimmed and collapsed is empty.
bool isBlank(QStringView text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

void appendText(QString &to, QStringView text)
{
    to.append(text.data(), int(text.size()));
}

bool endsWithSpace(QStringView text)
{
    return !text.isEmpty() && text.back().isSpace();
}

bool qualifies(const NormalizedRect &fragment, const RegularAreaRect &area, TextPage::TextAreaInclusionBehaviour b)
{
    if (b == TextPage::IncludeOnCentre) {
        const NormalizedPoint centre = fragment.center();
        for (const NormalizedRect &shape : area) {
            if (shape.contains(centre.x, centre.y))
                return true;
        }
        return false;
    }
    for (const NormalizedRect &shape : area) {
        if (!shape.isNull() && shape.intersects(fragment))
            return true;
    }
    return false;
}

bool allShapesNull(const RegularAreaRect &area)
{
    for (const NormalizedRect &shape : area) {
        if (!shape.isNull())
            return false;
    }
    return true;
}

bool CaseSensitiveCmpFn(QStringView from, QStringView to)
{
    return from == to;
}

bool CaseInsensitiveCmpFn(QStringView from, QStringView to)
{
    return from.compare(to, Qt::CaseInsensitive) == 0;
}

// Whether two rectangles lie on one line: one's vertical span holds the
// other's, or they overlap by at least 70 % of the smaller height.
bool onSameLine(const NormalizedRect &a, const NormalizedRect &b)
{
    if ((a.top <= b.top && b.bottom <= a.bottom) || (b.top <= a.top && a.bottom <= b.bottom))
        return true;
    if (!(a.top <= b.bottom && b.top <= a.bottom))
        return false;
    const double overlap = b.bottom >= a.bottom ? a.bottom - b.top : b.bottom - a.top;
    return overlap * 100 >= qMin(a.bottom - a.top, b.bottom - b.top) * 70;
}

}

// ---- TinyTextEntity

TinyTextEntity::TinyTextEntity(QStringView text, const NormalizedRect &rect)
    : area(rect)
    , length(int(text.size()))
{
    if (length > MaxInlineLength) {
        data = new char16_t[size_t(length)];
        std::memcpy(data, text.utf16(), size_t(length) * sizeof(char16_t));
    } else if (length > 0) {
        std::memcpy(inlineText, text.utf16(), size_t(length) * sizeof(char16_t));
    }
}

TinyTextEntity::~TinyTextEntity()
{
    if (length > MaxInlineLength)
        delete[] data;
}

// ---- TextPagePrivate

TextPagePrivate::~TextPagePrivate()
{
    qDeleteAll(m_searchPoints);
    qDeleteAll(m_words);
}

TextPagePrivate *TextPagePrivate::get(TextPage *textPage)
{
    return textPage ? textPage->d : nullptr;
}

void TextPagePrivate::setWordList(const QList<TinyTextEntity *> &list)
{
    qDeleteAll(m_words);
    m_words = list;
    qDeleteAll(m_searchPoints);
    m_searchPoints.clear();
}

double TextPagePrivate::pageWidth() const
{
    return m_page ? m_page->m_width : 1.0;
}

double TextPagePrivate::pageHeight() const
{
    return m_page ? m_page->m_height : 1.0;
}

NormalizedRect TextPagePrivate::pageBoundingBox() const
{
    return m_page ? m_page->m_boundingBox : NormalizedRect(0.0, 0.0, 1.0, 1.0);
}

QTransform TextPagePrivate::pageRotationMatrix() const
{
    return m_page ? m_page->rotationMatrix() : QTransform();
}

int TextPagePrivate::pageTotalOrientation() const
{
    return m_page ? int(m_page->m_page->totalOrientation()) : 0;
}

// ---- TextPage

TextPage::TextPage()
    : d(new TextPagePrivate)
{
}

TextPage::TextPage(const TextEntity::List &words)
    : d(new TextPagePrivate)
{
    for (TextEntity *entity : words) {
        if (!entity->text().isEmpty()) {
            const NormalizedRect rect = entity->area() ? *entity->area() : NormalizedRect();
            d->m_words.append(new TinyTextEntity(entity->text(), rect));
        }
        delete entity;
    }
}

TextPage::~TextPage()
{
    delete d;
}

void TextPage::append(const QString &text, NormalizedRect *area)
{
    if (!text.isEmpty()) {
        const NormalizedRect rect = area ? *area : NormalizedRect();
        d->m_words.append(new TinyTextEntity(text.normalized(QString::NormalizationForm_KC), rect));
    }
    delete area;
}

QString TextPage::text(const RegularAreaRect *area) const
{
    return text(area, IncludeOnAnyOverlap);
}

QString TextPage::text(const RegularAreaRect *area, TextAreaInclusionBehaviour b) const
{
    if (area && allShapesNull(*area))
        return QString();
    QString result;
    for (const TinyTextEntity *fragment : qAsConst(d->m_words)) {
        if (!area || qualifies(fragment->area, *area, b))
            appendText(result, fragment->text());
    }
    return result;
}

TextEntity::List TextPage::words(const RegularAreaRect *area, TextAreaInclusionBehaviour b) const
{
    TextEntity::List result;
    if (area && allShapesNull(*area))
        return result;
    for (const TinyTextEntity *fragment : qAsConst(d->m_words)) {
        if (!area || qualifies(fragment->area, *area, b))
            result.append(new TextEntity(fragment->text().toString(), new NormalizedRect(fragment->area)));
    }
    return result;
}

RegularAreaRect *TextPage::wordAt(const NormalizedPoint &p, QString *word) const
{
    const QList<TinyTextEntity *> &words = d->m_words;
    int hit = -1;
    for (int i = 0; i < words.count(); ++i) {
        if (words.at(i)->area.contains(p.x, p.y)) {
            hit = i;
            break;
        }
    }
    if (hit < 0 || isBlank(words.at(hit)->text()))
        return nullptr;

    // Back to the first fragment of the word, over hyphenated line breaks.
    int first = hit;
    while (first > 0) {
        const QStringView before = words.at(first - 1)->text();
        if (!endsWithSpace(before) || before.endsWith(QLatin1String("-\n"))) {
            --first;
        } else if (before == QLatin1String("\n") && first - 1 > 0
                   && words.at(first - 2)->text().endsWith(QLatin1Char('-'))) {
            first -= 2;
        } else {
            break;
        }
    }

    // Forward to its end. A lone line feed after a fragment ending in a
    // hyphen is the break of a hyphenated word and belongs to it, as on the
    // way back, so the walk goes on over it to the rest of the word.
    RegularAreaRect *area = new RegularAreaRect;
    QString text;
    for (int i = first; i < words.count(); ++i) {
        const TinyTextEntity *fragment = words.at(i);
        const QStringView fragmentText = fragment->text();
        const bool hyphenBreak = fragmentText == QLatin1String("\n") && text.endsWith(QLatin1Char('-'));
        if (isBlank(fragmentText) && !hyphenBreak)
            break;
        area->appendShape(fragment->area, MergeAll);
        appendText(text, fragmentText);
        if (endsWithSpace(fragmentText) && !text.endsWith(QLatin1String("-\n")))
            break;
    }
    if (word)
        *word = text;
    return area;
}

// ---- search

namespace
{

// How many characters of the fragment at position take part in matching: a
// hyphen that ends a line, with its line feed, is left out.
int stringLengthAdaptedWithHyphen(const QList<TinyTextEntity *> &words, int position)
{
    // Called for every fragment a search passes, so it looks at the code
    // units directly.
    const TinyTextEntity *fragment = words.at(position);
    const QStringView text = fragment->text();
    const int len = int(text.size());
    const QChar *units = text.data();
    if (len >= 1 && units[len - 1] == QLatin1Char('-')) {
        if (position + 1 >= words.count())
            return len;
        const TinyTextEntity *next = words.at(position + 1);
        const QStringView nextText = next->text();
        if (!nextText.isEmpty() && nextText.front() == QLatin1Char('\n'))
            return len - 1;
        return onSameLine(fragment->area, next->area) ? len : len - 1;
    }
    if (len >= 2 && units[len - 2] == QLatin1Char('-') && units[len - 1] == QLatin1Char('\n'))
        return len - 2;
    return len;
}

}

RegularAreaRect *TextPage::findText(int searchID, const QString &query, SearchDirection direction,
                                    Qt::CaseSensitivity caseSensitivity, const RegularAreaRect *area)
{
    if (d->m_words.isEmpty() || query.isEmpty())
        return nullptr;
    if (area && !area->isEmpty() && allShapesNull(*area))
        return nullptr;
    const QString normalizedQuery = query.normalized(QString::NormalizationForm_KC);
    if (normalizedQuery.isEmpty())
        return nullptr;

    const SearchPoint *sp = d->m_searchPoints.value(searchID, nullptr);
    const TextComparisonFunction compare = caseSensitivity == Qt::CaseSensitive ? CaseSensitiveCmpFn
                                                                                : CaseInsensitiveCmpFn;
    const int count = d->m_words.count();

    switch (direction) {
    case SearchNextMatch:
        if (sp)
            return d->findTextInternalForward(searchID, normalizedQuery, compare, sp->it_end, sp->offset_end, count);
        Q_FALLTHROUGH();
    case SearchFromTop:
        return d->findTextInternalForward(searchID, normalizedQuery, compare, 0, 0, count);
    case SearchPreviousMatch:
        if (sp)
            return d->findTextInternalBackward(searchID, normalizedQuery, compare, sp->it_begin, sp->offset_begin, 0);
        Q_FALLTHROUGH();
    case SearchFromBottom:
        return d->findTextInternalBackward(searchID, normalizedQuery, compare, count, 0, 0);
    }
    return nullptr;
}

RegularAreaRect *TextPagePrivate::findTextInternalForward(int searchID, const QString &query,
                                                          TextComparisonFunction compare, int start, int startOffset,
                                                          int end)
{
    const QStringView fullQuery(query);
    const int queryLength = int(fullQuery.size());
    int remaining = queryLength;
    int matched = 0;
    int matchStart = -1;
    int matchStartOffset = 0;

    int pos = start;
    int offset = startOffset;
    while (pos < end) {
        const int len = stringLengthAdaptedWithHyphen(m_words, pos);
        if (offset >= len) {
            ++pos;
            offset = 0;
            continue;
        }
        if (matchStart < 0) {
            matchStart = pos;
            matchStartOffset = offset;
        }
        const int n = qMin(remaining, len - offset);
        const QStringView piece = m_words.at(pos)->text().mid(offset, n);
        if (!compare(piece, fullQuery.mid(matched, n))) {
            // Try again one character after the start of the failed attempt.
            remaining = queryLength;
            matched = 0;
            pos = matchStart;
            offset = matchStartOffset + 1;
            matchStart = -1;
            continue;
        }
        matched += n;
        remaining -= n;
        if (remaining == 0)
            return recordMatch(searchID, matchStart, matchStartOffset, pos, offset + n);
        ++pos;
        offset = 0;
    }
    delete m_searchPoints.take(searchID);
    return nullptr;
}

RegularAreaRect *TextPagePrivate::findTextInternalBackward(int searchID, const QString &query,
                                                           TextComparisonFunction compare, int start, int endOffset,
                                                           int end)
{
    const QStringView fullQuery(query);
    const int queryLength = int(fullQuery.size());
    int remaining = queryLength;
    int queryEnd = queryLength;
    int matchEnd = -1;
    int matchEndOffset = 0;

    int pos = start;
    int offset = endOffset;
    for (;;) {
        if (offset <= 0) {
            if (pos <= end)
                break;
            --pos;
        }
        const int len = stringLengthAdaptedWithHyphen(m_words, pos);
        if (offset <= 0) {
            offset = len;
            // Nothing of this fragment takes part (a lone line-end hyphen):
            // a match must not end on it.
            if (len <= 0)
                continue;
        }
        if (matchEnd < 0) {
            matchEnd = pos;
            matchEndOffset = offset;
        }
        const int n = qMin(remaining, offset);
        queryEnd -= n;
        const QStringView piece = m_words.at(pos)->text().mid(offset - n, n);
        if (!compare(piece, fullQuery.mid(queryEnd, n))) {
            // Try again one character before the end of the failed attempt.
            remaining = queryLength;
            queryEnd = queryLength;
            pos = matchEnd;
            offset = matchEndOffset - 1;
            matchEnd = -1;
            continue;
        }
        remaining -= n;
        if (remaining == 0)
            return recordMatch(searchID, pos, offset - n, matchEnd, matchEndOffset);
        offset = 0;
    }
    delete m_searchPoints.take(searchID);
    return nullptr;
}

RegularAreaRect *TextPagePrivate::recordMatch(int searchID, int begin, int beginOffset, int end, int endOffset)
{
    SearchPoint *sp = m_searchPoints.value(searchID, nullptr);
    if (!sp) {
        sp = new SearchPoint;
        m_searchPoints.insert(searchID, sp);
    }
    sp->it_begin = begin;
    sp->offset_begin = beginOffset;
    sp->it_end = end;
    sp->offset_end = endOffset;
    return searchPointToArea(sp);
}

RegularAreaRect *TextPagePrivate::searchPointToArea(const SearchPoint *sp) const
{
    const QTransform matrix = pageRotationMatrix();
    RegularAreaRect *area = new RegularAreaRect;
    for (int i = sp->it_begin; i <= sp->it_end; ++i) {
        NormalizedRect rect = m_words.at(i)->area;
        rect.transform(matrix);
        area->append(rect);
    }
    area->simplify();
    return area;
}

// ---- selection

namespace
{

// The candidate whose pixel centre is nearest to the point by |dx| + |dy|;
// the first one met wins a tie, and none farther than the page is taken.
class NearestFragment
{
public:
    NearestFragment(const NormalizedPoint &point, double width, double height)
        : m_point(point)
        , m_width(width)
        , m_height(height)
        , m_pixelWidth(truncatedToInt(width))
        , m_pixelHeight(truncatedToInt(height))
        , m_best(truncatedToInt(width + height + 100))
    {
    }

    void consider(int position, const NormalizedRect &rect)
    {
        const QRect pixels = rect.geometry(m_pixelWidth, m_pixelHeight);
        const qint64 centreX = (qint64(pixels.left()) + pixels.right()) / 2;
        const qint64 centreY = (qint64(pixels.top()) + pixels.bottom()) / 2;
        const qint64 dx = truncatedToInt(double(centreX) - m_point.x * m_width);
        const qint64 dy = truncatedToInt(double(centreY) - m_point.y * m_height);
        const qint64 distance = std::llabs(dx) + std::llabs(dy);
        if (distance < m_best) {
            m_best = distance;
            m_position = position;
        }
    }

    int position() const { return m_position; }

private:
    NormalizedPoint m_point;
    double m_width;
    double m_height;
    int m_pixelWidth;
    int m_pixelHeight;
    qint64 m_best;
    int m_position = -1;
};

}

RegularAreaRect *TextPage::textArea(TextSelection *selection) const
{
    RegularAreaRect *result = new RegularAreaRect;
    const QList<TinyTextEntity *> &words = d->m_words;
    const int count = words.count();
    if (count == 0 || !selection)
        return result;

    const QTransform matrix = d->pageRotationMatrix();
    const MergeSide side = MergeSide(d->pageTotalOrientation());
    const double w = d->pageWidth();
    const double h = d->pageHeight();

    NormalizedPoint startPoint = selection->start();
    NormalizedPoint endPoint = selection->end();
    if (startPoint.x > endPoint.x)
        std::swap(startPoint, endPoint);

    const NormalizedRect box = d->pageBoundingBox();
    const NormalizedRect dragged(startPoint.x, qMin(startPoint.y, endPoint.y), endPoint.x,
                                 qMax(startPoint.y, endPoint.y));
    if (!dragged.intersects(box))
        return result;

    // Keep both points on the page's content.
    const QRect boxPixels = box.geometry(truncatedToInt(w), truncatedToInt(h));
    if (boxPixels.left() > startPoint.x * w)
        startPoint.x = boxPixels.left() / w;
    if (endPoint.x * w > boxPixels.right())
        endPoint.x = boxPixels.right() / w;
    if (boxPixels.top() > startPoint.y * h)
        startPoint.y = boxPixels.top() / h;
    if (endPoint.y * h > boxPixels.bottom())
        endPoint.y = boxPixels.bottom() / h;
    if (startPoint.y * h > boxPixels.bottom())
        startPoint.y = boxPixels.bottom() / h;
    if (boxPixels.top() > endPoint.y * h)
        endPoint.y = boxPixels.top() / h;

    int start = -1;
    int end = -1;
    for (int i = 0; i < count; ++i) {
        const NormalizedRect &rect = words.at(i)->area;
        if (rect.contains(startPoint.x, startPoint.y))
            start = i;
        if (rect.contains(endPoint.x, endPoint.y))
            end = i;
    }
    if (start == 0)
        start = -1;

    if (start < 0 && end < 0) {
        bool touched = false;
        for (const TinyTextEntity *fragment : words) {
            if (fragment->area.intersects(dragged)) {
                touched = true;
                break;
            }
        }
        if (!touched)
            return result;
    }

    const bool downward = endPoint.y >= startPoint.y;
    bool startFoundUpward = false;
    if (start < 0) {
        if (downward) {
            for (int i = 0; i < count; ++i) {
                const NormalizedRect &rect = words.at(i)->area;
                if (rect.bottom >= startPoint.y && rect.right > startPoint.x) {
                    start = i;
                    break;
                }
            }
        } else {
            NearestFragment nearest(startPoint, w, h);
            for (int i = 0; i < count; ++i) {
                const NormalizedRect &rect = words.at(i)->area;
                if (rect.top < startPoint.y && rect.right > startPoint.x)
                    nearest.consider(i, rect);
            }
            start = nearest.position();
            startFoundUpward = true;
        }
        if (start < 0)
            start = 0;
    }
    if (end < 0) {
        if (downward) {
            for (int i = count - 1; i >= 0; --i) {
                const NormalizedRect &rect = words.at(i)->area;
                if (rect.top <= endPoint.y && rect.left < endPoint.x) {
                    end = i;
                    break;
                }
            }
        } else {
            NearestFragment nearest(endPoint, w, h);
            for (int i = count - 1; i >= 0; --i) {
                const NormalizedRect &rect = words.at(i)->area;
                if (rect.bottom > endPoint.y && rect.left < endPoint.x)
                    nearest.consider(i, rect);
            }
            end = nearest.position();
        }
        if (end < 0)
            end = count; // the end of the list
    }

    int first = start;
    int last = end;
    if (startFoundUpward && end < start)
        last = start - 1, first = end;
    if (first > last)
        std::swap(first, last);
    if (last >= count)
        last = count - 1;
    if (first > last)
        return result;

    for (int i = first; i <= last; ++i) {
        NormalizedRect rect = words.at(i)->area;
        rect.transform(matrix);
        result->appendShape(rect, side);
    }
    return result;
}

// ---- reading order

namespace
{

// A rectangle on the correction's pixel grid, corners included.
struct GridRect {
    int left;
    int top;
    int right;
    int bottom;

    void unite(const GridRect &other)
    {
        left = qMin(left, other.left);
        top = qMin(top, other.top);
        right = qMax(right, other.right);
        bottom = qMax(bottom, other.bottom);
    }

    bool intersects(const GridRect &other) const
    {
        return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
    }
};

GridRect roundedGrid(const NormalizedRect &rect, int W, int H)
{
    return GridRect{truncatedToInt(rect.left * W + 0.5), truncatedToInt(rect.top * H + 0.5),
                    truncatedToInt(rect.right * W + 0.5), truncatedToInt(rect.bottom * H + 0.5)};
}

GridRect truncatedGrid(const NormalizedRect &rect, int W, int H)
{
    return GridRect{truncatedToInt(rect.left * W), truncatedToInt(rect.top * H), truncatedToInt(rect.right * W),
                    truncatedToInt(rect.bottom * H)};
}

NormalizedRect fromGrid(const GridRect &rect, int W, int H)
{
    return NormalizedRect(double(rect.left) / W, double(rect.top) / H, double(rect.right) / W, double(rect.bottom) / H);
}

// Whether the vertical spans [t1, b1] and [t2, b2] lie on one line: one holds
// the other, or they overlap by at least percent of the smaller height.
bool onOneLine(int t1, int b1, int t2, int b2, int percent)
{
    if ((t1 <= t2 && b2 <= b1) || (t2 <= t1 && b1 <= b2))
        return true;
    if (b2 < t1 || b1 < t2)
        return false;
    const qint64 overlap = b2 >= b1 ? qint64(b1) - t2 : qint64(b2) - t1;
    return overlap * 100 >= qMin(qint64(b1) - t1, qint64(b2) - t2) * percent;
}

// A fragment holding text in Form KC; ASCII is already in it.
TinyTextEntity *fragmentInFormKC(QStringView text, const NormalizedRect &rect)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return new TinyTextEntity(normalizedKC(text), rect);
    }
    return new TinyTextEntity(text, rect);
}

// A run of touching characters: the word fragment, which serves only the
// correction, and the fragments of its characters as delivered (none for a
// space put in by the correction). It owns neither. The word's places on the
// grids are worked out once, as every step needs them.
class WordWithCharacters
{
public:
    WordWithCharacters() = default;
    WordWithCharacters(TinyTextEntity *w, const QList<TinyTextEntity *> &c, int W, int H)
        : word(w)
        , characters(c)
        , rounded(roundedGrid(w->area, W, H))
        , truncated(truncatedGrid(w->area, W, H))
        , sortTop(truncatedToInt(w->area.top * 1000 + 0.5))
        , sortLeft(truncatedToInt(w->area.left * 1000 + 0.5))
    {
    }

    TinyTextEntity *word = nullptr;
    QList<TinyTextEntity *> characters;
    GridRect rounded = {0, 0, 0, 0};
    GridRect truncated = {0, 0, 0, 0};
    // Sort keys on a grid of 1000 by 1000.
    int sortTop = 0;
    int sortLeft = 0;
};

}

}

Q_DECLARE_TYPEINFO(Perusa::WordWithCharacters, Q_MOVABLE_TYPE);

namespace Perusa
{

namespace
{

// Lines and regions name their words by position in the correction's one
// list of words.
struct OrderContext {
    int W;
    int H;
    QVector<WordWithCharacters> words;
};

typedef QVector<int> WordList;

struct Line {
    WordList words;
    GridRect rect;
};

// A block of the page and the words in it.
struct RegionText {
    WordList words;
    GridRect area;
};

// Groups the words into lines from the top, each line's words from the left.
// Equal keys keep their order, so the result does not depend on the sort.
QVector<Line> makeAndSortLines(const OrderContext &context, const WordList &words)
{
    const QVector<WordWithCharacters> &all = context.words;
    WordList sorted = words;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&all](int a, int b) { return all.at(a).sortTop < all.at(b).sortTop; });

    // Lines that end well above the word can take neither it nor any word
    // after it: words come by top on the coarser sort grid, which puts a
    // later word at most 3 rows higher on this one. Such a leading run of
    // lines is passed over; the first line that matches still wins.
    QVector<Line> lines;
    int firstLive = 0;
    for (int index : qAsConst(sorted)) {
        const GridRect &rect = all.at(index).rounded;
        const bool upright = rect.top <= rect.bottom;
        if (upright) {
            while (firstLive < lines.count() && lines.at(firstLive).rect.top <= lines.at(firstLive).rect.bottom
                   && qint64(lines.at(firstLive).rect.bottom) < qint64(rect.top) - 4)
                ++firstLive;
        }
        bool placed = false;
        for (int k = upright ? firstLive : 0; k < lines.count(); ++k) {
            Line &line = lines[k];
            if (onOneLine(line.rect.top, line.rect.bottom, rect.top, rect.bottom, 70)) {
                line.words.append(index);
                line.rect.unite(rect);
                // A faulty (upside-down) rect may wake a passed-over line.
                firstLive = qMin(firstLive, k);
                placed = true;
                break;
            }
        }
        if (!placed)
            lines.append(Line{WordList{index}, rect});
    }
    for (Line &line : lines) {
        std::stable_sort(line.words.begin(), line.words.end(),
                         [&all](int a, int b) { return all.at(a).sortLeft < all.at(b).sortLeft; });
    }
    return lines;
}

// The length and middle of the widest run of values at or below 0 that has a
// value above 0 on both sides; -1 and -1 without one.
void widestGap(const qint64 *profile, int size, int *length, int *middle)
{
    *length = -1;
    *middle = -1;
    if (size < 2)
        return;
    bool seenPositive = false;
    int runStart = -1;
    for (int i = 0; i < size; ++i) {
        if (profile[i] > 0) {
            if (runStart >= 0) {
                const int runLength = i - runStart;
                if (runLength > *length) {
                    *length = runLength;
                    *middle = (runStart + i) / 2;
                }
                runStart = -1;
            }
            seenPositive = true;
        } else if (seenPositive && runStart < 0) {
            runStart = i;
        }
    }
}

int roundedMean(double sum, qint64 count)
{
    return count > 0 ? truncatedToInt(sum / double(count) + 0.5) : 0;
}

// Examines one region: either cuts it in two (true, with both parts) or
// trims its rectangle to its content (false).
bool cutRegion(const OrderContext &context, RegionText &region, RegionText *first, RegionText *second)
{
    const QVector<WordWithCharacters> &all = context.words;
    const GridRect &r = region.area;
    const int w = r.right - r.left + 1;
    const int h = r.bottom - r.top + 1;
    if (w <= 0 || h <= 0 || region.words.isEmpty())
        return false;

    const QVector<Line> lines = makeAndSortLines(context, region.words);

    // Line spacing: twice the mean gap between consecutive lines.
    int lineSpacing = 0;
    if (lines.count() >= 2) {
        double sum = 0;
        for (int i = 1; i < lines.count(); ++i)
            sum += std::abs(qint64(lines.at(i).rect.top) - lines.at(i - 1).rect.bottom - 1);
        if (sum != 0)
            lineSpacing = 2 * roundedMean(sum, lines.count() - 1);
    }

    // Word spacing: twice the mean gap between words, leaving out the widest
    // gap of each line; for a single line, twice its widest gap.
    QMap<int, int> gaps;
    QMap<int, int> widestGaps;
    for (const Line &line : lines) {
        int widest = 0;
        for (int i = 1; i < line.words.count(); ++i) {
            const int gap = all.at(line.words.at(i)).rounded.left - all.at(line.words.at(i - 1)).rounded.right;
            if (gap == 0)
                continue;
            ++gaps[gap];
            if (gap > widest)
                widest = gap;
        }
        if (widest > 0) {
            --gaps[widest];
            ++widestGaps[widest];
        }
    }
    int meanWordGap = 0;
    if (lines.count() == 1) {
        int best = 0;
        for (auto it = widestGaps.cbegin(); it != widestGaps.cend(); ++it) {
            if (it.value() > best) {
                best = it.value();
                meanWordGap = it.key();
            }
        }
    } else {
        double sum = 0;
        qint64 count = 0;
        for (auto it = gaps.cbegin(); it != gaps.cend(); ++it) {
            if (it.key() > 0 && it.value() > 0) {
                sum += double(it.key()) * it.value();
                count += it.value();
            }
        }
        meanWordGap = roundedMean(sum, count);
    }
    const int wordSpacing = 2 * meanWordGap;

    // Profiles: how much text covers each column and each row.
    QVarLengthArray<qint64, 256> columns(w);
    QVarLengthArray<qint64, 256> rows(h);
    std::fill(columns.begin(), columns.end(), 0);
    std::fill(rows.begin(), rows.end(), 0);
    for (int index : qAsConst(region.words)) {
        const GridRect &g = all.at(index).truncated;
        const qint64 height = qint64(g.bottom) - g.top + 1;
        const qint64 width = qint64(g.right) - g.left + 1;
        const int fromColumn = qMax(g.left, r.left);
        const int toColumn = int(qMin(qint64(g.right) + 1, qint64(r.right)));
        for (int x = fromColumn; x <= toColumn; ++x)
            columns[x - r.left] += height;
        const int fromRow = qMax(g.top, r.top);
        const int toRow = int(qMin(qint64(g.bottom) + 1, qint64(r.bottom)));
        for (int y = fromRow; y <= toRow; ++y)
            rows[y - r.top] += width;
    }

    int firstColumn = w;
    int lastColumn = -1;
    for (int x = 0; x < w; ++x) {
        if (columns[x] > 0) {
            if (firstColumn == w)
                firstColumn = x;
            lastColumn = x;
        }
    }
    int firstRow = h;
    int lastRow = -1;
    for (int y = 0; y < h; ++y) {
        if (rows[y] > 0) {
            if (firstRow == h)
                firstRow = y;
            lastRow = y;
        }
    }

    // Thin strokes across a gutter (a rule, a stray character) should not
    // close it: a tenth of the mean column is noise.
    qint64 sum = 0;
    qint64 nonZero = 0;
    for (qint64 value : columns) {
        sum += value;
        if (value != 0)
            ++nonZero;
    }
    const qint64 mean = nonZero > 0 ? sum / nonZero : 0;
    const qint64 noise = qint64(double(mean) * 10 / 100 + 0.5);
    for (qint64 &value : columns)
        value -= noise;

    int rowGap;
    int rowMiddle;
    int columnGap;
    int columnMiddle;
    widestGap(rows.constData(), h, &rowGap, &rowMiddle);
    widestGap(columns.constData(), w, &columnGap, &columnMiddle);

    enum { NoCut, Horizontal, Vertical } cut = NoCut;
    if (rowGap >= columnGap) {
        if (rowGap >= lineSpacing)
            cut = Horizontal;
        else if (columnGap >= wordSpacing)
            cut = Vertical;
    } else {
        if (columnGap >= wordSpacing)
            cut = Vertical;
        else if (rowGap >= lineSpacing)
            cut = Horizontal;
    }
    // A gap always has content on both sides, so a cut makes two strictly
    // smaller regions; without a gap there is nothing to cut.
    if (cut == Horizontal && rowGap < 0)
        cut = NoCut;
    if (cut == Vertical && columnGap < 0)
        cut = NoCut;

    if (cut == NoCut) {
        region.area = GridRect{r.left + firstColumn, r.top + firstRow, r.left + lastColumn, r.top + lastRow};
        return false;
    }

    if (cut == Horizontal) {
        first->area = GridRect{r.left + firstColumn, r.top + firstRow, r.left + lastColumn, r.top + rowMiddle - 1};
        second->area = GridRect{r.left + firstColumn, r.top + rowMiddle, r.left + lastColumn, r.top + lastRow};
    } else {
        first->area = GridRect{r.left + firstColumn, r.top + firstRow, r.left + columnMiddle - 1, r.top + lastRow};
        second->area = GridRect{r.left + columnMiddle, r.top + firstRow, r.left + lastColumn, r.top + lastRow};
    }
    for (int index : qAsConst(region.words)) {
        if (all.at(index).truncated.intersects(first->area))
            first->words.append(index);
        else
            second->words.append(index);
    }
    return true;
}

// The words of all regions in reading order, one space between neighbouring
// words of a line wherever they do not touch.
WordList addNecessarySpace(OrderContext &context, QVector<RegionText> regions)
{
    const int W = context.W;
    const int H = context.H;
    WordList result;
    for (RegionText &region : regions) {
        const QVector<Line> lines = makeAndSortLines(context, region.words);
        WordList words;
        for (const Line &line : lines) {
            for (int i = 0; i < line.words.count(); ++i) {
                words.append(line.words.at(i));
                if (i + 1 == line.words.count())
                    break;
                const GridRect before = context.words.at(line.words.at(i)).rounded;
                const GridRect after = context.words.at(line.words.at(i + 1)).rounded;
                if (after.left == before.right)
                    continue;
                const NormalizedRect rect = fromGrid(
                    GridRect{before.right, qMin(before.top, after.top), after.left, qMax(before.bottom, after.bottom)},
                    W, H);
                const QString space = QStringLiteral(" ");
                context.words.append(
                    WordWithCharacters(new TinyTextEntity(space, rect), QList<TinyTextEntity *>(), W, H));
                words.append(context.words.count() - 1);
            }
        }
        region.words = words;
        result += words;
    }
    return result;
}

}

void TextPagePrivate::correctTextOrder()
{
    double w = pageWidth();
    double h = pageHeight();
    if (!(w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h))) {
        w = 1.0;
        h = 1.0;
    }
    OrderContext context;
    context.W = qMax(1, truncatedToInt(w * 2000 / (w + h)));
    context.H = qMax(1, truncatedToInt(h * 2000 / (w + h)));
    const int W = context.W;
    const int H = context.H;

    QList<TinyTextEntity *> fragments;
    fragments.reserve(m_words.count());
    for (TinyTextEntity *fragment : qAsConst(m_words)) {
        if (fragment->text() != QLatin1String(" "))
            fragments.append(fragment);
    }

    // Runs of touching characters on one line become words.
    int i = 0;
    while (i < fragments.count()) {
        GridRect wordRect = roundedGrid(fragments.at(i)->area, W, H);
        QList<TinyTextEntity *> characters;
        QString text;
        int j = i;
        for (;;) {
            TinyTextEntity *fragment = fragments.at(j);
            characters.append(fragment);
            appendText(text, fragment->text());
            ++j;
            if (j == fragments.count())
                break;
            const GridRect next = roundedGrid(fragments.at(j)->area, W, H);
            if (!onOneLine(wordRect.top, wordRect.bottom, next.top, next.bottom, 60) || next.left != wordRect.right)
                break;
            wordRect.unite(next);
        }
        context.words.append(WordWithCharacters(fragmentInFormKC(text, fromGrid(wordRect, W, H)), characters, W, H));
        i = j;
    }

    // Cut the page into blocks. A cut puts its two parts in place of the
    // region, and the first part is examined again before the second.
    WordList everything(context.words.count());
    std::iota(everything.begin(), everything.end(), 0);
    const GridRect box = truncatedGrid(pageBoundingBox(), W, H);
    QVector<RegionText> regions;
    regions.append(RegionText{everything, GridRect{qBound(0, box.left, W), qBound(0, box.top, H),
                                                   qBound(0, box.right, W), qBound(0, box.bottom, H)}});
    int position = 0;
    while (position < regions.count()) {
        RegionText first;
        RegionText second;
        if (cutRegion(context, regions[position], &first, &second)) {
            regions[position] = first;
            regions.insert(position + 1, second);
        } else {
            ++position;
        }
    }

    // The new fragments, each character in Form KC and snapped to the grid,
    // are made in reading order, so that they lie in memory in the order
    // every later search and selection walks them.
    const WordList ordered = addNecessarySpace(context, regions);
    QList<TinyTextEntity *> result;
    int total = 0;
    for (int index : ordered)
        total += qMax(1, context.words.at(index).characters.count());
    result.reserve(total);
    for (int index : ordered) {
        const WordWithCharacters &word = context.words.at(index);
        if (word.characters.isEmpty())
            result.append(new TinyTextEntity(word.word->text(), word.word->area));
        for (const TinyTextEntity *character : word.characters)
            result.append(fragmentInFormKC(character->text(), fromGrid(roundedGrid(character->area, W, H), W, H)));
    }
    for (const WordWithCharacters &word : qAsConst(context.words))
        delete word.word;
    setWordList(result);
}

}
