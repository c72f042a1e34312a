// The format ranges of a line: highlighting runs, attributed moving ranges
// and the selection swept into one list, with their merge order and blending.

#include "orvikrenderrange.h"
#include "orviktextrange.h"
#include "renderfixture.h"

#include <vcolorutils.h>

#include <QTest>

#include <limits>

typedef QVector<QTextLayout::FormatRange> Formats;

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

private:
    static Penna::Attribute::Ptr colored(const QColor &foreground, const QColor &background = QColor());
    static QString describe(const Formats &formats);
};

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
    QStringList parts;
    for (const QTextLayout::FormatRange &r : formats)
        parts.append(QStringLiteral("%1+%2").arg(r.start).arg(r.length));
    return parts.join(QLatin1Char(' '));
}

void ZazodRenderRangeTest::plainLine()
{
    RenderFixture::Setup s({QStringLiteral("plain text")}, true);
    QVERIFY(s.renderer->decorationsForLine(s.doc.zazodTextLine(0), 0).isEmpty());
    // Without a selection nothing is selected either.
    QVERIFY(s.renderer->decorationsForLine(s.doc.zazodTextLine(0), 0, true).isEmpty());
}

void ZazodRenderRangeTest::selectionOnly_data()
{
    QTest::addColumn<Penna::Range>("selection");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("ranges");

    QTest::newRow("columns 2 to 5") << Penna::Range(0, 2, 0, 5) << 0 << "2+3";
    QTest::newRow("on to the next line") << Penna::Range(0, 3, 1, 2) << 0 << "3+8";
    QTest::newRow("from the line before") << Penna::Range(0, 3, 1, 2) << 1 << "0+2";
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
    for (const QTextLayout::FormatRange &r : formats)
        QCOMPARE(r.format.background().color(), s.renderer->config()->selectionColor());
}

void ZazodRenderRangeTest::depthAndNesting_data()
{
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
    QTest::newRow("deeper inner loses")
        << Penna::Range(0, 0, 0, 10) << qreal(0) << Penna::Range(0, 3, 0, 5) << qreal(2) << "0+3 3+2 5+5"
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
    Zazod::TextRange a(s.doc.buffer(), first, Penna::MovingRange::DoNotExpand);
    a.setAttribute(colored(Qt::red));
    a.setZDepth(firstDepth);
    Zazod::TextRange b(s.doc.buffer(), second, Penna::MovingRange::DoNotExpand);
    b.setAttribute(colored(Qt::blue));
    b.setZDepth(secondDepth);

    const Formats formats = s.renderer->decorationsForLine(s.doc.zazodTextLine(0), 0);
    QCOMPARE(describe(formats), ranges);
    QString colours;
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
    range.setZDepth(-10);
    s.view->setSelection(Penna::Range(0, 4, 0, 6));

    const Formats formats = s.renderer->decorationsForLine(s.doc.zazodTextLine(0), 0, true);
    QCOMPARE(describe(formats), QStringLiteral("4+2"));
    QCOMPARE(formats.at(0).format.background().color(), QColor(0, 200, 0));
}

void ZazodRenderRangeTest::mergeAttributes_data()
{
    QTest::addColumn<QColor>("baseBackground");
    QTest::addColumn<QColor>("addBackground");
    QTest::addColumn<QColor>("expected");

    QColor halfBlue(0, 0, 255, 128);
    QTest::newRow("half-transparent is blended")
        << QColor(255, 255, 255) << halfBlue << VColorUtils::mix(QColor(255, 255, 255), QColor(0, 0, 255), 128 / 255.0);
    QTest::newRow("opaque replaces") << QColor(255, 255, 255) << QColor(0, 0, 255) << QColor(0, 0, 255);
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
    QCOMPARE(fgBase->foreground().color(), VColorUtils::mix(QColor(255, 255, 255), QColor(0, 0, 255), 128 / 255.0));
}

void ZazodRenderRangeTest::blendedRangeBackground()
{
    RenderFixture::Setup s({QStringLiteral("0123456789")});
    Zazod::TextRange run(s.doc.buffer(), Penna::Range(0, 0, 0, 10), Penna::MovingRange::DoNotExpand);
    run.setAttribute(colored(QColor(), QColor(255, 255, 255)));
    run.setZDepth(1);
    Zazod::TextRange match(s.doc.buffer(), Penna::Range(0, 2, 0, 4), Penna::MovingRange::DoNotExpand);
    match.setAttribute(colored(QColor(), QColor(255, 0, 0, 64)));

    const Formats formats = s.renderer->decorationsForLine(s.doc.zazodTextLine(0), 0);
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
    s.doc.config()->setTabWidth(4);
    s.view->setBlockSelection(true);
    // Virtual columns 5 to 7 of every line.
    s.view->setSelection(Penna::Range(0, 2, 2, 7));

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
    Zazod::TextRange other(s.doc.buffer(), Penna::Range(0, 6, 0, 8), Penna::MovingRange::DoNotExpand);
    other.setAttribute(attribute);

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
    Zazod::TextLine line(new Zazod::TextLineData(QStringLiteral("0123456789")));
    line->addAttribute(Zazod::TextLineData::Attribute(0, 4, 0));
    QVERIFY(s.renderer->decorationsForLine(line, 0).isEmpty());

    line->addAttribute(Zazod::TextLineData::Attribute(4, 3, 1));
    line->addAttribute(Zazod::TextLineData::Attribute(7, 0, 2));
    line->addAttribute(Zazod::TextLineData::Attribute(7, 3, 0));
    const Formats formats = s.renderer->decorationsForLine(line, 0);
    QCOMPARE(describe(formats), QStringLiteral("4+3"));
    QCOMPARE(QTextFormat(formats.at(0).format), QTextFormat(*s.renderer->specificAttribute(1)));
}

void ZazodRenderRangeTest::noView()
{
    RenderFixture::Setup s({QStringLiteral("0123456789")});
    QVERIFY(!s.renderer->view());
    QVERIFY(s.renderer->decorationsForLine(s.doc.zazodTextLine(0), 0, true).isEmpty());
    QVERIFY(s.renderer->decorationsForLine(Zazod::TextLine(), 0, true).isEmpty());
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

    const int far = std::numeric_limits<int>::max();
    QTest::newRow("before the first") << Penna::Cursor(0, 0) << Penna::Cursor(0, 2) << false;
    QTest::newRow("in the first") << Penna::Cursor(0, 3) << Penna::Cursor(0, 4) << true;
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
    range.advanceTo(pos);
    QCOMPARE(range.nextBoundary(), boundary);
    QCOMPARE(bool(range.currentAttribute()), attribute);
    QVERIFY(!range.isReady());
}

QTEST_MAIN(ZazodRenderRangeTest)

#include "orvikrenderrangetest.moc"
