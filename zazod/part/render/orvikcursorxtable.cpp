#include "orvikcursorxtable.h"

#include <QGlyphRun>
#include <QString>
#include <QTextLine>

bool ZazodCursorXTable::build(const QTextLine &line, const QString &text)
{
    clear();
    const int start = line.textStart();
    const int length = line.textLength();
    if (!line.isValid() || length <= 0 || start < 0 || start + length > text.size())
        return false;

    // Printable ASCII never breaks into several glyphs, so one glyph per
    // character means no ligature either; tabs are items of their own.
    const QChar *characters = text.constData() + start;
    for (int i = 0; i < length; ++i) {
        const ushort c = characters[i].unicode();
        if (c < 0x20 || c > 0x7e)
            return false;
    }

    QVector<qreal> xs;
    xs.reserve(length + 1);
    const QList<QGlyphRun> runs = line.glyphRuns();
    for (const QGlyphRun &run : runs) {
        if (run.isRightToLeft())
            return false;
        const QVector<QPointF> positions = run.positions();
        for (const QPointF &position : positions) {
            if (!xs.isEmpty() && position.x() < xs.last())
                return false;
            xs.append(position.x());
        }
        if (xs.size() > length)
            return false;
    }
    if (xs.size() != length)
        return false;
    xs.append(line.cursorToX(start + length));

    // The glyph positions and the toolkit's sums of advances must agree:
    // checked at the start, the end and two columns between.
    for (int k = 0; k < 4; ++k) {
        const int i = int(qint64(length - 1) * k / 3);
        if (line.cursorToX(start + i) != xs.at(i))
            return false;
    }

    m_start = start;
    m_x = std::move(xs);
    return true;
}

void ZazodCursorXTable::clear()
{
    m_start = 0;
    m_x.clear();
}
