#ifndef ORVIK_VIEWBAR_H
#define ORVIK_VIEWBAR_H

// The strips above and below a view's text that show one bar widget at a
// time (command line, search, go-to, dictionary, vi command bar), and the
// base of those bar widgets. Each view owns its top and bottom bar; a bar
// lives in the host's window instead when the host offers a container.

#include <penna/viewbarcontainer.h>

#include <QWidget>

class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class ZazodView;
class ZazodViewBar;

class ZazodViewBarWidget : public QWidget
{
    Q_OBJECT
    friend class ZazodViewBar;

public:
    explicit ZazodViewBarWidget(bool addCloseButton, QWidget *parent = nullptr);

    // The area in which a concrete bar builds its content; the focus proxy.
    QWidget *centralWidget() { return m_centralWidget; }
    // The bar the widget is in, null while it is in none.
    ZazodViewBar *viewBar() const { return m_viewBar; }
    QToolButton *closeButton() const { return m_closeButton; }

public Q_SLOTS:
    // Called by the bar each time it hides this widget as its current one.
    virtual void closed() { }

Q_SIGNALS:
    void hideMe();

private:
    void setAssociatedViewBar(ZazodViewBar *bar) { m_viewBar = bar; }

    QWidget *m_centralWidget;
    QToolButton *m_closeButton = nullptr;
    ZazodViewBar *m_viewBar = nullptr;
};

class ZazodViewBar : public QWidget
{
    Q_OBJECT

public:
    ZazodViewBar(bool external, Penna::ViewBarContainer::Position position, QWidget *parent, ZazodView *view);

    void addBarWidget(ZazodViewBarWidget *newBarWidget);
    void removeBarWidget(ZazodViewBarWidget *barWidget);
    bool hasBarWidget(ZazodViewBarWidget *barWidget) const;
    void addPermanentBarWidget(ZazodViewBarWidget *barWidget);
    void removePermanentBarWidget(ZazodViewBarWidget *barWidget);
    bool hasPermanentWidget(ZazodViewBarWidget *barWidget) const;
    void showBarWidget(ZazodViewBarWidget *barWidget);

    bool isExternal() const { return m_external; }
    Penna::ViewBarContainer::Position position() const { return m_pos; }
    // The shown bar widget's stack; visible while a stacked widget is shown.
    QStackedWidget *stack() const { return m_stack; }
    ZazodViewBarWidget *permanentBarWidget() const { return m_permanentBarWidget; }

public Q_SLOTS:
    void hideCurrentBarWidget();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Shows or hides the bar itself, or asks the host to.
    void setViewBarVisible(bool visible);
    // The host's view bar container, null when there is none.
    static Penna::ViewBarContainer *hostContainer();

    bool m_external;
    Penna::ViewBarContainer::Position m_pos;
    ZazodView *m_view;
    QStackedWidget *m_stack;
    ZazodViewBarWidget *m_permanentBarWidget = nullptr;
    QVBoxLayout *m_layout;
};

#endif
