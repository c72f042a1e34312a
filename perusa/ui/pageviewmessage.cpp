/*
 * Shows a message box over a scroll area, sized to its wrapped text and icon, and hides it on a
 * timeout or a click. display stores the content, and computeSizeAndResize and paintEvent both
 * measure it through computeTextRect, so the painted layout matches the box. m_symbol and
 * m_lineSpacing carry the icon and the gap between the texts from sizing to painting. An event
 * filter on the parent's viewport repeats the sizing when the viewport changes size.
 */
#include "pageviewmessage.h"

#include "settings.h"
#include "viconloader.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

namespace
{

// Shared by measuring and painting; with different flags the text could wrap differently from the
// box made for it.
const Qt::Alignment textFlags = Qt::AlignLeft | Qt::AlignTop;

QString iconName(int icon)
{
    switch (icon) {
    case PageViewMessage::Warning:
        return QStringLiteral("dialog-warning");
    case PageViewMessage::Error:
        return QStringLiteral("dialog-error");
    case PageViewMessage::Find:
        return QStringLiteral("zoom-original");
    case PageViewMessage::Annotation:
        return QStringLiteral("draw-freehand");
    case PageViewMessage::Info:
    default:
        return QStringLiteral("dialog-information");
    }
}

}

PageViewMessage::PageViewMessage(QWidget *parent)
    : QWidget(parent)
    , m_timer(nullptr)
    , m_lineSpacing(0)
{
    setObjectName(QStringLiteral("pageViewMessage"));
    // A click on the box must not take the keyboard focus from the view.
    setFocusPolicy(Qt::NoFocus);
    QPalette pal = palette();
    pal.setBrush(QPalette::Active, QPalette::Window, QApplication::palette().color(QPalette::Active, QPalette::Window));
    setPalette(pal);
    // The right-to-left position depends on the box's width, so computeSizeAndResize sets it after
    // each resize.
    if (layoutDirection() == Qt::LeftToRight)
        move(10, 10);
    resize(0, 0);
    // A child hidden explicitly does not appear when its parent is shown; it waits for display.
    hide();
}

PageViewMessage::~PageViewMessage() = default;

void PageViewMessage::display(const QString &message, const QString &details, Icon icon, int durationMs)
{
    if (!Perusa::Settings::showOSD()) {
        hide();
        return;
    }

    m_message = message;
    m_details = details;
    // Sizing sets the gap only when there are details, so the gap of an earlier message would
    // otherwise shift this one. The icon is cleared for the same reason, as None loads no new one.
    m_lineSpacing = 0;
    m_symbol = QPixmap();
    if (icon != None)
        m_symbol = SmallIcon(iconName(icon));

    computeSizeAndResize();
    show();
    // If the box is already visible and keeps its size, neither resize nor show causes a repaint.
    update();

    if (durationMs > 0) {
        if (!m_timer) {
            m_timer = new QTimer(this);
            m_timer->setSingleShot(true);
            connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
        }
        // Starting a running timer restarts it, so a new message gets its full time.
        m_timer->start(durationMs);
    } else if (m_timer) {
        // The timeout of an earlier message would otherwise hide one that is meant to stay.
        m_timer->stop();
    }

    // Installing the same filter again keeps one installation.
    if (QWidget *view = viewport())
        view->installEventFilter(this);
}

QWidget *PageViewMessage::viewport() const
{
    auto *area = qobject_cast<QAbstractScrollArea *>(parentWidget());
    return area ? area->viewport() : nullptr;
}

// In a viewport 600 wide, with an average character width of 7 and a 16 pixel icon, the text wraps
// at 600 - 14 - 20 - 18 = 548. Without a scroll area as parent the width falls to the minimum of
// 1.
QRect PageViewMessage::computeTextRect(const QString &text, int iconWidth) const
{
    const QFontMetrics metrics = fontMetrics();
    const int averageWidth = metrics.averageCharWidth();
    const QWidget *view = viewport();
    int width = (view ? view->width() : 0) - 2 * averageWidth - 20;
    if (iconWidth > 0)
        width -= iconWidth + 2;
    // A viewport narrower than the margins still wraps, one pixel wide.
    width = std::max(width, 1);
    QRect rect = metrics.boundingRect(QRect(0, 0, width, 0), textFlags | Qt::TextWordWrap, text);
    rect.moveTo(0, 0);
    rect.setWidth(rect.width() + 2);
    rect.setHeight(rect.height() + 2);
    return rect;
}

