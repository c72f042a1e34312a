// The keyword completion model: the keywords of the context in force at the
// cursor, its word range, and when it starts and aborts by itself.

#include "documentfixture.h"
#include "hltestbuilder.h"
#include "orvikglobal.h"
#include "orvikkeywordcompletion.h"
#include "orviksyntaxmodelistitem.h"
#include "pennatest.h"

#include <QtTest>

#include <memory>

namespace
{
// Keywords "if", "If", "while" in the normal context (two rules sharing
// "if"), "{" switching to a context with the keyword "case" until "}".
class KeywordHighlighting
{
public:
    // Builds two contexts by hand. Both keyword rules of the normal context stay in it, so the
    // overlap of "if" has to be merged by whoever collects the words: four list entries become the
    // three expected in keywordsAtCursor_data().
    KeywordHighlighting()
    {
        item.name = QStringLiteral("Keywords");
        hl.reset(new ZazodHighlighting(&item));
        hl->use();
        HlTest::Builder b(hl.get());
        const int normal = b.context(0);
        const int block = b.context(1);
        ZazodHlKeyword *first = b.rule<ZazodHlKeyword>(normal, 2, HlTest::stay(), 0, 0, false,
                                                       ZazodHighlighting::stdDeliminator);
        first->addList({QStringLiteral("if"), QStringLiteral("while")});
        ZazodHlKeyword *second = b.rule<ZazodHlKeyword>(normal, 2, HlTest::stay(), 0, 0, false,
                                                        ZazodHighlighting::stdDeliminator);
        // "If" differs from "if" in case only, and both must survive the merge.
        second->addList({QStringLiteral("if"), QStringLiteral("If")});
        // Pushes the block context, so the "}" rule below can pop back to whichever context was
        // left.
        b.rule<ZazodHlCharDetect>(normal, 0, HlTest::push(block), 0, 0, QLatin1Char('{'));
        ZazodHlKeyword *inner = b.rule<ZazodHlKeyword>(block, 3, HlTest::stay(), 0, 0, false,
                                                       ZazodHighlighting::stdDeliminator);
        inner->addList({QStringLiteral("case")});
        b.rule<ZazodHlCharDetect>(block, 1, HlTest::pop(), 0, 0, QLatin1Char('}'));
        b.finish();
    }
    // Declared before hl, which gets a pointer to it: members are destroyed in reverse order, so
    // the item outlives the highlighting.
    ZazodSyntaxModeListItem item;
    std::unique_ptr<ZazodHighlighting> hl;
};

// Owns everything one test needs. highlighting comes before doc, so it is destroyed after the
// document whose buffer points at it.
struct Fixture {
    explicit Fixture(const QStringList &lines)
    {
        // The buffer gets a plain pointer; the unique_ptr in highlighting stays the owner.
        doc.buffer().setHighlighting(highlighting.hl.get());
        DocumentFixture::fill(doc, lines);
        view = doc.createView(nullptr);
    }
    ~Fixture()
    {
        // The view goes first, while its document is whole; the buffer then drops the highlighting
        // pointer before any member is destroyed.
        delete view;
        doc.buffer().setHighlighting(nullptr);
    }
    KeywordHighlighting highlighting;
    ZazodDocument doc;
    Penna::View *view = nullptr;
};

// An empty range, start equal to end, stands for a bare cursor position with no word typed yet.
Penna::Range at(int line, int column)
{
    return Penna::Range(Penna::Cursor(line, column), Penna::Cursor(line, column));
}
}

// QtTest runs each slot, and one with a matching _data slot once per row. All tests use the model
// from ZazodGlobal::self(), so its keyword list carries over between them; a test that reads it
// must call completionInvoked() first.
class OrvikKeywordCompletionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keywordsAtCursor_data();
    void keywordsAtCursor();
    void pythonAtLineEnd_data();
    void pythonAtLineEnd();
    void noneKeepsTheList();
    void range();
    void automaticStart_data();
    void automaticStart();
    void sortRolesAndIcon();
};

void OrvikKeywordCompletionTest::keywordsAtCursor_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<QStringList>("keywords");
    // Sorted by character code, not alphabetically without case: "I" comes before "i", so "If"
    // leads.
    const QStringList normal{"If", "if", "while"};
    QTest::newRow("normal context") << QStringList{"x y"} << at(0, 1) << normal;
    // Column 5 is the end of the line, past the "{" at column 2; the next row takes column 1 of
    // the same text, before it.
    QTest::newRow("inside the block") << QStringList{"x { y"} << at(0, 5) << QStringList{"case"};
    QTest::newRow("before the block") << QStringList{"x { y"} << at(0, 1) << normal;
    QTest::newRow("empty line inside a block") << QStringList{"{", ""} << at(1, 0) << normal;
}

