// The structural motions (matching items, brace blocks, word occurrences,
// sentences, paragraphs) typed as keys, and the text objects called on the
// normal handler with the range each returns.

#include "vifixture.h"

#include "orvikvinormalmode.h"

#include <QtTest>

using ViFixture::Fixture;
// Checks where vi motions leave the cursor, what operators do to the text over them, and which
// range a text object returns. The data functions fill tables of text, start cursor, input and
// expected result, and the test of the same name runs once per row with a new fixture, so no row
// depends on the one before. Keys go through the fixture's input manager, while the range tests
// fetch the normal handler from that manager and call it through a member pointer. Lines and
// columns count from 0. Some separate tests cover side effects: jumps, search state, registers,
// and the pattern built for bracket matching.
typedef ZazodViInputModeManager Vi;
// The functions take no arguments, so a count has to be set on the handler before the call.
typedef ZazodViRange (ZazodViNormalMode::*Object)();

// QtTest stores table cells by meta type, so a member pointer needs this declaration before it can
// be a column. The macro specialises a Qt template and must therefore stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Object)

namespace
{
// Gives direct access to the handler, so that a returned range can be checked before an operator
// has acted on it.
ZazodViNormalMode *normal(Fixture &f)
{
    return f.vi()->getViNormalMode();
}

// A normal handler whose matching-item table can be filled anew.
class MatchingItems : public ZazodViNormalMode
{
public:
    // Builds a further handler on the fixture's manager and view, apart from the one normal()
    // returns, so changing its table leaves that one's table alone.
    explicit MatchingItems(Fixture &f)
        : ZazodViNormalMode(f.vi(), f.view, f.area())
    {
    }
    // Empties the table first, so the pattern depends on the given pairs and not on whatever the
    // constructor put there. The pattern is generated last, from the finished table.
    QRegExp regexFor(const QList<QPair<QString, QString>> &items)
    {
        m_matchingItems.clear();
        for (const auto &item : items)
            m_matchingItems.insert(item.first, item.second);
        return generateMatchingItemRegex();
    }
};

QStringList tenLines()
{
    return ViewFixture::numberedLines(10);
}
}

// QtTest runs the private slots as tests and uses a slot ending in _data to fill the table of its
// namesake. A renamed test therefore needs its data slot renamed too.
class OrvikViObjectsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void motions_data();
    void motions();
    void percentIsNoJump();
    void matchingItemRegexInAnyHashOrder();
    void operatorsOnMotions_data();
    void operatorsOnMotions();
    void wordOccurrenceSetsTheSearch();
    void objects_data();
    void objects();
    void objectsMoveTheCursor();
    void innerBlockIsLineWise();
    void commaOutsideAnyListDoesNothing();
};

