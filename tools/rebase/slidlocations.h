#ifndef SLIDLOCATIONS_H
#define SLIDLOCATIONS_H

// The bytes of one slice that one kind of rebase information has slid in one
// move, so that none is slid twice: a second slide leaves a wrong value, and
// information that names the same locations again and again would keep the
// program busy without end. Locations named in increasing order, as linkers
// write them, cost one comparison per run of them; from the first one out of
// order on, each location is checked against a bitmap of the slice.

#include <algorithm>
#include <cstdint>
#include <vector>

class SlidLocations
{
public:
    // For a slice of length bytes.
    explicit SlidLocations(uint64_t length = 0)
        : fLength(length)
    {
    }

    // Claims count locations of width bytes, step bytes apart (step is at
    // least width), from offset start of the slice, when all of them lie
    // after every location claimed so far, and returns true. Otherwise it
    // claims nothing and returns false: the caller then claims each of them
    // with once().
    bool inOrder(uint64_t start, uint64_t step, uint64_t count, uint32_t width)
    {
        if (!fBits.empty() || start < fEnd) {
            toBitmap();
            return false;
        }
        const uint64_t last = count - 1 > (~uint64_t(0) - start) / step ? ~uint64_t(0) : start + (count - 1) * step;
        fEnd = last > ~uint64_t(0) - width ? ~uint64_t(0) : last + width;
        Run &previous = fRuns.empty() ? fRuns.emplace_back(Run{start, step, 0, width}) : fRuns.back();
        if (previous.step == step && previous.width == width && previous.count <= (start - previous.start) / step
            && previous.start + previous.count * step == start) {
            previous.count += count;
        } else {
            fRuns.push_back({start, step, count, width});
            // The log of runs never outgrows the bitmap.
            if (fRuns.size() > std::max<uint64_t>(64, fLength / 256))
                toBitmap();
        }
        return true;
    }

    // Claims the location of width bytes at offset position of the slice;
    // false when one of its bytes was claimed before. A location outside the
    // slice is not claimed (the caller refuses it).
    bool once(uint64_t position, uint32_t width)
    {
        if (position > fLength || width > fLength - position)
            return true;
        toBitmap();
        for (uint64_t b = position; b < position + width; ++b) {
            if (fBits[b / 64] & (uint64_t(1) << (b % 64)))
                return false;
        }
        mark(position, width);
        return true;
    }

private:
    struct Run {
        uint64_t start, step, count;
        uint32_t width;
    };

    void mark(uint64_t position, uint32_t width)
    {
        for (uint64_t b = position; b < position + width; ++b)
            fBits[b / 64] |= uint64_t(1) << (b % 64);
    }

    void toBitmap()
    {
        if (!fBits.empty())
            return;
        fBits.assign(fLength / 64 + 1, 0);
        // Runs whose end lies outside the slice failed there; what they slid
        // lies inside.
        for (const Run &run : fRuns) {
            for (uint64_t k = 0; k < run.count; ++k) {
                const uint64_t position = run.start + k * run.step;
                if (position < run.start || position > fLength || run.width > fLength - position)
                    break;
                mark(position, run.width);
            }
        }
        fRuns.clear();
        fRuns.shrink_to_fit();
    }

    uint64_t fLength;
    // The end of the last location claimed in order.
    uint64_t fEnd = 0;
    std::vector<Run> fRuns;
    std::vector<uint64_t> fBits;
};

#endif
