/*
 * Checks a thin progress strip against a real Document: the colours it paints for a page, the page
 * a click or drag selects, and the signals the wheel emits. The strip is registered as an
 * observer, so a page change on the document reaches the strip, while a click on the strip reaches
 * the document. Most tests call open(), move the viewport, then compare either one row of painted
 * pixels turned into letters or the document's current page.
 */
#include "progresswidget.h"

#include "document.h"
#include "fixturehost.h"
#include "settings.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

using namespace Perusa;

namespace
{

// columns() tells the areas apart by exact equality, so these two must differ from each other and
// from the divider's shade.
const QColor emptyColor(10, 200, 10);
const QColor fullColor(0, 0, 240);

QByteArray pages(int count)
{
    return "pages " + QByteArray::number(count) + " 100 100\n";
}

// Columns of the strip's middle row: 'e' empty, 'f' filled, 'd' divider.
QString columns(QWidget *strip)
{
    const QImage image = strip->grab().toImage();
    QString result;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c(image.pixel(x, image.height() / 2));
        // Whatever matches neither colour becomes 'd', so a stray colour also shows up and breaks
        // the comparison.
        result += c == emptyColor ? QLatin1Char('e') : c == fullColor ? QLatin1Char('f') : QLatin1Char('d');
    }
    return result;
}

}

// QTest runs init() and cleanup() around each test function, and again around each row that a
// _data function supplies.
class ProgressWidgetTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void construction();
    void fill_data();
    void fill();
    void rightToLeft();
    void click_data();
    void click();
    void dragNeverRequestsShownPage();
    void wheel();
    void nothingToGoTo();

private:
    void open(int count);

    QTemporaryDir *m_dir = nullptr;
    QWidget *m_window = nullptr;
    Document *m_document = nullptr;
    ProgressWidget *m_strip = nullptr;
};

void ProgressWidgetTest::init()
{
    m_dir = new QTemporaryDir;
    m_window = new QWidget;
    m_document = new Document(m_window);
    m_strip = new ProgressWidget(nullptr, m_document);
    QPalette pal = m_strip->palette();
    // Only the Active group is changed, so the painting tests depend on the strip taking its
    // colours from that group.
    pal.setColor(QPalette::Active, QPalette::HighlightedText, emptyColor);
    pal.setColor(QPalette::Active, QPalette::Highlight, fullColor);
    m_strip->setPalette(pal);
    // A width of 120 keeps the sums whole: on page 3 of ten, 3 of 9 steps are done, which is 40
    // pixels.
    m_strip->resize(120, 4);
    m_document->addObserver(m_strip);
}

void ProgressWidgetTest::cleanup()
{
    // The direction is application-wide. Resetting it here undoes rightToLeft() even when that
    // test stops at a failed check.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    // The strip has no parent, so nothing else deletes it. It goes before the document it
    // observes.
    delete m_strip;
    delete m_document;
    delete m_window;
    delete m_dir;
}

void ProgressWidgetTest::open(int count)
{
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), pages(count)));
    m_document->setViewportPage(0);
}

void ProgressWidgetTest::construction()
{
    QCOMPARE(m_strip->objectName(), QStringLiteral("progress"));
    QCOMPARE(m_strip->height(), 4);
    QCOMPARE(m_strip->minimumHeight(), 4);
    QCOMPARE(m_strip->maximumHeight(), 4);
    QVERIFY(m_strip->hasMouseTracking());
    QVERIFY(m_strip->testAttribute(Qt::WA_OpaquePaintEvent));
    QCOMPARE(m_strip->progress(), -1.0f);
    // No position yet: all empty.
    QCOMPARE(columns(m_strip), QString(120, QLatin1Char('e')));
}

void ProgressWidgetTest::fill_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("filled");

    // A single page leaves no steps to divide by, and the strip then counts as full.
    QTest::newRow("one page") << 1 << 0 << 120;
    QTest::newRow("first of ten") << 10 << 0 << 0;
    QTest::newRow("last of ten") << 10 << 9 << 120;
    QTest::newRow("page 3 of ten") << 10 << 3 << 40;
}

void ProgressWidgetTest::fill()
{
    QFETCH(int, count);
    QFETCH(int, page);
    QFETCH(int, filled);

    open(count);
    m_document->setViewportPage(page);
    QString expected = QString(filled, QLatin1Char('f')) + QString(120 - filled, QLatin1Char('e'));
    // The divider takes the first column after the filled part. A strip that is wholly empty or
    // wholly full has none.
    if (filled > 0 && filled < 120)
        expected[filled] = QLatin1Char('d');
    QCOMPARE(columns(m_strip), expected);
    if (filled > 0 && filled < 120) {
        const QImage image = m_strip->grab().toImage();
        // columns() accepts any odd colour as a divider, so its exact shade is checked here.
        QCOMPARE(QColor(image.pixel(filled, 1)), fullColor.darker(120));
    }
}

