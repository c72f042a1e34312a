#ifndef SIDEBARLISTWIDGET_H
#define SIDEBARLISTWIDGET_H

// The side bar's list of panel icons. Disabled panels take no clicks and
// are skipped by the keyboard; dragging along the icons with the left
// button switches panels as it goes. The side bar owns it.

#include <QListWidget>

class SidebarListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit SidebarListWidget(QWidget *parent = nullptr);
    ~SidebarListWidget() override;

    QModelIndex moveCursor(QAbstractItemView::CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Runs the side bar's click logic for the row's entry.
    void activate(int row);
    bool isDisabledAt(const QModelIndex &index) const;

    int mousePressedRow = -1;
    int rowUnderMouse = -1;
};

#endif
