/*
 * Paints the visible part of a page with all that lies on it. paintCroppedPageOnPainter picks the
 * highlights, selection and annotations that meet the limits, then either draws straight onto the
 * destination or, when colours have to be mixed, builds a back image of the limits, changes it in
 * a fixed order and draws it last. Three coordinate systems meet: fractions of the whole page,
 * pixels of the cropped page, in which limits is given, and pixels of the back image, whose origin
 * is the corner of limits. The pixel helpers read and write 32-bit QRgb lines directly.
 */
#include "pagepainter.h"
#include "pagepainter_p.h"

#include "annotations.h"
#include "area.h"
#include "glint.h"
#include "guiutils.h"
#include "page.h"
#include "settings.h"
#include "tilesmanager.h"
#include "utils.h"
#include "viconloader.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QPolygonF>
#include <QTransform>
#include <QVarLengthArray>

#include <cmath>

using Perusa::Annotation;
using Perusa::NormalizedPoint;
using Perusa::NormalizedRect;

namespace
{

using RenderMode = Perusa::SettingsCore::EnumRenderMode;

// Shared by all pages: busyPixmap creates it at first use and releaseBusyPixmap deletes it.
QPixmap *s_busyPixmap = nullptr;

void releaseBusyPixmap()
{
    delete s_busyPixmap;
    // Back to null, so that a later busyPixmap would load the icon again instead of returning a
    // deleted pixmap.
    s_busyPixmap = nullptr;
}

// The placeholder for a page whose image is not there yet: the "perusa"
// icon, or a null pixmap when the theme has none.
const QPixmap &busyPixmap()
{
    if (!s_busyPixmap) {
        s_busyPixmap = new QPixmap(VIconLoader::global()->loadIcon(QStringLiteral("perusa"), VIconLoader::NoGroup, 32,
                                                                   VIconLoader::DefaultState, nullptr, true));
        // A pixmap must not outlive the application object; Qt runs post routines while that
        // object is being destroyed. Registered only together with a load.
        qAddPostRoutine(releaseBusyPixmap);
    }
    return *s_busyPixmap;
}

// t / 255 to the nearest integer, the way alpha is scaled everywhere here.
inline unsigned int scaleBy255(unsigned int t)
{
    // Spares a division by 255. For alpha 100 and opacity 200, t is 20000, and (20000 + 78 + 128)
    // / 256 gives 78, as 20000 / 255 is about 78.4. The largest product, 255 × 255, gives 255.
    return (t + t / 256 + 128) / 256;
}

inline bool isFinite(const NormalizedRect &r)
{
    // Asked before a rectangle is turned into whole pixels, since converting NaN or infinity to
    // int is undefined.
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// Whether an untiled image may be drawn at the scaled width: scaling one far
// too small, far too large or huge costs more than waiting for the right one.
bool isUsable(const QPixmap *pixmap, int scaledWidth)
{
    if (!pixmap || pixmap->isNull())
        return false;
    // Only widths are compared: a pixmap 400 pixels wide may serve scaled widths from 100 to 8000.
    const double ratio = double(scaledWidth) / double(pixmap->width());
    if (ratio > 20.0 || ratio < 0.25)
        return false;
    // The pixel count matters only when the width has to change; a pixmap of the exact width
    // passes at any size.
    if (pixmap->width() != scaledWidth && qint64(pixmap->width()) * qint64(pixmap->height()) > 6000000)
        return false;
    return true;
}

// Draws the part of a tile's pixmap that falls into part (both in page
// pixels) at part + offset, stretching a pixmap of another size than the
// tile's rectangle.
void drawTilePart(QPainter *painter, const QPixmap &pixmap, const QRect &tileRect, const QRect &part,
                  const QPoint &offset)
{
    // Equal sizes need no scaling: the part is merely moved to the tile's own origin.
    if (pixmap.size() == tileRect.size()) {
        painter->drawPixmap(part.topLeft() + offset, pixmap, part.translated(-tileRect.topLeft()));
        return;
    }
    // The part and the tile are scaled alike and then subtracted, which gives the source relative
    // to the tile's corner. With a 256 pixel wide pixmap for a tile 512 wide, a part that starts
    // 100 pixels into the tile reads from column 50. The tile's rectangle must not be empty, which
    // the callers ensure by skipping empty parts.
    const QTransform scale = QTransform::fromScale(double(pixmap.width()) / tileRect.width(),
                                                   double(pixmap.height()) / tileRect.height());
    const QRect source = scale.mapRect(part).translated(-scale.mapRect(tileRect).topLeft());
    painter->drawPixmap(part.translated(offset), pixmap, source);
}

QList<NormalizedPoint> toList(const QLinkedList<NormalizedPoint> &points)
{
    QList<NormalizedPoint> list;
    list.reserve(points.count());
    for (const NormalizedPoint &point : points)
        list.append(point);
    return list;
}

NormalizedPoint between(const NormalizedPoint &a, const NormalizedPoint &b, double weightA)
{
    // A weight of 0.75 stays close to a, a quarter of the way to b; 0.5 is the middle.
    return NormalizedPoint(a.x * weightA + b.x * (1.0 - weightA), a.y * weightA + b.y * (1.0 - weightA));
}

// One rectangle to be multiplied into the back image, in fractions of the whole page. Search
// highlights and the text selection both end up in this form, so that one loop can paint them.
struct HighlightPart {
    QColor color;
    NormalizedRect rect;
};

// Maps page-normalized points into fractions of the back image, which
// covers only the repainted rectangle.
struct BackImageMapping {
    // The offsets are the top left corner of the repainted rectangle in page fractions, the scales
    // the page size divided by that rectangle's size.
    double xOffset;
    double yOffset;
    double xScale;
    double yScale;

    NormalizedPoint map(const NormalizedPoint &p) const
    {
        // With a page 1000 pixels wide and limits from 200 with a width of 400, the offset is 0.2
        // and the scale 2.5. A point at 0.4 becomes 0.5, pixel 200 of the back image, which is
        // page pixel 400. Results below 0 or above 1 lie outside the image and are clipped when
        // drawn.
        return NormalizedPoint((p.x - xOffset) * xScale, (p.y - yOffset) * yScale);
    }
    QList<NormalizedPoint> map(const QList<NormalizedPoint> &points) const
    {
        QList<NormalizedPoint> mapped;
        mapped.reserve(points.count());
        for (const NormalizedPoint &p : points)
            mapped.append(map(p));
        return mapped;
    }
};

// Draws a line, highlight or ink annotation into the back image. Each drawShapeOnImage call opens
// its own painter on that image, so no other painter may be active on it meanwhile. pageScale
// turns pen widths from page units into pixels.
void drawBufferedAnnotation(QImage &backImage, const Annotation *annotation, const BackImageMapping &mapping,
                            double pageScale, const Perusa::Page *page)
{
    const Annotation::Style &style = annotation->style();
    // Yellow stands in for a colour that was not set, and the opacity is held to 0..1 before it
    // becomes the alpha.
    QColor color = style.color().isValid() ? style.color() : QColor(Qt::yellow);
    color.setAlphaF(qBound(0.0, style.opacity(), 1.0));
    const Qt::PenStyle lineStyle = style.lineStyle() == Annotation::Dashed ? Qt::DashLine : Qt::SolidLine;

    switch (annotation->subType()) {
    case Annotation::AInk: {
        const QPen pen(color, style.width(), lineStyle, Qt::SquareCap, Qt::MiterJoin);
        const auto *ink = static_cast<const Perusa::InkAnnotation *>(annotation);
        for (const QLinkedList<NormalizedPoint> &path : ink->transformedInkPaths())
            PagePainter::drawShapeOnImage(backImage, mapping.map(toList(path)), false, pen, QBrush(), pageScale);
        break;
    }
    case Annotation::AHighlight: {
        const auto *markup = static_cast<const Perusa::HighlightAnnotation *>(annotation);
        const int type = markup->highlightType();
        for (const Perusa::HighlightAnnotation::Quad &quad : markup->highlightQuads()) {
            QList<NormalizedPoint> path;
            // All four corners are mapped first, so the cases below can work on the quad in back
            // image fractions.
            for (int i = 0; i < 4; ++i)
                path.append(mapping.map(quad.transformedPoint(i)));
            switch (type) {
            case Perusa::HighlightAnnotation::Highlight:
                PagePainter::drawShapeOnImage(backImage, path, true, Qt::NoPen, color, pageScale,
                                              PagePainter::Multiply);
                break;
            case Perusa::HighlightAnnotation::Squiggly:
                // Moves points 3 and 2 halfway towards points 0 and 1, so that only the half of
                // the quad beside the edge from 0 to 1 is filled.
                path[3] = between(path[0], path[3], 0.5);
                path[2] = between(path[1], path[2], 0.5);
                PagePainter::drawShapeOnImage(backImage, path, true, Qt::NoPen, color, pageScale,
                                              PagePainter::Multiply);
                break;
            case Perusa::HighlightAnnotation::Underline:
            case Perusa::HighlightAnnotation::StrikeOut: {
                // The weight says how near the line stays to the edge from point 0 to point 1.
                // With that edge at 0.8 and the opposite one at 0.4, an underline lands at 0.7 and
                // a strike-out at 0.6.
                const double weight = type == Perusa::HighlightAnnotation::Underline ? 0.75 : 0.5;
                path[0] = between(path[0], path[3], weight);
                path[1] = between(path[1], path[2], weight);
                // Points 2 and 3 are needed for the two means above; once they are removed, the
                // two ends of the line remain.
                path.removeLast();
                path.removeLast();
                const QPen pen(color, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
                PagePainter::drawShapeOnImage(backImage, path, false, pen, QBrush(), pageScale);
                break;
            }
            default:
                break;
            }
        }
        break;
    }
    case Annotation::ALine: {
        const auto *line = static_cast<const Perusa::LineAnnotation *>(annotation);
        const QList<NormalizedPoint> points = toList(line->transformedLinePoints());
        const QList<NormalizedPoint> path = mapping.map(points);
        const QPen pen(style.color(), style.width(), lineStyle, Qt::SquareCap, Qt::MiterJoin);
        // Only a closed line gets a brush, because drawShapeOnImage fills whatever path it is
        // given a brush for, even an open one.
        QBrush brush;
        if (line->lineClosed() && line->lineInnerColor().isValid())
            brush = QBrush(line->lineInnerColor());
        PagePainter::drawShapeOnImage(backImage, path, line->lineClosed(), pen, brush, pageScale,
                                      PagePainter::Multiply);

        const double forward = line->lineLeadingForwardPoint();
        // Leader lines exist only for a line of exactly two points and a forward length beyond 0.1
        // in either direction.
        if (path.count() != 2 || std::fabs(forward) <= 0.1)
            break;
        const NormalizedPoint first = points.first();
        const NormalizedPoint last = points.last();
        const double dx = last.x - first.x;
        // y grows downwards on the page, so the difference is taken the other way round and the
        // angle grows counter-clockwise.
        const double dy = first.y - last.y;
        double angle = std::atan2(dy, dx);
        // atan2 gives negative angles for the lower half; a full turn brings them into 0 to 2π.
        if (dy < 0)
            angle += 2 * M_PI;
        // The sign of the length picks the side of the line. For a horizontal line drawn from left
        // to right with a forward length of 10, the angle is 0 and a is a quarter turn, so ox is
        // practically 0 and both leaders start 10 page units above the line.
        const double sign = forward > 0 ? M_PI / 2 : -M_PI / 2;
        const double a = angle + sign + 2 * M_PI;
        // The lengths are in page units; dividing by the page size makes them page fractions. That
        // is why they are added to the unmapped points and the mapping comes last.
        const double ox = std::cos(a) * std::fabs(forward) / page->width();
        const double oy = std::sin(a) * std::fabs(forward) / page->height();
        QList<NormalizedPoint> leader1{mapping.map(NormalizedPoint(first.x + ox, first.y - oy))};
        QList<NormalizedPoint> leader2{mapping.map(NormalizedPoint(last.x + ox, last.y - oy))};
        const double backward = line->lineLeadingBackwardPoint();
        if (std::fabs(backward) > 0.1) {
            // The opposite quarter turn: in the horizontal example a backward length of 5 ends the
            // leaders 5 units below the line.
            const double b = angle - sign + 2 * M_PI;
            const double bx = backward * std::cos(b) / page->width();
            const double by = backward * std::sin(b) / page->height();
            leader1.append(mapping.map(NormalizedPoint(first.x + bx, first.y - by)));
            leader2.append(mapping.map(NormalizedPoint(last.x + bx, last.y - by)));
        } else {
            // Without a backward part the leaders end on the line itself, at its already mapped
            // ends.
            leader1.append(path.at(0));
            leader2.append(path.at(1));
        }
        PagePainter::drawShapeOnImage(backImage, leader1, false, pen, QBrush(), pageScale, PagePainter::Multiply);
        PagePainter::drawShapeOnImage(backImage, leader2, false, pen, QBrush(), pageScale, PagePainter::Multiply);
        break;
    }
    default:
        break;
    }
}

// Draws an annotation that needs no back buffer; false when it is skipped.
bool drawUnbufferedAnnotation(QPainter *painter, const Annotation *annotation, const QRect &limits,
                              const QPoint &cropOffset, int scaledWidth, int scaledHeight, const Perusa::Page *page)
{
    const Annotation::Style &style = annotation->style();
    const Annotation::SubType type = annotation->subType();
    const unsigned int opacity = unsigned(qBound(0.0, style.opacity(), 1.0) * 255.0);
    // Text notes go on even at zero opacity: the in-place kind still draws its contents and frame
    // in black over a transparent fill.
    if (opacity == 0 && type != Annotation::AText)
        return false;
    QColor color = style.color().isValid() ? style.color() : QColor(Qt::yellow);
    color.setAlpha(int(opacity));

    if (!isFinite(annotation->transformedBoundingRectangle()))
        return false;
    // geometry() yields pixels of the whole page; taking off the crop offset brings them into the
    // coordinates of limits.
    const QRect boundary =
        annotation->transformedBoundingRectangle().geometry(scaledWidth, scaledHeight).translated(-cropOffset);
    const QRect visible = boundary & limits;
    // The visible area again, but relative to the annotation's own corner, as scalePixmapOnImage
    // expects it.
    const QRect inner = visible.translated(-boundary.topLeft());

    switch (type) {
    case Annotation::AStamp: {
        const auto *stamp = static_cast<const Perusa::StampAnnotation *>(annotation);
        if (visible.isEmpty())
            break;
        const QPixmap picture = GuiUtils::loadStamp(stamp->stampIconName(), boundary.size(), 0);
        if (picture.isNull())
            break;
        QImage image;
        // Only the visible part is produced, however large the stamp is at this zoom, which is why
        // it is drawn at the corner of visible and not of boundary.
        PagePainter::scalePixmapOnImage(image, &picture, boundary.width(), boundary.height(), inner,
                                        QImage::Format_ARGB32);
        // At full opacity the image can stay as it is.
        if (opacity <= 254)
            PagePainter::changeImageAlpha(image, opacity);
        painter->drawImage(visible.topLeft(), image);
        break;
    }
    case Annotation::AGeom: {
        const auto *geom = static_cast<const Perusa::GeomAnnotation *>(annotation);
        const QColor innerColor = geom->geometricalInnerColor();
        // Neither a border nor a fill: nothing to draw.
        if (style.width() == 0 && !innerColor.isValid())
            break;
        painter->save();
        const double w = style.width() * Perusa::Utils::dpiX() / 144.0 * scaledWidth / page->width();
        // w is half the border's width. The outline is inset by w and stroked 2 × w wide, so its
        // outer edge meets the boundary: for w = 3 the stroke covers the outermost 6 pixels.
        const QRectF r(boundary.left() + w, boundary.top() + w, boundary.width() - 2 * w, boundary.height() - 2 * w);
        const bool ellipse = geom->geometricalType() != Perusa::GeomAnnotation::InscribedSquare;
        if (innerColor.isValid()) {
            QColor fill = innerColor;
            fill.setAlpha(int(opacity));
            painter->setPen(Qt::NoPen);
            painter->setBrush(fill);
            // Inset by w once more, the fill starts where the border ends. A translucent fill and
            // border therefore do not overlap and darken each other.
            const QRectF filled = r.adjusted(w, w, -w, -w);
            if (ellipse)
                painter->drawEllipse(filled);
            else
                painter->drawRect(filled);
        }
        if (style.width() != 0) {
            const Qt::PenStyle lineStyle = style.lineStyle() == Annotation::Dashed ? Qt::DashLine : Qt::SolidLine;
            painter->setPen(QPen(color, 2 * w, lineStyle, Qt::SquareCap, Qt::MiterJoin));
            painter->setBrush(Qt::NoBrush);
            if (ellipse)
                painter->drawEllipse(r);
            else
                painter->drawRect(r);
        }
        painter->restore();
        break;
    }
    case Annotation::AText: {
        const auto *text = static_cast<const Perusa::TextAnnotation *>(annotation);
        if (text->textType() == Perusa::TextAnnotation::InPlace) {
            // Takes the whole boundary and not just the visible part, so line wrapping and
            // alignment do not depend on which area is being repainted.
            QImage image(boundary.size(), QImage::Format_ARGB32);
            // An empty boundary yields a null image, which cannot be painted on.
            if (image.isNull())
                break;
            image.fill(color);
            QPainter imagePainter(&image);
            imagePainter.setPen(Qt::black);
            imagePainter.setFont(text->textFont());
            int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
            if (text->inplaceAlignment() == 1)
                textFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
            else if (text->inplaceAlignment() == 2)
                textFlags = Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap;
            // The font is measured in page units; the margin is 2 pixels.
            const double sx = page->width() / scaledWidth;
            // Page units per pixel. A page 600 units wide shown at 1200 pixels gives 0.5, so the
            // painter enlarges by 2, and an image 300 pixels wide offers the text int(298 × 0.5) =
            // 149 units.
            const double sy = page->height() / scaledHeight;
            imagePainter.scale(1 / sx, 1 / sy);
            imagePainter.drawText(
                QRect(int(2 * sx), int(2 * sy), int((image.width() - 2) * sx), int((image.height() - 2) * sy)),
                textFlags, text->contents());
            // The frame is measured in pixels again, so the page scale has to go first.
            imagePainter.resetTransform();
            imagePainter.drawRect(0, 0, image.width() - 2, image.height() - 2);
            // Painting on the image is finished before another painter reads it.
            imagePainter.end();
            painter->drawImage(boundary.topLeft(), image);
        } else {
            const QString name = text->textIcon().toLower();
            QString path;
            QPixmap icon = GuiUtils::iconLoader()->loadIcon(name, VIconLoader::User, 32, VIconLoader::DefaultState,
                                                            &path, true);
            // The path stays empty when the first lookup names no file; the icon is then looked up
            // again without the user group.
            if (path.isEmpty())
                icon = GuiUtils::iconLoader()->loadIcon(name, VIconLoader::NoGroup, 32);
            // The icon keeps its size in pixels whatever the zoom.
            const QRect iconBoundary(boundary.topLeft(), QSize(24, 24));
            // Uses the icon's own square, because the annotation's boundary may be smaller or
            // larger than 24 pixels.
            const QRect iconVisible = iconBoundary & limits;
            if (iconVisible.isEmpty() || icon.isNull())
                break;
            QImage image;
            PagePainter::scalePixmapOnImage(image, &icon, 24, 24, iconVisible.translated(-iconBoundary.topLeft()),
                                            QImage::Format_ARGB32);
            if (style.color().isValid())
                GuiUtils::colorizeImage(image, style.color(), opacity);
            painter->drawImage(iconVisible.topLeft(), image);
        }
        break;
    }
    default:
        break;
    }

    if (Perusa::Settings::debugDrawAnnotationRect()) {
        painter->setPen(style.color());
        painter->drawRect(boundary);
    }
    return true;
}

}

void PagePainterPrivate::invert(QImage &image)
{
    image.invertPixels(QImage::InvertRgb);
}

void PagePainterPrivate::blackWhite(QImage &image, int contrast, int threshold)
{
    // Every intensity maps to one grey: work it out once per value.
    const int s = qBound(1, threshold, 254);
    const int t = 255 - s;
    QRgb grey[256];
    for (int v = 0; v < 256; ++v) {
        int value = v;
        // Two straight pieces meet around t. With a threshold of 55, s is 55 and t is 200:
        // intensity 0 stays 0, 100 becomes 64 and 255 stays 255.
        if (value > t)
            value = (value - t) * 127 / s + 128;
        else if (value < t)
            value = value * 128 / t;
        // Stretches the values away from t and cuts them off at both ends. With contrast 4 and t =
        // 200, 64 would become -72 and ends at 0, while 255 would become 310 and ends at 255.
        if (contrast >= 3)
            value = qBound(0, contrast * (value - t) / 2 + t, 255);
        grey[v] = qRgb(value, value, value);
    }
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            // The weights add up to 32 and the shift divides by 32, so white gives 255 and the
            // index stays inside the table. The result is opaque whatever the alpha was.
            line[x] = grey[(11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel)) >> 5];
        }
    }
}

