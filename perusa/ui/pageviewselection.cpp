/*
 * Handles mouse selection in the page view, from the first press to the clipboard: a rectangle
 * taken as text or image, running text across pages, and a table. Rectangle and table share a
 * rubber band in content coordinates, which selectionStart() opens, updateSelection() stretches
 * and the matching end method reads. Text drags go through textSelections(), which returns one
 * area per page. A finished table band is cut into one part per page, guessTableDividers()
 * proposes rows and columns, later presses toggle dividers, and tableText() turns parts and
 * dividers into plain text and HTML.
 */
#include "pageview.h"
#include "pageview_p.h"

#include "area.h"
#include "document.h"
#include "page.h"
#include "pageviewitem.h"
#include "perusatts.h"
#include "settings.h"
#include "textentity.h"
#include "textpage.h"
#include "urlutils.h"

#include "vdebug.h"
#include "vfiledialog.h"
#include "vicon.h"
#include "vlocalizedstring.h"
#include "vmenu.h"
#include "vrun.h"
#include "vstringhandler.h"
#include "vtoolinvocation.h"
#include "vurifilter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImageWriter>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <functional>

using namespace Perusa;

namespace
{

// A position on one axis with +1 where a covered stretch starts and -1
// where it ends; sorted by position, ends before starts.
typedef QPair<double, int> CoverageEvent;

// The point is in content coordinates, like croppedGeometry(). A point between pages or on a
// hidden item gives null, so callers must check the result.
PageViewItem *itemUnder(const QVector<PageViewItem *> &items, const QPoint &point)
{
    for (PageViewItem *item : items) {
        if (item->isVisible() && item->croppedGeometry().contains(point))
            return item;
    }
    return nullptr;
}

// The part of a content rectangle on an item, normalized to the item's
// uncropped size.
NormalizedRect normalizedOnItem(const PageViewItem *item, const QRect &contentRect)
{
    // The cut uses the cropped rectangle but the offset uses the uncropped corner, so the result
    // refers to the whole page even when its margins are trimmed from view.
    const QRect onItem = (contentRect & item->croppedGeometry()).translated(-item->uncroppedGeometry().topLeft());
    return NormalizedRect(onItem, item->uncroppedWidth(), item->uncroppedHeight());
}

// The item's page, whose text is asked for when the page has none yet.
const Page *pageWithTextRequested(PageViewPrivate *d, const PageViewItem *item)
{
    const Page *page = item->page();
    vDebug() << "checking if page" << item->pageNumber() << "has text:" << page->hasTextPage();
    if (!page->hasTextPage())
        d->document->requestTextPage(page->number());
    return page;
}

// Maps a rectangle from one frame into another: relative to from, then
// into to.
NormalizedRect mapBetween(const NormalizedRect &rect, const NormalizedRect &from, const NormalizedRect &to)
{
    // For example, left 0.3 in a frame from 0.2 to 0.6 is a quarter of the way in, which lands at
    // 0.625 in a frame from 0.5 to 1.0. A frame without width or height would divide by zero, so
    // that axis collapses onto the near edge of the target frame.
    const double fw = from.right - from.left;
    const double fh = from.bottom - from.top;
    const double tw = to.right - to.left;
    const double th = to.bottom - to.top;
    const double l = fw > 0 ? (rect.left - from.left) / fw : 0.0;
    const double t = fh > 0 ? (rect.top - from.top) / fh : 0.0;
    const double r = fw > 0 ? (rect.right - from.left) / fw : 0.0;
    const double b = fh > 0 ? (rect.bottom - from.top) / fh : 0.0;
    return NormalizedRect(to.left + l * tw, to.top + t * th, to.left + r * tw, to.top + b * th);
}

// Sweeps over the sorted events with a running count of open stretches and calls gap for each
// uncovered interval between two of them. Stretches from 0.1 to 0.3 and from 0.5 to 0.6 give one
// call, gap(0.3, 0.5). The space before the first event and after the last is not reported. The
// list is sorted in place.
void walkGaps(QList<CoverageEvent> &events, const std::function<void(double, double)> &gap)
{
    std::sort(events.begin(), events.end());
    int count = 0;
    for (int i = 0; i < events.count(); ++i) {
        count += events.at(i).second;
        // Two stretches that touch bring the count to zero for a moment, because the end sorts
        // before the start. Comparing the positions keeps that from being reported as a gap of no
        // width.
        if (count == 0 && i + 1 < events.count() && events.at(i + 1).first != events.at(i).first)
            gap(events.at(i).first, events.at(i + 1).first);
    }
}

QString cellText(QString text)
{
    // The pair has to go first: replaced one by one, a CR LF would leave two spaces instead of
    // one.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// Writes to the global clipboard and, on platforms that have one such as X11, to the mouse
// selection, so both paste methods give the same text.
void toClipboards(const QString &text)
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
}

// Removes the first divider within 3 pixels of pos on the part's pixel span
// (start, length), whose selection span is from..to, or adds one at pos.
void toggleDivider(QList<double> &dividers, int pos, int start, int length, double from, double to)
{
    for (int i = 0; i < dividers.count(); ++i) {
        // The divider is converted to pixels so that the tolerance is the same at each zoom level.
        // With start 100, length 200 and a span from 0 to 0.5, a divider at 0.25 lies at pixel
        // 200: a click at 202 removes it, while one at 210 adds another at 0.275.
        const int pixel = int(start + length * (dividers.at(i) - from) / (to - from) + 0.5);
        if (qAbs(pixel - pos) <= 3) {
            dividers.removeAt(i);
            return;
        }
    }
    dividers.append(from + (to - from) * (pos - start) / double(length));
    // tableText() uses the dividers as ascending cell boundaries and searches them by bisection,
    // so the order must be restored after each insertion.
    std::sort(dividers.begin(), dividers.end());
}

// The pointer is cleared before the trigger, because trigger() runs the connected slots at once
// and they should already find no mode waiting to be restored.
void restoreModeAction(PageViewPrivate *d)
{
    if (QAction *action = d->previousMouseModeAction) {
        d->previousMouseModeAction = nullptr;
        action->trigger();
    }
}

}

