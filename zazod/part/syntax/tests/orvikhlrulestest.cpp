// The rule kinds on their own: where each matches and how far, escapes,
// placeholders and the copies made for dynamic contexts.

#include "orvikhighlighthelpers.h"

#include "vexatest.h"

#include <QFile>
#include <QLoggingCategory>
#include <QScopedPointer>
#include <QTest>

#include <memory>

namespace
{
// Letters, digits and the underscore are not in this set, so a keyword runs on through them. The
// row for "whilex" matches "while" only when an "x" is appended to the set.
const QString stdDelimiters = QStringLiteral(" \t.():!+,-<=>%&*/;?[]^{|}~\\");

// A rule from its element name. arg holds the kind's own value; for keyword
// rules "words|extra delimiters". flags: i insensitive, m minimal.
ZazodHlItem *makeRule(const QString &kind, const QString &arg, const QString &flags = QString())
{
    // The rules built here all have attribute 1, no region and a switch that changes nothing, so a
    // test sees only the matching. The caller owns the rule that is returned.
    const ZazodHlContextModification stay;
    const bool insensitive = flags.contains(QLatin1Char('i'));
    // A missing character becomes NUL. The LineContinue row with an empty arg depends on this, as
    // NUL makes that rule look for a backslash.
    const QChar c1 = arg.size() > 0 ? arg.at(0) : QChar(0);
    const QChar c2 = arg.size() > 1 ? arg.at(1) : QChar(0);
    if (kind == QLatin1String("DetectChar"))
        return new ZazodHlCharDetect(1, stay, 0, 0, c1);
    if (kind == QLatin1String("Detect2Chars"))
        return new ZazodHl2CharDetect(1, stay, 0, 0, c1, c2);
    if (kind == QLatin1String("StringDetect"))
        return new ZazodHlStringDetect(1, stay, 0, 0, arg, insensitive);
    if (kind == QLatin1String("WordDetect"))
        return new ZazodHlWordDetect(1, stay, 0, 0, arg, insensitive);
    if (kind == QLatin1String("RangeDetect"))
        return new ZazodHlRangeDetect(1, stay, 0, 0, c1, c2);
    if (kind == QLatin1String("keyword")) {
        const QString words = arg.section(QLatin1Char('|'), 0, 0);
        // Everything after the first bar is taken, including further bars. For "while|x" the words
        // are "while" and the extra delimiter is "x"; without a bar this is empty and the standard
        // set is used as it is.
        const QString extra = arg.section(QLatin1Char('|'), 1);
        auto *rule = new ZazodHlKeyword(1, stay, 0, 0, insensitive, stdDelimiters + extra);
        // Skipping empty parts matters for an empty arg: the list then has no words, where a plain
        // split would give one empty word.
        rule->addList(words.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        return rule;
    }
    if (kind == QLatin1String("Int"))
        return new ZazodHlInt(1, stay, 0, 0);
    if (kind == QLatin1String("Float"))
        return new ZazodHlFloat(1, stay, 0, 0);
    if (kind == QLatin1String("HlCOct"))
        return new ZazodHlCOct(1, stay, 0, 0);
    if (kind == QLatin1String("HlCHex"))
        return new ZazodHlCHex(1, stay, 0, 0);
    if (kind == QLatin1String("HlCFloat"))
        return new ZazodHlCFloat(1, stay, 0, 0);
    if (kind == QLatin1String("AnyChar"))
        return new ZazodHlAnyChar(1, stay, 0, 0, arg);
    if (kind == QLatin1String("RegExpr"))
        return new ZazodHlRegExpr(1, stay, 0, 0, arg, insensitive, flags.contains(QLatin1Char('m')));
    if (kind == QLatin1String("LineContinue"))
        return new ZazodHlLineContinue(1, stay, 0, 0, c1);
    if (kind == QLatin1String("HlCStringChar"))
        return new ZazodHlCStringChar(1, stay, 0, 0);
    if (kind == QLatin1String("HlCChar"))
        return new ZazodHlCChar(1, stay, 0, 0);
    if (kind == QLatin1String("DetectSpaces"))
        return new ZazodHlDetectSpaces(1, stay, 0, 0);
    if (kind == QLatin1String("DetectIdentifier"))
        return new ZazodHlDetectIdentifier(1, stay, 0, 0);
    // An unknown name gives a null pointer, which matches() turns into a failure that names the
    // kind, so a typing error in a row does not pass unnoticed.
    return nullptr;
}

// Passes the length that is left from offset on, as the rules expect. The result is the column
// just after the match and not its length: "x" in "ax" at offset 1 gives 2. 0 stands for no match.
int check(ZazodHlItem *rule, const QString &text, int offset)
{
    return rule->checkHgl(text, offset, text.length() - offset);
}

// A rule whose copies can be counted, to see who deletes them.
class CountedRule : public ZazodHlItem
{
public:
    CountedRule()
        : ZazodHlItem(1, ZazodHlContextModification(), 0, 0)
    {
        // clone() makes its copies through this constructor, so they are counted as well. A
        // compiler-made copy constructor would not raise the count, while the destructor would
        // still lower it.
        ++alive;
    }
    ~CountedRule() override { --alive; }
    int checkHgl(const QString &, int, int) override { return 0; }
    // Makes a new object on each call, whatever the captures are. Setting isDynamicCopy is what
    // lets a context tell a copy it has to delete from a rule it merely shares.
    ZazodHlItem *clone(const QStringList &) override
    {
        auto *copy = new CountedRule;
        copy->isDynamicCopy = true;
        return copy;
    }
    static int alive;
};
int CountedRule::alive = 0;

// A message handler is a plain function without a data pointer, so the text it collects has to be
// kept outside the test.
QString capturedDebug;
void captureDebug(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // Wrapping the category in a QByteArray compares the characters and not the pointers. Messages
    // of other categories are dropped, so unrelated output cannot disturb the exact comparison.
    if (QByteArray(context.category) == "vexa.area.13010")
        capturedDebug += message + QLatin1Char('\n');
}
}

class OrvikHlRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contextModificationKinds_data();
    void contextModificationKinds();
    void matches_data();
    void matches();
    void childrenAfterNumbers_data();
    void childrenAfterNumbers();
    void escapedChar_data();
    void escapedChar();
    void keywordStorage();
    void regExprCache();
    void regExprCaptures();
    void dynamicSubstitute_data();
    void dynamicSubstitute();
    void ruleCopies_data();
    void ruleCopies();
    void copiesKeepWhereTheyMatch();
    void contextCopies();
    void noIndentationFoldingMessage();
    void characterClasses();
};

