/*
 * Draws a short pulse of text by repainting it at a size taken from a running timeline. Each tick
 * stores the new value and asks the text area to update the area covered by both the old and the
 * new rectangle; the paint handler then calls back to draw that frame. The constructor starts the
 * timeline, and its end schedules the object's deletion.
 */
#include "orviktextanimation.h"

#include "orvikdocument.h"
#include "orvikrenderer.h"
#include "orvikview.h"
#include "orvikviewinternal.h"

#include <QPainter>
#include <QTextOption>
#include <QTimeLine>

namespace
{
// Maps 0 to 1.0, 0.5 to 1.25 and 1 to 1.5; the sine curve takes the value up and back down within
// one run.
qreal scaleFor(qreal value)
{
    return 1.0 + 0.5 * value;
}
}

ZazodTextAnimation::ZazodTextAnimation(const Penna::Range &range, Penna::Attribute::Ptr attribute,
                                       ZazodViewInternal *view)
    : QObject(view)
    , m_range(range)
    , m_attribute(attribute)
    , m_doc(view->view()->doc())
    , m_view(view)
    , m_timeLine(new QTimeLine(250, this))
{
    // Copied once, so a later edit inside the range does not change the text being drawn.
    m_text = m_doc ? m_doc->text(range) : QString();
    connect(m_timeLine, &QTimeLine::valueChanged, this, &ZazodTextAnimation::nextFrame);
    connect(m_timeLine, &QTimeLine::finished, this, &QObject::deleteLater);
    m_timeLine->setCurveShape(QTimeLine::SineCurve);
    m_timeLine->start();
}

ZazodTextAnimation::~ZazodTextAnimation()
{
    // Repaint the area once more at normal size, so no enlarged text stays.
    if (m_timeLine->state() == QTimeLine::Running) {
        m_timeLine->stop();
        nextFrame(0.0);
    }
}

// Scales around the centre: 40 by 20 pixels at value 1 become 60 by 30, reaching 10 and 5 pixels
// further out on either side.
QRectF ZazodTextAnimation::rectForText()
{
    const QFontMetricsF &fm = m_view->renderer()->currentFontMetrics();
    const int lineHeight = m_view->renderer()->lineHeight();
    const QPoint pixelPos = m_view->cursorToCoordinate(m_range.start(), true, false);
    if (pixelPos.x() == -1 || pixelPos.y() == -1)
        return QRectF();

    QRectF rect(pixelPos.x(), pixelPos.y(), fm.horizontalAdvance(m_text), lineHeight);
    const QPointF center = rect.center();
    const qreal factor = scaleFor(m_value);
    rect.setWidth(rect.width() * factor);
    rect.setHeight(rect.height() * factor);
    rect.moveCenter(center);
    return rect;
}

void ZazodTextAnimation::draw(QPainter &painter)
{
    if (m_timeLine->state() != QTimeLine::Running)
        return;
    if (!m_attribute)
        return;

    const QRectF rect = rectForText();
    painter.fillRect(rect, m_attribute->background());

    QFont font = m_view->renderer()->currentFont();
    font.setBold(m_attribute->fontBold());
    const qreal factor = scaleFor(m_value);
    // A font has either a point size or a pixel size and reports -1 for the other, so the one in
    // use is scaled.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));

    painter.setFont(font);
    painter.setPen(m_attribute->foreground().color());
    painter.drawText(rect, m_text, QTextOption());
}

void ZazodTextAnimation::nextFrame(qreal value)
{
    // Measured before m_value changes, because rectForText reads it; otherwise a shrinking frame
    // would leave its old edge behind.
    const QRectF before = rectForText();
    m_value = value;
    const QRectF after = rectForText();
    const QRectF area = (before | after).adjusted(-1, -1, 1, 1);
    m_view->applyPendingScroll();
    m_view->update(area.toAlignedRect());
}
