#ifndef MERGECUSTOMHIGHLIGHTING_H
#define MERGECUSTOMHIGHLIGHTING_H

// Custom-highlighting lists are flat lists read in triples: start column,
// length, text format. These join the lists of texts shown as one text.

#include <QList>
#include <QStringList>
#include <QVariant>

// The highlighting of the left text directly followed by the right text.
QList<QVariant> mergeCustomHighlighting(int leftSize, const QList<QVariant> &left, int rightSize,
                                        const QList<QVariant> &right);
// The highlighting of the texts joined, with gap spaces after every text but the first.
QList<QVariant> mergeCustomHighlighting(QStringList strings, QList<QVariantList> highlights, int gap);

#endif
