/*
 * Writes rich text as BBCode by appending tags and text to one string, which getResult() hands out
 * and empties. Nesting is entirely up to the caller: begin and end calls have to arrive properly
 * paired, because the tags are written in the order of the calls. The only state besides the text
 * is the paragraph alignment, which beginParagraph() stores for endParagraph(). Margins, image
 * sizes, anchor names and the table's measures are dropped.
 */
#include "bbcodebuilder.h"

#include <QColor>

namespace Vorlage
{

class BBCodeBuilderPrivate
{
public:
    // The markup written since construction or the last getResult(); the other calls only append
    // to it.
    QString outputText;
    // The alignment of the paragraph begun last, until it ends.
    Qt::Alignment paragraphAlignment = Qt::AlignLeft;
};

}

using namespace Vorlage;

BBCodeBuilder::BBCodeBuilder()
    : d_ptr(new BBCodeBuilderPrivate)
{
}

BBCodeBuilder::~BBCodeBuilder()
{
    delete d_ptr;
}

void BBCodeBuilder::beginStrong()
{
    d_ptr->outputText.append(QLatin1String("[B]"));
}

void BBCodeBuilder::endStrong()
{
    d_ptr->outputText.append(QLatin1String("[/B]"));
}

void BBCodeBuilder::beginEmph()
{
    d_ptr->outputText.append(QLatin1String("[I]"));
}

void BBCodeBuilder::endEmph()
{
    d_ptr->outputText.append(QLatin1String("[/I]"));
}

void BBCodeBuilder::beginUnderline()
{
    d_ptr->outputText.append(QLatin1String("[U]"));
}

void BBCodeBuilder::endUnderline()
{
    d_ptr->outputText.append(QLatin1String("[/U]"));
}

void BBCodeBuilder::beginStrikeout()
{
    d_ptr->outputText.append(QLatin1String("[S]"));
}

void BBCodeBuilder::endStrikeout()
{
    d_ptr->outputText.append(QLatin1String("[/S]"));
}

// The colour is written as #rrggbb without its alpha, so opaque and translucent red both give
// [COLOR=#ff0000].
void BBCodeBuilder::beginForeground(const QBrush &brush)
{
    d_ptr->outputText.append(QStringLiteral("[COLOR=%1]").arg(brush.color().name()));
}

void BBCodeBuilder::endForeground()
{
    d_ptr->outputText.append(QLatin1String("[/COLOR]"));
}

void BBCodeBuilder::beginAnchor(const QString &href, const QString &name)
{
    Q_UNUSED(name)
    d_ptr->outputText.append(QStringLiteral("[URL=%1]").arg(href));
}

void BBCodeBuilder::endAnchor()
{
    d_ptr->outputText.append(QLatin1String("[/URL]"));
}

void BBCodeBuilder::beginFontPointSize(int size)
{
    d_ptr->outputText.append(QStringLiteral("[SIZE=%1]").arg(size));
}

void BBCodeBuilder::endFontPointSize()
{
    d_ptr->outputText.append(QLatin1String("[/SIZE]"));
}

// Right and centred paragraphs start a new line with a tag; left and justified ones write nothing
// here. The alignment is stored in either case, so that endParagraph() never goes by that of an
// earlier paragraph.
void BBCodeBuilder::beginParagraph(Qt::Alignment alignment, qreal, qreal, qreal, qreal)
{
    if (alignment & Qt::AlignRight)
        d_ptr->outputText.append(QLatin1String("\n[Right]"));
    else if (alignment & Qt::AlignHCenter)
        d_ptr->outputText.append(QLatin1String("\n[CENTER]"));
    d_ptr->paragraphAlignment = alignment;
}

// Makes the same tests in the same order as beginParagraph(), on the stored alignment, so the
// closing tag fits the opening one. A left-aligned "x" comes out as "x" and a newline; a centred
// one gets [CENTER] and [/CENTER], each tag after a newline.
void BBCodeBuilder::endParagraph()
{
    const Qt::Alignment alignment = d_ptr->paragraphAlignment;
    if (alignment & Qt::AlignRight)
        d_ptr->outputText.append(QLatin1String("\n[/Right]\n"));
    else if (alignment & Qt::AlignHCenter)
        d_ptr->outputText.append(QLatin1String("\n[/CENTER]\n"));
    else
        d_ptr->outputText.append(QLatin1Char('\n'));
    // Back to the default, so a later end without a begin of its own adds just a newline.
    d_ptr->paragraphAlignment = Qt::AlignLeft;
}

void BBCodeBuilder::addNewline()
{
    d_ptr->outputText.append(QLatin1Char('\n'));
}

void BBCodeBuilder::insertImage(const QString &source, qreal width, qreal height)
{
    Q_UNUSED(width)
    Q_UNUSED(height)
    d_ptr->outputText.append(QStringLiteral("[IMG]%1[/IMG]").arg(source));
}

void BBCodeBuilder::beginList(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListUpperAlpha:
        d_ptr->outputText.append(QLatin1String("[LIST=A]\n"));
        break;
    case QTextListFormat::ListLowerAlpha:
        d_ptr->outputText.append(QLatin1String("[LIST=a]\n"));
        break;
    case QTextListFormat::ListDecimal:
        d_ptr->outputText.append(QLatin1String("[LIST=1]\n"));
        break;
    // The plain [LIST] carries no bullet shape, so the three bullet styles come out alike.
    case QTextListFormat::ListSquare:
    case QTextListFormat::ListCircle:
    case QTextListFormat::ListDisc:
        d_ptr->outputText.append(QLatin1String("[LIST]\n"));
        break;
    default:
        break;
    }
}

void BBCodeBuilder::endList()
{
    d_ptr->outputText.append(QLatin1String("[/LIST]\n"));
}

void BBCodeBuilder::beginListItem()
{
    d_ptr->outputText.append(QLatin1String("[*] "));
}

void BBCodeBuilder::beginSuperscript()
{
    d_ptr->outputText.append(QLatin1String("[SUP]"));
}

void BBCodeBuilder::endSuperscript()
{
    d_ptr->outputText.append(QLatin1String("[/SUP]"));
}

void BBCodeBuilder::beginSubscript()
{
    d_ptr->outputText.append(QLatin1String("[SUB]"));
}

void BBCodeBuilder::endSubscript()
{
    d_ptr->outputText.append(QLatin1String("[/SUB]"));
}

void BBCodeBuilder::beginTable(qreal, qreal, const QString &)
{
    d_ptr->outputText.append(QLatin1String("[TABLE]\n"));
}

// The end of the table is the subclass's endTable().
void BBCodeBuilder::beginTableRow()
{
    d_ptr->outputText.append(QLatin1String("[TR]"));
}

void BBCodeBuilder::appendLiteralText(const QString &text)
{
    d_ptr->outputText.append(escape(text));
}

QString BBCodeBuilder::getResult()
{
    // Swapping with an empty string hands the text over without a copy and leaves outputText
    // empty; a second call in a row returns an empty string.
    QString result;
    result.swap(d_ptr->outputText);
    return result;
}

QString BBCodeBuilder::escape(const QString &text) const
{
    // Without "[" no tag can begin, so the text needs no wrapping; "a[0]" becomes
    // "[NOPARSE]a[0][/NOPARSE]".
    if (text.contains(QLatin1Char('[')))
        return QLatin1String("[NOPARSE]") + text + QLatin1String("[/NOPARSE]");
    return text;
}