// Opens a band of a single pixel at pos, in content coordinates. The old selection is cleared
// first, before the new band state is written, and a running auto scroll is stopped so that it
// cannot go on stretching the new band.
void PageView::selectionStart(const QPoint &pos, const QColor &color, bool aboveAll)
{
    Q_UNUSED(aboveAll);
    selectionClear();
    d->rubberBandActive = true;
    d->rubberBand = QRect(pos, pos);
    d->rubberBandColor = color;
    d->autoScrollStep = 0;
    if (d->autoScrollTimer)
        d->autoScrollTimer->stop();
}

// Serves two kinds of drag: a rubber band, which is stretched and repainted, or a text drag, whose
// per-page areas are computed afresh from the anchor on each move. Without either it does nothing.
void PageView::updateSelection(const QPoint &pos)
{
    if (d->rubberBandActive) {
        // Scrolling comes first, since the repaint below converts to viewport coordinates with the
        // content position that holds after it.
        d->scrollPosIntoView(pos);
        const QRect old = d->rubberBand;
        // Only the left and bottom edges follow the mouse, so the right and top edges keep the
        // start point. From (50, 50) to (20, 80) the band has left 20, top 50, right 50 and bottom
        // 80. A drag to the right or upwards turns the rectangle inside out, which is why readers
        // call normalized().
        d->rubberBand.setLeft(pos.x());
        d->rubberBand.setBottom(pos.y());
        // The old and the new band are repainted together, otherwise a shrinking band would leave
        // its former outline behind. The extra pixel on each side takes in the border.
        const QRect dirty = old.normalized() | d->rubberBand.normalized();
        viewport()->update(dirty.translated(-contentAreaPosition()).adjusted(-1, -1, 1, 1));
        return;
    }
    if (!d->textDragActive)
        return;
    d->scrollPosIntoView(pos);
    int first = -1;
    const QList<RegularAreaRect *> areas = textSelections(pos, d->selectAnchor, first);
    QSet<int> pages;
    // The areas belong to consecutive pages, so entry i is for page first + i. With no areas the
    // set stays empty, and the loop below clears each page selected before.
    for (int i = 0; i < areas.count(); ++i)
        pages.insert(first + i);
    for (int page : qAsConst(d->pagesWithTextSelection)) {
        if (!pages.contains(page))
            d->document->setPageTextSelection(page, nullptr, QColor());
    }
    const QColor color = palette().color(QPalette::Active, QPalette::Highlight);
    for (int i = 0; i < areas.count(); ++i)
        d->document->setPageTextSelection(first + i, areas.at(i), color);
    // Remembered for the next move and for textSelectionClear(), which find the pages to clear in
    // this set.
    d->pagesWithTextSelection = pages;
}

