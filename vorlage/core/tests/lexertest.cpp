/*
 * Checks how template text is cut into text, variable and block tokens, in a plain mode and in a
 * mode that removes the line of a lone tag. tokens() compares complete results, which describe()
 * turns into short strings. smartTrimText() joins the text tokens alone, to show what remains of
 * the white space. A test makes its own Lexer, and tokenizeTwice() reuses one to show that a run
 * leaves nothing behind for the next.
 */
#include "lexer_p.h"

#include <QtTest>

using Vorlage::Lexer;
using Vorlage::Token;

namespace
{
// "t|line|content" for text, "v|..." for variables, "b|..." for blocks.
QStringList describe(const QList<Token> &tokens)
{
    // The token type is the index, so the letters must keep the order of the enumeration: text,
    // variable, block.
    static const char kinds[] = {'t', 'v', 'b'};
    QStringList result;
    // The content is filled in last. An earlier place would let a later arg() replace a marker
    // such as %3 inside the content.
    for (const Token &token : tokens)
        result
            << QStringLiteral("%1|%2|%3").arg(QChar(kinds[token.tokenType])).arg(token.linenumber).arg(token.content);
    return result;
}

QString joinedText(const QList<Token> &tokens)
{
    QString text;
    for (const Token &token : tokens) {
        if (token.tokenType == Vorlage::TextToken)
            text += token.content;
    }
    return text;
}
}

class LexerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tokens_data();
    void tokens();
    void smartTrimText_data();
    void smartTrimText();
    void tokenizeTwice();
};

void LexerTest::tokens_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("expected");

    const int plain = Lexer::NoSmartTrim;
    const int smart = Lexer::SmartTrim;
    // The rows in this loop expect the same tokens in both modes.
    for (int mode : {plain, smart}) {
        const char *m = mode == plain ? "plain: " : "smart: ";
        auto row = [m](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QLatin1String(m) + QLatin1String(name)));
        };
        // An empty text still gives one empty text token.
        row("empty") << QString() << mode << QStringList{"t|0|"};
        row("text only") << "abc def" << mode << QStringList{"t|0|abc def"};
        row("four braces are text") << "{{}}" << mode << QStringList{"t|0|{{}}"};
        row("variable with blank is empty variable") << "x{{ }}y" << mode << QStringList{"t|0|x", "v|0|", "t|0|y"};
        // A comment gives no token of its own, but it separates the text before it from the text
        // after it.
        row("comment after variable brace") << "{{# c #}x" << mode << QStringList{"t|0|{", "t|0|x"};
        row("comment ignores other delimiters") << "{# {{ x }} {% y %} #}z" << mode << QStringList{"t|0|", "t|0|z"};
        row("line feed inside tag makes it text") << "{% a\n %}" << mode << QStringList{"t|1|{% a\n %}"};
        row("unclosed tag") << "a {{ b" << mode << QStringList{"t|0|a {{ b"};
        row("single brace") << "a { b } c" << mode << QStringList{"t|0|a { b } c"};
    }

    // Plain mode ends with a text token even when nothing follows the last tag. Smart mode leaves
    // that one out, as the next row shows, but keeps an empty token at the start.
    QTest::newRow("plain: block after variable brace") << "{{% a %}" << plain << QStringList{"t|0|{", "b|0|a", "t|0|"};
    QTest::newRow("smart: block after variable brace") << "{{% a %}" << smart << QStringList{"t|0|{", "b|0|a"};
    // The first %} has another percent sign before it and does not count as an end, so the content
    // runs on to the second.
    QTest::newRow("plain: doubled percent does not close")
        << "{% a %%} b %}" << plain << QStringList{"t|0|", "b|0|a %%} b", "t|0|"};
    QTest::newRow("smart: doubled percent does not close")
        << "{% a %%} b %}" << smart << QStringList{"t|0|", "b|0|a %%} b"};
    QTest::newRow("plain: tag at start and adjacent tags")
        << "{% a %}{% b %}" << plain << QStringList{"t|0|", "b|0|a", "t|0|", "b|0|b", "t|0|"};
    QTest::newRow("plain: variable content trimmed")
        << "x{{  name|f:\"a\"  }}y" << plain << QStringList{"t|0|x", "v|0|name|f:\"a\"", "t|0|y"};
    // A token's number is the count of line feeds up to its end. The text with the broken tag
    // starts after one line feed and holds two more, which gives 3.
    QTest::newRow("plain: line numbers") << "a\nb{{ x }}\n{% y\n %}{% z %}" << plain
                                         << QStringList{"t|1|a\nb", "v|1|x", "t|3|\n{% y\n %}", "b|3|z", "t|3|"};
    QTest::newRow("plain: indented tag keeps its line")
        << "a\n  {% x %}\nb" << plain << QStringList{"t|1|a\n  ", "b|1|x", "t|2|\nb"};
    // Removed characters still count: the text shrinks to "a", yet its number stays 1.
    QTest::newRow("smart: indented tag loses its line")
        << "a\n  {% x %}\nb" << smart << QStringList{"t|1|a", "b|1|x", "t|2|\nb"};
    QTest::newRow("smart: line numbers") << "a\n\n{{ x }}\n{% y\n %}\n{% z %}" << smart
                                         << QStringList{"t|2|a\n", "v|2|x", "t|5|\n{% y\n %}", "b|5|z"};
    QTest::newRow("smart: last tag followed by blanks") << "a\n  {% t %}  " << smart << QStringList{"t|1|a", "b|1|t"};
    QTest::newRow("smart: comment alone on its line") << "a\n{# note #}\nb" << smart << QStringList{"t|1|a", "t|2|\nb"};
}

