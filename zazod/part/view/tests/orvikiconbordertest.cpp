// The view's left border: widths, the mapping of x to its areas, its
// painting (the relayout pass, marks, folding triangles, the modification
// bar), clicks on marks and folding, the mark and annotation menus, the
// folding block highlight and the annotation handlers.

#include "orvikbuffer.h"
#include "orvikhighlight.h"
#include "orvikhlmanager.h"
#include "orvikiconborder.h"
#include "orviklayoutcache.h"
#include "orvikrendererconfig.h"
#include "orviktextfolding.h"
#include "syntaxtestdata.h"
#include "viewfixture.h"

#include <penna/annotationmodel.h>
#include <penna/movingrange.h>

#include <vconfiggroup.h>
#include <vglobal.h>
#include <vglobalsettings.h>
#include <vmenu.h>
#include <vscripteddialogresponder.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

using namespace ViewFixture;

namespace
{
// A definition whose braces start and end folding regions.
const QByteArray braces = "<highlighting><contexts>"
                          "<context name=\"Normal\" attribute=\"Text\" lineEndContext=\"#stay\">"
                          "<DetectChar attribute=\"Text\" context=\"#stay\" char=\"{\" beginRegion=\"b\"/>"
                          "<DetectChar attribute=\"Text\" context=\"#stay\" char=\"}\" endRegion=\"b\"/>"
                          "</context>"
                          "</contexts><itemDatas>"
                          "<itemData name=\"Text\" defStyleNum=\"dsNormal\"/>"
                          "</itemDatas></highlighting>";

// Answers straight from the public hash. Writing to texts directly emits nothing, so the tests do
// that only before the model is set on the view; later changes go through changeLine() or
// resetTo().
class Annotations : public Penna::AnnotationModel
{
public:
    QVariant data(int line, Qt::ItemDataRole role) const override
    {
        if (role == Qt::DisplayRole)
            return texts.value(line);
        if (role == Qt::ToolTipRole)
            return texts.value(line).isEmpty() ? QVariant() : QStringLiteral("tip %1").arg(line);
        // GroupIdentifierRole is not an enumerator of Qt::ItemDataRole, hence the conversion
        // before comparing.
        if (role == Qt::ItemDataRole(GroupIdentifierRole))
            return texts.value(line);
        return QVariant();
    }
    void changeLine(int line, const QString &text)
    {
        // Stored before the signal goes out, so that a slot that calls data() at once reads the
        // new text.
        texts[line] = text;
        emit lineChanged(line);
    }
    void resetTo(const QHash<int, QString> &newTexts)
    {
        // The whole hash is replaced, so lines that only the old one held become empty before
        // listeners hear of it.
        texts = newTexts;
        emit reset();
    }
    QHash<int, QString> texts;
};

// The answer names the menu entry to trigger. An entry of a submenu is given with its path, as in
// "Set Default Mark Type/Bookmark", and an empty string dismisses the menu.
VDialogResponder::Answer choose(const QString &entry)
{
    VDialogResponder::Answer answer;
    answer.value = entry;
    return answer;
}

// The widest digit of the view's current font, each one rounded up to whole pixels first: widths
// of 6.9 and 7.2 become 7 and 8, and the result is 8. The value goes stale as soon as the font
// changes.
double digitWidthOf(ZazodView *view)
{
    double width = 0;
    for (int i = 0; i < 10; ++i)
        width = qMax(width, std::ceil(view->renderer()->config()->fontMetrics().width(QChar('0' + i))));
    return width;
}

// The icon and the folding area are both as wide as the font is high, with any fraction cut off,
// so the tests use this for either of them.
int iconWidthOf(ZazodView *view)
{
    return int(view->renderer()->config()->fontMetrics().height());
}

// A border with only the given areas, painted once so that its widths are
// settled.
ZazodIconBorder *borderWith(Fixture &f, bool icons, bool annotations, bool numbers, bool folding)
{
    // Through the view's settings, which any later setting applies again.
    f.view->config()->setIconBar(icons);
    f.view->config()->setLineNumbers(numbers);
    f.view->config()->setFoldingBar(folding);
    ZazodIconBorder *border = f.area()->leftBorder();
    // The annotation area is switched on the border itself, unlike the other three, which go
    // through the view's settings above.
    border->setAnnotationBorderOn(annotations);
    border->grab();
    // The first paint may only find that a width has changed and ask for a relayout. The pending
    // events carry that out, and the second paint then works with the final widths.
    QCoreApplication::processEvents();
    border->grab();
    return border;
}

QPoint rowPoint(Fixture &f, int x, int line)
{
    return QPoint(x, line * f.lineHeight() + f.lineHeight() / 2);
}

// A pointer move straight to the widget, whatever window lies on top.
void hover(QWidget *widget, const QPoint &point)
{
    // No button is held, which makes this a hover and not a drag. sendEvent() delivers it
    // directly, so the border has handled the move when this returns.
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// Both halves are needed, because the border acts on the release, and only if it falls on the line
// where the press was.
void click(QWidget *widget, Qt::MouseButton button, const QPoint &point)
{
    QTest::mousePress(widget, button, Qt::NoModifier, point);
    QTest::mouseRelease(widget, button, Qt::NoModifier, point);
}
}

// Each test builds its own Fixture with its own document and view. What outlives a fixture is
// global: the default mark type, the single click setting and the renderer's font, so a test that
// changes one of these depends on it being put back, by cleanup() or by itself.
class ZazodIconBorderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void lineNumberWidths();
    void lineNumbersFollowTheFont();
    // Qt Test finds this by its _data suffix and runs positionToArea() once for each row it adds.
    void positionToArea_data();
    void positionToArea();
    void bookmarkIsRegistered();
    void annotationWidth();
    void widthChangeRelayoutsFirst();
    void marksAndBackgroundStrip();
    void modificationBarNeedsUrl();
    void iconClickTogglesDefaultMark();
    void markMenu();
    void defaultMarkTypePersists();
    void clickOnOtherLineDoesNothing();
    void foldingClick();
    void foldingClickWithoutRange();
    void triangles();
    void blockHighlight();
    void annotationHandlers();
    void wheelScrollsText();

private:
    // Needs the definition that initTestCase() writes. The result may be null, so the tests check
    // it before handing it to a buffer.
    ZazodHighlighting *bracesHighlighting();

