#include "orvikargumenthinttree.h"

#include "orvikargumenthintmodel.h"
#include "orvikcompletiondelegate.h"
#include "orvikcompletionwidget.h"
#include "orvikview.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>

namespace
{
// Painting and row insertion fit the window again; a fit they cause while
// one runs returns at once.
bool s_updatingGeometry = false;

QRect screenGeometry(const QWidget *widget)
{
    QScreen *screen = widget ? widget->screen() : nullptr;
    return screen ? screen->geometry() : QRect();
}
}

ZazodArgumentHintTree::ZazodArgumentHintTree(ZazodCompletionWidget *parent)
    : ExpandingTree(nullptr)
    , m_parent(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // The popup may go first; the window follows it from the event loop.
    connect(parent, &QObject::destroyed, this, &QObject::deleteLater);

    setFocusPolicy(Qt::NoFocus);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setUniformRowHeights(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    header()->hide();
    setRootIsDecorated(false);
    setIndentation(0);
    setAllColumnsShowFocus(true);
    setAlternatingRowColors(true);
    setItemDelegate(new ZazodCompletionDelegate(parent->argumentHintModel(), parent));
}

ZazodArgumentHintModel *ZazodArgumentHintTree::model() const
{
    return m_parent->argumentHintModel();
}

void ZazodArgumentHintTree::clearCompletion()
{
    setCurrentIndex(QModelIndex());
}

void ZazodArgumentHintTree::paintEvent(QPaintEvent *event)
{
    ExpandingTree::paintEvent(event);
    updateGeometry(geometry());
}

void ZazodArgumentHintTree::rowsInserted(const QModelIndex &parent, int start, int end)
{
    ExpandingTree::rowsInserted(parent, start, end);
    updateGeometry(geometry());
}

void ZazodArgumentHintTree::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    model()->rowSelected(current);
    ExpandingTree::currentChanged(current, previous);
}

int ZazodArgumentHintTree::rowHeight(const QModelIndex &index) const
{
    int max = sizeHintForIndex(index).height();
    const int columns = QTreeView::model()->columnCount(index.parent());
    for (int i = 0; i < columns; ++i) {
        const QModelIndex cell = index.sibling(index.row(), i);
        if (cell.isValid())
            max = qMax(max, sizeHintForIndex(cell).height());
    }
    return max;
}

int ZazodArgumentHintTree::resizeColumns()
{
    int total = 0;
    for (int column = 0; column < header()->count(); ++column) {
        const int width = sizeHintForColumn(column);
        setColumnWidth(column, width);
        total += width;
    }
    return total;
}

void ZazodArgumentHintTree::updateGeometry()
{
    updateGeometry(geometry());
}

void ZazodArgumentHintTree::updateGeometry(QRect rect)
{
    if (s_updatingGeometry)
        return;
    s_updatingGeometry = true;

    ZazodArgumentHintModel *hints = model();
    if (hints->rowCount() == 0) {
        hide();
        setGeometry(rect);
        s_updatingGeometry = false;
        return;
    }

    const int width = resizeColumns();
    int height = 0;
    for (int row = 0; row < hints->rowCount(); ++row) {
        const QModelIndex index = hints->index(row, 0);
        height += rowHeight(index);
        for (int child = 0; child < hints->rowCount(index); ++child)
            height += rowHeight(hints->index(child, 0, index));
    }

    const int bottom = rect.bottom();
    rect.setHeight(height + 2 * frameWidth());
    rect.moveBottom(bottom);
    rect.setWidth(width);

    const QRect viewScreen = screenGeometry(m_parent->view());
    const int maxWidth = (viewScreen.width() * 3) / 4;
    Qt::ScrollBarPolicy policy = Qt::ScrollBarAlwaysOff;
    if (rect.width() > maxWidth) {
        rect.setWidth(maxWidth);
        rect.setHeight(rect.height() + horizontalScrollBar()->height() + 2);
        rect.moveBottom(bottom);
        policy = Qt::ScrollBarAlwaysOn;
    }

    if (rect.right() > viewScreen.right())
        rect.moveRight(viewScreen.right());
    if (rect.left() < viewScreen.left())
        rect.moveLeft(viewScreen.left());

    bool scroll = false;
    const QRect ownScreen = screenGeometry(this);
    if (rect.top() < ownScreen.top()) {
        rect.setTop(ownScreen.top());
        scroll = true;
    }

    if (rect != geometry()) {
        setUpdatesEnabled(false);
        setAnimated(false);
        setHorizontalScrollBarPolicy(policy);
        setGeometry(rect);
        if (scroll && currentIndex().isValid())
            scrollTo(currentIndex());
        setUpdatesEnabled(true);
    }
    s_updatingGeometry = false;
}

bool ZazodArgumentHintTree::step(CursorAction action)
{
    const QModelIndex first = currentIndex();
    for (;;) {
        const QModelIndex old = currentIndex();
        const QModelIndex candidate = moveCursor(action, Qt::NoModifier);
        if (!candidate.isValid() || candidate == old) {
            if (first.isValid())
                setCurrentIndex(first);
            return false;
        }
        setCurrentIndex(candidate);
        if (model()->indexIsItem(candidate))
            return true;
    }
}

bool ZazodArgumentHintTree::nextCompletion()
{
    return step(MoveDown);
}

bool ZazodArgumentHintTree::previousCompletion()
{
    return step(MoveUp);
}

bool ZazodArgumentHintTree::pageStep(CursorAction action, bool down)
{
    const QModelIndex old = currentIndex();
    const QModelIndex candidate = moveCursor(action, Qt::NoModifier);
    if (candidate.isValid()) {
        setCurrentIndex(candidate);
        if (!model()->indexIsItem(candidate) && !(down ? nextCompletion() : previousCompletion()))
            down ? previousCompletion() : nextCompletion();
    }
    return currentIndex() != old;
}

void ZazodArgumentHintTree::edgeStep(CursorAction action, bool first)
{
    // An invalid candidate clears the current row.
    const QModelIndex candidate = moveCursor(action, Qt::NoModifier);
    setCurrentIndex(candidate);
    if (candidate.isValid()) {
        setCurrentIndex(candidate);
        if (!model()->indexIsItem(candidate))
            first ? nextCompletion() : previousCompletion();
    }
}

bool ZazodArgumentHintTree::pageDown()
{
    return pageStep(MovePageDown, true);
}

bool ZazodArgumentHintTree::pageUp()
{
    return pageStep(MovePageUp, false);
}

void ZazodArgumentHintTree::top()
{
    edgeStep(MoveHome, true);
}

void ZazodArgumentHintTree::bottom()
{
    edgeStep(MoveEnd, false);
}
