/*
 * Tests TextPage on its own first: how fragments are normalised and stored, selected by area,
 * gathered into words and searched. Later tests go through Page, where setTextPage() corrects the
 * reading order and rotation maps areas both ways. In many tests one list of Pieces gives both the
 * page, through pageOf(), and the expected areas. A successful search leaves a search point under
 * its id, from which the next or previous match goes on, so the order of findText() calls matters;
 * some tests read these points through TextPagePrivate. Returned areas and entities are deleted by
 * the caller.
 */
#include "area.h"
#include "page.h"
#include "page_p.h"
#include "textentity.h"
#include "textpage.h"
#include "textpage_p.h"

#include <vexatest.h>

#include <QTest>
#include <QTransform>

#include <limits>
#include <memory>

using namespace Perusa;

// Lets QTest keep an area in a data column and QFETCH take it out again, as text() does; the macro
// has to stand at global scope, before the first such use.
Q_DECLARE_METATYPE(Perusa::RegularAreaRect)

namespace
{

struct Piece {
    QString text;
    NormalizedRect rect;
};

// Fragments in the order given, without any correction.
TextPage *pageOf(const QList<Piece> &pieces)
{
    // The caller owns the page; append() gets a heap copy of each rect, so the pieces are left as
    // they were.
    auto *page = new TextPage;
    for (const Piece &piece : pieces)
        page->append(piece.text, new NormalizedRect(piece.rect));
    return page;
}

// Fragments side by side on one line, one per text.
QList<Piece> row(const QStringList &texts, double top = 0.1, double left = 0.1, double width = 0.05)
{
    // Every fragment gets the same width whatever its text, and starts where the one before ends:
    // by default the third covers 0.2 to 0.25.
    QList<Piece> pieces;
    for (const QString &text : texts) {
        pieces.append(Piece{text, NormalizedRect(left, top, left + width, top + 0.02)});
        left += width;
    }
    return pieces;
}

// Both ends are included, so first == last gives a single fragment. simplify() runs after the last
// append so that the expected area has the same form as a search result, which sameArea() compares
// rect by rect.
RegularAreaRect unionOf(const QList<Piece> &pieces, int first, int last)
{
    RegularAreaRect area;
    for (int i = first; i <= last; ++i)
        area.append(pieces.at(i).rect);
    area.simplify();
    return area;
}

// For failure messages. A null area reads "null" and one without rects gives an empty string, so
// the two can be told apart. Numbers come out with six significant digits, too few to show a
// rounding difference.
QString describe(const RegularAreaRect *area)
{
    if (!area)
        return QStringLiteral("null");
    QStringList rects;
    for (const NormalizedRect &r : *area)
        rects << QStringLiteral("(%1,%2,%3,%4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
    return rects.join(QLatin1Char(' '));
}

// A null result is never the same, not even as an empty area. Rects are compared in order, so
// equal sets in another order differ.
bool sameArea(const RegularAreaRect *a, const RegularAreaRect &b)
{
    if (!a || a->count() != b.count())
        return false;
    for (int i = 0; i < b.count(); ++i) {
        if (!(a->at(i) == b.at(i)))
            return false;
    }
    return true;
}

// Does no simplify(), so null rects stay in the area as shapes of their own, which the tests of
// empty selections need.
RegularAreaRect areaOf(std::initializer_list<NormalizedRect> rects)
{
    RegularAreaRect area;
    for (const NormalizedRect &rect : rects)
        area.append(rect);
    return area;
}

}

class TextPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void append_data();
    void append();
    void normalizationMatchesReference();
    void listConstructorKeepsTexts();
    void storedFragmentForms();
    void text_data();
    void text();
    void words();
    void wordAt_data();
    void wordAt();
    void findText_data();
    void findText();
    void findTextSequences_data();
    void findTextSequences();
    void previousMatchSearchesEarlierCharacters();
    void emptyQueryKeepsSearchPoint();
    void searchResultFollowsRotation();
    void correctionForgetsMatches();
    void pageWithoutTextPage();
    void pageMapsAreasThroughRotation();
    void faultyRectsDoNotCrash();
};

void TextPageTest::append_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("stored");

    QTest::newRow("ligature becomes its letters") << QStringLiteral("\uFB01") << QStringLiteral("fi");
    QTest::newRow("plain text unchanged") << QStringLiteral("word") << QStringLiteral("word");
    QTest::newRow("empty text adds nothing") << QString() << QString();
    QTest::newRow("composed from combining mark") << QStringLiteral("e\u0301") << QStringLiteral("\u00E9");
    QTest::newRow("long text whole") << QStringLiteral("internationalization")
                                     << QStringLiteral("internationalization");
}