void OrvikKeywordCompletionTest::keywordsAtCursor()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Range, range);
    QFETCH(QStringList, keywords);
    Fixture fixture(lines);
    ZazodKeywordCompletionModel *model = ZazodGlobal::self()->keywordCompletionModel();
    model->completionInvoked(fixture.view, range, Penna::CodeCompletionModel::UserInvocation);
    QCOMPARE(model->keywords(), keywords);
    // The top level holds one group row; the keywords are its children, reached by passing group
    // as the parent.
    QCOMPARE(model->rowCount(), 1);
    const QModelIndex group = model->index(0, 0);
    QCOMPARE(model->data(group, Qt::DisplayRole).toString(), QStringLiteral("Language keywords"));
    QCOMPARE(model->data(model->index(0, Penna::CodeCompletionModel::Name, group), Qt::DisplayRole).toString(),
             keywords.first());
}

// The shipped Python definition looks ahead into a string-prefix context at
// every name starting with a prefix letter; the name itself leaves it again
// at the line end, where no context change is listed.
void OrvikKeywordCompletionTest::pythonAtLineEnd_data()
{
    QTest::addColumn<QString>("text");
    // -1 stands for the end of the text, resolved in pythonAtLineEnd().
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<bool>("offered");
    QTest::newRow("prefix letter r") << "retu" << -1 << "return" << true;
    QTest::newRow("prefix letter f, indented") << "    fo" << -1 << "for" << true;
    QTest::newRow("prefix letter b after a statement") << "if x: brea" << -1 << "break" << true;
    QTest::newRow("capital F") << "Fals" << -1 << "False" << true;
    QTest::newRow("no prefix letter") << "whil" << -1 << "while" << true;
    // Column 4 is right after "retu", with more text behind it, so this row does not depend on the
    // line end.
    QTest::newRow("inside the line") << "retu x" << 4 << "return" << true;
    QTest::newRow("open string") << "x = \"retu" << -1 << "return" << false;
    QTest::newRow("prefixed open string") << "x = rb'retu" << -1 << "return" << false;
    QTest::newRow("comment") << "# retu" << -1 << "return" << false;
}

void OrvikKeywordCompletionTest::pythonAtLineEnd()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(QString, wanted);
    QFETCH(bool, offered);
    ZazodDocument doc;
    QVERIFY(doc.setHighlightingMode(QStringLiteral("Python")));
    DocumentFixture::fill(doc, {QStringLiteral("x = 1"), text});
    std::unique_ptr<Penna::View> view(doc.createView(nullptr));
    ZazodKeywordCompletionModel *model = ZazodGlobal::self()->keywordCompletionModel();
    // For "    fo" the -1 becomes column 6, the text length.
    model->completionInvoked(view.get(), at(1, column < 0 ? text.length() : column),
                             Penna::CodeCompletionModel::UserInvocation);
    // Comparing with offered checks both directions: in a string or comment the word must be
    // missing, not just unneeded.
    QVERIFY2(model->keywords().contains(wanted) == offered, qPrintable(model->keywords().join(QLatin1Char(' '))));
    // Code: the whole keyword list, not one that happens to hold the word.
    if (offered)
        QVERIFY2(model->keywords().contains(QStringLiteral("while")),
                 qPrintable(model->keywords().join(QLatin1Char('|'))));
}

// Invoking the model where no keywords are found must leave the previous list alone instead of
// clearing it.
void OrvikKeywordCompletionTest::noneKeepsTheList()
{
    Fixture fixture({"x y"});
    ZazodKeywordCompletionModel *model = ZazodGlobal::self()->keywordCompletionModel();
    model->completionInvoked(fixture.view, at(0, 1), Penna::CodeCompletionModel::UserInvocation);
    const QStringList before = model->keywords();
    // Without this guard two empty lists would compare equal and the test would prove nothing.
    QVERIFY2(!before.isEmpty(), "no keywords");
    ZazodDocument plain;
    std::unique_ptr<Penna::View> view(plain.createView(nullptr));
    model->completionInvoked(view.get(), at(0, 0), Penna::CodeCompletionModel::UserInvocation);
    QCOMPARE(model->keywords(), before);
}

