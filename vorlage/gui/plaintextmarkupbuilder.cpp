/*
 * Builds plain text in one string while the caller describes a document in nested begin and end
 * calls. Links and images put only a number into the text; their targets collect in a shared list
 * that getResult() prints below the text and then empties. Lists keep two parallel stacks, one of
 * styles and one of finished items, from which beginListItem() works out indentation and marker.
 * An item is counted when it ends, so beginListItem() and endListItem() must alternate for the
 * numbers to advance.
 */
#include "plaintextmarkupbuilder.h"

#include <QList>
#include <QStringList>

namespace Vorlage
{

class PlainTextMarkupBuilderPrivate
{
public:
    // Bijective base 26: 0 is a, 25 z, 26 aa, 701 zz, 702 aaa.
    QString getLetterString(int number) const;
    // Lower-case roman numerals; "?" above 4999, empty for 0 and below.
    QString getRomanString(int number) const;
    // The numbered list of references below a separator; empties it.
    QString getReferences();

    // Position plus 1 is the number printed in the text. Entries are only appended until
    // getReferences() clears the list, so a number already written stays right.
    QStringList references;
    QList<QTextListFormat::Style> listStyles;
    // Finished items of each open list, innermost last; always as long as listStyles.
    QList<int> itemCounts;
    // Target of the anchor begun last; empty when that anchor had only a name, which tells
    // endAnchor() to write no mark.
    QString currentHref;
    QString outputText;
};

}

using namespace Vorlage;

QString PlainTextMarkupBuilderPrivate::getLetterString(int number) const
{
    // Builds from the last letter to the first; number must not be negative. For 27, the remainder
    // 1 gives b, then 27 / 26 - 1 = 0 gives a: "ab".
    QString letters;
    while (true) {
        letters.prepend(QLatin1Char(char('a' + number % 26)));
        if (number < 26)
            break;
        // The minus 1 is there because there is no zero digit: a also stands for the first value
        // in the higher places. Without it 26 would give "ba" instead of "aa".
        number = number / 26 - 1;
    }
    return letters;
}

QString PlainTextMarkupBuilderPrivate::getRomanString(int number) const
{
    // The symbol string ends in four m's, so 4999 is the largest number it can spell.
    if (number > 4999)
        return QStringLiteral("?");

    // Neighbouring numerals share letters: "iii", "iv", "v" and "ix" all lie within "iiivix". The
    // start and length computed below depend on this exact order and on that of the values.
    static const QString symbols = QStringLiteral("iiivixxxlxcccdcmmmm");
    static const int values[] = {1, 4, 5, 9, 10, 40, 50, 90, 100, 400, 500, 900, 1000};
    QString roman;
    if (number <= 0)
        return roman;
    // Goes from the largest value down, taking out as many of each as fit. 14 takes 10 once,
    // leaving 4, which matches the entry for 4: "x" and "iv" give "xiv".
    for (int i = 12; i >= 0; --i) {
        const int count = number / values[i];
        if (count > 0) {
            // Index 1 (value 4) starts at 2 and takes two letters, "iv"; index 4 (value 10) starts
            // at 5 and takes one x per count. Indexes divisible by 4 are the powers of ten and may
            // repeat; 2, 6 and 10 are the single letters v, l and d; the rest are two-letter
            // pairs.
            const int start = i + (i + 3) / 4;
            int length = 2;
            if (i % 4 == 0)
                length = count;
            else if ((i - 2) % 4 == 0)
                length = 1;
            roman.append(symbols.midRef(start, length));
        }
        number %= values[i];
    }
    return roman;
}

QString PlainTextMarkupBuilderPrivate::getReferences()
{
    QString text;
    if (references.isEmpty())
        return text;
    text.append(QLatin1String("\n--------\n"));
    // The target is filled in last, so a percent sequence inside it, such as %20, is not taken for
    // a place marker.
    for (int i = 0; i < references.size(); ++i)
        text.append(QStringLiteral("[%1] %2\n").arg(i + 1).arg(references.at(i)));
    references.clear();
    return text;
}

