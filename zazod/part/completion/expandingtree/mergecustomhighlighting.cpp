#include "mergecustomhighlighting.h"

#include "orvikdebugareas.h"

#include <vdebug.h>

#include <QTextCharFormat>

QList<QVariant> mergeCustomHighlighting(int leftSize, const QList<QVariant> &left, int rightSize,
                                        const QList<QVariant> &right)
{
    QList<QVariant> ret = left;
    if (left.isEmpty()) {
        ret << QVariant(0) << QVariant(leftSize) << QVariant(QTextFormat(QTextCharFormat()));
    }
    if (right.isEmpty()) {
        ret << QVariant(leftSize) << QVariant(rightSize) << QVariant(QTextFormat(QTextCharFormat()));
        return ret;
    }
    for (int i = 0; i < right.size(); i += 3) {
        if (i + 2 >= right.size()) {
            vWarning(ZazodDebugArea::General) << "Length of input is not multiple of 3";
            break;
        }
        ret << QVariant(right[i].toInt() + leftSize) << right[i + 1] << right[i + 2];
        if (!right[i + 2].value<QTextFormat>().isValid()) {
            vDebug(ZazodDebugArea::Completion) << "Text-format is invalid";
        }
    }
    return ret;
}

QList<QVariant> mergeCustomHighlighting(QStringList strings, QList<QVariantList> highlights, int gap)
{
    if (strings.isEmpty()) {
        vWarning(ZazodDebugArea::General) << "List of strings is empty";
        return QList<QVariant>();
    }
    if (highlights.isEmpty()) {
        vWarning(ZazodDebugArea::General) << "List of highlightings is empty";
        return QList<QVariant>();
    }
    if (strings.count() != highlights.count()) {
        vWarning(ZazodDebugArea::General)
            << "Length of string-list is " << strings.count() << " while count of highlightings is "
            << highlights.count() << ", should be same";
        return QList<QVariant>();
    }
    QString joined = strings.takeFirst();
    QList<QVariant> total = highlights.takeFirst();
    while (!strings.isEmpty()) {
        total = mergeCustomHighlighting(joined.length(), total, strings.first().length(), highlights.first());
        joined += strings.first();
        joined += QString(gap, QLatin1Char(' '));
        strings.removeFirst();
        highlights.removeFirst();
    }
    return total;
}