// Each row gives the text, the start, the keys and the cursor expected afterwards. A motion that
// can't be carried out is expected to leave the cursor exactly where it was.
void OrvikViObjectsTest::motions_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("from");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Penna::Cursor>("cursor");

    // Half of ten lines is the fifth, index 4. The column isn't kept: the start is column 3 and
    // the end column 0.
    QTest::newRow("50%") << tenLines() << Penna::Cursor(0, 3) << "50%" << Penna::Cursor(4, 0);
    // One percent of ten lines is less than a whole line, and the next row lies above 100, so both
    // stay put.
    QTest::newRow("1% does not move") << tenLines() << Penna::Cursor(2, 3) << "1%" << Penna::Cursor(2, 3);
    QTest::newRow("101% does not move") << tenLines() << Penna::Cursor(2, 3) << "101%" << Penna::Cursor(2, 3);

    // In the first line the outer pair stands at columns 1 and 13, the inner parentheses at 5 and
    // 7, the square brackets at 10 and 12, and the brace at 15. A search that didn't count nesting
    // would stop at 7 instead of 13.
    const QStringList nested{QStringLiteral("f(a, (b), [c]) {"), QStringLiteral("  x[1]"), QStringLiteral("}")};
    QTest::newRow("% on ( past nested pairs") << nested << Penna::Cursor(0, 1) << "%" << Penna::Cursor(0, 13);
    QTest::newRow("% on ) back") << nested << Penna::Cursor(0, 13) << "%" << Penna::Cursor(0, 1);
    QTest::newRow("% on {") << nested << Penna::Cursor(0, 15) << "%" << Penna::Cursor(2, 0);
    QTest::newRow("% on }") << nested << Penna::Cursor(2, 0) << "%" << Penna::Cursor(0, 15);
    QTest::newRow("% on [") << nested << Penna::Cursor(1, 3) << "%" << Penna::Cursor(1, 5);
    // Column 0 holds no bracket, so the first one to the right, at column 1, is used, and the
    // cursor ends on its partner at 13.
    QTest::newRow("% left of a bracket") << nested << Penna::Cursor(0, 0) << "%" << Penna::Cursor(0, 13);
    QTest::newRow("% on an unpaired bracket")
        << QStringList{QStringLiteral("a (b")} << Penna::Cursor(0, 2) << "%" << Penna::Cursor(0, 2);
    // Column 6 - 1 is the closing bracket itself, the last character of the line. The item under
    // the cursor counts, so the cursor goes back to the opening one at column 3.
    QTest::newRow("% with nothing to the right") << nested << Penna::Cursor(1, 6 - 1) << "%" << Penna::Cursor(1, 3);
    QTest::newRow("% with no item on the line")
        << QStringList{QStringLiteral("abc")} << Penna::Cursor(0, 1) << "%" << Penna::Cursor(0, 1);

    const QStringList comment{QStringLiteral("x /* one"), QStringLiteral("two */ y"), QStringLiteral("*/ z")};
    QTest::newRow("% on /*") << comment << Penna::Cursor(0, 2) << "%" << Penna::Cursor(1, 4);
    QTest::newRow("% on */") << comment << Penna::Cursor(1, 4) << "%" << Penna::Cursor(0, 2);
    QTest::newRow("% on */ at column 0") << QStringList{QStringLiteral("/* a"), QStringLiteral("*/")}
                                         << Penna::Cursor(1, 0) << "%" << Penna::Cursor(0, 0);
    // The opening mark is found at column 2 from column 0, and its partner on the same line starts
    // at column 7.
    QTest::newRow("% on /* on one line") << QStringList{QStringLiteral("a /* b */ c")} << Penna::Cursor(0, 0) << "%"
                                         << Penna::Cursor(0, 7);
    QTest::newRow("% on /* without partner") << QStringList{QStringLiteral("/* a"), QStringLiteral("b")}
                                             << Penna::Cursor(0, 0) << "%" << Penna::Cursor(0, 0);
    // Here the cursor is expected to stop on the opening item at column 2 and not to go on to the
    // closing mark at column 10.
    QTest::newRow("% on /**") << QStringList{QStringLiteral("x /** doc */")} << Penna::Cursor(0, 0) << "%"
                              << Penna::Cursor(0, 2);
    // With a letter directly before the mark the cursor stays at column 1, although a closing mark
    // follows at column 6.
    QTest::newRow("% on a glued /*") << QStringList{QStringLiteral("a/* b */")} << Penna::Cursor(0, 1) << "%"
                                     << Penna::Cursor(0, 1);

    const QStringList blocks{QStringLiteral("int f()"), QStringLiteral("{"), QStringLiteral("  {"),
                             QStringLiteral("}"),       QStringLiteral("g"), QStringLiteral("{")};
    QTest::newRow("]]") << blocks << Penna::Cursor(0, 3) << "]]" << Penna::Cursor(1, 0);
    QTest::newRow("2]] passes the indented brace") << blocks << Penna::Cursor(0, 3) << "2]]" << Penna::Cursor(5, 0);
    QTest::newRow("[[") << blocks << Penna::Cursor(4, 0) << "[[" << Penna::Cursor(1, 0);
    QTest::newRow("][") << blocks << Penna::Cursor(0, 0) << "][" << Penna::Cursor(3, 0);
    QTest::newRow("[]") << blocks << Penna::Cursor(5, 0) << "[]" << Penna::Cursor(3, 0);
    // Just two opening braces qualify. The third step fails, and the cursor must return to its
    // start instead of resting on the last brace found.
    QTest::newRow("3]] with too few") << blocks << Penna::Cursor(0, 3) << "3]]" << Penna::Cursor(0, 3);

    // The words start at columns 0, 4, 8, 12 and 19. The search ignores case, so Foo at 8 is a
    // hit, but it wants whole words, so foobar at 12 is passed over.
    const QStringList foo{QStringLiteral("foo bar Foo foobar foo")};
    QTest::newRow("*") << foo << Penna::Cursor(0, 1) << "*" << Penna::Cursor(0, 8);
    QTest::newRow("* then n") << foo << Penna::Cursor(0, 1) << "*n" << Penna::Cursor(0, 19);
    // The first key goes from 0 to 8, and N then searches against that direction, back to column
    // 0.
    QTest::newRow("* then N") << foo << Penna::Cursor(0, 1) << "*N" << Penna::Cursor(0, 0);
    // The backward search goes from 19 to 8. Then n keeps that direction and reaches 0; a forward
    // n would return to 19.
    QTest::newRow("# then n goes on backwards") << foo << Penna::Cursor(0, 19) << "#n" << Penna::Cursor(0, 0);
    // On a blank the next word is taken, here foo at column 2. The search then has to pass that
    // word itself and land on the other foo at column 8.
    QTest::newRow("* before the word") << QStringList{QStringLiteral("  foo x foo")} << Penna::Cursor(0, 0) << "*"
                                       << Penna::Cursor(0, 8);

    // The sentences start at columns 0, 9 and 21, and the last one runs on into the second line,
    // since a line break doesn't end a sentence.
    const QStringList sentences{QStringLiteral("One two. Three four. Five"), QStringLiteral("six.")};
    // Column 15 lies in the second sentence. The motion goes to the start of the sentence before
    // it, column 0, and not to the start of its own at column 9.
    QTest::newRow("( in a sentence") << sentences << Penna::Cursor(0, 15) << "(" << Penna::Cursor(0, 0);
    QTest::newRow("( ignores a count") << sentences << Penna::Cursor(0, 15) << "3(" << Penna::Cursor(0, 0);
    QTest::newRow(")") << sentences << Penna::Cursor(0, 1) << ")" << Penna::Cursor(0, 9);
    // With the count obeyed this would reach column 21; it stops at 9, just as without one.
    QTest::newRow(") ignores a count") << sentences << Penna::Cursor(0, 1) << "2)" << Penna::Cursor(0, 9);
    QTest::newRow(") in the last sentence") << sentences << Penna::Cursor(0, 22) << ")" << Penna::Cursor(1, 3);
    QTest::newRow("( across a line break") << QStringList{QStringLiteral("One. Two"), QStringLiteral("Three.")}
                                           << Penna::Cursor(1, 2) << "(" << Penna::Cursor(0, 0);

    const QStringList paragraphs{QStringLiteral("a"), QStringLiteral("b"), QString(),           QStringLiteral("c"),
                                 QStringLiteral("d"), QString(),           QStringLiteral("e"), QStringLiteral("fg")};
    QTest::newRow("{ on a paragraph's first line") << paragraphs << Penna::Cursor(3, 0) << "{" << Penna::Cursor(2, 0);
    QTest::newRow("{ in the first paragraph") << paragraphs << Penna::Cursor(1, 0) << "{" << Penna::Cursor(0, 0);
    QTest::newRow("2{") << paragraphs << Penna::Cursor(6, 0) << "2{" << Penna::Cursor(2, 0);
    QTest::newRow("}") << paragraphs << Penna::Cursor(0, 0) << "}" << Penna::Cursor(2, 0);
    QTest::newRow("} in the last paragraph") << paragraphs << Penna::Cursor(6, 0) << "}" << Penna::Cursor(7, 1);
    QTest::newRow("} on the last line stays") << paragraphs << Penna::Cursor(7, 1) << "}" << Penna::Cursor(7, 1);
}

