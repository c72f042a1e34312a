#ifndef PAGEVIEWTOOLBAR_H
#define PAGEVIEWTOOLBAR_H

#include <QLinkedList>
#include <QToolButton>
#include <QWidget>

#include "pageviewannotator.h"

class PageView;
class ToolBarPrivate;

// One checkable button of the annotation tool bar, for one tool.
class ToolBarButton : public QToolButton
{
    Q_OBJECT
public:
    static const int iconPixels = 32;
    static const int buttonPixels = 40;

    ToolBarButton(QWidget *parent, const AnnotationToolItem &item);

    int buttonID() const { return m_id; }
    bool isText() const { return m_isText; }

Q_SIGNALS:
    void buttonDoubleClicked(int buttonID);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int m_id;
    bool m_isText;
};

// The floating panel of annotation tools docked against one side of the
// page view's viewport. The annotator creates and fills it; it deletes
// itself after hideAndDestroy().
class PageViewToolBar : public QWidget
{
    Q_OBJECT
public:
    enum Side { Left = 0, Top = 1, Right = 2, Bottom = 3 };

    PageViewToolBar(PageView *parent, QWidget *anchorWidget);
    ~PageViewToolBar() override;

    void setItems(const QLinkedList<AnnotationToolItem> &items);
    void setSide(Side side);
    Side side() const;

    void showAndAnimate();
    void hideAndDestroy();

    // A position in the button list, or -1 to uncheck the checked button.
    void selectButton(int index);

    void setToolsEnabled(bool on);
    void setTextToolsEnabled(bool on);

    QList<ToolBarButton *> buttons() const;

Q_SIGNALS:
    void toolSelected(int toolID);
    void orientationChanged(int side);
    void buttonDoubleClicked(int buttonID);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private Q_SLOTS:
    void slotButtonClicked();

private:
    friend class ToolBarPrivate;
    ToolBarPrivate *d;
};

#endif