// Returns one area per page in page order and puts the number of the first page into firstPage.
// When the rectangle meets no visible page or the page range is not usable, the list is empty and
// firstPage is -1. The points are content coordinates and may come in either order.
QList<RegularAreaRect *> PageView::textSelections(const QPoint &start, const QPoint &end, int &firstPage)
{
    firstPage = -1;
    QList<RegularAreaRect *> areas;
    const QRect r = QRect(start, end).normalized();
    QSet<int> affected;
    for (const PageViewItem *item : qAsConst(d->pageItems)) {
        if (item->isVisible() && item->croppedGeometry().intersects(r))
            affected.insert(item->pageNumber());
    }
    if (affected.isEmpty())
        return areas;

    // Normalizing loses the direction of the drag, so it is recovered here: true when the two
    // points lie on the diagonal from top right to bottom left. The corners used below are then
    // the ones the mouse really touched.
    const bool northEast = (start.x() == r.right() && start.y() == r.top())
                           || (start.x() == r.left() && start.y() == r.bottom());
    int min = int(d->document->pages());
    int max = 0;
    for (int page : qAsConst(affected)) {
        min = qMin(min, page);
        max = qMax(max, page);
    }
    int first = min;
    int last = max;
    // The pages under the upper and lower corner of the drag bound the selection. A corner that
    // lies beside or between pages gives null, and then the lowest or highest touched page number
    // stands in.
    const PageViewItem *top = itemUnder(d->pageItems, northEast ? r.topRight() : r.topLeft());
    if (top && top->pageNumber() != max)
        first = top->pageNumber();
    const PageViewItem *bottom = itemUnder(d->pageItems, northEast ? r.bottomLeft() : r.bottomRight());
    if (bottom && bottom->pageNumber() != min)
        last = bottom->pageNumber();
    // The item list is indexed by page number from here on, so the range is checked before any
    // access. With pages side by side the two corners can also yield a first page after the last.
    if (first > last || first < 0 || last >= d->pageItems.count())
        return areas;
    firstPage = first;

    if (first == last) {
        const PageViewItem *item = d->pageItems.at(first);
        // Text selection works in coordinates relative to the uncropped corner of the item, hence
        // the shift.
        const QRect local = r.translated(-item->uncroppedGeometry().topLeft());
        areas << (northEast ? d->textSelectionForItem(item, local.topRight(), local.bottomLeft())
                            : d->textSelectionForItem(item, local.topLeft(), local.bottomRight()));
        return areas;
    }

    const PageViewItem *firstItem = d->pageItems.at(first);
    QRect q = (firstItem->croppedGeometry() & r).translated(-firstItem->uncroppedGeometry().topLeft());
    QPoint startPoint;
    if (r.bottom() > q.height())
        startPoint = northEast ? q.topRight() : q.topLeft();
    else
        startPoint = northEast ? q.bottomRight() : q.bottomLeft();
    areas << d->textSelectionForItem(firstItem, startPoint, QPoint());

    // Each page strictly between the ends gets an area without corner points. The appending order,
    // first, middle, last, is what lets updateSelection() match areas to pages by index.
    for (int page = first + 1; page < last; ++page)
        areas << d->textSelectionForItem(d->pageItems.at(page));

    const PageViewItem *lastItem = d->pageItems.at(last);
    q = (lastItem->croppedGeometry() & r).translated(-lastItem->uncroppedGeometry().topLeft());
    QPoint endPoint;
    if (r.bottom() > q.height())
        endPoint = northEast ? q.bottomLeft() : q.bottomRight();
    else
        endPoint = northEast ? q.topLeft() : q.topRight();
    areas << d->textSelectionForItem(lastItem, QPoint(), endPoint);
    return areas;
}

void PageView::textSelectionClear()
{
    // A null area takes the highlight off a page. The set is emptied after the loop, as it is the
    // record of which pages need this.
    for (int page : qAsConst(d->pagesWithTextSelection))
        d->document->setPageTextSelection(page, nullptr, QColor());
    d->pagesWithTextSelection.clear();
}

