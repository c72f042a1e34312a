#ifndef PROTECTEDBYTES_H
#define PROTECTEDBYTES_H

// The bytes of a mapped Mach-O file that moving a slice may never change: the
// fat header and every slice's header with its load commands. The rebasers
// walk the load commands again after they have written data, so rebase
// information that lands there (inside __TEXT, or in a neighbouring slice
// that shares bytes with its own) would mislead them. Owned by the
// MultiArchRebaser of the file; its rebasers hold it by pointer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class ProtectedBytes
{
public:
    // Adds [begin, end) of the mapping; the ranges are numbered from 0 in
    // the order they are added.
    void add(const uint8_t *begin, const uint8_t *end) { fRanges.push_back({begin, end, fRanges.size()}); }

    // Sorts the ranges by address, once all are added, and finds two that
    // share a byte: their numbers, the smaller first, or false when all are
    // apart. Only then does touches() give answers, in logarithmic time.
    bool seal(std::size_t *first, std::size_t *second)
    {
        fRanges.erase(std::remove_if(fRanges.begin(), fRanges.end(), [](const Range &r) { return r.begin >= r.end; }),
                      fRanges.end());
        std::sort(fRanges.begin(), fRanges.end(), [](const Range &a, const Range &b) {
            return a.begin < b.begin || (a.begin == b.begin && a.number < b.number);
        });
        // Of the ranges before the one looked at, the one reaching furthest.
        const Range *furthest = nullptr;
        for (const Range &range : fRanges) {
            if (furthest && range.begin < furthest->end) {
                *first = std::min(furthest->number, range.number);
                *second = std::max(furthest->number, range.number);
                return true;
            }
            if (!furthest || range.end > furthest->end)
                furthest = &range;
        }
        return false;
    }

    // Whether [p, p + width) shares a byte with any of the ranges.
    bool touches(const uint8_t *p, uint64_t width) const
    {
        // The first range that ends after p; sealed ranges are apart, so
        // they end in the order they begin.
        const auto after = std::upper_bound(fRanges.begin(), fRanges.end(), p,
                                            [](const uint8_t *q, const Range &r) { return q < r.end; });
        return after != fRanges.end() && (after->begin <= p || uint64_t(after->begin - p) < width);
    }

private:
    struct Range {
        const uint8_t *begin;
        const uint8_t *end;
        std::size_t number;
    };
    std::vector<Range> fRanges;
};

#endif
