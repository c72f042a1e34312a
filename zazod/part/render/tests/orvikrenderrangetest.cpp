// The format ranges of a line: highlighting runs, attributed moving ranges
// and the selection swept into one list, with their merge order and blending.

#include "orvikrenderrange.h"
#include "orviktextrange.h"
#include "renderfixture.h"

#include <vcolorutils.h>

#include <QTest>

#include <limits>

typedef QVector<QTextLayout::FormatRange> Formats;

// QTest pairs each slot with the slot of the same name plus _data and runs it once per row, and
// every test builds its own fixture or range objects, so no test depends on another having run.
class ZazodRenderRangeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainLine();
    void selectionOnly_data();
    void selectionOnly();
    void depthAndNesting_data();
    void depthAndNesting();
    void selectionMergedLast();
    void mergeAttributes_data();
    void mergeAttributes();
    void blendedRangeBackground();
    void printerFriendlyLeavesViewRanges();
    void blockSelectionFollowsVirtualColumns();
    void dynamicAttributes_data();
    void dynamicAttributes();
    void attributeZeroRuns();
    void noView();
    void normalRenderRange_data();
    void normalRenderRange();
    void renderRangeListSweep_data();
    void renderRangeListSweep();

private:
    // Leaving out the background passes an invalid QColor, which stands for a property that is not
    // set at all.
    static Penna::Attribute::Ptr colored(const QColor &foreground, const QColor &background = QColor());
    static QString describe(const Formats &formats);
};

// An invalid colour leaves the property unset instead of setting black. The merge tests rely on
// this, because an unset brush and a set one are merged differently.
Penna::Attribute::Ptr ZazodRenderRangeTest::colored(const QColor &foreground, const QColor &background)
{
    Penna::Attribute::Ptr a(new Penna::Attribute());
    if (foreground.isValid())
        a->setForeground(foreground);
    if (background.isValid())
        a->setBackground(background);
    return a;
}

// "start+length" for each range, space separated.
QString ZazodRenderRangeTest::describe(const Formats &formats)
{
    // An empty list gives an empty string, which is how the data rows write "no ranges".
    QStringList parts;
    for (const QTextLayout::FormatRange &r : formats)
        parts.append(QStringLiteral("%1+%2").arg(r.start).arg(r.length));
    return parts.join(QLatin1Char(' '));
}

void ZazodRenderRangeTest::plainLine()
{
    // The second argument gives the fixture a view, so the second check below runs with a view
    // whose selection was never set, not with the view missing.
    RenderFixture::Setup s({QStringLiteral("plain text")}, true);
    QCOMPARE(s.renderer->decorationsForLine(s.doc.zazodTextLine(0), 0).size(), 0);
    // Without a selection nothing is selected either.
    QCOMPARE(s.renderer->decorationsForLine(s.doc.zazodTextLine(0), 0, true).size(), 0);
}

void ZazodRenderRangeTest::selectionOnly_data()
{
    QTest::addColumn<Penna::Range>("selection");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("ranges");

    // The end column is exclusive, so 2 to 5 covers three characters and reads "2+3".
    QTest::newRow("columns 2 to 5") << Penna::Range(0, 2, 0, 5) << 0 << "2+3";
    // The text has 10 characters, so 7 are left from column 3, yet the length is 8: a selection
    // that goes on to the next line runs one column past the last character.
    QTest::newRow("on to the next line") << Penna::Range(0, 3, 1, 2) << 0 << "3+8";
    QTest::newRow("from the line before") << Penna::Range(0, 3, 1, 2) << 1 << "0+2";
    // "second" has 6 characters. The row expects 7, again because the selection goes on beyond the
    // end of the line.
    QTest::newRow("whole middle line") << Penna::Range(0, 3, 2, 1) << 1 << "0+7";
    QTest::newRow("other lines") << Penna::Range(1, 0, 1, 3) << 0 << "";
}