    // Stops a test that opens a menu it did not expect, instead of hanging.
    std::unique_ptr<VScriptedDialogResponder> unexpectedMenus;
};

void ZazodIconBorderTest::initTestCase()
{
    SyntaxTest::clean();
    // Written before the first test runs, since the highlighting registry finds the definition by
    // name later on. An empty return value means that writing failed, and a failure here keeps the
    // tests from running at all.
    QVERIFY2(!SyntaxTest::write(QStringLiteral("braces.xml"),
                                SyntaxTest::language("name=\"Braces\" section=\"Test\"", braces))
                  .isEmpty(),
             "braces.xml could not be written");
}

void ZazodIconBorderTest::init()
{
    // A test that opens a menu on purpose puts a responder of its own on the stack. That one is
    // gone again by the time cleanup() destroys this one, so the two nest properly.
    unexpectedMenus.reset(new VScriptedDialogResponder);
}

void ZazodIconBorderTest::cleanup()
{
    unexpectedMenus.reset();
    // defaultMarkTypePersists() leaves type 2 as the global default. Without this the next test,
    // which expects a click to set type 1, would find the wrong mark. The settings are touched
    // only if the global object exists.
    if (ZazodGlobal::exists())
        ZazodViewConfig::global()->setDefaultMarkType(Penna::MarkInterface::markType01);
    // annotationHandlers() ends with single click off.
    VGlobalSettings::setSingleClick(true);
}

ZazodHighlighting *ZazodIconBorderTest::bracesHighlighting()
{
    ZazodHlManager *registry = ZazodGlobal::self()->hlManager();
    return registry->getHl(registry->nameFind(QStringLiteral("Braces")));
}

// The line numbers' room follows each change of the font, the global one
// and then the view's own.
void ZazodIconBorderTest::lineNumbersFollowTheFont()
{
    Fixture f(numberedLines(10));
    ZazodIconBorder *border = borderWith(f, false, false, true, false);
    ZazodRendererConfig *global = ZazodRendererConfig::global();
    // The global settings outlive this fixture, so the font is kept to be put back at the end.
    const QFont before = global->font();
    // The global font is changed first, while this test has not yet given the view a font of its
    // own.
    for (ZazodRendererConfig *config : {global, f.view->renderer()->config()}) {
        // Growing and then shrinking again catches a width that is only ever raised.
        for (int pointSize : {8, 24, 8}) {
            QFont font = before;
            font.setPointSize(pointSize);
            config->setFont(font);
            QCOMPARE(f.view->renderer()->currentFont().pointSize(), pointSize);
            // Ten lines have two-digit numbers, and one more digit is kept as margin, hence 3. The
            // digit is measured anew in each pass because the font has just changed: at 8 pixels a
            // digit the room is 24.
            QCOMPARE(border->lineNumberWidth(), int(std::ceil(3 * digitWidthOf(f.view))));
        }
    }
    global->setFont(before);
}

void ZazodIconBorderTest::lineNumberWidths()
{
    Fixture nine(numberedLines(9));
    Fixture ten(numberedLines(10));
    // Measured in one view and used for both, as neither has a font set of its own.
    const double digit = digitWidthOf(nine.view);
    ZazodIconBorder *border9 = borderWith(nine, false, false, true, false);
    ZazodIconBorder *border10 = borderWith(ten, false, false, true, false);
    // The number of digits in the line count plus one: nine lines take 2 digit widths, ten take 3.
    // With a digit of 8 pixels that is 16 and 24.
    QCOMPARE(border9->lineNumberWidth(), int(std::ceil(2 * digit)));
    QCOMPARE(border10->lineNumberWidth(), int(std::ceil(3 * digit)));

    // Dynamic word wrap keeps room for the arrows with the numbers off.
    nine.view->config()->setDynWordWrap(true);
    border9 = borderWith(nine, false, false, false, false);
    // Mode 2 keeps the room for the arrows even though the numbers are off.
    border9->setDynWrapIndicators(2);
    QVERIFY(nine.view->dynWordWrap());
    QCOMPARE(border9->lineNumberWidth(), 20);
    // Mode 1: the arrows follow the line numbers.
    border9->setDynWrapIndicators(1);
    // With the numbers off, mode 1 has nothing to follow and the area vanishes.
    QCOMPARE(border9->lineNumberWidth(), 0);
    border9->setLineNumbersOn(true);
    // With wrapping on and the numbers shown, the wider of the two needs wins: a digit of 8 pixels
    // gives 16, so the arrows' 20 holds, while a digit of 12 gives 24.
    QCOMPARE(border9->lineNumberWidth(), qMax(20, int(std::ceil(2 * digit))));
}

