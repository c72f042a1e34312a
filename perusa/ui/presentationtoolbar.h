#ifndef PERUSA_PRESENTATIONTOOLBAR_H
#define PERUSA_PRESENTATIONTOOLBAR_H

#include <QToolBar>

// The top bar of the presentation. It keeps every click to itself, so that
// a click on the bar never reaches the presentation behind it (where it
// would turn the page).
class PresentationToolBar : public QToolBar
{
    Q_OBJECT
public:
    explicit PresentationToolBar(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

#endif
