#ifndef ORVIK_CONTAINERSTACKEDLAYOUT_H
#define ORVIK_CONTAINERSTACKEDLAYOUT_H

// The stack of view bars above or below a main window's views: it takes the
// size of the bar it shows, not of the largest one.

#include <QStackedLayout>

class ZazodContainerStackedLayout : public QStackedLayout
{
    Q_OBJECT
public:
    explicit ZazodContainerStackedLayout(QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
};

#endif
