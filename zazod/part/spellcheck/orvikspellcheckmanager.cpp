/*
 * Decides which parts of a document are to be spell checked and with which dictionary, and carries
 * out word actions on a speller. A range is first cut along the document's dictionary ranges, then
 * each piece is scanned column by column for text whose highlighting attribute asks for checking
 * or where an encoded character begins. The runs found this way are trimmed of blanks and returned
 * in document order. Replacements go through here as well, so that the new word is encoded where
 * the highlighting wants it.
 */
#include "orvikspellcheckmanager.h"

#include "orvikdocument.h"
#include "orvikhighlight.h"
#include "orvikprefixstore.h"
#include "orviktextline.h"

#include <penna/movingrange.h>
#include <rimeo/speller.h>

#include <algorithm>

namespace
{
typedef QPair<Penna::Range, QString> RangeDictionaryPair;

// Holds as an order only for ranges that do not overlap, which is how spellCheckLanguageRanges()
// cuts them.
bool inDocumentOrder(const RangeDictionaryPair &a, const RangeDictionaryPair &b)
{
    return a.first.end() <= b.first.start();
}

// A fresh speller for each request keeps the chosen dictionary from affecting other requests.
Rimeo::Speller spellerFor(const QString &dictionary)
{
    Rimeo::Speller speller{QString()};
    speller.setLanguage(dictionary);
    return speller;
}

bool isBlank(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control;
}
}

ZazodSpellCheckManager::ZazodSpellCheckManager(QObject *parent)
    : QObject(parent)
{
}

ZazodSpellCheckManager::~ZazodSpellCheckManager() = default;

QStringList ZazodSpellCheckManager::suggestions(const QString &word, const QString &dictionary)
{
    return spellerFor(dictionary).suggest(word);
}

void ZazodSpellCheckManager::ignoreWord(const QString &word, const QString &dictionary)
{
    spellerFor(dictionary).addToSession(word);
}

void ZazodSpellCheckManager::addToDictionary(const QString &word, const QString &dictionary)
{
    spellerFor(dictionary).addToPersonal(word);
}

// The inner range must lie within the outer one. (2, 0) to (2, 20) without (2, 5) to (2, 9) leaves
// (2, 0) to (2, 5) and (2, 9) to (2, 20); equal ranges leave nothing.
QList<Penna::Range> ZazodSpellCheckManager::rangeDifference(const Penna::Range &outer, const Penna::Range &inner)
{
    QList<Penna::Range> pieces;
    const Penna::Range before(outer.start(), inner.start());
    const Penna::Range after(inner.end(), outer.end());
    if (!before.isEmpty())
        pieces.append(before);
    if (!after.isEmpty())
        pieces.append(after);
    return pieces;
}

ZazodSpellCheckManager::RangeDictionaryList ZazodSpellCheckManager::spellCheckLanguageRanges(ZazodDocument *document,
                                                                                             const Penna::Range &range)
{
    const QString defaultDictionary = document->defaultDictionary();
    const ZazodDocument::DictionaryRangeList dictionaryRanges = document->dictionaryRanges();
    RangeDictionaryList result;
    if (dictionaryRanges.isEmpty()) {
        result.append(qMakePair(range, defaultDictionary));
        return result;
    }
    // Work list of parts without a dictionary yet. The first dictionary range that meets a part
    // takes the overlap, and what remains on either side goes back into the list; a part that
    // meets none gets the default dictionary. Where dictionary ranges overlap, the earlier one in
    // the list therefore wins.
    QList<Penna::Range> work{range};
    while (!work.isEmpty()) {
        const Penna::Range r = work.takeFirst();
        bool matched = false;
        for (const auto &pair : dictionaryRanges) {
            const Penna::Range i = pair.first->toRange().intersect(r);
            if (!i.isValid() || i.isEmpty())
                continue;
            result.append(qMakePair(i, pair.second));
            work += rangeDifference(r, i);
            matched = true;
            break;
        }
        if (!matched)
            result.append(qMakePair(r, defaultDictionary));
    }
    // The matched middle is found before its sides. With "de" on columns 5 to 10 of a part from 0
    // to 20, the list holds 5-10, 0-5, 10-20 until it is sorted, and callers go through it from
    // front to back.
    std::stable_sort(result.begin(), result.end(), inDocumentOrder);
    return result;
}

