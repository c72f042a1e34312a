/*
 * Draws a scroll bar that can also carry mark lines and a miniature of the document, and maps the
 * mouse from that miniature to the toolkit's own groove. Edits, folding, selection and resizing
 * start one restartable timer, whose timeout has updatePixmap() draw the miniature into a pixmap;
 * painting only scales that pixmap. miniMapPaintEvent() in turn records the groove and map
 * rectangles that the mouse mapping and the next updatePixmap() rely on. Mark rows are cached:
 * changes clear them, and paintEvent() recomputes them when their number differs from that of the
 * document's marks.
 */
#include "orvikscrollbar.h"

#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orviktextfolding.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

namespace
{
// The mini-map is drawn again once edits pause this long, not at each one.
const int miniMapRebuildDelayMs = 300;
// The first mini-map waits for the view to be laid out.
const int firstMiniMapDelayMs = 10;
}

// Alpha of a character's pixel in the map, by its Latin-1 code: dense
// glyphs high, thin ones low, blanks and control characters 0.
const unsigned char ZazodScrollBar::characterOpacity[256] = {
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   255, 0,   255, 0,   0,   0,   0,   0,   0,   125, 41,  221, 200, 170, 210, 21,  110, 110, 100, 110,
    97,  87,  87,  90,  223, 150, 180, 180, 190, 190, 210, 140, 230, 210, 62,  90,  105, 120, 105, 130, 248, 212,
    232, 180, 215, 200, 170, 212, 212, 135, 140, 200, 130, 246, 230, 212, 180, 230, 215, 200, 140, 190, 170, 238,
    200, 150, 200, 110, 21,  110, 60,  76,  15,  192, 210, 160, 210, 188, 150, 221, 180, 149, 150, 180, 146, 203,
    170, 170, 210, 210, 110, 160, 140, 170, 140, 200, 160, 180, 160, 130, 90,  130, 109, 0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   60,  100, 170, 190, 150, 90,  150, 40,  200, 110, 120, 90,  87,  200, 40,
    80,  110, 80,  80,  20,  160, 210, 30,  40,  70,  110, 120, 220, 220, 220, 130, 237, 237, 237, 237, 237, 237,
    240, 205, 225, 225, 225, 225, 160, 160, 160, 160, 240, 255, 237, 237, 237, 237, 237, 132, 237, 215, 215, 215,
    215, 175, 205, 255, 217, 217, 217, 217, 217, 217, 240, 185, 213, 213, 213, 213, 174, 174, 174, 174, 195, 195,
    195, 195, 195, 195, 195, 132, 195, 195, 195, 195, 195, 205, 235, 205,
};

// The widget's height serves as the groove height until the first mini-map paint measures the real
// one.
ZazodScrollBar::ZazodScrollBar(Qt::Orientation orientation, ZazodViewInternal *parent)
    : QScrollBar(orientation, parent->view())
    , view(parent->view())
    , doc(parent->view()->doc())
    , viewInternal(parent)
    , measuredGrooveHeight(height())
{
    connect(this, &QScrollBar::valueChanged, this, &ZazodScrollBar::sliderMaybeMoved);
    if (doc)
        connect(doc, &ZazodDocument::marksChanged, this, &ZazodScrollBar::marksChanged);
    styleChange();
    // Single shot, and start() on a running timer begins the wait anew, so a burst of edits ends
    // in one rebuild 300 ms after the last of them.
    rebuildTimer.setSingleShot(true);
    rebuildTimer.setInterval(miniMapRebuildDelayMs);
    connect(&rebuildTimer, &QTimer::timeout, this, &ZazodScrollBar::updatePixmap);
    QTimer::singleShot(firstMiniMapDelayMs, this, &ZazodScrollBar::updatePixmap);
}

QSize ZazodScrollBar::sizeHint() const
{
    QSize hint = QScrollBar::sizeHint();
    if (miniMapOn)
        hint.setWidth(miniMapWidth);
    return hint;
}

void ZazodScrollBar::setMarksShown(bool on)
{
    marksOn = on;
    update();
}

