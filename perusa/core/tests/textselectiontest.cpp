/*
 * Checks how a press point and a current point become a text selection, and how a page turns that
 * selection into an area of rectangles. A fixture lays out three known lines of text on a page and
 * keeps a copy of the fragments' texts and rects, so expected results can be worked out apart from
 * the selection code. Points go in as normalized coordinates, Page::textArea() answers with merged
 * rects, and the tests map those back to text or compare them with rects merged by the fixture.
 * Direction, stored indexes and logging are tested on the selection alone, without a page.
 */
#include "area.h"
#include "page.h"
#include "page_p.h"
#include "textlayout.h"
#include "textpage.h"
#include "textselection.h"

#include <messagecapture.h>

#include <QLoggingCategory>
#include <QTest>

#include <limits>
#include <memory>

using namespace Perusa;

// Lets a QVariant carry the type, as the QTest data columns and QFETCH need. The macro belongs
// outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(Perusa::NormalizedPoint)

namespace
{

// Three lines on a page of 1000 by 1000, so grid columns are pixels:
// characters 8 wide and 12 high, words 6 apart, lines 18 apart from row 100.
//   "alpha beta gamma"  columns 100-224, rows 100-112
//   "delta epsilon"     columns 100-202, rows 118-130
//   "zeta eta theta"    columns 100-208, rows 136-148
class SelectionPage
{
public:
    SelectionPage()
        : page(0, 1000, 1000, Rotation0)
    {
        TextLayout layout(1000, 1000);
        layout.addColumn(
            {QStringLiteral("alpha beta gamma"), QStringLiteral("delta epsilon"), QStringLiteral("zeta eta theta")},
            100, 100);
        page.setTextPage(layout.textPage());
        // The text page must be set before this call. A null area asks for the whole page, and the
        // order of the result becomes the fragment index used by at() and area().
        const TextEntity::List words = page.words(nullptr, TextPage::IncludeOnAnyOverlap);
        for (const TextEntity *entity : words) {
            texts << entity->text();
            rects << *entity->area();
        }
        // The caller owns the entities. Their texts and rects were copied above, so nothing refers
        // to them afterwards.
        qDeleteAll(words);
    }

    // The fragment holding grid pixel (x, y), as the correction ordered them.
    int at(int x, int y) const
    {
        for (int i = 0; i < rects.count(); ++i) {
            if (rects.at(i).contains(x / 1000.0, y / 1000.0))
                return i;
        }
        // No fragment holds the point, as in a margin or between lines. area() uses its arguments
        // directly as list indexes, so this value must not be passed on to it.
        return -1;
    }

    // The area the fragments first..last make, merged as a selection is.
    RegularAreaRect area(int first, int last, const QTransform &matrix = QTransform(), int side = 0) const
    {
        // Both ends are included, and first greater than last gives an empty area.
        RegularAreaRect result;
        for (int i = first; i <= last; ++i) {
            NormalizedRect rect = rects.at(i);
            // Turn the rect before appending it: merging has to see the rects as they lie on the
            // displayed page. The default identity matrix leaves them unchanged.
            rect.transform(matrix);
            result.appendShape(rect, MergeSide(side));
        }
        return result;
    }

    // The texts of the fragments whose centres the area covers.
    QString selectedText(const RegularAreaRect *area) const
    {
        QString result;
        for (int i = 0; i < rects.count(); ++i) {
            for (const NormalizedRect &shape : *area) {
                if (shape.intersects(rects.at(i)) && shape.contains(rects.at(i).center().x, rects.at(i).center().y)) {
                    result += texts.at(i);
                    // Count a fragment once, even if a second shape covers its centre too.
                    break;
                }
            }
        }
        return result;
    }

