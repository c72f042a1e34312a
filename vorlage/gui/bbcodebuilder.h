#ifndef VORLAGE_BBCODEBUILDER_H
#define VORLAGE_BBCODEBUILDER_H

#include "abstractmarkupbuilder.h"

namespace Vorlage
{

class BBCodeBuilderPrivate;

/**
 * The part of a BBCode writer that forums agree on. Backgrounds, font
 * families, rules, headings, table cells and the ends of tables, rows and
 * list items are left to a subclass, so this class cannot be used alone.
 */
class BBCodeBuilder : public AbstractMarkupBuilder
{
public:
    BBCodeBuilder();
    ~BBCodeBuilder() override;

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
    void beginAnchor(const QString &href = QString(), const QString &name = QString()) override;
    void endAnchor() override;
    void beginFontPointSize(int size) override;
    void endFontPointSize() override;
    void beginParagraph(Qt::Alignment alignment = Qt::AlignLeft, qreal topMargin = 0.0, qreal bottomMargin = 0.0,
                        qreal leftMargin = 0.0, qreal rightMargin = 0.0) override;
    void endParagraph() override;
    void addNewline() override;
    void insertImage(const QString &source, qreal width, qreal height) override;
    void beginList(QTextListFormat::Style style) override;
    void endList() override;
    void beginListItem() override;
    void beginSuperscript() override;
    void endSuperscript() override;
    void beginSubscript() override;
    void endSubscript() override;
    void beginTable(qreal cellPadding, qreal cellSpacing, const QString &width) override;
    void beginTableRow() override;
    void appendLiteralText(const QString &text) override;
    QString getResult() override;

    // Text holding "[" comes out whole inside [NOPARSE] ... [/NOPARSE].
    QString escape(const QString &text) const;

private:
    Q_DECLARE_PRIVATE(BBCodeBuilder)
    Q_DISABLE_COPY(BBCodeBuilder)
    BBCodeBuilderPrivate *const d_ptr;
};

}

#endif