// Looks for strips that no word crosses and puts a divider in the middle of each. The extents of
// the words are projected onto both axes of the table, and walkGaps() finds what stays uncovered.
// Words covering 0.1 to 0.3 and 0.5 to 0.9 give a column divider at 0.4. Dividers are appended, so
// the caller must empty both lists beforehand.
void PageView::guessTableDividers()
{
    QList<CoverageEvent> colSelection, rowSelection, colText, rowText;
    for (const TableSelectionPart &part : qAsConst(d->tableParts)) {
        const NormalizedRect &inTable = part.partInTable;
        colSelection << CoverageEvent(inTable.left, +1) << CoverageEvent(inTable.right, -1);
        rowSelection << CoverageEvent(inTable.top, +1) << CoverageEvent(inTable.bottom, -1);

        RegularAreaRect area;
        area.append(part.partOnPage);
        const TextEntity::List words = part.item->page()->words(&area, TextPage::IncludeOnCentre);
        for (TextEntity *word : words) {
            // The blanks the text layer puts between words would bridge
            // every gap: only visible text covers the table.
            if (!word->text().trimmed().isEmpty()) {
                // Word areas are relative to their page. Mapping them through the part puts words
                // from different pages on one common table scale.
                const NormalizedRect r = mapBetween(*word->area(), part.partOnPage, inTable);
                colText << CoverageEvent(r.left, +1) << CoverageEvent(r.right, -1);
                rowText << CoverageEvent(r.top, +1) << CoverageEvent(r.bottom, -1);
            }
            // The words returned by words() belong to the caller, so each is deleted here, blank
            // ones included.
            delete word;
        }
    }

    // The gaps between separate parts count as covered, so no divider
    // falls between two pages.
    walkGaps(colSelection, [&colText](double a, double b) { colText << CoverageEvent(a, +1) << CoverageEvent(b, -1); });
    // Both walks over the parts must come before the walks over the text, because they add their
    // gaps to the text coverage.
    walkGaps(rowSelection, [&rowText](double a, double b) { rowText << CoverageEvent(a, +1) << CoverageEvent(b, -1); });
    walkGaps(colText, [this](double a, double b) { d->tableColumns.append((a + b) / 2.0); });
    walkGaps(rowText, [this](double a, double b) { d->tableRows.append((a + b) / 2.0); });
    // Marks the dividers as computed; a press inside the table in tableSelectionPress() takes the
    // mark back.
    d->tableDividersGuessed = true;
}

// Adds a submenu with one search entry per preferred provider. The menu is left untouched when the
// text holds nothing but white space, or when the filter fails or names no provider.
void PageView::addWebShortcutsMenu(VMenu *menu, const QString &text)
{
    if (text.isEmpty())
        return;
    QString searchText = text;
    searchText.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    searchText = searchText.simplified();
    if (searchText.isEmpty())
        return;

    VUriFilterData filterData(searchText);
    filterData.setSearchFilteringOptions(VUriFilterData::RetrievePreferredSearchProvidersOnly);
    if (!VUriFilter::self()->filterSearchUri(filterData, VUriFilter::NormalTextFilter))
        return;
    const QStringList providers = filterData.preferredSearchProviders();
    if (providers.isEmpty())
        return;

    // The submenu is a child of menu and its actions are children of the submenu, so all of them
    // go away with the menu. The label shortens the text, while the queries use it in full.
    QMenu *webShortcuts = new QMenu(i18n("Search for '%1' with", VStringHandler::rsqueeze(searchText, 21)), menu);
    webShortcuts->setIcon(QIcon::fromTheme(QStringLiteral("preferences-web-browser-shortcuts")));
    for (const QString &provider : providers) {
        QAction *action = new QAction(provider, webShortcuts);
        action->setIcon(filterData.iconForPreferredSearchProvider(provider));
        // The ready query travels in the action's data, where slotHandleWebShortcutAction() picks
        // it up.
        action->setData(filterData.queryForPreferredSearchProvider(provider));
        connect(action, &QAction::triggered, this, &PageView::slotHandleWebShortcutAction);
        webShortcuts->addAction(action);
    }
    webShortcuts->addSeparator();
    QAction *configure = new QAction(i18n("Configure Web Shortcuts..."), webShortcuts);
    configure->setIcon(QIcon::fromTheme(QStringLiteral("configure")));
    connect(configure, &QAction::triggered, this, &PageView::slotConfigureWebShortcuts);
    webShortcuts->addAction(configure);
    menu->addMenu(webShortcuts);
}

