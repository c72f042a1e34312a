/*
 * Runs a full-screen slide show of a document. The first paint records the window size and
 * registers the widget as a document observer, which brings the frames and the first viewport
 * notice. Page changes go through changePage to the document and come back through
 * notifyCurrentPageChanged, which renders the page or requests its pixmap. generatePage draws into
 * lastRenderedPixmap, and initTransition splits the window into rectangles that a timer
 * invalidates in batches, so that paintEvent uncovers the new page bit by bit. Pencil strokes and
 * the progress circle are kept apart from that pixmap and painted over it.
 */
#include "presentationwidget.h"

#include "debugarea_p.h"
#include "presentationwidget_p.h"

#include "action.h"
#include "annotations.h"
#include "audioplayer.h"
#include "document.h"
#include "documentinfo.h"
#include "guiutils.h"
#include "movie.h"
#include "page.h"
#include "pagepainter.h"
#include "pixmaprequest.h"
#include "presentationframe.h"
#include "presentationsearchbar.h"
#include "presentationtoolbar.h"
#include "settings.h"
#include "smoothpathengine.h"
#include "videowidget.h"

#include "powermanagement.h"
#include "vactioncollection.h"
#include "vcursor.h"
#include "vdebug.h"
#include "vdialog.h"
#include "viconloader.h"
#include "vlocalizedstring.h"
#include "vmessagebox.h"
#include "vrandom.h"
#include "vscreens.h"
#include "vselectaction.h"
#include "vstandardaction.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDomDocument>
#include <QFontMetrics>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <climits>
#include <cmath>
#include <cstdlib>

namespace
{
// In pixels. The bar is placed by hand and not by a layout, so a resize of the window has to set
// its geometry again.
const int topBarHeight = 42;
const int overlayHideMs = 2500;
const int cursorHideDelayMs = 3000;
// Has to equal the number that PresentationSearchBar gives its search field, because the
// destructor resets the bar's search by it.
const int searchId = 4;

// The grid of the dissolve and glitter transitions.
const int gridRows = 38;
const int gridColumns = 50;
// 38 x 50 gives 1900 cells, one rectangle for each.
const int gridCells = gridRows * gridColumns;

// Swaps cells at random, drawn from the standard drand48 generator.
void shuffleCells(QList<QRect> &cells, int swaps)
{
    // The indexes run from 0 to 1899, as drand48 stays below 1, so the list has to hold the full
    // grid. Fewer swaps keep more of the incoming order: dissolve asks for 1900, glitter for 95.
    for (int i = 0; i < swaps; ++i) {
        const int a = int(drand48() * gridCells);
        const int b = int(drand48() * gridCells);
        if (a != b)
            cells.swapItemsAt(a, b);
    }
}

// The delay between two steps of a transition, in ms. The duration comes
// from the document: one below zero or too large for a timer is brought
// into the range a timer takes, so that the transition still runs through.
int stepDelay(double ms)
{
    return int(qBound(0.0, ms, double(INT_MAX)));
}
}

// ---- PresentationWidgetPrivate ------------------------------------------------

PresentationWidgetPrivate::PresentationWidgetPrivate(PresentationWidget *qq)
    : q(qq)
{
}

PresentationWidgetPrivate *PresentationWidgetPrivate::get(PresentationWidget *widget)
{
    return widget->d;
}

// Asks the document to move and does not set frameIndex to the new page itself:
// notifyCurrentPageChanged does that when the change is reported. A call while the summary is
// still pending switches to the intro, index -1, and drops newPage.
void PresentationWidgetPrivate::changePage(int newPage)
{
    if (showSummaryView) {
        showSummaryView = false;
        frameIndex = -1;
        return;
    }
    if (frameIndex == newPage)
        return;
    document->setViewportPage(newPage, q);
    // The document sends no page change when its viewport was already there.
    if (Perusa::Settings::slidesShowSummary() || frameIndex == -1)
        q->notifyCurrentPageChanged(-1, newPage);
}

// Asks for the shown page first, at its frame's size and without the asynchronous flag, then for
// preloads by memory level: none when low, all pages when greedy, otherwise one on either side. A
// finished pixmap of the shown page is picked up by notifyPageChanged.
void PresentationWidgetPrivate::requestPixmaps()
{
    if (!isPageShown())
        return;
    const PresentationFrame *frame = frames.at(frameIndex);
    QLinkedList<Perusa::PixmapRequest *> requests;
    requests.append(new Perusa::PixmapRequest(q, frameIndex, frame->geometry.width(), frame->geometry.height(), 0,
                                              Perusa::PixmapRequest::NoFeature));
    const int level = Perusa::SettingsCore::memoryLevel();
    if (level != Perusa::SettingsCore::EnumMemoryLevel::Low) {
        const int pagesToPreload = level == Perusa::SettingsCore::EnumMemoryLevel::Greedy ? frames.count() : 1;
        const Perusa::PixmapRequest::PixmapRequestFeatures preload = Perusa::PixmapRequest::RequestAsynchronous
                                                                     | Perusa::PixmapRequest::RequestPreload;
        // Each page at the size it will be shown, unless it is held so.
        auto preloadPage = [&](int page) {
            if (page < 0 || page >= frames.count())
                return;
            const QRect &geometry = frames.at(page)->geometry;
            if (!frames.at(page)->page->hasPixmap(q, geometry.width(), geometry.height()))
                requests.append(new Perusa::PixmapRequest(q, page, geometry.width(), geometry.height(), 3, preload));
        };
        // Works outwards from the shown page, so that near pages are asked for first: from index 3
        // of 10 the order is 4, 2, 5, 1, 6, 0, 7, 8, 9. It ends once both sides have run out.
        for (int j = 1; j <= pagesToPreload; ++j) {
            preloadPage(frameIndex + j);
            preloadPage(frameIndex - j);
            if (frameIndex - j < 0 && frameIndex + j >= frames.count())
                break;
        }
    }
    document->requestPixmaps(requests);
}

// Arms the one-shot timer behind slotNextPage. A negative page duration means that the page has
// none. A page's own duration counts even when automatic advance is off, and with both the shorter
// wins: 12 s for the page and 5 s for the advance give 5 s, or 12 s with the advance off.
void PresentationWidgetPrivate::startAutoChangeTimer()
{
    double seconds = isPageShown() ? frames.at(frameIndex)->page->duration() : -1;
    // NaN compares false with everything, so the tests for a negative duration below would let it
    // through to the timer.
    if (std::isnan(seconds))
        seconds = -1;
    if (!advanceSlides && seconds < 0)
        return;
    const double advanceTime = Perusa::SettingsCore::slidesAdvanceTime();
    if (seconds < 0)
        seconds = advanceTime;
    else if (advanceSlides)
        seconds = qMin(seconds, advanceTime);
    // Clamped before the conversion: a huge duration must not overflow.
    const double ms = qBound(0.0, seconds * 1000.0, double(INT_MAX));
    nextPageTimer->start(int(ms));
}

void PresentationWidgetPrivate::recalcGeometry()
{
    // Height over width: 1920 x 1080 gives 0.5625. A window without a width gives 0 instead of a
    // division by zero.
    const float screenRatio = width > 0 ? float(height) / float(width) : 0.0f;
    for (PresentationFrame *frame : qAsConst(frames))
        frame->recalcGeometry(width, height, screenRatio);
}

// Renders the intro or the shown page into lastRenderedPixmap, then arranges how the window takes
// it over. The window goes on showing the old page until paintEvent is asked for an area. With
// disableTransition the whole window is repainted at once, which suits a redraw of the same page.
void PresentationWidgetPrivate::generatePage(bool disableTransition)
{
    if (width <= 0 || height <= 0)
        return;
    // Reused from page to page. applyNewScreenSize clears it, and the next call here makes one of
    // the new size.
    if (lastRenderedPixmap.isNull())
        lastRenderedPixmap = QPixmap(width, height);

    QPainter painter(&lastRenderedPixmap);
    if (frameIndex == -1)
        generateIntroPage(painter);
    else if (isPageShown())
        generateContentsPage(frameIndex, painter);
    painter.end();

    if (Perusa::Settings::slidesShowProgress() && frameIndex != -1)
        generateOverlay();

    if (!disableTransition && Perusa::Settings::slidesTransitionsEnabled()) {
        // A transition set by the page itself goes before the one chosen in the settings.
        const Perusa::PageTransition *own = isPageShown() ? frames.at(frameIndex)->page->transition() : nullptr;
        if (own) {
            initTransition(own);
        } else {
            const Perusa::PageTransition transition = defaultTransition();
            initTransition(&transition);
        }
    } else {
        const Perusa::PageTransition replace;
        initTransition(&replace);
    }

    // The page under a resting pointer has changed, so the cursor is tested here without waiting
    // for a mouse move.
    if (!drawingEngine && Perusa::Settings::slidesCursor() != Perusa::Settings::EnumSlidesCursor::Hidden)
        testCursor(q->mapFromGlobal(QCursor::pos()));
}

void PresentationWidgetPrivate::generateIntroPage(QPainter &painter)
{
    // A dark-to-light gradient, black at the top and nearly white at the bottom.
    const int base = QColor(Qt::gray).red();
    // The upper and lower tenth fade with the square of the distance. At a height of 1000 with the
    // base 160, row 0 gets 0, row 50 gets 120, rows 100 to 900 keep 160 and row 999 gets 253.
    // Below a height of 10 the first band is empty, its square is 0, and the whole intro stays at
    // the base gray.
    const int blend1 = height / 10;
    const int blend2 = 9 * height / 10;
    const float blendSquare = float(blend1 * blend1);
    for (int y = 0; y < height; ++y) {
        int k = base;
        if (blendSquare > 0) {
            if (y < blend1)
                k -= int(float(base * (y - blend1) * (y - blend1)) / blendSquare);
            if (y > blend2)
                k += int(float((255 - base) * (y - blend2) * (y - blend2)) / blendSquare);
        }
        k = qBound(0, k, 255);
        painter.fillRect(0, y, width, 1, QColor(k, k, k));
    }

    // DesktopIcon gives a blank for an icon the theme lacks: ask first.
    const QPixmap icon = VIconLoader::global()->hasIcon(QStringLiteral("perusa"))
                             ? DesktopIcon(QStringLiteral("perusa"), VIconLoader::SizeHuge)
                             : QPixmap();
    if (!icon.isNull()) {
        const int right = width - icon.width() - 5;
        const int bottom = height - icon.height() - 5;
        painter.drawPixmap(5, 5, icon);
        painter.drawPixmap(right, 5, icon);
        painter.drawPixmap(right, bottom, icon);
        painter.drawPixmap(5, bottom, icon);
    }

    const int strings = metaStrings.count();
    if (strings == 0)
        return;
    // Four lines more than there are strings leave room above and below: four strings at a height
    // of 800 get 100 pixels each, from y 200 to 600, in a 66-pixel font.
    const int lineHeight = height / (strings + 4);
    QFont font = painter.font();
    font.setPixelSize(qMax(1, 2 * lineHeight / 3));
    for (int i = 0; i < strings; ++i) {
        const QString &text = metaStrings.at(i);
        painter.setFont(introLineFont(font, text, width));
        // A gray copy, two pixels to the right and down, is drawn first and serves as the text's
        // shadow.
        painter.setPen(Qt::darkGray);
        painter.drawText(QRect(2, height / 4 + lineHeight * i + 2, width, lineHeight), Qt::AlignCenter, text);
        // The blue grows from line to line: for four strings it is 128, 159, 191 and 223.
        painter.setPen(QColor(0, 0, (127 * i) / strings + 128));
        painter.drawText(QRect(0, height / 4 + lineHeight * i, width, lineHeight), Qt::AlignCenter, text);
    }
}

// Shrinks the font in proportion so that a long line fits: 66 pixels for a text 3000 wide in a
// window of 2000 become 44. The base font needs a size set in pixels, since pixelSize() gives -1
// for one set in points. An empty text has no width and keeps the base font.
QFont PresentationWidgetPrivate::introLineFont(const QFont &base, const QString &text, int width)
{
    const int textWidth = QFontMetrics(base).horizontalAdvance(text);
    if (textWidth <= width || textWidth <= 0)
        return base;
    QFont smaller = base;
    smaller.setPixelSize(qMax(1, int(double(base.pixelSize()) * width / textWidth)));
    return smaller;
}

void PresentationWidgetPrivate::generateContentsPage(int pageNumber, QPainter &painter)
{
    const PresentationFrame *frame = frames.at(pageNumber);
    const QRect &geometry = frame->geometry;
    // The page is painted from the origin, so the painter is moved to the frame's corner and then
    // back, because the margins below are in window coordinates.
    painter.translate(geometry.left(), geometry.top());
    PagePainter::paintPageOnPainter(&painter, frame->page, q, 1 | 8 | 32, geometry.width(), geometry.height(),
                                    QRect(0, 0, geometry.width(), geometry.height()));
    painter.translate(-geometry.left(), -geometry.top());

    // The pixmap still holds the previous page, whose frame may have been larger, so what lies
    // outside this frame has to be filled anew.
    QRegion margins(0, 0, width, height);
    margins -= geometry;
    const QColor background = Perusa::Settings::slidesBackgroundColor();
    for (const QRect &rect : margins)
        painter.fillRect(rect, background);
}

// Builds the progress circle, a ring for the pages with the page number in its middle, for the top
// right corner. Its side is a sixteenth of the window's width: at 1920 it is 120 pixels, placed at
// x 1796. A window narrower than 16 pixels gets none. A new circle restarts the hide timer.
void PresentationWidgetPrivate::generateOverlay()
{
    const int side = width / 16;
    if (side <= 0)
        return;
    overlayGeometry.setRect(width - side - 4, 4, side, side);

    // Drawn at twice the size, in levels held by the blue component, and
    // scaled down smoothly for clean edges.
    const int doubleSide = 2 * side;
    QPixmap doublePixmap(doubleSide, doubleSide);
    doublePixmap.fill(Qt::black);
    QPainter painter(&doublePixmap);
    painter.setRenderHints(QPainter::Antialiasing);
    const QRect pieArea(2, 2, doubleSide - 4, doubleSide - 4);
    const int pages = frames.count();
    // From 29 pages on, two pies replace the slices. Angles are in sixteenths of a degree, 1440 is
    // twelve o'clock and a negative span runs clockwise: page 10 of 40 gives a progress of 90
    // degrees clockwise, and the remaining 270 are drawn the other way round.
    if (pages > 28) {
        const int progress = int(float(frameIndex + 1) * 360.0f / float(pages));
        painter.setPen(QColor(0, 0, 5));
        painter.setBrush(QColor(0, 0, 64));
        painter.drawPie(pieArea, 1440, (360 - progress) * 16);
        painter.setPen(QColor(0, 0, 64));
        painter.setBrush(QColor(0, 0, 240));
        painter.drawPie(pieArea, 1440, -progress * 16);
    } else {
        // The degrees here grow clockwise from three o'clock, so -90 is the top, and the factor
        // -16 turns them into Qt's counter-clockwise sixteenths. A slice starts one degree late
        // and ends one early: with 4 pages the first starts at 89 degrees in Qt's count and spans
        // 88 of its 90.
        float previous = -90.0f;
        for (int i = 0; i < pages; ++i) {
            const bool done = i <= frameIndex;
            painter.setPen(QColor(0, 0, done ? 64 : 5));
            painter.setBrush(QColor(0, 0, done ? 240 : 64));
            const float next = float(i + 1) * 360.0f / float(pages) - 90.0f;
            painter.drawPie(pieArea, int((previous + 1.0f) * -16.0f), int((next - (previous + 2.0f)) * -16.0f));
            previous = next;
        }
    }
    // Level 0 in the middle cuts the pies down to a ring, and the number is then drawn over it at
    // the full level 255.
    const int hole = doubleSide / 4;
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawEllipse(hole, hole, doubleSide - 2 * hole, doubleSide - 2 * hole);
    QFont font = painter.font();
    font.setPixelSize(qMax(1, hole));
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 255));
    painter.drawText(QRect(2, 2, doubleSide, doubleSide), Qt::AlignCenter, QString::number(frameIndex + 1));
    painter.end();
    QImage image = doublePixmap.toImage()
                       .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32);

    // The second picture gives the opacity: a disc of level 128, slightly larger than the pies,
    // with 0 outside it.
    doublePixmap.fill(Qt::black);
    painter.begin(&doublePixmap);
    painter.setRenderHints(QPainter::Antialiasing);
    painter.setPen(QColor(0, 0, 64));
    painter.setBrush(QColor(0, 0, 128));
    painter.drawEllipse(0, 0, doubleSide, doubleSide);
    painter.end();
    const QImage shadow = doublePixmap.toImage()
                              .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);

    const QColor foreground = q->palette().color(QPalette::Active, QPalette::HighlightedText);
    const QColor background = q->palette().color(QPalette::Active, QPalette::Highlight);
    const int red = foreground.red(), green = foreground.green(), blue = foreground.blue();
    const int sRed = background.red(), sGreen = background.green(), sBlue = background.blue();
    // Format_ARGB32 takes four bytes a pixel and so leaves no padding at the line ends, which lets
    // both images be walked as one array. They have the same size.
    auto *data = reinterpret_cast<QRgb *>(image.bits());
    const auto *shadowData = reinterpret_cast<const QRgb *>(shadow.constBits());
    const int pixels = image.width() * image.height();
    // Long runs of equal levels are the rule: the last result is reused.
    int lastA = -1, lastS = -1;
    QRgb lastPixel = 0;
    for (int i = 0; i < pixels; ++i) {
        const int a = qBlue(data[i]);
        const int s = qBlue(shadowData[i]);
        // The start value -1 lies outside the levels 0 to 255, so the first pixel is computed and
        // not taken from lastPixel.
        if (a != lastA || s != lastS) {
            lastA = a;
            lastS = s;
            // Level a mixes from the highlight colour at 0 to the highlighted text colour at 255.
            // It also raises the alpha above the shadow's level: with a at 0 and s at 128 the
            // alpha is 128, with a at 255 it is 255 whatever s is, and outside the disc, where
            // both are 0, the pixel is fully transparent.
            const int na = 255 - a;
            lastPixel = qRgba(div255(a * red + na * sRed), div255(a * green + na * sGreen),
                              div255(a * blue + na * sBlue), div255(a * a + na * s));
        }
        data[i] = lastPixel;
    }

    overlayPixmap = QPixmap::fromImage(image);
    q->update(overlayGeometry);
    overlayHideTimer->start(overlayHideMs);
}