void ZazodScrollBar::setShowMiniMap(bool on)
{
    if (on && !miniMapOn) {
        const auto unique = Qt::UniqueConnection;
        QTimer *timer = &rebuildTimer;
        // These stay connected after the map is turned off, when updatePixmap() returns early; the
        // unique type keeps a later turning on from doubling them.
        connect(view, SIGNAL(selectionChanged(Penna::View *)), timer, SLOT(start()), unique);
        if (doc)
            connect(doc, SIGNAL(textChanged(Penna::Document *)), timer, SLOT(start()), unique);
        connect(view, SIGNAL(delayedUpdateOfView()), timer, SLOT(start()), unique);
        connect(&view->textFolding(), SIGNAL(foldingRangesChanged()), timer, SLOT(start()), unique);
        connect(timer, SIGNAL(timeout()), this, SLOT(updatePixmap()), unique);
    }
    miniMapOn = on;
    updateGeometry();
    update();
}

void ZazodScrollBar::setWholeDocumentMap(bool on)
{
    wholeDocumentMapOn = on;
    updateGeometry();
    update();
}

void ZazodScrollBar::setMapWidth(int width)
{
    miniMapWidth = width;
    updateGeometry();
    update();
}

void ZazodScrollBar::redrawMarks()
{
    if (marksOn)
        update();
}

void ZazodScrollBar::marksChanged()
{
    markRows.clear();
    update();
}

void ZazodScrollBar::sliderMaybeMoved(int value)
{
    // Only the first value change after a middle press is reported. The flag is cleared before the
    // signal goes out, so a value change made by a receiver does not emit it a second time.
    if (middlePressPending) {
        middlePressPending = false;
        emit sliderMMBMoved(value);
    }
}

QStyleOptionSlider ZazodScrollBar::sliderOption() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return option;
}

// ---------------------------------------------------------------- mouse

void ZazodScrollBar::anchorTooltip(QMouseEvent *event)
{
    tooltipAnchor = QPoint(event->globalX() - event->x(), event->globalY());
    showLinesTooltip();
}

void ZazodScrollBar::showLinesTooltip()
{
    const int fromLine = viewInternal->toRealCursor(viewInternal->startPos()).line() + 1;
    const int lastLine = viewInternal->toRealCursor(viewInternal->endPos()).line() + 1;
    QToolTip::showText(tooltipAnchor,
                       QCoreApplication::translate("from line - to line", "<center>%1<br/>&#x2014;<br/>%2</center>")
                           .arg(QString::number(fromLine), QString::number(lastLine)),
                       this);
}

void ZazodScrollBar::passToToolkit(QMouseEvent *event, int x)
{
    // In the mini-map the toolkit sees the point its own groove would have.
    QMouseEvent mapped(event->type(), miniMapOn ? QPointF(x, minimapYToStdY(event->y())) : event->localPos(),
                       event->windowPos(), event->screenPos(), event->button(), event->buttons(), event->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        QScrollBar::mousePressEvent(&mapped);
        break;
    case QEvent::MouseButtonRelease:
        QScrollBar::mouseReleaseEvent(&mapped);
        break;
    default:
        QScrollBar::mouseMoveEvent(&mapped);
        break;
    }
    event->setAccepted(mapped.isAccepted());
}

void ZazodScrollBar::mousePressEvent(QMouseEvent *event)
{
    // The flag is set before the toolkit moves the slider, so that the
    // click's own jump is reported.
    if (event->button() == Qt::MiddleButton)
        middlePressPending = true;
    else if (event->button() == Qt::LeftButton)
        leftButtonHeld = true;

    // With the map on, a fixed x of 6 makes a press count as one near the bar's left edge,
    // wherever across the wide map it fell.
    passToToolkit(event, 6);

    anchorTooltip(event);
    redrawMarks();
}

void ZazodScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    // The flag goes down before the toolkit sees the release, so a value change during it no
    // longer counts as made with this button.
    if (event->button() == Qt::MiddleButton)
        middlePressPending = false;
    else if (event->button() == Qt::LeftButton)
        leftButtonHeld = false;
    redrawMarks();

    // While the other button is still held the tooltip would stay up for
    // nothing; otherwise it expires by itself.
    const Qt::MouseButton other = event->button() == Qt::LeftButton ? Qt::MiddleButton : Qt::LeftButton;
    if ((event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) && (event->buttons() & other))
        QToolTip::hideText();

    passToToolkit(event, event->x());
}

void ZazodScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    passToToolkit(event, event->x());

    if (!(event->buttons() & (Qt::LeftButton | Qt::MiddleButton)))
        return;
    redrawMarks();
    anchorTooltip(event);
}