// Besides the cursor, each row checks that the text is unchanged and the mode is still normal, so
// keys misread as an edit or left as an insert show up here.
void OrvikViObjectsTest::motions()
{
    // The names and types fetched must match the columns added in the data function; QtTest checks
    // this when the test runs, not the compiler.
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, from);
    QFETCH(QString, keys);
    QFETCH(Penna::Cursor, cursor);
    Fixture f(lines);
    f.setCursor(from.line(), from.column());
    f.type(keys);
    QCOMPARE(f.cursor(), cursor);
    QCOMPARE(f.text(), lines.join(QLatin1Char('\n')));
    QCOMPARE(f.mode(), Vi::NormalMode);
}

// A percentage leaves the number of stored jumps as it was, whereas a move between brackets adds
// one.
void OrvikViObjectsTest::percentIsNoJump()
{
    Fixture f(tenLines());
    const int before = f.vi()->jumps().size();
    f.type(QStringLiteral("50%"));
    QCOMPARE(f.vi()->jumps().size(), before);
    // The final check still compares with the count taken at the start, so neither the percentage
    // nor this change of text may add or drop a jump.
    f.doc->setText(QStringLiteral("(a)"));
    f.setCursor(0, 0);
    f.type(QStringLiteral("%"));
    QCOMPARE(f.vi()->jumps().size(), before + 1);
}

