#ifndef VORLAGE_ABSTRACTMARKUPBUILDER_H
#define VORLAGE_ABSTRACTMARKUPBUILDER_H

#include <QBrush>
#include <QString>
#include <QTextListFormat>
#include <Qt>

namespace Vorlage
{

/**
 * The interface of everything that writes rich text as markup: a director
 * walking a QTextDocument describes what it finds through these calls, and
 * the builder turns them into text of its own language, handed out by
 * getResult(). It holds no data; the order of the operations is part of the
 * interface, subclasses of the builders rely on it.
 */
class AbstractMarkupBuilder
{
public:
    virtual ~AbstractMarkupBuilder() { }

    virtual void beginStrong() = 0;
    virtual void endStrong() = 0;
    virtual void beginEmph() = 0;
    virtual void endEmph() = 0;
    virtual void beginUnderline() = 0;
    virtual void endUnderline() = 0;
    virtual void beginStrikeout() = 0;
    virtual void endStrikeout() = 0;
    virtual void beginForeground(const QBrush &brush) = 0;
    virtual void endForeground() = 0;
    virtual void beginBackground(const QBrush &brush) = 0;
    virtual void endBackground() = 0;
    // Either of the two may be empty.
    virtual void beginAnchor(const QString &href = QString(), const QString &name = QString()) = 0;
    virtual void endAnchor() = 0;
    virtual void beginFontFamily(const QString &family) = 0;
    virtual void endFontFamily() = 0;
    virtual void beginFontPointSize(int size) = 0;
    virtual void endFontPointSize() = 0;
    virtual void beginParagraph(Qt::Alignment alignment = Qt::AlignLeft, qreal topMargin = 0.0,
                                qreal bottomMargin = 0.0, qreal leftMargin = 0.0, qreal rightMargin = 0.0) = 0;
    virtual void endParagraph() = 0;
    // A line break, or an empty block.
    virtual void addNewline() = 0;
    // A width of -1 means none was given.
    virtual void insertHorizontalRule(int width = -1) = 0;
    // A width or height of 0 means none was given.
    virtual void insertImage(const QString &source, qreal width, qreal height) = 0;
    virtual void beginList(QTextListFormat::Style style) = 0;
    virtual void endList() = 0;
    virtual void beginListItem() = 0;
    virtual void endListItem() = 0;
    virtual void beginSuperscript() = 0;
    virtual void endSuperscript() = 0;
    virtual void beginSubscript() = 0;
    virtual void endSubscript() = 0;
    // The width is a filled-in "%1" or "%1%", or empty.
    virtual void beginTable(qreal cellPadding, qreal cellSpacing, const QString &width) = 0;
    virtual void beginTableRow() = 0;
    virtual void beginTableHeaderCell(const QString &width, int columnSpan, int rowSpan) = 0;
    virtual void beginTableCell(const QString &width, int columnSpan, int rowSpan) = 0;
    virtual void endTable() = 0;
    virtual void endTableRow() = 0;
    virtual void endTableHeaderCell() = 0;
    virtual void endTableCell() = 0;
    // Headings of level 1 to 6; the director never calls these two.
    virtual void beginHeader(int level) = 0;
    virtual void endHeader(int level) = 0;
    // Document text, escaped as the language needs.
    virtual void appendLiteralText(const QString &text) = 0;
    // Text written unchanged; the director never calls it.
    virtual void appendRawText(const QString &text) = 0;
    // The finished markup; the builder starts afresh after it.
    virtual QString getResult() = 0;
};

}

#endif