// The kind is derived from the two numbers. A target of 0 or more counts as given, so context 0 is
// a real target and only -1 means none. With target 4 and one pop, both parts apply and the kind
// is PopAndPush.
void OrvikHlRulesTest::contextModificationKinds_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("pops");
    QTest::addColumn<int>("kind");

    QTest::newRow("nothing given") << -1 << 0 << int(ZazodHlContextModification::NoChange);
    QTest::newRow("target only") << 3 << 0 << int(ZazodHlContextModification::Push);
    QTest::newRow("context 0 as target") << 0 << 0 << int(ZazodHlContextModification::Push);
    QTest::newRow("pops only") << -1 << 2 << int(ZazodHlContextModification::Pop);
    QTest::newRow("pops and target") << 4 << 1 << int(ZazodHlContextModification::PopAndPush);
}

void OrvikHlRulesTest::contextModificationKinds()
{
    QFETCH(int, target);
    QFETCH(int, pops);
    QFETCH(int, kind);
    const ZazodHlContextModification m(target, pops);
    QCOMPARE(m.kind, kind);
    QCOMPARE(m.target, target);
    QCOMPARE(m.popCount, pops);

    // The default constructor must agree with the first row, target -1 and no pops, because many
    // rules are built with it to mean "stay in this context".
    const ZazodHlContextModification none;
    QCOMPARE(none.kind, int(ZazodHlContextModification::NoChange));
    QCOMPARE(none.target, -1);
    QCOMPARE(none.popCount, 0);
}

