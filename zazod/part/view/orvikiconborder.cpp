/*
 * Paints the columns beside the text and turns mouse input there into marks, folds, annotation
 * actions or text selection. The columns keep one order (icons, annotations, line numbers, folding
 * markers, modification bars), which paintBorder(), sizeHint() and positionToArea() each walk for
 * themselves, so a change of order or width belongs in all three. Rows come from the layout cache,
 * one for each view line, so a wrapped line takes several. The setters change a flag and call
 * relayout(). Press and release are joined by lastPressedLine, and hovering feeds the block
 * highlight that foldAt() can fall back on.
 */
#include "orvikiconborder.h"

#include "orvikbuffer.h"
#include "orvikdebugareas.h"
#include "orvikdocument.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"
#include "orviktextfolding.h"
#include "orviktextlayout.h"
#include "orvikview.h"
#include "orvikviewconfig.h"
#include "orvikviewinternal.h"
#include "orviklayoutcache.h"

#include <penna/annotationmodel.h>
#include <penna/movingrange.h>

#include <vcolorutils.h>
#include <vconfiggroup.h>
#include <vdebug.h>
#include <vglobal.h>
#include <vglobalsettings.h>
#include <vicon.h>
#include <vmenu.h>

#include <QCursor>
#include <QCoreApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>

namespace
{
// The block under the pointer is highlighted once the pointer rests this
// long over the folding markers, so that passing over them shows nothing.
const int blockHighlightDelayMs = 150;

// The bookmark's pixmap of the current icon theme: every new view gives it
// to its document, and finding an icon in the theme is slow. Never freed:
// a pixmap must not outlive the application.
QPixmap bookmarkPixmap()
{
    struct Shared {
        QString theme;
        QPixmap pixmap;
        bool made = false;
    };
    static Shared &shared = *new Shared;
    const QString theme = QIcon::themeName();
    // The theme is looked up again only when its name has changed since the pixmap was made.
    if (!shared.made || shared.theme != theme) {
        shared.pixmap = VIcon(QStringLiteral("bookmarks")).pixmap(16, 16);
        shared.theme = theme;
        shared.made = true;
    }
    return shared.pixmap;
}

// The widest digit of a font, as the line numbers' room needs it; every
// view of the same font measures the same.
qreal widestDigit(const QFontMetricsF &fm)
{
    struct Shared {
        QFontMetricsF metrics{QFont()};
        qreal width = -1.0;
    };
    // Never freed: a font must not outlive the application's font engines.
    static Shared &shared = *new Shared;
    // The negative width makes the first call measure; later calls measure again only for
    // different metrics. Each digit's width is rounded up, so 7.2 counts as 8.
    if (shared.width < 0 || !(shared.metrics == fm)) {
        qreal width = 0.0;
        for (int i = 0; i < 10; ++i)
            width = qMax(width, std::ceil(fm.width(QChar('0' + i))));
        shared.metrics = fm;
        shared.width = width;
    }
    return shared.width;
}
}