void TextPageTest::append()
{
    QFETCH(QString, given);
    QFETCH(QString, stored);

    TextPage page;
    page.append(given, new NormalizedRect(0.1, 0.1, 0.2, 0.2));
    // A null string and an empty one must both add nothing, so the count below stays at one
    // fragment, or none when the given text is empty as well.
    page.append(QString(), new NormalizedRect(0.3, 0.3, 0.4, 0.4));
    page.append(QStringLiteral(""), new NormalizedRect(0.3, 0.3, 0.4, 0.4));
    QCOMPARE(page.text(), stored);
    const TextEntity::List words = page.words(nullptr, TextPage::IncludeOnAnyOverlap);
    QCOMPARE(words.count(), stored.isEmpty() ? 0 : 1);
    if (!words.isEmpty())
        QCOMPARE(*words.first()->area(), NormalizedRect(0.1, 0.1, 0.2, 0.2));
    qDeleteAll(words);
}

// Form KC as Python's unicodedata gives it, for characters whose
// decomposition has been stable for many Unicode versions.
void TextPageTest::normalizationMatchesReference()
{
    const QStringList cases{QStringLiteral("\uFB03"),      QStringLiteral("\u2460"), QStringLiteral("\uFF21\uFF42"),
                            QStringLiteral("\uFF76"),      QStringLiteral("\u212B"), QStringLiteral("\u00BD"),
                            QStringLiteral("x\u00B2"),     QStringLiteral("\u210C"), QStringLiteral("\u1100\u1161"),
                            QStringLiteral("A\u030A"),     QStringLiteral("\u2126"), QStringLiteral("\u3392"),
                            QStringLiteral("\U0001D400b"), QStringLiteral("plain")};
    // Code points travel as hex, one case per line, which keeps input and output plain ASCII
    // whatever encoding the Python process uses. U+FB03 goes out as fb03 and comes back as 66 66
    // 69.
    QByteArray input;
    for (const QString &c : cases) {
        QStringList codes;
        for (uint code : c.toUcs4())
            codes << QString::number(code, 16);
        input += codes.join(QLatin1Char(' ')).toLatin1() + '\n';
    }
    const QString script = QStringLiteral(
        "import sys, unicodedata\n"
        "for line in sys.stdin:\n"
        "    s = ''.join(chr(int(c, 16)) for c in line.split())\n"
        "    print(' '.join('%x' % ord(c) for c in unicodedata.normalize('NFKC', s)))\n");
    QByteArray output;
    const int status = VexaTest::runProgram(QStringLiteral("python3"), {QStringLiteral("-c"), script}, input, &output);
    QVERIFY2(status == 0, "python3 must run for the reference");
    const QList<QByteArray> expected = output.trimmed().split('\n');
    // Checked before the loop, as expected.at(i) would be out of range on a short reply.
    QCOMPARE(expected.count(), cases.count());

    for (int i = 0; i < cases.count(); ++i) {
        QString reference;
        for (const QByteArray &code : expected.at(i).trimmed().split(' ')) {
            const uint value = code.toUInt(nullptr, 16);
            reference += QString::fromUcs4(&value, 1);
        }
        TextPage page;
        page.append(cases.at(i), new NormalizedRect(0.1, 0.1, 0.2, 0.2));
        QCOMPARE(page.text(), reference);
    }
}

// Unlike append(), the constructor takes the texts as given: the ligature stays one character. The
// empty entity is dropped all the same, which is why "x" is at index 1 of the words and not 2.
void TextPageTest::listConstructorKeepsTexts()
{
    TextEntity::List list;
    list << new TextEntity(QStringLiteral("\uFB01"), new NormalizedRect(0.1, 0.1, 0.2, 0.2))
         << new TextEntity(QString(), new NormalizedRect(0.2, 0.1, 0.3, 0.2))
         << new TextEntity(QStringLiteral("x"), new NormalizedRect(0.3, 0.1, 0.4, 0.2));
    TextPage page(list);
    QCOMPARE(page.text(), QStringLiteral("\uFB01x"));
    const TextEntity::List words = page.words(nullptr, TextPage::IncludeOnAnyOverlap);
    QCOMPARE(words.count(), 2);
    QCOMPARE(*words.at(1)->area(), NormalizedRect(0.3, 0.1, 0.4, 0.2));
    qDeleteAll(words);
}

