/*
 * Appends wiki markup to one growing string, call by call, in the order in which the caller
 * describes the document. Begin and end calls have to arrive in nested pairs, because nothing here
 * records which format is open. Lists are the exception: a stack of their styles tells a new item
 * which marker to write. getResult() hands the text over and leaves the string empty for the next
 * document.
 */
#include "mediawikimarkupbuilder.h"

#include <QList>

namespace Vorlage
{

class MediaWikiMarkupBuilderPrivate
{
public:
    QString outputText;
    // Styles of the open lists, innermost last; beginList() pushes and endList() pops.
    QList<QTextListFormat::Style> listStyles;
};

}

using namespace Vorlage;

MediaWikiMarkupBuilder::MediaWikiMarkupBuilder()
    : d_ptr(new MediaWikiMarkupBuilderPrivate)
{
}

MediaWikiMarkupBuilder::~MediaWikiMarkupBuilder()
{
    delete d_ptr;
}

void MediaWikiMarkupBuilder::beginStrong()
{
    d_ptr->outputText.append(QLatin1String("'''"));
}

void MediaWikiMarkupBuilder::endStrong()
{
    d_ptr->outputText.append(QLatin1String("'''"));
}

void MediaWikiMarkupBuilder::beginEmph()
{
    d_ptr->outputText.append(QLatin1String("''"));
}

void MediaWikiMarkupBuilder::endEmph()
{
    d_ptr->outputText.append(QLatin1String("''"));
}

void MediaWikiMarkupBuilder::beginUnderline()
{
    d_ptr->outputText.append(QLatin1String("<u>"));
}

void MediaWikiMarkupBuilder::endUnderline()
{
    d_ptr->outputText.append(QLatin1String("</u>"));
}

void MediaWikiMarkupBuilder::beginStrikeout()
{
    d_ptr->outputText.append(QLatin1String("<s>"));
}

void MediaWikiMarkupBuilder::endStrikeout()
{
    d_ptr->outputText.append(QLatin1String("</s>"));
}

void MediaWikiMarkupBuilder::endParagraph()
{
    d_ptr->outputText.append(QLatin1Char('\n'));
}

void MediaWikiMarkupBuilder::addNewline()
{
    d_ptr->outputText.append(QLatin1Char('\n'));
}

void MediaWikiMarkupBuilder::beginAnchor(const QString &href, const QString &name)
{
    Q_UNUSED(name)
    d_ptr->outputText.append(QStringLiteral("[%1 ").arg(href));
}

void MediaWikiMarkupBuilder::endAnchor()
{
    d_ptr->outputText.append(QLatin1Char(']'));
}

void MediaWikiMarkupBuilder::beginList(QTextListFormat::Style style)
{
    d_ptr->listStyles.append(style);
    // The style values are negative, from ListUpperAlpha (-6) up to ListDisc (-1), so the lower
    // bound of the range is the lettered style.
    if (style >= QTextListFormat::ListUpperAlpha && style <= QTextListFormat::ListDisc)
        d_ptr->outputText.append(QLatin1Char('\n'));
}

void MediaWikiMarkupBuilder::endList()
{
    d_ptr->outputText.append(QLatin1Char('\n'));
    // The guard keeps an endList() without a matching beginList() from removing from an empty
    // list; the newline is written either way.
    if (!d_ptr->listStyles.isEmpty())
        d_ptr->listStyles.removeLast();
}

void MediaWikiMarkupBuilder::beginListItem()
{
    if (d_ptr->listStyles.isEmpty())
        return;
    const int style = d_ptr->listStyles.last();
    // Values -6 to -4, letters and decimals, become "# "; -3 to -1, the bullets, become "* ". The
    // wiki counts "#" lines itself, so no item number is kept.
    if (style >= QTextListFormat::ListUpperAlpha && style <= QTextListFormat::ListDecimal)
        d_ptr->outputText.append(QLatin1String("# "));
    else if (style >= QTextListFormat::ListSquare && style <= QTextListFormat::ListDisc)
        d_ptr->outputText.append(QLatin1String("* "));
}

void MediaWikiMarkupBuilder::endListItem()
{
    d_ptr->outputText.append(QLatin1Char('\n'));
}

void MediaWikiMarkupBuilder::beginHeader(int level)
{
    // Level 2 gives "== " here and " ==" with a newline in endHeader(). Both test the same range,
    // so a level outside 1 to 6 never leaves half a pair.
    if (level >= 1 && level <= 6)
        d_ptr->outputText.append(QString(level, QLatin1Char('=')) + QLatin1Char(' '));
}

void MediaWikiMarkupBuilder::endHeader(int level)
{
    if (level >= 1 && level <= 6)
        d_ptr->outputText.append(QLatin1Char(' ') + QString(level, QLatin1Char('=')) + QLatin1Char('\n'));
}

void MediaWikiMarkupBuilder::appendLiteralText(const QString &text)
{
    d_ptr->outputText.append(escape(text));
}

QString MediaWikiMarkupBuilder::getResult()
{
    QString result;
    // Swapping with an empty string takes the text and clears the builder in one step; the list
    // stack stays as it is.
    result.swap(d_ptr->outputText);
    return result;
}

QString MediaWikiMarkupBuilder::escape(const QString &text)
{
    if (text.contains(QLatin1Char('<')))
        return QLatin1String("<nowiki>") + text + QLatin1String("</nowiki>");
    return text;
}