void ZazodRenderRangeTest::selectionOnly()
{
    QFETCH(Penna::Range, selection);
    QFETCH(int, line);
    QFETCH(QString, ranges);

    RenderFixture::Setup s({QStringLiteral("plain text"), QStringLiteral("second"), QStringLiteral("third")}, true);
    s.view->setSelection(selection);
    const Formats formats = s.renderer->decorationsForLine(s.doc.zazodTextLine(line), line, true);
    QCOMPARE(describe(formats), ranges);
    // For the row without ranges this loop has nothing to check, so the string comparison above is
    // what proves that the line stays bare.
    for (const QTextLayout::FormatRange &r : formats)
        QCOMPARE(r.format.background().color(), s.renderer->config()->selectionColor());
}

void ZazodRenderRangeTest::depthAndNesting_data()
{
    // The rows fix two rules: the lower depth wins wherever two ranges overlap, and at equal depth
    // the nested range wins whichever of the two was created first.
    QTest::addColumn<Penna::Range>("first");
    QTest::addColumn<qreal>("firstDepth");
    QTest::addColumn<Penna::Range>("second");
    QTest::addColumn<qreal>("secondDepth");
    QTest::addColumn<QString>("ranges");
    // The colour of each range: r (first), b (second).
    QTest::addColumn<QString>("winners");

    QTest::newRow("same text, depth 0 over 1")
        << Penna::Range(0, 2, 0, 6) << qreal(0) << Penna::Range(0, 2, 0, 6) << qreal(1) << "2+4" << "r";
    QTest::newRow("same text, depth 1 under 0")
        << Penna::Range(0, 2, 0, 6) << qreal(1) << Penna::Range(0, 2, 0, 6) << qreal(0) << "2+4" << "b";
    QTest::newRow("inner wins at equal depth")
        << Penna::Range(0, 0, 0, 10) << qreal(0) << Penna::Range(0, 3, 0, 5) << qreal(0) << "0+3 3+2 5+5"
        << "rbr";
    QTest::newRow("inner given first still wins")
        << Penna::Range(0, 3, 0, 5) << qreal(0) << Penna::Range(0, 0, 0, 10) << qreal(0) << "0+3 3+2 5+5"
        << "brb";
    // The inner range loses its colour but still splits the line. Its start at 3 and its end at 5
    // remain boundaries, so there are three pieces, all in the first range's colour.
    QTest::newRow("deeper inner loses") << Penna::Range(0, 0, 0, 10) << qreal(0) << Penna::Range(0, 3, 0, 5) << qreal(2)
                                        << "0+3 3+2 5+5"
                                        << "rrr";
}

void ZazodRenderRangeTest::depthAndNesting()
{
    QFETCH(Penna::Range, first);
    QFETCH(qreal, firstDepth);
    QFETCH(Penna::Range, second);
    QFETCH(qreal, secondDepth);
    QFETCH(QString, ranges);
    QFETCH(QString, winners);

    RenderFixture::Setup s({QStringLiteral("0123456789")});
    // The ranges are built on the fixture's buffer and declared after the fixture, so they are
    // destroyed before it. Keep this order when adding ranges.
    Zazod::TextRange a(s.doc.buffer(), first, Penna::MovingRange::DoNotExpand);
    a.setAttribute(colored(Qt::red));
    a.setZDepth(firstDepth);
    Zazod::TextRange b(s.doc.buffer(), second, Penna::MovingRange::DoNotExpand);
    b.setAttribute(colored(Qt::blue));
    b.setZDepth(secondDepth);

    const Formats formats = s.renderer->decorationsForLine(s.doc.zazodTextLine(0), 0);
    QCOMPARE(describe(formats), ranges);
    QString colours;
    // Anything that is not red counts as b, so a piece with no foreground would read as b too. The
    // comparison of the pieces above keeps stray ones out.
    for (const QTextLayout::FormatRange &r : formats)
        colours += r.format.foreground().color() == QColor(Qt::red) ? QLatin1Char('r') : QLatin1Char('b');
    QCOMPARE(colours, winners);
}