void PageView::slotHandleWebShortcutAction()
{
    // sender() is set only while a signal is being delivered, so a direct call ends here.
    QAction *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    VUriFilterData filterData(action->data().toString());
    if (VUriFilter::self()->filterSearchUri(filterData, VUriFilter::WebShortcutFilter))
        VToolInvocation::invokeBrowser(QString::fromLatin1(filterData.uri().toEncoded()));
}

void PageView::slotConfigureWebShortcuts()
{
    QString error;
    // Any result other than zero counts as a failed start, and the error text is shown to the
    // user.
    if (VToolInvocation::vexainitExec(QStringLiteral("vcmshell4"), QStringList() << QStringLiteral("ebrowsing"), &error)
        != 0) {
        vDebug() << "could not configure the web shortcuts:" << error;
        displayMessage(error, QString(), PageViewMessage::Warning, PageViewMessage::defaultDurationMs);
    }
}

// Ends a rectangle drag and offers its content as text or image in a popup menu. The menu runs
// synchronously, so the band stays in place until a choice is made or the menu is dismissed.
void PageView::rectSelectionEnd(QMouseEvent *event)
{
    const QPoint contentPoint = contentAreaPoint(event->pos());
    const bool leftButton = event->button() == Qt::LeftButton;
    const bool rightButton = event->button() == Qt::RightButton;
    // A right click without a band is a plain context click; the page is null when the click falls
    // beside the pages.
    if (rightButton && !d->rubberBandActive) {
        const PageViewItem *item = itemUnder(d->pageItems, contentPoint);
        emit rightClick(item ? item->page() : nullptr, event->globalPos());
        return;
    }
    // A stored action means there is an earlier mode to go back to. In that case the right button
    // finishes the band, otherwise the left one does, and other releases are ignored.
    const bool restoring = d->previousMouseModeAction != nullptr;
    if (!((leftButton && !restoring) || (rightButton && restoring)) || !d->rubberBandActive)
        return;

    const QRect r = d->rubberBand.normalized();
    // Both sides must be small for the drag to count as a mere click, so a band of 100 by 5 pixels
    // still selects.
    if (r.width() <= 8 && r.height() <= 8) {
        selectionClear();
        restoreModeAction(d);
        return;
    }

    QString selectedText;
    const bool searching = d->document->supportsSearching();
    if (searching) {
        for (const PageViewItem *item : qAsConst(d->pageItems)) {
            if (!item->isVisible() || !item->croppedGeometry().intersects(r))
                continue;
            const Page *page = pageWithTextRequested(d, item);
            RegularAreaRect area;
            area.append(normalizedOnItem(item, r));
            // Text of several pages is joined in item order with no separator in between.
            selectedText += page->text(&area);
        }
    }

    VMenu menu(this);
    QAction *textCopy = nullptr;
    QAction *speakText = nullptr;
    if (searching && !selectedText.isEmpty()) {
        menu.addTitle(i18np("Text (1 character)", "Text (%1 characters)", selectedText.length()));
        textCopy = menu.addAction(QIcon::fromTheme(QStringLiteral("edit-copy")), i18n("Copy to Clipboard"));
        if (Settings::useVTTSD())
            speakText = menu.addAction(QIcon::fromTheme(QStringLiteral("text-speak")), i18n("Speak Text"));
        addWebShortcutsMenu(&menu, selectedText);
    }
    menu.addTitle(i18n("Image (%1 by %2 pixels)", r.width(), r.height()));
    QAction *imageCopy = menu.addAction(QIcon::fromTheme(QStringLiteral("image-x-generic")), i18n("Copy to Clipboard"));
    QAction *imageSave = menu.addAction(QIcon::fromTheme(QStringLiteral("document-save")), i18n("Save to File..."));
    QAction *chosen = menu.exec(event->globalPos());

    // A dismissed menu returns null, and textCopy and speakText are null when their entries were
    // not added. Testing chosen first keeps null from matching null.
    if (chosen && chosen == textCopy) {
        toClipboards(selectedText);
    } else if (chosen && chosen == speakText) {
        d->tts()->say(selectedText);
    } else if (chosen && (chosen == imageCopy || chosen == imageSave)) {
        QPixmap copyPixmap(r.size());
        copyPixmap.fill(Qt::transparent);
        {
            // The block ends the painter before the pixmap is copied or saved.
            QPainter painter(&copyPixmap);
            // Moves the content origin so that the top left corner of the band lands on pixel (0,
            // 0) of the pixmap.
            painter.translate(-r.left(), -r.top());
            d->drawDocumentOnPainter(r, &painter);
        }
        if (chosen == imageCopy) {
            QClipboard *clipboard = QApplication::clipboard();
            clipboard->setPixmap(copyPixmap, QClipboard::Clipboard);
            if (clipboard->supportsSelection())
                clipboard->setPixmap(copyPixmap, QClipboard::Selection);
            d->message->display(i18n("Image [%1x%2] copied to clipboard.", copyPixmap.width(), copyPixmap.height()),
                                QString(), PageViewMessage::Info, PageViewMessage::defaultDurationMs);
        } else {
            const QString fileName = VFileDialog::getSaveFileName(VUrl(), QStringLiteral("image/png image/jpeg"), this,
                                                                  QString(), VFileDialog::ConfirmOverwrite);
            bool saved = false;
            QString type;
            // An empty name, as from a cancelled dialog, leaves saved false and leads to the
            // message that nothing was saved.
            if (!fileName.isEmpty()) {
                QMimeDatabase db;
                // Only the extension decides, not the content of a file that is about to be
                // overwritten.
                const QMimeType mime = db.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
                // The last part of the MIME name serves as format name: image/jpeg becomes JPEG,
                // and a name without a known extension becomes PNG. A name ending in .txt gives
                // PLAIN, which is no image format, so nothing is written.
                type = (!mime.isValid() || mime.isDefault()) ? QStringLiteral("PNG")
                                                             : mime.name().section(QLatin1Char('/'), -1).toUpper();
                // Only what Qt can write, and only when the write worked.
                saved = QImageWriter::supportedImageFormats().contains(type.toLower().toLatin1())
                        && copyPixmap.save(fileName, type.toLatin1().constData());
            }
            if (saved)
                d->message->display(
                    i18n("Image [%1x%2] saved to %3 file.", copyPixmap.width(), copyPixmap.height(), type), QString(),
                    PageViewMessage::Info, PageViewMessage::defaultDurationMs);
            else
                d->message->display(i18n("File not saved."), QString(), PageViewMessage::Warning, PageViewMessage::defaultDurationMs);
        }
    }

    // Reached after each menu outcome, a dismissed menu included.
    selectionClear();
    restoreModeAction(d);
}