void OrvikHlRulesTest::matches_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("expected");

    const QString none;
    // Arabic-Indic digits 3, 1 and 5. They are decimal digits in Unicode but not in ASCII, which
    // separates the rules that accept any script from those that compare with '0' to '7'.
    const QString arabic3 = QString(QChar(0x0663));
    const QString arabic1 = QString(QChar(0x0661));
    const QString arabic5 = QString(QChar(0x0665));

    QTest::newRow("char: same") << "DetectChar" << "x" << none << "ax" << 1 << 2;
    QTest::newRow("char: other") << "DetectChar" << "x" << none << "ay" << 1 << 0;
    QTest::newRow("2chars: both") << "Detect2Chars" << "/*" << none << "a/*" << 1 << 3;
    QTest::newRow("2chars: line ends after first") << "Detect2Chars" << "/*" << none << "a/" << 1 << 0;
    QTest::newRow("2chars: second differs") << "Detect2Chars" << "/*" << none << "/x" << 0 << 0;

    QTest::newRow("string: prefix of line") << "StringDetect" << "abc" << none << "abcd" << 0 << 3;
    // From column 1 only two characters are left for a string of three, so the length has to be
    // checked before the characters.
    QTest::newRow("string: line too short") << "StringDetect" << "abc" << none << "xab" << 1 << 0;
    QTest::newRow("string: case differs") << "StringDetect" << "abc" << none << "aBc" << 0 << 0;
    QTest::newRow("string: insensitive") << "StringDetect" << "abc" << "i" << "aBC" << 0 << 3;
    QTest::newRow("string: empty never") << "StringDetect" << "" << none << "abc" << 0 << 0;

    // A word needs a boundary on both sides. In "elif" the letter before it rules the match out,
    // in "if1" the digit after it, and the underscore counts as part of a word on either side.
    QTest::newRow("word: alone") << "WordDetect" << "if" << none << "if" << 0 << 2;
    QTest::newRow("word: before space") << "WordDetect" << "if" << none << "if x" << 0 << 2;
    QTest::newRow("word: inside elif") << "WordDetect" << "if" << none << "elif" << 2 << 0;
    QTest::newRow("word: before _x") << "WordDetect" << "if" << none << "if_x" << 0 << 0;
    QTest::newRow("word: before digit") << "WordDetect" << "if" << none << "if1" << 0 << 0;
    // U+0301 is a combining accent that belongs to the "f" before it, so the word has not ended
    // there.
    QTest::newRow("word: before combining mark")
        << "WordDetect" << "if" << none << QString("if") + QChar(0x0301) << 0 << 0;
    QTest::newRow("word: between brackets") << "WordDetect" << "if" << none << "(if)" << 1 << 3;
    QTest::newRow("word: after underscore") << "WordDetect" << "if" << none << "_if" << 1 << 0;

    // The first closing character ends the range: "x(a)b)" from column 1 gives 4 and not 6.
    // Without a closer on the same line there is no match at all.
    QTest::newRow("range: closed") << "RangeDetect" << "()" << none << "x(a)b)" << 1 << 4;
    QTest::newRow("range: open") << "RangeDetect" << "()" << none << "(ab" << 0 << 0;
    QTest::newRow("range: closer right away") << "RangeDetect" << "()" << none << "()" << 0 << 2;

    // The word taken from the text runs up to the next delimiter or the end of the line, and is
    // then looked up as a whole. That is why neither "whilex" nor "whil" matches "while".
    QTest::newRow("keyword: alone") << "keyword" << "for while" << none << "while" << 0 << 5;
    QTest::newRow("keyword: before delimiter") << "keyword" << "while" << none << "while(x)" << 0 << 5;
    QTest::newRow("keyword: longer word") << "keyword" << "while" << none << "whilex" << 0 << 0;
    QTest::newRow("keyword: x as delimiter") << "keyword" << "while|x" << none << "whilex" << 0 << 5;
    QTest::newRow("keyword: shorter word") << "keyword" << "while" << none << "whil" << 0 << 0;
    // The stored words have 2 and 5 characters, while "for" has 3, so there is no word of that
    // length to compare with.
    QTest::newRow("keyword: length without set") << "keyword" << "do while" << none << "for" << 0 << 0;
    QTest::newRow("keyword: case differs") << "keyword" << "while" << none << "While" << 0 << 0;
    QTest::newRow("keyword: insensitive") << "keyword" << "While" << "i" << "wHILE" << 0 << 5;
    QTest::newRow("keyword: no words") << "keyword" << "" << none << "while" << 0 << 0;
    // The text begins with a delimiter, which leaves a word of length zero to look up. That has to
    // be answered without a match.
    QTest::newRow("keyword: empty word at delimiter") << "keyword" << "a" << none << "(a" << 0 << 0;

    QTest::newRow("int: digits") << "Int" << none << none << "123" << 0 << 3;
    QTest::newRow("int: stops at letter") << "Int" << none << none << "12a" << 0 << 2;
    QTest::newRow("int: no digit") << "Int" << none << none << "a1" << 0 << 0;
    QTest::newRow("int: other script") << "Int" << none << none << arabic1 + arabic3 + "x" << 0 << 2;

    // Digits on one side of the point are enough, but there must be a point or an exponent. Plain
    // "15" is refused, which leaves it to the integer rule.
    QTest::newRow("float: 1.") << "Float" << none << none << "1." << 0 << 2;
    QTest::newRow("float: .5") << "Float" << none << none << ".5" << 0 << 2;
    QTest::newRow("float: 1.5") << "Float" << none << none << "1.5" << 0 << 3;
    QTest::newRow("float: 1e5") << "Float" << none << none << "1e5" << 0 << 3;
    QTest::newRow("float: 1.5e-3") << "Float" << none << none << "1.5e-3" << 0 << 6;
    QTest::newRow("float: 1E+10;") << "Float" << none << none << "1E+10;" << 0 << 5;
    QTest::newRow("float: 15") << "Float" << none << none << "15" << 0 << 0;
    QTest::newRow("float: 15 and more") << "Float" << none << none << "15 " << 0 << 0;
    QTest::newRow("float: point alone") << "Float" << none << none << "." << 0 << 0;
    // An exponent letter without digits after it rejects the whole number. "1.5e" gives 0, and not
    // 3 for the valid part in front of it.
    QTest::newRow("float: 1e") << "Float" << none << none << "1e" << 0 << 0;
    QTest::newRow("float: 1e+") << "Float" << none << none << "1e+" << 0 << 0;
    QTest::newRow("float: 1.5e") << "Float" << none << none << "1.5e" << 0 << 0;
    QTest::newRow("float: 1.5ex") << "Float" << none << none << "1.5ex" << 0 << 0;
    QTest::newRow("float: 1.5.3") << "Float" << none << none << "1.5.3" << 0 << 3;
    QTest::newRow("float: after a letter") << "Float" << none << none << "x1.5" << 1 << 4;
    QTest::newRow("float: other script") << "Float" << none << none << arabic1 + "." + arabic5 << 0 << 3;

    QTest::newRow("cfloat: 1.5f") << "HlCFloat" << none << none << "1.5f" << 0 << 4;
    QTest::newRow("cfloat: 1.5F") << "HlCFloat" << none << none << "1.5F;" << 0 << 4;
    // The suffix can stand in for the point or exponent: "3f" is accepted as a whole, while "3"
    // alone and "3x" are not.
    QTest::newRow("cfloat: 3f") << "HlCFloat" << none << none << "3f" << 0 << 2;
    QTest::newRow("cfloat: 3") << "HlCFloat" << none << none << "3" << 0 << 0;
    QTest::newRow("cfloat: 3x") << "HlCFloat" << none << none << "3x" << 0 << 0;
    QTest::newRow("cfloat: 1e5f") << "HlCFloat" << none << none << "1e5f" << 0 << 4;
    QTest::newRow("cfloat: 1.5") << "HlCFloat" << none << none << "1.5" << 0 << 3;

    // At least one octal digit must follow the 0. After the digits one suffix letter is taken
    // along, so "017u" ends at 4. In "0179" the 9 is not octal, and the match stops before it at
    // 3.
    QTest::newRow("oct: 0 alone") << "HlCOct" << none << none << "0" << 0 << 0;
    QTest::newRow("oct: 0 then 8") << "HlCOct" << none << none << "08" << 0 << 0;
    QTest::newRow("oct: 017") << "HlCOct" << none << none << "017" << 0 << 3;
    QTest::newRow("oct: 017u") << "HlCOct" << none << none << "017u" << 0 << 4;
    QTest::newRow("oct: 017L") << "HlCOct" << none << none << "017L;" << 0 << 4;
    QTest::newRow("oct: 0179") << "HlCOct" << none << none << "0179" << 0 << 3;
    QTest::newRow("oct: digits of other scripts") << "HlCOct" << none << none << "0" + arabic3 << 0 << 0;
    QTest::newRow("oct: 0x") << "HlCOct" << none << none << "0x1" << 0 << 0;
    QTest::newRow("oct: not at 0") << "HlCOct" << none << none << "17" << 0 << 0;

    QTest::newRow("hex: 0x alone") << "HlCHex" << none << none << "0x" << 0 << 0;
    QTest::newRow("hex: 0x then no digit") << "HlCHex" << none << none << "0xg" << 0 << 0;
    QTest::newRow("hex: 0x1fL") << "HlCHex" << none << none << "0x1fL" << 0 << 5;
    QTest::newRow("hex: 0X1F") << "HlCHex" << none << none << "0X1F" << 0 << 4;
    QTest::newRow("hex: 0xffu;") << "HlCHex" << none << none << "0xffu;" << 0 << 5;
    // The hexadecimal rule takes decimal digits of any script, unlike the octal rule above, but
    // its letters must be ASCII: the fullwidth "a" in the next row is refused.
    QTest::newRow("hex: digit of other script") << "HlCHex" << none << none << "0x" + arabic3 << 0 << 3;
    QTest::newRow("hex: fullwidth letter") << "HlCHex" << none << none << QString("0x") + QChar(0xFF41) << 0 << 0;
    QTest::newRow("hex: 0 alone") << "HlCHex" << none << none << "0" << 0 << 0;

    QTest::newRow("anychar: in set") << "AnyChar" << "+-*" << none << "a-" << 1 << 2;
    QTest::newRow("anychar: not in set") << "AnyChar" << "+-*" << none << "a" << 0 << 0;

    QTest::newRow("regexp: match at offset") << "RegExpr" << "a+" << none << "caab" << 1 << 3;
    // The pattern does occur in the line, at column 3, but a rule matches only where it is asked,
    // at column 1.
    QTest::newRow("regexp: later match only") << "RegExpr" << "b" << none << "caab" << 1 << 0;
    QTest::newRow("regexp: caret at column 0") << "RegExpr" << "^ab" << none << "abab" << 0 << 2;
    // The caret means the start of the line and not the column where the search begins, so the
    // second "ab" is no match.
    QTest::newRow("regexp: caret elsewhere") << "RegExpr" << "^ab" << none << "abab" << 2 << 0;
    // "x*" matches the empty text at column 0. An empty match counts as none, since it would not
    // move past any character.
    QTest::newRow("regexp: only empty matches") << "RegExpr" << "x*" << none << "abc" << 0 << 0;
    QTest::newRow("regexp: invalid") << "RegExpr" << "(a" << none << "(a" << 0 << 0;
    QTest::newRow("regexp: insensitive") << "RegExpr" << "AB" << "i" << "ab" << 0 << 2;
    QTest::newRow("regexp: minimal") << "RegExpr" << "a+" << "m" << "aaa" << 0 << 1;
    QTest::newRow("regexp: greedy") << "RegExpr" << "a+" << none << "aaa" << 0 << 3;

    // The character counts only in the last column of the line, here column 2 of three characters,
    // which gives 3.
    QTest::newRow("continue: last column") << "LineContinue" << "\\" << none << "ab\\" << 2 << 3;
    QTest::newRow("continue: not last") << "LineContinue" << "\\" << none << "a\\b" << 1 << 0;
    QTest::newRow("continue: NUL is backslash") << "LineContinue" << "" << none << "a\\" << 1 << 2;
    QTest::newRow("continue: own character") << "LineContinue" << "&" << none << "x&" << 1 << 2;
    QTest::newRow("continue: other character") << "LineContinue" << "&" << none << "x\\" << 1 << 0;

    // A literal is a quote, one character or one escape, and a quote. In the C++ source the
    // backslashes are doubled, so the octal row tests the six characters '\017' and expects 6.
    QTest::newRow("cchar: letter") << "HlCChar" << none << none << "'a'" << 0 << 3;
    QTest::newRow("cchar: newline escape") << "HlCChar" << none << none << "'\\n'" << 0 << 4;
    QTest::newRow("cchar: octal escape") << "HlCChar" << none << none << "'\\017'" << 0 << 6;
    QTest::newRow("cchar: hex escape") << "HlCChar" << none << none << "'\\x41';" << 0 << 6;
    // The second quote may not serve as the character itself, so neither two nor three quotes in a
    // row form a literal.
    QTest::newRow("cchar: two quotes") << "HlCChar" << none << none << "''" << 0 << 0;
    QTest::newRow("cchar: two quotes and more") << "HlCChar" << none << none << "'''" << 0 << 0;
    QTest::newRow("cchar: unclosed") << "HlCChar" << none << none << "'a" << 0 << 0;
    QTest::newRow("cchar: two letters") << "HlCChar" << none << none << "'ab'" << 0 << 0;
    QTest::newRow("cchar: x without digit") << "HlCChar" << none << none << "'\\x'" << 0 << 0;
    QTest::newRow("cchar: escape at line end") << "HlCChar" << none << none << "'\\n" << 0 << 0;

    QTest::newRow("cstringchar: \\n") << "HlCStringChar" << none << none << "\\n" << 0 << 2;
    QTest::newRow("cstringchar: \\?") << "HlCStringChar" << none << none << "\\?" << 0 << 2;
    QTest::newRow("cstringchar: \\x alone") << "HlCStringChar" << none << none << "\\x" << 0 << 0;
    QTest::newRow("cstringchar: \\x and letter") << "HlCStringChar" << none << none << "\\xg" << 0 << 0;
    // At most two hexadecimal digits belong to an escape: "\x414" ends at 4 and leaves the last
    // digit. Octal escapes take up to three digits, so "\1234" ends at 4 too.
    QTest::newRow("cstringchar: \\x4") << "HlCStringChar" << none << none << "\\x4" << 0 << 3;
    QTest::newRow("cstringchar: \\x414") << "HlCStringChar" << none << none << "\\x414" << 0 << 4;
    QTest::newRow("cstringchar: \\1234") << "HlCStringChar" << none << none << "\\1234" << 0 << 4;
    QTest::newRow("cstringchar: \\7") << "HlCStringChar" << none << none << "\\7" << 0 << 2;
    QTest::newRow("cstringchar: \\8") << "HlCStringChar" << none << none << "\\8" << 0 << 0;
    QTest::newRow("cstringchar: \\q") << "HlCStringChar" << none << none << "\\q" << 0 << 0;
    QTest::newRow("cstringchar: backslash alone") << "HlCStringChar" << none << none << "a\\" << 1 << 0;

    QTest::newRow("spaces: run") << "DetectSpaces" << none << none << "  \tx" << 0 << 3;
    // U+3000 is the wide space of East Asian text, so the rule must go by the Unicode class and
    // not by a list of ASCII blanks.
    QTest::newRow("spaces: ideographic space")
        << "DetectSpaces" << none << none << QString(QChar(0x3000)) + "a" << 0 << 1;
    QTest::newRow("spaces: none") << "DetectSpaces" << none << none << "x " << 0 << 0;

    // A letter or underscore has to come first, and digits are allowed only after it. "_a1 "
    // therefore ends at 3, and "1a" does not match.
    QTest::newRow("identifier: underscore start") << "DetectIdentifier" << none << none << "_a1 " << 0 << 3;
    QTest::newRow("identifier: digit start") << "DetectIdentifier" << none << none << "1a" << 0 << 0;
    QTest::newRow("identifier: accented")
        << "DetectIdentifier" << none << none << QString(QChar(0xE9)) + "9-" << 0 << 2;
}