// Tints the part of rect that lies inside the image, like a marker pen: light paper takes the
// colour, dark text keeps its darkness. The image must have 32-bit pixels, as its lines are read
// as QRgb. Written pixels become opaque.
void PagePainterPrivate::multiply(QImage &image, const QRect &rect, const QColor &color, bool hasAlpha)
{
    const QRect area = rect & image.rect();
    if (area.isEmpty())
        return;
    // c × C / 255 for each of the 256 values of a component.
    uchar red[256], green[256], blue[256];
    for (int c = 0; c < 256; ++c) {
        // Multiplying by pure yellow leaves red and green as they are and clears blue: a grey of
        // 100 in all three becomes 100, 100, 0.
        red[c] = uchar(c * color.red() / 255);
        green[c] = uchar(c * color.green() / 255);
        blue[c] = uchar(c * color.blue() / 255);
    }
    // White multiplied by the colour, which is the colour itself.
    const QRgb paper = qRgb(red[255], green[255], blue[255]);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = line[x];
            // Transparent paper reads as black in premultiplied words; it
            // is white. Opaque black is the text, and stays black.
            if (hasAlpha && qAlpha(pixel) == 0)
                line[x] = paper;
            else
                line[x] = qRgb(red[qRed(pixel)], green[qGreen(pixel)], blue[qBlue(pixel)]);
        }
    }
}

