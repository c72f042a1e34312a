#ifndef PROTECTEDBYTES_H
#define PROTECTEDBYTES_H

// The bytes of a mapped Mach-O file that moving a slice may never change: the
// fat header and every slice's header with its load commands. The rebasers
// walk the load commands again after they have written data, so rebase
// information that lands there (inside __TEXT, or in a neighbouring slice
// that shares bytes with its own) would mislead them. Owned by the
// MultiArchRebaser of the file; its rebasers hold it by pointer.

#include <cstddef>
#include <cstdint>
#include <vector>

class ProtectedBytes
{
public:
    // Adds [begin, end) of the mapping.
    void add(const uint8_t *begin, const uint8_t *end) { fRanges.push_back({begin, end}); }

    // Whether [p, p + width) shares a byte with any of the ranges.
    bool touches(const uint8_t *p, uint64_t width) const
    {
        for (const Range &range : fRanges) {
            if (range.begin < range.end && p < range.end && (range.begin <= p || uint64_t(range.begin - p) < width))
                return true;
        }
        return false;
    }

    // The indexes of two ranges that share a byte, or false when all are apart.
    bool findOverlap(std::size_t *first, std::size_t *second) const
    {
        for (std::size_t i = 0; i < fRanges.size(); ++i) {
            for (std::size_t j = i + 1; j < fRanges.size(); ++j) {
                if (fRanges[i].begin < fRanges[j].end && fRanges[j].begin < fRanges[i].end) {
                    *first = i;
                    *second = j;
                    return true;
                }
            }
        }
        return false;
    }

private:
    struct Range {
        const uint8_t *begin;
        const uint8_t *end;
    };
    std::vector<Range> fRanges;
};

#endif