void OrvikKeywordCompletionTest::range()
{
    Fixture fixture({"foo.ba"});
    ZazodKeywordCompletionModel *model = ZazodGlobal::self()->keywordCompletionModel();
    // In "foo.ba" the dot is at column 3, so the range runs back from 6 and stops at 4, covering
    // "ba".
    QCOMPARE(model->completionRange(fixture.view, Penna::Cursor(0, 6)),
             Penna::Range(Penna::Cursor(0, 4), Penna::Cursor(0, 6)));
    // Right after the dot the range is empty: it does not reach forward over "ba".
    QCOMPARE(model->completionRange(fixture.view, Penna::Cursor(0, 4)),
             Penna::Range(Penna::Cursor(0, 4), Penna::Cursor(0, 4)));
    // The cursor (at the start) lies outside the range: abort.
    QVERIFY(model->shouldAbortCompletion(fixture.view, Penna::Range(Penna::Cursor(0, 4), Penna::Cursor(0, 6)),
                                         QStringLiteral("ba")));
}

// Four letters are enough and three are not. The last two rows have five characters each, so it is
// the space and the final digit that prevent the start.
void OrvikKeywordCompletionTest::automaticStart_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("starts");
    QTest::newRow("three letters") << "whi" << false;
    QTest::newRow("four letters") << "whil" << true;
    QTest::newRow("with a space") << "wh il" << false;
    QTest::newRow("ending in a digit") << "whil1" << false;
}

void OrvikKeywordCompletionTest::automaticStart()
{
    QFETCH(QString, typed);
    QFETCH(bool, starts);
    ZazodDocument doc;
    ZazodKeywordCompletionModel *model = ZazodGlobal::self()->keywordCompletionModel();
    // The view is null, so the answer has to come from the text and the insertion flag.
    QCOMPARE(model->shouldStartCompletion(nullptr, typed, true, Penna::Cursor(0, 0)), starts);
    // The same call with the flag false must refuse even "while", which is long enough.
    QVERIFY(!model->shouldStartCompletion(nullptr, QStringLiteral("while"), false, Penna::Cursor(0, 0)));
}

void OrvikKeywordCompletionTest::sortRolesAndIcon()
{
    Fixture fixture({"x y"});
    ZazodKeywordCompletionModel *model = ZazodGlobal::self()->keywordCompletionModel();
    model->completionInvoked(fixture.view, at(0, 1), Penna::CodeCompletionModel::UserInvocation);
    const QModelIndex group = model->index(0, 0);
    // Row 1 is the second keyword of "If", "if", "while", hence the "if" inserted at the end of
    // this test.
    const QModelIndex item = model->index(1, Penna::CodeCompletionModel::Name, group);
    // The invalid index is included on purpose: both roles must be answered before any check of
    // the index.
    for (const QModelIndex &index : {group, item, QModelIndex()}) {
        QCOMPARE(model->data(index, Penna::CodeCompletionModel::InheritanceDepthRole), QVariant(9000));
        QCOMPARE(model->data(index, Penna::CodeCompletionModel::MinorItemRole), QVariant(true));
    }
    const QModelIndex icon = model->index(1, Penna::CodeCompletionModel::Icon, group);
    const QVariant first = model->data(icon, Qt::DecorationRole);
    QCOMPARE(first.userType(), int(QMetaType::QIcon));
    // Equal cache keys mean the second request returned the same icon, not a newly built one.
    QCOMPARE(model->data(icon, Qt::DecorationRole).value<QIcon>().cacheKey(), first.value<QIcon>().cacheKey());
    QVERIFY(!model->data(item, Qt::DecorationRole).isValid());
    // Execution stays the default one: the range gets the Name text.
    const Penna::Range word(Penna::Cursor(0, 2), Penna::Cursor(0, 3));
    // "x y" has its "y" at columns 2 to 3; replacing that range with "if" gives "x if". The edit
    // is wrapped in one start and end pair.
    fixture.doc.editStart();
    model->executeCompletionItem2(&fixture.doc, word, item);
    fixture.doc.editEnd();
    QCOMPARE(fixture.doc.line(0), QStringLiteral("x if"));
}

QTEST_MAIN(OrvikKeywordCompletionTest)

#include "orvikkeywordcompletiontest.moc"
