/*
 * Builds HTML by appending tags and text to one string, in exactly the order in which the begin,
 * end and insert methods are called. Nesting is left to the caller: apart from lists, nothing
 * records which elements are open. Strings from the caller are escaped on their way in, except in
 * appendRawText(). getResult() hands the text over and leaves the builder ready for more, with its
 * open lists still remembered.
 */
#include "texthtmlbuilder.h"

#include <QColor>
#include <QList>

namespace Vorlage
{

// The builder's whole state, created in its constructor and owned by it alone.
class TextHTMLBuilderPrivate
{
public:
    // Grows with each call that writes, and is emptied only by getResult().
    QString outputText;
    // Open lists, innermost last, so each closes with the element it opened.
    QList<QTextListFormat::Style> listStyles;
};

}

using namespace Vorlage;

namespace
{
// Replaces "<", ">", "&" and the double quote, so a"b becomes a&quot;b. The single quote is left
// alone, so attributes holding such text have to stay in double quotes, as they are throughout
// this class.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}
}

TextHTMLBuilder::TextHTMLBuilder()
    : d_ptr(new TextHTMLBuilderPrivate)
{
}

// Has to be defined here, where TextHTMLBuilderPrivate is a complete type, for the delete to run
// its destructor.
TextHTMLBuilder::~TextHTMLBuilder()
{
    delete d_ptr;
}

void TextHTMLBuilder::beginStrong()
{
    d_ptr->outputText.append(QLatin1String("<strong>"));
}

void TextHTMLBuilder::endStrong()
{
    d_ptr->outputText.append(QLatin1String("</strong>"));
}

void TextHTMLBuilder::beginEmph()
{
    d_ptr->outputText.append(QLatin1String("<em>"));
}

void TextHTMLBuilder::endEmph()
{
    d_ptr->outputText.append(QLatin1String("</em>"));
}

void TextHTMLBuilder::beginUnderline()
{
    d_ptr->outputText.append(QLatin1String("<u>"));
}

void TextHTMLBuilder::endUnderline()
{
    d_ptr->outputText.append(QLatin1String("</u>"));
}

void TextHTMLBuilder::beginStrikeout()
{
    d_ptr->outputText.append(QLatin1String("<s>"));
}

void TextHTMLBuilder::endStrikeout()
{
    d_ptr->outputText.append(QLatin1String("</s>"));
}

// Only the brush's colour is used, written as "#rrggbb": QColor(1, 2, 3) gives "#010203". A
// pattern, a gradient or transparency is lost.
void TextHTMLBuilder::beginForeground(const QBrush &brush)
{
    d_ptr->outputText.append(QStringLiteral("<span style=\"color:%1;\">").arg(brush.color().name()));
}

// Foreground, background, font family and font size all close with the same tag. It ends the
// innermost open span, whichever that is, so the end calls must come in the reverse order of the
// begin calls.
void TextHTMLBuilder::endForeground()
{
    d_ptr->outputText.append(QLatin1String("</span>"));
}

void TextHTMLBuilder::beginBackground(const QBrush &brush)
{
    d_ptr->outputText.append(QStringLiteral("<span style=\"background-color:%1;\">").arg(brush.color().name()));
}

void TextHTMLBuilder::endBackground()
{
    d_ptr->outputText.append(QLatin1String("</span>"));
}

// Writes nothing when both strings are empty, and otherwise only the attributes that have a value.
void TextHTMLBuilder::beginAnchor(const QString &href, const QString &name)
{
    QString &out = d_ptr->outputText;
    if (href.isEmpty()) {
        if (!name.isEmpty())
            out.append(QStringLiteral("<a name=\"%1\">").arg(escaped(name)));
    } else if (name.isEmpty()) {
        out.append(QStringLiteral("<a href=\"%1\">").arg(escaped(href)));
    } else {
        // One arg() call fills both markers in a single pass. With two chained calls, an href such
        // as "a%2Fb" would have its "%2" taken for the second marker.
        out.append(QStringLiteral("<a href=\"%1\" name=\"%2\">").arg(escaped(href), escaped(name)));
    }
}

// Writes the closing tag in any case, so it belongs only after a beginAnchor() that was given an
// href or a name.
void TextHTMLBuilder::endAnchor()
{
    d_ptr->outputText.append(QLatin1String("</a>"));
}

void TextHTMLBuilder::beginFontFamily(const QString &family)
{
    d_ptr->outputText.append(QStringLiteral("<span style=\"font-family:%1;\">").arg(escaped(family)));
}

void TextHTMLBuilder::endFontFamily()
{
    d_ptr->outputText.append(QLatin1String("</span>"));
}