void ProgressWidgetTest::rightToLeft()
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    open(10);
    m_document->setViewportPage(3);
    // The fill grows from the right edge. The divider now covers the leftmost filled column, 80,
    // which leaves 39 filled.
    QString expected = QString(80, QLatin1Char('e')) + QString(40, QLatin1Char('f'));
    expected[80] = QLatin1Char('d');
    QCOMPARE(columns(m_strip), expected);

    // Near the right edge is the beginning.
    QTest::mouseClick(m_strip, Qt::LeftButton, Qt::NoModifier, QPoint(118, 2));
    QCOMPARE(m_document->currentPage(), 0);
    QTest::mouseClick(m_strip, Qt::LeftButton, Qt::NoModifier, QPoint(3, 2));
    QCOMPARE(m_document->currentPage(), 9);
}

void ProgressWidgetTest::click_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("page");

    // Half of nine steps is 4.5, which must round up to page 5.
    QTest::newRow("middle") << 60 << 5;
    QTest::newRow("left end") << 0 << 0;
    QTest::newRow("right end") << 119 << 9;
    QTest::newRow("beyond the right end") << 130 << 3;
    // A drag just past the left end truncates to the first page.
    QTest::newRow("just left of the strip") << -5 << 0;
}

void ProgressWidgetTest::click()
{
    QFETCH(int, x);
    QFETCH(int, page);

    open(10);
    // Starting on page 3 shows an ignored click apart from one that goes to the first page.
    m_document->setViewportPage(3);
    QTest::mouseClick(m_strip, Qt::LeftButton, Qt::NoModifier, QPoint(x, 2));
    QCOMPARE(m_document->currentPage(), page);
    // Another button does nothing.
    QTest::mouseClick(m_strip, Qt::RightButton, Qt::NoModifier, QPoint(10, 2));
    QCOMPARE(m_document->currentPage(), page);
}

void ProgressWidgetTest::dragNeverRequestsShownPage()
{
    open(10);
    RecordingObserver recorder;
    m_document->addObserver(&recorder);
    recorder.takeLog();
    QTest::mousePress(m_strip, Qt::LeftButton, Qt::NoModifier, QPoint(1, 2));
    // A page spans about 13 pixels, so steps of 3 skip no page and often land on the page already
    // shown.
    for (int x = 2; x < 120; x += 3) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 2), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_strip, &move);
    }
    QTest::mouseRelease(m_strip, Qt::LeftButton, Qt::NoModifier, QPoint(119, 2));
    QStringList changes;
    for (const QString &line : recorder.takeLog()) {
        if (line.startsWith(QLatin1String("current")))
            changes.append(line);
    }
    QStringList expected;
    for (int page = 1; page < 10; ++page)
        expected.append(QStringLiteral("current %1 %2").arg(page - 1).arg(page));
    QCOMPARE(changes, expected);

    // A move without the button changes nothing.
    QMouseEvent hover(QEvent::MouseMove, QPointF(5, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_strip, &hover);
    QCOMPARE(m_document->currentPage(), 9);
    // The recorder lives on the stack and must be unregistered before it goes out of scope, as the
    // document outlives it.
    m_document->removeObserver(&recorder);
}

void ProgressWidgetTest::wheel()
{
    QSignalSpy next(m_strip, &ProgressWidget::nextPage);
    QSignalSpy prev(m_strip, &ProgressWidget::prevPage);
    for (int delta : {120, -120, 0}) {
        QWheelEvent event(QPointF(5, 2), QPointF(5, 2), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_strip, &event);
    }
    // Three events give three signals, the zero delta included. Only totals are compared.
    QCOMPARE(next.count(), 1);
    QCOMPARE(prev.count(), 2);
}

void ProgressWidgetTest::nothingToGoTo()
{
    // No document, and a strip of no width: no division, no move.
    QTest::mouseClick(m_strip, Qt::LeftButton, Qt::NoModifier, QPoint(60, 2));
    m_strip->slotGotoNormalizedPage(0.5f);
    m_strip->notifyCurrentPageChanged(0, 1);
    QCOMPARE(m_strip->progress(), -1.0f);
    open(10);
    m_strip->resize(0, 4);
    QTest::mouseClick(m_strip, Qt::LeftButton, Qt::NoModifier, QPoint(0, 2));
    QCOMPARE(m_document->currentPage(), 0);
    // Neither value may move the document. If 1.0 counted as the end of the strip, the page would
    // be 9.
    m_strip->slotGotoNormalizedPage(1.0f);
    m_strip->slotGotoNormalizedPage(-0.5f);
    QCOMPARE(m_document->currentPage(), 0);
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    Settings::instance(QStringLiteral("perusaprogresswidgettestrc"));
    ProgressWidgetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "progresswidgettest.moc"