// Each row streams its values in the order in which the columns are added here, and their types
// have to match as well.
void ZazodIconBorderTest::positionToArea_data()
{
    QTest::addColumn<bool>("icons");
    QTest::addColumn<bool>("annotations");
    QTest::addColumn<bool>("numbers");
    QTest::addColumn<int>("wrapMode");
    QTest::addColumn<bool>("folding");
    QTest::addColumn<bool>("modification");
    // x as an edge (0 start, 1 after icons, 2 after annotations, 3 after
    // numbers, 4 after folding) plus an offset.
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("area");

    // Held as int because the area column is int; an enumerator streamed directly would not match
    // the column's type.
    const int icon = ZazodIconBorder::IconArea;
    const int annotation = ZazodIconBorder::AnnotationArea;
    const int number = ZazodIconBorder::LineNumberArea;
    const int fold = ZazodIconBorder::FoldingArea;
    const int mod = ZazodIconBorder::ModificationArea;
    const int none = ZazodIconBorder::NoArea;

    QTest::newRow("all: icon start") << true << true << true << 0 << true << true << 0 << 0 << icon;
    // An area includes the pixel at its right edge, so offset 0 from edge 1 is still the icon area
    // and offset 1 belongs to the next.
    QTest::newRow("all: icon last pixel") << true << true << true << 0 << true << true << 1 << 0 << icon;
    QTest::newRow("all: gap after icons is annotation")
        << true << true << true << 0 << true << true << 1 << 1 << annotation;
    QTest::newRow("all: annotation end") << true << true << true << 0 << true << true << 2 << 0 << annotation;
    QTest::newRow("all: numbers") << true << true << true << 0 << true << true << 2 << 3 << number;
    QTest::newRow("all: numbers end") << true << true << true << 0 << true << true << 3 << 0 << number;
    QTest::newRow("all: folding") << true << true << true << 0 << true << true << 3 << 3 << fold;
    // The modification area ends 5 pixels after the folding area; the next row, at 6, already lies
    // outside.
    QTest::newRow("all: modification") << true << true << true << 0 << true << true << 4 << 5 << mod;
    QTest::newRow("all: beyond") << true << true << true << 0 << true << true << 4 << 6 << none;
    // With the modification setting off, the pixels after the folding area belong to nothing.
    QTest::newRow("no modification setting") << true << true << true << 0 << true << false << 4 << 2 << none;
    QTest::newRow("folding only") << false << false << false << 0 << true << false << 0 << 0 << fold;
    // A wrap mode other than 0 opens the number area without line numbers, so it lies at x = 0 and
    // the folding area comes after it.
    QTest::newRow("wrap mode without numbers") << false << false << false << 2 << true << false << 0 << 0 << number;
    // No folding area here: the modification area directly follows the gap of 2 pixels after the
    // numbers.
    QTest::newRow("numbers only, past them") << false << false << true << 0 << false << true << 3 << 2 << mod;
    QTest::newRow("nothing on") << false << false << false << 0 << false << false << 0 << 0 << none;
}

void ZazodIconBorderTest::positionToArea()
{
    QFETCH(bool, icons);
    QFETCH(bool, annotations);
    QFETCH(bool, numbers);
    QFETCH(int, wrapMode);
    QFETCH(bool, folding);
    QFETCH(bool, modification);
    QFETCH(int, edge);
    QFETCH(int, offset);
    QFETCH(int, area);

    Fixture f(numberedLines(30));
    // Set before borderWith(), which has no parameter for it but settles the widths.
    f.view->config()->setLineModification(modification);
    ZazodIconBorder *border = borderWith(f, icons, annotations, numbers, folding);
    // Set after borderWith(), so lineNumberWidth() is read below only once the mode is in force.
    border->setDynWrapIndicators(wrapMode);

    const int iconWidth = iconWidthOf(f.view);
    // Rebuilds the border's geometry independently. With all areas on, an icon width of 16 and a
    // number width of 24, the edges are 0, 16, 24 (16 + 2 + 6), 50 (24 + 2 + 24) and 68 (50 + 2 +
    // 16). An area that is off adds neither its width nor its gap, so its edge falls on the one
    // before.
    int edges[5] = {0, 0, 0, 0, 0};
    int e = 0;
    if (icons)
        e += iconWidth;
    edges[1] = e;
    if (icons)
        e += 2;
    if (annotations)
        e += 6;
    edges[2] = e;
    if (annotations)
        e += 2;
    if (numbers || wrapMode != 0)
        e += border->lineNumberWidth();
    edges[3] = e;
    if (numbers || wrapMode != 0)
        e += 2;
    if (folding)
        e += iconWidth;
    edges[4] = e;

    // Only x decides; y = 3 merely lies within the first row.
    QCOMPARE(int(border->positionToArea(QPoint(edges[edge] + offset, 3))), area);
}