void TextHTMLBuilder::beginFontPointSize(int size)
{
    d_ptr->outputText.append(QStringLiteral("<span style=\"font-size:%1pt;\">").arg(size));
}

void TextHTMLBuilder::endFontPointSize()
{
    d_ptr->outputText.append(QLatin1String("</span>"));
}

// Margins of 0 are left out, and the style attribute disappears when all four are 0. Negative
// margins are written like positive ones.
void TextHTMLBuilder::beginParagraph(Qt::Alignment alignment, qreal topMargin, qreal bottomMargin, qreal leftMargin,
                                     qreal rightMargin)
{
    QString style;
    if (topMargin != 0)
        style.append(QStringLiteral("margin-top:%1;").arg(topMargin));
    if (bottomMargin != 0)
        style.append(QStringLiteral("margin-bottom:%1;").arg(bottomMargin));
    if (leftMargin != 0)
        style.append(QStringLiteral("margin-left:%1;").arg(leftMargin));
    if (rightMargin != 0)
        style.append(QStringLiteral("margin-right:%1;").arg(rightMargin));

    QString &out = d_ptr->outputText;
    // Alignment is a set of flags, so bits are tested instead of whole values: Qt::AlignCenter
    // also holds a vertical bit and still matches AlignHCenter. Left, or no horizontal flag at
    // all, gives a plain "<p".
    if (alignment & Qt::AlignRight)
        out.append(QLatin1String("<p align=\"right\" "));
    else if (alignment & Qt::AlignHCenter)
        out.append(QLatin1String("<p align=\"center\" "));
    else if (alignment & Qt::AlignJustify)
        out.append(QLatin1String("<p align=\"justify\" "));
    else
        out.append(QLatin1String("<p"));

    if (!style.isEmpty())
        out.append(QStringLiteral(" style=\"%1\"").arg(style));
    out.append(QLatin1Char('>'));
}

void TextHTMLBuilder::endParagraph()
{
    d_ptr->outputText.append(QLatin1String("</p>\n"));
}

// Opens a paragraph holding a non-breaking space, so that it is not empty, and writes no closing
// tag.
void TextHTMLBuilder::addNewline()
{
    d_ptr->outputText.append(QLatin1String("<p>&nbsp;"));
}

// -1 stands for no width. Any other number is written as given, 0 included.
void TextHTMLBuilder::insertHorizontalRule(int width)
{
    if (width == -1)
        d_ptr->outputText.append(QLatin1String("<hr />\n"));
    else
        d_ptr->outputText.append(QStringLiteral("<hr width=\"%1\" />\n").arg(width));
}

void TextHTMLBuilder::insertImage(const QString &source, qreal width, qreal height)
{
    QString &out = d_ptr->outputText;
    out.append(QStringLiteral("<img src=\"%1\" ").arg(escaped(source)));
    // arg() fills the lowest marker it finds, so "%2" works here with a single argument. Width and
    // height are left out independently when 0.
    if (width != 0)
        out.append(QStringLiteral("width=\"%2\" ").arg(width));
    if (height != 0)
        out.append(QStringLiteral("height=\"%2\" ").arg(height));
    out.append(QLatin1String("/>"));
}

void TextHTMLBuilder::beginList(QTextListFormat::Style style)
{
    // Recorded before the style is looked at, so that each beginList() has an entry for its
    // endList() to take, even if no tag is written.
    d_ptr->listStyles.append(style);
    QString &out = d_ptr->outputText;
    switch (style) {
    // The one style without a line break before its tag; the expected strings in the tests depend
    // on this.
    case QTextListFormat::ListDisc:
        out.append(QLatin1String("<ul type=\"disc\">\n"));
        break;
    case QTextListFormat::ListCircle:
        out.append(QLatin1String("\n<ul type=\"circle\">\n"));
        break;
    case QTextListFormat::ListSquare:
        out.append(QLatin1String("\n<ul type=\"square\">\n"));
        break;
    case QTextListFormat::ListDecimal:
        out.append(QLatin1String("\n<ol type=\"1\">\n"));
        break;
    case QTextListFormat::ListLowerAlpha:
        out.append(QLatin1String("\n<ol type=\"a\">\n"));
        break;
    case QTextListFormat::ListUpperAlpha:
        out.append(QLatin1String("\n<ol type=\"A\">\n"));
        break;
    case QTextListFormat::ListLowerRoman:
        out.append(QLatin1String("\n<ol type=\"i\">\n"));
        break;
    case QTextListFormat::ListUpperRoman:
        out.append(QLatin1String("\n<ol type=\"I\">\n"));
        break;
    // Other styles, such as ListStyleUndefined, write nothing, and endList() stays silent for them
    // too.
    default:
        break;
    }
}

