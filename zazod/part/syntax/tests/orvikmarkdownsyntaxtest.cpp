// The shipped Markdown definition measured against cmark, the CommonMark
// reference parser: which lines it colours as heading, code block and
// thematic break, on hand-written documents and on the Markdown files
// installed on the machine; the inline spans; hostile input.

#include "syntaxmarks.h"

#include <QTemporaryDir>
#include <QTest>

namespace
{
char markOf(const QString &attribute)
{
    if (attribute == QLatin1String("Heading"))
        return 'h';
    if (attribute == QLatin1String("Fence") || attribute == QLatin1String("Code Block"))
        return 'f';
    if (attribute == QLatin1String("Rule"))
        return 'r';
    return '.';
}

// A line's block as one mark over the whole line: the mark of its first
// character that is no white space.
QByteArray blockMarks(const QString &text, const QByteArray &marks)
{
    for (int i = 0; i < text.size() && i < marks.size(); ++i) {
        if (!text.at(i).isSpace())
            return QByteArray(marks.size(), marks.at(i));
    }
    return QByteArray(marks.size(), '.');
}

QString blocks(const SyntaxMarks::Marker &marker, const QString &source)
{
    const QStringList texts = source.split(QLatin1Char('\n'));
    SyntaxMarks::Marks marks = marker.marksOf(texts);
    for (int l = 0; l < marks.size(); ++l)
        marks[l] = blockMarks(texts.at(l), marks.at(l));
    return SyntaxMarks::joined(marks);
}

QString script()
{
    return VexaTest::dataPath(VEXA_TEST_SOURCE_DIR, QStringLiteral("markdownblocks.py"));
}
}

class OrvikMarkdownSyntaxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void blocks_data();
    void blocks();
    void inlineSpans_data();
    void inlineSpans();
    void corpusAgreesWithCmark();
    void badInput();

private:
    std::unique_ptr<ZazodHlManager> registry;
    std::unique_ptr<SyntaxMarks::Marker> md;
    SyntaxMarks::RowReference rows{QStringLiteral("python3"), {script()}, QStringLiteral(".md")};
};

void OrvikMarkdownSyntaxTest::initTestCase()
{
    QVERIFY(SyntaxMarks::install(QStringLiteral("markdown.xml")));
    registry.reset(new ZazodHlManager);
    md.reset(new SyntaxMarks::Marker(*registry, QStringLiteral("Markdown"), markOf));
    QVERIFY(md->isValid());
}

// Documents (lines joined with "\n") and the block of each line: "h"
// heading, "f" code block, "r" thematic break, "." anything else; cmark
// must see the same.
void OrvikMarkdownSyntaxTest::blocks_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("marks");
    auto row = [this](const char *name, const QString &source, const QString &marks) {
        QTest::newRow(name) << source << marks;
        rows.add(source);
    };
    row("ATX headings", QStringLiteral("# One\n  ## Two ##\n#not\ntext"),
        QStringLiteral("hhhhh\nhhhhhhhhhhh\n....\n...."));
    row("fenced code over lines, closed by a longer fence",
        QStringLiteral("````c++\n# not a heading\n```\n`````\nafter"),
        QStringLiteral("fffffff\nfffffffffffffff\nfff\nfffff\n....."));
    row("tilde fence", QStringLiteral("~~~\n```\n~~~~\nx"), QStringLiteral("fff\nfff\nffff\n."));
    row("indented code after a blank line", QStringLiteral("para\n    not code\n\n    code\n\n    more\nend"),
        QStringLiteral("....\n............\n\nffffffff\n\nffffffff\n..."));
    row("setext underline and thematic break", QStringLiteral("Title\n=====\n\n---\n\ntext\n---"),
        QStringLiteral(".....\nhhhhh\n\nrrr\n\n....\nhhh"));
}