void PagePainter::paintPageOnPainter(QPainter *destPainter, const Perusa::Page *page,
                                     Perusa::DocumentObserver *observer, int flags, int scaledWidth, int scaledHeight,
                                     const QRect &limits)
{
    // The whole page as the crop makes the crop offset vanish, and the null pointer leaves out the
    // viewport marker.
    paintCroppedPageOnPainter(destPainter, page, observer, flags, scaledWidth, scaledHeight, limits,
                              NormalizedRect(0, 0, 1, 1), nullptr);
}

void PagePainter::paintCroppedPageOnPainter(QPainter *destPainter, const Perusa::Page *page,
                                            Perusa::DocumentObserver *observer, int flags, int scaledWidth,
                                            int scaledHeight, const QRect &limits, const NormalizedRect &crop,
                                            NormalizedPoint *viewPortPoint)
{
    // 1-2: the colours of the page under the image.
    QColor paperColor = Qt::white;
    // Two colours are kept apart: backgroundColor goes onto the destination as it is, while
    // paperColor fills the back image of a tiled page before recolouring. With black as the paper
    // colour, the inversion would turn the areas without a tile white.
    QColor backgroundColor = paperColor;
    const bool changeColors = Perusa::SettingsCore::changeColors();
    const int renderMode = Perusa::SettingsCore::renderMode();
    if (changeColors) {
        switch (renderMode) {
        case RenderMode::Recolor:
            backgroundColor = Perusa::Settings::recolorBackground();
            break;
        case RenderMode::Paper:
            paperColor = Perusa::SettingsCore::paperColor();
            backgroundColor = paperColor;
            break;
        case RenderMode::Inverted:
            backgroundColor = Qt::black;
            break;
        default:
            break;
        }
    }
    // Done before any return, so the limits are filled even without a page.
    destPainter->fillRect(limits, backgroundColor);
    if (!page || limits.isEmpty())
        return;

    const QRect cropGeometry = crop.geometry(scaledWidth, scaledHeight);
    // Pixels of the whole page and pixels of the cropped page differ by this offset; scaledWidth
    // and scaledHeight are the size of the uncropped page.
    const QPoint cropOffset = cropGeometry.topLeft();

    // 3: the image, or the placeholder when it is missing or unusable.
    const bool tiled = page->hasTilesManager(observer);
    // Stays null for a tiled page, so the code below may use pixmap only where tiled is false.
    const QPixmap *pixmap = tiled ? nullptr : page->_o_nearestPixmap(observer, scaledWidth, scaledHeight);
    // Past this test the scaled sizes are positive and can be divided by, and an untiled page has
    // a usable pixmap.
    if (scaledWidth <= 0 || scaledHeight <= 0 || (!tiled && !isUsable(pixmap, scaledWidth))) {
        const QPixmap &busy = busyPixmap();
        if (busy.isNull()) {
            // Without an icon, two grey diagonals across the cropped page mark it as not ready.
            const int w = cropGeometry.right() - cropGeometry.left();
            const int h = cropGeometry.bottom() - cropGeometry.top();
            destPainter->setPen(QColor(Qt::gray));
            destPainter->drawLine(0, 0, w, h);
            destPainter->drawLine(0, h, w, 0);
        } else {
            destPainter->drawPixmap(10, 10, busy);
        }
        // Highlights and annotations wait as well: they are not drawn over a placeholder.
        return;
    }

    // 4-5: what else is wanted, and what of it meets the limits.
    const bool wantHighlights = (flags & Highlights) && !page->m_highlights.isEmpty();
    const bool wantSelection = (flags & TextSelection) && page->textSelection();
    const bool wantAnnotations = (flags & Annotations) && !page->m_annotations.isEmpty();
    const bool wantLinks = (flags & OutlineLinks) && Perusa::Settings::highlightLinks();
    const bool wantImages = (flags & OutlineImages) && Perusa::Settings::highlightImages();

    bool hasHighlightList = false;
    QVector<HighlightPart> highlights;
    bool hasBufferedList = false;
    QList<const Annotation *> bufferedAnnotations;
    QList<const Annotation *> unbufferedAnnotations;
    const Annotation *boundingBoxAnnotation = nullptr;

    if (wantHighlights || wantSelection || wantAnnotations) {
        // The limits as fractions of the whole page, the unit of the highlight and annotation
        // rectangles. Adding the crop's corner undoes the shift of the cropped page.
        const NormalizedRect limitRect(
            double(limits.left()) / scaledWidth + crop.left, double(limits.top()) / scaledHeight + crop.top,
            double(limits.right()) / scaledWidth + crop.left, double(limits.bottom()) / scaledHeight + crop.top);
        if (wantHighlights) {
            hasHighlightList = true;
            for (const Perusa::HighlightAreaRect *highlight : page->m_highlights) {
                for (const NormalizedRect &rect : *highlight) {
                    // Rectangles outside the limits are left out here, so the painting loop
                    // handles only those that can show.
                    if (isFinite(rect) && rect.intersects(limitRect))
                        highlights.append({highlight->color, rect});
                }
            }
        }
        if (wantSelection) {
            hasHighlightList = true;
            // The selection joins the same list after the highlights and is multiplied over them
            // where the two overlap.
            const QColor selectionColor = page->textSelectionColor();
            for (const NormalizedRect &rect : *page->textSelection()) {
                if (isFinite(rect) && rect.intersects(limitRect))
                    highlights.append({selectionColor, rect});
            }
        }
        if (wantAnnotations) {
            for (const Annotation *annotation : page->m_annotations) {
                const int annotationFlags = annotation->flags();
                if (annotationFlags & Annotation::Hidden)
                    continue;
                // The back-end draws these itself. Only one that is being moved is remembered, for
                // the dashed frame of step 16; if there are several, the last one counts.
                if (annotationFlags & Annotation::ExternallyDrawn) {
                    if (annotationFlags & Annotation::BeingMoved)
                        boundingBoxAnnotation = annotation;
                    continue;
                }
                NormalizedRect bounds = annotation->transformedBoundingRectangle();
                const Annotation::SubType type = annotation->subType();
                // A note's icon keeps its pixel size: test the square it
                // takes at a zoom of one pixel per page unit.
                if (type == Annotation::AText
                    && static_cast<const Perusa::TextAnnotation *>(annotation)->textType()
                           == Perusa::TextAnnotation::Linked)
                    bounds = NormalizedRect(bounds.left, bounds.top, bounds.left + 24.0 / page->width(),
                                            bounds.top + 24.0 / page->height());
                if (!bounds.intersects(limitRect))
                    continue;
                // These three kinds are mixed into the page image and need a back buffer. The
                // others go over the finished image and work with either painter. Within each list
                // the page's order is kept, but across the lists the buffered ones lie below.
                if (type == Annotation::ALine || type == Annotation::AHighlight || type == Annotation::AInk) {
                    hasBufferedList = true;
                    bufferedAnnotations.append(annotation);
                } else {
                    unbufferedAnnotations.append(annotation);
                }
            }
        }
    }

    // 6-7: a back buffer only when something has to be mixed into the image.
    const bool bufferAccessibility = (flags & Accessibility) && changeColors && renderMode != RenderMode::Paper;
    const bool useBackBuffer = bufferAccessibility || hasHighlightList || hasBufferedList || viewPortPoint;

    // From cropped page to whole page: with a crop offset of 100, limits starting at 50 read the
    // page image from column 150.
    const QRect limitsInPixmap = limits.translated(cropOffset);
    const QList<Perusa::Tile> tiles = tiled ? page->tilesAt(observer,
                                                            NormalizedRect(limitsInPixmap, scaledWidth, scaledHeight))
                                            : QList<Perusa::Tile>();

    QImage backImage;
    // The later steps draw through this pointer without knowing which of the two ways was taken.
    QPainter *mixedPainter = destPainter;
    QPainter backPainter;
    if (useBackBuffer) {
        // 8: the image of the limits.
        bool hasAlpha = true;
        if (tiled) {
            backImage = QImage(limits.size(), QImage::Format_ARGB32_Premultiplied);
            // Areas whose tile has no pixmap yet show the paper colour, and the recolouring below
            // treats them like the rest of the page.
            backImage.fill(paperColor.rgb());
            QPainter tilePainter(&backImage);
            for (const Perusa::Tile &tile : tiles) {
                // Tiles hold whole-page fractions, so their pixel rectangle is shifted by the crop
                // before it is cut to the limits.
                const QRect tileRect = tile.rect().geometry(scaledWidth, scaledHeight).translated(-cropOffset);
                const QRect part = limits & tileRect;
                if (part.isEmpty() || !tile.pixmap())
                    continue;
                if (!tile.pixmap()->hasAlpha())
                    hasAlpha = false;
                // The back image begins at the corner of limits, hence the negative offset.
                drawTilePart(&tilePainter, *tile.pixmap(), tileRect, part, -limits.topLeft());
            }
        } else {
            hasAlpha = pixmap->hasAlpha();
            // At the exact size the pixels are copied one to one; the scaling way is left for a
            // pixmap of another size.
            if (pixmap->width() == scaledWidth && pixmap->height() == scaledHeight)
                cropPixmapOnImage(backImage, pixmap, limitsInPixmap);
            else
                scalePixmapOnImage(backImage, pixmap, scaledWidth, scaledHeight, limitsInPixmap,
                                   QImage::Format_ARGB32_Premultiplied);
        }

        // 9: accessibility recolouring.
        if (bufferAccessibility) {
            // Comes before the highlights and annotations are mixed in, so these keep their own
            // colours instead of being inverted or turned grey with the page.
            switch (renderMode) {
            case RenderMode::BlackWhite:
                PagePainterPrivate::blackWhite(backImage, int(Perusa::Settings::bWContrast()),
                                               int(Perusa::Settings::bWThreshold()));
                break;
            case RenderMode::Recolor:
                Glint::flatten(backImage, Perusa::Settings::recolorForeground(), Perusa::Settings::recolorBackground());
                break;
            case RenderMode::Inverted:
                PagePainterPrivate::invert(backImage);
                break;
            default:
                break;
            }
        }

        // 10: highlights and the selection, multiplied in.
        for (const HighlightPart &highlight : qAsConst(highlights)) {
            // Cut to the limits in cropped page pixels first, then moved to the back image's
            // origin, the corner of limits.
            const QRect rect = highlight.rect.geometry(scaledWidth, scaledHeight).translated(-cropOffset) & limits;
            if (!rect.isEmpty())
                PagePainterPrivate::multiply(backImage, rect.translated(-limits.topLeft()), highlight.color, hasAlpha);
        }

        // 11: annotations drawn into the image.
        if (!bufferedAnnotations.isEmpty()) {
            // limits is not empty here, since an empty one returned at the start, so the two
            // scales cannot divide by zero.
            const BackImageMapping mapping{
                double(limits.left()) / scaledWidth + crop.left, double(limits.top()) / scaledHeight + crop.top,
                double(scaledWidth) / limits.width(), double(scaledHeight) / limits.height()};
            const double pageScale = cropGeometry.width() / page->width();
            for (const Annotation *annotation : qAsConst(bufferedAnnotations))
                drawBufferedAnnotation(backImage, annotation, mapping, pageScale, page);
        }

        // 12: the marker of the viewport's position.
        if (viewPortPoint && std::isfinite(viewPortPoint->y)) {
            QPainter markerPainter(&backImage);
            // Lets the marker be placed in page pixels while the image starts at the corner of
            // limits.
            markerPainter.translate(-limits.left(), -limits.top());
            markerPainter.setPen(QApplication::palette().color(QPalette::Active, QPalette::Highlight));
            const int y = int(scaledHeight * viewPortPoint->y + 1.0);
            markerPainter.drawLine(0, y, scaledWidth - 1, y);
        }

        // 13: the rest is painted over the mixed image.
        backPainter.begin(&backImage);
        // With this shift the steps below use the same coordinates on the back image as on the
        // destination.
        backPainter.translate(-limits.left(), -limits.top());
        mixedPainter = &backPainter;
    } else if (tiled) {
        // 14: straight onto the destination.
        for (const Perusa::Tile &tile : tiles) {
            const QRect tileRect = tile.rect().geometry(scaledWidth, scaledHeight).translated(-cropOffset);
            // Tiles that miss the limits or have no pixmap yet are skipped, and the background
            // filled at the start stays visible there.
            const QRect part = limits & tileRect;
            if (!part.isEmpty() && tile.pixmap())
                drawTilePart(destPainter, *tile.pixmap(), tileRect, part, QPoint());
        }
    } else if (pixmap->width() == scaledWidth && pixmap->height() == scaledHeight) {
        // The source is given in whole-page pixels and the target in cropped-page pixels, which is
        // why the two rectangles differ.
        destPainter->drawPixmap(limits.topLeft(), *pixmap, limitsInPixmap);
    } else {
        QImage scaled;
        // Only the part inside the limits is scaled, so the cost follows the repainted area and
        // not the zoom.
        scalePixmapOnImage(scaled, pixmap, scaledWidth, scaledHeight, limitsInPixmap,
                           QImage::Format_ARGB32_Premultiplied);
        destPainter->drawImage(limits.topLeft(), scaled);
    }

    // 15: the annotations drawn over the image.
    for (const Annotation *annotation : qAsConst(unbufferedAnnotations))
        drawUnbufferedAnnotation(mixedPainter, annotation, limits, cropOffset, scaledWidth, scaledHeight, page);

    // 16: an annotation the back-end draws, while it is being moved.
    if (boundingBoxAnnotation && isFinite(boundingBoxAnnotation->transformedBoundingRectangle())) {
        const QRect boundary = boundingBoxAnnotation->transformedBoundingRectangle()
                                   .geometry(scaledWidth, scaledHeight)
                                   .translated(-cropOffset);
        // Only an outline, as the back-end supplies the annotation's real picture.
        mixedPainter->setPen(Qt::DashLine);
        mixedPainter->drawRect(boundary);
    }

    // 17: outlines of links and images.
    if (wantLinks || wantImages) {
        mixedPainter->save();
        // The regions are in page fractions. Scaling first and translating by the crop's corner
        // afterwards lets the shift be given in fractions too.
        mixedPainter->scale(scaledWidth, scaledHeight);
        mixedPainter->translate(-crop.left, -crop.top);
        const QColor outline = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
        QPen pen(outline, 0);
        // A cosmetic pen ignores the painter's scale; otherwise one unit of width would be as wide
        // as the page.
        pen.setCosmetic(true);
        mixedPainter->setPen(pen);
        mixedPainter->setBrush(Qt::NoBrush);
        // Two pixels more on each side, so that an outline running along the edge of the limits is
        // not left out.
        const QRect enlarged = limits.adjusted(-2, -2, 2, 2);
        for (const Perusa::ObjectRect *rect : page->m_rects) {
            const bool wanted = (wantLinks && rect->objectType() == Perusa::ObjectRect::Action)
                                || (wantImages && rect->objectType() == Perusa::ObjectRect::Image);
            if (wanted && rect->boundingRect(scaledWidth, scaledHeight).translated(-cropOffset).intersects(enlarged))
                mixedPainter->strokePath(rect->region(), pen);
        }
        // Takes back the scale, so that the caller's painter is left in its former state when it
        // was drawn on directly.
        mixedPainter->restore();
    }

    // 18: the mixed image onto the destination.
    if (useBackBuffer) {
        // The painter has to let go of the image before the image is drawn elsewhere.
        backPainter.end();
        destPainter->drawImage(limits.topLeft(), backImage);
    }
}