void ZazodRenderRangeTest::selectionMergedLast()
{
    RenderFixture::Setup s({QStringLiteral("0123456789")}, true);
    s.renderer->config()->setSelectionColor(QColor(0, 200, 0));
    Zazod::TextRange range(s.doc.buffer(), Penna::Range(0, 0, 0, 10), Penna::MovingRange::DoNotExpand);
    range.setAttribute(colored(Qt::red, Qt::yellow));
    // The lower depth wins between ranges, so -10 puts this one ahead of ordinary ranges. The
    // selection's colour must still come out on top.
    range.setZDepth(-10);
    s.view->setSelection(Penna::Range(0, 4, 0, 6));

    const Formats formats = s.renderer->decorationsForLine(s.doc.zazodTextLine(0), 0, true);
    // The range covers all ten columns, but with the last argument true just the selected part is
    // returned: 4 to 6 gives "4+2", and the pieces on both sides are left out.
    QCOMPARE(describe(formats), QStringLiteral("4+2"));
    QCOMPARE(formats.at(0).format.background().color(), QColor(0, 200, 0));
}

void ZazodRenderRangeTest::mergeAttributes_data()
{
    QTest::addColumn<QColor>("baseBackground");
    QTest::addColumn<QColor>("addBackground");
    QTest::addColumn<QColor>("expected");

    // An alpha of 128 out of 255 is a share of about 0.5, so over white the blend lies about half
    // way to blue.
    QColor halfBlue(0, 0, 255, 128);
    QTest::newRow("half-transparent is blended")
        << QColor(255, 255, 255) << halfBlue << VColorUtils::mix(QColor(255, 255, 255), QColor(0, 0, 255), 128 / 255.0);
    QTest::newRow("opaque replaces") << QColor(255, 255, 255) << QColor(0, 0, 255) << QColor(0, 0, 255);
    // With no background below, the added colour is taken as it is and keeps its alpha of 128.
    QTest::newRow("nothing to blend over") << QColor() << halfBlue << halfBlue;
    QTest::newRow("nothing added") << QColor(1, 2, 3) << QColor() << QColor(1, 2, 3);
}

void ZazodRenderRangeTest::mergeAttributes()
{
    QFETCH(QColor, baseBackground);
    QFETCH(QColor, addBackground);
    QFETCH(QColor, expected);

    const Penna::Attribute::Ptr base = colored(Qt::black, baseBackground);
    const Penna::Attribute::Ptr add = colored(QColor(), addBackground);
    // Bold is set just on the added attribute and the foreground just on the base, so both must be
    // found in the base afterwards: merging changes the base in place and keeps what the other
    // leaves unset. The leading :: is needed because this slot has the same name as the free
    // function and would hide it.
    add->setFontBold(true);
    ::mergeAttributes(base, add);
    QCOMPARE(base->background().color(), expected);
    QVERIFY(base->fontBold());
    QCOMPARE(base->foreground().color(), QColor(Qt::black));

    // The foreground blends the same way.
    const Penna::Attribute::Ptr fgBase = colored(QColor(255, 255, 255));
    ::mergeAttributes(fgBase, colored(QColor(0, 0, 255, 128)));
    QCOMPARE(fgBase->foreground().color(), VColorUtils::mix(QColor(255, 255, 255), QColor(0, 0, 255), 128 / 255.0));

    ::mergeAttributes(fgBase, Penna::Attribute::Ptr());
    // Merging a null attribute is allowed and leaves the base as the previous merge made it.
    QCOMPARE(fgBase->foreground().color(), VColorUtils::mix(QColor(255, 255, 255), QColor(0, 0, 255), 128 / 255.0));
}

void ZazodRenderRangeTest::blendedRangeBackground()
{
    RenderFixture::Setup s({QStringLiteral("0123456789")});
    Zazod::TextRange run(s.doc.buffer(), Penna::Range(0, 0, 0, 10), Penna::MovingRange::DoNotExpand);
    run.setAttribute(colored(QColor(), QColor(255, 255, 255)));
    // Depth 1 puts this opaque run below the match, which keeps its default depth. The match is
    // therefore merged second and its translucent red is blended over the white.
    run.setZDepth(1);
    Zazod::TextRange match(s.doc.buffer(), Penna::Range(0, 2, 0, 4), Penna::MovingRange::DoNotExpand);
    match.setAttribute(colored(QColor(), QColor(255, 0, 0, 64)));

    const Formats formats = s.renderer->decorationsForLine(s.doc.zazodTextLine(0), 0);
    // The match at 2 to 4 cuts the run of ten into three pieces, and just the middle one carries
    // the blend, with a red share of 64/255, about a quarter.
    QCOMPARE(describe(formats), QStringLiteral("0+2 2+2 4+6"));
    QCOMPARE(formats.at(0).format.background().color(), QColor(255, 255, 255));
    QCOMPARE(formats.at(1).format.background().color(),
             VColorUtils::mix(QColor(255, 255, 255), QColor(255, 0, 0), 64 / 255.0));
    // The shared attributes are left as they were.
    QCOMPARE(run.attribute()->background().color(), QColor(255, 255, 255));
    QCOMPARE(match.attribute()->background().color(), QColor(255, 0, 0, 64));
}