// Maps a y on the drawn map to the y that has the same relative position in the toolkit's groove;
// both rectangles come from the last mini-map paint. With the groove at 0 and 400 high and the map
// at 1 and 198 high, y 100 gives 0 + 99 * 400 / 198 = 200.
int ZazodScrollBar::minimapYToStdY(int y) const
{
    const QRect &std = styleGroove;
    const QRect &map = documentRect;
    // The arrow buttons keep their own coordinates.
    if (std.height() == map.height() || y < std.top() || y > std.bottom())
        return y;
    // Groove points above or below the map go to the groove's ends, one pixel inside, so the
    // toolkit still takes them as groove and not as an arrow button.
    if (y < map.top())
        return std.top() + 1;
    if (y > map.bottom())
        return std.bottom() - 1;
    if (map.height() == 0)
        return y;
    return std.top() + (y - map.top()) * std.height() / map.height();
}

// ---------------------------------------------------------------- changes

void ZazodScrollBar::sliderChange(SliderChange change)
{
    QScrollBar::sliderChange(change);

    if (change == QAbstractSlider::SliderRangeChange) {
        // Mark rows scale with the number of visible lines, so a changed range makes them stale; a
        // changed value only moves the slider over them.
        markRows.clear();
        update();
    } else if (change == QAbstractSlider::SliderValueChange) {
        redrawMarks();
    }

    if (leftButtonHeld || middlePressPending)
        showLinesTooltip();
}

void ZazodScrollBar::resizeEvent(QResizeEvent *event)
{
    QScrollBar::resizeEvent(event);
    // The timer folds a run of resizes into one redraw, and until then the old pixmap is scaled.
    // The mark rows depend on the groove height and are dropped at once.
    rebuildTimer.start();
    markRows.clear();
    update();
}

void ZazodScrollBar::changeEvent(QEvent *event)
{
    QScrollBar::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        styleChange();
}

void ZazodScrollBar::styleChange()
{
    markRows.clear();
    update();
}

// ---------------------------------------------------------------- marks

void ZazodScrollBar::recomputeMarksPositions()
{
    const QStyleOptionSlider option = sliderOption();
    const QRect groove = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
    const int top = groove.top();
    const int h = groove.height() - 1;
    if (h <= 0)
        return;

    const Zazod::TextFolding &folding = view->textFolding();
    int n = folding.visibleLines() - 1;
    if (view->config()->scrollPastEnd())
        n = folding.visibleLines() + viewInternal->linesDisplayed() - view->config()->autoCenterLines() - 2;

    markRows.clear();
    // With a single line there is nothing to scale against.
    if (n <= 0 || !doc)
        return;
    const ZazodRendererConfig *colors = ZazodRendererConfig::global();
    for (const Penna::Mark *mark : doc->marks()) {
        const int visibleLine = folding.lineToVisibleLine(mark->line);
        const int row = top + int(double(visibleLine) / n * h);
        markRows.insert(row, colors->lineMarkerColor(mark->type));
    }
}

// ---------------------------------------------------------------- painting

void ZazodScrollBar::documentColors(QColor &background, QColor &foreground) const
{
    // A document without an active view has no default style.
    const Penna::Attribute::Ptr normal = doc ? doc->defaultStyle(Penna::HighlightInterface::dsNormal)
                                             : Penna::Attribute::Ptr();
    if (normal) {
        background = normal->background().color();
        foreground = normal->foreground().color();
    } else {
        background = palette().color(QPalette::Base);
        foreground = palette().color(QPalette::Text);
    }
}

void ZazodScrollBar::paintEvent(QPaintEvent *event)
{
    // A differing count marks the cache as stale; the change handlers only empty it, so several
    // changes before a paint cost one computation.
    if (doc && markRows.size() != doc->marks().size())
        recomputeMarksPositions();

    if (miniMapOn)
        miniMapPaintEvent(event);
    else
        normalPaintEvent(event);
}

void ZazodScrollBar::normalPaintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    if (!marksOn)
        return;

    const QStyleOptionSlider option = sliderOption();
    const QRect slider = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    // Stubs fill the space beside the slider: a bar 16 wide with a slider of 10 gives 3 pixels on
    // each side. A slider as wide as the bar would give 0, hence the minimum of 2.
    const int stub = qMax(2, (width() - slider.width()) / 2);

    QPainter painter(this);
    for (auto it = markRows.constBegin(); it != markRows.constEnd(); ++it) {
        const int y = it.key();
        painter.setPen(it.value());
        // Beside the slider only stubs are drawn, so the slider stays visible.
        if (y < slider.top() || y > slider.bottom()) {
            painter.drawLine(0, y, width(), y);
        } else {
            painter.drawLine(0, y, stub, y);
            painter.drawLine(width() - stub, y, width(), y);
        }
    }
}