// One to four code units live in the record, longer texts apart; a
// surrogate pair split over two fragments stays as given.
void TextPageTest::storedFragmentForms()
{
    const QString face = QStringLiteral("\U0001F600");
    const QList<QString> texts{QStringLiteral("a"), QStringLiteral("abcd"), QStringLiteral("abcde"),
                               QString(face.at(0)), QString(face.at(1)),    QString(2000, QLatin1Char('z'))};
    for (const QString &text : texts) {
        TinyTextEntity fragment(text, NormalizedRect(0, 0, 1, 1));
        QCOMPARE(fragment.text().toString(), text);
    }
    TextPage page;
    page.append(QString(face.at(0)), new NormalizedRect(0.1, 0.1, 0.2, 0.2));
    page.append(QString(face.at(1)), new NormalizedRect(0.2, 0.1, 0.3, 0.2));
    QCOMPARE(page.text(), face);
    std::unique_ptr<RegularAreaRect> found(page.findText(1, face, SearchFromTop, Qt::CaseInsensitive));
    QVERIFY(found);
    // The second half is the page's last character, so the search matches it, wants an x and runs
    // out of text. It must report no match, neither a partial one nor a read past the end.
    found.reset(page.findText(1, QString(face.at(1)) + QLatin1Char('x'), SearchFromTop, Qt::CaseInsensitive));
    QVERIFY(!found);
}

void TextPageTest::text_data()
{
    // The page holds ab at 0.1 to 0.2 and cd at 0.3 to 0.4, both from 0.1 to 0.2 in height.
    // Behaviour 0 takes any overlap, 1 asks for the centre. expectNull is a column of its own
    // because QCOMPARE finds a null and an empty string equal.
    QTest::addColumn<bool>("nullArea");
    QTest::addColumn<RegularAreaRect>("area");
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("expectNull");

    const RegularAreaRect none;
    QTest::newRow("null area gives all") << true << none << 0 << QStringLiteral("abcd") << false;
    QTest::newRow("no shapes") << false << none << 0 << QString() << true;
    QTest::newRow("only null rects") << false << areaOf({NormalizedRect(), NormalizedRect()}) << 0 << QString() << true;
    QTest::newRow("any overlap takes an edge touch")
        << false << areaOf({NormalizedRect(0.2, 0.15, 0.25, 0.3)}) << 0 << QStringLiteral("ab") << false;
    QTest::newRow("centre ignores an edge touch")
        << false << areaOf({NormalizedRect(0.2, 0.15, 0.25, 0.3)}) << 1 << QString() << true;
    QTest::newRow("centre inside") << false << areaOf({NormalizedRect(0.0, 0.0, 0.36, 0.5)}) << 1
                                   << QStringLiteral("abcd") << false;
    // The centre of cd is at 0.35: an area up to 0.36 holds it and one up to 0.34 does not, though
    // it covers part of the fragment.
    QTest::newRow("centre outside") << false << areaOf({NormalizedRect(0.0, 0.0, 0.34, 0.5)}) << 1
                                    << QStringLiteral("ab") << false;
    QTest::newRow("null rect among shapes is no shape")
        << false << areaOf({NormalizedRect(), NormalizedRect(0.35, 0.1, 0.4, 0.2)}) << 0 << QStringLiteral("cd")
        << false;
}

void TextPageTest::text()
{
    QFETCH(bool, nullArea);
    QFETCH(RegularAreaRect, area);
    QFETCH(int, behaviour);
    QFETCH(QString, expected);
    QFETCH(bool, expectNull);

    std::unique_ptr<TextPage> page(pageOf({{QStringLiteral("ab"), NormalizedRect(0.1, 0.1, 0.2, 0.2)},
                                           {QStringLiteral("cd"), NormalizedRect(0.3, 0.1, 0.4, 0.2)}}));
    const auto b = TextPage::TextAreaInclusionBehaviour(behaviour);
    const QString result = page->text(nullArea ? nullptr : &area, b);
    QCOMPARE(result, expected);
    QCOMPARE(result.isNull(), expectNull);

    const TextEntity::List words = page->words(nullArea ? nullptr : &area, b);
    QString joined;
    for (const TextEntity *entity : words)
        joined += entity->text();
    QCOMPARE(joined, expected);
    qDeleteAll(words);
}

