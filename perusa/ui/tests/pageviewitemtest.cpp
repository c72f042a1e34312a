/*
 * Checks how a page view item turns a shown size and a crop into two rectangles, the visible part
 * and the whole page, and how the widgets registered with it follow. The geometry cases call
 * setWHZC(), then moveTo(), and compare with literal pixels. The item deletes its registered
 * widgets although they are children of a local viewport, so cases with widgets declare the item
 * last or in an inner block, where it dies before the viewport and the fields.
 */
#include "pageviewitem.h"

#include "form.h"
#include "form_p.h"
#include "formwidgetiface.h"
#include "page.h"
#include "videowidget.h"

#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using Perusa::NormalizedRect;

// QTest::addColumn and QFETCH handle values by their meta type, so this has to stand at global
// scope and before the first such column.
Q_DECLARE_METATYPE(Perusa::NormalizedRect)

namespace
{

class FieldPrivate : public Perusa::FormFieldPrivate
{
public:
    FieldPrivate()
        : Perusa::FormFieldPrivate(Perusa::FormField::FormText)
    {
    }
    void setValue(const QString &value) override { text = value; }
    QString value() const override { return text; }
    QString text;
};

// A text field at a given place on its page.
class Field : public Perusa::FormField
{
public:
    Field(int id, const NormalizedRect &rect, bool visible = true)
        : Perusa::FormField(*new FieldPrivate)
        , m_id(id)
        , m_rect(rect)
        , m_visible(visible)
    {
    }
    NormalizedRect rect() const override { return m_rect; }
    int id() const override { return m_id; }
    QString name() const override { return QStringLiteral("field"); }
    QString uiName() const override { return QString(); }
    // False stands for a field that the document hides; visibility() expects
    // setFormWidgetsVisible(true) to pass such a field over.
    bool isVisible() const override { return m_visible; }

private:
    int m_id;
    NormalizedRect m_rect;
    bool m_visible;
};

// A form widget as the page view makes them: a widget class with the
// interface as second base.
class FieldWidget : public QLineEdit, public FormWidgetIface
{
public:
    FieldWidget(QWidget *parent, Perusa::FormField *field)
        : QLineEdit(parent)
        , FormWidgetIface(this, field)
    {
    }
};

}

class PageViewItemTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newItem();
    void geometry_data();
    void geometry();
    void absToPage();
    void widgetsFollowTheItem_data();
    void widgetsFollowTheItem();
    void invalidateKeepsZoomAndCrop();
    void visibility();
    void focusGivenUp();
    void destructorDeletesWidgets();
};

void PageViewItemTest::newItem()
{
    Perusa::Page page(4, 100, 200, Perusa::Rotation0);
    PageViewItem item(&page);
    QCOMPARE(item.page(), &page);
    QCOMPARE(item.pageNumber(), 4);
    QCOMPARE(item.zoomFactor(), 1.0);
    QVERIFY(item.isVisible());
    QCOMPARE(item.croppedGeometry(), QRect());
    QCOMPARE(item.uncroppedGeometry(), QRect());
    QCOMPARE(item.croppedWidth(), 0);
    QCOMPARE(item.croppedHeight(), 0);
    QCOMPARE(item.uncroppedWidth(), 0);
    QCOMPARE(item.uncroppedHeight(), 0);
    QCOMPARE(item.crop(), NormalizedRect(0, 0, 1, 1));
    QVERIFY(item.formWidgets().isEmpty());
    QVERIFY(item.videoWidgets().isEmpty());
}