void ZazodRenderRangeTest::printerFriendlyLeavesViewRanges()
{
    RenderFixture::Setup s({QStringLiteral("0123456789")}, true);
    // The three ranges differ in how they are tied to views: one belongs to the renderer's own
    // view, one has an attribute meant for views alone, and one has neither limit. They lie apart,
    // so the description shows which of them survive.
    Zazod::TextRange ofView(s.doc.buffer(), Penna::Range(0, 0, 0, 2), Penna::MovingRange::DoNotExpand);
    ofView.setAttribute(colored(Qt::red));
    ofView.setView(s.view->pennaView());
    Zazod::TextRange viewsOnly(s.doc.buffer(), Penna::Range(0, 3, 0, 5), Penna::MovingRange::DoNotExpand);
    viewsOnly.setAttribute(colored(Qt::red));
    viewsOnly.setAttributeOnlyForViews(true);
    Zazod::TextRange ofDocument(s.doc.buffer(), Penna::Range(0, 6, 0, 8), Penna::MovingRange::DoNotExpand);
    ofDocument.setAttribute(colored(Qt::red));

    QCOMPARE(describe(s.renderer->decorationsForLine(s.doc.zazodTextLine(0), 0)), QStringLiteral("0+2 3+2 6+2"));
    s.renderer->setPrinterFriendly(true);
    QCOMPARE(describe(s.renderer->decorationsForLine(s.doc.zazodTextLine(0), 0)), QStringLiteral("6+2"));
}

void ZazodRenderRangeTest::blockSelectionFollowsVirtualColumns()
{
    RenderFixture::Setup s({QStringLiteral("\tabcdef"), QStringLiteral("a\tbcdefgh"), QStringLiteral("0123456789")},
                           true);
    // With tabs 4 wide, column 2 of the first line is virtual column 5 (the tab fills 0 to 3, then
    // a is at 4 and b at 5). The last line has no tab, so its column 7 is virtual column 7.
    s.doc.config()->setTabWidth(4);
    s.view->setBlockSelection(true);
    // Virtual columns 5 to 7 of every line.
    s.view->setSelection(Penna::Range(0, 2, 2, 7));

    // Each line translates virtual 5 to 7 back to its own columns. Here b and c sit at 5 and 6,
    // which are columns 2 and 3. In the next line "a", the tab and b fill 0 to 4, so the block
    // starts at column 3. Without tabs it is simply 5.
    QCOMPARE(describe(s.renderer->decorationsForLine(s.doc.zazodTextLine(0), 0, true)), QStringLiteral("2+2"));
    QCOMPARE(describe(s.renderer->decorationsForLine(s.doc.zazodTextLine(1), 1, true)), QStringLiteral("3+2"));
    QCOMPARE(describe(s.renderer->decorationsForLine(s.doc.zazodTextLine(2), 2, true)), QStringLiteral("5+2"));
}

void ZazodRenderRangeTest::dynamicAttributes_data()
{
    QTest::addColumn<bool>("mouseIn");
    QTest::addColumn<bool>("caretIn");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("neither") << false << false << QColor(Qt::red);
    QTest::newRow("mouse in") << true << false << QColor(Qt::green);
    QTest::newRow("caret in") << false << true << QColor(Qt::blue);
    // The caret-in attribute is looked up on the mouse-in one, which has none.
    QTest::newRow("both") << true << true << QColor(Qt::green);
}

