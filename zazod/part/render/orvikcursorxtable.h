#ifndef ORVIK_CURSORXTABLE_H
#define ORVIK_CURSORXTABLE_H

// The x of every column of one long toolkit line, read once from the line's
// glyph positions. The toolkit finds one column's x by adding up the advances
// of every glyph before it, so a caret stepping along a line of 100,000
// characters would walk the whole line at each step. Kept by the renderer
// for the line it last measured.

#include <QVector>

class QString;
class QTextLine;

class ZazodCursorXTable
{
public:
    // Fills the table for line, a line of a layout whose text is text. False,
    // and the table left empty, unless every character of the line is one
    // glyph of a left-to-right run (printable ASCII without ligatures) and
    // the table agrees with the toolkit where that is checked: then the
    // toolkit is asked column by column as before.
    bool build(const QTextLine &line, const QString &text);
    void clear();

    // Whether column lies within the line the table was built for.
    bool contains(int column) const { return column >= m_start && column - m_start < m_x.size(); }
    // The x the toolkit gives for column, which the table contains.
    qreal x(int column) const { return m_x.at(column - m_start); }

private:
    int m_start = 0;
    // One x per column from the line's start, then the x of its end.
    QVector<qreal> m_x;
};

#endif