void TextPageTest::words()
{
    const QList<Piece> pieces = row({QStringLiteral("one"), QStringLiteral(" "), QStringLiteral("two")});
    std::unique_ptr<TextPage> page(pageOf(pieces));
    const TextEntity::List first = page->words(nullptr, TextPage::IncludeOnAnyOverlap);
    const TextEntity::List second = page->words(nullptr, TextPage::IncludeOnAnyOverlap);
    QCOMPARE(first.count(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(first.at(i)->text(), pieces.at(i).text);
        QCOMPARE(*first.at(i)->area(), pieces.at(i).rect);
        // Each call makes entities with rects of their own. Shared ones would be deleted twice by
        // the two qDeleteAll() below.
        QVERIFY(first.at(i)->area() != second.at(i)->area());
    }
    qDeleteAll(first);
    qDeleteAll(second);
}

void TextPageTest::wordAt_data()
{
    // hit, first and last are indexes into texts. A hit of -1 asks for a point beside the text,
    // and a first of -1 expects no word; then the text stays "keep", that is, the string passed in
    // is left untouched.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("hit");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    const QStringList hyphen2{QStringLiteral("hy-\n"), QStringLiteral("phen"), QStringLiteral(" "),
                              QStringLiteral("x")};
    const QStringList hyphen3{QStringLiteral("a "), QStringLiteral("hy-"), QStringLiteral("\n"), QStringLiteral("phen"),
                              QStringLiteral(" ")};
    const QStringList plain{QStringLiteral("h"), QStringLiteral("e"), QStringLiteral("y"),
                            QStringLiteral(" "), QStringLiteral("y"), QStringLiteral("o")};

    QTest::newRow("over a space") << plain << 3 << QStringLiteral("keep") << -1 << -1;
    QTest::newRow("over nothing") << plain << -1 << QStringLiteral("keep") << -1 << -1;
    QTest::newRow("middle of a word") << plain << 1 << QStringLiteral("hey") << 0 << 2;
    QTest::newRow("last word") << plain << 5 << QStringLiteral("yo") << 4 << 5;
    QTest::newRow("second half of hyphen and line feed") << hyphen2 << 1 << QStringLiteral("hy-\nphen") << 0 << 1;
    QTest::newRow("first half of hyphen and line feed") << hyphen2 << 0 << QStringLiteral("hy-\nphen") << 0 << 1;
    // From phen the word goes back over the lone line feed because hy- before it ends in a hyphen,
    // and stops at index 1, since the fragment before that ends in a space.
    QTest::newRow("second part over a lone line feed") << hyphen3 << 3 << QStringLiteral("hy-\nphen") << 1 << 3;
    QTest::newRow("first part over a lone line feed") << hyphen3 << 1 << QStringLiteral("hy-\nphen") << 1 << 3;
    QTest::newRow("word ending in a space") << hyphen3 << 0 << QStringLiteral("a ") << 0 << 0;
}

void TextPageTest::wordAt()
{
    QFETCH(QStringList, texts);
    QFETCH(int, hit);
    QFETCH(QString, word);
    QFETCH(int, first);
    QFETCH(int, last);

    // Each fragment a box of its own on the line; the line feed a thin one.
    const QList<Piece> pieces = row(texts);
    std::unique_ptr<TextPage> page(pageOf(pieces));
    const NormalizedPoint point = hit < 0 ? NormalizedPoint(0.9, 0.9) : pieces.at(hit).rect.center();
    QString text = QStringLiteral("keep");
    std::unique_ptr<RegularAreaRect> area(page->wordAt(point, &text));
    QCOMPARE(text, word);
    if (first < 0) {
        QVERIFY(!area);
        return;
    }
    QVERIFY(area);
    // The word comes back as one rect. On a single line the rects of the first and last fragments
    // together span those between.
    NormalizedRect expected = pieces.at(first).rect;
    expected |= pieces.at(last).rect;
    QCOMPARE(area->count(), 1);
    QCOMPARE(area->first(), expected);

    std::unique_ptr<RegularAreaRect> again(page->wordAt(point));
    QVERIFY(again);
}

