#ifndef VCOMPLETIONMATCHES_H
#define VCOMPLETIONMATCHES_H

// The matches of a completion with their weights (higher weighs more).

#include <QList>
#include <QPair>
#include <QStringList>

class VCompletionMatches : public QList<QPair<int, QString>>
{
public:
    VCompletionMatches();
    explicit VCompletionMatches(bool sorting);

    // The texts, heaviest first when sorting is on (insertion order otherwise).
    QStringList list(bool sort = true) const;
    bool sorting() const;
    void removeDuplicates();

private:
    bool m_sorting = true;
};

#endif