PlainTextMarkupBuilder::PlainTextMarkupBuilder()
    : d_ptr(new PlainTextMarkupBuilderPrivate)
{
}

PlainTextMarkupBuilder::~PlainTextMarkupBuilder()
{
    delete d_ptr;
}

int PlainTextMarkupBuilder::addReference(const QString &reference)
{
    // A repeated target keeps its first number, so two links to one address both show [1].
    if (!d_ptr->references.contains(reference))
        d_ptr->references.append(reference);
    return d_ptr->references.indexOf(reference) + 1;
}

void PlainTextMarkupBuilder::beginStrong()
{
    d_ptr->outputText.append(QLatin1Char('*'));
}

void PlainTextMarkupBuilder::endStrong()
{
    d_ptr->outputText.append(QLatin1Char('*'));
}

void PlainTextMarkupBuilder::beginEmph()
{
    d_ptr->outputText.append(QLatin1Char('/'));
}

void PlainTextMarkupBuilder::endEmph()
{
    d_ptr->outputText.append(QLatin1Char('/'));
}

void PlainTextMarkupBuilder::beginUnderline()
{
    d_ptr->outputText.append(QLatin1Char('_'));
}

void PlainTextMarkupBuilder::endUnderline()
{
    d_ptr->outputText.append(QLatin1Char('_'));
}

void PlainTextMarkupBuilder::beginStrikeout()
{
    d_ptr->outputText.append(QLatin1Char('-'));
}

void PlainTextMarkupBuilder::endStrikeout()
{
    d_ptr->outputText.append(QLatin1Char('-'));
}

// Colours, fonts, sizes, paragraph starts, headings and tables leave no trace.
void PlainTextMarkupBuilder::beginForeground(const QBrush &) { }
void PlainTextMarkupBuilder::endForeground() { }
void PlainTextMarkupBuilder::beginBackground(const QBrush &) { }
void PlainTextMarkupBuilder::endBackground() { }
void PlainTextMarkupBuilder::beginFontFamily(const QString &) { }
void PlainTextMarkupBuilder::endFontFamily() { }
void PlainTextMarkupBuilder::beginFontPointSize(int) { }
void PlainTextMarkupBuilder::endFontPointSize() { }
void PlainTextMarkupBuilder::beginParagraph(Qt::Alignment, qreal, qreal, qreal, qreal) { }
void PlainTextMarkupBuilder::beginHeader(int) { }
void PlainTextMarkupBuilder::endHeader(int) { }
// Only the table's structure is dropped; text arriving between these calls is still written.
void PlainTextMarkupBuilder::beginTable(qreal, qreal, const QString &) { }
void PlainTextMarkupBuilder::beginTableRow() { }
void PlainTextMarkupBuilder::beginTableHeaderCell(const QString &, int, int) { }
void PlainTextMarkupBuilder::beginTableCell(const QString &, int, int) { }
void PlainTextMarkupBuilder::endTable() { }
void PlainTextMarkupBuilder::endTableRow() { }
void PlainTextMarkupBuilder::endTableHeaderCell() { }
void PlainTextMarkupBuilder::endTableCell() { }

void PlainTextMarkupBuilder::beginAnchor(const QString &href, const QString &name)
{
    Q_UNUSED(name)
    if (!href.isEmpty())
        addReference(href);
    d_ptr->currentHref = href;
}

void PlainTextMarkupBuilder::endAnchor()
{
    if (d_ptr->currentHref.isEmpty())
        return;
    // beginAnchor() has already listed the target, so the search finds it and the number is at
    // least 1.
    const int number = d_ptr->references.indexOf(d_ptr->currentHref) + 1;
    d_ptr->outputText.append(QStringLiteral("[%1]").arg(number));
}

void PlainTextMarkupBuilder::endParagraph()
{
    d_ptr->outputText.append(QLatin1Char('\n'));
}

void PlainTextMarkupBuilder::addNewline()
{
    d_ptr->outputText.append(QLatin1Char('\n'));
}

void PlainTextMarkupBuilder::insertHorizontalRule(int width)
{
    Q_UNUSED(width)
    d_ptr->outputText.append(QLatin1String("--------------------\n"));
}