void TextPageTest::findText_data()
{
    // An empty tops list puts the fragments side by side on one line, each 0.1 wide; otherwise
    // fragment i stands at the left edge with its own top. first and last give the fragments of
    // the match, -1 for none. Directions and case are ints, cast in findText(): 0 and 1 search
    // from top and bottom, case 1 is Qt::CaseSensitive.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<double>>("tops");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("caseSensitivity");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    const QList<double> oneLine;
    const QStringList words{QStringLiteral("hello"), QStringLiteral(" "), QStringLiteral("world")};
    QTest::newRow("two words over three fragments")
        << words << oneLine << QStringLiteral("hello world") << 0 << 1 << 0 << 2;
    QTest::newRow("two words backwards") << words << oneLine << QStringLiteral("hello world") << 1 << 1 << 0 << 2;
    QTest::newRow("inside one fragment") << words << oneLine << QStringLiteral("orl") << 0 << 1 << 2 << 2;
    QTest::newRow("not there") << words << oneLine << QStringLiteral("worlds") << 0 << 1 << -1 << -1;
    // The attempt at character 0 fails on the third a, and the match starts at 1. A search that
    // went on behind the failed character would miss it, so each retry has to start one character
    // after the last start.
    QTest::newRow("restart after a mismatch")
        << QStringList{QStringLiteral("aaab")} << oneLine << QStringLiteral("aab") << 0 << 1 << 0 << 0;
    QTest::newRow("restart after a mismatch across fragments")
        << QStringList{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b")} << oneLine
        << QStringLiteral("aab") << 0 << 1 << 1 << 3;
    // Backwards from the end, b and b match but the next b is not a. The retry has to start at
    // fragment 2, one before the last start, to find a, b, b in 0 to 2.
    QTest::newRow("restart backwards across fragments")
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("b")} << oneLine
        << QStringLiteral("abb") << 1 << 1 << 0 << 2;

    const QStringList hyphenated{QStringLiteral("hy-"), QStringLiteral("phen")};
    // With phen on a lower line the hyphen is at a line end and skipped; without tops both are on
    // one line and it must be matched. Position decides, as the texts are the same.
    QTest::newRow("hyphen at a line end is ignored")
        << hyphenated << QList<double>{0.1, 0.2} << QStringLiteral("hyphen") << 0 << 1 << 0 << 1;
    QTest::newRow("hyphen at a line end, backwards")
        << hyphenated << QList<double>{0.1, 0.2} << QStringLiteral("hyphen") << 1 << 1 << 0 << 1;
    QTest::newRow("hyphen on one line counts")
        << hyphenated << oneLine << QStringLiteral("hyphen") << 0 << 1 << -1 << -1;
    QTest::newRow("hyphen on one line matches itself")
        << hyphenated << oneLine << QStringLiteral("hy-phen") << 0 << 1 << 0 << 1;
    // Only the hyphen is skipped here, since the line feed belongs to the next fragment; the query
    // still has to hold it. In the next case both end the same fragment and both are skipped.
    QTest::newRow("hyphen before a line feed fragment") << QStringList{QStringLiteral("hy-"), QStringLiteral("\nphen")}
                                                        << oneLine << QStringLiteral("hy\nphen") << 0 << 1 << 0 << 1;
    QTest::newRow("hyphen and line feed are ignored") << QStringList{QStringLiteral("hy-\n"), QStringLiteral("phen")}
                                                      << oneLine << QStringLiteral("hyphen") << 0 << 1 << 0 << 1;
    QTest::newRow("hyphen and line feed, backwards") << QStringList{QStringLiteral("hy-\n"), QStringLiteral("phen")}
                                                     << oneLine << QStringLiteral("hyphen") << 1 << 1 << 0 << 1;
    QTest::newRow("hyphen last on the page counts") << QStringList{QStringLiteral("x"), QStringLiteral("end-")}
                                                    << oneLine << QStringLiteral("end-") << 0 << 1 << 1 << 1;

    QTest::newRow("other case, sensitive") << words << oneLine << QStringLiteral("HELLO") << 0 << 1 << -1 << -1;
    QTest::newRow("other case, insensitive") << words << oneLine << QStringLiteral("HELLO") << 0 << 0 << 0 << 0;
    QTest::newRow("other case, insensitive backwards")
        << words << oneLine << QStringLiteral("WoRlD") << 1 << 0 << 2 << 2;
    // The query is normalised like the stored text: U+FB03 becomes f, f, i, which match fragments
    // 1 to 3 one by one.
    QTest::newRow("ligature in the query") << QStringList{QStringLiteral("o"), QStringLiteral("f"), QStringLiteral("f"),
                                                          QStringLiteral("i"), QStringLiteral("ce")}
                                           << oneLine << QStringLiteral("o\uFB03ce") << 0 << 1 << 0 << 4;
}

void TextPageTest::findText()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<double>, tops);
    QFETCH(QString, query);
    QFETCH(int, direction);
    QFETCH(int, caseSensitivity);
    QFETCH(int, first);
    QFETCH(int, last);

    QList<Piece> pieces;
    for (int i = 0; i < texts.count(); ++i) {
        const double top = tops.isEmpty() ? 0.1 : tops.at(i);
        const double left = tops.isEmpty() ? 0.1 + i * 0.1 : 0.1;
        pieces.append(Piece{texts.at(i), NormalizedRect(left, top, left + 0.1, top + 0.02)});
    }
    std::unique_ptr<TextPage> page(pageOf(pieces));
    std::unique_ptr<RegularAreaRect> found(
        page->findText(7, query, SearchDirection(direction), Qt::CaseSensitivity(caseSensitivity)));
    if (first < 0) {
        QVERIFY2(!found, qPrintable(describe(found.get())));
        // A failed search must not leave a search point under its id, or a later next match would
        // go on from a place that was never found.
        QVERIFY2(!TextPagePrivate::get(page.get())->m_searchPoints.contains(7),
                 qPrintable(
                     QStringLiteral("%1 search points").arg(TextPagePrivate::get(page.get())->m_searchPoints.size())));
        return;
    }
    // A match is reported with the whole rects of its fragments: orl inside world gives all of
    // world.
    const RegularAreaRect expected = unionOf(pieces, first, last);
    QVERIFY2(sameArea(found.get(), expected),
             qPrintable(describe(found.get()) + QStringLiteral(" instead of ") + describe(&expected)));
}