void ZazodRenderRangeTest::dynamicAttributes()
{
    QFETCH(bool, mouseIn);
    QFETCH(bool, caretIn);
    QFETCH(QColor, expected);

    RenderFixture::Setup s({QStringLiteral("0123456789")}, true);
    Zazod::TextRange range(s.doc.buffer(), Penna::Range(0, 2, 0, 4), Penna::MovingRange::DoNotExpand);
    const Penna::Attribute::Ptr attribute = colored(Qt::red);
    attribute->setDynamicAttribute(Penna::Attribute::ActivateMouseIn, colored(Qt::green));
    attribute->setDynamicAttribute(Penna::Attribute::ActivateCaretIn, colored(Qt::blue));
    range.setAttribute(attribute);
    // This range shares the attribute object but is never reported as active. It has to stay red,
    // which shows that activation belongs to the range and not to the attribute.
    Zazod::TextRange other(s.doc.buffer(), Penna::Range(0, 6, 0, 8), Penna::MovingRange::DoNotExpand);
    other.setAttribute(attribute);

    // The active ranges are handed to the view directly, so the test needs no mouse or caret
    // movement.
    if (mouseIn)
        s.view->setRangesIn(Penna::Attribute::ActivateMouseIn, {&range});
    if (caretIn)
        s.view->setRangesIn(Penna::Attribute::ActivateCaretIn, {&range});
    const Formats formats = s.renderer->decorationsForLine(s.doc.zazodTextLine(0), 0);
    QCOMPARE(describe(formats), QStringLiteral("2+2 6+2"));
    QCOMPARE(formats.at(0).format.foreground().color(), expected);
    QCOMPARE(formats.at(1).format.foreground().color(), QColor(Qt::red));
}

void ZazodRenderRangeTest::attributeZeroRuns()
{
    RenderFixture::Setup s({QStringLiteral("0123456789")});
    // This line is built by hand and is not the document's own, so its runs are exactly the ones
    // added here. An attribute takes start, length and value.
    Zazod::TextLine line(new Zazod::TextLineData(QStringLiteral("0123456789")));
    line->addAttribute(Zazod::TextLineData::Attribute(0, 4, 0));
    QCOMPARE(s.renderer->decorationsForLine(line, 0).size(), 0);

    // Of the runs added here just the first may show. The second has no length and the third has
    // value 0, which like the run at the start of the line produces no range.
    line->addAttribute(Zazod::TextLineData::Attribute(4, 3, 1));
    line->addAttribute(Zazod::TextLineData::Attribute(7, 0, 2));
    line->addAttribute(Zazod::TextLineData::Attribute(7, 3, 0));
    const Formats formats = s.renderer->decorationsForLine(line, 0);
    QCOMPARE(describe(formats), QStringLiteral("4+3"));
    // Both sides are reduced to QTextFormat, the base they share, so that its comparison of all
    // properties can be used.
    QCOMPARE(QTextFormat(formats.at(0).format), QTextFormat(*s.renderer->specificAttribute(1)));
}

void ZazodRenderRangeTest::noView()
{
    RenderFixture::Setup s({QStringLiteral("0123456789")});
    QVERIFY(!s.renderer->view());
    QCOMPARE(s.renderer->decorationsForLine(s.doc.zazodTextLine(0), 0, true).size(), 0);
    // A null line is accepted as well and gives an empty list.
    QCOMPARE(s.renderer->decorationsForLine(Zazod::TextLine(), 0, true).size(), 0);
    // The starting values are the reverse of the expected ones, so the checks show that both are
    // written even though the call returns false.
    int start = 1;
    int end = 0;
    QVERIFY(!s.renderer->getSelectionBounds(0, 10, start, end));
    QCOMPARE(start, 0);
    QCOMPARE(end, 1);
}

void ZazodRenderRangeTest::normalRenderRange_data()
{
    QTest::addColumn<Penna::Cursor>("pos");
    QTest::addColumn<Penna::Cursor>("boundary");
    QTest::addColumn<bool>("attribute");

    // A boundary at the largest line and column means that nothing more is to come. It compares
    // greater than any real position, so taking the minimum over several sources needs no special
    // case.
    const int far = std::numeric_limits<int>::max();
    QTest::newRow("before the first") << Penna::Cursor(0, 0) << Penna::Cursor(0, 2) << false;
    QTest::newRow("in the first") << Penna::Cursor(0, 3) << Penna::Cursor(0, 4) << true;
    // The end is exclusive: at column 4 the first range is already over, so there is no attribute
    // and the next boundary is the start of the second range at 6.
    QTest::newRow("at the end of the first") << Penna::Cursor(0, 4) << Penna::Cursor(0, 6) << false;
    QTest::newRow("in the second") << Penna::Cursor(0, 7) << Penna::Cursor(1, 0) << true;
    QTest::newRow("after all") << Penna::Cursor(1, 0) << Penna::Cursor(far, far) << false;
}