// The pattern joins items in the order the hash yields them, and that order varies with the seed.
// Several fixed seeds make different orders likely and a failure repeatable.
void OrvikViObjectsTest::matchingItemRegexInAnyHashOrder()
{
    Fixture f({QStringLiteral("x")});
    for (const int seed : {0, 1, 7, 42, 1000}) {
        // Has to come before the table is filled, because a hash takes its order from the seed in
        // force when it is built.
        qSetGlobalQHashSeed(seed);
        MatchingItems items(f);
        // One mark is the key of one pair and the partner in another, and end occurs solely as a
        // partner, so the pattern must draw on both sides of the table.
        const QRegExp regex = items.regexFor({{QStringLiteral("/*"), QStringLiteral("*/")},
                                              {QStringLiteral("*/"), QStringLiteral("-/*")},
                                              {QStringLiteral("begin"), QStringLiteral("end")}});
        QVERIFY2(regex.isValid(), qPrintable(regex.pattern()));
        // No empty alternative: a text without items has no match.
        QCOMPARE(regex.indexIn(QStringLiteral("abc")), -1);
        // The parenthesis and the square bracket are not in the table, yet they must match as
        // well. With three characters in front, each item has to be found at index 3 and no
        // earlier.
        for (const QString &item : {QStringLiteral("/*"), QStringLiteral("*/"), QStringLiteral("end"),
                                    QStringLiteral("("), QStringLiteral("]")})
            QVERIFY2(regex.indexIn(QStringLiteral("ab ") + item) == 3, qPrintable(regex.pattern() + item));
    }
    // In Qt 5 the value -1 brings back a random seed, so the fixed one doesn't carry over into the
    // tests that follow.
    qSetGlobalQHashSeed(-1);
}