void TextPageTest::findTextSequences_data()
{
    // Each row is a run of searches under one id. Directions 2 and 3 are next and previous match;
    // they go on from the search point of the step before, while 0 and 1 ignore it.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("directions");
    // The first fragment of each result, -1 for none.
    QTest::addColumn<QList<int>>("found");

    const QStringList three{QStringLiteral("ab"), QStringLiteral("x"), QStringLiteral("ab"), QStringLiteral("x"),
                            QStringLiteral("ab")};
    // The first match takes characters 0 and 1, so the next search starts at 2 and finds one a,
    // too few. That failure drops the search point, and the third step starts from the top again.
    QTest::newRow("matches never overlap")
        << QStringList{QStringLiteral("aaa")} << QStringLiteral("aa") << QList<int>{0, 2, 2} << QList<int>{0, -1, 0};
    QTest::newRow("next walks forward, a failure starts again from the top")
        << three << QStringLiteral("ab") << QList<int>{2, 2, 2, 2, 2} << QList<int>{0, 2, 4, -1, 0};
    QTest::newRow("previous walks backward, a failure starts again from the bottom")
        << three << QStringLiteral("ab") << QList<int>{3, 3, 3, 3, 3} << QList<int>{4, 2, 0, -1, 4};
    QTest::newRow("from top ignores the last match")
        << three << QStringLiteral("ab") << QList<int>{2, 2, 0, 2} << QList<int>{0, 2, 0, 2};
    QTest::newRow("from bottom ignores the last match")
        << three << QStringLiteral("ab") << QList<int>{2, 1, 3} << QList<int>{0, 4, 2};
    QTest::newRow("next after previous") << three << QStringLiteral("ab") << QList<int>{1, 3, 2} << QList<int>{4, 2, 4};
    // The second step stays in fragment 0, this time at characters 2 and 3, so the position has to
    // hold an offset as well as a fragment index.
    QTest::newRow("next continues inside a fragment")
        << QStringList{QStringLiteral("abab"), QStringLiteral("ab")} << QStringLiteral("ab") << QList<int>{0, 2, 2, 2}
        << QList<int>{0, 0, 1, -1};
}

void TextPageTest::findTextSequences()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, query);
    QFETCH(QList<int>, directions);
    QFETCH(QList<int>, found);

    const QList<Piece> pieces = row(texts);
    std::unique_ptr<TextPage> page(pageOf(pieces));
    for (int i = 0; i < directions.count(); ++i) {
        std::unique_ptr<RegularAreaRect> area(
            page->findText(3, query, SearchDirection(directions.at(i)), Qt::CaseSensitive));
        const QString step = QStringLiteral("step %1: %2").arg(i).arg(describe(area.get()));
        if (found.at(i) < 0) {
            QVERIFY2(!area, qPrintable(step));
            continue;
        }
        QVERIFY2(area, qPrintable(step));
        QVERIFY2(sameArea(area.get(), unionOf(pieces, found.at(i), found.at(i))), qPrintable(step));
    }
    // Another search id is not disturbed by all of that.
    std::unique_ptr<RegularAreaRect> other(page->findText(4, query, SearchNextMatch, Qt::CaseSensitive));
    // Id 4 has no search point yet, so a next match starts from the top and finds fragment 0,
    // wherever id 3 stands.
    QVERIFY(sameArea(other.get(), unionOf(pieces, 0, 0)));
}

void TextPageTest::previousMatchSearchesEarlierCharacters()
{
    std::unique_ptr<TextPage> page(pageOf(row({QStringLiteral("abcabc"), QStringLiteral("x")})));
    // A reference to the live map, not a copy, so it shows what each call leaves behind. value(1)
    // gives a null pointer when there is no entry, hence the checks of area before it is used.
    const QMap<int, SearchPoint *> &points = TextPagePrivate::get(page.get())->m_searchPoints;

    std::unique_ptr<RegularAreaRect> area(
        page->findText(1, QStringLiteral("abc"), SearchFromBottom, Qt::CaseSensitive));
    QVERIFY(area);
    QCOMPARE(points.value(1)->it_begin, 0);
    // The end offset is exclusive: the second abc covers characters 3 to 5 and is kept as 3 and 6.
    // The previous match must end at or before 3, which leaves the first abc, 0 to 3.
    QCOMPARE(points.value(1)->offset_begin, 3);
    QCOMPARE(points.value(1)->offset_end, 6);

    area.reset(page->findText(1, QStringLiteral("abc"), SearchPreviousMatch, Qt::CaseSensitive));
    QVERIFY(area);
    QCOMPARE(points.value(1)->offset_begin, 0);
    QCOMPARE(points.value(1)->offset_end, 3);

    area.reset(page->findText(1, QStringLiteral("abc"), SearchNextMatch, Qt::CaseSensitive));
    QVERIFY(area);
    QCOMPARE(points.value(1)->offset_begin, 3);

    area.reset(page->findText(1, QStringLiteral("abc"), SearchPreviousMatch, Qt::CaseSensitive));
    area.reset(page->findText(1, QStringLiteral("abc"), SearchPreviousMatch, Qt::CaseSensitive));
    QVERIFY(!area);
    QVERIFY2(!points.contains(1), qPrintable(QStringLiteral("%1 search points").arg(points.size())));
}