void ZazodRenderRangeTest::normalRenderRange()
{
    QFETCH(Penna::Cursor, pos);
    QFETCH(Penna::Cursor, boundary);
    QFETCH(bool, attribute);

    NormalRenderRange range;
    range.addRange(new Penna::Range(0, 2, 0, 4), colored(Qt::red));
    range.addRange(new Penna::Range(0, 6, 1, 0), colored(Qt::blue));
    // A single step from the fresh state goes straight to the position, so for the last row both
    // ranges are passed at once.
    range.advanceTo(pos);
    QCOMPARE(range.nextBoundary(), boundary);
    QCOMPARE(bool(range.currentAttribute()), attribute);
    // This holds even for the row after all ranges: a source of this kind does not report itself
    // ready when it has run out, so a list does not drop it.
    QVERIFY(!range.isReady());
}

namespace
{
// A source of another kind than the plain ranges: the list has to advance it
// at every step. It covers one stretch and is ready from a given column on.
class ReadyingRenderRange : public ZazodRenderRange
{
public:
    ReadyingRenderRange(int start, int end, int readyAt, const Penna::Attribute::Ptr &attribute, bool *deleted)
        : m_start(start)
        , m_end(end)
        , m_readyAt(readyAt)
        , m_attribute(attribute)
        , m_deleted(deleted)
    {
    }
    // Records the deletion through the caller's flag, so that flag has to outlive this object.
    ~ReadyingRenderRange() override { *m_deleted = true; }

    Penna::Cursor nextBoundary() const override { return m_boundary; }
    // The boundary is worked out anew from the position, with no state carried over from earlier
    // calls. With the stretch 2 to 8 it is column 2 at position 0, column 8 at position 5, and the
    // far end from 8 on.
    bool advanceTo(const Penna::Cursor &pos) override
    {
        m_pos = pos.column();
        const int far = std::numeric_limits<int>::max();
        m_boundary = m_pos < m_start ? Penna::Cursor(0, m_start)
                     : m_pos < m_end ? Penna::Cursor(0, m_end)
                                     : Penna::Cursor(far, far);
        return false;
    }
    Penna::Attribute::Ptr currentAttribute() const override
    {
        return m_start <= m_pos && m_pos < m_end ? m_attribute : Penna::Attribute::Ptr();
    }
    bool isReady() const override { return m_pos >= m_readyAt; }

private:
    int m_start;
    int m_end;
    int m_readyAt;
    // Before the first advance the position lies left of every column, so the source has no
    // attribute and is not ready.
    int m_pos = -1;
    Penna::Cursor m_boundary;
    Penna::Attribute::Ptr m_attribute;
    bool *m_deleted;
};
}

void ZazodRenderRangeTest::renderRangeListSweep_data()
{
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<bool>("withReadying");

    // Going up to 32 passes the last end of all the rows, 30, so the state with nothing left is
    // covered too.
    QList<int> everyColumn;
    for (int column = 0; column <= 32; ++column)
        everyColumn.append(column);

    QTest::newRow("apart") << QStringLiteral("0-3 5-8 10-12") << everyColumn << false;
    // Three stretches start at column 4. Five cover that column, and the last in the list, 4-6,
    // must win with the nearest boundary at 5.
    QTest::newRow("nested and overlapping") << QStringLiteral("0-20 2-6 4-12 4-5 15-30 4-6") << everyColumn << false;
    // The step from 1 to 13 passes the starts and ends of 2-6, 4-12 and 4-5 without stopping at
    // any of them, so the list must not count on being advanced boundary by boundary.
    QTest::newRow("jumping over boundaries")
        << QStringLiteral("0-20 2-6 4-12 4-5 15-30") << QList<int>{1, 13, 14, 29, 31} << false;
    // The positions fall back from 10 to 3 and from 25 to 1, and 1 is repeated, so ranges already
    // passed have to become current again.
    QTest::newRow("going back") << QStringLiteral("0-20 2-6 4-12 4-5 15-30") << QList<int>{0, 5, 10, 3, 4, 25, 1, 1, 16}
                                << false;
    QTest::newRow("a source of another kind, ready at 9") << QStringLiteral("0-4 6-10 7-20") << everyColumn << true;
}