void ZazodScrollBar::miniMapPaintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);

    QPainter painter(this);

    QStyleOptionSlider option;
    option.initFrom(this);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = orientation();
    option.minimum = minimum();
    option.maximum = maximum();
    option.sliderPosition = sliderPosition();
    option.sliderValue = value();
    option.singleStep = singleStep();
    option.pageStep = pageStep();

    QRect grooveRect = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
    // Kept before the margins are taken off below: minimapYToStdY() must aim at the groove as the
    // toolkit knows it.
    styleGroove = grooveRect;
    if (style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, this).height() == 0) {
        // Where a style has no arrow button, a margin is left at that end instead. A groove at 0,
        // 200 high, with margin 2 becomes top 2 and height 198, then height 196 after the matching
        // step for the lower end.
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameVMargin);
        grooveRect.moveTop(margin);
        grooveRect.setHeight(grooveRect.height() - margin);
    }
    if (style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, this).height() == 0) {
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameVMargin);
        grooveRect.setHeight(grooveRect.height() - margin);
    }
    measuredGrooveHeight = grooveRect.height();

    const QRect sliderRect = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    styleSlider = sliderRect;
    QRect slider = sliderRect.adjusted(2, 1, -2, -1);

    // A pixmap row is stretched to two pixels at most, so a short text is not blown up: 50 rows in
    // a groove of 400 make a map 100 high. A long text is squeezed into the groove.
    const int docHeight = qMin(grooveRect.height(), pixmap.height() * 2);
    QRect docRect(QPoint(grooveRect.left() + 1, grooveRect.top() + 1), QPoint(grooveRect.right() - 1, 0));
    docRect.setHeight(docHeight - 2);
    documentRect = docRect;

    // At least 1, which keeps the divisor below above zero even with an empty range.
    const int scrollMax = qMax(maximum() + 1, 1);
    // The visible page as a share of the map. With docHeight 202, scrollMax 100, page step 100 and
    // value 50, it starts 50 * 200 / 200 = 50 pixels below the map's top and ends at 150 - 1 =
    // 149.
    QRect frame(QPoint(docRect.left(), value() * (docHeight - 2) / (scrollMax + pageStep()) + docRect.top()),
                QPoint(docRect.right(),
                       (value() + pageStep()) * (docHeight - 2) / (scrollMax + pageStep()) - 1 + docRect.top()));
    visibleFrame = frame;

    QColor background;
    QColor foreground;
    documentColors(background, foreground);
    const int backgroundLightness = background.lightness();
    // The signed difference lets one set of factors serve light and dark schemes: each shade moves
    // from the background towards the text. Lightness 255 with text at 0 gives -255, so the
    // outline is 255 - 127.5, cut to 127, and the light shield 216.
    const int delta = foreground.lightness() - backgroundLightness;
    const QColor mid = palette().color(QPalette::Mid);
    const int hue = mid.hslHue();
    const int saturation = mid.hslSaturation();
    const QColor darkShield = QColor::fromHsl(hue, saturation, int(backgroundLightness + 0.35 * delta));
    const QColor lightShield = QColor::fromHsl(hue, saturation, int(backgroundLightness + 0.15 * delta));
    const QColor outline = QColor::fromHsl(hue, saturation, int(backgroundLightness + 0.5 * delta));
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, darkShield);
    gradient.setColorAt(0.3, darkShield.lighter(115));
    gradient.setColorAt(1.0, darkShield);

    painter.setPen(QPen(QColor(QStringLiteral("transparent")), 0));
    painter.setBrush(palette().brush(QPalette::Dark));
    painter.drawRect(grooveRect);
    painter.setBrush(gradient);
    painter.drawRect(docRect);

    // Styles commonly give the slider a least length, so in a long document it can be taller than
    // the page's share of the map. Only a map that fills the groove lines up with the slider, so
    // on a shorter map the frame alone is drawn.
    if (docHeight >= grooveRect.height() && frame.height() + 2 < slider.height()) {
        // The slider is larger than the visible part: show both.
        painter.setPen(Qt::NoPen);
        painter.setBrush(lightShield);
        painter.drawRect(slider.adjusted(1, 0, -1, 0));
        QRect shrunk = frame.adjusted(2, 0, -3, 0);
        painter.setPen(QPen(background, 1));
        painter.setBrush(background);
        painter.drawRect(shrunk);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(outline, 2));
        painter.setBrush(Qt::transparent);
        painter.drawRoundedRect(slider.adjusted(0, 0, 0, 0), 4, 4);
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(outline, 2));
        painter.setBrush(background);
        painter.drawRoundedRect(frame.adjusted(1, 0, -1, 2), 4, 4);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    if (grooveRect.height() < pixmap.height())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!pixmap.isNull()) {
        // The left 8 columns, which hold the changed-line markers, keep their width; only the text
        // columns are stretched across the bar.
        painter.drawPixmap(QRect(0, docRect.top(), 8, docRect.height()), pixmap, QRect(0, 0, 8, pixmap.height()));
        painter.drawPixmap(QRect(8, docRect.top(), docRect.width() - 8, docRect.height()), pixmap,
                           QRect(8, 0, pixmap.width() - 8, pixmap.height()));
    }

    if (!marksOn || grooveRect.height() == 0)
        return;
    // Mark lines are drawn with a halo, then in their own colour.
    QColor halo = lightShield;
    halo.setAlpha(180);
    // All halos go first, since in a single pass the halo of one mark could cover the line of its
    // neighbour. Rows are rescaled from groove to map: row 200 in a groove at 0 and 400 high, with
    // docHeight 200 and the map at 1, becomes 200 * 198 / 400 + 1 = 100.
    painter.setPen(QPen(halo, 4));
    for (auto it = markRows.constBegin(); it != markRows.constEnd(); ++it) {
        const int r = (it.key() - grooveRect.top()) * (docHeight - 2) / grooveRect.height() + docRect.top();
        painter.drawLine(6, r, width() - 6, r);
    }
    for (auto it = markRows.constBegin(); it != markRows.constEnd(); ++it) {
        const int r = (it.key() - grooveRect.top()) * (docHeight - 2) / grooveRect.height() + docRect.top();
        painter.setPen(QPen(it.value(), 2));
        painter.drawLine(6, r, width() - 6, r);
    }
}