// The release that ends a drag publishes the text; a later right click on a page with selected
// text opens the menu for it.
void PageView::textSelectionEnd(QMouseEvent *event)
{
    if (d->textDragActive) {
        d->textDragActive = false;
        const QString text = d->selectedText();
        QClipboard *clipboard = QApplication::clipboard();
        // Just the mouse selection is filled here. The global clipboard keeps its content until
        // the user chooses to copy.
        if (!text.isEmpty() && clipboard->supportsSelection())
            clipboard->setText(text, QClipboard::Selection);
        return;
    }
    if (event->button() != Qt::RightButton || d->pressPoint.isNull())
        return;
    const PageViewItem *item = itemUnder(d->pageItems, contentAreaPoint(event->pos()));
    // Clicks beside the pages or on a page without selected text open no menu.
    if (!item || !item->page()->textSelection())
        return;

    const QString text = d->selectedText();
    VMenu menu(this);
    QAction *copy = menu.addAction(QIcon::fromTheme(QStringLiteral("edit-copy")), i18n("Copy Text"));
    QAction *speak = nullptr;
    if (Settings::useVTTSD())
        speak = menu.addAction(QIcon::fromTheme(QStringLiteral("text-speak")), i18n("Speak Text"));
    addWebShortcutsMenu(&menu, text);
    QAction *goTo = nullptr;
    const QString url = UrlUtils::getUrl(text);
    if (!url.isEmpty())
        goTo = menu.addAction(i18nc("@action", "Go to '%1'", VStringHandler::rsqueeze(url, 30)));
    QAction *chosen = menu.exec(event->globalPos());
    // After this check a null speak or goTo cannot match. An entry from the web shortcuts submenu
    // matches none of the cases below, because its own slot has already handled it.
    if (!chosen)
        return;
    if (chosen == copy)
        copyTextSelection();
    else if (chosen == speak)
        d->tts()->say(text);
    else if (chosen == goTo)
        VRun::runUrl(VUrl(url), QStringLiteral("text/html"), this, false, false);
}