// Every range covers one stretch, so at each position the expected answers
// follow from the stretches alone: the soonest start or end after the
// position, and the last range in the list that covers it wins.
void ZazodRenderRangeTest::renderRangeListSweep()
{
    QFETCH(QString, ranges);
    QFETCH(QList<int>, positions);
    QFETCH(bool, withReadying);

    struct Stretch {
        int start;
        int end;
    };
    QVector<Stretch> stretches;
    RenderRangeList list;
    for (const QString &part : ranges.split(QLatin1Char(' '))) {
        const Stretch stretch{part.section(QLatin1Char('-'), 0, 0).toInt(), part.section(QLatin1Char('-'), 1).toInt()};
        NormalRenderRange *range = new NormalRenderRange();
        // The red channel holds the place in the list counted from 1, so the colour that comes out
        // names the winner. The size is read before the stretch is appended. The value 100 is kept
        // for the source of the other kind.
        range->addRange(new Penna::Range(0, stretch.start, 0, stretch.end),
                        colored(QColor(stretches.size() + 1, 0, 0)));
        list.append(range);
        stretches.append(stretch);
    }
    const int readyAt = 9;
    bool readyingDeleted = false;
    if (withReadying) {
        // Between the plain ones, so that removing it shifts those after it.
        const Stretch stretch{2, 8};
        list.insert(1, new ReadyingRenderRange(stretch.start, stretch.end, readyAt, colored(QColor(100, 0, 0)),
                                               &readyingDeleted));
    }

    const int far = std::numeric_limits<int>::max();
    for (int column : positions) {
        const Penna::Cursor pos(0, column);
        list.advanceTo(pos);
        // This looks at the column alone, which is right as long as the positions only rise: a
        // source that was removed would not come back if the sweep went backwards.
        const bool readyingLeft = withReadying && column < readyAt;

        Penna::Cursor boundary(far, far);
        int winner = -1;
        // Adds one stretch to the expected answers. The calls have to follow the list's order,
        // because a later covering stretch overwrites the winner.
        const auto take = [&](const Stretch &stretch, int colour) {
            const Penna::Cursor b = column < stretch.start ? Penna::Cursor(0, stretch.start)
                                    : column < stretch.end ? Penna::Cursor(0, stretch.end)
                                                           : Penna::Cursor(far, far);
            boundary = std::min(boundary, b);
            if (stretch.start <= column && column < stretch.end)
                winner = colour;
        };
        for (int i = 0; i < stretches.size(); ++i) {
            take(stretches.at(i), i + 1);
            // Mirrors the insertion at index 1, after the first plain range. At column 5 the
            // source wins with 100, while at 6 the plain range 6-10 behind it takes over with 2.
            if (i == 0 && readyingLeft)
                take(Stretch{2, 8}, 100);
        }

        // Names the column in a failure message, since one data row checks many positions.
        const QByteArray where = QByteArray::number(column);
        QVERIFY2(list.size() == stretches.size() + (readyingLeft ? 1 : 0), where);
        // Leaving the list is not enough: a source that has become ready must also be deleted by
        // it, and not before column 9.
        QVERIFY2(readyingDeleted == (withReadying && !readyingLeft), where);
        QVERIFY2(list.nextBoundary() == boundary, where);
        QVERIFY2(list.hasAttribute() == (winner != -1), where);
        const Penna::Attribute::Ptr attribute = list.generateAttribute();
        // The generated attribute is null exactly where no stretch covers the column, in step with
        // hasAttribute().
        QVERIFY2(bool(attribute) == (winner != -1), where);
        if (attribute)
            QVERIFY2(attribute->foreground().color().red() == winner, where);
    }
    // The ranges still in the list are left for the test to delete. The one that became ready is
    // no longer among them, so it is not deleted twice.
    qDeleteAll(list);
}

// The generated main creates the application object before any test runs, which the fixture's
// fonts need. The moc output is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(ZazodRenderRangeTest)

#include "orvikrenderrangetest.moc"
