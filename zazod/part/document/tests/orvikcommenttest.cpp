// Commenting, uncommenting and toggling lines and selections with the markers
// of the small editing language ("//", "/*" and "*/").

#include "documentfixture.h"
#include "editinghighlighting.h"
#include "orvikconfig.h"

#include "pennatest.h"

#include <QtTest>

#include <memory>

using namespace DocumentFixture;

// comment() takes a change: 1 adds markers, -1 removes them and 0 toggles. Each row runs on a new
// document and view, while the two highlightings are built once and differ in where the line
// marker goes: column 0 or behind the indentation.
class ZazodCommentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void comment_data();
    void comment();
    void toggleTwiceRestores_data();
    void toggleTwiceRestores();
    void staticWordWrapHeldOff();
    void nonSpacePositions_data();
    void nonSpacePositions();

private:
    // These must outlive each document, whose buffer refers to them; cleanup() deletes the
    // document after each row, long before they go.
    std::unique_ptr<EditingTest::EditingHighlighting> m_atColumnZero;
    std::unique_ptr<EditingTest::EditingHighlighting> m_afterIndentation;
    ZazodDocument *m_doc = nullptr;
    ZazodView *m_view = nullptr;
};

void ZazodCommentTest::initTestCase()
{
    m_atColumnZero.reset(new EditingTest::EditingHighlighting(0));
    m_afterIndentation.reset(new EditingTest::EditingHighlighting(1));
}

void ZazodCommentTest::init()
{
    m_doc = new ZazodDocument();
    m_doc->buffer().setHighlighting(m_atColumnZero->get());
    m_view = static_cast<ZazodView *>(m_doc->createView(nullptr));
}

void ZazodCommentTest::cleanup()
{
    // The view is not deleted by a call of its own, but both pointers are cleared, so no row can
    // reach objects of the one before.
    delete m_doc;
    m_doc = nullptr;
    m_view = nullptr;
}

void ZazodCommentTest::comment_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Range>("selection"); // invalid: none
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("afterIndentation");
    QTest::addColumn<QStringList>("expected");
    const Penna::Range none = Penna::Range::invalid();
    const QStringList seven = {"l0", "l1", "l2", "l3", "l4", "l5", "l6"};

    QTest::newRow("line") << QStringList{"int x;"} << none << 0 << 1 << false << QStringList{"// int x;"};
    QTest::newRow("uncomment line") << QStringList{"// int x;"} << none << 0 << -1 << false << QStringList{"int x;"};
    QTest::newRow("uncomment marker without space")
        << QStringList{"//int x;"} << none << 0 << -1 << false << QStringList{"int x;"};
    QTest::newRow("uncomment indented marker")
        << QStringList{"    // x"} << none << 0 << -1 << false << QStringList{"    x"};
    QTest::newRow("uncomment without marker")
        << QStringList{"x // y"} << none << 0 << -1 << false << QStringList{"x // y"};
    QTest::newRow("whole lines") << seven << Penna::Range(3, 0, 6, 0) << 6 << 1 << false
                                 << QStringList{"l0", "l1", "l2", "// l3", "// l4", "// l5", "l6"};
    QTest::newRow("uncomment whole lines") << QStringList{"// a", "//b", "c"} << Penna::Range(0, 0, 2, 0) << 2 << -1
                                           << false << QStringList{"a", "b", "c"};
    QTest::newRow("selection starting inside a line") << QStringList{"abcd", "efgh"} << Penna::Range(0, 2, 1, 3) << 1
                                                      << 1 << false << QStringList{"ab/*cd", "efg*/h"};
    QTest::newRow("selection ending inside its last line") << QStringList{"abcd", "efgh"} << Penna::Range(0, 0, 1, 2)
                                                           << 1 << 1 << false << QStringList{"/*abcd", "ef*/gh"};
    QTest::newRow("selection with a blank first line") << QStringList{"   ", "abc", "d"} << Penna::Range(0, 0, 2, 0)
                                                       << 2 << 1 << false << QStringList{"/*   ", "abc*/", "d"};
    // The markers are looked for past the white space at both ends of the selection, and they
    // alone are removed: the two spaces on each side stay.
    QTest::newRow("uncomment markers inside white space")
        << QStringList{"  /*abc", "def*/  "} << Penna::Range(0, 0, 1, 7) << 1 << -1 << false
        << QStringList{"  abc", "def  "};
    QTest::newRow("uncomment selection ending at column 0")
        << QStringList{"/*abc*/", "x"} << Penna::Range(0, 0, 1, 0) << 1 << -1 << false << QStringList{"abc", "x"};
    QTest::newRow("uncomment markers that share a character")
        << QStringList{"/*/"} << Penna::Range(0, 0, 0, 3) << 0 << -1 << false << QStringList{"/*/"};
    // Behind the indentation the marker goes in as "//" with no space, whereas at column 0 it is
    // "// ".
    QTest::newRow("after the indentation")
        << QStringList{"    int x;"} << none << 0 << 1 << true << QStringList{"    //int x;"};
    QTest::newRow("after the indentation, blank line")
        << QStringList{"   "} << none << 0 << 1 << true << QStringList{"   "};
    QTest::newRow("toggle a line in start and end markers")
        << QStringList{"/* abc */"} << none << 0 << 0 << false << QStringList{"abc"};
    QTest::newRow("toggle uncommented selection comments it") << QStringList{"a", "b", "c"} << Penna::Range(0, 0, 2, 0)
                                                              << 1 << 0 << false << QStringList{"// a", "// b", "c"};
    QTest::newRow("line outside the document") << QStringList{"a"} << none << 4 << 1 << false << QStringList{"a"};
}