// Copies rect of src into dest without scaling. dest is replaced, has the size of rect and comes
// out as premultiplied 32-bit pixels, the form the mixing steps read.
void PagePainter::cropPixmapOnImage(QImage &dest, const QPixmap *src, const QRect &rect)
{
    if (!src || src->isNull()) {
        dest = QImage(rect.size(), QImage::Format_ARGB32_Premultiplied);
        dest.fill(Qt::transparent);
        return;
    }
    // QRect::right() is left + width - 1, hence the + 1. When the whole pixmap is wanted, the
    // conversion alone is enough.
    if (rect.left() == 0 && rect.top() == 0 && rect.right() + 1 == src->width() && rect.bottom() + 1 == src->height()) {
        dest = src->toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return;
    }
    const QImage source = src->toImage();
    if (source.rect().contains(rect)) {
        // Only the part is copied, and converted when it must be.
        dest = source.copy(rect);
        if (dest.format() != QImage::Format_ARGB32_Premultiplied)
            dest = std::move(dest).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return;
    }
    dest = QImage(rect.size(), QImage::Format_ARGB32_Premultiplied);
    if (dest.isNull())
        return;
    // What lies outside the source stays transparent.
    dest.fill(Qt::transparent);
    QPainter painter(&dest);
    // Source mode writes the pixels with their alpha instead of blending them with what is in
    // dest.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(0, 0, *src, rect.left(), rect.top(), rect.width(), rect.height());
}