void ZazodIconBorderTest::bookmarkIsRegistered()
{
    Fixture f(numberedLines(2));
    // The description is also the text of the mark's menu entry. A type without one, like the
    // second here, is listed by its number, as "Mark Type 3" in markMenu().
    QCOMPARE(f.doc->markDescription(Penna::MarkInterface::markType01), QStringLiteral("Bookmark"));
    QCOMPARE(f.doc->markDescription(Penna::MarkInterface::markType02), QString());
}

void ZazodIconBorderTest::annotationWidth()
{
    Fixture f(numberedLines(5));
    ZazodIconBorder *border = borderWith(f, false, true, false, false);
    // Without a model the annotation area takes 6 pixels. What remains is the rest of the border,
    // which stays the same throughout this test.
    const int base = border->sizeHint().width() - 6;
    const double digit = digitWidthOf(f.view);

    Annotations model;
    model.texts[1] = QStringLiteral("abcd");
    f.view->setAnnotationModel(&model);
    // The longest text counts, measured as characters times the widest digit plus 8 pixels: four
    // characters at 8 pixels give 40.
    QCOMPARE(border->sizeHint().width(), base + int(4 * digit + 8));

    // lineChanged only widens.
    model.changeLine(2, QStringLiteral("abcdefgh"));
    QCOMPARE(border->sizeHint().width(), base + int(8 * digit + 8));
    model.changeLine(2, QStringLiteral("a"));
    QCOMPARE(border->sizeHint().width(), base + int(8 * digit + 8));
    // reset recomputes from the start.
    model.resetTo({{0, QStringLiteral("ab")}});
    QCOMPARE(border->sizeHint().width(), base + int(2 * digit + 8));
    f.view->setAnnotationModel(nullptr);
    // Without a model the area falls back to its smallest width.
    QCOMPARE(border->sizeHint().width(), base + 6);
}

void ZazodIconBorderTest::widthChangeRelayoutsFirst()
{
    Fixture f(numberedLines(9));
    f.view->renderer()->config()->setIconBarColor(QColor(Qt::red));
    ZazodIconBorder *border = borderWith(f, false, false, true, false);
    // Red at this pixel shows that the border has really painted itself; the next steps rely on
    // that.
    QCOMPARE(border->grab().toImage().pixelColor(1, 1), QColor(Qt::red));

    // Ten lines need one digit more: the first paint only asks for a relayout.
    f.doc->insertText(Penna::Cursor(8, 6), QStringLiteral("\nline 9"));
    // Going from 9 to 10 lines widens the numbers from 2 to 3 digit widths.
    QCOMPARE(f.doc->lines(), 10);
    // No events are processed between the two grabs, so the first image shows the paint that meets
    // the new width and the second the very next one.
    const QImage first = border->grab().toImage();
    QVERIFY2(first.pixelColor(1, 1) != QColor(Qt::red), qPrintable(first.pixelColor(1, 1).name()));
    const QImage second = border->grab().toImage();
    QCOMPARE(second.pixelColor(1, 1), QColor(Qt::red));
}

void ZazodIconBorderTest::marksAndBackgroundStrip()
{
    Fixture f(numberedLines(5));
    f.view->renderer()->config()->setIconBarColor(QColor(Qt::red));
    f.view->renderer()->config()->setBackgroundColor(QColor(Qt::white));
    // The lower mark gets the larger pixmap, so that both stay visible when the higher one is
    // painted over it.
    QPixmap low(16, 16);
    low.fill(QColor(Qt::green));
    QPixmap high(4, 4);
    high.fill(QColor(Qt::blue));
    f.doc->setMarkPixmap(Penna::MarkInterface::markType01, low);
    f.doc->setMarkPixmap(Penna::MarkInterface::markType02, high);
    f.doc->addMark(1, Penna::MarkInterface::markType01 | Penna::MarkInterface::markType02);
    ZazodIconBorder *border = borderWith(f, true, false, false, false);

    const QImage image = border->grab().toImage();
    const int h = f.lineHeight();
    const int iconWidth = iconWidthOf(f.view);
    // A pixmap larger than the cell is shrunk to fit, and a smaller one keeps its size, so the 4
    // pixel one needs no such step.
    const int scaled = qMin(16, qMin(iconWidth, h));
    const QPoint centre((iconWidth - 4) / 2 + 2, h + (h - 4) / 2 + 2);
    QCOMPARE(image.pixelColor(centre), QColor(Qt::blue));
    const int lowLeft = (iconWidth - scaled) / 2;
    // The top left corner of the lower mark, which the 4 pixel one in the middle does not reach.
    QCOMPARE(image.pixelColor(lowLeft, h + (h - scaled) / 2), QColor(Qt::green));
    // Other lines show the bar's own colour; the last 5 pixels the text's.
    QCOMPARE(image.pixelColor(iconWidth / 2, h / 2), QColor(Qt::red));
    QCOMPARE(image.pixelColor(image.width() - 1, h / 2), QColor(Qt::white));
    // Both ends of the strip are checked as well as the pixel before it: in an image 40 wide,
    // pixels 35 to 39 are white and 34 is red.
    QCOMPARE(image.pixelColor(image.width() - 5, h / 2), QColor(Qt::white));
    QCOMPARE(image.pixelColor(image.width() - 6, h / 2), QColor(Qt::red));
}

