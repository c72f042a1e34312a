#ifndef PERUSA_HANDLEDRAG_H
#define PERUSA_HANDLEDRAG_H

#include <QWidget>

// The grip on the left of the presentation's search bar, by which the bar
// is dragged; the bar filters its mouse events.
class HandleDrag : public QWidget
{
    Q_OBJECT
public:
    explicit HandleDrag(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif
