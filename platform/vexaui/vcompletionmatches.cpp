/*
 * Keeps weighted texts in the order they were appended and sorts only a copy when the texts are
 * asked for.
 */
#include "vcompletionmatches.h"

#include <QSet>

#include <algorithm>

VCompletionMatches::VCompletionMatches() = default;

VCompletionMatches::VCompletionMatches(bool sorting)
    : m_sorting(sorting)
{
}

QStringList VCompletionMatches::list(bool sort) const
{
    QList<QPair<int, QString>> items = *this;
    // Sorting needs both the argument and the flag from construction. The stable sort leaves texts
    // of equal weight in their appended order.
    if (sort && m_sorting) {
        std::stable_sort(items.begin(), items.end(),
                         [](const QPair<int, QString> &a, const QPair<int, QString> &b) { return a.first > b.first; });
    }
    QStringList texts;
    texts.reserve(items.size());
    for (const auto &item : qAsConst(items)) {
        texts << item.second;
    }
    return texts;
}

bool VCompletionMatches::sorting() const
{
    return m_sorting;
}

void VCompletionMatches::removeDuplicates()
{
    QSet<QString> seen;
    // The first occurrence survives with its own weight. erase already returns the next position,
    // so only the other branch advances.
    for (auto it = begin(); it != end();) {
        if (seen.contains(it->second)) {
            it = erase(it);
        } else {
            seen.insert(it->second);
            ++it;
        }
    }
}
