/*
 * Turns a run of builder calls into text that a test can compare. Each override appends one string
 * to a shared list, in order of arrival, and does nothing more: no markup is made, and begin and
 * end calls are not checked for balance, so a missing or misplaced end simply shows in the list. A
 * test can look at the list itself or at the joined form from getResult().
 */
#ifndef VORLAGE_RECORDINGBUILDER_H
#define VORLAGE_RECORDINGBUILDER_H

// A builder for the tests that writes down every call it gets, with its
// arguments, one entry a call.

#include "abstractmarkupbuilder.h"

#include <QColor>
#include <QStringList>

class RecordingBuilder : public Vorlage::AbstractMarkupBuilder
{
public:
    // Public so that tests can read or clear it directly. It grows for as long as the builder
    // lives, as nothing here empties it.
    QStringList calls;

    void beginStrong() override { calls << QStringLiteral("beginStrong"); }
    void endStrong() override { calls << QStringLiteral("endStrong"); }
    void beginEmph() override { calls << QStringLiteral("beginEmph"); }
    void endEmph() override { calls << QStringLiteral("endEmph"); }
    void beginUnderline() override { calls << QStringLiteral("beginUnderline"); }
    void endUnderline() override { calls << QStringLiteral("endUnderline"); }
    void beginStrikeout() override { calls << QStringLiteral("beginStrikeout"); }
    void endStrikeout() override { calls << QStringLiteral("endStrikeout"); }
    void beginForeground(const QBrush &brush) override
    {
        // Records the colour as "#rrggbb", so QColor(0x12, 0x34, 0x56) gives
        // "beginForeground(#123456)". Alpha and the brush pattern are not recorded.
        calls << QStringLiteral("beginForeground(%1)").arg(brush.color().name());
    }
    void endForeground() override { calls << QStringLiteral("endForeground"); }
    void beginBackground(const QBrush &brush) override
    {
        calls << QStringLiteral("beginBackground(%1)").arg(brush.color().name());
    }
    void endBackground() override { calls << QStringLiteral("endBackground"); }
    void beginAnchor(const QString &href, const QString &name) override
    {
        // The two-argument arg() fills both places in one pass. In a chain, an address containing
        // "%1" would have that part replaced by the name.
        calls << QStringLiteral("beginAnchor(%1,%2)").arg(href, name);
    }
    void endAnchor() override { calls << QStringLiteral("endAnchor"); }
    void beginFontFamily(const QString &family) override { calls << QStringLiteral("beginFontFamily(%1)").arg(family); }
    void endFontFamily() override { calls << QStringLiteral("endFontFamily"); }
    void beginFontPointSize(int size) override { calls << QStringLiteral("beginFontPointSize(%1)").arg(size); }
    void endFontPointSize() override { calls << QStringLiteral("endFontPointSize"); }
    void beginParagraph(Qt::Alignment alignment, qreal top, qreal bottom, qreal left, qreal right) override
    {
        // The alignment is written as its flag value, so a centred paragraph without margins gives
        // "beginParagraph(4,0,0,0,0)". The chained calls fill the places in order and must follow
        // the parameters. Whole margins show no decimal point.
        calls << QStringLiteral("beginParagraph(%1,%2,%3,%4,%5)")
                     .arg(int(alignment))
                     .arg(top)
                     .arg(bottom)
                     .arg(left)
                     .arg(right);
    }
    void endParagraph() override { calls << QStringLiteral("endParagraph"); }
    void addNewline() override { calls << QStringLiteral("addNewline"); }
    void insertHorizontalRule(int width) override { calls << QStringLiteral("insertHorizontalRule(%1)").arg(width); }
    void insertImage(const QString &source, qreal width, qreal height) override
    {
        calls << QStringLiteral("insertImage(%1,%2,%3)").arg(source).arg(width).arg(height);
    }
    // The style appears as its enum value, which is negative for the built-in styles: ListDecimal
    // gives "beginList(-4)".
    void beginList(QTextListFormat::Style style) override { calls << QStringLiteral("beginList(%1)").arg(int(style)); }
    void endList() override { calls << QStringLiteral("endList"); }
    void beginListItem() override { calls << QStringLiteral("beginListItem"); }
    void endListItem() override { calls << QStringLiteral("endListItem"); }
    void beginSuperscript() override { calls << QStringLiteral("beginSuperscript"); }
    void endSuperscript() override { calls << QStringLiteral("endSuperscript"); }
    void beginSubscript() override { calls << QStringLiteral("beginSubscript"); }
    void endSubscript() override { calls << QStringLiteral("endSubscript"); }
    void beginTable(qreal padding, qreal spacing, const QString &width) override
    {
        // The width is text such as "50%" and goes in last, so no later arg() scans its percent
        // sign.
        calls << QStringLiteral("beginTable(%1,%2,%3)").arg(padding).arg(spacing).arg(width);
    }
    void beginTableRow() override { calls << QStringLiteral("beginTableRow"); }
    void beginTableHeaderCell(const QString &width, int columns, int rows) override
    {
        calls << QStringLiteral("beginTableHeaderCell(%1,%2,%3)").arg(width).arg(columns).arg(rows);
    }
    void beginTableCell(const QString &width, int columns, int rows) override
    {
        calls << QStringLiteral("beginTableCell(%1,%2,%3)").arg(width).arg(columns).arg(rows);
    }
    void endTable() override { calls << QStringLiteral("endTable"); }
    void endTableRow() override { calls << QStringLiteral("endTableRow"); }
    void endTableHeaderCell() override { calls << QStringLiteral("endTableHeaderCell"); }
    void endTableCell() override { calls << QStringLiteral("endTableCell"); }
    void beginHeader(int level) override { calls << QStringLiteral("beginHeader(%1)").arg(level); }
    void endHeader(int level) override { calls << QStringLiteral("endHeader(%1)").arg(level); }
    // Literal and raw text get different prefixes, so a test can tell which of the two was called.
    // The text is kept as it came, unescaped.
    void appendLiteralText(const QString &text) override { calls << QStringLiteral("text(%1)").arg(text); }
    void appendRawText(const QString &text) override { calls << QStringLiteral("raw(%1)").arg(text); }
    // Leaves the list untouched, so a second read gives the same string. Texts may hold spaces
    // themselves; where the borders between entries matter, compare the list instead.
    QString getResult() override { return calls.join(QLatin1Char(' ')); }
};

#endif