// Images draw their numbers from the same list as links: after one link, a new image becomes [2].
void PlainTextMarkupBuilder::insertImage(const QString &source, qreal width, qreal height)
{
    Q_UNUSED(width)
    Q_UNUSED(height)
    d_ptr->outputText.append(QStringLiteral("[%1]").arg(addReference(source)));
}

void PlainTextMarkupBuilder::beginList(QTextListFormat::Style style)
{
    d_ptr->listStyles.append(style);
    d_ptr->itemCounts.append(0);
}

void PlainTextMarkupBuilder::endList()
{
    if (d_ptr->listStyles.isEmpty())
        return;
    // Both stacks shrink together, which is why checking one of them for emptiness is enough.
    d_ptr->listStyles.removeLast();
    d_ptr->itemCounts.removeLast();
}

void PlainTextMarkupBuilder::beginListItem()
{
    QString &out = d_ptr->outputText;
    // Four spaces for each open list, so an item of a list within a list starts eight columns in.
    for (int i = 0; i < d_ptr->listStyles.size(); ++i)
        out.append(QLatin1String("    "));
    if (d_ptr->listStyles.isEmpty())
        return;

    // The current item is not counted until endListItem(), hence the plus 1. A list nested inside
    // has its own counter, so the outer numbering resumes where it stopped.
    const int number = d_ptr->itemCounts.last() + 1;
    switch (d_ptr->listStyles.last()) {
    case QTextListFormat::ListDisc:
        out.append(QLatin1String(" *  "));
        break;
    case QTextListFormat::ListCircle:
        out.append(QLatin1String(" o  "));
        break;
    case QTextListFormat::ListSquare:
        out.append(QLatin1String(" -  "));
        break;
    case QTextListFormat::ListDecimal:
        out.append(QStringLiteral(" %1. ").arg(number));
        break;
    // Letters count from 0 and the item number from 1: item 1 asks for 0 and gets a, item 27 asks
    // for 26 and gets aa.
    case QTextListFormat::ListLowerAlpha:
        out.append(QStringLiteral(" %1. ").arg(d_ptr->getLetterString(number - 1)));
        break;
    case QTextListFormat::ListUpperAlpha:
        out.append(QStringLiteral(" %1. ").arg(d_ptr->getLetterString(number - 1).toUpper()));
        break;
    case QTextListFormat::ListLowerRoman:
        out.append(QStringLiteral(" %1. ").arg(d_ptr->getRomanString(number)));
        break;
    case QTextListFormat::ListUpperRoman:
        out.append(QStringLiteral(" %1. ").arg(d_ptr->getRomanString(number).toUpper()));
        break;
    // Other styles get the indentation but no marker.
    default:
        break;
    }
}

void PlainTextMarkupBuilder::endListItem()
{
    if (!d_ptr->itemCounts.isEmpty())
        ++d_ptr->itemCounts.last();
    d_ptr->outputText.append(QLatin1Char('\n'));
}

void PlainTextMarkupBuilder::beginSuperscript()
{
    d_ptr->outputText.append(QLatin1String("^{"));
}

void PlainTextMarkupBuilder::endSuperscript()
{
    d_ptr->outputText.append(QLatin1Char('}'));
}

void PlainTextMarkupBuilder::beginSubscript()
{
    d_ptr->outputText.append(QLatin1String("_{"));
}

void PlainTextMarkupBuilder::endSubscript()
{
    d_ptr->outputText.append(QLatin1Char('}'));
}

void PlainTextMarkupBuilder::appendLiteralText(const QString &text)
{
    // Plain text has no escapes, so literal and raw text are written alike.
    d_ptr->outputText.append(text);
}

void PlainTextMarkupBuilder::appendRawText(const QString &text)
{
    d_ptr->outputText.append(text);
}

QString PlainTextMarkupBuilder::getResult()
{
    QString result;
    result.swap(d_ptr->outputText);
    // The references must follow the text they belong to. Fetching them also clears the list, so
    // the next result numbers from 1 again.
    result.append(d_ptr->getReferences());
    return result;
}
