#ifndef PENNALINETEXT_H
#define PENNALINETEXT_H

// Text held as a plain list of lines, edited the way a Penna document edits
// its text: for the small fake documents of tests. Header only: include it in
// tests that link penna.

#include <penna/cursor.h>
#include <penna/range.h>

#include <QStringList>

namespace VexaTest
{
namespace LineText
{

inline bool contains(const QStringList &lines, const Penna::Cursor &position)
{
    return position.line() >= 0 && position.line() < lines.size() && position.column() >= 0
           && position.column() <= lines.at(position.line()).size();
}

// The text of the range, line feeds between its lines.
inline QString text(const QStringList &lines, const Penna::Range &range)
{
    QString all;
    for (int l = range.start().line(); l <= range.end().line() && l < lines.size(); ++l) {
        const int from = l == range.start().line() ? range.start().column() : 0;
        const int to = l == range.end().line() ? range.end().column() : lines.at(l).size();
        all += lines.at(l).mid(from, to - from);
        if (l != range.end().line()) {
            all += QLatin1Char('\n');
        }
    }
    return all;
}

// Inserts text (line feeds start new lines); false for a position outside the text.
inline bool insert(QStringList &lines, const Penna::Cursor &position, const QString &text)
{
    if (!contains(lines, position)) {
        return false;
    }
    QString all = lines.at(position.line());
    all.insert(position.column(), text);
    const QStringList parts = all.split(QLatin1Char('\n'));
    lines.removeAt(position.line());
    for (int i = 0; i < parts.size(); ++i) {
        lines.insert(position.line() + i, parts.at(i));
    }
    return true;
}

// Removes the range; false when an end lies outside the text.
inline bool remove(QStringList &lines, const Penna::Range &range)
{
    if (!contains(lines, range.start()) || !contains(lines, range.end())) {
        return false;
    }
    const QString head = lines.at(range.start().line()).left(range.start().column());
    const QString tail = lines.at(range.end().line()).mid(range.end().column());
    for (int l = range.end().line(); l > range.start().line(); --l) {
        lines.removeAt(l);
    }
    lines[range.start().line()] = head + tail;
    return true;
}

}
}

#endif