// Fills transitionRects with areas of the window in the order in which they turn over to the new
// page, and sets how many go in one step (transitionMultiplier) and the pause between steps.
// slotTransitionStep uses up the list. A replace, a type not handled here or a wipe at a slanting
// angle updates the window in one go. The transition's duration is in seconds.
void PresentationWidgetPrivate::initTransition(const Perusa::PageTransition *transition)
{
    if (transition->type() == Perusa::PageTransition::Replace) {
        q->update();
        return;
    }
    // Rectangles left over from an unfinished transition would otherwise mix into the new batches.
    transitionRects.clear();
    const bool outward = transition->direction() == Perusa::PageTransition::Outward;
    const bool vertical = transition->alignment() == Perusa::PageTransition::Vertical;
    const int duration = transition->duration();
    const int w = q->width();
    const int h = q->height();
    int steps = 0;

    switch (transition->type()) {
    // Two mirrored strips a step, between the edge p reached before and the new edge e. At a width
    // of 1000 the first outward step turns over x 495 to 500 and 500 to 505, the first inward one
    // 0 to 5 and 995 to 1000. Vertical alignment works along the height, in 75 steps instead of
    // 100.
    case Perusa::PageTransition::Split: {
        steps = vertical ? 75 : 100;
        const int extent = vertical ? h : w;
        int p = outward ? extent / 2 : 0;
        for (int k = 1; k <= steps; ++k) {
            const int e = outward ? extent * (steps - k) / (2 * steps) : k * extent / (2 * steps);
            const int from = outward ? e : p;
            const int size = outward ? p - e : e - p;
            const int mirror = outward ? extent - p : extent - e;
            if (vertical) {
                transitionRects.append(QRect(0, from, w, size));
                transitionRects.append(QRect(0, mirror, w, size));
            } else {
                transitionRects.append(QRect(from, 0, size, h));
                transitionRects.append(QRect(mirror, 0, size, h));
            }
            p = e;
        }
        transitionMultiplier = 2;
        transitionDelay = stepDelay(float(duration) * 1000.0f / float(steps));
        break;
    }
    // The blinds open together, one strip of each in a step, so the batch size is the number of
    // blinds. The step count comes from the width in both alignments: 1920 gives 60 steps, or 80
    // for vertical, and so a delay of 16 or 12 ms for a duration of one second.
    case Perusa::PageTransition::Blinds: {
        const int blinds = vertical ? 6 : 8;
        steps = vertical ? w / 24 : w / 32;
        // Narrower than 32 pixels, or 24 for vertical, the window has no step. Leaving the switch
        // here avoids the divisions by steps, and the check behind it repaints the window.
        if (steps <= 0)
            break;
        const int extent = vertical ? h : w;
        QVector<int> start(blinds);
        for (int j = 0; j < blinds; ++j)
            start[j] = (j * extent) / blinds;
        for (int t = 0; t < steps; ++t) {
            const int offset = int(float(extent) * float(t) / float(steps * blinds));
            for (int j = 0; j < blinds; ++j) {
                transitionRects.append(vertical ? QRect(0, start[j], w, offset) : QRect(start[j], 0, offset, h));
                start[j] = offset + (j * extent) / blinds;
            }
        }
        transitionMultiplier = blinds;
        // The product is taken in 64 bits, so that a long duration does not overflow before it is
        // divided.
        transitionDelay = stepDelay(double(qint64(duration) * 1000 / steps));
        break;
    }
    // A step turns over the ring between the last box (left, top, right, bottom) and the next one
    // (l, t, r, b), in four parts. At 1000 x 500 there are 100 steps, and the second outward one
    // widens the box from x 495 to 505 and y 247 to 253 to x 490 to 510 and y 245 to 255.
    case Perusa::PageTransition::Box: {
        steps = w / 10;
        if (steps <= 0)
            break;
        int left, top, right, bottom;
        if (outward) {
            left = right = w / 2;
            top = bottom = h / 2;
        } else {
            left = top = 0;
            right = w;
            bottom = h;
        }
        for (int k = 1; k <= steps; ++k) {
            const int factor = outward ? steps - k : k;
            const int l = factor * w / (2 * steps);
            const int t = factor * h / (2 * steps);
            const int r = w - l;
            const int b = h - t;
            // The two side parts span the height of the larger box, and the upper and lower parts
            // the width of the smaller one, so the corners of the ring belong to the sides and are
            // not listed twice.
            if (outward) {
                transitionRects.append(QRect(l, t, left - l, b - t));
                transitionRects.append(QRect(right, t, r - right, b - t));
                transitionRects.append(QRect(left, t, right - left, top - t));
                transitionRects.append(QRect(left, bottom, right - left, b - bottom));
            } else {
                transitionRects.append(QRect(left, top, l - left, bottom - top));
                transitionRects.append(QRect(r, top, right - r, bottom - top));
                transitionRects.append(QRect(l, top, r - l, t - top));
                transitionRects.append(QRect(l, b, r - l, bottom - b));
            }
            left = l;
            top = t;
            right = r;
            bottom = b;
        }
        transitionMultiplier = 4;
        transitionDelay = stepDelay(double(qint64(duration) * 1000 / steps));
        break;
    }
    // One strip a step, about 8 pixels thick. Angle 0 runs from the left and 270 from the top,
    // both with growing coordinates; 180 runs from the right and 90 from the bottom, in the second
    // loop.
    case Perusa::PageTransition::Wipe: {
        const int angle = transition->angle();
        if (angle != 0 && angle != 90 && angle != 180 && angle != 270) {
            q->update();
            return;
        }
        const bool alongY = angle == 90 || angle == 270;
        const int extent = alongY ? h : w;
        steps = extent / 8;
        if (steps <= 0)
            break;
        if (angle == 0 || angle == 270) {
            for (int i = 1; i <= steps; ++i) {
                // Both edges come from the step's index, and neighbours share them, so rounding
                // leaves no gap: an extent of 1001 has 125 steps, and the last one ends exactly at
                // 1001.
                const int from = extent * (i - 1) / steps;
                const int size = extent * i / steps - from;
                transitionRects.append(alongY ? QRect(0, from, w, size) : QRect(from, 0, size, h));
            }
        } else {
            int p = extent;
            for (int g = steps - 1; g >= 0; --g) {
                const int e = extent * g / steps;
                transitionRects.append(alongY ? QRect(0, e, w, p - e) : QRect(e, 0, p - e, h));
                p = e;
            }
        }
        transitionMultiplier = 1;
        transitionDelay = stepDelay(double(qint64(duration) * 1000 / steps));
        break;
    }
    // The whole grid in random order, 40 cells a step. For a duration of one second the delay is
    // 40000 / 1900, cut to 21 ms, over 48 steps.
    case Perusa::PageTransition::Dissolve: {
        steps = gridCells;
        for (int r = 0; r < gridRows; ++r) {
            const int y0 = int(double(h) * r / gridRows);
            const int y1 = int(double(h) * (r + 1) / gridRows);
            for (int j = 0; j < gridColumns; ++j) {
                const int x0 = int(double(j) / gridColumns * w);
                const int x1 = int(double(j + 1) / gridColumns * w);
                transitionRects.append(QRect(x0, y0, x1 - x0, y1 - y0));
            }
        }
        shuffleCells(transitionRects, gridCells);
        transitionMultiplier = 40;
        transitionDelay = stepDelay(double(qint64(duration) * 40000 / gridCells));
        break;
    }
    // The cells are listed along the sweep and then disturbed by 95 swaps, so that the front moves
    // on with some cells out of turn. Angle 90 sweeps from the bottom up, 180 from the right and
    // 270 from the top down; other angles, 315 included, sweep from the left.
    case Perusa::PageTransition::Glitter: {
        steps = gridCells;
        const int angle = transition->angle();
        if (angle == 90) {
            // The sweeps against the coordinates remember where the row or column before began,
            // and the next one reaches exactly up to that edge, so that rounding opens no gap.
            int previousTop = h;
            for (int r = 0; r < gridRows; ++r) {
                const int top = (gridRows - 1 - r) * h / gridRows;
                for (int j = 1; j <= gridColumns; ++j) {
                    const int x0 = (j - 1) * w / gridColumns;
                    transitionRects.append(QRect(x0, top, j * w / gridColumns - x0, previousTop - top));
                }
                previousTop = top;
            }
        } else if (angle == 180) {
            int previousLeft = w;
            for (int j = 0; j < gridColumns; ++j) {
                const int left = (gridColumns - 1 - j) * w / gridColumns;
                for (int r = 0; r < gridRows; ++r) {
                    const int y0 = r * h / gridRows;
                    transitionRects.append(QRect(left, y0, previousLeft - left, (r + 1) * h / gridRows - y0));
                }
                previousLeft = left;
            }
        } else if (angle == 270) {
            for (int r = 0; r < gridRows; ++r) {
                const int y0 = h * r / gridRows;
                const int y1 = h * (r + 1) / gridRows;
                for (int j = 0; j < gridColumns; ++j) {
                    const int x0 = j * w / gridColumns;
                    transitionRects.append(QRect(x0, y0, (j + 1) * w / gridColumns - x0, y1 - y0));
                }
            }
        } else {
            for (int j = 0; j < gridColumns; ++j) {
                const int x0 = w * j / gridColumns;
                const int x1 = w * (j + 1) / gridColumns;
                for (int r = 0; r < gridRows; ++r) {
                    const int y0 = r * h / gridRows;
                    transitionRects.append(QRect(x0, y0, x1 - x0, (r + 1) * h / gridRows - y0));
                }
            }
        }
        shuffleCells(transitionRects, 95);
        // 1900 cells make 100 steps of 19 or 76 steps of 25; for one second that is a delay of 10
        // or 13 ms.
        transitionMultiplier = (angle == 90 || angle == 270) ? 19 : 25;
        transitionDelay = stepDelay(float(duration) * float(transitionMultiplier) * 1000.0f / float(gridCells));
        break;
    }
    default:
        q->update();
        return;
    }

    // A window too small to give one step of the pattern shows the page at
    // once instead of dividing by zero steps.
    if (steps <= 0 || transitionRects.isEmpty()) {
        transitionRects.clear();
        q->update();
        return;
    }
    // The first batch goes out without a delay, but from the event loop and not from within this
    // call.
    transitionTimer->start(0);
}

Perusa::PageTransition PresentationWidgetPrivate::defaultTransition() const
{
    return defaultTransition(Perusa::Settings::slidesTransition());
}

// Translates a setting into the type, alignment, direction or angle that initTransition reads,
// with a duration of one second. A value without a case becomes a replace. For Random the
// remainder is taken twice, so that a negative random number also lands between 0 and COUNT - 1.
Perusa::PageTransition PresentationWidgetPrivate::defaultTransition(int type)
{
    using Choice = Perusa::Settings::EnumSlidesTransition;
    // Random draws again while it draws itself; a source that keeps drawing
    // it is cut short with a replace.
    for (int draws = 0; type == Choice::Random && draws < 64; ++draws)
        type = ((VRandom::random() % Choice::COUNT) + Choice::COUNT) % Choice::COUNT;

    Perusa::PageTransition transition;
    switch (type) {
    case Choice::BlindsHorizontal:
    case Choice::BlindsVertical:
        transition.setType(Perusa::PageTransition::Blinds);
        transition.setAlignment(type == Choice::BlindsVertical ? Perusa::PageTransition::Vertical
                                                               : Perusa::PageTransition::Horizontal);
        break;
    case Choice::BoxIn:
    case Choice::BoxOut:
        transition.setType(Perusa::PageTransition::Box);
        transition.setDirection(type == Choice::BoxOut ? Perusa::PageTransition::Outward
                                                       : Perusa::PageTransition::Inward);
        break;
    case Choice::Dissolve:
        transition.setType(Perusa::PageTransition::Dissolve);
        break;
    case Choice::GlitterDown:
        transition.setType(Perusa::PageTransition::Glitter);
        transition.setAngle(270);
        break;
    case Choice::GlitterRight:
        transition.setType(Perusa::PageTransition::Glitter);
        transition.setAngle(0);
        break;
    case Choice::GlitterRightDown:
        transition.setType(Perusa::PageTransition::Glitter);
        transition.setAngle(315);
        break;
    case Choice::SplitHorizontalIn:
    case Choice::SplitHorizontalOut:
    case Choice::SplitVerticalIn:
    case Choice::SplitVerticalOut:
        transition.setType(Perusa::PageTransition::Split);
        transition.setAlignment(type == Choice::SplitVerticalIn || type == Choice::SplitVerticalOut
                                    ? Perusa::PageTransition::Vertical
                                    : Perusa::PageTransition::Horizontal);
        transition.setDirection(type == Choice::SplitHorizontalOut || type == Choice::SplitVerticalOut
                                    ? Perusa::PageTransition::Outward
                                    : Perusa::PageTransition::Inward);
        break;
    case Choice::WipeDown:
        transition.setType(Perusa::PageTransition::Wipe);
        transition.setAngle(270);
        break;
    case Choice::WipeRight:
        transition.setType(Perusa::PageTransition::Wipe);
        transition.setAngle(0);
        break;
    case Choice::WipeLeft:
        transition.setType(Perusa::PageTransition::Wipe);
        transition.setAngle(180);
        break;
    case Choice::WipeUp:
        transition.setType(Perusa::PageTransition::Wipe);
        transition.setAngle(90);
        break;
    default:
        transition.setType(Perusa::PageTransition::Replace);
        break;
    }
    transition.setDuration(1);
    return transition;
}

void PresentationWidgetPrivate::overlayClick(const QPoint &position)
{
    const int dx = position.x() - (overlayGeometry.left() + overlayGeometry.width() / 2);
    // Window coordinates grow downwards; the difference is taken the other way round so that dy is
    // positive above the centre.
    const int dy = (overlayGeometry.top() + overlayGeometry.height() / 2) - position.y();
    if (dx == 0 && dy == 0)
        return;
    if (showSummaryView) {
        changePage(0);
        return;
    }
    // 0 at twelve o'clock, growing clockwise to 1.
    const double angle = 0.5 + 0.5 * std::atan2(double(-dx), double(-dy)) / M_PI;
    const int last = qMax(0, frames.count() - 1);
    const int page = qBound(0, int(angle * last + 0.5), last);
    changePage(page);
}