// width and height are those of the shown part. The whole page is that size divided by the crop's
// extent, with its corner moved back by the cut-off share. storedCrop differs from crop where an
// axis was replaced.
void PageViewItemTest::geometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<NormalizedRect>("crop");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QRect>("cropped");
    QTest::addColumn<QRect>("uncropped");
    QTest::addColumn<NormalizedRect>("storedCrop");

    const NormalizedRect full(0, 0, 1, 1);
    QTest::newRow("full page") << 600 << 800 << full << QPoint(10, 20) << QRect(10, 20, 600, 800)
                               << QRect(10, 20, 600, 800) << full;
    // 0.8 of the width fills 400 pixels, so the page is 400 / 0.8 = 500 wide, and 300 / 0.6 = 500
    // high. Its left is 100 - 0.1 * 500 = 50, its top 50 - 0.2 * 500 = -50.
    const NormalizedRect trimmed(0.1, 0.2, 0.9, 0.8);
    QTest::newRow("trimmed margins") << 400 << 300 << trimmed << QPoint(100, 50) << QRect(100, 50, 400, 300)
                                     << QRect(50, -50, 500, 500) << trimmed;
    // Halves are rounded away from zero, on both sides of it: the page's
    // left edge is 2.5 pixels before x.
    const NormalizedRect half(0.005, 0, 0.805, 1);
    // The page is 400 / 0.8 = 500 wide and 0.005 of that is 2.5. -2.5 must become -3; adding a
    // half and rounding down would give -2.
    QTest::newRow("half below zero") << 400 << 100 << half << QPoint(0, 0) << QRect(0, 0, 400, 100)
                                     << QRect(-3, 0, 500, 100) << half;
    QTest::newRow("half above zero") << 400 << 100 << half << QPoint(5, 0) << QRect(5, 0, 400, 100)
                                     << QRect(3, 0, 500, 100) << half;
    // A crop without width or height shows that axis whole.
    QTest::newRow("empty crop width") << 300 << 200 << NormalizedRect(0.5, 0.25, 0.5, 0.75) << QPoint(1, 2)
                                      << QRect(1, 2, 300, 200) << QRect(1, -98, 300, 400)
                                      << NormalizedRect(0, 0.25, 1, 0.75);
    // The bottom lies above the top, so the height stays 200 and the stored crop runs from 0 to 1
    // on that axis. The width still follows the crop: 300 / 0.5 = 600.
    QTest::newRow("inverted crop height")
        << 300 << 200 << NormalizedRect(0.0, 0.75, 0.5, 0.25) << QPoint(0, 0) << QRect(0, 0, 300, 200)
        << QRect(0, 0, 600, 200) << NormalizedRect(0, 0, 0.5, 1);
}

void PageViewItemTest::geometry()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(NormalizedRect, crop);
    QFETCH(QPoint, position);
    QFETCH(QRect, cropped);
    QFETCH(QRect, uncropped);
    QFETCH(NormalizedRect, storedCrop);

    Perusa::Page page(0, 100, 100, Perusa::Rotation0);
    PageViewItem item(&page);
    // The zoom is stored beside the sizes and does not scale them: even with 1.5 the expected
    // pixels follow from width, height and crop alone.
    item.setWHZC(width, height, 1.5, crop);
    QCOMPARE(item.zoomFactor(), 1.5);
    QCOMPARE(item.croppedWidth(), width);
    QCOMPARE(item.croppedHeight(), height);
    QCOMPARE(item.uncroppedWidth(), uncropped.width());
    QCOMPARE(item.uncroppedHeight(), uncropped.height());
    QCOMPARE(item.crop(), storedCrop);
    item.moveTo(position.x(), position.y());
    QCOMPARE(item.croppedGeometry(), cropped);
    QCOMPARE(item.uncroppedGeometry(), uncropped);

    // Resizing keeps the place.
    item.setWHZC(width, height, 2.0, crop);
    QCOMPARE(item.croppedGeometry().topLeft(), cropped.topLeft());
    QCOMPARE(item.uncroppedGeometry().topLeft(), uncropped.topLeft());
}

// Maps a viewport coordinate back to a fraction of the whole page. The page lies at (50, -50) and
// is 500 by 500, so x 100 gives (100 - 50) / 500 = 0.1.
void PageViewItemTest::absToPage()
{
    Perusa::Page page(0, 100, 100, Perusa::Rotation0);
    PageViewItem item(&page);
    item.setWHZC(400, 300, 1.0, NormalizedRect(0.1, 0.2, 0.9, 0.8));
    item.moveTo(100, 50);
    const QRect r = item.uncroppedGeometry();
    QCOMPARE(item.absToPageX(r.left()), 0.0);
    // Not r.right(): QRect puts that at left + width - 1, here 549, which would give 0.998 instead
    // of 1.
    QCOMPARE(item.absToPageX(r.left() + r.width()), 1.0);
    QCOMPARE(item.absToPageY(r.top()), 0.0);
    QCOMPARE(item.absToPageY(r.top() + r.height()), 1.0);
    // The shown part starts a tenth into the page.
    QCOMPARE(item.absToPageX(100), 0.1);
}

