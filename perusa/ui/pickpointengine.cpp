/*
 * Turns a press, drag and release into an annotation, holding positions as fractions of the page.
 * event() records the start and current points and returns the pixel area to repaint, paint()
 * draws the preview from that state, and end() builds the annotation that the tool's XML names.
 * Free text takes a longer way: end() only stores a request, which the caller takes and passes to
 * makeInlineNote() with the text. Both ways finish in finishStyle(), which applies the style and
 * fits the rectangle to the page.
 */
#include "pickpointengine.h"

#include "annotations.h"
#include "guiutils.h"
#include "page.h"

#include <vlocalizedstring.h>

#include <QApplication>
#include <QDebug>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace
{

// Larger hover pictures are not drawn: they would only cost memory.
const int maxHoverSize = 4096;

// Accepts the corners in either order, so a drag may run in any direction: from (0.6, 0.5) to
// (0.2, 0.7) gives left 0.2, top 0.5, right 0.6 and bottom 0.7.
Perusa::NormalizedRect spanned(const Perusa::NormalizedPoint &a, const Perusa::NormalizedPoint &b)
{
    return Perusa::NormalizedRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

}

bool PickPointEngine::textToBool(const QString &text)
{
    return QVariant(text).toBool();
}

PickPointEngine::PickPointEngine(const QDomElement &engineElement)
    : AnnotatorEngine(engineElement)
{
    m_hoverIconName = engineElement.attribute(QStringLiteral("hoverIcon"));
    m_iconName = m_annotElement.attribute(QStringLiteral("icon"));
    // A stamp's own icon replaces the hover icon, so the preview shows the picture that will be
    // placed.
    if (m_annotElement.attribute(QStringLiteral("type")) == QLatin1String("Stamp") && !m_iconName.trimmed().isEmpty())
        m_hoverIconName = m_iconName;

    m_center = textToBool(engineElement.attribute(QStringLiteral("center")));
    m_block = textToBool(engineElement.attribute(QStringLiteral("block")));
    bool ok = false;
    m_size = engineElement.attribute(QStringLiteral("size"), QStringLiteral("32")).toInt(&ok);
    if (!ok)
        m_size = 32;

    // Outside this range, or when loading fails, m_hoverPixmap stays null and paint() leaves the
    // picture out.
    if (!m_hoverIconName.trimmed().isEmpty() && m_size > 0 && m_size <= maxHoverSize) {
        const QPixmap pixmap = GuiUtils::loadStamp(m_hoverIconName, QSize(m_size, m_size), 0);
        if (!pixmap.isNull())
            m_hoverPixmap = new QPixmap(pixmap);
    }
}

PickPointEngine::~PickPointEngine()
{
    delete m_hoverPixmap;
}

QRect PickPointEngine::event(EventType type, Button button, double nX, double nY, double xScale, double yScale,
                             const Perusa::Page *page)
{
    // Kept for end(), which receives neither scale nor page. A null page leaves the last known
    // page size in place.
    m_xScale = xScale;
    m_yScale = yScale;
    if (page) {
        m_pageWidth = page->width();
        m_pageHeight = page->height();
    }
    // This applies to moves as well: a drag is followed only while its events carry the left
    // button.
    if (button != Left)
        return QRect();

    if (type == Press) {
        // A second press during a placement is ignored, so the start point cannot shift.
        if (m_clicked)
            return QRect();
        m_clicked = true;
        m_startPoint = Perusa::NormalizedPoint(nX, nY);
    } else if (type == Move) {
        if (!m_clicked)
            return QRect();
    } else {
        if (!m_clicked)
            return QRect();
        // m_clicked stays set after the release, since end() uses it to tell a real placement from
        // none.
        m_creationCompleted = true;
    }

    m_point = Perusa::NormalizedPoint(nX, nY);
    // The scales are the page's size in pixels, so the picture's size is divided by them. With
    // m_size 32 and xScale 800 it is 0.04 wide; centred on 0.5 it runs from 0.48 to 0.52.
    if (m_center) {
        m_rect.left = nX - m_size / (xScale * 2.0);
        m_rect.top = nY - m_size / (yScale * 2.0);
    } else {
        m_rect.left = nX;
        m_rect.top = nY;
    }
    m_rect.right = m_rect.left + m_size / xScale;
    m_rect.bottom = m_rect.top + m_size / yScale;

    QRect boundingRect = m_rect.geometry(int(xScale), int(yScale)).adjusted(0, 0, 1, 1);
    if (m_block) {
        // drawRect() with a thin pen reaches one pixel past the rectangle's width and height; the
        // extra pixel gets those edges repainted too.
        const QRect blockRect = spanned(m_startPoint, m_point).geometry(int(xScale), int(yScale)).adjusted(0, 0, 1, 1);
        boundingRect = boundingRect.united(blockRect);
    }
    return boundingRect;
}

void PickPointEngine::paint(QPainter *painter, double xScale, double yScale, const QRect &)
{
    if (!m_clicked)
        return;
    if (m_block) {
        const QPen origPen = painter->pen();
        QPen pen = origPen;
        pen.setStyle(Qt::DashLine);
        painter->setPen(pen);
        painter->drawRect(spanned(m_startPoint, m_point).geometry(int(xScale), int(yScale)));
        // The painter belongs to the caller, so its pen is put back.
        painter->setPen(origPen);
    }
    if (m_hoverPixmap)
        painter->drawPixmap(QPointF(m_rect.left * xScale, m_rect.top * yScale), *m_hoverPixmap);
}

QList<Perusa::Annotation *> PickPointEngine::end()
{
    m_creationCompleted = false;
    // Remembered first because the flag is cleared before the early returns, leaving the engine
    // unpressed whichever way this ends.
    const bool wasClicked = m_clicked;
    m_clicked = false;
    if (m_annotElement.isNull() || !wasClicked)
        return QList<Perusa::Annotation *>();

    const QString typeString = m_annotElement.attribute(QStringLiteral("type"));
    Perusa::Annotation *annotation = nullptr;
    if (typeString == QLatin1String("FreeText")) {
        // Asking for the text here would run a modal dialog inside the event
        // that ended the placement; the annotator asks for it afterwards.
        m_inlineNoteRequest = InlineNoteRequest();
        m_inlineNoteRequest.annotElement = m_annotElement;
        m_inlineNoteRequest.engineColor = m_engineColor;
        // A plain click gives an empty rectangle here; makeInlineNote() enlarges it to hold the
        // text when the page size is known.
        m_inlineNoteRequest.rect = spanned(m_startPoint, m_point);
        m_inlineNoteRequest.pageWidth = m_pageWidth;
        m_inlineNoteRequest.pageHeight = m_pageHeight;
        m_inlineNoteRequest.xScale = m_xScale;
        m_inlineNoteRequest.yScale = m_yScale;
        m_hasInlineNoteRequest = true;
        return QList<Perusa::Annotation *>();
    }

    if (typeString == QLatin1String("Text")) {
        auto *note = new Perusa::TextAnnotation;
        note->setTextType(Perusa::TextAnnotation::Linked);
        note->setTextIcon(m_iconName);
        note->window().setSummary(i18n("Pop-up Note"));
        // The icon has a fixed width of 0.03 of the page, and the scale ratio makes it square on
        // screen. With scales 800 and 1000 the height is 0.024, so both sides are 24 pixels. The
        // length of the drag plays no part.
        m_rect.left = m_point.x;
        m_rect.top = m_point.y;
        m_rect.right = m_rect.left + 0.03;
        m_rect.bottom = m_rect.top + 0.03 * m_xScale / m_yScale;
        annotation = note;
    } else if (typeString == QLatin1String("Stamp")) {
        auto *stamp = new Perusa::StampAnnotation;
        stamp->setStampIconName(m_iconName);
        m_rect = spanned(m_startPoint, m_point);
        const QRect pixels = m_rect.geometry(int(m_xScale), int(m_yScale));
        // A drag this short counts as a click and gets the default size, while a longer one sets
        // the stamp's size itself. With a drag distance of 10, 6 by 4 pixels is still a click and
        // 7 by 4 is not.
        if (pixels.width() + pixels.height() <= QApplication::startDragDistance()) {
            const double stampWidth = m_size / m_xScale;
            const double stampHeight = m_size / m_yScale;
            if (m_center) {
                m_rect.left = m_point.x - stampWidth / 2;
                m_rect.top = m_point.y - stampHeight / 2;
            } else {
                m_rect.left = m_point.x;
                m_rect.top = m_point.y;
            }
            m_rect.right = m_rect.left + stampWidth;
            m_rect.bottom = m_rect.top + stampHeight;
        }
        annotation = stamp;
    } else if (typeString == QLatin1String("GeomSquare") || typeString == QLatin1String("GeomCircle")) {
        auto *geom = new Perusa::GeomAnnotation;
        geom->setGeometricalType(typeString == QLatin1String("GeomSquare") ? Perusa::GeomAnnotation::InscribedSquare
                                                                           : Perusa::GeomAnnotation::InscribedCircle);
        // Width and inner colour are optional; without the attribute the annotation keeps its own
        // default.
        if (m_annotElement.hasAttribute(QStringLiteral("width")))
            geom->style().setWidth(m_annotElement.attribute(QStringLiteral("width")).toDouble());
        if (m_annotElement.hasAttribute(QStringLiteral("innerColor")))
            geom->setGeometricalInnerColor(QColor(m_annotElement.attribute(QStringLiteral("innerColor"))));
        m_rect = spanned(m_startPoint, m_point);
        annotation = geom;
    }

    // An unknown type in the tool's XML ends here without an annotation.
    if (!annotation)
        return QList<Perusa::Annotation *>();
    finishStyle(annotation, m_annotElement, m_engineColor, m_rect);
    // The engine keeps no pointer to the annotation, so it is the caller's from here on.
    return QList<Perusa::Annotation *>() << annotation;
}

bool PickPointEngine::hasInlineNoteRequest() const
{
    return m_hasInlineNoteRequest;
}

PickPointEngine::InlineNoteRequest PickPointEngine::takeInlineNoteRequest()
{
    // Only the flag is cleared and the stored data remains, so callers must check
    // hasInlineNoteRequest() before each take.
    m_hasInlineNoteRequest = false;
    return m_inlineNoteRequest;
}

// Works from the request alone, so the engine that produced it need not exist any more when the
// text arrives.
Perusa::Annotation *PickPointEngine::makeInlineNote(const InlineNoteRequest &request, const QString &text)
{
    const QDomElement &element = request.annotElement;
    auto *note = new Perusa::TextAnnotation;
    note->setFlags(note->flags() | 0x4);
    note->setContents(text);
    note->setTextType(Perusa::TextAnnotation::InPlace);
    if (element.hasAttribute(QStringLiteral("align")))
        note->setInplaceAlignment(element.attribute(QStringLiteral("align")).toInt());
    if (element.hasAttribute(QStringLiteral("font"))) {
        QFont font;
        font.fromString(element.attribute(QStringLiteral("font")));
        note->setTextFont(font);
    }
    note->window().setSummary(i18n("Inline Note"));
    qDebug().nospace() << "xyScale=" << request.xScale << "," << request.yScale;

    // The note grows right and down until its text fits, in the page's own
    // units.
    Perusa::NormalizedRect rect = request.rect;
    if (request.pageWidth > 0 && request.pageHeight > 0) {
        // The space from the note's top left corner to the page's far corner, less a margin of 2
        // units on each side; text wraps at its width.
        const QRect room = Perusa::NormalizedRect(rect.left, rect.top, 1, 1)
                               .geometry(int(request.pageWidth), int(request.pageHeight))
                               .adjusted(2, 2, -2, -2);
        // Measured in the note's own font, so setTextFont() has to come before this.
        const QFontMetricsF metrics(note->textFont());
        const QRectF textRect = metrics.boundingRect(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        // The 4 gives back both margins, and max() never shrinks what the user dragged. On a page
        // 600 wide, text 116 wide needs 0.2, so a note starting at 0.5 reaches at least 0.7.
        rect.right = std::max(rect.right, rect.left + (textRect.width() + 4) / request.pageWidth);
        rect.bottom = std::max(rect.bottom, rect.top + (textRect.height() + 4) / request.pageHeight);
    }
    finishStyle(note, element, request.engineColor, rect);
    return note;
}

void PickPointEngine::finishStyle(Perusa::Annotation *annotation, const QDomElement &annotElement,
                                  const QColor &engineColor, Perusa::NormalizedRect rect)
{
    applyStyle(annotation, annotElement, engineColor);

    // Shifted back inside the page on the right and at the bottom; a note
    // larger than the page is then cut at its left and top edges.
    if (rect.right > 1) {
        // The overflow is read from the old right edge, so left must move before right is set. A
        // span from 0.9 to 1.1 becomes 0.8 to 1.0 and keeps its width.
        rect.left -= rect.right - 1;
        rect.right = 1;
    }
    if (rect.bottom > 1) {
        rect.top -= rect.bottom - 1;
        rect.bottom = 1;
    }
    // A centred stamp near the edge is cut here as well: from -0.01 to 0.03 becomes 0 to 0.03.
    rect.left = std::max(rect.left, 0.0);
    rect.top = std::max(rect.top, 0.0);
    annotation->setBoundingRectangle(rect);
}