// Toggles a divider in the part under the point. The nearest edge of the part chooses the
// direction: near the top or bottom edge it is a column divider, otherwise a row divider. In a
// part of 200 by 100 pixels, a click at (80, 5) is 5 pixels from the top and 80 from the left, so
// it sets a column divider at 80 / 200 of the part's width.
void PageView::tableSelectionPress(const QPoint &contentPoint)
{
    QRect updated;
    const int x = contentPoint.x();
    const int y = contentPoint.y();
    for (const TableSelectionPart &part : qAsConst(d->tableParts)) {
        const QRect &uncropped = part.item->uncroppedGeometry();
        const QRect R = part.partOnPage.geometry(part.item->uncroppedWidth(), part.item->uncroppedHeight())
                            .translated(uncropped.topLeft());
        updated |= R;
        if (!R.contains(contentPoint))
            continue;
        d->tableDividersGuessed = false;
        const NormalizedRect &s = part.partInTable;
        const int dh = qMin(qAbs(R.left() - x), qAbs(R.left() + R.width() - x));
        const int dv = qMin(qAbs(R.top() - y), qAbs(R.top() + R.height() - y));
        if (dv < dh)
            toggleDivider(d->tableColumns, x, R.left(), R.width(), s.left, s.right);
        else
            toggleDivider(d->tableRows, y, R.top(), R.height(), s.top, s.bottom);
    }
    // Dividers belong to the whole table and may cross several parts, so the area of all parts is
    // repainted.
    viewport()->update(updated.translated(-contentAreaPosition()));
}

// Finishes a new band by splitting it into parts, or, when no band is active, works with the
// existing parts. Either way the table text goes to the clipboard, so a release after a divider
// was toggled copies the table again with the new cells.
void PageView::tableSelectionEnd(QMouseEvent *event)
{
    const QPoint contentPoint = contentAreaPoint(event->pos());
    if (event->button() == Qt::RightButton && !d->rubberBandActive) {
        const PageViewItem *item = itemUnder(d->pageItems, contentPoint);
        emit rightClick(item ? item->page() : nullptr, event->globalPos());
        return;
    }
    const QRect r = d->rubberBand.normalized();
    if (r.width() <= 8 && r.height() <= 8 && d->tableParts.isEmpty()) {
        selectionClear();
        restoreModeAction(d);
        return;
    }

    if (d->rubberBandActive) {
        d->tableParts.clear();
        for (PageViewItem *item : qAsConst(d->pageItems)) {
            if (!item->isVisible() || !item->croppedGeometry().intersects(r))
                continue;
            pageWithTextRequested(d, item);
            // Each part keeps two frames: its place on the page, for looking up words, and its
            // place in the band, for the table layout. If the part begins 100 pixels below the top
            // of a band 400 pixels high, its top in the table is 0.25.
            const QRect onPage = r & item->croppedGeometry();
            const QRect inSelection = onPage.translated(-r.topLeft());
            d->tableParts << TableSelectionPart(item, normalizedOnItem(item, r),
                                                NormalizedRect(inSelection, r.width(), r.height()));
        }
        // Taken before the band is reset below, as the repaint still needs its extent.
        const QRect dirty = r.adjusted(0, 0, 1, 1);
        d->rubberBandActive = false;
        d->rubberBand = QRect(QPoint(0, 0), QPoint(0, 0));
        d->tableColumns.clear();
        d->tableRows.clear();
        guessTableDividers();
        viewport()->update(dirty.translated(-contentAreaPosition()));
    }

    QString plainText;
    QString html;
    d->tableText(&plainText, &html);
    QClipboard *clipboard = QApplication::clipboard();
    QMimeData *data = new QMimeData;
    data->setText(plainText);
    data->setHtml(html);
    clipboard->setMimeData(data, QClipboard::Clipboard);
    if (clipboard->supportsSelection()) {
        // The clipboard takes ownership of the object it is given, so the second mode needs one of
        // its own.
        QMimeData *selection = new QMimeData;
        selection->setText(plainText);
        selection->setHtml(html);
        clipboard->setMimeData(selection, QClipboard::Selection);
    }
}