ZazodIconBorder::ZazodIconBorder(ZazodViewInternal *internalView, QWidget *parent)
    : QWidget(parent)
    , view(internalView->view())
    , doc(internalView->view()->doc())
    , viewInternal(internalView)
{
    // After a resize Qt repaints only the newly uncovered part, as the rows stay fixed to the top
    // left.
    setAttribute(Qt::WA_StaticContents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    // Hover highlights and tooltips need move events while no button is pressed.
    setMouseTracking(true);
    if (doc) {
        doc->setMarkDescription(Penna::MarkInterface::markType01, tr("Bookmark"));
        doc->setMarkPixmap(Penna::MarkInterface::markType01, bookmarkPixmap());
    }
    // Sets digitWidth and iconAreaWidth, which the size hint and the painting depend on.
    updateFont();
    blockHighlightTimer.setSingleShot(true);
    blockHighlightTimer.setInterval(blockHighlightDelayMs);
    connect(&blockHighlightTimer, &QTimer::timeout, this, &ZazodIconBorder::showBlock);
}

ZazodIconBorder::~ZazodIconBorder()
{
    // The moving range belongs to this widget and is not part of Qt's parent and child ownership.
    delete highlightedBlock;
}

void ZazodIconBorder::relayout()
{
    // The size hint is announced first and the repaint is put off to the event loop. paintBorder()
    // itself calls this, so the new paint must not be requested from within the running one.
    updateGeometry();
    QTimer::singleShot(0, this, qOverload<>(&QWidget::update));
}

void ZazodIconBorder::setIconBorderOn(bool enable)
{
    if (enable == iconAreaShown)
        return;
    iconAreaShown = enable;
    relayout();
}

void ZazodIconBorder::setLineNumbersOn(bool enable)
{
    if (enable == lineNumbersShown)
        return;
    lineNumbersShown = enable;
    // Mode 0 shows no wrap arrows, mode 1 shows them together with the line numbers, and other
    // modes show them regardless. setDynWrapIndicators() applies the same rule, since either
    // setting may change first.
    wrapArrowsShown = dynWrapIndicatorMode == 1 ? enable : dynWrapIndicatorMode != 0;
    relayout();
}

void ZazodIconBorder::setViRelLineNumbersOn(bool enable)
{
    if (enable == relativeNumbersShown)
        return;
    relativeNumbersShown = enable;
    relayout();
}

void ZazodIconBorder::setFoldingMarkersOn(bool enable)
{
    if (enable == foldingAreaShown)
        return;
    foldingAreaShown = enable;
    relayout();
}

void ZazodIconBorder::setDynWrapIndicators(int state)
{
    if (state == dynWrapIndicatorMode)
        return;
    dynWrapIndicatorMode = state;
    wrapArrowsShown = state == 1 ? lineNumbersShown : state != 0;
    relayout();
}

void ZazodIconBorder::setAnnotationBorderOn(bool enable)
{
    if (enable == annotationAreaShown)
        return;
    annotationAreaShown = enable;
    emit view->annotationBorderVisibilityChanged(view, enable);
    relayout();
}

void ZazodIconBorder::updateViRelLineNumbers()
{
    if (relativeNumbersShown) {
        // Asks paintBorder() for one further update after this one, once it has painted a relative
        // number.
        viRelRepaintPending = true;
        update();
    }
}

void ZazodIconBorder::updateFont()
{
    const QFontMetricsF &fm = view->renderer()->config()->fontMetrics();
    digitWidth = widestDigit(fm);
    // The icon and folding columns are as wide as the font is high, so they grow with the text.
    iconAreaWidth = int(fm.height());
    relayout();
}

int ZazodIconBorder::lineNumberWidth() const
{
    int width = 0;
    if (lineNumbersShown && doc) {
        // Counts the digits of the highest line number: 99 lines give log10(100) = 2, and 100
        // lines give a little over 2, rounded up to 3. One more digit is added as margin, so 99
        // lines with digits of 8 pixels need 24.
        const int digits = int(std::ceil(std::log10(double(doc->lines() + 1))));
        width = int(std::ceil((digits + 1) * digitWidth));
    }
    if (view->dynWordWrap() && wrapArrowsShown) {
        // The arrow is 16 pixels wide and gets 4 pixels of room, even where short line numbers
        // would need less.
        width = qMax(16 + 4, width);
        const QColor background = view->renderer()->config()->iconBarColor();
        // Compares with what the last paint took over. This method does not store the width or the
        // colour itself; paintBorder() does, and uses the same comparison to notice a change.
        if (width != lineNumberAreaWidth || arrowBackgroundColor != background) {
            const int h = view->renderer()->lineHeight();
            // The size hint and the mouse code call this often, so an arrow that already fits the
            // row height and the background is kept.
            const bool current = wrapArrow.width() == 16 && wrapArrow.height() == h
                                 && arrowBackgroundColor == background;
            if (!current && h > 0) {
                wrapArrow = QPixmap(16, h);
                wrapArrow.fill(background);
                QPainter p(&wrapArrow);
                p.setPen(view->renderer()->config()->lineNumberColor());
                // The arrow's shape is scaled by the font's ascent, so that it sits on the text's
                // baseline in a taller row.
                const int a = int(view->renderer()->config()->fontMetrics().ascent());
                QPainterPath path;
                path.moveTo(8, a / 2);
                path.lineTo(8, 0);
                path.lineTo(4, a / 4);
                path.lineTo(0, 0);
                path.lineTo(0, a / 2);
                path.lineTo(8, a - 1);
                path.lineTo(12, a - 1);
                path.lineTo(15, (a * 3) / 4);
                path.lineTo(12, a / 2);
                path.lineTo(0, a / 2);
                p.drawPath(path);
            }
        }
    }
    return width;
}

QSize ZazodIconBorder::sizeHint() const
{
    // With icons and folding at 18 pixels, numbers at 24 and modification bars on, the width is 20
    // + 26 + 18 + 3 + 2 = 69. The extra 2 after a column is its separating gap; the folding column
    // has none.
    int w = 0;
    if (iconAreaShown)
        w += iconAreaWidth + 2;
    if (annotationAreaShown)
        w += annotationAreaWidth + 2;
    if (lineNumbersShown || (view->dynWordWrap() && wrapArrowsShown))
        w += lineNumberWidth() + 2;
    if (foldingAreaShown)
        w += iconAreaWidth;
    if (view->config() && view->config()->lineModification())
        w += 3;
    w += 2;
    // The height is left to the surrounding layout.
    return QSize(w, 0);
}

// ---------------------------------------------------------------- areas

ZazodIconBorder::IconBorderArea ZazodIconBorder::positionToArea(const QPoint &point) const
{
    // edge is the right end of the column being tested, and a gap counts towards the column after
    // it. With icons and folding at 18 pixels and numbers at 24, x up to 18 is the icon area, up
    // to 44 the line numbers and up to 64 the folding markers.
    const int x = point.x();
    int edge = 0;
    if (iconAreaShown) {
        edge += iconAreaWidth;
        if (x <= edge)
            return IconArea;
        edge += 2;
    }
    if (annotationAreaShown) {
        edge += annotationAreaWidth;
        if (x <= edge)
            return AnnotationArea;
        edge += 2;
    }
    // The wrap-indicator mode, not the wrap state, decides here.
    if (lineNumbersShown || dynWrapIndicatorMode != 0) {
        const int width = lineNumberWidth();
        if (x <= edge + width)
            return LineNumberArea;
        edge += width + 2;
    }
    if (foldingAreaShown) {
        edge += iconAreaWidth;
        if (x <= edge)
            return FoldingArea;
    }
    if (view->config()->lineModification() && x <= edge + 5)
        return ModificationArea;
    return NoArea;
}

Penna::AnnotationModel *ZazodIconBorder::annotationModel() const
{
    // A model set on the view takes precedence over the document's.
    if (view->annotationModel())
        return view->annotationModel();
    return doc ? doc->annotationModel() : nullptr;
}

int ZazodIconBorder::annotationLineWidth(int line) const
{
    Penna::AnnotationModel *model = annotationModel();
    if (!model)
        return 8;
    // Estimated from the number of characters, not measured: 7 characters with digits of 8 pixels
    // give 56 + 8 = 64. The painted text is limited to the column's width.
    const QString text = model->data(line, Qt::DisplayRole).toString();
    return int(text.length() * digitWidth + 8);
}

void ZazodIconBorder::updateAnnotationLine(int line)
{
    const int width = annotationLineWidth(line);
    // A single changed line can only widen the column. Narrowing needs a look at every line, which
    // updateAnnotationBorderWidth() does.
    if (width > annotationAreaWidth) {
        annotationAreaWidth = width;
        relayout();
    }
}

void ZazodIconBorder::updateAnnotationBorderWidth()
{
    // Starts from a small base width and asks the model for each line, so the cost grows with the
    // document. It runs on a reset or a change of model, not on each edited line.
    annotationAreaWidth = 6;
    if (annotationModel() && doc) {
        for (int line = 0; line < doc->lines(); ++line)
            annotationAreaWidth = qMax(annotationAreaWidth, annotationLineWidth(line));
    }
    relayout();
}

void ZazodIconBorder::annotationModelChanged(Penna::AnnotationModel *oldmodel, Penna::AnnotationModel *newmodel)
{
    // Without this a replaced model would go on resizing the column.
    if (oldmodel)
        oldmodel->disconnect(this);
    if (newmodel) {
        // These connections are resolved by name at run time: renaming either slot still compiles,
        // but the connection then fails with no more than a warning.
        connect(newmodel, SIGNAL(reset()), this, SLOT(updateAnnotationBorderWidth()));
        connect(newmodel, SIGNAL(lineChanged(int)), this, SLOT(updateAnnotationLine(int)));
    }
    // The new model's texts, or the lack of a model, decide the width from here on.
    updateAnnotationBorderWidth();
}

// ---------------------------------------------------------------- painting

void ZazodIconBorder::paintEvent(QPaintEvent *event)
{
    // Only the vertical extent matters, since a row is painted over its full width.
    paintBorder(event->rect().y(), event->rect().height());
}

void ZazodIconBorder::paintBorder(int y, int height)
{
    const ZazodRendererConfig *colors = view->renderer()->config();
    const uint h = uint(view->renderer()->lineHeight());
    // The row height is a divisor below.
    if (h == 0)
        return;
    // Both ends are included. For y 35, height 50 and rows of 20 this gives rows 1 to 4; the extra
    // row covers a region that starts in the middle of a row.
    const uint z0 = uint(qMax(0, y)) / h;
    const uint z1 = z0 + 1 + uint(qMax(0, height)) / h;
    const int cachedRows = viewInternal->cache()->viewCacheLineCount();
    const int cursorLine = view->cursorPosition().line();

    const bool numberArea = lineNumbersShown || (view->dynWordWrap() && wrapArrowsShown);
    int numberWidth = 0;
    if (numberArea) {
        numberWidth = lineNumberWidth();
        // A new width is applied by a relayout and a second paint.
        if (numberWidth != lineNumberAreaWidth || arrowBackgroundColor != colors->iconBarColor()) {
            // Stored before returning, so the paint that follows finds both values equal and goes
            // on to draw.
            lineNumberAreaWidth = numberWidth;
            arrowBackgroundColor = colors->iconBarColor();
            relayout();
            return;
        }
    }

    const int w = width();
    QPainter p(this);
    p.setRenderHints(QPainter::TextAntialiasing);
    p.setFont(colors->font());
    Penna::AnnotationModel *model = annotationModel();
    // A document without a URL gets no modification bars, though sizeHint() still keeps their
    // room.
    const bool modificationArea = view->config()->lineModification() && doc && !doc->url().isEmpty();

    for (uint z = z0; z <= z1; ++z) {
        const int rowY = int(z * h);
        const int rowH = int(h);
        int x = 0;
        ZazodTextLayout layout;
        // Stays -1 for rows below the text. Those get their background and separators, but nothing
        // that belongs to a line.
        int realLine = -1;
        if (int(z) < cachedRows) {
            layout = viewInternal->cache()->viewLine(int(z));
            realLine = layout.isValid() ? layout.line() : -1;
        }
        // In a line wrapped over three rows the first row starts at column 0 and only the third
        // has no wrap after it. An unwrapped line is both first and last. Marks, numbers,
        // annotation texts and folding markers are drawn on the first row alone.
        const bool firstViewLine = realLine >= 0 && layout.startCol() == 0;
        const bool lastViewLine = realLine >= 0 && !layout.wrap();

        // The last five pixels take the text's background, so the border blends into the text
        // area.
        p.fillRect(0, rowY, w - 5, rowH, colors->iconBarColor());
        p.fillRect(w - 5, rowY, 5, rowH, colors->backgroundColor());

        if (iconAreaShown) {
            p.setPen(colors->separatorColor());
            p.setBrush(colors->separatorColor());
            p.drawLine(iconAreaWidth + 1, rowY, iconAreaWidth + 1, rowY + rowH);
            if (firstViewLine) {
                // Each set bit is one mark type. Several marks on a line are drawn over each
                // other, with the highest bit on top.
                const uint marks = doc->mark(realLine);
                for (int bit = 0; bit < 32; ++bit) {
                    const uint type = 1u << bit;
                    if (!(marks & type))
                        continue;
                    QPixmap pixmap = doc->markPixmap(Penna::MarkInterface::MarkTypes(type));
                    if (pixmap.isNull() || iconAreaWidth <= 0)
                        continue;
                    // Pixmaps are only ever made smaller; a small one keeps its size and is
                    // centred.
                    if (pixmap.width() > iconAreaWidth || pixmap.height() > rowH)
                        pixmap = pixmap.scaled(iconAreaWidth, rowH, Qt::KeepAspectRatio, Qt::FastTransformation);
                    const int difference = iconAreaWidth - pixmap.width();
                    const int px = difference < -1 ? 0 : difference / 2;
                    p.drawPixmap(px, rowY + (rowH - pixmap.height()) / 2, pixmap);
                }
            }
            // x moves on by the same amounts as in sizeHint(), the gap included.
            x = iconAreaWidth + 2;
        }

        if (annotationAreaShown) {
            p.setPen(colors->lineNumberColor());
            p.setBrush(colors->lineNumberColor());
            p.drawLine(x + annotationAreaWidth + 1, rowY, x + annotationAreaWidth + 1, rowY + rowH);
            if (realLine >= 0 && model) {
                const QVariant text = model->data(realLine, Qt::DisplayRole);
                const QVariant foreground = model->data(realLine, Qt::ForegroundRole);
                const QVariant background = model->data(realLine, Qt::BackgroundRole);
                if (background.isValid())
                    p.fillRect(x, rowY, annotationAreaWidth + 1, rowH, background.value<QBrush>());
                if (foreground.isValid())
                    p.setPen(foreground.value<QPen>());
                const QString group =
                    model->data(realLine, Qt::ItemDataRole(Penna::AnnotationModel::GroupIdentifierRole)).toString();
                // Outlines the annotations that share the hovered line's group. The sides are
                // drawn on each row of the group; an empty identifier highlights nothing.
                if (!hoverGroupId.isEmpty() && group == hoverGroupId) {
                    p.drawLine(x, rowY, x, rowY + rowH);
                    p.drawLine(x + annotationAreaWidth, rowY, x + annotationAreaWidth, rowY + rowH);
                    // The outline gets a top or bottom edge only where the neighbouring line's
                    // text differs, so equal texts in a row share one frame. If either value is no
                    // string the edge is left out.
                    const auto differs = [&](int other) {
                        const QVariant otherText = model->data(other, Qt::DisplayRole);
                        return text.canConvert<QString>() && otherText.canConvert<QString>()
                               && text.toString() != otherText.toString();
                    };
                    if (firstViewLine && (realLine == 0 || differs(realLine - 1)))
                        p.drawLine(x + 1, rowY, x + annotationAreaWidth, rowY);
                    if (lastViewLine && (realLine == doc->lastLine() || differs(realLine + 1)))
                        p.drawLine(x + 1, rowY + rowH - 1, x + annotationAreaWidth, rowY + rowH - 1);
                }
                // The model's pen may have any width, so it is set back to one pixel for what is
                // drawn after the outline.
                if (foreground.isValid()) {
                    QPen pen = p.pen();
                    pen.setWidth(1);
                    p.setPen(pen);
                }
                if (text.canConvert<QString>() && firstViewLine)
                    p.drawText(x + 3, rowY, annotationAreaWidth - 3, rowH, Qt::AlignLeft | Qt::AlignVCenter,
                               text.toString());
            }
            x += annotationAreaWidth + 2;
        }

        if (numberArea) {
            p.setPen(colors->lineNumberColor());
            p.setBrush(colors->lineNumberColor());
            if (realLine >= 0) {
                // Half a digit stays free on either side, which uses up the extra digit that
                // lineNumberWidth() added.
                const QRect textRect(int(x + digitWidth / 2), rowY, int(numberWidth - digitWidth), rowH);
                if (firstViewLine) {
                    if (relativeNumbersShown && view->viInputMode()) {
                        const int distance = qAbs(realLine - cursorLine);
                        if (distance == 0)
                            p.drawText(textRect, Qt::TextDontClip | Qt::AlignLeft | Qt::AlignVCenter,
                                       QString::number(realLine + 1));
                        else
                            p.drawText(textRect, Qt::TextDontClip | Qt::AlignRight | Qt::AlignVCenter,
                                       QString::number(distance));
                        // The flag is cleared before the update is requested, so one cursor
                        // movement leads to one extra paint and not to an endless chain.
                        if (viRelRepaintPending) {
                            viRelRepaintPending = false;
                            update();
                        }
                    } else if (lineNumbersShown) {
                        p.drawText(textRect, Qt::TextDontClip | Qt::AlignRight | Qt::AlignVCenter,
                                   QString::number(realLine + 1));
                    }
                } else if (view->dynWordWrap() && wrapArrowsShown && !wrapArrow.isNull()) {
                    p.drawPixmap(x + numberWidth - wrapArrow.width() - 2, rowY, wrapArrow);
                }
            }
            x += numberWidth + 2;
        }

        if (foldingAreaShown) {
            p.fillRect(x, rowY, iconAreaWidth, rowH, colors->iconBarColor());
            if (realLine >= 0) {
                // The range is asked for its lines at each paint, because it moves with edits to
                // the text.
                if (highlightedBlock && realLine >= highlightedBlock->start().line()
                    && realLine <= highlightedBlock->end().line()) {
                    // The clipping and the gradient are limited to this row; restore() undoes them
                    // before the marker is drawn.
                    p.save();
                    QLinearGradient gradient(x, 0, x + iconAreaWidth, 0);
                    gradient.setColorAt(0, colors->foldingColor());
                    gradient.setColorAt(0.3, colors->foldingColor().lighter(110));
                    gradient.setColorAt(1, colors->foldingColor());
                    p.setBrush(gradient);
                    p.setPen(colors->foldingColor());
                    p.setClipRect(x, rowY, iconAreaWidth, rowH);
                    p.setRenderHint(QPainter::Antialiasing);
                    // Edges beyond the row are clipped away, so the rows of
                    // the block join into one band.
                    const bool blockTop = realLine == highlightedBlock->start().line() && firstViewLine;
                    const bool blockBottom = realLine == highlightedBlock->end().line() && lastViewLine;
                    if (blockTop)
                        p.drawRect(x, rowY, iconAreaWidth, rowH + 4);
                    else if (blockBottom)
                        p.drawRect(x, rowY - 4, iconAreaWidth, rowH + 4);
                    else
                        p.drawRect(x, rowY - 4, iconAreaWidth, rowH + 8);
                    p.restore();
                }
                if (firstViewLine) {
                    // A marker is due both for folds that already exist and for lines where a
                    // block could be folded, whether found by highlighting or by indentation.
                    const auto ranges = view->textFolding().foldingRangesStartingOnLine(realLine);
                    const Zazod::TextLine textLine = doc->plainZazodTextLine(realLine);
                    const bool foldingStart = textLine
                                              && (textLine->markedAsFoldingStartAttribute()
                                                  || textLine->markedAsFoldingStartIndentation());
                    if (!ranges.isEmpty() || foldingStart) {
                        bool folded = false;
                        // One folded range is enough to show the marker as closed, which matches
                        // foldAt(), where one folded range makes a click unfold.
                        for (const auto &range : ranges)
                            folded = folded || (range.second & Zazod::TextFolding::IsFolded);
                        paintTriangle(p, colors->foldingColor(), x, rowY, iconAreaWidth, rowH, !folded);
                    }
                }
            }
            x += iconAreaWidth;
        }

        if (modificationArea && realLine >= 0) {
            // Modified is tested before saved, so a line carrying both states shows as modified.
            const Zazod::TextLine textLine = doc->plainZazodTextLine(realLine);
            if (textLine && textLine->markedAsModified())
                p.fillRect(x + 1, rowY, 3, rowH, colors->modifiedLineColor());
            else if (textLine && textLine->markedAsSavedOnDisk())
                p.fillRect(x + 1, rowY, 3, rowH, colors->savedLineColor());
        }
    }
}

void ZazodIconBorder::paintTriangle(QPainter &painter, QColor color, int x, int y, int width, int height, bool open)
{
    // An open block gets a triangle pointing down, a folded one a triangle pointing right.
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal size = qMin(width, height);
    // Lighter colours are darkened and very dark ones are shaded instead, so the triangle stands
    // out from its highlight in the same colour.
    if (VColorUtils::luma(color) > 0.25)
        color = VColorUtils::darken(color, 0.5, 1.0);
    else
        color = VColorUtils::shade(color, 0.1);
    QPen pen(color, 1.5);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(color);

    // The triangle fits into the smaller side: for 18 by 20 it is 10.8 pixels along its base and
    // 6.48 from base to tip.
    const qreal half = size * 0.6 / 2;
    const qreal halfP = half * 0.6;
    const QPointF centre(x + width / 2.0, y + height / 2.0);
    QPointF points[3];
    if (open) {
        points[0] = centre + QPointF(-half, -halfP);
        points[1] = centre + QPointF(half, -halfP);
        points[2] = centre + QPointF(0, halfP);
    } else {
        points[0] = centre + QPointF(-halfP, -half);
        points[1] = centre + QPointF(-halfP, half);
        points[2] = centre + QPointF(halfP, 0);
    }
    painter.drawConvexPolygon(points, 3);
    // The caller goes on with the same painter, and its straight lines and fills are meant to stay
    // sharp.
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// ---------------------------------------------------------------- mouse

int ZazodIconBorder::lineAt(int y) const
{
    // A position without a valid layout, such as one below the text, gives -1, and the mouse
    // handlers test for it.
    const ZazodTextLayout layout = viewInternal->yToZazodTextLayout(y);
    return layout.isValid() ? layout.line() : -1;
}

void ZazodIconBorder::forwardToText(QEvent::Type type, QMouseEvent *event)
{
    // The text area gets the event at x 0, so it acts on the start of the row. y is passed
    // unchanged, which relies on border and text area having the same top.
    QMouseEvent forwarded(type, QPointF(0, event->y()), event->button(), event->buttons(), event->modifiers());
    switch (type) {
    case QEvent::MouseButtonPress:
        viewInternal->mousePressEvent(&forwarded);
        break;
    case QEvent::MouseButtonRelease:
        viewInternal->mouseReleaseEvent(&forwarded);
        break;
    case QEvent::MouseButtonDblClick:
        viewInternal->mouseDoubleClickEvent(&forwarded);
        break;
    default:
        break;
    }
}

void ZazodIconBorder::mousePressEvent(QMouseEvent *event)
{
    const int line = lineAt(event->y());
    if (line < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Remembered so that the release can tell a click from a drag that ended on another line.
    lastPressedLine = line;
    const IconBorderArea area = positionToArea(event->pos());
    // Pressing on an icon or annotation must not move the text cursor. In the other areas the
    // press reaches the text area, which can begin a selection with it.
    if (area != IconArea && area != AnnotationArea)
        forwardToText(QEvent::MouseButtonPress, event);
    event->accept();
}

void ZazodIconBorder::mouseMoveEvent(QMouseEvent *event)
{
    const int line = lineAt(event->y());
    if (line < 0) {
        removeAnnotationHovering();
    } else {
        const IconBorderArea area = positionToArea(event->pos());
        // Leaving the folding column for another one drops the highlight at once; entering it goes
        // through the delay.
        if (area == FoldingArea)
            showDelayedBlock(line);
        else
            hideBlock();

        Penna::AnnotationModel *model = annotationModel();
        if (area == AnnotationArea && model) {
            // Stored for paintBorder(), which outlines the lines of this group at the update
            // requested below.
            hoverGroupId = model->data(line, Qt::ItemDataRole(Penna::AnnotationModel::GroupIdentifierRole)).toString();
            showAnnotationTooltip(line, event->globalPos());
            QTimer::singleShot(0, this, qOverload<>(&QWidget::update));
        } else if (area != AnnotationArea) {
            if (area == IconArea)
                doc->requestMarkTooltip(line, event->globalPos());
            hoverGroupId.clear();
            hideAnnotationTooltip();
            QTimer::singleShot(0, this, qOverload<>(&QWidget::update));
        }

        // Moves carry the true position, mapped through global coordinates, unlike the x 0 of
        // forwardToText(). A selection dragged from the text over the border can thus go on.
        if (area != IconArea) {
            QMouseEvent forwarded(QEvent::MouseMove, viewInternal->mapFromGlobal(event->globalPos()), event->button(),
                                  event->buttons(), event->modifiers());
            viewInternal->mouseMoveEvent(&forwarded);
        }
    }
    QWidget::mouseMoveEvent(event);
}

void ZazodIconBorder::mouseReleaseEvent(QMouseEvent *event)
{
    const int line = lineAt(event->y());
    // Counts as a click only if it ends on the line it started on, and that line still exists in
    // the document.
    if (line >= 0 && line == lastPressedLine && line <= doc->lastLine()) {
        const IconBorderArea area = positionToArea(event->pos());
        if (area == IconArea) {
            if (event->button() == Qt::RightButton) {
                // A document that handles the click itself returns true, and then no mark is
                // toggled.
                showMarkMenu(uint(line), QCursor::pos());
            } else if (event->button() == Qt::LeftButton && !doc->handleMarkClick(line)) {
                const uint type = view->config()->defaultMarkType();
                // The default type is toggled only if the document lets the user edit it.
                // Otherwise the menu is offered, where the configuration allows it.
                if (type & doc->editableMarks()) {
                    if (doc->mark(line) & type)
                        doc->removeMark(line, type);
                    else
                        doc->addMark(line, type);
                } else if (view->config()->allowMarkMenu()) {
                    showMarkMenu(uint(line), QCursor::pos());
                }
            }
        } else if (area == FoldingArea) {
            foldAt(line);
        } else if (area == AnnotationArea) {
            // The global setting decides whether one click or two activate an annotation;
            // mouseDoubleClickEvent() covers the other case, so a double click does not activate
            // twice.
            if (event->button() == Qt::LeftButton && VGlobalSettings::singleClick()) {
                if (annotationModel())
                    emit view->annotationActivated(view, line);
            } else if (event->button() == Qt::RightButton) {
                showAnnotationMenu(line, event->globalPos());
            }
        }
    }
    // Releases are always passed on, whatever the area, so that a selection begun in the text area
    // can end here.
    forwardToText(QEvent::MouseButtonRelease, event);
}

void ZazodIconBorder::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int line = lineAt(event->y());
    if (line >= 0 && line == lastPressedLine && line <= doc->lastLine()
        && positionToArea(event->pos()) == AnnotationArea && !VGlobalSettings::singleClick() && annotationModel())
        emit view->annotationActivated(view, line);
    forwardToText(QEvent::MouseButtonDblClick, event);
}

void ZazodIconBorder::wheelEvent(QWheelEvent *event)
{
    // Scrolling over the border moves the text, as the border has no scroll position of its own.
    QCoreApplication::sendEvent(viewInternal, event);
}

void ZazodIconBorder::leaveEvent(QEvent *event)
{
    // Without this a highlight or a running timer would outlast the pointer's stay.
    hideBlock();
    removeAnnotationHovering();
    QWidget::leaveEvent(event);
}

void ZazodIconBorder::foldAt(int line)
{
    Zazod::TextFolding &folding = view->textFolding();
    const auto ranges = folding.foldingRangesStartingOnLine(line);
    // If one of the ranges starting here is folded the click unfolds them all, otherwise it folds
    // them all. With two ranges, one of them folded, both are asked to unfold.
    bool anyFolded = false;
    for (const auto &range : ranges)
        anyFolded = anyFolded || (range.second & Zazod::TextFolding::IsFolded);
    bool done = false;
    // The call stands before "|| done" on purpose: the other way round, the first success would
    // skip the remaining ranges.
    for (const auto &range : ranges)
        done = (anyFolded ? folding.unfoldRange(range.first) : folding.foldRange(range.first)) || done;
    if (done)
        return;

    // No existing fold changed, so a new one is made, already folded. The block starting on this
    // line is preferred; failing that, the highlighted block around the pointer is folded, which
    // lets a click anywhere along its band work.
    Penna::Range block = doc->buffer().computeFoldingRangeForStartLine(line);
    if (!block.isValid() && highlightedBlock)
        block = highlightedBlock->toRange();
    if (block.isValid())
        folding.newFoldingRange(block, Zazod::TextFolding::IsFolded);
}

// ---------------------------------------------------------------- block highlight

void ZazodIconBorder::showDelayedBlock(int line)
{
    // The newest line wins: the timer is not restarted by further moves, and showBlock() reads
    // this value when it fires. Once a block is highlighted the change to another one comes
    // without delay.
    pendingBlockLine = line;
    if (highlightedBlock)
        showBlock();
    else if (!blockHighlightTimer.isActive())
        blockHighlightTimer.start();
}

void ZazodIconBorder::showBlock()
{
    // Many moves stay within one line, and the search below need not be repeated for them.
    if (pendingBlockLine == shownBlockLine)
        return;
    shownBlockLine = pendingBlockLine;
    const int line = shownBlockLine;

    Penna::Range block = Penna::Range::invalid();
    for (int start = line; start >= qMax(0, line - 1024); --start) {
        const Penna::Range candidate = doc->buffer().computeFoldingRangeForStartLine(start);
        if (candidate.isValid() && candidate.start().line() <= line && line <= candidate.end().line()) {
            block = candidate;
            break;
        }
    }

    // Another line of the same block keeps its range, which avoids a needless repaint.
    if (block.isValid() && highlightedBlock && highlightedBlock->toRange() == block)
        return;

    delete highlightedBlock;
    // Cleared at once, because no new range follows if the line lies in no block, and painting
    // tests this pointer.
    highlightedBlock = nullptr;

    if (block.isValid()) {
        vDebug(ZazodDebugArea::Views) << "new folding hl-range:" << block;
        // A moving range follows edits, so the highlight stays on its block while the text
        // changes.
        highlightedBlock = doc->newMovingRange(block, Penna::MovingRange::ExpandRight, Penna::MovingRange::AllowEmpty);
        Penna::Attribute::Ptr attribute(new Penna::Attribute());
        QColor color = view->renderer()->config()->foldingColor();
        // Half transparent, so that the text under the highlight remains readable.
        color.setAlphaF(0.5);
        attribute->setBackground(QBrush(color));
        // Ties the highlight to this view; other views of the same document do not show it.
        highlightedBlock->setView(view);
        highlightedBlock->setAttribute(attribute);
        highlightedBlock->setAttributeOnlyForViews(true);
        highlightedBlock->setZDepth(-100.0);
    }

    repaint();
}

void ZazodIconBorder::hideBlock()
{
    // Otherwise a timer already running would bring up a highlight after the pointer has gone.
    blockHighlightTimer.stop();
    pendingBlockLine = -2;
    // No line has this number, so coming back to the same line searches for its block again.
    shownBlockLine = -1;
    if (highlightedBlock) {
        delete highlightedBlock;
        highlightedBlock = nullptr;
        update();
    }
}

// ---------------------------------------------------------------- menus and tooltips

void ZazodIconBorder::showMarkMenu(unsigned int line, const QPoint &pos)
{
    // The document may show a menu of its own; the built-in one also needs the configuration's
    // consent.
    if (doc->handleMarkContextMenu(int(line), pos) || !view->config()->allowMarkMenu())
        return;

    VMenu menu(this);
    VMenu defaultMenu(this);
    // Index 0 stays unused, so 32 mark types need 33 places. The third editable type has the data
    // 3 in the main menu and 103 in the menu of defaults, and both lead to types[3].
    int types[33] = {};
    int i = 1;
    const uint editable = doc->editableMarks();
    const uint defaultType = ZazodViewConfig::global()->defaultMarkType();
    const uint lineMarks = doc->mark(int(line));
    for (int bit = 0; bit < 32; ++bit) {
        const uint type = 1u << bit;
        if (!(editable & type))
            continue;
        // A type without a description is named by its bit counted from one, so bit 3 becomes
        // "Mark Type 4".
        QString text = doc->markDescription(Penna::MarkInterface::MarkTypes(type));
        if (text.isEmpty())
            text = tr("Mark Type %1").arg(bit + 1);
        QAction *entry = menu.addAction(text);
        entry->setCheckable(true);
        entry->setData(i);
        entry->setChecked(lineMarks & type);
        QAction *defaultEntry = defaultMenu.addAction(text);
        defaultEntry->setCheckable(true);
        defaultEntry->setData(i + 100);
        defaultEntry->setChecked(defaultType & type);
        types[i] = int(type);
        ++i;
    }

    // With no editable type there is nothing to offer, and no empty popup appears.
    if (menu.actions().isEmpty())
        return;
    // Choosing a default makes sense only between at least two types.
    if (menu.actions().count() > 1) {
        defaultMenu.setTitle(tr("Set Default Mark Type"));
        menu.addMenu(&defaultMenu);
    }

    QAction *chosen = VMenu::execPopup(&menu, pos);
    if (!chosen)
        return;
    // An action without data gives 0, which neither branch below accepts.
    const int r = chosen->data().toInt();
    if (r >= 101) {
        ZazodViewConfig::global()->setDefaultMarkType(uint(types[r - 100]));
        // Kept at once, not only when the settings are next saved.
        VConfigGroup group(VGlobal::config(), QStringLiteral("Zazod View Defaults"));
        ZazodViewConfig::global()->writeConfig(group);
        group.sync();
    } else if (r >= 1) {
        const uint type = uint(types[r]);
        // Asked again after the popup has closed, so the mark is toggled from its present state
        // and not from the one shown in the menu.
        if (doc->mark(int(line)) & type)
            doc->removeMark(int(line), type);
        else
            doc->addMark(int(line), type);
    }
}

void ZazodIconBorder::showAnnotationMenu(int line, const QPoint &pos)
{
    VMenu menu(this);
    QAction *disable = menu.addAction(VIcon(QStringLiteral("dialog-close")), tr("Disable Annotation Bar"));
    // Receivers get the menu before it opens and can add entries. Their actions are theirs to
    // handle, as only the entry made here is compared below.
    emit view->annotationContextMenuAboutToShow(view, &menu, line);
    if (VMenu::execPopup(&menu, pos) == disable)
        view->setAnnotationBorderVisible(false);
}

void ZazodIconBorder::showAnnotationTooltip(int line, const QPoint &pos)
{
    Penna::AnnotationModel *model = annotationModel();
    if (!model)
        return;
    const QString tip = model->data(line, Qt::ToolTipRole).toString();
    // An empty tip shows nothing, so a model without tooltips needs no special handling.
    if (!tip.isEmpty())
        QToolTip::showText(pos, tip, this);
}

void ZazodIconBorder::hideAnnotationTooltip()
{
    QToolTip::hideText();
}

void ZazodIconBorder::removeAnnotationHovering()
{
    // Does nothing unless a group is outlined, so repeated calls from moves and from leaving cause
    // no needless repaints. The identifier is cleared first, and the deferred update then paints
    // without the outline.
    if (annotationAreaShown && !hoverGroupId.isEmpty()) {
        hoverGroupId.clear();
        hideAnnotationTooltip();
        QTimer::singleShot(0, this, qOverload<>(&QWidget::update));
    }
}