// Returns the checkable runs within the range, all with the given dictionary. A run may span
// several lines unless singleLine is set; firstOnly stops at the first run that is not blank,
// which is how the dialog asks for its next stretch.
ZazodSpellCheckManager::RangeDictionaryList
ZazodSpellCheckManager::spellCheckWrtHighlightingRanges(ZazodDocument *document, const Penna::Range &range,
                                                        const QString &dictionary, bool singleLine, bool firstOnly)
{
    RangeDictionaryList result;
    if (!range.isValid() || range.isEmpty())
        return result;

    QList<Penna::Range> pieces;
    // Cutting the range at the line ends first is enough to keep runs on one line, since an open
    // run is closed at the end of its piece.
    if (singleLine && !range.onSingleLine()) {
        for (int line = range.start().line(); line <= range.end().line(); ++line) {
            const int startColumn = line == range.start().line() ? range.start().column() : 0;
            const int endColumn = line == range.end().line() ? range.end().column() : document->lineLength(line);
            const Penna::Range piece(line, startColumn, line, endColumn);
            if (!piece.isEmpty())
                pieces.append(piece);
        }
    } else {
        pieces.append(range);
    }

    ZazodHighlighting *highlighting = document->highlight();
    // Closes the open run at (line, column); true when the caller is done.
    auto closeRun = [&](Penna::Cursor &runStart, const Penna::Cursor &end) {
        Penna::Range candidate(runStart, end);
        // The start is reset even when trimming leaves nothing, so that the scan can open a new
        // run. A blank run is no result and does not end a firstOnly search.
        runStart = Penna::Cursor::invalid();
        trimRange(document, candidate);
        if (candidate.isEmpty())
            return false;
        result.append(qMakePair(candidate, dictionary));
        return firstOnly;
    };

    for (const Penna::Range &piece : qAsConst(pieces)) {
        Penna::Cursor runStart = Penna::Cursor::invalid();
        for (int line = piece.start().line(); line <= piece.end().line(); ++line) {
            if (line < 0 || line >= document->lines())
                continue;
            const Zazod::TextLine textLine = document->zazodTextLine(line);
            const int firstColumn = line == piece.start().line() ? piece.start().column() : 0;
            const int endColumn = line == piece.end().line() ? piece.end().column() : textLine->length();
            for (int column = firstColumn; column < endColumn;) {
                const int attribute = textLine->attribute(column);
                const QString encoding = highlighting->getCharacterEncodingsPrefixStore(attribute).findPrefix(textLine,
                                                                                                              column);
                // An encoded character counts as text even where its attribute is not checked, so
                // a word that contains one is not torn apart.
                const bool checkable = highlighting->attributeRequiresSpellchecking(attribute) || !encoding.isEmpty();
                if (checkable) {
                    if (!runStart.isValid())
                        runStart = Penna::Cursor(line, column);
                    // An encoding is passed as a whole: one of six characters moves the scan on by
                    // six columns, so a run cannot end in the middle of it.
                    column += encoding.isEmpty() ? 1 : encoding.length();
                } else if (column == firstColumn) {
                    // A run open at the end of the previous line goes on.
                    ++column;
                } else {
                    if (runStart.isValid() && closeRun(runStart, Penna::Cursor(line, column)))
                        return result;
                    ++column;
                }
            }
        }
        if (runStart.isValid() && closeRun(runStart, piece.end()))
            return result;
    }
    return result;
}

ZazodSpellCheckManager::RangeDictionaryList
ZazodSpellCheckManager::spellCheckRanges(ZazodDocument *document, const Penna::Range &range, bool singleLine)
{
    RangeDictionaryList result;
    const RangeDictionaryList languageRanges = spellCheckLanguageRanges(document, range);
    // The language ranges come sorted and their runs are found front to back, so the joined list
    // is in document order too.
    for (const auto &pair : languageRanges)
        result += spellCheckWrtHighlightingRanges(document, pair.first, pair.second, singleLine, false);
    return result;
}

// Moves both ends inwards over blanks, across line ends if needed. For the line "  word " the
// range from column 0 to 7 becomes 2 to 6. A range of blanks alone ends up empty at its old end,
// which closeRun() relies on to drop it.
void ZazodSpellCheckManager::trimRange(ZazodDocument *document, Penna::Range &range)
{
    if (!range.isValid() || range.isEmpty())
        return;

    Penna::Cursor cursor = range.start();
    while (cursor < range.end()) {
        // An empty line has no character to read, so it is skipped like a blank.
        if (document->lineLength(cursor.line()) > 0 && !isBlank(document->character(cursor)))
            break;
        cursor.setColumn(cursor.column() + 1);
        if (cursor.column() >= document->lineLength(cursor.line())) {
            cursor.setLine(cursor.line() + 1);
            cursor.setColumn(0);
        }
    }
    // The walk may step onto the next line past a range that ends exactly at
    // a line's end: the start never passes the end.
    range.setStart(qMin(cursor, range.end()));
    if (range.isEmpty())
        return;

    cursor = range.end();
    // The cursor runs one step ahead of last. When it meets a character that is not blank, last is
    // the position just behind that character, which is the excluded end the range needs.
    Penna::Cursor last = cursor;
    while (true) {
        last = cursor;
        if (cursor.column() > 0) {
            cursor.setColumn(cursor.column() - 1);
        } else {
            if (cursor.line() == 0)
                break;
            cursor.setLine(cursor.line() - 1);
            // This column is the line break, one past the last character; the length test below
            // treats it as blank without reading a character.
            cursor.setColumn(document->lineLength(cursor.line()));
        }
        if (cursor.column() < document->lineLength(cursor.line()) && !isBlank(document->character(cursor)))
            break;
        if (cursor <= range.start())
            break;
    }
    range.setEnd(last);
}

// The policy comes from the attribute at the start of the replaced text, and both it and the test
// for encodings are taken before replaceText() changes that text. Policy 0 encodes the new word
// always, 1 only if the old text held an encoding, and other values insert it as it is.
void ZazodSpellCheckManager::replaceCharactersEncodedIfNecessary(const QString &newWord, ZazodDocument *document,
                                                                 const Penna::Range &replacementRange)
{
    const Penna::Cursor start = replacementRange.start();
    int attribute = 0;
    if (start.line() >= 0 && start.line() < document->lines())
        attribute = document->zazodTextLine(start.line())->attribute(start.column());
    const int policy = document->highlight()->getEncodedCharactersInsertionPolicy(attribute);
    if (policy == 0 || (policy == 1 && document->containsCharacterEncoding(replacementRange))) {
        document->replaceText(replacementRange, newWord);
        // The new word is expected to stay on one line: 7 characters put in at column 4 are
        // encoded in columns 4 to 11.
        document->replaceCharactersByEncoding(
            Penna::Range(start, Penna::Cursor(start.line(), start.column() + newWord.length())));
    } else {
        document->replaceText(replacementRange, newWord);
    }
}