void ZazodIconBorderTest::modificationBarNeedsUrl()
{
    Fixture f(numberedLines(5));
    f.view->config()->setLineModification(true);
    f.view->renderer()->config()->setModifiedLineColor(QColor(Qt::magenta));
    // With the other areas off, the modification bar starts at the left, so x = 1 falls on it.
    ZazodIconBorder *border = borderWith(f, false, false, false, false);
    f.doc->insertText(Penna::Cursor(2, 0), QStringLiteral("x"));
    const int h = f.lineHeight();
    QVERIFY2(border->grab().toImage().pixelColor(1, 2 * h + h / 2) != QColor(Qt::magenta),
             "a document without a file shows the modification bar");

    QTemporaryDir dir;
    // Saving gives the document its file, which is what the bar depends on.
    QVERIFY(f.doc->saveAs(VUrl::fromLocalFile(dir.filePath(QStringLiteral("a.txt")))));
    // A line changed after the save, so that it differs from what is in the file.
    f.doc->insertText(Penna::Cursor(3, 0), QStringLiteral("y"));
    QCOMPARE(border->grab().toImage().pixelColor(1, 3 * h + h / 2), QColor(Qt::magenta));
}

void ZazodIconBorderTest::iconClickTogglesDefaultMark()
{
    Fixture f(numberedLines(5));
    ZazodIconBorder *border = borderWith(f, true, false, false, false);
    // x = 2 lies within the icon area. The first click sets the default mark and the same click
    // again removes it.
    click(border, Qt::LeftButton, rowPoint(f, 2, 2));
    QCOMPARE(f.doc->mark(2), uint(Penna::MarkInterface::markType01));
    click(border, Qt::LeftButton, rowPoint(f, 2, 2));
    QCOMPARE(f.doc->mark(2), 0u);

    // A default type that is not editable opens the menu instead.
    f.view->config()->setDefaultMarkType(Penna::MarkInterface::markType03);
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::PopupMenu, choose(QStringLiteral("Bookmark")));
    click(border, Qt::LeftButton, rowPoint(f, 2, 3));
    // No answer left over proves that the menu did open and took the one that was queued.
    QCOMPARE(responder.pendingAnswers(), 0);
    // With a single editable type the menu has no submenu for the default type; compare the
    // entries in markMenu().
    QCOMPARE(responder.requests().first().buttons, QStringList{QStringLiteral("Bookmark")});
    QCOMPARE(f.doc->mark(3), uint(Penna::MarkInterface::markType01));

    // Unless the menu is not allowed.
    f.view->config()->setAllowMarkMenu(false);
    click(border, Qt::LeftButton, rowPoint(f, 2, 1));
    QCOMPARE(f.doc->mark(1), 0u);
    // Still the one request from before: this click opened no menu and set no mark.
    QCOMPARE(responder.requests().size(), 1);
}

void ZazodIconBorderTest::markMenu()
{
    Fixture f(numberedLines(5));
    ZazodIconBorder *border = borderWith(f, true, false, false, false);
    // Type 3 is editable but has no description, which gives the menu its numbered entry.
    f.doc->setEditableMarks(Penna::MarkInterface::markType01 | Penna::MarkInterface::markType03);
    f.doc->addMark(1, Penna::MarkInterface::markType01);

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::PopupMenu, choose(QStringLiteral("Mark Type 3")));
    click(border, Qt::RightButton, rowPoint(f, 2, 1));
    QCOMPARE(responder.pendingAnswers(), 0);
    const VDialogResponder::Request request = responder.requests().first();
    // The request lists the entries flat: a submenu appears by its title, followed by its own
    // entries with that title as path.
    QCOMPARE(request.buttons,
             (QStringList{QStringLiteral("Bookmark"), QStringLiteral("Mark Type 3"),
                          QStringLiteral("Set Default Mark Type"), QStringLiteral("Set Default Mark Type/Bookmark"),
                          QStringLiteral("Set Default Mark Type/Mark Type 3")}));
    // Choosing an entry adds its type to the marks the line already has.
    QCOMPARE(f.doc->mark(1), uint(Penna::MarkInterface::markType01 | Penna::MarkInterface::markType03));

    // The entry of a mark the line carries is checked; choosing it removes it.
    responder.clear();
    bool bookmarkChecked = false;
    VDialogResponder::Answer answer = choose(QStringLiteral("Bookmark"));
    // Runs while the menu is open, the only time its actions can be looked at. Bookmark is the
    // first action, as the list above shows.
    answer.interact = [&](QWidget *dialog) {
        bookmarkChecked = qobject_cast<QMenu *>(dialog)->actions().first()->isChecked();
        return 0;
    };
    responder.expect(VDialogResponder::PopupMenu, answer);
    click(border, Qt::RightButton, rowPoint(f, 2, 1));
    QVERIFY(bookmarkChecked);
    QCOMPARE(f.doc->mark(1), uint(Penna::MarkInterface::markType03));

    // Dismissing the menu changes nothing.
    responder.clear();
    responder.expect(VDialogResponder::PopupMenu, choose(QString()));
    click(border, Qt::RightButton, rowPoint(f, 2, 1));
    QCOMPARE(f.doc->mark(1), uint(Penna::MarkInterface::markType03));
}