void PageViewMessage::computeSizeAndResize()
{
    const int symbolWidth = m_symbol.isNull() ? 0 : m_symbol.width();
    const QRect text = computeTextRect(m_message, symbolWidth);
    int width = text.width();
    int height = text.height();
    if (!m_details.isEmpty()) {
        const QRect details = computeTextRect(m_details, symbolWidth);
        m_lineSpacing = int(0.6 * fontMetrics().height());
        width = std::max(width, details.width());
        height += details.height() + m_lineSpacing;
    }
    if (!m_symbol.isNull()) {
        width += m_symbol.width() + 2;
        height = std::max(height, m_symbol.height());
    }
    // Leaves 5 pixels at each side and 4 above and below. A text of 200 by 18 with a 16 pixel icon
    // makes a box of 228 by 26.
    resize(width + 10, height + 8);
    if (layoutDirection() == Qt::RightToLeft && parentWidget())
        move(parentWidget()->width() - geometry().width() - 11, 10);
}

QString PageViewMessage::message() const
{
    return m_message;
}

bool PageViewMessage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->oldSize() != resize->size())
            computeSizeAndResize();
    }
    // The event is only observed, so the viewport still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// The base class is not called, so the press stays accepted and does not reach the view
// underneath.
void PageViewMessage::mousePressEvent(QMouseEvent *)
{
    if (m_timer)
        m_timer->stop();
    hide();
}

void PageViewMessage::paintEvent(QPaintEvent *)
{
    const int symbolWidth = m_symbol.isNull() ? 0 : m_symbol.width();
    const int symbolHeight = m_symbol.isNull() ? 0 : m_symbol.height();
    const QRect text = computeTextRect(m_message, symbolWidth);
    const QRect details = m_details.isEmpty() ? QRect(0, 0, 0, 0) : computeTextRect(m_details, symbolWidth);
    const int textWidth = text.width();
    const int textHeight = text.height();
    const int detailsHeight = details.height();

    // Centres the text block as a whole: a text 20 high in a box of 28 starts at (28 - 20 + 2) / 2
    // = 5.
    const int textY = (height() - textHeight - detailsHeight - m_lineSpacing + 2) / 2;
    int textX;
    int iconX;
    if (layoutDirection() == Qt::LeftToRight) {
        textX = symbolWidth + 7;
        iconX = 5;
    } else {
        textX = 5;
        iconX = textWidth + 7;
    }
    const int iconY = (height() - symbolHeight) / 2;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::black);
    painter.setBrush(palette().color(QPalette::Window));
    // Half a pixel puts the one pixel outline on pixel centres, which keeps it sharp under
    // antialiasing.
    painter.translate(0.5, 0.5);
    // Relative radii are percentages of half a side, so 1600 / width() gives corners of about 8
    // pixels: 8% of 100 in a box 200 wide. The border added in computeSizeAndResize keeps both
    // divisors above zero.
    painter.drawRoundedRect(1, 1, width() - 2, height() - 2, 1600 / width(), 1600 / height(), Qt::RelativeSize);

    if (!m_symbol.isNull())
        painter.drawPixmap(iconX, iconY, m_symbol, 0, 0, 0, 0);

    const int flags = textFlags | Qt::TextWordWrap;
    // The shadow, one pixel lower in a darker background colour, has to be drawn before the text
    // that covers it.
    painter.setPen(palette().color(QPalette::Window).darker(115));
    painter.drawText(textX + 1, textY + 1, textWidth, textHeight, flags, m_message);
    if (!m_details.isEmpty())
        painter.drawText(textX + 1, textY + textHeight + m_lineSpacing + 1, textWidth, detailsHeight, flags, m_details);

    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textX, textY, textWidth, textHeight, flags, m_message);
    if (!m_details.isEmpty())
        painter.drawText(textX + 1, textY + textHeight + m_lineSpacing, textWidth, detailsHeight, flags, m_details);
}
