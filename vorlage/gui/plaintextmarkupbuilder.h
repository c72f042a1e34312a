#ifndef VORLAGE_PLAINTEXTMARKUPBUILDER_H
#define VORLAGE_PLAINTEXTMARKUPBUILDER_H

#include "abstractmarkupbuilder.h"

namespace Vorlage
{

class PlainTextMarkupBuilderPrivate;

/**
 * Writes what a markup director describes as plain text: emphasis as marker
 * characters around the text (*strong*, /emphasis/, _underline_,
 * -strike-out-), lists as indented numbered or bulleted lines, and links
 * and images as numbered marks ([1]) whose targets are listed below a
 * separator at the end of the result.
 */
class PlainTextMarkupBuilder : virtual public AbstractMarkupBuilder
{
public:
    PlainTextMarkupBuilder();
    ~PlainTextMarkupBuilder() override;

    // Lists a link target or image source once and returns its number,
    // counted from 1.
    int addReference(const QString &reference);

    void beginStrong() override;
    void endStrong() override;
    void beginEmph() override;
    void endEmph() override;
    void beginUnderline() override;
    void endUnderline() override;
    void beginStrikeout() override;
    void endStrikeout() override;
    void beginForeground(const QBrush &brush) override;
    void endForeground() override;
    void beginBackground(const QBrush &brush) override;
    void endBackground() override;
    void beginAnchor(const QString &href = QString(), const QString &name = QString()) override;
    void endAnchor() override;
    void beginFontFamily(const QString &family) override;
    void endFontFamily() override;
    void beginFontPointSize(int size) override;
    void endFontPointSize() override;
    void beginParagraph(Qt::Alignment alignment = Qt::AlignLeft, qreal topMargin = 0.0, qreal bottomMargin = 0.0,
                        qreal leftMargin = 0.0, qreal rightMargin = 0.0) override;
    void endParagraph() override;
    void addNewline() override;
    void insertHorizontalRule(int width = -1) override;
    void insertImage(const QString &source, qreal width, qreal height) override;
    void beginList(QTextListFormat::Style style) override;
    void endList() override;
    void beginListItem() override;
    void endListItem() override;
    void beginSuperscript() override;
    void endSuperscript() override;
    void beginSubscript() override;
    void endSubscript() override;
    void beginTable(qreal cellPadding, qreal cellSpacing, const QString &width) override;
    void beginTableRow() override;
    void beginTableHeaderCell(const QString &width, int columnSpan, int rowSpan) override;
    void beginTableCell(const QString &width, int columnSpan, int rowSpan) override;
    void endTable() override;
    void endTableRow() override;
    void endTableHeaderCell() override;
    void endTableCell() override;
    void beginHeader(int level) override;
    void endHeader(int level) override;
    void appendLiteralText(const QString &text) override;
    void appendRawText(const QString &text) override;
    QString getResult() override;

private:
    Q_DECLARE_PRIVATE(PlainTextMarkupBuilder)
    Q_DISABLE_COPY(PlainTextMarkupBuilder)
    PlainTextMarkupBuilderPrivate *const d_ptr;
};

}

#endif