// Shows the hand over a link, a movie, or a screen annotation that leads to a movie. handCursor
// remembers the last answer, so that the cursor is set on a change and not on each mouse move.
void PresentationWidgetPrivate::testCursor(const QPoint &position)
{
    bool wanted = getLink(position.x(), position.y()) != nullptr;
    if (!wanted) {
        const Perusa::Annotation *annotation = getAnnotation(position.x(), position.y());
        if (annotation) {
            if (annotation->subType() == Perusa::Annotation::AMovie)
                wanted = true;
            else if (annotation->subType() == Perusa::Annotation::AScreen)
                wanted = GuiUtils::renditionMovieFromScreenAnnotation(
                             static_cast<const Perusa::ScreenAnnotation *>(annotation))
                         != nullptr;
        }
    }
    if (wanted == handCursor)
        return;
    handCursor = wanted;
    q->setCursor(wanted ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Shows or hides the bar and fits the cursor to the chosen mode: delayed hiding is suspended while
// the bar is up, and a hidden cursor comes back as an arrow until the bar goes. While a drawing
// engine exists the cursor shape is left to the pencil mode.
void PresentationWidgetPrivate::showTopBar(bool show)
{
    const int cursorMode = Perusa::Settings::slidesCursor();
    if (show) {
        topBar->show();
        if (cursorMode == Perusa::Settings::EnumSlidesCursor::HiddenDelay)
            VCursor::setAutoHideCursor(q, false);
        if (!drawingEngine)
            q->setCursor(Qt::ArrowCursor);
    } else {
        topBar->hide();
        if (cursorMode == Perusa::Settings::EnumSlidesCursor::HiddenDelay)
            VCursor::setAutoHideCursor(q, true);
        else if (cursorMode == Perusa::Settings::EnumSlidesCursor::Hidden && !drawingEngine)
            q->setCursor(Qt::BlankCursor);
    }
    // The bar opens on a move to the top edge with no button held, and Qt reports such moves only
    // while tracking is on.
    q->setMouseTracking(true);
}

// The cast rests on getObjectRect returning the object that belongs to the kind asked for, so the
// kind and the type in the cast have to agree.
const Perusa::Action *PresentationWidgetPrivate::getLink(int x, int y, QRect *geometry) const
{
    return static_cast<const Perusa::Action *>(q->getObjectRect(Perusa::ObjectRect::Action, x, y, geometry));
}

const Perusa::Annotation *PresentationWidgetPrivate::getAnnotation(int x, int y, QRect *geometry) const
{
    return static_cast<const Perusa::Annotation *>(q->getObjectRect(Perusa::ObjectRect::OAnnotation, x, y, geometry));
}

// Passes a mouse event to the drawing engine in fractions of the page, from 0 up to but not
// including 1: with a frame at x 240 that is 1440 wide, x 960 becomes 0.5. Moves without a press
// before them and positions outside the page are kept from the engine. The area returned is
// relative to the frame, and addToDrawingRect shifts it into the window.
QRect PresentationWidgetPrivate::routeMouseDrawingEvent(QMouseEvent *event)
{
    if (!isPageShown() || !drawingEngine)
        return QRect();
    const PresentationFrame *frame = frames.at(frameIndex);
    AnnotatorEngine::EventType type;
    AnnotatorEngine::Button button;
    AnnotatorEngine::decodeEvent(event, &type, &button);
    if (type == AnnotatorEngine::Press)
        hasClicked = true;

    QRect area;
    const QRect &geometry = frame->geometry;
    if (hasClicked && geometry.width() > 0 && geometry.height() > 0) {
        const double nX = double(event->x() - geometry.left()) / geometry.width();
        const double nY = double(event->y() - geometry.top()) / geometry.height();
        if (nX >= 0 && nX < 1 && nY >= 0 && nY < 1)
            area = drawingEngine->event(type, button, nX, nY, geometry.width(), geometry.height(), frame->page);
    }
    // A release ends the stroke also when it falls outside the page.
    if (type == AnnotatorEngine::Release)
        hasClicked = false;
    return area;
}

// The icon tells what the next click will do: pause while the slides advance, play while they do
// not. Without a collection, or without the action in it, nothing is done.
void PresentationWidgetPrivate::setPlayPauseIcon()
{
    QAction *playPause = ac ? ac->action(QStringLiteral("presentation_play_pause")) : nullptr;
    if (!playPause)
        return;
    if (advanceSlides) {
        playPause->setIcon(QIcon::fromTheme(QStringLiteral("media-playback-pause")));
        playPause->setToolTip(i18nc("For Presentation", "Pause"));
    } else {
        playPause->setIcon(QIcon::fromTheme(QStringLiteral("media-playback-start")));
        playPause->setToolTip(i18nc("For Presentation", "Play"));
    }
}

// Takes the screen from the settings: -1 stands for the primary screen and -2 for the one with the
// parent widget. A number that has no screen, such as 2 where there are two, is replaced in the
// settings by -2.
void PresentationWidgetPrivate::placeOnScreen()
{
    const int screens = VScreens::count();
    int chosen = Perusa::Settings::slidesScreen();
    if (chosen == -1) {
        chosen = VScreens::primaryScreen();
    } else if (chosen < 0 || chosen >= screens) {
        if (chosen != -2)
            Perusa::Settings::setSlidesScreen(-2);
        chosen = VScreens::screenNumber(parentWidget.data());
    }
    screen = chosen;
    const QRect geometry = VScreens::screenGeometry(screen);
    if (geometry.isValid())
        q->setGeometry(geometry);
}

// Brings up to date what depends on the window's size: the bar, the frames, the page's pixmap and
// the rendered one. A second call for the same change stops at the size check, because width and
// height already match; setScreen can therefore call this even if its setGeometry has already led
// to a resize event.
void PresentationWidgetPrivate::applyNewScreenSize(const QSize &oldSize)
{
    topBar->setGeometry(0, 0, q->width(), topBarHeight);
    if (q->size() == oldSize || (q->width() == width && q->height() == height))
        return;
    width = q->width();
    height = q->height();
    // The frames come first, since the pixmap request below takes its size from them.
    recalcGeometry();
    if (isPageShown()) {
        frames.at(frameIndex)->page->deletePixmap(q);
        lastRenderedPixmap = QPixmap();
        // What arrives during the call is rendered once, below.
        blockNotifications = true;
        requestPixmaps();
        blockNotifications = false;
    } else {
        lastRenderedPixmap = QPixmap();
    }
    // Before the setup there is no page to draw, and the first paint event takes over the window's
    // size itself.
    if (isSetup)
        generatePage(true);
}

// Collects the actions of the given kind, such as those for opening or closing the page, in the
// order of the annotations. Screen and widget annotations are asked; the other kinds add nothing.
QList<const Perusa::Action *>
PresentationWidgetPrivate::annotationActions(const Perusa::Page *page, Perusa::Annotation::AdditionalActionType type)
{
    QList<const Perusa::Action *> actions;
    for (const Perusa::Annotation *annotation : page->annotations()) {
        const Perusa::Action *action = nullptr;
        if (annotation->subType() == Perusa::Annotation::AScreen)
            action = static_cast<const Perusa::ScreenAnnotation *>(annotation)->additionalAction(type);
        else if (annotation->subType() == Perusa::Annotation::AWidget)
            action = static_cast<const Perusa::WidgetAnnotation *>(annotation)->additionalAction(type);
        if (action)
            actions.append(action);
    }
    return actions;
}

// Acts on the player that the shown page has for this movie. A null movie, or one that belongs to
// another page, is ignored. The player is made visible first, whatever the operation.
void PresentationWidgetPrivate::runMovieOperation(Perusa::Movie *movie, Perusa::MovieAction::OperationType operation)
{
    if (!isPageShown() || !movie)
        return;
    VideoWidget *video = frames.at(frameIndex)->videoWidgets.value(movie);
    if (!video)
        return;
    video->show();
    switch (operation) {
    case Perusa::MovieAction::MoviePlay:
        // The stop before the play is what sets this apart from resume, which only calls play.
        video->stop();
        video->play();
        break;
    case Perusa::MovieAction::MovieStop:
        video->stop();
        break;
    case Perusa::MovieAction::MoviePause:
        video->pause();
        break;
    case Perusa::MovieAction::MovieResume:
        video->play();
        break;
    }
}

// Called when there is no page to go to. It brings up the progress circle as an answer to the user
// and cuts a running transition short; as the remaining rectangles are dropped, the whole window
// has to be repainted to show the rest of the page.
void PresentationWidgetPrivate::endAtTheEdge()
{
    if (Perusa::Settings::slidesShowProgress())
        generateOverlay();
    if (transitionTimer->isActive()) {
        transitionTimer->stop();
        transitionRects.clear();
        q->update();
    }
}

// Widens the area covered by the unfinished stroke, in window coordinates. paintEvent draws that
// stroke inside this area only, and togglePencilMode empties it when the engine is given up.
void PresentationWidgetPrivate::addToDrawingRect(const QRect &area)
{
    if (!area.isValid() || !isPageShown())
        return;
    drawingRect |= area.translated(frames.at(frameIndex)->geometry.topLeft());
    q->update(drawingRect);
}

// A screen that is no longer there has no valid geometry; the window's own size then takes its
// place.
QSize PresentationWidgetPrivate::screenSize() const
{
    const QRect geometry = VScreens::screenGeometry(screen);
    return geometry.isValid() ? geometry.size() : q->size();
}

// ---- PresentationWidget -------------------------------------------------------

PresentationWidget::PresentationWidget(QWidget *parent, Perusa::Document *document, VActionCollection *collection)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , d(new PresentationWidgetPrivate(this))
{
    // Kept to find out which screen the component is on. It is not the Qt parent: the presentation
    // is a window of its own.
    d->parentWidget = parent;
    d->document = document;
    d->ac = collection;
    d->showSummaryView = Perusa::Settings::slidesShowSummary();
    d->advanceSlides = Perusa::SettingsCore::slidesAdvance();

    // Closing the window deletes the widget, so the destructor is the place where the show is
    // wound up.
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt then does not erase an area before it is painted, which avoids flicker; in return
    // paintEvent has to cover all of the area it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("presentationWidget"));
    QString title = document->metaData(QStringLiteral("DocumentTitle")).toString().trimmed();
    if (title.isEmpty())
        title = document->currentDocument().fileName();
    setWindowTitle(
        VDialog::makeStandardCaption(i18nc("[document title/filename] – Presentation", "%1 – Presentation", title)));
    setMouseTracking(true);
    setContextMenuPolicy(Qt::PreventContextMenu);

    // The top bar.
    auto *topBar = new PresentationToolBar(this);
    d->topBar = topBar;
    topBar->setObjectName(QStringLiteral("presentationBar"));
    topBar->setIconSize(QSize(32, 32));
    topBar->setMovable(false);
    topBar->layout()->setMargin(0);
    topBar->setAutoFillBackground(true);
    QPalette barPalette = topBar->palette();
    barPalette.setColor(QPalette::Active, QPalette::Button, Qt::gray);
    barPalette.setColor(QPalette::Active, QPalette::Window, Qt::darkGray);
    topBar->setPalette(barPalette);
    // In a right-to-left layout the bar starts at the right, so the button for the previous page
    // gets the arrow that points there, and the one for the next page the opposite arrow.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    topBar->addAction(QIcon::fromTheme(rtl ? QStringLiteral("go-next") : QStringLiteral("go-previous")),
                      i18n("Previous Page"), this, SLOT(slotPrevPage()));
    const int pages = int(document->pages());
    d->pagesEdit = new QLineEdit(topBar);
    QSizePolicy policy = d->pagesEdit->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Minimum);
    d->pagesEdit->setSizePolicy(policy);
    const QFontMetrics metrics(d->pagesEdit->font());
    // Room for the digits of the highest page number, the frame on both sides and a small margin.
    d->pagesEdit->setMaximumWidth(metrics.horizontalAdvance(QString::number(pages))
                                  + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4);
    // QLineEdit sends returnPressed only for text that its validator accepts, so slotPageChanged
    // gets a number from 1 to the page count. A document without pages still gets a valid range, 1
    // to 1.
    d->pagesEdit->setValidator(new QIntValidator(1, qMax(1, pages), d->pagesEdit));
    topBar->addWidget(d->pagesEdit);
    connect(d->pagesEdit, &QLineEdit::returnPressed, this, &PresentationWidget::slotPageChanged);
    auto *pagesLabel = new QLabel(topBar);
    pagesLabel->setText(QStringLiteral(" / ") + QString::number(pages) + QStringLiteral(" "));
    topBar->addWidget(pagesLabel);
    topBar->addAction(QIcon::fromTheme(rtl ? QStringLiteral("go-previous") : QStringLiteral("go-next")),
                      i18n("Next Page"), this, SLOT(slotNextPage()));
    topBar->addSeparator();
    // The action belongs to the collection and stays there after the show, which is why the
    // destructor disables it again. It is added to the window as well as to the bar, so that its
    // shortcut works while the bar is hidden.
    QAction *playPause = collection ? collection->action(QStringLiteral("presentation_play_pause")) : nullptr;
    if (playPause) {
        playPause->setEnabled(true);
        connect(playPause, &QAction::triggered, this, &PresentationWidget::slotTogglePlayPause);
        d->setPlayPauseIcon();
        topBar->addAction(playPause);
        addAction(playPause);
    }
    topBar->addSeparator();
    QAction *drawingMode = collection ? collection->action(QStringLiteral("presentation_drawing_mode")) : nullptr;
    if (drawingMode) {
        connect(drawingMode, &QAction::toggled, this, &PresentationWidget::togglePencilMode);
        drawingMode->setEnabled(true);
        topBar->addAction(drawingMode);
        addAction(drawingMode);
    }
    QAction *eraseDrawings = collection ? collection->action(QStringLiteral("presentation_erase_drawings")) : nullptr;
    if (eraseDrawings) {
        eraseDrawings->setEnabled(true);
        connect(eraseDrawings, &QAction::triggered, this, &PresentationWidget::clearDrawings);
        topBar->addAction(eraseDrawings);
        addAction(eraseDrawings);
    }
    const int screens = VScreens::count();
    // With a single screen there is no menu and screenSelect is not created, so later code tests
    // it first. An entry carries its screen number as an int, which chooseScreen reads back.
    if (screens > 1) {
        topBar->addSeparator();
        d->screenSelect = new VSelectAction(QIcon::fromTheme(QStringLiteral("video-display")), i18n("Switch Screen"),
                                            topBar);
        d->screenSelect->setToolBarMode(VSelectAction::MenuMode);
        for (int i = 0; i < screens; ++i) {
            QAction *entry = d->screenSelect->addAction(i18nc("%1 is the screen number (0, 1, ...)", "Screen %1", i));
            entry->setData(QVariant::fromValue(i));
        }
        topBar->addAction(d->screenSelect);
        if (auto *button = qobject_cast<QToolButton *>(topBar->widgetForAction(d->screenSelect)))
            button->setPopupMode(QToolButton::InstantPopup);
    }
    // Takes up the free width and so pushes the exit button to the far end of the bar.
    auto *spacer = new QWidget(topBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    topBar->addWidget(spacer);
    topBar->addAction(QIcon::fromTheme(QStringLiteral("application-exit")), i18n("Exit Presentation Mode"), this,
                      SLOT(close()));
    topBar->setGeometry(0, 0, width(), topBarHeight);
    topBar->hide();

    // The three timers fire once per start: slotTransitionStep starts its own again while
    // rectangles remain, generateOverlay restarts the one for the circle, and startAutoChangeTimer
    // works out a delay for the page at hand.
    d->transitionTimer = new QTimer(this);
    d->transitionTimer->setSingleShot(true);
    connect(d->transitionTimer, &QTimer::timeout, this, &PresentationWidget::slotTransitionStep);
    d->overlayHideTimer = new QTimer(this);
    d->overlayHideTimer->setSingleShot(true);
    connect(d->overlayHideTimer, &QTimer::timeout, this, &PresentationWidget::slotHideOverlay);
    d->nextPageTimer = new QTimer(this);
    d->nextPageTimer->setSingleShot(true);
    connect(d->nextPageTimer, &QTimer::timeout, this, &PresentationWidget::slotNextPage);
    connect(document, &Perusa::Document::processMovieAction, this, &PresentationWidget::slotProcessMovieAction);
    connect(document, &Perusa::Document::processRenditionAction, this, &PresentationWidget::slotProcessRenditionAction);

    switch (Perusa::Settings::slidesCursor()) {
    case Perusa::Settings::EnumSlidesCursor::HiddenDelay:
        VCursor::setHideCursorDelay(cursorHideDelayMs);
        VCursor::setAutoHideCursor(this, true);
        break;
    case Perusa::Settings::EnumSlidesCursor::Hidden:
        setCursor(Qt::BlankCursor);
        break;
    default:
        break;
    }

    if (collection) {
        // Adding these actions to the window makes their shortcuts work in it. Names that the
        // collection lacks are passed over.
        const QStringList names = {QStringLiteral("first_page"),
                                   QStringLiteral("last_page"),
                                   QLatin1String(VStandardAction::name(VStandardAction::Prior)),
                                   QLatin1String(VStandardAction::name(VStandardAction::Next)),
                                   QLatin1String(VStandardAction::name(VStandardAction::DocumentBack)),
                                   QLatin1String(VStandardAction::name(VStandardAction::DocumentForward))};
        for (const QString &name : names) {
            if (QAction *action = collection->action(name))
                addAction(action);
        }
        if (QAction *blackScreen = collection->action(QStringLiteral("switch_blackscreen_mode"))) {
            connect(blackScreen, &QAction::toggled, this, &PresentationWidget::toggleBlackScreenMode);
            blackScreen->setEnabled(true);
            addAction(blackScreen);
        }
    }

    const QString reason = i18nc(
        "Reason for inhibiting the screensaver activation, when the presentation mode is active",
        "Giving a presentation");
    // The cookies identify the two requests. The destructor hands them back, or the screen and the
    // machine would be kept awake after the show.
    d->screenPowerCookie = Stratum::PowerManagement::beginSuppressingScreenPowerManagement(reason);
    d->sleepCookie = Stratum::PowerManagement::beginSuppressingSleep(reason);

    show();
    // Choosing the screen and going full screen wait for the event loop. The document is not
    // observed yet at this point; the first paint event sees to that.
    QTimer::singleShot(0, this, &PresentationWidget::slotDelayedEvents);
    setFocus();
}

PresentationWidget::~PresentationWidget()
{
    Stratum::PowerManagement::stopSuppressingScreenPowerManagement(d->screenPowerCookie);
    Stratum::PowerManagement::stopSuppressingSleep(d->sleepCookie);
    Perusa::AudioPlayer::instance()->stopPlaybacks();
    if (d->searchBar)
        d->document->resetSearch(searchId);
    // From here on the document sends this widget no more notices, so none can arrive while the
    // frames below are being deleted.
    d->document->removeObserver(this);

    if (d->ac) {
        if (QAction *drawingMode = d->ac->action(QStringLiteral("presentation_drawing_mode"))) {
            // Disconnected before it is unchecked; the toggled signal would otherwise run
            // togglePencilMode on a widget that is being taken down. The black screen action below
            // is treated the same way.
            disconnect(drawingMode, nullptr, this, nullptr);
            drawingMode->setChecked(false);
            drawingMode->setEnabled(false);
        }
        if (QAction *eraseDrawings = d->ac->action(QStringLiteral("presentation_erase_drawings")))
            eraseDrawings->setEnabled(false);
        if (QAction *playPause = d->ac->action(QStringLiteral("presentation_play_pause")))
            playPause->setEnabled(false);
        if (QAction *blackScreen = d->ac->action(QStringLiteral("switch_blackscreen_mode"))) {
            disconnect(blackScreen, nullptr, this, nullptr);
            blackScreen->setChecked(false);
            blackScreen->setEnabled(false);
        }
    }

    delete d->drawingEngine;
    // The players are also Qt children of this widget. Deleting them with their frames removes
    // them from its list of children, so that QWidget's destructor does not meet them again.
    qDeleteAll(d->frames);
    d->frames.clear();
    delete d;
}

// Builds one frame for each page, with a player for each movie on it, and the text lines of the
// intro. Calls without the NewDocument flag change nothing. The flag isSetup is set last, since
// the mouse, wheel and key handlers rely on the frames once it is true.
void PresentationWidget::notifySetup(const QVector<Perusa::Page *> &pages, int setupFlags)
{
    if (!(setupFlags & Perusa::DocumentObserver::NewDocument))
        return;

    if (!d->frames.isEmpty()) {
        qDeleteAll(d->frames);
        d->frames.clear();
        vDebug(Perusa::DebugArea) << "Frames setup changed while a Presentation is in progress.";
    }
    // Tells a notifyCurrentPageChanged that is still running that the frames it holds have been
    // deleted.
    ++d->setupGeneration;
    // The new document may be shorter: with 5 pages, index 8 becomes 4. The intro's -1 is kept.
    d->frameIndex = qBound(-1, d->frameIndex, pages.count() - 1);

    for (Perusa::Page *page : pages) {
        auto *frame = new PresentationFrame(page);
        for (Perusa::Annotation *annotation : page->annotations()) {
            Perusa::Movie *movie = nullptr;
            if (annotation->subType() == Perusa::Annotation::AMovie)
                movie = static_cast<Perusa::MovieAnnotation *>(annotation)->movie();
            else if (annotation->subType() == Perusa::Annotation::AScreen)
                movie = GuiUtils::renditionMovieFromScreenAnnotation(
                    static_cast<const Perusa::ScreenAnnotation *>(annotation));
            // Several annotations can lead to the same movie. A second insert would push the first
            // player out of the hash, and the frame would no longer delete it.
            if (!movie || frame->videoWidgets.contains(movie))
                continue;
            auto *video = new VideoWidget(annotation, movie, d->document, this);
            frame->videoWidgets.insert(movie, video);
            video->pageInitialized();
        }
        d->frames.append(frame);
    }
    // Uses the width and height that paintEvent stored before it registered the observer.
    d->recalcGeometry();

    d->metaStrings.clear();
    if (const Perusa::DocumentInfo *info = d->document->documentInfo()) {
        const QString title = info->get(QStringLiteral("title"));
        if (!title.isNull())
            d->metaStrings.append(i18n("Title: %1", title));
        const QString author = info->get(QStringLiteral("author"));
        if (!author.isNull())
            d->metaStrings.append(i18n("Author: %1", author));
    }
    // This line and the next do not depend on the document's data, so the intro has text even
    // without a title and an author.
    d->metaStrings.append(i18n("Pages: %1", int(d->document->pages())));
    d->metaStrings.append(i18n("Click to begin"));

    d->isSetup = true;
}

void PresentationWidget::notifyViewportChanged(bool)
{
    if (d->showSummaryView) {
        // The first notice after registration: the show begins on the intro.
        d->showSummaryView = false;
        d->frameIndex = -1;
    } else {
        d->changePage(d->document->viewport().pageNumber);
    }
    // On the intro there is no page duration to go by, so the timer starts there only with
    // automatic advance.
    d->startAutoChangeTimer();
}

// Renders the shown page when its pixmap has come or its highlights or annotations have changed. A
// pixmap alone brings the new page in with a transition; changed highlights or annotations mean
// the same page again, which is redrawn without one.
void PresentationWidget::notifyPageChanged(int pageNumber, int changedFlags)
{
    if (d->blockNotifications || pageNumber != d->frameIndex)
        return;
    const int highlightsOrAnnotations = Perusa::DocumentObserver::HighlightsChanged
                                        | Perusa::DocumentObserver::AnnotationsChanged;
    if (changedFlags & (Perusa::DocumentObserver::PixmapChanged | highlightsOrAnnotations))
        d->generatePage(changedFlags & highlightsOrAnnotations);
}

// At the low and normal memory levels everything but the shown page may go. At other levels its
// direct neighbours are held too, so that a step forwards or backwards finds its pixmap ready.
bool PresentationWidget::canUnloadPixmap(int pageNumber) const
{
    const int level = Perusa::SettingsCore::memoryLevel();
    if (level == Perusa::SettingsCore::EnumMemoryLevel::Low || level == Perusa::SettingsCore::EnumMemoryLevel::Normal)
        return pageNumber != d->frameIndex;
    return qAbs(pageNumber - d->frameIndex) > 1;
}

// Leaves the previous page and then enters the current one; an index outside the frames, such as
// -1 for none, skips its half. The closing actions still run with the old frameIndex. Opening
// actions come after the page was rendered or requested, and the players are told last.
void PresentationWidget::notifyCurrentPageChanged(int previous, int current)
{
    // A page's actions may close or reload the document, which replaces
    // the frames: the work on the old ones ends there.
    const int setupGeneration = d->setupGeneration;
    auto framesReplaced = [this, setupGeneration]() { return d->setupGeneration != setupGeneration; };

    if (previous >= 0 && previous < d->frames.count()) {
        const PresentationFrame *frame = d->frames.at(previous);
        for (VideoWidget *video : frame->videoWidgets) {
            video->stop();
            video->pageLeft();
        }
        Perusa::AudioPlayer::instance()->stopPlaybacks();
        const Perusa::Page *page = frame->page;
        if (const Perusa::Action *closing = page->pageAction(Perusa::Page::Closing)) {
            d->document->processAction(closing);
            if (framesReplaced())
                return;
        }
        for (const Perusa::Action *action :
             PresentationWidgetPrivate::annotationActions(page, Perusa::Annotation::PageClosing)) {
            d->document->processAction(action);
            if (framesReplaced())
                return;
        }
    }

    if (current < 0 || current >= d->frames.count())
        return;
    // Has to be set before the calls below, since generatePage and requestPixmaps work on the page
    // at frameIndex.
    d->frameIndex = current;
    const bool wasBlocked = d->pagesEdit->blockSignals(true);
    d->pagesEdit->setText(QString::number(current + 1));
    d->pagesEdit->blockSignals(wasBlocked);

    const PresentationFrame *frame = d->frames.at(current);
    // A pixmap of the right size is rendered at once. Otherwise it is requested, and
    // notifyPageChanged renders the page when it comes.
    if (frame->page->hasPixmap(this, frame->geometry.width(), frame->geometry.height()))
        d->generatePage();
    else
        d->requestPixmaps();

    const Perusa::Page *page = frame->page;
    if (const Perusa::Action *opening = page->pageAction(Perusa::Page::Opening)) {
        d->document->processAction(opening);
        if (framesReplaced())
            return;
    }
    for (const Perusa::Action *action :
         PresentationWidgetPrivate::annotationActions(page, Perusa::Annotation::PageOpening)) {
        d->document->processAction(action);
        if (framesReplaced())
            return;
    }
    // The frame pointer can still be used here because the generation was checked after each
    // action above.
    for (VideoWidget *video : frame->videoWidgets)
        video->pageEntered();
}

// Moves the show to another screen; a number without a valid screen leaves it where it is. The old
// size has to be read before setGeometry, as applyNewScreenSize compares the new one with it.
void PresentationWidget::setScreen(int screen)
{
    const QRect geometry = VScreens::screenGeometry(screen);
    if (!geometry.isValid())
        return;
    const QSize oldSize = size();
    d->screen = screen;
    setGeometry(geometry);
    d->applyNewScreenSize(oldSize);
}

// Looks up the object of a kind at a window position and returns it untyped, for getLink and
// getAnnotation to cast. The position is turned into fractions of the page, both edges included.
// If geometry is given, it receives the object's rectangle in window coordinates, or a null one
// when nothing is found.
const void *PresentationWidget::getObjectRect(int kind, int x, int y, QRect *geometry) const
{
    if (geometry)
        *geometry = QRect();
    if (!d->isPageShown())
        return nullptr;
    const PresentationFrame *frame = d->frames.at(d->frameIndex);
    const QRect &frameGeometry = frame->geometry;
    if (frameGeometry.width() <= 0 || frameGeometry.height() <= 0)
        return nullptr;
    const double nx = double(x - frameGeometry.left()) / frameGeometry.width();
    const double ny = double(y - frameGeometry.top()) / frameGeometry.height();
    if (nx < 0 || nx > 1 || ny < 0 || ny > 1)
        return nullptr;
    const QSize scale = d->screenSize();
    const Perusa::ObjectRect *object = frame->page->objectRect(Perusa::ObjectRect::ObjectType(kind), nx, ny,
                                                               scale.width(), scale.height());
    if (!object)
        return nullptr;
    if (geometry) {
        *geometry = object->boundingRect(frameGeometry.width(), frameGeometry.height());
        geometry->translate(frameGeometry.left(), frameGeometry.top());
    }
    return object->object();
}

// Goes one page on, from the intro's -1 to index 0. After the last page it starts again at 0 when
// looping is set; otherwise it stays and does not arm the timer again.
void PresentationWidget::slotNextPage()
{
    int next = d->frameIndex + 1;
    if (next == d->frames.count() && Perusa::SettingsCore::slidesLoop())
        next = 0;
    if (next < d->frames.count()) {
        d->changePage(next);
        d->startAutoChangeTimer();
    } else {
        d->endAtTheEdge();
    }
    // Takes the keyboard focus back, for instance from the page field, so that the keys turn pages
    // again.
    setFocus();
}

// Goes one page back and stops at index 0: the intro is not shown again, and there is no wrap to
// the last page even when looping is set.
void PresentationWidget::slotPrevPage()
{
    if (d->frameIndex > 0) {
        d->changePage(d->frameIndex - 1);
        d->startAutoChangeTimer();
    } else {
        d->endAtTheEdge();
    }
}

void PresentationWidget::slotFirstPage()
{
    d->changePage(0);
}

void PresentationWidget::slotLastPage()
{
    // Without frames this asks for -1, where frameIndex already stands, so nothing moves.
    d->changePage(d->frames.count() - 1);
}

void PresentationWidget::slotPageChanged()
{
    bool ok = false;
    const int page = d->pagesEdit->text().toInt(&ok);
    // The field counts from 1, the frames from 0.
    if (ok)
        d->changePage(page - 1);
}

// Switches the automatic advance. Pausing stops the timer altogether, also when it was running on
// the page's own duration.
void PresentationWidget::slotTogglePlayPause()
{
    d->advanceSlides = !d->advanceSlides;
    d->setPlayPauseIcon();
    if (d->advanceSlides)
        d->startAutoChangeTimer();
    else
        d->nextPageTimer->stop();
}

// Flips its own flag and does not read the argument. While it is set, paintEvent fills the window
// with black and stops there; the page, the strokes and the timers are left as they are.
void PresentationWidget::toggleBlackScreenMode(bool)
{
    d->inBlackScreenMode = !d->inBlackScreenMode;
    update();
}

// Reads the number stored with a menu entry. An action whose data is not an int is no screen entry
// and is ignored.
void PresentationWidget::chooseScreen(QAction *action)
{
    if (!action || action->data().type() != QVariant::Int)
        return;
    setScreen(action->data().toInt());
}

void PresentationWidget::screenResized(int screen)
{
    if (screen == d->screen)
        setScreen(screen);
}

// The second half of the start, run from the event loop. The screen is chosen first, because the
// menu's current entry and the full-screen window follow from it. Changes of the screens are
// listened to only once the window has its place.
void PresentationWidget::slotDelayedEvents()
{
    d->placeOnScreen();
    d->topBar->setGeometry(0, 0, width(), topBarHeight);
    if (d->screenSelect) {
        d->screenSelect->setCurrentItem(d->screen);
        connect(d->screenSelect->selectableActionGroup(), &QActionGroup::triggered, this,
                &PresentationWidget::chooseScreen);
    }
    show();
    setWindowState(windowState() | Qt::WindowFullScreen);
    connect(VScreens::self(), &VScreens::resized, this, &PresentationWidget::screenResized);
    // A screen that went away: the show moves to where the component is.
    connect(VScreens::self(), &VScreens::screenCountChanged, this, [this](int count) {
        if (d->screen >= count)
            setScreen(VScreens::screenNumber(d->parentWidget.data()));
    });

    VMessageBox::information(this,
                             i18n("There are two ways of exiting presentation mode, you can press either ESC key or "
                                  "click with the quit button that appears when placing the mouse in the top-right "
                                  "corner. Of course you can cycle windows (Alt+TAB by default)"),
                             QString(), QStringLiteral("presentationInfo"), VMessageBox::Notify);
}

void PresentationWidget::slotHideOverlay()
{
    // The stored geometry is emptied before the update, so that paintEvent finds no circle in the
    // area and paints the plain page. It also ends clicks on the circle, which are tested against
    // this rectangle.
    const QRect oldGeometry = d->overlayGeometry;
    d->overlayGeometry = QRect();
    update(oldGeometry);
}

// Invalidates one batch and starts the timer for the next. The last batch may be short: 1900 cells
// in batches of 40 leave 20 for it. It still starts the timer, and that timeout finds the list
// empty and lets the transition end.
void PresentationWidget::slotTransitionStep()
{
    if (d->transitionRects.isEmpty())
        return;
    for (int i = 0; i < d->transitionMultiplier && !d->transitionRects.isEmpty(); ++i)
        update(d->transitionRects.takeFirst());
    d->transitionTimer->start(d->transitionDelay);
}

// Switching on builds the XML description that the engine is created from, an engine element with
// an Ink annotation in the pencil's colour. The existence of the engine is what turns mouse events
// into strokes. Switching off drops an unfinished stroke, while finished ones stay with their
// frames.
void PresentationWidget::togglePencilMode(bool on)
{
    if (on) {
        const QString color = Perusa::Settings::slidesPencilColor().name();
        QDomDocument doc(QStringLiteral("engine"));
        QDomElement root = doc.createElement(QStringLiteral("engine"));
        root.setAttribute(QStringLiteral("color"), color);
        doc.appendChild(root);
        QDomElement annotation = doc.createElement(QStringLiteral("annotation"));
        root.appendChild(annotation);
        annotation.setAttribute(QStringLiteral("type"), QStringLiteral("Ink"));
        annotation.setAttribute(QStringLiteral("color"), color);
        annotation.setAttribute(QStringLiteral("width"), QStringLiteral("2"));
        // Switching on twice in a row would otherwise leak the first engine.
        delete d->drawingEngine;
        d->drawingEngine = new SmoothPathEngine(root);
        setCursor(VCursor::themedCursor(QStringLiteral("pencil"), Qt::ArrowCursor));
    } else {
        delete d->drawingEngine;
        d->drawingEngine = nullptr;
        d->drawingRect = QRect();
        setCursor(Qt::ArrowCursor);
    }
}

// Removes the strokes of the shown page; other pages keep theirs. The strokes are not part of the
// rendered pixmap, so a repaint is enough to make them vanish.
void PresentationWidget::clearDrawings()
{
    if (d->isPageShown())
        d->frames.at(d->frameIndex)->drawings.clear();
    update();
}

// The bar is made on first use and then kept. Its close button merely hides it, so a later search
// shows it where it was left. This window is both its anchor and its parent.
void PresentationWidget::slotFind()
{
    if (!d->searchBar) {
        d->searchBar = new PresentationSearchBar(d->document, this, this);
        d->searchBar->forceSnap();
    }
    d->searchBar->focusOnSearchEdit();
    d->searchBar->show();
}

void PresentationWidget::slotProcessMovieAction(const Perusa::MovieAction *action)
{
    if (!action)
        return;
    const Perusa::MovieAnnotation *annotation = action->annotation();
    // An action without an annotation passes on a null movie, which runMovieOperation ignores.
    d->runMovieOperation(annotation ? annotation->movie() : nullptr, action->operation());
}

void PresentationWidget::slotProcessRenditionAction(const Perusa::RenditionAction *action)
{
    if (!action || action->operation() == Perusa::RenditionAction::RenditionNone)
        return;
    // Play, stop, pause and resume, numbered one above the movie actions'.
    d->runMovieOperation(action->movie(), Perusa::MovieAction::OperationType(action->operation() - 1));
}

// Answers a tooltip request with the tip of the link under the pointer. Qt uses the link's area to
// take the tip down when the pointer leaves it. The request counts as handled even where there is
// no link.
bool PresentationWidget::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        QRect area;
        const Perusa::Action *link = d->getLink(help->x(), help->y(), &area);
        if (link) {
            const QString tip = link->actionTip();
            if (!tip.isEmpty())
                QToolTip::showText(help->globalPos(), tip, this, area);
        }
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

// The first match takes the click: a stroke in drawing mode, the right button for the previous
// page, then a link, a movie, a screen annotation, the progress circle, and last the step to the
// next page. A link is only remembered here and acts on the release.
void PresentationWidget::mousePressEvent(QMouseEvent *event)
{
    if (!d->isSetup)
        return;

    if (d->drawingEngine) {
        d->addToDrawingRect(d->routeMouseDrawingEvent(event));
        return;
    }

    if (event->button() == Qt::RightButton) {
        slotPrevPage();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;

    d->pressedLink = d->getLink(event->x(), event->y());
    if (d->pressedLink)
        return;

    if (const Perusa::Annotation *annotation = d->getAnnotation(event->x(), event->y())) {
        if (annotation->subType() == Perusa::Annotation::AMovie) {
            Perusa::Movie *movie = static_cast<const Perusa::MovieAnnotation *>(annotation)->movie();
            if (VideoWidget *video = d->frames.at(d->frameIndex)->videoWidgets.value(movie)) {
                video->show();
                video->play();
            }
            // Reached also when the page has no player for the movie, so a click on a movie does
            // not turn the page.
            return;
        }
        if (annotation->subType() == Perusa::Annotation::AScreen) {
            d->document->processAction(static_cast<const Perusa::ScreenAnnotation *>(annotation)->action());
            return;
        }
    }

    if (Perusa::Settings::slidesCursor() != Perusa::Settings::EnumSlidesCursor::Hidden && d->overlayGeometry.isValid()
        && d->overlayGeometry.contains(event->pos())) {
        d->overlayClick(event->pos());
        return;
    }
    slotNextPage();
}

void PresentationWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (d->drawingEngine) {
        d->routeMouseDrawingEvent(event);
        // A finished stroke passes from the engine to the frame. It then belongs to that page and
        // is painted whenever the page is.
        if (d->drawingEngine->creationCompleted() && d->isPageShown()) {
            d->frames.at(d->frameIndex)->drawings.append(d->drawingEngine->endSmoothPath());
            // A fresh engine for the next stroke.
            togglePencilMode(false);
            togglePencilMode(true);
            update();
        }
        return;
    }

    if (d->pressedLink && event->button() == Qt::LeftButton) {
        const Perusa::Action *link = d->getLink(event->x(), event->y());
        // The release has to hit the link that was pressed. Moving off it first cancels the click.
        if (link == d->pressedLink)
            d->document->processAction(link);
        d->pressedLink = nullptr;
    }
}

void PresentationWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!d->isSetup)
        return;

    if (!d->drawingEngine && Perusa::Settings::slidesCursor() != Perusa::Settings::EnumSlidesCursor::Hidden)
        d->testCursor(event->pos());

    // While the bar is hidden, a move with a button held draws in drawing mode, and the two top
    // pixel rows open the bar. Outside drawing mode a drag with the left button over the progress
    // circle runs through the pages. While the bar is open, a move below it closes it and takes
    // the focus back from the page field.
    if (d->topBar->isHidden()) {
        if (d->drawingEngine && event->buttons() != Qt::NoButton) {
            d->addToDrawingRect(d->routeMouseDrawingEvent(event));
        } else if (event->y() > 1) {
            if ((event->buttons() & Qt::LeftButton) && d->overlayGeometry.contains(event->pos()))
                d->overlayClick(event->pos());
        } else {
            d->showTopBar(true);
        }
    } else if (event->y() > d->topBar->height() + 1) {
        d->showTopBar(false);
        setFocus(Qt::OtherFocusReason);
    }
}