void LexerTest::tokens()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(QStringList, expected);

    Lexer lexer(text);
    QCOMPARE(describe(lexer.tokenize(Lexer::TrimType(mode))), expected);
}

void LexerTest::smartTrimText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("joined");

    // The line feed and the blanks before the tag go, while the line feed after it stays, so
    // exactly one remains between a and b.
    QTest::newRow("tag alone on its line") << "a\n  {% x %}\nb" << "a\nb";
    // Blanks after the tag stay when a line feed follows. They go when the text ends there, as in
    // the row for the last tag.
    QTest::newRow("tag alone, blanks after it") << "a\n\t{% x %}  \nb" << "a  \nb";
    // Two tags share the line, so neither is alone on it and nothing is removed.
    QTest::newRow("two tags on one line") << "a\n{% x %} {% y %}\nb" << "a\n \nb";
    QTest::newRow("text before the tag") << "a\nx {% t %}\nb" << "a\nx \nb";
    QTest::newRow("text after the tag") << "a\n{% t %} x\nb" << "a\n x\nb";
    // No line feed comes before the tag, so its indentation stays too.
    QTest::newRow("first line") << "  {% t %}\nb" << "  \nb";
    QTest::newRow("carriage return stays") << "a\n{% t %}\r\nb" << "a\r\nb";
    QTest::newRow("blanks after last tag") << "a\n  {% t %}  " << "a";
    QTest::newRow("tag lines in a row") << "a\n{% x %}\n{% y %}\nb" << "a\nb";
    QTest::newRow("no tags") << "a\n  b\n" << "a\n  b\n";
}

void LexerTest::smartTrimText()
{
    QFETCH(QString, text);
    QFETCH(QString, joined);

    Lexer lexer(text);
    QCOMPARE(joinedText(lexer.tokenize(Lexer::SmartTrim)), joined);
}

void LexerTest::tokenizeTwice()
{
    Lexer lexer(QStringLiteral("a{{ b }}\n{% c %}"));
    const QStringList first = describe(lexer.tokenize(Lexer::SmartTrim));
    QCOMPARE(describe(lexer.tokenize(Lexer::SmartTrim)), first);
    QCOMPARE(describe(lexer.tokenize(Lexer::NoSmartTrim)), QStringList({"t|0|a", "v|0|b", "t|1|\n", "b|1|c", "t|1|"}));
}

QTEST_GUILESS_MAIN(LexerTest)

#include "lexertest.moc"