// Produces the part rect of src as if src had been scaled to scaledWidth × scaledHeight, without
// building the whole scaled image. Each pixel takes its nearest lower source pixel, with no
// smoothing. The format must have 32 bits per pixel, because both images are accessed as QRgb.
void PagePainter::scalePixmapOnImage(QImage &dest, const QPixmap *src, int scaledWidth, int scaledHeight,
                                     const QRect &rect, QImage::Format format)
{
    const int destWidth = rect.width();
    const int destHeight = rect.height();
    // A negative size counts as 0 and gives a null image, which ends the work.
    dest = QImage(qMax(destWidth, 0), qMax(destHeight, 0), format);
    if (dest.isNull())
        return;
    if (!src || src->isNull() || scaledWidth <= 0 || scaledHeight <= 0) {
        dest.fill(0);
        return;
    }
    const QImage source = src->toImage().convertToFormat(format);
    const int sourceWidth = source.width();
    const int sourceHeight = source.height();

    // Source column of every destination column; -1 outside the scaled image.
    QVarLengthArray<int, 256> columns(destWidth);
    // Counts in 64 bits, since a large zoom times a wide source can pass the range of int. The
    // column table is worked out once and used for every line.
    qint64 step = qint64(rect.left()) * sourceWidth;
    for (int x = 0; x < destWidth; ++x, step += sourceWidth) {
        const int scaledX = rect.left() + x;
        // With a source of 100 columns scaled to 200 and rect starting at 50, the first pixels
        // read columns 25, 25 and 26. As scaledX stays below scaledWidth, the quotient stays below
        // the source width.
        columns[x] = (scaledX >= 0 && scaledX < scaledWidth) ? int(step / scaledWidth) : -1;
    }

    for (int y = 0; y < destHeight; ++y) {
        QRgb *destLine = reinterpret_cast<QRgb *>(dest.scanLine(y));
        const int scaledY = rect.top() + y;
        // Lines above or below the scaled image are written as transparent, because a new QImage
        // holds undefined pixels.
        if (scaledY < 0 || scaledY >= scaledHeight) {
            std::fill(destLine, destLine + destWidth, QRgb(0));
            continue;
        }
        // The same rule for rows: the product is formed in 64 bits, and the checked scaledY keeps
        // the row inside the source.
        const int sourceRow = int(qint64(sourceHeight) * scaledY / scaledHeight);
        const QRgb *sourceLine = reinterpret_cast<const QRgb *>(source.constScanLine(sourceRow));
        for (int x = 0; x < destWidth; ++x) {
            const int column = columns[x];
            destLine[x] = column >= 0 ? sourceLine[column] : QRgb(0);
        }
    }
}