void OrvikHlRulesTest::matches()
{
    QFETCH(QString, kind);
    QFETCH(QString, arg);
    QFETCH(QString, flags);
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, expected);

    // The failure macros leave the function at once, so the rule is held by a pointer that deletes
    // it on that path as well.
    QScopedPointer<ZazodHlItem> rule(makeRule(kind, arg, flags));
    QVERIFY2(rule, qPrintable("no rule kind " + kind));
    const int end = check(rule.data(), text, offset);
    QVERIFY2(end == expected, qPrintable(QStringLiteral("%1 \"%2\" on \"%3\" at %4: expected %5, got %6")
                                             .arg(kind, arg, text)
                                             .arg(offset)
                                             .arg(expected)
                                             .arg(end)));
}

// After its own digits a number rule tries its children at the next column, and the first one that
// matches extends the result. In "12L;" the digits end at 2 and the child makes it 3. If no child
// matches, the number stands as it is.
void OrvikHlRulesTest::childrenAfterNumbers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    // The children: "L" as a string, then "u" as a character.
    QTest::newRow("int, first child") << "Int" << "12L;" << 3;
    QTest::newRow("int, second child") << "Int" << "12u;" << 3;
    QTest::newRow("int, no child matches") << "Int" << "12x" << 2;
    QTest::newRow("int, digits to the end") << "Int" << "12" << 2;
    QTest::newRow("int, child right after one digit") << "Int" << "1L2" << 2;
    QTest::newRow("float, child after point") << "Float" << "1.5L" << 4;
    QTest::newRow("float, child after exponent") << "Float" << "1e5u" << 4;
    QTest::newRow("float, no child") << "Float" << "1.5x" << 3;
    // The child comes before the rule's own suffix: "1.5" ends at 3, the child takes "L", and the
    // "f" after it brings the result to 5.
    QTest::newRow("cfloat, child before f") << "HlCFloat" << "1.5Lf" << 5;
}