// Here the expected result is the whole text after the operator. If the motion fails, the operator
// must delete nothing.
void OrvikViObjectsTest::operatorsOnMotions_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("from");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    const QStringList blocks{QStringLiteral("abcdef"), QStringLiteral("ghi"), QStringLiteral("{"), QStringLiteral("}")};
    QTest::newRow("d]] from column 3") << blocks << Penna::Cursor(0, 3) << "d]]" << "abc\n{\n}";
    QTest::newRow("d]] from column 0") << blocks << Penna::Cursor(0, 0) << "d]]" << "{\n}";
    QTest::newRow("d% on an unpaired bracket") << QStringList{QStringLiteral("a (b")} << Penna::Cursor(0, 2) << "d%"
                                               << "a (b";
    // Both brackets are deleted, columns 2 to 4, and the blanks on either side remain, which gives
    // two in a row.
    QTest::newRow("d% on a pair") << QStringList{QStringLiteral("a (b) c")} << Penna::Cursor(0, 2) << "d%"
                                  << "a  c";
    // The line has blanks alone, so there is no word to search for and nothing to delete.
    QTest::newRow("d* without a match") << QStringList{QStringLiteral("   ")} << Penna::Cursor(0, 0) << "d*" << "   ";
    QTest::newRow("d200%") << tenLines() << Penna::Cursor(3, 0) << "d200%" << tenLines().join(QLatin1Char('\n'));
    QTest::newRow("d1%") << tenLines() << Penna::Cursor(3, 0) << "d1%" << tenLines().join(QLatin1Char('\n'));
    // The motion is inclusive: the character under the cursor goes too.
    QTest::newRow("d( from the cursor") << QStringList{QStringLiteral("One. Two three")} << Penna::Cursor(0, 9) << "d("
                                        << "hree";
    // The brackets are more than a thousand lines apart, with the cursor in the middle, so the
    // search has to reach far both ways. The line breaks go too, leaving the two brackets side by
    // side.
    QTest::newRow("di( on a 1000-line block")
        << QStringList{QStringLiteral("f(")} + ViewFixture::numberedLines(1000) + QStringList{QStringLiteral(")")}
        << Penna::Cursor(500, 2) << "di(" << "f()";
    // The blank after the comma belongs to the argument, so columns 4 and 5 go and the two commas
    // meet.
    QTest::newRow("di, between commas") << QStringList{QStringLiteral("f(a, b, c)")} << Penna::Cursor(0, 5) << "di,"
                                        << "f(a,, c)";
    // The first argument follows the bracket directly, so just column 2 is replaced. The escape is
    // needed because the test expects normal mode at the end.
    QTest::newRow("ci, on the first argument")
        << QStringList{QStringLiteral("f(a, b, c)")} << Penna::Cursor(0, 2) << "ci,x<esc>" << "f(x, b, c)";
    QTest::newRow("diw") << QStringList{QStringLiteral("one two three")} << Penna::Cursor(0, 5) << "diw"
                         << "one  three";
    // Unlike the row above, one neighbouring blank goes with the word, so a single blank is left
    // between the others.
    QTest::newRow("daw") << QStringList{QStringLiteral("one two three")} << Penna::Cursor(0, 5) << "daw"
                         << "one three";
    QTest::newRow("di\" ") << QStringList{QStringLiteral("say \"hi there\" now")} << Penna::Cursor(0, 7) << "di\""
                           << "say \"\" now";
    // The deletion is by characters, not by lines: the paragraph leaves one empty line behind, and
    // the old separator follows it.
    QTest::newRow("dip") << QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")}
                         << Penna::Cursor(1, 0) << "dip" << "\n\nc";
}

void OrvikViObjectsTest::operatorsOnMotions()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, from);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    Fixture f(lines);
    f.setCursor(from.line(), from.column());
    f.type(keys);
    QCOMPARE(f.text(), text);
    QCOMPARE(f.mode(), Vi::NormalMode);
}

// The history keeps the word in vi notation, while the stored pattern has the word boundaries of
// the regular expression engine. The two strings must be checked apart.
void OrvikViObjectsTest::wordOccurrenceSetsTheSearch()
{
    Fixture f({QStringLiteral("foo bar foo")});
    f.type(QStringLiteral("*"));
    QCOMPARE(f.viGlobal()->searchHistory().last(), QStringLiteral("\\<foo\\>"));
    QCOMPARE(f.vi()->getLastSearchPattern(), QStringLiteral("\\bfoo\\b"));
    QVERIFY(!f.vi()->lastSearchBackwards());
    QVERIFY(!f.vi()->lastSearchCaseSensitive());
    f.type(QStringLiteral("#"));
    QVERIFY(f.vi()->lastSearchBackwards());
}