// ---------------------------------------------------------------- the miniature

QColor ZazodScrollBar::charColor(const QVector<Zazod::TextLineData::Attribute> &attributes, int &attributeIndex,
                                 const QVector<QTextLayout::FormatRange> &decorations, const QColor &defaultColor,
                                 int x, QChar ch) const
{
    QColor color = defaultColor;

    bool decorated = false;
    // A decoration outranks the highlighting, and the first range that covers x wins; its
    // background colour is taken if it has one.
    for (const QTextLayout::FormatRange &range : decorations) {
        if (range.start <= x && x < range.start + range.length) {
            if (range.format.hasProperty(QTextFormat::BackgroundBrush))
                color = range.format.background().color();
            else
                color = range.format.foreground().color();
            decorated = true;
            break;
        }
    }

    if (!decorated) {
        // The index belongs to the caller and only moves forward, which spares a search from the
        // start for each character; it relies on x rising within a line and on a fresh 0 for each
        // line.
        while (attributeIndex < attributes.size()
               && attributes.at(attributeIndex).offset + attributes.at(attributeIndex).length < x)
            ++attributeIndex;
        if (attributeIndex < attributes.size()) {
            const Zazod::TextLineData::Attribute &run = attributes.at(attributeIndex);
            if (x < run.offset + run.length) {
                const Penna::Attribute::Ptr attribute = view->renderer()->attribute(run.attributeValue);
                if (attribute)
                    color = attribute->foreground().color();
            }
        }
    }

    const ushort code = ch.unicode();
    // The table covers codes up to 255; characters beyond it get alpha 1 of 255, so they are
    // nearly invisible.
    color.setAlpha(code < 256 ? characterOpacity[code] : 1);
    return color;
}

