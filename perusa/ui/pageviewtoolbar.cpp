/*
 * Implements a small bar of checkable tool buttons that docks at one of four sides of an anchor
 * widget. Item changes, side changes, drags and resizes of the anchor all lead to
 * ToolBarPrivate::reposition(), which lays out the buttons, renders mask and background, and then
 * computes the docked and the hidden position. Showing and hiding jump between those two
 * positions. Button clicks run through ToolBarPrivate::selectButton(), which keeps at most one
 * button checked and reports the chosen tool.
 */
#include "pageviewtoolbar.h"

#include "pageview.h"

#include <vactioncollection.h>
#include <vacceleratormanager.h>

#include <QAction>
#include <QBitmap>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <cmath>

ToolBarButton::ToolBarButton(QWidget *parent, const AnnotationToolItem &item)
    : QToolButton(parent)
    , m_id(item.id)
    , m_isText(item.isText)
{
    setCheckable(true);
    setAutoRaise(true);
    resize(buttonPixels, buttonPixels);
    setIconSize(QSize(iconPixels, iconPixels));
    setIcon(QIcon(item.pixmap));
    // Without a shortcut of its own the button is excluded from automatic accelerators, so that
    // none is assigned to it.
    if (!item.shortcut.isEmpty())
        setShortcut(QKeySequence(item.shortcut));
    else
        VAcceleratorManager::setNoAccel(this);
    // The tooltip shows the shortcut in the platform's notation, for example "Line [3]" for the
    // text Line and the key 3.
    const QString accelString = shortcut().toString(QKeySequence::NativeText);
    if (accelString.isEmpty())
        setToolTip(item.text);
    else
        setToolTip(QStringLiteral("%1 [%2]").arg(item.text, accelString));
}

void ToolBarButton::mouseDoubleClickEvent(QMouseEvent *)
{
    // The first click already checked the button; the second only asks to
    // keep the tool.
    Q_EMIT buttonDoubleClicked(m_id);
}

// Holds the state and the geometry work of the bar. Its positions depend on the side, the anchor's
// geometry and the current size of the bar.
class ToolBarPrivate
{
public:
    explicit ToolBarPrivate(PageViewToolBar *qq)
        : q(qq)
    {
    }

    QPoint getInnerPoint() const;
    QPoint getOuterPoint() const;
    void reposition();
    void buildToolBar();
    void selectButton(ToolBarButton *button);

    PageViewToolBar *q;
    QWidget *anchorWidget = nullptr;
    PageViewToolBar::Side side = PageViewToolBar::Left;
    // Where the bar stands now. endPosition is the point the next show moves to, or the hidden
    // point once the bar is shown.
    QPoint currentPosition;
    QPoint endPosition;
    // Set when the bar is on its way to deletion, so that a resize of the anchor no longer lays it
    // out.
    bool hiding = false;
    // Tells whether the bar is docked, which decides the position reposition() gives it; it is not
    // the widget's own visibility flag.
    bool visible = false;
    // Rendered once per layout, so that a paint event just copies pixels.
    QPixmap backgroundPixmap;
    QLinkedList<ToolBarButton *> buttons;
};

PageViewToolBar::PageViewToolBar(PageView *parent, QWidget *anchorWidget)
    : QWidget(parent)
    , d(new ToolBarPrivate(this))
{
    d->anchorWidget = anchorWidget;
    // The anchor's resize events reach eventFilter(), which keeps the bar in place.
    anchorWidget->installEventFilter(this);
    // With this policy the context menu consists of the actions added to the widget.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    if (VActionCollection *collection = parent->actionCollection()) {
        if (QAction *configure = collection->action(QStringLiteral("options_configure_annotations")))
            addAction(configure);
    }
}

PageViewToolBar::~PageViewToolBar()
{
    // The buttons are child widgets and are deleted by QWidget; the private object merely lists
    // them.
    delete d;
}