void ZazodCommentTest::comment()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Range, selection);
    QFETCH(int, line);
    QFETCH(int, change);
    QFETCH(bool, afterIndentation);
    QFETCH(QStringList, expected);
    if (afterIndentation)
        m_doc->buffer().setHighlighting(m_afterIndentation->get());
    fill(*m_doc, lines);
    if (selection.isValid())
        m_view->setSelection(selection);
    m_doc->comment(m_view, uint(line), 0, change);
    QCOMPARE(linesOf(*m_doc), expected);
}

void ZazodCommentTest::toggleTwiceRestores_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Range>("selection");
    QTest::newRow("line") << QStringList{"int x;"} << Penna::Range::invalid();
    QTest::newRow("whole lines") << QStringList{"a", "b", "c"} << Penna::Range(0, 0, 2, 0);
}

void ZazodCommentTest::toggleTwiceRestores()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Range, selection);
    fill(*m_doc, lines);
    if (selection.isValid())
        m_view->setSelection(selection);
    m_doc->comment(m_view, 0, 0, 0);
    // Without this check a comment() that does nothing would pass the test, as the lines would
    // match at the end.
    QVERIFY2(linesOf(*m_doc) != lines,
             qPrintable(QStringLiteral("lines unchanged: %1").arg(lines.join(QLatin1Char('|')))));
    // Commenting has moved the text, so the same whole lines are selected again before toggling
    // back.
    if (selection.isValid())
        m_view->setSelection(selection);
    m_doc->comment(m_view, 0, 0, 0);
    QCOMPARE(linesOf(*m_doc), lines);
}

void ZazodCommentTest::staticWordWrapHeldOff()
{
    ZazodDocumentConfig *global = ZazodDocumentConfig::global();
    // The global settings outlive the test, so the old values are kept to be put back at the end.
    const bool wrapBefore = global->wordWrap();
    const int columnBefore = global->wordWrapAt();
    global->setWordWrap(true);
    global->setWordWrapAt(10);

    // The text has 11 characters, already past the limit of 10, and 14 with the marker. Wrapping
    // during comment() would split it at a space, so a single line proves that wrapping was held
    // off.
    const QString longLine = QStringLiteral("aaaa bbbb c");
    fill(*m_doc, {longLine});
    m_doc->comment(m_view, 0, 0, 1);
    QCOMPARE(linesOf(*m_doc), QStringList{"// " + longLine});
    QVERIFY(m_doc->config()->wordWrap());

    // Wrapping works again for the next edit.
    QVERIFY(m_doc->insertText(Penna::Cursor(0, m_doc->lineLength(0)), QStringLiteral(" dddd eeee")));
    QVERIFY2(m_doc->lines() > 1, qPrintable(linesOf(*m_doc).join(QLatin1Char('|'))));

    // The document still follows the global setting: nothing was set on it.
    global->setWordWrap(false);
    QVERIFY(!m_doc->config()->wordWrap());

    global->setWordWrap(wrapBefore);
    global->setWordWrapAt(columnBefore);
}

void ZazodCommentTest::nonSpacePositions_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<Penna::Cursor>("from");
    QTest::addColumn<bool>("found");
    QTest::addColumn<Penna::Cursor>("to");
    // lines "  a ", "   ", "b"
    QTest::newRow("next on the line") << true << Penna::Cursor(0, 0) << true << Penna::Cursor(0, 2);
    QTest::newRow("next over a blank line") << true << Penna::Cursor(0, 3) << true << Penna::Cursor(2, 0);
    QTest::newRow("next at the end") << true << Penna::Cursor(2, 1) << false << Penna::Cursor(-1, -1);
    QTest::newRow("next from outside") << true << Penna::Cursor(7, 0) << false << Penna::Cursor(-1, -1);
    QTest::newRow("previous over a blank line") << false << Penna::Cursor(1, 2) << true << Penna::Cursor(0, 2);
    QTest::newRow("previous past the line end") << false << Penna::Cursor(0, 9) << true << Penna::Cursor(0, 2);
    QTest::newRow("previous at the start") << false << Penna::Cursor(0, 1) << false << Penna::Cursor(0, -1);
    QTest::newRow("previous from outside") << false << Penna::Cursor(5, 0) << false << Penna::Cursor(-1, -1);
}

void ZazodCommentTest::nonSpacePositions()
{
    QFETCH(bool, forward);
    QFETCH(Penna::Cursor, from);
    QFETCH(bool, found);
    QFETCH(Penna::Cursor, to);
    fill(*m_doc, {QStringLiteral("  a "), QStringLiteral("   "), QStringLiteral("b")});
    // Both searches change line and column in place, so the start is copied and the result is read
    // from the copies, also when they return false.
    int line = from.line();
    int column = from.column();
    const bool ok = forward ? m_doc->nextNonSpaceCharPos(line, column) : m_doc->previousNonSpaceCharPos(line, column);
    QCOMPARE(ok, found);
    QCOMPARE(Penna::Cursor(line, column), to);
}

QTEST_MAIN(ZazodCommentTest)

#include "orvikcommenttest.moc"