    Page page;
    // Parallel lists: the same index in both gives one fragment. The rects are taken before any
    // rotation, so at() keeps working in unrotated pixels after the page is turned.
    QStringList texts;
    QList<NormalizedRect> rects;
};

// Converts grid pixels to normalized coordinates, so px(158, 106) is (0.158, 0.106).
NormalizedPoint px(double x, double y)
{
    return NormalizedPoint(x / 1000.0, y / 1000.0);
}

// Compares shape by shape in order, so the same rects in another order, or split differently,
// count as different.
bool sameArea(const RegularAreaRect &a, const RegularAreaRect &b)
{
    if (a.count() != b.count())
        return false;
    for (int i = 0; i < a.count(); ++i) {
        if (!(a.at(i) == b.at(i)))
            return false;
    }
    return true;
}

}

// QTest calls a slot ending in _data first to fill a table, then runs the slot of the same name
// once per row.
class TextSelectionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void direction_data();
    void direction();
    void indexesFollowDirection();
    void flipIsLogged();
    void textArea_data();
    void textArea();
    void reverseDragGivesSameArea();
    void emptySelections_data();
    void emptySelections();
    void areaFollowsRotation();
    void pointsFarOutside();
};

void TextSelectionTest::direction_data()
{
    QTest::addColumn<NormalizedPoint>("current");
    QTest::addColumn<int>("direction");

    // The press is at (0.5, 0.5). A smaller y gives 1 whatever x is; at equal y a smaller x gives
    // 1. The same point gives 0.
    QTest::newRow("above") << NormalizedPoint(0.5, 0.4) << 1;
    QTest::newRow("above and right") << NormalizedPoint(0.9, 0.4) << 1;
    QTest::newRow("level, left") << NormalizedPoint(0.4, 0.5) << 1;
    QTest::newRow("level, right") << NormalizedPoint(0.6, 0.5) << 0;
    QTest::newRow("same point") << NormalizedPoint(0.5, 0.5) << 0;
    QTest::newRow("below and left") << NormalizedPoint(0.1, 0.6) << 0;
}

void TextSelectionTest::direction()
{
    QFETCH(NormalizedPoint, current);
    QFETCH(int, direction);

    const NormalizedPoint press(0.5, 0.5);
    TextSelection selection(press, current);
    QCOMPARE(selection.direction(), direction);
    const NormalizedPoint first = direction ? current : press;
    const NormalizedPoint second = direction ? press : current;
    QCOMPARE(selection.start().x, first.x);
    QCOMPARE(selection.start().y, first.y);
    QCOMPARE(selection.end().x, second.x);
    QCOMPARE(selection.end().y, second.y);

    // Moving the current point recomputes the direction against the press.
    TextSelection moved(press, NormalizedPoint(0.9, 0.9));
    moved.end(current);
    QCOMPARE(moved.direction(), direction);
    QCOMPARE(moved.start().x, first.x);
    QCOMPARE(moved.end().y, second.y);
}

void TextSelectionTest::indexesFollowDirection()
{
    TextSelection selection(NormalizedPoint(0.5, 0.5), NormalizedPoint(0.5, 0.2));
    QCOMPARE(selection.direction(), 1);
    QCOMPARE(selection.itB(), -1);
    QCOMPARE(selection.itE(), -1);
    // Setter and getter both go through the direction, so what is written as itB reads back as itB
    // while the direction stays 1.
    selection.itB(5);
    QCOMPARE(selection.itB(), 5);
    QCOMPARE(selection.itE(), -1);
    selection.itE(9);
    QCOMPARE(selection.itE(), 9);

    // Turning the drag round swaps what the two read.
    selection.end(NormalizedPoint(0.5, 0.8));
    QCOMPARE(selection.itB(), 9);
    QCOMPARE(selection.itE(), 5);
}