// Replaces all buttons. The old ones are deleted at once, so pointers obtained from buttons()
// earlier are no longer valid. The layout follows last, as the size of the bar depends on the
// number of buttons.
void PageViewToolBar::setItems(const QLinkedList<AnnotationToolItem> &items)
{
    for (ToolBarButton *button : qAsConst(d->buttons))
        delete button;
    d->buttons.clear();

    for (const AnnotationToolItem &item : items) {
        auto *button = new ToolBarButton(this, item);
        connect(button, &ToolBarButton::clicked, this, &PageViewToolBar::slotButtonClicked);
        connect(button, &ToolBarButton::buttonDoubleClicked, this, &PageViewToolBar::buttonDoubleClicked);
        d->buttons.append(button);
    }
    d->reposition();
}

void PageViewToolBar::setSide(Side side)
{
    d->side = side;
    d->reposition();
}

PageViewToolBar::Side PageViewToolBar::side() const
{
    return d->side;
}

// Moves the bar to its docked place in a single step. That place is the endPosition left by
// reposition(), so setItems() or setSide() must have run before.
void PageViewToolBar::showAndAnimate()
{
    d->hiding = false;
    show();
    move(d->endPosition);
    d->currentPosition = d->endPosition;
    d->endPosition = d->getOuterPoint();
    d->visible = true;
}

// Moves the bar out of the anchor's area and schedules its deletion. Callers must not use the bar
// after control has returned to the event loop.
void PageViewToolBar::hideAndDestroy()
{
    d->hiding = true;
    d->endPosition = d->getOuterPoint();
    move(d->endPosition);
    d->currentPosition = d->endPosition;
    d->visible = false;
    deleteLater();
}

void PageViewToolBar::selectButton(int index)
{
    if (index >= 0 && index < d->buttons.count()) {
        auto it = d->buttons.begin();
        // The index counts buttons in list order and is unrelated to the button's id.
        std::advance(it, index);
        d->selectButton(*it);
        return;
    }
    // Any index out of range, such as -1, clears the choice: the checked button is unchecked and
    // -1 is emitted. If no button is checked, nothing is emitted.
    for (ToolBarButton *button : qAsConst(d->buttons)) {
        if (button->isChecked()) {
            button->setChecked(false);
            d->selectButton(button);
            return;
        }
    }
}

void PageViewToolBar::setToolsEnabled(bool on)
{
    for (ToolBarButton *button : qAsConst(d->buttons))
        button->setEnabled(on);
}

// Buttons that are not text tools keep their state. setToolsEnabled() covers text tools too, so
// the later of the two calls decides for them.
void PageViewToolBar::setTextToolsEnabled(bool on)
{
    for (ToolBarButton *button : qAsConst(d->buttons)) {
        if (button->isText())
            button->setEnabled(on);
    }
}

QList<ToolBarButton *> PageViewToolBar::buttons() const
{
    QList<ToolBarButton *> list;
    for (ToolBarButton *button : qAsConst(d->buttons))
        list.append(button);
    return list;
}

bool PageViewToolBar::eventFilter(QObject *object, QEvent *event)
{
    if (object == d->anchorWidget && event->type() == QEvent::Resize) {
        if (d->hiding)
            deleteLater();
        else
            d->reposition();
    }
    // The event is observed but not consumed, so the anchor still handles its own resize.
    return false;
}

void PageViewToolBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setCursor(Qt::SizeAllCursor);
}

void PageViewToolBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setCursor(Qt::ArrowCursor);
}

void PageViewToolBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // The pointer is expressed as a fraction of the anchor's size, which makes the side choice
    // independent of its proportions.
    const QPoint parentPos = mapToParent(event->pos());
    const float fx = float(parentPos.x()) / float(d->anchorWidget->width());
    const float fy = float(parentPos.y()) / float(d->anchorWidget->height());
    // The middle of the anchor is a dead zone, where the bar keeps its present side.
    if (fx > 0.3f && fx < 0.7f && fy > 0.3f && fy < 0.7f)
        return;

    Side side;
    // The two diagonals divide the anchor into four triangles, one per side. At 0.9 across and 0.4
    // down, 0.9 is not below 1 - 0.4, leaving Bottom or Right, and 0.4 is not above 0.9, so the
    // bar goes to the right.
    if (fx < 1.0f - fy)
        side = fy <= fx ? Top : Left;
    else
        side = fy > fx ? Bottom : Right;

    // The signal reports changes made by dragging; setSide() does not emit it.
    if (side != d->side) {
        d->side = side;
        d->reposition();
        Q_EMIT orientationChanged(int(side));
    }
}

void PageViewToolBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawPixmap(event->rect().topLeft(), d->backgroundPixmap, event->rect());
}

void PageViewToolBar::slotButtonClicked()
{
    d->selectButton(qobject_cast<ToolBarButton *>(sender()));
}

// A click has already toggled the button when this runs, so its checked state is the new one.
// Clicking the active tool again therefore emits -1. Unchecking the others does not emit
// clicked(), so the slot is not entered again.
void ToolBarPrivate::selectButton(ToolBarButton *button)
{
    if (!button)
        return;
    for (ToolBarButton *other : qAsConst(buttons)) {
        if (other != button)
            other->setChecked(false);
    }
    Q_EMIT q->toolSelected(button->isChecked() ? button->buttonID() : -1);
}

// The docked position: flush with the chosen side and centred along it. The result is in the
// coordinates of the anchor's parent. For an anchor of 800 by 600 at the origin and a bar of 40 by
// 200 on the left, it is (0, 200).
QPoint ToolBarPrivate::getInnerPoint() const
{
    const QRect a = anchorWidget->geometry();
    const int w = q->width();
    const int h = q->height();
    switch (side) {
    case PageViewToolBar::Left:
        return QPoint(a.x(), a.y() + (a.height() - h) / 2);
    case PageViewToolBar::Top:
        return QPoint(a.x() + (a.width() - w) / 2, a.y());
    case PageViewToolBar::Right:
        return QPoint(a.x() + a.width() - w, a.y() + (a.height() - h) / 2);
    case PageViewToolBar::Bottom:
        return QPoint(a.x() + (a.width() - w) / 2, a.y() + a.height() - h);
    }
    return a.topLeft();
}

// The hidden position, just past the chosen side; in the example of getInnerPoint() it is (-40,
// 200).
QPoint ToolBarPrivate::getOuterPoint() const
{
    const QRect a = anchorWidget->geometry();
    const int w = q->width();
    const int h = q->height();
    switch (side) {
    case PageViewToolBar::Left:
        return QPoint(a.x() - w, a.y() + (a.height() - h) / 2);
    case PageViewToolBar::Top:
        return QPoint(a.x() + (a.width() - w) / 2, a.y() - h);
    case PageViewToolBar::Right:
        return QPoint(a.x() + a.width(), a.y() + (a.height() - h) / 2);
    case PageViewToolBar::Bottom:
        return QPoint(a.x() + (a.width() - w) / 2, a.y() + a.height());
    }
    return a.topLeft();
}

void ToolBarPrivate::reposition()
{
    // The build comes first because it resizes the bar, and both points are computed from that
    // size.
    buildToolBar();
    if (visible) {
        currentPosition = getInnerPoint();
        endPosition = getOuterPoint();
    } else {
        currentPosition = getOuterPoint();
        endPosition = getInnerPoint();
    }
    q->move(currentPosition);
    for (ToolBarButton *button : qAsConst(buttons))
        button->update();
}