void OrvikMarkdownSyntaxTest::blocks()
{
    QFETCH(QString, source);
    QFETCH(QString, marks);
    QCOMPARE(::blocks(*md, source), marks);
    QString reference;
    const SyntaxMarks::Reference ran = rows.marks(source, reference);
    QVERIFY2(ran != SyntaxMarks::Reference::Failed, "the reference failed");
    if (ran == SyntaxMarks::Reference::Missing || reference.isEmpty())
        QSKIP("no cmark to compare with");
    QCOMPARE(reference, marks);
}

void OrvikMarkdownSyntaxTest::inlineSpans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("inline code, emphasis and a link")
        << "Use `a*b*` and *this* or **that**, see [docs](http://x/y) <http://z>"
        << QStringList{"`a*b*`=Code", "*this*=Emphasis", "**that**=Strong", "[docs](http://x/y)=Link",
                       "<http://z>=Link"};
    QTest::newRow("quote marker and an escape") << "> quoted \\*" << QStringList{"> =Quote", "\\*=Escape"};
    QTest::newRow("list marker") << "  1. item" << QStringList{"  1.=List"};
    QTest::newRow("double backticks around one") << "a `` x ` y `` b" << QStringList{"`` x ` y ``=Code"};
    QTest::newRow("snake_case is no emphasis") << "call my_long_name now" << QStringList{};
}

void OrvikMarkdownSyntaxTest::inlineSpans()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    QCOMPARE(md->pieces(text).join(QLatin1String(" | ")), pieces.join(QLatin1String(" | ")));
}

// Every line cmark puts in a heading, a code block or a thematic break
// the definition colours so, and no other line, over the Markdown files
// installed on the machine. Lines inside lists are left out: whether an
// indented line there is code depends on the width of its item. The
// differences left: code blocks inside block quotes (the definition reads
// the quote marker and the text after it as text), an indented code block
// right after a heading with no blank line between, and text after a fence
// that a list item opened and the document closed outside the list.
void OrvikMarkdownSyntaxTest::corpusAgreesWithCmark()
{
    QStringList files = SyntaxMarks::filesBelow(
        {QStringLiteral("/usr/share/doc"), QStringLiteral("/usr/lib/node_modules")}, {QStringLiteral("*.md")});
    QStringList small;
    for (const QString &path : qAsConst(files)) {
        if (QFileInfo(path).size() < 200000)
            small << path;
    }
    if (small.isEmpty())
        QSKIP("no Markdown files installed");
    const SyntaxMarks::CorpusResult result = SyntaxMarks::compareCorpus(
        *md, QStringLiteral("python3"), {script()}, SyntaxMarks::sample(small, 200), "hfr", {}, blockMarks);
    if (result.ran == SyntaxMarks::Reference::Missing)
        QSKIP("no python3 to compare with");
    QVERIFY2(result.ran == SyntaxMarks::Reference::Ran, qPrintable(result.examples.join(QLatin1Char('\n'))));
    if (result.files == 0)
        QSKIP("no cmark to compare with");
    SyntaxMarks::logCorpus(result);
    QVERIFY2(result.lines >= 2000, "too small a corpus");
    for (int i = 0; i < result.agreement.classes.size(); ++i)
        QVERIFY2(result.agreement.share(i) >= 0.995, qPrintable(result.agreement.report()));
}

// A fence left open holds the rest of the file, as CommonMark says; a
// line of 100,000 backticks and stars is highlighted to its end.
void OrvikMarkdownSyntaxTest::badInput()
{
    QStringList open{QStringLiteral("```")};
    for (int i = 0; i < 1000; ++i)
        open << QStringLiteral("# %1 ``").arg(i);
    QCOMPARE(::blocks(*md, open.join(QLatin1Char('\n'))).split(QLatin1Char('\n')).last(), QStringLiteral("ffffffff"));
    const QString wild = QStringLiteral("x") + QString(50000, QLatin1Char('`')) + QString(50000, QLatin1Char('*'));
    QCOMPARE(md->marksOf(QStringList{wild, QStringLiteral("# h")}).last(), QByteArray("hhh"));
}

QTEST_MAIN(OrvikMarkdownSyntaxTest)
#include "orvikmarkdownsyntaxtest.moc"
