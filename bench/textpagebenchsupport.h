#ifndef TEXTPAGEBENCHSUPPORT_H
#define TEXTPAGEBENCHSUPPORT_H

// Generated page text for the page-text benchmarks, laid out by the tests'
// TextLayout: one fragment per character, shuffled as a back-end might
// deliver them, with its spaces.

#include "textlayout.h"

#include "page.h"

#include <QRandomGenerator>
#include <QStringList>

namespace TextPageBench
{

// Words of 2 to 9 letters from a fixed seed.
inline QStringList words(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QStringList result;
    for (int i = 0; i < count; ++i) {
        QString word;
        const int length = 2 + int(random.bounded(8));
        for (int k = 0; k < length; ++k)
            word += QChar('a' + int(random.bounded(26)));
        result << word;
    }
    return result;
}

// Lines of about width characters from the words, starting at word first.
inline QStringList lines(const QStringList &pool, int width, int characters)
{
    QStringList result;
    QString line;
    int total = 0;
    for (int i = 0; total < characters; ++i) {
        const QString &word = pool.at(i % pool.count());
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            result << line;
            line.clear();
        }
        if (!line.isEmpty())
            line += QLatin1Char(' ');
        line += word;
        total += word.size();
    }
    if (!line.isEmpty())
        result << line;
    return result;
}

// A heading over two columns, characters in all: letters 3 by 5 grid
// pixels on a letter page (grid 871 by 1128).
inline TextLayout twoColumns(int characters)
{
    TextLayout layout(612, 792);
    layout.backEndSpaces = true;
    layout.addLine(QStringLiteral("A GENERATED HEADING OVER BOTH COLUMNS OF THE PAGE"), 40, 20, 12, 16, 8);
    const QStringList body = lines(words(4000, 10), 60, characters - 40);
    const int half = (body.count() + 1) / 2;
    for (int i = 0; i < half; ++i)
        layout.addLine(body.at(i), 40, 60 + i * 7, 3, 5, 3);
    for (int i = half; i < body.count(); ++i)
        layout.addLine(body.at(i), 450, 60 + (i - half) * 7, 3, 5, 3);
    return layout;
}

// One dense block of small print filling a square page.
inline TextLayout denseBlock(int characters)
{
    TextLayout layout(1000, 1000);
    layout.backEndSpaces = true;
    const QStringList body = lines(words(8000, 20), 320, characters);
    for (int i = 0; i < body.count(); ++i)
        layout.addLine(body.at(i), 10, 10 + i * 5, 2, 4, 2);
    return layout;
}

// One column of body text.
inline TextLayout column(int characters, quint32 seed)
{
    TextLayout layout(612, 792);
    layout.backEndSpaces = true;
    const QStringList body = lines(words(2000, seed), 120, characters);
    for (int i = 0; i < body.count(); ++i)
        layout.addLine(body.at(i), 40, 40 + i * 10, 6, 8, 4);
    return layout;
}

}

#endif
