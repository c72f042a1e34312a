/*
 * Turns page-change notifications into a stored fraction that painting reads, and pointer
 * positions into page numbers for the document. The two paths do not touch: a click asks the
 * document to move but leaves the stored fraction alone, which changes only through setProgress().
 */
#include "progresswidget.h"

#include "document.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

ProgressWidget::ProgressWidget(QWidget *parent, Perusa::Document *document)
    : QWidget(parent)
    , m_document(document)
{
    setObjectName(QStringLiteral("progress"));
    // Qt does not clear the background with this set, so paintEvent() has to cover the whole
    // exposed area itself.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setFixedHeight(4);
    setMouseTracking(true);
}

ProgressWidget::~ProgressWidget()
{
    m_document->removeObserver(this);
}

void ProgressWidget::notifyCurrentPageChanged(int previous, int current)
{
    Q_UNUSED(previous)
    const int pages = int(m_document->pages());
    if (pages < 1)
        return;
    // A document of one page is all read.
    setProgress(pages > 1 ? float(current) / float(pages - 1) : 1.0f);
}

void ProgressWidget::setProgress(float percentage)
{
    m_progressPercentage = percentage;
    update();
}

// Scales by the page count and truncates: with 10 pages, 0.25 gives 2.5 and so page 2. An index of
// 1.0 gives 10, which the range check drops.
void ProgressWidget::slotGotoNormalizedPage(float index)
{
    const int pages = int(m_document->pages());
    const int page = int(float(pages) * index);
    if (page >= 0 && page < pages && page != m_document->currentPage())
        m_document->setViewportPage(page);
}

void ProgressWidget::gotoPointerPosition(int x)
{
    const int w = width();
    if (w <= 0)
        return;
    if (QApplication::layoutDirection() == Qt::RightToLeft)
        x = w - x;
    slotGotoNormalizedPage(float(x) / float(w));
}

void ProgressWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking also delivers moves with no button held; these must not turn pages.
    if (event->buttons() & Qt::LeftButton)
        gotoPointerPosition(event->pos().x());
}

void ProgressWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        gotoPointerPosition(event->pos().x());
}

void ProgressWidget::wheelEvent(QWheelEvent *event)
{
    if (event->angleDelta().y() > 0)
        emit nextPage();
    else
        emit prevPage();
}

void ProgressWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QPalette pal = palette();
    const QColor empty = pal.color(QPalette::Active, QPalette::HighlightedText);
    const QColor full = pal.color(QPalette::Active, QPalette::Highlight);

    if (m_progressPercentage < 0.0f) {
        painter.fillRect(rect(), empty);
        return;
    }

    const int w = width();
    const int h = height();
    const int filled = int(m_progressPercentage * float(w));
    const bool rtl = QApplication::layoutDirection() == Qt::RightToLeft;
    // The two rectangles meet at the boundary and cover the strip: at 0.25 of a width of 200, the
    // filled part is 0 to 49, or 150 to 199 from right to left.
    const QRect fullRect = rtl ? QRect(w - filled, 0, filled, h) : QRect(0, 0, filled, h);
    const QRect emptyRect = rtl ? QRect(0, 0, w - filled, h) : QRect(filled, 0, w - filled, h);

    const QRect emptyPart = emptyRect.intersected(event->rect());
    if (!emptyPart.isEmpty())
        painter.fillRect(emptyPart, empty);
    const QRect fullPart = fullRect.intersected(event->rect());
    if (!fullPart.isEmpty())
        painter.fillRect(fullPart, full);

    if (filled > 0 && filled < w) {
        const int x = rtl ? w - filled : filled;
        painter.setPen(full.darker(120));
        painter.drawLine(x, 0, x, h);
    }
}