void OrvikHlRulesTest::childrenAfterNumbers()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, expected);

    QScopedPointer<ZazodHlItem> rule(makeRule(kind, QString()));
    ZazodHlStringDetect suffix(1, ZazodHlContextModification(), 0, 0, QStringLiteral("L"));
    ZazodHlCharDetect unsignedSuffix(1, ZazodHlContextModification(), 0, 0, QLatin1Char('u'));
    // The list holds plain pointers to objects on the stack, so a rule must not delete its
    // children. These two are also destroyed before the rule is, which means its destructor must
    // not touch them.
    rule->children << &suffix << &unsignedSuffix;
    QCOMPARE(check(rule.data(), text, 0), expected);
}

// The length is passed in and out. After a match it is reduced by what was consumed: the escape in
// a\"bc starts at 1, takes two of the four characters left, ends at 3 and leaves 2. Without a
// match it must come back unchanged.
void OrvikHlRulesTest::escapedChar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("len");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("lenAfter");

    QTest::newRow("simple escape") << "\\t" << 0 << 2 << 2 << 0;
    QTest::newRow("simple escape, more text") << "a\\\"bc" << 1 << 4 << 3 << 2;
    QTest::newRow("three octal digits") << "\\1234" << 0 << 5 << 4 << 1;
    // Here the text ends together with len. Reading digits has to stop when nothing is left, even
    // though fewer than three were found.
    QTest::newRow("octal digits up to len") << "\\123" << 0 << 3 << 3 << 0;
    QTest::newRow("two hex digits") << "\\xAbc" << 0 << 5 << 4 << 1;
    QTest::newRow("hex digits up to len") << "\\xab" << 0 << 3 << 3 << 0;
    // The backslash and the "x" have been looked at before the missing digit shows, and yet the
    // remaining length must still be 3 afterwards.
    QTest::newRow("x without digit") << "\\xz" << 0 << 3 << 0 << 3;
    QTest::newRow("no backslash") << "ab" << 0 << 2 << 0 << 2;
    QTest::newRow("backslash alone") << "\\" << 0 << 1 << 0 << 1;
    QTest::newRow("unknown escape") << "\\z" << 0 << 2 << 0 << 2;
}

void OrvikHlRulesTest::escapedChar()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, len);
    QFETCH(int, expected);
    QFETCH(int, lenAfter);

    // checkEscapedChar() changes its third argument, so it gets a variable of its own and len
    // keeps the value from the row.
    int left = len;
    QCOMPARE(checkEscapedChar(text, offset, left), expected);
    QCOMPARE(left, lenAfter);
}

void OrvikHlRulesTest::keywordStorage()
{
    // Words of an insensitive rule are stored in lower case. "While" and "while" therefore become
    // a single entry although they come from two separate addList() calls, and four added words
    // give three.
    ZazodHlKeyword insensitive(1, ZazodHlContextModification(), 0, 0, true, stdDelimiters);
    insensitive.addList({QStringLiteral("While"), QStringLiteral("FOR")});
    insensitive.addList({QStringLiteral("do"), QStringLiteral("while")});
    QStringList all = insensitive.allKeywords();
    // Sorting makes the comparison independent of the order in which the rule returns its words.
    all.sort();
    QCOMPARE(all, QStringList({QStringLiteral("do"), QStringLiteral("for"), QStringLiteral("while")}));

    ZazodHlKeyword sensitive(1, ZazodHlContextModification(), 0, 0, false, stdDelimiters);
    sensitive.addList({QStringLiteral("While"), QStringLiteral("if")});
    all = sensitive.allKeywords();
    all.sort();
    QCOMPARE(all, QStringList({QStringLiteral("While"), QStringLiteral("if")}));

    ZazodHlKeyword empty(1, ZazodHlContextModification(), 0, 0, false, stdDelimiters);
    QCOMPARE(empty.allKeywords(), QStringList());
    // A rule without any words is asked at a delimiter, so both the list and the word to look up
    // are empty.
    QCOMPARE(check(&empty, QStringLiteral(" "), 0), 0);

    QVERIFY(!insensitive.startsAnywhere);
    QVERIFY(insensitive.startsAfterOwnDelimiter);
}