void ZazodIconBorderTest::defaultMarkTypePersists()
{
    Fixture f(numberedLines(5));
    ZazodIconBorder *border = borderWith(f, true, false, false, false);
    // Two editable types are needed for the submenu to appear.
    f.doc->setEditableMarks(Penna::MarkInterface::markType01 | Penna::MarkInterface::markType02);

    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::PopupMenu, choose(QStringLiteral("Set Default Mark Type/Mark Type 2")));
    click(border, Qt::RightButton, rowPoint(f, 2, 0));
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(ZazodViewConfig::global()->defaultMarkType(), uint(Penna::MarkInterface::markType02));
    // Choosing a default type in the submenu marks no line.
    QCOMPARE(f.doc->mark(0), 0u);

    // Written to the file at once, not when the settings are next saved.
    VGlobal::config()->reparseConfiguration();
    const VConfigGroup group(VGlobal::config(), QStringLiteral("Zazod View Defaults"));
    // The settings were read again from the file just before. The fallback of 0 keeps a missing
    // entry from passing as type 2.
    QCOMPARE(group.readEntry(QStringLiteral("Default Mark Type"), 0), 2);

    // Puts type 1 back into the file too, so that whoever reads it later does not start with type
    // 2.
    VConfigGroup restore(VGlobal::config(), QStringLiteral("Zazod View Defaults"));
    restore.writeEntry(QStringLiteral("Default Mark Type"), 1);
    restore.sync();
}

void ZazodIconBorderTest::clickOnOtherLineDoesNothing()
{
    Fixture f(numberedLines(5));
    ZazodIconBorder *border = borderWith(f, true, false, false, false);
    QTest::mousePress(border, Qt::LeftButton, Qt::NoModifier, rowPoint(f, 2, 1));
    QTest::mouseRelease(border, Qt::LeftButton, Qt::NoModifier, rowPoint(f, 2, 2));
    QCOMPARE(f.doc->mark(1), 0u);
    QCOMPARE(f.doc->mark(2), 0u);

    // Below the last line nothing is pressed.
    QTest::mousePress(border, Qt::LeftButton, Qt::NoModifier, rowPoint(f, 2, 3));
    QTest::mousePress(border, Qt::LeftButton, Qt::NoModifier, rowPoint(f, 2, 10));
    QTest::mouseRelease(border, Qt::LeftButton, Qt::NoModifier, rowPoint(f, 2, 3));
    QCOMPARE(f.doc->mark(3), uint(Penna::MarkInterface::markType01));
}

void ZazodIconBorderTest::foldingClick()
{
    Fixture f(numberedLines(10));
    ZazodIconBorder *border = borderWith(f, false, false, false, true);
    Zazod::TextFolding &folding = f.view->textFolding();
    // Two nested ranges that start on the same line, so one click has to deal with both. They are
    // kept when unfolded, otherwise they would vanish and could not be folded again.
    const qint64 outer = folding.newFoldingRange(Penna::Range(1, 0, 6, 2), Zazod::TextFolding::KeepWhenUnfolded);
    const qint64 inner = folding.newFoldingRange(Penna::Range(1, 3, 3, 2), Zazod::TextFolding::KeepWhenUnfolded);
    QVERIFY2(outer >= 0 && inner >= 0, qPrintable(QStringLiteral("ids %1 and %2").arg(outer).arg(inner)));
    // Each entry pairs a range's id with its flags; only the flags tell whether it is folded.
    const auto foldedCount = [&] {
        int count = 0;
        for (const auto &range : folding.foldingRangesStartingOnLine(1))
            count += (range.second & Zazod::TextFolding::IsFolded) ? 1 : 0;
        return count;
    };

    click(border, Qt::LeftButton, rowPoint(f, 3, 1));
    QCOMPARE(foldedCount(), 2);
    click(border, Qt::LeftButton, rowPoint(f, 3, 1));
    QCOMPARE(foldedCount(), 0);

    // One folded is enough to unfold them all.
    folding.foldRange(inner);
    click(border, Qt::LeftButton, rowPoint(f, 3, 1));
    // With the inner range folded and the outer open, the click unfolds. Had it folded what was
    // still open, the count would be 2.
    QCOMPARE(foldedCount(), 0);
}

void ZazodIconBorderTest::foldingClickWithoutRange()
{
    ZazodHighlighting *highlighting = bracesHighlighting();
    QVERIFY2(highlighting, "the test definition is found");
    Fixture f(QStringList{QStringLiteral("a {"), QStringLiteral("  b"), QStringLiteral("}"), QStringLiteral("c")});
    f.doc->buffer().setHighlighting(highlighting);
    // The folding regions come from the highlighting, so it has to reach the last line before a
    // click can find the block.
    f.doc->buffer().ensureHighlighted(f.doc->lines() - 1);
    ZazodIconBorder *border = borderWith(f, false, false, false, true);
    Zazod::TextFolding &folding = f.view->textFolding();

    click(border, Qt::LeftButton, rowPoint(f, 3, 0));
    // No range existed before, so the click had to create one from the braces and fold it.
    QVERIFY(!folding.isLineVisible(1));
    const auto ranges = folding.foldingRangesStartingOnLine(0);
    QCOMPARE(ranges.size(), 1);
    // Without this flag the range lives only while folded, which the next click relies on.
    QVERIFY(!(ranges.first().second & Zazod::TextFolding::KeepWhenUnfolded));

    // Not persistent: unfolding removes it.
    click(border, Qt::LeftButton, rowPoint(f, 3, 0));
    QVERIFY(folding.isLineVisible(1));
    QCOMPARE(folding.foldingRangesStartingOnLine(0).size(), 0);

    // A line that starts no block creates nothing.
    click(border, Qt::LeftButton, rowPoint(f, 3, 3));
    QCOMPARE(folding.foldingRangesStartingOnLine(3).size(), 0);
}

