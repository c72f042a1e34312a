/*
 * Turns mouse and keyboard input into clicks on entries. A press notes its row, a drag onto
 * another row activates that one at once, and the release activates its row unless the drag just
 * did. Both remembered rows are -1 when there is none and go back to -1 on release. The mouse
 * reaches the parent's itemClicked slot directly, the keyboard through the itemClicked signal sent
 * by moveCursor.
 */
#include "sidebarlistwidget.h"

#include <QMouseEvent>

SidebarListWidget::SidebarListWidget(QWidget *parent)
    : QListWidget(parent)
{
}

SidebarListWidget::~SidebarListWidget() = default;

// The empty area below the entries has an invalid index and does not count as disabled, so its
// events still reach QListWidget.
bool SidebarListWidget::isDisabledAt(const QModelIndex &index) const
{
    return index.isValid() && !(index.flags() & Qt::ItemIsSelectable);
}

// The slot is looked up by name at run time: if the parent's itemClicked is renamed, this still
// compiles but no longer switches panels.
void SidebarListWidget::activate(int row)
{
    QListWidgetItem *item = this->item(row);
    if (parent())
        QMetaObject::invokeMethod(parent(), "itemClicked", Qt::DirectConnection, Q_ARG(QListWidgetItem *, item));
}

void SidebarListWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (isDisabledAt(indexAt(event->pos())))
        return;
    QListWidget::mouseDoubleClickEvent(event);
}

void SidebarListWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (isDisabledAt(index))
        return;
    // Pressing row 0 and dragging to row 2 activates 2 once; further moves within row 2 match
    // rowUnderMouse and do nothing.
    if (index.isValid() && (event->buttons() & Qt::LeftButton) && index.row() != mousePressedRow
        && index.row() != rowUnderMouse) {
        // Forgetting the pressed row lets a drag back to where it began activate that row again.
        mousePressedRow = -1;
        rowUnderMouse = index.row();
        activate(index.row());
    }
    QListWidget::mouseMoveEvent(event);
}

void SidebarListWidget::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (isDisabledAt(index))
        return;
    if (event->buttons() & Qt::LeftButton)
        mousePressedRow = index.isValid() ? index.row() : -1;
    QListWidget::mousePressEvent(event);
}

void SidebarListWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (isDisabledAt(index)) {
        mousePressedRow = -1;
        rowUnderMouse = -1;
        return;
    }
    // After a plain click rowUnderMouse is still -1, so the row is activated here. After a drag
    // that ended on this row it is skipped, as a second click on the current icon would collapse
    // the panel area.
    if (index.isValid() && event->button() == Qt::LeftButton && index.row() != rowUnderMouse)
        activate(index.row());
    mousePressedRow = -1;
    rowUnderMouse = -1;
    QListWidget::mouseReleaseEvent(event);
}

// Without a current entry the old row is -1, so moving down starts at row 0 and moving up finds
// nothing. When no selectable row is found, the old index is returned and no signal is sent.
QModelIndex SidebarListWidget::moveCursor(QAbstractItemView::CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(modifiers)
    const QModelIndex oldindex = currentIndex();
    QModelIndex newindex = oldindex;
    const auto selectable = [this](int row) {
        const QModelIndex candidate = model()->index(row, 0);
        return candidate.isValid() && (candidate.flags() & Qt::ItemIsSelectable);
    };
    const int rows = model()->rowCount();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious: {
        for (int row = oldindex.row() - 1; row >= 0; --row) {
            if (selectable(row)) {
                newindex = model()->index(row, 0);
                break;
            }
        }
        break;
    }
    case MoveDown:
    case MoveNext: {
        for (int row = oldindex.row() + 1; row < rows; ++row) {
            if (selectable(row)) {
                newindex = model()->index(row, 0);
                break;
            }
        }
        break;
    }
    case MoveHome:
    case MovePageUp: {
        // Takes the first selectable row, but only if it lies above the current one; page up and
        // home do the same.
        for (int row = 0; row < rows; ++row) {
            if (selectable(row)) {
                if (row < oldindex.row())
                    newindex = model()->index(row, 0);
                break;
            }
        }
        break;
    }
    case MoveEnd:
    case MovePageDown: {
        for (int row = rows - 1; row >= 0; --row) {
            if (selectable(row)) {
                if (row > oldindex.row())
                    newindex = model()->index(row, 0);
                break;
            }
        }
        break;
    }
    case MoveLeft:
    case MoveRight:
        break;
    }

    if (oldindex != newindex)
        emit itemClicked(itemFromIndex(newindex));
    return newindex;
}