// One notch of a common wheel is 120 units. 240 turns two pages, 600 is held to three, and less
// than 120 is dropped without being added to the next event.
void PresentationWidget::wheelEvent(QWheelEvent *event)
{
    if (!d->isSetup)
        return;
    const int delta = event->angleDelta().y();
    if (delta >= 120) {
        for (int i = qMin(delta / 120, 3); i > 0; --i)
            slotPrevPage();
    } else if (delta <= -120) {
        for (int i = qMin(-delta / 120, 3); i > 0; --i)
            slotNextPage();
    }
}

void PresentationWidget::keyPressEvent(QKeyEvent *event)
{
    if (!d->isSetup)
        return;
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        slotNextPage();
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        slotPrevPage();
        break;
    case Qt::Key_Home:
        slotFirstPage();
        break;
    case Qt::Key_End:
        slotLastPage();
        break;
    // With the bar open Escape puts it away; with the bar hidden it ends the show.
    case Qt::Key_Escape:
        if (d->topBar->isHidden())
            close();
        else
            d->showTopBar(false);
        break;
    default:
        break;
    }
}

// The pointer can leave the window straight from the bar, with no move below it that would close
// the bar.
void PresentationWidget::leaveEvent(QEvent *)
{
    if (!d->topBar->isHidden())
        d->showTopBar(false);
}