void PagePainter::drawShapeOnImage(QImage &image, const QList<NormalizedPoint> &normPath, bool closed, const QPen &pen,
                                   const QBrush &brush, double penWidthMultiplier, RasterOperation op)
{
    if (normPath.count() < 2 || image.isNull())
        return;
    const double width = image.width();
    const double height = image.height();

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen scaledPen = pen;
    scaledPen.setWidthF(pen.width() * penWidthMultiplier);
    painter.setPen(scaledPen);
    painter.setBrush(brush);
    if (op == Multiply)
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);

    // Only a brush needs a real path. Winding fill keeps areas solid where the outline crosses
    // itself.
    if (brush.style() != Qt::NoBrush) {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.moveTo(normPath.first().x * width, normPath.first().y * height);
        for (int i = 1; i < normPath.count(); ++i)
            path.lineTo(normPath.at(i).x * width, normPath.at(i).y * height);
        if (closed)
            path.closeSubpath();
        painter.drawPath(path);
    } else {
        QPolygonF polyline;
        for (const NormalizedPoint &point : normPath)
            polyline.append(QPointF(point.x * width, point.y * height));
        // A polyline does not close itself, so the first point is repeated at the end.
        if (closed)
            polyline.append(polyline.first());
        painter.drawPolyline(polyline);
    }
}

// Scales the alpha of each pixel by opacity and leaves the colour bits alone. That suits only
// images that are not premultiplied, where the colour does not depend on the alpha.
void PagePainter::changeImageAlpha(QImage &image, unsigned int opacity)
{
    // A larger value would not fit into the eight alpha bits.
    opacity = qMin(opacity, 255u);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            const unsigned int alpha = qAlpha(pixel);
            // An opaque pixel simply takes the opacity. Otherwise the two are multiplied: alpha 64
            // at opacity 128 becomes 32, and a transparent pixel stays transparent.
            const unsigned int newAlpha = alpha == 255 ? opacity : scaleBy255(alpha * opacity);
            line[x] = (pixel & 0x00ffffff) | (newAlpha << 24);
        }
    }
}
