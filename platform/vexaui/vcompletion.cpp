/*
 * Finds the items that start with a given text and reduces them to one completion. makeCompletion
 * remembers the text and its matches; the argument-free allMatches and allWeightedMatches reuse
 * that text, and nextMatch and previousMatch step through those matches, so makeCompletion has to
 * run first. Results pass through the virtual postProcess hooks before they are returned, while
 * the stored items stay as they were added.
 */
#include "vcompletion.h"

#include <QHash>

#include <algorithm>

class VCompletionPrivate
{
public:
    struct Item {
        QString text;
        uint weight;
    };
    // Stays in insertion order whatever the order setting; find sorts a copy.
    QList<Item> items;
    // Where each text stands in items, so that long lists fill in linear time.
    QHash<QString, int> positions;
    bool ignoreCase = false;
    VCompletion::CompOrder order = VCompletion::Insertion;
    QString lastText;
    // The matches of the last makeCompletion, before post-processing. Adding or removing items
    // does not alter them; clear() empties them.
    QStringList lastMatches;
    // -1 means that no step was taken yet: nextMatch then starts at the first match and
    // previousMatch at the last.
    int rotation = -1;
    QString lastMatch;

    Qt::CaseSensitivity cs() const { return ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive; }

    VCompletionMatches find(const QString &text) const
    {
        // Weighted order only sets a flag on the result; sorting by weight happens later, in
        // list().
        VCompletionMatches found(order == VCompletion::Weighted);
        QList<Item> ordered = items;
        if (order == VCompletion::Sorted) {
            std::stable_sort(ordered.begin(), ordered.end(),
                             [this](const Item &a, const Item &b) { return a.text.compare(b.text, cs()) < 0; });
        }
        for (const Item &item : qAsConst(ordered)) {
            // An empty text is a prefix of any non-empty item and so matches it.
            if (item.text.startsWith(text, cs())) {
                found.append(qMakePair(int(item.weight), item.text));
            }
        }
        return found;
    }

    int indexOf(const QString &text) const { return positions.value(text, -1); }

    void append(const QString &text, uint weight)
    {
        positions.insert(text, items.size());
        items.append({text, weight});
    }
};

VCompletion::VCompletion(QObject *parent)
    : QObject(parent)
    , d(new VCompletionPrivate)
{
}

VCompletion::~VCompletion() = default;

QString VCompletion::makeCompletion(const QString &text)
{
    d->lastText = text;
    d->rotation = -1;
    const QStringList found = d->find(text).list(d->order == Weighted);
    d->lastMatches = found;
    QString completion;
    if (found.size() == 1) {
        completion = found.first();
    } else if (!found.isEmpty()) {
        // The first match is cut back against each candidate in turn: index.html and index.php
        // leave "index." with its dot. When case is ignored, the first match's spelling is kept.
        completion = found.first();
        for (const QString &candidate : found) {
            int common = 0;
            const int limit = qMin(completion.size(), candidate.size());
            while (common < limit
                   && QString(completion.at(common)).compare(QString(candidate.at(common)), d->cs()) == 0) {
                ++common;
            }
            completion.truncate(common);
        }
    }
    // Null means that nothing matched. The hook is skipped then, but match is still emitted, so
    // listeners hear of failures too.
    if (!completion.isNull()) {
        postProcessMatch(&completion);
    }
    d->lastMatch = completion;
    emit match(completion);
    return completion;
}

QStringList VCompletion::allMatches()
{
    return allMatches(d->lastText);
}

QStringList VCompletion::allMatches(const QString &text)
{
    QStringList found = d->find(text).list(d->order == Weighted);
    postProcessMatches(&found);
    emit matches(found);
    return found;
}

VCompletionMatches VCompletion::allWeightedMatches()
{
    return allWeightedMatches(d->lastText);
}

VCompletionMatches VCompletion::allWeightedMatches(const QString &text)
{
    // The result keeps the order of find, and unlike allMatches this emits no signal.
    VCompletionMatches found = d->find(text);
    postProcessMatches(&found);
    return found;
}

QString VCompletion::lastMatch() const
{
    return d->lastMatch;
}

QString VCompletion::nextMatch()
{
    if (d->lastMatches.isEmpty()) {
        return QString();
    }
    // Wraps around: three matches give 0, 1, 2, 0.
    d->rotation = (d->rotation + 1) % d->lastMatches.size();
    QString m = d->lastMatches.at(d->rotation);
    postProcessMatch(&m);
    d->lastMatch = m;
    return m;
}

QString VCompletion::previousMatch()
{
    if (d->lastMatches.isEmpty()) {
        return QString();
    }
    // The test covers both -1 and 0; with three matches either leads to index 2.
    d->rotation = d->rotation <= 0 ? d->lastMatches.size() - 1 : d->rotation - 1;
    QString m = d->lastMatches.at(d->rotation);
    postProcessMatch(&m);
    d->lastMatch = m;
    return m;
}

void VCompletion::setItems(const QStringList &items)
{
    d->items.clear();
    d->positions.clear();
    for (const QString &item : items) {
        // Adding one by one merges repeats: a text listed three times becomes one item of weight
        // 3.
        addItem(item);
    }
}

QStringList VCompletion::items() const
{
    QStringList list;
    for (const auto &item : qAsConst(d->items)) {
        list << item.text;
    }
    return list;
}

bool VCompletion::isEmpty() const
{
    return d->items.isEmpty();
}

void VCompletion::addItem(const QString &item)
{
    const int index = d->indexOf(item);
    if (index >= 0) {
        ++d->items[index].weight;
        return;
    }
    d->append(item, 1);
}

void VCompletion::addItem(const QString &item, uint weight)
{
    const int index = d->indexOf(item);
    if (index >= 0) {
        // A repeated text takes the new weight here, where the other overload counts up by one.
        d->items[index].weight = weight;
        return;
    }
    d->append(item, weight);
}

void VCompletion::removeItem(const QString &item)
{
    const int index = d->indexOf(item);
    if (index >= 0) {
        d->items.removeAt(index);
        // Items after the removed one move down by one, so their stored positions are rebuilt.
        // Each removal of a known item therefore takes linear time.
        d->positions.clear();
        for (int i = 0; i < d->items.size(); ++i)
            d->positions.insert(d->items.at(i).text, i);
    }
}

void VCompletion::clear()
{
    d->items.clear();
    d->positions.clear();
    // With no matches left, nextMatch and previousMatch return early, so rotation needs no reset;
    // the next makeCompletion sets it.
    d->lastMatches.clear();
    d->lastMatch.clear();
}

void VCompletion::setIgnoreCase(bool ignoreCase)
{
    d->ignoreCase = ignoreCase;
}
bool VCompletion::ignoreCase() const
{
    return d->ignoreCase;
}
void VCompletion::setOrder(CompOrder order)
{
    d->order = order;
}
VCompletion::CompOrder VCompletion::order() const
{
    return d->order;
}

// These defaults leave the matches unchanged. An override edits its argument in place and works on
// a copy, not on the stored items.
void VCompletion::postProcessMatch(QString *) const { }
void VCompletion::postProcessMatches(QStringList *) const { }
void VCompletion::postProcessMatches(VCompletionMatches *) const { }
