#ifndef MINIBAR_H
#define MINIBAR_H

// One page bar: previous button, page entry (number or label), page number,
// "of", page count and next button. Two of them (bottom bar and tool bar)
// share one MiniBarLogic, which fills them; a bar itself only asks the
// document for another page and reports the rest by signals.

#include <QWidget>

class HoverButton;
class MiniBarLogic;
class PageLabelEdit;
class PageNumberEdit;
class QKeyEvent;
class QLabel;
class QToolBar;

class MiniBar : public QWidget
{
    Q_OBJECT
public:
    MiniBar(QWidget *parent, MiniBarLogic *miniBarLogic);
    ~MiniBar() override;

    void resizeForPage(int pages);

    PageNumberEdit *pageNumberEdit() const { return m_pageNumberEdit; }
    PageLabelEdit *pageLabelEdit() const { return m_pageLabelEdit; }
    QLabel *pageNumberLabel() const { return m_pageNumberLabel; }
    HoverButton *prevButton() const { return m_prevButton; }
    HoverButton *pagesButton() const { return m_pagesButton; }
    HoverButton *nextButton() const { return m_nextButton; }

Q_SIGNALS:
    void gotoPage();
    void prevPage();
    void nextPage();
    void forwardKeyPressEvent(QKeyEvent *e);

public Q_SLOTS:
    void slotChangePage();
    void slotChangePage(int page);
    void slotEmitNextPage();
    void slotEmitPrevPage();
    void slotToolBarIconSizeChanged();

protected:
    bool eventFilter(QObject *target, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class MiniBarLogic;

    MiniBarLogic *m_miniBarLogic;
    PageNumberEdit *m_pageNumberEdit;
    PageLabelEdit *m_pageLabelEdit;
    QLabel *m_pageNumberLabel;
    HoverButton *m_prevButton;
    HoverButton *m_pagesButton;
    HoverButton *m_nextButton;
    QToolBar *m_oldToolBarParent = nullptr;
};

#endif
