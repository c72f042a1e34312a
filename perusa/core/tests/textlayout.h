#ifndef PERUSA_TESTS_TEXTLAYOUT_H
#define PERUSA_TESTS_TEXTLAYOUT_H

// Lays out lines of text as a back-end would deliver them, one fragment per
// character, on the grid the reading-order correction works on (so a
// position of n is n grid pixels), optionally with the back-end's own space
// fragments, shuffled or in layout order. What the corrected page should
// read is the lines in the order they were added, words joined by single
// spaces, nothing between lines.

#include "area.h"
#include "textpage.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <algorithm>

class TextLayout
{
public:
    struct Fragment {
        QString text;
        Perusa::NormalizedRect rect;
    };

    TextLayout(double pageWidth, double pageHeight)
        : width(pageWidth)
        , height(pageHeight)
        , gridWidth(int(pageWidth * 2000 / (pageWidth + pageHeight)))
        , gridHeight(int(pageHeight * 2000 / (pageWidth + pageHeight)))
    {
    }

    // One line whose first character starts at grid column x, with its top
    // at grid row y; words are wordGap columns apart.
    void addLine(const QString &line, int x, int y, int charWidth = 8, int charHeight = 12, int wordGap = 6)
    {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        int left = x;
        for (int i = 0; i < words.count(); ++i) {
            if (i > 0) {
                if (backEndSpaces)
                    add(QStringLiteral(" "), left, y, left + wordGap, y + charHeight);
                left += wordGap;
            }
            for (QChar c : words.at(i)) {
                add(QString(c), left, y, left + charWidth, y + charHeight);
                left += charWidth;
            }
        }
        lines.append(words.join(QLatin1Char(' ')));
    }

    // Lines of a column, lineHeight rows apart.
    void addColumn(const QStringList &columnLines, int x, int y, int lineHeight = 18)
    {
        for (int i = 0; i < columnLines.count(); ++i)
            addLine(columnLines.at(i), x, y + i * lineHeight);
    }

    void add(const QString &text, double left, double top, double right, double bottom)
    {
        fragments.append(Fragment{
            text, Perusa::NormalizedRect(left / gridWidth, top / gridHeight, right / gridWidth, bottom / gridHeight)});
    }

    QString expected() const { return lines.join(QString()); }

    // A text page of the fragments, in a shuffled order when asked.
    Perusa::TextPage *textPage(bool shuffle = true, quint32 seed = 76) const
    {
        QList<Fragment> order = fragments;
        if (shuffle) {
            QRandomGenerator random(seed);
            for (int i = order.count() - 1; i > 0; --i)
                order.swapItemsAt(i, int(random.bounded(i + 1)));
        }
        auto *page = new Perusa::TextPage;
        for (const Fragment &fragment : qAsConst(order))
            page->append(fragment.text, new Perusa::NormalizedRect(fragment.rect));
        return page;
    }

    double width;
    double height;
    int gridWidth;
    int gridHeight;
    bool backEndSpaces = false;
    QList<Fragment> fragments;
    QStringList lines;
};

#endif