void TextSelectionTest::flipIsLogged()
{
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    // Capture starts before the selection exists, so a message from its constructor would be
    // caught as well.
    VexaTest::MessageCapture capture;
    TextSelection selection(NormalizedPoint(0.5, 0.5), NormalizedPoint(0.6, 0.6));
    selection.end(NormalizedPoint(0.7, 0.7));
    QVERIFY2(capture.texts(QtDebugMsg, QStringLiteral("vexa.area.4700")).isEmpty(),
             qPrintable(capture.texts(QtDebugMsg, QStringLiteral("vexa.area.4700")).join(QLatin1Char('|'))));
    // This end moves above the press and flips the direction from 0 to 1. The next one stays above
    // it, so one message is expected, not two.
    selection.end(NormalizedPoint(0.4, 0.4));
    selection.end(NormalizedPoint(0.3, 0.3));
    QCOMPARE(capture.texts(QtDebugMsg, QStringLiteral("vexa.area.4700")),
             QStringList{QStringLiteral("changing direction in selection")});
    // Filter rules hold for the whole process; clear them so later tests start without this one.
    QLoggingCategory::setFilterRules(QString());
}

void TextSelectionTest::textArea_data()
{
    QTest::addColumn<NormalizedPoint>("press");
    QTest::addColumn<NormalizedPoint>("current");
    QTest::addColumn<QString>("selected");

    // In "beta" the letters start at columns 146, 154, 162 and 170, so 158 is the centre of "e"
    // and 174 that of "a". Both end fragments belong to the selection.
    QTest::newRow("within a line") << px(158, 106) << px(174, 106) << QStringLiteral("eta");
    QTest::newRow("over two lines") << px(158, 106) << px(158, 124) << QStringLiteral("eta gammadelta ep");
    QTest::newRow("from the left margin of a line") << px(50, 124) << px(110, 142) << QStringLiteral("delta epsilonze");
    QTest::newRow("to the right of a line's end")
        << px(158, 106) << px(600, 124) << QStringLiteral("eta gammadelta epsilon");
    QTest::newRow("from the margin to the right of a line")
        << px(50, 106) << px(600, 106) << QStringLiteral("alpha beta gamma");
    // Rows 115 and 133 lie in the gaps above and below the second line, so just that line is
    // between them, and column 150 falls in the "e" of "epsilon", columns 146 to 154.
    QTest::newRow("in the gap between lines") << px(150, 115) << px(150, 133) << QStringLiteral("e");
    // The left point is the lower one: the start is the fragment nearest to
    // it, the end the one nearest to the right point, and the range stops
    // before the start.
    QTest::newRow("upward, both off the text") << px(50, 142) << px(600, 106) << QStringLiteral("adelta epsilon");
    QTest::newRow("upward, end off the text") << px(104, 142) << px(600, 106) << QStringLiteral("adelta epsilonz");
}

void TextSelectionTest::textArea()
{
    QFETCH(NormalizedPoint, press);
    QFETCH(NormalizedPoint, current);
    QFETCH(QString, selected);

    SelectionPage fixture;
    // Lines are joined without a separator, which is why the expected strings run on as in
    // "gammadelta".
    QCOMPARE(fixture.page.text(nullptr), QStringLiteral("alpha beta gammadelta epsilonzeta eta theta"));
    TextSelection selection(press, current);
    std::unique_ptr<RegularAreaRect> area(fixture.page.textArea(&selection));
    QVERIFY(area);
    // The same area is read in two ways: by the fixture's own centre test, then by the page's text
    // extraction.
    QCOMPARE(fixture.selectedText(area.get()), selected);
    QCOMPARE(fixture.page.text(area.get(), TextPage::IncludeOnCentre), selected);
}

void TextSelectionTest::reverseDragGivesSameArea()
{
    SelectionPage fixture;
    // The drags cover both ends on text, a start in the left margin, an end past a line's end, and
    // a left point lower than the right one.
    const QList<QPair<NormalizedPoint, NormalizedPoint>> drags{{px(150, 106), px(150, 124)},
                                                               {px(50, 124), px(110, 142)},
                                                               {px(150, 106), px(600, 124)},
                                                               {px(120, 142), px(600, 106)}};
    for (const auto &drag : drags) {
        TextSelection forward(drag.first, drag.second);
        TextSelection backward(drag.second, drag.first);
        std::unique_ptr<RegularAreaRect> a(fixture.page.textArea(&forward));
        std::unique_ptr<RegularAreaRect> b(fixture.page.textArea(&backward));
        // Two empty areas would compare equal, so rule that out first.
        QVERIFY(!a->isEmpty());
        QVERIFY(sameArea(*a, *b));
    }

    // The area is the fragments' rects merged along the line.
    TextSelection selection(px(150, 106), px(150, 124));
    std::unique_ptr<RegularAreaRect> area(fixture.page.textArea(&selection));
    const int first = fixture.at(150, 106);
    const int last = fixture.at(150, 124);
    QVERIFY(sameArea(*area, fixture.area(first, last)));
    // One rect per line: columns 146 to 224 of the first, and 100 to 154 of the second.
    QCOMPARE(area->count(), 2);
}