// Takes the style from the stack, so the caller need not name the kind of list. A call with no
// list open does nothing; takeLast() must not run on an empty list.
void TextHTMLBuilder::endList()
{
    if (d_ptr->listStyles.isEmpty())
        return;
    const int style = d_ptr->listStyles.takeLast();
    // Qt numbers these styles downwards from ListDisc at -1 to ListUpperRoman at -8, so the lower
    // bound is the style named last. ListLowerRoman, -7, falls in the numbered range;
    // ListStyleUndefined, 0, falls in neither.
    if (style >= QTextListFormat::ListUpperRoman && style <= QTextListFormat::ListDecimal)
        d_ptr->outputText.append(QLatin1String("</ol>\n"));
    else if (style >= QTextListFormat::ListSquare && style <= QTextListFormat::ListDisc)
        d_ptr->outputText.append(QLatin1String("</ul>\n"));
}

void TextHTMLBuilder::beginListItem()
{
    d_ptr->outputText.append(QLatin1String("<li>"));
}

void TextHTMLBuilder::endListItem()
{
    d_ptr->outputText.append(QLatin1String("</li>\n"));
}

void TextHTMLBuilder::beginSuperscript()
{
    d_ptr->outputText.append(QLatin1String("<sup>"));
}

void TextHTMLBuilder::endSuperscript()
{
    d_ptr->outputText.append(QLatin1String("</sup>"));
}

void TextHTMLBuilder::beginSubscript()
{
    d_ptr->outputText.append(QLatin1String("<sub>"));
}

void TextHTMLBuilder::endSubscript()
{
    d_ptr->outputText.append(QLatin1String("</sub>"));
}

// The width is free text such as "50%" and is filled in last, so nothing in it is searched for
// markers. The border is fixed at 1.
void TextHTMLBuilder::beginTable(qreal cellPadding, qreal cellSpacing, const QString &width)
{
    d_ptr->outputText.append(QStringLiteral("<table cellpadding=\"%1\" cellspacing=\"%2\" width=\"%3\" border=\"1\">")
                                 .arg(cellPadding)
                                 .arg(cellSpacing)
                                 .arg(escaped(width)));
}

void TextHTMLBuilder::beginTableRow()
{
    d_ptr->outputText.append(QLatin1String("<tr>"));
}

// Differs from beginTableCell() only in the tag. The width attribute appears even when the string
// is empty.
void TextHTMLBuilder::beginTableHeaderCell(const QString &width, int columnSpan, int rowSpan)
{
    d_ptr->outputText.append(QStringLiteral("<th width=\"%1\" colspan=\"%2\" rowspan=\"%3\">")
                                 .arg(escaped(width))
                                 .arg(columnSpan)
                                 .arg(rowSpan));
}

void TextHTMLBuilder::beginTableCell(const QString &width, int columnSpan, int rowSpan)
{
    d_ptr->outputText.append(QStringLiteral("<td width=\"%1\" colspan=\"%2\" rowspan=\"%3\">")
                                 .arg(escaped(width))
                                 .arg(columnSpan)
                                 .arg(rowSpan));
}

void TextHTMLBuilder::endTable()
{
    d_ptr->outputText.append(QLatin1String("</table>"));
}

void TextHTMLBuilder::endTableRow()
{
    d_ptr->outputText.append(QLatin1String("</tr>"));
}

void TextHTMLBuilder::endTableHeaderCell()
{
    d_ptr->outputText.append(QLatin1String("</th>"));
}

void TextHTMLBuilder::endTableCell()
{
    d_ptr->outputText.append(QLatin1String("</td>"));
}

// A level outside 1 to 6 writes nothing. The level is not remembered, so endHeader() must be given
// the same one.
void TextHTMLBuilder::beginHeader(int level)
{
    if (level >= 1 && level <= 6)
        d_ptr->outputText.append(QStringLiteral("<h%1>").arg(level));
}

void TextHTMLBuilder::endHeader(int level)
{
    if (level >= 1 && level <= 6)
        d_ptr->outputText.append(QStringLiteral("</h%1>").arg(level));
}

void TextHTMLBuilder::appendLiteralText(const QString &text)
{
    d_ptr->outputText.append(escaped(text));
}

// The text goes in unescaped, so the caller answers for its being valid markup at this point.
void TextHTMLBuilder::appendRawText(const QString &text)
{
    d_ptr->outputText.append(text);
}

// Swapping with an empty string returns the text without copying it and clears the buffer in one
// step. The list stack is untouched, so a list begun before this call can be closed after it.
QString TextHTMLBuilder::getResult()
{
    QString result;
    result.swap(d_ptr->outputText);
    return result;
}