// A search may find a match further on in the line. The rule remembers it and answers the columns
// before it without searching again. The match in this text covers columns 9 and 10.
void OrvikHlRulesTest::regExprCache()
{
    ZazodHlRegExpr rule(1, ZazodHlContextModification(), 0, 0, QStringLiteral("x+"), false, false);
    const QString text = QStringLiteral("abcdefghixx yz");
    // The counter is shared by all rules of this kind and other tests have raised it already, so
    // only the difference from here on means anything.
    const quint64 before = ZazodHlRegExpr::searchCount();
    // This is the one real search: it begins at 3 and finds the match at 9, so the answer for
    // column 3 is 0. Columns 7 and 9 are then served from the cache, and 9 returns the end, 11.
    QCOMPARE(check(&rule, text, 3), 0);
    QVERIFY(rule.cacheValid);
    QCOMPARE(check(&rule, text, 7), 0);
    QCOMPARE(check(&rule, text, 9), 11);
    QCOMPARE(ZazodHlRegExpr::searchCount() - before, quint64(1));

    // Past the cached match a new search is made.
    QCOMPARE(check(&rule, text, 12), 0);
    QCOMPARE(ZazodHlRegExpr::searchCount() - before, quint64(2));
    // Nothing more on the line: every later column is answered from the cache.
    QCOMPARE(check(&rule, text, 13), 0);
    QCOMPARE(ZazodHlRegExpr::searchCount() - before, quint64(2));

    // A cleared cache searches again, for the next line.
    rule.cacheValid = false;
    // The cache is tied to the line it was made for, and the rule is not told that the text has
    // changed. Whoever moves on to another line has to clear cacheValid first, otherwise results
    // of the old line would be used.
    QCOMPARE(check(&rule, QStringLiteral("xx"), 0), 2);
    QCOMPARE(ZazodHlRegExpr::searchCount() - before, quint64(3));
}

// Entry 0 is the whole match and entry 1 the first group, the same numbering that the placeholders
// %0 and %1 use.
void OrvikHlRulesTest::regExprCaptures()
{
    ZazodHlRegExpr rule(1, ZazodHlContextModification(), 0, 0, QStringLiteral("<<(\\w+)"), false, false);
    QCOMPARE(check(&rule, QStringLiteral("<<EOF x"), 0), 5);
    QStringList captures;
    rule.capturedTexts(captures);
    QCOMPARE(captures, QStringList({QStringLiteral("<<EOF"), QStringLiteral("EOF")}));

    // A rule without captures must leave the list alone and not clear it; the preset entry would
    // reveal either change.
    QStringList untouched({QStringLiteral("kept")});
    ZazodHlCharDetect plain(1, ZazodHlContextModification(), 0, 0, QLatin1Char('x'));
    plain.capturedTexts(untouched);
    QCOMPARE(untouched, QStringList({QStringLiteral("kept")}));
}

// The text is scanned once from left to right. "%%" becomes "%", "%" with a digit becomes that
// capture, or nothing if it is missing, and any other "%" stays. So "%%1" gives "%1": the "%" just
// produced does not form a new placeholder with the digit.
void OrvikHlRulesTest::dynamicSubstitute_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("captures");
    QTest::addColumn<QString>("expected");

    const QStringList two({QStringLiteral("all"), QStringLiteral("EOF")});
    QTest::newRow("percent percent") << "a%%b" << two << "a%b";
    QTest::newRow("percent percent then digit") << "%%1" << two << "%1";
    QTest::newRow("first capture") << "<%1>" << two << "<EOF>";
    QTest::newRow("whole match") << "%0" << two << "all";
    QTest::newRow("missing capture") << "a%9b" << two << "ab";
    // Replacing "%8" with nothing moves "%9" to the place where "%8" was. The scan has to go on
    // from that very position, or the second placeholder would be left standing.
    QTest::newRow("two missing in a row") << "%8%9x" << two << "x";
    QTest::newRow("percent and letter") << "%x" << two << "%x";
    QTest::newRow("percent at the end") << "ab%" << two << "ab%";
    // The capture itself contains placeholders. They are to appear literally, so the scan must
    // jump over the inserted text.
    QTest::newRow("inserted text is not scanned") << "%1" << QStringList({"", "%1%%"}) << "%1%%";
    QTest::newRow("no captures") << "%1" << QStringList() << "";
}

void OrvikHlRulesTest::dynamicSubstitute()
{
    QFETCH(QString, text);
    QFETCH(QStringList, captures);
    QFETCH(QString, expected);
    ZazodHlItem::dynamicSubstitute(text, captures);
    QCOMPARE(text, expected);
}