// Copies the requested areas out of lastRenderedPixmap, which is how the batches of a transition
// become visible, and paints the strokes over them. The first paint outside black screen mode also
// starts the show.
void PresentationWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (d->inBlackScreenMode) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }

    // The size has to be stored before the observer is added, since notifySetup lays out the
    // frames by it.
    if (!d->isSetup) {
        d->width = width();
        d->height = height();
        connect(d->document, &Perusa::Document::linkFind, this, &PresentationWidget::slotFind, Qt::UniqueConnection);
        // The document sets the frames up and tells the viewport now.
        d->document->addObserver(this);
        // The intro needs no pixmap from the document, so no notice would lead to its rendering;
        // it is drawn here.
        if (Perusa::Settings::slidesShowSummary())
            d->generatePage();
    }

    if (!event->rect().intersects(QRect(0, 0, d->width, d->height)))
        return;
    // No page has been rendered yet, as while the first pixmap is on its way.
    if (d->lastRenderedPixmap.isNull()) {
        painter.fillRect(event->rect(), Perusa::Settings::slidesBackgroundColor());
        return;
    }

    const bool showProgress = Perusa::Settings::slidesShowProgress();
    for (const QRect &r : event->region()) {
        if (!r.isValid())
            continue;
        if (showProgress && r.intersects(d->overlayGeometry)) {
            // Composed off-screen, so that the circle never flickers.
            QPixmap composed(r.size());
            QPainter composer(&composed);
            composer.drawPixmap(0, 0, d->lastRenderedPixmap, r.x(), r.y(), r.width(), r.height());
            // The overlap is in window coordinates and is shifted twice: into the composed pixmap
            // and into the circle's own. For an area that starts at (1700, 0) and a circle at
            // (1796, 4), drawing starts at (96, 4) from the circle's (0, 0).
            const QRect overlap = r & d->overlayGeometry;
            composer.drawPixmap(overlap.topLeft() - r.topLeft(), d->overlayPixmap,
                                overlap.translated(-d->overlayGeometry.topLeft()));
            composer.end();
            painter.drawPixmap(r.topLeft(), composed);
        } else {
            painter.drawPixmap(r.topLeft(), d->lastRenderedPixmap, r);
        }
    }

    // The strokes are given the frame's size at each paint, so they follow the page to a screen of
    // another size. The finished ones come first and the one being drawn lies over them.
    if (d->isPageShown()) {
        const PresentationFrame *frame = d->frames.at(d->frameIndex);
        painter.save();
        painter.translate(frame->geometry.topLeft());
        painter.setRenderHints(QPainter::Antialiasing);
        for (const SmoothPath &drawing : frame->drawings)
            drawing.paint(&painter, frame->geometry.width(), frame->geometry.height());
        if (d->drawingEngine && d->drawingRect.intersects(event->rect()))
            d->drawingEngine->paint(&painter, frame->geometry.width(), frame->geometry.height(),
                                    d->drawingRect.intersected(event->rect()));
        painter.restore();
    }
}

void PresentationWidget::resizeEvent(QResizeEvent *event)
{
    // The first resize comes before the window is placed.
    if (event->oldSize() == QSize(-1, -1))
        return;
    // The resize may have come with a move to another screen, so the number is read again before
    // the sizes are worked out.
    d->screen = VScreens::screenNumber(this);
    d->applyNewScreenSize(event->oldSize());
}