// Ranges are written with the end column as the handler returns it. For rows marked invalid, the
// range and the type are placeholders that the test doesn't compare.
void OrvikViObjectsTest::objects_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("from");
    QTest::addColumn<Object>("object");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<int>("type");

    // The column holds int, so the motion types are converted here; a cell must have exactly the
    // type its column was declared with.
    const int incl = ViMotion::InclusiveMotion;
    const int excl = ViMotion::ExclusiveMotion;
    const Penna::Range none = Penna::Range::invalid();
    const Object iw = &ZazodViNormalMode::textObjectInnerWord;
    const Object aw = &ZazodViNormalMode::textObjectAWord;
    const Object iW = &ZazodViNormalMode::textObjectInnerWORD;
    const Object is = &ZazodViNormalMode::textObjectInnerSentence;
    const Object as = &ZazodViNormalMode::textObjectASentence;
    const Object ip = &ZazodViNormalMode::textObjectInnerParagraph;
    const Object ap = &ZazodViNormalMode::textObjectAParagraph;
    const Object iB = &ZazodViNormalMode::textObjectInnerCurlyBracket;
    const Object ib = &ZazodViNormalMode::textObjectInnerParen;
    const Object icomma = &ZazodViNormalMode::textObjectInnerComma;

    // In the first line the words cover columns 0, 2 to 3 and 6 to 8, with two blanks at 4 and 5.
    const QStringList words{QStringLiteral("a bc  def"), QStringLiteral("   x"), QStringLiteral("ab cd")};
    QTest::newRow("iw on a one-letter word")
        << words << Penna::Cursor(0, 0) << iw << 1 << true << Penna::Range(0, 0, 0, 0) << incl;
    QTest::newRow("iw on a word's last letter")
        << words << Penna::Cursor(0, 3) << iw << 1 << true << Penna::Range(0, 2, 0, 3) << incl;
    // The count is in words: two of them give columns 0 to 3, and the blank between isn't counted
    // as an object of its own.
    QTest::newRow("2iw over two words and the blank")
        << words << Penna::Cursor(0, 0) << iw << 2 << true << Penna::Range(0, 0, 0, 3) << incl;
    // On blanks the range takes in the words on both sides, from bc at column 2 to the end of def
    // at column 8.
    QTest::newRow("iw on blanks between words")
        << words << Penna::Cursor(0, 4) << iw << 1 << true << Penna::Range(0, 2, 0, 8) << incl;
    // There is no word to the left on this line, and the search doesn't go up to the line above,
    // so the range is invalid.
    QTest::newRow("iw on blanks before the only word")
        << words << Penna::Cursor(1, 1) << iw << 1 << false << none << incl;
    QTest::newRow("iW") << QStringList{QStringLiteral("a.b c")} << Penna::Cursor(0, 1) << iW << 1 << true
                        << Penna::Range(0, 0, 0, 2) << incl;
    // Both blanks after the word are included, columns 4 and 5. The next row has none after the
    // word and takes the ones before it instead.
    QTest::newRow("aw in the middle") << words << Penna::Cursor(0, 2) << aw << 1 << true << Penna::Range(0, 2, 0, 5)
                                      << incl;
    QTest::newRow("aw on a line's last word")
        << words << Penna::Cursor(0, 7) << aw << 1 << true << Penna::Range(0, 4, 0, 8) << incl;
    QTest::newRow("aw on blanks") << words << Penna::Cursor(0, 4) << aw << 1 << true << Penna::Range(0, 4, 0, 8)
                                  << incl;
    // The range starts at the blank before cd and ends after ef. That end is given as column 0 of
    // the next line, which is why this is the one row with the exclusive type.
    QTest::newRow("aw ending on a later line's last column")
        << QStringList{QStringLiteral("ab cd"), QStringLiteral("ef"), QStringLiteral("gh")} << Penna::Cursor(0, 3) << aw
        << 2 << true << Penna::Range(0, 2, 2, 0) << excl;

    // The first sentence ends at column 7, the blank is column 8, and the second sentence covers 9
    // to 19.
    const QStringList sentences{QStringLiteral("One two. Three four."), QStringLiteral("  Five six.")};
    QTest::newRow("is") << sentences << Penna::Cursor(0, 4) << is << 1 << true << Penna::Range(0, 0, 0, 7) << incl;
    QTest::newRow("as takes the blank after")
        << sentences << Penna::Cursor(0, 4) << as << 1 << true << Penna::Range(0, 0, 0, 8) << incl;
    // The line ends right after the sentence, so the blank at column 8 is taken, not the
    // indentation of the next line.
    QTest::newRow("as at a line end takes the blanks before")
        << sentences << Penna::Cursor(0, 12) << as << 1 << true << Penna::Range(0, 8, 0, 19) << incl;
    QTest::newRow("as starting at column 0 takes nothing before")
        << QStringList{QStringLiteral("One two.")} << Penna::Cursor(0, 2) << as << 1 << true << Penna::Range(0, 0, 0, 7)
        << incl;

    const QStringList paragraphs{QStringLiteral("a"), QStringLiteral("bc"), QString(), QString(), QStringLiteral("d"),
                                 QString(),           QStringLiteral("ef")};
    QTest::newRow("ip") << paragraphs << Penna::Cursor(0, 0) << ip << 1 << true << Penna::Range(0, 0, 1, 1) << incl;
    QTest::newRow("ip on empty lines") << paragraphs << Penna::Cursor(3, 0) << ip << 1 << true
                                       << Penna::Range(2, 0, 3, 0) << incl;
    QTest::newRow("ap takes the empty lines after")
        << paragraphs << Penna::Cursor(1, 0) << ap << 1 << true << Penna::Range(0, 0, 3, 0) << incl;
    QTest::newRow("ap on empty lines takes the next paragraph")
        << paragraphs << Penna::Cursor(2, 0) << ap << 1 << true << Penna::Range(2, 0, 4, 0) << incl;
    QTest::newRow("ap on the last paragraph")
        << paragraphs << Penna::Cursor(6, 1) << ap << 1 << true << Penna::Range(5, 0, 6, 2) << incl;
    QTest::newRow("ap on empty lines at the end") << QStringList{QStringLiteral("a"), QString(), QString()}
                                                  << Penna::Cursor(2, 0) << ap << 1 << false << none << incl;

    // The range holds whole lines, and column 4 is the length of the last one, so the braces' own
    // lines stay untouched.
    QTest::newRow("i{ spans the lines between")
        << QStringList{QStringLiteral("if {"), QStringLiteral("  a;"), QStringLiteral("  b;"), QStringLiteral("}")}
        << Penna::Cursor(1, 2) << iB << 1 << true << Penna::Range(1, 0, 2, 4) << incl;
    QTest::newRow("i{ on adjacent lines is invalid") << QStringList{QStringLiteral("if {"), QStringLiteral("}")}
                                                     << Penna::Cursor(0, 3) << iB << 1 << false << none << incl;
    // Text after the opening brace makes the range start right behind it, at column 1 of the
    // brace's line, instead of on the next line.
    QTest::newRow("i{ with text after the brace")
        << QStringList{QStringLiteral("{ a"), QStringLiteral("  b"), QStringLiteral("}")} << Penna::Cursor(1, 2) << iB
        << 1 << true << Penna::Range(0, 1, 1, 3) << incl;
    QTest::newRow("i(") << QStringList{QStringLiteral("f(ab)")} << Penna::Cursor(0, 3) << ib << 1 << true
                        << Penna::Range(0, 2, 0, 3) << incl;

    // The commas are at columns 3 and 6 and the brackets at 1 and 9, so the argument b covers 4 to
    // 5 with its blank.
    const QStringList call{QStringLiteral("f(a, b, c)")};
    QTest::newRow("i, between two commas")
        << call << Penna::Cursor(0, 5) << icomma << 1 << true << Penna::Range(0, 4, 0, 5) << incl;
    QTest::newRow("i, on the first argument")
        << call << Penna::Cursor(0, 2) << icomma << 1 << true << Penna::Range(0, 2, 0, 2) << incl;
    QTest::newRow("i, outside any list") << QStringList{QStringLiteral("a b")} << Penna::Cursor(0, 1) << icomma << 1
                                         << false << none << incl;
}