// clone() returns the rule itself when the captures change nothing, and a new rule otherwise. The
// copied column says which of the two is expected, since that decides who has to delete the
// result.
void OrvikHlRulesTest::ruleCopies_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QStringList>("captures");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    const QStringList eof({QStringLiteral("<<EOF"), QStringLiteral("EOF")});
    const QStringList plus({QStringLiteral("=a+b"), QStringLiteral("a+b")});

    QTest::newRow("string filled") << "StringDetect" << "%1" << eof << true << "EOF" << 3;
    QTest::newRow("string without placeholder") << "StringDetect" << "end" << eof << false << "end" << 3;
    QTest::newRow("word filled") << "WordDetect" << "%1" << eof << true << "EOF;" << 3;
    QTest::newRow("word filled, inside a word") << "WordDetect" << "%1" << eof << true << "EOFx" << 0;
    // The capture "a+b" is escaped before it goes into the pattern, so it matches these three
    // characters. As a pattern it would match "aab" instead, which the next row rules out.
    QTest::newRow("regexp literal text") << "RegExpr" << "%1" << plus << true << "a+b" << 3;
    QTest::newRow("regexp literal, not a pattern") << "RegExpr" << "%1" << plus << true << "aab" << 0;
    QTest::newRow("regexp around a capture") << "RegExpr" << "^\\s*%1$" << eof << true << "  EOF" << 5;
    // For character rules the character is itself the number of the capture, without "%", and the
    // first character of that capture is used. '1' selects "EOF" and becomes 'E'.
    QTest::newRow("char from capture") << "DetectChar" << "1" << eof << true << "E" << 1;
    QTest::newRow("char, capture missing") << "DetectChar" << "5" << eof << false << "5" << 1;
    QTest::newRow("char, not a digit") << "DetectChar" << "x" << eof << false << "x" << 1;
    // '1' gives the 'E' of "EOF" and '0' the '<' of "<<EOF", so the copy looks for "E<".
    QTest::newRow("2chars from captures") << "Detect2Chars" << "10" << eof << true << "E<" << 2;
    // Capture 1 exists but 9 does not. The rule is then kept entirely as it is, with no
    // half-filled copy, and still matches "19".
    QTest::newRow("2chars, one missing") << "Detect2Chars" << "19" << eof << false << "19" << 2;
}

void OrvikHlRulesTest::ruleCopies()
{
    QFETCH(QString, kind);
    QFETCH(QString, arg);
    QFETCH(QStringList, captures);
    QFETCH(bool, copied);
    QFETCH(QString, text);
    QFETCH(int, expected);

    QScopedPointer<ZazodHlItem> rule(makeRule(kind, arg));
    rule->dynamic = true;
    ZazodHlItem *copy = rule->clone(captures);
    // The scoped pointer above already owns the rule. Taking ownership only of a different object
    // keeps the rule from being deleted twice when clone() has returned it unchanged.
    std::unique_ptr<ZazodHlItem> owned(copy != rule.data() ? copy : nullptr);
    QCOMPARE(copy != rule.data(), copied);
    QCOMPARE(copy->isDynamicCopy, copied);
    QVERIFY(!rule->isDynamicCopy);
    QCOMPARE(check(copy, text, 0), expected);
    if (copied) {
        QCOMPARE(copy->attribute, rule->attribute);
        QVERIFY(copy->contextSwitch == rule->contextSwitch);
        // The captures are already filled in, so the copy must not be taken for a template that
        // needs filling again.
        QVERIFY(!copy->dynamic);
    }
}

void OrvikHlRulesTest::copiesKeepWhereTheyMatch()
{
    // A copy matches where its template may: same column, look-ahead and
    // first-non-space restrictions, same switch and regions.
    ZazodHlStringDetect rule(3, ZazodHlContextModification(-1, 1), 2, -2, QStringLiteral("%1"));
    rule.dynamic = true;
    rule.column = 0;
    rule.lookAhead = true;
    rule.firstNonSpace = true;
    rule.usesContextAttribute = true;
    std::unique_ptr<ZazodHlItem> copy(rule.clone({QStringLiteral("x"), QStringLiteral("EOF")}));
    // The unique_ptr deletes what it holds, so this must be a new object and not the rule on the
    // stack. It is one because "%1" is replaced by "EOF".
    QVERIFY(copy.get() != &rule);
    QCOMPARE(copy->column, 0);
    QVERIFY(copy->lookAhead);
    QVERIFY(copy->firstNonSpace);
    QVERIFY(copy->usesContextAttribute);
    QCOMPARE(copy->attribute, 3);
    QCOMPARE(int(copy->beginRegion), 2);
    QCOMPARE(int(copy->endRegion), -2);
    QCOMPARE(copy->contextSwitch.kind, int(ZazodHlContextModification::Pop));
}

// A copied context owns only the rules that were copied for it and shares the others with its
// template. The count of living CountedRule objects shows who deletes what.
void OrvikHlRulesTest::contextCopies()
{
    ZazodHlContextModification pop(-1, 1);
    ZazodHlContextModification push(2, 0);
    {
        ZazodHlContext templ(QStringLiteral("def"), 7, pop, true, push, true, false, true, pop);
        // The three rules cover the possible cases: a dynamic rule that is copied, a rule that is
        // not dynamic and so not cloned at all, and a dynamic one without a placeholder, whose
        // clone() returns the rule itself.
        CountedRule dynamicRule;
        dynamicRule.dynamic = true;
        CountedRule sharedRule;
        ZazodHlStringDetect unchanged(1, ZazodHlContextModification(), 0, 0, QStringLiteral("end"));
        unchanged.dynamic = true;
        templ.rules << &dynamicRule << &sharedRule << &unchanged;
        QCOMPARE(CountedRule::alive, 2);

        ZazodHlContext *copy = templ.clone({QStringLiteral("x")});
        QCOMPARE(copy->definitionId, QStringLiteral("def"));
        QCOMPARE(copy->attribute, 7);
        QVERIFY(copy->lineEndContext == pop);
        QVERIFY(copy->fallthrough);
        QVERIFY(copy->fallthroughContext == push);
        QVERIFY(!copy->dynamic);
        QVERIFY(copy->isDynamicCopy);
        QVERIFY(copy->hasLineEmptyContext);
        QVERIFY(copy->lineEmptyContext == pop);
        QCOMPARE(copy->rules.size(), 3);
        QVERIFY(copy->rules.at(0) != &dynamicRule);
        QVERIFY(copy->rules.at(0)->isDynamicCopy);
        QVERIFY(copy->rules.at(1) == &sharedRule);
        QVERIFY(copy->rules.at(2) == &unchanged);
        // Two originals and one copy. A fourth would mean that the shared rule had been cloned
        // although it is not dynamic.
        QCOMPARE(CountedRule::alive, 3);

        // The destructor has to tell its own rule from the shared ones. The other two pointers
        // lead to objects on the stack that the template still uses, and deleting them here would
        // be fatal.
        delete copy;
        // Only the copy made for it went with it.
        QCOMPARE(CountedRule::alive, 2);
        QVERIFY(!templ.isDynamicCopy);
    }
    // The inner block has ended, so the template and its rules are gone. A count of 0 shows that
    // each object was destroyed exactly once; a leak would leave it above and a double deletion
    // below.
    QCOMPARE(CountedRule::alive, 0);
}

