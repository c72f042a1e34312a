// What the renderer asks of a view about its selection: whether a line's end
// is selected, whether a line has or is the selection.

#include "documentfixture.h"
#include "orvikdocument.h"
#include "orvikview.h"

#include <QTest>

// Checks two groups of answers that a view gives about its selection, both on a new document of
// five ten-character lines. Each _data function declares columns and rows, and Qt Test runs the
// function of the same name once per row; that function fetches the columns by name and type, so
// the two must be changed together. The document is declared before the view that points to it and
// so outlives it.
class ZazodViewRendererTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineEndSelected_data();
    void lineEndSelected();
    void lineSelection_data();
    void lineSelection();
};

void ZazodViewRendererTest::lineEndSelected_data()
{
    QTest::addColumn<Penna::Range>("selection");
    QTest::addColumn<bool>("block");
    QTest::addColumn<Penna::Cursor>("lineEnd");
    QTest::addColumn<bool>("selected");

    const Penna::Range sel(1, 4, 3, 2);
    QTest::newRow("end of a middle line") << sel << false << Penna::Cursor(2, -1) << true;
    QTest::newRow("end of the start line") << sel << false << Penna::Cursor(1, -1) << true;
    QTest::newRow("wrap point after the start") << sel << false << Penna::Cursor(1, 10) << true;
    QTest::newRow("wrap point before the start") << sel << false << Penna::Cursor(1, 3) << false;
    QTest::newRow("wrap point at the start") << sel << false << Penna::Cursor(1, 4) << false;
    QTest::newRow("end of the end line") << sel << false << Penna::Cursor(3, -1) << false;
    QTest::newRow("wrap point before the end") << sel << false << Penna::Cursor(3, 2) << true;
    QTest::newRow("wrap point after the end") << sel << false << Penna::Cursor(3, 3) << false;
    QTest::newRow("line before") << sel << false << Penna::Cursor(0, -1) << false;
    QTest::newRow("line after") << sel << false << Penna::Cursor(4, -1) << false;
    QTest::newRow("block mode never") << sel << true << Penna::Cursor(2, -1) << false;
    QTest::newRow("no selection") << Penna::Range::invalid() << false << Penna::Cursor(2, -1) << false;
}

void ZazodViewRendererTest::lineEndSelected()
{
    QFETCH(Penna::Range, selection);
    QFETCH(bool, block);
    QFETCH(Penna::Cursor, lineEnd);
    QFETCH(bool, selected);

    ZazodDocument doc;
    DocumentFixture::fill(doc, QVector<QString>(5, QStringLiteral("0123456789")).toList());
    ZazodView view(&doc);
    view.setBlockSelection(block);
    view.setSelection(selection);
    QCOMPARE(view.lineEndSelected(lineEnd), selected);
}

void ZazodViewRendererTest::lineSelection_data()
{
    QTest::addColumn<Penna::Range>("selection");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("hasSelected");
    QTest::addColumn<bool>("isSelection");

    QTest::newRow("inside") << Penna::Range(1, 4, 3, 2) << 2 << true << false;
    QTest::newRow("last line") << Penna::Range(1, 4, 3, 2) << 3 << true << false;
    QTest::newRow("outside") << Penna::Range(1, 4, 3, 2) << 4 << false << false;
    QTest::newRow("one line") << Penna::Range(2, 1, 2, 5) << 2 << true << true;
    QTest::newRow("none") << Penna::Range::invalid() << 0 << false << false;
}

void ZazodViewRendererTest::lineSelection()
{
    QFETCH(Penna::Range, selection);
    QFETCH(int, line);
    QFETCH(bool, hasSelected);
    QFETCH(bool, isSelection);

    ZazodDocument doc;
    DocumentFixture::fill(doc, QVector<QString>(5, QStringLiteral("0123456789")).toList());
    ZazodView view(&doc);
    view.setSelection(selection);
    QCOMPARE(view.lineHasSelected(line), hasSelected);
    QCOMPARE(view.lineIsSelection(line), isSelection);
}

QTEST_MAIN(ZazodViewRendererTest)

#include "orvikviewrenderertest.moc"