void TextPageTest::emptyQueryKeepsSearchPoint()
{
    std::unique_ptr<TextPage> page(pageOf(row({QStringLiteral("ab"), QStringLiteral("ab")})));
    std::unique_ptr<RegularAreaRect> area(page->findText(1, QStringLiteral("ab"), SearchFromTop, Qt::CaseSensitive));
    QVERIFY(area);
    area.reset(page->findText(1, QString(), SearchNextMatch, Qt::CaseSensitive));
    QVERIFY(!area);
    const RegularAreaRect nullShapes = areaOf({NormalizedRect()});
    // An area made of null rects only is no place to search; like the empty query it gives no
    // result and leaves the search point at fragment 0. Had either call removed it, the next match
    // would begin at the top and find fragment 0 again, not 1.
    area.reset(page->findText(1, QStringLiteral("ab"), SearchNextMatch, Qt::CaseSensitive, &nullShapes));
    QVERIFY(!area);
    QCOMPARE(TextPagePrivate::get(page.get())->m_searchPoints.value(1)->it_begin, 0);
    area.reset(page->findText(1, QStringLiteral("ab"), SearchNextMatch, Qt::CaseSensitive));
    QCOMPARE(TextPagePrivate::get(page.get())->m_searchPoints.value(1)->it_begin, 1);

    TextPage empty;
    area.reset(empty.findText(1, QStringLiteral("ab"), SearchFromTop, Qt::CaseSensitive));
    QVERIFY(!area);
    QCOMPARE(TextPagePrivate::get(&empty)->m_searchPoints.size(), 0);
}

// Results are in the page as displayed: on a page turned a quarter, the
// unrotated rect maps through the rotation matrix.
void TextPageTest::searchResultFollowsRotation()
{
    // The rect lies off centre and is wider than high, so each of the four rotations puts it
    // elsewhere; a half turn gives 0.7 to 0.9 by 0.75 to 0.8.
    for (int rotation = 0; rotation < 4; ++rotation) {
        Page page(0, 1000, 1000, Rotation0);
        PagePrivate::get(&page)->rotateAt(Rotation(rotation));
        auto *text = new TextPage;
        const NormalizedRect rect(0.1, 0.2, 0.3, 0.25);
        text->append(QStringLiteral("word"), new NormalizedRect(rect));
        page.setTextPage(text);
        std::unique_ptr<RegularAreaRect> area(page.findText(1, QStringLiteral("or"), SearchFromTop));
        QVERIFY(area);
        QCOMPARE(area->count(), 1);
        NormalizedRect expected = rect;
        expected.transform(buildRotationMatrix(Rotation(rotation)));
        QVERIFY2(area->first() == expected, qPrintable(describe(area.get())));
    }
}

// The correction replaces the fragment list (here dropping the back-end's
// spaces), so a match remembered before points nowhere: it is forgotten.
void TextPageTest::correctionForgetsMatches()
{
    auto *text = new TextPage;
    text->append(QStringLiteral("xx"), new NormalizedRect(0.1, 0.1, 0.12, 0.12));
    // Four spaces between the words put ab at index 5. They touch each other and both words, so
    // the gap left by their removal is 0.04 wide, and one new space fills it.
    for (int i = 0; i < 4; ++i)
        text->append(QStringLiteral(" "), new NormalizedRect(0.12 + i * 0.01, 0.1, 0.13 + i * 0.01, 0.12));
    text->append(QStringLiteral("ab"), new NormalizedRect(0.16, 0.1, 0.18, 0.12));
    std::unique_ptr<RegularAreaRect> area(text->findText(1, QStringLiteral("ab"), SearchFromTop, Qt::CaseSensitive));
    QVERIFY(area);
    QCOMPARE(TextPagePrivate::get(text)->m_searchPoints.value(1)->it_end, 5);

    Page page(0, 1000, 1000, Rotation0);
    page.setTextPage(text);
    QCOMPARE(page.text(nullptr), QStringLiteral("xx ab"));
    // After the correction the list is xx, one space, ab: three entries, in which the old index 5
    // would be out of range.
    QCOMPARE(TextPagePrivate::get(text)->m_searchPoints.size(), 0);
    area.reset(page.findText(1, QStringLiteral("ab"), SearchNextMatch));
    QVERIFY(area);
    QCOMPARE(TextPagePrivate::get(text)->m_searchPoints.value(1)->it_end, 2);
}