void OrvikHlRulesTest::noIndentationFoldingMessage()
{
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.13010.debug=true"));
    capturedDebug.clear();
    QtMessageHandler previous = qInstallMessageHandler(captureDebug);
    {
        // A context without the mark has to stay silent. The text compared at the end holds one
        // message, so a second one from this context would make the test fail.
        ZazodHlContext plain(QStringLiteral("d"), 0);
        ZazodHlContext marked(QStringLiteral("d"), 0, ZazodHlContextModification(), false, ZazodHlContextModification(),
                              false, true);
        QVERIFY(marked.noIndentationBasedFolding);
    }
    // The handler and the filter are put back before the comparison, because a failing QCOMPARE
    // leaves the function at once and would skip whatever comes after it.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(capturedDebug,
             QStringLiteral("**********************_noIndentationBasedFolding is TRUE*****************\n"));
}

void OrvikHlRulesTest::characterClasses()
{
    // The digit, letter, combining-mark and white-space classes that the
    // rules use, over the whole Basic Multilingual Plane, against the table
    // made by makeunicodeclasses.py. Code points assigned in only one of the
    // two Unicode versions are skipped.
    QFile file(VEXA_DATA("unicodeclasses.txt"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName() + ": " + file.errorString()));

    // The rules serve as probes: each short text below is chosen so that the result of checkHgl()
    // reveals how one single character is classified.
    ZazodHlInt digit(1, ZazodHlContextModification(), 0, 0);
    ZazodHlDetectIdentifier identifier(1, ZazodHlContextModification(), 0, 0);
    ZazodHlDetectSpaces spaces(1, ZazodHlContextModification(), 0, 0);
    ZazodHlWordDetect word(1, ZazodHlContextModification(), 0, 0, QStringLiteral("a"));
    ZazodHlCHex hex(1, ZazodHlContextModification(), 0, 0);
    ZazodHlCOct oct(1, ZazodHlContextModification(), 0, 0);

    int checked = 0;
    QString failures;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split(' ');
        // A line gives the first and last code point of a range in hexadecimal and a class letter.
        // The range includes its last code point, as the loop below does.
        QVERIFY2(fields.size() == 3, line.constData());
        const uint first = fields.at(0).toUInt(nullptr, 16);
        const uint last = fields.at(1).toUInt(nullptr, 16);
        const char klass = fields.at(2).at(0);
        if (klass == 'U')
            continue;
        for (uint cp = first; cp <= last; ++cp) {
            const QChar c = QChar(ushort(cp));
            const QChar::UnicodeVersion version = QChar::unicodeVersion(cp);
            // The Qt in use may know fewer characters than the table. Those it has not assigned,
            // or assigns to a later version than its own, cannot be compared.
            if (version == QChar::Unicode_Unassigned || version > QChar::currentUnicodeVersion())
                continue;
            const QString alone(c);
            const bool isDigit = check(&digit, alone, 0) == 1;
            // The character is followed by "1" and the whole text has to match, so it must be able
            // to start an identifier. The underscore can do that too without being a letter, and
            // is taken out by hand.
            const bool isLetter = check(&identifier, alone + QLatin1Char('1'), 0) == 2 && c != QLatin1Char('_');
            const bool continuesIdentifier = check(&identifier, QStringLiteral("a") + c, 0) == 2;
            const bool isSpace = check(&spaces, alone, 0) == 1;
            // The word "a" ends at 1 only if the character after it is a boundary. A result of 0
            // means that the character continues the word.
            const bool endsWord = check(&word, QStringLiteral("a") + c, 0) == 1;
            const bool hexDigit = check(&hex, QStringLiteral("0x") + c, 0) == 3;
            const bool octDigit = check(&oct, QStringLiteral("0") + c, 0) == 2;

            const bool wantDigit = klass == 'D';
            const bool wantLetter = klass == 'L';
            const bool wantSpace = klass == 'S';
            // Combining marks continue a word but not an identifier: class M is listed here and is
            // absent from wantContinues below. The two rules differ on this point, and a shared
            // helper would have to keep that.
            const bool wantWordEnd = !(klass == 'D' || klass == 'L' || klass == 'M' || cp == '_');
            // Hexadecimal digits include the decimal digits of every script, but only ASCII
            // letters. Octal digits are ASCII only, as the rows in matches_data() also expect.
            const bool wantHex = wantDigit || (cp >= 'a' && cp <= 'f') || (cp >= 'A' && cp <= 'F');
            const bool wantOct = cp >= '0' && cp <= '7';
            const bool wantContinues = wantDigit || wantLetter || cp == '_';
            if (isDigit != wantDigit || isLetter != wantLetter || isSpace != wantSpace || endsWord != wantWordEnd
                || hexDigit != wantHex || octDigit != wantOct || continuesIdentifier != wantContinues) {
                // Only the message is limited, to about 2000 characters. Later differences are not
                // listed, but the text is no longer empty by then and the test still fails.
                if (failures.size() < 2000)
                    failures += QStringLiteral("U+%1 (class %2) ").arg(cp, 4, 16, QLatin1Char('0')).arg(klass);
            }
            ++checked;
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable("classes differ for " + failures));
    // Without a lower limit the test would also pass if the table were empty or cut short, or if
    // nearly every code point had been skipped.
    QVERIFY2(checked > 50000, qPrintable(QStringLiteral("only %1 code points checked").arg(checked)));
}

QTEST_GUILESS_MAIN(OrvikHlRulesTest)
#include "orvikhlrulestest.moc"