// Calls the object through the member pointer with the count set by hand, since no keys are typed
// that could set it.
void OrvikViObjectsTest::objects()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, from);
    QFETCH(Object, object);
    QFETCH(int, count);
    QFETCH(bool, valid);
    QFETCH(Penna::Range, range);
    QFETCH(int, type);
    Fixture f(lines);
    f.setCursor(from.line(), from.column());
    ZazodViNormalMode *n = normal(f);
    n->setCount(count);
    const ZazodViRange r = (n->*object)();
    // Cleared only after the call, which needs the count, and before the checks, since a failing
    // QCOMPARE leaves the function at once.
    n->setCount(0);
    QCOMPARE(r.valid, valid);
    // An invalid range promises nothing about its other fields, so they aren't compared.
    if (!valid)
        return;
    QCOMPARE(Penna::Range(r.startLine, r.startColumn, r.endLine, r.endColumn), range);
    QCOMPARE(int(r.motionType), type);
}

void OrvikViObjectsTest::objectsMoveTheCursor()
{
    Fixture f({QStringLiteral("One two. Three four."), QString(), QStringLiteral("a"), QStringLiteral("b")});
    f.setCursor(0, 12);
    normal(f)->textObjectInnerSentence();
    QCOMPARE(f.cursor(), Penna::Cursor(0, 9));
    f.setCursor(3, 0);
    normal(f)->textObjectInnerParagraph();
    QCOMPARE(f.cursor(), Penna::Cursor(2, 0));
}