namespace
{
// The cells k of boundaries b (sorted) with b[k] <= v <= b[k + 1]: one, or
// two when v lies on a divider.
QVector<int> cellsAt(const QList<double> &b, double v)
{
    // Expects at least two boundaries; tableText() provides 0 and 1.
    QVector<int> cells;
    const int count = b.count() - 1;
    // With boundaries 0, 0.4 and 1, the value 0.4 gives k = 1 and the check below accepts cells 0
    // and 1, while 0.2 gives cell 0 alone. The value 1 lies past the last cell and is pulled back
    // to cell 1. A value outside the boundaries matches no cell.
    int k = int(std::upper_bound(b.begin(), b.end(), v) - b.begin()) - 1;
    k = qBound(0, k, count - 1);
    for (int candidate : {k - 1, k}) {
        if (candidate >= 0 && candidate < count && b.at(candidate) <= v && v <= b.at(candidate + 1))
            cells << candidate;
    }
    return cells;
}
}

void PageViewPrivate::tableText(QString *plainText, QString *html) const
{
    // The outer edges 0 and 1 are added to a copy of the dividers, so n dividers make n + 1 cells.
    // One column divider at 0.4 and no row divider give two columns and one row.
    QList<double> xs = tableColumns;
    xs.prepend(0.0);
    xs.append(1.0);
    QList<double> ys = tableRows;
    ys.prepend(0.0);
    ys.append(1.0);
    const int columns = xs.count() - 1;
    const int rows = ys.count() - 1;

    // Each cell holds the text of the words whose centre it covers, part
    // after part and in the page's order: what the page gives for the cell,
    // with one pass over each part's words instead of one per cell.
    QVector<QString> cells(rows * columns);
    for (const TableSelectionPart &part : qAsConst(tableParts)) {
        RegularAreaRect area;
        area.append(part.partOnPage);
        const TextEntity::List words = part.item->page()->words(&area, TextPage::IncludeOnCentre);
        for (TextEntity *word : words) {
            const NormalizedPoint centre = word->area()->center();
            // The centre is passed as a rectangle of no size, so left and top of the result are
            // its position in the table.
            const NormalizedRect inTable = mapBetween(NormalizedRect(centre.x, centre.y, centre.x, centre.y),
                                                      part.partOnPage, part.partInTable);
            for (int i : cellsAt(ys, inTable.top)) {
                for (int j : cellsAt(xs, inTable.left)) {
                    const NormalizedRect cell(xs.at(j), ys.at(i), xs.at(j + 1), ys.at(i + 1));
                    // Text is accepted only for cells that the word's own part overlaps.
                    if (part.partInTable.intersects(cell))
                        cells[i * columns + j] += word->text();
                }
            }
            delete word;
        }
    }

    plainText->clear();
    *html = QStringLiteral("<html><head><meta content=\"text/html; charset=utf-8\" http-equiv=\"Content-Type\">"
                           "</head><body><table>");
    for (int i = 0; i < rows; ++i) {
        html->append(QLatin1String("<tr>"));
        for (int j = 0; j < columns; ++j) {
            // Line breaks inside a cell would be read as new rows in the plain text, where tabs
            // separate cells and newlines end rows.
            QString text = cellText(cells.at(i * columns + j));
            if (j > 0)
                plainText->append(QLatin1Char('\t'));
            plainText->append(text);
            // The plain text has already been appended, so the escapes reach just the HTML. The
            // ampersand goes first, otherwise the one in &lt; would be escaped again.
            text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
            text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
            text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
            html->append(QLatin1String("<td>") + text + QLatin1String("</td>"));
        }
        plainText->append(QLatin1Char('\n'));
        html->append(QLatin1String("</tr>\n"));
    }
    html->append(QLatin1String("</table></body></html>\n"));
}