void ToolBarPrivate::buildToolBar()
{
    const int buttonsNumber = buttons.count();
    const int pitch = ToolBarButton::buttonPixels;
    const bool vertical = side == PageViewToolBar::Left || side == PageViewToolBar::Right;
    // A viewport no larger than one button would leave no room for a grid
    // line: such a divisor counts as one button, and the grid keeps at least
    // one row and one column.
    int rows;
    int cols;
    int myCols = 1;
    int myRows = 1;
    if (vertical) {
        const int room = std::max(anchorWidget->height() - pitch, pitch);
        // Columns are added once the buttons no longer fit into the anchor's height less one
        // button. With a pitch of 40, ten buttons and a height of 300, room is 260 and 400 / 260 +
        // 1 gives 2 columns, hence 5 rows.
        cols = std::max(buttonsNumber * pitch / room + 1, 1);
        rows = std::max(int(std::ceil(double(buttonsNumber) / double(cols))), 1);
        myCols = cols * pitch + 4;
        // The 16 extra pixels along the bar hold the 12 pixels of the grip before the first button
        // and 4 after the last.
        myRows = rows * pitch + 16;
    } else {
        const int room = std::max(anchorWidget->width() - pitch, pitch);
        rows = std::max(buttonsNumber * pitch / room + 1, 1);
        cols = std::max(int(std::ceil(double(buttonsNumber) / double(rows))), 1);
        myCols = cols * pitch + 16;
        myRows = rows * pitch + 4;
    }
    const int W = myCols;
    const int H = myRows;

    // Updates are held back during the rebuild and switched on again only if they were on before.
    const bool prevUpdates = q->updatesEnabled();
    q->setUpdatesEnabled(false);

    q->resize(W + 1, H + 1);
    backgroundPixmap = QPixmap(W + 1, H + 1);
    backgroundPixmap.fill(Qt::transparent);
    QBitmap mask(W + 1, H + 1);
    mask.fill(Qt::color0);

    QRect maskRect;
    QRectF backRect;
    int maskRoundX = 0;
    int maskRoundY = 0;
    int backRoundX = 0;
    int backRoundY = 0;
    switch (side) {
    case PageViewToolBar::Left:
        // The panel reaches 10 pixels past the docked side, so its rounded corners there fall
        // outside the bitmap and the bar looks attached to the edge. The other sides follow the
        // same scheme.
        maskRect = QRect(-10, 0, W + 11, H);
        // With Qt::RelativeSize a radius is a percentage of half the side. For a side of 100 this
        // gives 20, and 20 percent of 50 is a radius of 10 pixels.
        maskRoundX = 2000 / (W + 10);
        maskRoundY = 2000 / H;
        backRect = QRectF(-10, 0, W + 11, H);
        backRoundX = 2000 / (W + 11);
        backRoundY = 2000 / H;
        break;
    case PageViewToolBar::Right:
        maskRect = QRect(0, 0, W + 11, H);
        maskRoundX = 2000 / (W + 10);
        maskRoundY = 2000 / H;
        backRect = QRectF(0, 0, W + 11, H);
        backRoundX = 2000 / (W + 11);
        backRoundY = 2000 / H;
        break;
    case PageViewToolBar::Top:
        maskRect = QRect(0, -10, W, H + 11);
        maskRoundX = 2000 / W;
        maskRoundY = 2000 / (H + 10);
        backRect = QRectF(0, -10, W + 1, H + 10);
        backRoundX = 2000 / (W + 1);
        backRoundY = 2000 / (H + 10);
        break;
    case PageViewToolBar::Bottom:
        maskRect = QRect(0, 0, W, H + 11);
        maskRoundX = 2000 / W;
        maskRoundY = 2000 / (H + 10);
        backRect = QRectF(0, 0, W + 1, H + 10);
        backRoundX = 2000 / (W + 1);
        backRoundY = 2000 / (H + 10);
        break;
    }

    {
        // The bitmap's colour 1 is the shown part: the rounded panel.
        QPainter maskPainter(&mask);
        maskPainter.setPen(Qt::color1);
        maskPainter.setBrush(Qt::color1);
        maskPainter.drawRoundedRect(maskRect, maskRoundX, maskRoundY, Qt::RelativeSize);
    }
    q->setMask(mask);

    QPainter painter(&backgroundPixmap);
    const QPalette &palette = q->palette();
    // Half a pixel of offset centres the antialiased outline on whole pixels; it is undone before
    // the grip lines, which are drawn without smoothing.
    painter.translate(0.5, 0.5);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette.color(QPalette::Active, QPalette::Dark).lighter(140));
    QLinearGradient gradient;
    // The gradient runs from the docked side towards the page, so the lighter colour lies on the
    // free side.
    switch (side) {
    case PageViewToolBar::Left:
        gradient = QLinearGradient(0, 1, W + 1, 1);
        break;
    case PageViewToolBar::Right:
        gradient = QLinearGradient(W + 1, 1, 0, 1);
        break;
    case PageViewToolBar::Top:
        gradient = QLinearGradient(1, 0, 1, H + 1);
        break;
    case PageViewToolBar::Bottom:
        gradient = QLinearGradient(1, H + 1, 0, 1);
        break;
    }
    gradient.setColorAt(0, palette.color(QPalette::Active, QPalette::Button));
    gradient.setColorAt(1, palette.color(QPalette::Active, QPalette::Light));
    painter.setBrush(gradient);
    painter.drawRoundedRect(backRect, backRoundX, backRoundY, Qt::RelativeSize);

    painter.translate(-0.5, -0.5);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // On the right and bottom sides the grip lines move 2 pixels away from the free edge.
    const int k = (side == PageViewToolBar::Right || side == PageViewToolBar::Bottom) ? 1 : 0;
    const QColor mid = palette.color(QPalette::Active, QPalette::Mid);
    const QColor light = palette.color(QPalette::Active, QPalette::Light);
    if (vertical) {
        painter.setPen(mid);
        painter.drawLine(2 + 2 * k, 6, W - 5 + 2 * k, 6);
        painter.drawLine(2 + 2 * k, 9, W - 5 + 2 * k, 9);
        painter.setPen(light);
        painter.drawLine(3 + 2 * k, 7, W - 4 + 2 * k, 7);
        painter.drawLine(3 + 2 * k, 10, W - 4 + 2 * k, 10);
    } else {
        painter.setPen(mid);
        painter.drawLine(6, 2 + 2 * k, 6, H - 6 + 2 * k);
        painter.drawLine(9, 2 + 2 * k, 9, H - 6 + 2 * k);
        painter.setPen(light);
        painter.drawLine(7, 3 + 2 * k, 7, H - 5 + 2 * k);
        painter.drawLine(10, 3 + 2 * k, 10, H - 5 + 2 * k);
    }
    painter.end();

    // The buttons start 12 pixels along the bar, clear of the grip lines, which end at 10. On the
    // right and bottom sides the 4 spare pixels across go before the buttons, towards the page.
    int ox = 0;
    int oy = 0;
    switch (side) {
    case PageViewToolBar::Left:
        oy = 12;
        break;
    case PageViewToolBar::Right:
        ox = 4;
        oy = 12;
        break;
    case PageViewToolBar::Top:
        ox = 12;
        break;
    case PageViewToolBar::Bottom:
        ox = 12;
        oy = 4;
        break;
    }
    int i = 0;
    for (ToolBarButton *button : qAsConst(buttons)) {
        // Fills row by row: with 2 columns the fourth button, i = 3, goes to column 1 of row 1.
        // cols is at least 1, so the division is defined.
        button->move((i % cols) * pitch + ox, (i / cols) * pitch + oy);
        // Child widgets created after their parent was shown stay hidden until they are shown
        // explicitly.
        button->show();
        ++i;
    }

    if (prevUpdates)
        q->setUpdatesEnabled(true);
}