void ZazodIconBorderTest::triangles()
{
    Fixture f(numberedLines(10));
    // On a white bar, any pixel of another colour counts as ink.
    f.view->renderer()->config()->setIconBarColor(QColor(Qt::white));
    ZazodIconBorder *border = borderWith(f, false, false, false, true);
    const qint64 range = f.view->textFolding().newFoldingRange(Penna::Range(1, 0, 4, 2),
                                                               Zazod::TextFolding::KeepWhenUnfolded);
    QVERIFY2(range >= 0, qPrintable(QStringLiteral("id %1").arg(range)));
    const int h = f.lineHeight();
    const int w = iconWidthOf(f.view);

    // The centre of the ink of the row of line 1, relative to the cell's centre.
    const auto inkCentre = [&] {
        const QImage image = border->grab().toImage();
        double sx = 0, sy = 0, n = 0;
        for (int y = h; y < 2 * h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (image.pixelColor(x, y) != QColor(Qt::white)) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        }
        // The mean position of the ink minus the middle of the cell. A row without ink gives 1000,
        // which fails the checks below and avoids a division by zero.
        return n ? QPointF(sx / n - w / 2.0, sy / n - (h + h / 2.0)) : QPointF(1000, 1000);
    };
    // Open points down: the ink lies above the centre, across it.
    const QPointF open = inkCentre();
    // A triangle has its mass near its broad side. Rows of 5, 3 and 1 pixels have their mean at
    // 5/9 of a row from the top, while the middle is at 1, so the ink lies about 0.44 above it.
    // The limit of 0.3 leaves room for rounding.
    QVERIFY2(open.y() < -0.3 && qAbs(open.x()) < 1, qPrintable(QStringLiteral("%1 %2").arg(open.x()).arg(open.y())));
    f.view->textFolding().foldRange(range);
    // Closed points right: the ink lies left of the centre.
    const QPointF closed = inkCentre();
    QVERIFY2(closed.x() < -0.3 && qAbs(closed.y()) < 1,
             qPrintable(QStringLiteral("%1 %2").arg(closed.x()).arg(closed.y())));
}