void TextSelectionTest::emptySelections_data()
{
    QTest::addColumn<NormalizedPoint>("press");
    QTest::addColumn<NormalizedPoint>("current");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both points lie beyond the box's right and bottom edges at 0.9, which the test sets.
    QTest::newRow("outside the bounding box") << NormalizedPoint(0.92, 0.92) << NormalizedPoint(0.98, 0.99);
    QTest::newRow("inside the box, away from the text") << px(500, 500) << px(600, 700);
    QTest::newRow("NaN points") << NormalizedPoint(nan, nan) << NormalizedPoint(0.5, nan);
}

void TextSelectionTest::emptySelections()
{
    QFETCH(NormalizedPoint, press);
    QFETCH(NormalizedPoint, current);

    SelectionPage fixture;
    fixture.page.setBoundingBox(NormalizedRect(0.05, 0.05, 0.9, 0.9));
    TextSelection selection(press, current);
    std::unique_ptr<RegularAreaRect> area(fixture.page.textArea(&selection));
    QVERIFY(area);
    QVERIFY(area->isEmpty());

    // A page with an empty text page gives an empty area, while a page with no text page at all
    // gives null. Callers have to tell the two apart.
    Page bare(0, 1000, 1000, Rotation0);
    bare.setTextPage(new TextPage);
    area.reset(bare.textArea(&selection));
    QVERIFY(area);
    QVERIFY(area->isEmpty());
    QVERIFY(!Page(0, 10, 10, Rotation0).textArea(&selection));
}

// The area comes in the page as displayed, merged along its turned lines.
void TextSelectionTest::areaFollowsRotation()
{
    for (int rotation = 1; rotation < 4; ++rotation) {
        // A new fixture for each pass, so that every rotation starts from the unrotated page.
        SelectionPage fixture;
        PagePrivate::get(&fixture.page)->rotateAt(Rotation(rotation));
        // The points stay in unrotated coordinates whatever the rotation; just the returned area
        // is in displayed ones. So the same two fragments are expected each time, with their rects
        // turned by the matrix and merged along the side that matches the rotation.
        TextSelection selection(px(150, 106), px(150, 124));
        std::unique_ptr<RegularAreaRect> area(fixture.page.textArea(&selection));
        const RegularAreaRect expected = fixture.area(fixture.at(150, 106), fixture.at(150, 124),
                                                      buildRotationMatrix(Rotation(rotation)), rotation);
        QVERIFY2(sameArea(*area, expected), qPrintable(QString::number(rotation)));
    }
}

// Far outside the page both points are clamped to the bounding box.
void TextSelectionTest::pointsFarOutside()
{
    SelectionPage fixture;
    // Normalized units: the points lie 50 page widths to the left and 80 to the right, so the
    // whole text is expected.
    TextSelection selection(NormalizedPoint(-50, -50), NormalizedPoint(80, 80));
    std::unique_ptr<RegularAreaRect> area(fixture.page.textArea(&selection));
    QCOMPARE(fixture.selectedText(area.get()), fixture.page.text(nullptr));

    const double inf = std::numeric_limits<double>::infinity();
    TextSelection infinite(NormalizedPoint(-inf, -inf), NormalizedPoint(inf, inf));
    area.reset(fixture.page.textArea(&infinite));
    // For infinite points the test asks for an area object and leaves its contents open.
    QVERIFY(area);
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TextSelectionTest)

#include "textselectiontest.moc"