void PageViewItemTest::widgetsFollowTheItem_data()
{
    QTest::addColumn<NormalizedRect>("crop");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<NormalizedRect>("field");
    QTest::addColumn<QRect>("widget");

    // With the item at (10, 20), x is 10 + 0.5 * 600 + 1 = 311 and y is 20 + 0.25 * 800 + 1 = 221,
    // one pixel in from the field's corner. The size is 0.25 * 600 by 0.25 * 800.
    QTest::newRow("full page") << NormalizedRect(0, 0, 1, 1) << QSize(600, 800) << NormalizedRect(0.5, 0.25, 0.75, 0.5)
                               << QRect(311, 221, 150, 200);
    // Placed from the cropped corner by the uncropped size.
    QTest::newRow("trimmed") << NormalizedRect(0.1, 0.2, 0.9, 0.8) << QSize(480, 480)
                             << NormalizedRect(0.5, 0.25, 0.75, 0.5) << QRect(311, 221, 150, 200);
    // The corner comes from left and top as given, 10 + 0.75 * 600 + 1 = 461, while the size loses
    // its sign.
    QTest::newRow("field given upside down") << NormalizedRect(0, 0, 1, 1) << QSize(600, 800)
                                             << NormalizedRect(0.75, 0.5, 0.5, 0.25) << QRect(461, 421, 150, 200);
}

void PageViewItemTest::widgetsFollowTheItem()
{
    QFETCH(NormalizedRect, crop);
    QFETCH(QSize, size);
    QFETCH(NormalizedRect, field);
    QFETCH(QRect, widget);

    Perusa::Page page(0, 100, 100, Perusa::Rotation0);
    QWidget viewport;
    Field formField(1, field);
    auto *form = new FieldWidget(&viewport, &formField);
    auto *video = new VideoWidget(nullptr, nullptr, nullptr, &viewport);
    // The video widget is placed by its own normalized geometry, the form widget by the rectangle
    // of its field.
    video->setNormGeometry(field);
    {
        PageViewItem item(&page);
        item.formWidgets().insert(formField.id(), form);
        item.videoWidgets().insert(nullptr, video);
        item.setWHZC(size.width(), size.height(), 1.0, crop);
        item.moveTo(10, 20);
        QCOMPARE(form->geometry(), widget);
        QCOMPARE(video->geometry(), widget);
        // QWidget has a rect() too, so the cast picks the interface's, which returns the field's
        // place in page fractions and not in pixels.
        QCOMPARE(static_cast<FormWidgetIface *>(form)->rect(), field);
    }
}

// invalidate() drops the pixel geometry, position included, so setWHZC() and moveTo() are needed
// again. Zoom, crop and the visible flag survive it.
void PageViewItemTest::invalidateKeepsZoomAndCrop()
{
    Perusa::Page page(0, 100, 100, Perusa::Rotation0);
    PageViewItem item(&page);
    const NormalizedRect crop(0.1, 0.2, 0.9, 0.8);
    item.setWHZC(400, 300, 3.0, crop);
    item.moveTo(100, 50);
    item.setFormWidgetsVisible(true);
    item.setVisible(false);
    item.invalidate();
    QCOMPARE(item.croppedGeometry(), QRect());
    QCOMPARE(item.uncroppedGeometry(), QRect());
    QCOMPARE(item.croppedWidth(), 0);
    QCOMPARE(item.zoomFactor(), 3.0);
    QCOMPARE(item.crop(), crop);
    QVERIFY(!item.isVisible());
}