void ZazodScrollBar::updatePixmap()
{
    if (!miniMapOn || !doc)
        return;

    const Zazod::TextFolding &folding = view->textFolding();
    const int visibleLines = folding.visibleLines();
    int totalRows = visibleLines;
    if (view->config()->scrollPastEnd())
        totalRows += pageStep();

    if (measuredGrooveHeight < 5)
        measuredGrooveHeight = 5;
    const int grooveHeight = measuredGrooveHeight;

    int charStep = 1;
    int lineStep = 1;
    int rows = totalRows;
    if (grooveHeight > 10 && totalRows >= 2 * grooveHeight) {
        // charStep is both the number of sampled lines that share a pixel row and the step between
        // the characters drawn. Above 6, lines are skipped as well: 10000 rows on a groove of 400
        // start at 25, then give 12, 8 and 6 as lineStep goes to 2, 3 and 4. That leaves 2500
        // sampled lines and 2500 / 6 = 416 rows.
        charStep = totalRows / grooveHeight;
        int sampledLines = totalRows;
        while (charStep > 6) {
            ++lineStep;
            sampledLines = totalRows / lineStep;
            charStep = sampledLines / grooveHeight;
        }
        rows = sampledLines / charStep;
    }

    // Eight columns for the markers, then the first 100 characters divided by charStep: a step of
    // 6 makes 8 + 16 = 24 columns.
    pixmap = QPixmap(8 + 100 / charStep, rows);
    pixmap.fill(QColor(QStringLiteral("transparent")));

    QColor background;
    QColor textColor;
    documentColors(background, textColor);
    // Marker brightness runs against the background: 170 on white, 255 on black.
    const int markerValue = 255 - background.value() / 3;
    const QColor modifiedColor = QColor::fromHsv(ZazodRendererConfig::global()->modifiedLineColor().hue(), 255,
                                                 markerValue, 255);
    const QColor savedColor = QColor::fromHsv(ZazodRendererConfig::global()->savedLineColor().hue(), 100, markerValue,
                                              255);
    QColor selectionColor = palette().color(QPalette::HighlightedText);
    selectionColor.setAlpha(180);

    QPainter painter;
    if (painter.begin(&pixmap)) {
        const int documentLines = doc->lines();
        const Penna::Range &selection = view->selectionRange();
        int row = 0;
        int drawnLines = 1;
        for (int visibleLine = 0; visibleLine < visibleLines; visibleLine += lineStep) {
            const int line = folding.visibleLineToLine(visibleLine);
            // Beyond this size, forcing the highlighting would stall the bar.
            if (documentLines <= 7500)
                doc->buffer().ensureHighlighted(line, 64);
            const Zazod::TextLine textLine = doc->plainZazodTextLine(line);
            if (!textLine)
                continue;
            const QString &text = textLine->text();
            const QVector<Zazod::TextLineData::Attribute> &attributes = textLine->attributesList();
            const QVector<QTextLayout::FormatRange> decorations = view->renderer()->decorationsForLine(textLine, line);
            int attributeIndex = 0;
            painter.setPen(textColor);

            if (!text.isEmpty()) {
                int pixelX = 8;
                int x = 0;
                do {
                    const QChar ch = x < text.length() ? text.at(x) : QChar();
                    if (ch == QLatin1Char(' ')) {
                        pixelX += 1;
                    } else if (ch == QLatin1Char('\t')) {
                        // A tab is taken as four characters and shrinks with the sampling, but
                        // moves on by at least one column: step 1 gives 4, step 6 gives 1.
                        pixelX += qMax(4 / charStep, 1);
                    } else {
                        painter.setPen(charColor(attributes, attributeIndex, decorations, textColor, x, ch));
                        painter.drawPoint(pixelX, row);
                        pixelX += 1;
                    }
                    if (selection.contains(Penna::Cursor(line, x))) {
                        painter.setPen(selectionColor);
                        painter.drawPoint(8, row);
                        if (x == text.length() - 1)
                            painter.drawLine(8, row, 99, row);
                    }
                    x += charStep;
                } while (x <= 99 && x < text.length() && pixelX < 108);
            }

            // drawnLines starts at 1, so the row moves on after each full group: with charStep 6
            // the first six lines drawn lie over each other in row 0.
            if (drawnLines % charStep == 0)
                ++row;
            ++drawnLines;
        }

        // Markers share the row of the text of their line: the sampled
        // line's index over the line step, over the character step.
        if (documentLines < 50000 && visibleLines > 0) {
            // Walks the skipped lines too, not just the sampled ones, so a single changed line
            // among them still leaves its marker. Documents of 50000 lines or more get no markers.
            for (int i = 0; i < visibleLines; ++i) {
                const Zazod::TextLine textLine = doc->plainZazodTextLine(folding.visibleLineToLine(i));
                if (!textLine)
                    continue;
                if (textLine->markedAsModified())
                    painter.setPen(modifiedColor);
                else if (textLine->markedAsSavedOnDisk())
                    painter.setPen(savedColor);
                else
                    continue;
                const int markerRow = (i / lineStep) / charStep;
                painter.drawLine(2, markerRow, 4, markerRow);
            }
        }
        painter.end();
    }

    update();
}