// The object itself reports an inclusive range, yet the operator must treat it as whole lines: the
// register is flagged line-wise, its text ends in a line break, and the braces stay on separate
// lines.
void OrvikViObjectsTest::innerBlockIsLineWise()
{
    Fixture f({QStringLiteral("if {"), QStringLiteral("  a;"), QStringLiteral("  b;"), QStringLiteral("}")});
    f.setCursor(1, 2);
    f.type(QStringLiteral("di{"));
    QCOMPARE(f.text(), QStringLiteral("if {\n}"));
    QCOMPARE(f.regFlag(QLatin1Char('0')), LineWise);
    QCOMPARE(f.reg(QLatin1Char('0')), QStringLiteral("  a;\n  b;\n"));
}

// An invalid range must stop the change operator before it enters insert mode, hence the mode
// check after the second command. The first command has to leave the text whole for the second to
// start from.
void OrvikViObjectsTest::commaOutsideAnyListDoesNothing()
{
    Fixture f({QStringLiteral("one two"), QStringLiteral("three")});
    f.setCursor(0, 4);
    f.type(QStringLiteral("di,"));
    QCOMPARE(f.text(), QStringLiteral("one two\nthree"));
    f.type(QStringLiteral("ci,"));
    QCOMPARE(f.text(), QStringLiteral("one two\nthree"));
    QCOMPARE(f.mode(), Vi::NormalMode);
}

// Supplies main() with an application object. The moc output comes last because the Q_OBJECT class
// is declared in this source file and must be known before it.
QTEST_MAIN(OrvikViObjectsTest)
#include "orvikviobjectstest.moc"