void PageViewItemTest::visibility()
{
    Perusa::Page page(0, 100, 100, Perusa::Rotation0);
    QWidget viewport;
    // isVisible() is false for a child of a hidden window, so without this the checks on shown
    // widgets would fail.
    viewport.show();
    Field shown(1, NormalizedRect(0, 0, 0.5, 0.5));
    Field hiddenField(2, NormalizedRect(0.5, 0.5, 1, 1), false);
    auto *form = new FieldWidget(&viewport, &shown);
    auto *neverShown = new FieldWidget(&viewport, &hiddenField);
    form->hide();
    neverShown->hide();
    PageViewItem item(&page);
    item.formWidgets().insert(1, form);
    item.formWidgets().insert(2, neverShown);

    // The result tells whether hiding took the keyboard focus from a widget, as focusGivenUp()
    // shows; it is false here although a widget was shown.
    QVERIFY(!item.setFormWidgetsVisible(true));
    QVERIFY(form->isVisible());
    QVERIFY(!neverShown->isVisible());

    // Hiding the item hides its widgets and forgets that they were shown.
    item.setVisible(false);
    QVERIFY(!item.isVisible());
    QVERIFY(!form->isVisible());
    item.setVisible(true);
    QVERIFY(item.isVisible());
    QVERIFY(!form->isVisible());
    QVERIFY(!item.setFormWidgetsVisible(true));
    QVERIFY(form->isVisible());

    // On an invisible item the flag is only recorded.
    item.setVisible(false);
    QVERIFY(!item.setFormWidgetsVisible(true));
    QVERIFY(!form->isVisible());
    // Showing the item again leaves that to the page view's next call.
    item.setVisible(true);
    QVERIFY(!form->isVisible());
    QVERIFY(!item.setFormWidgetsVisible(true));
    QVERIFY(form->isVisible());
    QVERIFY(!neverShown->isVisible());
}

void PageViewItemTest::focusGivenUp()
{
    Perusa::Page page(0, 100, 100, Perusa::Rotation0);
    QWidget viewport;
    Field field(1, NormalizedRect(0, 0, 0.5, 0.5));
    auto *form = new FieldWidget(&viewport, &field);
    PageViewItem item(&page);
    item.formWidgets().insert(1, form);
    viewport.show();
    // A widget has the focus just while its window is active, and activation arrives through the
    // event loop, hence this wait and the retry below.
    QVERIFY(QTest::qWaitForWindowExposed(&viewport));
    viewport.activateWindow();
    form->setFocus();
    QTRY_VERIFY(form->hasFocus());

    // True tells the caller that a hidden widget had the focus. Showing the widget again below
    // must report false.
    QVERIFY(item.setFormWidgetsVisible(false));
    QVERIFY(!form->hasFocus());
    QVERIFY(!form->isVisible());
    QVERIFY(!item.setFormWidgetsVisible(true));
}

// A QPointer turns null when its object is deleted, so it can watch the widgets past the item's
// end. A deleted child also leaves its parent's list, so the viewport does not delete it a second
// time.
void PageViewItemTest::destructorDeletesWidgets()
{
    Perusa::Page page(0, 100, 100, Perusa::Rotation0);
    QWidget viewport;
    Field first(1, NormalizedRect(0, 0, 0.5, 0.5));
    Field second(2, NormalizedRect(0.5, 0.5, 1, 1));
    QPointer<QLineEdit> a = new FieldWidget(&viewport, &first);
    QPointer<QLineEdit> b = new FieldWidget(&viewport, &second);
    QPointer<VideoWidget> video = new VideoWidget(nullptr, nullptr, nullptr, &viewport);
    {
        PageViewItem item(&page);
        item.formWidgets().insert(1, static_cast<FieldWidget *>(a.data()));
        item.formWidgets().insert(2, static_cast<FieldWidget *>(b.data()));
        item.videoWidgets().insert(nullptr, video);
    }
    QVERIFY(a.isNull());
    QVERIFY(b.isNull());
    QVERIFY(video.isNull());
    QVERIFY(viewport.children().isEmpty());
}

QTEST_MAIN(PageViewItemTest)
#include "pageviewitemtest.moc"