void TextPageTest::pageWithoutTextPage()
{
    Page page(0, 500, 700, Rotation0);
    QVERIFY(!page.hasTextPage());
    QCOMPARE(page.text(nullptr), QString());
    QVERIFY(page.words(nullptr, TextPage::IncludeOnAnyOverlap).isEmpty());
    QVERIFY(!page.wordAt(NormalizedPoint(0.5, 0.5)));
    QVERIFY(!page.findText(1, QStringLiteral("x"), SearchFromTop));

    auto *text = new TextPage;
    text->append(QStringLiteral("x"), new NormalizedRect(0.1, 0.1, 0.2, 0.2));
    page.setTextPage(text);
    QVERIFY(page.hasTextPage());
    QVERIFY(!page.findText(1, QString(), SearchFromTop));
    page.setTextPage(nullptr);
    QVERIFY(!page.hasTextPage());
}

// On a page turned a quarter, an area of the displayed page selects the
// unrotated text, and the entities come back in the displayed page.
void TextPageTest::pageMapsAreasThroughRotation()
{
    Page page(0, 1000, 1000, Rotation0);
    auto *text = new TextPage;
    // Both rects lie on whole pixels of the 1000 by 1000 grid, such as 100 and 110, so snapping to
    // the grid in the correction leaves them in place and the comparison with the mapped rect can
    // hold.
    text->append(QStringLiteral("a"), new NormalizedRect(0.1, 0.1, 0.11, 0.12));
    text->append(QStringLiteral("b"), new NormalizedRect(0.8, 0.8, 0.81, 0.82));
    page.setTextPage(text);
    // Turned after the text is set, where searchResultFollowsRotation() turns the page first; the
    // order must not matter to the mapping.
    PagePrivate::get(&page)->rotateAt(Rotation90);

    NormalizedRect a(0.1, 0.1, 0.11, 0.12);
    a.transform(buildRotationMatrix(Rotation90));
    const RegularAreaRect displayed = areaOf({a});
    QCOMPARE(page.text(&displayed), QStringLiteral("a"));
    QCOMPARE(page.text(&displayed, TextPage::IncludeOnCentre), QStringLiteral("a"));
    QCOMPARE(page.text(nullptr), QStringLiteral("ab"));

    const TextEntity::List words = page.words(&displayed, TextPage::IncludeOnAnyOverlap);
    QCOMPARE(words.count(), 1);
    QCOMPARE(words.first()->text(), QStringLiteral("a"));
    const NormalizedRect wordArea = *words.first()->area();
    // Seventeen digits tell any two doubles apart, which describe() does not.
    QVERIFY2(wordArea == a,
             qPrintable(QStringLiteral("(%1, %2, %3, %4)")
                            .arg(QString::number(wordArea.left, 'g', 17), QString::number(wordArea.top, 'g', 17),
                                 QString::number(wordArea.right, 'g', 17), QString::number(wordArea.bottom, 'g', 17))));
    qDeleteAll(words);
}

// A faulty back-end's NaN, infinite and empty rects end every operation.
void TextPageTest::faultyRectsDoNotCrash()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Page page(0, 612, 792, Rotation0);
    auto *text = new TextPage;
    text->append(QStringLiteral("n"), new NormalizedRect(nan, nan, nan, nan));
    text->append(QStringLiteral("i"), new NormalizedRect(-inf, 0.1, inf, 0.2));
    text->append(QStringLiteral("z"), new NormalizedRect(0.3, 0.3, 0.3, 0.3));
    text->append(QStringLiteral("ok"), new NormalizedRect(0.4, 0.4, 0.45, 0.42));
    text->append(QStringLiteral("w"), new NormalizedRect(inf, inf, -inf, -inf));
    page.setTextPage(text);
    // Six characters went in, and all must come out; how many spaces join them depends on where
    // the bad rects land, so those are added to the expected size.
    QCOMPARE(page.text(nullptr).size(), 6 + page.text(nullptr).count(QLatin1Char(' ')));
    std::unique_ptr<RegularAreaRect> area(page.findText(1, QStringLiteral("ok"), SearchFromTop));
    QVERIFY(area);
    area.reset(page.findText(1, QStringLiteral("n"), SearchFromBottom));
    // Every ordered comparison with NaN is false, so the point must lie in no rect, not even the
    // infinite one.
    area.reset(page.wordAt(NormalizedPoint(nan, nan)));
    QVERIFY(!area);
    area.reset(page.wordAt(NormalizedPoint(0.41, 0.41)));
}

QTEST_GUILESS_MAIN(TextPageTest)

#include "textpagetest.moc"
