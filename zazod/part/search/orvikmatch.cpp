/*
 * Holds the ranges found by the latest search, the whole match first and its captures after it. A
 * search fills them; range(), buildReplacement() and replace() then read them.
 */
#include "orvikmatch.h"

#include "orvikdocument.h"
#include "orvikregexpsearch.h"

#include <penna/movingrange.h>

#include <QStringList>

#include <memory>

ZazodMatch::ZazodMatch(ZazodDocument *document, Penna::Search::SearchOptions options)
    : m_document(document)
    , m_options(options)
    , m_resultRanges(1, Penna::Range::invalid())
{
}

Penna::Range ZazodMatch::searchText(const Penna::Range &searchRange, const QString &pattern)
{
    m_resultRanges = m_document->searchText(searchRange, pattern, m_options);
    return range();
}

Penna::Range ZazodMatch::searchText(const Penna::Range &searchRange, const QString &pattern, ZazodRegExpSearch &engine)
{
    // Only the direction is taken from the options here.
    m_resultRanges = engine.search(pattern, searchRange, m_options.testFlag(Penna::Search::Backwards));
    return range();
}

Penna::Range ZazodMatch::range() const
{
    // A search may leave the list empty; this reads as no match.
    if (m_resultRanges.isEmpty())
        return Penna::Range::invalid();
    return m_resultRanges.first();
}

QString ZazodMatch::buildReplacement(const QString &replacement, bool block, int counter) const
{
    // Unused groups still get an entry, so that a text's index stays its group number.
    QStringList capturedTexts;
    capturedTexts.reserve(m_resultRanges.size());
    for (const Penna::Range &captureRange : m_resultRanges) {
        // A group that took no part captures nothing.
        capturedTexts << (captureRange.isValid() ? m_document->text(captureRange, block) : QString());
    }
    return ZazodRegExpSearch::buildReplacement(replacement, capturedTexts, counter);
}

Penna::Range ZazodMatch::replace(const QString &replacement, bool block, int counter)
{
    const bool usePlaceholders = m_options.testFlag(Penna::Search::Regex)
                                 || m_options.testFlag(Penna::Search::EscapeSequences);
    // Built before the edit, because the captured texts are read from the document. Without either
    // option the replacement goes in verbatim and counter has no effect.
    const QString text = usePlaceholders ? buildReplacement(replacement, block, counter) : replacement;

    // The range grows over what is inserted at its ends, so that it covers
    // exactly the new text afterwards.
    const Penna::Range matchRange = range();
    std::unique_ptr<Penna::MovingRange> afterReplace(
        m_document->newMovingRange(matchRange, Penna::MovingRange::ExpandLeft | Penna::MovingRange::ExpandRight));

    // Only a match over several lines is a block.
    const bool blockMode = block && !matchRange.onSingleLine();
    m_document->replaceText(matchRange, text, blockMode);

    // The stored result ranges still hold the positions from before the edit, so search again
    // before the next replacement.
    return afterReplace->toRange();
}