void ZazodIconBorderTest::blockHighlight()
{
    ZazodHighlighting *highlighting = bracesHighlighting();
    QVERIFY2(highlighting, "the test definition is found");
    QStringList lines{QStringLiteral("a {"), QStringLiteral("  b"), QStringLiteral("  c"), QStringLiteral("}"),
                      QStringLiteral("d")};
    Fixture f(lines);
    f.doc->buffer().setHighlighting(highlighting);
    f.doc->buffer().ensureHighlighted(f.doc->lines() - 1);
    ZazodIconBorder *border = borderWith(f, false, false, false, true);

    // A short rest highlights nothing.
    hover(border, rowPoint(f, 3, 2));
    // Shorter than the border's delay, so nothing may be highlighted yet; the check after it then
    // waits up to a second.
    QTest::qWait(60);
    QVERIFY(!border->highlightedFoldingBlock());
    QTRY_VERIFY_WITH_TIMEOUT(border->highlightedFoldingBlock(), 1000);
    Penna::MovingRange *block = border->highlightedFoldingBlock();
    QCOMPARE(block->start().line(), 0);
    QCOMPARE(block->toRange(), f.doc->buffer().computeFoldingRangeForStartLine(0));
    QCOMPARE(block->zDepth(), -100.0);
    QCOMPARE(block->view(), static_cast<Penna::View *>(f.view));
    // The highlight belongs to this view alone, so another view of the same document does not show
    // it.
    QVERIFY(block->attributeOnlyForViews());
    // Half transparent, out of 255.
    QCOMPARE(block->attribute()->background().color().alpha(), 128);

    // Within the same block the range is kept.
    hover(border, rowPoint(f, 3, 1));
    // The same pointer, not just an equal range: moving within a block does not create the
    // highlight anew.
    QCOMPARE(border->highlightedFoldingBlock(), block);
    // Outside any block there is none; leaving the area removes it.
    hover(border, rowPoint(f, 3, 4));
    // Checked without waiting, since the highlight goes away during the move itself.
    QVERIFY(!border->highlightedFoldingBlock());
    hover(border, rowPoint(f, 3, 2));
    QTRY_VERIFY_WITH_TIMEOUT(border->highlightedFoldingBlock(), 1000);
    hover(border, rowPoint(f, border->width() + 20, 2));
    // Events sent by hand move no real pointer, so the toolkit sends no leave event of its own.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(border, &leave);
    QVERIFY(!border->highlightedFoldingBlock());

    // A block starting 1025 lines above is not found.
    QStringList far{QStringLiteral("{")};
    for (int i = 0; i < 1100; ++i)
        far << QStringLiteral("  x");
    far << QStringLiteral("}");
    Fixture g(far);
    g.doc->buffer().setHighlighting(highlighting);
    g.doc->buffer().ensureHighlighted(g.doc->lines() - 1);
    ZazodIconBorder *farBorder = borderWith(g, false, false, false, true);
    // Scrolls the lines around 1025 into view, as only displayed lines can be hovered.
    g.view->setCursorPosition(Penna::Cursor(1030, 0));
    QCoreApplication::processEvents();
    const int row = g.area()->cache()->displayViewLine(g.area()->toVirtualCursor(Penna::Cursor(1025, 0)));
    QVERIFY2(row >= 0, "line 1025 is not displayed");
    hover(farBorder, QPoint(3, row * g.lineHeight() + g.lineHeight() / 2));
    // Nothing signals that no highlight will come, so the test can only wait. The hover one line
    // higher shows that the same setup does work at 1024.
    QTest::qWait(300);
    QVERIFY(!farBorder->highlightedFoldingBlock());
    const int nearRow = g.area()->cache()->displayViewLine(g.area()->toVirtualCursor(Penna::Cursor(1024, 0)));
    QVERIFY2(nearRow >= 0, "line 1024 is not displayed");
    QCOMPARE(g.area()->yToZazodTextLayout(nearRow * g.lineHeight() + g.lineHeight() / 2).line(), 1024);
    QVERIFY(g.doc->buffer().computeFoldingRangeForStartLine(0).containsLine(1024));
    hover(farBorder, QPoint(3, nearRow * g.lineHeight() + g.lineHeight() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(farBorder->highlightedFoldingBlock(), 1000);
}

void ZazodIconBorderTest::annotationHandlers()
{
    Fixture f(numberedLines(5));
    Annotations model;
    model.texts = {{1, QStringLiteral("alice")}, {2, QStringLiteral("alice")}, {3, QStringLiteral("bob")}};
    // Set before borderWith(), so that the widths it settles already include the texts.
    f.view->setAnnotationModel(&model);
    ZazodIconBorder *border = borderWith(f, false, true, false, false);
    // The second argument of the signal is the line, which the checks below read.
    QSignalSpy activated(f.view, SIGNAL(annotationActivated(Penna::View *, int)));

    VGlobalSettings::setSingleClick(true);
    click(border, Qt::LeftButton, rowPoint(f, 2, 2));
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(1).toInt(), 2);

    VGlobalSettings::setSingleClick(false);
    click(border, Qt::LeftButton, rowPoint(f, 2, 2));
    // With single click off, one click activates nothing and the count stays.
    QCOMPARE(activated.count(), 1);
    // The toolkit sends press, release, double click, release.
    click(border, Qt::LeftButton, rowPoint(f, 2, 3));
    QTest::mouseDClick(border, Qt::LeftButton, Qt::NoModifier, rowPoint(f, 2, 3));
    QCOMPARE(activated.count(), 2);
    QCOMPARE(activated.at(1).at(1).toInt(), 3);

    // Hovering shows the line's tool tip; leaving the line's rows hides it.
    hover(border, rowPoint(f, 2, 1));
    QTRY_VERIFY(QToolTip::isVisible());
    // The text comes from the model's tool tip role.
    QCOMPARE(QToolTip::text(), QStringLiteral("tip 1"));
    // Row 20 lies below the five lines of the document.
    hover(border, rowPoint(f, 2, 20));
    QTRY_VERIFY(!QToolTip::isVisible());

    // The menu offers its entry after the owner could add its own.
    QSignalSpy aboutToShow(f.view, SIGNAL(annotationContextMenuAboutToShow(Penna::View *, QMenu *, int)));
    VScriptedDialogResponder responder;
    responder.expect(VDialogResponder::PopupMenu, choose(QStringLiteral("Disable Annotation Bar")));
    click(border, Qt::RightButton, rowPoint(f, 2, 1));
    QCOMPARE(aboutToShow.count(), 1);
    // The third argument is the line for which the menu opens.
    QCOMPARE(aboutToShow.at(0).at(2).toInt(), 1);
    QCOMPARE(responder.requests().first().buttons, QStringList{QStringLiteral("Disable Annotation Bar")});
    // Choosing the entry turns the area off.
    QVERIFY(!border->annotationBorderOn());
}

void ZazodIconBorderTest::wheelScrollsText()
{
    Fixture f(numberedLines(200));
    // Ten rows for 200 lines leave plenty to scroll.
    f.setRows(10);
    ZazodIconBorder *border = borderWith(f, true, false, false, false);
    QCOMPARE(f.area()->startLine(), 0);
    const QPoint point = rowPoint(f, 2, 1);
    // An angle delta of -120 is one notch of a common wheel, turned towards the user, which moves
    // the text down. The pixel delta stays empty, as with a wheel that reports only angles.
    QWheelEvent wheel(point, border->mapToGlobal(point), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(border, &wheel);
    // Waits for the view to move, as the scrolling need not be finished when the event returns.
    QTRY_VERIFY(f.area()->startLine() > 0);
}

// The class with Q_OBJECT is declared in this source and not in a header, so its moc output has to
// be included below it.
QTEST_MAIN(ZazodIconBorderTest)

#include "orvikiconbordertest.moc"
